/*
 * Runs Journal, the line log, against real files in scratch folders. The tests cover line format
 * and encoding, level filtering, appending after earlier content, short and failed writes, paths
 * that cannot be written, and two writers on one file. A FixedClock pins the time so whole lines
 * can be compared, and tests that compare the date text set TZ and LC_ALL. Failures come from a
 * FailingFileSystem handed to the Journal, from a FIFO whose blocked write a signal interrupts,
 * from a read-only file, and from paths that are folders or lie under a plain file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Journal.h"
#include "failing_file_system.h"
#include "fakes.h"
#include "journal_lines.h"
#include "storage/Cp1250.h"
#include "test_files.h"

namespace oplix {
namespace {

using testing_fakes::ScopedEnvironmentVariable;

using testing_fakes::FixedClock;
using testing_files::FailingFileSystem;
using testing_files::Failure;
using testing_files::JournalMessages;
using testing_files::ReadFileBytes;
using testing_files::ScratchFolder;
using testing_files::WriteFileBytes;

// Copies bytes into a string unchanged, with no recoding, so the Windows-1250 bytes can be
// compared as they are.
std::string TextOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(Journal, LineIsMessageDateAndTimeInWindows1250WithCrLf) {
    // The fixed clock stands at 2025-12-10 09:00:00 UTC. An unknown locale falls back to C.
    for (const char* locale : {"C", "C.UTF-8", "xx_XX.UTF-8"}) {
        SCOPED_TRACE(locale);
        const ScopedEnvironmentVariable zone("TZ", "UTC");
        const ScopedEnvironmentVariable language("LC_ALL", locale);
        ScratchFolder folder;
        const FixedClock clock;
        Journal journal(clock);
        journal.SetFile(folder.File("Dziennik.txt"));
        journal.Write(0, "Uszkodzony plik Test.ini. Błąd odczytu.");
        EXPECT_EQ(
            TextOf(ReadFileBytes(folder.File("Dziennik.txt"))),
            Utf8ToCp1250("Uszkodzony plik Test.ini. Błąd odczytu.") + " - 12/10/25 09:00:00\r\n");
    }
}

TEST(Journal, WritesAMessageOnlyWhenTheLevelReachesIt) {
    // A configured level of 4 lies above the highest message level of 3, so every message is
    // written. Example: level 2 lets through messages 0, 1 and 2.
    for (int configured = 0; configured <= 4; ++configured) {
        SCOPED_TRACE(configured);
        ScratchFolder folder;
        const FixedClock clock;
        Journal journal(clock);
        journal.SetFile(folder.File("Dziennik.txt"));
        journal.SetLevel(configured);
        std::vector<std::string> expected;
        for (int level = 0; level <= 3; ++level) {
            const std::string message = "poziom " + std::to_string(level);
            journal.Write(level, message);
            if (level <= configured) {
                expected.push_back(message);
            }
        }
        EXPECT_EQ(JournalMessages(folder.File("Dziennik.txt")), expected);
    }
}

TEST(Journal, StartsAtLevelZeroAndWritesNothingWithoutAFile) {
    ScratchFolder folder;
    const FixedClock clock;
    Journal journal(clock);
    // A new journal stands at level 0. The write before SetFile is dropped for want of a file, and
    // the level-1 write is dropped by the level.
    EXPECT_EQ(journal.Level(), 0);
    journal.Write(0, "bez pliku");
    journal.Write(1, "za wysoki poziom");
    journal.SetFile(folder.File("Dziennik.txt"));
    journal.Write(0, "z plikiem");
    EXPECT_EQ(JournalMessages(folder.File("Dziennik.txt")), std::vector<std::string>{"z plikiem"});
}

// Earlier content stays as it was; a last line without its end gets one, so that the new line
// is a line of its own.
TEST(Journal, AppendsAfterTheEarlierContentOnALineOfItsOwn) {
    const struct {
        std::string earlier;
        std::string between;
    } cases[] = {
        {"stara linia - 01.01.2020 10:00:00\r\n", ""},
        {"stara linia - 01.01.2020 10:00:00\r\nbez końca linii", "\r\n"},
        {"ucięta w pół końca\r", "\n"},
        {"z końcem linii Uniksa\n", ""},
    };
    // between is what the journal must add before its line. A lone \r gets only the \n that
    // completes it, and a Unix \n already counts as a line end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier);
        ScratchFolder folder;
        const std::string path = folder.File("Dziennik.txt");
        WriteFileBytes(path, BytesOf(c.earlier));
        const FixedClock clock;
        Journal journal(clock);
        journal.SetFile(path);
        journal.Write(0, "nowa");
        const std::string after = TextOf(ReadFileBytes(path));
        EXPECT_TRUE(after.starts_with(c.earlier + c.between + "nowa - ")) << after;
        EXPECT_TRUE(after.ends_with("\r\n"));
    }
}

// A write that takes only part of the line (here a signal while a pipe is full) is followed by
// the rest of it.
TEST(Journal, AShortWriteIsFollowedByTheRestOfTheLine) {
    ScratchFolder folder;
    const std::string path = folder.File("Dziennik.fifo");
    // A FIFO lets the journal's write block once the pipe is full, which a regular file never
    // does.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    struct sigaction wake {};
    wake.sa_handler = [](int) {};
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = 0;  // no restart: the blocked write returns what it wrote so far
    struct sigaction old {};
    ASSERT_EQ(sigaction(SIGUSR1, &wake, &old), 0);

    const std::string message(300000, 'x');  // far more than a pipe holds
    std::string received;
    // The signal must hit this thread, the one blocked in the write, so pthread_kill targets it
    // rather than the whole process.
    const pthread_t writer = pthread_self();
    std::thread reader([&] {
        // Opening a FIFO for reading without O_NONBLOCK waits until a writer opens it.
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the writer is blocked
        pthread_kill(writer, SIGUSR1);
        char buffer[65536];
        // Reads until end of file, which comes only once the journal closes its end.
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(got));
        }
        close(fd);
    });
    const FixedClock clock;
    Journal journal(clock);
    journal.SetFile(path);
    journal.Write(0, message);
    reader.join();
    // Puts back the handler that was in place before the test.
    sigaction(SIGUSR1, &old, nullptr);
    // The line must hold the whole message, so the rest was written after the interrupted part.
    EXPECT_TRUE(received.starts_with(message + " - ")) << received.size();
    EXPECT_TRUE(received.ends_with("\r\n"));
}

// A line that cannot be written, or only half of it, costs that line alone: the lines before it
// stay, and the next line starts on a line of its own.
TEST(Journal, AFailedWriteCostsOnlyItsOwnLine) {
    const ScopedEnvironmentVariable zone("TZ", "UTC");
    const ScopedEnvironmentVariable language("LC_ALL", "C");
    const std::vector<std::string> lines = {"Pierwsza linia - 12/10/25 09:00:00",
                                            "Druga linia - 12/10/25 09:00:00",
                                            "Trzecia linia - 12/10/25 09:00:00"};
    for (const bool shortWrite : {false, true}) {
        // n is raised until a run in which the file system never failed; that run must hold all
        // three lines whole and then ends the loop.
        for (int n = 1;; ++n) {
            SCOPED_TRACE("call " + std::to_string(n) + (shortWrite ? ", half written" : ""));
            ScratchFolder folder;
            const FixedClock clock;
            // Each run builds a fresh folder and journal, so one run's failed line cannot spill
            // into the next.
            FailingFileSystem files(n, shortWrite, Failure::OneCall);
            Journal journal(clock, files);
            journal.SetFile(folder.File("Dziennik.txt"));
            for (const char* message : {"Pierwsza linia", "Druga linia", "Trzecia linia"}) {
                journal.Write(0, message);
            }
            std::string text = TextOf(ReadFileBytes(folder.File("Dziennik.txt")));
            if (!files.Failed()) {
                EXPECT_EQ(text, lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n");
                break;
            }
            // Dropping the final CR LF keeps the split below from producing an empty last piece.
            if (text.ends_with("\r\n")) {
                text.resize(text.size() - 2);
            }
            std::vector<std::string> found;
            // Splits on CR LF; empty text gives no lines. Example: "a\r\nb" gives "a" and "b".
            // After the last piece, start is size + 2, which ends the loop.
            for (std::size_t start = 0; start <= text.size() && !text.empty();) {
                const std::size_t end = std::min(text.find("\r\n", start), text.size());
                found.push_back(text.substr(start, end - start));
                start = end + 2;
            }
            // Every line is whole, except that the failed one may be there in part.
            std::size_t whole = 0;
            std::size_t next = 0;
            // Each line found must be the start of a later expected line, in order. A line may be
            // skipped if it was lost, and a partial line matches but is not counted as whole.
            for (const std::string& line : found) {
                while (next < lines.size() && !lines[next].starts_with(line)) {
                    ++next;
                }
                ASSERT_LT(next, lines.size()) << "a line out of place: " << line;
                whole += line == lines[next] ? 1 : 0;
                ++next;
            }
            // Three lines were written and at most one may suffer, so at least two must be whole.
            EXPECT_GE(whole, 2u) << text;
            // Stops the loop if the file system fails on every run.
            ASSERT_LT(n, 20) << "the journal never writes";
        }
    }
}

TEST(Journal, AJournalThatCannotBeWrittenIsSkippedSilently) {
    ScratchFolder folder;
    WriteFileBytes(folder.File("plik"), BytesOf("zwykły plik"));
    ASSERT_EQ(mkdir(folder.File("folder").c_str(), 0755), 0);
    const FixedClock clock;
    // A folder in place of the file, and a file in place of the folder.
    for (const std::string& path : {folder.File("folder"), folder.File("plik") + "/Dziennik.txt"}) {
        Journal journal(clock);
        journal.SetFile(path);
        journal.Write(0, "nie do zapisania");
    }
    EXPECT_EQ(TextOf(ReadFileBytes(folder.File("plik"))), "zwykły plik");
}

TEST(Journal, AReadOnlyJournalIsLeftAlone) {
    // Root ignores mode bits, so the file would be written and the check would fail.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    ScratchFolder folder;
    const std::string path = folder.File("Dziennik.txt");
    WriteFileBytes(path, BytesOf("stara\r\n"));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const FixedClock clock;
    Journal journal(clock);
    journal.SetFile(path);
    journal.Write(0, "nowa");
    EXPECT_EQ(TextOf(ReadFileBytes(path)), "stara\r\n");
}

TEST(Journal, TwoJournalsOnOneFileLoseNoLine) {
    ScratchFolder folder;
    const std::string path = folder.File("Dziennik.txt");
    constexpr int kLinesEach = 2000;
    const FixedClock clock;
    // Each thread owns its own Journal over the same path, so no object is shared between them.
    auto writeLines = [&](const std::string& name) {
        Journal journal(clock);
        journal.SetFile(path);
        for (int i = 0; i < kLinesEach; ++i) {
            journal.Write(0, name + " " + std::to_string(i));
        }
    };
    std::thread first(writeLines, "pierwszy");
    std::thread second(writeLines, "drugi");
    first.join();
    second.join();
    const std::vector<std::string> messages = JournalMessages(path);
    // Exactly 4000 lines: none lost, and none merged into another.
    ASSERT_EQ(messages.size(), 2u * kLinesEach);
    int next[2] = {0, 0};
    for (const std::string& message : messages) {
        // Each writer's lines stay whole and in its own order.
        const bool isFirst = message.starts_with("pierwszy ");
        const std::string expected =
            (isFirst ? "pierwszy " : "drugi ") + std::to_string(next[isFirst ? 0 : 1]++);
        ASSERT_EQ(message, expected);
    }
}

}  // namespace
}  // namespace oplix
