/*
 * Turns mouse events on a transparent ClickArea into its signals. It also registers, once per run,
 * a factory that gives every ClickArea an AccessibleButton. Presses and moves carry global
 * positions, as window dragging needs.
 */
#include "ui/widgets/ClickArea.h"

#include <QMouseEvent>

#include "ui/widgets/AccessibleButton.h"
#include "ui/widgets/AccessibleFactory.h"

namespace oplix::ui {
namespace {

QAccessibleInterface* AccessibleClickArea(const QString& /*className*/, QObject* object) {
    auto* area = qobject_cast<ClickArea*>(object);
    // qobject_cast gives null for other classes, telling Qt this factory has no interface for
    // them.
    return area != nullptr ? new AccessibleButton<ClickArea>(area) : nullptr;
}

}  // namespace

ClickArea::ClickArea(QWidget* parent, const QRect& rectangle) : QWidget(parent) {
    setGeometry(rectangle);
    setCursor(Qt::PointingHandCursor);
    // No system background is painted, so the skin picture beneath shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    // Tracking makes `moved` fire even while no button is held.
    setMouseTracking(true);
    InstallAccessibleFactory<AccessibleClickArea>();
}

void ClickArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit pressed(event->globalPosition().toPoint());
    }
}

void ClickArea::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->globalPosition().toPoint());
}

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    emit released();
    // The release position is local to the area. A release outside it sends only `released`, so
    // dragging off the area cancels the click.
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void ClickArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
}

void ClickArea::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit entered();
}

}  // namespace oplix::ui
