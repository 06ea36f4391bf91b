#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oplix {

// A Windows share mounted on this computer: `source` is "//SERVER/SHARE", perhaps followed by
// a folder of the share, as the mount names it.
struct ShareMount {
    std::string source;
    std::string mountPoint;
};

// The CIFS and SMB mounts listed in the text of a mountinfo file (see proc(5)), with the
// octal escapes of their fields undone. Other mounts and lines that do not read are left out.
std::vector<ShareMount> ParseMountInfo(std::string_view text);

// A share the desktop mounted through GVFS: a folder named like
// "smb-share:server=serwer,share=wyniki,user=jan" in `gvfsFolder`. None for other names.
std::optional<ShareMount> ParseGvfsMountName(std::string_view name, const std::string& gvfsFolder);

}  // namespace oplix
