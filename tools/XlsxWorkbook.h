#pragma once

#include <xlsxwriter.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Result.h"

namespace oplix::tool {

// The characters of a UTF-8 text, as a column's width counts them.
std::size_t CharacterCount(std::string_view utf8);

// The workbook as libxlsxwriter builds it; the first failure of a call is kept, and the file is
// written when the workbook is closed.
class Workbook {
public:
    explicit Workbook(const std::string& path) : book_(workbook_new(path.c_str())) {}
    ~Workbook() {
        if (book_ != nullptr) {
            (void)workbook_close(book_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool Opened() const { return book_ != nullptr; }
    lxw_workbook* Book() { return book_; }

    lxw_format* NumberFormat(const char* numberFormat) {
        lxw_format* format = workbook_add_format(book_);
        format_set_num_format(format, numberFormat);
        return format;
    }
    lxw_format* Bold() {
        lxw_format* format = workbook_add_format(book_);
        format_set_bold(format);
        return format;
    }

    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR && firstError_ == LXW_NO_ERROR) {
            firstError_ = error;
        }
    }

    // Writes the file; an error when it could not, or when an earlier call failed.
    Status Close();

private:
    lxw_workbook* book_;
    lxw_error firstError_ = LXW_NO_ERROR;
};

// A sheet that remembers how wide each column's texts are.
class Sheet {
public:
    Sheet(Workbook& book, const char* name)
        : book_(book), sheet_(workbook_add_worksheet(book.Book(), name)) {}

    lxw_worksheet* Handle() { return sheet_; }

    void Text(lxw_row_t row, lxw_col_t column, std::string_view text, lxw_format* format = nullptr);
    // `shownWidth`: the characters the number takes in its format.
    void Number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format,
                double shownWidth);
    // The column is to be at least this many characters wide.
    void Widen(lxw_col_t column, double characters);
    // Gives each column the width of its widest text, within reason.
    void SetColumnWidths();

private:
    Workbook& book_;
    lxw_worksheet* sheet_;
    std::vector<double> widths_;
};

}  // namespace oplix::tool
