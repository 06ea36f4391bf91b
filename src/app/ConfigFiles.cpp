#include "app/ConfigFiles.h"

namespace oplix {
namespace {

constexpr std::string_view kProgramFolder = "/oplix-test/";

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
    const auto add = [&](std::string_view folder) {
        if (IsAbsolute(folder)) {
            paths.push_back(std::string(folder) + std::string(kProgramFolder) + std::string(name));
        }
    };
    if (const std::optional<std::string> home = AbsoluteFolder(environment, "XDG_CONFIG_HOME")) {
        add(*home);
    } else if (const std::optional<std::string> user = AbsoluteFolder(environment, "HOME")) {
        add(*user + "/.config");
    }
    const std::optional<std::string> listed = environment("XDG_CONFIG_DIRS");
    const std::string systemFolders =
        listed && !listed->empty() ? *listed : std::string("/etc/xdg");
    std::string_view rest = systemFolders;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        add(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return paths;
}

}  // namespace oplix
