// The format decoders the information-field dispatch hands over to:
// compressed positions, Zor-E positions, grid squares and raw weather.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Rewrites the compressed position of the line into plain form; `base` is
// header end + 7, `table` the compressed body's first character.
void DecodeCompressed(Program& prog, char table, std::string& line, int base);
// Rewrites a Zor-E report into a plain position report. `dest6`: the six
// characters after the header's ">"; `status` receives the status text;
// `emergency` is set for the message code 7.
void DecodeZor(Program& prog, const std::string& dest6, std::string& line, int& headerEnd,
               std::string& telemetry, std::string& status, const std::string& kind,
               bool& emergency);
// A grid locator after position `start` into an 18-character position text
// (empty when invalid) and a comment.
void parseGdSq(Program& prog, const std::string& line, int start, const std::string& sender9,
               std::string& posText, std::string& comment);
// A raw weather record (kind 42, 49 or 14) from position `start` into
// `record`; clears `stillToDecode`.
void rawuii(Program& prog, const std::string& name9, const std::string& line, int kind, int start,
            std::string& record, int& stillToDecode);

}  // namespace qxto
