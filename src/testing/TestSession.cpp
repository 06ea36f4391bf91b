/*
 * Drives one pupil's work on a test. It reads the chosen test, copying it to the temp folder first
 * when it lies on a network share, then takes it over in place of the test on screen. From there
 * it runs the panel, side windows, timer and sounds through marking, hints, minute ticks and
 * grading. After each change it hands a snapshot of the work to the store, if one is set.
 * ResumeTest later checks the test file's identity and puts the saved order, marks and timing
 * back. Phases go NoTest, Running, Finished, and every handler checks the phase first.
 */
#include "testing/TestSession.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "formats/AnswerShuffling.h"
#include "formats/ResultFile.h"
#include "formats/TestFileReader.h"
#include "storage/FileOperations.h"
#include "storage/FilePaths.h"
#include "testing/Grading.h"
#include "testing/NetworkShare.h"
#include "testing/ResultFileName.h"
#include "testing/SessionStore.h"
#include "testing/SummaryText.h"

namespace oplix {
namespace {

constexpr std::string_view kMissingFile = "Brak pliku na wskazanej ścieżce.";
constexpr std::string_view kLocalFile = "Wybrano plik lokalny ";
constexpr std::string_view kCopied = "Przekopiowano plik ";
constexpr std::string_view kCopyFailed = "Wystąpiły problemy z przekopiowaniem pliku ";
constexpr std::string_view kLoaded = "Wczytano plik ";
constexpr std::string_view kFilledPanel = "Wypelniono okno zawartością: ";
constexpr std::string_view kLeaveUnfinished =
    "Nie dokończyłeś pracy z testem.\rCzy rzeczywiście zamknąć?";
constexpr std::string_view kAnonymousPupil = "Anonimowy użytkownik";
constexpr std::string_view kChangedTestLine = "Plik testu ";
constexpr std::string_view kKeepFailedLine = "Nie udało się zapisać stanu pracy nad testem.";

// A failed stat counts as a missing file, and so does a path that is not a regular file, such as a
// folder.
bool IsExistingFile(const std::string& path) {
    const Result<FileStatus> info = PosixFileSystem().Stat(path);
    return info && info->isRegular;
}

// Two lines broken by "\r". For example, 5 and 25 give "Czas pracy: 5 min\rPozostało: 25 min".
std::string GaugeHint(int elapsedMinutes, int minutesLeft) {
    return "Czas pracy: " + std::to_string(elapsedMinutes) +
           " min\rPozostało: " + std::to_string(minutesLeft) + " min";
}

// After grading: a correct chosen answer is Marked and a correct unchosen one Missed; a wrong
// chosen answer is Wrong and a wrong unchosen one Plain.
LetterState FinalState(const Answer& answer) {
    if (answer.isCorrect) {
        return answer.isChosen ? LetterState::Marked : LetterState::Missed;
    }
    return answer.isChosen ? LetterState::Wrong : LetterState::Plain;
}

// Null when there is no list or when the index is negative or past the last class.
const ClassRecord* ClassAt(const StudentsList* students, int classIndex) {
    if (students == nullptr || classIndex < 0 ||
        static_cast<std::size_t>(classIndex) >= students->classes.size()) {
        return nullptr;
    }
    return &students->classes[static_cast<std::size_t>(classIndex)];
}

// What the class gave the test, the answers' order and the marks, as the work kept them. False
// when the work does not fit the test.
bool PutBackOnDocument(const InterruptedWork& work, TestDocument& test) {
    // A kept work whose question or answer count differs from the freshly read test is refused, so
    // indexing below stays in range.
    if (test.questionCount != std::ssize(work.questions) || test.answerCount != work.answerCount) {
        return false;
    }
    test.timeLimit = work.timeLimit;
    test.gradingSource = work.gradingSource;
    test.thresholds = work.thresholds;
    for (int number = 1; number <= test.questionCount; ++number) {
        const QuestionWork& done = work.questions[static_cast<std::size_t>(number - 1)];
        Question& question = test.At(number);
        ApplyOrder(done.order, test.answerCount, question);
        for (int k = 0; k < kMaxAnswers; ++k) {
            // Bit k of `chosen` is answer k's mark. For example, 0b101 chooses answers 0 and 2;
            // every one of the kMaxAnswers answers is set, so a zero bit clears a mark.
            question.answers[static_cast<std::size_t>(k)].isChosen = (done.chosen >> k & 1) != 0;
        }
    }
    return true;
}

}  // namespace

// The session starts with an empty archive, so ShowMember can always dereference archive_.
TestSession::TestSession(SessionServices services, SessionWindows windows)
    : services_(services), windows_(windows), archive_(std::make_unique<TVfsPAK>()) {}

bool TestSession::StartTest(const CurrentChoice& choice, const StudentsList* students) {
    TestDocument read;
    std::unique_ptr<TVfsPAK> archive;
    AvailableFile file;
    // The new test is read into locals; on failure the session on screen is untouched.
    if (!ReadChosenTest(choice, students, read, archive, file)) {
        return false;
    }
    const ClassRecord* pupilsClass = ClassAt(students, choice.classIndex);
    // The result folder must be set before TakeOver, because TakeOver builds the named result path
    // from it.
    resultFolder_ = pupilsClass != nullptr ? pupilsClass->resultFolder : std::string();
    TakeOver(choice, read, archive, file);
    if (!keepStartsLater_) {
        KeepWork();
    }
    return true;
}

bool TestSession::ResumeTest(const InterruptedWork& work) {
    // The saved Windows path is resolved to a local one and identified through the store's file
    // system when a store is set; a file that cannot be identified counts as changed.
    const Result<TestFileIdentity> identity =
        IdentifyTestFile(services_.windowsPaths.ToLocal(work.testPath, services_.journal),
                         store_ != nullptr ? store_->Files() : PosixFileSystem());
    if (!identity || *identity != work.testFile) {
        ReportChangedTestFile(work);
        return false;
    }
    // The choice is rebuilt from the kept work, so reading goes the same way as a fresh start.
    const CurrentChoice choice{.surname = work.surname,
                               .firstName = work.firstName,
                               .classIndex = work.classIndex,
                               .pupilIndex = work.pupilIndex,
                               .testPath = work.testPath,
                               .testName = work.testName,
                               .mode = work.mode};
    TestDocument read;
    std::unique_ptr<TVfsPAK> archive;
    AvailableFile file;
    // No student list is passed when resuming; the result folder comes from the work instead.
    if (!ReadChosenTest(choice, nullptr, read, archive, file)) {
        return false;
    }
    if (!PutBackOnDocument(work, read)) {
        ReportChangedTestFile(work);
        return false;
    }
    resultFolder_ = work.resultFolder;
    TakeOver(choice, read, archive, file);
    // RestoreWork must follow TakeOver: Begin inside it sets up a fresh start, which RestoreWork
    // then overwrites.
    RestoreWork(work);
    if (!keepStartsLater_) {
        KeepWork();
    }
    return true;
}

void TestSession::ReportChangedTestFile(const InterruptedWork& work) {
    services_.journal.Write(kJournalErrors,
                            std::string(kChangedTestLine) + FileNamePart(work.testPath) +
                                " zmienił się lub zniknął. Przerwanej pracy nie można "
                                "dokończyć.");
    services_.messages.ShowMessageBox(MessageKind::Close, MessageIcon::Warning,
                                      "Plik testu „" + work.testName +
                                          "” zmienił się lub zniknął od czasu przerwania pracy. "
                                          "Nie można jej dokończyć.");
}

bool TestSession::ReadChosenTest(const CurrentChoice& choice, const StudentsList* students,
                                 TestDocument& read, std::unique_ptr<TVfsPAK>& archive,
                                 AvailableFile& file) {
    // The test is read beside the one on screen, which stays exactly as it was (its marks, its
    // timer, its archive, its local copy) until the new one has been read.
    if (!MakeFileAvailable(choice.testPath, file)) {
        return false;
    }
    const TestReadContext context{.journal = services_.journal,
                                  .messages = services_.messages,
                                  .settings = services_.settings,
                                  .random = services_.random,
                                  .mode = choice.mode,
                                  .students = students,
                                  .classIndex = choice.classIndex};
    // Each read gets its own archive, so the archive of the test on screen stays open until
    // TakeOver swaps it.
    archive = std::make_unique<TVfsPAK>();
    // Only a full load counts; any other outcome of ReadTest gives false.
    return ReadTest(file.path, read, *archive, context) == TestReadOutcome::Loaded;
}

void TestSession::TakeOver(const CurrentChoice& choice, TestDocument& read,
                           std::unique_ptr<TVfsPAK>& archive, const AvailableFile& file) {
    // Clearing the shown member names here makes ShowMember load from the new archive even when a
    // member name repeats.
    ClearPanelForNewTest();
    document_ = std::move(read);
    archive_ = std::move(archive);
    testPath_ = file.path;
    localCopyPath_ = file.localCopy;
    chosenPath_ = choice.testPath;
    keepFailed_ = false;
    // The new test file is identified again on the next KeepWork.
    testFileKnown_ = false;
    // This comes after testPath_ is set, since the journal line names that file.
    JournalFileLine(kJournalFileOperations, kLoaded);
    mode_ = choice.mode;
    surname_ = choice.surname;
    firstName_ = choice.firstName;
    classIndex_ = choice.classIndex;
    pupilIndex_ = choice.pupilIndex;
    Begin();
    SetStatusLineAndResultPath();
}

// Begin has shown the first question of a fresh start; the work replaces what it set.
void TestSession::RestoreWork(const InterruptedWork& work) {
    for (int question = 1; question <= document_.questionCount; ++question) {
        // The rows are redrawn with the restored marks; Begin drew them all blank.
        windows_.panel.DrawQuestionRow(question, SlotStates(question));
    }
    startMilliseconds_ = work.startMilliseconds;
    endMilliseconds_ = work.endMilliseconds;
    if (timing_) {
        // The kept minutes are capped at the limit. For example, a limit of 30 and 34 kept minutes
        // give 30, shown with 0 minutes left.
        elapsedMinutes_ = std::min(work.elapsedMinutes, document_.timeLimit);
        windows_.panel.SetGaugePosition(elapsedMinutes_);
        windows_.panel.SetGaugeHint(
            GaugeHint(elapsedMinutes_, document_.timeLimit - elapsedMinutes_));
        if (elapsedMinutes_ >= document_.timeLimit) {
            // The limit ran out with the automatic end turned off: the pupil goes on untimed.
            windows_.timer.Stop();
            timing_ = false;
            windows_.panel.SetGaugePosition(0);
            windows_.panel.ShowGauge(false);
        }
    }
    if (work.finished) {
        RestoreGrading(work);
    } else {
        windows_.panel.ShowGradeButton(EveryQuestionAnswered());
    }
    // A kept question of 0 or less leaves Begin's first question shown; SelectQuestion itself
    // rejects a number past the test.
    if (work.currentQuestion >= 1) {
        SelectQuestion(work.currentQuestion);
    }
    if (work.hintShown) {
        // SelectQuestion or Begin has just hidden the hint, so toggling shows it again.
        ToggleHint();
    }
}

// The result of a named pupil was written at the grading; it is not written again.
void TestSession::RestoreGrading(const InterruptedWork& work) {
    phase_ = SessionPhase::Finished;
    endedByTimer_ = work.endedByTimer;
    windows_.timer.Stop();
    timing_ = false;
    // The grade button follows the same setting as in FinishTest, and the kept end time makes the
    // summary show the same working time as before.
    windows_.panel.ShowGradeButton(services_.settings.woc);
    DrawFinalStates();
    correctCount_ = CountCorrect(document_);
    ShowSummary();
}

void TestSession::ClearPanelForNewTest() {
    shownTextMember_.clear();
    shownPictureMember_.clear();
    windows_.panel.ShowHintButton(false);
    windows_.panel.ShowGradeButton(false);
    HideHintPanel();
    windows_.legend.Hide();
}

// A path written as a share's ("\\SERVER\SHARE\…") stays a network path wherever the share is
// found, so its test is copied like any other on a share.
bool TestSession::MakeFileAvailable(const std::string& chosenPath, AvailableFile& file) {
    // The network-prefix test uses the path as chosen, and the file-system test uses the resolved
    // local path; either one sends the test through a copy.
    const std::string path = services_.windowsPaths.ToLocal(chosenPath, services_.journal);
    if (!IsExistingFile(path)) {
        services_.journal.Write(kJournalWarnings, kMissingFile);
        return false;
    }
    const std::string name = FileNamePart(path);
    if (!HasNetworkPathPrefix(chosenPath) && !LiesOnNetworkShare(path)) {
        file.path = path;
        services_.journal.Write(kJournalFileOperations, std::string(kLocalFile) + name + ".");
        return true;
    }
    // The copy keeps the file's name and goes into the temp folder, replacing any earlier copy of
    // that name.
    const std::string copy = JoinPath(services_.locations.tempFolder, name);
    int code = 0;
    // On failure, `code` holds the copy method's error code for the journal line.
    if (!CopyFileByMethod(services_.settings.trc, path, copy, code, true)) {
        services_.journal.Write(kJournalWarnings,
                                std::string(kCopyFailed) + name + ". Kod " + std::to_string(code));
        return false;
    }
    file.path = copy;
    file.localCopy = copy;
    services_.journal.Write(kJournalFileOperations, std::string(kCopied) + name + ".");
    return true;
}

void TestSession::JournalFileLine(int level, std::string_view prefix) {
    services_.journal.Write(level, std::string(prefix) + FileNamePart(testPath_) + ".");
}

void TestSession::Begin() {
    windows_.pictureWindow.ShowEmpty();
    windows_.textWindow.ShowEmpty();
    phase_ = SessionPhase::Running;
    correctCount_ = 0;
    windows_.panel.DrawQuestionList(document_.questionCount, AnswerCount());
    windows_.panel.SetAnswerButtons(std::array<LetterState, kMaxAnswers>{});
    currentQuestion_ = 1;
    windows_.panel.DrawQuestionNumber(currentQuestion_, true);
    ShowQuestion(currentQuestion_);
    windows_.panel.ShowPanel(true);
    windows_.panel.FocusPanel();
    startMilliseconds_ = services_.clock.NowMilliseconds();
    // End equals start until FinishTest, so a summary shown before grading would count no working
    // time.
    endMilliseconds_ = startMilliseconds_;
    endedByTimer_ = false;
    windows_.panel.ShowSeveralAnswersStrip(document_.testType == kSeveralAnswersTest);
    StartTimeKeeping();
    JournalFileLine(kJournalRoutine, kFilledPanel);
}

void TestSession::SetStatusLineAndResultPath() {
    const std::string quotedTitle = "\"" + document_.testName + "\".  Autor testu: ";
    if (IsNamedMode(mode_)) {
        // The fn setting puts the first name first; otherwise the surname leads.
        const std::string name =
            services_.settings.fn ? firstName_ + " " + surname_ : surname_ + " " + firstName_;
        windows_.panel.SetStatusLine(name + " rozwiązuje test " + quotedTitle + document_.author);
        resultPath_ = NamedResultPath();
    } else {
        windows_.panel.SetStatusLine(std::string(kAnonymousPupil) + " rozwiązuje test " +
                                     quotedTitle + document_.author);
        // An anonymous pupil has no result path; FinishTest saves results only for named modes.
        resultPath_.clear();
    }
}

std::string TestSession::NamedResultPath() const {
    // Without a class result folder, results go to the documents folder.
    const std::string folder =
        !resultFolder_.empty() ? services_.windowsPaths.ToLocal(resultFolder_, services_.journal)
                               : services_.locations.documentsFolder;
    return ResultFilePath(folder, document_.testName, surname_, firstName_);
}

void TestSession::StartTimeKeeping() {
    elapsedMinutes_ = 0;
    // A limit of 0 or less means untimed: the gauge is hidden and ticks are ignored.
    if (document_.timeLimit < 1) {
        windows_.panel.ShowGauge(false);
        windows_.timer.Stop();
        timing_ = false;
        return;
    }
    windows_.panel.ResetGauge(document_.timeLimit);
    windows_.panel.SetGaugeHint(GaugeHint(0, document_.timeLimit));
    windows_.panel.ShowGauge(true);
    windows_.timer.Start(kMinuteIntervalMs);
    timing_ = true;
}

// For example, with a limit of 10, ticks 7 to 9 leave 3, 2 and 1 minutes and play the warning.
// Tick 10 leaves 0, so the timer stops, TimeUp plays, and with wz set the test is graded.
void TestSession::TickMinute() {
    if (!timing_ || phase_ != SessionPhase::Running) {
        return;
    }
    ++elapsedMinutes_;
    windows_.panel.SetGaugePosition(elapsedMinutes_);
    const int minutesLeft = document_.timeLimit - elapsedMinutes_;
    windows_.panel.SetGaugeHint(GaugeHint(elapsedMinutes_, minutesLeft));
    if (minutesLeft <= 0) {
        windows_.timer.Stop();
        timing_ = false;
        windows_.panel.SetGaugePosition(0);
        windows_.panel.ShowGauge(false);
        windows_.sounds.Play(Sound::TimeUp);
        if (services_.settings.wz) {
            endedByTimer_ = true;
            FinishTest();
        }
    } else if (minutesLeft <= 3) {
        windows_.sounds.Play(Sound::LastMinutes);
    }
    // Each tick is kept so that a resumed session continues from the minutes counted so far.
    KeepWork();
}

void TestSession::MarkAnswer(int slot) {
    if (phase_ != SessionPhase::Running || !IsValidQuestion(currentQuestion_)) {
        return;
    }
    // The hint is hidden without its own keep, because the KeepWork below records the change.
    HideHintWithoutKeeping();
    // The clicked slot is mapped back to the answer shown there, since answers appear in shuffled
    // order.
    const int clicked = AnswerIndexInSlot(currentQuestion_, slot);
    if (clicked < 0) {
        return;
    }
    auto& answers = document_.At(currentQuestion_).answers;
    // Every test type other than one-answer toggles the clicked answer; a one-answer test clears
    // all marks and sets only the clicked one.
    if (document_.testType != kOneAnswerTest) {
        answers[static_cast<std::size_t>(clicked)].isChosen =
            !answers[static_cast<std::size_t>(clicked)].isChosen;
    } else {
        for (Answer& answer : answers) {
            answer.isChosen = false;
        }
        answers[static_cast<std::size_t>(clicked)].isChosen = true;
    }
    const std::vector<LetterState> states = SlotStates(currentQuestion_);
    windows_.panel.DrawQuestionRow(currentQuestion_, states);
    windows_.panel.SetAnswerButtons(states);
    // The grade button appears only once every question has at least one mark.
    windows_.panel.ShowGradeButton(EveryQuestionAnswered());
    KeepWork();
}

void TestSession::SelectQuestion(int question) {
    // Questions can still be browsed after grading; only NoTest and invalid numbers are refused.
    if (phase_ == SessionPhase::NoTest || !IsValidQuestion(question)) {
        return;
    }
    if (IsValidQuestion(currentQuestion_)) {
        windows_.panel.DrawQuestionNumber(currentQuestion_, false);
    }
    currentQuestion_ = question;
    windows_.panel.DrawQuestionNumber(currentQuestion_, true);
    ShowQuestion(currentQuestion_);
    KeepWork();
}

void TestSession::ShowQuestion(int question) {
    const std::vector<LetterState> states = SlotStates(question);
    // After grading, the row was already drawn by DrawFinalStates, so only the answer buttons are
    // refreshed.
    if (phase_ == SessionPhase::Running) {
        windows_.panel.DrawQuestionRow(question, states);
        windows_.panel.SetAnswerButtons(states);
    } else if (phase_ == SessionPhase::Finished) {
        windows_.panel.SetAnswerButtons(states);
    }
    std::vector<std::string> slotTexts;
    for (int slot = 1; slot <= AnswerCount(); ++slot) {
        slotTexts.push_back(SlotText(question, slot));
    }
    const Question& shown = document_.At(question);
    windows_.panel.ShowQuestion(shown.text, slotTexts);
    ShowMember(windows_.textWindow, shown.textMember, shownTextMember_);
    ShowMember(windows_.pictureWindow, shown.pictureMember, shownPictureMember_);
    windows_.panel.ShowHintButton(!shown.hint.empty());
    HideHintPanel();
}

void TestSession::ShowMember(QuestionSideView& window, const std::string& member,
                             std::string& shown) {
    // An empty member name empties the window. The same name as last shown is not loaded again,
    // which is why ClearPanelForNewTest forgets the names.
    if (member.empty()) {
        window.Empty();
        shown.clear();
    } else if (member != shown) {
        window.Load(*archive_, member);
        shown = member;
    }
}

void TestSession::ToggleHint() {
    if (phase_ == SessionPhase::NoTest || !IsValidQuestion(currentQuestion_)) {
        return;
    }
    if (hintShown_) {
        HideHintPanel();
    } else {
        windows_.panel.ShowHintPanel(document_.At(currentQuestion_).hint);
        hintShown_ = true;
    }
    KeepWork();
}

// HideHint keeps the work only when a hint was actually shown; HideHintWithoutKeeping leaves
// keeping to its caller.
void TestSession::HideHint() {
    if (hintShown_) {
        HideHintPanel();
        KeepWork();
    }
}

void TestSession::HideHintWithoutKeeping() {
    if (hintShown_) {
        HideHintPanel();
    }
}

void TestSession::HideHintPanel() {
    windows_.panel.HideHintPanel();
    hintShown_ = false;
}

void TestSession::FinishTest() {
    if (phase_ == SessionPhase::NoTest) {
        return;
    }
    // The phase must be Finished before DrawFinalStates, because SlotStates switches to the graded
    // states only then.
    phase_ = SessionPhase::Finished;
    windows_.timer.Stop();
    timing_ = false;
    // With woc set, the grade button stays as it was.
    if (!services_.settings.woc) {
        windows_.panel.ShowGradeButton(false);
    }
    if (services_.settings.opl) {
        windows_.legend.Show();
    }
    DrawFinalStates();
    // The end time and correct count are set before saving and before the summary, which both use
    // them.
    endMilliseconds_ = services_.clock.NowMilliseconds();
    correctCount_ = CountCorrect(document_);
    if (IsNamedMode(mode_)) {
        resultPath_ = NamedResultPath();
        SaveResult(resultPath_);
    }
    // The finished work is kept after the result is saved, so a resume restores the grading
    // without writing the result again.
    KeepWork();
    ShowSummary();
}

void TestSession::ShowSummary() {
    const std::string summary =
        BuildSummaryText({.questionCount = document_.questionCount,
                          .correctCount = correctCount_,
                          .workingMilliseconds = endMilliseconds_ - startMilliseconds_,
                          .thresholds = document_.thresholds});
    // The second argument is true only for an anonymous pupil.
    windows_.summary.Show(summary, !IsNamedMode(mode_));
}

InterruptedWork TestSession::Work() const {
    InterruptedWork work{.testPath = chosenPath_,
                         .testFile = testFile_,
                         .testName = document_.testName,
                         .mode = mode_,
                         .surname = surname_,
                         .firstName = firstName_,
                         .classIndex = classIndex_,
                         .pupilIndex = pupilIndex_,
                         .resultFolder = resultFolder_,
                         .timeLimit = document_.timeLimit,
                         .gradingSource = document_.gradingSource,
                         .thresholds = document_.thresholds,
                         .answerCount = document_.answerCount,
                         .questions = {},
                         .currentQuestion = currentQuestion_,
                         .hintShown = hintShown_,
                         .elapsedMinutes = elapsedMinutes_,
                         .startMilliseconds = startMilliseconds_,
                         .finished = phase_ == SessionPhase::Finished,
                         .endedByTimer = endedByTimer_,
                         .endMilliseconds = endMilliseconds_,
                         .savedMilliseconds = services_.clock.NowMilliseconds()};
    // Only questions up to kMaxQuestions are kept, matching IsValidQuestion.
    for (int number = 1; number <= std::min(document_.questionCount, kMaxQuestions); ++number) {
        const Question& question = document_.At(number);
        QuestionWork& done = work.questions.emplace_back();
        done.order = question.permutation;
        for (int k = 0; k < kMaxAnswers; ++k) {
            // Answer k's mark becomes bit k, the form PutBackOnDocument reads back.
            done.chosen |= question.answers[static_cast<std::size_t>(k)].isChosen ? 1u << k : 0u;
        }
    }
    return work;
}

void TestSession::KeepWork() {
    if (store_ == nullptr || phase_ == SessionPhase::NoTest) {
        return;
    }
    // Hashing the test file waits for the first record, which may come after the first paint.
    if (!testFileKnown_) {
        const Result<TestFileIdentity> identity = IdentifyTestFile(chosenPath_, store_->Files());
        // A file that cannot be identified is kept with a default identity.
        testFile_ = identity ? *identity : TestFileIdentity{};
        testFileKnown_ = true;
    }
    // Only the first failed keep of a test is journaled; TakeOver resets keepFailed_.
    if (!store_->Keep(Work()) && !keepFailed_) {
        keepFailed_ = true;
        services_.journal.Write(kJournalErrors, kKeepFailedLine);
    }
}

void TestSession::DrawFinalStates() {
    for (int question = 1; question <= document_.questionCount; ++question) {
        windows_.panel.DrawQuestionRow(question, SlotStates(question));
    }
    if (IsValidQuestion(currentQuestion_)) {
        windows_.panel.SetAnswerButtons(SlotStates(currentQuestion_));
    }
}

bool TestSession::SaveResult(const std::string& path) {
    // The written path is cleared first, so it stays empty when nothing is written.
    writtenResultPath_.clear();
    if (phase_ != SessionPhase::Finished) {
        return false;
    }
    const ResultSession session{.startTime = StartTime(),
                                .endTime = EndTime(),
                                .endedByTimeLimit = endedByTimer_,
                                .mode = mode_,
                                .surname = surname_,
                                .firstName = firstName_};
    const ResultRecord record = GatherResultRecord(document_, session, services_.clock);
    const ResultWrite written = WriteResult(path, record, services_.locations.documentsFolder,
                                            services_.journal, services_.messages);
    writtenResultPath_ = written.writtenPath;
    // The return value reports whether the record was built; the path actually written is left in
    // writtenResultPath_.
    return written.built;
}

bool TestSession::LeaveTest() {
    if (phase_ == SessionPhase::NoTest) {
        return true;
    }
    // The legend is closed even when the pupil then declines to leave.
    windows_.legend.Close();
    // The question is asked only for unfinished work with al set; anything but Yes keeps the test
    // open.
    if (phase_ != SessionPhase::Finished && services_.settings.al &&
        services_.messages.ShowMessageBox(MessageKind::YesNoCancel, MessageIcon::Question,
                                          kLeaveUnfinished) != MessageBoxResult::Yes) {
        return false;
    }
    windows_.timer.Stop();
    timing_ = false;
    if (store_ != nullptr) {
        // Discarding the kept work means a left test cannot be resumed.
        store_->Discard();
    }
    windows_.pictureWindow.Close();
    windows_.textWindow.Close();
    windows_.panel.ShowPanel(false);
    phase_ = SessionPhase::NoTest;
    mode_ = StartMode::None;
    windows_.panel.SetStatusLine("");
    if (!localCopyPath_.empty() && IsExistingFile(localCopyPath_)) {
        // The archive holds the copy open; it must let go before the file can go.
        archive_.reset();
        (void)PosixFileSystem().Remove(localCopyPath_);
        // A new empty archive keeps archive_ non-null for later ShowMember calls.
        archive_ = std::make_unique<TVfsPAK>();
    }
    localCopyPath_.clear();
    return true;
}

// Finds the answer whose displaySlot is `slot`, searching only the first AnswerCount answers; -1
// when none is shown there.
int TestSession::AnswerIndexInSlot(int question, int slot) const {
    if (!IsValidQuestion(question)) {
        return -1;
    }
    const Question& asked = document_.At(question);
    for (int k = 0; k < AnswerCount(); ++k) {
        if (asked.answers[static_cast<std::size_t>(k)].displaySlot == slot) {
            return k;
        }
    }
    return -1;
}

const Answer* TestSession::AnswerInSlot(int question, int slot) const {
    const int index = AnswerIndexInSlot(question, slot);
    return index < 0 ? nullptr : &document_.At(question).answers[static_cast<std::size_t>(index)];
}

std::string TestSession::SlotText(int question, int slot) const {
    const Answer* answer = AnswerInSlot(question, slot);
    return answer != nullptr ? answer->text : std::string();
}

bool TestSession::HasChosenAnswer(int question) const {
    if (!IsValidQuestion(question)) {
        return false;
    }
    const auto& answers = document_.At(question).answers;
    // Only the first AnswerCount answers count, so a mark beyond the test's answer count is
    // ignored.
    return std::any_of(answers.begin(), answers.begin() + AnswerCount(),
                       [](const Answer& answer) { return answer.isChosen; });
}

bool TestSession::EveryQuestionAnswered() const {
    for (int question = 1; question <= document_.questionCount; ++question) {
        if (!HasChosenAnswer(question)) {
            return false;
        }
    }
    return true;
}

std::vector<LetterState> TestSession::SlotStates(int question) const {
    // Indexed by slot minus 1; an invalid question gives all Plain.
    std::vector<LetterState> states(static_cast<std::size_t>(AnswerCount()), LetterState::Plain);
    if (!IsValidQuestion(question)) {
        return states;
    }
    if (phase_ != SessionPhase::Finished) {
        for (int slot = 1; slot <= AnswerCount(); ++slot) {
            const Answer* answer = AnswerInSlot(question, slot);
            if (answer != nullptr && answer->isChosen) {
                states[static_cast<std::size_t>(slot - 1)] = LetterState::Marked;
            }
        }
        return states;
    }
    const Question& asked = document_.At(question);
    for (int k = 0; k < AnswerCount(); ++k) {
        const Answer& answer = asked.answers[static_cast<std::size_t>(k)];
        // After grading, each answer's state goes to its display slot, and answers with a slot
        // outside 1 .. AnswerCount are skipped.
        if (answer.displaySlot >= 1 && answer.displaySlot <= AnswerCount()) {
            states[static_cast<std::size_t>(answer.displaySlot - 1)] = FinalState(answer);
        }
    }
    return states;
}

bool TestSession::IsValidQuestion(int question) const {
    return question >= 1 && question <= std::min(document_.questionCount, kMaxQuestions);
}

// Clamped to 0 .. kMaxAnswers so that loops over answers stay within the answer arrays.
int TestSession::AnswerCount() const {
    return std::clamp(document_.answerCount, 0, kMaxAnswers);
}

}  // namespace oplix
