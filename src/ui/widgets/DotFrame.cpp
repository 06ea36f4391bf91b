/*
 * Draws a dotted rectangular ring on screen as a frameless, input-transparent top-level window,
 * masked to the ring and filled with a checkerboard fixed to the screen. DotFrame keeps the
 * rectangle as four edges in any order plus a width. Each setter that changes a value goes through
 * Redraw, which erases, applies the change and draws again, but only while the frame is visible.
 * BeginTracking, TrackCursor and EndTracking drag one corner after the cursor: the start point
 * fixes left and top, and each move sets right and bottom.
 */
#include "ui/widgets/DotFrame.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace oplix::ui {
namespace {

// Rows of the 8 x 8 pattern alternate the bits 0x55 and 0xAA: every other pixel is dark.
QImage Checkerboard() {
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        // 0x55 is 01010101 and bit 7 maps to x 0, so even rows are dark at odd x and odd rows are
        // dark at even x.
        const int bits = y % 2 == 0 ? 0x55 : 0xAA;
        for (int x = 0; x < 8; ++x) {
            const bool dark = (bits >> (7 - x)) & 1;
            pattern.setPixel(x, y, dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return pattern;
}

// The top-level window that shows the ring; it never takes the focus or the mouse.
class DottedRing : public QWidget {
public:
    DottedRing()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The pattern stays fixed to the screen wherever the ring stands.
        painter.setBrushOrigin(-pos().x() % 8, -pos().y() % 8);
        painter.fillRect(rect(), QBrush(Checkerboard()));
    }
};

QRect Ordered(const DotRectangle& rectangle) {
    const int left = std::min(rectangle.left, rectangle.right);
    const int right = std::max(rectangle.left, rectangle.right);
    const int top = std::min(rectangle.top, rectangle.bottom);
    const int bottom = std::max(rectangle.top, rectangle.bottom);
    // Sorting the edges lets the dragged corner go left of or above the start: left 50 with right
    // 20 gives x 20 and width 30.
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

DotFrame::DotFrame() = default;

// A ring still shown is hidden before the frame goes away.
DotFrame::~DotFrame() {
    if (visible_) {
        Erase();
    }
}

QRegion DotFrame::Ring(const DotRectangle& rectangle, int width) {
    const QRect outer = Ordered(rectangle);
    // A rectangle of zero width or height, such as a drag that has not moved yet, gives no ring,
    // so nothing is drawn.
    if (outer.isEmpty()) {
        return {};
    }
    const int inset = std::max(width, 0);
    // The ring is the outer rectangle minus one inset on every side: 100 x 60 with width 2 leaves
    // a 96 x 56 hole.
    return QRegion(outer).subtracted(QRegion(outer.adjusted(inset, inset, -inset, -inset)));
}

QRegion DotFrame::DrawnRegion() const {
    if (!visible_ || overlay_ == nullptr || !overlay_->isVisible()) {
        return {};
    }
    // The mask is in the overlay's own coordinates; shifting it by the overlay's position gives
    // screen coordinates.
    return overlay_->mask().translated(overlay_->pos());
}

template <typename Change>
void DotFrame::Redraw(Change change) {
    if (visible_) {
        // The old ring is hidden before the change, so it never stays on screen beside the new
        // one.
        Erase();
    }
    change();
    if (visible_) {
        Draw();
    }
}

void DotFrame::SetLeft(int left) {
    if (left != rectangle_.left) {
        Redraw([&] { rectangle_.left = left; });
    }
}

void DotFrame::SetTop(int top) {
    if (top != rectangle_.top) {
        Redraw([&] { rectangle_.top = top; });
    }
}

void DotFrame::SetRight(int right) {
    if (right != rectangle_.right) {
        Redraw([&] { rectangle_.right = right; });
    }
}

void DotFrame::SetBottom(int bottom) {
    if (bottom != rectangle_.bottom) {
        Redraw([&] { rectangle_.bottom = bottom; });
    }
}

void DotFrame::SetWidth(int width) {
    if (width != width_) {
        Redraw([&] { width_ = width; });
    }
}

void DotFrame::SetVisible(bool visible) {
    // An unchanged value returns early, so repeated calls neither redraw nor flicker.
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    if (visible_) {
        Draw();
    } else {
        Erase();
    }
}

void DotFrame::BeginTracking(QPoint cursor) {
    tracking_ = true;
    // The start rectangle has zero size, so nothing shows until the first TrackCursor moves the
    // corner away from the start point.
    Redraw([&] { rectangle_ = {cursor.x(), cursor.y(), cursor.x(), cursor.y()}; });
    SetVisible(true);
}

void DotFrame::TrackCursor(QPoint cursor) {
    // Cursor moves outside a drag are ignored.
    if (!tracking_) {
        return;
    }
    Redraw([&] {
        rectangle_.right = cursor.x();
        rectangle_.bottom = cursor.y();
    });
}

void DotFrame::EndTracking() {
    tracking_ = false;
    SetVisible(false);
}

void DotFrame::Draw() {
    const QRegion ring = Ring(rectangle_, width_);
    if (ring.isEmpty()) {
        return;
    }
    if (overlay_ == nullptr) {
        // The overlay window is made on the first non-empty draw and reused after that; it is
        // destroyed with the frame.
        overlay_ = std::make_unique<DottedRing>();
    }
    const QRect bounds = ring.boundingRect();
    overlay_->setGeometry(bounds);
    // setMask takes widget-local coordinates, hence the shift by the bounds' top-left corner.
    overlay_->setMask(ring.translated(-bounds.topLeft()));
    overlay_->show();
    // Raising keeps the ring above any window shown since it was last drawn.
    overlay_->raise();
}

void DotFrame::Erase() {
    if (overlay_ != nullptr) {
        overlay_->hide();
    }
}

}  // namespace oplix::ui
