/*
 * Draws the core ListTree model onto the tall canvas held by a TreeSurface and keeps a
 * RAMScrollBar in step with it. LoadTree binds the surface, bar and bar panel of the window being
 * opened, loads the model, then draws and sets up the bar. Later clicks and toggles go to the
 * model first and redraw only when it reports a change. Scrolling never redraws: the whole surface
 * is moved up inside its viewport by whole rows, and the model is told its new first row.
 * ToggleSelected, ScrollTree and DrawTree do nothing until a surface is bound.
 */
#include "ui/windows/ListTreeView.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/RAMScrollBar.h"
#include "ui/widgets/SkinFont.h"
#include "ui/widgets/SkinPicture.h"

namespace oplix::ui {

TreeSurface::TreeSurface(QWidget* viewport) : QWidget(viewport), canvas_(ScreenCanvas(kSize)) {
    setObjectName(QStringLiteral("ImDrzewo"));
    setGeometry(QRect(QPoint(0, 0), kSize));
    // paintEvent covers the whole surface with the canvas, so Qt need not clear behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // White from the start, so a paint before the first DrawTree shows no stray pixels.
    canvas_.fill(Qt::white);
}

void TreeSurface::paintEvent(QPaintEvent* event) {
    // Drawn whole and clipped to the event's area: at a larger view the canvas's pixels are
    // the screen's, not the surface's.
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), canvas_);
}

void TreeSurface::mousePressEvent(QMouseEvent* event) {
    // The surface itself is moved rather than scrolled, so `y` is measured on the whole tree, rows
    // scrolled out of view included.
    emit pressed(event->position().toPoint().y());
}

void TreeSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so the
    // press is emitted too and the second click selects as the first did.
    emit doubleClicked();
    emit pressed(event->position().toPoint().y());
}

ListTreeView::ListTreeView()
    : right_(LoadSkinPicture(SkinPictureId::Right)), left_(LoadSkinPicture(SkinPictureId::Left)) {}

bool ListTreeView::LoadTree(const std::vector<std::string>& lines, TreeSurface* surface,
                            QWidget* viewport, RAMScrollBar* bar, QWidget* barPanel) {
    surface_ = surface;
    bar_ = bar;
    barPanel_ = barPanel;
    // The model is given the viewport's height so it knows how many rows are in view. The result
    // is kept but drawing goes on, so the entries read before a bad line still appear.
    const bool loaded = model_.Load(lines, viewport->height());
    // Back to the top, so that a scroll left over from the previous window does not carry over.
    surface_->move(0, 0);
    DrawTree();
    SetUpBar();
    return loaded;
}

void ListTreeView::ClickTree(int y) {
    if (model_.Click(y)) {
        DrawTree();
    }
}

bool ListTreeView::TakeChosenTest(const std::string& listPath, CurrentChoice& choice) const {
    return model_.TakeChosenTest(listPath, choice);
}

void ListTreeView::ToggleSelected() {
    if (surface_ == nullptr) {
        return;
    }
    // A toggle can change how many rows there are, so the bar is set up again after the redraw.
    if (model_.Toggle()) {
        DrawTree();
        SetUpBar();
    }
    if (!barPanel_->isHidden()) {
        PlaceSurface(bar_->Position());
    }
}

void ListTreeView::ScrollTree(int position) {
    if (surface_ != nullptr) {
        PlaceSurface(position);
    }
}

void ListTreeView::PlaceSurface(int position) {
    // Moving up by whole rows: at position 3 the surface's top sits three row heights above the
    // viewport's.
    surface_->move(0, -::oplix::ListTree::kRowHeight * position);
    model_.Scroll(position);
}

void ListTreeView::DrawTree() {
    if (surface_ == nullptr) {
        return;
    }
    QImage& canvas = surface_->Canvas();
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    SmoothAtLargerView(painter);
    QFont font = SkinFont(8);
    for (const TreeRow& row : model_.Rows(TreeSurface::kSize.height())) {
        // Each row names its entry by index into Entries().
        const TreeEntry& entry = model_.Entries()[static_cast<std::size_t>(row.entry)];
        font.setUnderline(row.style.underlined);
        painter.setFont(font);
        painter.setPen(QColor(row.style.red, row.style.green, row.style.blue));
        if (row.arrow != TreeArrow::None) {
            painter.drawImage(QPoint(row.arrowX, row.top),
                              row.arrow == TreeArrow::Left ? left_ : right_);
        }
        // The text box runs from the row's text start to the canvas's right edge and is one row
        // high, so a long line is cut off rather than wrapped.
        painter.drawText(QRect(row.textX, row.top, TreeSurface::kSize.width() - row.textX,
                               ::oplix::ListTree::kRowHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(entry.text));
    }
    // The canvas was painted outside paintEvent, so the surface must be told to repaint.
    surface_->update();
}

// With every row in view the bar goes and the surface returns to the top.
void ListTreeView::SetUpBar() {
    const TreeBarSetup setup = model_.Bar();
    if (!setup.shown) {
        barPanel_->hide();
        // This also resets the model's scroll to 0.
        PlaceSurface(0);
        return;
    }
    bar_->SetMax(setup.max);
    bar_->SetLargeChange(setup.largeChange);
    bar_->SetSmallChange(setup.smallChange);
    bar_->SetSmallChangeMax(setup.smallChangeMax);
    bar_->SetPosition(setup.position);
    barPanel_->show();
    // The surface follows what the bar reports, so that the bar and the surface agree.
    PlaceSurface(bar_->Position());
}

}  // namespace oplix::ui
