// What every skinned window shares: its place from the main panel's corner, kept where the
// pupil can use it, whatever kind of window it is; dragging by a title strip with its rules;
// the reset at each showing; the shapes; and that the main window stays no dialog.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest>

#include "ui/main/MainWindow.h"
#include "ui/widgets/SkinnedWindow.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/LegendWindow.h"
#include "ui/windows/QuestionPictureWindow.h"
#include "ui/windows/QuestionTextWindow.h"
#include "ui/windows/SummaryWindow.h"
#include "ui_test_support.h"

using namespace oplix;
using namespace oplix::ui;
using namespace oplix::ui_testing;

Q_DECLARE_METATYPE(oplix::ui::WindowKind)

namespace {

constexpr QSize kProbeSize{200, 100};
constexpr QPoint kProbeOffset{30, 20};

// A skinned window of each Qt class, 200 x 100, with a title strip across its top and its
// offset from P at (30, 20); it counts its showings' resets.
template <typename QtBase>
class Probe : public SkinnedWindow<QtBase> {
public:
    Probe(WindowKind kind, QSize size) : SkinnedWindow<QtBase>(kind, nullptr) {
        this->setFixedSize(size);
        this->SetOffsetFromPanel(kProbeOffset);
        strip = this->PutTitleStrip(this, "LListwa", QRect(0, 0, size.width(), 20));
    }

    using SkinnedWindow<QtBase>::KeepReachableWhileDragged;
    using SkinnedWindow<QtBase>::SetDraggable;
    using SkinnedWindow<QtBase>::StopDragging;

    int resets = 0;
    ClickArea* strip = nullptr;

protected:
    void ResetOnShow() override {
        SkinnedWindow<QtBase>::ResetOnShow();
        ++resets;
    }
};

// The probe of the kind: dialogs are QDialogs, the others plain widgets.
std::unique_ptr<QWidget> MakeProbe(WindowKind kind, QSize size = kProbeSize) {
    if (kind == WindowKind::Dialog) {
        return std::make_unique<Probe<QDialog>>(kind, size);
    }
    return std::make_unique<Probe<QWidget>>(kind, size);
}

template <typename Action>
void WithProbe(QWidget* window, Action action) {
    if (auto* dialog = dynamic_cast<Probe<QDialog>*>(window)) {
        action(*dialog);
    } else if (auto* widget = dynamic_cast<Probe<QWidget>*>(window)) {
        action(*widget);
    }
}

void SetOrigin(QWidget* window, std::function<QPoint()> origin) {
    WithProbe(window, [&](auto& probe) { probe.SetPlacement(origin); });
}

int Resets(QWidget* window) {
    int resets = -1;
    WithProbe(window, [&](auto& probe) { resets = probe.resets; });
    return resets;
}

ClickArea* Strip(QWidget* window) {
    ClickArea* strip = nullptr;
    WithProbe(window, [&](auto& probe) { strip = probe.strip; });
    return strip;
}

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses the strip, moves the mouse by each step in turn and lets go.
void Drag(QWidget* strip, const QList<QPoint>& steps) {
    QPoint at = strip->mapToGlobal(QPoint(20, 5));
    SendMouse(strip, QEvent::MouseButtonPress, at);
    for (const QPoint step : steps) {
        at += step;
        SendMouse(strip, QEvent::MouseMove, at);
    }
    SendMouse(strip, QEvent::MouseButtonRelease, at);
}

}  // namespace

class SkinnedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyKindIsFramelessAndStaysOnTop_data();
    void everyKindIsFramelessAndStaysOnTop();
    void placedFromPanelInsideTheWorkArea_data();
    void placedFromPanelInsideTheWorkArea();
    void eachShowingResetsAndPlacesAgain();
    void realWindowsFromAPanelAtTheEdgeStayUsable_data();
    void realWindowsFromAPanelAtTheEdgeStayUsable();
    void stripDragsByTheRules_data();
    void stripDragsByTheRules();
    void stoppedDragWaitsForANewPress();
    void shapedWindowsShowOnlyTheirShape_data();
    void shapedWindowsShowOnlyTheirShape();
    void escapeClosesDialogsButNotTheMainWindow();
};

void SkinnedWindowTest::everyKindIsFramelessAndStaysOnTop_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("dialog") << WindowKind::Dialog << int(Qt::Dialog) << true;
    QTest::newRow("tool") << WindowKind::Tool << int(Qt::Tool) << false;
    QTest::newRow("main") << WindowKind::Main << int(Qt::Window) << false;
}

void SkinnedWindowTest::everyKindIsFramelessAndStaysOnTop() {
    QFETCH(WindowKind, kind);
    QFETCH(int, type);
    QFETCH(bool, dialog);
    const std::unique_ptr<QWidget> window = MakeProbe(kind);
    QVERIFY(window->isWindow());
    QCOMPARE(int(window->windowType()), type);
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(qobject_cast<QDialog*>(window.get()) != nullptr, dialog);
}

// P inside the work area puts the window at P + (30, 20); a P that would put any of it
// outside brings it back in, for every kind.
void SkinnedWindowTest::placedFromPanelInsideTheWorkArea_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    const QRect area = WorkArea();
    const QPoint farCorner(area.right() + 1 - kProbeSize.width(),
                           area.bottom() + 1 - kProbeSize.height());
    const struct {
        const char* name;
        WindowKind kind;
    } kinds[] = {
        {"dialog", WindowKind::Dialog}, {"tool", WindowKind::Tool}, {"main", WindowKind::Main}};
    for (const auto& [name, kind] : kinds) {
        QTest::addRow("%s, P inside", name) << kind << area.topLeft() + QPoint(100, 80)
                                            << kProbeSize << area.topLeft() + QPoint(130, 100);
        QTest::addRow("%s, P at the far corner", name)
            << kind << area.bottomRight() - QPoint(10, 10) << kProbeSize << farCorner;
        QTest::addRow("%s, P above and left", name)
            << kind << area.topLeft() - QPoint(500, 400) << kProbeSize << area.topLeft();
        QTest::addRow("%s, P right, above", name)
            << kind << QPoint(area.right() + 300, area.top() - 300) << kProbeSize
            << QPoint(farCorner.x(), area.top());
        QTest::addRow("%s, larger than the work area", name)
            << kind << area.topLeft() + QPoint(100, 80) << area.size() + QSize(50, 50)
            << area.topLeft();
    }
}

void SkinnedWindowTest::placedFromPanelInsideTheWorkArea() {
    QFETCH(WindowKind, kind);
    QFETCH(QPoint, origin);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    const std::unique_ptr<QWidget> window = MakeProbe(kind, size);
    SetOrigin(window.get(), [origin] { return origin; });
    window->show();
    QCOMPARE(window->pos(), expected);
}

// Every showing resets the window, which puts it back at its place from P, where P is then.
void SkinnedWindowTest::eachShowingResetsAndPlacesAgain() {
    const QRect area = WorkArea();
    QPoint origin = area.topLeft() + QPoint(50, 40);
    const std::unique_ptr<QWidget> window = MakeProbe(WindowKind::Dialog);
    SetOrigin(window.get(), [&origin] { return origin; });
    window->show();
    QCOMPARE(Resets(window.get()), 1);
    QCOMPARE(window->pos(), origin + kProbeOffset);

    Drag(Strip(window.get()), {QPoint(25, 15)});
    QCOMPARE(window->pos(), origin + kProbeOffset + QPoint(25, 15));
    window->hide();
    origin += QPoint(60, 10);  // the main window was dragged meanwhile
    window->show();
    QCOMPARE(Resets(window.get()), 2);
    QCOMPARE(window->pos(), origin + kProbeOffset);

    // A window with no P stays where it is.
    const std::unique_ptr<QWidget> unplaced = MakeProbe(WindowKind::Tool);
    unplaced->move(area.topLeft() + QPoint(7, 9));
    unplaced->show();
    QCOMPARE(Resets(unplaced.get()), 1);
    QCOMPARE(unplaced->pos(), area.topLeft() + QPoint(7, 9));
}

// The program's windows placed from a main panel dragged to the screen's far corner: the
// dialogs open wholly inside the work area; the side windows may stand partly outside it, but
// enough of their title strip (from 85 to W - 40 across, the top 26 rows) stays on the screen.
void SkinnedWindowTest::realWindowsFromAPanelAtTheEdgeStayUsable_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("wholly");
    QTest::newRow("about") << "about" << true;
    QTest::newRow("summary") << "summary" << true;
    QTest::newRow("text") << "text" << false;
    QTest::newRow("picture") << "picture" << false;
}

void SkinnedWindowTest::realWindowsFromAPanelAtTheEdgeStayUsable() {
    QFETCH(QString, window);
    QFETCH(bool, wholly);
    const QRect area = WorkArea();
    const QPoint origin = area.bottomRight() - QPoint(60, 40);
    const auto from = [origin] { return origin; };
    AboutWindow about;
    SummaryWindow summary(QString{});
    QuestionTextWindow text;
    QuestionPictureWindow picture;
    about.SetPlacement(from);
    summary.SetPlacement(from);
    text.SetPlacement(from);
    picture.SetPlacement(from);
    QWidget* shown = nullptr;
    if (window == QLatin1String("about")) {
        about.show();
        shown = &about;
    } else if (window == QLatin1String("summary")) {
        summary.show();
        shown = &summary;
    } else if (window == QLatin1String("text")) {
        text.ShowEmpty();
        shown = &text;
    } else {
        picture.ShowEmpty();
        shown = &picture;
    }
    QCoreApplication::processEvents();
    QVERIFY(shown->isVisible());
    const QRect placed = shown->frameGeometry();
    QCOMPARE(area.contains(placed), wholly);
    if (!wholly) {
        const int stripLeft = placed.x() + 85;
        QVERIFY(stripLeft <= area.right() - 40);
        QVERIFY(placed.y() >= area.top() && placed.y() + 26 <= area.bottom() + 1);
        // Pulled in only as far as the strip needs.
        QCOMPARE(stripLeft, area.right() - 40);
    }
    shown->hide();
}

// The strip moves the window by the mouse's movement; a window that may not be dragged (the
// main window filling the work area) stays; a window kept reachable stops at the work area's
// edge, the others follow the mouse anywhere.
void SkinnedWindowTest::stripDragsByTheRules_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("draggable");
    QTest::addColumn<bool>("keptReachable");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("expectedShift");  // from the start; (9999, 9999): the corner
    const QPoint toCorner(9999, 9999);
    QTest::newRow("main window, movable")
        << WindowKind::Main << true << false << QPoint(30, 20) << QPoint(30, 20);
    QTest::newRow("main window filling the work area")
        << WindowKind::Main << false << false << QPoint(30, 20) << QPoint(0, 0);
    QTest::newRow("dialog") << WindowKind::Dialog << true << false << QPoint(-15, 40)
                            << QPoint(-15, 40);
    QTest::newRow("dialog dragged far away")
        << WindowKind::Dialog << true << false << QPoint(-3000, -2000) << QPoint(-3000, -2000);
    QTest::newRow("tool kept reachable, near")
        << WindowKind::Tool << true << true << QPoint(30, 40) << QPoint(30, 40);
    QTest::newRow("tool kept reachable, far away")
        << WindowKind::Tool << true << true << QPoint(-3000, -2000) << toCorner;
}

void SkinnedWindowTest::stripDragsByTheRules() {
    QFETCH(WindowKind, kind);
    QFETCH(bool, draggable);
    QFETCH(bool, keptReachable);
    QFETCH(QPoint, by);
    QFETCH(QPoint, expectedShift);
    const QRect area = WorkArea();
    const std::unique_ptr<QWidget> window = MakeProbe(kind);
    WithProbe(window.get(), [&](auto& probe) {
        probe.SetDraggable(draggable);
        if (keptReachable) {
            probe.KeepReachableWhileDragged();
        }
    });
    const QPoint start = area.topLeft() + QPoint(100, 100);
    window->move(start);
    window->show();
    // Moved in two steps, so that each step counts from the last.
    Drag(Strip(window.get()), {by / 2, by - by / 2});
    const QPoint expected =
        expectedShift == QPoint(9999, 9999) ? area.topLeft() : start + expectedShift;
    QCOMPARE(window->pos(), expected);
}

// A drag broken off (a side window changing its state under the mouse) does not go on with
// the moves that follow; a new press drags again.
void SkinnedWindowTest::stoppedDragWaitsForANewPress() {
    const QRect area = WorkArea();
    Probe<QWidget> window(WindowKind::Tool, kProbeSize);
    const QPoint start = area.topLeft() + QPoint(100, 100);
    window.move(start);
    window.show();
    QPoint at = window.strip->mapToGlobal(QPoint(20, 5));
    SendMouse(window.strip, QEvent::MouseButtonPress, at);
    at += QPoint(10, 10);
    SendMouse(window.strip, QEvent::MouseMove, at);
    QCOMPARE(window.pos(), start + QPoint(10, 10));
    window.StopDragging();
    at += QPoint(10, 10);
    SendMouse(window.strip, QEvent::MouseMove, at);
    SendMouse(window.strip, QEvent::MouseButtonRelease, at);
    QCOMPARE(window.pos(), start + QPoint(10, 10));
    Drag(window.strip, {QPoint(5, 5)});
    QCOMPARE(window.pos(), start + QPoint(15, 15));
}

// Corners cut or rounded: the corner pixel is not part of the window, the edges' middles are.
void SkinnedWindowTest::shapedWindowsShowOnlyTheirShape_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("size");
    QTest::newRow("about, corners cut by 4") << "about" << QSize(366, 239);
    QTest::newRow("legend, corners rounded") << "legend" << QSize(376, 165);
}

void SkinnedWindowTest::shapedWindowsShowOnlyTheirShape() {
    QFETCH(QString, window);
    QFETCH(QSize, size);
    QTemporaryDir folder;
    FixedClock clock;
    Journal journal{clock};
    Settings settings = TestSettings();
    AboutWindow about;
    LegendWindow legend(settings, folder.filePath(QStringLiteral("Test.ini")).toStdString(),
                        journal);
    if (window == QLatin1String("about")) {
        about.show();
    } else {
        legend.Show();
    }
    QWidget* shaped = window == QLatin1String("about") ? static_cast<QWidget*>(&about) : &legend;
    const QRegion shape = shaped->mask();
    QCOMPARE(shaped->size(), size);
    QCOMPARE(shape.boundingRect(), QRect(QPoint(0, 0), size));
    const int w = size.width();
    const int h = size.height();
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                                QPoint(w - 1, h - 1), QPoint(1, 1), QPoint(w - 2, h - 2)}) {
        QVERIFY2(!shape.contains(corner),
                 qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    }
    for (const QPoint inside : {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w - 1, h / 2),
                                QPoint(w / 2, h - 1), QPoint(6, 6), QPoint(w / 2, h / 2)}) {
        QVERIFY2(shape.contains(inside),
                 qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
    }
}

// The dialogs keep a dialog's Escape; the main window is no dialog and stays on screen.
void SkinnedWindowTest::escapeClosesDialogsButNotTheMainWindow() {
    AboutWindow about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Rejected));

    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTest::keyClick(&main, Qt::Key_Escape);
    QVERIFY(main.isVisible());
}

QTEST_MAIN(SkinnedWindowTest)
#include "skinned_window_test.moc"
