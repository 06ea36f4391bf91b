#pragma once

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace oplix::ui {

// The program's name on its windows and its icon on them and in the task bar, which the
// desktop matches with the desktop entry oplix-test.desktop.
void SetProgramIdentity();

// Builds the program's windows in their fixed order, prepares the run at the main window's
// first showing and runs the message loop. Returns the exit code. `journalLines` are what the
// start found wrong before the journal was open (see ViewScaleStart.h).
int RunProgram(QApplication& application, const std::vector<std::string>& journalLines = {});

}  // namespace oplix::ui
