// The direction-finding unit and DF reports. A DF unit's bearings are
// averaged over each device refresh period and written into the own
// StationLine as a DF report ("\" in column 37, "/bbb/NRQ" and the unit's
// comment from column 45), which the own position report carries. Also the
// manual DF report, the typed bearing and the PHG or DFS extension.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The sums of a set of bearings as unit vectors. A bearing b (degrees) is
// taken as the angle 1.5706806 - b / 57.3 (radians, counted from east
// anticlockwise), the units' own mapping.
struct DfSums {
  double S = 0, C = 0;
  int n = 0;
  void AddAngle(double radians);
  void AddBearing(double degrees);
  // The mean bearing (1-360, rounded to the degree, by the same degree
  // factor back) and the quality 0-8 (8 when all agree). False when there
  // is no bearing: nothing added, or readings that cancel out exactly.
  bool Average(int& bearing, int& quality) const;
};

// Reads the DF unit on file `port` (2 the device port; 1 the TNC port for a
// unit that signals with DSR) for one refresh period and writes the mean
// bearing into `line` (the copy of the own StationLine). Nothing changes
// when no usable bearing came. `elapsed`: seconds since the last read.
void ReadDfUnit(Program& prog, std::string& line, basic::Single elapsed, int port);
// Writes a bearing (the vehicle heading added) with its hits and quality
// and the comment into `line`, and shows it.
void FormatDfReport(Program& prog, basic::Single bearing, int hits, basic::Single quality,
                    const std::string& comment, std::string& line);
// The manual DF report (INPUT menu DF): a bearing or an omni report.
void EnterDfReport(Program& prog, std::string& line);
// A typed bearing ending in "R" (relative to the vehicle heading) or "M"
// (magnetic) as a true bearing, 3 digits; "000" when there is none.
void TrueBearing(Program& prog, const std::string& typed, const std::string& line, std::string& bearing);
// The PHG (phg non-zero) or DFS extension of `line` in columns 38-45.
void EnterPhgDfs(Program& prog, basic::Single phg, std::string& line);
// The range digit of DF reports: the first digit of log2 of MapRange.
std::string DfRangeDigit(Program& prog);

}  // namespace qxto
