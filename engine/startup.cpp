#include "engine/program.h"

namespace qxto {

int RunMainProgram(pc::Platform& platform, const Edition& edition, const std::string&) {
  Program prog(platform, edition);
  prog.pf.screen.Cls();
  prog.pf.screen.Locate(1, 1);
  prog.pf.screen.Print("QXTO " + edition.VersionText);
  prog.pf.Idle();
  return 0;
}

}  // namespace qxto
