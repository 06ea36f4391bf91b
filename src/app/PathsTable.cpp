/*
 * Reads the paths tables that map Windows path prefixes to local folders. ParsePathsTable turns
 * one table's text into mappings plus the numbers of the lines it could not read. LoadPathsTables
 * reads each file in turn, journals what it cannot use and joins the mappings in file order.
 */
#include "app/PathsTable.h"

#include <cerrno>

#include "app/ConfigText.h"

namespace oplix {

ParsedPathsTable ParsePathsTable(std::string_view text, const std::string& tableFile) {
    ParsedPathsTable table;
    int number = 0;
    for (const std::string_view line : TrimmedLines(text)) {
        // The counter rises before the skip tests, so blank and '#' lines keep the numbering of
        // TrimmedLines' output and a reported number points at the line itself.
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The split happens only at the first '=', so the folder may itself contain '=': "C:\Testy
        // = /srv/a=b" maps "C:\Testy" to "/srv/a=b".
        const std::size_t equals = line.find('=');
        const std::string_view prefix =
            equals == std::string_view::npos ? std::string_view() : Trimmed(line.substr(0, equals));
        const std::string_view folder = equals == std::string_view::npos
                                            ? std::string_view()
                                            : Trimmed(line.substr(equals + 1));
        if (prefix.empty() || folder.empty()) {
            table.unreadableLines.push_back(number);
            continue;
        }
        table.mappings.push_back(PathMapping{std::string(prefix), std::string(folder), tableFile});
    }
    return table;
}

std::vector<PathMapping> LoadPathsTables(const std::vector<std::string>& tableFiles,
                                         const FileSystem& files, Journal& journal) {
    std::vector<PathMapping> mappings;
    for (const std::string& tableFile : tableFiles) {
        const Result<Bytes> bytes = files.ReadFile(tableFile);
        if (!bytes) {
            // A missing table (ENOENT) is skipped silently; any other read failure is journalled,
            // and that table is skipped too.
            if (bytes.error().code != ENOENT) {
                journal.Write(kJournalWarnings, "Nie można odczytać tabeli ścieżek " + tableFile +
                                                    ": " + bytes.error().message + ".");
            }
            continue;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        ParsedPathsTable table = ParsePathsTable(text, tableFile);
        for (const int line : table.unreadableLines) {
            journal.Write(kJournalWarnings, "Pominięto wiersz " + std::to_string(line) +
                                                " tabeli ścieżek " + tableFile +
                                                ": brak postaci ŚCIEŻKA_WINDOWS = FOLDER.");
        }
        mappings.insert(mappings.end(), table.mappings.begin(), table.mappings.end());
    }
    return mappings;
}

}  // namespace oplix
