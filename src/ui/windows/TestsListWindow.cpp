/*
 * Sets up the anonymous test-choice window on the shared ListWindow base: a TestChoice over the
 * given tree, accept and cancel buttons, and the tree surface as the keyboard side. Prepare
 * empties the test name and loads the list, and ResetOnShow empties the choice label. Accept
 * refuses to close until a test has been chosen, then sets the start mode. Cancel clears both the
 * mode and the name.
 */
#include "ui/windows/TestsListWindow.h"

#include "ui/windows/TestChoice.h"

namespace oplix::ui {
namespace {

constexpr std::string_view kIncomplete =
    "Podaj poprawnie konieczne dane.\rWybierz test z podanej listy.";

constexpr ListWindowLook kLook{.name = "TFOknoLTestow",
                               .title = "Wybór testu",
                               .size = QSize(310, 487),
                               .offsetFromPanel = QPoint(280, 61),
                               .backgroundName = "ImTlo",
                               .background = SkinPictureId::TloListyTestow,
                               .startsTest = true};

}  // namespace

TestsListWindow::TestsListWindow(ListWindowServices services, ListTreeView& tree, QWidget* parent)
    : ListWindow(std::move(services), kLook, parent) {
    tests_ =
        new TestChoice(this, QRect(33, 47, 245, 305), QRect(29, 451, 249, 13), tree, services_);
    PutAcceptAndCancel(QPoint(181, 384));
    SetKeyboardSides({tests_->KeyboardTarget()});
}

bool TestsListWindow::Prepare() {
    services_.choice.testName.clear();
    // A false result means the list could not be read, and the pupil has already been told so.
    return tests_->Load();
}

void TestsListWindow::ResetOnShow() {
    ListWindow::ResetOnShow();
    tests_->ShowNoChoice();
}

void TestsListWindow::Accept() {
    CurrentChoice& choice = services_.choice;
    // The name is filled only when a tree press has chosen a test. An empty name keeps the window
    // open behind the warning.
    if (choice.testName.empty()) {
        services_.messages.ShowMessageBox(MessageKind::Close, MessageIcon::Warning, kIncomplete);
        return;
    }
    choice.mode = StartMode::TestFromListAnonymously;
    done(QDialog::Accepted);
    // The anonymous mode carries no surname, so any earlier one is emptied.
    choice.surname.clear();
}

void TestsListWindow::Cancel() {
    done(QDialog::Rejected);
    // After a cancel, no mode and no test name are left in the shared choice.
    services_.choice.mode = StartMode::None;
    services_.choice.testName.clear();
}

}  // namespace oplix::ui
