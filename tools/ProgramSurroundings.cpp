/*
 * Gives tool commands a private scratch folder, a journal file, a recorder of message boxes and a
 * fixed random seed, so the program's own code can run outside its usual setting. The constructor
 * makes a unique folder under TMPDIR or /tmp, points the journal at a file in it at the most
 * detailed level and seeds the process random source, and the destructor removes the folder again.
 * ReadTestFile hands these pieces to ReadTest as its context. JournalMessages reads the journal
 * back line by line, and PrintWhatTheProgramSaid writes those lines and the recorded box texts to
 * standard error.
 */
#include "ProgramSurroundings.h"

#include <cstdio>
#include <cstdlib>

#include "ToolFiles.h"
#include "app/CurrentChoice.h"
#include "storage/Cp1250.h"
#include "storage/FilePaths.h"
#include "storage/FileSystem.h"
#include "storage/Random.h"

namespace oplix::tool {
namespace {

constexpr std::uint64_t kFixedSeed = 20240901;
constexpr int kMostDetailedJournalLevel = 3;

std::string MakeScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    // TMPDIR is used only when it is set and absolute (starts with '/'); an unset, empty or
    // relative value falls back to /tmp.
    const std::string folder = base != nullptr && base[0] == '/' ? base : "/tmp";
    const Result<std::string> made =
        PosixFileSystem().CreateUniqueFolder(JoinPath(folder, "oplix-tool-"));
    // When the folder cannot be made, folder_ is empty, and the constructor and destructor test
    // Ready() before touching it.
    return made ? *made : std::string();
}

// A box's text on one line: its line breaks become spaces.
std::string OnOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    // Leading and trailing spaces are trimmed after the conversion, so "\r\nDone\r\n" becomes "
    // Done  " and then "Done"; text of only spaces or breaks gives "".
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

MessageBoxResult RecordedMessages::ShowMessageBox(MessageKind, MessageIcon, std::string_view text) {
    texts.emplace_back(text);
    // Every box counts as closed, and its text is kept in order of appearance for
    // PrintWhatTheProgramSaid.
    return MessageBoxResult::Closed;
}

ProgramSurroundings::ProgramSurroundings() : folder_(MakeScratchFolder()) {
    settings_.sk = {95, 85, 75, 50, 30};
    if (Ready()) {
        journal_.SetFile(ScratchFile("Dziennik.txt"));
    }
    // The level is set even when there is no file to write to.
    journal_.SetLevel(kMostDetailedJournalLevel);
    // A fixed seed makes the program's random choices repeat from one run to the next.
    SeedProcessRandom(kFixedSeed);
}

ProgramSurroundings::~ProgramSurroundings() {
    if (Ready()) {
        RemoveFolderTree(folder_);
    }
}

// An empty name gives folder_ followed by "/", which callers use as the folder's own path.
std::string ProgramSurroundings::ScratchFile(std::string_view name) const {
    return folder_ + "/" + std::string(name);
}

TestReadOutcome ProgramSurroundings::ReadTestFile(const std::string& path, TestDocument& document,
                                                  TVfsPAK& archive) {
    const TestReadContext context{.journal = journal_,
                                  .messages = messages_,
                                  .settings = settings_,
                                  .random = ProcessRandom(),
                                  .mode = StartMode::TestFileAnonymously};
    return ReadTest(path, document, archive, context);
}

std::vector<std::string> ProgramSurroundings::JournalMessages() const {
    std::vector<std::string> messages;
    if (!Ready()) {
        return messages;
    }
    const Result<Bytes> file = PosixFileSystem().ReadFile(ScratchFile("Dziennik.txt"));
    // A missing or unreadable journal gives empty text and so no messages.
    const std::string text = file ? std::string(file->begin(), file->end()) : std::string();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        // Cuts the line at its last " - " ("abc - def" gives "abc"); with no " - ", rfind gives
        // npos and the whole line stays. Empty lines between CRLFs give empty messages.
        messages.push_back(Cp1250ToUtf8(line.substr(0, line.rfind(" - "))));
        // The +2 skips the CRLF; on the last line end is text.size(), so start passes the end and
        // the loop stops.
        start = end + 2;
    }
    return messages;
}

void ProgramSurroundings::PrintWhatTheProgramSaid(const char* command) const {
    for (const std::string& message : JournalMessages()) {
        std::fprintf(stderr, "oplix-tool %s: journal: %s\n", command, message.c_str());
    }
    for (const std::string& text : messages_.texts) {
        std::fprintf(stderr, "oplix-tool %s: message: %s\n", command, OnOneLine(text).c_str());
    }
}

}  // namespace oplix::tool
