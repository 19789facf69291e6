// The station plotter: DrwUnit draws one station, object or weather report
// from its StationLine; PlotAllStations draws the whole table after a
// redraw. Also the time, colour and direction helpers the plotter shares
// with the station table, the list pages and the range rings.
#pragma once

#include <string>
#include <string_view>

#include "basic/basic.h"
#include "engine/stations.h"

namespace qxto {

struct Program;
struct Engine;

// The plotter's switches and the points it keeps between calls. The
// engine holds the configured settings (FadeTime, DrOn, LabelStyle,
// WarMode, GroundLevel); these are the display's own.
struct Plotter {
  std::string DoFilter;  // the display-filter word, "" none
  basic::Single CallsOn = -1, HeadingsOn = -1, DimOn = 0, ReplayDots = 0;
  // 0 normal, -1 fixed PHG circles, 2 DFS plot, 3 after it, 99 MOBILES PHG
  // (QXTOmax: 98 and 97 the hop and user plots).
  basic::Single PlotMode = 0;
  basic::Single VehicleHeading = 0;
  // The last drawn station's point and the end of its course vector.
  basic::Single PlotX = 0, PlotY = 0, LeaderX = 0, LeaderY = 0;
  basic::Single JustStart = 0;  // the row the next JUST page starts at
  // The row being drawn, padded to 80 columns: its buffer is kept from
  // one station to the next.
  std::string UnitRecord;
  // The position last read from a row, and the row's type and columns it
  // was read from.
  char PositionType = 0;
  std::string PositionOf;
  StationPos Position;
};

// Draws row `row`. mark non-zero erases the previous vector and draws in
// the replay colour; it returns the DF range digit or the circle radius.
// mode 2 draws in colour 1 (the dimmed previous place). shown: -1 on the
// map (or an area object), 0 off it.
void DrwUnit(Program& prog, basic::Single& mark, int row, const std::string& filter, int dfsIndex, int mode,
             basic::Single& shown);
// The same for callers that pass a constant mark.
inline void DrwUnit(Program& prog, int mark, int row, const std::string& filter, int dfsIndex, int mode,
                    basic::Single& shown) {
  basic::Single m = static_cast<basic::Single>(mark);
  DrwUnit(prog, m, row, filter, dfsIndex, mode, shown);
}
// Whether DrwUnit may draw a row at a map range: with no range (or none
// above 0) no latitude is near enough the centre, and only an area object,
// always drawn, may show. A short row reads as if padded with blanks.
inline bool MayShowAtRange(basic::Single range, std::string_view row) {
  if (range / 50 > 0) return true;
  auto column = [&](size_t c) { return c <= row.size() ? row[c - 1] : ' '; };
  return column(col::Table) == '\\' && column(col::Code) == 'l';
}
// Every row from 0 (the own station) to StationCount through DoFilter.
void PlotAllStations(Program& prog);
// The lowest pixel line of the map area: the status line's box lies below.
int MapBottomPixel(const Engine& e);
// Age in hours (0-48) of the 8 characters from column 11 of a StationLine.
void AgeHours(Program& prog, const std::string& stamp, basic::Single& hours);
// The colour of a station by its flag, report type and Zor-E status.
void StationColour(const std::string& record, basic::Single& colour);
// The screen point at a course (degrees from north) and distance (miles,
// capped at 8 x MapRange in the caller's variable) from a position.
void VectorEndPoint(Program& prog, basic::Single course, basic::Single& distance, basic::Single longitude,
                    basic::Single latitude, basic::Single& y, basic::Single& x);
// A white line between the stations of two rows, or a white circle at the
// first when a position is missing; nothing when a row is -1.
void LinkStations(Program& prog, int a, int b);
// The link of the last waypoint: LinkFrom to LinkTo.
void LinkStations(Program& prog);

}  // namespace qxto
