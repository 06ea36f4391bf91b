/*
 * Builds and lays out the frame the text and picture windows share. It has a body of skin pieces
 * around a white centre and a folded strip, both children of the window, which the subclass shows
 * or hides through ShowBodyAndStrip. Each piece is a panel holding a scaled picture; stretched
 * pieces remember their picture's own size so FitEdge can stretch them. Subclasses call
 * LayOutStrip or LayOutBody for the size they want, and the fold and unfold marks reach the
 * subclass only while the marks are active. KeptReachable moves a dragged window's top-left corner
 * back so that a title strip stays on the work area.
 */
#include "ui/windows/SideWindowFrame.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "ui/widgets/ClickArea.h"
#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {
namespace {

constexpr int kLeftWidth = 85;
constexpr int kRightWidth = 30;
// Whatever the middle pieces do not take: a 465-wide window leaves them 350 columns.
constexpr int kSideWidths = kLeftWidth + kRightWidth;
constexpr int kTopHeight = 40;
constexpr int kStripHeight = 26;
// Where the fold and the unfold mark sit within their right pieces.
constexpr QRect kMark{5, 5, 18, 17};
// Whatever the pupil does, this much of a title strip stays on the screen to drag it back by.
constexpr int kReachable = 40;

QWidget* AddPanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// Drops the panel name's first letter and puts Im before the rest, so PLeftTop gives ImLeftTop.
QString PictureNameOf(const char* panelName) {
    return QStringLiteral("Im") + QString::fromLatin1(panelName).mid(1);
}

}  // namespace

SideWindowFrame::SideWindowFrame(const SideFrameLooks& looks, QWidget* parent)
    : SkinnedWindow(WindowKind::Tool, parent),
      bottomHeight_(looks.bottomHeight),
      centreHeightCut_(looks.centreHeightCut) {
    SetOffsetFromPanel(looks.offsetFromPanel);
    KeepReachableWhileDragged();
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    BuildBody(looks);
    BuildStrip(looks);
}

SideWindowFrame::EdgePiece SideWindowFrame::AddPiece(QWidget* parent, const char* name,
                                                     SkinPictureId skin, QSize size) {
    EdgePiece piece;
    piece.panel = AddPanel(parent, name);
    piece.panel->resize(size);
    piece.picture = new QLabel(piece.panel);
    piece.picture->setObjectName(PictureNameOf(name));
    piece.picture->setScaledContents(true);
    const QImage picture = LoadSkinPicture(skin);
    // A missing skin picture takes the panel's size as its own, so FitEdge still has a size to
    // compare against.
    piece.natural = picture.isNull() ? size : picture.size();
    piece.picture->setPixmap(ScreenPixmap(picture));
    // Every picture starts at its own size; only the pieces passed to FitEdge are later stretched.
    piece.picture->setGeometry(QRect(QPoint(0, 0), piece.natural));
    return piece;
}

// The pieces are made bottom layer first: the edges and the centre lie under the corners.
void SideWindowFrame::BuildBody(const SideFrameLooks& looks) {
    body_ = AddPanel(this, "PPodstawaBig");
    // 500 rows is only the first size; LayOutBody gives the middle edges their height.
    leftMiddle_ = AddPiece(body_, "PLeftMidlle", SkinPictureId::RamkaLewa, {kLeftWidth, 500});
    rightMiddle_ = AddPiece(body_, "PRightMidlle", SkinPictureId::RamkaPrawa, {kRightWidth, 500});
    centre_ = AddPanel(body_, "PCentrum");
    centre_->setAutoFillBackground(true);
    centre_->setPalette(QPalette(Qt::white));
    leftTop_ =
        AddPiece(body_, "PLeftTop", looks.leftTopPicture, {kLeftWidth, looks.leftTopHeight}).panel;
    top_ = AddPiece(body_, "PTop", SkinPictureId::RamkaGora, {600, kTopHeight});
    rightTop_ =
        AddPiece(body_, "PRightTop", SkinPictureId::RamkaPrawaGora, {kRightWidth, kTopHeight})
            .panel;
    leftBottom_ =
        AddPiece(body_, "PLeftBottom", looks.leftBottomPicture, {kLeftWidth, bottomHeight_}).panel;
    // Renames the picture that AddPiece called ImLeftBottom.
    leftBottom_->findChild<QLabel*>()->setObjectName(QStringLiteral("ImLeftBotton"));
    bottom_ = AddPiece(body_, "PBottom", looks.bottomPicture, {600, bottomHeight_});
    rightBottom_ =
        AddPiece(body_, "PRightBottom", looks.rightBottomPicture, {kRightWidth, bottomHeight_})
            .panel;

    // The title strip starts 0 wide; LayOutBody widens it to the top piece's width less 10.
    titleStrip_ = PutTitleStrip(top_.panel, "LListwaTop", QRect(0, 5, 0, 17));
    auto* foldMark = PutClickArea(rightTop_, "LZwinOkno", kMark);
    foldMark->setAccessibleName(QStringLiteral("Zwiń okno"));
    connect(foldMark, &ClickArea::clicked, this, [this] {
        // Clicks while the marks are not active are dropped here, before reaching the subclass.
        if (marksActive_) {
            FoldClicked();
        }
    });
}

void SideWindowFrame::BuildStrip(const SideFrameLooks& looks) {
    strip_ = AddPanel(this, "PZwiniete");
    AddPiece(strip_, "PLeft", looks.stripLeftPicture, {kLeftWidth, kStripHeight});
    stripMiddle_ = AddPiece(strip_, "PMidlle", SkinPictureId::PasekSrodek, {600, kStripHeight});
    // Only the middle needs moving here: the left piece stays at 0, and LayOutStrip moves the
    // right piece.
    stripMiddle_.panel->move(kLeftWidth, 0);
    stripRight_ =
        AddPiece(strip_, "PRight", SkinPictureId::PasekPrawy, {kRightWidth, kStripHeight}).panel;
    stripTitle_ = PutTitleStrip(stripMiddle_.panel, "LListwaNaListwie", QRect(0, 3, 0, 17));
    auto* unfoldMark = PutClickArea(stripRight_, "LRozwinOkno", kMark);
    unfoldMark->setAccessibleName(QStringLiteral("Rozwiń okno"));
    connect(unfoldMark, &ClickArea::clicked, this, [this] {
        if (marksActive_) {
            UnfoldClicked();
        }
    });
}

bool SideWindowFrame::BodyShown() const {
    return !body_->isHidden();
}

bool SideWindowFrame::StripShown() const {
    return !strip_->isHidden();
}

// A stretched edge picture keeps its own size until its panel outgrows it; then it is made as
// tall or as wide as the whole window.
void SideWindowFrame::FitEdge(const EdgePiece& piece, QRect rectangle, QSize window) {
    // For example, a top picture 600 x 40 in a 350 x 40 panel keeps 600 x 40. In a window 721 wide
    // the panel is 606 wide, more than 600, so the picture becomes 721 wide and stays 40 tall.
    piece.panel->setGeometry(rectangle);
    const int width =
        rectangle.width() > piece.natural.width() ? window.width() : piece.natural.width();
    const int height =
        rectangle.height() > piece.natural.height() ? window.height() : piece.natural.height();
    piece.picture->resize(width, height);
}

void SideWindowFrame::LayOutStrip(int width) {
    const QSize window(width, kStripHeight);
    strip_->setGeometry(0, 0, width, kStripHeight);
    // The middle runs from 85 to the width less 30: 350 for a 465-wide strip.
    FitEdge(stripMiddle_, QRect(kLeftWidth, 0, width - kSideWidths, kStripHeight), window);
    stripRight_->move(width - kRightWidth, 0);
    // The strip's title runs across its middle piece, less 10.
    stripTitle_->resize(stripMiddle_.panel->width() - 10, stripTitle_->height());
}

void SideWindowFrame::LayOutBody(int width, int height) {
    const QSize window(width, height);
    const int middle = width - kSideWidths;
    const int bottomTop = height - bottomHeight_;
    body_->setGeometry(0, 0, width, height);
    rightTop_->move(width - kRightWidth, 0);
    FitEdge(top_, QRect(kLeftWidth, 0, middle, kTopHeight), window);
    // The right edge runs from under the top pieces, 65 rows shorter than the window.
    FitEdge(rightMiddle_, QRect(width - kRightWidth, kTopHeight, kRightWidth, height - 65), window);
    // The left edge ends where the bottom pieces begin.
    FitEdge(leftMiddle_, QRect(0, 185 - bottomHeight_, kLeftWidth, height - 185), window);
    leftBottom_->move(0, bottomTop);
    FitEdge(bottom_, QRect(kLeftWidth, bottomTop, middle, bottomHeight_), window);
    rightBottom_->move(width - kRightWidth, bottomTop);
    // With a cut of 60, a 250-row window gives a 190-row centre; with a cut of 25, a 200-row one
    // gives 175.
    centre_->setGeometry(kLeftWidth, kTopHeight, middle, height - centreHeightCut_);
    titleStrip_->resize(top_.panel->width() - 10, titleStrip_->height());
}

void SideWindowFrame::ShowSoon() {
    // The flag lets a hide between now and the timer cancel the showing, since setVisible clears
    // it.
    showPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (showPending_) {
            show();
            raise();
        }
    });
}

void SideWindowFrame::setVisible(bool visible) {
    // Every showing or hiding clears the flag, including the show the timer itself makes.
    showPending_ = false;
    QWidget::setVisible(visible);
}

void SideWindowFrame::ShowBodyAndStrip(bool body, bool strip) {
    body_->setVisible(body);
    strip_->setVisible(strip);
}

void SideWindowFrame::RaiseStrip() {
    strip_->raise();
}

// The title strips run from 85 to W - 40 across and lie within the top 26 rows.
QPoint SideWindowFrame::KeptReachable(QPoint topLeft, QPoint cursor) const {
    // Without a work area round the cursor, the corner is left where the drag put it.
    const std::optional<QRect> workArea = WorkAreaAround(*this, cursor);
    if (!workArea) {
        return topLeft;
    }
    const QRect area = *workArea;
    QPoint kept = topLeft;
    const int stripLeft = kept.x() + kLeftWidth;
    const int stripRight = kept.x() + width() - 40;
    // For example, with the area's left at 0 and the window 465 wide, a corner at x -400 puts the
    // strip's right end at 25. It is moved 15 right, to -385, so that end sits at 40. The right
    // side works the same way against the area's right less 40.
    if (stripRight < area.left() + kReachable) {
        kept.rx() += area.left() + kReachable - stripRight;
    } else if (stripLeft > area.right() - kReachable) {
        kept.rx() -= stripLeft - (area.right() - kReachable);
    }
    // The top 26 rows stay inside the area: with its bottom at row 1079 the corner can go no lower
    // than 1054.
    kept.setY(std::clamp(kept.y(), area.top(), area.bottom() + 1 - kStripHeight));
    return kept;
}

}  // namespace oplix::ui
