// The TELEMETRY page: the newest "T#" reports of the log as a table of
// values converted by the channel definitions (PARM, UNIT, EQNS and BITS
// messages), and its satellite form, which assembles the two frames of
// each ORBIX side into one line.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The satellite form's memory for the run: whether a satellite frame was
// seen, and the side letter ("A" or "B") of the last one.
struct TelemetryState {
  basic::Single SatelliteSeen = 0;
  std::string SatelliteSide = "A";
};

// An assembled satellite line before any frame came (side A and B alike).
inline constexpr const char* kTelemetryTemplate = "ORBIX-n   ddhhmm T#000,000,000,000,000,000,11111111,0000,0";

// The page modes: 1 opens the page, 99 the satellite form, 0 rewrites the
// open page (a telemetry line came in while it is shown).
constexpr int kTelemetryRewrite = 0, kTelemetryOpen = 1, kTelemetrySatellite = 99;
void TelemetryPage(Program& prog, int mode);

// TelemetryTemplate(side) from `target` := `length` characters of log line
// `logRow` from `source` (columns from 1).
void CopyTelemetryField(Program& prog, int logRow, int side, int target, int source, int length);

}  // namespace qxto
