#pragma once

#include <QObject>

class QWidget;

namespace oplix::ui {

// Installed once on the application. When one of the program's windows closes and leaves no
// window of the program with the keyboard (there is no window manager to hand it on), the
// modal window still open gets it, or else the main window: a pupil who uses only the keyboard
// goes on where he was.
class ActiveWindowKeeper : public QObject {
    Q_OBJECT
public:
    ActiveWindowKeeper(QObject* parent, QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HandKeyboardOn();

    QWidget* mainWindow_;
};

}  // namespace oplix::ui
