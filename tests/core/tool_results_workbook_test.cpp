// oplix-tool results -o FILE.xlsx, read back with openpyxl: results made by `oplix-tool solve`
// and figures counted here from the answers given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "app/Journal.h"
#include "fakes.h"
#include "formats/ResultFile.h"
#include "formats/ResultFileReader.h"
#include "formats/TestFileWriter.h"
#include "testing_session_support.h"
#include "tool_runner.h"

namespace oplix {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing_files::RunTool;
using testing_files::ScratchFolder;
using testing_files::ToolRun;

// The workbook as read_workbook.py prints it; null when it could not be read.
json ReadWorkbook(const std::string& path, const ScratchFolder& folder) {
    // Runs the Python reader script on the workbook. A nonzero exit and unparsable output each
    // record a non-fatal failure, and either way the caller gets null JSON, so its following
    // `contains` check on a sheet name fails instead of indexing into nothing.
    const ToolRun run =
        testing_files::RunProgram(OPLIX_PYTHON, {OPLIX_WORKBOOK_READER, path}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // With exceptions turned off, the parse yields a discarded value rather than throwing on bad
    // output, which is why `is_discarded` is tested next.
    const json parsed = json::parse(std::string(run.out.begin(), run.out.end()), nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << run.err;
    return parsed.is_discarded() ? json() : parsed;
}

// A pupil's go at a test: the answers as `solve` takes them, the minutes he worked.
struct Attempt {
    // The name of the result file that `solve` writes inside the results folder.
    std::string file;
    // One comma-separated item per question, each naming the chosen answer numbers, with "-" for
    // none.
    std::string answers;
    // Passed to `solve` as `--minutes`; a test with a time limit can end sooner, as the second
    // test shows.
    int minutes;
};

// Answers given by position, one item per question: the ones of `key` exactly.
int CountRight(const std::string& answers, const std::vector<std::string>& key) {
    // Walks the key and takes the text up to the next comma for each question. On the last item
    // `find` gives npos, so `substr` takes the rest of the string. Items are compared as whole
    // strings, so "2,1,1,-" against 2,3,1,2 matches the first and third items and gives 2.
    int right = 0;
    std::size_t start = 0;
    for (const std::string& correct : key) {
        const std::size_t comma = answers.find(',', start);
        const std::string item = answers.substr(start, comma - start);
        right += item == correct ? 1 : 0;
        start = comma + 1;
    }
    return right;
}

// Four one-answer questions of three answers; the right ones are 2, 3, 1, 2.
const std::vector<std::string> kBirdsKey = {"2", "3", "1", "2"};

// Written with `WriteTest40`; the rows read back later expect this test's name to be "Ptaki
// Polski".
std::string WriteBirdsTest(const ScratchFolder& folder) {
    const std::string path = folder.File("ptaki.skt");
    EXPECT_TRUE(WriteTest40(path, testing_session::OneAnswerTest(4, 3), {}).ok());
    return path;
}

// A fatal assertion here returns only from this helper, so a failed run leaves the calling test
// going with that result file missing.
void Solve(const std::string& test, const Attempt& attempt, const std::string& resultFolder,
           const ScratchFolder& folder) {
    const ToolRun run =
        RunTool({"solve", test, "--answers", attempt.answers, "--minutes",
                 std::to_string(attempt.minutes), "--result", resultFolder + "/" + attempt.file},
                folder);
    ASSERT_EQ(run.exitCode, 0) << attempt.answers << ": " << run.err;
}

// Reads fixed positions of a two-digit "hh:mm:ss" text: "09:05:07" gives 9*3600 + 5*60 + 7 =
// 32707. A shorter or non-numeric text makes `std::stoi` throw.
int Seconds(const std::string& timeOfDay) {
    return std::stoi(timeOfDay.substr(0, 2)) * 3600 + std::stoi(timeOfDay.substr(3, 2)) * 60 +
           std::stoi(timeOfDay.substr(6, 2));
}

// A single letter only, enough for columns 0 to 25; the results sheet's eleven columns map to A
// through K.
std::string ColumnLetter(std::size_t column) {
    return std::string(1, static_cast<char>('A' + column));
}

TEST(ToolResultsWorkbookTest, ResultsSheetHasOneRowPerResultWithNumbersTimesAndPercentages) {
    ScratchFolder folder;
    const std::string test = WriteBirdsTest(folder);
    const std::string results = folder.File("wyniki");
    fs::create_directory(results);
    const std::vector<Attempt> attempts = {
        {"a.sko", "2,3,1,2", 10}, {"b.sko", "2,1,1,-", 3}, {"c.sko", "1,1,2,3", 0}};
    for (const Attempt& attempt : attempts) {
        Solve(test, attempt, results, folder);
    }
    // Four bytes that are not a result file. The run must report it and still write rows for the
    // three good files.
    testing_files::WriteFileBytes(results + "/d_zly.sko", Bytes{'P', 'A', 'C', 'K'});
    const std::string out = folder.File("wyniki.xlsx");

    // Exit code 1 marks the unreadable file, yet the workbook is still expected to be written.
    const ToolRun run = RunTool({"results", results, "-o", out}, folder);
    EXPECT_EQ(run.exitCode, 1);  // the damaged file
    // Exactly one line of errors, for the one damaged file.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(results + "/d_zly.sko: "), std::string::npos) << run.err;
    // With `-o` the table goes only to the file, so nothing is printed.
    EXPECT_TRUE(run.out.empty());

    const json book = ReadWorkbook(out, folder);
    ASSERT_TRUE(book.contains("Wyniki")) << book.dump();
    EXPECT_EQ(book["sheets"][0], "Wyniki");
    const json& sheet = book["Wyniki"];
    // The frozen pane keeps the header row in view. The filter spans the eleven header columns, A
    // to K, and rows 1 to 4: the header plus three results.
    EXPECT_EQ(sheet["freeze"], "A2");
    EXPECT_EQ(sheet["filter"], "A1:K4");
    const std::vector<std::string> header = {"Nazwisko",    "Imię",         "Test",  "Autor",
                                             "Początek",    "Koniec",       "Pytań", "Poprawnych",
                                             "Skuteczność", "Koniec czasu", "Plik"};
    const json& rows = sheet["rows"];
    // The damaged file gives no row, so only the header and three rows remain.
    ASSERT_EQ(rows.size(), attempts.size() + 1);
    for (std::size_t column = 0; column < header.size(); ++column) {
        EXPECT_EQ(rows[0][column]["v"], header[column]);
    }
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE(attempts[i].answers);
        const json& row = rows[i + 1];
        const std::string path = results + "/" + attempts[i].file;
        // The start and end times come from the clock of each `solve` run, so they are read back
        // from the result file rather than predicted.
        const Result<ResultRecord> record = ReadResult(path);
        ASSERT_TRUE(record.ok());
        const int right = CountRight(attempts[i].answers, kBirdsKey);
        // The first name in column 1 is not checked.
        EXPECT_EQ(row[0]["v"], std::string(kAnonymousSurname));
        EXPECT_EQ(row[2]["v"], "Ptaki Polski");
        EXPECT_EQ(row[3]["v"], "Łucja Gęślą");
        // The times the file holds, as times of day; the end the minutes after the start.
        for (int column : {4, 5}) {
            EXPECT_EQ(row[column]["t"], "d");
            EXPECT_EQ(row[column]["f"], "hh:mm:ss");
        }
        EXPECT_EQ(row[4]["v"], record->startTime);
        EXPECT_EQ(row[5]["v"], record->endTime);
        // Adding a day before the modulo keeps a run across midnight right. A start of 23:58:00
        // and an end of 00:08:00 give (480 - 86280 + 86400) % 86400 = 600 seconds, which is 10
        // minutes.
        EXPECT_EQ((Seconds(row[5]["v"]) - Seconds(row[4]["v"]) + 86400) % 86400,
                  attempts[i].minutes * 60);
        EXPECT_EQ(row[6]["t"], "n");
        EXPECT_EQ(row[6]["v"], 4);
        EXPECT_EQ(row[7]["t"], "n");
        EXPECT_EQ(row[7]["v"], right);
        EXPECT_EQ(row[8]["t"], "n");
        // Stored as a fraction and shown through the "0%" format: "2,1,1,-" has 2 of 4 right, so
        // 0.5 is shown as 50%.
        EXPECT_DOUBLE_EQ(row[8]["v"].get<double>(), right / 4.0);
        EXPECT_EQ(row[8]["f"], "0%");
        // None of these attempts hit a time limit; the second test checks the "tak" case.
        EXPECT_EQ(row[9]["v"], "nie");
        EXPECT_EQ(row[10]["v"], path);
    }
    // Every column is at least as wide as its longest text.
    for (std::size_t column = 0; column < header.size(); ++column) {
        // Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx).
        // "Skuteczność" is 13 bytes but counts as 11. Numbers and times are not strings and are
        // skipped.
        std::size_t longest = 0;
        for (const json& row : rows) {
            if (row[column]["v"].is_string()) {
                const std::string text = row[column]["v"];
                longest = std::max<std::size_t>(
                    longest,
                    static_cast<std::size_t>(std::count_if(
                        text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; })));
            }
        }
        // Every column letter must have a width. Past 60 characters the width only has to reach
        // 60, so long paths need not widen their column fully.
        ASSERT_TRUE(sheet["widths"].contains(ColumnLetter(column))) << header[column];
        EXPECT_GE(sheet["widths"][ColumnLetter(column)].get<double>(),
                  static_cast<double>(std::min<std::size_t>(longest, 60)))
            << header[column];
    }
}

TEST(ToolResultsWorkbookTest, EffectivenessIsThePercentTheSummaryShowsAndTheLimitIsMarked) {
    ScratchFolder folder;
    const std::string test = folder.File("osiem.skt");
    // The third argument gives the test its five-minute limit, which the later check on the times
    // relies on.
    ASSERT_TRUE(WriteTest40(test, testing_session::OneAnswerTest(8, 3, 5), {}).ok());
    // Question q's right answer is (q mod 3) + 1: one right of eight is 12.5, shown as 12. The
    // test ends by itself at its five minutes.
    Solve(test, {"jeden.sko", "2,1,2,3,1,2,3,1", 30}, folder.Path(), folder);
    // The upper-case extension must still select the workbook format.
    const std::string out = folder.File("w.XLSX");  // the extension in any case

    // A single result file is given instead of a folder.
    const ToolRun run = RunTool({"results", folder.File("jeden.sko"), "-o", out}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json book = ReadWorkbook(out, folder);
    ASSERT_TRUE(book.contains("Wyniki")) << book.dump();
    const json& row = book["Wyniki"]["rows"][1];
    EXPECT_EQ(row[7]["v"], 1);
    // 12.5% is cut to the whole percent, 12, and stored as 0.12, not 0.125.
    EXPECT_DOUBLE_EQ(row[8]["v"].get<double>(), 0.12);
    EXPECT_EQ(row[9]["v"], "tak");
    // The end lies five minutes after the start, not the thirty given to `solve`.
    EXPECT_EQ((Seconds(row[5]["v"]) - Seconds(row[4]["v"]) + 86400) % 86400, 5 * 60);
}

// Results made elsewhere hold the time as their region writes it: a time of day when it reads
// as one, else the text as it stands.
TEST(ToolResultsWorkbookTest, TimesAsRegionsWriteThemBecomeTimesOfDay) {
    // One start time written into a record by hand, and what column E must hold for it.
    struct Case {
        std::string written;
        json cell;  // a time of day as read back, or the text kept
        bool isTime;
    };
    // By these cases, hours 1 to 12 with AM or PM in either case become 24-hour times, with 12 AM
    // as 00 and 12 PM as 12. Missing seconds read as :00 and a single-digit hour is padded. An
    // hour of 13 with PM, hour 24, dots, minute 60 and a leading word all keep the text as it
    // stands.
    const std::vector<Case> cases = {
        {"09:00:00", "09:00:00", true},    {"9:05:07", "09:05:07", true},
        {"9:05 PM", "21:05:00", true},     {"12:30:15 AM", "00:30:15", true},
        {"12:00:00 pm", "12:00:00", true}, {"13:00:00 PM", "13:00:00 PM", false},
        {"24:00:00", "24:00:00", false},   {"9.05.07", "9.05.07", false},
        {"09:60", "09:60", false},         {"godz. 9:05", "godz. 9:05", false},
    };
    ScratchFolder folder;
    std::vector<std::string> args = {"results"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The record is built directly rather than through `solve`, so its start time can hold any
        // text.
        ResultRecord record;
        record.buildIdentification = std::string(kBuildIdentification);
        record.testName = "Ptaki";
        record.answerCount = 3;
        record.startTime = cases[i].written;
        record.endTime = "10:00:00";
        record.thresholds = {95, 85, 75, 50, 30};
        record.surname = "Nowak";
        // Names 10.sko to 19.sko are all two digits, so their name order matches the order of the
        // cases. The check below pairs row i+1 with case i.
        const std::string path = folder.File(std::to_string(10 + i) + ".sko");
        // `WriteResult` needs a journal and a message box; the fakes let it run without a real
        // clock or window.
        testing_fakes::FixedClock clock;
        Journal journal(clock);
        testing_fakes::RecordingMessageBox box;
        // The file must be written exactly where asked, since that path is handed to the tool
        // next.
        ASSERT_EQ(WriteResult(path, record, "/nonexistent", journal, box).writtenPath, path);
        args.push_back(path);
    }
    const std::string out = folder.File("w.xlsx");
    // The output option comes after every result path.
    args.insert(args.end(), {"-o", out});
    const ToolRun run = RunTool(args, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json book = ReadWorkbook(out, folder);
    ASSERT_TRUE(book.contains("Wyniki")) << book.dump();
    ASSERT_EQ(book["Wyniki"]["rows"].size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const json& cell = book["Wyniki"]["rows"][i + 1][4];
        EXPECT_EQ(cell["v"], cases[i].cell) << cases[i].written;
        // Text that is not a time is kept as a string cell, of type "s".
        EXPECT_EQ(cell["t"], cases[i].isTime ? "d" : "s") << cases[i].written;
    }
}

TEST(ToolResultsWorkbookTest, WorkbookReplacesTheOutputOnlyWhenWrittenWhole) {
    ScratchFolder folder;
    const std::string test = WriteBirdsTest(folder);
    Solve(test, {"a.sko", "2,3,1,2", 1}, folder.Path(), folder);
    const std::string out = folder.File("wyniki.xlsx");
    // An old file of 3000 'x' bytes, so a replaced output can be told from a kept one.
    testing_files::WriteFileBytes(out, Bytes(3000, 'x'));

    const ToolRun run = RunTool({"results", folder.File("a.sko"), "-o", out}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The file now reads as a workbook with the header and one row, so the old bytes were
    // replaced.
    EXPECT_EQ(ReadWorkbook(out, folder)["Wyniki"]["rows"].size(), 2u);
    struct stat written {};
    ASSERT_EQ(stat(out.c_str(), &written), 0);
    // `umask` can only be read by setting it, so it is set to 0 and put straight back. A mask of
    // 022 makes the expected mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(written.st_mode & 0777, 0666 & ~mask) << "the permissions of any new file";

    // Nothing is left beside the output when a step fails: a folder that does not exist, a
    // folder in the output's place, which stays.
    const std::string missing = folder.File("brak/wyniki.xlsx");
    // The parent folder does not exist, so writing fails and the error line starts with the output
    // path.
    const ToolRun nowhere = RunTool({"results", folder.File("a.sko"), "-o", missing}, folder);
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_NE(nowhere.err.find(missing + ": "), std::string::npos) << nowhere.err;
    const std::string taken = folder.File("zajete.xlsx");
    // A folder with a file in it stands where the output should go; the run must fail and leave
    // the folder and its file in place.
    fs::create_directory(taken);
    testing_files::WriteFileBytes(taken + "/notatka.txt", Bytes(10, 'x'));
    const ToolRun onFolder = RunTool({"results", folder.File("a.sko"), "-o", taken}, folder);
    EXPECT_EQ(onFolder.exitCode, 1);
    EXPECT_NE(onFolder.err.find(taken + ": "), std::string::npos) << onFolder.err;
    EXPECT_TRUE(fs::exists(taken + "/notatka.txt"));
    // No leftover file ending in ".tmp" may remain in the scratch folder after either failure.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
    }

    // A folder that cannot take the workbook keeps nothing of it, and the old file stays.
    const std::string locked = folder.File("zamkniety");
    fs::create_directory(locked);
    testing_files::WriteFileBytes(locked + "/wyniki.xlsx", Bytes(10, 'x'));
    // Read and search rights only, so the folder can be entered but no file can be created or
    // replaced in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const ToolRun refused =
        RunTool({"results", folder.File("a.sko"), "-o", locked + "/wyniki.xlsx"}, folder);
    // Rights are restored right after the run, so the folder can be read and removed whatever the
    // checks find.
    fs::permissions(locked, fs::perms::owner_all);
    // Root ignores these permission bits and the write would succeed, so the checks apply only to
    // other users.
    if (geteuid() != 0) {
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find(locked + "/wyniki.xlsx: "), std::string::npos) << refused.err;
        EXPECT_EQ(testing_files::ReadFileBytes(locked + "/wyniki.xlsx"), Bytes(10, 'x'));
        // Exactly one entry, the old file, means nothing of the new workbook was left in the
        // folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    }
}

// The positions an answer item names: "13" is answers 1 and 3, "-" none.
std::set<int> Positions(const std::string& item) {
    // Only the digits 1 to 5 count, so order, repeats and other characters are ignored: "31"
    // equals "13", and "-" gives the empty set.
    std::set<int> positions;
    for (char c : item) {
        if (c >= '1' && c <= '5') {
            positions.insert(c - '0');
        }
    }
    return positions;
}

// Empty items are kept: "1,,2" gives "1", "", "2". A text with no comma gives one item, and an
// empty text gives one empty item.
std::vector<std::string> Items(const std::string& answers) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = answers.find(',', start);
        items.push_back(answers.substr(start, comma - start));
        if (comma == std::string::npos) {
            return items;
        }
        start = comma + 1;
    }
}

// What a teacher counts by hand for one question from the pupils' answers.
struct ExpectedQuestion {
    // The fraction of attempts whose item matched the key exactly.
    double shareRight = 0;
    // Counts per answer number k, stored at index k-1 and sized to the answer count.
    std::vector<int> chosen;
    json mostChosenWrong;  // the answer's number, null when no wrong answer was chosen
};

// Each attempt must have at least `key.size()` items, and every chosen number must be at most
// `answerCount`, or the indexing goes out of range.
std::vector<ExpectedQuestion> ExpectedQuestions(const std::vector<Attempt>& attempts,
                                                const std::vector<std::string>& key,
                                                int answerCount) {
    std::vector<ExpectedQuestion> questions;
    for (std::size_t q = 0; q < key.size(); ++q) {
        ExpectedQuestion expected;
        expected.chosen.assign(static_cast<std::size_t>(answerCount), 0);
        int right = 0;
        for (const Attempt& attempt : attempts) {
            const std::set<int> chosen = Positions(Items(attempt.answers)[q]);
            // Right only when the chosen set equals the key's set, so "1" against "12" counts as
            // wrong.
            right += chosen == Positions(key[q]) ? 1 : 0;
            for (int k : chosen) {
                ++expected.chosen[static_cast<std::size_t>(k - 1)];
            }
        }
        expected.shareRight = static_cast<double>(right) / static_cast<double>(attempts.size());
        // Picks the wrong answer with the highest count; a tie keeps the lower number, since the
        // test is strict. For birds question 1 the answers 2,2,1,2,3 give counts 1,3,1, and
        // answers 1 and 3 tie, so 1 is chosen.
        int most = 0;
        for (int k = 1; k <= answerCount; ++k) {
            const int count = expected.chosen[static_cast<std::size_t>(k - 1)];
            const bool wrong = Positions(key[q]).count(k) == 0;
            if (wrong && count > 0 &&
                (most == 0 || count > expected.chosen[static_cast<std::size_t>(most - 1)])) {
                most = k;
            }
        }
        expected.mostChosenWrong = most == 0 ? json() : json(most);
        questions.push_back(expected);
    }
    return questions;
}

// Pupils per grade, best first, by the default thresholds 95 85 75 50 30 the results record.
std::vector<int> ExpectedGrades(const std::vector<Attempt>& attempts,
                                const std::vector<std::string>& key) {
    // Six counts, from "celujący" down to "niedostateczny".
    std::vector<int> grades(6, 0);
    for (const Attempt& attempt : attempts) {
        int right = 0;
        const std::vector<std::string> items = Items(attempt.answers);
        for (std::size_t q = 0; q < key.size(); ++q) {
            right += Positions(items[q]) == Positions(key[q]) ? 1 : 0;
        }
        // Integer division, exact here because the tests use four or two questions.
        const int percent = right * 100 / static_cast<int>(key.size());  // exact in these tests
        const int thresholds[] = {95, 85, 75, 50, 30};
        std::size_t grade = 0;
        // The grade index is the number of thresholds above the percent. 75 fails only 95 and 85
        // and gives grade 2. 50 gives grade 3. 25 is below all five and gives grade 5.
        while (grade < 5 && percent < thresholds[grade]) {
            ++grade;
        }
        ++grades[grade];
    }
    return grades;
}

// The row of the cell whose text begins with `title` in the first column.
std::size_t RowStartingWith(const json& rows, const std::string& title) {
    // The first match wins, so a title that begins another block's title would find the earlier
    // block.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r][0]["v"].is_string() && rows[r][0]["v"].get<std::string>().starts_with(title)) {
            return r;
        }
    }
    ADD_FAILURE() << "no block titled " << title;
    // On a miss, returns one past the last row, so the caller's bound check fails instead of
    // reading a wrong row.
    return rows.size();
}

std::size_t ColumnNamed(const json& header, const std::string& name) {
    for (std::size_t c = 0; c < header.size(); ++c) {
        // An exact match of the header text.
        if (header[c]["v"] == name) {
            return c;
        }
    }
    ADD_FAILURE() << "no column " << name;
    // Column 0 is returned on a miss, after the failure is recorded.
    return 0;
}

// A pointer into `sheet`, valid while it lives. It is null when no chart has the title, so the
// callers' `if` skips the chart checks.
const json* ChartTitled(const json& sheet, const std::string& title) {
    for (const json& chart : sheet["charts"]) {
        if (chart["title"] == title) {
            return &chart;
        }
    }
    ADD_FAILURE() << "no chart " << title << " in " << sheet["charts"].dump();
    return nullptr;
}

// One test's block: the figures of each question and grade, as counted here.
void ExpectBlock(const json& sheet, const std::string& title, const std::vector<Attempt>& attempts,
                 const std::vector<std::string>& key, int answerCount, const TestDocument* texts) {
    SCOPED_TRACE(title);
    const json& rows = sheet["rows"];
    const std::size_t top = RowStartingWith(rows, title);
    // Stops the block's checks when the rows are too few for this layout, including when the title
    // was not found.
    ASSERT_LT(top + 2 + key.size() + 7, rows.size() + 1);
    // The title row also gives how many results the block counts.
    EXPECT_EQ(rows[top][0]["v"], title + " – wyników: " + std::to_string(attempts.size()));
    const json& header = rows[top + 1];
    const std::vector<ExpectedQuestion> expected = ExpectedQuestions(attempts, key, answerCount);
    std::vector<double> shares;
    for (std::size_t q = 0; q < key.size(); ++q) {
        SCOPED_TRACE(q + 1);
        const json& row = rows[top + 2 + q];
        EXPECT_EQ(row[ColumnNamed(header, "Nr")]["v"], q + 1);
        // Every question row counts all the block's results.
        EXPECT_EQ(row[ColumnNamed(header, "Uczniów")]["v"], attempts.size());
        const json& share = row[ColumnNamed(header, "Dobrze")];
        EXPECT_DOUBLE_EQ(share["v"].get<double>(), expected[q].shareRight);
        EXPECT_EQ(share["f"], "0%");
        shares.push_back(expected[q].shareRight);
        for (int k = 1; k <= answerCount; ++k) {
            const json& count = row[ColumnNamed(header, "Odp. " + std::to_string(k))];
            EXPECT_EQ(count["v"], expected[q].chosen[static_cast<std::size_t>(k - 1)]) << k;
            // Only with a test document are the answer texts checked, along with a fill colour
            // that marks exactly the right answers' counts.
            if (texts != nullptr) {
                const Question& question = texts->At(static_cast<int>(q + 1));
                EXPECT_EQ(row[ColumnNamed(header, "Odpowiedź " + std::to_string(k))]["v"],
                          question.answers[static_cast<std::size_t>(k - 1)].text);
                // The counts of the right answers stand out.
                EXPECT_EQ(count["fill"].is_string(),
                          question.answers[static_cast<std::size_t>(k - 1)].isCorrect)
                    << k;
            }
        }
        EXPECT_EQ(row[ColumnNamed(header, "Najczęstsza błędna")]["v"], expected[q].mostChosenWrong);
        if (texts != nullptr) {
            EXPECT_EQ(row[ColumnNamed(header, "Pytanie")]["v"],
                      texts->At(static_cast<int>(q + 1)).text);
        }
    }
    // Without texts the header must have no "Pytanie" column.
    if (texts == nullptr) {
        for (const json& cell : header) {
            EXPECT_NE(cell["v"], "Pytanie");
        }
    }
    const std::vector<int> grades = ExpectedGrades(attempts, key);
    const std::size_t gradeRow = top + 2 + key.size() + 1;
    EXPECT_EQ(rows[gradeRow][0]["v"], "Ocena");
    const std::vector<std::string> names = {"celujący",    "bardzo dobry",  "dobry",
                                            "dostateczny", "dopuszczający", "niedostateczny"};
    for (std::size_t g = 0; g < names.size(); ++g) {
        EXPECT_EQ(rows[gradeRow + 1 + g][0]["v"], names[g]);
        EXPECT_EQ(rows[gradeRow + 1 + g][1]["v"], grades[g]) << names[g];
    }

    // The charts show these same figures.
    if (const json* chart = ChartTitled(sheet, "Dobrze odpowiedzieli – " + title)) {
        EXPECT_EQ((*chart)["kind"], "barChart");
        ASSERT_EQ((*chart)["series"].size(), 1u);
        const json& series = (*chart)["series"][0];
        std::vector<int> numbers(key.size());
        std::iota(numbers.begin(), numbers.end(), 1);
        EXPECT_EQ(series["categoryValues"], json(numbers));
        ASSERT_EQ(series["valueValues"].size(), shares.size());
        for (std::size_t q = 0; q < shares.size(); ++q) {
            EXPECT_DOUBLE_EQ(series["valueValues"][q].get<double>(), shares[q]);
        }
    }
    // The grades chart lists the six grade names with the counts from the grade rows.
    if (const json* chart = ChartTitled(sheet, "Oceny – " + title)) {
        ASSERT_EQ((*chart)["series"].size(), 1u);
        EXPECT_EQ((*chart)["series"][0]["categoryValues"], json(names));
        EXPECT_EQ((*chart)["series"][0]["valueValues"], json(grades));
    }
}

TEST(ToolResultsWorkbookTest, QuestionsSheetCountsEachTestsAnswersAndGrades) {
    ScratchFolder folder;
    const std::string birds = WriteBirdsTest(folder);
    // Two questions of four answers, several answers each: 1 and 2 are right, then 3.
    TestDocument mammalsTest = testing_session::OneAnswerTest(2, 4);
    mammalsTest.testName = "Ssaki";
    mammalsTest.testType = kSeveralAnswersTest;
    mammalsTest.At(1).correctFlags = "1100";
    mammalsTest.At(1).answers[0].isCorrect = true;
    mammalsTest.At(1).answers[1].isCorrect = true;
    const std::string mammals = folder.File("ssaki.skt");
    ASSERT_TRUE(WriteTest40(mammals, mammalsTest, {}).ok());
    // Against this key, s1 gets both questions right (100%), s2 gets only question 2 (50%), and s3
    // gets none (0%). That gives one "celujący", one "dostateczny" and one "niedostateczny".
    const std::vector<std::string> mammalsKey = {"12", "3"};

    const std::string results = folder.File("wyniki");
    fs::create_directory(results);
    const std::vector<Attempt> birdAttempts = {{"p1.sko", "2,3,1,2", 1},
                                               {"p2.sko", "2,1,1,-", 1},
                                               {"p3.sko", "1,1,2,3", 1},
                                               {"p4.sko", "2,2,1,1", 1},
                                               {"p5.sko", "3,3,1,2", 1}};
    const std::vector<Attempt> mammalAttempts = {
        {"s1.sko", "12,3", 1}, {"s2.sko", "1,3", 1}, {"s3.sko", "4,34", 1}};
    for (const Attempt& attempt : birdAttempts) {
        Solve(birds, attempt, results, folder);
    }
    for (const Attempt& attempt : mammalAttempts) {
        Solve(mammals, attempt, results, folder);
    }
    testing_files::WriteFileBytes(results + "/zly.sko", Bytes{'P', 'A', 'C', 'K'});
    const std::string out = folder.File("wyniki.xlsx");

    // `--test` gives texts for the birds test only, so the mammals block is checked without them.
    const ToolRun run = RunTool({"results", results, "-o", out, "--test", birds}, folder);
    EXPECT_EQ(run.exitCode, 1);
    // The single error line is for zly.sko.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    const json book = ReadWorkbook(out, folder);
    ASSERT_TRUE(book.contains("Pytania")) << book.dump();
    // The results sheet comes first and the questions sheet second.
    EXPECT_EQ(book["sheets"], json({"Wyniki", "Pytania"}));
    // The results sheet still holds every good result of both tests.
    EXPECT_EQ(book["Wyniki"]["rows"].size(), birdAttempts.size() + mammalAttempts.size() + 1);
    // Built by the same call that wrote the birds test, so its texts match that file.
    const TestDocument birdTexts = testing_session::OneAnswerTest(4, 3);
    ExpectBlock(book["Pytania"], "Ptaki Polski", birdAttempts, kBirdsKey, 3, &birdTexts);
    ExpectBlock(book["Pytania"], "Ssaki", mammalAttempts, mammalsKey, 4, nullptr);
    // Two charts per block, for the two blocks.
    EXPECT_EQ(book["Pytania"]["charts"].size(), 4u);
}

TEST(ToolResultsWorkbookTest, TestFilesThatCannotBeReadOrUsedAreReported) {
    ScratchFolder folder;
    const std::string birds = WriteBirdsTest(folder);
    Solve(birds, {"a.sko", "2,3,1,2", 1}, folder.Path(), folder);
    const std::string damaged = folder.File("zly.skt");
    testing_files::WriteFileBytes(damaged, Bytes{'P', 'A', 'C', 'K'});
    const std::string out = folder.File("wyniki.xlsx");

    // A test the program would not open: one line, and the workbook without its texts.
    const ToolRun run =
        RunTool({"results", folder.File("a.sko"), "-o", out, "--test", damaged}, folder);
    // The unreadable test file gives exit code 1 and exactly this one line, but the workbook is
    // still written.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "oplix-tool results: " + damaged + ": the program would not open this test\n");
    const json book = ReadWorkbook(out, folder);
    ASSERT_TRUE(book.contains("Pytania")) << book.dump();
    // The block is still present, only without the texts the unreadable test would have given.
    ExpectBlock(book["Pytania"], "Ptaki Polski", {{"a.sko", "2,3,1,2", 1}}, kBirdsKey, 3, nullptr);

    // Texts are for the workbook; a CSV table has no place for them.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"results", folder.File("a.sko"), "--test", birds},
             {"results", folder.File("a.sko"), "-o", folder.File("t.csv"), "--test", birds},
             {"results", folder.File("a.sko"), "-o", out, "--test"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(RunTool(args, folder).exitCode, 2);
    }
}

}  // namespace
}  // namespace oplix
