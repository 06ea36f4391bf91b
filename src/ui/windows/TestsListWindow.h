#pragma once

#include "ui/windows/ListWindow.h"

namespace oplix::ui {

class ListTreeView;
class TestChoice;

// The modal window in which an anonymous pupil chooses a test from the tests tree (start
// mode 2). It draws on the tree the both-lists window owns. Opening it empties the test name.
class TestsListWindow : public ListWindow {
    Q_OBJECT
public:
    TestsListWindow(ListWindowServices services, ListTreeView& tree, QWidget* parent = nullptr);

    bool Prepare() override;

protected:
    void ResetOnShow() override;
    void Accept() override;
    void Cancel() override;

private:
    TestChoice* tests_ = nullptr;
};

}  // namespace oplix::ui
