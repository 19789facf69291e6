// The station table: one 80-character StationLine per station, object and
// item (row 0 the own station), with its parallel per-row records.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "basic/basic.h"
#include "platform/clock.h"

namespace qxto {

struct Program;

// Sets CurrentStation to the first row 0..StationCount whose call (columns
// 1-9) equals the 9-character call, or -1.
void FindStation(Program& prog, const std::string& call9);
// Appends a row for the call and sets CurrentStation to it.
void AddStation(Program& prog, const std::string& call9);
// Sets up every record of a row as a newly added station's: the new
// StationLine, a blank path and history, nothing to send.
void InitialiseRow(Program& prog, int row, const std::string& call9);
// Deletes a row (999: row 1 without asking).
void KillStation(Program& prog, int row);
// Hourly upkeep of the heard counts.
void PeriodicTick(Program& prog);
// Exchanges two rows with all their per-row records (the sort by time).
void SwapStationRows(Program& prog, int a, int b);
// Every program-wide row number that names a station row (the hooked
// station, the weather watch, the links, the alarm, the waiting records,
// the object cycle) follows its station: `remap` gives a row's new number,
// or -1 when the row is gone.
void RemapRowReferences(Program& prog, const std::function<int(int)>& remap);

struct StationPos {
  char type = ' ';         // column 11
  double lat = 0, lon = 0;  // degrees; north and west positive
  std::string symbol;       // column 27 + column 37
};
StationPos ParseStationPos(const std::string& line);

// What the data extension (columns 38-44) and a DF report's comment say.
struct StationExtension {
  basic::Single course = 0, speed = 0;
  std::string courseText = "000";  // 3 characters: course, or the extension's name
  std::string speedText = "000";
  std::string bearingText, nrqText;  // DF reports only
  int commentColumn = 46;
  std::string phgText = "PHG5130";  // 7 characters
};
StationExtension ParseExtension(Program& prog, const std::string& line, const std::string& symbol);

// The fixed columns of a StationLine (1-based).
namespace col {
constexpr int Call = 1, CallLen = 9, Flag = 10, Type = 11, Stamp = 12, StampLen = 7, Lat = 19,
              LatLen = 8, Table = 27, Lon = 28, LonLen = 9, Code = 37, Ext = 38, ExtLen = 7,
              Comment = 45;
}
constexpr int kStationLineWidth = 80;
constexpr int kHeardHistoryWidth = 23;

// The record AddStation writes for a call (into `line`, reusing its room).
std::string NewStationLine(const std::string& call9, const std::string& utcStamp);
void WriteNewStationLine(std::string& line, std::string_view call9, std::string_view utcStamp);
using pc::TimerAge;

}  // namespace qxto
