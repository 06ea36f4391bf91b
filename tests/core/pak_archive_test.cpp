/*
 * Tests TVfsPAK and its free helper functions against archive files whose bytes the tests build or
 * read back directly. The file layout is a 12-byte header, member data from offset 12, then a
 * directory of 128-byte entries. The header holds the magic, the directory offset and the
 * directory length. Each entry holds 120 name bytes, a 32-bit offset and a size. RawArchive builds
 * the exact file an archive should leave, so most checks compare whole files, and damaged, locked,
 * read-only, missing and failing-disk files check the errno codes and that a failed edit changes
 * nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "failing_file_system.h"
#include "storage/Cp1250.h"
#include "storage/UPak.h"
#include "storage/VfsPAK.h"
#include "test_files.h"

namespace oplix {
namespace {

using testing_files::Failure;
using testing_files::ReadFileBytes;
using testing_files::ScratchFolder;
using testing_files::WriteFileBytes;

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Stores value little-endian, low byte first, so 20 becomes the bytes 0x14 0x00 0x00 0x00; the
// header ints and both entry ints use this order.
void PutInt(Bytes& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

// Undoes PutInt by folding the bytes from at+3 down to at, so 0x14 0x00 0x00 0x00 gives 20; the
// final cast brings back negative values such as those the damage tests store.
std::int32_t IntAt(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | bytes[at + i];
    }
    return static_cast<std::int32_t>(value);
}

// Offset and size are written as given, unchecked, so tests can point an entry outside the file or
// give it a negative size.
struct RawEntry {
    std::string name;  // the bytes of the name field, up to 120
    std::int32_t offset;
    std::int32_t size;
};

// An archive assembled byte by byte: header, `data` from offset 12, then the entries.
Bytes RawArchive(const Bytes& data, const std::vector<RawEntry>& entries,
                 std::int32_t directoryLength = -1) {
    // With 8 data bytes the directory starts at 20, and two entries make a 276-byte file; the
    // buffer starts zero-filled, so a name shorter than 120 bytes is followed by zeros.
    const std::size_t directoryOffset = 12 + data.size();
    Bytes bytes(directoryOffset + 128 * entries.size(), 0);
    std::copy_n("PACK", 4, bytes.begin());
    std::copy(data.begin(), data.end(), bytes.begin() + 12);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = directoryOffset + 128 * i;
        std::copy(entries[i].name.begin(), entries[i].name.end(), bytes.begin() + at);
        PutInt(bytes, at + 120, entries[i].offset);
        PutInt(bytes, at + 124, entries[i].size);
    }
    PutInt(bytes, 4, static_cast<std::int32_t>(directoryOffset));
    // A negative directoryLength means the true length, 128 per entry; any other value is written
    // as given, so the header may claim more or fewer bytes than the entries fill.
    PutInt(
        bytes, 8,
        directoryLength >= 0 ? directoryLength : static_cast<std::int32_t>(entries.size() * 128));
    return bytes;
}

class PakArchiveTest : public ::testing::Test {
protected:
    std::string Path() const { return folder_.File("test.skt"); }

    // ASSERT inside a void helper returns only from the helper, so a test body goes on after a
    // failed Create with the failure recorded.
    void Create(TVfsPAK& archive) { ASSERT_TRUE(CreateArchiveForWriting(Path(), archive)); }

    // Yields an empty buffer both for an absent member and for a failed read; only the failure is
    // reported, so absence must be told apart with MemberExists.
    Bytes Member(const TVfsPAK& archive, std::string_view name) {
        Result<std::optional<Bytes>> member = GetMember(name, archive);
        EXPECT_TRUE(member.ok()) << (member.ok() ? "" : member.error().message);
        return member.ok() && member->has_value() ? **member : Bytes{};
    }

    ScratchFolder folder_;
};

TEST_F(PakArchiveTest, NewArchiveIsTheTwelveByteHeader) {
    {
        TVfsPAK archive;
        Create(archive);
        EXPECT_EQ(archive.Count(), 0);
    }
    // Read after the inner scope has destroyed the archive, so this is the file it left on disk.
    EXPECT_EQ(ReadFileBytes(Path()), RawArchive({}, {}));
}

TEST_F(PakArchiveTest, AddingAndDeletingLaysOutTheFileExactly) {
    TVfsPAK archive;
    Create(archive);
    ASSERT_TRUE(PutMember("a.txt", BytesOf("abc"), archive).ok());
    ASSERT_TRUE(PutMember("b.txt", BytesOf("defgh"), archive).ok());
    // Data lies in the order of adding, offsets follow from the sizes (3 bytes at 12, 5 at 15),
    // and the directory comes right after, at 12+8=20, two entries long.
    EXPECT_EQ(ReadFileBytes(Path()),
              RawArchive(BytesOf("abcdefgh"), {{"a.txt", 12, 3}, {"b.txt", 15, 5}}));
    EXPECT_EQ(IntAt(ReadFileBytes(Path()), 4), 20);
    EXPECT_EQ(IntAt(ReadFileBytes(Path()), 8), 256);

    // Deleting index 0 moves the 5 bytes of b.txt down to 12 and rewrites its offset; the file
    // shrinks to 12+5 data bytes plus one entry, 145 bytes.
    ASSERT_TRUE(archive.DeleteMember(0).ok());
    EXPECT_EQ(ReadFileBytes(Path()), RawArchive(BytesOf("defgh"), {{"b.txt", 12, 5}}));
    EXPECT_EQ(ReadFileBytes(Path()).size(), 17u + 128u);
    EXPECT_EQ(archive.Names(), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(Member(archive, "b.txt"), BytesOf("defgh"));
}

TEST_F(PakArchiveTest, DeletingInTheMiddleMovesLaterDataAndEntries) {
    TVfsPAK archive;
    Create(archive);
    for (const char* name : {"1", "22", "333", "4444"}) {
        ASSERT_TRUE(PutMember(name, BytesOf(name), archive).ok());
    }
    // Removing the 2 bytes at 13 lowers each later offset by 2 (333 from 15 to 13, 4444 from 18 to
    // 16), while the earlier entry keeps 12.
    ASSERT_TRUE(RemoveMember("22", archive).ok());
    EXPECT_EQ(ReadFileBytes(Path()),
              RawArchive(BytesOf("13334444"), {{"1", 12, 1}, {"333", 13, 3}, {"4444", 16, 4}}));
}

TEST_F(PakArchiveTest, PutReplacesAMemberOfTheSameNameAndMovesItLast) {
    TVfsPAK archive;
    Create(archive);
    ASSERT_TRUE(PutMember("Serr0.xml", BytesOf("old"), archive).ok());
    ASSERT_TRUE(PutMember("obraz.JPG", BytesOf("jpg"), archive).ok());
    // Names compare without regard to case, so this replaces Serr0.xml: the old entry and data go,
    // and the new entry is appended with the spelling given here.
    ASSERT_TRUE(PutMember("SERR0.XML", BytesOf("new!"), archive).ok());
    EXPECT_EQ(archive.Names(), (std::vector<std::string>{"obraz.JPG", "SERR0.XML"}));
    EXPECT_EQ(Member(archive, "serr0.xml"), BytesOf("new!"));
}

TEST_F(PakArchiveTest, NamesMatchIgnoringCaseAndTheFirstOfTwinsIsFound) {
    // Entry names are stored as Cp1250 bytes, while IndexOf takes UTF-8 and Names returns UTF-8,
    // so lookups must convert and also fold Polish letters such as Ć to ć.
    const std::string polish = Utf8ToCp1250("Ćwiczenie.TXT");
    WriteFileBytes(Path(),
                   RawArchive(BytesOf("12345"),
                              {{"Serr0.xml", 12, 2}, {"serr0.XML", 14, 1}, {polish, 15, 2}}));
    TVfsPAK archive;
    ASSERT_TRUE(OpenArchiveForReading(Path(), archive));
    // Two entries match, and the first in directory order wins, giving its 2 bytes.
    EXPECT_EQ(Member(archive, "SERR0.XML"), BytesOf("12"));
    EXPECT_EQ(archive.IndexOf("ćwiczenie.txt"), 2);
    EXPECT_EQ(archive.Names()[2], "Ćwiczenie.TXT");
    EXPECT_FALSE(MemberExists("Serr0.txp", archive));
    // An absent member is a success holding no value, not an error.
    Result<std::optional<Bytes>> absent = GetMember("Serr0.txp", archive);
    ASSERT_TRUE(absent.ok());
    EXPECT_FALSE(absent->has_value());
}

TEST_F(PakArchiveTest, DirectoryEdgeCases) {
    const std::string longName(120, 'n');
    struct Case {
        const char* what;
        Bytes file;
        std::vector<std::string> names;
    };
    // A length of 200 covers one whole 128-byte entry and 72 bytes of the next; only whole entries
    // count, although the file holds both.
    const Case cases[] = {
        {"a partial second entry is ignored",
         RawArchive(BytesOf("ab"), {{"a", 12, 2}, {"b", 13, 1}}, 200),
         {"a"}},
        {"a name without a zero takes all 120 bytes",
         RawArchive(BytesOf("ab"), {{longName, 12, 2}}),
         {longName}},
        {"bytes after the zero carry no meaning",
         RawArchive(BytesOf("ab"), {{std::string("x.txt\0junk", 10), 12, 2}}),
         {"x.txt"}},
        {"a negative directory length means no entries", RawArchive({}, {}, -128), {}},
    };
    for (const Case& c : cases) {
        WriteFileBytes(Path(), c.file);
        TVfsPAK archive;
        ASSERT_TRUE(OpenArchiveForReading(Path(), archive)) << c.what;
        EXPECT_EQ(archive.Names(), c.names) << c.what;
    }
}

TEST_F(PakArchiveTest, AMemberOfSizeZeroReadsAsAnEmptyBuffer) {
    TVfsPAK archive;
    Create(archive);
    ASSERT_TRUE(PutMember("empty.TXT", {}, archive).ok());
    ASSERT_TRUE(MemberExists("empty.TXT", archive));
    EXPECT_TRUE(Member(archive, "empty.TXT").empty());
}

TEST_F(PakArchiveTest, AnEmptyFileOpenedForReadingBecomesAnEmptyArchive) {
    WriteFileBytes(Path(), {});
    TVfsPAK archive;
    Result<bool> opened = archive.Open(Path(), PakOpenMode::Read);
    ASSERT_TRUE(opened.ok());
    EXPECT_TRUE(*opened);
    EXPECT_EQ(archive.Count(), 0);
    // Opening for reading wrote the header into the empty file; a read-only empty file instead
    // stays empty, as CheckReadOnlyArchives checks.
    EXPECT_EQ(ReadFileBytes(Path()), RawArchive({}, {}));
}

TEST_F(PakArchiveTest, AFileWithoutTheMagicHasNoMembersEvenAfterAnArchive) {
    TVfsPAK archive;
    Create(archive);
    ASSERT_TRUE(PutMember("Serr0.xml", BytesOf("<tst/>"), archive).ok());

    const std::string other = folder_.File("other.skt");
    Bytes notPack = RawArchive(BytesOf("<tst/>"), {{"Serr0.xml", 12, 6}});
    notPack[0] = 'p';  // the magic is compared byte for byte
    WriteFileBytes(other, notPack);
    // A wrong magic is no error: Open succeeds with false and leaves the archive closed, so the
    // member added before is gone.
    Result<bool> opened = archive.Open(other, PakOpenMode::Read);
    ASSERT_TRUE(opened.ok());
    EXPECT_FALSE(*opened);
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_TRUE(OpenArchiveForReading(other, archive));  // the layer's callers go on
    EXPECT_FALSE(MemberExists("Serr0.xml", archive));
    EXPECT_EQ(archive.Count(), 0);
}

TEST_F(PakArchiveTest, DamagedFilesFailAsReadErrorsWithoutGiantAllocations) {
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        Bytes file;
        bool opens;  // the directory itself is sound
    };
    // The first four damage only the entry (huge plus huge exceeds the int32 range), so Open
    // succeeds and the failure comes on use. The last three spoil the directory or header (a
    // length of 2^31-1, a length reaching past the file end, a file shorter than the 12-byte
    // header), so Open itself fails with EIO.
    const Case cases[] = {
        {"data past the end", RawArchive(BytesOf("ab"), {{"m", 12, 200}}), true},
        {"data before the start", RawArchive(BytesOf("ab"), {{"m", -1, 2}}), true},
        {"a negative size", RawArchive(BytesOf("ab"), {{"m", 12, -2}}), true},
        {"offset and size overflow", RawArchive(BytesOf("ab"), {{"m", huge, huge}}), true},
        {"a directory of 2^31-1 bytes", RawArchive(BytesOf("ab"), {{"m", 12, 2}}, huge), false},
        {"a directory past the end", RawArchive(BytesOf("ab"), {{"m", 12, 2}}, 256), false},
        {"a header cut short", BytesOf("PACK\x0c\0"), false},
    };
    for (const Case& c : cases) {
        WriteFileBytes(Path(), c.file);
        TVfsPAK archive;
        Result<bool> opened = archive.Open(Path(), PakOpenMode::Read);
        ASSERT_EQ(opened.ok(), c.opens) << c.what;
        if (!c.opens) {
            EXPECT_EQ(opened.error().code, EIO) << c.what;
            EXPECT_FALSE(archive.IsOpen()) << c.what;
            // After a failed Open the wrapper returns false, unlike the wrong-magic case, where it
            // returns true.
            EXPECT_FALSE(OpenArchiveForReading(Path(), archive)) << c.what;
            continue;
        }
        EXPECT_TRUE(MemberExists("m", archive)) << c.what;
        Result<std::optional<Bytes>> member = GetMember("m", archive);
        ASSERT_FALSE(member.ok()) << c.what;
        EXPECT_EQ(member.error().code, EIO) << c.what;
        // The file is compared only after the exists, read and delete calls, so this shows that
        // none of them wrote.
        EXPECT_FALSE(archive.DeleteMember(0).ok()) << c.what;
        EXPECT_EQ(ReadFileBytes(Path()), c.file) << c.what;
    }
}

TEST_F(PakArchiveTest, DeletingBeforeADamagedEntryMovesItsOffsetWithoutOverflow) {
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // The offset INT32_MIN lies before all data, yet removing a's 2 bytes still lowers it by 2;
    // the expected INT32_MAX-1 is INT32_MIN-2 taken modulo 2^32, so the shift wraps in 32 bits
    // instead of overflowing a signed int.
    WriteFileBytes(Path(), RawArchive(BytesOf("ab"), {{"a", 12, 2}, {"bad", lowest, 5}}));
    TVfsPAK archive;
    ASSERT_TRUE(OpenArchiveForReading(Path(), archive));
    ASSERT_TRUE(RemoveMember("a", archive).ok());
    EXPECT_EQ(ReadFileBytes(Path()),
              RawArchive({}, {{"bad", std::numeric_limits<std::int32_t>::max() - 1, 5}}));
}

TEST_F(PakArchiveTest, AddingToADirectoryWithAPartialEntryKeepsTheNewMemberReachable) {
    // Length 200 leaves entry b partial; the put writes back a directory with only a and the new
    // c, so c takes the second whole slot and its 3 bytes follow ab at 14.
    WriteFileBytes(Path(), RawArchive(BytesOf("ab"), {{"a", 12, 2}, {"b", 13, 1}}, 200));
    TVfsPAK archive;
    ASSERT_TRUE(OpenArchiveForReading(Path(), archive));
    ASSERT_TRUE(PutMember("c", BytesOf("xyz"), archive).ok());
    EXPECT_EQ(ReadFileBytes(Path()), RawArchive(BytesOf("abxyz"), {{"a", 12, 2}, {"c", 14, 3}}));
}

TEST_F(PakArchiveTest, NamesLongerThan119BytesAreRefusedAndNothingChanges) {
    TVfsPAK archive;
    Create(archive);
    // 119 bytes leave room for a terminating zero in the 120-byte field; 120 is refused before
    // anything is written, although reading accepts a 120-byte name without a zero.
    EXPECT_TRUE(PutMember(std::string(119, 'a'), BytesOf("1"), archive).ok());
    const Bytes before = ReadFileBytes(Path());
    Status refused = PutMember(std::string(120, 'b'), BytesOf("2"), archive);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, ENAMETOOLONG);
    EXPECT_EQ(ReadFileBytes(Path()), before);
    EXPECT_EQ(archive.Count(), 1);
}

TEST_F(PakArchiveTest, AddMemberNamesThePrefixAndTheFilePartOfTheSource) {
    TVfsPAK archive;
    Create(archive);
    // The name is the prefix plus whatever follows the last backslash or colon of the source; an
    // empty source leaves the prefix alone, backslashes included.
    ASSERT_TRUE(archive.AddMember("C:\\Testy\\Obrazy\\mapa.JPG", "pyt1_", BytesOf("j")).ok());
    ASSERT_TRUE(archive.AddMember("D:plik.TXT", "", BytesOf("t")).ok());
    ASSERT_TRUE(archive.AddMember("", "x\\y", BytesOf("z")).ok());
    EXPECT_EQ(archive.Names(), (std::vector<std::string>{"pyt1_mapa.JPG", "plik.TXT", "x\\y"}));
}

TEST_F(PakArchiveTest, AReaderKeepsWritersOutAndTheFileIntact) {
    {
        TVfsPAK archive;
        Create(archive);
        ASSERT_TRUE(PutMember("Serr0.xml", BytesOf("<tst/>"), archive).ok());
    }
    const Bytes before = ReadFileBytes(Path());
    TVfsPAK reader;
    ASSERT_TRUE(OpenArchiveForReading(Path(), reader));
    // Readers share the file, so a second reader opens while the first is still open.
    TVfsPAK secondReader;
    EXPECT_TRUE(OpenArchiveForReading(Path(), secondReader));
    TVfsPAK writer;
    // Create needs the file to itself and fails at once with EWOULDBLOCK rather than waiting, and
    // it truncates nothing.
    Result<bool> created = writer.Open(Path(), PakOpenMode::Create);
    ASSERT_FALSE(created.ok());
    EXPECT_EQ(created.error().code, EWOULDBLOCK);
    EXPECT_EQ(ReadFileBytes(Path()), before);

    reader.Close();
    secondReader.Close();
    // Once both readers are closed, the same object creates the archive, cutting the file back to
    // the bare header.
    EXPECT_TRUE(CreateArchiveForWriting(Path(), writer));
    EXPECT_EQ(ReadFileBytes(Path()), RawArchive({}, {}));
}

// Checks that an archive the pupil may only read opens, reads and refuses edits; exits 0 when so.
void CheckReadOnlyArchives(const std::string& archivePath, const std::string& emptyPath) {
    if (geteuid() == 0 && setuid(65534) != 0) {  // root may write anything: become nobody
        // Exit code 2 marks a failed switch of user, which the caller's expectation of 0 rejects.
        std::exit(2);
    }
    TVfsPAK archive;
    Result<bool> opened = archive.Open(archivePath, PakOpenMode::Read);
    Result<std::optional<Bytes>> member = GetMember("Serr0.xml", archive);
    // Adding to an archive opened for reading must fail with EBADF.
    Status added = archive.AddMember("", "m", BytesOf("x"));
    const bool archiveOk = opened.ok() && *opened && member.ok() && member->has_value() &&
                           !added.ok() && added.error().code == EBADF;
    TVfsPAK empty;
    Result<bool> openedEmpty = empty.Open(emptyPath, PakOpenMode::Read);
    // Unlike a writable empty file, a read-only one opens as an empty archive and stays zero bytes
    // long.
    const bool emptyOk =
        openedEmpty.ok() && *openedEmpty && empty.Count() == 0 && ReadFileBytes(emptyPath).empty();
    std::exit(archiveOk && emptyOk ? 0 : 1);
}

TEST_F(PakArchiveTest, AFileThatCannotBeWrittenIsStillReadable) {
    WriteFileBytes(Path(), RawArchive(BytesOf("<tst/>"), {{"Serr0.xml", 12, 6}}));
    const std::string empty = folder_.File("empty.skt");
    WriteFileBytes(empty, {});
    // The folder stays enterable and both files become readable but not writable, so the
    // unprivileged child can open them and nothing more.
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(Path().c_str(), 0444), 0);
    ASSERT_EQ(chmod(empty.c_str(), 0444), 0);
    // EXPECT_EXIT runs the check in a child process, so the user switch never reaches this test
    // process.
    EXPECT_EXIT(CheckReadOnlyArchives(Path(), empty), ::testing::ExitedWithCode(0), "");
}

TEST_F(PakArchiveTest, AMissingFileFailsWithItsErrno) {
    TVfsPAK archive;
    Result<bool> opened = archive.Open(folder_.File("none.skt"), PakOpenMode::Read);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().code, ENOENT);
    // The wrapper reports false for a missing file as it does for any failed Open.
    EXPECT_FALSE(OpenArchiveForReading(folder_.File("none.skt"), archive));
}

// Random puts and removes against a plain map: every member reads back, and the file is the
// header, the data and the directory with nothing left over.
TEST_F(PakArchiveTest, RandomEditsKeepTheArchiveEqualToAModel) {
    TVfsPAK archive;
    Create(archive);
    std::map<std::string, Bytes> model;
    // The fixed seed makes the 300 steps the same on every run; with only 12 names, replacements
    // and removals of absent names are frequent.
    std::mt19937 random(1234);
    for (int step = 0; step < 300; ++step) {
        const std::string name = "m" + std::to_string(random() % 12) + ".TXT";
        if (random() % 3 == 0) {
            // Removing a name that is not in the archive must also succeed.
            ASSERT_TRUE(RemoveMember(name, archive).ok());
            model.erase(name);
        } else {
            Bytes data(random() % 300);
            for (auto& byte : data) {
                byte = static_cast<std::uint8_t>(random());
            }
            ASSERT_TRUE(PutMember(name, data, archive).ok());
            model[name] = data;
        }
    }
    archive.Close();  // a new archive is held exclusively
    TVfsPAK reopened;
    ASSERT_TRUE(OpenArchiveForReading(Path(), reopened));
    ASSERT_EQ(reopened.Count(), static_cast<int>(model.size()));
    std::size_t dataSize = 0;
    for (const auto& [name, data] : model) {
        EXPECT_EQ(Member(reopened, name), data) << name;
        dataSize += data.size();
    }
    // The file must be exactly the header, the live data and whole entries; bytes left from
    // replaced or removed members would make it longer.
    EXPECT_EQ(ReadFileBytes(Path()).size(), 12 + dataSize + 128 * model.size());
}

// An edit that fails at any of its writes and truncations (the call alone, or after writing
// half its bytes) or on a full disk reports the failure and leaves the file byte for byte as it
// was, and the archive still reads the old members; an edit that reports success made exactly
// the file the edit makes without failures.
TEST_F(PakArchiveTest, AFailedMemberEditLeavesTheArchiveAsItWas) {
    // 70000 bytes is one more than the most room tried below, so adding it runs out of space in
    // every full-disk run.
    const Bytes large(70000, 'L');
    const struct {
        const char* what;
        std::function<Status(TVfsPAK&)> edit;
    } edits[] = {
        {"add", [](TVfsPAK& a) { return a.AddMember("C:\\dane\\nowy.txt", "", BytesOf("nowe")); }},
        {"add large", [&](TVfsPAK& a) { return a.AddMember("", "duzy.bin", large); }},
        {"delete first", [](TVfsPAK& a) { return a.DeleteMember(0); }},
        {"delete middle", [](TVfsPAK& a) { return a.DeleteMember(1); }},
        {"delete last", [](TVfsPAK& a) { return a.DeleteMember(2); }},
    };
    // Members at 12, 17 and 27 let the three deletes move data after a first, a middle and a last
    // entry.
    const Bytes original = RawArchive(BytesOf("aaaaabbbbbbbbbbcc"),
                                      {{"a.txt", 12, 5}, {"b.jpg", 17, 10}, {"c.txt", 27, 2}});
    const std::vector<std::string> originalNames = {"a.txt", "b.jpg", "c.txt"};
    for (const auto& edit : edits) {
        // Each edit first runs on the real file system, and the file it leaves is what any
        // successful run under injected failures must match.
        WriteFileBytes(Path(), original);
        {
            TVfsPAK archive;
            ASSERT_TRUE(OpenArchiveForReading(Path(), archive));
            ASSERT_TRUE(edit.edit(archive).ok()) << edit.what;
        }
        const Bytes edited = ReadFileBytes(Path());

        // True when the edit reported success.
        const auto editThrough = [&](testing_files::FailingFileSystem& files) {
            // Restores the original first, because the previous run may have changed the file.
            WriteFileBytes(Path(), original);
            TVfsPAK archive(files);
            const bool opened = OpenArchiveForReading(Path(), archive);
            // If opening fails the edit never runs, and the file must still be the original.
            if (opened && edit.edit(archive)) {
                EXPECT_EQ(ReadFileBytes(Path()), edited);
                return true;
            }
            EXPECT_EQ(ReadFileBytes(Path()), original);
            if (opened) {
                EXPECT_EQ(archive.Names(), originalNames);
                EXPECT_EQ(Member(archive, "b.jpg"), BytesOf("bbbbbbbbbb"));
                EXPECT_EQ(Member(archive, "c.txt"), BytesOf("cc"));
            }
            return false;
        };
        for (const bool shortWrite : {false, true}) {
            // n names the call to fail, one later on each pass, until n is past the last call the
            // open and edit make; then nothing fails, the edit succeeds and the loop ends.
            for (int n = 1;; ++n) {
                SCOPED_TRACE(std::string(edit.what) + ", call " + std::to_string(n) +
                             (shortWrite ? ", half written" : ""));
                testing_files::FailingFileSystem files(n, shortWrite, Failure::OneCall);
                const bool succeeded = editThrough(files);
                // Success must match the absence of an injected failure, so an edit that hides a
                // failure, or fails without one, is caught.
                EXPECT_EQ(succeeded, !files.Failed());
                if (succeeded) {
                    break;
                }
                // Bounds the search if the edit keeps failing.
                ASSERT_LT(n, 50) << "the edit never succeeds";
            }
        }
        // These runs may succeed or fail depending on the room, so only the file and member checks
        // inside editThrough apply.
        for (const std::int64_t space : std::vector<std::int64_t>{0, 3, 100, 300, 69999}) {
            SCOPED_TRACE(std::string(edit.what) + ", room for " + std::to_string(space));
            auto files = testing_files::FailingFileSystem::FullAfter(space);
            (void)editThrough(files);
        }
    }
}

TEST(TextMemberTest, LinesEndAtEveryKindOfBreakAndAZeroEndsTheText) {
    ScratchFolder folder;
    const std::string path = folder.File("t.skt");
    TVfsPAK archive;
    ASSERT_TRUE(CreateArchiveForWriting(path, archive));
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Breaks are \r\n, a lone \r or a lone \n; a break at the very end adds no empty line, a zero
    // byte cuts off the rest, and Cp1250 text comes back as UTF-8.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\r\n\n", {"a", "", ""}},
        {"\r\r", {"", ""}},
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {Utf8ToCp1250("Źdźbło\r\nżółw"), {"Źdźbło", "żółw"}},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same member, which is then looked up under a different letter
        // case.
        ASSERT_TRUE(PutMember("tekst.TXT", BytesOf(c.bytes), archive).ok());
        // The vector starts non-empty to show that a load replaces its content rather than
        // appending to it.
        std::vector<std::string> lines{"left over"};
        ASSERT_TRUE(LoadTextMember("TEKST.txt", lines, archive));
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
    std::vector<std::string> untouched{"kept"};
    // A missing member returns false and leaves the vector exactly as it was.
    EXPECT_FALSE(LoadTextMember("brak.TXT", untouched, archive));
    EXPECT_EQ(untouched, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace oplix
