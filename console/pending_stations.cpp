// Stand-ins until the help bar and the SETUP rates are built.
#include "console/pending_stations.h"

namespace qxto {

void HelpBar(Program&) {}
void RatesPrompt(Program&) {}

}  // namespace qxto
