// What the three mains share: platform settings from the front of the
// command line, the platform, and the end-of-run dumps of a headless run.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace programs {

int RunWithPlatform(int argc, char** argv,
                    const std::function<int(pc::Platform&, const std::string&)>& run);

}  // namespace programs
