/*
 * Shows the text of a question in a side window 465 wide. The window folds into a 26-row strip and
 * unfolds to a height of at least 250, which the pupil sets by dragging the right bottom grip.
 * Load reads an archive member's lines as paragraphs into a wrapped view, then Expand lays the
 * body out and sets up the skinned scroll bar, hidden when every line fits. The font runs from 8
 * to 11 and starts at 9 at each test; each change refills the text, rebuilds the bar and hides the
 * tool that can go no further. Reset and Collapse show only the strip, and Reset also forgets the
 * loaded name and stops the marks.
 */
#include "ui/windows/QuestionTextWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <vector>

#include "storage/UPak.h"
#include "ui/widgets/ClickArea.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/RAMScrollBar.h"
#include "ui/widgets/SkinFont.h"
#include "ui/widgets/SkinPicture.h"
#include "ui/widgets/WrappedTextView.h"

namespace oplix::ui {
namespace {

// Every state uses this width; only the height changes.
constexpr int kWidth = 465;
// The least body height; Expand raises any smaller height to it.
constexpr int kLowestHeight = 250;
constexpr int kStripHeight = 26;
constexpr int kSmallestFont = 8;
constexpr int kLargestFont = 11;
constexpr int kShownFont = 9;

constexpr SideFrameLooks kLooks{SkinPictureId::TekstLewaGora,
                                200,
                                SkinPictureId::TekstLewaDol,
                                SkinPictureId::TekstDol,
                                SkinPictureId::TekstPrawaDol,
                                29,
                                60,
                                SkinPictureId::TekstPasekLewy,
                                QPoint(250, 55)};

// A tool on the left top piece: a panel holding its picture, the hint on the panel.
QWidget* AddTool(QWidget* parent, const QRect& rectangle, const char* name, SkinPictureId picture,
                 const QString& hint, PictureButton** button) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("P") + QString::fromLatin1(name));
    panel->setGeometry(rectangle);
    panel->setToolTip(hint);
    *button = new PictureButton(panel, panel->rect());
    (*button)->setObjectName(QStringLiteral("Im") + QString::fromLatin1(name));
    (*button)->SetPicture(LoadSkinPicture(picture));
    (*button)->setAccessibleName(hint);
    return panel;
}

// Each line becomes one paragraph, empty lines included, in order.
QStringList ToParagraphs(const std::vector<std::string>& lines) {
    QStringList paragraphs;
    for (const std::string& line : lines) {
        paragraphs.push_back(QString::fromStdString(line));
    }
    return paragraphs;
}

}  // namespace

QuestionTextWindow::QuestionTextWindow(QWidget* parent) : SideWindowFrame(kLooks, parent) {
    setObjectName(QStringLiteral("TFOknoTekstu"));
    setWindowTitle(QStringLiteral("Tekst pytania"));
    BuildTools();
    BuildText();
    ApplyFont();
    Reset();
}

void QuestionTextWindow::BuildTools() {
    PictureButton* button = nullptr;
    smaller_ = AddTool(LeftTop(), QRect(23, 40, 40, 45), "Zmniejsz", SkinPictureId::TekstZmniejsz,
                       QStringLiteral("Zmniejsz rozmiar czcionki"), &button);
    connect(button, &PictureButton::clicked, this, &QuestionTextWindow::MakeFontSmaller);
    larger_ = AddTool(LeftTop(), QRect(23, 90, 40, 45), "Zwieksz", SkinPictureId::TekstZwieksz,
                      QStringLiteral("Zwiększ rozmiar czcionki"), &button);
    connect(button, &PictureButton::clicked, this, &QuestionTextWindow::MakeFontLarger);
    auto* copy = new ClickArea(LeftTop(), QRect(28, 148, 29, 30));
    copy->setObjectName(QStringLiteral("LCopyTekst"));
    copy->setToolTip(QStringLiteral("Kopiuj tekst"));
    connect(copy, &ClickArea::clicked, this, &QuestionTextWindow::CopyText);

    // The resize grip on the right bottom piece: a press starts tracking from the window's corner,
    // each move goes to the tracker, and the release applies the new height.
    auto* grip = new ClickArea(RightBottom(), QRect(12, 10, 13, 14));
    grip->setObjectName(QStringLiteral("LCiongnijOkno"));
    grip->SetAccessibleRole(QAccessible::Grip);
    connect(grip, &ClickArea::pressed, this, &QuestionTextWindow::StartResizing);
    connect(grip, &ClickArea::moved, this, [this](QPoint cursor) { frame_.TrackCursor(cursor); });
    connect(grip, &ClickArea::released, this, &QuestionTextWindow::EndResizing);
}

// The text view has no scroll bar of its own: it is as wide as its panel shows it, and the
// skinned bar beside it scrolls it.
void QuestionTextWindow::BuildText() {
    textPanel_ = new QWidget(Centre());
    textPanel_->setObjectName(QStringLiteral("PPodTxt"));
    textPanel_->setAutoFillBackground(true);
    textPanel_->setPalette(QPalette(Qt::white));
    // 185 rows, the lowest height less 65, the same cut Expand applies to any height.
    textPanel_->setGeometry(0, 0, 329, kLowestHeight - 65);
    text_ = new WrappedTextView(textPanel_);
    text_->setObjectName(QStringLiteral("Mtekst"));
    barPanel_ = new QWidget(Centre());
    barPanel_->setObjectName(QStringLiteral("PPodListwe"));
    bar_ = new RAMScrollBar(barPanel_);
    bar_->setObjectName(QStringLiteral("ListwaV"));
    bar_->SetSmallChangeMax(5);
    barPanel_->hide();

    // The bar and the view follow each other both ways: moving the bar scrolls the view, and a
    // scroll of the view moves the bar.
    connect(bar_, &RAMScrollBar::changed, text_, &WrappedTextView::ScrollToLine);
    connect(text_, &WrappedTextView::firstVisibleLineChanged, bar_, &RAMScrollBar::SetPosition);
    connect(text_, &WrappedTextView::wheelScrolled, this, [this](int lines) {
        // A wheel scroll moves the bar only while the bar is shown; when the whole text fits, it
        // does nothing here.
        if (!barPanel_->isHidden()) {
            bar_->SetPosition(bar_->Position() + lines);
        }
    });
}

QRegion QuestionTextWindow::Shape(QSize size) const {
    return CutCornersShape(size, 4);
}

// The showing at the start of a test. Both font tools come back, since the size is 9 again.
void QuestionTextWindow::ShowEmpty() {
    // A height the pupil dragged is dropped at the start of each test.
    height_ = kLowestHeight;
    Reset();
    PlaceFromPanel();
    StopDragging();
    SetMarksActive(true);
    fontSize_ = kShownFont;
    ApplyFont();
    linesPerPage_ = 10;
    smaller_->show();
    larger_->show();
    ShowSoon();
}

void QuestionTextWindow::Empty() {
    Reset();
}

void QuestionTextWindow::Load(const TVfsPAK& archive, std::string_view member) {
    std::vector<std::string> lines;
    // A member that cannot be read gives an empty text, yet the window still unfolds below.
    loadedText_ = LoadTextMember(member, lines, archive) ? ToParagraphs(lines) : QStringList();
    loadedName_ = QString::fromUtf8(member.data(), static_cast<qsizetype>(member.size()));
    // Each load returns the window to the lowest height.
    height_ = kLowestHeight;
    text_->SetParagraphs(loadedText_);
    Expand();
}

void QuestionTextWindow::Close() {
    if (frame_.IsTracking()) {
        frame_.EndTracking();
    }
    hide();
}

QString QuestionTextWindow::ShownText() const {
    return text_->Text();
}

void QuestionTextWindow::Reset() {
    LayOutStrip(kWidth);
    Reshape(QSize(kWidth, kStripHeight));
    ShowBodyAndStrip(false, true);
    loadedName_.clear();
    SetMarksActive(false);
}

void QuestionTextWindow::Expand() {
    // A dragged height below the lowest is lifted to it: 180 becomes 250.
    height_ = std::max(height_, kLowestHeight);
    LayOutBody(kWidth, height_);
    Reshape(QSize(kWidth, height_));
    // At 250 the text panel is 185 tall; the view, set 3 and 4 in, is 326 wide and 180 tall, and
    // the bar panel 170 tall at x 332.
    textPanel_->resize(textPanel_->width(), height_ - 65);
    text_->setGeometry(3, 4, textPanel_->width() - 3, textPanel_->height() - 5);
    barPanel_->setGeometry(332, 0, 16, text_->height() - 10);
    bar_->setGeometry(barPanel_->rect());
    ShowBodyAndStrip(true, false);
    // The bar is set up only after the panel and the view have their sizes, since the page size
    // comes from the panel's height and the line count from the view's width.
    SetUpScrollBar();
    SetMarksActive(true);
}

// The text stays loaded.
void QuestionTextWindow::Collapse() {
    LayOutStrip(kWidth);
    Reshape(QSize(kWidth, kStripHeight));
    ShowBodyAndStrip(false, true);
}

void QuestionTextWindow::ApplyFont() {
    text_->setFont(SkinFont(fontSize_));
}

// A new font shows the text again from its first line.
void QuestionTextWindow::Refill() {
    text_->Clear();
    ApplyFont();
    text_->SetParagraphs(loadedText_);
    SetUpScrollBar();
}

void QuestionTextWindow::SetUpScrollBar() {
    // For example, a 185-row panel with 15-row lines holds 12 lines. With 30 lines the bar's
    // maximum is 18, its large change 11 and its small change 10. With 12 lines or fewer the bar
    // is hidden.
    linesPerPage_ = textPanel_->height() / text_->LineHeight();
    const int lines = text_->LineCount();
    if (linesPerPage_ >= lines) {
        barPanel_->hide();
        return;
    }
    bar_->SetMax(lines - linesPerPage_);
    bar_->SetLargeChange(linesPerPage_ - 1);
    bar_->SetSmallChange(linesPerPage_ - 2);
    // The bar starts where the view now shows its first line; after Refill that is the first line.
    bar_->SetPosition(text_->FirstVisibleLine());
    barPanel_->show();
}

void QuestionTextWindow::MakeFontSmaller() {
    // At 8 the call does nothing, and the tool is already hidden by then.
    if (fontSize_ <= kSmallestFont) {
        return;
    }
    --fontSize_;
    Refill();
    larger_->show();
    // One step down always leaves room to grow, so the larger tool comes back; the smaller one
    // stays only while 8 is not yet reached.
    smaller_->setVisible(fontSize_ > kSmallestFont);
}

void QuestionTextWindow::MakeFontLarger() {
    if (fontSize_ >= kLargestFont) {
        return;
    }
    ++fontSize_;
    Refill();
    smaller_->show();
    larger_->setVisible(fontSize_ < kLargestFont);
}

void QuestionTextWindow::CopyText() const {
    // The whole text the view holds is copied, not only the lines in view.
    QGuiApplication::clipboard()->setText(text_->Text());
}

// The frame runs from the window's top-left corner to the cursor.
void QuestionTextWindow::StartResizing(QPoint cursor) {
    // The frame's left and top are pinned to the window's corner, so only the cursor moves its
    // bottom right.
    frame_.BeginTracking(cursor);
    frame_.SetLeft(pos().x());
    frame_.SetTop(pos().y());
}

// Only the height changes; a height below the lowest becomes the lowest.
void QuestionTextWindow::EndResizing() {
    if (!frame_.IsTracking()) {
        return;
    }
    frame_.EndTracking();
    // For example, a frame from row 100 to row 420 gives a height of 320; its width is not used.
    height_ = frame_.FrameRect().bottom - frame_.FrameRect().top;
    Expand();
}

}  // namespace oplix::ui
