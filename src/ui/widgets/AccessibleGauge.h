#pragma once

#include <QAccessibleWidget>

namespace oplix::ui {

class ProgressCyl;

// The time gauge as a screen reader sees it: a progress bar named by its accessible name,
// whose value is the gauge's position between its minimum and maximum. The pupil cannot
// change it.
class AccessibleGauge : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleGauge(ProgressCyl* gauge);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& /*value*/) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    ProgressCyl* Gauge() const;
};

}  // namespace oplix::ui
