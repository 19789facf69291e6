// Stand-ins until the FEATURES menu, the DX prefix plot and the ALOHA
// range's kept value are built.
#include "console/pending_maps.h"

#include "console/pending_log.h"
#include "engine/program.h"

namespace qxto {

void FeaturesMenu(Program& prog, int& option) {
  StandInCalled(prog, "FeaturesMenu");
  option = 0;
}

void DXall(Program& prog) { StandInCalled(prog, "DXall"); }

void AlohaRangeWhenUnknown(Program& prog) {
  StandInCalled(prog, "AlohaRangeWhenUnknown");
  if (prog.max.AlohaRange) prog.max.AlohaRange(prog);
}

}  // namespace qxto
