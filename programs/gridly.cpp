// GRIDLY: the map editor.
#include "mapeditor/gridly.h"
#include "programs/main_common.h"

// A 0 from RunGridly becomes exit code 3 if a dump fails.
int main(int argc, char** argv) {
  return programs::RunWithPlatform(argc, argv, [](pc::Platform& pf, const std::string& cmd) {
    return gridly::RunGridly(pf, cmd);
  });
}
