// Stand-ins until the station table is built.
#include "engine/program.h"
#include "engine/stations.h"

namespace qxto {

void FindStation(Program& prog, const std::string&) { prog.eng.CurrentStation = -1; }
void AddStation(Program&, const std::string&) {}
void KillStation(Program&, int) {}
void PeriodicTick(Program&) {}
StationPos ParseStationPos(const std::string&) { return {}; }

}  // namespace qxto
