#pragma once

#include <cerrno>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "storage/FileSystem.h"

namespace oplix::testing_files {

// How the chosen call fails.
enum class Failure {
    // As if the program had died there: the call and every one after it do nothing.
    Crash,
    // Only that call fails; the program goes on and its later calls work.
    OneCall,
};

// The real file system, except that the chosen call that changes something on disk fails
// (creating, opening for writing, writing, flushing, closing a written file, truncating,
// renaming, linking, removing). Reading never fails. A short write stores half its bytes before
// it fails. A full disk lets files grow by a given number of bytes in all: the write that goes
// beyond stores what fits and fails with ENOSPC, as do the ones after it.
class FailingFileSystem : public FileSystem {
public:
    // Call number `failAt` (from 1) fails; 0 lets every call through.
    explicit FailingFileSystem(int failAt, bool shortWrites = false,
                               Failure failure = Failure::Crash)
        : failAt_(failAt), shortWrites_(shortWrites), failure_(failure) {}

    // Every call goes through, but files may grow by only `bytes` in all.
    static FailingFileSystem FullAfter(std::int64_t bytes) {
        FailingFileSystem files(0);
        files.spaceLeft_ = bytes;
        return files;
    }

    // The calls that changed something, or tried to.
    int Calls() const { return calls_; }
    bool Failed() const { return failAt_ > 0 && calls_ >= failAt_; }

    Result<FileStatus> Stat(const std::string& path) const override { return Real().Stat(path); }
    Result<FileStatus> StatEntry(const std::string& path) const override {
        return Real().StatEntry(path);
    }
    Result<std::string> ReadLink(const std::string& path) const override {
        return Real().ReadLink(path);
    }
    Result<Bytes> ReadFile(const std::string& path) const override { return Real().ReadFile(path); }
    Result<std::uint32_t> FileSystemType(const std::string& path) const override {
        return Real().FileSystemType(path);
    }
    Result<std::vector<std::string>> ListFolder(const std::string& folder) const override {
        return Real().ListFolder(folder);
    }

    Result<std::unique_ptr<RandomAccessFile>> Open(const std::string& path,
                                                   FileAccess access) override {
        if (access != FileAccess::Read && Fails()) {
            return Injected();
        }
        Result<std::unique_ptr<RandomAccessFile>> opened = Real().Open(path, access);
        if (!opened) {
            return opened;
        }
        return std::unique_ptr<RandomAccessFile>(
            std::make_unique<OpenFile>(*this, std::move(opened).value()));
    }
    Result<NewFile> CreateUniqueFile(const std::string& prefix) override {
        if (Fails()) {
            return Injected();
        }
        Result<NewFile> created = Real().CreateUniqueFile(prefix);
        if (!created) {
            return created;
        }
        created->file = std::make_unique<File>(*this, std::move(created->file));
        return created;
    }
    Result<std::unique_ptr<WritableFile>> CreateNewFile(const std::string& path) override {
        return Wrapped(Fails() ? Result<std::unique_ptr<WritableFile>>(Injected())
                               : Real().CreateNewFile(path));
    }
    Result<std::unique_ptr<WritableFile>> OpenForAppending(const std::string& path) override {
        return Wrapped(Fails() ? Result<std::unique_ptr<WritableFile>>(Injected())
                               : Real().OpenForAppending(path));
    }
    Status CreateFolder(const std::string& path, mode_t permissions) override {
        return Fails() ? Injected() : Real().CreateFolder(path, permissions);
    }
    Result<std::string> CreateUniqueFolder(const std::string& prefix) override {
        return Fails() ? Result<std::string>(Injected()) : Real().CreateUniqueFolder(prefix);
    }
    Status Rename(const std::string& from, const std::string& to) override {
        return Fails() ? Injected() : Real().Rename(from, to);
    }
    Status LinkWithoutReplacing(const std::string& from, const std::string& to) override {
        return Fails() ? Injected() : Real().LinkWithoutReplacing(from, to);
    }
    Status Remove(const std::string& path) override {
        return Fails() ? Injected() : Real().Remove(path);
    }
    Status RemoveFolder(const std::string& path) override {
        return Fails() ? Injected() : Real().RemoveFolder(path);
    }
    Status SyncFolder(const std::string& folder) override {
        return Fails() ? Injected() : Real().SyncFolder(folder);
    }

private:
    static FileSystem& Real() { return PosixFileSystem(); }
    static Error Injected() { return Error{EIO, "injected failure"}; }
    static Error DiskFull() { return Error{ENOSPC, "No space left on device"}; }

    // Counts the call; true when it is to fail.
    bool Fails() {
        ++calls_;
        if (failAt_ == 0) {
            return false;
        }
        return failure_ == Failure::Crash ? calls_ >= failAt_ : calls_ == failAt_;
    }
    bool ShortensThisWrite() const { return shortWrites_ && calls_ == failAt_; }

    // How many of `growth` new bytes the disk takes; all of them unless it is full.
    std::int64_t Take(std::int64_t growth) {
        if (spaceLeft_ < 0 || growth <= 0) {
            return growth;
        }
        const std::int64_t taken = std::min(growth, spaceLeft_);
        spaceLeft_ -= taken;
        return taken;
    }

    Result<std::unique_ptr<WritableFile>> Wrapped(Result<std::unique_ptr<WritableFile>> file) {
        if (!file) {
            return file;
        }
        return std::unique_ptr<WritableFile>(std::make_unique<File>(*this, std::move(*file)));
    }

    class File : public WritableFile {
    public:
        File(FailingFileSystem& files, std::unique_ptr<WritableFile> real)
            : files_(files), real_(std::move(real)) {}
        Status Append(std::span<const std::uint8_t> bytes) override {
            if (files_.Fails()) {
                if (files_.ShortensThisWrite()) {
                    (void)real_->Append(bytes.first(bytes.size() / 2));
                }
                return Injected();
            }
            const auto fits = static_cast<std::size_t>(files_.Take(std::ssize(bytes)));
            if (fits < bytes.size()) {
                (void)real_->Append(bytes.first(fits));
                return DiskFull();
            }
            return real_->Append(bytes);
        }
        Status SetPermissions(mode_t permissions) override {
            return files_.Fails() ? Injected() : real_->SetPermissions(permissions);
        }
        Status Sync() override { return files_.Fails() ? Injected() : real_->Sync(); }
        Status Close() override { return files_.Fails() ? Injected() : real_->Close(); }

    private:
        FailingFileSystem& files_;
        std::unique_ptr<WritableFile> real_;
    };

    class OpenFile : public RandomAccessFile {
    public:
        OpenFile(FailingFileSystem& files, std::unique_ptr<RandomAccessFile> real)
            : files_(files), real_(std::move(real)) {}
        Result<std::int64_t> Size() const override { return real_->Size(); }
        Status ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes) const override {
            return real_->ReadAt(offset, bytes);
        }
        Status WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) override {
            if (files_.Fails()) {
                if (files_.ShortensThisWrite()) {
                    (void)real_->WriteAt(offset, bytes.first(bytes.size() / 2));
                }
                return Injected();
            }
            const Result<std::int64_t> size = real_->Size();
            const std::int64_t end = offset + std::ssize(bytes);
            const std::int64_t growth = size ? end - std::max(*size, offset) : 0;
            const std::int64_t taken = files_.Take(growth);
            if (taken < growth) {
                const std::int64_t fits = end - (growth - taken) - offset;
                (void)real_->WriteAt(offset, bytes.first(static_cast<std::size_t>(fits)));
                return DiskFull();
            }
            return real_->WriteAt(offset, bytes);
        }
        Status Truncate(std::int64_t length) override {
            return files_.Fails() ? Injected() : real_->Truncate(length);
        }
        Status TryLock(bool exclusive) override { return real_->TryLock(exclusive); }
        Status Sync() override { return files_.Fails() ? Injected() : real_->Sync(); }
        Status Close() override { return files_.Fails() ? Injected() : real_->Close(); }

    private:
        FailingFileSystem& files_;
        std::unique_ptr<RandomAccessFile> real_;
    };

    int failAt_;
    bool shortWrites_;
    Failure failure_;
    std::int64_t spaceLeft_ = -1;  // no limit
    int calls_ = 0;
};

}  // namespace oplix::testing_files
