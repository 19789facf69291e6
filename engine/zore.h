// Zor-E positions: a report packed into the destination address (latitude
// digits and six flag bits: message code, north/south, longitude offset,
// east/west) and a short information field (longitude, speed, course,
// symbol, optional telemetry, altitude and free text).
#pragma once

#include <string>
#include <string_view>

#include "basic/basic.h"

namespace qxto {

struct Program;

// What a Zor-E decode leaves for the rest of the receive path.
struct ZorState {
  // -1 when the last decoded report carried the EMERGENCY! code: once the
  // sender's row is found or added, it becomes AlarmStation with "A" in
  // column 10.
  basic::Single ZorEmergency = 0;
  // The report's text and its telemetry while it is decoded (their room kept).
  std::string Text, Telemetry;
};

// True once after a report with the EMERGENCY! code: reads and clears
// ZorEmergency.
bool TakeZorEmergency(Program& prog);

// The Zor-E kind of a received line's information field (after
// `headerEnd`): by the type character "Zor-b" (code 29), "Zor-E" (96),
// "Old-b" (28), "Old-E" (39); of those, a ">" as 10th character makes it
// "TH-D7" and a "]" "D-700". Empty for every other field, and for one of
// fewer than 8 characters.
std::string ZorKind(const std::string& line, int headerEnd);

// The last two digits of |character code - 28| at `position`, two wide.
std::string ZorTwoDigits(const std::string& line, int position);

// Rewrites the line (information field after `headerEnd`) into a plain
// position report: type, UTC stamp, position, symbol, course/speed, the
// "/kind/Mn/message" part, the altitude part and 16 blanks. `destination`
// is the 6 characters after the header's ">"; `kind` one of "Zor-b",
// "Zor-E", "Old-b", "Old-E", "TH-D7", "D-700" (the last four carry their
// symbol table as the 9th character). `telemetry` receives the "T#ZOR" text
// (empty when none), `status` the free text as the station's status (empty
// when it has no content). LastDecision := kind.
// `destination` may lie within the line: it is read before the line changes.
void DecodeZor(Program& prog, std::string_view destination, std::string& line, int headerEnd,
               std::string& telemetry, std::string& status, std::string_view kind);

}  // namespace qxto
