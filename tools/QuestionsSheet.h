#pragma once

#include <vector>

#include "XlsxWorkbook.h"
#include "formats/TestDocument.h"
#include "testing/ResultStatistics.h"

namespace oplix::tool {

// Sheet "Pytania": for each test, one block under its title. A row per question holds the pupils
// who had it, the share who answered it exactly right, how many chose each answer (in file
// order) and the wrong answer chosen most often; below, the count of each grade. Beside them a
// column chart of the share right per question and one of the grades. When one of `testFiles`
// has the test's title, its question and answer texts are shown and the counts of its correct
// answers stand out.
void WriteQuestionsSheet(Workbook& book, const std::vector<TestStatistics>& tests,
                         const std::vector<TestDocument>& testFiles);

}  // namespace oplix::tool
