/*
 * Fills the "Pytania" sheet with one block per test, stacked downward. WriteTest writes a title
 * row, a header row, one row per question, a blank row and a table of grade counts. It then
 * anchors two column charts to the right of the block, and their series point back at the block's
 * cells through the sheet's name. Columns places each figure, and the places shift when a matching
 * test file supplies texts. WriteTest returns the block's height, so WriteQuestionsSheet can start
 * the next block two rows lower.
 */
#include "QuestionsSheet.h"

#include <algorithm>
#include <array>
#include <string>

namespace oplix::tool {
namespace {

constexpr const char* kQuestionsSheet = "Pytania";

// The order must match test.gradeCounts, whose index g is used with these names.
constexpr std::array<const char*, kGradeCount> kGradeNames = {
    "celujący", "bardzo dobry", "dobry", "dostateczny", "dopuszczający", "niedostateczny"};

// A chart's size in rows of the sheet, and the room between two charts side by side.
constexpr lxw_row_t kChartRows = 15;
// The grade chart is anchored at the same cell as the share chart but shifted right by this width
// plus the gap.
constexpr int kChartWidthPixels = 480;
constexpr int kChartGapPixels = 16;

struct Formats {
    lxw_format* title;
    lxw_format* header;
    lxw_format* share;
    lxw_format* correctCount;
};

// Where each kind of figure stands in a test's block.
struct Columns {
    // With texts and 4 answers: Number 0, Text 1, Pupils 2, Share 3, Count 4..7, MostChosenWrong
    // 8, AnswerText 9..12, so Last is 12; without texts: Pupils 1, Share 2, Count 3..6,
    // MostChosenWrong 7, Last 7.
    explicit Columns(int answerCount, bool withTexts) : answers(answerCount), texts(withTexts) {}

    lxw_col_t Number() const { return 0; }
    lxw_col_t Text() const { return 1; }  // only with texts
    lxw_col_t Pupils() const { return texts ? 2 : 1; }
    lxw_col_t Share() const { return Pupils() + 1; }
    lxw_col_t Count(int answer) const { return static_cast<lxw_col_t>(Share() + 1 + answer); }
    lxw_col_t MostChosenWrong() const { return Count(answers); }
    lxw_col_t AnswerText(int answer) const {  // only with texts
        return static_cast<lxw_col_t>(MostChosenWrong() + 1 + answer);
    }
    lxw_col_t Last() const { return texts ? AnswerText(answers - 1) : MostChosenWrong(); }

    int answers;
    bool texts;
};

// Matches on exact title; when several files share a title the first one wins, and null means no
// texts. The pointer stays valid only while `files` is unchanged.
const TestDocument* FileOf(const TestStatistics& test, const std::vector<TestDocument>& files) {
    const auto file = std::find_if(files.begin(), files.end(), [&](const TestDocument& document) {
        return document.testName == test.testName;
    });
    return file == files.end() ? nullptr : &*file;
}

void WriteHeader(Sheet& sheet, lxw_row_t row, const Columns& columns, lxw_format* format) {
    sheet.Text(row, columns.Number(), "Nr", format);
    if (columns.texts) {
        sheet.Text(row, columns.Text(), "Pytanie", format);
    }
    sheet.Text(row, columns.Pupils(), "Uczniów", format);
    sheet.Text(row, columns.Share(), "Dobrze", format);
    for (int k = 0; k < columns.answers; ++k) {
        sheet.Text(row, columns.Count(k), "Odp. " + std::to_string(k + 1), format);
        if (columns.texts) {
            sheet.Text(row, columns.AnswerText(k), "Odpowiedź " + std::to_string(k + 1), format);
        }
    }
    sheet.Text(row, columns.MostChosenWrong(), "Najczęstsza błędna", format);
}

void WriteQuestion(Sheet& sheet, lxw_row_t row, int number, const QuestionStatistics& question,
                   const Question* text, const Columns& columns, const Formats& formats) {
    sheet.Number(row, columns.Number(), number, nullptr, 2);
    if (text != nullptr) {
        sheet.Text(row, columns.Text(), text->text);
    }
    sheet.Number(row, columns.Pupils(), question.pupils, nullptr, 3);
    sheet.Number(row, columns.Share(), question.ShareRight(), formats.share, 4);
    for (int k = 0; k < columns.answers; ++k) {
        const std::size_t answer = static_cast<std::size_t>(k);
        // Without the test's text, which answers are correct is unknown, so no count is
        // highlighted.
        const bool correct = text != nullptr && text->answers[answer].isCorrect;
        sheet.Number(row, columns.Count(k), question.chosen[answer],
                     correct ? formats.correctCount : nullptr, 3);
        if (text != nullptr) {
            sheet.Text(row, columns.AnswerText(k), text->answers[answer].text);
        }
    }
    // A zero leaves the cell empty.
    if (question.mostChosenWrong > 0) {
        sheet.Number(row, columns.MostChosenWrong(), question.mostChosenWrong, nullptr, 1);
    }
}

lxw_chart* ColumnChart(Workbook& book, const std::string& title) {
    lxw_chart* chart = workbook_add_chart(book.Book(), LXW_CHART_COLUMN);
    chart_title_set_name(chart, title.c_str());
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    return chart;
}

void InsertChart(Workbook& book, Sheet& sheet, lxw_row_t row, lxw_col_t column, lxw_chart* chart,
                 int xOffset) {
    // Zeroed options with a scale of 1 keep the library's default chart size; only the horizontal
    // offset changes.
    lxw_chart_options options{};
    options.x_offset = xOffset;
    options.x_scale = 1;
    options.y_scale = 1;
    book.Check(worksheet_insert_chart_opt(sheet.Handle(), row, column, chart, &options));
}

// The block of one test from row `top`; gives the rows it takes.
lxw_row_t WriteTest(Workbook& book, Sheet& sheet, lxw_row_t top, const TestStatistics& test,
                    const TestDocument* file, const Formats& formats) {
    // Takes the larger answer count of the statistics and the file, kept in 1..kMaxAnswers:
    // statistics 3 and file 5 give 5; neither gives 1.
    const int answerCount =
        std::clamp(std::max(test.answerCount, file ? file->answerCount : 0), 1, kMaxAnswers);
    const Columns columns(answerCount, file != nullptr);
    // The title may be long: it is not to widen the column of question numbers.
    book.Check(worksheet_write_string(
        sheet.Handle(), top, 0,
        (test.testName + " – wyników: " + std::to_string(test.resultCount)).c_str(),
        formats.title));
    WriteHeader(sheet, top + 1, columns, formats.header);
    const lxw_row_t firstQuestion = top + 2;
    const int questionCount = static_cast<int>(test.questions.size());
    for (int n = 1; n <= questionCount; ++n) {
        // Questions are numbered from 1 for At; a question past the file's question count gets no
        // text.
        const Question* text = file != nullptr && n <= file->questionCount ? &file->At(n) : nullptr;
        WriteQuestion(sheet, firstQuestion + static_cast<lxw_row_t>(n - 1), n,
                      test.questions[static_cast<std::size_t>(n - 1)], text, columns, formats);
    }
    // Leaves one blank row before the grade header. With top 0 and 3 questions: title 0, header 1,
    // questions 2..4, blank 5, grade header 6, grades 7..12.
    const lxw_row_t grades = firstQuestion + static_cast<lxw_row_t>(questionCount) + 1;
    sheet.Text(grades, 0, "Ocena", formats.header);
    sheet.Text(grades, 1, "Uczniów", formats.header);
    for (std::size_t g = 0; g < kGradeNames.size(); ++g) {
        const lxw_row_t row = grades + 1 + static_cast<lxw_row_t>(g);
        sheet.Text(row, 0, kGradeNames[g]);
        sheet.Number(row, 1, test.gradeCounts[g], nullptr, 3);
    }

    // Leaves one empty column between the table and the charts.
    const lxw_col_t chartColumn = columns.Last() + 2;
    // A test with no questions gets no share chart, yet the grade chart keeps its offset.
    if (questionCount > 0) {
        lxw_chart* shares = ColumnChart(book, "Dobrze odpowiedzieli – " + test.testName);
        lxw_chart_series* series = chart_add_series(shares, nullptr, nullptr);
        // Equals firstQuestion + questionCount - 1, the last question row.
        const lxw_row_t lastQuestion = grades - 2;
        chart_series_set_categories(series, kQuestionsSheet, firstQuestion, columns.Number(),
                                    lastQuestion, columns.Number());
        chart_series_set_values(series, kQuestionsSheet, firstQuestion, columns.Share(),
                                lastQuestion, columns.Share());
        // Shares are fractions from 0 to 1, shown on the axis as percentages.
        chart_axis_set_min(shares->y_axis, 0);
        chart_axis_set_max(shares->y_axis, 1);
        chart_axis_set_num_format(shares->y_axis, "0%");
        InsertChart(book, sheet, top, chartColumn, shares, 0);
    }
    lxw_chart* verdicts = ColumnChart(book, "Oceny – " + test.testName);
    lxw_chart_series* series = chart_add_series(verdicts, nullptr, nullptr);
    // Six grade rows, from grades + 1 to grades + 6.
    const lxw_row_t lastGrade = grades + static_cast<lxw_row_t>(kGradeNames.size());
    chart_series_set_categories(series, kQuestionsSheet, grades + 1, 0, lastGrade, 0);
    chart_series_set_values(series, kQuestionsSheet, grades + 1, 1, lastGrade, 1);
    InsertChart(book, sheet, top, chartColumn, verdicts, kChartWidthPixels + kChartGapPixels);
    // The block is at least kChartRows + 1 high so the charts cannot overlap the next block. In
    // the example above, 12 + 1 - 0 = 13 is raised to 16, and the caller then adds 2, so the next
    // block starts at row 18.
    return std::max(lastGrade + 1 - top, kChartRows + 1);
}

}  // namespace

void WriteQuestionsSheet(Workbook& book, const std::vector<TestStatistics>& tests,
                         const std::vector<TestDocument>& testFiles) {
    // The sheet's name must equal kQuestionsSheet, because the chart series refer to their cells
    // by that name.
    Sheet sheet(book, kQuestionsSheet);
    Formats formats{book.Bold(), book.Bold(), book.NumberFormat("0%"), book.Bold()};
    format_set_font_size(formats.title, 13);
    format_set_bg_color(formats.correctCount, 0xC6EFCE);
    lxw_row_t top = 0;
    for (const TestStatistics& test : tests) {
        // Two empty rows separate consecutive blocks.
        top += WriteTest(book, sheet, top, test, FileOf(test, testFiles), formats) + 2;
    }
    // Called once, after every block is written.
    sheet.SetColumnWidths();
}

}  // namespace oplix::tool
