// Stand-ins until the hooked-station display and the traffic plot are built.
#include "console/pending_hooked.h"

#include "engine/program.h"
#include "engine/stations.h"

namespace qxto {

void HookStation(Program& prog, int row) {
  Engine& e = prog.eng;
  Projection& p = prog.map.proj;
  if (row < 0 || row >= static_cast<int>(e.StationLine.size())) return;
  const StationPos pos = ParseStationPos(e.StationLine[static_cast<size_t>(row)]);
  const bool placed = pos.lat != 0 || pos.lon != 0;
  p.CursorLat = static_cast<basic::Single>(placed ? pos.lat : e.MapCenterLat);
  p.CursorLon = static_cast<basic::Single>(placed ? pos.lon : e.MapCenterLon);
}

void PlotTraffic(Program&) {}

}  // namespace qxto
