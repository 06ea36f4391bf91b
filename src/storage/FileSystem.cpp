/*
 * Implements the FileSystem seam with POSIX calls. Posix is the single instance that
 * PosixFileSystem hands out. Its Open and Create calls return PosixRandomAccessFile or
 * PosixWritableFile objects, which own their descriptor through a FileHandle wrapped in NamedFile;
 * NamedFile adds the path to each error's message. A failed system call becomes an error built
 * from errno, with a message naming the path. Every open goes through OpenRetrying, which adds
 * O_CLOEXEC and repeats calls that a signal interrupted.
 */
#include "storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "storage/FileHandle.h"

namespace oplix {
namespace {

// Repeats only on EINTR; any other failure returns -1 with errno still set for the caller's
// ErrnoError. O_CLOEXEC keeps the descriptor out of programs this process executes, and the
// permissions count only with O_CREAT, less the umask.
int OpenRetrying(const std::string& path, int flags, mode_t permissions = 0666) {
    int fd = -1;
    while ((fd = ::open(path.c_str(), flags | O_CLOEXEC, permissions)) < 0 && errno == EINTR) {
    }
    return fd;
}

FileStatus StatusOf(const struct stat& info) {
    // The mode is split into type flags and the 07777 bits, and the time becomes nanoseconds since
    // the epoch: 2 s and 5 ns give 2000000005.
    return FileStatus{.isRegular = S_ISREG(info.st_mode),
                      .isFolder = S_ISDIR(info.st_mode),
                      .isLink = S_ISLNK(info.st_mode),
                      .size = static_cast<std::int64_t>(info.st_size),
                      .modifiedNanoseconds =
                          std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec,
                      .permissions = static_cast<mode_t>(info.st_mode & 07777),
                      .owner = info.st_uid,
                      .group = info.st_gid,
                      .device = info.st_dev,
                      .inode = info.st_ino};
}

int OpenFlags(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return O_RDONLY;
        case FileAccess::ReadWrite:
            return O_RDWR;
        case FileAccess::ReadWriteCreate:
            return O_RDWR | O_CREAT;
        case FileAccess::WriteCreateTruncate:
            return O_WRONLY | O_CREAT | O_TRUNC;
    }
    // Reached only for a value outside the enum.
    return O_RDONLY;
}

// Link counts and hard links are what some file systems (FAT, some network shares) lack.
bool LacksHardLinks(int code) {
    return code == EPERM || code == EOPNOTSUPP || code == ENOSYS || code == EMLINK;
}

// An open file and the name its errors are told with.
class NamedFile {
public:
    NamedFile(FileHandle file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

    FileHandle& File() { return file_; }
    const FileHandle& File() const { return file_; }
    // The error of `status`, if any, with the file's name.
    Status Named(Status status) const {
        if (status) {
            return status;
        }
        // Keeps the code and appends a space and the path to the message.
        return Error{status.error().code, status.error().message + " " + path_};
    }
    Status Sync() { return Named(file_.Sync()); }
    Status Close() {
        // Close returns an error number, which is stored in errno so that the error built next
        // carries it.
        if (const int error = file_.Close()) {
            errno = error;
            return ErrnoError("cannot close " + path_);
        }
        return Success();
    }

private:
    FileHandle file_;
    std::string path_;
};

class PosixWritableFile : public WritableFile {
public:
    PosixWritableFile(int fd, std::string path, bool appending)
        : file_(FileHandle(fd), std::move(path)), appending_(appending) {}

    Status Append(std::span<const std::uint8_t> bytes) override {
        // An appending file writes wherever O_APPEND puts the data; otherwise each Append writes
        // at end_, so a new file is filled in order from offset 0.
        Status written = appending_ ? file_.File().Write(bytes) : file_.File().WriteAt(end_, bytes);
        if (!written) {
            return file_.Named(written);
        }
        // end_ moves only after a whole write succeeded, since Write and WriteAt either do the
        // full range or fail.
        end_ += static_cast<std::int64_t>(bytes.size());
        return Success();
    }
    Status SetPermissions(mode_t permissions) override {
        // fchmod acts on the open descriptor, so it still reaches the file after the file was
        // renamed.
        if (::fchmod(file_.File().Descriptor(), permissions) != 0) {
            return file_.Named(ErrnoError("cannot set the permissions of"));
        }
        return Success();
    }
    Status Sync() override { return file_.Sync(); }
    Status Close() override { return file_.Close(); }

private:
    NamedFile file_;
    bool appending_;  // O_APPEND: each write lands at the end
    // Offset of the next non-appending write, which is the total of the bytes appended so far.
    std::int64_t end_ = 0;
};

class PosixRandomAccessFile : public RandomAccessFile {
public:
    PosixRandomAccessFile(FileHandle file, std::string path)
        : file_(std::move(file), std::move(path)) {}

    Result<std::int64_t> Size() const override { return file_.File().Size(); }
    Status ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const override {
        return file_.File().ReadAt(offset, bytes);
    }
    Status WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
        return file_.File().WriteAt(offset, bytes);
    }
    Status Truncate(std::int64_t length) override { return file_.File().Truncate(length); }
    Status TryLock(bool exclusive) override {
        const int fd = file_.File().Descriptor();
        // LOCK_NB makes a conflicting lock held elsewhere fail at once instead of waiting; only an
        // interrupted call is retried.
        while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            if (errno != EINTR) {
                return file_.Named(ErrnoError("cannot lock"));
            }
        }
        return Success();
    }
    Status Sync() override { return file_.Sync(); }
    Status Close() override { return file_.Close(); }

private:
    NamedFile file_;
};

class Posix : public FileSystem {
public:
    // stat follows symbolic links, while StatEntry below uses lstat to see the link itself.
    Result<FileStatus> Stat(const std::string& path) const override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            return ErrnoError("cannot look at " + path);
        }
        return StatusOf(info);
    }
    Result<FileStatus> StatEntry(const std::string& path) const override {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            return ErrnoError("cannot look at " + path);
        }
        return StatusOf(info);
    }
    Result<std::string> ReadLink(const std::string& path) const override {
        // readlink adds no terminating zero and returns a byte count, so the string is sized to
        // PATH_MAX and then cut to that count.
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return ErrnoError("cannot read the link " + path);
        }
        target.resize(static_cast<std::size_t>(length));
        return target;
    }
    Result<Bytes> ReadFile(const std::string& path) const override { return ReadWholeFile(path); }
    Result<std::uint32_t> FileSystemType(const std::string& path) const override {
        struct statfs info {};
        if (::statfs(path.c_str(), &info) != 0) {
            return ErrnoError("cannot look at the file system of " + path);
        }
        // f_type is a signed word: on a 32-bit system the CIFS magic arrives negative.
        return static_cast<std::uint32_t>(info.f_type);
    }
    Result<std::vector<std::string>> ListFolder(const std::string& folder) const override {
        DIR* listing = ::opendir(folder.c_str());
        if (listing == nullptr) {
            return ErrnoError("cannot list " + folder);
        }
        std::vector<std::string> names;
        // readdir gives null at the end of the listing; "." and ".." are dropped.
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(listing);
        return names;
    }

    Result<std::unique_ptr<RandomAccessFile>> Open(const std::string& path,
                                                   FileAccess access) override {
        // Open passes only the 0666 default mode, so a file made by ReadWriteCreate or
        // WriteCreateTruncate gets 0666 less the umask.
        const int fd = OpenRetrying(path, OpenFlags(access));
        if (fd < 0) {
            return ErrnoError("cannot open " + path);
        }
        return std::unique_ptr<RandomAccessFile>(
            std::make_unique<PosixRandomAccessFile>(FileHandle(fd), path));
    }
    Result<NewFile> CreateUniqueFile(const std::string& prefix) override {
        std::string path = prefix + "XXXXXX";
        // mkostemp replaces the six X's in place with characters that form a new name and creates
        // the file exclusively with mode 0600, so `path` holds the real name afterwards.
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            return ErrnoError("cannot create a file " + path);
        }
        // Not appending: Append writes at positions counted from offset 0.
        return NewFile{path, std::make_unique<PosixWritableFile>(fd, path, false)};
    }
    Result<std::unique_ptr<WritableFile>> CreateNewFile(const std::string& path) override {
        // O_EXCL makes creation fail with EEXIST when the name is already taken.
        const int fd = OpenRetrying(path, O_RDWR | O_CREAT | O_EXCL);
        if (fd < 0) {
            return ErrnoError("cannot create " + path);
        }
        return std::unique_ptr<WritableFile>(std::make_unique<PosixWritableFile>(fd, path, false));
    }
    Result<std::unique_ptr<WritableFile>> OpenForAppending(const std::string& path) override {
        // O_APPEND puts every write at the current end, even with other writers on the same file.
        const int fd = OpenRetrying(path, O_WRONLY | O_APPEND | O_CREAT);
        if (fd < 0) {
            return ErrnoError("cannot open " + path);
        }
        return std::unique_ptr<WritableFile>(std::make_unique<PosixWritableFile>(fd, path, true));
    }
    Status CreateFolder(const std::string& path, mode_t permissions) override {
        if (::mkdir(path.c_str(), permissions) != 0) {
            return ErrnoError("cannot create the folder " + path);
        }
        return Success();
    }

    Result<std::string> CreateUniqueFolder(const std::string& prefix) override {
        std::string path = prefix + "XXXXXX";
        // mkdtemp fills in the X's in `path` and creates the folder with mode 0700.
        if (::mkdtemp(path.data()) == nullptr) {
            return ErrnoError("cannot create a folder " + path);
        }
        return path;
    }

    Status Rename(const std::string& from, const std::string& to) override {
        // On POSIX, rename replaces an existing `to` in one step.
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            return ErrnoError("cannot rename " + from + " to " + to);
        }
        return Success();
    }
    Status LinkWithoutReplacing(const std::string& from, const std::string& to) override {
        // A hard link leaves `from` in place and fails with EEXIST when `to` exists; EEXIST is not
        // one of the fallback codes.
        if (::link(from.c_str(), to.c_str()) == 0) {
            return Success();
        }
        if (!LacksHardLinks(errno)) {
            return ErrnoError("cannot link " + to);
        }
        // RENAME_NOREPLACE keeps the never-replacing rule where links are missing, but afterwards
        // `from` no longer exists under its old name.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
            return ErrnoError("cannot rename into " + to);
        }
        return Success();
    }
    Status Remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) {
            return ErrnoError("cannot remove " + path);
        }
        return Success();
    }
    Status RemoveFolder(const std::string& path) override {
        if (::rmdir(path.c_str()) != 0) {
            return ErrnoError("cannot remove the folder " + path);
        }
        return Success();
    }
    Status SyncFolder(const std::string& folder) override {
        // O_DIRECTORY makes opening anything but a folder fail; when the open fails, its errno is
        // the one reported.
        FileHandle handle(OpenRetrying(folder, O_RDONLY | O_DIRECTORY));
        // fsync on the folder's descriptor makes the folder's entries reach the disk, not the
        // contents of its files.
        if (!handle.IsOpen() || ::fsync(handle.Descriptor()) != 0) {
            return ErrnoError("cannot flush the folder " + folder);
        }
        return Success();
    }
};

}  // namespace

Result<Bytes> RandomAccessFile::ReadRange(std::int64_t offset, std::int64_t count) const {
    // count is the exact size wanted, and ReadAt fails rather than return fewer bytes, so a range
    // past the end is an error.
    Bytes bytes(static_cast<std::size_t>(count));
    Status read = ReadAt(offset, bytes);
    if (!read) {
        return read.error();
    }
    return bytes;
}

FileSystem& PosixFileSystem() {
    // Built on first use; C++ guarantees this initialization happens once, even with several
    // threads.
    static Posix files;
    return files;
}

bool IsFolder(const std::string& path, const FileSystem& files) {
    // Stat follows links, so a link to a folder counts as a folder; a path that cannot be looked
    // at is not a folder.
    const Result<FileStatus> info = files.Stat(path);
    return info && info->isFolder;
}

}  // namespace oplix
