/*
 * Shared helpers for the skinned windows: the window-system flags for each kind, a screen's work
 * area and a position kept inside it, an eight-sided outline, and labels and click areas put on a
 * parent at fixed rectangles. KeptInWorkArea asks WorkAreaAround for the screen, so a window with
 * no screen at all keeps the position it asked for.
 */
#include "ui/widgets/SkinnedWindow.h"

#include <QGuiApplication>
#include <QPolygon>
#include <QScreen>
#include <algorithm>

#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {

Qt::WindowFlags SkinnedWindowFlags(WindowKind kind) {
    const Qt::WindowFlags skinned = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    switch (kind) {
        case WindowKind::Dialog:
            return Qt::Dialog | skinned;
        case WindowKind::Tool:
            return Qt::Tool | skinned;
        case WindowKind::Main:
            return Qt::Window | skinned;
    }
    // Reached only for a value outside the three enumerators, which then gets the main window's
    // flags.
    return Qt::Window | skinned;
}

std::optional<QRect> WorkAreaAround(const QWidget& window, QPoint point) {
    // No screen is at a point that lies outside every screen, for example beside a smaller
    // monitor.
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return std::nullopt;
    }
    return screen->availableGeometry();
}

QPoint KeptInWorkArea(const QWidget& window, QPoint topLeft, QPoint onScreen) {
    const std::optional<QRect> workArea = WorkAreaAround(window, onScreen);
    if (!workArea) {
        return topLeft;
    }
    const QRect area = *workArea;
    const QSize size = window.frameGeometry().size();
    // QRect::right() is the last pixel, hence the +1; max comes last so the left edge wins.
    // Example: area 0..1919, width 300, asked 1800 gives min(1800, 1620) = 1620; width 2000 gives
    // -80, raised to 0.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

// Eight points, two per corner, each `cut` pixels from it; for 366 x 239 and cut 4 the top edge
// runs from (4, 0) to (362, 0).
QRegion CutCornersShape(QSize size, int cut) {
    const int w = size.width();
    const int h = size.height();
    return QRegion(
        QPolygon({QPoint(w - cut, 0), QPoint(w, cut), QPoint(w, h - cut), QPoint(w - cut, h),
                  QPoint(cut, h), QPoint(0, h - cut), QPoint(0, cut), QPoint(cut, 0)}));
}

QLabel* PutPicture(QWidget* parent, const char* name, const QRect& rectangle,
                   SkinPictureId picture) {
    // The label is a Qt child of `parent`, which deletes it.
    auto* label = new QLabel(parent);
    if (name != nullptr) {
        label->setObjectName(QString::fromLatin1(name));
    }
    label->setGeometry(rectangle);
    label->setPixmap(ScreenPixmap(LoadSkinPicture(picture)));
    return label;
}

ClickArea* PutClickArea(QWidget* parent, const char* name, const QRect& rectangle) {
    auto* area = new ClickArea(parent, rectangle);
    if (name != nullptr) {
        area->setObjectName(QString::fromLatin1(name));
    }
    return area;
}

}  // namespace oplix::ui
