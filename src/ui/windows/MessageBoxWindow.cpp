/*
 * Builds the skinned message box once and reuses it for every message. ShowMessageBox first waits
 * while an earlier message is open. It then calls Prepare, which resets the buttons, highlight,
 * text, icon and stored answer, shows the box and runs a local event loop until the dialog
 * finishes. Every answer goes through AnswerWith, which stores answer_ and ends the dialog. The
 * kButtons table ties each of the four buttons to its pictures, caption, letter key, rectangle and
 * result, in ButtonIndex order. Highlight values are the button's index plus one, and Enter casts
 * them straight to MessageBoxResult.
 */
#include "ui/windows/MessageBoxWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <optional>

#include "ui/widgets/AccessibleEvents.h"
#include "ui/widgets/AccessibleFactory.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/SkinFont.h"
#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {
namespace {

// The box speaks Polish; the other set of pictures and letters is kept for another language.
constexpr bool kPolish = true;

// A button's picture and its highlighted picture, in each language.
struct ButtonPictures {
    SkinPictureId plain;
    SkinPictureId highlighted;
};

// One row per button, with both languages' variants side by side; kPolish picks which one is used.
struct ButtonLook {
    ButtonPictures polish;
    ButtonPictures other;
    const char* polishName;
    const char* otherName;
    Qt::Key polishLetter;
    Qt::Key otherLetter;
    QRect rectangle;
    MessageBoxResult answer;
};

// The order Yes, No, Cancel, Close must match ButtonIndex, because kButtons[i] and buttons_[i] are
// taken to be the same button. Close is shown alone and so can share the row's space with the
// others.
constexpr std::array<ButtonLook, 4> kButtons = {{
    {{SkinPictureId::ButTak, SkinPictureId::ButTakAkt},
     {SkinPictureId::ButYes, SkinPictureId::ButYesAkt},
     "Tak",
     "Yes",
     Qt::Key_T,
     Qt::Key_Y,
     QRect(63, 116, 88, 26),
     MessageBoxResult::Yes},
    {{SkinPictureId::ButNie, SkinPictureId::ButNieAkt},
     {SkinPictureId::ButNo, SkinPictureId::ButNoAkt},
     "Nie",
     "No",
     Qt::Key_N,
     Qt::Key_N,
     QRect(156, 116, 88, 26),
     MessageBoxResult::No},
    {{SkinPictureId::ButAnuluj, SkinPictureId::ButAnulujAkt},
     {SkinPictureId::ButCancel, SkinPictureId::ButCancelAkt},
     "Anuluj",
     "Cancel",
     Qt::Key_A,
     Qt::Key_C,
     QRect(248, 116, 88, 26),
     MessageBoxResult::Cancel},
    {{SkinPictureId::ButZamknij, SkinPictureId::ButZamknijAkt},
     {SkinPictureId::ButClose, SkinPictureId::ButCloseAkt},
     "Zamknij",
     "Close",
     Qt::Key_Z,
     Qt::Key_C,
     QRect(190, 116, 88, 26),
     MessageBoxResult::Closed},
}};

SkinPictureId ButtonPicture(const ButtonLook& look, bool highlighted) {
    const ButtonPictures& pictures = kPolish ? look.polish : look.other;
    return highlighted ? pictures.highlighted : pictures.plain;
}

// An icon not listed here yields no picture, and Prepare then does not set one.
std::optional<SkinPictureId> IconPicture(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return SkinPictureId::IkoInfo;
        case MessageIcon::Question:
            return SkinPictureId::IkoPytanie;
        case MessageIcon::Warning:
            return SkinPictureId::IkoUwaga;
    }
    return std::nullopt;
}

// "\r" breaks the line.
QString DisplayText(std::string_view text) {
    // Passing the size is needed because a string_view need not end in a null.
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Pairs are replaced first so that each becomes one break: "a\r\nb" becomes "a\nb", whereas
    // replacing single "\r" first would give "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// A screen reader takes the box for an alert, which it reads whole when the box opens.
QAccessibleInterface* AccessibleBox(const QString& /*className*/, QObject* object) {
    auto* box = qobject_cast<MessageBoxWindow*>(object);
    // A null result for any other object leaves Qt to build its usual interface.
    return box != nullptr ? new QAccessibleWidget(box, QAccessible::AlertMessage) : nullptr;
}

}  // namespace

MessageBoxWindow::MessageBoxWindow(QWidget* parent) : SkinnedWindow(WindowKind::Dialog, parent) {
    setModal(true);
    setFixedSize(350, 150);
    InstallAccessibleFactory<AccessibleBox>();
    Build();
}

void MessageBoxWindow::Build() {
    SetBackground(nullptr, SkinPictureId::OknoWarning);
    icon_ = new QLabel(this);
    icon_->setGeometry(12, 4, 42, 43);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("LTekstWarning"));
    text_->setGeometry(17, 51, 313, 53);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setFont(SkinFont(9));
    SetTextColour(text_, QColor(68, 68, 68));
    // `i` is captured by value, so each button's lambda answers with its own row of kButtons.
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonLook& look = kButtons[static_cast<std::size_t>(i)];
        buttons_[static_cast<std::size_t>(i)] = new PictureButton(this, look.rectangle);
        buttons_[static_cast<std::size_t>(i)]->setAccessibleName(
            QString::fromUtf8(kPolish ? look.polishName : look.otherName));
        connect(buttons_[static_cast<std::size_t>(i)], &PictureButton::clicked, this,
                [this, i] { AnswerWith(kButtons[static_cast<std::size_t>(i)].answer); });
    }
    PutTitleStrip(this, nullptr, QRect(56, 5, 281, 23))->setCursor(Qt::ArrowCursor);
    auto* closeMark = PutClickArea(this, nullptr, QRect(323, 8, 17, 17));
    closeMark->setAccessibleName(QStringLiteral("Zamknij okno"));
    connect(closeMark, &ClickArea::clicked, this, [this] {
        // With three buttons the close mark counts as Cancel; with only Close it counts as Closed.
        AnswerWith(ThreeButtons() ? MessageBoxResult::Cancel : MessageBoxResult::Closed);
    });
}

// The minute timer runs inside the box's loop and may need the box itself. The one box then
// serves its callers in turn: a later call waits until the open box is answered, and each call
// runs a loop of its own, so that its answer is its own and no box changes under the pupil's
// hand.
MessageBoxResult MessageBoxWindow::ShowMessageBox(MessageKind kind, MessageIcon icon,
                                                  std::string_view text) {
    // A loop rather than a single wait: when the open box finishes, another waiting caller may
    // reopen it first, so this caller waits again until the box is actually hidden.
    while (isVisible()) {
        QEventLoop waiting;
        connect(this, &QDialog::finished, &waiting, &QEventLoop::quit);
        waiting.exec(QEventLoop::DialogExec);
    }
    Prepare(kind, icon, text);
    // Captured by reference by the lambda below and returned once the loop ends.
    MessageBoxResult answer = MessageBoxResult::No;
    bool answered = false;
    QEventLoop shown;
    // Only the first finished signal is recorded. A later caller may reopen and close the box
    // before this loop has unwound, and its answer must not replace this one.
    connect(this, &QDialog::finished, &shown, [&] {
        if (!answered) {
            answer = answer_;
            answered = true;
        }
        shown.quit();
    });
    show();
    // The loop processes events while it blocks, so timers and other windows keep running during
    // the message.
    shown.exec(QEventLoop::DialogExec);
    return answer;
}

void MessageBoxWindow::Prepare(MessageKind kind, MessageIcon icon, std::string_view text) {
    const bool three = kind == MessageKind::YesNoCancel;
    // All four buttons are redrawn so that a highlight left over from the previous message is
    // cleared.
    highlight_ = three ? Highlight::Yes : Highlight::Close;
    DrawButton(kYes, true);
    DrawButton(kNo, false);
    DrawButton(kCancel, false);
    DrawButton(kClose, !three);
    buttons_[kYes]->setVisible(three);
    buttons_[kNo]->setVisible(three);
    buttons_[kCancel]->setVisible(three);
    buttons_[kClose]->setVisible(!three);
    text_->setText(DisplayText(text));
    setAccessibleName(text_->text());
    if (const std::optional<SkinPictureId> picture = IconPicture(icon)) {
        icon_->setPixmap(ScreenPixmap(LoadSkinPicture(*picture)));
    }
    // Reset so that an answer from the previous message is not read back.
    answer_ = MessageBoxResult::No;
}

void MessageBoxWindow::ResetOnShow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centred on the primary screen: on a 1920 x 1080 screen, x = (1920 - 350) / 2 = 785 and y
        // = (1080 - 150) / 2 = 465.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    activateWindow();
    setFocus();
    QAccessibleEvent opened(this, QAccessible::Alert);
    SendAccessibleEvent(opened);
}

bool MessageBoxWindow::ThreeButtons() const {
    // isVisibleTo checks against the box rather than the screen, so it still reflects Prepare's
    // choice while the box is hidden.
    return !buttons_[kClose]->isVisibleTo(this);
}

void MessageBoxWindow::AnswerWith(MessageBoxResult answer) {
    answer_ = answer;
    // done() ends the dialog and emits finished with the answer's numeric value; ShowMessageBox
    // reads answer_ rather than that code.
    done(static_cast<int>(answer));
}

void MessageBoxWindow::DrawButton(ButtonIndex button, bool highlighted) {
    buttons_[button]->SetPicture(
        LoadSkinPicture(ButtonPicture(kButtons[static_cast<std::size_t>(button)], highlighted)));
}

void MessageBoxWindow::MoveHighlight(Highlight to) {
    // Highlight minus one gives the button index: Yes (1) maps to kYes (0) and Close (4) maps to
    // kClose (3).
    DrawButton(static_cast<ButtonIndex>(static_cast<int>(highlight_) - 1), false);
    highlight_ = to;
    DrawButton(static_cast<ButtonIndex>(static_cast<int>(highlight_) - 1), true);
}

void MessageBoxWindow::NextButton() {
    // A box with only Close has nothing to move the highlight to.
    if (highlight_ == Highlight::Close) {
        return;
    }
    // Moves right and wraps from Cancel back to Yes.
    MoveHighlight(highlight_ == Highlight::Cancel
                      ? Highlight::Yes
                      : static_cast<Highlight>(static_cast<int>(highlight_) + 1));
}

void MessageBoxWindow::PreviousButton() {
    if (highlight_ == Highlight::Close) {
        return;
    }
    // Moves left and wraps from Yes round to Cancel.
    MoveHighlight(highlight_ == Highlight::Yes
                      ? Highlight::Cancel
                      : static_cast<Highlight>(static_cast<int>(highlight_) - 1));
}

bool MessageBoxWindow::AnswersLetter(int key) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const Qt::Key letter = kPolish ? kButtons[i].polishLetter : kButtons[i].otherLetter;
        // The visibility test matters: in the other language Cancel and Close share one letter,
        // and the letters of hidden buttons must not answer.
        if (key == letter && buttons_[i]->isVisibleTo(this)) {
            AnswerWith(kButtons[i].answer);
            return true;
        }
    }
    return false;
}

// Every key is taken here, so none reaches another control.
void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const int key = event->key();
    if (AnswersLetter(key)) {
        return;
    }
    if (key == Qt::Key_Escape) {
        // A three-button box ignores Escape. The base QDialog handling, which would reject the
        // box, is never called here.
        if (!ThreeButtons()) {
            AnswerWith(MessageBoxResult::Closed);
        }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Close answers Closed. Any other highlight is cast directly, relying on Yes, No and
        // Cancel having the same values in both enums.
        AnswerWith(highlight_ == Highlight::Close ? MessageBoxResult::Closed
                                                  : static_cast<MessageBoxResult>(highlight_));
    } else if (key == Qt::Key_Left) {
        PreviousButton();
    } else if (key == Qt::Key_Right) {
        NextButton();
    }
}

}  // namespace oplix::ui
