/*
 * Copies files by one of four numbered methods, lists the files in a folder that match a shell
 * pattern, and compares two files byte for byte, all through the FileSystem passed in.
 * CopyFileByMethod first checks whether the destination exists and whether it is the source
 * itself, then dispatches to one method. Each method reads the source through CopyData, which
 * walks it in fixed-size blocks and hands each block to a writer callback. The replacing copy
 * writes into a unique temporary file beside the destination and renames it over the destination,
 * while the other methods write straight into the destination. FilesHaveSameBytes reuses CopyData
 * with a callback that compares instead of writing.
 */
#include "storage/FileOperations.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <memory>

#include "storage/FilePaths.h"

namespace oplix {
namespace {

// Block size of the kCopyBlocks copy loop, which kCopyVerified also uses.
constexpr std::int64_t kBlockSize = 4096;
// 64 KiB: block size of the stream and replacing copies and of the byte comparison.
constexpr std::int64_t kStreamBufferSize = 64 * 1024;

// Folder part and last component of a path; a path without "/" lies in the current folder.
struct SplitPath {
    std::string folder;
    std::string name;
};

// Splits at the last slash: "tests/a.skg" gives "tests" and "a.skg", "/a.skg" keeps "/" as its
// folder, and "a.skg" gives "." and itself.
SplitPath Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

using OpenFile = std::unique_ptr<RandomAccessFile>;

// WriteCreateTruncate opens for writing only, making the file or emptying an existing one before
// any byte is copied.
Result<OpenFile> CreateOrTruncate(FileSystem& files, const std::string& path) {
    return files.Open(path, FileAccess::WriteCreateTruncate);
}

// Copies `from` from its start to its end in reads of at most blockSize bytes, handing each
// block to `write`. 0 or errno; `copied` counts the bytes written.
template <typename Write>
int CopyData(const RandomAccessFile& from, std::int64_t blockSize, std::uint64_t& copied,
             Write write) {
    copied = 0;
    // The size is read once, so bytes added to the source during the copy are not copied, and a
    // source that shrinks makes a ReadAt fail because reading past the end is an error.
    const Result<std::int64_t> size = from.Size();
    if (!size) {
        return size.error().code;
    }
    // At least one byte, so the buffer is never empty; a 0-byte source allocates one byte, the
    // loop never runs, and the result is 0 with copied 0.
    Bytes buffer(static_cast<std::size_t>(std::min(blockSize, std::max<std::int64_t>(*size, 1))));
    for (std::int64_t at = 0; at < *size;) {
        // The last block is the remainder: a 10000-byte source with 4096-byte blocks is read as
        // 4096, 4096 and 1808 bytes.
        const auto count = static_cast<std::size_t>(std::min(blockSize, *size - at));
        const std::span<std::uint8_t> block(buffer.data(), count);
        if (Status read = from.ReadAt(at, block); !read) {
            return read.error().code;
        }
        // The writer gets the block's offset, so it can write at the same place or ignore the
        // offset and append.
        if (Status written = write(at, block); !written) {
            return written.error().code;
        }
        at += static_cast<std::int64_t>(count);
        copied += count;
    }
    return 0;
}

int CopyInto(const RandomAccessFile& from, RandomAccessFile& to, std::int64_t blockSize,
             std::uint64_t& copied) {
    // Each block is written at the offset it was read from, so the destination's layout matches
    // the source's.
    return CopyData(from, blockSize, copied, [&](std::int64_t at, std::span<std::uint8_t> block) {
        return to.WriteAt(at, block);
    });
}

// Copying a file onto itself would truncate it before reading it.
bool SameFile(const FileSystem& files, const std::string& a, const std::string& b) {
    // Stat follows links, so a link to the source also counts as the same file; if either Stat
    // fails, as for a destination that does not exist yet, the files count as different.
    const Result<FileStatus> first = files.Stat(a);
    const Result<FileStatus> second = files.Stat(b);
    return first && second && first->device == second->device && first->inode == second->inode;
}

// The copy is opened later as an archive with write access, so its owner must be able to read
// and write it even when the source was read-only.
mode_t CopyPermissions(const FileSystem& files, const std::string& source) {
    const Result<FileStatus> info = files.Stat(source);
    // Only the rwx bits are kept, with setuid, setgid and sticky dropped; a source that cannot be
    // looked at gives 0644, and a 0444 source yields 0644.
    const mode_t kept = info ? (info->permissions & 0777) : 0644;
    return kept | S_IRUSR | S_IWUSR;
}

// Fills the temporary file and renames it over the destination. 0 or errno.
int FillAndRename(FileSystem& files, const std::string& source, const RandomAccessFile& in,
                  NewFile& temporary, const std::string& destination) {
    std::uint64_t copied = 0;
    // The temporary file is filled in order by appending, so the block offset goes unused.
    if (const int error = CopyData(in, kStreamBufferSize, copied,
                                   [&](std::int64_t, std::span<std::uint8_t> block) {
                                       return temporary.file->Append(block);
                                   })) {
        return error;
    }
    // Set after the data, since CreateUniqueFile makes the file readable and writable by its owner
    // only.
    if (Status kept = temporary.file->SetPermissions(CopyPermissions(files, source)); !kept) {
        return kept.error().code;
    }
    // Closed before the rename, so a deferred write error stops the copy before the destination is
    // replaced.
    if (Status closed = temporary.file->Close(); !closed) {
        return closed.error().code;
    }
    // Rename replaces the destination in one step, so readers see either the old file or the whole
    // new one.
    Status renamed = files.Rename(temporary.path, destination);
    return renamed ? 0 : renamed.error().code;
}

int CopyReplacing(FileSystem& files, const std::string& source, const std::string& destination) {
    const Result<OpenFile> in = files.Open(source, FileAccess::Read);
    if (!in) {
        return in.error().code;
    }
    // The temporary file lies in the destination's folder so the rename stays within one file
    // system; a destination of "a.skg" gives the prefix "./.oplix-copy-".
    Result<NewFile> temporary = files.CreateUniqueFile(Split(destination).folder + "/.oplix-copy-");
    if (!temporary) {
        return temporary.error().code;
    }
    const int error = FillAndRename(files, source, **in, *temporary, destination);
    if (error != 0) {
        // The writable file is dropped first so the temporary file is not held open when its name
        // is removed; a failed removal is ignored and the copy's own error is returned.
        temporary->file.reset();
        (void)files.Remove(temporary->path);
    }
    return error;
}

// The code of a block copy is 0 for every failure after the source was opened.
bool CopyBlocks(FileSystem& files, const std::string& source, const std::string& destination,
                int& code) {
    const Result<OpenFile> in = files.Open(source, FileAccess::Read);
    if (!in) {
        code = in.error().code;
        return false;
    }
    code = 0;
    const Result<OpenFile> out = CreateOrTruncate(files, destination);
    if (!out) {
        return false;
    }
    std::uint64_t copied = 0;
    if (CopyInto(**in, **out, kBlockSize, copied) != 0) {
        return false;
    }
    // Closing reports deferred write errors, so success means the data were still accepted at
    // close.
    return (*out)->Close().ok();
}

bool CopyStream(FileSystem& files, const std::string& source, const std::string& destination,
                int& code) {
    const Result<OpenFile> out = CreateOrTruncate(files, destination);
    if (!out) {
        code = out.error().code;
        return false;
    }
    const Result<OpenFile> in = files.Open(source, FileAccess::Read);
    if (!in) {
        code = in.error().code;
        return false;
    }
    std::uint64_t copied = 0;
    int error = CopyInto(**in, **out, kStreamBufferSize, copied);
    if (error == 0) {
        // Closed only after a clean copy; an error from the close replaces success.
        const Status closed = (*out)->Close();
        error = closed ? 0 : closed.error().code;
    }
    if (error != 0) {
        code = error;
        return false;
    }
    // The byte count is the success code, clamped: a 3 GB copy reports INT_MAX.
    code = static_cast<int>(std::min<std::uint64_t>(copied, INT_MAX));
    return true;
}

// A network share may hand back other bytes than it was given, so the copy is read again.
bool CopyVerified(FileSystem& files, const std::string& source, const std::string& destination,
                  int& code) {
    if (!CopyBlocks(files, source, destination, code)) {
        return false;
    }
    // A read error during the comparison leaves `code` nonzero, while a mismatch or a size
    // difference leaves it 0.
    if (FilesHaveSameBytes(source, destination, code, files)) {
        return true;
    }
    // Only a copy known to differ is removed; a copy that could not be read back stays in place.
    if (code == 0) {
        code = EIO;
        (void)files.Remove(destination);
    }
    return false;
}

}  // namespace

bool FilesHaveSameBytes(const std::string& first, const std::string& second, int& code,
                        FileSystem& files) {
    code = 0;
    const Result<OpenFile> a = files.Open(first, FileAccess::Read);
    if (!a) {
        code = a.error().code;
        return false;
    }
    const Result<OpenFile> b = files.Open(second, FileAccess::Read);
    if (!b) {
        code = b.error().code;
        return false;
    }
    const Result<std::int64_t> sizeA = (*a)->Size();
    const Result<std::int64_t> sizeB = (*b)->Size();
    if (!sizeA || !sizeB) {
        code = !sizeA ? sizeA.error().code : sizeB.error().code;
        return false;
    }
    // Files of different sizes differ with code 0, and no data are read.
    if (*sizeA != *sizeB) {
        return false;
    }
    // Buffer for the second file's block, never larger than one CopyData block; CopyData reads the
    // first file into its own buffer.
    Bytes other(static_cast<std::size_t>(std::min(kStreamBufferSize, *sizeB)));
    bool same = true;
    std::uint64_t compared = 0;
    // CopyData walks the first file, and the callback reads the same range of the second and
    // compares the two; a mismatch does not stop the walk, only a read error does.
    code = CopyData(**a, kStreamBufferSize, compared,
                    [&](std::int64_t at, std::span<std::uint8_t> block) -> Status {
                        const std::span<std::uint8_t> theirs(other.data(), block.size());
                        if (Status read = (*b)->ReadAt(at, theirs); !read) {
                            return read;
                        }
                        same = same && std::equal(block.begin(), block.end(), theirs.begin());
                        return Success();
                    });
    return code == 0 && same;
}

void ListFiles(std::string_view folderAndPattern, std::string_view suffix,
               std::vector<std::string>& names, const FileSystem& files) {
    std::string path(folderAndPattern);
    path.append(suffix);
    const SplitPath split = Split(path);
    const Result<std::vector<std::string>> entries = files.ListFolder(split.folder);
    if (!entries) {
        return;
    }
    // No FNM_PERIOD: "*" also matches a leading dot, so hidden entries are found.
    // FNM_CASEFOLD: teachers' files often come with capital extensions ("LISTA.SKG") and the
    // callers' patterns are lower case.
    const int flags = FNM_CASEFOLD;
    std::vector<std::string> found;
    for (const std::string& name : *entries) {
        if (fnmatch(split.name.c_str(), name.c_str(), flags) != 0 ||
            IsFolder(JoinPath(split.folder, name), files)) {
            continue;
        }
        found.push_back(name);
    }
    // Sorted on their own before appending, so names already in `names` stay in front and in their
    // order.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
}

bool CopyFileByMethod(int method, const std::string& source, const std::string& destination,
                      int& code, bool overwrite, FileSystem& files) {
    // StatEntry does not follow links, so a link at the destination, even a dangling one, counts
    // as existing.
    if (!overwrite && files.StatEntry(destination)) {
        code = EEXIST;
        return false;
    }
    // Checked only for the four known methods; an unknown number skips this check and falls to the
    // default.
    if (method >= kCopyReplacing && method <= kCopyVerified &&
        SameFile(files, source, destination)) {
        code = EINVAL;
        return false;
    }
    switch (method) {
        case kCopyReplacing:
            code = CopyReplacing(files, source, destination);
            return code == 0;
        case kCopyBlocks:
            return CopyBlocks(files, source, destination, code);
        case kCopyStream:
            return CopyStream(files, source, destination, code);
        case kCopyVerified:
            return CopyVerified(files, source, destination, code);
        default:
            return false;
    }
}

}  // namespace oplix
