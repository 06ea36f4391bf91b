/*
 * Keeps the paragraphs and wraps them into lines only when Lines() is asked for, caching the lines
 * against the width and font they were made for. The paint draws from the first visible line down
 * to the bottom. ScrollToLine clamps the line and announces it. The wheel adds up angle into whole
 * steps of three lines.
 */
#include "ui/widgets/WrappedTextView.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>

namespace oplix::ui {
namespace {

constexpr int kMargin = 2;
constexpr int kLinesPerWheelStep = 3;
// One notch of a standard wheel, in angleDelta's eighths of a degree.
constexpr int kWheelStepAngle = 120;

// The lines one paragraph takes at the width: words that do not fit move to the next line,
// a word longer than the whole width is broken. An empty paragraph is one empty line.
QStringList WrapParagraph(const QString& paragraph, const QFont& font, int width) {
    if (paragraph.isEmpty()) {
        return {QString()};
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // Words wrap at spaces, and a word wider than the line is broken anywhere.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width fixes the text the line takes, which is read back as a slice of the
        // paragraph.
        line.setLineWidth(width);
        lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

}  // namespace

WrappedTextView::WrappedTextView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

void WrappedTextView::SetParagraphs(const QStringList& paragraphs) {
    paragraphs_ = paragraphs;
    wrapped_ = false;
    first_ = -1;  // so that the first line is announced even when it was shown before
    ScrollToLine(0);
}

int WrappedTextView::LineHeight() const {
    // Never 0, so a caller that divides by it cannot divide by zero.
    return std::max(1, QFontMetrics(font()).height());
}

int WrappedTextView::TextWidth() const {
    // At least one pixel, so a view narrower than its two margins still wraps, one piece to a
    // line.
    return std::max(1, width() - 2 * kMargin);
}

void WrappedTextView::ScrollToLine(int line) {
    // Example: with 10 lines, 15 gives 9 and -2 gives 0; with no lines every request gives 0.
    const int kept = std::clamp(line, 0, std::max(0, LineCount() - 1));
    if (kept == first_) {
        return;
    }
    first_ = kept;
    update();
    emit firstVisibleLineChanged(first_);
}

const QStringList& WrappedTextView::Lines() const {
    // Any change of width, such as a resize, or of font makes the lines again; a new text clears
    // wrapped_.
    if (!wrapped_ || wrappedWidth_ != TextWidth() || wrappedFont_ != font()) {
        lines_.clear();
        for (const QString& paragraph : paragraphs_) {
            lines_.append(WrapParagraph(paragraph, font(), TextWidth()));
        }
        wrapped_ = true;
        wrappedWidth_ = TextWidth();
        wrappedFont_ = font();
    }
    return lines_;
}

void WrappedTextView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int height = LineHeight();
    const int ascent = QFontMetrics(font()).ascent();
    const QStringList& shown = Lines();
    // Stops at the last line or at the first line that would start below the view.
    for (int line = std::max(first_, 0), y = 0; line < shown.size() && y < this->height();
         ++line, y += height) {
        // drawText takes the baseline, so each line is placed its ascent below its top.
        painter.drawText(kMargin, y + ascent, shown[line]);
    }
}

void WrappedTextView::wheelEvent(QWheelEvent* event) {
    // Example: three touchpad events of 40 reach 120, one step, and emit -3; -250 gives -2 steps,
    // keeps -10 and emits +6.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / kWheelStepAngle;
    wheelAngle_ -= steps * kWheelStepAngle;
    if (steps != 0) {
        emit wheelScrolled(-steps * kLinesPerWheelStep);
    }
    event->accept();
}

}  // namespace oplix::ui
