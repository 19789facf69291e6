// Stand-ins for the WX menu, the fade points and their plot, and the PHG,
// DF and heading entries, until the weather and DF parts are built. Each notes that it
// ran (pending_log.h) and changes nothing.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The W key: redraw becomes non-zero when the map is to be drawn again;
// labels is the label count of the drawn map slot.
void WxMenu(Program& prog, basic::Single& redraw, basic::Single& labels);
// F5: the fade-point line for the cursor position ("" none).
void AddFadePoint(Program& prog, const std::string& position, std::string& line);
// MAPS-PLOTS-DF-Fadeplot: the bisectors of the fade points.
void PlotFadeBisectors(Program& prog);
// The PHG (phg non-zero) or DFS extension of a line, in place.
void EnterPhgDfs(Program& prog, int phg, std::string& line);
// A manual DF report into a line, in place.
void EnterDfReport(Program& prog, std::string& line);
// A typed bearing (relative or magnetic) as a true-bearing text ("" none).
void TrueBearing(Program& prog, const std::string& typed, const std::string& line, std::string& bearing);

}  // namespace qxto
