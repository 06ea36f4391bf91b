// The three list choice windows as a pupil uses them: the class chooser, the pupil list with
// its bar, the tests tree, the labels, the messages, accept and cancel.
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "formats/StudentsListFile.h"
#include "formats/TestsListFile.h"
#include "ui/widgets/ComboBox97.h"
#include "ui/widgets/FocusFrame.h"
#include "ui/widgets/RAMScrollBar.h"
#include "ui/windows/BothListsWindow.h"
#include "ui/windows/ListTreeView.h"
#include "ui/windows/PupilsListWindow.h"
#include "ui/windows/TestsListWindow.h"
#include "ui_test_support.h"

using namespace oplix;
using namespace oplix::ui;
using namespace oplix::ui_testing;

namespace {

// Corner of the main panel handed to every window through Lists::origin; each window opens at this
// point plus its own offset, so the both-lists window is expected at (40 + 173, 30 + 61) = (213,
// 91).
constexpr QPoint kOrigin{40, 30};
// Warning the both-lists window gives when the pupils' file cannot be read; the \r splits the
// box's text into two lines.
constexpr const char* kStudentsUnreadable =
    "Problemy z otwarciem pliku listy uczniów.\rBrak pliku lub plik jest uszkodzony.";
// The pupils list window reports an unreadable pupils' file with this wording instead of
// kStudentsUnreadable, as the data rows of unreadableListKeepsTheWindowClosed expect.
constexpr const char* kStudentsDamaged =
    "Problemy z otwarciem pliku listy uczniów.\rPrawdopodobnie plik jest uszkodzony";
// Used for both the both-lists and the tests-list window when the tests' file cannot be read.
constexpr const char* kTestsUnreadable =
    "Problem z otwarciem pliku listy testów.\rBrak pliku lub plik jest uszkodzony.";

// The texts shown, each checked to be a warning with a single close button.
QStringList CloseWarningTexts(const RecordingMessageBox& messages) {
    QStringList texts;
    for (const testing_fakes::ShownMessage& box : messages.shown) {
        const QString text = QString::fromStdString(box.text);
        // A box that is not a close warning keeps its text but gains a prefix, so a comparison
        // against plain texts fails and prints which box was of the wrong kind.
        const bool warning = box.kind == MessageKind::Close && box.icon == MessageIcon::Warning;
        texts.push_back(warning ? text : QStringLiteral("(not a close warning) ") + text);
    }
    return texts;
}

// Class i has counts[i] pupils; pupil 0 of class 0 is Jan Kowalski.
StudentsList School(const std::vector<int>& counts) {
    // One class per entry of counts, so School({36, 2}) gives a class of 36 pupils and a class of
    // 2.
    StudentsList school;
    school.listType = "Szkoła";
    school.classCount = static_cast<int>(counts.size());
    for (std::size_t c = 0; c < counts.size(); ++c) {
        ClassRecord& record = school.classes.emplace_back();
        // Class c is named "Klasa " followed by c + 4, so classes 0 and 1 become "Klasa 4" and
        // "Klasa 5".
        record.className = "Klasa " + std::to_string(c + 4);
        record.classTime = "0";
        record.pupilCount = counts[c];
        for (int p = 0; p < counts[c]; ++p) {
            // Pupil p of class c is "Imię<p>" "Nazwisko<c>_<p>"; clicking row 1 of class 0
            // therefore chooses Imię1 Nazwisko0_1, the names bothListsAcceptsOnlyPupilAndTest
            // expects.
            record.pupils[static_cast<std::size_t>(p)] = {
                "Imię" + std::to_string(p),
                "Nazwisko" + std::to_string(c) + "_" + std::to_string(p)};
        }
    }
    // The override runs only when class 0 exists and has a pupil, so School({}) and School({0})
    // never write into an empty class.
    if (!counts.empty() && counts[0] > 0) {
        school.classes[0].pupils[0] = {"Jan", "Kowalski"};
    }
    return school;
}

// Row 0: the closed group "Matematyka" of two tests; row 1: the test "Przyroda".
std::vector<std::string> TreeLines() {
    // The four lines Lists writes unless a test passes its own; the expected test paths, such as
    // the folder followed by "/przyroda.skt", come from the path field of the last line.
    return {"1*0*2*0*1*0*Matematyka**", "2*1*0*1*0*0*Ułamki*\\Mat\\ulamki.skt*",
            "3*1*0*1*0*0*Potęgi*\\Mat\\potegi.skt*", "4*0*0*0*1*0*Przyroda*\\przyroda.skt*"};
}

// A group of 20 tests and the test "Ostatni" below it: 2 rows closed, 22 open.
std::vector<std::string> GroupOfTwentyAndATest() {
    // The group line comes first, then 20 test lines numbered 2 to 21, then the last test with
    // number 30.
    std::vector<std::string> lines = {"1*0*20*0*1*0*Grupa**"};
    for (int i = 0; i < 20; ++i) {
        // For i = 0 this builds "2*1*0*1*0*0*Test 0*\\t0.skt*".
        lines.push_back(std::to_string(i + 2) + "*1*0*1*0*0*Test " + std::to_string(i) + "*\\t" +
                        std::to_string(i) + ".skt*");
    }
    lines.push_back("30*0*0*0*1*0*Ostatni*\\ostatni.skt*");
    return lines;
}

// Both lists in a scratch folder, and everything the windows are given.
struct Lists {
    // By default class 0 has 3 pupils and class 1 has 2; both files go into the temporary folder
    // and the settings are pointed at them before any window is made.
    explicit Lists(const std::vector<int>& counts = {3, 2},
                   std::vector<std::string> lines = TreeLines()) {
        settings.scl = folder.filePath(QStringLiteral("Szkola.sku")).toStdString();
        settings.sct = folder.filePath(QStringLiteral("Testy.skg")).toStdString();
        // written ends true only when both writes succeed; the && skips the tests' file once the
        // pupils' file failed, and every test checks written before building windows.
        written = WriteStudentsList40(settings.scl, School(counts), false, false).ok();
        TestsList tests;
        tests.entries = std::move(lines);
        written = written && WriteTestsList40(settings.sct, tests, false, false).ok();
    }

    // The origin and startTest lambdas capture this, so a Lists must outlive every window built
    // from its services, and origin is read each time it is asked for.
    ListWindowServices Services() {
        return ListWindowServices{.settings = settings,
                                  .journal = journal,
                                  .clock = clock,
                                  .messages = messages,
                                  .students = students,
                                  .choice = choice,
                                  .origin = [this] { return origin; },
                                  .startTest = [this] { Started(); }};
    }

    // Called through the services' startTest; it counts starts, keeps a copy of the choice as it
    // was then, since a later cancel clears choice, and notes whether the watched window was still
    // visible.
    void Started() {
        ++starts;
        startedWith = choice;
        windowShownAtStart = window != nullptr && window->isVisible();
    }

    // Folder the lists were written to; expected test paths are built from it.
    std::string Folder() const { return folder.path().toStdString(); }

    QTemporaryDir folder;
    bool written = false;
    FixedClock clock;
    Journal journal{clock};
    RecordingMessageBox messages;
    Settings settings;
    StudentsList students;
    CurrentChoice choice;
    // Number of times a window asked to start a test; tests expect 0 after a cancel or a
    // pupils-only accept and 1 after an accepted test.
    int starts = 0;
    CurrentChoice startedWith;
    QWidget* window = nullptr;  // the window whose test starts
    QPoint origin = kOrigin;    // the main panel's corner
    bool windowShownAtStart = false;
};

// Turns UTF-8 from the choice into a QString so QCOMPARE compares and prints the Polish names as
// text.
QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Searches the whole child tree by object name; gives null when no child has the name or it is not
// of the requested type.
template <typename Control = QWidget>
Control* Find(QWidget* window, const char* name) {
    return window->findChild<Control*>(QString::fromLatin1(name));
}

// A missing label reads "(no label)", so a comparison fails with a message instead of
// dereferencing null.
QString LabelText(QWidget* window, const char* name) {
    QLabel* label = Find<QLabel>(window, name);
    return label != nullptr ? label->text() : QStringLiteral("(no label)");
}

// A failed QVERIFY2 here records the failure and returns from this helper only; the calling test
// goes on.
void Click(QWidget* window, const char* name) {
    QWidget* control = Find(window, name);
    QVERIFY2(control != nullptr, name);
    QTest::mouseClick(control, Qt::LeftButton);
}

// Clicks the list's viewport, which receives the list's mouse events, at the centre of the row's
// rectangle; the row must be below the list's count.
void ClickPupil(QWidget* window, int row) {
    auto* list = Find<QListWidget>(window, "BLista");
    QVERIFY(list != nullptr && row < list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// A press on a row of the tree, as the pupil's mouse makes it.
void PressTreeRow(QWidget* window, int row) {
    // The tree is drawn on this surface, so presses go to it rather than to a row widget.
    auto* surface = Find<TreeSurface>(window, "ImDrzewo");
    QVERIFY(surface != nullptr);
    // Row r is hit at x = 40 and y = kFirstRowTop + kRowHeight * r + 8, past the row's top edge;
    // pressing row 5 of the two-row tree lands below every row.
    const QPoint at(40, ::oplix::ListTree::kFirstRowTop + ::oplix::ListTree::kRowHeight * row + 8);
    // Press and release are sent separately, as the pupil's mouse gives them.
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
}

void DoubleClickTreeRow(QWidget* window, int row) {
    auto* surface = Find<TreeSurface>(window, "ImDrzewo");
    QVERIFY(surface != nullptr);
    // Same point as PressTreeRow, so DoubleClickTreeRow(window, 0) hits the group row that
    // PressTreeRow(window, 0) presses.
    QTest::mouseDClick(
        surface, Qt::LeftButton, {},
        QPoint(40, ::oplix::ListTree::kFirstRowTop + ::oplix::ListTree::kRowHeight * row + 8));
}

// A key as the pupil's keyboard gives it: to the control that has the keyboard.
void PressKey(QKeyCombination key) {
    // The key goes to whichever control has the focus, so keys also check where the window put the
    // keyboard; this needs an active window, as ShowActive gives.
    QWidget* target = QApplication::focusWidget();
    QVERIFY2(target != nullptr, "no control has the keyboard");
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

void PressKeys(const QList<QKeyCombination>& keys) {
    // Keys are sent one at a time in list order, each to the control that has the keyboard at that
    // moment, so an earlier Right changes where later keys go.
    for (const QKeyCombination key : keys) {
        PressKey(key);
    }
}

// Whether a frame shows around the control `name` of the window.
bool FramedAround(QWidget* window, const char* name) {
    // Only visible frames placed directly on the window count, and geometries are compared in the
    // parent's coordinates, which holds for controls placed directly on the window.
    QWidget* control = Find(window, name);
    for (FocusFrame* frame : window->findChildren<FocusFrame*>()) {
        if (frame->parentWidget() == window && frame->isVisible() &&
            frame->geometry().contains(control->geometry())) {
            return true;
        }
    }
    return false;
}

// The dotted cursor on the tree's surface, as a row of the tree.
int TreeCursorRow(QWidget* window) {
    // The cursor is the first visible FocusFrame on the tree surface; none is shown while the tree
    // lacks the keyboard, which gives -1.
    auto* surface = Find<TreeSurface>(window, "ImDrzewo");
    for (FocusFrame* frame : surface->findChildren<FocusFrame*>()) {
        if (frame->isVisible()) {
            // The frame's y is in the surface's own coordinates, and the surface itself moves when
            // scrolled, so the row counts from the top of the tree, not of the view: row 21 stays
            // 21 with the surface at -48.
            return (frame->y() - ::oplix::ListTree::kFirstRowTop) / ::oplix::ListTree::kRowHeight;
        }
    }
    return -1;
}

// isHidden rather than isVisible, so a panel reads as shown before its window is exposed; a
// missing panel counts as hidden.
bool PanelShown(QWidget* window, const char* name) {
    QWidget* panel = Find(window, name);
    return panel != nullptr && !panel->isHidden();
}

// The three windows made as the program makes them: the tests list draws on the tree the
// both-lists window owns.
struct Windows {
    // Members are built in declaration order, so both exists before tests receives both.Tree();
    // declaring tests above both would hand it a tree not yet made.
    explicit Windows(Lists& lists)
        : both(lists.Services()), tests(lists.Services(), both.Tree()), pupils(lists.Services()) {}

    // Any name other than "both" or "tests" gives the pupils window.
    QDialog* ByName(const QString& name) {
        if (name == QLatin1String("both")) {
            return &both;
        }
        return name == QLatin1String("tests") ? static_cast<QDialog*>(&tests) : &pupils;
    }
    // Passes on the window's own Prepare, which is false when its list file cannot be read and
    // then leaves the window unshown.
    bool Prepare(const QString& name) {
        if (name == QLatin1String("both")) {
            return both.Prepare();
        }
        return name == QLatin1String("tests") ? tests.Prepare() : pupils.Prepare();
    }
    // Prepared and shown, or null when the preparing failed.
    QDialog* Show(const QString& name) {
        if (!Prepare(name)) {
            return nullptr;
        }
        QDialog* window = ByName(name);
        // show() rather than the window's modal Open, so the test keeps running and drives the
        // window directly; tests that use Open drive it from WhenModalRuns instead.
        window->show();
        return window;
    }

    BothListsWindow both;
    TestsListWindow tests;
    PupilsListWindow pupils;
};

// Shown and active, as a window the pupil has just opened.
QDialog* ShowActive(Windows& windows, const QString& name) {
    // Keyboard tests need the window active so that a control owns the focus; null when preparing
    // fails or the window does not become active in time.
    QDialog* window = windows.Show(name);
    if (window != nullptr) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            return nullptr;
        }
    }
    return window;
}

}  // namespace

// Drives the real list windows with mouse clicks, keys and scroll bars, and checks their labels,
// the shared choice, the messages shown and the dialog's result.
class ListWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void openingShowsNoChoiceAndStandsBesideTheMainPanel_data();
    void openingShowsNoChoiceAndStandsBesideTheMainPanel();
    void unreadableListKeepsTheWindowClosed_data();
    void unreadableListKeepsTheWindowClosed();
    void bothListsAcceptsOnlyPupilAndTest_data();
    void bothListsAcceptsOnlyPupilAndTest();
    void bothListsStartsTheTestAfterClosing();
    void bothListsCancelClearsTheChoice();
    void testsListStartsAnonymouslyOrCancels();
    void pupilsListAcceptsAChosenPupilOrCancels();
    void pupilListOrderFollowsTheSettingLabelDoesNot_data();
    void pupilListOrderFollowsTheSettingLabelDoesNot();
    void pupilBarAppearsAboveTheRowsInView_data();
    void pupilBarAppearsAboveTheRowsInView();
    void pupilBarAndListMoveTogether();
    void classChangeKeepsTheChosenPupil();
    void windowsFromAMainWindowAtTheEdgeStayInTheWorkArea();
    void classWithoutPupilsOffersNone();
    void treePressesChooseTestsAndGroupsKeepThem();
    void treeDoubleClickOpensGroupAndBarScrollsTheSurface();
    void malformedTreeOpensButOffersNoTest();
    void reopeningForgetsTheEarlierChoice();
    void comboBoxLooksFlatUntilHot();
    void pupilKeysChooseAndClassKeysShowAnotherClass_data();
    void pupilKeysChooseAndClassKeysShowAnotherClass();
    void leftAndRightMoveTheKeyboardAndItsFrame();
    void treeKeysMoveTheCursorAndSpaceActsOnItsRow();
    void treeCursorKeepsItsRowInView();
    void enterAcceptsAndEscapeCancels_data();
    void enterAcceptsAndEscapeCancels();
};

// A null QString marks a label the window does not have and skips its check; the trailing space
// belongs to the expected label text.
void ListWindowsTest::openingShowsNoChoiceAndStandsBesideTheMainPanel_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QString>("pupilLabel");
    QTest::addColumn<QString>("testLabel");
    // The both-lists window stands 173 px right of the panel's corner, the other two 280 px; all
    // three stand 61 px below it.
    QTest::newRow("both lists") << "both" << QPoint(173, 61) << "Wybór osoby: brak wyboru. "
                                << "Wybór testu: brak wyboru. ";
    QTest::newRow("tests list") << "tests" << QPoint(280, 61) << QString()
                                << "Wybór testu: brak wyboru. ";
    QTest::newRow("pupils list") << "pupils" << QPoint(280, 61) << "Nie wybrano żadnej osoby. "
                                 << QString();
}

void ListWindowsTest::openingShowsNoChoiceAndStandsBesideTheMainPanel() {
    QFETCH(QString, window);
    QFETCH(QPoint, offset);
    QFETCH(QString, pupilLabel);
    QFETCH(QString, testLabel);
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* shown = windows.Show(window);
    QVERIFY(shown != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Position is checked right after show, against the origin the services report.
    QCOMPARE(shown->pos(), kOrigin + offset);
    QVERIFY(shown->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(shown->isModal());
    if (!pupilLabel.isNull()) {
        QCOMPARE(LabelText(shown, "LOsoba"), pupilLabel);
        // The first pupil is highlighted, not chosen.
        QCOMPARE(Find<QListWidget>(shown, "BLista")->currentRow(), 0);
        QCOMPARE(lists.choice.pupilIndex, 0);
        QCOMPARE(lists.choice.classIndex, 0);
        QVERIFY(lists.choice.surname.empty());
        // Two classes, from the default counts {3, 2}.
        QCOMPARE(Find<ComboBox97>(shown, "CListaKlas")->count(), 2);
    }
    if (!testLabel.isNull()) {
        QCOMPARE(LabelText(shown, "LTest"), testLabel);
    }
    // Opening with readable lists shows no message.
    QVERIFY(lists.messages.shown.empty());
}

// With the main window dragged to the screen's far corner, each window opens inside the work
// area, where its accept and cancel areas can be reached.
void ListWindowsTest::windowsFromAMainWindowAtTheEdgeStayInTheWorkArea() {
    // availableGeometry leaves out the parts of the screen kept by the desktop's panels, the area
    // the windows must stay inside.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& name :
         {QStringLiteral("both"), QStringLiteral("tests"), QStringLiteral("pupils")}) {
        Lists lists;
        QVERIFY(lists.written);
        // An origin 50 by 30 pixels inside the screen's bottom right corner, so a window placed at
        // origin plus its usual offset would fall off the screen.
        lists.origin = area.bottomRight() - QPoint(50, 30);
        Windows windows(lists);
        QDialog* shown = windows.Show(name);
        QVERIFY(shown != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QVERIFY2(area.contains(shown->frameGeometry()), qPrintable(name));
        // Closed before the loop's next pass, where a new Lists and new windows are built.
        shown->reject();
    }
}

// studentsMissing chooses which of the two files is made unreadable; the both-lists window is
// tried with each.
void ListWindowsTest::unreadableListKeepsTheWindowClosed_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("studentsMissing");
    QTest::addColumn<QString>("message");
    QTest::newRow("both lists without pupils") << "both" << true << kStudentsUnreadable;
    QTest::newRow("both lists without tests") << "both" << false << kTestsUnreadable;
    QTest::newRow("tests list without tests") << "tests" << false << kTestsUnreadable;
    QTest::newRow("pupils list without pupils") << "pupils" << true << kStudentsDamaged;
}

void ListWindowsTest::unreadableListKeepsTheWindowClosed() {
    QFETCH(QString, window);
    QFETCH(bool, studentsMissing);
    QFETCH(QString, message);
    Lists lists;
    QVERIFY(lists.written);
    (studentsMissing ? lists.settings.scl : lists.settings.sct) += ".brak";
    // Earlier choices are set first so the test can see which window clears which of them.
    lists.choice.testName = "dawny test";
    lists.choice.surname = "Dawny";
    Windows windows(lists);
    QVERIFY(!windows.Prepare(window));
    QVERIFY(!windows.ByName(window)->isVisible());
    QCOMPARE(CloseWarningTexts(lists.messages), QStringList{message});
    QCOMPARE(lists.starts, 0);
    // Only the windows with a tests list clear the test's name; the pupils window leaves it.
    if (window != QLatin1String("pupils")) {
        QVERIFY(lists.choice.testName.empty());
    }
    if (window == QLatin1String("both")) {
        QVERIFY(lists.choice.surname.empty());
        // The both-lists window always clears the surname, but sets classIndex to -1 only when the
        // pupils' file is the one missing; with the tests' file missing it stays 0.
        QCOMPARE(lists.choice.classIndex, studentsMissing ? -1 : 0);
    }
}

// All four combinations of pupil and test; only the last may be accepted.
void ListWindowsTest::bothListsAcceptsOnlyPupilAndTest_data() {
    QTest::addColumn<bool>("choosePupil");
    QTest::addColumn<bool>("chooseTest");
    QTest::newRow("nothing") << false << false;
    QTest::newRow("pupil without a test") << true << false;
    QTest::newRow("test without a pupil") << false << true;
    QTest::newRow("pupil and test") << true << true;
}

void ListWindowsTest::bothListsAcceptsOnlyPupilAndTest() {
    QFETCH(bool, choosePupil);
    QFETCH(bool, chooseTest);
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("both"));
    QVERIFY(window != nullptr);
    if (choosePupil) {
        // Row 1 of class 0 is Imię1 Nazwisko0_1.
        ClickPupil(window, 1);
    }
    if (chooseTest) {
        // Row 1 is the test Przyroda; row 0 is the closed group.
        PressTreeRow(window, 1);
    }
    Click(window, "LWprowadz");
    if (choosePupil && chooseTest) {
        QVERIFY(lists.messages.shown.empty());
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(lists.choice.mode, StartMode::PupilAndTestFromLists);
        QCOMPARE(Text(lists.choice.surname), QStringLiteral("Nazwisko0_1"));
        QCOMPARE(Text(lists.choice.firstName), QStringLiteral("Imię1"));
        QCOMPARE(lists.choice.classIndex, 0);
        QCOMPARE(lists.choice.pupilIndex, 1);
        QCOMPARE(Text(lists.choice.testName), QStringLiteral("Przyroda"));
        QCOMPARE(Text(lists.choice.testPath), Text(lists.Folder() + "/przyroda.skt"));
    } else {
        QCOMPARE(CloseWarningTexts(lists.messages),
                 QStringList{QStringLiteral(
                     "Podaj poprawnie konieczne dane.\rWybierz osobę i test z podanych list.")});
        QVERIFY(window->isVisible());
        QCOMPARE(lists.choice.mode, StartMode::None);
    }
}

// Open runs the window modally; WhenModalRuns drives it from inside that loop, and ran proves the
// callback was reached at all.
void ListWindowsTest::bothListsStartsTheTestAfterClosing() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    // Lets Started note whether this window was still visible when the test started; it must
    // already be closed.
    lists.window = &windows.both;
    bool ran = false;
    WhenModalRuns([&] {
        ran = true;
        QWidget* window = ActiveModal<BothListsWindow>();
        QVERIFY(window != nullptr);
        // Row 0 of class 0 is Jan Kowalski.
        ClickPupil(window, 0);
        PressTreeRow(window, 1);
        Click(window, "LWprowadz");
    });
    windows.both.Open();
    QVERIFY(ran);
    QCOMPARE(lists.starts, 1);
    QVERIFY(!lists.windowShownAtStart);
    QCOMPARE(lists.startedWith.mode, StartMode::PupilAndTestFromLists);
    QCOMPARE(Text(lists.startedWith.surname), QStringLiteral("Kowalski"));
    QCOMPARE(Text(lists.startedWith.testPath), Text(lists.Folder() + "/przyroda.skt"));
}

void ListWindowsTest::bothListsCancelClearsTheChoice() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("both"));
    QVERIFY(window != nullptr);
    ClickPupil(window, 2);
    PressTreeRow(window, 1);
    // A mode set beforehand shows that cancelling resets it to None rather than leaving what was
    // there.
    lists.choice.mode = StartMode::TestFileAnonymously;
    Click(window, "LAnuluj");
    QVERIFY(!window->isVisible());
    QCOMPARE(lists.choice.mode, StartMode::None);
    QCOMPARE(lists.choice.classIndex, -1);
    QCOMPARE(lists.choice.pupilIndex, -1);
    QVERIFY(lists.choice.testName.empty());
    QCOMPARE(lists.starts, 0);
}

void ListWindowsTest::testsListStartsAnonymouslyOrCancels() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    lists.window = &windows.tests;
    // A surname left from earlier must be cleared, as the test starts anonymously.
    lists.choice.surname = "Kowalski";
    WhenModalRuns([&] {
        QWidget* window = ActiveModal<TestsListWindow>();
        QVERIFY(window != nullptr);
        Click(window, "LWprowadz");  // nothing chosen yet
        QVERIFY(window->isVisible());
        PressTreeRow(window, 1);
        QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: Przyroda"));
        Click(window, "LWprowadz");
    });
    windows.tests.Open();
    // The first press of the accept area, with nothing chosen, gave this warning; the second,
    // after Przyroda was pressed, started the test.
    QCOMPARE(CloseWarningTexts(lists.messages),
             QStringList{
                 QStringLiteral("Podaj poprawnie konieczne dane.\rWybierz test z podanej listy.")});
    QCOMPARE(lists.starts, 1);
    QVERIFY(!lists.windowShownAtStart);
    QCOMPARE(lists.startedWith.mode, StartMode::TestFromListAnonymously);
    QVERIFY(lists.startedWith.surname.empty());
    QCOMPARE(Text(lists.startedWith.testPath), Text(lists.Folder() + "/przyroda.skt"));

    WhenModalRuns([&] {
        QWidget* window = ActiveModal<TestsListWindow>();
        QVERIFY(window != nullptr);
        PressTreeRow(window, 1);
        Click(window, "LAnuluj");
    });
    // Reopened and cancelled after a choice: no second start, and the choice is cleared.
    windows.tests.Open();
    QCOMPARE(lists.starts, 1);
    QCOMPARE(lists.choice.mode, StartMode::None);
    QVERIFY(lists.choice.testName.empty());
}

void ListWindowsTest::pupilsListAcceptsAChosenPupilOrCancels() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("pupils"));
    QVERIFY(window != nullptr);
    Click(window, "LWprowadz");
    QCOMPARE(CloseWarningTexts(lists.messages),
             QStringList{QStringLiteral(
                 "Podaj poprawnie konieczne dane.\rWybierz osobę z podanej listy.")});
    QVERIFY(window->isVisible());
    ClickPupil(window, 0);  // the highlighted line, chosen by the click
    QCOMPARE(LabelText(window, "LOsoba"), QStringLiteral("Wybór osoby: Kowalski Jan"));
    Click(window, "LWprowadz");
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QCOMPARE(Text(lists.choice.surname), QStringLiteral("Kowalski"));
    QCOMPARE(lists.choice.pupilIndex, 0);
    QCOMPARE(lists.starts, 0);  // the program asks for the test file itself

    // The same window object is prepared and shown again.
    window = windows.Show(QStringLiteral("pupils"));
    QVERIFY(window != nullptr);
    ClickPupil(window, 2);
    Click(window, "LAnuluj");
    QVERIFY(!window->isVisible());
    QVERIFY(lists.choice.surname.empty());
    QCOMPARE(lists.choice.classIndex, -1);
    QCOMPARE(lists.choice.pupilIndex, -1);
    QCOMPARE(lists.choice.mode, StartMode::None);
}

void ListWindowsTest::pupilListOrderFollowsTheSettingLabelDoesNot_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("firstNameFirst");
    QTest::addColumn<QString>("listed");
    QTest::newRow("both lists, first name first") << "both" << true << "Jan Kowalski";
    QTest::newRow("both lists, surname first") << "both" << false << "Kowalski Jan";
    QTest::newRow("pupils list, first name first") << "pupils" << true << "Jan Kowalski";
    QTest::newRow("pupils list, surname first") << "pupils" << false << "Kowalski Jan";
}

void ListWindowsTest::pupilListOrderFollowsTheSettingLabelDoesNot() {
    QFETCH(QString, window);
    QFETCH(bool, firstNameFirst);
    QFETCH(QString, listed);
    Lists lists;
    QVERIFY(lists.written);
    // The fn setting puts the first name first in the list, while the label and the choice keep
    // the surname first either way.
    lists.settings.fn = firstNameFirst;
    Windows windows(lists);
    QDialog* shown = windows.Show(window);
    QVERIFY(shown != nullptr);
    auto* list = Find<QListWidget>(shown, "BLista");
    QCOMPARE(list->item(0)->text(), listed);
    // Class 0 of the default lists has 3 pupils.
    QCOMPARE(list->count(), 3);
    ClickPupil(shown, 0);
    QCOMPARE(LabelText(shown, "LOsoba"), QStringLiteral("Wybór osoby: Kowalski Jan"));
    QCOMPARE(Text(lists.choice.firstName), QStringLiteral("Jan"));
}

// The both-lists window shows 20 rows and the pupils window 16; the bar appears only past that,
// and its maximum is pupils minus rows, 36 - 20 = 16.
void ListWindowsTest::pupilBarAppearsAboveTheRowsInView_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("pupils");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<int>("max");
    QTest::newRow("both lists, 20") << "both" << 20 << false << 0;
    QTest::newRow("both lists, 21") << "both" << 21 << true << 1;
    QTest::newRow("both lists, 36") << "both" << 36 << true << 16;
    QTest::newRow("pupils list, 16") << "pupils" << 16 << false << 0;
    QTest::newRow("pupils list, 17") << "pupils" << 17 << true << 1;
}

void ListWindowsTest::pupilBarAppearsAboveTheRowsInView() {
    QFETCH(QString, window);
    QFETCH(int, pupils);
    QFETCH(bool, barShown);
    QFETCH(int, max);
    // A single class holding every pupil.
    Lists lists({pupils});
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* shown = windows.Show(window);
    QVERIFY(shown != nullptr);
    QCOMPARE(PanelShown(shown, "PPodListweUczniow"), barShown);
    auto* bar = Find<RAMScrollBar>(shown, "ListwaVUczniowie");
    if (barShown) {
        const int rows = window == QLatin1String("both") ? 20 : 16;
        QCOMPARE(bar->Maximum(), max);
        // The large change is one row less than the view, capped at the maximum: 36 pupils in the
        // both-lists window give min(19, 16) = 16, 21 give min(19, 1) = 1.
        QCOMPARE(bar->LargeChange(), std::min(rows - 1, max));
        // The small change is rows - 2: 18 in the both-lists window, 14 in the pupils window.
        QCOMPARE(bar->SmallChange(), rows - 2);
        QCOMPARE(bar->Position(), 0);
    }
}

void ListWindowsTest::pupilBarAndListMoveTogether() {
    // 36 pupils in a 16-row view give the bar a maximum of 20.
    Lists lists({36});
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("pupils"));
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* list = Find<QListWidget>(window, "BLista");
    auto* bar = Find<RAMScrollBar>(window, "ListwaVUczniowie");
    // Moving the bar scrolls the list to the same value, so the top row at (5, 3) is row 5.
    bar->SetPosition(5);
    QCOMPARE(list->verticalScrollBar()->value(), 5);
    QCOMPARE(list->indexAt(QPoint(5, 3)).row(), 5);

    // Keys move the highlight and choose; the bar follows the list when the key is released.
    list->setFocus();
    // End both moves the highlight and chooses pupil 35, Nazwisko0_35.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(lists.choice.pupilIndex, 35);
    QCOMPARE(Text(lists.choice.surname), QStringLiteral("Nazwisko0_35"));
    QVERIFY(list->verticalScrollBar()->value() > 5);
    QCOMPARE(bar->Position(), list->verticalScrollBar()->value());
}

void ListWindowsTest::classChangeKeepsTheChosenPupil() {
    Lists lists({3, 2});
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("pupils"));
    QVERIFY(window != nullptr);
    ClickPupil(window, 2);
    QCOMPARE(LabelText(window, "LOsoba"), QStringLiteral("Wybór osoby: Nazwisko0_2 Imię2"));
    auto* classes = Find<ComboBox97>(window, "CListaKlas");
    classes->setFocus();
    // Down on the class box changes only the class shown; the choice made in class 0 stays.
    QTest::keyClick(classes, Qt::Key_Down);  // the pupil looks at the second class
    QCOMPARE(classes->currentIndex(), 1);
    auto* list = Find<QListWidget>(window, "BLista");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Nazwisko1_0 Imię0"));
    // The choice stays the chosen pupil's own: his class, his index.
    QCOMPARE(lists.choice.classIndex, 0);
    QCOMPARE(lists.choice.pupilIndex, 2);
    QCOMPARE(Text(lists.choice.surname), QStringLiteral("Nazwisko0_2"));
    QCOMPARE(LabelText(window, "LOsoba"), QStringLiteral("Wybór osoby: Nazwisko0_2 Imię2"));
    // A pupil chosen in the class shown brings his class along; looking back keeps him.
    ClickPupil(window, 1);
    QCOMPARE(lists.choice.classIndex, 1);
    QCOMPARE(lists.choice.pupilIndex, 1);
    QCOMPARE(Text(lists.choice.surname), QStringLiteral("Nazwisko1_1"));
    classes->setFocus();
    // Looking back at class 0 leaves the choice in class 1.
    QTest::keyClick(classes, Qt::Key_Up);
    QCOMPARE(classes->currentIndex(), 0);
    QCOMPARE(lists.choice.classIndex, 1);
    QCOMPARE(lists.choice.pupilIndex, 1);
    Click(window, "LWprowadz");
    QVERIFY(lists.messages.shown.empty());
    QVERIFY(!window->isVisible());
}

void ListWindowsTest::classWithoutPupilsOffersNone() {
    // Class 1 has no pupils.
    Lists lists({2, 0});
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("both"));
    QVERIFY(window != nullptr);
    ClickPupil(window, 1);
    auto* classes = Find<ComboBox97>(window, "CListaKlas");
    classes->setFocus();
    QTest::keyClick(classes, Qt::Key_Down);
    // The empty class shows no rows and no bar, while the pupil chosen in class 0 stays chosen.
    QCOMPARE(Find<QListWidget>(window, "BLista")->count(), 0);
    QVERIFY(!PanelShown(window, "PPodListweUczniow"));
    QCOMPARE(lists.choice.classIndex, 0);
    QCOMPARE(lists.choice.pupilIndex, 1);
}

void ListWindowsTest::treePressesChooseTestsAndGroupsKeepThem() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("tests"));
    QVERIFY(window != nullptr);
    // Pressing the group row chooses nothing, and the label keeps its no-choice text.
    PressTreeRow(window, 0);  // a group: nothing chosen
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: brak wyboru. "));
    QVERIFY(lists.choice.testName.empty());
    PressTreeRow(window, 1);
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: Przyroda"));
    PressTreeRow(window, 0);
    // A press on the group moves the model's selection to 0 but keeps Przyroda as the chosen test.
    QCOMPARE(windows.both.Tree().Model().Selected(), 0);
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: Przyroda"));
    QCOMPARE(Text(lists.choice.testName), QStringLiteral("Przyroda"));
    // A press below the last row leaves the selection where it was.
    PressTreeRow(window, 5);  // below the last row
    QCOMPARE(windows.both.Tree().Model().Selected(), 0);
}

void ListWindowsTest::treeDoubleClickOpensGroupAndBarScrollsTheSurface() {
    // A group of 20 tests and one test below it: 2 rows closed, 22 open.
    Lists lists({3}, GroupOfTwentyAndATest());
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("both"));
    QVERIFY(window != nullptr);
    auto* surface = Find<TreeSurface>(window, "ImDrzewo");
    // The arrow on the group row is drawn from these skin pictures; the check compares the
    // surface's pixel at (9, 13) with each picture's pixel at (8, 8).
    const QImage right = LoadSkinPicture(SkinPictureId::Right);
    const QImage left = LoadSkinPicture(SkinPictureId::Left);
    const QPoint arrowMiddle(1 + 8, 5 + 8);
    // The two pictures must differ at that pixel, or the arrow checks below could not tell them
    // apart.
    QVERIFY(right.pixel(8, 8) != left.pixel(8, 8));
    QCOMPARE(surface->Canvas().pixel(arrowMiddle), right.pixel(8, 8));
    QVERIFY(!PanelShown(window, "PPodListweTestow"));

    DoubleClickTreeRow(window, 0);
    // Opened, the group shows its 20 tests below it: 22 rows.
    QCOMPARE(windows.both.Tree().Model().VisibleCount(), 22);
    QCOMPARE(surface->Canvas().pixel(arrowMiddle), left.pixel(8, 8));
    QVERIFY(PanelShown(window, "PPodListweTestow"));
    auto* bar = Find<RAMScrollBar>(window, "ListwaVDrzewo");
    // 22 rows with 19 in view give a maximum of 3.
    QCOMPARE(bar->Maximum(), 3);
    bar->SetPosition(2);
    // Bar position 2 moves the surface up by 32 pixels, 16 per step.
    QCOMPARE(surface->y(), -32);

    // Closed again while scrolled, every row fits: the bar goes and the surface returns to
    // the top.
    DoubleClickTreeRow(window, 0);
    QCOMPARE(windows.both.Tree().Model().VisibleCount(), 2);
    QVERIFY(!PanelShown(window, "PPodListweTestow"));
    QCOMPARE(surface->y(), 0);
    QCOMPARE(surface->Canvas().pixel(arrowMiddle), right.pixel(8, 8));
}

void ListWindowsTest::malformedTreeOpensButOffersNoTest() {
    // The middle line has "x" in the second field; only the entry before it is read, and the line
    // after it is not.
    Lists lists({3}, {"1*0*0*0*1*0*Dobry*\\dobry.skt*", "2*x*0*0*1*0*Zły*\\zly.skt*",
                      "3*0*0*0*1*0*Po nim*\\po.skt*"});
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("both"));
    QVERIFY(window != nullptr);
    QCOMPARE(windows.both.Tree().Model().Entries().size(), std::size_t(1));
    // The entry read before the bad line is drawn, in the normal colour.
    auto* surface = Find<TreeSurface>(window, "ImDrzewo");
    bool drawn = false;
    // Any non-white pixel from x 18 to 79 and y 5 to 20 shows that row 0 was drawn.
    for (int x = 18; x < 80 && !drawn; ++x) {
        for (int y = 5; y < 21 && !drawn; ++y) {
            drawn = surface->Canvas().pixelColor(x, y) != QColor(Qt::white);
        }
    }
    QVERIFY(drawn);
    // Neither a press nor a double click on the entry that was read chooses it, so the accept
    // below gives one warning and the window stays open.
    PressTreeRow(window, 0);
    DoubleClickTreeRow(window, 0);
    ClickPupil(window, 0);
    Click(window, "LWprowadz");
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: brak wyboru. "));
    QVERIFY(lists.choice.testName.empty());
    QVERIFY(window->isVisible());
    QCOMPARE(lists.messages.shown.size(), std::size_t(1));
}

void ListWindowsTest::reopeningForgetsTheEarlierChoice() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = windows.Show(QStringLiteral("both"));
    QVERIFY(window != nullptr);
    ClickPupil(window, 1);
    PressTreeRow(window, 1);
    // Accepted with pupil and test, which closes the window.
    Click(window, "LWprowadz");
    QVERIFY(!window->isVisible());

    window = windows.Show(QStringLiteral("both"));
    QVERIFY(window != nullptr);
    QCOMPARE(LabelText(window, "LOsoba"), QStringLiteral("Wybór osoby: brak wyboru. "));
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: brak wyboru. "));
    // Reopening forgets the earlier pupil and test and returns the tree's selection to 0.
    QCOMPARE(windows.both.Tree().Model().Selected(), 0);
    Click(window, "LWprowadz");
    QVERIFY(window->isVisible());
    QCOMPARE(lists.messages.shown.size(), std::size_t(1));
    // Hidden instead of rejected, so the choice is not cleared by a cancel before the tests window
    // is tried.
    window->hide();

    // The tests window draws on the tree of the both-lists window and also opens without a test
    // chosen, so its accept gives the second warning.
    window = windows.Show(QStringLiteral("tests"));
    QVERIFY(window != nullptr);
    Click(window, "LWprowadz");
    QVERIFY(window->isVisible());
    QCOMPARE(lists.messages.shown.size(), std::size_t(2));
}

void ListWindowsTest::comboBoxLooksFlatUntilHot() {
    QWidget parent;
    QPalette colours = parent.palette();
    // The parent's window colour is what the disabled box shows inside its frame.
    colours.setColor(QPalette::Window, QColor(200, 120, 40));
    parent.setPalette(colours);
    auto* combo = new ComboBox97(&parent, QRect(10, 10, 209, 21));
    combo->addItem(QStringLiteral("Klasa 4a"));
    combo->addItem(QStringLiteral("Klasa 7b"));
    parent.resize(240, 60);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QRgb face = combo->palette().color(QPalette::Button).rgb();
    const QRgb base = combo->palette().color(QPalette::Base).rgb();
    const QRgb dark = combo->palette().color(QPalette::Dark).rgb();
    const QRgb light = combo->palette().color(QPalette::Light).rgb();
    const int buttonWidth = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    // The drop button is the style's scroll bar width plus 2 wide, stands 2 pixels inside the
    // right and top edges, and is 17 pixels high, the box's 21 minus 2 on each side.
    QCOMPARE(combo->ButtonRect(), QRect(209 - 2 - buttonWidth, 2, buttonWidth, 17));

    combo->clearFocus();
    QVERIFY(!combo->IsHot());
    QImage cold = combo->grab().toImage();
    QCOMPARE(cold.pixel(0, 0), face);
    QCOMPARE(cold.pixel(1, 10), face);
    // Cold, the two outer columns take the button face and the inner area starts at x = 2 in the
    // base colour.
    QCOMPARE(cold.pixel(2, 10), base);  // the window-colour frame inside
    QCOMPARE(cold.pixel(combo->ButtonRect().left() + 1, 4), face);

    // An enter event sent by hand makes the box hot without moving the real mouse.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(combo, &enter);
    QVERIFY(combo->IsHot());
    QImage hot = combo->grab().toImage();
    // Hot, the left edge turns dark and the right edge at x = 208 and the button's top left corner
    // turn light, while column 1 keeps the face.
    QCOMPARE(hot.pixel(0, 10), dark);
    QCOMPARE(hot.pixel(208, 10), light);
    QCOMPARE(hot.pixel(combo->ButtonRect().topLeft()), light);
    QCOMPARE(hot.pixel(1, 10), face);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(combo, &leave);
    QCOMPARE(combo->grab().toImage().pixel(0, 10), face);
    combo->setFocus();  // the focus makes it hot as well
    QCOMPARE(combo->grab().toImage().pixel(0, 10), dark);
    combo->clearFocus();

    // Disabled, the inner pixel takes the parent's window colour (200, 120, 40); enabled again it
    // returns to the base colour.
    combo->setEnabled(false);
    QCOMPARE(combo->grab().toImage().pixel(2, 10), qRgb(200, 120, 40));
    combo->setEnabled(true);
    QCOMPARE(combo->grab().toImage().pixel(2, 10), base);
}

// Class 0 has 36 pupils (16 in view in the pupils list), class 1 has 2; each window opens with
// the first line highlighted and no pupil chosen.
void ListWindowsTest::pupilKeysChooseAndClassKeysShowAnotherClass_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("chosenClass");
    QTest::addColumn<int>("chosenPupil");  // -1: none
    QTest::addColumn<int>("classShown");
    QTest::addColumn<QString>("label");
    const QString none = QStringLiteral("Nie wybrano żadnej osoby. ");
    const QKeyCombination up(Qt::Key_Up);
    const QKeyCombination down(Qt::Key_Down);
    const QKeyCombination end(Qt::Key_End);
    const QKeyCombination ctrlUp(Qt::ControlModifier, Qt::Key_Up);
    const QKeyCombination ctrlDown(Qt::ControlModifier, Qt::Key_Down);
    QTest::newRow("Down chooses the next line")
        << "pupils" << QList{down} << 0 << 1 << 0 << "Wybór osoby: Nazwisko0_1 Imię1";
    QTest::newRow("Up on the first line chooses nobody")
        << "pupils" << QList{up} << 0 << -1 << 0 << none;
    QTest::newRow("End chooses the last line")
        << "pupils" << QList{end} << 0 << 35 << 0 << "Wybór osoby: Nazwisko0_35 Imię35";
    QTest::newRow("Home after End chooses the first line")
        << "pupils" << QList{end, QKeyCombination(Qt::Key_Home)} << 0 << 0 << 0
        << "Wybór osoby: Kowalski Jan";
    QTest::newRow("Page Down moves a page") << "pupils" << QList{QKeyCombination(Qt::Key_PageDown)}
                                            << 0 << 19 << 0 << "Wybór osoby: Nazwisko0_19 Imię19";
    QTest::newRow("Page Up comes back a page")
        << "pupils" << QList{end, QKeyCombination(Qt::Key_PageUp)} << 0 << 16 << 0
        << "Wybór osoby: Nazwisko0_16 Imię16";
    // Ctrl+Down shows the next class; with nobody chosen before, nobody is chosen after, and the
    // label reads the no-choice text.
    QTest::newRow("Ctrl+Down shows the next class, chooses nobody")
        << "pupils" << QList{ctrlDown} << 1 << -1 << 1 << none;
    QTest::newRow("Ctrl+Down stops at the last class")
        << "pupils" << QList{ctrlDown, ctrlDown} << 1 << -1 << 1 << none;
    QTest::newRow("Ctrl+Up stops at the first class")
        << "pupils" << QList{ctrlUp} << 0 << -1 << 0 << none;
    QTest::newRow("a line of the class shown by Ctrl+Down")
        << "pupils" << QList{ctrlDown, down} << 1 << 1 << 1 << "Wybór osoby: Nazwisko1_1 Imię1";
    // Ctrl+Up shows class 0 again, but the pupil chosen in class 1 stays chosen.
    QTest::newRow("Ctrl+Up keeps the chosen pupil")
        << "pupils" << QList{ctrlDown, down, ctrlUp} << 1 << 1 << 0
        << "Wybór osoby: Nazwisko1_1 Imię1";
    QTest::newRow("both lists: Down chooses the next line")
        << "both" << QList{down} << 0 << 1 << 0 << "Wybór osoby: Nazwisko0_1 Imię1";
    QTest::newRow("both lists: End, the bar follows")
        << "both" << QList{end} << 0 << 35 << 0 << "Wybór osoby: Nazwisko0_35 Imię35";
    // Right first gives the keyboard to the tree, yet Ctrl+Down still shows the next class; the
    // both-lists window words no choice differently from the pupils window.
    QTest::newRow("both lists: Ctrl+Down with the tree in use")
        << "both" << QList{QKeyCombination(Qt::Key_Right), ctrlDown} << 1 << -1 << 1
        << "Wybór osoby: brak wyboru. ";
}

void ListWindowsTest::pupilKeysChooseAndClassKeysShowAnotherClass() {
    QFETCH(QString, window);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, chosenClass);
    QFETCH(int, chosenPupil);
    QFETCH(int, classShown);
    QFETCH(QString, label);
    // Class 0 has 36 pupils and class 1 has 2.
    Lists lists({36, 2});
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* shown = ShowActive(windows, window);
    QVERIFY(shown != nullptr);
    auto* list = Find<QListWidget>(shown, "BLista");
    // Each window opens with the keyboard on the pupil list.
    QCOMPARE(QApplication::focusWidget(), list);
    PressKeys(keys);
    QCOMPARE(LabelText(shown, "LOsoba"), label);
    QCOMPARE(Find<ComboBox97>(shown, "CListaKlas")->currentIndex(), classShown);
    QCOMPARE(list->count(), classShown == 0 ? 36 : 2);
    QCOMPARE(lists.choice.classIndex, chosenClass);
    // With nobody chosen only the empty surname is checked, as pupilIndex carries nothing then.
    if (chosenPupil < 0) {
        QVERIFY(lists.choice.surname.empty());
        return;
    }
    QCOMPARE(lists.choice.pupilIndex, chosenPupil);
    // When the class shown is not the chosen pupil's, the highlighted row belongs to another class
    // and the rest does not apply.
    if (classShown != chosenClass) {
        return;
    }
    // The chosen line is the one highlighted, in view, with the bar beside it in step.
    QCOMPARE(list->currentRow(), chosenPupil);
    const QRect line = list->visualItemRect(list->currentItem());
    // The chosen line lies wholly inside the list's viewport.
    QVERIFY(line.top() >= 0 && line.bottom() < list->viewport()->height());
    if (PanelShown(shown, "PPodListweUczniow")) {
        QCOMPARE(Find<RAMScrollBar>(shown, "ListwaVUczniowie")->Position(),
                 list->verticalScrollBar()->value());
    }
}

void ListWindowsTest::leftAndRightMoveTheKeyboardAndItsFrame() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = ShowActive(windows, QStringLiteral("both"));
    QVERIFY(window != nullptr);
    auto* list = Find<QListWidget>(window, "BLista");
    auto* surface = Find<TreeSurface>(window, "ImDrzewo");
    QCOMPARE(QApplication::focusWidget(), list);
    // The frame stands around the pupil list's panel while the list has the keyboard.
    QVERIFY(FramedAround(window, "PPodListeOsob"));
    QVERIFY(!FramedAround(window, "PPodListeTestow"));
    QCOMPARE(TreeCursorRow(window), -1);  // the cursor shows only while the tree has the keys

    // Right gives the keyboard to the tree, moves the frame around the tests panel and shows the
    // cursor on row 0.
    PressKey(QKeyCombination(Qt::Key_Right));
    QCOMPARE(QApplication::focusWidget(), surface);
    QVERIFY(!FramedAround(window, "PPodListeOsob"));
    QVERIFY(FramedAround(window, "PPodListeTestow"));
    QCOMPARE(TreeCursorRow(window), 0);
    PressKey(QKeyCombination(Qt::Key_Right));  // the last list keeps it
    QCOMPARE(QApplication::focusWidget(), surface);
    // With the keyboard in the tree, Down moves its cursor and chooses no pupil.
    PressKey(QKeyCombination(Qt::Key_Down));  // the tree's cursor, not the pupil
    QCOMPARE(TreeCursorRow(window), 1);
    QVERIFY(lists.choice.surname.empty());

    PressKey(QKeyCombination(Qt::Key_Left));
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(FramedAround(window, "PPodListeOsob"));
    QVERIFY(!FramedAround(window, "PPodListeTestow"));
    // Left on the pupil list, the first list, keeps the keyboard there.
    PressKey(QKeyCombination(Qt::Key_Left));
    QCOMPARE(QApplication::focusWidget(), list);

    // A click on the tree gives it the keyboard as well.
    PressTreeRow(window, 1);
    QCOMPARE(QApplication::focusWidget(), surface);
    QVERIFY(FramedAround(window, "PPodListeTestow"));
}

// The tree of TreeLines: row 0 the closed group "Matematyka", row 1 the test "Przyroda".
void ListWindowsTest::treeKeysMoveTheCursorAndSpaceActsOnItsRow() {
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = ShowActive(windows, QStringLiteral("tests"));
    QVERIFY(window != nullptr);
    const ::oplix::ListTree& tree = windows.both.Tree().Model();
    QCOMPARE(QApplication::focusWidget(), Find<TreeSurface>(window, "ImDrzewo"));
    QCOMPARE(TreeCursorRow(window), 0);
    // Up on row 0 keeps the cursor on row 0.
    PressKey(QKeyCombination(Qt::Key_Up));
    QCOMPARE(TreeCursorRow(window), 0);

    PressKeys({QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Down)});
    QCOMPARE(TreeCursorRow(window), 1);  // the last row keeps it
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: brak wyboru. "));
    // Space on a test chooses it; the model's selection becomes 3.
    PressKey(QKeyCombination(Qt::Key_Space));
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: Przyroda"));
    QCOMPARE(tree.Selected(), 3);

    // Space on the group opens it, as the double click does, and keeps the test chosen.
    PressKeys({QKeyCombination(Qt::Key_Up), QKeyCombination(Qt::Key_Space)});
    QCOMPARE(tree.VisibleCount(), 4);
    QCOMPARE(tree.Selected(), 0);
    QCOMPARE(Text(lists.choice.testName), QStringLiteral("Przyroda"));
    // Row 1 of the opened group is Ułamki.
    PressKeys({QKeyCombination(Qt::Key_Down), QKeyCombination(Qt::Key_Space)});
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: Ułamki"));
    // Space on the open group closes it again to 2 rows; Ułamki stays chosen though its row is now
    // hidden.
    PressKeys({QKeyCombination(Qt::Key_Up), QKeyCombination(Qt::Key_Space)});
    QCOMPARE(tree.VisibleCount(), 2);
    QCOMPARE(TreeCursorRow(window), 0);
    QCOMPARE(Text(lists.choice.testName), QStringLiteral("Ułamki"));

    // A press moves the cursor to its row.
    PressTreeRow(window, 1);
    QCOMPARE(TreeCursorRow(window), 1);
}

// A group of 20 tests and one test below it; 19 rows are in view.
void ListWindowsTest::treeCursorKeepsItsRowInView() {
    Lists lists({3}, GroupOfTwentyAndATest());
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* window = ShowActive(windows, QStringLiteral("tests"));
    QVERIFY(window != nullptr);
    // The tests window opens with the keyboard and the cursor on the group's row, so Space opens
    // it to 22 rows.
    PressKey(QKeyCombination(Qt::Key_Space));
    QCOMPARE(windows.both.Tree().Model().VisibleCount(), 22);
    auto* surface = Find<TreeSurface>(window, "ImDrzewo");
    auto* bar = Find<RAMScrollBar>(window, "ListwaVDrzewo");
    for (int i = 0; i < 21; ++i) {
        PressKey(QKeyCombination(Qt::Key_Down));
    }
    // 21 Downs from row 0 reach row 21, Ostatni; to keep it in the 19-row view the bar goes to 21
    // - 19 + 1 = 3 and the surface to 3 × -16 = -48.
    QCOMPARE(TreeCursorRow(window), 21);
    QCOMPARE(bar->Position(), 3);
    QCOMPARE(surface->y(), -48);
    PressKey(QKeyCombination(Qt::Key_Space));
    QCOMPARE(LabelText(window, "LTest"), QStringLiteral("Wybór testu: Ostatni"));
    for (int i = 0; i < 19; ++i) {
        PressKey(QKeyCombination(Qt::Key_Up));
    }
    // 19 Ups from row 21 reach row 2, above the view's top row 3, so the bar steps back to 2 and
    // the surface to -32.
    QCOMPARE(TreeCursorRow(window), 2);
    QCOMPARE(bar->Position(), 2);
    QCOMPARE(surface->y(), -32);
}

void ListWindowsTest::enterAcceptsAndEscapeCancels_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<QKeyCombination>>("choosing");
    // Kept as int in the data and turned back into Qt::Key when pressed.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    // An empty message means the key must close the window without any box.
    QTest::addColumn<QString>("message");  // empty: none
    const QKeyCombination down(Qt::Key_Down);
    const QKeyCombination space(Qt::Key_Space);
    const QKeyCombination right(Qt::Key_Right);
    QTest::newRow("both lists, Enter with both chosen")
        << "both" << QList{down, right, down, space} << int(Qt::Key_Return) << true << QString();
    QTest::newRow("both lists, keypad Enter")
        << "both" << QList{down, right, down, space} << int(Qt::Key_Enter) << true << QString();
    QTest::newRow("both lists, Enter with no test")
        << "both" << QList{down} << int(Qt::Key_Return) << false
        << "Podaj poprawnie konieczne dane.\rWybierz osobę i test z podanych list.";
    QTest::newRow("both lists, Escape")
        << "both" << QList{down, right, down, space} << int(Qt::Key_Escape) << false << QString();
    // The tests window opens with the keyboard in the tree, so Down and Space alone choose
    // Przyroda.
    QTest::newRow("tests list, Enter")
        << "tests" << QList{down, space} << int(Qt::Key_Return) << true << QString();
    QTest::newRow("tests list, Enter with nothing chosen")
        << "tests" << QList<QKeyCombination>{} << int(Qt::Key_Return) << false
        << "Podaj poprawnie konieczne dane.\rWybierz test z podanej listy.";
    QTest::newRow("tests list, Escape")
        << "tests" << QList{down, space} << int(Qt::Key_Escape) << false << QString();
    QTest::newRow("pupils list, Enter")
        << "pupils" << QList{down} << int(Qt::Key_Return) << true << QString();
    QTest::newRow("pupils list, Escape")
        << "pupils" << QList{down} << int(Qt::Key_Escape) << false << QString();
}

void ListWindowsTest::enterAcceptsAndEscapeCancels() {
    QFETCH(QString, window);
    QFETCH(QList<QKeyCombination>, choosing);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    Lists lists;
    QVERIFY(lists.written);
    Windows windows(lists);
    QDialog* shown = ShowActive(windows, window);
    QVERIFY(shown != nullptr);
    PressKeys(choosing);
    PressKey(QKeyCombination(Qt::Key(key)));
    // A warning means the key did not accept, and the window stays open.
    if (!message.isEmpty()) {
        QCOMPARE(CloseWarningTexts(lists.messages), QStringList{message});
        QVERIFY(shown->isVisible());
        return;
    }
    QVERIFY(lists.messages.shown.empty());
    QVERIFY(!shown->isVisible());
    QCOMPARE(shown->result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
    // Escape closes with Rejected and clears the mode, the test and the pupil.
    if (!accepted) {
        QCOMPARE(lists.choice.mode, StartMode::None);
        QVERIFY(lists.choice.testName.empty());
        QCOMPARE(lists.choice.pupilIndex, -1);
        return;
    }
    // Only the windows with a tree chose a test, and only those with a pupil list chose a pupil.
    if (window != QLatin1String("pupils")) {
        QCOMPARE(Text(lists.choice.testName), QStringLiteral("Przyroda"));
    }
    if (window != QLatin1String("tests")) {
        QCOMPARE(Text(lists.choice.surname), QStringLiteral("Nazwisko0_1"));
    }
}

// Makes the application object the widgets need and runs the private slots in their declared
// order.
QTEST_MAIN(ListWindowsTest)
#include "list_windows_test.moc"
