// The format decoders the information-field dispatch hands over to:
// compressed positions, Zor-E positions, grid squares and raw weather.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Rewrites the compressed position of the line into plain form; `base` is
// header end + 7, `table` the compressed body's first character.
void DecodeCompressed(Program& prog, const std::string& table, std::string& line, int base);
// Rewrites a Zor-E report into a plain position report. `destination`: the
// six characters after the header's ">"; `status` receives the status text.
void DecodeZor(Program& prog, const std::string& destination, std::string& line, int headerEnd,
               std::string& telemetry, std::string& status, const std::string& kind);
// True once when the last Zor-E report carried the EMERGENCY! code (the
// flag is cleared by the call).
bool TakeZorEmergency(Program& prog);
// The grid step of the dispatch: true when a locator decoded into
// DecodedLine (StationReady and "GdSq" set); false leaves the status text.
bool GridReportStep(Program& prog, const std::string& line, int senderEnd, int headerEnd,
                    const std::string& sender, int cqStar, bool spaceOrMeteor);
// A raw weather record (kind 42, 49 or 14) from position `start` into
// `record`; clears `stillToDecode`.
void rawuii(Program& prog, const std::string& name, const std::string& line, int kind, int start,
            std::string& record, basic::Single& stillToDecode);

}  // namespace qxto
