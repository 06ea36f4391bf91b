// oplix-test: the pupil's program.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/main/Program.h"
#include "ui/main/ViewScaleStart.h"

// A bad command line ends the run with exit code 2 before any Qt object is made. The application's
// argv points into start.arguments, which lives until main returns and so outlives the
// application.
int main(int argc, char* argv[]) {
    oplix::ui::ViewScaleStart start = oplix::ui::StartViewScale(argc, argv);
    if (!start.error.empty()) {
        std::fprintf(stderr, "%s\nusage: oplix-test [--scale 1|1.25|1.5|1.75|2|auto] [TEST.skt]\n",
                     start.error.c_str());
        return 2;
    }
    std::vector<char*> arguments = oplix::ui::ArgumentPointers(start.arguments);
    int count = static_cast<int>(start.arguments.size());
    QApplication application(count, arguments.data());
    return oplix::ui::RunProgram(application, start.journalLines);
}
