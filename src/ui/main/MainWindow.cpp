/*
 * Builds the skinned main panel with its title strip, window buttons and the tests and help menus,
 * and handles the window's keys, drops and close requests. Every key aimed at this window passes
 * first through the application-wide event filter: global shortcuts become signals, and the
 * remaining keys drive the menus. Menu entries are kept in two vectors, whose order sets their
 * number keys and whose hover shows their description in the shared label. ApplyWindowMode moves
 * the panel, the backdrop and any test panel together between the centred small window and the
 * full work area.
 */
#include "ui/main/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include "ui/widgets/ClickArea.h"
#include "ui/widgets/MenuCaption.h"
#include "ui/widgets/SkinFont.h"
#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {
namespace {

constexpr QSize kBackdropSize{1920, 1200};

// The digit of a key on the main keyboard's digit row, also when Shift turned it into a
// symbol; -1 for any other key (the numeric keypad included).
int MainRowDigit(const QKeyEvent& event) {
    // Keypad digits are excluded, so that only the main row triggers the Ctrl+Shift and Ctrl+Alt
    // shortcuts.
    if (event.modifiers() & Qt::KeypadModifier) {
        return -1;
    }
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return key - Qt::Key_0;
    }
    static const QString shifted = QStringLiteral(")!@#$%^&*(");
    // Shift+1 gives key '!', index 1 in the string; ')' at index 0 stands for 0. Keys of 0x80 and
    // above are never looked up.
    const int symbol = key < 0x80 ? static_cast<int>(shifted.indexOf(QChar(key))) : -1;
    if (symbol >= 0) {
        return symbol;
    }
    const quint32 scanCode = event.nativeScanCode();  // X11: keycodes 10-19 are 1-9, 0
    if (scanCode >= 10 && scanCode <= 19) {
        // Example: scan code 10 gives (10-9)%10 = 1, and 19 gives 10%10 = 0.
        return static_cast<int>((scanCode - 9) % 10);
    }
    return -1;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : SkinnedWindow(WindowKind::Main, parent) {
    // Closing must not delete the window; closeEvent decides whether a close happens at all.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAcceptDrops(true);
    // The backdrop is decoded when window mode 1 first needs it.
    backdrop_ = new QLabel(this);
    backdrop_->setObjectName(QStringLiteral("ImTloBig"));
    backdrop_->setGeometry(QRect(QPoint(0, 0), kBackdropSize));
    backdrop_->hide();
    BuildPanel();
    // Filtering the whole application lets HandleKey see keys bound for any control in this window
    // before that control gets them.
    qApp->installEventFilter(this);
    setFixedSize(kPanelSize);
}

void MainWindow::BuildPanel() {
    panel_ = new QWidget(this);
    panel_->setGeometry(QRect(QPoint(0, 0), kPanelSize));
    // A click on the bare panel picture closes any open menu.
    auto* picture = new ClickArea(panel_, panel_->rect());
    picture->setCursor(Qt::ArrowCursor);
    picture->SetAccessibleRole(QAccessible::Pane);
    auto* skin = PutPicture(picture, nullptr, picture->rect(), SkinPictureId::OknoGlowne);
    // The skin picture lets the mouse through, so clicks fall to the ClickArea beneath it.
    skin->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(picture, &ClickArea::clicked, this, &MainWindow::CloseMenus);

    PutTitleStrip(panel_, nullptr, QRect(16, 6, 617, 17))->setCursor(Qt::ArrowCursor);
    auto* enlarge = new ClickArea(panel_, QRect(667, 9, 19, 11));
    enlarge->setAccessibleName(QStringLiteral("Zmień rozmiar okna"));
    connect(enlarge, &ClickArea::clicked, this,
            [this] { emit windowModeSwitched(mode_ == 0 ? 1 : 0, true); });
    auto* minimise = new ClickArea(panel_, QRect(715, 8, 19, 11));
    minimise->setAccessibleName(QStringLiteral("Minimalizuj"));
    connect(minimise, &ClickArea::clicked, this, [this] { showMinimized(); });
    auto* close = new ClickArea(panel_, QRect(744, 8, 19, 11));
    close->setAccessibleName(QStringLiteral("Zamknij program"));
    connect(close, &ClickArea::clicked, this, &MainWindow::Quit);

    auto* openTests = new ClickArea(panel_, QRect(17, 137, 129, 15));
    auto* openHelp = new ClickArea(panel_, QRect(17, 161, 129, 17));
    openTests->setAccessibleName(QStringLiteral("Testy"));
    openHelp->setAccessibleName(QStringLiteral("Pomoc"));
    description_ = new QLabel(panel_);
    description_->setGeometry(296, 344, 361, 137);
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setFont(SkinFont(8));
    SetTextColour(description_, DarkGrey());
    testsMenu_ = BuildTestsMenu();
    helpMenu_ = BuildHelpMenu();
    connect(openTests, &ClickArea::clicked, this, [this] { ShowMenu(testsMenu_); });
    connect(openHelp, &ClickArea::clicked, this, [this] { ShowMenu(helpMenu_); });
    // Both menus were built visible; this starts the window with them hidden and the description
    // empty.
    CloseMenus();
}

QWidget* MainWindow::BuildTestsMenu() {
    QWidget* menu = PutPicture(panel_, nullptr, QRect(9, 130, 250, 135), SkinPictureId::MenuTesty);
    menu->setMouseTracking(true);
    menu->installEventFilter(this);
    // Turns a signal member into a slot that first closes the menus and then emits that signal.
    const auto start = [this](void (MainWindow::*signal)()) {
        return [this, signal] {
            CloseMenus();
            emit(this->*signal)();
        };
    };
    // The order of these AddEntry calls gives the number keys 1 to 4 in HandleMenuKey.
    AddEntry(menu, testsEntries_, QRect(15, 36, 208, 14),
             QStringLiteral("Chcę rozwiązać test korzystając z list"),
             QStringLiteral("Jeśli jesteś na liście użytkowników a test,\nktóry chcesz rozwiązać "
                            "jest na liście testów,\nwówczas możesz skorzystać z tej opcji.\n\n"
                            "Wynik twojego testu zostanie przesłany do analizy."),
             start(&MainWindow::startWithBothLists));
    AddEntry(menu, testsEntries_, QRect(15, 51, 208, 14),
             QStringLiteral("Chcę rozwiązać test z listy anonimowo"),
             QStringLiteral("Jeśli chcesz rozwiązać test który jest\ndołączony do listy testów "
                            "jako anonimowy użytkownik,\nkorzystasz z tej opcji.\n\nPo "
                            "rozwiązaniu testu możesz zapisać wynik, ale nie musisz."),
             start(&MainWindow::startFromTestsList));
    AddEntry(menu, testsEntries_, QRect(15, 66, 208, 14),
             QStringLiteral("Chcę rozwiązać test z pliku jako uczeń"),
             QStringLiteral("Jeśli chcesz rozwiązać test który nie jest\ndołączony do listy "
                            "testów, ale twoje nazwisko jest\nna liście użytkowników, korzystasz "
                            "z tej opcji.\n\nWynik twojego testu zostanie przesłany do analizy."),
             start(&MainWindow::startNamedWithFile));
    AddEntry(menu, testsEntries_, QRect(15, 82, 208, 14),
             QStringLiteral("Chcę rozwiązać test z pliku anonimowo"),
             QStringLiteral("Jeśli chcesz rozwiązać test który nie jest\ndołączony do listy "
                            "testów jako anonimowy użytkownik,\nkorzystasz z tej opcji.\n\nPo "
                            "rozwiązaniu testu możesz zapisać wynik, ale nie musisz."),
             start(&MainWindow::startFromFile));
    auto* toHelp = new ClickArea(menu, QRect(8, 113, 129, 14));
    toHelp->setAccessibleName(QStringLiteral("Pomoc"));
    // The tests and help menus share one rectangle; this switches straight to help without closing
    // first.
    connect(toHelp, &ClickArea::clicked, this, [this] {
        ResetColours();
        ShowMenu(helpMenu_);
    });
    return menu;
}

QWidget* MainWindow::BuildHelpMenu() {
    QWidget* menu = PutPicture(panel_, nullptr, QRect(9, 130, 250, 135), SkinPictureId::MenuPomoc);
    menu->setMouseTracking(true);
    menu->installEventFilter(this);
    auto* toTests = new ClickArea(menu, QRect(8, 9, 129, 14));
    toTests->setAccessibleName(QStringLiteral("Testy"));
    connect(toTests, &ClickArea::clicked, this, [this] {
        ResetColours();
        ShowMenu(testsMenu_);
    });
    // Entries here get keys 1 to 3 in this order.
    AddEntry(menu, helpEntries_, QRect(15, 65, 120, 16), QStringLiteral("O programie"),
             QStringLiteral("Krótka informacja o programie.\n\nKto, kiedy, wersja programu."),
             [this] {
                 ResetColours();
                 emit aboutRequested();
             });
    AddEntry(menu, helpEntries_, QRect(15, 82, 114, 14),
             QStringLiteral("Pomoc                 F1          "),
             QStringLiteral("Pomoc do programu.\nPomoc do programu z którym pracujesz.\n\nMasz "
                            "pytania, wątpliwości - najpierw zajrzyj tutaj."),
             [this] { emit helpRequested(); });
    AddEntry(menu, helpEntries_, QRect(15, 97, 114, 14), QStringLiteral("Strona domowa"),
             QStringLiteral("Strona domowa programu.\nTu znajdzisz szereg innych programów "
                            "edukacyjnych\ni rozrywkowych dla intelektualistów.\n\nZapraszamy."),
             [this] {
                 ResetColours();
                 emit homePageRequested();
             });
    return menu;
}

void MainWindow::AddEntry(QWidget* menu, std::vector<MenuEntry>& entries, const QRect& rectangle,
                          const QString& caption, const QString& description,
                          std::function<void()> action) {
    auto* label = new MenuCaption(menu, rectangle, caption);
    label->setAccessibleDescription(description);
    // The action is copied into the vector for the number keys and then moved into the click
    // connection.
    entries.push_back({label, description, action});
    connect(label, &MenuCaption::clicked, this, std::move(action));
    // The entry is looked up by its caption on each hover instead of being captured. Later
    // push_backs can move the vector's storage, which would leave a captured element dangling. The
    // vector itself is a member and outlives the connection.
    connect(label, &MenuCaption::entered, this, [this, &entries, label] {
        for (const MenuEntry& entry : entries) {
            if (entry.caption == label) {
                Highlight(entries, entry);
            }
        }
    });
}

void MainWindow::Highlight(std::vector<MenuEntry>& entries, const MenuEntry& chosen) {
    for (const MenuEntry& entry : entries) {
        // Only the hovered caption lights up, and only while it is shown; all the others are
        // switched off.
        entry.caption->SetHighlighted(entry.caption == chosen.caption &&
                                      entry.caption->isVisible());
    }
    description_->setText(chosen.description);
}

void MainWindow::ResetColours() {
    for (auto* entries : {&testsEntries_, &helpEntries_}) {
        for (const MenuEntry& entry : *entries) {
            entry.caption->SetHighlighted(false);
        }
    }
}

void MainWindow::ShowMenu(QWidget* menu) {
    ResetColours();
    // Exactly one menu is shown; raise keeps it above the panel picture and the other menu's
    // shared area.
    testsMenu_->setVisible(menu == testsMenu_);
    helpMenu_->setVisible(menu == helpMenu_);
    menu->raise();
    description_->clear();
}

void MainWindow::CloseMenus() {
    ResetColours();
    testsMenu_->hide();
    helpMenu_->hide();
    description_->clear();
}

void MainWindow::SetTestPanel(QWidget* testPanel, ClickArea* titleStrip) {
    DragBy(titleStrip);
    testPanel_ = testPanel;
    testPanel_->setParent(this);
    // The test panel takes the main panel's rectangle, and ApplyWindowMode keeps it there from
    // then on.
    testPanel_->setGeometry(panel_->geometry());
    testPanel_->hide();
}

QPoint MainWindow::PanelOrigin() const {
    return mapToGlobal(panel_->pos());
}

void MainWindow::ApplyWindowMode(int mode) {
    // Other modes are ignored, so mode_ is always 0 or 1.
    if (mode != 0 && mode != 1) {
        return;
    }
    mode_ = mode;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the fallback area is the panel's own size, which centres the panel at
    // (0,0).
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 790, 581);
    // The work area's right and bottom edges are taken as its width and height.
    const int width = area.x() + area.width();
    const int height = area.y() + area.height();
    // Example: a 1920 x 1080 work area at (0,0) centres the 790 x 581 panel at (565, 249).
    const QPoint centred((width - kPanelSize.width()) / 2, (height - kPanelSize.height()) / 2);
    if (mode == 0) {
        backdrop_->hide();
        panel_->move(0, 0);
        setFixedSize(kPanelSize);
        move(centred);
    } else {
        if (backdrop_->pixmap().isNull()) {
            // Decoded once, on first entry to mode 1, and kept for later switches.
            backdrop_->setPixmap(ScreenPixmap(LoadSkinPicture(SkinPictureId::TloBig)));
        }
        setFixedSize(width, height);
        move(0, 0);
        // With 1920 x 1080, the 1920 x 1200 backdrop lands at (0, -60) and is cut evenly top and
        // bottom.
        backdrop_->move((width - kBackdropSize.width()) / 2, (height - kBackdropSize.height()) / 2);
        backdrop_->show();
        // Lowered so that it stays behind the panel and the test panel.
        backdrop_->lower();
        panel_->move(centred);
    }
    // Only the small window can be dragged by its title strip.
    SetDraggable(mode == 0);
    if (testPanel_ != nullptr) {
        // The test panel follows the main panel so that it keeps covering it exactly.
        testPanel_->move(panel_->pos());
    }
}

void MainWindow::Quit() {
    // The flag lets the close below pass closeEvent.
    quitting_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Alt+F4 and the window manager's close do not end the program; the close area does.
    if (quitting_) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // The filter's answer is HandleKey's: true keeps the key from the control it was meant
        // for.
        return HandleKey(static_cast<QKeyEvent*>(event));
    }
    // Moving over a menu's own area, off any caption, clears the highlight and the description.
    // Mouse tracking on the menus lets such moves arrive with no button held.
    if (event->type() == QEvent::MouseMove && (watched == testsMenu_ || watched == helpMenu_)) {
        ResetColours();
        description_->clear();
    }
    return QWidget::eventFilter(watched, event);
}

// The window sees every key before its controls. True when the key is taken here.
bool MainWindow::HandleKey(QKeyEvent* event) {
    // The keypad flag is dropped so that keypad keys compare like main-row keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        // Alt+F4 is swallowed; only the close area ends the program.
        return true;
    }
    if (key == Qt::Key_F1) {
        emit helpRequested();
        return true;
    }
    if (key == Qt::Key_F2 && modifiers == Qt::ControlModifier) {
        emit windowModeSwitched(mode_ == 0 ? 1 : 0, false);
        return true;
    }
    const int digit = MainRowDigit(*event);
    // Every key held with Ctrl+Shift is taken, but only digits 1 to 4 emit the signal.
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (digit >= 1 && digit <= 4) {
            emit copyMethodKey(digit);
        }
        return true;
    }
    // Likewise every Ctrl+Alt key is taken, with digits 0 to 4 emitting.
    if (modifiers == (Qt::ControlModifier | Qt::AltModifier)) {
        if (digit >= 0 && digit <= 4) {
            emit journalLevelKey(digit);
        }
        return true;
    }
    return HandleMenuKey(*event);
}

// While no test is shown: T opens and closes the tests menu, P the help menu; with a menu open,
// its entries are chosen by their numbers from the top and Escape closes it.
bool MainWindow::HandleMenuKey(const QKeyEvent& event) {
    // Menu keys count only while the test panel is hidden and no modifier is held; the keypad flag
    // alone is allowed, so keypad digits pick entries too.
    if ((testPanel_ != nullptr && testPanel_->isVisible()) ||
        (event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const int key = event.key();
    if (key == Qt::Key_T || key == Qt::Key_P) {
        ToggleMenu(key == Qt::Key_T ? testsMenu_ : helpMenu_);
        return true;
    }
    const std::vector<MenuEntry>* entries = testsMenu_->isVisible()  ? &testsEntries_
                                            : helpMenu_->isVisible() ? &helpEntries_
                                                                     : nullptr;
    if (entries == nullptr) {
        return false;
    }
    if (key == Qt::Key_Escape) {
        CloseMenus();
        return true;
    }
    // Example: Key_3 gives 3, the third entry; 4 is out of range while the help menu (three
    // entries) is open, and the key goes on.
    const int number = key - Qt::Key_0;
    if (number >= 1 && number <= std::ssize(*entries)) {
        (*entries)[static_cast<std::size_t>(number - 1)].action();
        return true;
    }
    return false;
}

void MainWindow::ToggleMenu(QWidget* menu) {
    if (menu->isVisible()) {
        CloseMenus();
    } else {
        ShowMenu(menu);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; anything else cannot be dropped.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// The dropped addresses go on as they came, to be read as a command-line argument is; the test
// starts after the drop has returned, so that the file manager is not kept waiting meanwhile.
void MainWindow::dropEvent(QDropEvent* event) {
    QStringList addresses;
    for (const QUrl& url : event->mimeData()->urls()) {
        addresses.push_back(url.toString(QUrl::FullyEncoded));
    }
    event->acceptProposedAction();
    // An empty drop emits nothing, so receivers can rely on at least one address.
    if (!addresses.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, addresses] { emit filesDropped(addresses); }, Qt::QueuedConnection);
    }
}

}  // namespace oplix::ui
