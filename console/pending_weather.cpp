// Stand-ins until the weather and DF entries and the fade plot are built.
#include "console/pending_weather.h"

#include "console/pending_log.h"

namespace qxto {

// Zero tells the caller that the map needs no redrawing, whatever the variable held before.
void WxMenu(Program& prog, basic::Single& redraw, basic::Single&) {
  StandInCalled(prog, "WxMenu");
  redraw = 0;
}

// Emptying `line` keeps a previous fade point from being taken as new.
void AddFadePoint(Program& prog, const std::string&, std::string& line) {
  StandInCalled(prog, "AddFadePoint");
  line.clear();
}

void PlotFadeBisectors(Program& prog) { StandInCalled(prog, "PlotFadeBisectors"); }

void EnterPhgDfs(Program& prog, int, std::string&) { StandInCalled(prog, "EnterPhgDfs"); }
void EnterDfReport(Program& prog, std::string&) { StandInCalled(prog, "EnterDfReport"); }

// Both input texts are ignored, and any earlier bearing is dropped.
void TrueBearing(Program& prog, const std::string&, const std::string&, std::string& bearing) {
  StandInCalled(prog, "TrueBearing");
  bearing.clear();
}

}  // namespace qxto
