/*
 * Tests how the program loads and stores its scrambled XML settings file, Test.ini, and the
 * journal lines and message boxes each outcome produces. The helpers read a file back through
 * TpkXML. KeyOrder lists the element names under the Ini node, StoredText unscrambles one element
 * from Windows-1250, and EditStored rewrites one element to build damaged or unusual files. The
 * SettingsFileTest fixture gives each test a scratch folder holding Test.ini and Dziennik.txt, a
 * journal on a fixed clock and a recording message box. Most tests write a file with the program's
 * own writer, edit it, call LoadSettings or a single-key Store function, and then compare the
 * outcome, settings, journal lines and bytes. Later tests cover failed writes, locked files,
 * symlinks, stale temporary files, and a file system that fails at a chosen step.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Journal.h"
#include "app/Locations.h"
#include "app/SettingsFile.h"
#include "failing_file_system.h"
#include "fakes.h"
#include "journal_lines.h"
#include "storage/Cp1250.h"
#include "storage/Scrambling.h"
#include "storage/Utf.h"
#include "storage/pkXML.h"
#include "test_files.h"

namespace oplix {
namespace {

using testing_fakes::FixedClock;
using testing_fakes::RecordingMessageBox;
using testing_files::FailingFileSystem;
using testing_files::Failure;
using testing_files::JournalMessages;
using testing_files::ReadFileBytes;
using testing_files::ScratchFolder;
using testing_files::WriteFileBytes;

// Box text shown when no settings file exists and a default one is written; the load then reports
// CreatedMissing.
constexpr std::string_view kMissingBox =
    "Plik ustawień nie istnieje. Utworzono plik z ustawieniami domyślymi.";
// Box text for the WrongHeader outcome, where the file reads but its ed element holds the wrong
// text.
constexpr std::string_view kWrongHeaderBox =
    "Plik ustawień jest uszkodzony. Utworzono nowy plik z ustawieniami domyślym.";
// Box text for the Damaged outcome, shown both for missing or malformed keys and for a file that
// is not readable XML.
constexpr std::string_view kDamagedBox =
    "Plik ustawień jest uszkodzony. Utwórzono nowy plik z ustawieniami domyślym.";
// Journal line written with every Damaged outcome; it names the file by its name, Test.ini.
constexpr std::string_view kDamagedLine = "Uszkodzony plik Test.ini. Błąd odczytu.";
// Journal line each failed single-key store writes, whether the file cannot be read, cannot be
// written, or its folder is missing.
constexpr std::string_view kStoreFailedLine = "Problem z zapisem zmiany ustawień do ini.";

// Element order of a file written whole, header ed first. A rewrite after a wrong header or damage
// must restore it, and a single-key update must keep it.
const std::vector<std::string> kFileOrder = {"ed",  "sct", "scl", "al", "fn",   "opl", "chl",
                                             "woc", "wz",  "sk",  "wo", "dfpz", "trc"};

// Unscrambled text of each key in a default file. Flags store "0" or "1", dfpz stores the journal
// level 2, and sk packs the five thresholds 95, 85, 75, 50 and 30 as ten digits.
const std::map<std::string, std::string> kDefaultTexts = {
    {"ed", "Probex"}, {"sct", ""},   {"scl", ""},  {"al", "1"},          {"fn", "0"},
    {"opl", "1"},     {"chl", "1"},  {"woc", "0"}, {"sk", "9585755030"}, {"wz", "1"},
    {"wo", "0"},      {"dfpz", "2"}, {"trc", "1"}};

// Copies the characters as raw bytes with no encoding change; used to write literal XML, and
// non-XML contents, straight to disk.
Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// A failed load is recorded as a test failure naming the path, but the document is still returned,
// so the caller's later checks run and report too.
TpkXML LoadDocument(const std::string& path) {
    TpkXML document;
    EXPECT_TRUE(document.LoadFromFile(path)) << path;
    return document;
}

// Looks the Ini node up with false as the second argument and can return null, which KeyOrder and
// StoredText check before using it.
TpkXMLNode* Ini(TpkXML& document) {
    return document.FindTopNode(u"Ini", false);
}

// Names of the Ini node's children in document order, converted from UTF-16. The list is empty
// when there is no Ini node, which the unreadable-file tests rely on only after a rewrite.
std::vector<std::string> KeyOrder(const std::string& path) {
    TpkXML document = LoadDocument(path);
    std::vector<std::string> names;
    if (TpkXMLNode* ini = Ini(document)) {
        for (int i = 0; i < ini->ChildCount(); ++i) {
            names.push_back(Utf16ToUtf8(ini->Child(i)->Name));
        }
    }
    return names;
}

// The unscrambled text of a key, as UTF-8; none when the element is absent or empty.
std::optional<std::string> StoredText(const std::string& path, std::string_view key) {
    TpkXML document = LoadDocument(path);
    TpkXMLNode* ini = Ini(document);
    // A missing Ini node gives a null element here rather than a dereference, so the caller sees
    // none.
    TpkXMLNode* element = ini == nullptr ? nullptr : ini->FindChild(Utf8ToUtf16(key), false);
    if (element == nullptr) {
        return std::nullopt;
    }
    // Element text is UTF-16 in memory. It is narrowed to Windows-1250 before unscrambling, the
    // reverse of EditStored's path. A value that fails to unscramble also reads as none.
    const Result<std::string> value = UnscrambleText(Utf16ToCp1250(element->Text));
    if (!value) {
        return std::nullopt;
    }
    return Cp1250ToUtf8(*value);
}

// Gives a key a new stored value in the file, or none to leave the element out. The file
// keeps its encoding.
void EditStored(const std::string& path, std::string_view key, std::optional<std::string> value) {
    TpkXML document = LoadDocument(path);
    TpkXMLNode* element = document.FindTopNode(u"Ini", true)->FindChild(Utf8ToUtf16(key), true);
    // The text is cleared first, so a none value leaves the element empty, and an empty element is
    // dropped on save.
    element->Text.clear();
    if (value) {
        // UTF-8 to Windows-1250, then scrambled. Text outside Windows-1250 makes this fail, which
        // stops the helper.
        const Result<std::string> scrambled = ScrambleText(Utf8ToCp1250(*value));
        // An ASSERT inside a void helper returns from the helper only; the calling test continues,
        // with the failure already recorded.
        ASSERT_TRUE(scrambled.ok());
        element->Text = Cp1250ToUtf16(*scrambled);  // an empty element is left out when saved
    }
    ASSERT_TRUE(document.SaveToFile(path).ok());
}

// Sorted because directory iteration order is unspecified. Tests use the list to prove that no
// temporary file is left behind.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

Settings DefaultSettings() {
    Settings settings;
    ResetSettingsToDefaults(settings);
    return settings;
}

// Compares each key in kSettingsKeys by its text form, so two Settings match when every key would
// be stored as the same text.
bool SameSettings(const Settings& a, const Settings& b) {
    for (std::string_view key : kSettingsKeys) {
        if (SettingsKeyText(a, key) != SettingsKeyText(b, key)) {
            return false;
        }
    }
    return true;
}

// A settings file and a journal beside it in a scratch folder.
class SettingsFileTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the folder exists before path and
    // journalPath are taken from it, and clock exists before journal is built on it.
    SettingsFileTest() : journal(clock) { journal.SetFile(journalPath); }

    // A file written by the program's own writer, from `values`.
    void WriteFile(const Settings& values) {
        // A journal of its own that is never given the journal file, so lines from the setup write
        // do not reach Journaled().
        Journal silent(clock);
        ASSERT_TRUE(WriteWholeSettingsFile(path, values, silent));
    }

    // Loads into the fixture's settings, overwriting them on each call. Journal lines go to
    // Dziennik.txt and boxes to the recorder.
    SettingsLoadOutcome Load() { return LoadSettings(path, settings, journal, box); }

    // Also checks that every recorded box was an information box with a Close button, so tests
    // comparing texts check the box kind as well.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : box.shown) {
            EXPECT_EQ(shown.kind, MessageKind::Close);
            EXPECT_EQ(shown.icon, MessageIcon::Information);
            texts.push_back(shown.text);
        }
        return texts;
    }

    std::vector<std::string> Journaled() const { return JournalMessages(journalPath); }

    ScratchFolder folder;
    const std::string path = folder.File("Test.ini");
    const std::string journalPath = folder.File("Dziennik.txt");
    FixedClock clock;
    Journal journal;
    RecordingMessageBox box;
    Settings settings;
};

TEST(SettingsStartUp, FirstRunCreatesFoldersAndTheDefaultFile) {
    ScratchFolder home;
    // The fake environment answers only HOME, with the scratch folder, so every computed location
    // lies under it.
    const Locations locations = ComputeLocations(
        "/usr/bin/oplix-test", [&](std::string_view name) -> std::optional<std::string> {
            return name == "HOME" ? std::optional<std::string>(home.Path()) : std::nullopt;
        });
    // The folders must exist before the load, so the journal file and the new Test.ini can be
    // written; afterwards the data folder holds exactly those two and Temp.
    CreateDataFolders(locations);
    const FixedClock clock;
    Journal journal(clock);
    journal.SetFile(locations.journalFile);
    RecordingMessageBox box;
    Settings settings;

    EXPECT_EQ(LoadSettings(locations.settingsFile, settings, journal, box),
              SettingsLoadOutcome::CreatedMissing);
    // Applied after the load as at start-up. The defaults still compare equal afterwards, so it
    // leaves the default copy method 1 as it is.
    RaiseCopyMethodForStartUp(settings);

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, kMissingBox);
    EXPECT_EQ(box.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(box.shown[0].kind, MessageKind::Close);
    // At the default level 2 the level-1 line is written, "Zapisano nowy plik" (3) is not.
    EXPECT_EQ(JournalMessages(locations.journalFile),
              std::vector<std::string>{"Plik ini nie istnieje. Utworzono domyślny plik ini."});
    EXPECT_EQ(journal.Level(), 2);
    EXPECT_TRUE(SameSettings(settings, DefaultSettings()));

    const Bytes bytes = ReadFileBytes(locations.settingsFile);
    ASSERT_GE(bytes.size(), 2u);
    // FF FE at the start would be a UTF-16 little-endian byte-order mark; a freshly made file must
    // not begin with it.
    EXPECT_FALSE(bytes[0] == 0xFF && bytes[1] == 0xFE) << "a new file is 8-bit";
    EXPECT_EQ(KeyOrder(locations.settingsFile), kFileOrder);
    // Each default is checked through unscrambling, since the stored bytes are scrambled.
    for (const auto& [key, text] : kDefaultTexts) {
        EXPECT_EQ(StoredText(locations.settingsFile, key), text) << key;
    }
    EXPECT_EQ(FolderEntries(locations.dataFolder),
              (std::vector<std::string>{"Dziennik.txt", "Temp", "Test.ini"}));
}

TEST_F(SettingsFileTest, ReadsBackEveryValueTheWriterStored) {
    Settings values;
    // The en dash is a character Windows-1250 holds, so this non-ASCII path must survive the round
    // trip.
    values.sct = "/home/nauczyciel/Zestawy/Fizyka – klasa 3.skg";
    values.scl = "";
    values.al = false;
    values.fn = true;
    values.opl = false;
    values.chl = false;
    values.woc = true;
    values.wz = false;
    // Stored as the ten digits "9080705540", two per threshold.
    values.sk = {90, 80, 70, 55, 40};
    values.wo = 1;
    values.dfpz = 3;
    values.trc = 3;
    WriteFile(values);

    EXPECT_EQ(Load(), SettingsLoadOutcome::Loaded);
    EXPECT_TRUE(SameSettings(settings, values));
    EXPECT_TRUE(box.shown.empty());
    // The level read from the file already filters the loader's own level-3 line.
    EXPECT_EQ(journal.Level(), 3);
    EXPECT_EQ(Journaled(), std::vector<std::string>{"Poprawnie wczytano plik Test.ini."});
}

TEST_F(SettingsFileTest, ThresholdsAreTwoDigitPieces) {
    const struct {
        std::string stored;
        std::array<int, 5> thresholds;
    } cases[] = {
        {"9585755030", {95, 85, 75, 50, 30}},
        {"1020304099", {10, 20, 30, 40, 99}},
        {"958575503012", {95, 85, 75, 50, 30}},  // what follows the tenth character is ignored
    };
    // Each case starts from a freshly written default file, so an earlier case's edit cannot carry
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(DefaultSettings());
        EditStored(path, "sk", c.stored);
        EXPECT_EQ(Load(), SettingsLoadOutcome::Loaded);
        // "1020304099" reads as rising thresholds, so the load splits the digits two by two
        // without checking their order.
        EXPECT_EQ(settings.sk, c.thresholds);
    }
}

TEST_F(SettingsFileTest, WrongHeaderRestoresDefaults) {
    Settings values = DefaultSettings();
    values.wo = 1;
    WriteFile(values);
    // Only the header's letter case changes, so the header comparison is case-sensitive.
    EditStored(path, "ed", "PROBEX");

    EXPECT_EQ(Load(), SettingsLoadOutcome::WrongHeader);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(kWrongHeaderBox)});
    EXPECT_EQ(Journaled(),
              std::vector<std::string>{"Błędny nagłówek pliku ini lub plik uszkodzony."});
    // Settings, the stored header and wo (back from 1 to 0) show that the file was rewritten whole
    // from defaults, in kFileOrder.
    EXPECT_TRUE(SameSettings(settings, DefaultSettings()));
    EXPECT_EQ(StoredText(path, "ed"), "Probex");
    EXPECT_EQ(StoredText(path, "wo"), "0");
    EXPECT_EQ(KeyOrder(path), kFileOrder);
}

TEST_F(SettingsFileTest, DamagedFileRestoresDefaults) {
    const struct {
        const char* what;
        std::string key;
        std::optional<std::string> stored;  // none: the element is left out
    } cases[] = {
        {"al missing", "al", std::nullopt},   {"header missing", "ed", std::nullopt},
        {"sct missing", "sct", std::nullopt}, {"wz missing", "wz", std::nullopt},
        {"sk missing", "sk", std::nullopt},   {"sk not numeric", "sk", "95857x5030"},
        {"sk too short", "sk", "958575"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The box record and the journal file are cleared for each case, so each case's checks see
        // only its own output.
        box.shown.clear();
        std::filesystem::remove(journalPath);
        Settings values = DefaultSettings();
        // sct is set to show that nothing read before the faulty key survives: settings and the
        // rewritten file both end with the default empty text.
        values.sct = "/przeczytany/przed/bledem.skg";
        values.wo = 1;
        WriteFile(values);
        // Missing sct counts as damage even though its default is empty text; a default file still
        // holds the element, as kFileOrder shows.
        EditStored(path, c.key, c.stored);

        EXPECT_EQ(Load(), SettingsLoadOutcome::Damaged);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(kDamagedBox)});
        EXPECT_EQ(Journaled(), std::vector<std::string>{std::string(kDamagedLine)});
        EXPECT_TRUE(SameSettings(settings, DefaultSettings()));
        EXPECT_EQ(KeyOrder(path), kFileOrder);
        EXPECT_EQ(StoredText(path, "sct"), "");
    }
}

TEST_F(SettingsFileTest, UnreadableFileRestoresDefaults) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"end tag of another element", BytesOf("<Ini><ed>abc</Inne></Ini>")},
        {"text outside elements", BytesOf("<Ini></Ini>tekst")},
        {"no Ini element", BytesOf("<Inne><ed>abc</ed></Inne>\r\n")},
        {"not XML at all", BytesOf("ed=Probex\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box.shown.clear();
        std::filesystem::remove(journalPath);
        // Raw bytes are written straight to disk, bypassing TpkXML. The cases cover an empty file,
        // a mismatched end tag, trailing text, another root element and key=value lines; each
        // reads as Damaged, not WrongHeader.
        WriteFileBytes(path, c.bytes);

        EXPECT_EQ(Load(), SettingsLoadOutcome::Damaged);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(kDamagedBox)});
        EXPECT_EQ(Journaled(), std::vector<std::string>{std::string(kDamagedLine)});
        // The damaged file is replaced by a whole default file.
        EXPECT_EQ(KeyOrder(path), kFileOrder);
    }
}

TEST_F(SettingsFileTest, IntegerKeysReadAsZeroWithoutDamage) {
    const struct {
        std::string key;
        std::optional<std::string> stored;
        int wo, dfpz, trcAfterStartUp;
    } cases[] = {
        {"wo", std::nullopt, 0, 2, 1},   {"wo", "duży", 0, 2, 1}, {"wo", "", 0, 2, 1},
        {"trc", "0", 0, 2, 1},           {"trc", "abc", 0, 2, 1}, {"trc", "-3", 0, 2, 1},
        {"trc", std::nullopt, 0, 2, 1},  {"trc", "3", 0, 2, 3},   {"trc", "+4", 0, 2, 4},
        {"dfpz", std::nullopt, 0, 0, 1}, {"dfpz", "x", 0, 0, 1},  {"dfpz", "4", 0, 4, 1},
    };
    for (const auto& c : cases) {
        // value_or gives the trace a label for a left-out element.
        SCOPED_TRACE(c.key + " " + c.stored.value_or("(missing)"));
        box.shown.clear();
        WriteFile(DefaultSettings());
        EditStored(path, c.key, c.stored);

        EXPECT_EQ(Load(), SettingsLoadOutcome::Loaded);
        // Raises a copy method below 1 to 1. Stored "0", "abc", "-3" and a missing trc all end as
        // 1, while "3" stays 3 and "+4", read with its sign, becomes 4.
        RaiseCopyMethodForStartUp(settings);
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(settings.wo, c.wo);
        EXPECT_EQ(settings.dfpz, c.dfpz);
        // The journal level follows dfpz as read, so a missing or non-numeric dfpz leaves level 0.
        EXPECT_EQ(journal.Level(), c.dfpz);
        EXPECT_EQ(settings.trc, c.trcAfterStartUp);
    }
}

TEST_F(SettingsFileTest, FlagsAreOnOnlyForTheTextOne) {
    for (const char* stored : {"1", "0", "2", "tak", " 1", "01"}) {
        SCOPED_TRACE(stored);
        WriteFile(DefaultSettings());
        EditStored(path, "fn", std::string(stored));
        EXPECT_EQ(Load(), SettingsLoadOutcome::Loaded);
        // Only the exact text "1" turns a flag on; "2", "tak", a leading blank and "01" all read
        // as off.
        EXPECT_EQ(settings.fn, std::string_view(stored) == "1");
    }
}

TEST_F(SettingsFileTest, JournalLevelZeroIsStoredWithoutAJournalLine) {
    WriteFile(DefaultSettings());
    ASSERT_EQ(Load(), SettingsLoadOutcome::Loaded);
    ASSERT_EQ(journal.Level(), 2);

    // The change line is filtered by the level just set: going to 0 writes nothing, while the next
    // change, to 1, writes its line.
    EXPECT_TRUE(StoreJournalLevel(path, settings, journal, 0));
    EXPECT_EQ(settings.dfpz, 0);
    EXPECT_EQ(journal.Level(), 0);
    EXPECT_EQ(StoredText(path, "dfpz"), "0");
    EXPECT_TRUE(Journaled().empty());

    EXPECT_TRUE(StoreJournalLevel(path, settings, journal, 1));
    EXPECT_EQ(Journaled(),
              std::vector<std::string>{"Zmieniono poziom zdarzen. Aktualny poziom, to: 1"});
}

TEST_F(SettingsFileTest, SingleKeyUpdateChangesOnlyThatElement) {
    using Store = bool (*)(const std::string&, Settings&, Journal&, int, FileSystem&);
    // Each case names a store function through one pointer type, so the loop calls them alike with
    // an explicit PosixFileSystem.
    const struct {
        std::string key;
        Store store;
        int value;
        std::string line;
    } cases[] = {
        {"wo", &StoreWindowMode, 1, "Zmieniono w ini wielkość okna."},
        {"dfpz", &StoreJournalLevel, 4, "Zmieniono poziom zdarzen. Aktualny poziom, to: 4"},
        {"trc", &StoreCopyMethod, 2, "Zmieniono tryb kopiowania. Aktualny tryb, to: 2"},
        {"opl",
         [](const std::string& file, Settings& s, Journal& j, int value, FileSystem& files) {
             return StoreLegendShown(file, s, j, value != 0, files);
         },
         0, "Zmieniono widok legendy."},
    };
    // Each store runs on an 8-bit file and on a UTF-16 file, and the encoding must be kept.
    for (const bool unicode : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key + (unicode ? " UTF-16" : " 8-bit"));
            std::filesystem::remove(journalPath);
            WriteFile(DefaultSettings());
            TpkXML written = LoadDocument(path);
            // The written file is re-saved in the encoding under test before loading it.
            written.Unicode = unicode;
            ASSERT_TRUE(written.SaveToFile(path).ok());
            ASSERT_EQ(Load(), SettingsLoadOutcome::Loaded);
            // Level 4 lets every change line through. settings.dfpz is set to the same level.
            journal.SetLevel(4);
            settings.dfpz = 4;
            // Snapshot of the elements before the store, for comparing the untouched keys.
            const TpkXML before = LoadDocument(path);

            EXPECT_TRUE(c.store(path, settings, journal, c.value, PosixFileSystem()));
            EXPECT_EQ(Journaled(), std::vector<std::string>{c.line});
            // The setting and the stored text both equal the value's decimal text, for example opl
            // off as "0".
            EXPECT_EQ(SettingsKeyText(settings, c.key), std::to_string(c.value));
            EXPECT_EQ(StoredText(path, c.key), std::to_string(c.value));

            const Bytes bytes = ReadFileBytes(path);
            ASSERT_GE(bytes.size(), 2u);
            // Whether the file begins with the UTF-16 byte-order mark must match the encoding it
            // had before.
            EXPECT_EQ(bytes[0] == 0xFF && bytes[1] == 0xFE, unicode);
            TpkXML after = LoadDocument(path);
            EXPECT_EQ(after.Unicode, unicode);
            ASSERT_EQ(KeyOrder(path), kFileOrder);
            // The other elements keep their very scrambled texts.
            const TpkXMLNode& iniBefore = *before.Root().Child(0);
            const TpkXMLNode& iniAfter = *Ini(after);
            for (int i = 0; i < iniAfter.ChildCount(); ++i) {
                if (Utf16ToUtf8(iniAfter.Child(i)->Name) != c.key) {
                    EXPECT_EQ(iniAfter.Child(i)->Text, iniBefore.Child(i)->Text);
                }
            }
        }
    }
}

TEST_F(SettingsFileTest, SingleKeyUpdateAddsAMissingKeyAtTheEnd) {
    WriteFile(DefaultSettings());
    EditStored(path, "wo", std::nullopt);
    // A missing key is appended after trc instead of being put back at its place in kFileOrder.
    EXPECT_TRUE(StoreWindowMode(path, settings, journal, 1));
    std::vector<std::string> expected = kFileOrder;
    expected.erase(std::find(expected.begin(), expected.end(), "wo"));
    expected.push_back("wo");
    EXPECT_EQ(KeyOrder(path), expected);
    EXPECT_EQ(StoredText(path, "wo"), "1");
}

// A raw-data element of the key's name reads as no value; a single-key update makes it a
// plain element holding the value, which then reads back.
TEST_F(SettingsFileTest, SingleKeyUpdateStoresIntoARawDataElementOfTheKey) {
    WriteFile(DefaultSettings());
    TpkXML document = LoadDocument(path);
    // The default file holds a wo element, so the dereference is valid.
    TpkXMLNode& wo = *Ini(document)->FindChild(u"wo", false);
    wo.Kind = TpkXMLKind::RawData;
    wo.Text.clear();
    wo.Data = BytesOf("abc");
    document.Unicode = true;  // raw data is bytes of the 16-bit text
    ASSERT_TRUE(document.SaveToFile(path).ok());
    ASSERT_EQ(Load(), SettingsLoadOutcome::Loaded);

    // The element stays where it was, since the key order is still kFileOrder.
    EXPECT_TRUE(StoreWindowMode(path, settings, journal, 1));
    EXPECT_EQ(KeyOrder(path), kFileOrder);
    EXPECT_EQ(StoredText(path, "wo"), "1");
    // wo is reset before reloading, so the check that follows proves the value came from the file.
    settings.wo = 0;
    EXPECT_EQ(Load(), SettingsLoadOutcome::Loaded);
    EXPECT_EQ(settings.wo, 1);
}

// Raw data survives only in UTF-16 files. An 8-bit file whose last element is raw data with a
// length beyond the end still reads; written back, it would not, so the update is refused.
TEST_F(SettingsFileTest, SingleKeyUpdateThatWouldDamageTheFileIsRefused) {
    WriteFile(DefaultSettings());
    Bytes bytes = ReadFileBytes(path);
    const std::string_view end = "</Ini>";
    // The raw-data element is inserted just before the closing Ini tag, making it the last child.
    const auto at = std::search(bytes.begin(), bytes.end(), end.begin(), end.end());
    ASSERT_NE(at, bytes.end());
    const Bytes rawData = BytesOf("<&x>\xff\xff\xff\x7f");
    bytes.insert(at, rawData.begin(), rawData.end());
    WriteFileBytes(path, bytes);
    ASSERT_EQ(Load(), SettingsLoadOutcome::Loaded);
    journal.SetLevel(4);

    // The store is refused, the journal gets the failure line, and the file's bytes and its
    // readability are left as they were.
    EXPECT_FALSE(StoreWindowMode(path, settings, journal, 1));
    EXPECT_EQ(Journaled(), std::vector<std::string>{std::string(kStoreFailedLine)});
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(Load(), SettingsLoadOutcome::Loaded);
}

TEST_F(SettingsFileTest, AFileDeletedDuringTheRunIsRecreatedAtTheNextStart) {
    // No file exists yet, so the store creates one holding only trc.
    EXPECT_TRUE(StoreCopyMethod(path, settings, journal, 2));
    EXPECT_EQ(KeyOrder(path), std::vector<std::string>{"trc"});
    // The next load finds every other key missing, reports Damaged and writes the whole default
    // file.
    EXPECT_EQ(Load(), SettingsLoadOutcome::Damaged);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string(kDamagedBox)});
    EXPECT_EQ(KeyOrder(path), kFileOrder);
}

TEST_F(SettingsFileTest, AnUnreadableFileIsNotOverwrittenByASingleKeyUpdate) {
    WriteFileBytes(path, BytesOf("<Ini><wo>0</Inne>"));
    journal.SetLevel(4);
    EXPECT_FALSE(StoreWindowMode(path, settings, journal, 1));
    // The in-memory setting takes the new value even though the store fails.
    EXPECT_EQ(settings.wo, 1);
    EXPECT_EQ(Journaled(), std::vector<std::string>{std::string(kStoreFailedLine)});
    EXPECT_EQ(ReadFileBytes(path), BytesOf("<Ini><wo>0</Inne>"));
}

TEST_F(SettingsFileTest, WritesIntoAFolderThatIsAFileFail) {
    WriteFileBytes(folder.File("plik"), BytesOf("zwykły plik"));
    const std::string impossible = folder.File("plik/Test.ini");
    journal.SetLevel(4);
    // The path lies under a regular file, so every write fails. The whole-file failure writes its
    // own line, and each single-key store writes kStoreFailedLine.
    EXPECT_FALSE(WriteWholeSettingsFile(impossible, DefaultSettings(), journal));
    EXPECT_FALSE(StoreWindowMode(impossible, settings, journal, 1));
    EXPECT_FALSE(StoreLegendShown(impossible, settings, journal, false));
    // Both settings keep their new values in memory despite the failed stores.
    EXPECT_EQ(settings.wo, 1);
    EXPECT_FALSE(settings.opl);
    EXPECT_EQ(Journaled(), (std::vector<std::string>{"Problem z zapisem Test.ini.",
                                                     std::string(kStoreFailedLine),
                                                     std::string(kStoreFailedLine)}));
    EXPECT_EQ(ReadFileBytes(folder.File("plik")), BytesOf("zwykły plik"));
}

TEST_F(SettingsFileTest, FailureLinesHaveTheirOwnLevels) {
    // The folder brak is never created, so all three writes fail.
    const std::string impossible = folder.File("brak/Test.ini");
    journal.SetLevel(1);  // "opl" fails at level 2, the whole file at level 2, "wo" at level 1
    EXPECT_FALSE(WriteWholeSettingsFile(impossible, DefaultSettings(), journal));
    EXPECT_FALSE(StoreLegendShown(impossible, settings, journal, true));
    EXPECT_FALSE(StoreWindowMode(impossible, settings, journal, 0));
    EXPECT_EQ(Journaled(), std::vector<std::string>{std::string(kStoreFailedLine)});
}

// A school locks the settings by taking the file's write bits away; the program keeps its
// hands off such a file, also when it runs as the administrator.
TEST_F(SettingsFileTest, AFileWithoutWriteBitsIsNotWritten) {
    WriteFile(DefaultSettings());
    const Bytes locked = ReadFileBytes(path);
    // Write bits are removed for everyone. The stores must fail without forcing a write, and the
    // mode must be unchanged afterwards.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    journal.SetLevel(4);
    EXPECT_FALSE(StoreWindowMode(path, settings, journal, 1));
    EXPECT_FALSE(WriteWholeSettingsFile(path, DefaultSettings(), journal));
    EXPECT_EQ(ReadFileBytes(path), locked);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(Journaled(), (std::vector<std::string>{std::string(kStoreFailedLine),
                                                     "Problem z zapisem Test.ini."}));
    // No temporary file is left beside the locked file.
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Dziennik.txt", "Test.ini"}));
}

// A link to a shared settings file stays a link; its target gets the change.
TEST_F(SettingsFileTest, ALinkIsFollowedAndItsTargetReplaced) {
    const std::string target = folder.File("wspolne/Test.ini");
    ASSERT_TRUE(std::filesystem::create_directory(folder.File("wspolne")));
    Journal silent(clock);
    ASSERT_TRUE(WriteWholeSettingsFile(target, DefaultSettings(), silent));
    // A relative link target is resolved from the link's own folder, so the link points to
    // wspolne/Test.ini.
    std::filesystem::create_symlink("wspolne/Test.ini", path);
    EXPECT_TRUE(StoreWindowMode(path, settings, journal, 1));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    Settings read;
    // The target is read directly with ReadSettingsFile, which gives a plain outcome with no
    // journal or box.
    ASSERT_EQ(ReadSettingsFile(target, read), SettingsReadOutcome::Read);
    EXPECT_EQ(read.wo, 1);
}

// A temporary file left by a program stopped half-way through a write goes at the next start;
// one just made by a program still writing stays, and so do files of other names.
TEST_F(SettingsFileTest, StaleTemporaryFilesGoAtStart) {
    WriteFile(DefaultSettings());
    for (const char* name :
         {".Test.ini.a1B2c3", ".Test.ini.Zz9yY8", ".Test.ini.dlugaNazwa", "notatki"}) {
        WriteFileBytes(folder.File(name), BytesOf("x"));
    }
    // An hour before Test.ini's own time stamp, not the wall clock, so the age compares against
    // file times the test controls.
    const std::filesystem::file_time_type hourAgo =
        std::filesystem::last_write_time(path) - std::chrono::hours(1);
    // The fresh .Zz9yY8 file stays because it is new, and the old .dlugaNazwa file stays as well,
    // so the shape of the name matters as well as its age.
    for (const char* name : {".Test.ini.a1B2c3", ".Test.ini.dlugaNazwa", "notatki"}) {
        std::filesystem::last_write_time(folder.File(name), hourAgo);
    }
    EXPECT_EQ(Load(), SettingsLoadOutcome::Loaded);
    EXPECT_EQ(FolderEntries(folder.Path()),
              (std::vector<std::string>{".Test.ini.Zz9yY8", ".Test.ini.dlugaNazwa", "Test.ini",
                                        "notatki"}));
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWhole) {
    Settings values = DefaultSettings();
    values.sct = "/stary/zestaw.skg";
    WriteFile(values);
    ASSERT_EQ(Load(), SettingsLoadOutcome::Loaded);
    const Bytes old = ReadFileBytes(path);
    // The old file must be larger than the fake file system's limit, so the write fails partway
    // through.
    ASSERT_GT(old.size(), 200u);
    journal.SetLevel(4);
    {
        // The fake file system lives only inside this block and is used by both writes.
        auto full = FailingFileSystem::FullAfter(150);
        EXPECT_FALSE(StoreWindowMode(path, settings, journal, 1, full));
        EXPECT_FALSE(WriteWholeSettingsFile(path, DefaultSettings(), journal, full));
    }
    // The old bytes are intact after both failed writes.
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(settings.wo, 1);
    EXPECT_EQ(Journaled(), (std::vector<std::string>{std::string(kStoreFailedLine),
                                                     "Problem z zapisem Test.ini."}));
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Dziennik.txt", "Test.ini"}))
        << "no temporary file is left behind";
}

// Whichever step of storing a key fails, and however (the program dying there, the call alone
// failing, half a write), Test.ini is the old file or a whole new one, and the store says true
// only for a new one. (The scrambling's filler bytes are random: a new file is told by what it
// reads as, not by its bytes.)
TEST_F(SettingsFileTest, AFailureAtAnyStepLeavesTheOldFileOrTheNew) {
    WriteFile(DefaultSettings());
    ASSERT_EQ(Load(), SettingsLoadOutcome::Loaded);
    const Bytes old = ReadFileBytes(path);
    for (const Failure failure : {Failure::Crash, Failure::OneCall}) {
        for (const bool shortWrite : {false, true}) {
            // n picks which file-system call fails. The loop moves one call further each time,
            // until a run in which the fake never fails.
            for (int n = 1;; ++n) {
                SCOPED_TRACE("call " + std::to_string(n) + (shortWrite ? ", half written" : "") +
                             (failure == Failure::Crash ? ", crash" : ""));
                // The old bytes are restored before each attempt, so every run starts from the
                // same file.
                WriteFileBytes(path, old);
                FailingFileSystem files(n, shortWrite, failure);
                const bool reported = StoreWindowMode(path, settings, journal, 1, files);
                // Replacement is judged by the bytes, then confirmed by reading the file, because
                // random filler makes a new file's bytes unpredictable.
                const bool replaced = ReadFileBytes(path) != old;
                if (replaced) {
                    Settings now = DefaultSettings();
                    EXPECT_EQ(ReadSettingsFile(path, now), SettingsReadOutcome::Read);
                    EXPECT_EQ(now.wo, 1);
                }
                // The store returns true exactly when Test.ini was replaced.
                EXPECT_EQ(reported, replaced);
                if (!files.Failed()) {
                    EXPECT_TRUE(reported);
                    break;
                }
                // Bounds the loop if the store never gets through a run without a failure.
                ASSERT_LT(n, 50) << "the store never succeeds";
            }
        }
    }
}

TEST(SettingsValues, ReadBackCheckCatchesWhatTheFileCannotHold) {
    const Settings defaults = DefaultSettings();
    for (std::string_view key : kSettingsKeys) {
        EXPECT_TRUE(SettingsValueReadsBack(defaults, key)) << key;
    }
    // A key that SettingsValueReadsBack does not know never reads back.
    EXPECT_FALSE(SettingsValueReadsBack(defaults, "nieznany"));

    // A threshold must fill exactly two digits: 99 and 10 pass, while 5, 100 and -5 do not.
    const struct {
        std::array<int, 5> thresholds;
        bool readsBack;
    } thresholds[] = {
        {{99, 85, 75, 50, 10}, true},
        {{95, 85, 75, 50, 5}, false},
        {{100, 85, 75, 50, 30}, false},
        {{95, 85, 75, 50, -5}, false},
    };
    for (const auto& c : thresholds) {
        Settings settings = defaults;
        settings.sk = c.thresholds;
        EXPECT_EQ(SettingsValueReadsBack(settings, "sk"), c.readsBack) << c.thresholds[4];
    }

    // XML-special characters and backslashes are allowed. Invalid UTF-8, characters outside
    // Windows-1250, a trailing blank and a 601-character path are not.
    const struct {
        std::string path;
        bool readsBack;
    } paths[] = {
        {"/home/uczeń/Zestawy/Matematyka & fizyka <3>.skg", true},
        {"\\\\serwer\\testy\\lista.skg", true},
        {"/home/ucze\xC5/lista.skg", false},   // not UTF-8
        {"/home/学生/lista.skg", false},       // beyond Windows-1250
        {"/home/uczen/lista.skg ", false},     // trailing blanks are cut from element texts
        {"/" + std::string(600, 'a'), false},  // longer than a scrambled value holds
    };
    for (const auto& c : paths) {
        Settings settings = defaults;
        settings.sct = c.path;
        EXPECT_EQ(SettingsValueReadsBack(settings, "sct"), c.readsBack) << c.path;
    }
}

}  // namespace
}  // namespace oplix
