/*
 * Answers a screen reader's text queries for a TextBox from its current plain text and reader
 * name.
 */
#include "ui/widgets/AccessibleTextBox.h"

#include "ui/widgets/TextBox.h"

namespace oplix::ui {

AccessibleTextBox::AccessibleTextBox(TextBox* box)
    : QAccessibleWidget(box, QAccessible::StaticText) {}

QString AccessibleTextBox::text(QAccessible::Text which) const {
    const auto* box = static_cast<const TextBox*>(widget());
    // The value is always the plain text. The name falls back to that text when the reader name is
    // empty, and other kinds of text go to the base class.
    if (which == QAccessible::Value ||
        (which == QAccessible::Name && box->ReaderName().isEmpty())) {
        return box->ToPlainText();
    }
    if (which == QAccessible::Name) {
        return box->ReaderName();
    }
    return QAccessibleWidget::text(which);
}

}  // namespace oplix::ui
