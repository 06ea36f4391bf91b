// What the desktop's task bar reads off the program's main window: its icon, in the sizes a
// task bar asks for, and the class that names its desktop entry.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>

#include "pupil_desktop.h"

namespace oplix::e2e {
namespace {

using DesktopIdentity = PupilDesktopTest;

TEST_F(DesktopIdentity, MainWindowCarriesTheProgramsIconAndClass) {
    const pid_t program = Spawn({OPLIX_PROGRAM_PATH}, PupilsEnvironment());
    ASSERT_TRUE(x11_.WaitForWindow("Oplix - Test 4.0", 15000));
    const std::string icon = x11_.WindowProperty("Oplix - Test 4.0", "_NET_WM_ICON");
    const std::string windowClass = x11_.WindowProperty("Oplix - Test 4.0", "WM_CLASS");
    kill(program, SIGTERM);
    WaitFor(program);

    std::string sizes = " " + icon + " ";
    std::replace(sizes.begin(), sizes.end(), '\n', ' ');
    for (const char* size : {"16x16", "32x32", "48x48"}) {
        EXPECT_NE(sizes.find(" " + std::string(size) + " "), std::string::npos)
            << size << " among the icons: " << icon;
    }
    EXPECT_NE(("\n" + windowClass).find("\noplix-test\n"), std::string::npos) << windowClass;
}

}  // namespace
}  // namespace oplix::e2e
