/*
 * Shared file and output helpers for the tool's commands, each going through the file system
 * returned by PosixFileSystem(). Failures are either printed on standard error as "oplix-tool
 * COMMAND: ..." or returned as Result or Status values for the caller to report. The helpers cover
 * reading an input file whole, writing bytes to standard output or to a file, listing a folder's
 * regular files, creating an empty temporary file beside a path, and deleting a folder tree.
 */
#include "ToolFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "ToolCommands.h"
#include "storage/FilePaths.h"
#include "storage/FileSystem.h"

namespace oplix::tool {

// Returning kFailure lets a command report and exit in one statement, as in `return
// ReportFailure(...)`.
int ReportFailure(const char* command, const std::string& subject, const std::string& message) {
    std::fprintf(stderr, "oplix-tool %s: %s: %s\n", command, subject.c_str(), message.c_str());
    return kFailure;
}

// `bytes` is assigned only on success, so on failure it keeps whatever it held before.
bool ReadInputFile(const char* command, const std::string& path, Bytes& bytes) {
    Result<Bytes> read = PosixFileSystem().ReadFile(path);
    if (!read) {
        std::fprintf(stderr, "oplix-tool %s: %s\n", command, read.error().message.c_str());
        return false;
    }
    bytes = std::move(read).value();
    return true;
}

// The flush is checked too, because fwrite may only fill the buffer and a write error can first
// show when it is flushed; errno then comes from whichever call failed.
bool WriteToStandardOutput(const char* command, std::span<const std::uint8_t> bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "oplix-tool %s: cannot write the output: %s\n", command,
                     std::strerror(errno));
        return false;
    }
    return true;
}

Result<std::vector<std::string>> RegularFilesIn(const std::string& folder) {
    FileSystem& disk = PosixFileSystem();
    const Result<std::vector<std::string>> names = disk.ListFolder(folder);
    // The listing error keeps its code, but its message is rebuilt from strerror of that code.
    if (!names) {
        return Error{names.error().code,
                     std::string("cannot list the folder: ") + std::strerror(names.error().code)};
    }
    std::vector<std::string> files;
    for (const std::string& name : *names) {
        const std::string path = JoinPath(folder, name);
        // Entries whose Stat fails are skipped silently rather than failing the whole listing.
        if (const Result<FileStatus> info = disk.Stat(path); info && info->isRegular) {
            files.push_back(path);
        }
    }
    // Every path shares the same folder prefix, so sorting the full paths orders them byte-wise by
    // name.
    std::sort(files.begin(), files.end());
    return files;
}

// An empty span still creates or empties the file; Close's status is returned, so a failure while
// closing counts as a failed write.
Status WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    Result<std::unique_ptr<RandomAccessFile>> file =
        PosixFileSystem().Open(path, FileAccess::WriteCreateTruncate);
    if (!file) {
        return file.error();
    }
    if (Status written = (*file)->WriteAt(0, bytes); !written) {
        return written;
    }
    return (*file)->Close();
}

// For "out/res.csv" in process 1234, the first try is "out/.res.csv.1234-0.tmp"; with no slash the
// folder is empty and the file goes in the current folder. A name that is taken (EEXIST) moves on
// to the next attempt number, and any other error is returned at once. After 100 attempts (0 to
// 99) an EEXIST error is returned.
Result<std::string> CreateTemporaryBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
                                      std::to_string(attempt) + ".tmp";
        Result<std::unique_ptr<WritableFile>> created = PosixFileSystem().CreateNewFile(temporary);
        if (created) {
            // If the close fails, the half-made file is removed so no stray temporary stays
            // behind.
            if (Status closed = (*created)->Close(); !closed) {
                (void)PosixFileSystem().Remove(temporary);
                return closed.error();
            }
            return temporary;
        }
        if (created.error().code != EEXIST) {
            return created.error();
        }
    }
    return Error{EEXIST, "no free temporary name beside " + path};
}

// StatEntry decides whether to recurse, so a link to a folder is removed as a plain entry, not
// entered. Every failure is ignored. If the listing fails, RemoveFolder is still tried, and it
// fails on a folder that is not empty.
void RemoveFolderTree(const std::string& folder) {
    FileSystem& disk = PosixFileSystem();
    if (const Result<std::vector<std::string>> names = disk.ListFolder(folder)) {
        for (const std::string& name : *names) {
            const std::string path = JoinPath(folder, name);
            const Result<FileStatus> entry = disk.StatEntry(path);
            if (entry && entry->isFolder) {
                RemoveFolderTree(path);
            } else {
                (void)disk.Remove(path);
            }
        }
    }
    (void)disk.RemoveFolder(folder);
}

}  // namespace oplix::tool
