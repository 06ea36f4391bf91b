/*
 * Widget that draws a tall question list through a paint callback from its owner and reports the y
 * of left-button presses back. Screen readers get a list interface whose rows come from the
 * owner's Rows callbacks.
 */
#include "ui/main/QuestionListView.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/main/AccessibleQuestionList.h"
#include "ui/widgets/AccessibleEvents.h"
#include "ui/widgets/AccessibleFactory.h"

namespace oplix::ui {
namespace {

// Registered as the accessible factory. It answers only for QuestionListView objects and yields
// null for anything else.
QAccessibleInterface* AccessibleListOf(const QString& /*className*/, QObject* object) {
    auto* view = qobject_cast<QuestionListView*>(object);
    return view != nullptr ? new AccessibleQuestionList(view) : nullptr;
}

}  // namespace

QuestionListView::QuestionListView(QWidget* parent, QSize size, int rowHeight, Painter paint,
                                   std::function<void(int)> pressedAt, Rows rows)
    : QWidget(parent),
      rowHeight_(rowHeight),
      paint_(std::move(paint)),
      pressedAt_(std::move(pressedAt)),
      rows_(std::move(rows)) {
    // With opaque painting, the paint callback must cover every pixel of the area it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
    InstallAccessibleFactory<AccessibleListOf>();
}

QRect QuestionListView::RowRect(int question) const {
    // Question n's row starts (n - 1) row heights down and spans the view's whole width.
    return QRect(0, rowHeight_ * (question - 1), width(), rowHeight_);
}

void QuestionListView::RowChanged(int question) {
    // Rows outside 1 to RowCount() have no accessible child, so no event is sent for them.
    if (question < 1 || question > RowCount()) {
        return;
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    // Accessible children are numbered from 0, one below the question number.
    if (QAccessibleInterface* row = list != nullptr ? list->child(question - 1) : nullptr) {
        QAccessibleEvent event(row, QAccessible::NameChanged);
        SendAccessibleEvent(event);
    }
}

void QuestionListView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paint_(painter, event->rect());
}

void QuestionListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Only the y is passed on, in the view's own coordinates, truncated toward zero.
        pressedAt_(static_cast<int>(event->position().y()));
    }
}

}  // namespace oplix::ui
