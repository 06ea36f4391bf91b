/*
 * Shows a ProgressCyl to screen readers as a progress bar with a value interface. Each query reads
 * the position, minimum and maximum straight from the gauge, so no value is cached.
 */
#include "ui/widgets/AccessibleGauge.h"

#include "ui/widgets/ProgressCyl.h"

namespace oplix::ui {

AccessibleGauge::AccessibleGauge(ProgressCyl* gauge)
    : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

void* AccessibleGauge::interface_cast(QAccessible::InterfaceType type) {
    // Without this cast Qt would not find the value interface on the gauge.
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleGauge::currentValue() const {
    return Gauge()->Position();
}

QVariant AccessibleGauge::maximumValue() const {
    return Gauge()->Maximum();
}

QVariant AccessibleGauge::minimumValue() const {
    return Gauge()->Minimum();
}

ProgressCyl* AccessibleGauge::Gauge() const {
    return static_cast<ProgressCyl*>(widget());
}

}  // namespace oplix::ui
