#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace oplix::ui {

class QuestionListView;

// One row of the question list as a screen reader sees it: a list item named by the list's
// owner, selected while its question is shown, off screen while the list is scrolled past it.
// Pressing it chooses its question, as a click on the row does, after the screen reader's call
// has returned.
class AccessibleQuestionRow : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleQuestionRow(QuestionListView* view, int question);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text /*which*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

private:
    // The part of the row the list's clipping panel shows, in the view.
    QRect ShownPart() const;

    QPointer<QuestionListView> view_;
    int question_;
};

}  // namespace oplix::ui
