// Stand-ins until the CAP grid, alert zones and the scale line are built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void DrawCapGrid(Program&, basic::Single&) {}
void PlotNwsAlerts(Program&, basic::Single&) {}
void DrawScaleLine(Program&) {}

}  // namespace qxto
