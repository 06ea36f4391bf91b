/*
 * Reads a result file back into a ResultRecord, checking every field. ReadResult accepts only a
 * non-empty regular file that opens as a PAK archive holding the result member, and hands that
 * member's bytes to ReadResultDocument. That function parses the XML, requires a root odp, reads
 * cd unencoded to choose between base64 and plain fields, then reads the header and the questions
 * through one FieldReader, whose first failure becomes the returned error.
 */
#include "formats/ResultFileReader.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "formats/TestDocument.h"
#include "storage/EncodedFields.h"
#include "storage/FileSystem.h"
#include "storage/UPak.h"
#include "storage/VfsPAK.h"
#include "storage/pkXML.h"

namespace oplix {
namespace {

// Every content fault is EINVAL with the "damaged result: " prefix, which sets it apart from the
// errno errors of opening and reading.
Error Damaged(std::string what) {
    return Error{EINVAL, "damaged result: " + std::move(what)};
}

// Exactly five characters, each '0' or '1': "01001" passes, "0100" and "01201" fail.
bool IsFlagString(const std::string& flags) {
    return flags.size() == 5 && flags.find_first_not_of("01") == std::string::npos;
}

// Reads fields below the root odp; the first failure is kept and later reads return defaults.
class FieldReader {
public:
    FieldReader(TpkXML& doc, int mode) : doc_(doc), mode_(mode) {}

    // Once error_ is set, reads return "" or 0 without touching the document, so callers can read
    // every field in a row and check Failure once at the end.
    std::string Text(std::string_view name, std::string_view child = "") {
        if (error_) {
            return {};
        }
        int code = kFieldOk;
        std::string value = ReadTextField(mode_, "odp", name, child, "", doc_, code);
        if (code != kFieldOk) {
            Fail(name, child, "cannot be decoded");
        }
        return value;
    }

    int Int(std::string_view name, std::string_view child = "") {
        if (error_) {
            return 0;
        }
        int code = kFieldOk;
        const int value = ReadIntField(mode_, "odp", name, child, "", doc_, code);
        if (code != kFieldOk) {
            Fail(name, child,
                 code == kFieldNotAnInteger ? "is not an integer" : "cannot be decoded");
        }
        return value;
    }

    std::string Flags(std::string_view name, std::string_view child) {
        std::string flags = Text(name, child);
        // The flag shape is checked only when the text itself decoded, so a decoding failure keeps
        // its own reason.
        if (!error_ && !IsFlagString(flags)) {
            Fail(name, child, "is not five flags 0 or 1");
        }
        return flags;
    }

    // Only the first failure is kept, and its path names the element: pyt3 with nrw gives
    // "odp/pyt3/nrw is not five flags 0 or 1".
    void Fail(std::string_view name, std::string_view child, std::string_view why) {
        if (!error_) {
            std::string path = "odp/" + std::string(name);
            if (!child.empty()) {
                path += "/" + std::string(child);
            }
            error_ = Damaged(path + " " + std::string(why));
        }
    }

    const std::optional<Error>& Failure() const { return error_; }

private:
    TpkXML& doc_;
    int mode_;
    std::optional<Error> error_;
};

void ReadHeader(FieldReader& fields, ResultRecord& record) {
    record.formatVersion = fields.Text("ver");
    record.buildIdentification = fields.Text("lic");
    record.testName = fields.Text("nmt");
    record.author = fields.Text("name");
    record.testType = fields.Int("typ");
    record.answerCount = fields.Int("ilo");
    record.timeLimit = fields.Int("tim");
    record.startTime = fields.Text("dts");
    record.endTime = fields.Text("dtk");
    record.saveTime = fields.Text("dtz");
    record.gradingSource = fields.Int("skl", "tkk");
    static constexpr std::string_view kThresholdNames[] = {"cel", "bdb", "db", "dst", "dp"};
    for (std::size_t i = 0; i < record.thresholds.size(); ++i) {
        record.thresholds[i] = fields.Int("skl", kThresholdNames[i]);
    }
    record.surname = fields.Text("nzu");
    record.firstName = fields.Text("imu");
    const std::string endedByTimeLimit = fields.Text("zwm");
    // zwm must be exactly "0" or "1"; after an earlier failure it reads as "" and this Fail call
    // is ignored.
    if (endedByTimeLimit != "0" && endedByTimeLimit != "1") {
        fields.Fail("zwm", "", "is neither 0 nor 1");
    }
    record.endedByTimeLimit = endedByTimeLimit == "1";
}

void ReadQuestions(FieldReader& fields, ResultRecord& record) {
    // ilp is read after the header, so a header failure makes it 0 and no question is read; a
    // count outside 0 through kMaxQuestions stops before any pyt element.
    const int questionCount = fields.Int("ilp");
    if (questionCount < 0 || questionCount > kMaxQuestions) {
        fields.Fail("ilp", "", "is outside 0 to " + std::to_string(kMaxQuestions));
        return;
    }
    // The loop stops at the first bad question; the record is then dropped, since
    // ReadResultDocument returns the failure instead.
    for (int number = 1; number <= questionCount && !fields.Failure(); ++number) {
        const std::string element = "pyt" + std::to_string(number);
        ResultQuestion question;
        question.chosenFlags = fields.Flags(element, "nrw");
        question.correctFlags = fields.Flags(element, "nrp");
        record.questions.push_back(std::move(question));
    }
}

}  // namespace

Result<ResultRecord> ReadResultDocument(std::span<const std::uint8_t> document) {
    TpkXML doc;
    if (!doc.LoadFromBytes(document)) {
        return Damaged("Selo0.xml is not well-formed XML (stops at byte " +
                       std::to_string(doc.FailureOffset()) + ")");
    }
    const TpkXMLNode* root = doc.FindTopNode(u"odp", false);
    if (root == nullptr || root->Kind != TpkXMLKind::Element) {
        return Damaged("Selo0.xml has no root element odp");
    }
    int code = kFieldOk;
    // cd is always read unencoded; any value other than "tr", an absent cd included, makes every
    // other field read as plain text, and the code of this read is not checked.
    const bool encoded = ReadTextField(kFieldPlain, "odp", "cd", "", "", doc, code) == "tr";
    FieldReader fields(doc, encoded ? kFieldBase64 : kFieldPlain);
    ResultRecord record;
    ReadHeader(fields, record);
    ReadQuestions(fields, record);
    if (fields.Failure()) {
        return *fields.Failure();
    }
    return record;
}

Result<ResultRecord> ReadResult(const std::string& path) {
    // Only regular files: a pipe or device could block, and opening an empty file for reading
    // would give it an archive header.
    const Result<FileStatus> info = PosixFileSystem().Stat(path);
    if (!info) {
        return Error{info.error().code,
                     "cannot open " + path + ": " + std::strerror(info.error().code)};
    }
    if (!info->isRegular) {
        return Error{EINVAL, path + " is not a regular file"};
    }
    if (info->size == 0) {
        return Error{EINVAL, path + " is empty"};
    }
    TVfsPAK archive;
    Result<bool> opened = archive.Open(path, PakOpenMode::Read);
    if (!opened) {
        return opened.error();
    }
    // Open succeeding with false means the file was read but is not an archive, which is kept
    // apart from an I/O error.
    if (!*opened) {
        return Error{EINVAL, path + " is not a PACK archive"};
    }
    Result<std::optional<Bytes>> member = GetMember(kResultMemberName, archive);
    if (!member) {
        return member.error();
    }
    // A missing member gives ENOENT, unlike the EINVAL of damaged content.
    if (!*member) {
        return Error{ENOENT, path + " has no member " + std::string(kResultMemberName)};
    }
    return ReadResultDocument(**member);
}

}  // namespace oplix
