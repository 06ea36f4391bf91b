/*
 * Builds and runs the modal summary window. The constructor lays out the skinned background, the
 * word-wrapped text label, a close mark that accepts the dialog, and a save button wired to
 * SaveResult. Show fills the window through Prepare and then blocks in exec; Prepare alone sets
 * the window up for a caller that runs its own loop. SaveResult shows a file dialog made on first
 * use and keeps reopening it until the pupil picks a name that does not exist yet or cancels. The
 * save handler and the message presenter are both optional: when one is unset, that step is
 * skipped.
 */
#include "ui/windows/SummaryWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

#include "app/MessageBox.h"
#include "ui/widgets/PictureButton.h"
#include "ui/widgets/SkinFont.h"
#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {
namespace {

// Second half of the warning for a taken name. SaveResult puts an opening quote and the bare file
// name before it, so the closing quote here ends the name.
constexpr std::string_view kTakenNameEnd =
    "” już istnieje i pozostał bez zmian.\rPodaj inną nazwę pliku.";

// Turns UTF-8 text with \r or \r\n breaks into a QString with \n breaks, which the label shows as
// new lines. The pair must be replaced first: doing lone \r first would turn each \r\n into \n\n,
// a blank line. Example: "a\r\nb\rc" becomes "a\nb\nc".
QString DisplayText(std::string_view text) {
    // The size is passed explicitly because a string_view need not end in a null character.
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace

SummaryWindow::SummaryWindow(QString documentsFolder, QWidget* parent)
    : SkinnedWindow(WindowKind::Dialog, parent), documentsFolder_(std::move(documentsFolder)) {
    setObjectName(QStringLiteral("TFPodsumowanie"));
    setModal(true);
    setFixedSize(306, 227);
    setAccessibleName(QStringLiteral("Podsumowanie"));
    SetOffsetFromPanel({375, 222});
    SetBackground("ImTlo", SkinPictureId::OknoPodsumowania, QSize(308, 229));

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("LPodsumowanie"));
    text_->setGeometry(72, 69, 211, 100);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setFont(SkinFont(8));
    SetTextColour(text_, DarkGrey());

    auto* closeMark = PutClickArea(this, "LClosePodsumowanie", QRect(283, 6, 17, 17));
    closeMark->setAccessibleName(QStringLiteral("Zamknij"));
    connect(closeMark, &ClickArea::clicked, this, &QDialog::accept);

    saveButton_ = new PictureButton(this, QRect(205, 182, 76, 27));
    saveButton_->setObjectName(QStringLiteral("ImZapisz"));
    saveButton_->setAccessibleName(QStringLiteral("Zapisz wynik"));
    saveButton_->SetPicture(LoadSkinPicture(SkinPictureId::Zapisz));
    connect(saveButton_, &PictureButton::clicked, this, &SummaryWindow::SaveResult);
}

void SummaryWindow::Prepare(std::string_view text, bool saveOffered) {
    text_->setText(DisplayText(text));
    // Hiding the button also turns off the S shortcut, since keyPressEvent checks whether the
    // button is visible.
    saveButton_->setVisible(saveOffered);
}

void SummaryWindow::Show(std::string_view text, bool saveOffered) {
    Prepare(text, saveOffered);
    // Blocks until the window closes. SaveResult can run inside this loop, from the button or from
    // the S key.
    exec();
}

void SummaryWindow::keyPressEvent(QKeyEvent* event) {
    // Shift and keypad flags are ignored, so s and S both count. With Ctrl, Alt or Meta held, the
    // key goes to the base class.
    const bool plain =
        (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_S) {
        if (saveButton_->isVisible()) {
            SaveResult();
        }
        // S is consumed even when saving is not offered, so it never reaches the base handler.
        return;
    }
    SkinnedWindow::keyPressEvent(event);
}

QFileDialog* SummaryWindow::SaveDialog() {
    // The dialog is made once and kept as a child of the window. A later save therefore reuses the
    // same dialog, and only its first opening is set to documentsFolder_.
    if (saveDialog_ == nullptr) {
        saveDialog_ = new QFileDialog(this, QStringLiteral("Zapis wyniku testu"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setNameFilter(QStringLiteral("Plik odpowiedzi (*.sko)"));
        // A name typed without an extension gets .sko added, so the existence check in SaveResult
        // sees the full name: "wynik" becomes "wynik.sko".
        saveDialog_->setDefaultSuffix(QStringLiteral("sko"));
        saveDialog_->setDirectory(documentsFolder_);
        // The program keeps an existing file and says so itself; the dialog must not offer to
        // replace it.
        saveDialog_->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return saveDialog_;
}

// A result file is never replaced: a name already taken is told in the program's own box, and
// the dialog opens again for another name.
void SummaryWindow::SaveResult() {
    QFileDialog* dialog = SaveDialog();
    // Each pass ends in one of three ways: it saves and returns, it returns on an empty selection,
    // or it warns about a taken name and shows the dialog again. A cancel leaves the loop with
    // nothing saved.
    while (dialog->exec() == QDialog::Accepted) {
        const QStringList chosen = dialog->selectedFiles();
        if (chosen.isEmpty()) {
            return;
        }
        const QFileInfo file(chosen.front());
        // exists() follows a link, so a dangling symlink would look free. isSymLink makes such a
        // name count as taken too.
        if (!file.exists() && !file.isSymLink()) {
            if (save_) {
                save_(file.filePath().toStdString());
            }
            return;
        }
        // Without a presenter the taken name is not reported, and the dialog simply opens again.
        if (messages_ != nullptr) {
            const std::string text =
                "Plik „" + file.fileName().toStdString() + std::string(kTakenNameEnd);
            messages_->ShowMessageBox(MessageKind::Close, MessageIcon::Warning, text);
        }
    }
}

}  // namespace oplix::ui
