#pragma once

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include "storage/Bitmap.h"
#include "ui/widgets/SkinPictureId.h"

namespace oplix::ui {

// A skin picture of the program's resources, decoded by the core's JPEG decoder. A missing or
// damaged picture gives a null image, which draws as nothing.
QImage LoadSkinPicture(SkinPictureId picture);

// A decoded picture in the screen's own 32-bit form, so that making a pixmap of it converts
// nothing. An indexed picture is looked up in its palette.
QImage BitmapToImage(const Bitmap& picture);

// A picture as the screen shows it, for a label or a painter to draw at its own size in the
// program's unscaled pixels. At a larger view (a device pixel ratio above 1) it is scaled
// smoothly to the screen's pixels and carries that ratio, so that it is not blown up pixel by
// pixel; at scale 1 it is the picture as it is. The picture itself keeps its size and pixels
// for everything that measures or cuts it.
QPixmap ScreenPixmap(const QImage& picture);

// An empty picture of `size` in the program's unscaled pixels for the program to draw on, made
// at the screen's own pixels (the device pixel ratio) so that text and lines drawn on it are
// as sharp as on a window at a larger view; at scale 1 a plain picture of `size`.
QImage ScreenCanvas(QSize size);

// Pictures `painter` draws from here on are enlarged smoothly when its device is at a larger
// view; at scale 1 nothing changes (a picture stretched there keeps its plain pixels).
void SmoothAtLargerView(QPainter& painter);

// The resource path of a sound by name ("Final", "Ruch"), empty when there is none.
QString SoundResourcePath(const QString& name);

}  // namespace oplix::ui
