/*
 * Turns the two ways a Windows share shows up as mounted into ShareMount values. Each line of a
 * mountinfo text is split into fields and kept only when its type is CIFS or SMB and its source
 * begins with two slashes, with octal escapes undone. The name of a GVFS folder is split into
 * comma-separated pairs, whose server and share make the source, and the folder itself is the
 * mount point.
 */
#include "app/ShareMounts.h"

#include <algorithm>
#include <array>

#include "app/ConfigText.h"

namespace oplix {
namespace {

// A field of mountinfo writes space, tab, line feed and backslash as \ and three octal digits.
bool IsOctalEscape(std::string_view field, std::size_t at) {
    // The three digits must lie within the field, so a backslash too near the end is copied as it
    // is.
    return field[at] == '\\' && at + 3 < field.size() &&
           field.substr(at + 1, 3).find_first_not_of("01234567") == std::string_view::npos;
}

std::string Unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (IsOctalEscape(field, i)) {
            // The octal digits give the byte: \040 is 0*64 + 4*8 + 0 = 32, a space.
            text.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                             (field[i + 3] - '0')));
            i += 3;
        } else {
            text.push_back(field[i]);
        }
    }
    return text;
}

bool IsShareFileSystem(std::string_view type) {
    constexpr std::array<std::string_view, 3> kTypes = {"cifs", "smb3", "smbfs"};
    for (const std::string_view known : kTypes) {
        if (type == known) {
            return true;
        }
    }
    return false;
}

// The fields are: id, parent, device, root, mount point, options, optional fields ending
// with "-", then the file system's type, the source and the super block's options.
std::optional<ShareMount> ParseMountLine(std::string_view line) {
    // With "36 35 0:40 / /mnt/w rw shared:1 - cifs //srv/w rw", the "-" is field 7, the type is
    // field 8 and the source is field 9. The search starts at 6 because the optional fields follow
    // the six fixed ones.
    const std::vector<std::string_view> fields = Pieces(line, " ");
    std::size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-") {
        ++separator;
    }
    if (fields.size() < 5 || separator + 2 >= fields.size() ||
        !IsShareFileSystem(fields[separator + 1])) {
        return std::nullopt;
    }
    std::string source = Unescaped(fields[separator + 2]);
    // Backslashes become slashes, so a source written \\SERVER\SHARE also passes the "//" test
    // below.
    std::replace(source.begin(), source.end(), '\\', '/');
    if (!source.starts_with("//")) {
        return std::nullopt;
    }
    return ShareMount{std::move(source), Unescaped(fields[4])};
}

// The value of `key` in "key=value,key=value".
std::string_view GvfsValue(std::string_view pairs, std::string_view key) {
    for (const std::string_view pair : Pieces(pairs, ",")) {
        // The '=' check keeps a key from matching a longer key that begins with it.
        if (pair.size() > key.size() && pair.starts_with(key) && pair[key.size()] == '=') {
            return pair.substr(key.size() + 1);
        }
    }
    return {};
}

}  // namespace

std::vector<ShareMount> ParseMountInfo(std::string_view text) {
    std::vector<ShareMount> mounts;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (std::optional<ShareMount> mount = ParseMountLine(text.substr(0, end))) {
            mounts.push_back(std::move(*mount));
        }
        // A last line without a line feed is still parsed, and then the text ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return mounts;
}

std::optional<ShareMount> ParseGvfsMountName(std::string_view name, const std::string& gvfsFolder) {
    constexpr std::string_view kPrefix = "smb-share:";
    if (!name.starts_with(kPrefix)) {
        return std::nullopt;
    }
    const std::string_view pairs = name.substr(kPrefix.size());
    const std::string_view server = GvfsValue(pairs, "server");
    const std::string_view share = GvfsValue(pairs, "share");
    if (server.empty() || share.empty()) {
        return std::nullopt;
    }
    return ShareMount{"//" + std::string(server) + "/" + std::string(share),
                      gvfsFolder + "/" + std::string(name)};
}

}  // namespace oplix
