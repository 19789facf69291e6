#include "programs/main_common.h"

#include <cstdio>
#include <exception>

namespace programs {

int RunWithPlatform(int argc, char** argv,
                    const std::function<int(pc::Platform&, const std::string&)>& run) {
  std::string commandLine;
  pc::PlatformSettings settings = pc::ReadPlatformSettings(argc, argv, commandLine);
  try {
    pc::Platform platform(settings);
    int code = 0;
    try {
      code = run(platform, commandLine);
    } catch (const pc::EndProgram& end) {
      code = end.exitCode;
    }
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace programs
