// Stand-ins until the FEATURES menu and the DX prefix plot are built.
#include "console/pending_maps.h"

#include "console/pending_log.h"

namespace qxto {

void FeaturesMenu(Program& prog, int& option) {
  StandInCalled(prog, "FeaturesMenu");
  option = 0;
}

void DXall(Program& prog) { StandInCalled(prog, "DXall"); }

}  // namespace qxto
