/*
 * Watches for top-level windows of the program being hidden and, once the event loop has settled,
 * gives keyboard focus to the modal window still open, or otherwise to the visible main window,
 * but only when no window of the program is active.
 */
#include "ui/main/ActiveWindowKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace oplix::ui {

ActiveWindowKeeper::ActiveWindowKeeper(QObject* parent, QWidget* mainWindow)
    : QObject(parent), mainWindow_(mainWindow) {}

// The hand-over waits until the closing window is gone and whatever opens next has opened.
bool ActiveWindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && watched != mainWindow_) {
        // Queued, so that the check runs after the hide and after any window opened in its place
        // has become active.
        QTimer::singleShot(0, this, &ActiveWindowKeeper::HandKeyboardOn);
    }
    // The event is only watched and is passed on unchanged.
    return QObject::eventFilter(watched, event);
}

void ActiveWindowKeeper::HandKeyboardOn() {
    if (QApplication::activeWindow() != nullptr) {
        // Some window already has the keyboard, so nothing is taken from it.
        return;
    }
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr && mainWindow_->isVisible()) {
        next = mainWindow_;
    }
    if (next != nullptr) {
        next->activateWindow();
    }
}

}  // namespace oplix::ui
