#include "mapeditor/gridly.h"

namespace gridly {

int RunGridly(pc::Platform& platform, const std::string&) {
  platform.screen.Cls();
  platform.screen.Print("GRIDLY");
  platform.Idle();
  return 0;
}

}  // namespace gridly
