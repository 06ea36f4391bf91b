// What the desktop's task bar reads off the program's main window: its icon, in the sizes a
// task bar asks for, and the class that names its desktop entry.
#include <gtest/gtest.h>
#include <signal.h>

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

    for (const char* size : {"Icon (16 x 16)", "Icon (32 x 32)", "Icon (48 x 48)"}) {
        EXPECT_NE(icon.find(size), std::string::npos) << size << " in:\n" << icon.substr(0, 300);
    }
    EXPECT_NE(windowClass.find("\"oplix-test\""), std::string::npos) << windowClass;
}

}  // namespace
}  // namespace oplix::e2e
