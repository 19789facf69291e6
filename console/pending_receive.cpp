// Stand-ins for console routines the receive path calls.
#include "console/pending_receive.h"

#include "engine/program.h"

namespace qxto {

void PlotDxSpot(Program&, std::string&, int) {}
void TablePointPosition(Program&, std::string&) {}

}  // namespace qxto
