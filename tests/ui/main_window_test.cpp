// The main window: its menus, its keyboard and its two window modes.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "ui/main/LocalPath.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"
#include "ui/widgets/ClickArea.h"
#include "ui/widgets/MenuCaption.h"

using oplix::ui::MainWindow;
using oplix::ui::MenuCaption;

// Qt Test fixture whose every test function, and every data row of one, runs against a freshly
// made MainWindow; init and cleanup bracket each of them.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Mode 0 is applied before showing, so the fixed coordinates used by the tests (panel at
        // the origin, window 790 by 581) hold from the first event.
        window_ = new MainWindow();
        window_->ApplyWindowMode(0);
        window_->show();
        // The window must be exposed before childAt and the synthesized clicks and keys can reach
        // laid-out children.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }
    void cleanup() {
        // Quit is called on the live window before it is deleted; the next init assigns window_
        // again.
        window_->Quit();
        delete window_;
    }

    // What a file manager hands over on the command line or in a drop.
    void testFileArgumentBecomesALocalPath_data() {
        // Each row pairs the string as received with the path LocalPath must return: non-address
        // strings pass unchanged with no percent decoding, file addresses are decoded, a localhost
        // host is dropped, another host becomes a //host path, and other schemes stay as given.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain path") << "/home/uczen/Testy/a b.skt"
                                    << "/home/uczen/Testy/a b.skt";
        QTest::newRow("plain path with % and #") << "/tmp/50%20#1.skt"
                                                 << "/tmp/50%20#1.skt";
        QTest::newRow("relative path") << "Testy/Figury.skt"
                                       << "Testy/Figury.skt";
        QTest::newRow("file address") << "file:///home/uczen/Figury.skt"
                                      << "/home/uczen/Figury.skt";
        QTest::newRow("encoded Polish letters and space")
            << "file:///home/uczen/%C5%81%C3%B3d%C5%BA%20test.skt"
            << QString::fromUtf8("/home/uczen/Łódź test.skt");
        QTest::newRow("localhost") << "file://localhost/tmp/x.skt"
                                   << "/tmp/x.skt";
        QTest::newRow("another host is a network path") << "file://serwer/testy/x.skt"
                                                        << "//serwer/testy/x.skt";
        QTest::newRow("web address stays") << "https://example.org/x.skt"
                                           << "https://example.org/x.skt";
    }
    void testFileArgumentBecomesALocalPath() {
        QFETCH(QString, argument);
        QFETCH(QString, path);
        QCOMPARE(oplix::ui::LocalPath(argument), path);
    }

    // Each row gives a key, its modifier bits, and the integer each signal must carry, where -1
    // means that signal must not fire at all.
    void keysWithExactModifiers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("copyMethod");    // -1: no signal
        QTest::addColumn<int>("journalLevel");  // -1: no signal
        // Modifiers are stored as int because the column is int, and are turned back into
        // Qt::KeyboardModifiers when the key is sent.
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const int ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
        QTest::newRow("Ctrl+Shift+1") << int(Qt::Key_1) << ctrlShift << 1 << -1;
        // Shift+4 reaches the window as the dollar key, and it must still count as digit 4.
        QTest::newRow("Ctrl+Shift+4 as typed ($)") << int(Qt::Key_Dollar) << ctrlShift << 4 << -1;
        QTest::newRow("Ctrl+Shift+7") << int(Qt::Key_7) << ctrlShift << -1 << -1;
        // The same digit with the keypad bit added must emit nothing, so the modifiers are matched
        // exactly rather than tested for inclusion.
        QTest::newRow("Ctrl+Shift+keypad 2")
            << int(Qt::Key_2) << int(ctrlShift | Qt::KeypadModifier) << -1 << -1;
        QTest::newRow("Ctrl+Alt+0") << int(Qt::Key_0) << ctrlAlt << -1 << 0;
        QTest::newRow("Ctrl+Alt+4") << int(Qt::Key_4) << ctrlAlt << -1 << 4;
        QTest::newRow("Ctrl+Alt+5") << int(Qt::Key_5) << ctrlAlt << -1 << -1;
        QTest::newRow("Ctrl+Alt+Shift+1")
            << int(Qt::Key_1) << int(ctrlAlt | Qt::ShiftModifier) << -1 << -1;
    }
    void keysWithExactModifiers() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, copyMethod);
        QFETCH(int, journalLevel);
        QSignalSpy copy(window_, &MainWindow::copyMethodKey);
        QSignalSpy level(window_, &MainWindow::journalLevelKey);
        QTest::keyClick(window_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // One click yields at most one emission per signal; e.g. Ctrl+Alt+4 gives copy 0 and level
        // 1 with argument 4.
        QCOMPARE(copy.size(), copyMethod < 0 ? 0 : 1);
        QCOMPARE(level.size(), journalLevel < 0 ? 0 : 1);
        if (copyMethod >= 0) {
            // front().front() is the first argument of the first emission.
            QCOMPARE(copy.front().front().toInt(), copyMethod);
        }
        if (journalLevel >= 0) {
            QCOMPARE(level.front().front().toInt(), journalLevel);
        }
    }

    void functionKeys() {
        QSignalSpy help(window_, &MainWindow::helpRequested);
        QSignalSpy mode(window_, &MainWindow::windowModeSwitched);
        // Of these four keys only Shift+F1 asks for help, and only Ctrl+F2 switches the mode;
        // plain F2 and Alt+F4 emit neither signal, and Alt+F4 leaves the window open.
        QTest::keyClick(window_, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(window_, Qt::Key_F2, Qt::ControlModifier);
        QTest::keyClick(window_, Qt::Key_F2);
        QTest::keyClick(window_, Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(help.size(), 1);
        QCOMPARE(mode.size(), 1);
        QCOMPARE(mode.front().at(0).toInt(), 1);
        QCOMPARE(mode.front().at(1).toBool(), false);  // Ctrl+F2 does not store
        QVERIFY(window_->isVisible());
        // close() behaves as the window manager's close would, and the window must stay visible
        // afterwards.
        window_->close();  // as the window manager's close would
        QVERIFY(window_->isVisible());
    }

    void menusOpenSwitchAndClose() {
        // Menu entries sit below the caption at offset (9, 130) plus their own position: the help
        // switch is 118 pixels down, and the way back is 14 pixels down.
        Click(QPoint(40, 144));  // the tests menu
        QVERIFY(Caption("Chcę rozwiązać test z listy anonimowo")->isVisible());
        QVERIFY(!Caption("O programie")->isVisible());
        Click(QPoint(9 + 20, 130 + 118));  // its switch to the help menu
        QVERIFY(Caption("O programie")->isVisible());
        QVERIFY(!Caption("Chcę rozwiązać test z listy anonimowo")->isVisible());
        Click(QPoint(9 + 20, 130 + 14));  // back to the tests menu
        QVERIFY(Caption("Chcę rozwiązać test z listy anonimowo")->isVisible());
        // A click on the main picture, away from both menus, closes whichever one is open.
        Click(QPoint(600, 100));  // the main picture closes both
        QVERIFY(!Caption("Chcę rozwiązać test z listy anonimowo")->isVisible());
        QVERIFY(!Caption("O programie")->isVisible());
    }

    void entryUnderTheMouseIsHighlightedAndStarts() {
        Click(QPoint(40, 144));
        MenuCaption* first = Caption("Chcę rozwiązać test korzystając z list");
        MenuCaption* second = Caption("Chcę rozwiązać test z pliku jako uczeń");
        // Local, scene and global positions are all (5, 5), a point inside the caption; only the
        // enter itself matters.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(first, &enter);
        QVERIFY(first->IsHighlighted());
        // Entering the second entry moves the highlight, so at most one entry is lit at a time.
        QApplication::sendEvent(second, &enter);
        QVERIFY(!first->IsHighlighted());
        QVERIFY(second->IsHighlighted());
        QVERIFY(Description().startsWith(QStringLiteral("Jeśli chcesz rozwiązać test który nie")));
        QSignalSpy start(window_, &MainWindow::startNamedWithFile);
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(start.size(), 1);
        QVERIFY(!second->isVisible());  // choosing an entry closes the menu
        QVERIFY(Description().isEmpty());
    }

    // Each entry of the two menus asks for its own action, and for no other.
    void everyMenuEntryAsksForItsAction_data() {
        // Rows give the menu, the exact caption text (the help entry keeps its padding and F1),
        // the signal's SIGNAL() signature, and the digit that picks the entry.
        QTest::addColumn<bool>("helpMenu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<int>("number");  // the entry's key
        QTest::newRow("both lists") << false << "Chcę rozwiązać test korzystając z list"
                                    << QByteArray(SIGNAL(startWithBothLists())) << 1;
        QTest::newRow("tests list") << false << "Chcę rozwiązać test z listy anonimowo"
                                    << QByteArray(SIGNAL(startFromTestsList())) << 2;
        QTest::newRow("pupil and file") << false << "Chcę rozwiązać test z pliku jako uczeń"
                                        << QByteArray(SIGNAL(startNamedWithFile())) << 3;
        QTest::newRow("file") << false << "Chcę rozwiązać test z pliku anonimowo"
                              << QByteArray(SIGNAL(startFromFile())) << 4;
        QTest::newRow("about") << true << "O programie" << QByteArray(SIGNAL(aboutRequested()))
                               << 1;
        QTest::newRow("help") << true << "Pomoc                 F1          "
                              << QByteArray(SIGNAL(helpRequested())) << 2;
        QTest::newRow("home page")
            << true << "Strona domowa" << QByteArray(SIGNAL(homePageRequested())) << 3;
    }
    void everyMenuEntryAsksForItsAction() {
        QFETCH(bool, helpMenu);
        QFETCH(QString, caption);
        QFETCH(QByteArray, action);
        QFETCH(int, number);
        // All seven signals are spied through their string signatures, so an emission of any wrong
        // one is caught.
        const char* const actions[] = {SIGNAL(startWithBothLists()), SIGNAL(startFromTestsList()),
                                       SIGNAL(startNamedWithFile()), SIGNAL(startFromFile()),
                                       SIGNAL(aboutRequested()),     SIGNAL(helpRequested()),
                                       SIGNAL(homePageRequested())};
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char* signal : actions) {
            spies.push_back(std::make_unique<QSignalSpy>(window_, signal));
        }
        Click(QPoint(40, 144));  // the tests menu
        if (helpMenu) {
            // The help menu is reached only through the switch inside the tests menu.
            Click(QPoint(9 + 20, 130 + 118));  // its switch to the help menu
        }
        MenuCaption* entry = Caption(caption.toUtf8().constData());
        QVERIFY(entry != nullptr && entry->isVisible());
        QTest::mouseClick(entry, Qt::LeftButton);
        // The keyboard: the menu's key, then the entry's number.
        window_->CloseMenus();
        QTest::keyClick(window_, helpMenu ? Qt::Key_P : Qt::Key_T);
        // Qt's digit keys are consecutive, so number 3 gives Qt::Key_3.
        QTest::keyClick(window_, Qt::Key(Qt::Key_0 + number));
        for (std::size_t index = 0; index < std::size(actions); ++index) {
            // The row's own signal fires twice, once for the click and once for the keys; every
            // other signal fires zero times.
            QCOMPARE(spies[index]->size(), QByteArray(actions[index]) == action ? 2 : 0);
        }
    }

    // T and P open and close the two menus, a menu's entries are chosen by their numbers from
    // the top, Escape closes the menu; none of it with a modifier or while a test is shown.
    void menuKeys() {
        const char* testsEntry = "Chcę rozwiązać test z listy anonimowo";
        QSignalSpy about(window_, &MainWindow::aboutRequested);
        QSignalSpy fromFile(window_, &MainWindow::startFromFile);
        QTest::keyClick(window_, Qt::Key_T);
        QVERIFY(Caption(testsEntry)->isVisible());
        QTest::keyClick(window_, Qt::Key_P);
        QVERIFY(Caption("O programie")->isVisible());
        QVERIFY(!Caption(testsEntry)->isVisible());
        // The help menu has three entries, so 4 must emit nothing; the final counts of about and
        // fromFile confirm it.
        QTest::keyClick(window_, Qt::Key_4);  // the help menu has three entries
        QTest::keyClick(window_, Qt::Key_P);
        QVERIFY(!Caption("O programie")->isVisible());
        QTest::keyClick(window_, Qt::Key_1);  // no menu open
        QTest::keyClick(window_, Qt::Key_T);
        QTest::keyClick(window_, Qt::Key_Escape);
        QVERIFY(!Caption(testsEntry)->isVisible());
        // T with Control held must not open the menu.
        QTest::keyClick(window_, Qt::Key_T, Qt::ControlModifier);
        QVERIFY(!Caption(testsEntry)->isVisible());
        QTest::keyClick(window_, Qt::Key_T);
        QTest::keyClick(window_, Qt::Key_4);
        QCOMPARE(fromFile.size(), 1);
        QVERIFY(!Caption(testsEntry)->isVisible());  // choosing closes the menu
        QCOMPARE(about.size(), 0);

        auto* testPanel = new QWidget();
        // Once a test panel is set and shown, T no longer opens the tests menu.
        window_->SetTestPanel(testPanel, new oplix::ui::ClickArea(testPanel, QRect(0, 0, 9, 9)));
        testPanel->show();
        QTest::keyClick(window_, Qt::Key_T);
        QVERIFY(!Caption(testsEntry)->isVisible());
    }

    // Every window carries the program's icon, at every size the desktop asks for, and the
    // desktop can match the windows with the program's desktop entry.
    void programIconAndDesktopEntry() {
        oplix::ui::SetProgramIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("oplix-test"));
        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // QVERIFY2 names the missing size when the check fails.
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        }
        const QImage shown = window_->windowIcon().pixmap(QSize(48, 48)).toImage();
        QCOMPARE(shown.size(), QSize(48, 48));
        // Both images are converted to ARGB32 so that only the pixels are compared, not the
        // storage format.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(":/icon/48")).convertToFormat(QImage::Format_ARGB32));
    }

    // On the offscreen platform's work area the panel is centred; in mode 1 the window fills
    // the work area and the backdrop is centred around the panel.
    void windowModes() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The filled size runs from the screen origin to the work area's far edge; e.g. an area at
        // (0, 24) of 1024 by 744 gives 1024 by 768 and puts the panel at (117, 93) by integer
        // division.
        const int width = area.x() + area.width();
        const int height = area.y() + area.height();
        window_->ApplyWindowMode(1);
        QCOMPARE(window_->size(), QSize(width, height));
        QCOMPARE(window_->Panel()->pos(), QPoint((width - 790) / 2, (height - 581) / 2));
        // An unknown mode is ignored and the current mode is kept.
        window_->ApplyWindowMode(7);  // changes nothing
        QCOMPARE(window_->WindowMode(), 1);
        window_->ApplyWindowMode(0);
        QCOMPARE(window_->size(), QSize(790, 581));
        QCOMPARE(window_->Panel()->pos(), QPoint(0, 0));
    }

    void titleStripDragsOnlyInModeZero() {
        const QPoint before = window_->pos();
        // Point (100, 12) lies on the title strip, so the window must move by exactly the drag
        // offset.
        Drag(QPoint(100, 12), QPoint(30, 20));
        QCOMPARE(window_->pos(), before + QPoint(30, 20));
        window_->ApplyWindowMode(1);
        const QPoint filled = window_->pos();
        // In mode 1 the panel is offset inside the window, so the strip point is mapped through
        // the panel; the filled window must stay put.
        Drag(window_->Panel()->mapTo(window_, QPoint(100, 12)), QPoint(30, 20));
        QCOMPARE(window_->pos(), filled);
    }

private:
    void Click(QPoint at) {
        // childAt gives the deepest child under the window point, and the click is delivered in
        // that child's own coordinates, as a real click would be.
        QWidget* target = window_->childAt(at);
        QVERIFY(target != nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window_, at));
    }
    void Drag(QPoint at, QPoint by) {
        QWidget* strip = window_->childAt(at);
        // The strip is dereferenced directly, so callers must aim at an existing child.
        const QPoint local = strip->mapFrom(window_, at);
        QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, local);
        // The event carries the left button in both its button and its buttons state, with local
        // and global positions, so the strip sees a move made with the button held.
        QMouseEvent move(QEvent::MouseMove, QPointF(local + by),
                         QPointF(strip->mapToGlobal(local + by)), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, local + by);
    }
    MenuCaption* Caption(const char* text) {
        // The texts are compared after UTF-8 decoding; the first match is returned, and nullptr
        // when no caption has that text.
        for (MenuCaption* caption : window_->findChildren<MenuCaption*>()) {
            if (caption->text() == QString::fromUtf8(text)) {
                return caption;
            }
        }
        return nullptr;
    }
    QString Description() {
        for (QLabel* label : window_->findChildren<QLabel*>()) {
            // The description label is found by its fixed geometry, 361 by 137 at (296, 344).
            if (label->geometry() == QRect(296, 344, 361, 137)) {
                return label->text();
            }
        }
        return QStringLiteral("<none>");
    }

    MainWindow* window_ = nullptr;
};

// QTEST_MAIN supplies main with a QApplication; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
