/*
 * The modal about dialog: a fixed-size background picture, a close area that accepts the dialog,
 * and an outline cut four pixels at each corner, applied after the size is fixed so that the mask
 * fits.
 */
#include "ui/windows/AboutWindow.h"

namespace oplix::ui {

AboutWindow::AboutWindow(QWidget* parent) : SkinnedWindow(WindowKind::Dialog, parent) {
    setObjectName(QStringLiteral("TFWinieta"));
    setModal(true);
    setFixedSize(366, 239);
    SetOffsetFromPanel({320, 210});
    SetBackground("Image1", SkinPictureId::Winieta);
    auto* closeMark = PutClickArea(this, "LCloseWinieta", QRect(322, 20, 25, 17));
    closeMark->setAccessibleName(QStringLiteral("Zamknij"));
    connect(closeMark, &ClickArea::clicked, this, &QDialog::accept);
    Reshape(size());
}

QRegion AboutWindow::Shape(QSize size) const {
    return CutCornersShape(size, 4);
}

}  // namespace oplix::ui
