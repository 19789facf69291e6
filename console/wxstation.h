// The weather-station driver: an Ultimeter that sends lines of hexadecimal
// fields on its own, or a Davis station polled with "LOOP" for a binary
// block, on the device port (file 2). Its readings become the weather
// string of the own StationLine, which the own position report carries.
// The same record parser turns raw station data received from other
// stations into their weather strings.
#pragma once

#include <array>
#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// What the driver keeps between the own station's readings; none of it is
// saved.
struct WxDriver {
  basic::Single WindAverage = 0;    // smoothed own wind speed, mph
  basic::Single GustLevel = 0;      // own gust tracker, mph
  basic::Single LastRainTotal = 0;  // rain total of the previous own reading
  std::string LastWxReport;         // the last weather string built
  // Rain totals (hundredths of an inch; 32 bits, so a gauge's 16-bit count
  // never overflows them) at the start of each ten-minute
  // slot of the hour (0-5); element 7 is the slot last written, and 9 there
  // asks for a restart of both tables (start-up, ZeroRn, a gauge that went
  // backwards).
  std::array<int, 8> RainTenMinutes{0, 0, 0, 0, 0, 0, 0, 9};
  // Rain totals at the start of each hour of the day (0-23); element 26 the
  // hour last written.
  std::array<int, 27> RainHours{};
};

// The text that stands in the result of a reading the driver cannot make
// sense of (a rain total that jumps or goes backwards).
inline constexpr const char* kWxTroubleText = "/Troubleshooting. Pass to Author: ";

// Reads one record from the device port and writes its weather string into
// `line` (the copy of the own StationLine) from column 37, blank-filled to
// column 80, with the UTC stamp in columns 12-18. A record of an unknown
// length is shown raw in the top status field and leaves the line alone,
// and so does a reading the driver cannot make sense of.
void PollWxStation(Program& prog, std::string& line);

// One raw record into a weather string. received: 0 for the own station,
// -1 for a record from a packet. Positions in `record` count from 1 with
// one leading placeholder (the line feed before a device line, or the
// character before the information field). kind: 0 the own device port; 14
// an Ultimeter II record, 42 a "!!" record, 49 a "$ULT" record. An unknown
// length gives an empty result; a rain total the history cannot place
// gives kWxTroubleText. Also keeps the own wind smoothing, rain history and
// the weather-beacon trigger.
void ParseWxRecord(Program& prog, basic::Single received, const std::string& record, std::string& result,
                   basic::Single rainFactor, int kind);

}  // namespace qxto
