/*
 * Works out every folder and file the program uses on a Linux desktop from the executable's path
 * and an environment lookup, following the XDG base-directory rules and user-dirs.dirs for the
 * documents folder. The helpers in the anonymous namespace trim and join '/'-separated strings and
 * probe the disk. ComputeLocations calls them in turn to fill a Locations value, and
 * CreateDataFolders then makes the data folders on disk from it. The environment arrives as a
 * callable: ProcessEnvironment supplies the real one, in which HOME falls back to the password
 * database.
 */
#include "app/Locations.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "storage/FileOperations.h"
#include "storage/FileSystem.h"

namespace oplix {
namespace {

// Listed parent before child, so CreateDataFolders can create them in this order; entry 2 is the
// data folder, and entry 3 matches the temp folder that ComputeLocations derives from it.
constexpr std::string_view kDataSubfolders[] = {"Pelmar", "Pelmar/Oplix", "Pelmar/Oplix/Test",
                                                "Pelmar/Oplix/Test/Temp"};

std::string WithoutTrailingSlashes(std::string path) {
    // The size check keeps a lone "/" as the root: "/" stays "/", while "a//" becomes "a".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The folder part of a path, without the separator; "." for a bare name.
std::string ParentFolder(const std::string& path) {
    // Trimming first makes "/usr/bin/" give "/usr" rather than "/usr/bin"; "/oplix" gives "/" and
    // "oplix" gives ".".
    const std::string trimmed = WithoutTrailingSlashes(path);
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : trimmed.substr(0, slash);
}

std::string JoinFolder(const std::string& folder, std::string_view rest) {
    std::string joined = WithoutTrailingSlashes(folder);
    // The root already ends in a separator. ("/", "x") joins to "/x" and ("a/", "x") to "a/x", and
    // an empty rest leaves a trailing slash: ("/usr/bin", "") gives "/usr/bin/".
    if (joined != "/") {
        joined += '/';
    }
    joined += rest;
    return joined;
}

std::string HomeFolder(const EnvironmentLookup& environment) {
    // An unset HOME yields an empty string, which JoinFolder turns into paths below the root: ("",
    // ".config") gives "/.config".
    return environment("HOME").value_or("");
}

// An XDG base folder: the variable's value when it is an absolute path, else the fallback
// below the home folder.
std::string XdgBaseFolder(const EnvironmentLookup& environment, std::string_view variable,
                          std::string_view fallbackBelowHome) {
    const std::optional<std::string> value = environment(variable);
    // A relative or empty value is ignored, as XDG requires, so XDG_DATA_HOME="data" falls back to
    // HOME/.local/share.
    if (value && !value->empty() && value->front() == '/') {
        return WithoutTrailingSlashes(*value);
    }
    return JoinFolder(HomeFolder(environment), fallbackBelowHome);
}

// The value of a line `NAME="value"` of user-dirs.dirs, its backslash escapes undone and a
// leading $HOME expanded; none when the line assigns something else or the value is not a
// usable absolute path.
std::optional<std::string> UserDirValue(std::string_view line, std::string_view name,
                                        const std::string& home) {
    const auto notSpace = [](char ch) { return ch != ' ' && ch != '\t'; };
    // Each step strips spaces and tabs and then demands the next token: the name, '=', then an
    // opening quote. Any mismatch rejects the line, so a comment line or XDG_DOCUMENTS_DIRX=...
    // yields none.
    line.remove_prefix(std::find_if(line.begin(), line.end(), notSpace) - line.begin());
    if (!line.starts_with(name)) {
        return std::nullopt;
    }
    line.remove_prefix(name.size());
    line.remove_prefix(std::find_if(line.begin(), line.end(), notSpace) - line.begin());
    if (!line.starts_with("=")) {
        return std::nullopt;
    }
    line.remove_prefix(1);
    line.remove_prefix(std::find_if(line.begin(), line.end(), notSpace) - line.begin());
    if (!line.starts_with("\"")) {
        return std::nullopt;
    }
    std::string value;
    bool closed = false;
    // Index 0 is the opening quote. A backslash makes the next character literal, so \" stays in
    // the value instead of closing it; text after the closing quote is ignored.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            closed = true;
            break;
        }
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        value += line[i];
    }
    if (!closed) {
        return std::nullopt;
    }
    // "${HOME}" and "$HOME" expand only as a whole first component. With home "/home/u",
    // "$HOME/Docs" gives "/home/u/Docs" and "$HOME" alone gives "/home/u", while "$HOMEDIR/x"
    // stays unexpanded and then fails the absolute-path test below.
    for (std::string_view homeVariable : {"${HOME}", "$HOME"}) {
        if (value.starts_with(homeVariable) &&
            (value.size() == homeVariable.size() || value[homeVariable.size()] == '/')) {
            value = home + value.substr(homeVariable.size());
            break;
        }
    }
    if (value.empty() || value.front() != '/') {
        return std::nullopt;
    }
    return WithoutTrailingSlashes(value);
}

// XDG_DOCUMENTS_DIR of user-dirs.dirs; the last valid assignment wins, as in a shell.
std::optional<std::string> XdgDocumentsFolder(const EnvironmentLookup& environment) {
    const std::string home = HomeFolder(environment);
    const Result<Bytes> file = PosixFileSystem().ReadFile(
        JoinFolder(XdgBaseFolder(environment, "XDG_CONFIG_HOME", ".config"), "user-dirs.dirs"));
    if (!file) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    std::istringstream lines(std::string(file->begin(), file->end()));
    std::string line;
    // Every line is tried; a later valid assignment replaces an earlier one, and a line that does
    // not parse leaves the earlier value in place.
    while (std::getline(lines, line)) {
        if (std::optional<std::string> value = UserDirValue(line, "XDG_DOCUMENTS_DIR", home)) {
            found = std::move(value);
        }
    }
    return found;
}

std::string DocumentsFolder(const EnvironmentLookup& environment) {
    if (std::optional<std::string> configured = XdgDocumentsFolder(environment)) {
        return *configured;
    }
    const std::string home = HomeFolder(environment);
    const std::string documents = JoinFolder(home, "Documents");
    return IsFolder(documents) ? documents : WithoutTrailingSlashes(home);
}

// An installed program lives in PREFIX/bin and finds its files in PREFIX/share/oplix-test.
std::string ShippedFolder(const std::string& programFolder) {
    // With programFolder "/usr/bin/" this looks for "/usr/share/oplix-test". Either result ends in
    // '/', which ComputeLocations relies on when it appends "Pomoc/index.htm".
    const std::string installed =
        JoinFolder(ParentFolder(WithoutTrailingSlashes(programFolder)), "share/oplix-test");
    return IsFolder(installed) ? installed + "/" : programFolder;
}

void CreateFolderIfMissing(const std::string& path, mode_t mode) {
    if (!IsFolder(path)) {
        (void)PosixFileSystem().CreateFolder(path, mode);
    }
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const std::string key(name);
        if (const char* value = std::getenv(key.c_str())) {
            return std::string(value);
        }
        // Only HOME has a fallback: when the variable is unset, the home folder of the password
        // entry for the real user id is used. The 16384-byte buffer bounds the strings getpwuid_r
        // may store.
        if (key == "HOME") {
            std::vector<char> buffer(16384);
            passwd entry{};
            passwd* found = nullptr;
            if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
                found != nullptr && found->pw_dir != nullptr) {
                return std::string(found->pw_dir);
            }
        }
        return std::nullopt;
    };
}

std::string CurrentExecutablePath() {
    std::vector<char> buffer(4096);
    // readlink does not terminate the text, so the length it returns sets the string's size. A
    // result that fills the whole buffer may have been cut short, so it counts as a failure and
    // gives an empty path.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return {};
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

Locations ComputeLocations(const std::string& executablePath,
                           const EnvironmentLookup& environment) {
    Locations locations;
    // The empty rest makes programFolder end with '/': "/usr/bin/oplix" gives "/usr/bin/". An
    // empty executable path gives ParentFolder ".", and so "./".
    locations.programFolder = JoinFolder(ParentFolder(executablePath), "");
    locations.shippedFolder = ShippedFolder(locations.programFolder);
    locations.applicationDataFolder = XdgBaseFolder(environment, "XDG_DATA_HOME", ".local/share");
    locations.dataFolder = JoinFolder(locations.applicationDataFolder, kDataSubfolders[2]);
    locations.tempFolder = locations.dataFolder + "/Temp";
    locations.settingsFile = locations.dataFolder + "/Test.ini";
    locations.journalFile = locations.dataFolder + "/Dziennik.txt";
    locations.interruptedWorkFile = locations.dataFolder + "/Przerwany.dat";
    locations.documentsFolder = DocumentsFolder(environment);
    locations.helpFile = locations.shippedFolder + "Pomoc/index.htm";
    return locations;
}

void CreateDataFolders(const Locations& locations) {
    const std::string& base = locations.applicationDataFolder;
    // A fresh account may lack ~/.local/share itself; XDG asks for mode 0700 there.
    for (std::size_t slash = base.find('/', 1); slash != std::string::npos;
         slash = base.find('/', slash + 1)) {
        // Starting the search at index 1 skips the root. For "/home/u/.local/share" this visits
        // "/home", "/home/u" and "/home/u/.local", creating each with 0700 only if it is missing,
        // so existing folders keep their modes.
        CreateFolderIfMissing(base.substr(0, slash), 0700);
    }
    CreateFolderIfMissing(base, 0700);
    // Subfolders are created with mode 0777, parent first in the list's order, below the base made
    // just above.
    for (std::string_view subfolder : kDataSubfolders) {
        CreateFolderIfMissing(JoinFolder(base, subfolder), 0777);
    }
}

std::string FindDefaultList(const std::string& folder, std::string_view extension) {
    std::vector<std::string> names;
    // The pattern is the folder joined with "*.", and the extension is passed separately. The
    // first name ListFiles returns is taken; an empty string means no list was found.
    ListFiles(JoinFolder(folder, "*."), extension, names);
    if (names.empty()) {
        return {};
    }
    return JoinFolder(folder, names.front());
}

std::string WindowsPathToLocal(std::string path) {
    // Only the separators change: "C:\Testy\a.txt" becomes "C:/Testy/a.txt", and the drive letter
    // is kept.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace oplix
