// Stand-ins until Morse output, the help bar, the SETUP rates and the
// shared-port switch are built.
#include "console/pending_stations.h"

namespace qxto {

void SendMorse(Program&, const std::string&) {}
void HelpBar(Program&) {}
void RatesPrompt(Program&) {}
void HspTimeout(Program&) {}

}  // namespace qxto
