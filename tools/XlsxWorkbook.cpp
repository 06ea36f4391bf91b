/*
 * Wraps libxlsxwriter for writing spreadsheets. Workbook's Check keeps only the first error any
 * call reports, and Close returns that error in place of the library's own result. Sheet writes
 * text and number cells through its Workbook and records the widest content seen in each column.
 * SetColumnWidths applies those widths, so it has to run before Workbook::Close writes the file.
 */
#include "XlsxWorkbook.h"

#include <algorithm>

namespace oplix::tool {
namespace {

// Cell widths in characters: wide enough for the longest text of a column, within reason.
constexpr double kNarrowestColumn = 6;
constexpr double kWidestColumn = 60;

}  // namespace

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "né" is 3 bytes but 2
// characters.
std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

Status Workbook::Close() {
    lxw_error closed = workbook_close(book_);
    // Cleared so the destructor does not close the workbook a second time.
    book_ = nullptr;
    if (firstError_ != LXW_NO_ERROR) {
        closed = firstError_;
    }
    if (closed != LXW_NO_ERROR) {
        // Code 0 is used because lxw_error values are not errno codes.
        return Error{0, std::string("cannot write the workbook: ") + lxw_strerror(closed)};
    }
    return Success();
}

void Sheet::Text(lxw_row_t row, lxw_col_t column, std::string_view text, lxw_format* format) {
    // Copied because a string_view need not end in a null character, and the library takes a C
    // string.
    const std::string value(text);
    book_.Check(worksheet_write_string(sheet_, row, column, value.c_str(), format));
    Widen(column, static_cast<double>(CharacterCount(text)));
}

void Sheet::Number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format,
                   double shownWidth) {
    book_.Check(worksheet_write_number(sheet_, row, column, value, format));
    Widen(column, shownWidth);
}

void Sheet::Widen(lxw_col_t column, double characters) {
    const std::size_t index = column;
    // The vector grows with zeros up to the column index, and widths only ever rise.
    if (widths_.size() <= index) {
        widths_.resize(index + 1, 0);
    }
    widths_[index] = std::max(widths_[index], characters);
}

void Sheet::SetColumnWidths() {
    for (std::size_t column = 0; column < widths_.size(); ++column) {
        // One character of padding, then clamped: a 3-character column gets 4, raised to 6; an
        // 80-character column is capped at 60.
        const double width = std::clamp(widths_[column] + 1, kNarrowestColumn, kWidestColumn);
        book_.Check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(column),
                                         static_cast<lxw_col_t>(column), width, nullptr));
    }
}

}  // namespace oplix::tool
