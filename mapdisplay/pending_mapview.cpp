// Stand-ins until the CAP grid, DF plots, navigation, alert zones and the
// scale line are built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void DrawCapGrid(Program&, basic::Single&) {}
void PlotDfsReports(Program&, basic::Single) {}
void HookNearest(Program&) {}
void PlotNwsAlerts(Program&, basic::Single&) {}
void DrawScaleLine(Program&) {}

}  // namespace qxto
