/*
 * Draws a keyboard-focus border as a child widget over a rectangle of its parent, visible only
 * while the target widget has focus. The constructor places it over the rectangle, grown by the
 * margin for a solid line, and installs itself as the target's event filter, so FocusIn and
 * FocusOut on the target show and hide it.
 */
#include "ui/widgets/FocusFrame.h"

#include <QEvent>
#include <QPainter>

#include "ui/widgets/SkinFont.h"

namespace oplix::ui {
namespace {

// The solid frame stands 3 pixels outside its rectangle and is 2 wide; the dotted one lies on
// the rectangle's own edge.
constexpr int kSolidMargin = 3;
constexpr int kSolidWidth = 2;

}  // namespace

FocusFrame::FocusFrame(QWidget* parent, QWidget* target, const QRect& around, FocusFrameLine line)
    : QWidget(parent), target_(target), line_(line) {
    setObjectName(QStringLiteral("RamkaKlawiatury"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetAround(around);
    // Matches the target's focus at creation, because the filter only sees later focus changes.
    setVisible(target_->hasFocus());
    target_->installEventFilter(this);
}

void FocusFrame::SetAround(const QRect& around) {
    const int margin = line_ == FocusFrameLine::Solid ? kSolidMargin : 0;
    setGeometry(around.adjusted(-margin, -margin, margin, margin));
    // Raised again on each move so that siblings raised since then do not cover the border.
    raise();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        setVisible(event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (line_ == FocusFrameLine::Solid) {
        QPen pen(DarkGrey(), kSolidWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // A 2-wide pen is centred on the path, so the 1-pixel inset puts both pixels inside the
        // widget, 3 and 2 pixels outside the framed rectangle.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        return;
    }
    QPen pen(DarkGrey(), 1, Qt::DotLine);
    painter.setPen(pen);
    // Shrunk by one because a 1-pixel outline of a QRect reaches one pixel past its right and
    // bottom.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace oplix::ui
