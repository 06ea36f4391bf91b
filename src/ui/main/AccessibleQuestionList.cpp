/*
 * Presents the question list view to accessibility tools as a list whose children are its rows,
 * questions numbered from 1 while child indexes start at 0. Row interfaces are made on first
 * request, registered with Qt's accessibility registry and cached in rows_ by question, and the
 * destructor deletes every cached one.
 */
#include "ui/main/AccessibleQuestionList.h"

#include "ui/main/AccessibleQuestionRow.h"
#include "ui/main/QuestionListView.h"

namespace oplix::ui {

AccessibleQuestionList::AccessibleQuestionList(QuestionListView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

AccessibleQuestionList::~AccessibleQuestionList() {
    for (const auto& [question, id] : rows_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QuestionListView* AccessibleQuestionList::View() const {
    return static_cast<QuestionListView*>(widget());
}

int AccessibleQuestionList::childCount() const {
    return View()->RowCount();
}

QAccessibleInterface* AccessibleQuestionList::child(int index) const {
    // Index 0 is question 1.
    const int question = index + 1;
    if (index < 0 || question > childCount()) {
        return nullptr;
    }
    // Reusing the cached id keeps one interface per question across calls.
    const auto found = rows_.find(question);
    if (found != rows_.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    auto* row = new AccessibleQuestionRow(View(), question);
    rows_[question] = QAccessible::registerAccessibleInterface(row);
    return row;
}

int AccessibleQuestionList::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [question, id] : rows_) {
        if (QAccessible::accessibleInterface(id) == child) {
            // A cached row beyond the current row count (the list shrank) counts as no child.
            return question <= childCount() ? question - 1 : -1;
        }
    }
    return -1;
}

QAccessibleInterface* AccessibleQuestionList::childAt(int x, int y) const {
    // Qt passes screen coordinates, and row rects are in the view's own.
    const QPoint point = View()->mapFromGlobal(QPoint(x, y));
    for (int question = 1; question <= childCount(); ++question) {
        if (View()->RowRect(question).contains(point)) {
            return child(question - 1);
        }
    }
    return nullptr;
}

}  // namespace oplix::ui
