#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Locations.h"
#include "storage/FileSystem.h"

namespace oplix {

// The view scale magnifies every window, offset, shape and picture of the program alike; the
// layout stays in unscaled pixels. Scales are kept in hundredths: 100 is the program as drawn.
inline constexpr int kViewScales[] = {100, 125, 150, 175, 200};

// A scale as set: one of kViewScales, or automatic (the largest that fits the screen).
struct ViewScaleSetting {
    bool automatic = true;
    int hundredths = 100;  // when not automatic

    bool operator==(const ViewScaleSetting&) const = default;
};

// "1", "1.25", "1.5", "1.75", "2" (trailing zeros of the fraction allowed, "1.50") or "auto";
// none for anything else.
std::optional<ViewScaleSetting> ParseViewScale(std::string_view text);

// The scale in the form written in the settings: "1", "1.25", "1.5" ...
std::string ViewScaleText(int hundredths);

// The largest scale at which the 790 x 581 main window takes at most three quarters of the
// work area in both directions; 100 when even that does not fit.
int AutomaticViewScale(int workAreaWidth, int workAreaHeight);

// The scale one configuration file's text sets: the last valid `scale` line of its `[view]`
// groups. Lines starting with ';' or '#' are comments; a value may be quoted and followed by a
// ';' comment. Each `scale` line whose value is not a scale adds a journal line naming `path`.
std::optional<ViewScaleSetting> ViewScaleInFile(std::string_view text, const std::string& path,
                                                std::vector<std::string>& journalLines);

// The scale the configuration files set (key `scale` of group `[view]`) and the journal lines
// about what was wrong on the way.
struct ConfiguredViewScale {
    ViewScaleSetting setting;  // automatic when no file sets it
    std::vector<std::string> journalLines;
};

// The scale of the first of the program's configuration files "oplix-test.conf" (the user's,
// then the computer's) that sets one validly. A missing file sets nothing; within a
// file the last valid line wins; a line with a value that is not a scale is journalled and
// ignored, and so is a file that exists but cannot be read.
ConfiguredViewScale ReadConfiguredViewScale(const EnvironmentLookup& environment,
                                            const FileSystem& files = PosixFileSystem());

// The program's command line without the program's name: `--scale VALUE` (or `--scale=VALUE`)
// anywhere, and the other arguments in their order (the first of them is a test to open).
struct ProgramCommandLine {
    std::optional<ViewScaleSetting> scale;
    std::vector<std::string> others;
    std::string error;  // not empty for a bad use; the line for standard error
};

ProgramCommandLine ParseProgramCommandLine(const std::vector<std::string>& arguments);

}  // namespace oplix
