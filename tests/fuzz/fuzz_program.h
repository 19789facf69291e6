// The main program as the packet fuzz targets start it: its tables, the
// clock texts of the 25th at 12:00 UTC (13:00 local) and the own station
// N0OWN.
#pragma once

#include <string>

#include "engine/program.h"
#include "engine/stations.h"

namespace fuzzsupport {

// `ownLine`: the own StationLine (empty: a new row for N0OWN).
inline void StartProgram(qxto::Program& prog, const std::string& ownLine = {}) {
  qxto::AllocateTables(prog);
  auto& e = prog.eng;
  e.UtcStamp = "251200z";
  e.LocalStamp = "251300";
  e.LocalStampField = "251300 ";
  e.MYCALL = "N0OWN";
  e.StationLine[0] = ownLine.empty() ? qxto::NewStationLine("N0OWN    ", e.UtcStamp) : basic::Fixed(ownLine, 80);
}

}  // namespace fuzzsupport
