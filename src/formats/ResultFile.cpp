/*
 * Turns a graded test into a result file and writes it without ever overwriting one.
 * GatherResultRecord copies the test and session into a ResultRecord, with times formatted by
 * LongTimeOfDay, and BuildResultDocument writes its fields through DocumentBuilder into an XML
 * document. WriteResult stores that document as the single member of a PAK archive, placing it
 * through PlaceResultFile: a hidden temporary file in the target folder is written and synced,
 * then linked to the final name only while that name is free. When the destination folder fails,
 * the same document goes to the documents folder under the first free numbered name, and the
 * journal and a message box report what happened.
 */
#include "formats/ResultFile.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/Journal.h"
#include "app/MessageBox.h"
#include "storage/EncodedFields.h"
#include "storage/FilePaths.h"
#include "storage/FileSystem.h"
#include "storage/UPak.h"
#include "storage/Utf.h"
#include "storage/VfsPAK.h"
#include "storage/pkXML.h"

namespace oplix {
namespace {

// Texts for the journal and the message box, used only by WriteResult; kWriteFailed, kKeptBefore
// and kWrittenTo are followed by a path, and kKeptBefore and kKeptAfter wrap the path of the file
// that was kept.
constexpr std::string_view kBuildFailed = "Zapis wyniku testu. Błąd przetwarzania ogólnych danych.";
constexpr std::string_view kWriteFailed = "Zapis wyniku testu. Nie udało się zapisać pliku ";
constexpr std::string_view kFallingBack =
    "Problemy z zapisem pliku wyniku we wskazanym folderze.\rWynik zostanie zapisany w folderze "
    "osobistym.";
constexpr std::string_view kNothingSaved =
    "Nie udało się zapisać wyniku testu.\rZgłoś to nauczycielowi.";
constexpr std::string_view kKeptBefore = "Zapis wyniku testu. Plik ";
constexpr std::string_view kKeptAfter =
    " już istnieje i został zachowany. Nowego wyniku nie zapisano.";
constexpr std::string_view kWrittenTo = "Zapis wyniku testu. Wynik zapisano w pliku ";
// The most names PlaceUnderAFreeName tries: the plain name, then the numbered ones from (2) up to
// (1000).
constexpr int kMostNumberedNames = 1000;

// The user's locale (LANG, LC_ALL, LC_TIME ...), or the C locale when it cannot be made.
class UserLocale {
public:
    // The empty locale name asks for the locale the environment sets; when that fails the C locale
    // is tried, and when both fail locale_ stays null, IsValid is false and callers fall back to
    // the plain C library calls.
    UserLocale() : locale_(newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0))) {
        if (locale_ == static_cast<locale_t>(0)) {
            locale_ = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        }
    }
    // Only a locale that was actually made is freed.
    ~UserLocale() {
        if (IsValid()) {
            freelocale(locale_);
        }
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

    bool IsValid() const { return locale_ != static_cast<locale_t>(0); }
    locale_t Handle() const { return locale_; }

    // The locale's multibyte text as UTF-8: kept when the locale is UTF-8 and the text is well
    // formed, otherwise with '?' for every byte outside ASCII.
    std::string ToUtf8(std::string text) const {
        // Two spellings of UTF-8 are accepted; any other codeset, or no valid locale, takes the
        // ASCII path below.
        const char* codeset = IsValid() ? nl_langinfo_l(CODESET, locale_) : nullptr;
        const bool utf8 = codeset != nullptr &&
                          (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
        // The round trip through UTF-16 is the well-formedness test: text it changes is not kept
        // as it stands.
        if (utf8 && Utf16ToUtf8(Utf8ToUtf16(text)) == text) {
            return text;
        }
        // Each byte from 0x80 up becomes its own '?', so a character of several bytes becomes
        // several '?' marks.
        for (char& ch : text) {
            if (static_cast<unsigned char>(ch) >= 0x80) {
                ch = '?';
            }
        }
        return text;
    }

private:
    locale_t locale_;
};

// The system's words for the error, in the user's language; the error's own text without a code.
std::string ErrorReason(const Error& error) {
    // A code of 0 means the error carries no errno, so its own message is the only text there is.
    if (error.code == 0) {
        return error.message;
    }
    const UserLocale locale;
    // strerror_l gives the text in the user's language and codeset, which is why the result goes
    // through ToUtf8; a null text falls back to the error's message.
    const char* reason =
        locale.IsValid() ? strerror_l(error.code, locale.Handle()) : std::strerror(error.code);
    return locale.ToUtf8(reason != nullptr ? reason : error.message);
}

// One character per answer in answer order, '1' where the member named by flag is true: answers
// chosen, not chosen, chosen give "101".
std::string FlagsOf(const Question& question, bool Answer::*flag) {
    std::string flags;
    for (const Answer& answer : question.answers) {
        flags.push_back(answer.*flag ? '1' : '0');
    }
    return flags;
}

// Writes the fields in the order they appear in the file: each path creates its elements.
class DocumentBuilder {
public:
    // Every field goes under the root element odp, base64-encoded unless written through Plain;
    // the one-name forms write a child of odp and the two-name forms a grandchild.
    void Text(std::string_view name, std::string_view value) {
        WriteTextField(kFieldBase64, "odp", name, "", "", doc_, value, code_);
    }
    void Int(std::string_view name, int value) {
        WriteIntField(kFieldBase64, "odp", name, "", "", doc_, value, code_);
    }
    void Int(std::string_view parent, std::string_view name, int value) {
        WriteIntField(kFieldBase64, "odp", parent, name, "", doc_, value, code_);
    }
    void Text(std::string_view parent, std::string_view name, std::string_view value) {
        WriteTextField(kFieldBase64, "odp", parent, name, "", doc_, value, code_);
    }
    void Plain(std::string_view name, std::string_view value) {
        WriteTextField(kFieldPlain, "odp", name, "", "", doc_, value, code_);
    }

    // All writes pass the same code_; Failed is true when it holds anything other than kFieldOk
    // after them.
    bool Failed() const { return code_ != kFieldOk; }
    Bytes Save() const { return doc_.SaveToBytes(); }

private:
    TpkXML doc_;  // 8-bit, no declaration: the defaults of a new document
    int code_ = kFieldOk;
};

// The folder a file is created in: what precedes the last '/'.
std::string FolderOf(const std::string& path) {
    // Examples: "/a/b.sko" gives "/a", "/b.sko" gives "/", and "b.sko" with no slash gives ".",
    // the current folder.
    const std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return ".";
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

// A new file under a name of its own in the folder, removed again when the object goes.
class TemporaryFile {
public:
    explicit TemporaryFile(FileSystem& files) : files_(files) {}
    // path_ is set only after this object created its file, so the destructor removes nothing it
    // did not make, on success and failure alike.
    ~TemporaryFile() {
        if (!path_.empty()) {
            (void)files_.Remove(path_);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Fails with the error of the creation; a name taken by someone else is skipped.
    Status Create(const std::string& folder) {
        // The counter is shared by every TemporaryFile in the process and the process id separates
        // processes; a name that still clashes fails with EEXIST and the next number is tried, at
        // most 100 times. The leading dot hides the file from usual listings.
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = ".oplix-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(counter.fetch_add(1)) + ".tmp";
            const std::string path = JoinPath(folder, name);
            Result<std::unique_ptr<WritableFile>> created = files_.CreateNewFile(path);
            if (created) {
                path_ = path;
                // The file is closed at once and WriteArchive reopens it by path; if closing
                // fails, path_ is already set, so the file is still removed.
                return (*created)->Close();
            }
            if (created.error().code != EEXIST) {
                return created.error();
            }
        }
        return Error{EEXIST, "no free temporary name in " + folder};
    }

    const std::string& Path() const { return path_; }

private:
    FileSystem& files_;
    std::string path_;
};

// The archive is on the disk, not only written, before it gets its final name.
Status WriteArchive(const std::string& path, const Bytes& document, FileSystem& files) {
    // Close is reached after any failure once the archive exists; Sync runs only when the member
    // was put, and the first failure is what returns.
    TVfsPAK archive(files);
    if (Result<bool> created = archive.Open(path, PakOpenMode::Create); !created) {
        return created.error();
    }
    Status done = PutMember(kResultMemberName, document, archive);
    if (done) {
        done = archive.Sync();
    }
    archive.Close();
    return done;
}

enum class Placement {
    Written,
    Kept,  // a file of that name was there first
};

// The file gets its name only when that name is free, atomically; the new name survives a crash
// only once its folder is on the disk too. Failing there loses nothing that is not already lost,
// so it is not reported.
Result<Placement> PlaceResultFile(const std::string& path, const Bytes& document,
                                  FileSystem& files) {
    // A name already taken is reported as Kept before any temporary file is made.
    if (files.StatEntry(path)) {
        return Placement::Kept;
    }
    const std::string folder = FolderOf(path);
    TemporaryFile temporary(files);
    if (Status created = temporary.Create(folder); !created) {
        return created.error();
    }
    if (Status written = WriteArchive(temporary.Path(), document, files); !written) {
        return written.error();
    }
    // EEXIST here means the name was taken after the check above, and that file is kept as well
    // instead of being replaced.
    if (Status linked = files.LinkWithoutReplacing(temporary.Path(), path); !linked) {
        if (linked.error().code == EEXIST) {
            return Placement::Kept;
        }
        return linked.error();
    }
    (void)files.SyncFolder(folder);
    return Placement::Written;
}

// "NAME.sko", then "NAME (2).sko", "NAME (3).sko", ...: the pupil was told his result goes to
// this folder, so a name already taken there moves it on to the next one, never over a file.
std::string NumberedName(const std::string& path, int number) {
    // Number 1 is the plain name. Otherwise the number goes before the last dot of the file name
    // part: for a name part Jan.sko, number 3 gives Jan (3).sko; with no dot, or a dot only in a
    // folder name, the number goes at the end.
    if (number == 1) {
        return path;
    }
    const std::size_t nameStart = path.size() - FileNamePart(path).size();
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) {
        dot = path.size();
    }
    return path.substr(0, dot) + " (" + std::to_string(number) + ")" + path.substr(dot);
}

Result<std::string> PlaceUnderAFreeName(const std::string& path, const Bytes& document,
                                        FileSystem& files) {
    // Kept moves on to the next number, any other failure ends the search at once, and once all
    // 1000 names are taken the result is an EEXIST error.
    for (int number = 1; number <= kMostNumberedNames; ++number) {
        const std::string candidate = NumberedName(path, number);
        const Result<Placement> placed = PlaceResultFile(candidate, document, files);
        if (!placed) {
            return placed.error();
        }
        if (*placed == Placement::Written) {
            return candidate;
        }
    }
    return Error{EEXIST, "no free name for " + path};
}

}  // namespace

// localtime_r applies the local time zone; strftime returns 0 when the text does not fit in 128
// bytes, which gives an empty string.
std::string LongTimeOfDay(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    const UserLocale locale;
    char buffer[128];
    const std::size_t length =
        locale.IsValid() ? strftime_l(buffer, sizeof buffer, "%X", &local, locale.Handle())
                         : std::strftime(buffer, sizeof buffer, "%X", &local);
    return locale.ToUtf8(std::string(buffer, length));
}

// Anonymous modes record kAnonymousSurname and leave firstName empty. The question count is
// clamped to 0 through kMaxQuestions and questions are taken by number from 1, so a count of 3
// records test.At(1) to test.At(3).
ResultRecord GatherResultRecord(const TestDocument& test, const ResultSession& session,
                                const Clock& clock) {
    ResultRecord record;
    record.buildIdentification = std::string(kBuildIdentification);
    record.testName = test.testName;
    record.author = test.author;
    record.testType = test.testType;
    record.answerCount = test.answerCount;
    record.timeLimit = test.timeLimit;
    record.startTime = LongTimeOfDay(session.startTime);
    record.endTime = LongTimeOfDay(session.endTime);
    // The save time is the clock's present moment, not the session's end.
    record.saveTime = LongTimeOfDay(clock.Now());
    record.gradingSource = static_cast<int>(test.gradingSource);
    record.thresholds = test.thresholds;
    if (IsNamedMode(session.mode)) {
        record.surname = session.surname;
        record.firstName = session.firstName;
    } else {
        record.surname = std::string(kAnonymousSurname);
    }
    record.endedByTimeLimit = session.endedByTimeLimit;
    const int questionCount = std::clamp(test.questionCount, 0, kMaxQuestions);
    for (int number = 1; number <= questionCount; ++number) {
        const Question& question = test.At(number);
        record.questions.push_back(
            {FlagsOf(question, &Answer::isChosen), FlagsOf(question, &Answer::isCorrect)});
    }
    return record;
}

// Fields follow the file's order: the header, tkk and then the thresholds under skl, the pupil,
// zwm as "1" or "0", then pyt1, pyt2 and so on, each holding nrw (chosen) and nrp (correct) flags.
// cd is written last and plain; ReadResultDocument reads it unencoded to decide that every other
// field is base64.
Result<Bytes> BuildResultDocument(const ResultRecord& record) {
    static constexpr std::string_view kThresholdNames[] = {"cel", "bdb", "db", "dst", "dp"};
    DocumentBuilder builder;
    builder.Text("ver", record.formatVersion);
    builder.Text("lic", record.buildIdentification);
    builder.Text("nmt", record.testName);
    builder.Text("name", record.author);
    builder.Int("typ", record.testType);
    builder.Int("ilp", record.QuestionCount());
    builder.Int("ilo", record.answerCount);
    builder.Int("tim", record.timeLimit);
    builder.Text("dts", record.startTime);
    builder.Text("dtk", record.endTime);
    builder.Text("dtz", record.saveTime);
    builder.Int("skl", "tkk", record.gradingSource);
    for (std::size_t i = 0; i < record.thresholds.size(); ++i) {
        builder.Int("skl", kThresholdNames[i], record.thresholds[i]);
    }
    builder.Text("nzu", record.surname);
    builder.Text("imu", record.firstName);
    builder.Text("zwm", record.endedByTimeLimit ? "1" : "0");
    for (int number = 1; number <= record.QuestionCount(); ++number) {
        const ResultQuestion& question = record.questions[static_cast<std::size_t>(number - 1)];
        const std::string element = "pyt" + std::to_string(number);
        builder.Text(element, "nrw", question.chosenFlags);
        builder.Text(element, "nrp", question.correctFlags);
    }
    builder.Plain("cd", "tr");
    // Failure is checked once after all writes; any field that failed makes the whole document an
    // EINVAL error.
    if (builder.Failed()) {
        return Error{EINVAL, "a field of the result cannot be written"};
    }
    return builder.Save();
}

ResultWrite WriteResult(const std::string& destination, const ResultRecord& record,
                        const std::string& documentsFolder, Journal& journal,
                        MessageBoxPresenter& box, FileSystem& files) {
    // A document that cannot be built is journalled and returns built false, and no file is
    // attempted.
    const Result<Bytes> document = BuildResultDocument(record);
    if (!document) {
        journal.Write(kJournalErrors, kBuildFailed);
        return {};
    }
    const Result<Placement> placed = PlaceResultFile(destination, *document, files);
    if (placed && *placed == Placement::Written) {
        return {.built = true, .writtenPath = destination};
    }
    // Kept is not a fault of the folder: the existing file stays, only the journal hears of it,
    // and no fallback is tried.
    if (placed) {
        journal.Write(kJournalErrors,
                      std::string(kKeptBefore) + destination + std::string(kKeptAfter));
        return {.built = true, .writtenPath = {}};
    }
    // Only an error from the destination reaches here: the box warns, and the same document goes
    // to the documents folder under the destination's file name, numbered when that is taken.
    box.ShowMessageBox(MessageKind::Close, MessageIcon::Warning, kFallingBack);
    const std::string fallback = JoinPath(documentsFolder, FileNamePart(destination));
    const Result<std::string> written = PlaceUnderAFreeName(fallback, *document, files);
    // When that fails too, built stays true but writtenPath is empty, and the journal gets the
    // reason through ErrorReason in the user's language.
    if (!written) {
        box.ShowMessageBox(MessageKind::Close, MessageIcon::Warning, kNothingSaved);
        journal.Write(kJournalErrors,
                      std::string(kWriteFailed) + fallback + ": " + ErrorReason(written.error()));
        return {.built = true, .writtenPath = {}};
    }
    journal.Write(kJournalErrors, std::string(kWrittenTo) + *written + ".");
    return {.built = true, .writtenPath = *written};
}

}  // namespace oplix
