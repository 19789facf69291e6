// Stand-ins until the help bar and the shared-port switch are built.
#include "console/pending_stations.h"

namespace qxto {

void HelpBar(Program&) {}
void HspTimeout(Program&) {}

}  // namespace qxto
