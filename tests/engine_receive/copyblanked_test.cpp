// The one-pass copy that shows received text on the screen: every control
// character (below a blank, and DEL) becomes a blank, every other code is
// kept, at every place of a text of any length, and nothing outside the
// text's own length is written.
#include <gtest/gtest.h>

#include <string>

#include "engine/dispatch.h"

namespace {

TEST(CopyBlanked, EveryCodeAtEveryPlaceOfEveryLength) {
  // Lengths across the blocks the copy works in (8 and 16 characters), up
  // to the screen's width and beyond. As `seed` runs through 0..255, each
  // place of the text takes every code once (97 is odd).
  constexpr char kGuard = '#';
  for (size_t length = 0; length <= 130; ++length) {
    for (int seed = 0; seed < 256; ++seed) {
      std::string text(length, ' '), expected(length, ' ');
      for (size_t i = 0; i < length; ++i) {
        const int code = (seed + static_cast<int>(i) * 97) % 256;
        text[i] = static_cast<char>(code);
        if (code >= 32 && code != 127) expected[i] = text[i];
      }
      std::string out(length + 32, kGuard);
      qxto::CopyBlanked(text, out.data() + 16);
      ASSERT_EQ(out.substr(16, length), expected) << "length " << length << " seed " << seed;
      ASSERT_EQ(out.substr(0, 16) + out.substr(16 + length), std::string(32, kGuard))
          << "length " << length << " seed " << seed;
    }
  }
}

TEST(CopyBlanked, AgreesWithTheInPlaceRule) {
  // The same result as NoControlChars for texts with no, one or many
  // control characters, a line as received among them.
  for (const std::string& text : {std::string("K1ABC>QXT874:!4903.50N/07201.75W-Test"),
                                 std::string("a\x03" "b\x7f\r\n\x1f\x20\x80\xff", 10), std::string(80, '\t'),
                                 std::string(200, 'x') + '\x01'}) {
    std::string out(text.size(), '?');
    qxto::CopyBlanked(text, out.data());
    EXPECT_EQ(out, qxto::NoControlChars(text));
  }
}

}  // namespace
