/*
 * Implements FileHandle's ownership of a descriptor and its whole-range I/O over POSIX calls, plus
 * reading a file whole by path. Reads and writes loop until the full range is done, retrying EINTR
 * and turning a zero-byte result into an EIO error instead of looping forever; other failures
 * become Errors through ErrnoError, which pairs the caller's words with strerror's text.
 */
#include "storage/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace oplix {

FileHandle::~FileHandle() {
    Close();
}

// The moved-from handle is left at -1, so only one object ever closes the descriptor.
FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // The self-move check keeps moving a handle into itself from closing its own descriptor.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

int FileHandle::Close() {
    if (fd_ < 0) {
        return 0;
    }
    // fd_ is cleared before close, so a failed close is never retried and a second Close returns
    // 0.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0 ? 0 : errno;
}

Result<std::int64_t> FileHandle::Size() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return ErrnoError("cannot read the file size");
    }
    return static_cast<std::int64_t>(info.st_size);
}

Status FileHandle::ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Each pass reads at offset plus what is done: reading 100 bytes at 4000 that first
        // returns 60 then asks for 40 more at 4060.
        const ssize_t count = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                                      static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return ErrnoError("cannot read");
        }
        if (count == 0) {
            return Error{EIO, "read past the end of the file"};
        }
        done += static_cast<std::size_t>(count);
    }
    return Success();
}

Result<Bytes> FileHandle::ReadRange(std::int64_t offset, std::int64_t count) const {
    // The buffer is sized to count and ReadAt fills it whole or fails, so a returned Bytes always
    // holds count bytes.
    Bytes bytes(static_cast<std::size_t>(count));
    Status read = ReadAt(offset, bytes);
    if (!read) {
        return read.error();
    }
    return bytes;
}

namespace {

// Calls `writePart(data, count, done)` until every byte is written; it returns what write(2)
// returns.
template <typename WritePart>
Status WriteWhole(std::span<const std::uint8_t> bytes, WritePart writePart) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = writePart(bytes.data() + done, bytes.size() - done, done);
        // errno is read right after writePart, before another call can change it.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return ErrnoError("cannot write");
        }
        if (count == 0) {
            return Error{EIO, "cannot write: nothing was written"};
        }
        done += static_cast<std::size_t>(count);
    }
    return Success();
}

}  // namespace

Status FileHandle::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    // Each part goes to offset plus done, since pwrite does not move the file position.
    return WriteWhole(bytes, [&](const std::uint8_t* data, std::size_t count, std::size_t done) {
        return ::pwrite(fd_, data, count,
                        static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    });
}

Status FileHandle::Write(std::span<const std::uint8_t> bytes) {
    // done is unused: write advances the descriptor's own position.
    return WriteWhole(bytes, [&](const std::uint8_t* data, std::size_t count, std::size_t) {
        return ::write(fd_, data, count);
    });
}

Status FileHandle::Sync() {
    if (::fsync(fd_) != 0) {
        return ErrnoError("cannot flush");
    }
    return Success();
}

Status FileHandle::Truncate(std::int64_t length) {
    while (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
        if (errno != EINTR) {
            return ErrnoError("cannot set the file length");
        }
    }
    return Success();
}

Result<Bytes> ReadWholeFile(const std::string& path) {
    int fd = -1;
    // An open interrupted by a signal is retried.
    while ((fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (fd < 0) {
        return ErrnoError("cannot open " + path);
    }
    // The FileHandle closes fd on every return below.
    FileHandle file(fd);
    Bytes bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return ErrnoError("cannot read " + path);
        }
        if (count == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

Error ErrnoError(const std::string& what) {
    // errno is copied first, as building the message could change it.
    const int code = errno;
    return Error{code, what + ": " + std::strerror(code)};
}

}  // namespace oplix
