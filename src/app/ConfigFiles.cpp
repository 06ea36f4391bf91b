/*
 * Builds the ordered list of candidate paths for one configuration file from the XDG variables. It
 * gives at most one user path, then one path per absolute folder in XDG_CONFIG_DIRS, and adds
 * /etc/xdg only when that list yielded none. Each folder is joined with the program's subfolder
 * and the name by fileIn.
 */
#include "app/ConfigFiles.h"

#include "app/ConfigText.h"

namespace oplix {
namespace {

constexpr std::string_view kProgramFolder = "oplix-test/";

bool IsAbsolute(std::string_view folder) {
    return !folder.empty() && folder.front() == '/';
}

// The variable's value when it is set and absolute; a relative one counts as not set.
std::optional<std::string> AbsoluteFolder(const EnvironmentLookup& environment,
                                          std::string_view name) {
    std::optional<std::string> value = environment(name);
    if (value && !IsAbsolute(*value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::string> ConfigFilePaths(const EnvironmentLookup& environment,
                                         std::string_view name) {
    std::vector<std::string> paths;
    const auto fileIn = [&](std::string_view folder) {
        // Trailing slashes are dropped, but a lone "/" stays, so "/etc/xdg/" becomes "/etc/xdg"
        // and "//" becomes "/". The root then gets no extra separator, giving "/oplix-test/name".
        while (folder.size() > 1 && folder.back() == '/') {
            folder.remove_suffix(1);
        }
        const std::string_view separator = folder == "/" ? "" : "/";
        return std::string(folder) + std::string(separator) + std::string(kProgramFolder) +
               std::string(name);
    };
    if (const std::optional<std::string> home = AbsoluteFolder(environment, "XDG_CONFIG_HOME")) {
        paths.push_back(fileIn(*home));
    } else if (const std::optional<std::string> user = AbsoluteFolder(environment, "HOME")) {
        paths.push_back(fileIn(*user + "/.config"));
    }
    // This count lets the /etc/xdg fallback below depend only on the system folders found, not on
    // whether a user path was added.
    const std::size_t userFiles = paths.size();
    const std::string systemFolders = environment("XDG_CONFIG_DIRS").value_or("");
    for (const std::string_view folder : Pieces(systemFolders, ":")) {
        if (IsAbsolute(folder)) {
            paths.push_back(fileIn(folder));
        }
    }
    if (paths.size() == userFiles) {
        paths.push_back(fileIn("/etc/xdg"));
    }
    return paths;
}

}  // namespace oplix
