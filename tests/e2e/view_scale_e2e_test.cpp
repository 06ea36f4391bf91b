// The view scale on a 1920 x 1080 screen: the user's oplix-test.conf asks for 1.5, the main
// window is 1.5 times larger as X sees it, a click at the enlarged place of an answer marks that
// answer and its title strip drags it; without a valid setting `auto` picks 1.25 there.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Journal.h"
#include "app/Settings.h"
#include "app/SettingsFile.h"
#include "formats/TestFileWriter.h"
#include "pupil_desktop.h"
#include "testing/InterruptedWorkCoding.h"

namespace oplix::e2e {
namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

TestDocument OneQuestion() {
    TestDocument test;
    test.answerCount = 4;
    test.questionCount = 1;
    test.testName = "Jedno pytanie";
    test.author = "Ola";
    Question& question = test.At(1);
    question.text = "Pytanie";
    question.correctFlags = "1000";
    for (int k = 0; k < 4; ++k) {
        question.answers[static_cast<std::size_t>(k)].text = "Odpowiedź " + std::to_string(k + 1);
    }
    return test;
}

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class ViewScaleOnTheDesktop : public PupilDesktopTest {
protected:
    ViewScaleOnTheDesktop() : PupilDesktopTest(kScreenWidth, kScreenHeight) {}

    void SetUp() override {
        PupilDesktopTest::SetUp();
        // A settings file made beforehand: no first run's box.
        Settings settings;
        ResetSettingsToDefaults(settings);
        const std::string folder = home_.File("data/Pelmar/Oplix/Test");
        std::filesystem::create_directories(folder + "/Temp");
        Journal journal;
        ASSERT_TRUE(WriteWholeSettingsFile(folder + "/Test.ini", settings, journal));
    }

    void WriteUsersConfiguration(const std::string& text) const {
        std::filesystem::create_directories(home_.File("config/oplix-test"));
        std::ofstream(home_.File("config/oplix-test/oplix-test.conf")) << text;
    }

    // The main window as the X server has it, once it is shown: the largest shown window of
    // the program with the program's title.
    std::optional<WindowGeometry> MainWindow() const {
        for (int waited = 0; waited < 15000; waited += 100) {
            std::optional<WindowGeometry> largest;
            std::istringstream windows(
                x11_.Output({"search", "--onlyvisible", "--class", "oplix"}));
            for (std::string window; windows >> window;) {
                if (x11_.Output({"getwindowname", window}) != "Oplix - Test 4.0\n") {
                    continue;
                }
                std::istringstream shell(x11_.Output({"getwindowgeometry", "--shell", window}));
                std::map<std::string, int> values;
                for (std::string line; std::getline(shell, line);) {
                    const std::size_t equals = line.find('=');
                    if (equals != std::string::npos) {
                        values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
                    }
                }
                const WindowGeometry geometry{values["X"], values["Y"], values["WIDTH"],
                                              values["HEIGHT"]};
                if (!largest ||
                    geometry.width * geometry.height > largest->width * largest->height) {
                    largest = geometry;
                }
            }
            if (largest) {
                return largest;
            }
            Pause(100);
        }
        return std::nullopt;
    }

    void Stop(pid_t program) const {
        kill(program, SIGKILL);
        WaitFor(program);
    }
};

TEST_F(ViewScaleOnTheDesktop, UsersScaleEnlargesTheWindowAndClicksHitTheirAnswers) {
    WriteUsersConfiguration("; the lab's screens\n[view]\nscale=1.5\n");
    const std::string test = home_.File("Jedno pytanie.skt");
    ASSERT_TRUE(WriteTest40(test, OneQuestion(), {}).ok());
    const pid_t program = Spawn({OPLIX_PROGRAM_PATH, test}, PupilsEnvironment());
    const std::optional<WindowGeometry> main = MainWindow();
    ASSERT_TRUE(main.has_value());
    EXPECT_NEAR(main->width, 1185, 1);
    EXPECT_NEAR(main->height, 872, 1);
    // Centred on the screen, which is 1280 x 720 in the program's pixels.
    EXPECT_NEAR(main->x, (1280 - 790) / 2 * 1.5, 1);
    EXPECT_NEAR(main->y, (720 - 581) / 2 * 1.5, 1);
    Pause(1500);

    // Answer slot 2 of the first question, at its place on the panel times 1.5.
    x11_.Click(main->x + (280 + 17) * 3 / 2, main->y + (353 + 17) * 3 / 2);
    const std::string record = home_.File("data/Pelmar/Oplix/Test/Przerwany.dat");
    std::optional<InterruptedWork> work;
    for (int waited = 0; waited < 5000; waited += 100) {
        Result<InterruptedWork> read = DecodeInterruptedWork(testing_files::ReadFileBytes(record));
        if (read.ok() && read->questions.size() == 1 && read->questions[0].chosen != 0) {
            work = *read;
            break;
        }
        Pause(100);
    }

    // The test panel's title strip (at 140, 40 on the panel) drags the window by as many of the
    // screen's pixels as the mouse moved.
    x11_.Tool({"mousemove", "--sync", std::to_string(main->x + 210), std::to_string(main->y + 60)});
    Pause(80);
    x11_.Tool({"mousedown", "1"});
    for (int step = 1; step <= 5; ++step) {
        x11_.Tool({"mousemove", "--sync", std::to_string(main->x + 210 + 30 * step),
                   std::to_string(main->y + 60 + 18 * step)});
        Pause(50);
    }
    x11_.Tool({"mouseup", "1"});
    Pause(300);
    const std::optional<WindowGeometry> dragged = MainWindow();
    Stop(program);
    ASSERT_TRUE(work.has_value()) << "no answer marked";
    const QuestionWork& question = work->questions[0];
    const std::size_t inSlot2 = question.order.find('2');
    ASSERT_NE(inSlot2, std::string::npos) << question.order;
    EXPECT_EQ(question.chosen, 1u << inSlot2) << question.order;
    ASSERT_TRUE(dragged.has_value());
    EXPECT_NEAR(dragged->x, main->x + 150, 1);
    EXPECT_NEAR(dragged->y, main->y + 90, 1);
}

// The user's file holds no valid scale: its line is journalled and auto decides.
TEST_F(ViewScaleOnTheDesktop, AutoPicksOneAndAQuarterOnAFullHdScreen) {
    WriteUsersConfiguration("[view]\nscale=huge\n");
    const pid_t program = Spawn({OPLIX_PROGRAM_PATH}, PupilsEnvironment());
    const std::optional<WindowGeometry> main = MainWindow();
    Stop(program);
    const std::vector<std::string> journal = JournalLines();
    EXPECT_NE(std::find(journal.begin(), journal.end(),
                        "Pominięto błędną skalę widoku \"huge\" w pliku " +
                            home_.File("config/oplix-test/oplix-test.conf") + ", wiersz 2."),
              journal.end());
    ASSERT_TRUE(main.has_value());
    EXPECT_GE(main->width, 987);
    EXPECT_LE(main->width, 988);
    EXPECT_GE(main->height, 726);
    EXPECT_LE(main->height, 727);
}

}  // namespace
}  // namespace oplix::e2e
