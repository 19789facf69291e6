// What the three mains share: platform settings from the front of the
// command line, the platform, and the end-of-run dumps of a headless run.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace programs {

// Reads the settings (a bad option, or a --dir or --root that is no
// directory: a message and exit code 2), builds the platform, runs the
// program, and at the end writes the text dump and the PNG the settings ask
// for (a dump that cannot be written: exit code 3 when the program itself
// ended well).
int RunWithPlatform(int argc, char** argv,
                    const std::function<int(pc::Platform&, const std::string&)>& run);

// The same with settings already read (tests use this).
int RunWithSettings(const pc::PlatformSettings& settings, const std::string& commandLine,
                    const std::function<int(pc::Platform&, const std::string&)>& run);

// Writes the text overlay as rows of exactly 80 characters, each ending in
// a line feed; "-" writes to standard output. False when it could not.
bool WriteTextDump(const pc::Screen& screen, const std::string& path);

}  // namespace programs
