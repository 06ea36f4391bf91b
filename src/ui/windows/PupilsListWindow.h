#pragma once

#include "ui/windows/ListWindow.h"

namespace oplix::ui {

class PupilChoice;

// The modal window in which a pupil chooses himself from the students list before picking a
// test file (start mode 3). Whoever opened it goes on only when a surname has been chosen.
class PupilsListWindow : public ListWindow {
    Q_OBJECT
public:
    explicit PupilsListWindow(ListWindowServices services, QWidget* parent = nullptr);

    bool Prepare() override;

protected:
    void ResetOnShow() override;
    bool HandleWindowKey(const QKeyEvent& key) override;
    void Accept() override;
    void Cancel() override;

private:
    PupilChoice* pupils_ = nullptr;
};

}  // namespace oplix::ui
