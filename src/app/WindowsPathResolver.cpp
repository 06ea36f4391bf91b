/*
 * Turns a Windows path into a local one. Resolve first tries the path tables loaded from the
 * configuration. Then, for a \\SERVER\SHARE path only, it tries the CIFS and SMB mounts in
 * mountinfo and after them the GVFS share folders; ToLocal journals which source answered. Names
 * are compared as Windows compares them, case-folded over UTF-8 with '\' equal to '/', and Joined
 * matches each remaining part against the names that exist on disk.
 */
#include "app/WindowsPathResolver.h"

#include "app/ConfigFiles.h"
#include "app/ConfigText.h"
#include "app/Locations.h"
#include "app/ShareMounts.h"

namespace oplix {
namespace {

// One code point of UTF-8 text; a byte that does not begin a sequence stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    // The lead byte gives the number of continuation bytes, and the mask keeps its payload bits:
    // for "ą", C4 85, 0xC4 & 0x1F is 4 and (4 << 6) | 5 is 0x105.
    const int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t point = more == 0 ? byte : byte & (0x3F >> more);
    // The loop stops at the text's end, so a cut-off sequence yields only the bits read so far.
    for (int i = 0; i < more && at < text.size(); ++i) {
        point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return point;
}

// The small letter of a capital of ASCII, Latin-1 and Latin Extended-A (the Polish letters
// among them).
char32_t Folded(char32_t point) {
    const bool latinCapital =
        (point >= U'A' && point <= U'Z') || (point >= 0xC0 && point <= 0xDE && point != 0xD7);
    if (latinCapital) {
        return point + 0x20;
    }
    // In these ranges capitals and small letters alternate. Ą 0x104 becomes 0x105 and Ś 0x15A
    // becomes 0x15B, while in the odd ranges Ł 0x141 becomes 0x142 and Ż 0x17B becomes 0x17C.
    const bool evenCapital =
        (point >= 0x100 && point <= 0x137) || (point >= 0x14A && point <= 0x177);
    const bool oddCapital =
        (point >= 0x139 && point <= 0x148) || (point >= 0x179 && point <= 0x17E);
    if ((evenCapital && point % 2 == 0) || (oddCapital && point % 2 == 1)) {
        return point + 1;
    }
    // The small letter of Ÿ lies apart from it, in Latin-1.
    return point == 0x178 ? 0xFF : point;
}

// Windows names compare without regard to case, and '\' equals '/'.
bool SameName(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = Folded(NextCodePoint(a, i));
        char32_t y = Folded(NextCodePoint(b, j));
        x = x == U'\\' ? U'/' : x;
        y = y == U'\\' ? U'/' : y;
        if (x != y) {
            return false;
        }
    }
    // Both texts must run out together, so a name that is a prefix of the other is not the same
    // name.
    return i == a.size() && j == b.size();
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string_view WithoutTrailingSeparators(std::string_view path) {
    while (!path.empty() && IsSeparator(path.back())) {
        path.remove_suffix(1);
    }
    return path;
}

// The rest of `path` after `prefix`, when the prefix ends at a separator or at the path's end;
// none when the prefix does not begin the path.
std::optional<std::string_view> RestAfter(std::string_view path, std::string_view prefix) {
    // A prefix "P:\" is compared as "P:"; a prefix made only of separators becomes empty and
    // matches nothing.
    prefix = WithoutTrailingSeparators(prefix);
    if (prefix.empty() || path.size() < prefix.size() ||
        !SameName(path.substr(0, prefix.size()), prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = path.substr(prefix.size());
    // Keeps "P:" from matching "P:x": the match must end at a separator or at the path's end, and
    // the rest keeps its leading separator.
    if (!rest.empty() && !IsSeparator(rest.front())) {
        return std::nullopt;
    }
    return rest;
}

// "\\SERVER\SHARE\…" or "//SERVER/SHARE/…".
bool IsSharePath(std::string_view path) {
    return path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

}  // namespace

// With no file system, Resolve returns none for every path.
WindowsPathResolver::WindowsPathResolver() : files_(nullptr) {}

WindowsPathResolver::WindowsPathResolver(Sources sources, const FileSystem& files)
    : sources_(std::move(sources)), files_(&files) {}

const WindowsPathResolver& WindowsPathResolver::None() {
    // One shared instance that resolves nothing.
    static const WindowsPathResolver none;
    return none;
}

WindowsPathResolver WindowsPathResolver::FromDesktop(const EnvironmentLookup& environment,
                                                     const FileSystem& files, Journal& journal) {
    const std::optional<std::string> runtime = environment("XDG_RUNTIME_DIR");
    // An unset or empty XDG_RUNTIME_DIR leaves the GVFS folder empty, which turns the GVFS lookup
    // off.
    return WindowsPathResolver(
        {.table = LoadPathsTables(ConfigFilePaths(environment, "paths"), files, journal),
         .mountInfoFile = "/proc/self/mountinfo",
         .gvfsFolder = runtime && !runtime->empty() ? *runtime + "/gvfs" : std::string()},
        files);
}

std::optional<ResolvedPath> WindowsPathResolver::Resolve(std::string_view path) const {
    if (files_ == nullptr) {
        return std::nullopt;
    }
    // A table entry wins over a mount, even for a share path.
    if (std::optional<ResolvedPath> found = FromTable(path)) {
        return found;
    }
    return IsSharePath(path) ? FromMounts(path) : std::nullopt;
}

std::string WindowsPathResolver::ToLocal(std::string_view path, Journal& journal) const {
    const std::optional<ResolvedPath> found = Resolve(path);
    if (!found) {
        return WindowsPathToLocal(std::string(path));
    }
    journal.Write(kJournalFileOperations, "Ścieżka " + std::string(path) + " to " +
                                              found->localPath + " (" + found->foundBy + ").");
    return found->localPath;
}

std::optional<ResolvedPath> WindowsPathResolver::FromTable(std::string_view path) const {
    // Entries are tried in table order, and the first matching prefix wins, not the longest.
    for (const PathMapping& mapping : sources_.table) {
        if (const std::optional<std::string_view> rest = RestAfter(path, mapping.windowsPrefix)) {
            return ResolvedPath{Joined(mapping.localFolder, *rest),
                                "tabela ścieżek " + mapping.tableFile};
        }
    }
    return std::nullopt;
}

std::optional<ResolvedPath> WindowsPathResolver::FromMounts(std::string_view path) const {
    // A share mounted in the kernel goes before a GVFS folder, even when the GVFS source matches
    // more of the path.
    if (std::optional<ResolvedPath> found = WithinMount(path, MountInfoShares())) {
        return found;
    }
    return WithinMount(path, GvfsShares());
}

// The mount whose source begins the path with the most, so that a mount of a share's folder
// goes before a mount of the whole share.
std::optional<ResolvedPath> WindowsPathResolver::WithinMount(
    std::string_view path, const std::vector<ShareMount>& mounts) const {
    const ShareMount* best = nullptr;
    std::string_view bestRest;
    for (const ShareMount& mount : mounts) {
        const std::optional<std::string_view> rest = RestAfter(path, mount.source);
        // The shortest rest means the longest source; with equal rests the first mount listed
        // stays.
        if (rest && (best == nullptr || rest->size() < bestRest.size())) {
            best = &mount;
            bestRest = *rest;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return ResolvedPath{Joined(best->mountPoint, bestRest),
                        "udział zamontowany w " + best->mountPoint};
}

std::vector<ShareMount> WindowsPathResolver::MountInfoShares() const {
    if (sources_.mountInfoFile.empty()) {
        return {};
    }
    // The file is read again on each call, so mounts made while the program runs are seen; a read
    // failure means no mounts.
    const Result<Bytes> text = files_->ReadFile(sources_.mountInfoFile);
    if (!text) {
        return {};
    }
    return ParseMountInfo(
        std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

std::vector<ShareMount> WindowsPathResolver::GvfsShares() const {
    std::vector<ShareMount> mounts;
    if (sources_.gvfsFolder.empty()) {
        return mounts;
    }
    // A folder that cannot be listed gives no mounts.
    if (const Result<std::vector<std::string>> names = files_->ListFolder(sources_.gvfsFolder)) {
        for (const std::string& name : *names) {
            if (std::optional<ShareMount> mount = ParseGvfsMountName(name, sources_.gvfsFolder)) {
                mounts.push_back(std::move(*mount));
            }
        }
    }
    return mounts;
}

// Each part of `rest` in turn: the existing name that matches it, the part as written when
// none does.
std::string WindowsPathResolver::Joined(std::string folder, std::string_view rest) const {
    for (const std::string_view part : Pieces(rest, "\\/")) {
        std::string name(part);
        // The part as written is kept when it exists. Only otherwise is the folder listed, and the
        // first name equal to the part without regard to case is used.
        if (!files_->Stat(folder + "/" + name)) {
            if (const Result<std::vector<std::string>> names = files_->ListFolder(folder)) {
                for (const std::string& existing : *names) {
                    if (SameName(existing, part)) {
                        name = existing;
                        break;
                    }
                }
            }
        }
        // Trailing separators of the folder are dropped, so "/mnt/w/" and "a" give "/mnt/w/a".
        // Take folder "/mnt/wyniki" and rest "\Raport\A.TXT", where "raport" exists but not
        // "Raport" and nothing there matches "A.TXT". The result is "/mnt/wyniki/raport/A.TXT".
        folder = std::string(WithoutTrailingSeparators(folder)) + "/" + name;
    }
    return folder;
}

}  // namespace oplix
