/*
 * TVfsPAK opens a "PACK" archive file, keeps its directory in memory, and reads, adds and deletes
 * members in place. The file starts with the magic and two little-endian 32-bit words, the
 * directory's offset and length. The directory is an array of fixed-size entries, each holding a
 * zero-padded name, the member's offset and its size. Open takes an advisory lock and reads the
 * header and then the directory into entries_; the member calls work from entries_ and header_ and
 * need a successful Open first. AddMember and DeleteMember rewrite the file from the edited point
 * to its end, then the header, and change entries_ only once the file has both; a failed write is
 * undone through Restore.
 */
#include "storage/VfsPAK.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "storage/CaseMapping.h"
#include "storage/Cp1250.h"

namespace oplix {
namespace {

// The four bytes every archive begins with.
constexpr std::uint8_t kMagic[4] = {'P', 'A', 'C', 'K'};

std::int32_t GetInt32(const std::uint8_t* bytes) {
    // Little-endian: the bytes 0x10 0x00 0x00 0x00 read as 16; building the value unsigned and
    // then casting turns a set top bit into a negative number without a signed overflow.
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

void PutInt32(std::uint8_t* bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Low byte first, the inverse of GetInt32.
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// A damaged entry's offset may lie anywhere; moving it down wraps as 32-bit arithmetic does.
std::int32_t MovedDown(std::int32_t offset, std::int32_t by) {
    // Example: 100 moved down by 30 gives 70.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(offset) -
                                     static_cast<std::uint32_t>(by));
}

// The stored name: the bytes up to the first zero, all 120 when there is none.
std::string NameOfEntry(const std::uint8_t* entry) {
    const auto* end = std::find(entry, entry + kPakNameField, std::uint8_t{0});
    return std::string(entry, end);
}

// The offset follows the name field, and the size sits in the four bytes after it.
std::int32_t OffsetOfEntry(const std::uint8_t* entry) {
    return GetInt32(entry + kPakNameField);
}

std::int32_t SizeOfEntry(const std::uint8_t* entry) {
    return GetInt32(entry + kPakNameField + 4);
}

// The text after the last '\' or ':' of a Windows file name.
std::string_view FilePart(std::string_view fileName) {
    // Both separators cut: "C:\tests\a.skg" and "C:a.skg" both give "a.skg"; a forward slash is
    // not a separator here.
    const std::size_t cut = fileName.find_last_of("\\:");
    return cut == std::string_view::npos ? fileName : fileName.substr(cut + 1);
}

// EIO with a message, used for any directory or member that does not fit the file.
Error DamagedArchive(const char* what) {
    return Error{EIO, std::string("damaged archive: ") + what};
}

bool IsPermissionError(int code) {
    // EROFS is included so that a read-only file system also falls back to reading.
    return code == EACCES || code == EPERM || code == EROFS;
}

}  // namespace

// A file that is read may be read by others meanwhile but not written; a new archive is ours
// alone. The locks are advisory, so only programs that ask for them are kept out.
Result<std::unique_ptr<RandomAccessFile>> TVfsPAK::OpenWithSharing(const std::string& fileName,
                                                                   PakOpenMode mode) {
    const bool create = mode == PakOpenMode::Create;
    // ReadWriteCreate makes a missing file but does not empty an existing one; the truncation
    // below does that once the lock is held.
    Result<std::unique_ptr<RandomAccessFile>> file =
        files_->Open(fileName, create ? FileAccess::ReadWriteCreate : FileAccess::ReadWrite);
    // writable_ reflects only this read-write attempt, so the read-only fallback leaves it false.
    writable_ = file.ok();
    if (!file && !create && IsPermissionError(file.error().code)) {
        // A test in a folder the pupil may only read is still a test to solve.
        file = files_->Open(fileName, FileAccess::Read);
    }
    if (!file) {
        return file;
    }
    // Exclusive only when creating; opening an existing archive, even for writing, takes a shared
    // lock, and a conflicting lock fails at once.
    if (Status locked = (*file)->TryLock(create); !locked) {
        return locked.error();
    }
    if (create) {
        // Emptied only after the lock is taken, so a file that another lock holder is reading is
        // not cut.
        if (Status truncated = (*file)->Truncate(0); !truncated) {
            return truncated.error();
        }
    }
    return file;
}

Result<bool> TVfsPAK::Open(const std::string& fileName, PakOpenMode mode) {
    // Closing first means a failed Open leaves no earlier archive open; fileName_ is kept even on
    // failure, for later messages.
    Close();
    fileName_ = fileName;
    Result<std::unique_ptr<RandomAccessFile>> opened = OpenWithSharing(fileName, mode);
    if (!opened) {
        writable_ = false;
        return opened.error();
    }
    file_ = std::move(opened).value();
    bool hasMagic = false;
    Status read = ReadHeader(hasMagic);
    if (read && hasMagic) {
        read = ReadDirectory();
    }
    // A file without the magic is closed and reported as false rather than as an error.
    if (!read || !hasMagic) {
        Close();
    }
    if (!read) {
        return read.error();
    }
    // True when the archive is open, false when the file is not an archive, an error otherwise.
    return hasMagic;
}

void TVfsPAK::Close() {
    file_.reset();
    writable_ = false;
    header_ = Header{};
    entries_.clear();
}

// A file of 0 bytes becomes an empty archive; it stays one in memory only when it is read-only.
Status TVfsPAK::ReadHeader(bool& hasMagic) {
    Result<std::int64_t> size = file_->Size();
    if (!size) {
        return size.error();
    }
    header_ = Header{};
    if (*size == 0) {
        hasMagic = true;
        return writable_ ? WriteHeader() : Success();
    }
    std::uint8_t bytes[kPakHeaderSize];
    // A nonempty file shorter than the header makes this ReadAt fail, since reading past the end
    // is an error.
    Status read = file_->ReadAt(0, bytes);
    if (!read) {
        return read.error();
    }
    // Without the magic, header_ keeps its defaults.
    hasMagic = std::equal(std::begin(kMagic), std::end(kMagic), bytes);
    if (hasMagic) {
        header_.directoryOffset = GetInt32(bytes + 4);
        header_.directoryLength = GetInt32(bytes + 8);
    }
    return Success();
}

Status TVfsPAK::WriteHeader() {
    std::uint8_t bytes[kPakHeaderSize];
    std::copy(std::begin(kMagic), std::end(kMagic), bytes);
    PutInt32(bytes + 4, header_.directoryOffset);
    PutInt32(bytes + 8, header_.directoryLength);
    return file_->WriteAt(0, bytes);
}

Status TVfsPAK::ReadDirectory() {
    entries_.clear();
    const std::int64_t length = DirectoryBytes();
    if (length == 0) {
        return Success();
    }
    Result<std::int64_t> size = file_->Size();
    if (!size) {
        return size.error();
    }
    const std::int64_t offset = header_.directoryOffset;
    // Checked in 64 bits, so an offset near the 32-bit limit plus the length cannot wrap past the
    // check.
    if (offset < 0 || offset + length > *size) {
        return DamagedArchive("the directory runs past the end of the file");
    }
    Result<Bytes> directory = file_->ReadRange(offset, length);
    if (!directory) {
        return directory.error();
    }
    // Count rounds down, so a trailing partial entry is never read: a length worth 2.5 entries
    // gives 2 entries.
    for (std::int64_t at = 0; at < length; at += kPakEntrySize) {
        const std::uint8_t* entry = directory->data() + at;
        entries_.push_back({NameOfEntry(entry), OffsetOfEntry(entry), SizeOfEntry(entry)});
    }
    return Success();
}

int TVfsPAK::Count() const {
    // A negative stored length counts as no entries, and the division drops any partial entry.
    return std::max(header_.directoryLength, 0) / kPakEntrySize;
}

std::int64_t TVfsPAK::DirectoryBytes() const {
    return static_cast<std::int64_t>(Count()) * kPakEntrySize;
}

std::vector<std::string> TVfsPAK::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        // Names come in directory order, converted from CP1250.
        names.push_back(Cp1250ToUtf8(entry.name));
    }
    return names;
}

int TVfsPAK::IndexOf(std::string_view name) const {
    // The wanted name is converted to CP1250 and compared ignoring case; with duplicates the first
    // entry wins, and no match gives -1.
    const std::string wanted = Utf8ToCp1250(name);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (EqualsIgnoreCaseCp1250(entries_[i].name, wanted)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Result<const TVfsPAK::Entry*> TVfsPAK::EntryAt(int position) const {
    // A closed archive has no members, so every position is EINVAL.
    if (!IsOpen() || position < 0 || position >= std::ssize(entries_)) {
        return Error{EINVAL, "no member at position " + std::to_string(position)};
    }
    return &entries_[static_cast<std::size_t>(position)];
}

Result<Bytes> TVfsPAK::ReadMember(int position) const {
    Result<const Entry*> found = EntryAt(position);
    if (!found) {
        return found.error();
    }
    const Entry& entry = **found;
    // An empty member is returned without looking at its offset.
    if (entry.size == 0) {
        return Bytes{};
    }
    Result<std::int64_t> size = file_->Size();
    if (!size) {
        return size.error();
    }
    // The sum is taken in 64 bits, so a large offset plus a large size cannot wrap past the check.
    if (entry.offset < 0 || entry.size < 0 ||
        static_cast<std::int64_t>(entry.offset) + entry.size > *size) {
        return DamagedArchive("a member's data run past the end of the file");
    }
    return file_->ReadRange(entry.offset, entry.size);
}

Result<std::optional<Bytes>> TVfsPAK::ReadMemberByName(std::string_view name) const {
    const int position = IndexOf(name);
    if (position < 0) {
        // An absent name gives an empty optional, not an error; only a failed read is an error.
        return std::optional<Bytes>();
    }
    Result<Bytes> bytes = ReadMember(position);
    if (!bytes) {
        return bytes.error();
    }
    return std::optional<Bytes>(std::move(bytes).value());
}

Status TVfsPAK::CheckWritable() const {
    // A closed archive and a read-only one both give EBADF.
    if (!IsOpen()) {
        return Error{EBADF, "the archive is not open"};
    }
    if (!writable_) {
        return Error{EBADF, "the archive " + fileName_ + " is open for reading only"};
    }
    return Success();
}

// Puts back what an edit overwrote: `bytes` at `at`, the file's old length and its header. The
// edit's own error is what the caller reports; when this fails too, the file may be damaged.
Status TVfsPAK::Restore(const Header& header, std::int64_t at, std::span<const std::uint8_t> bytes,
                        std::int64_t length) {
    // header_ is set first so that WriteHeader writes the old offset and length; then the bytes,
    // the old length and the header are put back in that order, stopping at the first failure.
    header_ = header;
    Status restored = file_->WriteAt(at, bytes);
    if (restored) {
        restored = file_->Truncate(length);
    }
    if (restored) {
        restored = WriteHeader();
    }
    return restored;
}

Status TVfsPAK::AddMember(std::string_view sourceFileName, std::string_view prefix,
                          std::span<const std::uint8_t> source) {
    if (Status writable = CheckWritable(); !writable) {
        return writable;
    }
    // The member's name is the prefix plus the last part of the Windows file name, converted to
    // CP1250.
    std::string name = Utf8ToCp1250(std::string(prefix) + std::string(FilePart(sourceFileName)));
    // Cut at the first zero byte, which would otherwise end the stored name early; a name without
    // one is kept whole.
    name.resize(std::min(name.size(), name.find('\0')));
    if (name.size() > kPakMaxNameLength) {
        return Error{ENAMETOOLONG, "a member name has more than 119 bytes"};
    }
    Result<std::int64_t> size = file_->Size();
    if (!size) {
        return size.error();
    }
    // A trailing partial entry is dropped, so the new entry lands where the directory says.
    const std::int64_t offset = header_.directoryOffset;
    const std::int64_t directory = DirectoryBytes();
    // A directory that overlaps the header or runs past the file's end means a damaged archive,
    // and nothing is written.
    if (offset < kPakHeaderSize || offset + directory > *size) {
        return DamagedArchive("the directory lies outside the file");
    }
    // The file's end after the edit; offsets and sizes are stored as signed 32-bit words, so this
    // end must fit in one.
    const std::int64_t newEnd =
        offset + static_cast<std::int64_t>(source.size()) + directory + kPakEntrySize;
    if (newEnd > std::numeric_limits<std::int32_t>::max()) {
        return Error{EFBIG, "an archive cannot grow beyond 2 GB"};
    }
    // From the old directory to the end: what a failed write must put back.
    Result<Bytes> old = file_->ReadRange(offset, *size - offset);
    if (!old) {
        return old.error();
    }
    // Data, then the old directory, then the new entry, written in one go.
    Bytes tail(source.begin(), source.end());
    // Only the whole entries of the old directory are copied into the new tail.
    tail.insert(tail.end(), old->begin(), old->begin() + directory);
    const std::size_t entryAt = tail.size();
    // The new entry starts zeroed, so the name is zero-padded within its field.
    tail.resize(entryAt + kPakEntrySize, 0);
    std::uint8_t* entry = tail.data() + entryAt;
    std::copy(name.begin(), name.end(), entry);
    // The new data start where the old directory started.
    PutInt32(entry + kPakNameField, static_cast<std::int32_t>(offset));
    PutInt32(entry + kPakNameField + 4, static_cast<std::int32_t>(source.size()));

    const Header before = header_;
    // Example: with a directory of 2 entries at 1000 and 500 new bytes, the data fill 1000 to 1499
    // and the directory, now 3 entries, starts at 1500.
    Status done = file_->WriteAt(offset, tail);
    if (done) {
        header_.directoryOffset = static_cast<std::int32_t>(offset + std::ssize(source));
        header_.directoryLength = static_cast<std::int32_t>(directory + kPakEntrySize);
        done = WriteHeader();
    }
    // The data have overwritten the old directory, so on failure the old bytes, the old length and
    // the old header are put back, and the in-memory entries stay untouched.
    if (!done) {
        (void)Restore(before, offset, *old, *size);
        return done;
    }
    // Recorded only after the file and the header were both written.
    entries_.push_back({std::move(name), static_cast<std::int32_t>(offset),
                        static_cast<std::int32_t>(source.size())});
    return Success();
}

Status TVfsPAK::DeleteMember(int position) {
    if (Status writable = CheckWritable(); !writable) {
        return writable;
    }
    Result<const Entry*> found = EntryAt(position);
    if (!found) {
        return found.error();
    }
    const Entry entry = **found;
    Result<std::int64_t> size = file_->Size();
    if (!size) {
        return size.error();
    }
    const std::int64_t start = entry.offset;
    const std::int64_t end = start + entry.size;
    // Before anything moves, the member must lie between the header and the directory, and the
    // directory must lie inside the file.
    if (start < kPakHeaderSize || entry.size < 0 || end > header_.directoryOffset ||
        header_.directoryOffset + DirectoryBytes() > *size) {
        return DamagedArchive("a member's data do not lie before the directory");
    }
    // From the member to the end: what a failed write must put back.
    Result<Bytes> old = file_->ReadRange(start, *size - start);
    if (!old) {
        return old.error();
    }
    // Everything after the member moves down by its size; the entries after it in the
    // directory point that much lower, and the directory loses the member's entry.
    Bytes tail(old->begin() + entry.size, old->end());
    const Header before = header_;
    // Where the directory lands in `tail`. Example: for a member of 50 bytes at 100 and a
    // directory at 400, the tail starts at 150 and the directory sits 250 bytes into it.
    const std::int64_t directoryInTail = header_.directoryOffset - entry.size - start;
    // Walks the directory as stored, before its entry is removed, so entry i still lies at i times
    // the entry size.
    for (int i = position + 1; i < Count(); ++i) {
        std::uint8_t* offset = tail.data() + directoryInTail +
                               static_cast<std::int64_t>(i) * kPakEntrySize + kPakNameField;
        PutInt32(offset, MovedDown(GetInt32(offset), entry.size));
    }
    const auto removed =
        tail.begin() + directoryInTail + static_cast<std::int64_t>(position) * kPakEntrySize;
    // The member's own entry is removed last, after the offsets behind it were lowered.
    tail.erase(removed, removed + kPakEntrySize);

    // Written over the member's start; the file keeps its old length until the truncation.
    Status done = file_->WriteAt(start, tail);
    if (done) {
        header_.directoryOffset -= entry.size;
        header_.directoryLength -= kPakEntrySize;
        done = WriteHeader();
    }
    if (done) {
        // The file shrinks by the member's size plus one entry.
        done = file_->Truncate(start + std::ssize(tail));
    }
    // If any step fails, the bytes from the member's start, the old length and the old header are
    // put back.
    if (!done) {
        (void)Restore(before, start, *old, *size);
        return done;
    }
    entries_.erase(entries_.begin() + position);
    // entries_ mirrors the directory, so the entries after the removed one are lowered by the same
    // amount.
    for (std::size_t i = static_cast<std::size_t>(position); i < entries_.size(); ++i) {
        entries_[i].offset = MovedDown(entries_[i].offset, entry.size);
    }
    return Success();
}

Status TVfsPAK::DeleteMemberByName(std::string_view name) {
    const int position = IndexOf(name);
    // A name that is not in the archive is no error and changes nothing.
    return position < 0 ? Success() : DeleteMember(position);
}

Status TVfsPAK::Sync() {
    if (!IsOpen()) {
        return Error{EBADF, "the archive is not open"};
    }
    // Flushes the archive file only; the folder holding it is not synced.
    return file_->Sync();
}

}  // namespace oplix
