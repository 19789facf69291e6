// The ANALYZE menu and the ALOHA range: how far from the own station the
// local network already carries a channel's worth of traffic. Stations are
// counted outwards from the own position, each weighted by its kind and by
// the digipeaters passed so far, until the weighted sum passes 1800.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The weight of a station in the count.
enum AlohaClass : int {
  kAlohaInactive = 1,  // nothing heard this hour nor the hour before
  kAlohaFixed = 2,
  kAlohaDigi = 3,
  kAlohaWeather = 6,
  kAlohaMobileSymbol = 7,
  kAlohaMoving = 15,  // a speed in the data extension
};

// One station of the count (index 1..StationCapacity; rows beyond the
// table have distance 0).
struct AlohaEntry {
  basic::Integer miles = 0;
  basic::Integer weight = 0;
  std::string symbol;
};
struct AlohaResult {
  basic::Single range = 0;  // statute miles
  int users = 0, digis = 0, mobiles = 0, weather = 0;
};
// Sorts the entries by distance (the exchange sort of the count) and walks
// them outwards until the weighted sum passes 1800.
AlohaResult AlohaWalk(std::vector<AlohaEntry>& entries);
// The class of station row `row` whose data extension gives `speed`.
int AlohaClassOf(Program& prog, int row, basic::Single speed);

// Computes AlohaRangeValue, shows the result box and draws the circles.
void AlohaRange(Program& prog);
// Key A. `redraw` 1 when the map must be drawn again (the hop and users
// plots), else 0.
void AnalyzeMenu(Program& prog, int& redraw);
// The notice for keys of features this edition lacks.
void FeatureNotAvailable(Program& prog);
// With every map: the ALOHA circles around the own position while a range
// is known, and the MARS emblem.
void DrawMaxMapExtras(Program& prog);
// The first-start box's lines in this edition: each indented by a blank,
// and four more about the ALOHA range and the hop plot.
void MaxFirstStartLines(Program& prog, std::vector<std::string>& lines);

}  // namespace qxto
