#pragma once

#include <memory>

#include "ui/windows/ListWindow.h"

namespace oplix::ui {

class ListTreeView;
class PupilChoice;
class TestChoice;

// The modal window in which a pupil chooses himself from the students list and a test from
// the tests tree (start mode 1). It owns the one tests tree, which the tests list window
// uses as well. Opening it clears the choice.
class BothListsWindow : public ListWindow {
    Q_OBJECT
public:
    explicit BothListsWindow(ListWindowServices services, QWidget* parent = nullptr);
    ~BothListsWindow() override;

    bool Prepare() override;

    ListTreeView& Tree() { return *tree_; }

protected:
    void ResetOnShow() override;
    bool HandleWindowKey(const QKeyEvent& key) override;
    void Accept() override;
    void Cancel() override;

private:
    std::unique_ptr<ListTreeView> tree_;
    PupilChoice* pupils_ = nullptr;
    TestChoice* tests_ = nullptr;
};

}  // namespace oplix::ui
