/*
 * Writes the results workbook. WriteResultsWorkbook opens it, fills the "Wyniki" sheet with one
 * row per result, then the questions sheet, and returns the status of closing the file. On the
 * results sheet, start and end times that parse as clock times are stored as fractions of a day
 * under a time format, and any other time stays text. Effectiveness is stored as a fraction under
 * a percent format. The header row is frozen and carries an autofilter over every filled row.
 */
#include "ResultsWorkbook.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string_view>

#include "QuestionsSheet.h"
#include "XlsxWorkbook.h"
#include "testing/Grading.h"

namespace oplix::tool {
namespace {

constexpr const char* kResultsSheet = "Wyniki";
// Room for the filter's drop-down button beside a header.
constexpr double kFilterButton = 3;

// A time of day as a fraction of a day, from "H:MM" or "H:MM:SS" with an optional "AM" or
// "PM", as the regions write the long time; nothing for any other text.
std::optional<double> DayFraction(std::string_view text) {
    // Missing parts stay 0, so "H:MM" has zero seconds.
    int parts[3] = {0, 0, 0};
    int partCount = 0;
    std::size_t i = 0;
    while (partCount < 3) {
        const std::size_t start = i;
        int value = 0;
        // Each part has at most two digits: in "123:00" the hour is 12, the '3' ends the parts,
        // and the leftover "3:00" is rejected.
        while (i < text.size() && i - start < 2 &&
               std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start) {
            return std::nullopt;
        }
        parts[partCount++] = value;
        // Parsing stops at the first character that is not a colon; after a third part, any
        // further colon and digits become leftover text and are rejected.
        if (i == text.size() || text[i] != ':') {
            break;
        }
        ++i;
    }
    // A bare number such as "9" is not a time.
    if (partCount < 2) {
        return std::nullopt;
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    const std::string_view rest = text.substr(i);
    int hour = parts[0];
    // Only all-upper or all-lower AM/PM is accepted; "Am" is rejected.
    if (rest == "AM" || rest == "am" || rest == "PM" || rest == "pm") {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        hour = hour % 12 + (rest[0] == 'P' || rest[0] == 'p' ? 12 : 0);
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) {
        return std::nullopt;
    }
    // "2:30 PM" gives hour 14, so (14*3600 + 30*60) / 86400 = 52200 / 86400, about 0.604.
    return (hour * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
}

// A time the regions do not write stays the text the file holds.
void WriteTimeOfDay(Sheet& sheet, lxw_row_t row, lxw_col_t column, const std::string& text,
                    lxw_format* format) {
    if (const std::optional<double> day = DayFraction(text)) {
        sheet.Number(row, column, *day, format, 8);
    } else {
        sheet.Text(row, column, text);
    }
}

constexpr const char* kResultsHeader[] = {"Nazwisko",    "Imię",         "Test",  "Autor",
                                          "Początek",    "Koniec",       "Pytań", "Poprawnych",
                                          "Skuteczność", "Koniec czasu", "Plik"};
constexpr lxw_col_t kResultsColumns = std::size(kResultsHeader);

void WriteResultsSheet(Workbook& book, const std::vector<ReadResultFile>& results) {
    Sheet sheet(book, kResultsSheet);
    lxw_format* bold = book.Bold();
    lxw_format* timeOfDay = book.NumberFormat("hh:mm:ss");
    lxw_format* percent = book.NumberFormat("0%");
    // Each column starts as wide as its header plus room for the filter button.
    for (lxw_col_t column = 0; column < kResultsColumns; ++column) {
        sheet.Text(0, column, kResultsHeader[column], bold);
        sheet.Widen(column,
                    static_cast<double>(CharacterCount(kResultsHeader[column])) + kFilterButton);
    }
    // Row 0 is the header. After the loop, row is the last data row, or 0 with no results, which
    // leaves the filter on the header alone.
    lxw_row_t row = 0;
    for (const ReadResultFile& result : results) {
        ++row;
        const ResultRecord& record = result.record;
        const int correct = CountCorrect(record.questions);
        sheet.Text(row, 0, record.surname);
        sheet.Text(row, 1, record.firstName);
        sheet.Text(row, 2, record.testName);
        sheet.Text(row, 3, record.author);
        WriteTimeOfDay(sheet, row, 4, record.startTime, timeOfDay);
        WriteTimeOfDay(sheet, row, 5, record.endTime, timeOfDay);
        sheet.Number(row, 6, record.QuestionCount(), nullptr, 3);
        sheet.Number(row, 7, correct, nullptr, 3);
        // The percentage is divided by 100 for the "0%" format, so 75 is stored as 0.75 and shown
        // as 75%.
        sheet.Number(row, 8, EffectivenessPercent(correct, record.QuestionCount()) / 100.0, percent,
                     4);
        sheet.Text(row, 9, record.endedByTimeLimit ? "tak" : "nie");
        sheet.Text(row, 10, result.path);
    }
    // Freezes the first row so the header stays visible while scrolling.
    worksheet_freeze_panes(sheet.Handle(), 1, 0);
    book.Check(worksheet_autofilter(sheet.Handle(), 0, 0, row, kResultsColumns - 1));
    sheet.SetColumnWidths();
}

}  // namespace

Status WriteResultsWorkbook(const std::string& path, const ResultsWorkbookContent& content) {
    Workbook book(path);
    if (!book.Opened()) {
        return Error{0, "cannot start the workbook"};
    }
    WriteResultsSheet(book, content.results);
    WriteQuestionsSheet(book, content.tests, content.testFiles);
    // Closing writes the file, so libxlsxwriter's write errors arrive here.
    return book.Close();
}

}  // namespace oplix::tool
