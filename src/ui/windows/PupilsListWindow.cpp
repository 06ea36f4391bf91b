/*
 * Builds the window in which a pupil picks himself from the students list. The constructor puts a
 * PupilChoice into the window beside the accept and cancel buttons and gives the keyboard to its
 * list. Prepare reads the students list into the shared services, then fills the choice; if the
 * file cannot be read it warns and fills nothing. Accept closes the window only once the shared
 * choice holds a surname. Cancel closes it and clears that choice, and the window's class keys go
 * to the choice.
 */
#include "ui/windows/PupilsListWindow.h"

#include "formats/StudentsListFile.h"
#include "ui/windows/PupilChoice.h"

namespace oplix::ui {
namespace {

// This message has no closing full stop.
constexpr std::string_view kStudentsUnreadable =
    "Problemy z otwarciem pliku listy uczniów.\rPrawdopodobnie plik jest uszkodzony";
// Shown by Accept when the shared choice still has no surname.
constexpr std::string_view kIncomplete =
    "Podaj poprawnie konieczne dane.\rWybierz osobę z podanej listy.";

constexpr ListWindowLook kLook{.name = "TFOknoLUczniow",
                               .title = "Wybór ucznia",
                               .size = QSize(310, 487),
                               .offsetFromPanel = QPoint(280, 61),
                               .backgroundName = "ImTlo",
                               .background = SkinPictureId::TloListyUczniow,
                               .startsTest = false};

const PupilChoiceLayout kPupils{.listPanel = QRect(35, 86, 220, 267),
                                .list = QRect(0, 0, 250, 267),
                                .barPanel = QRect(260, 80, 16, 273),
                                .label = QRect(31, 451, 250, 13),
                                .rowsInView = 16};

}  // namespace

PupilsListWindow::PupilsListWindow(ListWindowServices services, QWidget* parent)
    : ListWindow(std::move(services), kLook, parent) {
    // The choice must get the base's services_, not the constructor's parameter, which was moved
    // into the base on the line before and is left empty.
    pupils_ = new PupilChoice(this, kPupils, services_);
    PutAcceptAndCancel(QPoint(181, 385));
    SetKeyboardSides({pupils_->KeyboardTarget()});
}

bool PupilsListWindow::Prepare() {
    // The list is read into the shared services, so the choice and whoever opened the window see
    // the same students and choice. When reading fails, Fill is never reached and false tells the
    // caller the window is not ready.
    if (!ReadStudentsList(services_.settings.scl, services_.students, services_.choice,
                          services_.journal, services_.clock)) {
        services_.messages.ShowMessageBox(MessageKind::Close, MessageIcon::Warning,
                                          kStudentsUnreadable);
        return false;
    }
    pupils_->Fill();
    return true;
}

void PupilsListWindow::ResetOnShow() {
    ListWindow::ResetOnShow();
    // Runs after the base reset at each showing, so every showing starts with this label until a
    // pupil is chosen.
    pupils_->SetLabel(QStringLiteral("Nie wybrano żadnej osoby. "));
}

bool PupilsListWindow::HandleWindowKey(const QKeyEvent& key) {
    return pupils_->HandleClassKey(key);
}

void PupilsListWindow::Accept() {
    // Only the surname is checked; a choice with a class and pupil index but no surname is still
    // turned back.
    if (services_.choice.surname.empty()) {
        services_.messages.ShowMessageBox(MessageKind::Close, MessageIcon::Warning, kIncomplete);
        return;
    }
    done(QDialog::Accepted);
}

void PupilsListWindow::Cancel() {
    // The choice is cleared after done(), so nothing of a half-made choice survives a cancel: no
    // mode, class -1, pupil -1 and an empty surname.
    done(QDialog::Rejected);
    CurrentChoice& choice = services_.choice;
    choice.mode = StartMode::None;
    choice.classIndex = -1;
    choice.pupilIndex = -1;
    choice.surname.clear();
}

}  // namespace oplix::ui
