// Stand-in until the SETUP rates are built.
#include "console/pending_stations.h"

namespace qxto {

void RatesPrompt(Program&) {}

}  // namespace qxto
