#include "ui/windows/ListWindow.h"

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
    connect(accept, &ClickArea::clicked, this, [this] { Accept(); });
    auto* cancel = PutClickArea(this, "LAnuluj", QRect(acceptAt + QPoint(0, 36), QSize(89, 24)));
    connect(cancel, &ClickArea::clicked, this, [this] { Cancel(); });
}

void ListWindow::Open() {
    if (Prepare() && exec() == QDialog::Accepted && startsTest_) {
        services_.startTest();
    }
}

}  // namespace oplix::ui
