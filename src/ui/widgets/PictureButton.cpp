#include "ui/widgets/PictureButton.h"

#include <QMouseEvent>
#include <QPixmap>
#include <utility>

#include "ui/widgets/AccessibleButton.h"
#include "ui/widgets/AccessibleEvents.h"
#include "ui/widgets/AccessibleFactory.h"
#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {
namespace {

QAccessibleInterface* AccessiblePictureButton(const QString& /*className*/, QObject* object) {
    auto* button = qobject_cast<PictureButton*>(object);
    return button != nullptr ? new AccessibleButton<PictureButton>(button) : nullptr;
}

}  // namespace

PictureButton::PictureButton(QWidget* parent, const QRect& rectangle) : QLabel(parent) {
    setGeometry(rectangle);
    setCursor(Qt::PointingHandCursor);
    InstallAccessibleFactory<AccessiblePictureButton>();
}

void PictureButton::SetPicture(const QImage& picture) {
    setPixmap(ScreenPixmap(picture));
}

void PictureButton::SetChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    SendAccessibleEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (std::exchange(inDoubleClick_, false)) {
        return;
    }
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

// A double click is one click followed by a double-click event, which a picture button does
// not take: the second press and its release count for nothing.
void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        inDoubleClick_ = true;
    }
}

}  // namespace oplix::ui
