#pragma once

#include <QAccessible>
#include <QLabel>

namespace oplix::ui {

// A skin picture that acts as a button: hand cursor, a click on it is reported; a double click
// is reported as one click. A screen reader sees a button named by its accessible name (else
// its tool tip), or the check box or radio button its owner makes it, with the checked state
// its owner sets; pressing it clicks it.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QRect& rectangle);

    void SetPicture(const QImage& picture);

    QAccessible::Role AccessibleRole() const { return role_; }
    void SetAccessibleRole(QAccessible::Role role) { role_ = role; }
    bool IsChecked() const { return checked_; }
    // A change is told to a screen reader.
    void SetChecked(bool checked);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool inDoubleClick_ = false;
    QAccessible::Role role_ = QAccessible::Button;
    bool checked_ = false;
};

}  // namespace oplix::ui
