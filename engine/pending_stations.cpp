// Stand-in until the transmit path is built. The line writer already
// writes, so the TNC set-up reaches the TNC.
#include "engine/pending_stations.h"

#include "engine/program.h"
#include "engine/prompts.h"

namespace qxto {

void SendTncLine(Program& prog, const std::string& text) {
  prog.pf.dos->Print(1, text + "\r");
  basic::Single pause = 0.05f;
  Pause(prog, pause);
}

}  // namespace qxto
