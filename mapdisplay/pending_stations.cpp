// Stand-ins until the station plotter and traffic links are built.
#include "mapdisplay/pending_stations.h"

namespace qxto {

void AgeHours(Program&, const std::string&, basic::Single& hours) { hours = 0; }
void LinkStations(Program&) {}

}  // namespace qxto
