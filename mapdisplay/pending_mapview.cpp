// Stand-ins until the station plotter, map texts, CAP grid, DF plots,
// navigation, alert zones and the scale line are built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void PlotAllStations(Program&) {}
void dolabels(Program&, basic::Single, basic::Single, std::string&, basic::Single, basic::Single&) {}
void DrawCapGrid(Program&, basic::Single&) {}
void PlotDfsReports(Program&, basic::Single) {}
void HookNearest(Program&) {}
void PlotNwsAlerts(Program&, basic::Single&) {}
void DrawScaleLine(Program&) {}
void DrawMaxMapExtras(Program&) {}

}  // namespace qxto
