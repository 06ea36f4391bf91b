/*
 * A box that puts a WrappedTextView beside a vertical scroll bar and keeps them in step through
 * signals: the bar's value sets the view's first line, the view reports its first line back to the
 * bar, and wheel steps on the view move the bar. The bar's range and page step are worked out
 * again whenever the text, the size or the font changes.
 */
#include "ui/widgets/TextBox.h"

#include <QEvent>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>

#include "ui/widgets/AccessibleEvents.h"
#include "ui/widgets/AccessibleFactory.h"
#include "ui/widgets/AccessibleTextBox.h"
#include "ui/widgets/WrappedTextView.h"

namespace oplix::ui {
namespace {

// Answers for TextBox objects only; for any other object it gives null.
QAccessibleInterface* AccessibleTextBoxOf(const QString& /*className*/, QObject* object) {
    auto* box = qobject_cast<TextBox*>(object);
    return box != nullptr ? new AccessibleTextBox(box) : nullptr;
}

// "\r\n" is one break, while "\n\r" is two. Example: "a\r\nb\n" gives "a", "b" and a last empty
// paragraph; empty text gives one empty paragraph.
QStringList Paragraphs(const QString& text) {
    QStringList paragraphs;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character != QLatin1Char('\r') && character != QLatin1Char('\n')) {
            continue;
        }
        paragraphs.push_back(text.mid(start, at - start));
        if (character == QLatin1Char('\r') && at + 1 < text.size() &&
            text.at(at + 1) == QLatin1Char('\n')) {
            ++at;
        }
        start = at + 1;
    }
    paragraphs.push_back(text.mid(start));
    return paragraphs;
}

}  // namespace

TextBox::TextBox(QWidget* parent)
    : QWidget(parent), view_(new WrappedTextView(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    bar_->setFocusPolicy(Qt::NoFocus);
    // With no text yet there is nothing to scroll.
    bar_->setRange(0, 0);
    connect(bar_, &QScrollBar::valueChanged, view_, &WrappedTextView::ScrollToLine);
    // The loop between the bar and the view ends because setValue signals only a real change and
    // ScrollToLine returns early on the present line.
    connect(view_, &WrappedTextView::firstVisibleLineChanged, bar_, &QScrollBar::setValue);
    connect(view_, &WrappedTextView::wheelScrolled, bar_,
            [this](int lines) { bar_->setValue(bar_->value() + lines); });
    InstallAccessibleFactory<AccessibleTextBoxOf>();
}

void TextBox::SetPlainText(const QString& text) {
    LayOut();  // a box not shown yet has its size, but not yet the resize event
    // Leaves the bar at 0, which fits any range, before the range below is set for the new lines.
    view_->SetParagraphs(Paragraphs(text));
    UpdateScrollRange();
}

void TextBox::SetReaderName(const QString& name) {
    readerName_ = name;
    // Sent even when the name is unchanged, so that a screen reader reads it again.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    SendAccessibleEvent(event);
}

QString TextBox::ToPlainText() const {
    return view_->Text();
}

void TextBox::resizeEvent(QResizeEvent*) {
    LayOut();
    UpdateScrollRange();
}

void TextBox::LayOut() {
    // The bar keeps its hinted width at the right edge; the view gets the rest, never a negative
    // width.
    const int barWidth = bar_->sizeHint().width();
    bar_->setGeometry(width() - barWidth, 0, barWidth, height());
    view_->setGeometry(0, 0, std::max(0, width() - barWidth), height());
}

void TextBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        // Only the text colour is taken from the box, so the view keeps the white background it
        // set for itself.
        QPalette colours = view_->palette();
        colours.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        view_->setPalette(colours);
    }
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Run after the base handling, once the new font has reached the view and its line height
        // has changed.
        UpdateScrollRange();
    }
}

// The text moves by lines; the last position shows its last full page.
void TextBox::UpdateScrollRange() {
    // Example: view height 100 and line height 16 show 6 lines; 20 lines give a range of 0..14 and
    // a page step of 6. A view lower than one line still counts 1.
    const int linesShown = std::max(1, view_->height() / view_->LineHeight());
    bar_->setRange(0, std::max(0, view_->LineCount() - linesShown));
    bar_->setPageStep(linesShown);
}

}  // namespace oplix::ui
