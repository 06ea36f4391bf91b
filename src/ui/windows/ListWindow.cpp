/*
 * Base for the modal list choice windows. The constructor applies a ListWindowLook. Subclasses
 * then build their lists and call PutAcceptAndCancel and SetKeyboardSides. Open runs the
 * subclass's Prepare, then the dialog's own loop, and starts the test only after that loop has
 * returned. Every key goes through HandleKey, whether it reaches the window itself or one of its
 * lists through the event filter. Enter and the arrows therefore work whichever list has focus,
 * and any other key is offered to the subclass's HandleWindowKey.
 */
#include "ui/windows/ListWindow.h"

#include <QKeyEvent>
#include <algorithm>

namespace oplix::ui {

ListWindow::ListWindow(ListWindowServices services, const ListWindowLook& look, QWidget* parent)
    : SkinnedWindow(WindowKind::Dialog, parent),
      services_(std::move(services)),
      startsTest_(look.startsTest) {
    setObjectName(QString::fromLatin1(look.name));
    setWindowTitle(QString::fromUtf8(look.title));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(look.size);
    SetPlacement(services_.origin);
    SetOffsetFromPanel(look.offsetFromPanel);
    SetBackground(look.backgroundName, look.background);
}

void ListWindow::PutAcceptAndCancel(QPoint acceptAt) {
    auto* accept = PutClickArea(this, "LWprowadz", QRect(acceptAt, QSize(89, 24)));
    accept->setAccessibleName(QStringLiteral("Wprowadź"));
    connect(accept, &ClickArea::clicked, this, [this] { Accept(); });
    auto* cancel = PutClickArea(this, "LAnuluj", QRect(acceptAt + QPoint(0, 36), QSize(89, 24)));
    cancel->setAccessibleName(QStringLiteral("Anuluj"));
    connect(cancel, &ClickArea::clicked, this, [this] { Cancel(); });
}

void ListWindow::Open() {
    // Short-circuit order: exec() is never reached when Prepare fails, and startTest runs only
    // after exec() has returned, with the window already closed.
    if (Prepare() && exec() == QDialog::Accepted && startsTest_) {
        services_.startTest();
    }
}

void ListWindow::SetKeyboardSides(std::vector<QWidget*> sides) {
    sides_ = std::move(sides);
    for (QWidget* side : sides_) {
        // The filter sees a list's keys before the list acts on them, so Left, Right and Enter
        // reach HandleKey instead of moving inside the list.
        side->installEventFilter(this);
    }
}

void ListWindow::ResetOnShow() {
    PlaceFromPanel();
    if (!sides_.empty()) {
        sides_.front()->setFocus(Qt::OtherFocusReason);
    }
}

// Keys reach the list that has the keyboard first; the window's own are taken there.
bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the list from also handling a key the window has taken.
    if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return SkinnedWindow::eventFilter(watched, event);
}

void ListWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(*event)) {
        SkinnedWindow::keyPressEvent(event);
    }
}

bool ListWindow::HandleKey(const QKeyEvent& key) {
    // The keypad flag is ignored, so the keypad's Enter and arrows count. A key held with Ctrl or
    // any other modifier skips straight to HandleWindowKey.
    if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (key.key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Accept();
                return true;
            case Qt::Key_Left:
                MoveKeyboard(-1);
                return true;
            case Qt::Key_Right:
                MoveKeyboard(1);
                return true;
            default:
                break;
        }
    }
    return HandleWindowKey(key);
}

void ListWindow::MoveKeyboard(int step) {
    if (sides_.empty()) {
        return;
    }
    const auto inUse = std::find_if(sides_.begin(), sides_.end(),
                                    [](const QWidget* side) { return side->hasFocus(); });
    // When no list has focus, the move counts from the first one, so Right gives focus to the
    // second.
    const int from = inUse == sides_.end() ? 0 : static_cast<int>(inUse - sides_.begin());
    // There is no wrap-around. With three lists and the third focused, Right gives clamp(3, 0, 2)
    // = 2 and focus stays where it is.
    const int to = std::clamp(from + step, 0, static_cast<int>(sides_.size()) - 1);
    sides_[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
}

}  // namespace oplix::ui
