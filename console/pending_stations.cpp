// Stand-ins until the SETUP rates and the shared-port switch are built.
#include "console/pending_stations.h"

namespace qxto {

void RatesPrompt(Program&) {}
void HspTimeout(Program&) {}

}  // namespace qxto
