/*
 * Each row of the question list is a list item for screen readers, read live from the
 * QuestionListView through a guarded pointer and a 1-based question number. Name, selection,
 * bounds and visibility are all asked of the view on each call, so a row whose question has gone
 * reports itself invalid. Its one action, press, chooses the question on a later turn of the event
 * loop.
 */
#include "ui/main/AccessibleQuestionRow.h"

#include <QTimer>
#include <QWidget>

#include "ui/main/QuestionListView.h"

namespace oplix::ui {

AccessibleQuestionRow::AccessibleQuestionRow(QuestionListView* view, int question)
    : view_(view), question_(question) {}

bool AccessibleQuestionRow::isValid() const {
    // Questions are numbered from 1; a view that has been destroyed, or a list that has shrunk
    // below this row, makes the row invalid.
    return view_ != nullptr && question_ >= 1 && question_ <= view_->RowCount();
}

QWindow* AccessibleQuestionRow::window() const {
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleQuestionRow::parent() const {
    return QAccessible::queryAccessibleInterface(view_.data());
}

QString AccessibleQuestionRow::text(QAccessible::Text which) const {
    // Only the name is given; every other text kind is empty.
    return which == QAccessible::Name && isValid() ? view_->RowName(question_) : QString();
}

// Expects a live view; state() calls it only after isValid().
QRect AccessibleQuestionRow::ShownPart() const {
    const QRect row = view_->RowRect(question_);
    const QWidget* clip = view_->parentWidget();
    if (clip == nullptr) {
        return row;
    }
    // The clipping parent's rectangle is taken into the view's coordinates. Example: with the view
    // scrolled 100 up inside its parent, the parent's origin maps to (0,100), so a row at y 40, 20
    // high, intersects to nothing and the row counts as off screen.
    return row.intersected(QRect(view_->mapFrom(clip, QPoint(0, 0)), clip->size()));
}

QRect AccessibleQuestionRow::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect row = view_->RowRect(question_);
    // Global coordinates of the whole row, unclipped; the clipped part only decides the offscreen
    // flag.
    return QRect(view_->mapToGlobal(row.topLeft()), row.size());
}

QAccessible::State AccessibleQuestionRow::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = view_->IsCurrentRow(question_);
    state.invisible = !view_->isVisible();
    state.offscreen = ShownPart().isEmpty();
    return state;
}

void* AccessibleQuestionRow::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList AccessibleQuestionRow::actionNames() const {
    return {pressAction()};
}

void AccessibleQuestionRow::doAction(const QString& actionName) {
    if (actionName != pressAction() || !isValid() || !view_->isVisible()) {
        return;
    }
    QPointer<QuestionListView> view = view_;
    const int question = question_;
    // The view and number are copied into the lambda so that the choice runs after the screen
    // reader's call has returned. A view gone by then is skipped, and the timer, bound to the
    // view, is dropped with it.
    QTimer::singleShot(0, view, [view, question] {
        if (view != nullptr) {
            view->ChooseRow(question);
        }
    });
}

}  // namespace oplix::ui
