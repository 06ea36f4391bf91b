#pragma once

#include <QDialog>

#include "ui/widgets/SkinnedWindow.h"

namespace oplix::ui {

// The about window: a picture of the about text, cut to an octagon, with a close mark. Shown
// modally at (320, 210) from the main panel's corner.
class AboutWindow : public SkinnedWindow<QDialog> {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

protected:
    QRegion Shape(QSize size) const override;
};

}  // namespace oplix::ui
