/*
 * Loads skin pictures and sound paths from the Qt resource folders, and fits images to the
 * screen's device pixel ratio. Names are matched by base name, ignoring case, through a cache per
 * folder that is filled on first use. Skin pictures are JPEG bytes decoded by the storage decoder
 * and converted to 32-bit RGB images. The scaling helpers give pixmaps and canvases sized in
 * device pixels, tagged with the ratio so they keep their logical size.
 */
#include "ui/widgets/SkinPicture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <cmath>

#include "storage/JpegDecoder.h"

namespace oplix::ui {
namespace {

constexpr const char* kSkinFolder = ":/skin";
constexpr const char* kSoundFolder = ":/sounds";

// Resource names in upper case mapped to their paths, read once per folder.
QString FindResource(const QString& folder, const QString& name) {
    // Filled on the first lookup in each folder and never refreshed afterwards.
    static QHash<QString, QHash<QString, QString>> byFolder;
    auto found = byFolder.find(folder);
    if (found == byFolder.end()) {
        QHash<QString, QString> paths;
        const QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files)) {
            // The key is the name up to its first dot, in upper case: "Up.Big.jpg" is stored under
            // UP. Files sharing a base name replace each other, and the last one listed wins.
            const QString base = entry.section('.', 0, 0).toUpper();
            paths.insert(base, dir.filePath(entry));
        }
        found = byFolder.insert(folder, paths);
    }
    // An unknown name gives an empty QString; LoadSkinPicture treats that as not found.
    return found->value(name.toUpper());
}

}  // namespace

QImage LoadSkinPicture(SkinPictureId picture) {
    const std::string_view name = SkinPictureOf(picture).name;
    const QString path = FindResource(
        kSkinFolder, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        // A missing or unreadable picture yields a null image rather than an error.
        return {};
    }
    const QByteArray bytes = file.readAll();
    const Result<Bitmap> decoded = DecodeJpeg(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
    // A failed decode also yields a null image.
    return decoded ? BitmapToImage(*decoded) : QImage();
}

QImage BitmapToImage(const Bitmap& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    // 24-bit rows are read directly as consecutive RGB bytes; other formats go through the
    // bitmap's per-pixel conversion.
    const bool rgb = picture.Format() == PixelFormat::Rgb24;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::span<const std::uint8_t> row = picture.Row(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x) {
            if (rgb) {
                const std::size_t at = static_cast<std::size_t>(x) * 3;
                out[x] = qRgb(row[at], row[at + 1], row[at + 2]);
            } else {
                const Rgb colour = picture.PixelRgb(x, y);
                out[x] = qRgb(colour.r, colour.g, colour.b);
            }
        }
    }
    return image;
}

QPixmap ScreenPixmap(const QImage& picture) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    // A null picture, or a ratio of 1, is converted without scaling.
    if (picture.isNull() || ratio == 1.0) {
        return QPixmap::fromImage(picture);
    }
    // Rounded up, so that the last row and column of the screen's pixels are covered too.
    const QSize pixels(static_cast<int>(std::ceil(picture.width() * ratio)),
                       static_cast<int>(std::ceil(picture.height() * ratio)));
    // Scaled smoothly to device pixels: 101x40 at ratio 1.5 becomes 152x60. Tagging it with the
    // ratio keeps its layout size at 101x40.
    QImage scaled = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(scaled));
}

QImage ScreenCanvas(QSize size) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    if (ratio == 1.0) {
        return QImage(size, QImage::Format_RGB32);
    }
    QImage canvas(static_cast<int>(std::ceil(size.width() * ratio)),
                  static_cast<int>(std::ceil(size.height() * ratio)), QImage::Format_RGB32);
    // Painters then address the canvas in logical coordinates while it holds device pixels.
    canvas.setDevicePixelRatio(ratio);
    return canvas;
}

void SmoothAtLargerView(QPainter& painter) {
    // Smooth transforms are turned on only where pictures get stretched to a ratio other than 1;
    // at 1, pixels are copied unchanged.
    if (painter.device() != nullptr && painter.device()->devicePixelRatio() != 1.0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
}

QString SoundResourcePath(const QString& name) {
    // Sounds share the same cache and lookup rules as pictures, keyed by their own folder.
    return FindResource(kSoundFolder, name);
}

}  // namespace oplix::ui
