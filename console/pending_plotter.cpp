// Stand-in until the positions page is built.
#include "console/pending_plotter.h"

namespace qxto {

void PositionsHeader(Program&) {}

}  // namespace qxto
