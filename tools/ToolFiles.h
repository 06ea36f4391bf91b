#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "storage/Bytes.h"
#include "storage/Result.h"

namespace oplix::tool {

// Prints "oplix-tool COMMAND: SUBJECT: MESSAGE" on standard error; gives kFailure.
int ReportFailure(const char* command, const std::string& subject, const std::string& message);

// Both print "oplix-tool COMMAND: ..." on standard error when they fail.
bool ReadInputFile(const char* command, const std::string& path, Bytes& bytes);
bool WriteToStandardOutput(const char* command, std::span<const std::uint8_t> bytes);

// The regular files in a folder (links followed), as paths sorted by name; folders inside are
// not entered.
Result<std::vector<std::string>> RegularFilesIn(const std::string& folder);
// Creates or empties the file, then writes `bytes` into it.
Status WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes);
// An empty new file beside `path`, in its folder and named after it, for an output that is
// written whole and then renamed onto `path`; it gets the permissions any new file gets.
Result<std::string> CreateTemporaryBeside(const std::string& path);
// Removes a folder with everything in it; links are removed, not followed.
void RemoveFolderTree(const std::string& folder);

}  // namespace oplix::tool
