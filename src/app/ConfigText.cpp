/*
 * Small string_view helpers for configuration text; every result points into the caller's text, so
 * that text must outlive the returned views.
 */
#include "app/ConfigText.h"

namespace oplix {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot return npos here because a non-space was already found, so the
    // length is at least one.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.push_back(text.substr(start, end - start));
        // A run of separators is skipped in one step, so "a::b:" yields "a" and "b".
        start = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::vector<std::string_view> TrimmedLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(Trimmed(text.substr(0, end)));
        // A text ending in a line feed gives no trailing empty line, while "a\n\nb" gives three
        // lines.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

}  // namespace oplix
