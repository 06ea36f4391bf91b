#pragma once

#include <QAccessible>
#include <QLabel>

namespace oplix::ui {

// A menu entry's caption drawn over its panel picture: dark grey, white while highlighted,
// with the hand cursor. Tells when the mouse comes over it and when it is clicked. A screen
// reader sees a menu item named by the caption, its spaces made single; pressing it clicks it.
class MenuCaption : public QLabel {
    Q_OBJECT
public:
    MenuCaption(QWidget* parent, const QRect& rectangle, const QString& caption);

    QAccessible::Role AccessibleRole() const { return QAccessible::MenuItem; }

    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return highlighted_; }

signals:
    void clicked();
    void entered();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool highlighted_ = false;
};

}  // namespace oplix::ui
