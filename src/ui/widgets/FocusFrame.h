#pragma once

#include <QRect>
#include <QWidget>

namespace oplix::ui {

enum class FocusFrameLine {
    Solid,   // around the list that has the keyboard
    Dotted,  // around the row a keyboard cursor stands on
};

// A frame drawn around a rectangle of its parent while `target` has the keyboard, so the pupil
// sees where his keys go. It paints only its border and lets every mouse event through.
class FocusFrame : public QWidget {
    Q_OBJECT

public:
    FocusFrame(QWidget* parent, QWidget* target, const QRect& around, FocusFrameLine line);

    // Frames another rectangle of the parent.
    void SetAround(const QRect& around);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* target_;
    FocusFrameLine line_;
};

}  // namespace oplix::ui
