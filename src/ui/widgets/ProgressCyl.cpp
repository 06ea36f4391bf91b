/*
 * Keeps a gauge's range, position and tooltip, and paints it as a vertical fill. Setters clamp the
 * position to 0..max and repaint only when the filled rows or the rounded percentage change. A
 * position change is also sent to accessibility as a value change. Painting builds the whole
 * widget in an image: the border colour, then each inside column shaded for the empty part above
 * and the filled part below, and a highlight-coloured line where they meet.
 */
#include "ui/widgets/ProgressCyl.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/widgets/AccessibleEvents.h"
#include "ui/widgets/AccessibleFactory.h"
#include "ui/widgets/AccessibleGauge.h"

namespace oplix::ui {
namespace {

QAccessibleInterface* AccessibleProgressCyl(const QString& /*className*/, QObject* object) {
    auto* gauge = qobject_cast<ProgressCyl*>(object);
    return gauge != nullptr ? new AccessibleGauge(gauge) : nullptr;
}

// The light falls on the cylinder a little left of its axis.
constexpr double kLightLine = 0.35;

// The colour of one column of a part, `across` running from 0 at the left edge to 1 at the
// right: darker away from the light line, with a soft highlight along it.
QColor Shaded(const QColor& colour, double across) {
    const double distance = across - kLightLine;
    // The shade is 1 on the light line. At the left edge (distance 0.35) it is 1 - 1.6*0.1225 =
    // 0.80. At the right edge (distance 0.65) it would be 0.32, so the clamp holds it at 0.45.
    const double shade = std::clamp(1.0 - 1.6 * distance * distance, 0.45, 1.0);
    // The highlight is 0.35 on the light line and fades to 0 at 1/6 of the breadth from it.
    const double highlight = std::max(0.0, 1.0 - std::abs(distance) * 6.0) * 0.35;
    const auto channel = [&](int value) {
        const double lit = value * shade;
        // Blends the shaded channel toward white by the highlight: a channel of 200 on the light
        // line becomes 200 + 55*0.35 ≈ 219.
        return static_cast<int>(std::lround(lit + (255.0 - lit) * highlight));
    };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
}

QString HintText(QString hint) {
    // CRLF pairs are replaced first, so that each pair becomes one line break rather than two.
    hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    hint.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return hint;
}

}  // namespace

ProgressCyl::ProgressCyl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    InstallAccessibleFactory<AccessibleProgressCyl>();
}

void ProgressCyl::SetMax(int max) {
    const int oldFilled = FilledHeight();
    const int oldPercentage = Percentage();
    // Keeps the range at least 1 wide so FilledHeight and Percentage never divide by zero:
    // SetMax(0) or any negative maximum gives 1.
    max_ = max <= Minimum() ? Minimum() + 1 : max;
    // The position is pulled into the new range here, but no accessibility event is sent for it.
    position_ = std::clamp(position_, Minimum(), max_);
    RepaintIfLookChanged(oldFilled, oldPercentage);
}

void ProgressCyl::SetPosition(int position) {
    const int oldFilled = FilledHeight();
    const int oldPercentage = Percentage();
    const int oldPosition = position_;
    position_ = std::clamp(position, Minimum(), max_);
    RepaintIfLookChanged(oldFilled, oldPercentage);
    if (position_ != oldPosition) {
        QAccessibleValueChangeEvent event(this, position_);
        SendAccessibleEvent(event);
    }
}

void ProgressCyl::SetForeColor(const QColor& colour) {
    if (colour != foreColour_) {
        foreColour_ = colour;
        update();
    }
}

void ProgressCyl::SetHint(const QString& hint) {
    setToolTip(HintText(hint));
}

QRect ProgressCyl::Inside() const {
    return rect().adjusted(1, 1, -1, -1);
}

int ProgressCyl::FilledHeight() const {
    // For an inside 98 rows high at position 30 of 100: 98*30/100 = 29.4, which rounds to 29
    // filled rows.
    return static_cast<int>(std::lround(static_cast<double>(Inside().height()) *
                                        (position_ - Minimum()) / (max_ - Minimum())));
}

int ProgressCyl::Percentage() const {
    return static_cast<int>(
        std::lround(100.0 * (position_ - Minimum()) / static_cast<double>(max_ - Minimum())));
}

void ProgressCyl::RepaintIfLookChanged(int oldFilled, int oldPercentage) {
    if (FilledHeight() != oldFilled || Percentage() != oldPercentage) {
        update();
    }
}

void ProgressCyl::paintEvent(QPaintEvent*) {
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(BorderColor());
    const QRect inside = Inside();
    // The first filled row: it is bottom+1, just below the inside, when nothing is filled, and
    // inside.top() when the gauge is full.
    const int filledTop = inside.bottom() + 1 - FilledHeight();
    QPainter drawing(&picture);
    for (int x = inside.left(); x <= inside.right(); ++x) {
        // Each column's centre as a fraction of the breadth: on a 10-wide inside the first column
        // gets 0.05.
        const double across = (x - inside.left() + 0.5) / inside.width();
        drawing.setPen(Shaded(BackColor(), across));
        if (filledTop > inside.top()) {
            drawing.drawLine(x, inside.top(), x, filledTop - 1);
        }
        drawing.setPen(Shaded(foreColour_, across));
        if (filledTop <= inside.bottom()) {
            drawing.drawLine(x, filledTop, x, inside.bottom());
        }
    }
    // The dividing line is drawn only when both parts show, and it covers the top filled row.
    if (filledTop > inside.top() && filledTop <= inside.bottom()) {
        drawing.setPen(palette().color(QPalette::Highlight));
        drawing.drawLine(inside.left(), filledTop, inside.right(), filledTop);
    }
    drawing.end();
    // Drawing the finished image in one call covers every pixel, which the opaque-paint attribute
    // relies on.
    QPainter(this).drawImage(0, 0, picture);
}

}  // namespace oplix::ui
