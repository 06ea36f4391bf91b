/*
 * Shows the picture of a question in a side window that has four states. Empty is a 365-wide strip
 * with nothing loaded. Normal is 365 x 200. Enlarged is the picture plus its frame, never smaller
 * than normal. Strip is the window folded to 26 rows at its current width. SetPictureState is
 * where a state's size, tool visibility, layout, shape and shown parts are set. Load draws an
 * archive member into a fresh bitmap, caps each side at 600 and moves to normal. Enlarge and
 * Reduce swap the tools and the state, and the copy area puts the picture on the clipboard.
 */
#include "ui/windows/QuestionPictureWindow.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <algorithm>

#include "storage/UPak.h"
#include "ui/widgets/ClickArea.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {
namespace {

// The normal size, also the least size of the enlarged state and the width of the empty one.
constexpr QSize kNormalSize{365, 200};
constexpr int kStripHeight = 26;
// Each side of the shown picture is capped separately, so an 800 x 450 bitmap gets a 600 x 450
// label.
constexpr int kLargestSide = 600;
// The enlarged frame adds its pieces and the picture's 3-pixel edge around the picture.
constexpr QSize kFrameAroundPicture{121, 71};
// The picture label sits 3 pixels in from the frame's corner, and Load makes the frame 6 larger
// than the picture to match.
constexpr int kPictureEdge = 3;

constexpr SideFrameLooks kLooks{SkinPictureId::GrafikaLewaGora,
                                160,
                                SkinPictureId::GrafikaLewaDol,
                                SkinPictureId::GrafikaDol,
                                SkinPictureId::GrafikaPrawaDol,
                                25,
                                65,
                                SkinPictureId::GrafikaPasekLewy,
                                QPoint(250, 25)};

// Both tools get the same place, 24,40 and 40 x 45, on the left top piece; SetPictureState shows
// only one of them at a time. The hint goes on the panel, the caption names the button, and the
// button comes back through the out parameter so the caller can connect it.
QWidget* AddTool(QWidget* parent, const char* name, SkinPictureId picture, const QString& hint,
                 const QString& caption, PictureButton** button) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("P") + QString::fromLatin1(name));
    panel->setGeometry(24, 40, 40, 45);
    panel->setToolTip(hint);
    *button = new PictureButton(panel, panel->rect());
    (*button)->setObjectName(QStringLiteral("Im") + QString::fromLatin1(name));
    (*button)->SetPicture(LoadSkinPicture(picture));
    (*button)->setAccessibleName(caption);
    return panel;
}

}  // namespace

QuestionPictureWindow::QuestionPictureWindow(QWidget* parent) : SideWindowFrame(kLooks, parent) {
    setObjectName(QStringLiteral("TFOknoGrafiki"));
    setWindowTitle(QStringLiteral("Rysunek pytania"));
    BuildTools();
    BuildPicture();
    SetPictureState(State::Empty);
}

void QuestionPictureWindow::BuildTools() {
    PictureButton* button = nullptr;
    // The enlarge tool has no hint, only its accessible name.
    enlarge_ = AddTool(LeftTop(), "Powieksz", SkinPictureId::GrafikaPowieksz, QString(),
                       QStringLiteral("Powiększ"), &button);
    connect(button, &PictureButton::clicked, this, &QuestionPictureWindow::Enlarge);
    reduce_ = AddTool(LeftTop(), "Zmniejsz", SkinPictureId::GrafikaZmniejsz,
                      QStringLiteral("Zmień rozmiar okna"), QStringLiteral("Zmień rozmiar okna"),
                      &button);
    connect(button, &PictureButton::clicked, this, &QuestionPictureWindow::Reduce);
    // The copy mark is a bare click area over the left top piece's picture, with no button picture
    // of its own.
    auto* copy = new ClickArea(LeftTop(), QRect(29, 101, 29, 30));
    copy->setObjectName(QStringLiteral("LCopyImg"));
    copy->setToolTip(QStringLiteral("Kopiuj obraz"));
    connect(copy, &ClickArea::clicked, this, &QuestionPictureWindow::CopyPicture);
}

// The picture sits in a lowered frame that clips it; the centre clips the frame in turn.
void QuestionPictureWindow::BuildPicture() {
    auto* frame = new QFrame(Centre());
    frame->setObjectName(QStringLiteral("PPodImg"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    pictureFrame_ = frame;
    image_ = new QLabel(pictureFrame_);
    image_->setObjectName(QStringLiteral("Img"));
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image_->move(kPictureEdge, kPictureEdge);
}

// Rounds the corners with a radius of 4. Two crossing rectangles, each inset 4 on one axis, leave
// a 4 x 4 notch at each corner, and an 8 x 8 ellipse there fills it with an arc. For 365 x 200 the
// rectangles are x 4..361 over all rows and y 4..196 over all columns.
QRegion QuestionPictureWindow::Shape(QSize size) const {
    const int w = size.width();
    const int h = size.height();
    QRegion shape = QRegion(4, 0, w - 8, h).united(QRegion(0, 4, w, h - 8));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 8, 0), QPoint(0, h - 8), QPoint(w - 8, h - 8)}) {
        shape = shape.united(QRegion(corner.x(), corner.y(), 8, 8, QRegion::Ellipse));
    }
    return shape;
}

// The state is set before placing, so the window is placed and shown at its empty strip size.
void QuestionPictureWindow::ShowEmpty() {
    SetPictureState(State::Empty);
    PlaceFromPanel();
    ShowSoon();
}

// For example, a 300 x 400 picture gives 421 x 471, while a 100 x 50 one gives 221 x 121, raised
// to 365 x 200. Folding keeps the current width, so a window enlarged to 721 wide folds to 721 x
// 26. A value outside the switch keeps the current size.
QSize QuestionPictureWindow::SizeFor(State state) const {
    switch (state) {
        case State::Empty:
            return {kNormalSize.width(), kStripHeight};
        case State::Normal:
            return kNormalSize;
        case State::Enlarged:
            return (pictureSize_ + kFrameAroundPicture).expandedTo(kNormalSize);
        case State::Strip:
            return {size_.width(), kStripHeight};
    }
    return size_;
}

void QuestionPictureWindow::SetPictureState(State state) {
    state_ = state;
    size_ = SizeFor(state);
    // Load overrides this after the state change, hiding the enlarge tool when nothing was drawn.
    enlarge_->setVisible(state == State::Normal || state == State::Strip);
    reduce_->setVisible(state == State::Enlarged);
    // Empty forgets the loaded name. Strip leaves zoomed_ as the state before it set it, while
    // normal and enlarged each record whether the window is enlarged.
    if (state == State::Empty) {
        loadedName_.clear();
    } else if (state != State::Strip) {
        zoomed_ = state == State::Enlarged;
    }
    SetMarksActive(state != State::Empty);
    // A drag in progress is stopped before the window changes size and shape under it.
    StopDragging();
    LayOutStrip(size_.width());
    LayOutBody(size_.width(), size_.height());
    Reshape(size_);
    // The strip state keeps the body under the strip; the shape shows only the strip.
    ShowBodyAndStrip(state != State::Empty, state == State::Empty || state == State::Strip);
    // In the strip state the body is shown too, so the strip must be above it to be seen.
    RaiseStrip();
}

void QuestionPictureWindow::Load(const TVfsPAK& archive, std::string_view member) {
    // A fresh bitmap for every picture: a bitmap picture keeps the form of the bitmap it is
    // drawn into, and the last picture's palette must not reduce its colours.
    work_ = Bitmap();
    // A failed read and a read that drew nothing are both treated as no picture.
    const Result<bool> drawn = LoadPictureMember(member, work_, archive);
    if (!drawn || !*drawn) {
        work_ = Bitmap();  // nothing could be drawn: no picture rather than the one before
    }
    // The member's name is kept even when nothing could be drawn.
    loadedName_ = QString::fromUtf8(member.data(), static_cast<qsizetype>(member.size()));
    picture_ = BitmapToImage(work_);
    pictureSize_ =
        QSize(std::min(work_.Width(), kLargestSide), std::min(work_.Height(), kLargestSide));
    // The frame is the capped picture plus 3 pixels on each side, the edge set in BuildPicture.
    pictureFrame_->setGeometry(QRect(QPoint(0, 0), pictureSize_ + QSize(6, 6)));
    image_->resize(pictureSize_);
    image_->setPixmap(ScreenPixmap(picture_));
    // Always the normal size here, whatever the picture's size; only Enlarge sizes the window to
    // the picture.
    SetPictureState(State::Normal);
    // The tool stays hidden only when both sides are zero, that is when the bitmap was left empty.
    enlarge_->setVisible(pictureSize_.width() > 0 || pictureSize_.height() > 0);
    reduce_->hide();
    SetMarksActive(true);
}

void QuestionPictureWindow::Enlarge() {
    enlarge_->hide();
    reduce_->show();
    SetPictureState(State::Enlarged);
}

void QuestionPictureWindow::Reduce() {
    size_ = kNormalSize;
    enlarge_->show();
    reduce_->hide();
    SetPictureState(State::Normal);
}

void QuestionPictureWindow::CopyPicture() const {
    // With no picture drawn, the clipboard is left as it was.
    if (!picture_.isNull()) {
        QGuiApplication::clipboard()->setImage(picture_);
    }
}

}  // namespace oplix::ui
