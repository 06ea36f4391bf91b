#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Locations.h"

namespace oplix {

// The paths of the program's own configuration file `name` (in the folder "oplix-test"),
// the user's first: $XDG_CONFIG_HOME, else ~/.config; then the computer's: each folder of
// $XDG_CONFIG_DIRS in its order, else (also when it names no absolute folder) /etc/xdg.
// Relative folders in the variables are skipped, as the desktop's rules ask. The files need
// not exist.
std::vector<std::string> ConfigFilePaths(const EnvironmentLookup& environment,
                                         std::string_view name);

}  // namespace oplix
