/*
 * Works out the view scale from the command line, the configuration files or the screen.
 * ParseViewScale reads the text form, and ViewScaleInFile picks it out of one file's [view]
 * groups. ReadConfiguredViewScale tries the configuration files in turn and collects journal
 * lines, and ParseProgramCommandLine pulls --scale out of the arguments. ViewScaleText writes a
 * scale back in the same text form, and AutomaticViewScale chooses one from the work area.
 */
#include "app/ViewScale.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "app/ConfigFiles.h"
#include "app/ConfigText.h"

namespace oplix {
namespace {

constexpr int kMainWidth = 790;
constexpr int kMainHeight = 581;
constexpr std::string_view kConfigurationFile = "oplix-test.conf";
constexpr std::string_view kScaleOption = "--scale";

// A line's value as the desktop's INI files write it: a comment after ';' or '#' dropped, and
// one pair of double quotes around the rest taken off.
std::string_view ValueOf(std::string_view value) {
    value = Trimmed(value);
    if (!value.starts_with('"')) {
        // Only an unquoted value loses its comment, so a ';' or '#' after an opening quote stays
        // in the value.
        value = value.substr(0, value.find_first_of(";#"));
    }
    value = Trimmed(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

std::optional<ViewScaleSetting> ParseViewScale(std::string_view text) {
    if (text == "auto") {
        return ViewScaleSetting{};
    }
    // Whole units, then up to two digits of hundredths and any zeros after them.
    const std::size_t point = text.find('.');
    // With no point the whole text is the units and the fraction is empty; "2." has a point but no
    // fraction and is refused.
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (point != std::string_view::npos && fraction.empty()) {
        return std::nullopt;
    }
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    // Exactly one digit of units is needed, so ".5" and "01.5" are refused.
    if (whole.size() != 1 || !isDigit(whole.front()) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit)) {
        return std::nullopt;
    }
    // Zeros are dropped only beyond the second digit: "1.500" becomes "1.50", which gives 150,
    // while "1.255" keeps three digits and is refused.
    while (fraction.size() > 2 && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    if (fraction.size() > 2) {
        return std::nullopt;
    }
    int hundredths = (whole.front() - '0') * 100;
    if (!fraction.empty()) {
        hundredths += (fraction[0] - '0') * 10;
    }
    if (fraction.size() == 2) {
        hundredths += fraction[1] - '0';
    }
    // Well-formed numbers that are not in kViewScales, such as "1.05" (105) or "3" (300), are
    // refused too.
    if (std::find(std::begin(kViewScales), std::end(kViewScales), hundredths) ==
        std::end(kViewScales)) {
        return std::nullopt;
    }
    return ViewScaleSetting{.automatic = false, .hundredths = hundredths};
}

std::optional<ViewScaleSetting> ViewScaleInFile(std::string_view text, const std::string& path,
                                                std::vector<std::string>& journalLines) {
    std::optional<ViewScaleSetting> found;
    bool inView = false;
    int number = 0;
    for (const std::string_view line : TrimmedLines(text)) {
        // The line is counted before the skips, so the journal gives the line's place in the file,
        // with comment and blank lines included.
        ++number;
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Every group header resets the flag, so only lines under [view] count; a header
            // without ']' also ends the group.
            inView =
                close != std::string_view::npos && Trimmed(line.substr(1, close - 1)) == "view";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inView || equals == std::string_view::npos ||
            Trimmed(line.substr(0, equals)) != "scale") {
            continue;
        }
        const std::string_view value = ValueOf(line.substr(equals + 1));
        // A bad value is journalled but keeps any earlier valid value, so the last valid line
        // wins.
        if (const std::optional<ViewScaleSetting> setting = ParseViewScale(value)) {
            found = setting;
        } else {
            journalLines.push_back("Pominięto błędną skalę widoku \"" + std::string(value) +
                                   "\" w pliku " + path + ", wiersz " + std::to_string(number) +
                                   ".");
        }
    }
    return found;
}

std::string ViewScaleText(int hundredths) {
    // 125 becomes "1" + ".2" + "5"; 150 stops at "1.5" and 200 at "2".
    std::string text = std::to_string(hundredths / 100);
    const int fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

int AutomaticViewScale(int workAreaWidth, int workAreaHeight) {
    // kMainWidth * s / 100 <= 3/4 of the width, in whole numbers.
    for (auto scale = std::rbegin(kViewScales); scale != std::rend(kViewScales); ++scale) {
        // Both sides are multiplied by 100, so the test needs no fractions. For a 1920 x 1080 work
        // area, 200 fails on width (158000 > 144000), while 175 and 150 fail on height (101675 and
        // 87150 > 81000). 125 fits (98750 and 72625).
        if (kMainWidth * *scale <= 75 * workAreaWidth &&
            kMainHeight * *scale <= 75 * workAreaHeight) {
            return *scale;
        }
    }
    return kViewScales[0];
}

ConfiguredViewScale ReadConfiguredViewScale(const EnvironmentLookup& environment,
                                            const FileSystem& files) {
    ConfiguredViewScale configured;
    for (const std::string& path : ConfigFilePaths(environment, kConfigurationFile)) {
        const Result<Bytes> bytes = files.ReadFile(path);
        if (!bytes) {
            // A missing file, or a missing folder on the way to it, is silent; any other read
            // error is journalled and the next file is tried.
            if (bytes.error().code != ENOENT && bytes.error().code != ENOTDIR) {
                configured.journalLines.push_back("Nie udało się odczytać pliku " + path + ".");
            }
            continue;
        }
        const std::string text(bytes->begin(), bytes->end());
        if (const std::optional<ViewScaleSetting> setting =
                ViewScaleInFile(text, path, configured.journalLines)) {
            configured.setting = *setting;
            // The first file that sets a valid scale ends the search, and later files are not
            // read.
            break;
        }
    }
    return configured;
}

ProgramCommandLine ParseProgramCommandLine(const std::vector<std::string>& arguments) {
    ProgramCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::optional<std::string> value;
        if (argument == kScaleOption) {
            if (i + 1 == arguments.size()) {
                line.error = "oplix-test: --scale needs a value: 1, 1.25, 1.5, 1.75, 2 or auto";
                return line;
            }
            // The value is consumed so that it is not taken as another argument.
            value = arguments[++i];
        } else if (argument.starts_with(std::string(kScaleOption) + "=")) {
            value = argument.substr(kScaleOption.size() + 1);
        } else {
            line.others.push_back(argument);
            continue;
        }
        // A later --scale replaces an earlier one; an empty "--scale=" is refused here.
        line.scale = ParseViewScale(*value);
        if (!line.scale) {
            // On an error the function returns at once, with only the arguments seen so far in
            // others.
            line.error = "oplix-test: --scale " + *value +
                         ": the scale is one of 1, 1.25, 1.5, 1.75, 2 and auto";
            return line;
        }
    }
    return line;
}

}  // namespace oplix
