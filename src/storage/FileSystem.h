#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "storage/Bytes.h"
#include "storage/Result.h"

namespace oplix {

// What a file's entry says.
struct FileStatus {
    bool isRegular = false;
    bool isFolder = false;
    bool isLink = false;  // only from StatEntry: Stat follows links
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;  // since the epoch
    mode_t permissions = 0;                // the 07777 bits
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;  // with the inode, says which file it is
    ino_t inode = 0;
};

// A file being written from its start, or at its end when opened for appending. Every call
// either did all it was asked or failed.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual Status Append(std::span<const std::uint8_t> bytes) = 0;
    virtual Status SetPermissions(mode_t permissions) = 0;
    // The bytes appended so far reach the disk.
    virtual Status Sync() = 0;
    // A write the kernel had deferred may fail here.
    virtual Status Close() = 0;
};

// An open file read and written at given offsets. Short reads and writes and interrupted calls
// are handled below this interface: a call did the whole range or failed.
class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;
    virtual Result<std::int64_t> Size() const = 0;
    // Reads exactly bytes.size() bytes at `offset`; running into the end of the file is an error.
    virtual Status ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const = 0;
    virtual Status WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
    virtual Status Truncate(std::int64_t length) = 0;
    // An advisory lock, taken without waiting: shared by readers, exclusive for one writer.
    virtual Status TryLock(bool exclusive) = 0;
    virtual Status Sync() = 0;
    // A write the kernel had deferred may fail here. Nothing may be called after it.
    virtual Status Close() = 0;

    Result<Bytes> ReadRange(std::int64_t offset, std::int64_t count) const;
};

enum class FileAccess {
    Read,
    ReadWrite,
    ReadWriteCreate,      // made empty when it does not exist
    WriteCreateTruncate,  // made, or emptied when it exists; for writing only
};

// A new file and its name.
struct NewFile {
    std::string path;
    std::unique_ptr<WritableFile> file;
};

// Every file operation of the program and its tool goes through this one seam, so that a test
// can make any of them fail; the calls that change something on disk are the ones that matter.
// Paths are the operating system's. New files get the permissions the user's umask leaves of
// 0666 unless a call says otherwise.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Links followed.
    virtual Result<FileStatus> Stat(const std::string& path) const = 0;
    // The entry itself: a link is reported as one, even when its target is missing.
    virtual Result<FileStatus> StatEntry(const std::string& path) const = 0;
    // Where a symbolic link points, as written in the link.
    virtual Result<std::string> ReadLink(const std::string& path) const = 0;
    virtual Result<Bytes> ReadFile(const std::string& path) const = 0;
    // The magic number statfs gives for the file system holding `path`.
    virtual Result<std::uint32_t> FileSystemType(const std::string& path) const = 0;
    // The names in a folder, "." and ".." left out, in no particular order.
    virtual Result<std::vector<std::string>> ListFolder(const std::string& folder) const = 0;

    virtual Result<std::unique_ptr<RandomAccessFile>> Open(const std::string& path,
                                                           FileAccess access) = 0;
    // Creates a file that did not exist, named `prefix` followed by six random characters, only
    // its owner may read and write it.
    virtual Result<NewFile> CreateUniqueFile(const std::string& prefix) = 0;
    // Creates `path`, which must not exist: EEXIST when it does.
    virtual Result<std::unique_ptr<WritableFile>> CreateNewFile(const std::string& path) = 0;
    // Each Append lands at the file's end in one write, even with other writers; the file is
    // made when it does not exist.
    virtual Result<std::unique_ptr<WritableFile>> OpenForAppending(const std::string& path) = 0;
    // The permissions are those the user's umask leaves of `permissions`.
    virtual Status CreateFolder(const std::string& path, mode_t permissions) = 0;
    // A new folder named `prefix` followed by six random characters, only its owner's.
    virtual Result<std::string> CreateUniqueFolder(const std::string& prefix) = 0;

    // Puts `from` in place of `to`, replacing it, in one step.
    virtual Status Rename(const std::string& from, const std::string& to) = 0;
    // Gives the file `from` the name `to` as well, never replacing: EEXIST when `to` is taken.
    // Where the file system has no hard links, `from` is renamed to `to` instead.
    virtual Status LinkWithoutReplacing(const std::string& from, const std::string& to) = 0;
    virtual Status Remove(const std::string& path) = 0;
    // An empty folder.
    virtual Status RemoveFolder(const std::string& path) = 0;
    // Renames and removals in the folder reach the disk.
    virtual Status SyncFolder(const std::string& folder) = 0;
};

// The operating system's own files.
FileSystem& PosixFileSystem();

// True when `path` names a folder, or a link to one.
bool IsFolder(const std::string& path, const FileSystem& files = PosixFileSystem());

}  // namespace oplix
