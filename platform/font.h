// The IBM PC character set (code page 437) as the screen draws it: 8-pixel
// wide glyphs for 8-line and 14-line cells, built into the program from the
// console VGA fonts, and conversions between the character set and UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc::font {

// Row r of a glyph: bit 7 is the leftmost pixel.
extern const uint8_t kGlyphs8[256][8];
extern const uint8_t kGlyphs14[256][14];

// The unicode character shown for a code (control codes give their PC
// display glyphs: 1 is the smiling face).
char32_t ToUnicode(unsigned char code);
// A code page 437 text as UTF-8 (for text dumps).
std::string Cp437ToUtf8(std::string_view text);
// The code of a unicode character; -1 when the character set lacks it.
int FromUnicode(char32_t u);
// UTF-8 to code page 437; characters the set lacks are left out.
std::string Utf8ToCp437(std::string_view text);

}  // namespace pc::font
