/*
 * Checks ComputeLocations and its helpers against a FakeEnvironment and scratch folders. The tests
 * cover data files under the XDG data folder, where shipped files and help are found, how the
 * documents folder is chosen, data folder creation, the default list search, the running program's
 * own path, and turning backslash paths into local ones. Most tests build a home inside a
 * ScratchFolder, so what ComputeLocations finds on disk is only what the test made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <string_view>

#include "app/Locations.h"
#include "fakes.h"
#include "test_files.h"

namespace oplix {
namespace {

using testing_fakes::FakeEnvironment;

using testing_files::ScratchFolder;
using testing_files::WriteFileBytes;

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// stat follows links; the result is true only for an existing folder.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes any missing parents too; a folder that already exists is no error.
void MakeFolders(const std::string& path) {
    std::filesystem::create_directories(path);
}

TEST(Locations, DataFilesLieBelowTheXdgDataFolder) {
    const struct {
        std::map<std::string, std::string> environment;
        std::string applicationData;
    } cases[] = {
        {{{"HOME", "/home/ala"}}, "/home/ala/.local/share"},
        {{{"HOME", "/home/ala"}, {"XDG_DATA_HOME", "/srv/dane/"}}, "/srv/dane"},
        // XDG ignores a relative or empty value.
        {{{"HOME", "/home/ala"}, {"XDG_DATA_HOME", "dane"}}, "/home/ala/.local/share"},
        {{{"HOME", "/home/ala"}, {"XDG_DATA_HOME", ""}}, "/home/ala/.local/share"},
    };
    // The second case shows a trailing slash being dropped: "/srv/dane/" gives "/srv/dane".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.applicationData);
        const Locations locations =
            ComputeLocations("/opt/oplix/oplix-test", FakeEnvironment(c.environment));
        const std::string data = c.applicationData + "/Pelmar/Oplix/Test";
        EXPECT_EQ(locations.applicationDataFolder, c.applicationData);
        EXPECT_EQ(locations.dataFolder, data);
        EXPECT_EQ(locations.tempFolder, data + "/Temp");
        EXPECT_EQ(locations.settingsFile, data + "/Test.ini");
        EXPECT_EQ(locations.journalFile, data + "/Dziennik.txt");
        EXPECT_EQ(locations.interruptedWorkFile, data + "/Przerwany.dat");
    }
}

TEST(Locations, ShippedFilesLieBesideTheProgramOrInTheInstalledShareFolder) {
    ScratchFolder root;
    MakeFolders(root.File("bin"));
    const EnvironmentLookup environment = FakeEnvironment({{"HOME", root.Path()}});

    // With no share folder present, shipped files are taken from beside the program. Folder paths
    // end with a slash.
    Locations locations = ComputeLocations(root.File("bin/oplix-test"), environment);
    EXPECT_EQ(locations.programFolder, root.File("bin/"));
    EXPECT_EQ(locations.shippedFolder, root.File("bin/"));
    EXPECT_EQ(locations.helpFile, root.File("bin/Pomoc/index.htm"));

    // Once the share folder next to bin exists, it is used for shipped files and help, while
    // programFolder stays bin.
    MakeFolders(root.File("share/oplix-test"));
    locations = ComputeLocations(root.File("bin/oplix-test"), environment);
    EXPECT_EQ(locations.programFolder, root.File("bin/"));
    EXPECT_EQ(locations.shippedFolder, root.File("share/oplix-test/"));
    EXPECT_EQ(locations.helpFile, root.File("share/oplix-test/Pomoc/index.htm"));
}

TEST(Locations, DocumentsFolderComesFromUserDirsThenDocumentsThenHome) {
    ScratchFolder home;
    const auto documents = [&](std::map<std::string, std::string> extra = {}) {
        extra["HOME"] = home.Path();
        return ComputeLocations("/usr/bin/oplix-test", FakeEnvironment(extra)).documentsFolder;
    };
    // With no Documents folder and no user-dirs file, the home folder itself is used.
    EXPECT_EQ(documents(), home.Path());

    MakeFolders(home.File("Documents"));
    EXPECT_EQ(documents(), home.File("Documents"));

    MakeFolders(home.File(".config"));
    WriteFileBytes(home.File(".config/user-dirs.dirs"),
                   BytesOf("# XDG_DOCUMENTS_DIR=\"/komentarz\"\n"
                           "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n"
                           "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty szkolne/\"\n"));
    // The commented line is ignored, $HOME is expanded and the trailing slash is dropped.
    EXPECT_EQ(documents(), home.File("Dokumenty szkolne"));

    // Another configuration folder, an absolute value, escapes, and the last line winning.
    MakeFolders(home.File("konfiguracja"));
    WriteFileBytes(home.File("konfiguracja/user-dirs.dirs"),
                   BytesOf("XDG_DOCUMENTS_DIR=\"$HOME/pierwszy\"\n"
                           "  XDG_DOCUMENTS_DIR = \"/srv/\\\"prace\\\"\"\n"
                           "XDG_DOCUMENTS_DIR=\"wzgledny\"\n"));
    // XDG_CONFIG_HOME moves the file. Spaces around the equals sign are allowed and escaped quotes
    // are unescaped. The relative last value is ignored, so the absolute one before it wins.
    EXPECT_EQ(documents({{"XDG_CONFIG_HOME", home.File("konfiguracja")}}), "/srv/\"prace\"");
}

TEST(Locations, CreatesTheFourDataFoldersOnAFreshAccount) {
    ScratchFolder home;
    const Locations locations =
        ComputeLocations("/usr/bin/oplix-test", FakeEnvironment({{"HOME", home.Path()}}));
    // A fresh account has no .local yet; CreateDataFolders must make every level down to Temp.
    ASSERT_FALSE(IsFolder(home.File(".local")));
    CreateDataFolders(locations);
    for (const char* folder :
         {".local/share/Pelmar", ".local/share/Pelmar/Oplix", ".local/share/Pelmar/Oplix/Test",
          ".local/share/Pelmar/Oplix/Test/Temp"}) {
        EXPECT_TRUE(IsFolder(home.File(folder))) << folder;
    }
    EXPECT_EQ(locations.tempFolder, home.File(".local/share/Pelmar/Oplix/Test/Temp"));
    CreateDataFolders(locations);  // existing folders are no failure
    EXPECT_TRUE(IsFolder(locations.tempFolder));
}

TEST(Locations, FolderCreationFailsSilently) {
    ScratchFolder home;
    // A plain file stands where a parent folder is needed, so no data folder can be made, and
    // CreateDataFolders must not fail loudly.
    WriteFileBytes(home.File("plik"), BytesOf("nie folder"));
    const Locations locations = ComputeLocations(
        "/usr/bin/oplix-test",
        FakeEnvironment({{"HOME", home.Path()}, {"XDG_DATA_HOME", home.File("plik/dane")}}));
    CreateDataFolders(locations);
    EXPECT_FALSE(IsFolder(locations.dataFolder));
}

TEST(Locations, DefaultListIsTheFirstFileWithTheExtension) {
    ScratchFolder folder;
    MakeFolders(folder.File("Zestawy/0-folder.skg"));
    WriteFileBytes(folder.File("Zestawy/b.skg"), BytesOf("b"));
    WriteFileBytes(folder.File("Zestawy/a-lista.SKG"), BytesOf("a"));
    WriteFileBytes(folder.File("Zestawy/0.sku"), BytesOf("inna"));
    WriteFileBytes(folder.File("Zestawy/0.skg.txt"), BytesOf("inna"));
    // The folder named like a list is skipped, the extension matches in any case, and ".skg.txt"
    // does not match. a-lista.SKG is expected ahead of b.skg.
    EXPECT_EQ(FindDefaultList(folder.File("Zestawy"), "skg"), folder.File("Zestawy/a-lista.SKG"));
    EXPECT_EQ(FindDefaultList(folder.File("Zestawy"), "sku"), folder.File("Zestawy/0.sku"));
    // No matching file, or no folder at all, gives an empty path.
    EXPECT_EQ(FindDefaultList(folder.File("Zestawy"), "skt"), "");
    EXPECT_EQ(FindDefaultList(folder.File("Listy"), "sku"), "");
}

TEST(Locations, TheProcessKnowsItsOwnFile) {
    // The path of the test binary itself, which must be absolute.
    const std::string executable = CurrentExecutablePath();
    EXPECT_TRUE(executable.starts_with("/")) << executable;
    EXPECT_TRUE(executable.ends_with("/oplix_core_tests")) << executable;
    // programFolder is the executable's folder, kept with its trailing slash.
    EXPECT_EQ(ComputeLocations(executable, ProcessEnvironment()).programFolder,
              executable.substr(0, executable.rfind('/') + 1));
}

TEST(Locations, WindowsPathsGetForwardSlashes) {
    // Every backslash becomes a slash, leading and trailing ones included. A path that already
    // uses slashes, even with non-ASCII letters, is left unchanged.
    EXPECT_EQ(WindowsPathToLocal("\\Fizyka\\prawo.skt"), "/Fizyka/prawo.skt");
    EXPECT_EQ(WindowsPathToLocal("Wyniki\\3a\\"), "Wyniki/3a/");
    EXPECT_EQ(WindowsPathToLocal("/już/dobra"), "/już/dobra");
}

}  // namespace
}  // namespace oplix
