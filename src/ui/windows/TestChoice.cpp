/*
 * Connects a list window's tests tree to the mouse and the keyboard. The constructor builds a
 * white viewport holding a TreeSurface, a scroll bar panel inside it and the choice label, and
 * installs itself as event filter on the surface. Load reads the tests list and hands its entries,
 * together with these widgets, to the shared ListTreeView. Mouse presses and the Space key both go
 * through Pressed, which moves the dotted cursor frame, forwards the click to the tree and updates
 * the label when the tree yields a chosen test. cursorRow_ indexes the rows counted by
 * VisibleCount.
 */
#include "ui/windows/TestChoice.h"

#include <QKeyEvent>
#include <algorithm>

#include "formats/TestsListFile.h"
#include "ui/widgets/FocusFrame.h"
#include "ui/widgets/RAMScrollBar.h"
#include "ui/windows/ListTreeView.h"

namespace oplix::ui {
namespace {

// Place of the bar panel inside the viewport; the bar fills this panel from its origin.
constexpr QRect kBarPanel(226, 0, 16, 301);
// Narrower than the bar panel's x of 226, so the dotted cursor stays left of the bar.
constexpr int kCursorWidth = 220;
constexpr std::string_view kListUnreadable =
    "Problem z otwarciem pliku listy testów.\rBrak pliku lub plik jest uszkodzony.";

}  // namespace

TestChoice::TestChoice(QWidget* window, const QRect& viewport, const QRect& label,
                       ListTreeView& tree, ListWindowServices& services)
    : QObject(window), tree_(tree), services_(services) {
    viewport_ = WhitePanel(window, "PPodListeTestow", viewport);
    surface_ = new TreeSurface(viewport_);
    connect(surface_, &TreeSurface::pressed, this, &TestChoice::Pressed);
    // A double click opens or closes the selected group; PressCursorRow repeats this for Space.
    connect(surface_, &TreeSurface::doubleClicked, this, [this] { tree_.ToggleSelected(); });

    barPanel_ = WhitePanel(viewport_, "PPodListweTestow", kBarPanel);
    bar_ = new RAMScrollBar(barPanel_);
    bar_->setObjectName(QStringLiteral("ListwaVDrzewo"));
    bar_->setGeometry(QRect(QPoint(0, 0), kBarPanel.size()));
    connect(bar_, &RAMScrollBar::changed, this,
            [this](int position) { tree_.ScrollTree(position); });

    label_ = ChoiceLabel(window, "LTest", label);

    // The surface takes focus only from a click, so this filter sees its keys only while it has
    // focus.
    surface_->setFocusPolicy(Qt::ClickFocus);
    surface_->installEventFilter(this);
    // The solid frame surrounds the viewport on the window. The dotted cursor frame lives on the
    // surface and has an empty rectangle until PlaceCursor sizes it.
    new FocusFrame(window, surface_, viewport, FocusFrameLine::Solid);
    cursor_ = new FocusFrame(surface_, surface_, QRect(), FocusFrameLine::Dotted);
}

bool TestChoice::Load() {
    TestsList list;
    // When reading fails, this general warning is shown and the tree is not reloaded.
    if (!ReadTestsList(services_.settings.sct, list, services_.journal, services_.messages)) {
        services_.messages.ShowMessageBox(MessageKind::Close, MessageIcon::Warning,
                                          kListUnreadable);
        return false;
    }
    tree_.LoadTree(list.entries, surface_, viewport_, bar_, barPanel_);
    // Each successful load puts the cursor back on the first row.
    cursorRow_ = 0;
    PlaceCursor();
    return true;
}

void TestChoice::ShowNoChoice() {
    label_->setText(QStringLiteral("Wybór testu: brak wyboru. "));
}

QWidget* TestChoice::KeyboardTarget() const {
    return surface_;
}

void TestChoice::Pressed(int y) {
    // A press below the last shown row gives a row past VisibleCount. The cursor then stays where
    // it was, but the click still goes to the tree.
    const int row = ListTree::RowAt(y);
    if (row < tree_.Model().VisibleCount()) {
        cursorRow_ = row;
        PlaceCursor();
    }
    tree_.ClickTree(y);
    // Only a press that leaves a test chosen changes the label. Otherwise the earlier text stays.
    if (tree_.TakeChosenTest(services_.settings.sct, services_.choice)) {
        label_->setText(QString::fromStdString("Wybór testu: " + services_.choice.testName));
    }
}

bool TestChoice::eventFilter(QObject* watched, QEvent* event) {
    // Keys the tree handles are consumed. Any other key, or a key with modifiers, goes on to the
    // surface as usual.
    if (watched == surface_ && event->type() == QEvent::KeyPress &&
        HandleTreeKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool TestChoice::HandleTreeKey(const QKeyEvent& key) {
    // Only the keypad flag is ignored: number-pad arrows count, but Shift+Down does not.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Up:
            MoveCursor(-1);
            return true;
        case Qt::Key_Down:
            MoveCursor(1);
            return true;
        case Qt::Key_Space:
            PressCursorRow();
            return true;
        default:
            return false;
    }
}

void TestChoice::MoveCursor(int step) {
    const int rows = tree_.Model().VisibleCount();
    // With no rows, rows - 1 would be -1, below clamp's low bound of 0, which std::clamp does not
    // allow.
    if (rows == 0) {
        return;
    }
    // Example: with 5 rows and the cursor on row 4, a step of +1 gives clamp(5, 0, 4) = 4, so the
    // cursor stays on the last row.
    cursorRow_ = std::clamp(cursorRow_ + step, 0, rows - 1);
    ScrollCursorIntoView();
    PlaceCursor();
}

// On a group the press is followed by what a double click adds: the group opens or closes.
void TestChoice::PressCursorRow() {
    if (cursorRow_ >= tree_.Model().VisibleCount()) {
        return;
    }
    // The top of the cursor's row, which Pressed maps back to the same row through RowAt. Row 3
    // gives kFirstRowTop + 3 * kRowHeight.
    const int y = ListTree::kFirstRowTop + ListTree::kRowHeight * cursorRow_;
    Pressed(y);
    const ListTree& model = tree_.Model();
    // Uses the entry the press has just selected. Only an entry with descendants, a group, is
    // toggled as a double click would toggle it.
    if (model.IsLoaded() &&
        model.Entries()[static_cast<std::size_t>(model.Selected())].descendantCount > 0) {
        tree_.ToggleSelected();
    }
}

void TestChoice::ScrollCursorIntoView() {
    // With the bar panel hidden there is no scroll position to keep in step.
    if (barPanel_->isHidden()) {
        return;
    }
    const int top = bar_->Position();
    const int rowsInView = tree_.Model().RowsInView();
    // Example: with top 2 and 10 rows in view, cursor row 12 lies below the view, so the position
    // becomes 12 - 10 + 1 = 3 and row 12 is the last one shown.
    if (cursorRow_ < top) {
        bar_->SetPosition(cursorRow_);
    } else if (cursorRow_ >= top + rowsInView) {
        bar_->SetPosition(cursorRow_ - rowsInView + 1);
    }
}

void TestChoice::PlaceCursor() {
    cursor_->SetAround(QRect(0, ListTree::kFirstRowTop + ListTree::kRowHeight * cursorRow_,
                             kCursorWidth, ListTree::kRowHeight));
}

}  // namespace oplix::ui
