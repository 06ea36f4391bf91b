#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

namespace oplix::ui {

class ClickArea;

// Moves a window by the cursor's movement while the mouse button is held on one of its title
// strips. While `enabled` says no (the main window filling the work area), pressing does
// nothing. A keeping rule, when given, says where the window may stop for the cursor.
class WindowDragger : public QObject {
    Q_OBJECT
public:
    explicit WindowDragger(QWidget* window);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void Attach(ClickArea* strip);
    // Ends a drag in progress.
    void Stop() { dragging_ = false; }
    // `keep(topLeft, cursor)` is where the window goes instead of `topLeft`.
    void KeepWith(std::function<QPoint(QPoint, QPoint)> keep) { keep_ = std::move(keep); }

private:
    void Start(QPoint globalPosition);
    void Follow(QPoint globalPosition);

    QWidget* window_;
    std::function<QPoint(QPoint, QPoint)> keep_;
    bool enabled_ = true;
    bool dragging_ = false;
    QPoint last_;
};

}  // namespace oplix::ui
