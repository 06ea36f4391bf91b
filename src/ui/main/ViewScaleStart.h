#pragma once

#include <string>
#include <vector>

namespace oplix::ui {

// What the start of the program settles before its QApplication is made.
struct ViewScaleStart {
    std::vector<std::string> arguments;  // for the QApplication: argv without --scale VALUE
    int scale = 100;                     // in hundredths, as the view is drawn
    std::vector<std::string> journalLines;
    std::string error;  // a bad command line: the line for standard error
};

// A QApplication's argv: pointers into `arguments`, then a null pointer. `arguments` must
// outlive the application.
std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments);

// Chooses the view scale from the command line's --scale, else the desktop configuration files,
// else `auto`, and hands it to Qt's own scaling (QT_SCALE_FACTOR), which draws every window,
// shape and offset larger alike while the program keeps its unscaled pixels. `auto` reads the
// primary screen's work area from a short-lived QGuiApplication, made before any other.
ViewScaleStart StartViewScale(int argc, char* argv[]);

}  // namespace oplix::ui
