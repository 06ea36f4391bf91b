// What a screen reader finds in the program through Qt's accessibility: the test panel driven
// by a real session (roles, Polish names, checked answers, the list's rows before and after
// grading, the gauge), its actions doing what clicks do, the events sent when the question
// changes and when the message box opens, and the texts of the box, the summary and the legend.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/Journal.h"
#include "app/Settings.h"
#include "testing/TestSession.h"
#include "ui/main/MainWindow.h"
#include "ui/main/TestPanel.h"
#include "ui/widgets/AccessibleEvents.h"
#include "ui/windows/LegendWindow.h"
#include "ui/windows/MessageBoxWindow.h"
#include "ui/windows/SummaryWindow.h"
#include "ui_test_support.h"

using namespace oplix;
using namespace oplix::ui;
using namespace oplix::ui_testing;

Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Every event the program sends while a recorder lives: its kind, and the role, name and
// checked state of what it was sent on at that moment. Qt hands events to a screen reader only
// while one listens, so the recorder takes the program's own events in Qt's place.
struct SentEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    bool checked;
};

class EventRecorder {
public:
    EventRecorder() {
        previous_ = SetAccessibleEventSink([this](QAccessibleEvent& event) {
            QAccessibleInterface* source = event.accessibleInterface();
            sent_.push_back({event.type(), source != nullptr ? source->role() : QAccessible::NoRole,
                             source != nullptr ? source->text(QAccessible::Name) : QString(),
                             source != nullptr && source->state().checked});
        });
    }
    ~EventRecorder() { SetAccessibleEventSink(previous_); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<SentEvent>& Sent() const { return sent_; }
    bool Has(QAccessible::Event type, const QString& name) const {
        return std::any_of(sent_.begin(), sent_.end(), [&](const SentEvent& event) {
            return event.type == type && event.name == name;
        });
    }

private:
    std::vector<SentEvent> sent_;
    AccessibleEventSink previous_;
};

// Every interface under `root`, depth first, as a screen reader walks the tree.
void Collect(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& found) {
    if (root == nullptr) {
        return;
    }
    found.push_back(root);
    for (int index = 0; index < root->childCount(); ++index) {
        Collect(root->child(index), found);
    }
}

std::vector<QAccessibleInterface*> Tree(QObject* root) {
    std::vector<QAccessibleInterface*> found;
    Collect(QAccessible::queryAccessibleInterface(root), found);
    return found;
}

// The one interface under `root` with this name; null when there is none or more than one.
QAccessibleInterface* Named(QObject* root, const QString& name) {
    QAccessibleInterface* match = nullptr;
    for (QAccessibleInterface* node : Tree(root)) {
        if (node->text(QAccessible::Name) == name) {
            if (match != nullptr) {
                return nullptr;
            }
            match = node;
        }
    }
    return match;
}

// The one node under `root` with this name that is not hidden.
QAccessibleInterface* Shown(QObject* root, const QString& name) {
    QAccessibleInterface* match = nullptr;
    for (QAccessibleInterface* node : Tree(root)) {
        if (node->text(QAccessible::Name) == name && !node->state().invisible) {
            if (match != nullptr) {
                return nullptr;
            }
            match = node;
        }
    }
    return match;
}

// The names of the tree's shown nodes of a role, in the tree's order.
QStringList NamesOf(QObject* root, QAccessible::Role role) {
    QStringList names;
    for (QAccessibleInterface* node : Tree(root)) {
        if (node->role() == role && !node->state().invisible) {
            names << node->text(QAccessible::Name);
        }
    }
    return names;
}

// Presses the node by its default action, as a screen reader does, and lets the action run.
void Press(QAccessibleInterface* node) {
    QVERIFY(node != nullptr);
    QAccessibleActionInterface* actions = node->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(!actions->actionNames().isEmpty());
    actions->doAction(actions->actionNames().front());
    QCoreApplication::processEvents();
}

struct PanelHarness : SessionRig<> {
    bool Start(const TestDocument& test) {
        CurrentChoice choice;
        choice.testPath = WriteTestFile(folder, test);
        choice.mode = StartMode::TestFileAnonymously;
        return !choice.testPath.empty() && session.StartTest(choice);
    }
    QAccessibleInterface* Node(const QString& name) { return Named(&panel, name); }
    // The answer tile of the slot, found by its name.
    QAccessibleInterface* Tile(int slot) {
        const QString text =
            QString::fromStdString(session.SlotText(session.CurrentQuestion(), slot));
        return Node(QString(QChar(u'A' + slot - 1)) + QStringLiteral(": ") + text);
    }
    QStringList Rows() { return NamesOf(&panel, QAccessible::ListItem); }
    QList<bool> CheckedTiles() {
        QList<bool> checked;
        for (int slot = 1; slot <= session.Document().answerCount; ++slot) {
            checked << (Tile(slot) != nullptr && Tile(slot)->state().checked);
        }
        return checked;
    }
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void panelControlsHaveRolesAndNames_data();
    void panelControlsHaveRolesAndNames();
    void answerTilesAreCheckedAsMarked_data();
    void answerTilesAreCheckedAsMarked();
    void listRowsTellTheirStates_data();
    void listRowsTellTheirStates();
    void questionChangeIsAnnounced();
    void rowPressChoosesTheQuestion();
    void actionsDoOnlyWhatClicksCould();
    void gaugeTellsTheMinutesLeft();
    void hintAndStatusLineAreRead();
    void messageBoxIsAnAlertTold_data();
    void messageBoxIsAnAlertTold();
    void summaryAndLegendAreRead();
    void mainMenuIsOperated();
};

// The tiles' role follows the test's kind; every control the pupil clicks is found by its
// Polish name and has the role a screen reader announces.
void AccessibilityTest::panelControlsHaveRolesAndNames_data() {
    QTest::addColumn<int>("testType");
    QTest::addColumn<QAccessible::Role>("tileRole");
    QTest::addColumn<QString>("tileAction");
    QTest::newRow("one answer") << kOneAnswerTest << QAccessible::RadioButton
                                << QAccessibleActionInterface::pressAction();
    QTest::newRow("several answers") << kSeveralAnswersTest << QAccessible::CheckBox
                                     << QAccessibleActionInterface::toggleAction();
}

void AccessibilityTest::panelControlsHaveRolesAndNames() {
    QFETCH(int, testType);
    QFETCH(QAccessible::Role, tileRole);
    QFETCH(QString, tileAction);
    PanelHarness harness;
    TestDocument test = SmallTest(2, 4, testType);
    test.At(1).hint = "Pomyśl.";
    QVERIFY(harness.Start(test));

    for (int slot = 1; slot <= 4; ++slot) {
        QAccessibleInterface* tile = harness.Tile(slot);
        QVERIFY2(tile != nullptr, qPrintable(QStringLiteral("slot %1").arg(slot)));
        QCOMPARE(tile->role(), tileRole);
        QVERIFY(tile->state().checkable);
        QCOMPARE(tile->actionInterface()->actionNames(), QStringList{tileAction});
    }
    QCOMPARE(NamesOf(&harness.panel, tileRole).size(), 4);  // the fifth tile is hidden
    QCOMPARE(harness.Node(QStringLiteral("Pytanie 1 z 2: Pytanie numer 1"))->role(),
             QAccessible::StaticText);
    const struct {
        const char* name;
        QAccessible::Role role;
    } buttons[] = {{"Podpowiedź", QAccessible::Button},
                   {"Zrezygnuj", QAccessible::Button},
                   {"Oceń", QAccessible::Button}};
    for (const auto& button : buttons) {
        QAccessibleInterface* node = harness.Node(QString::fromUtf8(button.name));
        QVERIFY2(node != nullptr, button.name);
        QCOMPARE(node->role(), button.role);
        QCOMPARE(node->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }
    QVERIFY(harness.Node(QStringLiteral("Oceń"))->state().invisible);  // not all answered
    QCOMPARE(harness.Rows().size(), 2);
}

// Marks by clicks of the mouse: a tile is checked exactly while its answer is marked.
void AccessibilityTest::answerTilesAreCheckedAsMarked_data() {
    QTest::addColumn<int>("testType");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QList<bool>>("told");  // the states the tiles' changes told, in order
    QTest::newRow("one answer, the last click wins")
        << kOneAnswerTest << QList<int>{2, 3} << QList<bool>{false, false, true, false}
        << QList<bool>{true, false, true};
    QTest::newRow("several answers add up")
        << kSeveralAnswersTest << QList<int>{2, 3} << QList<bool>{false, true, true, false}
        << QList<bool>{true, true};
    QTest::newRow("several answers, a second click clears")
        << kSeveralAnswersTest << QList<int>{2, 3, 2} << QList<bool>{false, false, true, false}
        << QList<bool>{true, true, false};
}

void AccessibilityTest::answerTilesAreCheckedAsMarked() {
    QFETCH(int, testType);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<bool>, checked);
    QFETCH(QList<bool>, told);
    PanelHarness harness;
    QVERIFY(harness.Start(SmallTest(2, 4, testType)));
    QCOMPARE(harness.CheckedTiles(), (QList<bool>{false, false, false, false}));
    EventRecorder recorder;
    for (int slot : clicks) {
        QTest::mouseClick(harness.panel.findChild<QWidget*>(QStringLiteral("ImOdp%1").arg(slot)),
                          Qt::LeftButton);
    }
    QCOMPARE(harness.CheckedTiles(), checked);
    // Each change of a tile's state was told, with the state it changed to.
    QList<bool> toldStates;
    for (const SentEvent& event : recorder.Sent()) {
        if (event.type == QAccessible::StateChanged) {
            toldStates << event.checked;
        }
    }
    QCOMPARE(toldStates, told);
    // Going to the second question and back shows the same marks on the tiles.
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(harness.panel.findChild<QWidget*>("ImLista"));
    Press(list->child(1));
    QCOMPARE(harness.session.CurrentQuestion(), 2);
    QCOMPARE(harness.CheckedTiles(), (QList<bool>{false, false, false, false}));
    Press(list->child(0));
    QCOMPARE(harness.CheckedTiles(), checked);
}

// The rows read the marks while the test runs and the verdict after grading, when the tiles of
// the question shown also say what their letters' colours do, in the legend's words. Answer A is
// the correct one of every question of SmallTest.
const QString kPlain = QStringLiteral("tej odpowiedzi nie wybrałeś. I bardzo słusznie.");
const QString kMissed = QStringLiteral("tę odpowiedź należało wskazać. Niestety, pominąłeś ją.");
const QString kWrong = QStringLiteral("wskazałeś tę odpowiedź, choć jest błędna. Szkoda.");

void AccessibilityTest::listRowsTellTheirStates_data() {
    QTest::addColumn<int>("testType");
    QTest::addColumn<QList<QList<int>>>("marks");  // slots pressed on question 1, 2, 3
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QStringList>("graded");
    QTest::addColumn<QStringList>("lastTiles");  // what question 3's tiles say after grading
    QTest::newRow("one answer") << kOneAnswerTest << QList<QList<int>>{{2}, {1}, {3}}
                                << QStringList{"Pytanie 1: zaznaczona odpowiedź B",
                                               "Pytanie 2: zaznaczona odpowiedź A",
                                               "Pytanie 3: zaznaczona odpowiedź C"}
                                << QStringList{"Pytanie 1: źle", "Pytanie 2: dobrze",
                                               "Pytanie 3: źle"}
                                << QStringList{kMissed, kPlain, kWrong, kPlain};
    QTest::newRow("several answers")
        << kSeveralAnswersTest << QList<QList<int>>{{1, 3}, {1}, {}}
        << QStringList{"Pytanie 1: zaznaczone odpowiedzi A, C", "Pytanie 2: zaznaczona odpowiedź A",
                       "Pytanie 3: bez odpowiedzi"}
        << QStringList{"Pytanie 1: źle", "Pytanie 2: dobrze", "Pytanie 3: źle"}
        << QStringList{kMissed, kPlain, kPlain, kPlain};
}

void AccessibilityTest::listRowsTellTheirStates() {
    QFETCH(int, testType);
    QFETCH(QList<QList<int>>, marks);
    QFETCH(QStringList, running);
    QFETCH(QStringList, graded);
    QFETCH(QStringList, lastTiles);
    PanelHarness harness;
    QVERIFY(harness.Start(SmallTest(3, 4, testType)));
    QCOMPARE(harness.Rows(), (QStringList{"Pytanie 1: bez odpowiedzi", "Pytanie 2: bez odpowiedzi",
                                          "Pytanie 3: bez odpowiedzi"}));
    EventRecorder recorder;
    for (int question = 1; question <= 3; ++question) {
        harness.session.SelectQuestion(question);
        for (int slot : marks[question - 1]) {
            Press(harness.Tile(slot));
        }
    }
    QCOMPARE(harness.Rows(), running);
    for (const QString& row : running) {
        if (!row.endsWith(QStringLiteral("bez odpowiedzi"))) {
            QVERIFY2(recorder.Has(QAccessible::NameChanged, row), qPrintable(row));
        }
    }
    QCOMPARE(harness.Tile(1)->text(QAccessible::Description), QString());
    harness.session.FinishTest();
    QCOMPARE(harness.Rows(), graded);
    QStringList tiles;
    for (int slot = 1; slot <= 4; ++slot) {
        tiles << harness.Tile(slot)->text(QAccessible::Description);
    }
    QCOMPARE(tiles, lastTiles);
}

// A new question is told by an event on the question text, which then reads the new question
// with its number; the list's row of the question shown is the selected one.
void AccessibilityTest::questionChangeIsAnnounced() {
    PanelHarness harness;
    QVERIFY(harness.Start(SmallTest(12, 3)));
    QAccessibleInterface* question =
        harness.Node(QStringLiteral("Pytanie 1 z 12: Pytanie numer 1"));
    QVERIFY(question != nullptr);
    EventRecorder recorder;
    QTest::keyClick(&harness.panel, Qt::Key_End);
    QCOMPARE(question->text(QAccessible::Name),
             QStringLiteral("Pytanie 12 z 12: Pytanie numer 12"));
    QVERIFY(recorder.Has(QAccessible::NameChanged,
                         QStringLiteral("Pytanie 12 z 12: Pytanie numer 12")));
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(harness.panel.findChild<QWidget*>("ImLista"));
    QCOMPARE(list->role(), QAccessible::List);
    QVERIFY(list->child(11)->state().selected);
    QVERIFY(!list->child(0)->state().selected);
    QVERIFY(list->child(0)->state().offscreen);  // the list scrolled to the end
    QVERIFY(!list->child(11)->state().offscreen);
    QCOMPARE(list->indexOfChild(list->child(11)), 11);
    QCOMPARE(
        list->childAt(list->child(11)->rect().center().x(), list->child(11)->rect().center().y()),
        list->child(11));
}

// Pressing a row goes to its question and brings its row into view, as the keys do.
void AccessibilityTest::rowPressChoosesTheQuestion() {
    PanelHarness harness;
    QVERIFY(harness.Start(SmallTest(15, 3)));
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(harness.panel.findChild<QWidget*>("ImLista"));
    QCOMPARE(list->childCount(), 15);
    QVERIFY(list->child(13)->state().offscreen);
    Press(list->child(13));
    QCOMPARE(harness.session.CurrentQuestion(), 14);
    QVERIFY(!list->child(13)->state().offscreen);
    QVERIFY(harness.Node(QStringLiteral("Pytanie 14 z 15: Pytanie numer 14")) != nullptr);
}

// An action does only what a click could: a tile of a slot the question does not show, and the
// grade button before every question is answered, do nothing; pressed once all are, the grade
// button grades.
void AccessibilityTest::actionsDoOnlyWhatClicksCould() {
    PanelHarness harness;
    QVERIFY(harness.Start(SmallTest(1, 4)));
    QAccessibleInterface* fifth =
        QAccessible::queryAccessibleInterface(harness.panel.findChild<QWidget*>("ImOdp5"));
    QVERIFY(fifth->state().invisible);
    fifth->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Press(harness.Node(QStringLiteral("Oceń")));
    QCoreApplication::processEvents();
    QVERIFY(!harness.session.IsFinished());

    Press(harness.Tile(1));
    QCOMPARE(harness.CheckedTiles(), (QList<bool>{true, false, false, false}));
    QVERIFY(!harness.Node(QStringLiteral("Oceń"))->state().invisible);
    Press(harness.Node(QStringLiteral("Oceń")));
    QVERIFY(harness.session.IsFinished());
    QCOMPARE(harness.summary.shown.size(), std::size_t{1});
}

// The gauge is a progress bar that reads the minutes left; each minute changes its value.
void AccessibilityTest::gaugeTellsTheMinutesLeft() {
    PanelHarness harness;
    TestDocument test = SmallTest(2, 3);
    test.timeLimit = 10;
    QVERIFY(harness.Start(test));
    QAccessibleInterface* gauge =
        QAccessible::queryAccessibleInterface(harness.panel.findChild<QWidget*>("Progress"));
    QCOMPARE(gauge->role(), QAccessible::ProgressBar);
    QCOMPARE(gauge->text(QAccessible::Name), QStringLiteral("Pozostało 10 min z 10"));
    EventRecorder recorder;
    for (int minute = 0; minute < 3; ++minute) {
        harness.session.TickMinute();
    }
    QCOMPARE(gauge->text(QAccessible::Name), QStringLiteral("Pozostało 7 min z 10"));
    QCOMPARE(gauge->valueInterface()->currentValue().toInt(), 3);
    QCOMPARE(gauge->valueInterface()->maximumValue().toInt(), 10);
    int valueChanges = 0;
    for (const SentEvent& event : recorder.Sent()) {
        valueChanges += event.type == QAccessible::ValueChanged;
    }
    QCOMPARE(valueChanges, 3);
}

void AccessibilityTest::hintAndStatusLineAreRead() {
    PanelHarness harness;
    TestDocument test = SmallTest(2, 3);
    test.At(1).hint = "Pomyśl o liczbie jeden.";
    QVERIFY(harness.Start(test));
    QAccessibleInterface* hint = harness.Node(QStringLiteral("Pomyśl o liczbie jeden."));
    QVERIFY(hint == nullptr || hint->state().invisible);
    Press(harness.Node(QStringLiteral("Podpowiedź")));
    hint = harness.Node(QStringLiteral("Pomyśl o liczbie jeden."));
    QVERIFY(hint != nullptr);
    QVERIFY(!hint->state().invisible);
    Press(harness.Node(QStringLiteral("Zamknij podpowiedź")));
    QVERIFY(hint->state().invisible);
    QVERIFY(
        harness.Node(QStringLiteral(
            "Anonimowy użytkownik rozwiązuje test \"Próbny test\".  Autor testu: Zofia Nowak")) !=
        nullptr);
}

// The box is an alert named by its text, told when it opens; its buttons are read by their
// captions and pressing one answers with it.
void AccessibilityTest::messageBoxIsAnAlertTold_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("answer");
    QTest::newRow("close") << static_cast<int>(MessageKind::Close) << QStringList{"Zamknij"}
                           << static_cast<int>(MessageBoxResult::Closed);
    QTest::newRow("yes, no, cancel")
        << static_cast<int>(MessageKind::YesNoCancel) << QStringList{"Tak", "Nie", "Anuluj"}
        << static_cast<int>(MessageBoxResult::No);
}

void AccessibilityTest::messageBoxIsAnAlertTold() {
    QFETCH(int, kind);
    QFETCH(QStringList, buttons);
    QFETCH(int, answer);
    MessageBoxWindow box;
    EventRecorder recorder;
    const QString text =
        QStringLiteral("Nie dokończyłeś pracy z testem.\nCzy rzeczywiście zamknąć?");
    // Read while the box runs, then answered by the action of its last but one button (its
    // only one when it has one); checked once the box is closed.
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    bool toldOpen = false;
    QStringList texts;
    QStringList shownButtons;
    WhenModalRuns([&] {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&box);
        role = shown->role();
        name = shown->text(QAccessible::Name);
        toldOpen = recorder.Has(QAccessible::Alert, text);
        texts = NamesOf(&box, QAccessible::StaticText);
        shownButtons = NamesOf(&box, QAccessible::Button);
        QAccessibleInterface* chosen = Named(&box, buttons[buttons.size() == 1 ? 0 : 1]);
        if (chosen != nullptr) {
            chosen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            box.done(0);
        }
    });
    const MessageBoxResult answered =
        box.ShowMessageBox(static_cast<MessageKind>(kind), MessageIcon::Question,
                           "Nie dokończyłeś pracy z testem.\rCzy rzeczywiście zamknąć?");
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, text);
    QVERIFY(toldOpen);
    QVERIFY(texts.contains(text));
    QCOMPARE(shownButtons, buttons + QStringList{"Zamknij okno"});
    QCOMPARE(static_cast<int>(answered), answer);
}

void AccessibilityTest::summaryAndLegendAreRead() {
    SummaryWindow summary(QDir::tempPath());
    summary.Prepare("Poprawnych odpowiedzi: 3\rOcena: dobry", true);
    QCOMPARE(QAccessible::queryAccessibleInterface(&summary)->text(QAccessible::Name),
             QStringLiteral("Podsumowanie"));
    QVERIFY(Named(&summary, QStringLiteral("Poprawnych odpowiedzi: 3\nOcena: dobry")) != nullptr);
    QCOMPARE(Named(&summary, QStringLiteral("Zapisz wynik"))->role(), QAccessible::Button);
    QCOMPARE(Named(&summary, QStringLiteral("Zamknij"))->role(), QAccessible::Button);

    QTemporaryDir folder;
    FixedClock clock;
    Journal journal{clock};
    Settings settings = TestSettings();
    LegendWindow legend(settings, folder.filePath(QStringLiteral("Test.ini")).toStdString(),
                        journal);
    legend.Show();
    QCOMPARE(QAccessible::queryAccessibleInterface(&legend)->text(QAccessible::Name),
             QStringLiteral("Legenda"));
    QCOMPARE(NamesOf(&legend, QAccessible::StaticText),
             (QStringList{
                 "Litera czarna: tej odpowiedzi nie wybrałeś. I bardzo słusznie.",
                 "Litera zielona: wybrałeś tę odpowiedź. I tak właśnie należało uczynić.",
                 "Litera żółta: tę odpowiedź należało wskazać. Niestety, pominąłeś ją.",
                 "Litera czerwona: wskazałeś tę odpowiedź, choć jest błędna. Szkoda.",
             }));
    // On screen the lines read as before, each from its dash.
    QCOMPARE(legend.findChild<QLabel*>(QStringLiteral("LLegenda1"))->text(),
             QStringLiteral("  - tej odpowiedzi nie wybrałeś. I bardzo słusznie."));
    QCOMPARE(legend.findChild<QLabel*>(QStringLiteral("Llegenda3"))->text(),
             QStringLiteral("  - tę odpowiedź należało wskazać. Niestety, pominąłeś ją."));
    QCOMPARE(Named(&legend, QStringLiteral("Zamknij legendę"))->role(), QAccessible::Button);
}

// The main window's menus are read and used through actions alone: "Testy" opens the tests
// menu, whose items carry their descriptions, and an item starts its way of solving a test.
void AccessibilityTest::mainMenuIsOperated() {
    MainWindow window;
    window.ApplyWindowMode(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy started(&window, &MainWindow::startFromFile);
    const QString item = QStringLiteral("Chcę rozwiązać test z pliku anonimowo");
    QVERIFY(!NamesOf(&window, QAccessible::MenuItem).contains(item));
    Press(Shown(&window, QStringLiteral("Testy")));
    QCOMPARE(NamesOf(&window, QAccessible::MenuItem),
             (QStringList{"Chcę rozwiązać test korzystając z list",
                          "Chcę rozwiązać test z listy anonimowo",
                          "Chcę rozwiązać test z pliku jako uczeń", item}));
    QVERIFY(Named(&window, item)->text(QAccessible::Description).startsWith("Jeśli chcesz"));
    Press(Named(&window, item));
    QCOMPARE(started.count(), 1);
    window.Quit();
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
