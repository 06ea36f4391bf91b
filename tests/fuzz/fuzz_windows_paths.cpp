// The paths table, mountinfo and GVFS mount names on arbitrary text: every mapping read has
// both sides trimmed and not empty, every share found is named "//…"; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/PathsTable.h"
#include "app/ShareMounts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace oplix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const PathMapping& mapping : ParsePathsTable(text, "paths").mappings) {
        for (const std::string_view side :
             {std::string_view(mapping.windowsPrefix), std::string_view(mapping.localFolder)}) {
            if (side.empty() || side.front() == ' ' || side.back() == ' ') {
                std::abort();
            }
        }
    }
    for (const ShareMount& mount : ParseMountInfo(text)) {
        if (!mount.source.starts_with("//")) {
            std::abort();
        }
    }
    if (const std::optional<ShareMount> mount = ParseGvfsMountName(text, "/run/gvfs")) {
        if (!mount->source.starts_with("//")) {
            std::abort();
        }
    }
    return 0;
}
