/*
 * Drives the command-line tool's solve command through RunTool in a scratch folder and checks its
 * standard output, standard error, exit code and the result files it leaves. Each test writes a
 * four-question test file with WriteFourQuestions, adds a one-class students list with
 * WriteStudents for named pupils, and reads any result back with ReadBack. Exit code 0 means
 * success, 1 means a test, list or file that does not fit the answers, and 2 means a malformed
 * command line. HOME and XDG_CONFIG_HOME are overridden per test to steer where named results and
 * the paths table are looked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes.h"
#include "formats/ResultFileReader.h"
#include "formats/StudentsListFile.h"
#include "formats/TestFileWriter.h"
#include "testing_session_support.h"
#include "tool_runner.h"

namespace oplix {
namespace {

namespace fs = std::filesystem;
using testing_files::RunTool;
using testing_files::ScratchFolder;
using testing_files::ToolRun;
using testing_session::OneAnswerTest;

// Standard output comes back as a byte sequence, and copying it into a string lets the tests
// compare whole texts and search within them.
std::string Out(const ToolRun& run) {
    return std::string(run.out.begin(), run.out.end());
}

// Correct positions 2, 3, 1, 2 (question q: (q mod 3) + 1).
std::string WriteFourQuestions(const ScratchFolder& folder, int timeLimit = 0, int testType = 0) {
    // With testType 0 a question takes one answer digit. Type 1 is used below, where one item such
    // as "31" marks several answers.
    TestDocument test = OneAnswerTest(4, 3, timeLimit);
    test.testType = testType;
    const std::string path = folder.File("ptaki.skt");
    // This uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns
    // a value, so a failed write is recorded and the path is still returned.
    EXPECT_TRUE(WriteTest40(path, test, {}).ok());
    return path;
}

ResultRecord ReadBack(const std::string& path) {
    const Result<ResultRecord> read = ReadResult(path);
    // On failure the error message is logged with the path. An empty record is returned so the
    // caller's own checks still run and fail.
    EXPECT_TRUE(read.ok()) << path << ": " << (read.ok() ? "" : read.error().message);
    return read.ok() ? *read : ResultRecord{};
}

TEST(ToolSolveTest, AnswersByFilePositionAreGradedAndSummarised) {
    ScratchFolder folder;
    const std::string test = WriteFourQuestions(folder);
    // Against correct positions 2, 3, 1, 2, the list "2,3,2,-" gets questions 1 and 2 right, gets
    // question 3 wrong and leaves question 4 empty with "-". That is 2 of 4, or 50%, and --minutes
    // 7 is reported as "7 min 0 s".
    const ToolRun run = RunTool({"solve", test, "--answers", "2,3,2,-", "--minutes", "7"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Out(run),
              "Pytań w teście: 4\nPoprawnych odpowiedzi: 2\nCzas pracy: 7 min 0 s\n"
              "Skuteczność: 50%\n\nReasumując: Nie jest rewelacyjnie.\n");
    EXPECT_EQ(run.err, "");
    // An anonymous pupil's result is written only when asked for.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3);
}

TEST(ToolSolveTest, ResultGoesToTheFileAskedFor) {
    ScratchFolder folder;
    const std::string out = folder.File("wynik.sko");
    const ToolRun run = RunTool(
        {"solve", WriteFourQuestions(folder, 0, 1), "--answers", "2,31,-,12", "--result", out},
        folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ResultRecord record = ReadBack(out);
    EXPECT_EQ(record.surname, kAnonymousSurname);
    EXPECT_FALSE(record.endedByTimeLimit);
    // Each pair holds the chosen flags, then the correct flags, five positions wide though the
    // test has three answers. "31" marks positions 1 and 3 as "10100" whatever order its digits
    // come in, and "-" gives "00000".
    EXPECT_EQ(record.questions,
              (std::vector<ResultQuestion>{
                  {"01000", "01000"}, {"10100", "00100"}, {"00000", "10000"}, {"11000", "01000"}}));
    // An existing result is never replaced.
    const ToolRun again = RunTool(
        {"solve", folder.File("ptaki.skt"), "--answers", "1,1,1,1", "--result", out}, folder);
    // The second run's target already exists, so it fails with exit code 1 and a message naming
    // that path.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find(out + ": exists"), std::string::npos) << again.err;
    // Question 1 still holds the first run's answer 2, not the second run's answer 1, so the file
    // was left untouched.
    EXPECT_EQ(ReadBack(out).questions[0].chosenFlags, "01000");
}

TEST(ToolSolveTest, TimedTestEndsAtItsLimit) {
    ScratchFolder folder;
    const std::string out = folder.File("wynik.sko");
    const ToolRun run = RunTool({"solve", WriteFourQuestions(folder, 5), "--answers", "2,3,1,2",
                                 "--minutes", "30", "--result", out},
                                folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The test's limit is 5 minutes, so 30 claimed minutes are cut to "5 min 0 s". All four
    // answers match the correct positions, which gives 100%.
    EXPECT_NE(Out(run).find("Czas pracy: 5 min 0 s\nSkuteczność: 100%"), std::string::npos)
        << Out(run);
    EXPECT_TRUE(ReadBack(out).endedByTimeLimit);

    // This run reuses the five-minute test file written above. Four minutes stays under the limit,
    // so the record must not be marked as ended by it.
    const ToolRun early = RunTool({"solve", folder.File("ptaki.skt"), "--answers", "2,3,1,2",
                                   "--minutes", "4", "--result", folder.File("przed.sko")},
                                  folder);
    ASSERT_EQ(early.exitCode, 0) << early.err;
    EXPECT_FALSE(ReadBack(folder.File("przed.sko")).endedByTimeLimit);
}

// One class "3a" with Jan Kowalski; its results folder as given.
std::string WriteStudents(const ScratchFolder& folder, const std::string& resultFolder) {
    // Only the first class slot and its first pupil slot are filled, and classCount and pupilCount
    // are set to match.
    StudentsList list;
    list.classCount = 1;
    list.classes.resize(1);
    list.classes[0].className = "3a";
    list.classes[0].resultFolder = resultFolder;
    list.classes[0].classTime = "0";
    list.classes[0].pupilCount = 1;
    list.classes[0].pupils[0] = {"Jan", "Kowalski"};
    const std::string path = folder.File("uczniowie.sku");
    EXPECT_TRUE(WriteStudentsList40(path, list, false, false).ok());
    return path;
}

TEST(ToolSolveTest, NamedPupilsResultGoesWhereTheProgramPutsIt) {
    ScratchFolder folder;
    const std::string results = folder.File("wyniki");
    fs::create_directory(results);
    // --pupil takes the surname, then the first name, separated by a comma. The students list and
    // the class name choose where the result is filed.
    const std::vector<std::string> named = {
        "--pupil", "Kowalski,Jan", "--students", WriteStudents(folder, results), "--class", "3a"};
    std::vector<std::string> args = {"solve", WriteFourQuestions(folder), "--answers", "2,3,1,1"};
    args.insert(args.end(), named.begin(), named.end());

    const ToolRun run = RunTool(args, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without --result the file name joins the test's name, the surname and the first name with
    // underscores, and the file lands in the class's results folder.
    const ResultRecord record = ReadBack(results + "/Ptaki Polski_Kowalski_Jan.sko");
    EXPECT_EQ(record.surname, "Kowalski");
    EXPECT_EQ(record.firstName, "Jan");
    // Question 4 was answered with 1, so only the first flag is set.
    EXPECT_EQ(record.questions.at(3).chosenFlags, "10000");

    // An existing result in the class folder is not renamed, so the repeated run fails with exit
    // code 1.
    const ToolRun again = RunTool(args, folder);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("exists"), std::string::npos) << again.err;

    // --result overrides the class folder even for a named pupil, and the class folder keeps only
    // the first run's file.
    args.insert(args.end(), {"--result", folder.File("kopia.sko")});
    const ToolRun elsewhere = RunTool(args, folder);
    ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
    EXPECT_EQ(ReadBack(folder.File("kopia.sko")).surname, "Kowalski");
    EXPECT_EQ(std::distance(fs::directory_iterator(results), fs::directory_iterator()), 1);
}

// A students list made on Windows names its class's folder on a drive; the user's paths table
// says where that drive's folder is here, and the names match whatever their case.
TEST(ToolSolveTest, NamedPupilsResultGoesThroughThePathsTable) {
    ScratchFolder folder;
    fs::create_directories(folder.File("serwer/Wyniki/3A"));
    fs::create_directories(folder.File("config/oplix-test"));
    // The table's key differs in case from the students list's "K:\wyniki\3a", and the folder on
    // disk is "3A". The run succeeds only if both the drive part and the class part match
    // regardless of case.
    const std::string table = "# pracownia\nK:\\Wyniki = " + folder.File("serwer/Wyniki") + "\n";
    testing_files::WriteFileBytes(folder.File("config/oplix-test/paths"),
                                  Bytes(table.begin(), table.end()));
    // The paths table is written under config/oplix-test inside the folder that XDG_CONFIG_HOME
    // now names.
    const testing_fakes::ScopedEnvironmentVariable config("XDG_CONFIG_HOME",
                                                          folder.File("config").c_str());
    const ToolRun run = RunTool(
        {"solve", WriteFourQuestions(folder), "--answers", "2,3,1,1", "--pupil", "Kowalski,Jan",
         "--students", WriteStudents(folder, "K:\\wyniki\\3a"), "--class", "3a"},
        folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBack(folder.File("serwer/Wyniki/3A/Ptaki Polski_Kowalski_Jan.sko")).surname,
              "Kowalski");
}

TEST(ToolSolveTest, ClassWithoutAFolderSendsTheResultToTheDocumentsFolder) {
    ScratchFolder folder;
    // HOME points at the scratch folder, so its Documents folder becomes the fallback destination.
    // XDG_CONFIG_HOME names a folder that is never created, so no paths table applies.
    fs::create_directory(folder.File("Documents"));
    const testing_fakes::ScopedEnvironmentVariable home("HOME", folder.Path().c_str());
    const testing_fakes::ScopedEnvironmentVariable config("XDG_CONFIG_HOME",
                                                          folder.File("config").c_str());
    const ToolRun run =
        RunTool({"solve", WriteFourQuestions(folder), "--answers", "1,1,1,1", "--pupil",
                 "Kowalski,Jan", "--students", WriteStudents(folder, ""), "--class", "3a"},
                folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The class has an empty results folder, so the result goes to Documents under the usual
    // test_surname_firstname name.
    EXPECT_EQ(ReadBack(folder.File("Documents/Ptaki Polski_Kowalski_Jan.sko")).firstName, "Jan");
}

// The pupil was told the result goes to his documents folder: it is written there, also when a
// file of that name is already there, and the tool says where it went.
TEST(ToolSolveTest, ClassFolderThatCannotTakeTheResultSendsItToTheDocumentsFolder) {
    ScratchFolder folder;
    fs::create_directory(folder.File("Documents"));
    const testing_fakes::ScopedEnvironmentVariable home("HOME", folder.Path().c_str());
    const testing_fakes::ScopedEnvironmentVariable config("XDG_CONFIG_HOME",
                                                          folder.File("config").c_str());
    // The class's folder "brak" is never created, so the result cannot go there.
    const std::vector<std::string> args = {"solve",      WriteFourQuestions(folder),
                                           "--answers",  "1,1,1,1",
                                           "--pupil",    "Kowalski,Jan",
                                           "--students", WriteStudents(folder, folder.File("brak")),
                                           "--class",    "3a"};
    // Both runs use the same arguments. The first writes the plain name, and the second finds it
    // taken and adds " (2)" before the extension instead of failing as a class-folder result does.
    for (const char* name :
         {"Ptaki Polski_Kowalski_Jan.sko", "Ptaki Polski_Kowalski_Jan (2).sko"}) {
        const ToolRun run = RunTool(args, folder);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string written = folder.File(std::string("Documents/") + name);
        EXPECT_EQ(ReadBack(written).surname, "Kowalski");
        // Standard error reports the full path actually written, including any added number.
        EXPECT_NE(run.err.find("oplix-tool solve: result written to " + written + "\n"),
                  std::string::npos)
            << run.err;
    }
}

TEST(ToolSolveTest, TestWithoutQuestionsIsSolvedWithAnEmptyList) {
    ScratchFolder folder;
    const std::string test = folder.File("pusty.skt");
    // The test has zero questions with three answers each, so an empty --answers string is a list
    // of zero items.
    ASSERT_TRUE(WriteTest40(test, OneAnswerTest(0, 3), {}).ok());
    const std::string out = folder.File("wynik.sko");
    const ToolRun run = RunTool({"solve", test, "--answers", "", "--result", out}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Out(run).find("Pytań w teście: 0\n"), std::string::npos) << Out(run);
    EXPECT_TRUE(ReadBack(out).questions.empty());
    // The same empty list answers 0 of the four-question test's 4 questions. That mismatch gives
    // exit code 1, not a usage error.
    const ToolRun tooMany = RunTool({"solve", WriteFourQuestions(folder), "--answers", ""}, folder);
    EXPECT_EQ(tooMany.exitCode, 1);
}

TEST(ToolSolveTest, WrongWordsAreUsageErrors) {
    ScratchFolder folder;
    const std::string test = WriteFourQuestions(folder);
    // Each case breaks only the command line: a missing list, path or value, a non-digit, an empty
    // item, digit 6, a repeated digit, negative or repeated minutes, an incomplete or comma-less
    // pupil, an unknown option, or two test paths. Digit 6 is refused here, while 4 on a
    // three-answer question fails later as a mismatch with the test.
    const std::vector<std::vector<std::string>> cases = {
        {"solve", test},
        {"solve", "--answers", "1,1,1,1"},
        {"solve", test, "--answers"},
        {"solve", test, "--answers", "1,x,1,1"},
        {"solve", test, "--answers", "1,,1,1"},
        {"solve", test, "--answers", "1,6,1,1"},
        {"solve", test, "--answers", "1,22,1,1"},
        {"solve", test, "--answers", "1,1,1,1", "--minutes", "-1"},
        {"solve", test, "--answers", "1,1,1,1", "--minutes", "1", "--minutes", "2"},
        {"solve", test, "--answers", "1,1,1,1", "--pupil", "Kowalski,Jan"},
        {"solve", test, "--answers", "1,1,1,1", "--pupil", "Kowalski", "--students", "u.sku",
         "--class", "3a"},
        {"solve", test, "--answers", "1,1,1,1", "--fast"},
        {"solve", test, test, "--answers", "1,1,1,1"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ToolRun run = RunTool(args, folder);
        // Exit code 2 with the usage line at the start of standard error sets these apart from
        // errors about the test's content.
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.err.starts_with("usage: oplix-tool solve TEST.skt --answers LIST"))
            << run.err;
    }
}

TEST(ToolSolveTest, AnswersThatDoNotFitTheTestFail) {
    ScratchFolder folder;
    const std::string test = WriteFourQuestions(folder);
    const std::string students = WriteStudents(folder, folder.Path());
    // Each case pairs the words placed after the test path with the exact message expected after
    // the "oplix-tool solve: " prefix.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--answers", "1,1,1"}, test + ": the test has 4 questions, the list answers 3"},
        {{"--answers", "1,1,1,1,1"}, test + ": the test has 4 questions, the list answers 5"},
        {{"--answers", "1,4,1,1"}, test + ": question 2 has 3 answers, not 4"},
        {{"--answers", "1,1,12,1"}, test + ": question 3 takes one answer"},
        {{"--answers", "1,1,1,1", "--pupil", "Nowak,Jan", "--students", students, "--class", "3a"},
         students + ": class 3a has no pupil Nowak Jan"},
        {{"--answers", "1,1,1,1", "--pupil", "Kowalski,Jan", "--students", students, "--class",
          "3b"},
         students + ": no class 3b"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"solve", test};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = RunTool(args, folder);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        // The whole message is compared, with one trailing newline, and standard output must stay
        // empty, so no summary is printed when the answers do not fit.
        EXPECT_EQ(run.err, "oplix-tool solve: " + c.message + "\n");
        EXPECT_EQ(Out(run), "");
    }
    // The test path has no file behind it, so the expected error concerns the missing file rather
    // than the one-item answer list.
    const ToolRun missing = RunTool({"solve", folder.File("brak.skt"), "--answers", "1"}, folder);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.starts_with("oplix-tool solve: " + folder.File("brak.skt") +
                                        ": the program would not start this test\n"))
        << missing.err;
    // After the tool's own line, standard error also carries the program's journal entry about the
    // missing file.
    EXPECT_NE(missing.err.find("journal: Brak pliku na wskazanej ścieżce."), std::string::npos);
}

}  // namespace
}  // namespace oplix
