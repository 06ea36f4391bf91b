/*
 * Moves the window by the cursor's change in global position between moves. A press on any
 * attached strip starts a drag when enabled, each move shifts the window, and a release or Stop
 * ends it. One dragger serves every strip.
 */
#include "ui/widgets/WindowDragger.h"

#include <QWidget>

#include "ui/widgets/ClickArea.h"

namespace oplix::ui {

WindowDragger::WindowDragger(QWidget* window) : QObject(window), window_(window) {}

void WindowDragger::Attach(ClickArea* strip) {
    connect(strip, &ClickArea::pressed, this, &WindowDragger::Start);
    connect(strip, &ClickArea::moved, this, &WindowDragger::Follow);
    connect(strip, &ClickArea::released, this, [this] { dragging_ = false; });
}

void WindowDragger::Start(QPoint globalPosition) {
    if (!enabled_) {
        return;
    }
    dragging_ = true;
    last_ = globalPosition;
}

void WindowDragger::Follow(QPoint globalPosition) {
    if (!dragging_) {
        return;
    }
    // Example: window at (100, 50), last (300, 60), cursor (310, 65) gives (110, 55).
    const QPoint to = window_->pos() + (globalPosition - last_);
    window_->move(keep_ ? keep_(to, globalPosition) : to);
    last_ = globalPosition;
}

}  // namespace oplix::ui
