// Reads the input as a desktop configuration file that may set the view scale, as start-up
// does. Whatever the bytes, the scale found is one of the six settings, every journal line is
// about a bad scale line of this file, and there are no more of them than the file has lines.
// The value found, written back as the file's last line, is found again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ViewScale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = "/etc/xdg/oplix-test/oplix-test.conf";
    std::vector<std::string> journal;
    const std::optional<oplix::ViewScaleSetting> found =
        oplix::ViewScaleInFile(text, path, journal);
    const std::size_t lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (journal.size() > lines) {
        std::abort();
    }
    for (const std::string& line : journal) {
        if (!line.starts_with("Pominięto błędną skalę widoku \"") ||
            line.find(" w pliku " + path + ", wiersz ") == std::string::npos) {
            std::abort();
        }
    }
    if (!found) {
        return 0;
    }
    const std::string value =
        found->automatic ? std::string("auto") : oplix::ViewScaleText(found->hundredths);
    if (oplix::ParseViewScale(value) != found) {
        std::abort();
    }
    std::vector<std::string> again;
    if (oplix::ViewScaleInFile(text + "\n[view]\nscale=" + value + "\n", path, again) != found) {
        std::abort();
    }
    return 0;
}
