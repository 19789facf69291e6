// Stand-ins until the help bar, the SETUP rates and the
// shared-port switch are built.
#include "console/pending_stations.h"

namespace qxto {

void HelpBar(Program&) {}
void RatesPrompt(Program&) {}
void HspTimeout(Program&) {}

}  // namespace qxto
