#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

namespace oplix::ui {

// The picture list of every question inside its clipping panel, painted where it shows; a
// press reports its row's y in the picture. A screen reader sees a list of one item a listed
// question: the item's name, whether it is the question shown, and pressing it (which chooses
// the question) come from the owner. Questions are numbered from 1.
class QuestionListView : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;

    // What the owner tells a screen reader of the rows, and what choosing one does.
    struct Rows {
        std::function<int()> count;
        std::function<QString(int question)> name;
        std::function<bool(int question)> current;
        std::function<void(int question)> choose;
    };

    QuestionListView(QWidget* parent, QSize size, int rowHeight, Painter paint,
                     std::function<void(int)> pressedAt, Rows rows);

    int RowCount() const { return rows_.count(); }
    QString RowName(int question) const { return rows_.name(question); }
    bool IsCurrentRow(int question) const { return rows_.current(question); }
    void ChooseRow(int question) { rows_.choose(question); }
    // The row's rectangle in the view.
    QRect RowRect(int question) const;
    // Tells a screen reader that the row's name changed.
    void RowChanged(int question);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int rowHeight_;
    Painter paint_;
    std::function<void(int)> pressedAt_;
    Rows rows_;
};

}  // namespace oplix::ui
