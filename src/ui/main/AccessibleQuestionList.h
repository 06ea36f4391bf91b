#pragma once

#include <QAccessibleWidget>
#include <map>

namespace oplix::ui {

class QuestionListView;

// The question list as a screen reader sees it: a list whose items are its rows, one a
// listed question. The rows are made when first asked for and live as long as the list.
class AccessibleQuestionList : public QAccessibleWidget {
public:
    explicit AccessibleQuestionList(QuestionListView* view);
    ~AccessibleQuestionList() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QuestionListView* View() const;

    mutable std::map<int, QAccessible::Id> rows_;
};

}  // namespace oplix::ui
