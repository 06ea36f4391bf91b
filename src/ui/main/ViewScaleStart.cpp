/*
 * Settles the view scale before the program's QApplication exists. It parses the command line and
 * takes its --scale, else the configured scale, else a scale fitted to the primary screen's work
 * area. It writes the result into QT_SCALE_FACTOR, so Qt scales everything made afterwards. The
 * arguments it keeps, without the scale option, serve both the short-lived probe application and
 * the real one.
 */
#include "ui/main/ViewScaleStart.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include "app/Locations.h"
#include "app/ViewScale.h"

namespace oplix::ui {
namespace {

constexpr const char* kScaleFactorVariable = "QT_SCALE_FACTOR";

// The primary screen's work area as the desktop gives it, unscaled by the program; the platform
// options of the command line (-platform, -display) hold for it as for the program.
QRect MeasureWorkArea(const std::vector<std::string>& arguments) {
    // Copies are made because ArgumentPointers needs writable strings, and QGuiApplication may
    // remove the options it recognizes from argc and argv.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv = ArgumentPointers(copies);
    int argc = static_cast<int>(copies.size());
    // Any inherited factor is cleared first, so the work area comes back in unscaled pixels, as
    // AutomaticViewScale needs.
    qunsetenv(kScaleFactorVariable);
    // The probe is destroyed on return, before the real QApplication is made, since Qt allows one
    // application object at a time.
    const QGuiApplication probe(argc, argv.data());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the area is an empty 0 x 0 rectangle.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

// The pointers point into the strings' own buffers, so `arguments` must not be resized or
// destroyed while they are in use. The trailing null matches the argv[argc] == nullptr convention.
std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

ViewScaleStart StartViewScale(int argc, char* argv[]) {
    ViewScaleStart start;
    std::vector<std::string> given;
    // Parsing starts at 1 so the program name is never read as an option.
    for (int i = 1; i < argc; ++i) {
        given.emplace_back(argv[i]);
    }
    ProgramCommandLine line = ParseProgramCommandLine(given);
    if (!line.error.empty()) {
        start.error = std::move(line.error);
        return start;
    }
    // The program name goes back in front of the kept options; "oplix-test" is used when argc is
    // 0.
    start.arguments.emplace_back(argc > 0 ? argv[0] : "oplix-test");
    start.arguments.insert(start.arguments.end(), line.others.begin(), line.others.end());
    ViewScaleSetting setting;
    if (line.scale) {
        setting = *line.scale;
    } else {
        ConfiguredViewScale configured = ReadConfiguredViewScale(ProcessEnvironment());
        setting = configured.setting;
        start.journalLines = std::move(configured.journalLines);
    }
    if (setting.automatic) {
        const QRect area = MeasureWorkArea(start.arguments);
        start.scale = AutomaticViewScale(area.width(), area.height());
    } else {
        start.scale = setting.hundredths;
    }
    // The factor is set only after the probe has measured unscaled, so that only the application
    // made later reads it.
    qputenv(kScaleFactorVariable, QByteArray::fromStdString(ViewScaleText(start.scale)));
    return start;
}

}  // namespace oplix::ui
