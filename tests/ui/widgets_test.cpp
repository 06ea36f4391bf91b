// The skinned scroll bar, the cylinder gauge and the text box, as the windows and the pupil
// use them.
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "ui/widgets/ProgressCyl.h"
#include "ui/widgets/RAMScrollBar.h"
#include "ui/widgets/SkinPicture.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/WrappedTextView.h"

using namespace oplix::ui;

namespace {

// A mouse event with the left button held, also for moves.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A bar beside a list, 16 x 258 like the question list's.
struct Bar {
    // 16 x 258 leaves two 16-pixel arrow squares with a 226-pixel track between them. The default
    // large change of 9 is the one the question-list rows use.
    explicit Bar(int max, int largeChange = 9) {
        bar.resize(16, 258);
        bar.SetMax(max);
        bar.SetLargeChange(largeChange);
    }
    // The step happens on the press, as the held-arrow test shows. The release ends the press, so
    // nothing keeps repeating afterwards.
    void Click(const QRect& part) {
        SendMouse(&bar, QEvent::MouseButtonPress, part.center());
        SendMouse(&bar, QEvent::MouseButtonRelease, part.center());
    }
    RAMScrollBar bar;
};

QColor PixelAt(ProgressCyl& gauge, QPoint at) {
    return gauge.grab().toImage().pixelColor(at);
}

}  // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void sliderLengthFollowsLargeChange_data();
    void sliderLengthFollowsLargeChange();
    void positionStaysInRangeAndChangesAreSignalled();
    void pressesStepByPart_data();
    void pressesStepByPart();
    void heldArrowRepeatsUntilReleased();
    void draggedSliderSetsPositionAndSnapsBackFarAway();
    void gaugeKeepsPositionInRangeAndFillsFromTheBottom();
    void gaugeHintBreaksLines();
    void textBoxSplitsParagraphs_data();
    void textBoxSplitsParagraphs();
    void textBoxScrollsByLines();
    void everySkinPictureLoadsAtItsSize();
};

// The expected lengths fit 226 × the used large change ÷ (max + 1), but never less than 6 pixels.
// For example, 226 × 1 ÷ 2 = 113, and 226 × 9 ÷ 36 = 56.5, expected as 57.
void WidgetsTest::sliderLengthFollowsLargeChange_data() {
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("largeChange");
    QTest::addColumn<int>("usedLargeChange");
    QTest::addColumn<int>("sliderLength");
    // The track is 258 - 2 * 16 = 226 pixels long.
    QTest::newRow("page step above the range") << 1 << 18 << 1 << 113;
    // As in the row above, a large change bigger than the maximum is cut down to it, here from 9
    // to 1, so the slider covers half the track.
    QTest::newRow("question list of 11") << 1 << 9 << 1 << 113;
    QTest::newRow("question list of 45") << 35 << 9 << 9 << 57;
    QTest::newRow("never shorter than 6 pixels") << 300 << 1 << 1 << 6;
    // With nothing to scroll, the used large change is 0 and the slider fills the whole track
    // rather than following the formula.
    QTest::newRow("nothing to scroll") << 0 << 9 << 0 << 226;
}

void WidgetsTest::sliderLengthFollowsLargeChange() {
    QFETCH(int, max);
    QFETCH(int, largeChange);
    QFETCH(int, usedLargeChange);
    QFETCH(int, sliderLength);
    Bar bar(max, largeChange);
    QCOMPARE(bar.bar.TrackRect(), QRect(0, 16, 16, 226));
    QCOMPARE(bar.bar.LargeChange(), usedLargeChange);
    QCOMPARE(bar.bar.SliderRect().height(), sliderLength);
    // At position 0 the slider starts right under the top arrow. At the maximum its last row is
    // the track's last row, and this holds even for max 0.
    QCOMPARE(bar.bar.SliderRect().top(), 16);
    bar.bar.SetPosition(max);
    QCOMPARE(bar.bar.SliderRect().bottom(), bar.bar.TrackRect().bottom());
}

void WidgetsTest::positionStaysInRangeAndChangesAreSignalled() {
    // Positions outside 0..max are clamped, and changed carries the new position only when it
    // moves. So 15 gives 10, the repeated 10 is silent, and −3 gives 0: two signals in all.
    Bar bar(10);
    QSignalSpy changes(&bar.bar, &RAMScrollBar::changed);
    bar.bar.SetPosition(15);
    QCOMPARE(bar.bar.Position(), 10);
    bar.bar.SetPosition(10);  // no change, no signal
    bar.bar.SetPosition(-3);
    QCOMPARE(bar.bar.Position(), 0);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 10);
    QCOMPARE(changes.at(1).at(0).toInt(), 0);

    bar.bar.SetPosition(8);
    changes.clear();
    bar.bar.SetMax(5);  // the position follows the maximum down, silently
    QCOMPARE(bar.bar.Position(), 5);
    QCOMPARE(changes.size(), 0);
}

void WidgetsTest::pressesStepByPart_data() {
    // Every row uses a bar of max 35 and large change 9. Arrows step by 1 and the track by 9,
    // clamped to the range, so 20 − 9 = 11 and 30 + 9 = 39 ends at 35.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("after");
    QTest::newRow("bottom arrow") << 5 << "bottom" << 6;
    QTest::newRow("top arrow") << 5 << "top" << 4;
    QTest::newRow("top arrow at the minimum") << 0 << "top" << 0;
    QTest::newRow("track below the slider") << 5 << "below" << 14;
    QTest::newRow("track above the slider") << 20 << "above" << 11;
    QTest::newRow("track below, near the end") << 30 << "below" << 35;
}

void WidgetsTest::pressesStepByPart() {
    QFETCH(int, start);
    QFETCH(QString, part);
    QFETCH(int, after);
    Bar bar(35);
    bar.bar.SetPosition(start);
    const QRect slider = bar.bar.SliderRect();
    const QRect track = bar.bar.TrackRect();
    QRect pressed;
    if (part == QLatin1String("bottom")) {
        pressed = bar.bar.BottomButtonRect();
    } else if (part == QLatin1String("top")) {
        pressed = bar.bar.TopButtonRect();
    } else if (part == QLatin1String("below")) {
        // QRect's bottom is top + height − 1, so this strip runs from the row after the slider to
        // the track's last row. The click lands at its centre.
        pressed = QRect(0, slider.bottom() + 1, 16, track.bottom() - slider.bottom());
    } else {
        pressed = QRect(0, track.top(), 16, slider.top() - track.top());
    }
    bar.Click(pressed);
    QCOMPARE(bar.bar.Position(), after);
}

// Held, an arrow goes on stepping after a pause; released, it stops.
void WidgetsTest::heldArrowRepeatsUntilReleased() {
    Bar bar(35);
    const QPoint arrow = bar.bar.BottomButtonRect().center();
    SendMouse(&bar.bar, QEvent::MouseButtonPress, arrow);
    QCOMPARE(bar.bar.Position(), 1);
    // Up to 5 seconds are allowed for the delayed repeat to add two more steps to the one the
    // press made.
    QTRY_VERIFY_WITH_TIMEOUT(bar.bar.Position() >= 3, 5000);
    SendMouse(&bar.bar, QEvent::MouseButtonRelease, arrow);
    const int released = bar.bar.Position();
    QTest::qWait(300);
    QCOMPARE(bar.bar.Position(), released);
}

void WidgetsTest::draggedSliderSetsPositionAndSnapsBackFarAway() {
    Bar bar(20);
    bar.bar.SetPosition(4);
    const QPoint grip = bar.bar.SliderRect().center();
    // free is how far the slider can travel: the track less the slider's own length. With max 20,
    // moving free / 2 covers 10 positions, and 4 + 10 = 14.
    const int free = bar.bar.TrackRect().height() - bar.bar.SliderRect().height();
    SendMouse(&bar.bar, QEvent::MouseButtonPress, grip);
    // Half of the free track further down is half of the range further on.
    SendMouse(&bar.bar, QEvent::MouseMove, grip + QPoint(0, free / 2));
    QCOMPARE(bar.bar.Position(), 14);
    // Past the end of the track, still within an inch of the bar.
    SendMouse(&bar.bar, QEvent::MouseMove, grip + QPoint(0, bar.bar.TrackRect().height()));
    QCOMPARE(bar.bar.Position(), 20);
    // logicalDpiX pixels make one inch, so this move puts the pointer more than an inch beyond the
    // bar's 16-pixel width. The position returns to the 4 it had at the press.
    const int inch = bar.bar.logicalDpiX();
    SendMouse(&bar.bar, QEvent::MouseMove, grip + QPoint(16 + inch + 5, free / 2));
    QCOMPARE(bar.bar.Position(), 4);
    // Coming back within reach resumes the drag from the same grip, so the position is 14 again,
    // and the release keeps it.
    SendMouse(&bar.bar, QEvent::MouseMove, grip + QPoint(8, free / 2));
    QCOMPARE(bar.bar.Position(), 14);
    SendMouse(&bar.bar, QEvent::MouseButtonRelease, grip + QPoint(8, free / 2));
    QCOMPARE(bar.bar.Position(), 14);
}

void WidgetsTest::gaugeKeepsPositionInRangeAndFillsFromTheBottom() {
    ProgressCyl gauge;
    // At 12 x 113, a full gauge fills 111 rows, the height less two.
    gauge.resize(12, 113);
    gauge.SetMax(0);  // equal to the minimum: one more
    QCOMPARE(gauge.Maximum(), 1);
    gauge.SetMax(10);
    // 25 is clamped to 10 and −4 to 0, and the filled height follows each time.
    gauge.SetPosition(25);
    QCOMPARE(gauge.Position(), 10);
    QCOMPARE(gauge.FilledHeight(), 111);
    gauge.SetPosition(-4);
    QCOMPARE(gauge.Position(), 0);
    QCOMPARE(gauge.FilledHeight(), 0);

    // Half full: the lower half in the white fore colour, the upper in the olive back colour.
    gauge.SetPosition(5);
    // At position 5, about half of the 111 rows fill from the bottom, so y 100 lies in the filled
    // part and y 10 above it.
    const QPoint lower(5, 100);
    const QPoint upper(5, 10);
    const QColor fore = PixelAt(gauge, lower);
    const QColor back = PixelAt(gauge, upper);
    QVERIFY2(fore.red() > 200 && fore.green() > 200 && fore.blue() > 200, qPrintable(fore.name()));
    QVERIFY2(back.red() > back.blue() + 30 && back.green() > back.blue() + 30,
             qPrintable(back.name()));
    QCOMPARE(PixelAt(gauge, QPoint(0, 50)), ProgressCyl::BorderColor());
    // The cylinder's sides are darker than the line the light falls on.
    QVERIFY(PixelAt(gauge, QPoint(1, 10)).lightness() < back.lightness());
    // When full, the upper point shows the fore colour too, seen here as a blue channel above 200.
    gauge.SetPosition(10);
    QVERIFY(PixelAt(gauge, upper).blue() > 200);
}

void WidgetsTest::gaugeHintBreaksLines() {
    ProgressCyl gauge;
    // A carriage return in the hint becomes a line feed in the tooltip.
    gauge.SetHint(QStringLiteral("Czas pracy: 3 min\rPozostało: 7 min"));
    QCOMPARE(gauge.toolTip(), QStringLiteral("Czas pracy: 3 min\nPozostało: 7 min"));
}

void WidgetsTest::textBoxSplitsParagraphs_data() {
    // CR LF, a lone CR and a lone LF each count as one break, but LF followed by CR is two and
    // leaves an empty paragraph. A trailing break gives an empty last paragraph, and no text is
    // one empty paragraph.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("CR alone") << "a\rb" << QStringList{"a", "b"};
    QTest::newRow("LF alone") << "a\nb" << QStringList{"a", "b"};
    QTest::newRow("empty line between") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("break at the end") << "a\r\n" << QStringList{"a", ""};
    QTest::newRow("no text") << "" << QStringList{""};
}

void WidgetsTest::textBoxSplitsParagraphs() {
    QFETCH(QString, text);
    QFETCH(QStringList, paragraphs);
    TextBox box;
    box.resize(441, 63);
    box.SetPlainText(text);
    QCOMPARE(box.ToPlainText(), paragraphs.join(QLatin1Char('\n')));
}

// The bar's range is the lines the box cannot show; bar, wheel and a new text move the text.
void WidgetsTest::textBoxScrollsByLines() {
    TextBox box;
    box.resize(441, 63);
    QStringList lines;
    for (int line = 1; line <= 20; ++line) {
        lines.push_back(QStringLiteral("wiersz %1").arg(line));
    }
    box.show();
    box.SetPlainText(lines.join(QLatin1Char('\n')));
    QScrollBar* bar = box.VerticalScrollBar();
    // shown is the number of whole lines the view fits; the bar's maximum is the lines left over,
    // 20 − shown.
    const int shown = box.View()->height() / box.View()->LineHeight();
    QVERIFY(shown >= 1 && shown < 20);
    QCOMPARE(bar->maximum(), 20 - shown);
    QCOMPARE(bar->x() + bar->width(), box.width());
    QCOMPARE(box.View()->width(), box.width() - bar->width());

    bar->setValue(2);
    QCOMPARE(box.View()->FirstVisibleLine(), 2);
    // An angle delta of −120 is one wheel notch down. It moves three lines, from 2 to 5, in both
    // bar and view.
    QWheelEvent down(QPointF(10, 10), box.View()->mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.View(), &down);
    QCOMPARE(bar->value(), 5);
    QCOMPARE(box.View()->FirstVisibleLine(), 5);
    // QScrollBar clamps 99 to its maximum, so the view's first line becomes 20 − shown.
    bar->setValue(99);
    QCOMPARE(box.View()->FirstVisibleLine(), 20 - shown);

    // A text that fits sets the maximum and value back to 0 and returns the view to its first
    // line.
    box.SetPlainText(QStringLiteral("krótko"));
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(box.View()->FirstVisibleLine(), 0);
}

void WidgetsTest::everySkinPictureLoadsAtItsSize() {
    for (const SkinPictureEntry& entry : kSkinPictures) {
        const QImage picture = LoadSkinPicture(entry.id);
        // The name is built from pointer and size, so it needs no terminating NUL.
        const QString name = QString::fromLatin1(entry.name.data(), entry.name.size());
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QCOMPARE(picture.size(), QSize(entry.width, entry.height));
    }
}

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
