// What the operator sees and sets about weather: the text pieces of a
// weather string, the one-line weather display, the alarm test that marks
// stations and colours their symbols, the alarm settings, the wind field
// over the map, the NWS zone circles and the WX menu with its manual entry
// of the own weather. The weather string is the part of a StationLine from
// column 37 on: "_" direction "/" speed "g" gust "t" temperature, then
// lettered fields and the source code.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The wind ("270:005g012mph "), temperature, rain and pressure texts of a
// weather string; the wind text is empty when position 5 is not "/".
void FormatWxReport(Program& prog, const std::string& wx, std::string& wind, std::string& temperature,
                    std::string& rain, std::string& pressure);
// The weather of a station-table row in the top status field (colour 9).
void ShowStationWx(Program& prog, int row);
// `colour` becomes 12 when the report in `line` (StationLine form) breaks
// an alarm limit and lies within the alarm range of the map centre; it is
// left alone otherwise.
void CheckWxAlarm(Program& prog, const std::string& line, basic::Single& colour);
// The alarm settings dialogue (WX menu A).
void WeatherAlarms(Program& prog);
// Wind vectors on a grid over the map, from the weather stations on it.
void WindField(Program& prog);
// The NWS zones of NWSzones.txt as circles on the map (WX menu Z).
void PlotNwsZones(Program& prog);
// The manual own weather report (WX menu E).
void EnterManualWx(Program& prog);
// The W key: `redraw` comes back non-zero when the map must be redrawn;
// `labelCount` is the label count of the map slot drawn, for the county
// zones.
void WxMenu(Program& prog, basic::Single& redraw, basic::Single labelCount);

}  // namespace qxto
