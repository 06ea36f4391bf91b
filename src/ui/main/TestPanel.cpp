/*
 * Draws and runs the test screen: the question, up to five answer buttons, the scrollable picture
 * list of questions, the hint, grade and leave controls, and the time gauge. An attached
 * TestSession drives it through the Draw, Show and Set methods. Every click and accepted key goes
 * back to that session through Forward, so the panel keeps only what it shows: list cells,
 * white-number flags, button states and the current question. Skin pictures are decoded once into
 * Strips and copied cell by cell. The list view paints itself through PaintList, and its
 * screen-reader rows are answered from the same cells.
 */
#include "ui/main/TestPanel.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "testing/TestSession.h"
#include "ui/main/QuestionListView.h"
#include "ui/main/ReaderTexts.h"
#include "ui/widgets/ClickArea.h"
#include "ui/widgets/PaintWarmUp.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/ProgressCyl.h"
#include "ui/widgets/RAMScrollBar.h"
#include "ui/widgets/SkinFont.h"
#include "ui/widgets/SkinPicture.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/WrappedTextView.h"
#include "ui/windows/LegendSentences.h"

namespace oplix::ui {
namespace {

// Five answer slots by four letter states, which are also the column and row counts of each letter
// strip.
constexpr int kSlots = 5;
constexpr int kStates = 4;
constexpr int kSmallCell = 25;
constexpr int kBigCell = 35;
constexpr int kNumberWidth = 25;
constexpr int kStripHeight = 1500;
// The list view's full size. The list panel shows at most kListMaxHeight of it, and the view moves
// up inside that panel to scroll.
constexpr QSize kListPictureSize{165, 1525};
constexpr QPoint kListPanelAt{40, 258};
constexpr int kListPanelWidth = 140;
constexpr int kListMaxHeight = 258;  // ten rows, the last two pixels short
constexpr int kScrollGap = 5;        // between the list panel and the scroll bar's panel
constexpr int kScrollWidth = 16;
constexpr int kNumberX = 2;
// One top per slot, 40 pixels apart; each label sits 9 pixels below its button's top.
constexpr int kAnswerTops[kSlots] = {313, 353, 393, 433, 473};
constexpr int kLabelTops[kSlots] = {322, 362, 402, 442, 482};

// An empty picture of the strip's size with the named skin picture drawn into its top-left
// corner; a missing skin picture leaves it white.
QImage MakeStrip(SkinPictureId skin, QSize size) {
    // RGB32 with a white fill gives every strip an opaque base, so any part the skin picture does
    // not reach stays white.
    QImage strip(size, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.drawImage(0, 0, LoadSkinPicture(skin));
    return strip;
}

// The letter cells of a strip of 5 columns (slots) by 4 rows (states).
std::array<std::array<QImage, kStates>, kSlots> CutLetterCells(const QImage& strip, int cell) {
    // Cell [slot][state] sits at column slot and row state. With 25-pixel cells in the 125 x 100
    // small strip, slot index 1 in state index 3 is copied from (25, 75).
    std::array<std::array<QImage, kStates>, kSlots> cells;
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int state = 0; state < kStates; ++state) {
            cells[slot][state] = strip.copy(slot * cell, state * cell, cell, cell);
        }
    }
    return cells;
}

std::vector<QImage> CutNumberCells(const QImage& strip) {
    std::vector<QImage> cells;
    // Takes one cell per full kRowHeight band from the top. A last band shorter than a row is
    // dropped, so the count is the strip height divided by kRowHeight, rounded down.
    for (int top = 0; top + TestPanel::kRowHeight <= strip.height(); top += TestPanel::kRowHeight) {
        cells.push_back(strip.copy(0, top, kNumberWidth, TestPanel::kRowHeight));
    }
    return cells;
}

QString FromUtf8(std::string_view text) {
    // Takes the view's length explicitly, so the text need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* AddText(QWidget* parent, const QRect& rectangle, const QFont& font, const QColor& colour) {
    auto* text = new QLabel(parent);
    text->setGeometry(rectangle);
    text->setFont(font);
    SetTextColour(text, colour);
    return text;
}

QLabel* AddPicture(QWidget* parent, const QRect& rectangle, SkinPictureId skin) {
    auto* picture = new QLabel(parent);
    picture->setGeometry(rectangle);
    picture->setPixmap(ScreenPixmap(LoadSkinPicture(skin)));
    return picture;
}

// Where question q's row starts in the list picture.
int RowTop(int question) {
    return TestPanel::kRowHeight * (question - 1);
}

int LetterX(int slot) {
    // Left edge of a slot's small letter in a list row: one row height per slot, plus 8.
    return TestPanel::kRowHeight * slot + 8;
}

bool IsListedQuestion(int question) {
    // Rows past kMaxQuestions have no cells in rowCells_, so each access to those cells checks
    // this first.
    return question >= 1 && question <= kMaxQuestions;
}

}  // namespace

// Every picture the panel copies cells from, decoded once.
struct TestPanel::Strips {
    Strips()
        : numbersStrip(MakeStrip(SkinPictureId::Numery, {kNumberWidth, kStripHeight})),
          listBackground(MakeStrip(SkinPictureId::TloListy, {175, kStripHeight})),
          smallLetters(
              CutLetterCells(MakeStrip(SkinPictureId::LiteryMale, {125, 100}), kSmallCell)),
          bigLetters(CutLetterCells(MakeStrip(SkinPictureId::LiteryDuze, {175, 140}), kBigCell)),
          whiteNumbers(
              CutNumberCells(MakeStrip(SkinPictureId::NumeryBiale, {kNumberWidth, kStripHeight}))) {
    }

    const QImage& SmallLetter(int slot, LetterState state) const {
        // slot counts from 1. The state's enumerator value picks the row, so it must be below
        // kStates.
        return smallLetters[slot - 1][static_cast<int>(state)];
    }
    const QImage& BigLetter(int slot, LetterState state) const {
        return bigLetters[slot - 1][static_cast<int>(state)];
    }
    bool HasNumber(int question) const {
        // Whether the white number strip has a cell for this question; questions past its last
        // full band get no white number.
        return question >= 1 && question <= static_cast<int>(whiteNumbers.size());
    }
    const QImage& WhiteNumber(int question) const { return whiteNumbers[question - 1]; }

    QImage numbersStrip;
    QImage listBackground;
    std::array<std::array<QImage, kStates>, kSlots> smallLetters;
    std::array<std::array<QImage, kStates>, kSlots> bigLetters;
    std::vector<QImage> whiteNumbers;
};

TestPanel::TestPanel(QWidget* parent) : QWidget(parent), strips_(std::make_unique<Strips>()) {
    setObjectName(QStringLiteral("PTest"));
    setFixedSize(790, 581);
    // whiteNumbers_ gets one flag per white number cell, all off. The filter on the whole
    // application lets the panel see key presses of every widget before that widget does.
    whiteNumbers_.assign(strips_->whiteNumbers.size(), false);
    Build();
    qApp->installEventFilter(this);
}

TestPanel::~TestPanel() = default;

template <typename Action>
void TestPanel::Forward(Action action) {
    // Every control's action goes through here, so with no session attached a click or key does
    // nothing.
    if (session_ != nullptr) {
        action(*session_);
    }
}

void TestPanel::Build() {
    // Order matters because Qt stacks later children above earlier ones. The full-size background
    // click area made first therefore lies under every control made after it.
    BuildBackground();
    BuildQuestionAndAnswers();
    BuildList();
    BuildStatusParts();
    BuildHintParts();
}

void TestPanel::BuildBackground() {
    // The panel paints its picture itself and covers all it is laid over, so a repaint need
    // not paint the main panel under it first.
    background_ = ScreenPixmap(LoadSkinPicture(SkinPictureId::OknoTestu));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Covers the whole panel beneath the other controls, so a click on bare background hides the
    // hint.
    auto* background = new ClickArea(this, rect());
    background->setObjectName(QStringLiteral("ImTloTest"));
    background->setCursor(Qt::ArrowCursor);
    background->SetAccessibleRole(QAccessible::Pane);
    connect(background, &ClickArea::clicked, this,
            [this] { Forward([](TestSession& session) { session.HideHint(); }); });

    titleStrip_ = new ClickArea(this, QRect(128, 32, 609, 16));
    titleStrip_->setObjectName(QStringLiteral("LListwa2"));
    titleStrip_->setCursor(Qt::ArrowCursor);
    titleStrip_->SetAccessibleRole(QAccessible::TitleBar);
    AddText(titleStrip_, titleStrip_->rect(), SkinFont(8, true), DarkGrey())
        ->setAlignment(Qt::AlignCenter);
}

void TestPanel::BuildQuestionAndAnswers() {
    question_ = new TextBox(this);
    question_->setObjectName(QStringLiteral("LPytanie"));
    question_->setGeometry(273, 171, 441, 63);
    question_->setFont(SkinFont(8));
    SetTextColour(question_, DarkGrey());

    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::size_t index = static_cast<std::size_t>(slot - 1);
        auto* button = new PictureButton(this, QRect(280, kAnswerTops[index], 35, 35));
        button->setObjectName(QStringLiteral("ImOdp%1").arg(slot));
        button->SetAccessibleRole(QAccessible::RadioButton);
        // Each lambda captures its own 1-based slot, so button n marks answer n.
        connect(button, &PictureButton::clicked, this, [this, slot] {
            Forward([slot](TestSession& session) { session.MarkAnswer(slot); });
        });
        answerButtons_[index] = button;
        QLabel* label =
            AddText(this, QRect(328, kLabelTops[index], 355, 25), SkinFont(8), DarkGrey());
        label->setObjectName(QStringLiteral("LOdp%1").arg(slot));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        answerLabels_[index] = label;
    }
    // session_ is still null here, so no graded descriptions are set on the first pictures.
    SetAnswerButtons(std::array<LetterState, kSlots>{});
    // The fifth slot starts hidden; ShowQuestion shows it only for a question with five answer
    // texts.
    answerButtons_[4]->hide();
    answerLabels_[4]->hide();

    severalAnswers_ = AddPicture(this, QRect(263, 273, 319, 15), SkinPictureId::PasekWieleOdp);
    severalAnswers_->setObjectName(QStringLiteral("ImPasekWieleOdp"));
    severalAnswers_->hide();
}

void TestPanel::BuildList() {
    listPanel_ = new QWidget(this);
    listPanel_->setObjectName(QStringLiteral("PPodListe"));
    // Starts zero high; DrawQuestionList sets its width and height once the test's counts are
    // known. Its fixed size clips the much taller list view inside it.
    listPanel_->setGeometry(QRect(kListPanelAt, QSize(kListPanelWidth, 0)));
    listPanel_->setAutoFillBackground(true);
    listPanel_->setPalette(QPalette(Qt::white));
    // The view paints through PaintList and reports presses to ClickInList; its screen-reader rows
    // come from ListRowsForReader.
    list_ = new QuestionListView(
        listPanel_, kListPictureSize, kRowHeight,
        [this](QPainter& painter, const QRect& area) { PaintList(painter, area); },
        [this](int y) { ClickInList(y); }, ListRowsForReader());
    list_->setObjectName(QStringLiteral("ImLista"));

    scrollPanel_ = new QWidget(this);
    scrollPanel_->setObjectName(QStringLiteral("PPodListwe"));
    scrollPanel_->setGeometry(185, 258, kScrollWidth, kListMaxHeight);
    scrollPanel_->setAutoFillBackground(true);
    scrollPanel_->setPalette(QPalette(Qt::white));
    scrollBar_ = new RAMScrollBar(scrollPanel_);
    scrollBar_->setObjectName(QStringLiteral("ListwaV"));
    scrollBar_->setGeometry(scrollPanel_->rect());
    // Each change of the bar's position moves the list view so the rows from that position on
    // show.
    connect(scrollBar_, &RAMScrollBar::changed, this, &TestPanel::ScrollList);
    // Stays hidden until a test has more rows than fit in view.
    scrollPanel_->hide();
}

void TestPanel::BuildHintParts() {
    hintButton_ = new PictureButton(this, QRect(256, 509, 112, 36));
    hintButton_->setObjectName(QStringLiteral("ImPodpowiedz"));
    hintButton_->setAccessibleName(QStringLiteral("Podpowiedź"));
    hintButton_->SetPicture(LoadSkinPicture(SkinPictureId::Podpowiedz));
    connect(hintButton_, &PictureButton::clicked, this,
            [this] { Forward([](TestSession& session) { session.ToggleHint(); }); });
    hintButton_->hide();

    gradeButton_ = new PictureButton(this, QRect(515, 505, 102, 36));
    gradeButton_->setObjectName(QStringLiteral("ImOcen"));
    gradeButton_->setAccessibleName(QStringLiteral("Oceń"));
    gradeButton_->SetPicture(LoadSkinPicture(SkinPictureId::Ocen));
    connect(gradeButton_, &PictureButton::clicked, this,
            [this] { Forward([](TestSession& session) { session.FinishTest(); }); });
    gradeButton_->hide();

    // Clicks on the hint text and on the close mark both hide the hint.
    const auto hideHint = [this] { Forward([](TestSession& session) { session.HideHint(); }); };
    hintPanel_ = new QWidget(this);
    hintPanel_->setObjectName(QStringLiteral("ptekstPodpowiedzi"));
    hintPanel_->setGeometry(372, 489, 386, 60);
    AddPicture(hintPanel_, hintPanel_->rect(), SkinPictureId::OknoPodpowiedzi);
    auto* textArea = new ClickArea(hintPanel_, QRect(16, 16, 329, 30));
    textArea->setObjectName(QStringLiteral("LtrescPodpowiedzi"));
    textArea->setCursor(Qt::ArrowCursor);
    textArea->SetAccessibleRole(QAccessible::Pane);
    hintText_ = AddText(textArea, textArea->rect(), SkinFont(8), DarkGrey());
    hintText_->setWordWrap(true);
    hintText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(textArea, &ClickArea::clicked, this, hideHint);
    auto* closeMark = new ClickArea(hintPanel_, QRect(357, 13, 17, 16));
    closeMark->setObjectName(QStringLiteral("lClosePodpowiedz"));
    closeMark->setAccessibleName(QStringLiteral("Zamknij podpowiedź"));
    connect(closeMark, &ClickArea::clicked, this, hideHint);
    hintPanel_->hide();
}

void TestPanel::BuildStatusParts() {
    gauge_ = new ProgressCyl(this);
    gauge_->setObjectName(QStringLiteral("Progress"));
    gauge_->setGeometry(12, 432, 12, 113);
    gauge_->hide();

    statusLine_ = AddText(this, QRect(40, 554, 714, 13), SkinFont(6), Qt::white);
    statusLine_->setObjectName(QStringLiteral("LAutorTestu"));
    statusLine_->setAlignment(Qt::AlignCenter);

    auto* leave = new ClickArea(this, QRect(640, 513, 91, 27));
    leave->setObjectName(QStringLiteral("LZrezygnuj"));
    leave->setAccessibleName(QStringLiteral("Zrezygnuj"));
    connect(leave, &ClickArea::clicked, this,
            [this] { Forward([](TestSession& session) { session.LeaveTest(); }); });

    focusButton_ = new QPushButton(this);
    focusButton_->setObjectName(QStringLiteral("BFocus"));
    // Placed left of the panel's edge, so it never shows but can still hold the focus that
    // eventFilter and FocusPanel send to it.
    focusButton_->setGeometry(-200, 0, 75, 25);
    focusButton_->setFocusPolicy(Qt::StrongFocus);
}

void TestPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Without a background pixmap, the dirty area is painted plain white so the opaque panel
    // leaves nothing unpainted.
    if (background_.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // A rectangle at a time, each its own clip: a plain copy, where one pass clipped to the
    // whole region (the panel less its opaque children) would blend the picture row by row.
    // The whole picture is drawn into each clip, as its pixels are the screen's, not the
    // panel's, at a larger view.
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.drawPixmap(0, 0, background_);
    }
}

void TestPanel::WarmUp() {
    // Passes the three skin fonts the panel's texts use: 8, 8 bold and 6.
    WarmUpPainting(*this, {SkinFont(8), SkinFont(8, true), SkinFont(6)});
}

// A click on the question text sends the focus away, so no caret or selection shows in it. The
// panel sees the keys of its window before the controls do.
bool TestPanel::eventFilter(QObject* watched, QEvent* event) {
    // Presses on the question's text view are swallowed after moving the focus, so the view never
    // receives them.
    if (watched == question_->View() && (event->type() == QEvent::MouseButtonPress ||
                                         event->type() == QEvent::MouseButtonDblClick)) {
        focusButton_->setFocus();
        return true;
    }
    // Acts only while the panel shows, and only for widgets in its own window; keys in other
    // windows pass on unchanged. Returning HandleKey's answer stops a taken key from reaching the
    // focused control.
    if (event->type() == QEvent::KeyPress && isVisible() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window()) {
        return HandleKey(*static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// Each key acts as the click it stands for, and only where that click could be made: 1-5 and
// A-E the answer buttons, H the hint button, Enter the grade button, Escape the close area;
// Up, Down, Page Up, Page Down, Home and End choose a question as a click in the list does.
// True when the key was taken.
bool TestPanel::HandleKey(const QKeyEvent& event) {
    // Any modifier besides Shift and the keypad flag, such as Ctrl or Alt, leaves the key to
    // others.
    if ((event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier) {
        return false;
    }
    const int key = event.key();
    // Digits map straight and letters count from A: both Key_3 and Key_C give 3. Any other key
    // gives 0.
    const int slot = key >= Qt::Key_1 && key <= Qt::Key_5   ? key - Qt::Key_0
                     : key >= Qt::Key_A && key <= Qt::Key_E ? key - Qt::Key_A + 1
                                                            : 0;
    // A slot key is always taken, even when its button is hidden, so it never reaches another
    // control.
    if (slot > 0) {
        if (answerButtons_[static_cast<std::size_t>(slot - 1)]->isVisible()) {
            Forward([slot](TestSession& session) { session.MarkAnswer(slot); });
        }
        return true;
    }
    // The remaining keys need a session to read the current question; without one they pass on.
    if (session_ == nullptr) {
        return false;
    }
    const int current = session_->CurrentQuestion();
    switch (key) {
        case Qt::Key_Up:
            // Stepping past the first or last question is left to GoToQuestion, which ignores it.
            GoToQuestion(current - 1);
            return true;
        case Qt::Key_Down:
            GoToQuestion(current + 1);
            return true;
        case Qt::Key_PageUp:
            // Jumps a page of kRowsInView rows, clamped to the first or last question.
            GoToQuestion(std::max(current - kRowsInView, 1));
            return true;
        case Qt::Key_PageDown:
            GoToQuestion(std::min(current + kRowsInView, session_->Document().questionCount));
            return true;
        case Qt::Key_Home:
            GoToQuestion(1);
            return true;
        case Qt::Key_End:
            GoToQuestion(session_->Document().questionCount);
            return true;
        case Qt::Key_H:
            if (hintButton_->isVisible()) {
                session_->ToggleHint();
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (gradeButton_->isVisible()) {
                session_->FinishTest();
            }
            return true;
        // Escape has no visibility check because this panel never hides the leave area.
        case Qt::Key_Escape:
            session_->LeaveTest();
            return true;
        default:
            return false;
    }
}

// A question outside the test, or the one shown, changes nothing.
void TestPanel::GoToQuestion(int question) {
    if (session_ == nullptr || question < 1 || question > session_->Document().questionCount ||
        question == session_->CurrentQuestion()) {
        return;
    }
    // Scrolls before selecting, so the newly chosen row is already in view.
    ScrollRowIntoView(question);
    session_->SelectQuestion(question);
}

// The list scrolls by as few rows as bring the question's row into view.
void TestPanel::ScrollRowIntoView(int question) {
    const int first = FirstRowInView();
    // For example, with rows from 5 on in view, question 3 sets the position to 2 so row 3 comes
    // first. A question past the last visible row becomes the last row in view.
    if (question < first) {
        scrollBar_->SetPosition(question - 1);
    } else if (question >= first + kRowsInView) {
        scrollBar_->SetPosition(question - kRowsInView);
    }
}

int TestPanel::FirstRowInView() const {
    // With the scroll bar hidden, every row fits and the first row is 1; otherwise position 0
    // means row 1.
    return scrollPanel_->isVisibleTo(this) ? scrollBar_->Position() + 1 : 1;
}

// The list picture is the background strip with the numbers strip over it, and over them the
// cells copied since: white numbers and the letters of every listed question. It is painted
// from what was copied, only where it shows, rather than kept as a 165 x 1525 picture that a
// new test would have to redraw whole.
void TestPanel::PaintList(QPainter& painter, const QRect& area) const {
    SmoothAtLargerView(painter);
    // White goes down first because the view is opaque and the strips may not cover every pixel of
    // the area.
    painter.fillRect(area, Qt::white);
    painter.drawImage(area.topLeft(), strips_->listBackground, area);
    // The source rectangle is shifted left by kNumberX, so the numbers strip lands kNumberX pixels
    // right of the background.
    painter.drawImage(area.topLeft(), strips_->numbersStrip, area.translated(-kNumberX, 0));
    // Only rows touching the area are visited. area.bottom() is inclusive, so a row whose first
    // pixel is the area's last is still drawn.
    const int firstRow = std::max(area.top() / kRowHeight, 0);
    const int lastRow = area.bottom() / kRowHeight;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int question = row + 1;
        // A white number is drawn for any flagged row the strip covers, even past the listed
        // questions.
        if (static_cast<std::size_t>(row) < whiteNumbers_.size() &&
            whiteNumbers_[static_cast<std::size_t>(row)]) {
            painter.drawImage(QPoint(kNumberX, RowTop(question)), strips_->WhiteNumber(question));
        }
        if (!IsListedQuestion(question)) {
            continue;
        }
        // Unset cells, for slots the test has no answer for, are skipped and leave the row's
        // background.
        for (int slot = 1; slot <= kSlots; ++slot) {
            const std::optional<LetterState>& cell =
                rowCells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot - 1)];
            if (cell) {
                // Each letter sits one pixel below the row top, at its slot's column.
                painter.drawImage(QPoint(LetterX(slot), RowTop(question) + 1),
                                  strips_->SmallLetter(slot, *cell));
            }
        }
    }
}

QImage TestPanel::ListPicture() const {
    QImage picture(kListPictureSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    // PaintList fills every pixel white before drawing, so nothing of the new image's initial
    // content shows.
    PaintList(painter, picture.rect());
    return picture;
}

void TestPanel::DrawQuestionList(int questionCount, int answerCount) {
    // Counts are clamped to the cells the panel has: never negative, at most kMaxQuestions rows
    // and five slots. questionCount_ keeps the unclamped number for the reader text.
    const int questions = std::clamp(questionCount, 0, kMaxQuestions);
    const int answers = std::clamp(answerCount, 0, kSlots);
    questionCount_ = questionCount;
    listedQuestions_ = questions;
    // Every cell is emptied first, so a shorter or narrower test keeps no letters from the last
    // one. Each listed row then gets Plain cells for its answers, starting at slot 1.
    rowCells_ = {};
    for (int row = 0; row < questions; ++row) {
        std::fill_n(rowCells_[static_cast<std::size_t>(row)].begin(), answers, LetterState::Plain);
    }
    // All white numbers go off; a number turns white again only when DrawQuestionNumber highlights
    // it.
    std::fill(whiteNumbers_.begin(), whiteNumbers_.end(), false);
    list_->update();
    FitListWidth(answers);
    // The panel grows one row per question up to kListMaxHeight, past which the scroll bar is
    // needed.
    listPanel_->resize(listPanel_->width(), std::min(kRowHeight * questions, kListMaxHeight));
    if (questions <= kRowsInView) {
        scrollPanel_->hide();
    } else {
        // The highest position is the number of rows that do not fit, so the last position shows
        // the last kRowsInView rows.
        scrollBar_->SetMax(questions - kRowsInView);
        scrollBar_->SetLargeChange(kRowsInView - 1);
        scrollBar_->SetPosition(0);
        scrollPanel_->show();
    }
    // Back to the top, matching the reset scroll position.
    list_->move(0, 0);
}

// The fifth letter column starts at x = 138: a five-answer test gets a list wide enough for
// it, with the scroll bar moved to its right.
void TestPanel::FitListWidth(int answerCount) {
    // A test with fewer than five answers keeps the narrower panel, which clips the unused fifth
    // column.
    const int width = answerCount >= kSlots ? kListPictureSize.width() : kListPanelWidth;
    listPanel_->resize(width, listPanel_->height());
    // The scroll panel follows the list's right edge at a kScrollGap distance.
    scrollPanel_->move(kListPanelAt.x() + width + kScrollGap, kListPanelAt.y());
}

void TestPanel::DrawQuestionRow(int question, std::span<const LetterState> states) {
    if (!IsListedQuestion(question)) {
        return;
    }
    // At most five states are copied; slots past the given count keep their earlier cells.
    const std::size_t count = std::min<std::size_t>(states.size(), kSlots);
    std::copy_n(states.begin(), count, rowCells_[static_cast<std::size_t>(question - 1)].begin());
    // Repaints only the letters' band: from slot 1's left edge to the end of slot 5's cell, one
    // small cell high.
    list_->update(QRect(LetterX(1), RowTop(question) + 1, LetterX(kSlots) + kSmallCell - LetterX(1),
                        kSmallCell));
    // A screen reader then hears the row's new name.
    list_->RowChanged(question);
}

void TestPanel::DrawQuestionNumber(int question, bool highlighted) {
    // Only a highlight moves currentQuestion_. Unhighlighting an old number leaves it alone, so
    // the order of the two calls does not matter.
    if (highlighted) {
        currentQuestion_ = question;
    }
    // A question past the white strip's cells still becomes current, but its number is not
    // redrawn.
    if (strips_->HasNumber(question)) {
        whiteNumbers_[static_cast<std::size_t>(question - 1)] = highlighted;
        list_->update(QRect(kNumberX, RowTop(question), kNumberWidth, kRowHeight));
    }
}

// After grading, a screen reader reads with each button what its letter's colour says.
void TestPanel::SetAnswerButtons(std::span<const LetterState> states) {
    // graded is read once for all buttons; before grading their descriptions are cleared.
    const bool graded = session_ != nullptr && session_->IsFinished();
    const std::size_t count = std::min<std::size_t>(states.size(), kSlots);
    for (std::size_t index = 0; index < count; ++index) {
        answerButtons_[index]->SetPicture(
            strips_->BigLetter(static_cast<int>(index) + 1, states[index]));
        buttonStates_[index] = states[index];
        // Marked and Wrong both show as checked; every other state shows as unchecked.
        answerButtons_[index]->SetChecked(states[index] == LetterState::Marked ||
                                          states[index] == LetterState::Wrong);
        answerButtons_[index]->setAccessibleDescription(graded ? LegendSentence(states[index])
                                                               : QString());
    }
}

void TestPanel::ShowQuestion(std::string_view text, std::span<const std::string> slotTexts) {
    question_->SetPlainText(FromUtf8(text));
    // The reader text takes its number from currentQuestion_, so the question's number should be
    // highlighted before its text is shown. The text is read back from the box after it is set.
    question_->SetReaderName(
        QuestionReaderText(currentQuestion_, questionCount_, question_->ToPlainText()));
    // All five slots are visited: a slot without a text is emptied, left nameless and hidden, and
    // texts past the fifth are ignored.
    for (std::size_t index = 0; index < kSlots; ++index) {
        const bool shown = index < slotTexts.size();
        answerLabels_[index]->setText(shown ? FromUtf8(slotTexts[index]) : QString());
        answerButtons_[index]->setAccessibleName(
            shown ? AnswerTileName(static_cast<int>(index) + 1, answerLabels_[index]->text())
                  : QString());
        answerLabels_[index]->setVisible(shown);
        answerButtons_[index]->setVisible(shown);
    }
}

void TestPanel::ShowHintButton(bool shown) {
    hintButton_->setVisible(shown);
}

void TestPanel::ShowHintPanel(std::string_view hint) {
    hintText_->setText(FromUtf8(hint));
    hintPanel_->show();
    // Raised so it shows above the grade button and leave area it lies over.
    hintPanel_->raise();
}

void TestPanel::HideHintPanel() {
    hintPanel_->hide();
}

void TestPanel::ShowGradeButton(bool shown) {
    gradeButton_->setVisible(shown);
}

void TestPanel::ShowSeveralAnswersStrip(bool shown) {
    severalAnswers_->setVisible(shown);
    for (PictureButton* button : answerButtons_) {
        // With several answers allowed each button reads as a check box; otherwise it reads as a
        // radio button.
        button->SetAccessibleRole(shown ? QAccessible::CheckBox : QAccessible::RadioButton);
    }
}

void TestPanel::ResetGauge(int maximumMinutes) {
    // The gauge counts minutes used, starting from 0, while its name reports the minutes left.
    gauge_->SetMax(maximumMinutes);
    gauge_->SetPosition(0);
    gauge_->SetForeColor(Qt::white);
    NameGauge();
}

void TestPanel::SetGaugePosition(int minutes) {
    gauge_->SetPosition(minutes);
    NameGauge();
}

void TestPanel::NameGauge() {
    // For example, maximum 30 at position 12 reads "Pozostało 18 min z 30".
    gauge_->setAccessibleName(GaugeName(gauge_->Maximum() - gauge_->Position(), gauge_->Maximum()));
}

void TestPanel::SetGaugeHint(std::string_view hint) {
    gauge_->SetHint(FromUtf8(hint));
}

void TestPanel::ShowGauge(bool shown) {
    gauge_->setVisible(shown);
}

void TestPanel::SetStatusLine(std::string_view text) {
    statusLine_->setText(FromUtf8(text));
}

void TestPanel::ShowPanel(bool shown) {
    setVisible(shown);
    if (shown) {
        // Raised so it covers its sibling widgets.
        raise();
    }
}

void TestPanel::FocusPanel() {
    focusButton_->setFocus();
}

void TestPanel::ScrollList(int position) {
    // Position p moves the view up p rows inside the clipping list panel, so row p + 1 sits at the
    // panel's top.
    list_->move(0, -kRowHeight * position);
}

void TestPanel::ClickInList(int y) {
    // y is in the view's own coordinates, which already include any scroll offset, so it maps
    // straight to a row: any y below kRowHeight is question 1.
    const int question = y / kRowHeight + 1;
    Forward([question](TestSession& session) { session.SelectQuestion(question); });
}

QuestionListView::Rows TestPanel::ListRowsForReader() {
    // The reader's row count is the clamped listedQuestions_, so only drawn rows are offered.
    // Choosing a row goes through GoToQuestion, as a key move does, which scrolls it into view.
    return {.count = [this] { return listedQuestions_; },
            .name = [this](int question) { return RowReaderName(question); },
            .current = [this](int question) { return question == currentQuestion_; },
            .choose = [this](int question) { GoToQuestion(question); }};
}

// The letters drawn in the question's row, read as the pupil sees them; after grading they
// show whether the question was answered right.
QString TestPanel::RowReaderName(int question) const {
    std::vector<LetterState> letters;
    // Only set cells are read, so a three-answer question gives three letters in slot order.
    for (const std::optional<LetterState>& cell :
         rowCells_[static_cast<std::size_t>(question - 1)]) {
        if (cell) {
            letters.push_back(*cell);
        }
    }
    const bool graded = session_ != nullptr && session_->IsFinished();
    return QuestionRowName(question, letters, graded);
}

LetterState TestPanel::RowState(int question, int slot) const {
    // Questions and slots out of range, and unset cells, all read as Plain.
    if (!IsListedQuestion(question) || slot < 1 || slot > kSlots) {
        return LetterState::Plain;
    }
    return rowCells_[static_cast<std::size_t>(question - 1)][static_cast<std::size_t>(slot - 1)]
        .value_or(LetterState::Plain);
}

LetterState TestPanel::ButtonState(int slot) const {
    // Slots outside 1 to 5 read as Plain; slots inside give the state last set by
    // SetAnswerButtons.
    return slot >= 1 && slot <= kSlots ? buttonStates_[static_cast<std::size_t>(slot - 1)]
                                       : LetterState::Plain;
}

}  // namespace oplix::ui
