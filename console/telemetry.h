// The TELEMETRY page: the newest "T#" reports of the log as a table of
// values converted by the channel definitions (PARM, UNIT, EQNS and BITS
// messages), and its satellite form, which assembles the two frames of
// each ORBIX side into one line. Also the comma-field reader the page and
// other list readers share.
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

// The field of `text` from `position` up to the next comma, and position
// moved past that comma; without a further comma the field runs to the end
// and position stays (so the last field comes again). A message number
// ("{" within the last seven characters) is not part of the last field.
void NextCommaField(const std::string& text, int& position, std::string& field);

// TelemetryTemplate(side) from `target` := `length` characters of log line
// `logRow` from `source` (columns from 1).
void CopyTelemetryField(Program& prog, int logRow, int side, int target, int source, int length);

}  // namespace qxto
