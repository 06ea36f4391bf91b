/*
 * Tests the view-scale setting: how its text is parsed, how the automatic scale follows the
 * work-area size, where the XDG configuration files are looked for, how the scale is read from
 * those INI-style files in rank order, and the --scale command-line option. ConfigFilePaths lists
 * the files for a given environment, and ReadConfiguredViewScale reads them. It returns the chosen
 * setting together with journal lines for bad values and unreadable files, rather than writing
 * those lines itself. ParseProgramCommandLine separates --scale from the other arguments and
 * returns an error text for a bad value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConfigFiles.h"
#include "app/ViewScale.h"
#include "fakes.h"
#include "test_files.h"

namespace oplix {
namespace {

using testing_fakes::FakeEnvironment;

using testing_files::ScratchFolder;
using testing_files::WriteFileBytes;

// A default-constructed setting; these tests use it as the automatic setting and expect
// ParseViewScale("auto") to equal it.
constexpr ViewScaleSetting kAuto{};

// Scale in hundredths, so 1.25 is Fixed(125).
constexpr ViewScaleSetting Fixed(int hundredths) {
    return {.automatic = false, .hundredths = hundredths};
}

// Parent folders are created first, because the configuration files sit in nested XDG folders.
void WriteText(const std::string& path, std::string_view text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFileBytes(path, Bytes(text.begin(), text.end()));
}

// Trailing zeros after the point are accepted, for example "1.250". A leading zero, a bare point,
// a comma, a percent sign, other values, extra text and "Auto" with a capital letter are rejected.
TEST(ViewScale, ValuesAreTheSixSettingsAndNothingElse) {
    const struct {
        std::string_view text;
        std::optional<ViewScaleSetting> setting;
    } cases[] = {
        {"1", Fixed(100)},      {"1.25", Fixed(125)},   {"1.5", Fixed(150)},
        {"1.75", Fixed(175)},   {"2", Fixed(200)},      {"auto", kAuto},
        {"1.50", Fixed(150)},   {"2.0", Fixed(200)},    {"1.250", Fixed(125)},
        {"", std::nullopt},     {"3", std::nullopt},    {"0", std::nullopt},
        {"1.3", std::nullopt},  {"2.5", std::nullopt},  {"1.", std::nullopt},
        {".5", std::nullopt},   {"01", std::nullopt},   {"1,5", std::nullopt},
        {"150%", std::nullopt}, {"-1", std::nullopt},   {"1.255", std::nullopt},
        {"Auto", std::nullopt}, {"1.5x", std::nullopt},
    };
    for (const auto& [text, setting] : cases) {
        EXPECT_EQ(ParseViewScale(text), setting) << '"' << text << '"';
    }
}

// Each scale's text is its shortest form, for example 150 as "1.5", and that text parses back to
// the same scale.
TEST(ViewScale, TextOfEachScale) {
    const std::vector<std::string> texts = {"1", "1.25", "1.5", "1.75", "2"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(ViewScaleText(kViewScales[i]), texts[i]);
        EXPECT_EQ(ParseViewScale(texts[i]), Fixed(kViewScales[i]));
    }
}

// The largest scale at which 790 x 581 takes at most 3/4 of the work area each way.
TEST(ViewScale, AutomaticScaleFitsThreeQuartersOfTheWorkArea) {
    const struct {
        int width;
        int height;
        int scale;
    } cases[] = {
        {1024, 768, 100},  {1366, 768, 100},  {1920, 1080, 125}, {1920, 1040, 125},
        {1920, 1200, 150}, {2560, 1440, 175}, {3840, 2160, 200}, {640, 480, 100},
        {0, 0, 100},       {1317, 969, 125},  {1316, 969, 100},  {1317, 968, 100},
        {3840, 1000, 125}, {7680, 4320, 200},
    };
    // At 1.25 the view is 987.5 x 726.25. A width of 1317 gives 0.75 x 1317 = 987.75, which fits,
    // while 1316 gives 987 and falls to 100; the heights 969 and 968 give 726.75 and 726 in the
    // same way. A zero area still gives 100, and the largest screens stop at 200.
    for (const auto& [width, height, scale] : cases) {
        EXPECT_EQ(AutomaticViewScale(width, height), scale) << width << " x " << height;
    }
}

// XDG_CONFIG_HOME is used if absolute, else HOME/.config. Then come the absolute entries of
// XDG_CONFIG_DIRS, or /etc/xdg when no entry is usable. Trailing slashes are dropped.
TEST(ViewScale, ConfigurationFilesFollowTheXdgVariables) {
    const struct {
        std::map<std::string, std::string> environment;
        std::vector<std::string> files;
    } cases[] = {
        {{{"HOME", "/home/ala"}},
         {"/home/ala/.config/oplix-test/oplix-test.conf", "/etc/xdg/oplix-test/oplix-test.conf"}},
        {{{"HOME", "/home/ala"}, {"XDG_CONFIG_HOME", "/cfg/"}, {"XDG_CONFIG_DIRS", "/a:/b/"}},
         {"/cfg/oplix-test/oplix-test.conf", "/a/oplix-test/oplix-test.conf",
          "/b/oplix-test/oplix-test.conf"}},
        // Relative and empty folders are not XDG folders; with none left, /etc/xdg.
        {{{"HOME", "/home/ala"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_CONFIG_DIRS", "rel::"}},
         {"/home/ala/.config/oplix-test/oplix-test.conf", "/etc/xdg/oplix-test/oplix-test.conf"}},
        {{{"HOME", "/home/ala"}, {"XDG_CONFIG_HOME", ""}, {"XDG_CONFIG_DIRS", ":/x:rel"}},
         {"/home/ala/.config/oplix-test/oplix-test.conf", "/x/oplix-test/oplix-test.conf"}},
    };
    for (const auto& [environment, files] : cases) {
        EXPECT_EQ(ConfigFilePaths(FakeEnvironment(environment), "oplix-test.conf"), files);
    }
}

// The user's file, one system folder, and another of lower rank.
class ConfiguredScale : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME points here, and HOME points to nohome, so a file found through HOME would
    // be the wrong one.
    std::string UserFile() const { return folder_.File("home/oplix-test/oplix-test.conf"); }
    std::string SystemFile() const { return folder_.File("etc1/oplix-test/oplix-test.conf"); }
    std::string LowerFile() const { return folder_.File("etc2/oplix-test/oplix-test.conf"); }

    // Rank order: the user's folder, then etc1, then etc2.
    ConfiguredViewScale Read() const {
        return ReadConfiguredViewScale(FakeEnvironment(
            {{"HOME", folder_.File("nohome")},
             {"XDG_CONFIG_HOME", folder_.File("home")},
             {"XDG_CONFIG_DIRS", folder_.File("etc1") + ":" + folder_.File("etc2")}}));
    }

    ScratchFolder folder_;
};

TEST_F(ConfiguredScale, OneFileAsTheDesktopWritesIt) {
    const struct {
        std::string_view text;
        ViewScaleSetting setting;
    } cases[] = {
        {"[view]\nscale=1.5\n", Fixed(150)},
        {"[view]\r\nscale = 2\r\n", Fixed(200)},
        {"; the lab's screens\n[general]\nscale=2\n[view]\n# larger\n  scale=1.75  \n", Fixed(175)},
        {"[view]\nscale=\"1.25\"\n", Fixed(125)},
        {"[view]\nscale=1.25 ; lab 3\n", Fixed(125)},
        {"[view]\nscale=auto\n", kAuto},
        {"[view]\nscale=1.25\nscale=2\n", Fixed(200)},       // the last line wins
        {"[ view ]\nscale=1.5", Fixed(150)},                 // no line end at the file's end
        {"[view]\nother=1.5\n[general]\nscale=2\n", kAuto},  // no key in the group
        {"scale=2\n", kAuto},                                // no group
        {"[View]\nscale=2\n", kAuto},                        // names are case-sensitive
        {"[view]\nScale=2\n", kAuto},
        {"[view]\n;scale=2\n", kAuto},
        {"", kAuto},
    };
    // The group is [view] and the key is scale. Blanks around names and values are trimmed, CRLF
    // and a missing final line end are accepted, lines starting with ; or # are comments, and
    // quotes and a trailing ; comment are removed from the value. Names are case-sensitive, and a
    // file that sets nothing gives kAuto.
    for (const auto& [text, setting] : cases) {
        WriteText(UserFile(), text);
        const ConfiguredViewScale configured = Read();
        EXPECT_EQ(configured.setting, setting) << text;
        EXPECT_TRUE(configured.journalLines.empty()) << text;
    }
}

// The highest-ranked file that sets a valid scale decides; a user's file with an empty group falls
// through to the system file.
TEST_F(ConfiguredScale, TheUsersFileWinsOverTheComputersInTheirOrder) {
    EXPECT_EQ(Read().setting, kAuto);  // no file at all
    WriteText(LowerFile(), "[view]\nscale=1.25\n");
    EXPECT_EQ(Read().setting, Fixed(125));
    WriteText(SystemFile(), "[view]\nscale=1.75\n");
    EXPECT_EQ(Read().setting, Fixed(175));
    WriteText(UserFile(), "[view]\nscale=1\n");
    EXPECT_EQ(Read().setting, Fixed(100));
    // A user's file that sets nothing leaves the computer's scale.
    WriteText(UserFile(), "[view]\n");
    EXPECT_EQ(Read().setting, Fixed(175));
    // auto in the user's file is his choice too.
    WriteText(UserFile(), "[view]\nscale=auto\n");
    EXPECT_EQ(Read().setting, kAuto);
}

TEST_F(ConfiguredScale, ABadValueIsJournalledAndTheNextSourceDownDecides) {
    WriteText(UserFile(), "[view]\nscale=3\n");
    WriteText(SystemFile(), "# lab\n[view]\nscale=1.5x\n");
    WriteText(LowerFile(), "[view]\nscale=1.25\n");
    ConfiguredViewScale configured = Read();
    EXPECT_EQ(configured.setting, Fixed(125));
    EXPECT_EQ(
        configured.journalLines,
        (std::vector<std::string>{
            "Pominięto błędną skalę widoku \"3\" w pliku " + UserFile() + ", wiersz 2.",
            "Pominięto błędną skalę widoku \"1.5x\" w pliku " + SystemFile() + ", wiersz 3."}));

    // A bad line beside a valid one in the same file: the valid one holds.
    WriteText(UserFile(), "[view]\nscale=1.75\nscale=huge\n");
    configured = Read();
    EXPECT_EQ(configured.setting, Fixed(175));
    EXPECT_EQ(configured.journalLines,
              (std::vector<std::string>{"Pominięto błędną skalę widoku \"huge\" w pliku " +
                                        UserFile() + ", wiersz 3."}));

    // Nothing valid anywhere: auto.
    WriteText(UserFile(), "[view]\nscale=\n");
    WriteText(SystemFile(), "[view]\nscale=0.5\n");
    std::filesystem::remove(LowerFile());
    configured = Read();
    EXPECT_EQ(configured.setting, kAuto);
    // An empty value counts as bad as well, giving two lines, one for each file.
    EXPECT_EQ(configured.journalLines.size(), 2u);
}

TEST_F(ConfiguredScale, AnUnreadableFileIsJournalledAndSkipped) {
    WriteText(SystemFile(), "[view]\nscale=1.5\n");
    // A folder at the file's path cannot be read as a file, so it is journalled and the system
    // file decides.
    std::filesystem::create_directories(UserFile());  // a folder where the file should be
    const ConfiguredViewScale configured = Read();
    EXPECT_EQ(configured.setting, Fixed(150));
    EXPECT_EQ(configured.journalLines,
              (std::vector<std::string>{"Nie udało się odczytać pliku " + UserFile() + "."}));
}

TEST(ProgramCommandLine, ScaleOptionAnywhereAndTheTestFileKept) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<ViewScaleSetting> scale;
        std::vector<std::string> others;
    } cases[] = {
        {{}, std::nullopt, {}},
        {{"/t/a.skt"}, std::nullopt, {"/t/a.skt"}},
        {{"--scale", "1.5"}, Fixed(150), {}},
        {{"--scale", "auto", "/t/a.skt"}, kAuto, {"/t/a.skt"}},
        {{"/t/a.skt", "--scale=2"}, Fixed(200), {"/t/a.skt"}},
        {{"--scale", "2", "--scale", "1"}, Fixed(100), {}},  // the last one holds
    };
    // --scale takes its value from the next argument or after =, and may appear anywhere. The last
    // one holds, and the other arguments keep their order.
    for (const auto& [arguments, scale, others] : cases) {
        const ProgramCommandLine line = ParseProgramCommandLine(arguments);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.scale, scale);
        EXPECT_EQ(line.others, others);
    }
}

TEST(ProgramCommandLine, ABadScaleIsAnError) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--scale"}, "oplix-test: --scale needs a value: 1, 1.25, 1.5, 1.75, 2 or auto"},
        {{"/t/a.skt", "--scale", "3"},
         "oplix-test: --scale 3: the scale is one of 1, 1.25, 1.5, 1.75, 2 and auto"},
        {{"--scale=", "/t/a.skt"},
         "oplix-test: --scale : the scale is one of 1, 1.25, 1.5, 1.75, 2 and auto"},
        {{"--scale", "1.5", "--scale", "big"},
         "oplix-test: --scale big: the scale is one of 1, 1.25, 1.5, 1.75, 2 and auto"},
    };
    // Errors begin with the program name. A missing value gets its own message; an empty --scale=
    // value, and a bad value after a good one, both fail.
    for (const auto& [arguments, error] : cases) {
        EXPECT_EQ(ParseProgramCommandLine(arguments).error, error);
    }
}

}  // namespace
}  // namespace oplix
