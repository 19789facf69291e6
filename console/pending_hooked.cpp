// Stand-ins until the hooked-station display, the MAPS menu, the traffic
// list and the objects at the cursor are built.
#include "console/pending_hooked.h"

#include "console/pending_log.h"
#include "engine/program.h"
#include "engine/stations.h"

namespace qxto {

void HookStation(Program& prog, int row) {
  StandInCalled(prog, "HookStation");
  Engine& e = prog.eng;
  Projection& p = prog.map.proj;
  // A row outside the list leaves the cursor where it was.
  if (row < 0 || row >= static_cast<int>(e.StationLine.size())) return;
  const StationPos pos = ParseStationPos(e.StationLine[static_cast<size_t>(row)]);
  // Latitude and longitude both 0 count as no position; one of them alone may be 0.
  const bool placed = pos.lat != 0 || pos.lon != 0;
  p.CursorLat = static_cast<basic::Single>(placed ? pos.lat : e.MapCenterLat);
  p.CursorLon = static_cast<basic::Single>(placed ? pos.lon : e.MapCenterLon);
}

void ShowHookedInfo(Program& prog, int, int) { StandInCalled(prog, "ShowHookedInfo"); }

void StepCursor(Program& prog, basic::Single& row) {
  StandInCalled(prog, "StepCursor");
  // Row StationCount is itself valid, so the wrap happens only beyond it: with a count of 5, row 6
  // becomes 0 and row -1 becomes 5.
  if (row > prog.eng.StationCount) row = 0;
  if (row < 0) row = prog.eng.StationCount;
}

void MapsMenu(Program& prog, std::string&, int& option) {
  StandInCalled(prog, "MapsMenu");
  option = 0;
}

void TrafficPage(Program& prog) {
  StandInCalled(prog, "TrafficPage");
  RestoreScreen(prog);
  // Neither IsMapPage nor IsListPage accepts this code, so the page counts as neither.
  prog.eng.PageCode = "TRAF";
}

void PlotTraffic(Program& prog) { StandInCalled(prog, "PlotTraffic"); }

void AddObjectAtCursor(Program& prog, const std::string&, std::string&, basic::Single& added) {
  StandInCalled(prog, "AddObjectAtCursor");
  // Tells the caller that no object was made; the line stays as it was passed in.
  added = 0;
}

void NewNumberedObject(Program& prog, std::string&, const std::string&) { StandInCalled(prog, "NewNumberedObject"); }

}  // namespace qxto
