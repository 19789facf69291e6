// Two map tools for finding a transmitter without a DF unit: omni signal
// reports (DFS extensions) drawn by strength, and fade points, marks the
// operator drops at the map cursor for one antenna and receiver
// configuration, whose pairs are drawn with their perpendicular bisectors.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The fade points' configuration (letter A + FadeConfig) and the running
// number of the last point in it.
struct FadePoints {
  basic::Single FadeConfig = 0;  // 0-25
  basic::Single FadeSeq = 0;     // 0-9
};

// Draws the DFS reports of the station table: mode 0 the "not heard"
// (strength 0) only, 1 the heard (1-9), anything else 1-9 and then 0, so
// the strongest are on top of the heard ones.
void PlotDfsReports(Program& prog, basic::Single mode);
// The StationLine of a new fade point at the cursor's position text; asks
// whether a new configuration starts. The name is the own call suffix, the
// configuration letter and a digit; one already in the table is skipped.
void AddFadePoint(Program& prog, const std::string& cursorPos, std::string& line);
// The line between each pair of fade points of one configuration and its
// perpendicular bisector.
void PlotFadeBisectors(Program& prog);

}  // namespace qxto
