#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

namespace oplix::ui {

// True for the roles whose control a screen reader reads as checked or not.
inline bool IsCheckRole(QAccessible::Role role) {
    return role == QAccessible::CheckBox || role == QAccessible::RadioButton;
}

// What a screen reader is told of a clickable control (a click area, a picture button, a menu
// caption): the role its owner gave it, its accessible name (else its tool tip) and, as a check
// box or a radio button, whether it is checked. Its one action, pressing (toggling for a check
// box), emits the control's `clicked` as a click of the mouse would, after the screen reader's
// call has returned, so that a modal window the click opens does not hold that call. A hidden
// or disabled control takes no action, as a mouse cannot click it. Roles that are not buttons
// or menu items (a title strip, a background) have no action.
template <typename Clickable>
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(Clickable* clickable) : QAccessibleWidget(clickable) {}

    QAccessible::Role role() const override { return Control()->AccessibleRole(); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if constexpr (requires(const Clickable& control) { control.IsChecked(); }) {
            if (IsCheckRole(role())) {
                state.checkable = true;
                state.checked = Control()->IsChecked();
            }
        }
        return state;
    }

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Name && Control()->accessibleName().isEmpty()) {
            return Control()->toolTip();
        }
        return QAccessibleWidget::text(which);
    }

    QStringList actionNames() const override {
        const QString action = Action();
        return action.isEmpty() ? QStringList() : QStringList{action};
    }

    void doAction(const QString& actionName) override {
        if (actionName != Action() || !Control()->isVisible() || !Control()->isEnabled()) {
            return;
        }
        QPointer<Clickable> control = Control();
        QTimer::singleShot(0, control, [control] {
            if (control != nullptr) {
                emit control->clicked();
            }
        });
    }

    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

private:
    Clickable* Control() const { return static_cast<Clickable*>(widget()); }

    QString Action() const {
        switch (role()) {
            case QAccessible::CheckBox:
                return toggleAction();
            case QAccessible::Button:
            case QAccessible::RadioButton:
            case QAccessible::MenuItem:
                return pressAction();
            default:
                return {};
        }
    }
};

}  // namespace oplix::ui
