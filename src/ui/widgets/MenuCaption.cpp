/*
 * Implements a clickable caption label. SetHighlighted switches its text between dark grey and
 * white, entering it emits entered(), and a left release inside it emits clicked(). An
 * accessibility factory wraps it as an accessible button that reports the menu item role.
 */
#include "ui/widgets/MenuCaption.h"

#include <QMouseEvent>

#include "ui/widgets/AccessibleButton.h"
#include "ui/widgets/AccessibleFactory.h"
#include "ui/widgets/SkinFont.h"

namespace oplix::ui {
namespace {

QAccessibleInterface* AccessibleMenuCaption(const QString& /*className*/, QObject* object) {
    auto* caption = qobject_cast<MenuCaption*>(object);
    // Null for any other object, so Qt goes on to the next factory for widgets that are not
    // captions.
    return caption != nullptr ? new AccessibleButton<MenuCaption>(caption) : nullptr;
}

}  // namespace

MenuCaption::MenuCaption(QWidget* parent, const QRect& rectangle, const QString& caption)
    : QLabel(caption, parent) {
    setGeometry(rectangle);
    setCursor(Qt::PointingHandCursor);
    setFont(SkinFont(8));
    setAttribute(Qt::WA_TranslucentBackground);
    SetHighlighted(false);
    // Before the name: naming tells the screen reader, which then asks for the interface.
    InstallAccessibleFactory<AccessibleMenuCaption>();
    setAccessibleName(caption.simplified());
}

void MenuCaption::SetHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    const QColor colour = highlighted ? QColor(Qt::white) : DarkGrey();
    SetTextColour(this, colour);
}

void MenuCaption::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit entered();
}

void MenuCaption::mouseReleaseEvent(QMouseEvent* event) {
    // A release that ends outside the caption cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace oplix::ui
