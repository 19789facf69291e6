// Stand-ins until the station plotter, map texts, CAP grid, DF plots,
// navigation, alert zones, scale line and file-name completion are built.
#include "mapdisplay/pending_mapview.h"

#include "engine/program.h"

namespace qxto {

void PlotAllStations(Program&) {}
void dolabels(Program&, basic::Single, basic::Single, std::string&, basic::Single, basic::Single&) {}
void DrawCapGrid(Program&, basic::Single&) {}
void PlotDfsReports(Program&, basic::Single) {}
void HookNearest(Program&) {}
void PlotNwsAlerts(Program&, basic::Single&) {}
void DrawScaleLine(Program&) {}
// The plain rule until the full completion lands: the extension when no
// "." stands from the third character on, the directory for a relative name.
void CompleteFileName(Program& prog, const std::string& directory, const std::string& extension) {
  std::string& name = prog.eng.FileName;
  if (name.find('.', 2) == std::string::npos) name += "." + extension;
  const bool drive = name.size() >= 2 && name[1] == ':';
  if (!drive && name.rfind('\\', 0) != 0 && name.rfind("..", 0) != 0) name = directory + "\\" + name;
}
void DrawMaxMapExtras(Program&) {}

}  // namespace qxto
