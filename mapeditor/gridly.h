// The map editor GRIDLY: start-up and its edit loop until it quits.
#pragma once

#include <string>

#include "platform/platform.h"

namespace gridly {

// Returns the exit code.
int RunGridly(pc::Platform& platform, const std::string& commandLine);

}  // namespace gridly
