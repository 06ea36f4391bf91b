#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Journal.h"
#include "app/Locations.h"
#include "app/PathsTable.h"
#include "app/ShareMounts.h"
#include "storage/FileSystem.h"

namespace oplix {

// A Windows path found on this computer, and what found it, for the journal.
struct ResolvedPath {
    std::string localPath;
    std::string foundBy;
};

// Finds where a path written on Windows (a share "\\SERVER\SHARE\…", a drive "K:\…") lies on
// this computer. The paths table's lines are tried first, in order: a line whose prefix begins
// the path, letter case and the kind of slash aside, gives its folder. A share is then looked
// for among the CIFS and SMB mounts of the mountinfo file, then among the desktop's GVFS
// mounts. The rest of the path is matched to existing names without regard to case, as Windows
// names are, and joined with '/'; a part no name matches is kept as written.
class WindowsPathResolver {
public:
    struct Sources {
        std::vector<PathMapping> table;
        std::string mountInfoFile;  // empty: no mounts are looked at
        std::string gvfsFolder;     // $XDG_RUNTIME_DIR/gvfs; empty: none
    };

    // Resolves nothing: every path is taken as it is written today.
    WindowsPathResolver();
    WindowsPathResolver(Sources sources, const FileSystem& files);

    // A resolver that resolves nothing, for callers that have none.
    static const WindowsPathResolver& None();
    // The desktop's: the paths tables of the configuration folders (the user's lines first,
    // unreadable lines journalled), this process's mountinfo and $XDG_RUNTIME_DIR/gvfs.
    static WindowsPathResolver FromDesktop(const EnvironmentLookup& environment,
                                           const FileSystem& files, Journal& journal);

    std::optional<ResolvedPath> Resolve(std::string_view path) const;
    // The local path: the resolved one, journalled, when the path resolves; otherwise the path
    // with its backslashes turned into '/'.
    std::string ToLocal(std::string_view path, Journal& journal) const;

private:
    std::optional<ResolvedPath> FromTable(std::string_view path) const;
    std::optional<ResolvedPath> FromMounts(std::string_view path) const;
    std::optional<ResolvedPath> WithinMount(std::string_view path,
                                            const std::vector<ShareMount>& mounts) const;
    std::vector<ShareMount> MountInfoShares() const;
    std::vector<ShareMount> GvfsShares() const;
    std::string Joined(std::string folder, std::string_view rest) const;

    Sources sources_;
    const FileSystem* files_;
};

}  // namespace oplix
