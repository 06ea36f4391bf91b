#pragma once

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QShowEvent>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/widgets/ClickArea.h"
#include "ui/widgets/SkinPicture.h"
#include "ui/widgets/SkinPictureId.h"
#include "ui/widgets/WindowDragger.h"

namespace oplix::ui {

// What a skinned window is to the window system. Every kind is frameless and stays on top.
enum class WindowKind {
    Dialog,  // over the main window, modal or not
    Tool,    // floats beside the main window: the legend, the text and picture windows
    Main,    // the program's main window
};

// The flags a skinned window of `kind` is made with.
Qt::WindowFlags SkinnedWindowFlags(WindowKind kind);

// The work area (the desktop without its panels) of the screen around `point`: the window's own
// screen, else the primary one, when no screen is there; none without any screen.
std::optional<QRect> WorkAreaAround(const QWidget& window, QPoint point);

// Where a window asked to stand at `topLeft` stands wholly inside the work area around
// `onScreen`. A window larger than the work area keeps its top-left corner inside it.
QPoint KeptInWorkArea(const QWidget& window, QPoint topLeft, QPoint onScreen);

// The rectangle of `size` with each corner cut off `cut` pixels along both edges.
QRegion CutCornersShape(QSize size, int cut);

// A skin picture at `rectangle` of `parent`, named `name` (none when null).
QLabel* PutPicture(QWidget* parent, const char* name, const QRect& rectangle,
                   SkinPictureId picture);
// A transparent click area at `rectangle` of `parent`, named `name` (none when null).
ClickArea* PutClickArea(QWidget* parent, const char* name, const QRect& rectangle);

// The base of every skinned window: a frameless window that stays on top, of the Qt class
// `QtBase` (QDialog for the windows that run modally, QWidget for the others), with its
// background picture, the title strips that drag it, its place from P (the main panel's
// top-left corner on the screen, which the main window reports), its shape, and what a
// showing resets. Each window lays out its own controls and keeps only what is its own.
template <typename QtBase>
class SkinnedWindow : public QtBase {
public:
    // P, read at each placing; a window given none is not placed from it.
    void SetPlacement(std::function<QPoint()> panelOrigin) {
        panelOrigin_ = std::move(panelOrigin);
    }

protected:
    SkinnedWindow(WindowKind kind, QWidget* parent) : QtBase(parent, SkinnedWindowFlags(kind)) {}

    // Each showing resets the window. By default it places the window from P.
    virtual void ResetOnShow() { PlaceFromPanel(); }

    void showEvent(QShowEvent* event) override {
        QtBase::showEvent(event);
        ResetOnShow();
    }

    // Where the window stands from P.
    void SetOffsetFromPanel(QPoint offset) { offsetFromPanel_ = offset; }
    // Moves the window to P plus its offset, kept reachable; nothing without P.
    void PlaceFromPanel() {
        if (panelOrigin_) {
            const QPoint place = panelOrigin_() + offsetFromPanel_;
            this->move(KeptReachable(place, place));
        }
    }
    // Where the window asked to stand at `topLeft` may stand on the screen around `onScreen`
    // so that the pupil can still use it: by default wholly inside the work area.
    virtual QPoint KeptReachable(QPoint topLeft, QPoint onScreen) const {
        return KeptInWorkArea(*this, topLeft, onScreen);
    }

    // The window's outline for `size`; an empty region leaves the whole rectangle.
    virtual QRegion Shape(QSize /*size*/) const { return {}; }
    // The window becomes `size`, cut to its shape.
    void Reshape(QSize size) {
        this->resize(size);
        const QRegion shape = Shape(size);
        if (!shape.isEmpty()) {
            this->setMask(shape);
        }
    }

    // The background picture over the whole window, or over `size` from its corner.
    QLabel* SetBackground(const char* name, SkinPictureId picture, QSize size = QSize()) {
        return PutPicture(this, name, QRect(QPoint(0, 0), size.isValid() ? size : this->size()),
                          picture);
    }

    // A title strip at `rectangle` of `parent`: pressing it and moving the mouse drags the
    // window. A screen reader sees a title bar, not a button.
    ClickArea* PutTitleStrip(QWidget* parent, const char* name, const QRect& rectangle) {
        ClickArea* strip = PutClickArea(parent, name, rectangle);
        strip->SetAccessibleRole(QAccessible::TitleBar);
        DragBy(strip);
        return strip;
    }
    // One more strip that drags the window, made elsewhere.
    void DragBy(ClickArea* strip) { Dragger().Attach(strip); }
    // While false the strips do nothing: the main window filling the work area stays put.
    void SetDraggable(bool draggable) { Dragger().SetEnabled(draggable); }
    // Ends a drag in progress; the mouse moves the window again only after a new press.
    void StopDragging() { Dragger().Stop(); }
    // From here on a dragged window stops where KeptReachable lets it, judged on the screen
    // under the cursor.
    void KeepReachableWhileDragged() {
        Dragger().KeepWith(
            [this](QPoint topLeft, QPoint cursor) { return KeptReachable(topLeft, cursor); });
    }

private:
    WindowDragger& Dragger() {
        if (dragger_ == nullptr) {
            dragger_ = new WindowDragger(this);
        }
        return *dragger_;
    }

    std::function<QPoint()> panelOrigin_;
    QPoint offsetFromPanel_;
    WindowDragger* dragger_ = nullptr;
};

}  // namespace oplix::ui
