#pragma once

#include <QObject>
#include <QRect>

#include "ui/windows/ListWindowParts.h"

class QLabel;

namespace oplix::ui {

class FocusFrame;
class ListTreeView;
class RAMScrollBar;
class TreeSurface;

// The tests tree of a list window: its viewport with the drawing surface, the bar beside it
// and the label of the chosen test. A press on a test chooses it; a press on a group selects
// the group and keeps the test chosen before. From the keyboard, Up and Down move a cursor over
// the rows and Space acts on the row under it: a press on a test, the double click on a group.
class TestChoice : public QObject {
    Q_OBJECT
public:
    TestChoice(QWidget* window, const QRect& viewport, const QRect& label, ListTreeView& tree,
               ListWindowServices& services);

    // Reads the tests list and loads the tree with this window's controls. False, after
    // telling the pupil, when the list cannot be read. A malformed line does not stop the
    // window: the tree then offers no test.
    bool Load();
    void ShowNoChoice();

    // The tree's surface, which takes the cursor keys.
    QWidget* KeyboardTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Pressed(int y);
    bool HandleTreeKey(const QKeyEvent& key);
    void MoveCursor(int step);
    void PressCursorRow();
    void ScrollCursorIntoView();
    void PlaceCursor();

    ListTreeView& tree_;
    ListWindowServices& services_;
    QWidget* viewport_ = nullptr;
    TreeSurface* surface_ = nullptr;
    QWidget* barPanel_ = nullptr;
    RAMScrollBar* bar_ = nullptr;
    QLabel* label_ = nullptr;
    FocusFrame* cursor_ = nullptr;
    int cursorRow_ = 0;  // among the rows shown
};

}  // namespace oplix::ui
