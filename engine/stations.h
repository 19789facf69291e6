// The station table: one 80-character StationLine per station, object and
// item (row 0 the own station), with its parallel per-row records.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Sets CurrentStation to the first row 0..StationCount whose call (columns
// 1-9) equals the 9-character call, or -1.
void FindStation(Program& prog, const std::string& call9);
// Appends a row for the call and sets CurrentStation to it.
void AddStation(Program& prog, const std::string& call9);
// Deletes a row (999: row 1 without asking).
void KillStation(Program& prog, int row);
// Hourly upkeep of the heard counts.
void PeriodicTick(Program& prog);

struct StationPos {
  char type = ' ';         // column 11
  double lat = 0, lon = 0;  // degrees; north and west positive
  std::string symbol;       // column 27 + column 37
};
StationPos ParseStationPos(const std::string& line);

}  // namespace qxto
