/*
 * Reads an XML document from bytes or a file into a node tree whose nodes below the root live in
 * one arena, and writes it back through the XML writer. A load empties the root and resets the
 * arena, picks UTF-16 or Windows-1250 decoding from the first two bytes, and hands the decoded
 * text to the parser.
 */
#include "storage/pkXML.h"

#include <cstdio>
#include <utility>

#include "storage/FileSystem.h"
#include "storage/pkXMLParser.h"
#include "storage/pkXMLText.h"
#include "storage/pkXMLWriter.h"

namespace oplix {
TpkXML::TpkXML()
    : arena_(std::make_unique<TpkXMLArena>()), root_(std::make_unique<TpkXMLNode>(arena_.get())) {
    root_->Closed = true;
}

bool TpkXML::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    failureOffset_ = 0;
    // Only a buffer of no bytes leaves the tree as it was; a one-byte buffer already clears the
    // tree and still gives false.
    if (bytes.empty()) {
        return false;
    }
    root_->Clear();
    root_->CData.clear();
    arena_->Reset();  // the nodes just freed were all that lived there
    if (bytes.size() < 2) {
        return false;
    }
    // FF FE at the start selects UTF-16, and the flag stays set so that SaveToStream writes the
    // document back in the same encoding.
    Unicode = bytes[0] == 0xFF && bytes[1] == 0xFE;
    const XMLParseOutcome outcome = ParseXMLText(DecodeXMLText(bytes, Unicode), *root_);
    if (!outcome.complete) {
        failureOffset_ = Unicode ? 2 + outcome.stopByte : outcome.stopByte / 2;
    }
    return outcome.complete;
}

bool TpkXML::LoadFromFile(const std::string& fileName, const FileSystem& files) {
    const Result<Bytes> bytes = files.ReadFile(fileName);
    // A read error and a failed parse both give false, and the read error itself is not passed on.
    return bytes.ok() && LoadFromBytes(*bytes);
}

Bytes TpkXML::SaveToBytes() const {
    Bytes out;
    SaveToStream(out);
    return out;
}

void TpkXML::SaveToStream(Bytes& out) const {
    WriteXMLDocument(*this, out);
}

Status TpkXML::SaveToFile(const std::string& fileName, FileSystem& files) const {
    const Bytes bytes = SaveToBytes();
    Result<std::unique_ptr<RandomAccessFile>> file =
        files.Open(fileName, FileAccess::WriteCreateTruncate);
    if (!file) {
        return file.error();
    }
    // Close is tried only after a successful write; a failure of either comes back with the file
    // name appended to its message.
    Status written = (*file)->WriteAt(0, bytes);
    if (written) {
        written = (*file)->Close();
    }
    if (!written) {
        return Error{written.error().code, written.error().message + " " + fileName};
    }
    return Success();
}

TpkXMLNode* TpkXML::FindTopNode(std::u16string_view name, bool create, TpkXMLKind kind) {
    return root_->FindChild(name, create, kind);
}

}  // namespace oplix
