// Stand-ins until the CAP grid and the alert zones are built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void DrawCapGrid(Program&, basic::Single&) {}
void PlotNwsAlerts(Program&, basic::Single&) {}

}  // namespace qxto
