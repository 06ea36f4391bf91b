// Paths written on Windows found on this computer: the paths table, the share mounts of
// mountinfo and of GVFS, names matched without regard to case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "app/ConfigFiles.h"
#include "app/PathsTable.h"
#include "app/ShareMounts.h"
#include "app/WindowsPathResolver.h"
#include "fakes.h"
#include "journal_lines.h"
#include "test_files.h"

namespace oplix {
namespace {

using testing_fakes::FakeEnvironment;

using testing_fakes::FixedClock;
using testing_files::JournalMessages;
using testing_files::ScratchFolder;
using testing_files::WriteFileBytes;

void WriteText(const std::string& path, std::string_view text) {
    WriteFileBytes(path, Bytes(text.begin(), text.end()));
}

// ConfigFilePaths lists the user's file first, under XDG_CONFIG_HOME or else HOME/.config, then
// one file per entry of XDG_CONFIG_DIRS or else /etc/xdg, each ending in oplix-test/<name>. In the
// "relative folders" case "cfg" is refused, so HOME/.config is used. "rel:/b:" gives only /b: the
// relative entry and the empty trailing entry are dropped, and the default is not added back. With
// neither HOME nor XDG_CONFIG_HOME there is no user file at all.
TEST(ConfigFiles, TheUsersFileComesBeforeTheComputersFollowingTheDesktopsVariables) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::vector<std::string> paths;
    };
    const std::vector<Case> cases = {
        {"defaults",
         {{"HOME", "/home/jan"}},
         {"/home/jan/.config/oplix-test/paths", "/etc/xdg/oplix-test/paths"}},
        {"both variables",
         {{"HOME", "/home/jan"}, {"XDG_CONFIG_HOME", "/k"}, {"XDG_CONFIG_DIRS", "/a:/b"}},
         {"/k/oplix-test/paths", "/a/oplix-test/paths", "/b/oplix-test/paths"}},
        {"relative folders are skipped",
         {{"HOME", "/home/jan"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_CONFIG_DIRS", "rel:/b:"}},
         {"/home/jan/.config/oplix-test/paths", "/b/oplix-test/paths"}},
        {"empty list means the default",
         {{"XDG_CONFIG_DIRS", ""}, {"XDG_CONFIG_HOME", "/k"}},
         {"/k/oplix-test/paths", "/etc/xdg/oplix-test/paths"}},
        {"no home", {}, {"/etc/xdg/oplix-test/paths"}},
    };
    for (const Case& c : cases) {
        // Each case is named in the failure message, so a failing row can be told apart from the
        // others.
        EXPECT_EQ(ConfigFilePaths(FakeEnvironment(c.variables), "paths"), c.paths) << c.name;
    }
}

TEST(PathsTable, LinesSplitAtTheFirstEqualsSignCommentsAndBadLinesSkipped) {
    // The second argument is not parsed; it is stored as tableFile of every mapping, so a resolved
    // path can later name the table it came from.
    const ParsedPathsTable table = ParsePathsTable(
        "# szkoła\n"
        "K:\\Wyniki = /mnt/wyniki\r\n"
        "\n"
        "   \\\\serwer\\testy\t=\t/srv/testy=stare  \n"
        "bez znaku równości\n"
        "  # komentarz po spacjach\n"
        "= /mnt/pusty\n"
        "L: =\n"
        "M:=/mnt/m",
        "/etc/xdg/oplix-test/paths");
    ASSERT_EQ(table.mappings.size(), 3u);
    EXPECT_EQ(table.mappings[0].windowsPrefix, "K:\\Wyniki");
    EXPECT_EQ(table.mappings[0].localFolder, "/mnt/wyniki");
    EXPECT_EQ(table.mappings[1].windowsPrefix, "\\\\serwer\\testy");
    // Only the first '=' splits the line, so later equals signs stay part of the folder.
    EXPECT_EQ(table.mappings[1].localFolder, "/srv/testy=stare");
    EXPECT_EQ(table.mappings[2].windowsPrefix, "M:");
    EXPECT_EQ(table.mappings[2].localFolder, "/mnt/m");
    EXPECT_EQ(table.mappings[2].tableFile, "/etc/xdg/oplix-test/paths");
    EXPECT_EQ(table.unreadableLines, (std::vector<int>{5, 7, 8}));
}

TEST(PathsTable, TablesAreReadInOrderAndTheirBadLinesJournalled) {
    ScratchFolder folder;
    WriteText(folder.File("user"), "K:\\ = /home/jan/k\nzły wiersz\n");
    WriteText(folder.File("system"), "K:\\ = /mnt/k\n");
    const FixedClock clock;
    Journal journal(clock);
    journal.SetFile(folder.File("Dziennik.txt"));
    journal.SetLevel(1);
    const std::vector<PathMapping> mappings =
        LoadPathsTables({folder.File("user"), folder.File("missing"), folder.File("system")},
                        PosixFileSystem(), journal);
    ASSERT_EQ(mappings.size(), 2u);
    EXPECT_EQ(mappings[0].localFolder, "/home/jan/k");
    EXPECT_EQ(mappings[1].localFolder, "/mnt/k");
    EXPECT_EQ(JournalMessages(folder.File("Dziennik.txt")),
              std::vector<std::string>{"Pominięto wiersz 2 tabeli ścieżek " + folder.File("user") +
                                       ": brak postaci ŚCIEŻKA_WINDOWS = FOLDER."});
}

// ParseMountInfo keeps a line only when the filesystem type after " - " is cifs or smb3 and the
// source begins with "//". So ext4, nfs4, a cifs source without slashes and a line too short to
// parse are all dropped. The octal escape \040 is turned back into a space in both the mount point
// and the source.
TEST(ShareMounts, OnlyCifsAndSmbMountsWithTheirEscapesUndone) {
    const std::vector<ShareMount> mounts = ParseMountInfo(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 0:35 / /mnt/wyniki rw,relatime shared:20 - cifs //serwer/wyniki rw,vers=3.0\n"
        "41 22 0:36 / /mnt/szkolne\\040testy rw - smb3 //SERWER/Testy/klasy\\0404 rw\n"
        "42 22 0:37 / /mnt/nfs rw - nfs4 serwer:/eksport rw\n"
        "43 22 0:38 / /mnt/zly rw - cifs serwer-bez-ukosnikow rw\n"
        "zepsuty wiersz\n");
    ASSERT_EQ(mounts.size(), 2u);
    EXPECT_EQ(mounts[0].source, "//serwer/wyniki");
    EXPECT_EQ(mounts[0].mountPoint, "/mnt/wyniki");
    EXPECT_EQ(mounts[1].source, "//SERWER/Testy/klasy 4");
    EXPECT_EQ(mounts[1].mountPoint, "/mnt/szkolne testy");

    // A GVFS folder name starting with smb-share: gives the source //server/share from its server=
    // and share= keys; other keys such as domain and user are ignored. The mount point is the GVFS
    // folder joined with the whole name.
    const std::optional<ShareMount> gvfs =
        ParseGvfsMountName("smb-share:domain=SZKOLA,server=serwer,share=testy,user=jan", "/run/g");
    ASSERT_TRUE(gvfs.has_value());
    EXPECT_EQ(gvfs->source, "//serwer/testy");
    EXPECT_EQ(gvfs->mountPoint,
              "/run/g/smb-share:domain=SZKOLA,server=serwer,share=testy,user=jan");
    // Another scheme, or an smb-share name without share=, yields no mount.
    EXPECT_FALSE(ParseGvfsMountName("sftp:host=serwer", "/run/g").has_value());
    EXPECT_FALSE(ParseGvfsMountName("smb-share:server=serwer", "/run/g").has_value());
}

// A school's layout in a scratch folder: a share mounted by the system, one by the desktop and
// a drive named in the table.
class WindowsPathResolverTest : public ::testing::Test {
protected:
    // mkdir is not recursive, so every parent is listed before its children and the return value
    // is ignored. The mountinfo names //SERWER/Wyniki at mnt/wyniki and the nested share
    // //serwer/wyniki/klasy at mnt/klasy. Their letter case deliberately differs from the paths
    // resolved later.
    void SetUp() override {
        for (const char* folder :
             {"mnt", "mnt/wyniki", "mnt/wyniki/4A", "mnt/klasy", "mnt/klasy/Sprawdziany", "gvfs",
              "gvfs/smb-share:server=inny,share=testy",
              "gvfs/smb-share:server=inny,share=testy/Mat", "k", "k/Wyniki", "k/Wyniki/Klasa 5b"}) {
            mkdir(root_.File(folder).c_str(), 0755);
        }
        // The only file in the GVFS share has mixed case, so that file names, not just folders,
        // must be matched without regard to case.
        WriteText(root_.File("gvfs/smb-share:server=inny,share=testy/Mat/Ułamki.SKT"), "x");
        WriteText(root_.File("mountinfo"),
                  "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                  "40 22 0:35 / " +
                      root_.File("mnt/wyniki") +
                      " rw - cifs //SERWER/Wyniki rw\n"
                      "41 22 0:36 / " +
                      root_.File("mnt/klasy") + " rw - cifs //serwer/wyniki/klasy rw\n");
    }

    // Every source lives in the scratch folder, so the computer's real mounts never affect the
    // result. With the default empty table, only mounts can resolve a path.
    WindowsPathResolver Resolver(std::vector<PathMapping> table = {}) const {
        return WindowsPathResolver({.table = std::move(table),
                                    .mountInfoFile = root_.File("mountinfo"),
                                    .gvfsFolder = root_.File("gvfs")},
                                   PosixFileSystem());
    }

    ScratchFolder root_;
};

// Backslashes or forward slashes, a trailing slash and any letter case all resolve. Existing
// components take the case found on disk ("4a" becomes "4A"). The missing tail "nowa\x.sko" is
// kept as written under the found folder. "Klasy\sprawdziany" goes through the nested share at
// mnt/klasy. "wynikistare" is refused because a share name must end at a separator. A drive with
// no table line and an already local path are not resolved.
TEST_F(WindowsPathResolverTest, SharesDrivesAndNamesAreFoundWithoutRegardToCase) {
    const std::vector<PathMapping> table = {
        {"K:\\", root_.File("k"), "/home/jan/.config/oplix-test/paths"},
        {"\\\\serwer\\stary", root_.File("k/Wyniki"), "/etc/xdg/oplix-test/paths"}};
    const WindowsPathResolver resolver = Resolver(table);
    struct Case {
        std::string path;
        std::string local;  // empty: not resolved
        // Names the mount folder or the table file that produced the match.
        std::string foundBy;
    };
    const std::vector<Case> cases = {
        {"\\\\serwer\\wyniki\\4a", root_.File("mnt/wyniki/4A"),
         "udział zamontowany w " + root_.File("mnt/wyniki")},
        {"//Serwer/WYNIKI/4a/", root_.File("mnt/wyniki/4A"),
         "udział zamontowany w " + root_.File("mnt/wyniki")},
        {"\\\\serwer\\wyniki\\Klasy\\sprawdziany", root_.File("mnt/klasy/Sprawdziany"),
         "udział zamontowany w " + root_.File("mnt/klasy")},
        {"\\\\serwer\\wyniki\\nowa\\x.sko", root_.File("mnt/wyniki/nowa/x.sko"),
         "udział zamontowany w " + root_.File("mnt/wyniki")},
        {"\\\\INNY\\Testy\\mat\\ułamki.skt",
         root_.File("gvfs/smb-share:server=inny,share=testy/Mat/Ułamki.SKT"),
         "udział zamontowany w " + root_.File("gvfs/smb-share:server=inny,share=testy")},
        {"\\\\inny\\testy\\MAT\\UŁAMKI.SKT",
         root_.File("gvfs/smb-share:server=inny,share=testy/Mat/Ułamki.SKT"),
         "udział zamontowany w " + root_.File("gvfs/smb-share:server=inny,share=testy")},
        {"k:\\wyniki\\KLASA 5B", root_.File("k/Wyniki/Klasa 5b"),
         "tabela ścieżek /home/jan/.config/oplix-test/paths"},
        {"\\\\SERWER\\Stary\\klasa 5b", root_.File("k/Wyniki/Klasa 5b"),
         "tabela ścieżek /etc/xdg/oplix-test/paths"},
        {"\\\\serwer\\wynikistare\\4a", "", ""},
        {"\\\\nikt\\nic\\4a", "", ""},
        {"L:\\Wyniki", "", ""},
        {"/home/jan/wyniki", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<ResolvedPath> found = resolver.Resolve(c.path);
        if (c.local.empty()) {
            // gtest evaluates the streamed message only when the expectation fails, which means
            // found holds a value, so the dereference happens only then.
            EXPECT_FALSE(found.has_value()) << c.path << " -> " << found->localPath;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.path;
        EXPECT_EQ(found->localPath, c.local) << c.path;
        EXPECT_EQ(found->foundBy, c.foundBy) << c.path;
    }
}

// Both paths would also match the mounted share, yet both resolve through the table. The first
// path matches the first table line, giving k/x instead of mnt/wyniki/4A/x. The second path
// matches only the second line, and "klasa 5b" takes the on-disk case "Klasa 5b".
TEST_F(WindowsPathResolverTest, TheTableGoesBeforeTheMountsAndItsFirstMatchingLineWins) {
    const WindowsPathResolver resolver =
        Resolver({{"\\\\serwer\\wyniki\\4a", root_.File("k"), "user"},
                  {"\\\\serwer\\wyniki", root_.File("k/Wyniki"), "user"}});
    EXPECT_EQ(resolver.Resolve("\\\\serwer\\wyniki\\4a\\x")->localPath, root_.File("k/x"));
    EXPECT_EQ(resolver.Resolve("\\\\serwer\\wyniki\\klasa 5b")->localPath,
              root_.File("k/Wyniki/Klasa 5b"));
}

// ToLocal returns the resolved path and journals one line naming the Windows path, the local path
// and its source. An unresolved path comes back with its backslashes turned into slashes and no
// journal line. None() has no sources, so it always takes that route.
TEST_F(WindowsPathResolverTest, ToLocalJournalsTheMappingOrKeepsTodaysForm) {
    const FixedClock clock;
    Journal journal(clock);
    journal.SetFile(root_.File("Dziennik.txt"));
    // At level 2 the mapping message is recorded; the two unresolved calls must add nothing.
    journal.SetLevel(2);
    const WindowsPathResolver resolver = Resolver();
    EXPECT_EQ(resolver.ToLocal("\\\\serwer\\wyniki\\4a", journal), root_.File("mnt/wyniki/4A"));
    EXPECT_EQ(resolver.ToLocal("\\\\nikt\\nic\\4a", journal), "//nikt/nic/4a");
    EXPECT_EQ(WindowsPathResolver::None().ToLocal("\\\\serwer\\wyniki\\4a", journal),
              "//serwer/wyniki/4a");
    EXPECT_EQ(JournalMessages(root_.File("Dziennik.txt")),
              std::vector<std::string>{"Ścieżka \\\\serwer\\wyniki\\4a to " +
                                       root_.File("mnt/wyniki/4A") + " (udział zamontowany w " +
                                       root_.File("mnt/wyniki") + ")."});
}

}  // namespace
}  // namespace oplix
