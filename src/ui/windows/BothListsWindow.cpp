/*
 * A modal list window with a pupil list and a test tree. Prepare clears the choice, reads the
 * students list and fills both sides, reporting false when the list cannot be read or the tests
 * fail to load. Each showing resets both labels. Accept needs a test name and a surname before it
 * sets the start mode and closes. Cancel closes the window and clears the choice.
 */
#include "ui/windows/BothListsWindow.h"

#include "formats/StudentsListFile.h"
#include "ui/windows/ListTreeView.h"
#include "ui/windows/PupilChoice.h"
#include "ui/windows/TestChoice.h"

namespace oplix::ui {
namespace {

constexpr std::string_view kStudentsUnreadable =
    "Problemy z otwarciem pliku listy uczniów.\rBrak pliku lub plik jest uszkodzony.";
constexpr std::string_view kIncomplete =
    "Podaj poprawnie konieczne dane.\rWybierz osobę i test z podanych list.";

constexpr ListWindowLook kLook{.name = "TFOknoObieListy",
                               .title = "Wybór ucznia i testu",
                               .size = QSize(585, 486),
                               .offsetFromPanel = QPoint(173, 61),
                               .backgroundName = "ImTloListy",
                               .background = SkinPictureId::TloObieListy,
                               .startsTest = true};

const PupilChoiceLayout kPupils{.listPanel = QRect(35, 86, 220, 337),
                                .list = QRect(8, 0, 246, 337),
                                .barPanel = QRect(266, 88, 16, 329),
                                .label = QRect(32, 433, 257, 13),
                                .rowsInView = 20};

}  // namespace

BothListsWindow::BothListsWindow(ListWindowServices services, QWidget* parent)
    : ListWindow(std::move(services), kLook, parent), tree_(std::make_unique<ListTreeView>()) {
    // services_ is used because `services` was moved into the base above.
    pupils_ = new PupilChoice(this, kPupils, services_);
    tests_ =
        new TestChoice(this, QRect(301, 47, 245, 305), QRect(32, 447, 257, 13), *tree_, services_);
    PutAcceptAndCancel(QPoint(456, 383));
    SetKeyboardSides({pupils_->KeyboardTarget(), tests_->KeyboardTarget()});
}

// Defined here, where ListTreeView is complete, as std::unique_ptr needs for its deleter.
BothListsWindow::~BothListsWindow() = default;

bool BothListsWindow::Prepare() {
    CurrentChoice& choice = services_.choice;
    // -1 and empty strings stand for no choice, so a failed read leaves nothing from an earlier
    // choice.
    choice.classIndex = -1;
    choice.pupilIndex = -1;
    choice.testName.clear();
    choice.surname.clear();
    choice.firstName.clear();
    if (!ReadStudentsList(services_.settings.scl, services_.students, choice, services_.journal,
                          services_.clock)) {
        services_.messages.ShowMessageBox(MessageKind::Close, MessageIcon::Warning,
                                          kStudentsUnreadable);
        return false;
    }
    pupils_->Fill();
    // The window opens only if the tests load as well.
    return tests_->Load();
}

void BothListsWindow::ResetOnShow() {
    ListWindow::ResetOnShow();
    pupils_->SetLabel(QStringLiteral("Wybór osoby: brak wyboru. "));
    tests_->ShowNoChoice();
}

bool BothListsWindow::HandleWindowKey(const QKeyEvent& key) {
    return pupils_->HandleClassKey(key);
}

void BothListsWindow::Accept() {
    CurrentChoice& choice = services_.choice;
    // The class index is not checked here; a surname and a test name are enough.
    if (choice.testName.empty() || choice.surname.empty()) {
        services_.messages.ShowMessageBox(MessageKind::Close, MessageIcon::Warning, kIncomplete);
        return;
    }
    // The start mode is set only on acceptance.
    choice.mode = StartMode::PupilAndTestFromLists;
    done(QDialog::Accepted);
}

void BothListsWindow::Cancel() {
    done(QDialog::Rejected);
    CurrentChoice& choice = services_.choice;
    // The mode is cleared after the window is done, so no start from the lists stays recorded.
    choice.mode = StartMode::None;
    choice.classIndex = -1;
    choice.pupilIndex = -1;
    choice.testName.clear();
}

}  // namespace oplix::ui
