#pragma once

#include <QDialog>
#include <vector>

#include "ui/widgets/SkinnedWindow.h"
#include "ui/windows/ListWindowParts.h"

namespace oplix::ui {

// What sets one list window apart from the others.
struct ListWindowLook {
    const char* name;
    const char* title;  // UTF-8
    QSize size;
    QPoint offsetFromPanel;
    const char* backgroundName;
    SkinPictureId background;
    // Whether an accepted choice starts its test once the window has closed.
    bool startsTest;
};

// The base of the three modal list choice windows: a background with the lists and two drawn
// buttons, accept and cancel, placed from the main panel's corner at every showing.
// The keyboard works beside the mouse: Enter accepts, Escape cancels, and Left and Right move
// the keyboard between the window's lists.
class ListWindow : public SkinnedWindow<QDialog> {
public:
    // Reads the lists and shows the window until it closes; an accepted choice then starts its
    // test in the windows that start one. Nothing is shown when a list cannot be read.
    void Open();
    // The opening up to the showing, for callers that run the window's loop themselves:
    // false when a list could not be read.
    virtual bool Prepare() = 0;

protected:
    ListWindow(ListWindowServices services, const ListWindowLook& look, QWidget* parent);

    // The accept area over the background's drawn button at `acceptAt`, the cancel area over
    // the one 36 pixels below it.
    void PutAcceptAndCancel(QPoint acceptAt);
    // The lists the keyboard moves between, left to right; the first one has it at every
    // showing.
    void SetKeyboardSides(std::vector<QWidget*> sides);
    // Places the window and gives the keyboard to its first list.
    void ResetOnShow() override;
    // A key the window adds over all its lists; false when it is not one.
    virtual bool HandleWindowKey(const QKeyEvent&) { return false; }
    virtual void Accept() = 0;
    // The cancel area, and closing the window by any other means.
    virtual void Cancel() = 0;
    void reject() override { Cancel(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    ListWindowServices services_;

private:
    bool HandleKey(const QKeyEvent& key);
    void MoveKeyboard(int step);

    bool startsTest_;
    std::vector<QWidget*> sides_;
};

}  // namespace oplix::ui
