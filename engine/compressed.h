// Compressed positions: a 13-character body of symbol table, 4 + 4 base-91
// digits of latitude and longitude, symbol code and three base-91 bytes for
// course/speed, range or altitude and the type byte. Only 3 of the 4 digits
// of each coordinate are used both ways (1/4186 degree of latitude, 1/2093
// of longitude).
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Character code - 33 of the character at `position`; a blank or a missing
// character gives -1.
void Base91Digit(const std::string& text, int position, basic::Single& value);

// Whether the line holds, from base + 2, a body that can be decoded: a real
// table character ("/", "\", "A"-"Z", "a"-"j"), base-91 digits ("!" to "{")
// for the three used digits of each coordinate, a position on the globe, and
// all 13 characters present.
bool CompressedBodyValid(const std::string& line, int base);

// Rewrites a received line whose information field reads type, 7-character
// time stamp, compressed body (base = header end + 7; the body's table
// character is at base + 2) into the plain form: the line up to base + 1,
// the 18-character position, the symbol code, the extension, the separator
// and the comment. A body that is not valid leaves the line unchanged.
void DecodeCompressed(Program& prog, const std::string& table, std::string& line, int base);
// The same with the table character itself ('\0' for none).
void DecodeCompressed(Program& prog, char table, std::string& line, int base);

// The compressed body of a StationLine, followed by the record from its
// comment column on.
void EncodeCompressed(Program& prog, const std::string& record, std::string& body);

}  // namespace qxto
