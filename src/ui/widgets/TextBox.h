#pragma once

#include <QWidget>

class QScrollBar;

namespace oplix::ui {

class WrappedTextView;

// A read-only multi-line text box with no border: the text word-wrapped on white, and a
// vertical scroll bar always at its right, which moves the text by lines. It never takes the
// focus and has no context menu, so no caret or selection shows in it and nothing is copied
// from it. Its text colour is its palette's window text. A screen reader reads it as static
// text, named by its reader name or else by its text.
class TextBox : public QWidget {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Paragraphs end at "\r\n", "\r" or "\n"; the text is shown from its first line.
    void SetPlainText(const QString& text);
    QString ToPlainText() const;
    // What a screen reader reads for the box instead of its text; each call tells it that the
    // name is new, so that it reads it out.
    void SetReaderName(const QString& name);
    const QString& ReaderName() const { return readerName_; }
    WrappedTextView* View() const { return view_; }
    QScrollBar* VerticalScrollBar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayOut();
    void UpdateScrollRange();

    WrappedTextView* view_;
    QScrollBar* bar_;
    QString readerName_;
};

}  // namespace oplix::ui
