#pragma once

#include <QAccessibleWidget>

namespace oplix::ui {

class TextBox;

// A text box as a screen reader sees it: a piece of static text named by its reader name when
// it has one, else by its text; its value is its text.
class AccessibleTextBox : public QAccessibleWidget {
public:
    explicit AccessibleTextBox(TextBox* box);

    QString text(QAccessible::Text which) const override;
};

}  // namespace oplix::ui
