// Stand-ins until the CAP grid, alert zones and the QXTOmax map extras are
// built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void DrawCapGrid(Program&, basic::Single&) {}
void PlotNwsAlerts(Program&, basic::Single&) {}
void DrawMaxMapExtras(Program&) {}

}  // namespace qxto
