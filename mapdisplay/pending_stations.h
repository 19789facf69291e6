// Map-display routines the station table calls before they exist.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Age in hours (0-48) of the 8 characters from column 11 of a StationLine.
void AgeHours(Program& prog, const std::string& stamp, basic::Single& hours);
// Draws the line between the waypoint LinkTo and its station LinkFrom.
void LinkStations(Program& prog);

}  // namespace qxto
