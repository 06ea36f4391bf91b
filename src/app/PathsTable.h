#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Journal.h"
#include "storage/FileSystem.h"

namespace oplix {

// One line of a paths table: a prefix of Windows paths and the local folder it stands for.
struct PathMapping {
    std::string windowsPrefix;
    std::string localFolder;
    std::string tableFile;  // where the line was read, for the journal
};

struct ParsedPathsTable {
    std::vector<PathMapping> mappings;
    std::vector<int> unreadableLines;  // numbered from 1
};

// A table's text: one mapping a line, `WINDOWS_PREFIX = LOCAL_FOLDER`, split at the first '=',
// both sides trimmed. Empty lines and lines whose first other character is '#' are skipped;
// a line without '=' or with an empty side cannot be read.
ParsedPathsTable ParsePathsTable(std::string_view text, const std::string& tableFile);

// The mappings of every table that exists among `tableFiles`, in their order. A line that
// cannot be read is journalled and skipped.
std::vector<PathMapping> LoadPathsTables(const std::vector<std::string>& tableFiles,
                                         const FileSystem& files, Journal& journal);

}  // namespace oplix
