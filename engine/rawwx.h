// Raw weather-station packets (the Ultimeter's "!!" and "$ULT" data-logger
// records and the short "#"/"*" record) and the number-field readers that
// the weather parser and the Zor-E telemetry share.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Files a raw weather record of the sender `name` (9 characters) into row
// CurrentStation (added when -1): the text from `start` goes to the weather
// parser, `record` receives the row's StationLine as a weather station
// ("%" in column 10, "@" and the UTC stamp in 11-18, the weather string from
// column 37), StationReady is set and `stillToDecode` cleared. A record the
// parser cannot read (an unknown length) files nothing.
void rawuii(Program& prog, const std::string& name, const std::string& line, int kind, int start,
            std::string& record, basic::Single& stillToDecode);

// The raw-record kind of a received line's information field (header end
// to line end): 42 for "!!" of 42, 46 or 50 characters, 49 for "$ULT" of 49,
// 53 or 57 (start 3 further), 14 for "#" or "*" of 14; 0 for anything else,
// which is then filed as any other text. `start` receives the position to
// hand to rawuii.
int RawWxKind(const std::string& line, int headerEnd, int& start);

// `count` hexadecimal characters from `position`, most significant first;
// "0"-"9" and "A"-"F" count, anything else (lower case too, or a missing
// character) is 0.
void HexValue(const std::string& text, int position, int count, basic::Single& value);
// Low byte at `position`, high byte after it, as a signed 16-bit number.
void Word16(const std::string& text, int position, basic::Single& value);

// PadNumber of a value that may come from received data: values it cannot
// hold (not finite, below -32767) are held at its limits first.
std::string PadField(double value, int width);

}  // namespace qxto
