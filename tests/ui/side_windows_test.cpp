// The question text and picture windows beside the test panel, fed from a real test archive:
// the picture window's states and sizes, the text window's font tools, scroll bar and height
// grip with its dotted frame, the copies to the clipboard, and both windows driven by a
// test session.
#include <QClipboard>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "storage/BmpWriter.h"
#include "storage/Cp1250.h"
#include "storage/GifWriter.h"
#include "storage/UPak.h"
#include "storage/VfsPAK.h"
#include "testing/TestSession.h"
#include "ui/main/QtMinuteTimer.h"
#include "ui/main/TestPanel.h"
#include "ui/widgets/DotFrame.h"
#include "ui/widgets/RAMScrollBar.h"
#include "ui/widgets/SkinFont.h"
#include "ui/widgets/WrappedTextView.h"
#include "ui/windows/QuestionPictureWindow.h"
#include "ui/windows/QuestionTextWindow.h"
#include "ui_test_support.h"

using namespace oplix;
using namespace oplix::ui;
using namespace oplix::ui_testing;

using PictureState = QuestionPictureWindow::State;
// Registers the picture window's State with Qt's meta-type system so a QVariant can carry it.
Q_DECLARE_METATYPE(oplix::ui::QuestionPictureWindow::State)

namespace {

// Top-left corner of the main panel; the placement callbacks in ShownWindows return it, and the
// expected window positions are offsets from it, e.g. the text window at (40 + 250, 30 + 55) =
// (290, 85).
constexpr QPoint kPanelOrigin{40, 30};
// Height of the text area in an unfolded text window: 250 px in all, less 65 px of frame, which is
// 185 px; gripSetsHeightWithDottedFrame checks the same 65 px difference at other heights.
constexpr int kTextPanelHeight = 250 - 65;

// Every pixel differs from its neighbours across the whole width, so that any part of the
// picture can be told from any other.
Rgb PixelOf(int x, int y) {
    // Red is x mod 256 and green is y mod 256, and blue names the 256-column band x lies in, so
    // columns 256 apart still differ: x = 650, y = 10 gives (138, 10, 2 * 60 + 20 = 140).
    return Rgb{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
               static_cast<std::uint8_t>(x / 256 * 60 + 20)};
}

// Fills a 24-bit bitmap row by row, writing each pixel's bytes in r, g, b order, then encodes it
// as BMP; QtPixelOf expects these colours back after decoding.
Bytes PictureFile(int width, int height) {
    Result<Bitmap> picture = Bitmap::Create(width, height, PixelFormat::Rgb24);
    for (int y = 0; y < height; ++y) {
        std::span<std::uint8_t> row = picture->Row(y);
        for (int x = 0; x < width; ++x) {
            const Rgb colour = PixelOf(x, y);
            row[3 * x] = colour.r;
            row[3 * x + 1] = colour.g;
            row[3 * x + 2] = colour.b;
        }
    }
    return *WriteBmp(*picture);
}

// Two colours, neither of them in the other pictures.
Bytes TwoColourGif() {
    // An 8x8 indexed picture with a two-entry palette where index 1 is set along the diagonal, so
    // (3, 3) carries the second colour, (0, 250, 250), which pictureAfterAGifKeepsItsOwnColours
    // reads.
    Result<Bitmap> picture = Bitmap::Create(8, 8, PixelFormat::Indexed8);
    picture->SetPalette({Rgb{250, 0, 250}, Rgb{0, 250, 250}});
    for (int y = 0; y < 8; ++y) {
        picture->Row(y)[static_cast<std::size_t>(y)] = 1;
    }
    return *WriteGif(*picture);
}

// PixelOf as a QRgb, for comparing against grabbed, decoded or copied images.
QRgb QtPixelOf(int x, int y) {
    const Rgb colour = PixelOf(x, y);
    return qRgb(colour.r, colour.g, colour.b);
}

// Joins the lines with CRLF and converts the UTF-8 text to Cp1250 bytes, so the archive stores
// text in that code page; the text window is expected to give back the lines joined with a single
// newline.
Bytes TextFile(const QStringList& lines) {
    const std::string text = Utf8ToCp1250(lines.join(QStringLiteral("\r\n")).toStdString());
    return Bytes(text.begin(), text.end());
}

// Member name for a picture size, e.g. 800x300 gives "P800x300.BMP"; the same string serves as the
// archive member and as the expected LoadedName.
QString PictureName(QSize size) {
    return QStringLiteral("P%1x%2.BMP").arg(size.width()).arg(size.height());
}

// Non-ASCII Polish letters and an empty middle line, so both the code-page round trip and a blank
// line are checked.
const QStringList kPolishText{QStringLiteral("Zażółć gęślą jaźń."), QString(),
                              QStringLiteral("Trójkąt ma trzy boki.")};

// Short lines, each on a line of its own.
QStringList NumberedLines(int count) {
    // Lines "Wiersz 1" to "Wiersz count", each short enough never to wrap.
    QStringList lines;
    for (int line = 1; line <= count; ++line) {
        lines.push_back(QStringLiteral("Wiersz %1").arg(line));
    }
    return lines;
}

// 120 words joined by single spaces, long enough to wrap into many lines in the text window.
QString LongParagraph() {
    QStringList words;
    for (int word = 1; word <= 120; ++word) {
        words.push_back(QStringLiteral("słowo%1").arg(word));
    }
    return words.join(QLatin1Char(' '));
}

// One archive for all tests, written by the core's test writer with the members below.
class Archive {
public:
    // The function-local static is built on the first call, so the archive is written once per run
    // and every test reads the same one.
    static const TVfsPAK& Open() {
        static Archive archive;
        return archive.archive_;
    }
    static const std::string& Path() {
        // Ensures the constructor has run and set path_ before it is read.
        Open();
        return path_;
    }

    static const QList<QSize>& PictureSizes() {
        // One size for each capping case in pictureStatesHaveTheirSizes_data: wider than 600,
        // small, both capped, only wider, only taller.
        static const QList<QSize> sizes{{800, 300}, {100, 50}, {700, 700}, {300, 100}, {30, 700}};
        return sizes;
    }

private:
    // Writes one BMP per listed size, three text members, a member too short to decode and a GIF;
    // then a three-question test in which questions 1 and 3 use the 800x300 picture and question 1
    // also uses Dlugi.txt, while question 2 is given no members here, which
    // sessionDrivesBothWindows relies on.
    Archive() {
        std::vector<TestMember> members;
        for (const QSize size : PictureSizes()) {
            members.push_back(
                {PictureName(size).toStdString(), PictureFile(size.width(), size.height())});
        }
        members.push_back({"Polski.txt", TextFile(kPolishText)});
        members.push_back({"Krotki.txt", TextFile(NumberedLines(3))});
        members.push_back({"Dlugi.txt", TextFile({LongParagraph(), LongParagraph()})});
        members.push_back({"Zepsuty.jpg", Bytes{0xFF, 0xD8, 0x00, 0x01}});
        members.push_back({"Dwa.gif", TwoColourGif()});
        TestDocument test = SmallTest(3, 3);
        test.At(1).textMember = "Dlugi.txt";
        test.At(1).pictureMember = PictureName({800, 300}).toStdString();
        test.At(3).pictureMember = test.At(1).pictureMember;
        // The archive is placed inside the temporary folder, which lives as long as the static
        // Archive.
        path_ = folder_.filePath(QStringLiteral("obrazki.skt")).toStdString();
        if (!WriteTest40(path_, test, Test40Options{}, members) ||
            !OpenArchiveForReading(path_, archive_)) {
            // Without the archive no test can run, so the whole run stops here.
            qFatal("the test archive could not be written");
        }
    }

    // Declared before archive_, so it is destroyed after it: the reader is gone before the folder
    // and its file are removed.
    QTemporaryDir folder_;
    // Static so Path can hand out a reference; it stays empty until the constructor has run.
    static inline std::string path_;
    TVfsPAK archive_;
};

void WriteLines(const QStringList& lines, const QString& name, QTemporaryDir& folder,
                TVfsPAK& archive) {
    // Writes an archive with a single member "Tekst.txt" into the caller's folder; a failing
    // QVERIFY here returns only from this helper, and the calling test keeps running.
    const std::string path = folder.filePath(name + QStringLiteral(".skt")).toStdString();
    const std::vector<TestMember> members{{"Tekst.txt", TextFile(lines)}};
    QVERIFY(WriteTestArchive(path, members));
    QVERIFY(OpenArchiveForReading(path, archive));
}

// Sends a left-button event with the cursor at a screen position of its own choosing.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint global) {
    // Moves carry no button of their own, and the left button counts as held for every event
    // except the release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The local position is derived from the screen point, so callers work only in screen
    // coordinates.
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QWidget* Control(QWidget* window, const char* name) {
    // Looks up a child by object name; a missing name stops the run with that name rather than
    // dereferencing null later.
    QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("no control %s", name);
    }
    return control;
}

bool Shown(QWidget* window, const char* name) {
    // isVisibleTo answers relative to the window, so the result holds whether or not the window
    // itself is on screen.
    return Control(window, name)->isVisibleTo(window);
}

// Clicks a control the pupil can see; a hidden one cannot be clicked.
bool Click(QWidget* window, const char* name) {
    QWidget* control = Control(window, name);
    // Returning false rather than clicking lets a test assert that a hidden tool cannot be used,
    // as fontToolsStepBetweenEightAndEleven does at the size limit.
    if (!control->isVisibleTo(window)) {
        return false;
    }
    const QPoint centre = control->mapToGlobal(control->rect().center());
    SendMouse(control, QEvent::MouseButtonPress, centre);
    SendMouse(control, QEvent::MouseButtonRelease, centre);
    return true;
}

// Drags a control by `by` on the screen.
void Drag(QWidget* window, const char* name, QPoint by) {
    // A press at the control's centre, one move by the offset, and a release at the same end
    // point.
    QWidget* control = Control(window, name);
    const QPoint start = control->mapToGlobal(control->rect().center());
    SendMouse(control, QEvent::MouseButtonPress, start);
    SendMouse(control, QEvent::MouseMove, start + by);
    SendMouse(control, QEvent::MouseButtonRelease, start + by);
}

int LinesPerPageAt(int fontSize) {
    // Whole lines of the skin font fitting in 185 px; the division drops a partial line, e.g. a 15
    // px line height gives 12.
    return kTextPanelHeight / QFontMetrics(SkinFont(fontSize)).height();
}

struct TextWindowParts {
    // Takes a snapshot: barShown is read once at construction, so tests build a new object after a
    // change that may show or hide the bar; findChild yields null if a name is missing.
    explicit TextWindowParts(QuestionTextWindow& window)
        : view(window.findChild<WrappedTextView*>(QStringLiteral("Mtekst"))),
          bar(window.findChild<RAMScrollBar*>(QStringLiteral("ListwaV"))),
          barShown(Shown(&window, "PPodListwe")) {}
    WrappedTextView* view;
    RAMScrollBar* bar;
    bool barShown;
};

// The windows shown at their places beside a main panel at (40, 30).
struct ShownWindows {
    // Both windows are placed beside the same panel origin and shown empty, which leaves only
    // their 26 px strips.
    ShownWindows() {
        text.SetPlacement([] { return kPanelOrigin; });
        picture.SetPlacement([] { return kPanelOrigin; });
        picture.ShowEmpty();
        text.ShowEmpty();
        // They are mapped from the event loop.
        QCoreApplication::processEvents();
    }
    QuestionTextWindow text;
    QuestionPictureWindow picture;
};

// A session on the archive's test with the real side windows.
struct SessionHarness : SessionRig<QuestionTextWindow, QuestionPictureWindow> {
    // Starts the archive's test in the anonymous mode; Yes is preset as the message-box answer
    // before StartTest, and StartTest's result is returned.
    bool Start() {
        CurrentChoice choice;
        choice.testPath = Archive::Path();
        choice.mode = StartMode::TestFileAnonymously;
        messages.answer = MessageBoxResult::Yes;  // leaving an unfinished test is confirmed
        return session.StartTest(choice);
    }
};

// Lists the visible top-level widgets, so a test can see whether a DotFrame adds a window or
// leaves one behind.
QList<QWidget*> VisibleTopLevels() {
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            shown.push_back(widget);
        }
    }
    return shown;
}

// The handler that was installed before initTestCase; the filter forwards every message it keeps
// to it.
QtMessageHandler testOutput = nullptr;

// The offscreen platform cannot shape or raise windows and says so at every showing.
void QuietAboutPlatformLimits(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    // Drops only messages with this prefix and forwards everything else unchanged.
    if (!message.startsWith(QStringLiteral("This plugin does not support"))) {
        testOutput(type, context, message);
    }
}

}  // namespace

// Each private slot is a test case; the _data slots supply rows to the slot of the same name
// without the suffix.
class SideWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Installed before any test shows a window, so the platform's repeated notices are already
    // filtered.
    void initTestCase() { testOutput = qInstallMessageHandler(QuietAboutPlatformLimits); }
    void windowsShowFoldedAtTheirPlaces();
    void pictureStatesHaveTheirSizes_data();
    void pictureStatesHaveTheirSizes();
    void pictureFrameShowsTopLeftPartAndCopyHoldsWholePicture();
    void pictureAfterAGifKeepsItsOwnColours();
    void foldedPictureUnfoldsToItsZoomAndEmptyOneIgnoresMarks();
    void undecodablePictureShowsNothing();
    void shapesCutTheCorners();
    void fontToolsStepBetweenEightAndEleven();
    void scrollBarFollowsWrappedLines();
    void fontChangeCanBringTheBarAndStartsFromTheTop();
    void barWheelAndTextStayInStep();
    void gripSetsHeightWithDottedFrame_data();
    void gripSetsHeightWithDottedFrame();
    void copiesTextUnchanged();
    void emptyAndCloseThroughTheSessionInterface();
    void titleStripDragsAndKeepsWindowReachable();
    void dotFrameDrawsRingAndErasesIt_data();
    void dotFrameDrawsRingAndErasesIt();
    void dotFrameTracksCursorAndErasesWhenDestroyed();
    void sessionDrivesBothWindows();
    void closingBeforeTheShowingKeepsWindowsHidden();
};

// Shown empty, each window is only its strip: text at the panel origin plus (250, 55), 465x26;
// picture at plus (250, 25), 30 px higher, 365x26.
void SideWindowsTest::windowsShowFoldedAtTheirPlaces() {
    ShownWindows windows;
    QVERIFY(windows.text.isVisible());
    QCOMPARE(windows.text.pos(), kPanelOrigin + QPoint(250, 55));
    QCOMPARE(windows.text.size(), QSize(465, 26));
    QVERIFY(windows.text.StripShown() && !windows.text.BodyShown());
    QVERIFY(windows.picture.isVisible());
    QCOMPARE(windows.picture.pos(), kPanelOrigin + QPoint(250, 25));
    QCOMPARE(windows.picture.size(), QSize(365, 26));
    QCOMPARE(windows.picture.PictureState(), PictureState::Empty);
    QVERIFY(windows.picture.StripShown() && !windows.picture.BodyShown());
}

// Columns: picture size, the part of it shown in the frame, and the enlarged window size. The
// shown part is the picture capped at 600 in each direction, and the enlarged size is at least
// 365x200, else the shown part plus (121, 71): 800x300 gives 600x300 and 721x371, while 30x700
// gives 30x600 and max(151, 365) = 365 by 671.
void SideWindowsTest::pictureStatesHaveTheirSizes_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shownPart");
    QTest::addColumn<QSize>("enlarged");
    QTest::newRow("wider than 600") << QSize(800, 300) << QSize(600, 300) << QSize(721, 371);
    QTest::newRow("small stays at the normal size")
        << QSize(100, 50) << QSize(100, 50) << QSize(365, 200);
    QTest::newRow("both sides capped") << QSize(700, 700) << QSize(600, 600) << QSize(721, 671);
    QTest::newRow("only wider") << QSize(300, 100) << QSize(300, 100) << QSize(421, 200);
    QTest::newRow("only taller") << QSize(30, 700) << QSize(30, 600) << QSize(365, 671);
}

// In Normal the window stays 365x200 whatever the picture, while Img holds the capped part and
// PPodImg is 6 px larger in each direction.
void SideWindowsTest::pictureStatesHaveTheirSizes() {
    QFETCH(QSize, picture);
    QFETCH(QSize, shownPart);
    QFETCH(QSize, enlarged);
    ShownWindows windows;
    QuestionPictureWindow& window = windows.picture;
    window.Load(Archive::Open(), PictureName(picture).toStdString());
    QCOMPARE(window.LoadedName(), PictureName(picture));
    QCOMPARE(window.PictureState(), PictureState::Normal);
    QCOMPARE(window.size(), QSize(365, 200));
    QCOMPARE(window.mask().boundingRect(), QRect(0, 0, 365, 200));
    QCOMPARE(Control(&window, "Img")->size(), shownPart);
    QCOMPARE(Control(&window, "PPodImg")->size(), shownPart + QSize(6, 6));
    QCOMPARE(Control(&window, "PCentrum")->size(), QSize(250, 135));
    QVERIFY(Shown(&window, "PPowieksz") && !Shown(&window, "PZmniejsz"));

    QVERIFY(Click(&window, "ImPowieksz"));
    QCOMPARE(window.PictureState(), PictureState::Enlarged);
    QCOMPARE(window.size(), enlarged);
    QCOMPARE(window.mask().boundingRect(), QRect(QPoint(0, 0), enlarged));
    // PCentrum is the window less (115, 65): 721x371 gives 606x306, the same as PPodImg around a
    // 600x300 part.
    QCOMPARE(Control(&window, "PCentrum")->size(), enlarged - QSize(115, 65));
    // The bottom-right control ends on the window's last pixel, e.g. (720, 370) for 721x371.
    QCOMPARE(Control(&window, "PRightBottom")->geometry().bottomRight(),
             QPoint(enlarged.width() - 1, enlarged.height() - 1));
    QVERIFY(!Shown(&window, "PPowieksz") && Shown(&window, "PZmniejsz"));

    // Shrinking goes back to the fixed normal size, and the enlarge and shrink tools swap back.
    QVERIFY(Click(&window, "ImZmniejsz"));
    QCOMPARE(window.PictureState(), PictureState::Normal);
    QCOMPARE(window.size(), QSize(365, 200));
    QVERIFY(Shown(&window, "PPowieksz") && !Shown(&window, "PZmniejsz"));
}

void SideWindowsTest::pictureFrameShowsTopLeftPartAndCopyHoldsWholePicture() {
    ShownWindows windows;
    QuestionPictureWindow& window = windows.picture;
    window.Load(Archive::Open(), PictureName({800, 300}).toStdString());
    // Enlarged so that Img shows the whole 600x300 part.
    QVERIFY(Click(&window, "ImPowieksz"));
    const QImage shown = Control(&window, "Img")->grab().toImage();
    QCOMPARE(shown.size(), QSize(600, 300));
    for (const QPoint at : {QPoint(0, 0), QPoint(599, 0), QPoint(599, 299), QPoint(300, 150)}) {
        // Each sampled pixel equals the picture's pixel at the same coordinates, so the frame
        // shows the top-left part unscaled.
        QCOMPARE(shown.pixel(at), QtPixelOf(at.x(), at.y()));
    }

    // Cleared first so an image left by an earlier test cannot pass the check.
    QGuiApplication::clipboard()->clear();
    QVERIFY(Click(&window, "LCopyImg"));
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(800, 300));
    // (650, 10) lies outside the shown 600 columns, so the copy must come from the whole picture.
    for (const QPoint at : {QPoint(0, 0), QPoint(650, 10), QPoint(799, 299)}) {
        QCOMPARE(copied.pixel(at), QtPixelOf(at.x(), at.y()));
    }
}

void SideWindowsTest::pictureAfterAGifKeepsItsOwnColours() {
    ShownWindows windows;
    QuestionPictureWindow& window = windows.picture;
    window.Load(Archive::Open(), "Dwa.gif");
    // (3, 3) is on the GIF's diagonal, so it carries the second palette colour.
    QCOMPARE(window.Picture().pixel(3, 3), qRgb(0, 250, 250));
    window.Load(Archive::Open(), PictureName({800, 300}).toStdString());
    // After the two-colour GIF, the BMP must still decode to exactly its own colours, so nothing
    // of the GIF's palette carries over.
    for (const QPoint at : {QPoint(0, 0), QPoint(123, 45), QPoint(799, 299)}) {
        QCOMPARE(window.Picture().pixel(at), QtPixelOf(at.x(), at.y()));
    }
}

void SideWindowsTest::foldedPictureUnfoldsToItsZoomAndEmptyOneIgnoresMarks() {
    ShownWindows windows;
    QuestionPictureWindow& window = windows.picture;
    window.Load(Archive::Open(), PictureName({800, 300}).toStdString());
    // Folding from Normal keeps the 365 px width, and unfolding returns to Normal.
    QVERIFY(Click(&window, "LZwinOkno"));
    QCOMPARE(window.PictureState(), PictureState::Strip);
    QCOMPARE(window.size(), QSize(365, 26));
    QVERIFY(Click(&window, "LRozwinOkno"));
    QCOMPARE(window.PictureState(), PictureState::Normal);

    QVERIFY(Click(&window, "ImPowieksz"));
    // Folding from Enlarged keeps the 721 px width for the strip and its mask, and unfolding
    // restores the enlarged size.
    QVERIFY(Click(&window, "LZwinOkno"));
    QCOMPARE(window.PictureState(), PictureState::Strip);
    QCOMPARE(window.size(), QSize(721, 26));
    QCOMPARE(window.mask().boundingRect(), QRect(0, 0, 721, 26));
    QVERIFY(window.StripShown());
    QVERIFY(Click(&window, "LRozwinOkno"));
    QCOMPARE(window.PictureState(), PictureState::Enlarged);
    QCOMPARE(window.size(), QSize(721, 371));

    // Called through the QuestionSideView base, the interface the session uses.
    static_cast<QuestionSideView&>(window).Empty();
    QCOMPARE(window.PictureState(), PictureState::Empty);
    QCOMPARE(window.size(), QSize(365, 26));
    QVERIFY(window.LoadedName().isEmpty());
    // The unfold control can still be clicked, but on an empty window it changes nothing and no
    // body appears.
    QVERIFY(Click(&window, "LRozwinOkno"));
    QCOMPARE(window.PictureState(), PictureState::Empty);
    QVERIFY(!window.BodyShown());
}

void SideWindowsTest::undecodablePictureShowsNothing() {
    ShownWindows windows;
    QuestionPictureWindow& window = windows.picture;
    // A valid picture goes first so the check shows that the broken one replaces it.
    window.Load(Archive::Open(), PictureName({100, 50}).toStdString());
    window.Load(Archive::Open(), "Zepsuty.jpg");
    // The state and name follow the new member, but the image area is 0x0 and the enlarge tools
    // are hidden.
    QCOMPARE(window.PictureState(), PictureState::Normal);
    QCOMPARE(window.LoadedName(), QStringLiteral("Zepsuty.jpg"));
    QCOMPARE(Control(&window, "Img")->size(), QSize(0, 0));
    QVERIFY(!Shown(&window, "PPowieksz"));
}

void SideWindowsTest::shapesCutTheCorners() {
    ShownWindows windows;
    // Both windows loaded, so each is unfolded: the text window 465x250, the picture window
    // 365x200.
    windows.text.Load(Archive::Open(), "Krotki.txt");
    windows.picture.Load(Archive::Open(), PictureName({100, 50}).toStdString());
    const QRegion octagon = windows.text.mask();
    const QRegion rounded = windows.picture.mask();
    QCOMPARE(octagon.boundingRect(), QRect(0, 0, 465, 250));
    QCOMPARE(rounded.boundingRect(), QRect(0, 0, 365, 200));
    for (const QPoint corner : {QPoint(0, 0), QPoint(464, 0), QPoint(0, 249), QPoint(464, 249)}) {
        // The failure message gives the corner's x, which tells the corners apart.
        QVERIFY2(!octagon.contains(corner), qPrintable(QString::number(corner.x())));
    }
    // (4, 0) and (0, 4) are inside, so each cut corner takes fewer than 4 px along the edge.
    for (const QPoint inside : {QPoint(4, 0), QPoint(0, 4), QPoint(232, 125), QPoint(460, 0)}) {
        QVERIFY(octagon.contains(inside));
    }
    // Cut straight, the octagon loses (1, 1); the arc of the rounded corner keeps it.
    QVERIFY(!octagon.contains(QPoint(1, 1)));
    QVERIFY(rounded.contains(QPoint(1, 1)));
    // The rounded mask also drops the outer corner pixels but keeps the mid-left and top-centre
    // edge points.
    QVERIFY(!rounded.contains(QPoint(0, 0)) && !rounded.contains(QPoint(364, 199)));
    QVERIFY(rounded.contains(QPoint(0, 100)) && rounded.contains(QPoint(182, 0)));
}

void SideWindowsTest::fontToolsStepBetweenEightAndEleven() {
    ShownWindows windows;
    QuestionTextWindow& window = windows.text;
    window.Load(Archive::Open(), "Dlugi.txt");
    const TextWindowParts parts(window);
    // A fresh load starts at size 9.
    QCOMPARE(window.FontSize(), 9);
    struct Step {
        const char* tool;
        int size;
        bool smallerShown;
        bool largerShown;
    };
    // Each row: the tool clicked, the size that follows, and whether the shrink and enlarge groups
    // are shown; size 11 hides enlarging and 8 hides shrinking, so sizes stay in 8 to 11.
    const Step steps[] = {{"ImZwieksz", 10, true, true},  {"ImZwieksz", 11, true, false},
                          {"ImZmniejsz", 10, true, true}, {"ImZmniejsz", 9, true, true},
                          {"ImZmniejsz", 8, false, true}, {"ImZwieksz", 9, true, true}};
    for (const Step& step : steps) {
        QVERIFY2(Click(&window, step.tool), step.tool);
        QCOMPARE(window.FontSize(), step.size);
        // The view's font must be the skin font at the new size, not just the stored number.
        QCOMPARE(parts.view->font().pointSize(), SkinFont(step.size).pointSize());
        QCOMPARE(Shown(&window, "PZmniejsz"), step.smallerShown);
        QCOMPARE(Shown(&window, "PZwieksz"), step.largerShown);
    }
    // From 9 to 8; the second click fails because the tool is now hidden, and the size stays 8.
    QVERIFY(Click(&window, "ImZmniejsz"));
    QVERIFY(!Click(&window, "ImZmniejsz"));
    QCOMPARE(window.FontSize(), 8);

    // ShowEmpty resets the size to 9, and the next load shows both tools again.
    window.ShowEmpty();
    QCOMPARE(window.FontSize(), 9);
    window.Load(Archive::Open(), "Krotki.txt");
    QCOMPARE(parts.view->font().pointSize(), SkinFont(9).pointSize());
    QVERIFY(Shown(&window, "PZmniejsz") && Shown(&window, "PZwieksz"));
}

void SideWindowsTest::scrollBarFollowsWrappedLines() {
    ShownWindows windows;
    QuestionTextWindow& window = windows.text;
    window.Load(Archive::Open(), "Krotki.txt");
    // Three short lines unfold the window to 465x250 with no scroll bar.
    QCOMPARE(window.size(), QSize(465, 250));
    QVERIFY(window.BodyShown() && !window.StripShown());
    QCOMPARE(window.LinesPerPage(), LinesPerPageAt(9));
    QVERIFY(!TextWindowParts(window).barShown);

    window.Load(Archive::Open(), "Dlugi.txt");
    const TextWindowParts parts(window);
    const QStringList lines = parts.view->Lines();
    QVERIFY2(lines.size() > 2 * 4, "two long paragraphs wrap into many lines");
    const QFontMetrics metrics(parts.view->font());
    QString joined;
    for (const QString& line : lines) {
        // Each wrapped line, without its edge spaces, fits the view's width.
        QVERIFY(metrics.horizontalAdvance(line.trimmed()) <= parts.view->width());
        joined += line;
    }
    // Concatenating the wrapped lines gives back both paragraphs exactly, with nothing added
    // between them.
    QCOMPARE(joined, LongParagraph() + LongParagraph());
    QVERIFY(parts.barShown);
    // The bar runs from 0 to lines minus one page; with a 12-line page, a page click moves 11
    // lines and a small step 10.
    QCOMPARE(parts.bar->Maximum(), lines.size() - LinesPerPageAt(9));
    QCOMPARE(parts.bar->LargeChange(), LinesPerPageAt(9) - 1);
    QCOMPARE(parts.bar->SmallChange(), LinesPerPageAt(9) - 2);
    QCOMPARE(parts.bar->Position(), 0);
}

void SideWindowsTest::fontChangeCanBringTheBarAndStartsFromTheTop() {
    QTemporaryDir folder;
    TVfsPAK archive;
    // Exactly one page of lines at size 9, so no bar is needed.
    WriteLines(NumberedLines(LinesPerPageAt(9)), QStringLiteral("strona"), folder, archive);
    ShownWindows windows;
    QuestionTextWindow& window = windows.text;
    window.Load(archive, "Tekst.txt");
    QVERIFY2(!TextWindowParts(window).barShown, "the text fills the page exactly");
    QVERIFY(Click(&window, "ImZwieksz"));
    // A larger font fits fewer lines, so the same text now overflows.
    QVERIFY(LinesPerPageAt(10) < LinesPerPageAt(9));
    const TextWindowParts larger(window);
    QVERIFY(larger.barShown);
    // The bar's maximum is the number of lines pushed off the page.
    QCOMPARE(larger.bar->Maximum(), LinesPerPageAt(9) - LinesPerPageAt(10));

    // Scrolled one line down, then another font step must bring both the view and the bar back to
    // the top.
    larger.bar->SetPosition(1);
    QCOMPARE(larger.view->FirstVisibleLine(), 1);
    QVERIFY(Click(&window, "ImZwieksz"));
    QCOMPARE(larger.view->FirstVisibleLine(), 0);
    QCOMPARE(larger.bar->Position(), 0);
}

void SideWindowsTest::barWheelAndTextStayInStep() {
    ShownWindows windows;
    QuestionTextWindow& window = windows.text;
    window.Load(Archive::Open(), "Dlugi.txt");
    const TextWindowParts parts(window);
    // Setting the bar's position moves the view's first line too.
    parts.bar->SetPosition(4);
    QCOMPARE(parts.view->FirstVisibleLine(), 4);
    const QPoint middle = parts.view->rect().center();
    // One wheel notch down (angle delta -120) moves the text 3 lines, from 4 to 7, and the bar
    // follows.
    QWheelEvent down(middle, parts.view->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(parts.view, &down);
    QCOMPARE(parts.view->FirstVisibleLine(), 7);
    QCOMPARE(parts.bar->Position(), 7);
    // A position past the maximum is clamped to the maximum.
    parts.bar->SetPosition(parts.bar->Maximum() + 10);
    QCOMPARE(parts.view->FirstVisibleLine(), parts.bar->Maximum());
}

void SideWindowsTest::gripSetsHeightWithDottedFrame_data() {
    // Columns: how far below the window's top edge the grip is released, and the body height that
    // results; 120 lies below the 250 minimum, so the height stays 250.
    QTest::addColumn<int>("releasedBelowTop");
    QTest::addColumn<int>("height");
    QTest::newRow("taller") << 420 << 420;
    QTest::newRow("less than 250 below the top edge") << 120 << 250;
}

void SideWindowsTest::gripSetsHeightWithDottedFrame() {
    QFETCH(int, releasedBelowTop);
    QFETCH(int, height);
    ShownWindows windows;
    QuestionTextWindow& window = windows.text;
    window.Load(Archive::Open(), "Dlugi.txt");
    // Bar maximum before resizing, for comparison with the new page size.
    const int linesBefore = TextWindowParts(window).bar->Maximum();
    QWidget* grip = Control(&window, "LCiongnijOkno");
    const QPoint top = window.pos();
    const QPoint pressed = grip->mapToGlobal(grip->rect().center());
    SendMouse(grip, QEvent::MouseButtonPress, pressed);
    // Released 7 px to the right of the press and at the row's depth below the top.
    const QPoint released(pressed.x() + 7, top.y() + releasedBelowTop);
    SendMouse(grip, QEvent::MouseMove, released);
    const DotFrame& frame = window.ResizingFrame();
    QVERIFY(frame.IsVisible() && frame.IsTracking());
    // While dragging, the frame spans from the window's top-left to the cursor, and it is a ring,
    // so (10, 10) inside it is not drawn.
    QCOMPARE(frame.DrawnRegion().boundingRect(),
             QRect(top, QSize(released.x() - top.x(), releasedBelowTop)));
    QVERIFY(!frame.DrawnRegion().contains(top + QPoint(10, 10)));
    // The window keeps its size until the button is released.
    QCOMPARE(window.size(), QSize(465, 250));

    SendMouse(grip, QEvent::MouseButtonRelease, released);
    // Releasing hides and erases the frame, then applies the height with the top-left unchanged.
    QVERIFY(!frame.IsVisible());
    QVERIFY(frame.DrawnRegion().isEmpty());
    QCOMPARE(window.BodyHeight(), height);
    QCOMPARE(window.size(), QSize(465, height));
    QCOMPARE(window.pos(), top);
    QCOMPARE(Control(&window, "PPodTxt")->height(), height - 65);
    // The text area is height less 65 px, and the bottom-right control sits at (435, height - 29).
    QCOMPARE(Control(&window, "PRightBottom")->pos(), QPoint(435, height - 29));
    const int linesPerPage = (height - 65) / QFontMetrics(SkinFont(9)).height();
    QCOMPARE(window.LinesPerPage(), linesPerPage);
    // The page size changes the maximum by the difference in lines per page: a 355 px area at a 15
    // px line fits 23 lines instead of 12, so the maximum drops by 11.
    QCOMPARE(TextWindowParts(window).bar->Maximum(),
             linesBefore + LinesPerPageAt(9) - linesPerPage);
}

void SideWindowsTest::copiesTextUnchanged() {
    ShownWindows windows;
    QuestionTextWindow& window = windows.text;
    window.Load(Archive::Open(), "Polski.txt");
    // The CRLF of the file comes back as single newlines, and the Polish letters survive the
    // Cp1250 conversion.
    QCOMPARE(window.ShownText(), kPolishText.join(QLatin1Char('\n')));
    QGuiApplication::clipboard()->clear();
    QVERIFY(Click(&window, "LCopyTekst"));
    // The clipboard gets the text exactly as shown, and copying leaves the shown text as it was.
    QCOMPARE(QGuiApplication::clipboard()->text(), kPolishText.join(QLatin1Char('\n')));
    QCOMPARE(window.ShownText(), kPolishText.join(QLatin1Char('\n')));
}

void SideWindowsTest::emptyAndCloseThroughTheSessionInterface() {
    ShownWindows windows;
    // The base reference calls Load, Empty and Close the way the session does.
    QuestionSideView& text = windows.text;
    text.Load(Archive::Open(), "Krotki.txt");
    QCOMPARE(windows.text.LoadedName(), QStringLiteral("Krotki.txt"));
    // Folding keeps the loaded member, and unfolding shows the same lines again.
    QVERIFY(Click(&windows.text, "LZwinOkno"));
    QCOMPARE(windows.text.size(), QSize(465, 26));
    QCOMPARE(windows.text.LoadedName(), QStringLiteral("Krotki.txt"));
    QVERIFY(Click(&windows.text, "LRozwinOkno"));
    QCOMPARE(windows.text.size(), QSize(465, 250));
    QCOMPARE(windows.text.ShownText(), NumberedLines(3).join(QLatin1Char('\n')));

    // Empty folds the window to its strip, forgets the name and turns the marks off; unfolding is
    // then ignored.
    text.Empty();
    QCOMPARE(windows.text.size(), QSize(465, 26));
    QVERIFY(windows.text.LoadedName().isEmpty());
    QVERIFY(!windows.text.MarksActive());
    QVERIFY(Click(&windows.text, "LRozwinOkno"));
    QVERIFY(!windows.text.BodyShown());

    QuestionSideView& picture = windows.picture;
    picture.Load(Archive::Open(), PictureName({100, 50}).toStdString());
    QCOMPARE(windows.picture.PictureState(), PictureState::Normal);
    // Close hides both windows.
    text.Close();
    picture.Close();
    QVERIFY(!windows.text.isVisible() && !windows.picture.isVisible());
}

void SideWindowsTest::titleStripDragsAndKeepsWindowReachable() {
    ShownWindows windows;
    QuestionTextWindow& window = windows.text;
    const QPoint start = window.pos();
    // A drag on the strip moves the window by the same offset.
    Drag(&window, "LListwaNaListwie", QPoint(30, 40));
    QCOMPARE(window.pos(), start + QPoint(30, 40));

    const QRect screen = window.screen()->availableGeometry();
    // A drag far up-left is clamped: at least 40 px of the window's right side stays on screen,
    // and the top sits on the screen's top edge.
    Drag(&window, "LListwaNaListwie", QPoint(-3000, -3000));
    QVERIFY(window.pos().x() + 465 - 40 >= screen.left() + 40);
    QCOMPARE(window.pos().y(), screen.top());
    // A drag far down-right keeps at least 85 px of the left side within 40 px of the right edge,
    // and the whole 26 px strip on screen.
    Drag(&window, "LListwaNaListwie", QPoint(5000, 5000));
    QVERIFY(window.pos().x() + 85 <= screen.right() - 40);
    QVERIFY(window.pos().y() + 26 <= screen.bottom() + 1);

    // Once loaded, the window is unfolded, and it is dragged by its other top strip.
    window.Load(Archive::Open(), "Krotki.txt");
    const QPoint before = window.pos();
    Drag(&window, "LListwaTop", QPoint(-20, -10));
    QCOMPARE(window.pos(), before + QPoint(-20, -10));
}

void SideWindowsTest::dotFrameDrawsRingAndErasesIt_data() {
    // QRect built from two points does not reorder them, so the swapped rows really pass swapped
    // edges to the frame.
    QTest::addColumn<QRect>("corners");  // left, top, right, bottom as given to the frame
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("drawn");
    // The right and bottom edges are exclusive: left 10 to right 110 draws 100 px, and a single
    // point draws nothing.
    QTest::newRow("in order") << QRect(QPoint(10, 20), QPoint(110, 70)) << 3
                              << QRect(10, 20, 100, 50);
    QTest::newRow("corners swapped")
        << QRect(QPoint(110, 70), QPoint(10, 20)) << 3 << QRect(10, 20, 100, 50);
    QTest::newRow("right left of left")
        << QRect(QPoint(110, 20), QPoint(10, 70)) << 5 << QRect(10, 20, 100, 50);
    QTest::newRow("a single point") << QRect(QPoint(40, 40), QPoint(40, 40)) << 3 << QRect();
}

void SideWindowsTest::dotFrameDrawsRingAndErasesIt() {
    QFETCH(QRect, corners);
    QFETCH(int, width);
    QFETCH(QRect, drawn);
    DotFrame frame;
    // A new frame defaults to (0, 0, 150, 100) with a width of 3.
    QCOMPARE(frame.FrameRect(), (DotRectangle{0, 0, 150, 100}));
    QCOMPARE(frame.Width(), 3);
    frame.SetLeft(corners.left());
    frame.SetTop(corners.top());
    frame.SetRight(corners.right());
    frame.SetBottom(corners.bottom());
    frame.SetWidth(width);
    // Nothing is drawn while the frame is hidden, whatever its edges.
    QVERIFY(frame.DrawnRegion().isEmpty());
    frame.SetVisible(true);
    const QRegion ring = frame.DrawnRegion();
    QCOMPARE(ring.boundingRect(), drawn);
    if (!drawn.isEmpty()) {
        // The pixel width - 1 in from the corner is drawn and the next is not, so the border is
        // exactly `width` thick.
        QVERIFY(ring.contains(drawn.topLeft() + QPoint(width - 1, width - 1)));
        QVERIFY(!ring.contains(drawn.topLeft() + QPoint(width, width)));
        QVERIFY(ring.contains(drawn.bottomRight()));
        QVERIFY(!ring.contains(drawn.center()));
    }
    // Hiding erases what was drawn.
    frame.SetVisible(false);
    QVERIFY(frame.DrawnRegion().isEmpty());
}

void SideWindowsTest::dotFrameTracksCursorAndErasesWhenDestroyed() {
    const QList<QWidget*> before = VisibleTopLevels();
    {
        DotFrame frame;
        // Before BeginTracking, cursor moves leave the default rectangle unchanged.
        frame.TrackCursor({300, 300});
        QCOMPARE(frame.FrameRect(), (DotRectangle{0, 0, 150, 100}));
        frame.BeginTracking({50, 60});
        // Tracking starts with all four edges at the press point: visible, but an empty area.
        QCOMPARE(frame.FrameRect(), (DotRectangle{50, 60, 50, 60}));
        QVERIFY(frame.IsVisible() && frame.DrawnRegion().isEmpty());
        frame.TrackCursor({20, 260});
        // The cursor sets the right and bottom edges, and the drawn area is put in order: x from
        // 20 to 50, y from 60 to 260.
        QCOMPARE(frame.DrawnRegion().boundingRect(), QRect(20, 60, 30, 200));
        frame.SetWidth(1);
        QVERIFY(frame.DrawnRegion().contains(QPoint(20, 60)));
        QVERIFY(!frame.DrawnRegion().contains(QPoint(21, 61)));
        // Ending the track hides and erases the frame and leaves no extra top-level window behind.
        frame.EndTracking();
        QVERIFY(!frame.IsVisible() && frame.DrawnRegion().isEmpty());
        QCOMPARE(VisibleTopLevels(), before);
        frame.TrackCursor({400, 400});
        // Cursor moves after the end no longer change the edge the cursor set.
        QCOMPARE(frame.FrameRect().right, 20);

        frame.SetVisible(true);
        // Showing the frame adds exactly one top-level window, and destroying the frame at the end
        // of the scope takes it away again.
        QCOMPARE(VisibleTopLevels().size(), before.size() + 1);
    }
    QCOMPARE(VisibleTopLevels(), before);
}

void SideWindowsTest::sessionDrivesBothWindows() {
    SessionHarness harness;
    QVERIFY(harness.Start());
    // The windows are shown from the event loop, so the check waits for them.
    QTRY_VERIFY(harness.textWindow.isVisible() && harness.pictureWindow.isVisible());
    QCOMPARE(harness.textWindow.LoadedName(), QStringLiteral("Dlugi.txt"));
    QCOMPARE(harness.pictureWindow.LoadedName(), PictureName({800, 300}));
    QCOMPARE(harness.pictureWindow.Picture().size(), QSize(800, 300));
    QVERIFY(Click(&harness.pictureWindow, "ImPowieksz"));

    // Question 2 has no members: the picture window empties, and the text window folds with its
    // marks off.
    harness.session.SelectQuestion(2);
    QCOMPARE(harness.pictureWindow.PictureState(), PictureState::Empty);
    QCOMPARE(harness.textWindow.size(), QSize(465, 26));
    QVERIFY(!harness.textWindow.MarksActive());

    // Question 3 uses the same picture, but it starts Normal again; the enlargement from question
    // 1 does not carry over.
    harness.session.SelectQuestion(3);
    QCOMPARE(harness.pictureWindow.PictureState(), PictureState::Normal);
    // Leaving the test hides both windows.
    QVERIFY(harness.session.LeaveTest());
    QVERIFY(!harness.textWindow.isVisible() && !harness.pictureWindow.isVisible());
}

// A test that ends before the event loop runs again must not leave its windows appearing later.
void SideWindowsTest::closingBeforeTheShowingKeepsWindowsHidden() {
    QuestionTextWindow text;
    QuestionPictureWindow picture;
    text.ShowEmpty();
    picture.ShowEmpty();
    text.Close();
    picture.Close();
    QCoreApplication::processEvents();
    // Close before the event loop runs must cancel the pending showing.
    QVERIFY(!text.isVisible() && !picture.isVisible());

    // Showing again later still works; the check waits for the event loop to map the window.
    text.ShowEmpty();
    QTRY_VERIFY(text.isVisible());
}

// Creates the application object and runs the private slots in the order they are declared.
QTEST_MAIN(SideWindowsTest)
#include "side_windows_test.moc"
