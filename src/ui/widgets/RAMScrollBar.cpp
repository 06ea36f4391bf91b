/*
 * Implements a skinned vertical scroll bar. Its geometry follows from its width (square arrow
 * buttons at both ends, the track between them) and from max, position and the page step, which
 * size and place the slider. A left press picks the part under the cursor: the slider starts a
 * drag that follows mouse moves, and any other part steps once and starts the repeat timer, which
 * keeps stepping while the cursor stays over that part until release. Every position change goes
 * through SetPosition, which clamps the value and emits changed() only when it moves.
 */
#include "ui/widgets/RAMScrollBar.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {
namespace {

// Delay before the first repeat; kRepeatMs is the interval after that, set by Repeat on its first
// tick.
constexpr int kFirstRepeatMs = 250;
constexpr int kRepeatMs = 30;
// A minimum slider length, so a huge range still leaves a slider to grab, unless the track itself
// is shorter.
constexpr int kShortestSlider = 6;

int Rounded(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

RAMScrollBar::RAMScrollBar(QWidget* parent)
    : QWidget(parent),
      topPicture_(LoadSkinPicture(SkinPictureId::ListwaGora)),
      bottomPicture_(LoadSkinPicture(SkinPictureId::ListwaDol)),
      sliderPicture_(LoadSkinPicture(SkinPictureId::ListwaSuwak)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &RAMScrollBar::Repeat);
}

int RAMScrollBar::LargeChange() const {
    // A page step of 10 on a range of 0..4 is used as 4.
    return std::min(largeChange_, max_);
}

void RAMScrollBar::SetMax(int max) {
    max_ = std::max(max, 0);
    if (position_ > max_) {
        position_ = max_;
    }
    update();
}

void RAMScrollBar::SetPosition(int position) {
    const int kept = std::clamp(position, 0, max_);
    if (kept == position_) {
        return;
    }
    position_ = kept;
    update();
    emit changed(position_);
}

void RAMScrollBar::SetColors(const QColor& top, const QColor& bottom) {
    colour1_ = top;
    colour2_ = bottom;
    update();
}

// The arrow buttons are as long as the bar is wide.
QRect RAMScrollBar::TopButtonRect() const {
    return QRect(0, 0, width(), width());
}

QRect RAMScrollBar::BottomButtonRect() const {
    return QRect(0, height() - width(), width(), width());
}

QRect RAMScrollBar::TrackRect() const {
    // Clamped at 0 when the bar is less than twice as tall as it is wide: then the buttons overlap
    // and no track shows.
    return QRect(0, width(), width(), std::max(0, height() - 2 * width()));
}

int RAMScrollBar::SliderLength() const {
    const int track = TrackRect().height();
    const int length =
        Rounded(static_cast<double>(track) * std::max(LargeChange(), 1) / (max_ - Minimum() + 1));
    return std::min(track, std::max(length, kShortestSlider));
}

int RAMScrollBar::SliderOffset() const {
    // With a zero range the slider stays at the top, and the division below never sees a zero
    // divisor.
    if (max_ == Minimum()) {
        return 0;
    }
    const int free = TrackRect().height() - SliderLength();
    return Rounded(static_cast<double>(free) * (position_ - Minimum()) / (max_ - Minimum()));
}

QRect RAMScrollBar::SliderRect() const {
    return QRect(0, TrackRect().top() + SliderOffset(), width(), SliderLength());
}

void RAMScrollBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect track = TrackRect();
    QLinearGradient gradient(track.topLeft(), track.bottomLeft());
    gradient.setColorAt(0.0, colour1_);
    gradient.setColorAt(1.0, colour2_);
    painter.fillRect(track, gradient);
    SmoothAtLargerView(painter);
    painter.drawImage(TopButtonRect(), topPicture_);
    painter.drawImage(BottomButtonRect(), bottomPicture_);
    painter.drawImage(SliderRect(), sliderPicture_);
}

RAMScrollBar::Part RAMScrollBar::PartAt(QPoint point) const {
    if (!rect().contains(point)) {
        return Part::None;
    }
    if (TopButtonRect().contains(point)) {
        return Part::TopButton;
    }
    if (BottomButtonRect().contains(point)) {
        return Part::BottomButton;
    }
    const QRect slider = SliderRect();
    // Within the track, being above or below the slider decides the direction of a page step;
    // whatever remains is the slider.
    if (point.y() < slider.top()) {
        return Part::TrackAbove;
    }
    if (point.y() > slider.bottom()) {
        return Part::TrackBelow;
    }
    return Part::Slider;
}

void RAMScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    cursor_ = event->position().toPoint();
    pressed_ = PartAt(cursor_);
    // Cleared so that a new press on an arrow starts again from the small change.
    step_ = 0.0;
    fraction_ = 0.0;
    if (pressed_ == Part::Slider) {
        // The drag moves the slider by the cursor's travel from this start, and returns to this
        // position if the cursor wanders too far.
        dragStartPosition_ = position_;
        dragStartOffset_ = SliderOffset();
        dragStartY_ = cursor_.y();
        return;
    }
    if (pressed_ == Part::None) {
        return;
    }
    StepPressedPart();
    // Steps once straight away; the timer repeats the step after the longer first delay.
    repeat_.start(kFirstRepeatMs);
}

void RAMScrollBar::mouseMoveEvent(QMouseEvent* event) {
    cursor_ = event->position().toPoint();
    if (pressed_ == Part::Slider) {
        Drag(cursor_);
    }
}

void RAMScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    repeat_.stop();
    pressed_ = Part::None;
    step_ = 0.0;
    fraction_ = 0.0;
}

void RAMScrollBar::Repeat() {
    // From the first tick on, the timer fires at the short interval.
    repeat_.setInterval(kRepeatMs);
    if (!CursorOverPressedPart()) {
        // Away from the pressed part the repetition waits, and starts its steps anew.
        step_ = 0.0;
        fraction_ = 0.0;
        return;
    }
    StepPressedPart();
}

bool RAMScrollBar::CursorOverPressedPart() const {
    // For the track parts this ends the paging once the slider reaches the cursor, because PartAt
    // then reports the slider.
    return pressed_ != Part::None && PartAt(cursor_) == pressed_;
}

void RAMScrollBar::StepPressedPart() {
    switch (pressed_) {
        case Part::TopButton:
            SetPosition(position_ - NextArrowStep());
            break;
        case Part::BottomButton:
            SetPosition(position_ + NextArrowStep());
            break;
        case Part::TrackAbove:
            SetPosition(position_ - LargeChange());
            break;
        case Part::TrackBelow:
            SetPosition(position_ + LargeChange());
            break;
        case Part::Slider:
        case Part::None:
            break;
    }
}

// The first step of a held arrow is the small change; each following one grows by the speed
// factor, the fraction carried on, up to the cap. A step of 0 starts the steps anew.
int RAMScrollBar::NextArrowStep() {
    // With small change 1 and factor 1.5, the steps are 1, 1 (1.5 with 0.5 carried), 2, 3, 4 (4.5
    // with 0.5 carried), 6. The cap is applied before the whole part is taken.
    double value = step_ == 0.0 ? smallChange_ : step_ * speedFactor_ + fraction_;
    if (smallChangeMax_ != 0) {
        value = std::min(value, static_cast<double>(smallChangeMax_));
    }
    const double whole = std::floor(value);
    fraction_ = value - whole;
    step_ = whole;
    return static_cast<int>(whole);
}

void RAMScrollBar::Drag(QPoint point) {
    // More than one logical inch (the horizontal DPI in pixels) outside the bar, the position goes
    // back to where the drag began. Moving back within that distance resumes from the cursor.
    const int inch = logicalDpiX();
    if (!rect().adjusted(-inch, -inch, inch, inch).contains(point)) {
        SetPosition(dragStartPosition_);
        return;
    }
    const int free = TrackRect().height() - SliderLength();
    // With no free track the slider fills it, and a drag cannot move it.
    if (free <= 0) {
        return;
    }
    const int offset = std::clamp(dragStartOffset_ + point.y() - dragStartY_, 0, free);
    // The offset maps back linearly: 75 of 150 free pixels with max 40 gives position 20.
    SetPosition(Minimum() + Rounded(static_cast<double>(offset) / free * (max_ - Minimum())));
}

}  // namespace oplix::ui
