// oplix-tool results FILE_OR_FOLDER... [-o OUT.csv|OUT.xlsx [--test TEST.skt]...]: collects
// result files into one table, one row per file: a CSV table, or a workbook when the output's
// name ends in .xlsx, which also has the figures of each test's questions, with the texts of the
// tests given. A damaged file is named on standard error and left out of the table.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FileNames.h"
#include "ProgramSurroundings.h"
#include "ResultsWorkbook.h"
#include "ToolCommands.h"
#include "ToolFiles.h"
#include "formats/ResultFileReader.h"
#include "storage/FileSystem.h"
#include "testing/Grading.h"
#include "testing/ResultStatistics.h"

namespace oplix::tool {
namespace {

struct ResultsRequest {
    std::vector<std::string> inputs;
    std::optional<std::string> output;
    std::vector<std::string> testFiles;
};

int Usage() {
    std::fputs(
        "usage: oplix-tool results FILE_OR_FOLDER... [-o OUT.csv|OUT.xlsx [--test TEST.skt]...]\n",
        stderr);
    return kUsageError;
}

void Complain(const std::string& subject, const std::string& message) {
    ReportFailure("results", subject, message);
}

std::optional<ResultsRequest> ParseRequest(const std::vector<std::string>& args) {
    ResultsRequest request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 == args.size() || request.output) {
                return std::nullopt;
            }
            request.output = args[++i];
        } else if (args[i] == "--test") {
            if (i + 1 == args.size()) {
                return std::nullopt;
            }
            request.testFiles.push_back(args[++i]);
        } else {
            request.inputs.push_back(args[i]);
        }
    }
    if (request.inputs.empty()) {
        return std::nullopt;
    }
    return request;
}

bool WantsWorkbook(const ResultsRequest& request) {
    return request.output && LowerExtension(*request.output) == ".xlsx";
}

// The tests read as the program reads them; one the program would refuse is named on standard
// error and left out.
bool ReadTestFiles(const std::vector<std::string>& paths, std::vector<TestDocument>& documents) {
    bool everyFileRead = true;
    for (const std::string& path : paths) {
        ProgramSurroundings surroundings;
        TestDocument document;
        TVfsPAK archive;
        if (surroundings.ReadTestFile(path, document, archive) != TestReadOutcome::Loaded) {
            Complain(path, "the program would not open this test");
            everyFileRead = false;
            continue;
        }
        documents.push_back(std::move(document));
    }
    return everyFileRead;
}

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break, with
// its quotes doubled.
std::string CsvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(value);
    }
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        row += (i == 0 ? "" : ",") + CsvField(fields[i]);
    }
    return row + "\r\n";
}

const std::vector<std::string> kHeader{
    "surname", "first name",    "test name",           "author",   "start", "end", "questions",
    "correct", "effectiveness", "ended by time limit", "file name"};

std::string ResultRow(const ResultRecord& record, const std::string& path) {
    const int correct = CountCorrect(record.questions);
    return CsvRow({record.surname, record.firstName, record.testName, record.author,
                   record.startTime, record.endTime, std::to_string(record.QuestionCount()),
                   std::to_string(correct),
                   std::to_string(EffectivenessPercent(correct, record.QuestionCount())),
                   record.endedByTimeLimit ? "1" : "0", path});
}

// The .sko files of a folder (the extension in any case), sorted by name; folders inside are
// not entered.
bool AddFolderResults(const std::string& folder, std::vector<std::string>& paths) {
    const Result<std::vector<std::string>> files = RegularFilesIn(folder);
    if (!files) {
        Complain(folder, files.error().message);
        return false;
    }
    for (const std::string& file : *files) {
        if (LowerExtension(file) == ".sko") {
            paths.push_back(file);
        }
    }
    return true;
}

// The workbook is written whole under a temporary name beside the output, then takes its name.
bool WriteWorkbook(const ResultsWorkbookContent& content, const std::string& output) {
    FileSystem& disk = PosixFileSystem();
    const Result<std::string> temporary = CreateTemporaryBeside(output);
    if (!temporary) {
        Complain(output, "cannot write the workbook: " + temporary.error().message);
        return false;
    }
    Status written = WriteResultsWorkbook(*temporary, content);
    if (written) {
        written = disk.Rename(*temporary, output);
    }
    if (!written) {
        (void)disk.Remove(*temporary);
        Complain(output, written.error().message);
        return false;
    }
    return true;
}

bool WriteTable(const std::string& table, const std::optional<std::string>& output) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(table.data()), table.size());
    if (!output) {
        return WriteToStandardOutput("results", bytes);
    }
    if (Status written = WriteOutputFile(*output, bytes); !written) {
        Complain(*output, "cannot write the table: " + written.error().message);
        return false;
    }
    return true;
}

}  // namespace

int RunResults(const std::vector<std::string>& args) {
    const std::optional<ResultsRequest> request = ParseRequest(args);
    // The tests give texts to the workbook only.
    if (!request || (!request->testFiles.empty() && !WantsWorkbook(*request))) {
        return Usage();
    }
    bool everyFileRead = true;
    std::vector<std::string> paths;
    for (const std::string& input : request->inputs) {
        if (IsFolder(input)) {
            everyFileRead = AddFolderResults(input, paths) && everyFileRead;
        } else {
            paths.push_back(input);
        }
    }
    ResultsWorkbookContent content;
    for (const std::string& path : paths) {
        Result<ResultRecord> record = ReadResult(path);
        if (!record) {
            Complain(path, record.error().message);
            everyFileRead = false;
            continue;
        }
        content.results.push_back({std::move(record).value(), path});
    }
    if (WantsWorkbook(*request)) {
        everyFileRead = ReadTestFiles(request->testFiles, content.testFiles) && everyFileRead;
        std::vector<ResultRecord> records;
        for (const ReadResultFile& result : content.results) {
            records.push_back(result.record);
        }
        content.tests = GatherTestStatistics(records);
        if (!WriteWorkbook(content, *request->output)) {
            return kFailure;
        }
    } else {
        std::string table = CsvRow(kHeader);
        for (const ReadResultFile& result : content.results) {
            table += ResultRow(result.record, result.path);
        }
        if (!WriteTable(table, request->output)) {
            return kFailure;
        }
    }
    return everyFileRead ? kSuccess : kFailure;
}

}  // namespace oplix::tool
