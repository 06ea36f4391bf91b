#pragma once

#include <string>
#include <vector>

#include "formats/ResultRecord.h"
#include "formats/TestDocument.h"
#include "storage/Result.h"
#include "testing/ResultStatistics.h"

namespace oplix::tool {

// One result file that was read, and its path as the command reached it.
struct ReadResultFile {
    ResultRecord record;
    std::string path;
};

// What the results workbook shows.
struct ResultsWorkbookContent {
    std::vector<ReadResultFile> results;
    std::vector<TestStatistics> tests;    // the results' tests
    std::vector<TestDocument> testFiles;  // texts for the tests of their titles
};

// Writes the workbook to `path` with libxlsxwriter, replacing what is there. Sheet "Wyniki" has
// one row per result under a frozen, filtered header row: the CSV table's columns with Polish
// headers, counts as numbers, the start and end as times of day, the effectiveness as a
// percentage. Sheet "Pytania" has the figures of each test's questions and grades, with their
// charts (QuestionsSheet.h). An error when libxlsxwriter could not write the file.
Status WriteResultsWorkbook(const std::string& path, const ResultsWorkbookContent& content);

}  // namespace oplix::tool
