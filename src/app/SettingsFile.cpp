/*
 * Keeps the program's settings in an XML file whose top element Ini holds one child element per
 * key; each element's text is the value converted to Windows-1250 and scrambled. kKeyFields ties
 * each key name to a Settings member through a variant of member pointers, and FieldText and
 * ReadField convert between that member and its stored text. ReadSettingsFile and LoadSettings
 * read the whole file and replace it with defaults when it is missing or cannot be read. The Store
 * functions change one key by rereading the file, setting that key's element and writing the
 * document back only if it reads back the same. ParseSettingsKeyText and StoreSettingsKey take a
 * key's value as text and refuse any text that would not come back unchanged.
 */
#include "app/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <variant>

#include "app/FileReplacement.h"
#include "storage/Cp1250.h"
#include "storage/FileOperations.h"
#include "storage/Scrambling.h"
#include "storage/Utf.h"
#include "storage/pkXML.h"

namespace oplix {
namespace {

constexpr std::u16string_view kIniElement = u"Ini";

// Where a key's value lives in Settings; the header `ed` is not kept in memory.
struct HeaderKey {};
using SettingsField = std::variant<HeaderKey, std::string Settings::*, bool Settings::*,
                                   std::array<int, 5> Settings::*, int Settings::*>;

struct KeyField {
    std::string_view name;
    SettingsField field;
};

// The table's order is the write order of WriteWholeSettingsFile and the read order of
// ReadKeysAfterHeader. "ed" comes first and is the header ReadSettingsFile checks. A key missing
// from this table cannot be read, stored or parsed by name.
const std::array<KeyField, 13> kKeyFields = {{
    {"ed", HeaderKey{}},
    {"sct", &Settings::sct},
    {"scl", &Settings::scl},
    {"al", &Settings::al},
    {"fn", &Settings::fn},
    {"opl", &Settings::opl},
    {"chl", &Settings::chl},
    {"woc", &Settings::woc},
    {"wz", &Settings::wz},
    {"sk", &Settings::sk},
    {"wo", &Settings::wo},
    {"dfpz", &Settings::dfpz},
    {"trc", &Settings::trc},
}};

const KeyField* FindKeyField(std::string_view name) {
    for (const KeyField& key : kKeyFields) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

constexpr std::size_t kThresholdDigits = 2;
constexpr int kLowestThreshold = 10;
constexpr int kHighestThreshold = 99;

// An optional sign and decimal digits that fit in 32 bits.
std::optional<int> ParseWholeNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // The sum is kept in 64 bits and is stopped once it passes 2^31, so a long run of digits
    // cannot overflow. 2147483648 gets through the loop only so that "-2147483648" yields
    // INT32_MIN; its positive form is refused after negation.
    std::int64_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = value * 10 + (ch - '0');
        if (value > static_cast<std::int64_t>(INT32_MAX) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The value as text, before it is converted to Windows-1250 and scrambled (UTF-8).
std::string FieldText(const Settings& settings, const SettingsField& field) {
    struct Visitor {
        const Settings& settings;
        std::string operator()(HeaderKey) const { return std::string(kSettingsHeader); }
        std::string operator()(std::string Settings::*text) const { return settings.*text; }
        std::string operator()(bool Settings::*flag) const { return settings.*flag ? "1" : "0"; }
        std::string operator()(std::array<int, 5> Settings::*thresholds) const {
            std::string text;
            // Thresholds are joined with no separator: {95, 85, 75, 50, 30} gives "9585755030",
            // which ReadField splits back in two-digit steps.
            for (int threshold : settings.*thresholds) {
                text += std::to_string(threshold);
            }
            return text;
        }
        std::string operator()(int Settings::*number) const {
            return std::to_string(settings.*number);
        }
    };
    return std::visit(Visitor{settings}, field);
}

// Puts an unscrambled value (Windows-1250, none when the element could not be unscrambled)
// into its field. False when the file counts as damaged; integers never fail, they read as 0.
bool ReadField(const std::optional<std::string>& stored, const SettingsField& field,
               Settings& settings) {
    struct Visitor {
        const std::optional<std::string>& stored;
        Settings& settings;
        // The header's value is not compared here; it only has to unscramble, and ReadSettingsFile
        // checks the word itself.
        bool operator()(HeaderKey) const { return stored.has_value(); }
        bool operator()(std::string Settings::*text) const {
            if (!stored) {
                return false;
            }
            settings.*text = Cp1250ToUtf8(*stored);
            return true;
        }
        bool operator()(bool Settings::*flag) const {
            if (!stored) {
                return false;
            }
            settings.*flag = *stored == "1";
            return true;
        }
        bool operator()(std::array<int, 5> Settings::*thresholds) const {
            if (!stored) {
                return false;
            }
            const std::string_view text = *stored;
            for (std::size_t i = 0; i < (settings.*thresholds).size(); ++i) {
                // Clamping the start lets a short text yield an empty piece, which
                // ParseWholeNumber refuses. "9585755030" gives 95, 85, 75, 50, 30, while "95857"
                // gives 95, 85 and 7 and then fails on the empty fourth piece. Values are not
                // range-checked here.
                const std::size_t start = std::min(i * kThresholdDigits, text.size());
                const std::optional<int> value =
                    ParseWholeNumber(text.substr(start, kThresholdDigits));
                if (!value) {
                    return false;
                }
                (settings.*thresholds)[i] = *value;
            }
            return true;
        }
        bool operator()(int Settings::*number) const {
            // Missing, unreadable and out-of-range text all become 0 without failing, so a damaged
            // integer never marks the file as damaged.
            settings.*number = stored ? ParseWholeNumber(*stored).value_or(0) : 0;
            return true;
        }
    };
    return std::visit(Visitor{stored, settings}, field);
}

TpkXMLNode& IniElement(TpkXML& document) {
    // Also called on freshly built documents (WriteWholeSettingsFile, SettingsValueReadsBack), so
    // the result is dereferenced without a check and the true argument has to yield an element
    // there.
    return *document.FindTopNode(kIniElement, true);
}

TpkXMLNode& KeyElement(TpkXMLNode& ini, std::string_view key) {
    return *ini.FindChild(Utf8ToUtf16(key), true);
}

// The element's text unscrambled, in Windows-1250; none for an empty (or just created) element.
std::optional<std::string> ReadStored(TpkXMLNode& ini, std::string_view key) {
    // The element's UTF-16 text is narrowed to Windows-1250 before unscrambling. Any failure of
    // UnscrambleText becomes none, which callers treat as a missing or damaged value.
    Result<std::string> value = UnscrambleText(Utf16ToCp1250(KeyElement(ini, key).Text));
    if (!value) {
        return std::nullopt;
    }
    return std::move(value).value();
}

bool PutStored(TpkXMLNode& ini, const KeyField& key, const Settings& settings) {
    // The value is scrambled before the element is looked up, so a value that cannot be scrambled
    // leaves the document unchanged.
    const Result<std::string> scrambled =
        ScrambleText(Utf8ToCp1250(FieldText(settings, key.field)));
    if (!scrambled) {
        return false;
    }
    // A value is an element's text: a node of the key's name of another kind, such as raw
    // data, would be written back without it, and the value silently lost.
    TpkXMLNode& element = KeyElement(ini, key.name);
    element.Kind = TpkXMLKind::Element;
    element.Data.clear();
    element.Text = Cp1250ToUtf16(*scrambled);
    return true;
}

bool IsMissingFile(const std::string& path, const FileSystem& files) {
    const Result<FileStatus> info = files.Stat(path);
    // ENOTDIR also counts as missing: a file stands where a folder of the path should be. Other
    // errors, such as EACCES, do not count, so the caller goes on to read the file and fails
    // there.
    return !info && (info.error().code == ENOENT || info.error().code == ENOTDIR);
}

void SetJournalLevel(const Settings& settings, Journal& journal) {
    journal.SetLevel(settings.dfpz);
}

// Reads every key after the header, in file order; false at the first that damages the file.
bool ReadKeysAfterHeader(TpkXMLNode& ini, Settings& settings) {
    // Stops at the first key that fails, with earlier members already changed; ReadSettingsFile
    // therefore works on a copy and discards it on failure.
    for (const KeyField& key : kKeyFields) {
        if (std::holds_alternative<HeaderKey>(key.field)) {
            continue;
        }
        if (!ReadField(ReadStored(ini, key.name), key.field, settings)) {
            return false;
        }
    }
    return true;
}

void ReplaceWithDefaults(const std::string& path, Settings& settings, Journal& journal) {
    // The journal level is taken from the defaults before writing, so the messages of
    // WriteWholeSettingsFile are filtered at level 2.
    ResetSettingsToDefaults(settings);
    SetJournalLevel(settings, journal);
    WriteWholeSettingsFile(path, settings, journal);
}

void ShowInformation(MessageBoxPresenter& messages, std::string_view text) {
    messages.ShowMessageBox(MessageKind::Close, MessageIcon::Information, text);
}

// Whether the written form reads every key as the document holds it. Raw data, for one,
// survives only in UTF-16 files: an 8-bit file holding some would be written damaged.
bool ReadsBackAsWritten(TpkXML& document, std::span<const std::uint8_t> bytes) {
    TpkXML reread;
    if (!reread.LoadFromBytes(bytes)) {
        return false;
    }
    // Every key is compared on its unscrambled text, header included; a key that unscrambles in
    // neither document compares equal (none against none).
    return std::all_of(kKeyFields.begin(), kKeyFields.end(), [&](const KeyField& key) {
        return ReadStored(IniElement(reread), key.name) ==
               ReadStored(IniElement(document), key.name);
    });
}

// Reads the file, sets the key's element and writes the document back in the form it was
// read; a form that would not read back is not written, and the file stays as it was.
Status StoreKey(const std::string& path, const Settings& settings, std::string_view name,
                FileSystem& files) {
    TpkXML document;
    // A missing file starts from an empty document, so the new file then holds only this key. A
    // file that exists but does not load is left untouched.
    if (!IsMissingFile(path, files) && !document.LoadFromFile(path)) {
        return Error{0, "cannot read " + path};
    }
    const KeyField* key = FindKeyField(name);
    if (key == nullptr || !PutStored(IniElement(document), *key, settings)) {
        return Error{0, "cannot store " + std::string(name)};
    }
    const Bytes bytes = document.SaveToBytes();
    // The bytes are checked by loading them again before anything reaches the disk;
    // ReplaceFileContents only ever gets a form that reads back.
    if (!ReadsBackAsWritten(document, bytes)) {
        return Error{0, "the file would not read back with " + std::string(name) + " stored"};
    }
    return ReplaceFileContents(path, bytes, files);
}

constexpr std::string_view kStoreFailed = "Problem z zapisem zmiany ustawień do ini.";

// The values the program itself can set or act on for its integer keys.
struct AcceptedRange {
    int Settings::*number;
    int lowest;
    int highest;
};

// Each integer key of kKeyFields has an entry here, so every parsed integer is bounded. Flag, text
// and threshold keys are absent and are checked only by reading back.
const std::array<AcceptedRange, 3> kAcceptedRanges = {{
    {&Settings::wo, 0, 1},
    {&Settings::dfpz, 0, 4},
    {&Settings::trc, kCopyReplacing, kCopyVerified},
}};

const AcceptedRange* FindAcceptedRange(const SettingsField& field) {
    const auto* number = std::get_if<int Settings::*>(&field);
    for (const AcceptedRange& range : kAcceptedRanges) {
        if (number != nullptr && *number == range.number) {
            return &range;
        }
    }
    return nullptr;
}

bool WithinAcceptedRange(const Settings& settings, const SettingsField& field) {
    const AcceptedRange* range = FindAcceptedRange(field);
    return range == nullptr ||
           (settings.*range->number >= range->lowest && settings.*range->number <= range->highest);
}

// What a key takes, for the refusal of a text it cannot hold.
std::string AcceptedTexts(const SettingsField& field) {
    if (const AcceptedRange* range = FindAcceptedRange(field)) {
        return "a whole number from " + std::to_string(range->lowest) + " to " +
               std::to_string(range->highest);
    }
    if (std::holds_alternative<bool Settings::*>(field)) {
        return "0 or 1";
    }
    if (std::holds_alternative<std::array<int, 5> Settings::*>(field)) {
        return "five thresholds of two digits, each 10 to 99, back to back (9585755030)";
    }
    return "a text of at most " + std::to_string(kMaxScrambledValueSize) +
           " characters, each one that Windows-1250 holds";
}

// Stores a key the program itself never changes; only a failure is journalled.
bool StoreReadOnlyKey(const std::string& path, const Settings& settings, Journal& journal,
                      std::string_view key, FileSystem& files) {
    if (!StoreKey(path, settings, key, files)) {
        journal.Write(kJournalWarnings, kStoreFailed);
        return false;
    }
    return true;
}

}  // namespace

SettingsReadOutcome ReadSettingsFile(const std::string& path, Settings& settings) {
    // Missing is decided before any load, so an existing file that cannot be read is reported as
    // Damaged, never as Missing.
    if (IsMissingFile(path, PosixFileSystem())) {
        return SettingsReadOutcome::Missing;
    }
    TpkXML document;
    if (!document.LoadFromFile(path)) {
        return SettingsReadOutcome::Damaged;
    }
    TpkXMLNode& ini = IniElement(document);
    // A header that does not unscramble is damage; one that unscrambles to another word is
    // WrongHeader, which LoadSettings reports differently.
    const std::optional<std::string> header = ReadStored(ini, "ed");
    if (!header) {
        return SettingsReadOutcome::Damaged;
    }
    if (*header != kSettingsHeader) {
        return SettingsReadOutcome::WrongHeader;
    }
    // Keys are read into a copy that is committed only when all succeed, so a Damaged result
    // leaves the caller's settings as they were.
    Settings read = settings;
    if (!ReadKeysAfterHeader(ini, read)) {
        return SettingsReadOutcome::Damaged;
    }
    settings = read;
    return SettingsReadOutcome::Read;
}

SettingsLoadOutcome LoadSettings(const std::string& path, Settings& settings, Journal& journal,
                                 MessageBoxPresenter& messages) {
    // Leftover replacement files are cleared before the read, with the current time given to judge
    // their age.
    RemoveStaleReplacements(path, std::time(nullptr));
    switch (ReadSettingsFile(path, settings)) {
        case SettingsReadOutcome::Missing:
            ShowInformation(messages,
                            "Plik ustawień nie istnieje. Utworzono plik z ustawieniami domyślymi.");
            // Here the defaults are written first, so the journal line below is filtered at the
            // default level.
            ReplaceWithDefaults(path, settings, journal);
            journal.Write(kJournalWarnings, "Plik ini nie istnieje. Utworzono domyślny plik ini.");
            return SettingsLoadOutcome::CreatedMissing;
        case SettingsReadOutcome::WrongHeader:
            ShowInformation(
                messages,
                "Plik ustawień jest uszkodzony. Utworzono nowy plik z ustawieniami domyślym.");
            // The error is journalled before the reset, at the level in force before loading; only
            // then are the defaults written.
            journal.Write(kJournalErrors, "Błędny nagłówek pliku ini lub plik uszkodzony.");
            ReplaceWithDefaults(path, settings, journal);
            return SettingsLoadOutcome::WrongHeader;
        case SettingsReadOutcome::Read:
            SetJournalLevel(settings, journal);
            journal.Write(kJournalRoutine, "Poprawnie wczytano plik Test.ini.");
            return SettingsLoadOutcome::Loaded;
        case SettingsReadOutcome::Damaged:
            break;
    }
    // Damaged falls out of the switch to reach this tail, which matches WrongHeader except for the
    // outcome and the journal text.
    ShowInformation(messages,
                    "Plik ustawień jest uszkodzony. Utwórzono nowy plik z ustawieniami domyślym.");
    journal.Write(kJournalErrors, "Uszkodzony plik Test.ini. Błąd odczytu.");
    ReplaceWithDefaults(path, settings, journal);
    return SettingsLoadOutcome::Damaged;
}

void RaiseCopyMethodForStartUp(Settings& settings) {
    // Only memory changes: a trc of 0 or less runs as 1, and the file is not written here.
    if (settings.trc <= 0) {
        settings.trc = 1;
    }
}

bool WriteWholeSettingsFile(const std::string& path, const Settings& settings, Journal& journal,
                            FileSystem& files) {
    TpkXML document;
    TpkXMLNode& ini = IniElement(document);
    bool built = true;
    for (const KeyField& key : kKeyFields) {
        // The short-circuit stops at the first key that cannot be scrambled, and then nothing is
        // written to the file at all.
        built = built && PutStored(ini, key, settings);
    }
    if (!built || !ReplaceFileContents(path, document.SaveToBytes(), files)) {
        journal.Write(kJournalFileOperations, "Problem z zapisem Test.ini.");
        return false;
    }
    journal.Write(kJournalRoutine, "Zapisano nowy plik Test.ini.");
    return true;
}

void ResetSettingsToDefaults(Settings& settings) {
    settings.sct.clear();
    settings.scl.clear();
    settings.al = true;
    settings.fn = false;
    settings.opl = true;
    settings.chl = true;
    settings.woc = false;
    settings.wz = true;
    settings.sk = {95, 85, 75, 50, 30};
    settings.wo = 0;
    settings.dfpz = 2;
    settings.trc = 1;
}

bool StoreWindowMode(const std::string& path, Settings& settings, Journal& journal, int mode,
                     FileSystem& files) {
    // The member changes before the write and stays changed if StoreKey fails. StoreKey takes the
    // value from settings, so this order is required.
    settings.wo = mode;
    if (!StoreKey(path, settings, "wo", files)) {
        journal.Write(kJournalWarnings, kStoreFailed);
        return false;
    }
    journal.Write(kJournalRoutine, "Zmieniono w ini wielkość okna.");
    return true;
}

bool StoreJournalLevel(const std::string& path, Settings& settings, Journal& journal, int level,
                       FileSystem& files) {
    settings.dfpz = level;
    // The journal switches level before the store, so both the failure line and the confirmation
    // line below are filtered at the new level.
    SetJournalLevel(settings, journal);
    if (!StoreKey(path, settings, "dfpz", files)) {
        journal.Write(kJournalWarnings, kStoreFailed);
        return false;
    }
    journal.Write(kJournalWarnings,
                  "Zmieniono poziom zdarzen. Aktualny poziom, to: " + std::to_string(level));
    return true;
}

bool StoreCopyMethod(const std::string& path, Settings& settings, Journal& journal, int method,
                     FileSystem& files) {
    settings.trc = method;
    if (!StoreKey(path, settings, "trc", files)) {
        journal.Write(kJournalWarnings, kStoreFailed);
        return false;
    }
    journal.Write(kJournalWarnings,
                  "Zmieniono tryb kopiowania. Aktualny tryb, to: " + std::to_string(method));
    return true;
}

bool StoreLegendShown(const std::string& path, Settings& settings, Journal& journal, bool shown,
                      FileSystem& files) {
    settings.opl = shown;
    if (!StoreKey(path, settings, "opl", files)) {
        journal.Write(kJournalFileOperations, kStoreFailed);
        return false;
    }
    journal.Write(kJournalRoutine, "Zmieniono widok legendy.");
    return true;
}

std::string SettingsKeyText(const Settings& settings, std::string_view key) {
    const KeyField* field = FindKeyField(key);
    return field == nullptr ? std::string() : FieldText(settings, field->field);
}

bool SettingsValueReadsBack(const Settings& settings, std::string_view key) {
    const KeyField* field = FindKeyField(key);
    if (field == nullptr) {
        return false;
    }
    if (std::holds_alternative<std::array<int, 5> Settings::*>(field->field)) {
        // Thresholds are checked for two digits before the round trip, since a value outside 10 to
        // 99 changes the width of the joined text: {5, 85, 75, 50, 30} joins to "585755030", which
        // splits back as 58, 57, 55, 3, 0.
        for (int threshold : settings.sk) {
            if (threshold < kLowestThreshold || threshold > kHighestThreshold) {
                return false;
            }
        }
    }
    // The value alone goes through a fresh document, its saved bytes and a reload, is read into a
    // default Settings and is turned back into text. A value that changes on its way through
    // Windows-1250, scrambling or the XML form fails the comparison.
    TpkXML written;
    if (!PutStored(IniElement(written), *field, settings)) {
        return false;
    }
    TpkXML reread;
    if (!reread.LoadFromBytes(written.SaveToBytes())) {
        return false;
    }
    Settings back;
    const std::optional<std::string> stored = ReadStored(IniElement(reread), key);
    // For the header the stored text is compared with the header word itself, since FieldText of
    // the header ignores the settings.
    return stored && ReadField(stored, field->field, back) &&
           (std::holds_alternative<HeaderKey>(field->field)
                ? *stored == kSettingsHeader
                : FieldText(back, field->field) == FieldText(settings, field->field));
}

Status ParseSettingsKeyText(Settings& settings, std::string_view key, std::string_view text) {
    const KeyField* field = FindKeyField(key);
    if (field == nullptr) {
        return Error{0, "no setting is named " + std::string(key)};
    }
    if (std::holds_alternative<HeaderKey>(field->field)) {
        return Error{0, "ed is the file's header word, not a setting"};
    }
    Settings parsed = settings;
    // Requiring the parsed value to print back as the given text refuses every non-canonical
    // spelling. For wo, "1" passes but "01", "+1" and "abc" do not; "abc" fails because integers
    // read unreadable text as 0, and "0" differs from "abc". For a flag, "true" reads as false and
    // prints "0".
    const bool readsAsGiven = ReadField(Utf8ToCp1250(text), field->field, parsed) &&
                              FieldText(parsed, field->field) == text;
    // Only a value that passes all three checks reaches settings; a refusal leaves them untouched
    // and names what the key takes.
    if (!readsAsGiven || !WithinAcceptedRange(parsed, field->field) ||
        !SettingsValueReadsBack(parsed, key)) {
        return Error{0, std::string(key) + " takes " + AcceptedTexts(field->field) + ", not \"" +
                            std::string(text) + "\""};
    }
    settings = parsed;
    return Success();
}

Status StoreSettingsKey(const std::string& path, Settings& settings, Journal& journal,
                        std::string_view key, std::string_view text, FileSystem& files) {
    Settings parsed = settings;
    if (Status accepted = ParseSettingsKeyText(parsed, key, text); !accepted) {
        return accepted;
    }
    bool stored = false;
    // These four keys go through their own Store functions, which also journal the change and, for
    // dfpz, set the journal level; each sets only its own member from parsed.
    if (key == "wo") {
        stored = StoreWindowMode(path, settings, journal, parsed.wo, files);
    } else if (key == "dfpz") {
        stored = StoreJournalLevel(path, settings, journal, parsed.dfpz, files);
    } else if (key == "trc") {
        stored = StoreCopyMethod(path, settings, journal, parsed.trc, files);
    } else if (key == "opl") {
        stored = StoreLegendShown(path, settings, journal, parsed.opl, files);
    } else {
        // Any other key is stored with parsed copied in whole, which differs from settings only in
        // that key.
        settings = parsed;
        stored = StoreReadOnlyKey(path, settings, journal, key, files);
    }
    if (!stored) {
        return Error{0, "cannot write " + path};
    }
    return Success();
}

}  // namespace oplix
