/*
 * Replaces a file's content in a crash-safe way and cleans up leftovers, with every file step
 * routed through a FileSystem. ReplaceFileContents resolves links and checks the permission bits.
 * It then creates a uniquely named temporary file beside the target with the prefix "." + name +
 * ".", fills and syncs it through FillNewFile, renames it over the target and syncs the folder.
 * RemoveStaleReplacements recognises those same temporaries by the shared prefix plus the fixed
 * suffix length and deletes the old ones.
 */
#include "app/FileReplacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace oplix {
namespace {

constexpr std::size_t kTemporarySuffixLength = 6;  // mkostemp's XXXXXX
constexpr std::time_t kStaleAfterSeconds = 60;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // A path directly under the root, such as "/a", gives "/", and a bare name gives ".", so
    // joining folder, "/" and a name still names the right folder.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Status FillNewFile(WritableFile& file, const std::string& path, std::span<const std::uint8_t> bytes,
                   FileSystem& files) {
    // The existing file's permission bits are copied to the new file before writing, so the rename
    // keeps them; when the target does not exist, this step is skipped.
    if (Result<FileStatus> existing = files.Stat(path); existing) {
        if (Status kept = file.SetPermissions(existing->permissions); !kept) {
            return kept;
        }
    }
    if (Status written = file.Append(bytes); !written) {
        return written;
    }
    // The sync comes before Close and the later rename, so the new content is on disk before it
    // takes the target's name.
    if (Status synced = file.Sync(); !synced) {
        return synced;
    }
    return file.Close();
}

// A link is followed, so that its target gets the new content and the link stays a link.
std::string FollowLinks(std::string path, const FileSystem& files) {
    // The hop count is bounded so that a loop of links ends; after 40 hops, the path reached is
    // returned as it stands.
    constexpr int kMostLinks = 40;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        const Result<FileStatus> entry = files.StatEntry(path);
        if (!entry || !entry->isLink) {
            return path;
        }
        const Result<std::string> target = files.ReadLink(path);
        if (!target || target->empty()) {
            return path;
        }
        // A relative target is read against the link's own folder, so "/a/l" pointing to "b/c"
        // becomes "/a/b/c".
        path = target->front() == '/' ? *target : FolderOf(path) + "/" + *target;
    }
    return path;
}

bool InGroup(gid_t group) {
    if (getegid() == group) {
        return true;
    }
    // With a zero count, getgroups reports how many supplementary groups there are. A failure
    // leaves the vector empty and filled not positive, so the answer is false.
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    const int filled = getgroups(count, groups.data());
    return filled > 0 &&
           std::find(groups.begin(), groups.begin() + filled, group) != groups.begin() + filled;
}

// The file's own permission bits decide, for the administrator too: a school locks a file by
// taking its write bits away.
bool PermissionsAllowWriting(const FileStatus& info) {
    // Only the first matching class decides: an owner without the user write bit is refused even
    // when the group or other bits would allow writing.
    if (geteuid() == info.owner) {
        return (info.permissions & S_IWUSR) != 0;
    }
    if (InGroup(info.group)) {
        return (info.permissions & S_IWGRP) != 0;
    }
    return (info.permissions & S_IWOTH) != 0;
}

std::string TemporaryPrefix(const std::string& path) {
    return "." + NameOf(path) + ".";
}

}  // namespace

Status ReplaceFileContents(const std::string& requested, std::span<const std::uint8_t> bytes,
                           FileSystem& files) {
    const std::string path = FollowLinks(requested, files);
    if (Result<FileStatus> existing = files.Stat(path);
        existing && !PermissionsAllowWriting(*existing)) {
        return Error{EACCES, path + " may not be written"};
    }
    const std::string folder = FolderOf(path);
    Result<NewFile> created = files.CreateUniqueFile(folder + "/" + TemporaryPrefix(path));
    if (!created) {
        return created.error();
    }
    Status filled = FillNewFile(*created->file, path, bytes, files);
    // The file object is released before the rename or the removal touches the temporary path.
    created->file.reset();
    if (filled) {
        filled = files.Rename(created->path, path);
    }
    // A failure in filling or in renaming deletes the temporary file; the target is unchanged,
    // because the rename is the only step that alters it.
    if (!filled) {
        (void)files.Remove(created->path);
        return filled;
    }
    (void)files.SyncFolder(folder);
    return Success();
}

void RemoveStaleReplacements(const std::string& path, std::time_t now, FileSystem& files) {
    const std::string folder = FolderOf(path);
    const std::string prefix = TemporaryPrefix(path);
    const Result<std::vector<std::string>> names = files.ListFolder(folder);
    if (!names) {
        return;
    }
    for (const std::string& name : *names) {
        if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix)) {
            continue;
        }
        const std::string stale = folder + "/" + name;
        const Result<FileStatus> entry = files.StatEntry(stale);
        // Only regular entries are removed. The age is taken in whole seconds: with now at 1000, a
        // file modified at 940 s is removed and one modified at 941 s is kept.
        if (entry && entry->isRegular &&
            now - entry->modifiedNanoseconds / 1000000000 >= kStaleAfterSeconds) {
            (void)files.Remove(stale);
        }
    }
}

}  // namespace oplix
