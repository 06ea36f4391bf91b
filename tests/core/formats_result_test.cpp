/*
 * Checks how a finished test becomes a result file and is read back. GatherResultRecord turns a
 * TestDocument and a session into a ResultRecord. WriteResult builds the XML, packs it as the
 * single archive member Selo0.xml and reports through a journal and a recording message box. Saved
 * files are reopened through the archive and XML layers apart from the writer, and through
 * ReadResult. The fixture pins the clock, locale and time zone and supplies a documents folder as
 * the fallback. The tests cover field order and encoding, refusal to replace files, fallback
 * naming, injected file-system failures, permissions and refusal of damaged files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/Journal.h"
#include "failing_file_system.h"
#include "fakes.h"
#include "formats/ResultFile.h"
#include "formats/ResultFileReader.h"
#include "formats/TestDocument.h"
#include "journal_lines.h"
#include "storage/Cp1250.h"
#include "storage/DCPbase64.h"
#include "storage/EncodedFields.h"
#include "storage/UPak.h"
#include "storage/Utf.h"
#include "storage/VfsPAK.h"
#include "storage/pkXML.h"
#include "test_files.h"

namespace oplix {
namespace {

using testing_fakes::ScopedEnvironmentVariable;

namespace fs = std::filesystem;
using testing_fakes::FixedClock;
using testing_fakes::RecordingMessageBox;
using testing_files::Failure;
using testing_files::ReadFileBytes;
using testing_files::ScratchFolder;
using testing_files::WriteFileBytes;

// Shown when the chosen folder cannot take the file and the result goes to the documents folder;
// \r breaks the line in the message text.
constexpr std::string_view kFallingBack =
    "Problemy z zapisem pliku wyniku we wskazanym folderze.\rWynik zostanie zapisany w folderze "
    "osobistym.";
// Shown after the fallback as well has failed, when no result was saved anywhere.
constexpr std::string_view kNothingSaved =
    "Nie udało się zapisać wyniku testu.\rZgłoś to nauczycielowi.";

// Two questions of three answers, shown in an order other than the file's. In question 1 the
// pupil chose answer 2, the correct one; in question 2 answer 1, while answer 3 is correct.
TestDocument ThreeAnswerTest() {
    TestDocument test;
    test.answerCount = 3;
    test.testType = 0;
    test.questionCount = 2;
    test.timeLimit = 20;
    test.testName = "Ułamki zwykłe";
    test.author = "Józef Łęcki";
    test.gradingSource = GradingSource::Class;
    // Five percentage thresholds, written as the skl children cel, bdb, db, dst and dp in that
    // order.
    test.thresholds = {95, 85, 70, 50, 35};
    // Display slots for answers 1 to 3, so the pupil sees them in an order unlike the file's; the
    // saved flags must still follow file order.
    const int slots[3] = {3, 1, 2};
    for (int number = 1; number <= 2; ++number) {
        // Questions are numbered from 1 through At, while answers are indexed from 0: answers[1]
        // below is answer 2.
        Question& question = test.At(number);
        question.text = "Pytanie " + std::to_string(number);
        for (int i = 0; i < 3; ++i) {
            question.answers[i].text = "Odpowiedź " + std::to_string(i + 1);
            question.answers[i].displaySlot = slots[i];
        }
    }
    test.At(1).answers[1].isCorrect = true;
    test.At(1).answers[1].isChosen = true;
    test.At(2).answers[2].isCorrect = true;
    test.At(2).answers[0].isChosen = true;
    return test;
}

// A saved result file opened through the archive layer and the XML tree, apart from the writer.
struct SavedResult {
    std::vector<std::string> members;
    // The raw bytes of Selo0.xml; they stay empty when the member is missing, and the load check
    // then fails.
    Bytes xml;
    TpkXML doc;

    // Reads the base64 text of odp/name or odp/name/child, failing the test when the read code is
    // not kFieldOk.
    std::string Field(std::string_view name, std::string_view child = "") {
        int code = -1;
        std::string value = ReadTextField(kFieldBase64, "odp", name, child, "", doc, code);
        EXPECT_EQ(code, kFieldOk) << name << "/" << child;
        return value;
    }
    // Reads without decoding and leaves the code unchecked, for the cd marker that is stored
    // plain.
    std::string Plain(std::string_view name) {
        int code = -1;
        return ReadTextField(kFieldPlain, "odp", name, "", "", doc, code);
    }
    std::string Text() const { return std::string(xml.begin(), xml.end()); }
};

// GetMember's outer Result carries a read error and its inner optional the absence of the member;
// only a present member is copied. The checks use EXPECT, so a damaged file is reported and the
// remaining assertions still run on whatever was read.
SavedResult LoadSaved(const std::string& path) {
    SavedResult saved;
    TVfsPAK archive;
    EXPECT_TRUE(OpenArchiveForReading(path, archive)) << path;
    ListMembers(saved.members, archive);
    Result<std::optional<Bytes>> member = GetMember("Selo0.xml", archive);
    if (member && *member) {
        saved.xml = **member;
    }
    EXPECT_TRUE(saved.doc.LoadFromBytes(saved.xml)) << path;
    return saved;
}

// The opening tags of a written document, in the order they appear.
std::vector<std::string> OpeningTags(const std::string& xml) {
    // The pattern allows no attributes, slashes or '?', so closing tags and any declaration are
    // left out. Digits are allowed so that "pyt1" is captured whole.
    static const std::regex tag("<([A-Za-z0-9]+)>");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator();
         ++it) {
        names.push_back((*it)[1]);
    }
    return names;
}

// With the error_code overload a missing folder gives an empty list instead of throwing. Sorting
// makes comparisons independent of directory order.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ResultFileTest : public ::testing::Test {
protected:
    // The journal lives in its own scratch folder so that it never shows up among the result
    // folders' entries. At level 0 a write straight to the named destination adds no journal line,
    // as the expected journal contents below show.
    ResultFileTest() : journal_(clock_) {
        fs::create_directory(documents_.Path() + "/Dokumenty");
        journal_.SetFile(journalFolder_.File("Dziennik.txt"));
        journal_.SetLevel(0);
    }

    // Named pupil, started at 08:30:15 and ended at 08:57:55; saved at 09:00:00.
    ResultSession Session(StartMode mode = StartMode::PupilAndTestFromLists) const {
        ResultSession session;
        session.startTime = clock_.Now() - 1785;
        session.endTime = clock_.Now() - 125;
        session.mode = mode;
        session.surname = "Wiśniewska";
        session.firstName = "Zofia";
        return session;
    }

    ResultRecord Record(const TestDocument& test, const ResultSession& session) const {
        // Gathering with the fixture's clock fixes the save time at 09:00:00.
        return GatherResultRecord(test, session, clock_);
    }

    // Keeps the whole ResultWrite in last_ for checks on writtenPath. It returns only whether the
    // document was built, which stays true when an existing file is kept and nothing is written.
    bool Write(const std::string& destination, const ResultRecord& record) {
        last_ = WriteResult(destination, record, DocumentsFolder(), journal_, box_);
        return last_.built;
    }
    std::vector<std::string> JournalLines() const {
        return testing_files::JournalMessages(journalFolder_.File("Dziennik.txt"));
    }
    // The journal line expected when an existing file blocks the write.
    static std::string Kept(const std::string& path) {
        return "Zapis wyniku testu. Plik " + path +
               " już istnieje i został zachowany. Nowego wyniku nie zapisano.";
    }
    // The journal line expected when the result lands in the documents folder.
    static std::string WrittenTo(const std::string& path) {
        return "Zapis wyniku testu. Wynik zapisano w pliku " + path + ".";
    }

    std::string DocumentsFolder() const { return documents_.Path() + "/Dokumenty"; }
    // The journal is stored in CP1250, so it is converted before being compared with UTF-8
    // literals.
    std::string JournalText() const {
        const Bytes bytes = ReadFileBytes(journalFolder_.File("Dziennik.txt"));
        return Cp1250ToUtf8(std::string(bytes.begin(), bytes.end()));
    }

    // LC_ALL=C keeps system error texts such as "No such file or directory" in English, and TZ=UTC
    // makes local times equal the clock's. Members are built in declaration order, so both are set
    // before anything else in the fixture.
    ScopedEnvironmentVariable locale_{"LC_ALL", "C"};
    ScopedEnvironmentVariable zone_{"TZ", "UTC"};
    FixedClock clock_;  // 09:00:00
    ScratchFolder folder_;
    ScratchFolder documents_;
    ScratchFolder journalFolder_;
    // Must stay after clock_, which it is constructed from.
    Journal journal_;
    RecordingMessageBox box_;
    ResultWrite last_;
};

TEST_F(ResultFileTest, WritesEveryFieldEncodedInTheFileOrder) {
    const std::string path = folder_.File("Ułamki_Wiśniewska_Zofia.sko");
    // Every write targets a name not yet present, because an existing file is never replaced.
    ASSERT_TRUE(Write(path, Record(ThreeAnswerTest(), Session())));

    SavedResult saved = LoadSaved(path);
    EXPECT_EQ(saved.members, std::vector<std::string>{"Selo0.xml"});
    // The chosen flags go to nrw and the correct ones to nrp, always five characters even for
    // three answers. Question 1 chose and marked answer 2, giving 01000 twice. Question 2 chose
    // answer 1 and marks answer 3 as correct, giving 10000 and 00100. skl/tkk is 2 because grading
    // comes from the class, and cd "tr" marks the fields as encoded.
    EXPECT_EQ(saved.Field("ver"), "Edytor - Ver.4.0");
    EXPECT_EQ(saved.Field("lic"), kBuildIdentification);
    EXPECT_EQ(saved.Field("nmt"), "Ułamki zwykłe");
    EXPECT_EQ(saved.Field("name"), "Józef Łęcki");
    EXPECT_EQ(saved.Field("typ"), "0");
    EXPECT_EQ(saved.Field("ilp"), "2");
    EXPECT_EQ(saved.Field("ilo"), "3");
    EXPECT_EQ(saved.Field("tim"), "20");
    EXPECT_EQ(saved.Field("dts"), "08:30:15");
    EXPECT_EQ(saved.Field("dtk"), "08:57:55");
    EXPECT_EQ(saved.Field("dtz"), "09:00:00");
    EXPECT_EQ(saved.Field("skl", "tkk"), "2");
    EXPECT_EQ(saved.Field("skl", "cel"), "95");
    EXPECT_EQ(saved.Field("skl", "bdb"), "85");
    EXPECT_EQ(saved.Field("skl", "db"), "70");
    EXPECT_EQ(saved.Field("skl", "dst"), "50");
    EXPECT_EQ(saved.Field("skl", "dp"), "35");
    EXPECT_EQ(saved.Field("nzu"), "Wiśniewska");
    EXPECT_EQ(saved.Field("imu"), "Zofia");
    EXPECT_EQ(saved.Field("zwm"), "0");
    // Answers in file order, whatever order the pupil saw them in.
    EXPECT_EQ(saved.Field("pyt1", "nrw"), "01000");
    EXPECT_EQ(saved.Field("pyt1", "nrp"), "01000");
    EXPECT_EQ(saved.Field("pyt2", "nrw"), "10000");
    EXPECT_EQ(saved.Field("pyt2", "nrp"), "00100");
    EXPECT_EQ(saved.Plain("cd"), "tr");

    const std::string text = saved.Text();
    // The document starts directly with its root tag: no byte-order mark and no XML declaration.
    EXPECT_EQ(text.front(), '<') << "no byte-order mark";
    EXPECT_EQ(text.find("<?"), std::string::npos) << "no declaration";
    EXPECT_NE(text.find("<cd>tr</cd>"), std::string::npos);
    // The surname may appear only in encoded form, never as readable text.
    EXPECT_EQ(text.find("Wiśniewska"), std::string::npos) << "names are encoded";
    const std::vector<std::string> order = {
        "odp", "ver", "lic",  "nmt", "name", "typ",  "ilp", "ilo", "tim", "dts",
        "dtk", "dtz", "skl",  "tkk", "cel",  "bdb",  "db",  "dst", "dp",  "nzu",
        "imu", "zwm", "pyt1", "nrw", "nrp",  "pyt2", "nrw", "nrp", "cd"};
    EXPECT_EQ(OpeningTags(text), order);
    EXPECT_EQ(FolderEntries(folder_.Path()),
              std::vector<std::string>{"Ułamki_Wiśniewska_Zofia.sko"});
    EXPECT_TRUE(box_.shown.empty());
}

// All five stored flags are copied whatever answerCount says. The extra correct flag in question 1
// turns nrp into 01001, and the extra choice in question 2 turns nrw into 10010. ResultQuestion
// lists nrw first.
TEST_F(ResultFileTest, GatheringTakesTheStoredFlagsOfAllFiveAnswers) {
    TestDocument test = ThreeAnswerTest();
    test.At(1).answers[4].isCorrect = true;  // unused by a three-answer test, yet stored
    test.At(2).answers[3].isChosen = true;
    const ResultRecord record = Record(test, Session());
    ASSERT_EQ(record.QuestionCount(), 2);
    EXPECT_EQ(record.questions[0], (ResultQuestion{"01000", "01001"}));
    EXPECT_EQ(record.questions[1], (ResultQuestion{"10010", "00100"}));
    EXPECT_EQ(record.gradingSource, 2);
    EXPECT_EQ(record.buildIdentification, kBuildIdentification);
    EXPECT_EQ(record.saveTime, "09:00:00");
}

TEST_F(ResultFileTest, TimesOfDayAreLocalTime) {
    // In POSIX TZ syntax "UTC-2" is two hours ahead of UTC, so 09:00:00 becomes 11:00:00 and the
    // start 08:30:15 becomes 10:30:15. The inner variable takes precedence over the fixture's
    // zone_ for this test.
    ScopedEnvironmentVariable zone("TZ", "UTC-2");  // two hours east of Greenwich
    EXPECT_EQ(LongTimeOfDay(clock_.Now()), "11:00:00");
    EXPECT_EQ(Record(ThreeAnswerTest(), Session()).startTime, "10:30:15");
}

// Only the two modes that name the pupil store the real surname and an imu element. The others
// store a fixed anonymous surname and no imu; reading that absent field is still expected to give
// an empty value.
TEST_F(ResultFileTest, OnlyTheNamedModesRecordThePupilsNames) {
    const struct {
        StartMode mode;
        bool named;
    } cases[] = {{StartMode::None, false},
                 {StartMode::PupilAndTestFromLists, true},
                 {StartMode::TestFromListAnonymously, false},
                 {StartMode::NamedPupilWithTestFile, true},
                 {StartMode::TestFileAnonymously, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The file name comes from the mode's number, so no write meets a file left by an earlier
        // case.
        const std::string path = folder_.File("mode" + std::to_string(static_cast<int>(c.mode)));
        ASSERT_TRUE(Write(path, Record(ThreeAnswerTest(), Session(c.mode))));
        SavedResult saved = LoadSaved(path);
        EXPECT_EQ(saved.Field("nzu"), c.named ? "Wiśniewska" : "Anonimowy użytkownik");
        EXPECT_EQ(saved.Text().find("<imu>") == std::string::npos, !c.named);
        EXPECT_EQ(saved.Field("imu"), c.named ? "Zofia" : "");
    }
}

// With zero questions, ilp is 0, there is no pyt element, and cd comes straight after zwm.
TEST_F(ResultFileTest, TestWithoutQuestionsHasNoPytAndCdFollowsZwm) {
    TestDocument test = ThreeAnswerTest();
    test.questionCount = 0;
    const std::string path = folder_.File("empty.sko");
    ASSERT_TRUE(Write(path, Record(test, Session())));
    SavedResult saved = LoadSaved(path);
    EXPECT_EQ(saved.Field("ilp"), "0");
    EXPECT_EQ(saved.Text().find("pyt"), std::string::npos);
    const std::vector<std::string> tags = OpeningTags(saved.Text());
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(tags[tags.size() - 2], "zwm");
    EXPECT_EQ(tags.back(), "cd");
}

TEST_F(ResultFileTest, EndedByTimeLimitMark) {
    for (bool ended : {true, false}) {
        ResultSession session = Session();
        session.endedByTimeLimit = ended;
        // Separate names are needed because a second write to the same path would be kept rather
        // than replaced.
        const std::string path = folder_.File(ended ? "ended.sko" : "finished.sko");
        ASSERT_TRUE(Write(path, Record(ThreeAnswerTest(), session)));
        EXPECT_EQ(LoadSaved(path).Field("zwm"), ended ? "1" : "0");
    }
}

// A later result with a different end time still reports built, but nothing is written and the
// bytes stay identical.
TEST_F(ResultFileTest, AnExistingFileIsNeverReplaced) {
    const std::string path = folder_.File("wynik.sko");
    ASSERT_TRUE(Write(path, Record(ThreeAnswerTest(), Session())));
    const Bytes first = ReadFileBytes(path);
    clock_.Advance(60);
    ResultSession later = Session();
    later.endTime += 60;
    EXPECT_TRUE(Write(path, Record(ThreeAnswerTest(), later)));
    EXPECT_EQ(ReadFileBytes(path), first);
    EXPECT_TRUE(last_.writtenPath.empty());

    // Nor is a file that is no result at all, nor what a symbolic link points at.
    const Bytes notes = {'n', 'o', 't', 'e', 's'};
    WriteFileBytes(folder_.File("notatki.sko"), notes);
    fs::create_symlink(folder_.File("gone"), folder_.File("link.sko"));
    EXPECT_TRUE(Write(folder_.File("notatki.sko"), Record(ThreeAnswerTest(), later)));
    EXPECT_TRUE(Write(folder_.File("link.sko"), Record(ThreeAnswerTest(), later)));
    EXPECT_EQ(ReadFileBytes(folder_.File("notatki.sko")), notes);
    EXPECT_FALSE(fs::exists(folder_.File("gone")));

    EXPECT_TRUE(box_.shown.empty());
    // The journal says which file was kept instead of the new result.
    EXPECT_EQ(JournalLines(),
              (std::vector<std::string>{Kept(path), Kept(folder_.File("notatki.sko")),
                                        Kept(folder_.File("link.sko"))}));
    EXPECT_EQ(FolderEntries(folder_.Path()),
              (std::vector<std::string>{"link.sko", "notatki.sko", "wynik.sko"}));
}

// The three destinations are a missing folder, a name whose last backslash separates the file
// name, and a folder that is really a regular file. Each case shows one Close/Warning box, writes
// under the base name in the documents folder and journals that path. The class folder ends up
// holding only the blocking file.
TEST_F(ResultFileTest, FolderThatCannotTakeTheFileFallsBackToTheDocumentsFolder) {
    const struct {
        std::string destination;
        std::string fileName;
    } cases[] = {{folder_.File("brak/wynik.sko"), "wynik.sko"},
                 {folder_.File("brak/Klasa 3a\\inny.sko"), "inny.sko"},
                 {folder_.File("plik/trzeci.sko"), "trzeci.sko"}};  // "plik" is a file
    WriteFileBytes(folder_.File("plik"), Bytes{'x'});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        box_.shown.clear();
        ASSERT_TRUE(Write(c.destination, Record(ThreeAnswerTest(), Session())));
        ASSERT_EQ(box_.shown.size(), 1u);
        EXPECT_EQ(box_.shown[0].kind, MessageKind::Close);
        EXPECT_EQ(box_.shown[0].icon, MessageIcon::Warning);
        EXPECT_EQ(box_.shown[0].text, kFallingBack);
        EXPECT_EQ(LoadSaved(DocumentsFolder() + "/" + c.fileName).Field("pyt1", "nrw"), "01000");
        EXPECT_EQ(last_.writtenPath, DocumentsFolder() + "/" + c.fileName);
    }
    EXPECT_EQ(FolderEntries(DocumentsFolder()),
              (std::vector<std::string>{"inny.sko", "trzeci.sko", "wynik.sko"}));
    EXPECT_EQ(FolderEntries(folder_.Path()), std::vector<std::string>{"plik"});
    EXPECT_EQ(JournalLines(),
              (std::vector<std::string>{WrittenTo(DocumentsFolder() + "/wynik.sko"),
                                        WrittenTo(DocumentsFolder() + "/inny.sko"),
                                        WrittenTo(DocumentsFolder() + "/trzeci.sko")}));
}

// The pupil was told his result goes to the documents folder: an earlier result of the same name
// there is kept, and the new one takes the next free name.
TEST_F(ResultFileTest, FallbackKeepsAnEarlierResultAndWritesUnderTheNextFreeName) {
    // The earlier result is written straight to the documents folder as an ordinary destination,
    // so it adds no journal line at level 0.
    const std::string earlier = DocumentsFolder() + "/wynik.sko";
    ASSERT_TRUE(Write(earlier, Record(ThreeAnswerTest(), Session())));
    const Bytes first = ReadFileBytes(earlier);
    TestDocument changed = ThreeAnswerTest();
    // Choosing answer 1 as well makes question 1's chosen flags 11000, so the new files can be
    // told from the earlier one.
    changed.At(1).answers[0].isChosen = true;
    // The first fallback finds wynik.sko taken and uses "(2)"; the second then finds "(2)" taken
    // too and uses "(3)".
    for (const char* expected : {"wynik (2).sko", "wynik (3).sko"}) {
        box_.shown.clear();
        ASSERT_TRUE(Write(folder_.File("brak/wynik.sko"), Record(changed, Session())));
        ASSERT_EQ(box_.shown.size(), 1u);
        EXPECT_EQ(box_.shown[0].text, kFallingBack);
        EXPECT_EQ(last_.writtenPath, DocumentsFolder() + "/" + expected);
        EXPECT_EQ(LoadSaved(last_.writtenPath).Field("pyt1", "nrw"), "11000");
    }
    EXPECT_EQ(ReadFileBytes(earlier), first);
    EXPECT_EQ(FolderEntries(DocumentsFolder()),
              (std::vector<std::string>{"wynik (2).sko", "wynik (3).sko", "wynik.sko"}));
    EXPECT_EQ(JournalLines(),
              (std::vector<std::string>{WrittenTo(DocumentsFolder() + "/wynik (2).sko"),
                                        WrittenTo(DocumentsFolder() + "/wynik (3).sko")}));
}

// Because the documents folder does not exist, the fallback fails as well. The document was still
// built, writtenPath stays empty, and the pupil sees the fallback warning followed by the
// nothing-saved message. The documents folder is not created either.
TEST_F(ResultFileTest, BothPlacesFailingTellsThePupilAndTheJournal) {
    const std::string documents = documents_.File("nie-ma");
    const ResultWrite written =
        WriteResult(folder_.File("brak/wynik.sko"), Record(ThreeAnswerTest(), Session()), documents,
                    journal_, box_);
    EXPECT_TRUE(written.built);
    EXPECT_TRUE(written.writtenPath.empty());
    ASSERT_EQ(box_.shown.size(), 2u);
    EXPECT_EQ(box_.shown[0].text, kFallingBack);
    EXPECT_EQ(box_.shown[1].kind, MessageKind::Close);
    EXPECT_EQ(box_.shown[1].icon, MessageIcon::Warning);
    EXPECT_EQ(box_.shown[1].text, kNothingSaved);
    const std::string line = "Zapis wyniku testu. Nie udało się zapisać pliku " + documents +
                             "/wynik.sko: No such file or directory - ";
    // rfind with position 0 checks that the journal starts with this line. The next check finds
    // the only CRLF at the very end, so everything is on one line.
    EXPECT_EQ(JournalText().rfind(line, 0), 0u) << JournalText();
    EXPECT_EQ(JournalText().find("\r\n"), JournalText().size() - 2) << "one line";
    EXPECT_FALSE(fs::exists(documents));
}

// The result files and other visible names in a folder, with their bytes.
std::map<std::string, Bytes> VisibleFiles(const std::string& folder) {
    std::map<std::string, Bytes> files;
    for (const std::string& name : FolderEntries(folder)) {
        if (!name.starts_with(".")) {
            files[name] = ReadFileBytes(folder + "/" + name);
        }
    }
    return files;
}

// Whichever step of writing fails, and however (the program dying there, the call alone failing,
// half a write, a full disk), the result is whole under its name in the class folder or the
// documents folder and said to be there, or it is nowhere and the pupil is told; a single failed
// call never loses it.
TEST_F(ResultFileTest, AFailureAtAnyStepLeavesAWholeResultOrNone) {
    // The reference bytes come from one clean write of the same record under another name. With
    // the clock fixed, every later successful write must reproduce them exactly.
    const ResultRecord record = Record(ThreeAnswerTest(), Session());
    ASSERT_TRUE(Write(folder_.File("wzor.sko"), record));
    const Bytes whole = ReadFileBytes(folder_.File("wzor.sko"));
    fs::remove(folder_.File("wzor.sko"));
    const std::string inClass = folder_.File("wynik.sko");
    const std::string inDocuments = DocumentsFolder() + "/wynik.sko";

    // True when the result was written.
    const auto writeThrough = [&](testing_files::FailingFileSystem& files) {
        fs::remove(inClass);
        fs::remove(inDocuments);
        box_.shown.clear();
        last_ = WriteResult(inClass, record, DocumentsFolder(), journal_, box_, files);
        EXPECT_TRUE(last_.built);
        const auto expected = [&](const std::string& path) {
            return last_.writtenPath == path ? std::map<std::string, Bytes>{{"wynik.sko", whole}}
                                             : std::map<std::string, Bytes>{};
        };
        EXPECT_EQ(VisibleFiles(folder_.Path()), expected(inClass));
        EXPECT_EQ(VisibleFiles(DocumentsFolder()), expected(inDocuments));
        if (last_.writtenPath.empty()) {
            EXPECT_FALSE(box_.shown.empty());
            EXPECT_EQ(box_.shown.empty() ? "" : box_.shown.back().text, kNothingSaved);
        }
        return !last_.writtenPath.empty();
    };
    // For each failure kind, with and without a half-done write, the n-th file-system call fails
    // for n = 1, 2, and so on. A OneCall failure must never lose the result; a Crash may. The loop
    // stops at the first n the write never reaches, and that run must land in the class folder.
    // The limit of 100 keeps the loop from running forever.
    for (const Failure failure : {Failure::Crash, Failure::OneCall}) {
        for (const bool shortWrite : {false, true}) {
            for (int n = 1;; ++n) {
                SCOPED_TRACE("call " + std::to_string(n) + (shortWrite ? ", half written" : "") +
                             (failure == Failure::Crash ? ", crash" : ""));
                testing_files::FailingFileSystem files(n, shortWrite, failure);
                const bool written = writeThrough(files);
                if (failure == Failure::OneCall) {
                    EXPECT_TRUE(written);
                }
                if (!files.Failed()) {
                    EXPECT_EQ(last_.writtenPath, inClass);
                    break;
                }
                ASSERT_LT(n, 100) << "the result is never written";
            }
        }
    }
    // A disk that fills after 0, 12, 200 or one byte short of the whole file cannot hold the
    // result in either place, so nothing is written. std::ssize gives the signed size that the
    // list needs.
    for (const std::int64_t space : std::vector<std::int64_t>{0, 12, 200, std::ssize(whole) - 1}) {
        SCOPED_TRACE("room for " + std::to_string(space));
        auto files = testing_files::FailingFileSystem::FullAfter(space);
        EXPECT_FALSE(writeThrough(files));
    }
    // The failed attempts journal the file they could not write, with the reason.
    EXPECT_NE(JournalText().find("/Dokumenty/wynik.sko: No space left on device"),
              std::string::npos)
        << JournalText();
}

TEST_F(ResultFileTest, DocumentThatCannotBeBuiltIsNotWritten) {
    TestDocument test = ThreeAnswerTest();
    // The bytes 0xFF 0xFE are not valid UTF-8, so the document cannot be built. Nothing is
    // written, no box is shown, and the journal records the processing error.
    test.author = "\xff\xfe";  // not UTF-8
    EXPECT_FALSE(Write(folder_.File("wynik.sko"), Record(test, Session())));
    EXPECT_EQ(JournalText().rfind("Zapis wyniku testu. Błąd przetwarzania ogólnych danych. - ", 0),
              0u)
        << JournalText();
    EXPECT_TRUE(box_.shown.empty());
    EXPECT_TRUE(FolderEntries(folder_.Path()).empty());
}

TEST_F(ResultFileTest, ResultFileIsReadableAsTheUmaskAllows) {
    // The umask is restored before the assertions, so a failing check cannot leave it set for
    // later tests. With umask 027 the file ends up 0640: group read, nothing for others.
    const mode_t old = umask(027);
    const bool written = Write(folder_.File("wynik.sko"), Record(ThreeAnswerTest(), Session()));
    umask(old);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(stat(folder_.File("wynik.sko").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The second record fills the question count to kMaxQuestions and is anonymous and timed out, with
// a choice on the fifth answer of question 45. The file names differ by question count, so each
// record gets its own file.
TEST_F(ResultFileTest, ReaderGivesBackWhatWasWritten) {
    TestDocument full = ThreeAnswerTest();
    full.questionCount = kMaxQuestions;
    full.At(45).answers[4].isChosen = true;
    ResultSession timedOut = Session(StartMode::TestFileAnonymously);
    timedOut.endedByTimeLimit = true;
    const ResultRecord records[] = {Record(ThreeAnswerTest(), Session()), Record(full, timedOut)};
    for (const ResultRecord& record : records) {
        const std::string path = folder_.File("wynik" + std::to_string(record.QuestionCount()));
        ASSERT_TRUE(Write(path, record));
        Result<ResultRecord> back = ReadResult(path);
        ASSERT_TRUE(back) << back.error().message;
        EXPECT_EQ(*back, record);
    }
}

// A result file holding `xml` as its one member.
std::string PackDocument(const ScratchFolder& folder, const std::string& name, const Bytes& xml,
                         std::string_view member = "Selo0.xml") {
    const std::string path = folder.File(name);
    TVfsPAK archive;
    EXPECT_TRUE(CreateArchiveForWriting(path, archive));
    EXPECT_TRUE(PutMember(member, xml, archive));
    return path;
}

// With cd set to "fa" the reader takes every field as plain text. The fields written here give the
// name Ułamki, thresholds of 7, a time-limit mark of 1 and one question with flags 00100 and
// 00101.
TEST_F(ResultFileTest, ReaderTakesPlainFieldsWhenCdIsNotTr) {
    TpkXML doc;
    int code = kFieldOk;
    WriteTextField(kFieldPlain, "odp", "nmt", "", "", doc, "Ułamki", code);
    for (std::string_view name : {"typ", "ilo", "tim", "zwm"}) {
        WriteTextField(kFieldPlain, "odp", name, "", "", doc, "1", code);
    }
    WriteTextField(kFieldPlain, "odp", "ilp", "", "", doc, "1", code);
    for (std::string_view name : {"tkk", "cel", "bdb", "db", "dst", "dp"}) {
        WriteTextField(kFieldPlain, "odp", "skl", name, "", doc, "7", code);
    }
    WriteTextField(kFieldPlain, "odp", "pyt1", "nrw", "", doc, "00100", code);
    WriteTextField(kFieldPlain, "odp", "pyt1", "nrp", "", doc, "00101", code);
    WriteTextField(kFieldPlain, "odp", "cd", "", "", doc, "fa", code);
    ASSERT_EQ(code, kFieldOk);
    Result<ResultRecord> back = ReadResult(PackDocument(folder_, "plain.sko", doc.SaveToBytes()));
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->testName, "Ułamki");
    EXPECT_EQ(back->thresholds[4], 7);
    EXPECT_TRUE(back->endedByTimeLimit);
    ASSERT_EQ(back->QuestionCount(), 1);
    EXPECT_EQ(back->questions[0], (ResultQuestion{"00100", "00101"}));
}

TEST_F(ResultFileTest, ReaderRefusesDamagedFiles) {
    const Result<Bytes> good = BuildResultDocument(Record(ThreeAnswerTest(), Session()));
    ASSERT_TRUE(good);
    // The good document with one element's stored text replaced.
    const auto tampered = [&](std::u16string_view name, std::u16string_view child,
                              std::u16string text) {
        TpkXML doc;
        EXPECT_TRUE(doc.LoadFromBytes(*good));
        TpkXMLNode* node = doc.FindTopNode(u"odp", false)->FindChild(name, true);
        if (!child.empty()) {
            node = node->FindChild(child, true);
        }
        node->Text = std::move(text);
        return doc.SaveToBytes();
    };
    // Encodes a value the way the writer stores text fields: UTF-8 converted to UTF-16, then
    // EncodeText16.
    const auto encoded = [](std::string_view value) { return EncodeText16(Utf8ToUtf16(value)); };
    const auto text = [](std::string_view value) { return Bytes(value.begin(), value.end()); };
    const struct {
        std::string name;
        Bytes xml;
        std::string_view member;
        std::string_view reason;
    } cases[] = {
        {"other member", *good, "Serr0.xml", "no member Selo0.xml"},
        {"wrong root", text("<tst>\r\n\t<ilp>MAA=</ilp>\r\n</tst>\r\n"), "Selo0.xml", "odp"},
        {"wrong end tag", text("<odp>\r\n\t<ver>a</ilp>\r\n</odp>"), "Selo0.xml", "well-formed"},
        {"lone surrogate", tampered(u"nmt", u"", u"ANg="), "Selo0.xml", "odp/nmt"},
        {"count not a number", tampered(u"ilp", u"", encoded("dwa")), "Selo0.xml", "odp/ilp"},
        {"count too high", tampered(u"ilp", u"", encoded("46")), "Selo0.xml", "odp/ilp"},
        {"count negative", tampered(u"ilp", u"", encoded("-1")), "Selo0.xml", "odp/ilp"},
        {"threshold missing", tampered(u"skl", u"dp", u""), "Selo0.xml", "odp/skl/dp"},
        {"short flags", tampered(u"pyt2", u"nrp", encoded("0010")), "Selo0.xml", "odp/pyt2/nrp"},
        {"flag letter", tampered(u"pyt1", u"nrw", encoded("01x00")), "Selo0.xml", "odp/pyt1/nrw"},
        {"question missing", tampered(u"pyt2", u"nrw", u""), "Selo0.xml", "odp/pyt2/nrw"},
        {"mark 2", tampered(u"zwm", u"", encoded("2")), "Selo0.xml", "odp/zwm"},
        {"plain in encoded", tampered(u"tim", u"", u"20"), "Selo0.xml", "odp/tim"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Result<ResultRecord> read = ReadResult(PackDocument(folder_, "bad.sko", c.xml, c.member));
        ASSERT_FALSE(read);
        EXPECT_NE(read.error().message.find(c.reason), std::string::npos) << read.error().message;
    }

    // An empty file, a non-archive, a missing file and an empty name must all be refused.
    WriteFileBytes(folder_.File("empty.sko"), Bytes{});
    WriteFileBytes(folder_.File("junk.sko"), text("not an archive"));
    for (const std::string name : {"missing.sko", "empty.sko", "junk.sko", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ReadResult(folder_.File(name)));
    }
    // The empty file still has size 0, so a failed read has written nothing.
    EXPECT_EQ(fs::file_size(folder_.File("empty.sko")), 0u) << "reading changes nothing";
}

}  // namespace
}  // namespace oplix
