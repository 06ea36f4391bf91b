#pragma once

#include <string_view>
#include <vector>

namespace oplix {

// Text without the spaces, tabs and line ends around it.
std::string_view Trimmed(std::string_view text);

// The pieces of `text` between any of the `separators`, empty pieces left out.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators);

// The lines of a configuration file's text, each trimmed; line n of the file is element n - 1.
// A line feed ends a line; a carriage return before it goes with the trimming.
std::vector<std::string_view> TrimmedLines(std::string_view text);

}  // namespace oplix
