/*
 * Checks the path from host keyboard and mouse to what a DOS-style program reads. Translate turns
 * a key with its modifiers into a DOS key string, FromText turns typed text into PC characters,
 * and Input queues the resulting keys for Inkey and keeps the mouse state. Plain characters travel
 * only by the text route, so Translate answers them with an empty string and they are not entered
 * twice.
 */
#include <gtest/gtest.h>

#include "platform/input.h"

namespace {
std::string X(int scan) { return pc::key::Extended(scan); }
}  // namespace

// Codes follow patterns that help when adding rows. Ctrl with a letter gives its place in the
// alphabet, so Z is 26. Function keys count up from a base for each modifier: Shift-F1 is 84 and
// Shift-F8 is 84 + 7 = 91, Alt-F1 is 104 and Alt-F10 is 113. F11 and F12 lie outside the plain
// run, at 133 and 134.
TEST(Keys, EveryKeyGivesItsDosCode) {
  using pc::key::Id;
  using pc::key::Translate;
  // Modifiers are bits that may be combined. On the keypad Shift and Num Lock cancel out: either
  // alone gives digits, both together give the cursor move again.
  constexpr unsigned S = pc::key::kShift, C = pc::key::kCtrl, A = pc::key::kAlt, N = pc::key::kNumLock;
  struct Case {
    Id id;
    unsigned mods;
    // Only Char rows use this; named keys pass 0.
    char32_t ch;
    // An empty string means that the key yields nothing to read.
    std::string dos;
  } cases[] = {
      {Id::Char, 0, 'a', ""},  // typed text brings it
      {Id::Enter, 0, 0, "\r"},
      {Id::Enter, C, 0, "\n"},
      {Id::KpEnter, 0, 0, "\r"},
      {Id::Escape, 0, 0, "\x1B"},
      {Id::Backspace, 0, 0, "\b"},
      {Id::Tab, 0, 0, "\t"},
      {Id::Tab, S, 0, X(15)},
      {Id::Char, C, 'a', "\x01"},
      {Id::Char, C, 'c', "\x03"},
      {Id::Char, C | S, 'Z', "\x1A"},
      {Id::Char, C, '[', "\x1B"},
      {Id::Char, A, 'q', X(16)},
      {Id::Char, A, 'e', X(18)},
      {Id::Char, A, 'u', X(22)},
      {Id::Char, A, 's', X(31)},
      {Id::Char, A, 'c', X(46)},
      {Id::Char, A, 'n', X(49)},
      {Id::Char, A, 'm', X(50)},
      {Id::Char, A, 'z', X(44)},
      {Id::Char, A, '1', X(120)},
      {Id::Char, A, '0', X(129)},
      {Id::Char, C | A, 'q', ""},  // AltGr
      {Id::Up, 0, 0, X(72)},
      {Id::Down, 0, 0, X(80)},
      {Id::Left, 0, 0, X(75)},
      {Id::Right, 0, 0, X(77)},
      {Id::Home, 0, 0, X(71)},
      {Id::End, 0, 0, X(79)},
      {Id::PgUp, 0, 0, X(73)},
      {Id::PgDn, 0, 0, X(81)},
      {Id::Ins, 0, 0, X(82)},
      {Id::Del, 0, 0, X(83)},
      {Id::PgUp, C, 0, X(132)},
      {Id::PgDn, C, 0, X(118)},
      {Id::Home, C, 0, X(119)},
      {Id::End, C, 0, X(117)},
      {Id::Left, C, 0, X(115)},
      {Id::Right, C, 0, X(116)},
      {Id::F1, 0, 0, X(59)},
      {Id::F2, 0, 0, X(60)},
      {Id::F5, 0, 0, X(63)},
      {Id::F7, 0, 0, X(65)},
      {Id::F9, 0, 0, X(67)},
      {Id::F10, 0, 0, X(68)},
      {Id::F11, 0, 0, X(133)},
      {Id::F12, 0, 0, X(134)},
      {Id::F1, S, 0, X(84)},
      {Id::F2, S, 0, X(85)},
      {Id::F8, S, 0, X(91)},
      {Id::F1, C, 0, X(94)},
      {Id::F1, A, 0, X(104)},
      {Id::F10, A, 0, X(113)},
      {Id::Kp7, 0, 0, X(71)},  // keypad without Num Lock: moves
      {Id::Kp8, 0, 0, X(72)},
      {Id::Kp3, 0, 0, X(81)},
      {Id::Kp0, 0, 0, X(82)},
      {Id::KpDot, 0, 0, X(83)},
      {Id::Kp5, 0, 0, ""},
      {Id::Kp7, S, 0, "7"},  // shifted keypad: digits (the editor's keys)
      {Id::Kp4, S, 0, "4"},
      {Id::Kp6, N, 0, "6"},
      {Id::Kp6, N | S, 0, X(77)},
      {Id::Kp9, C, 0, X(132)},
      {Id::KpPlus, 0, 0, "+"},
      {Id::Break, C, 0, "\x03"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Translate(c.id, c.mods, c.ch), c.dos)
        << static_cast<int>(c.id) << " mods " << c.mods << " ch " << static_cast<int>(c.ch);
}

TEST(Keys, TypedTextBecomesPcCharacters) {
  EXPECT_EQ(pc::key::FromText("aZ 1?"), "aZ 1?");
  // Each accented or special character becomes a single byte of code page 437, whatever its length
  // in the source text.
  EXPECT_EQ(pc::key::FromText("°é"), "\xF8\x82");
  // Characters without a counterpart are dropped, with no substitute put in their place.
  EXPECT_EQ(pc::key::FromText("€\x01"), "");  // not in the set, or a control
}

TEST(Input, QueueMouseAndWarp) {
  pc::Input in;
  // Text is split into one key per character, while an extended code pushed as a key comes back
  // whole from a single Inkey.
  in.PushText("ab");
  in.PushKey(X(59));
  in.PushKey("");
  EXPECT_EQ(in.Inkey(), "a");
  EXPECT_EQ(in.Inkey(), "b");
  EXPECT_EQ(in.Inkey(), X(59));
  EXPECT_EQ(in.Inkey(), "");
  EXPECT_EQ(in.MouseReset(), 0);
  in.SetMousePresent(true);
  // The DOS convention for a mouse reset: -1 when a mouse is present, 0 when there is none.
  EXPECT_EQ(in.MouseReset(), -1);
  in.SetMouse(320, 175);
  int x, y;
  // When the program sets the pointer, a request to move the host's pointer is left behind. It is
  // handed out once, so the second call finds nothing. Until a call succeeds x and y hold no
  // value, which is why this one must stop the case on failure.
  ASSERT_TRUE(in.TakeWarp(x, y));
  EXPECT_EQ(x, 320);
  EXPECT_FALSE(in.TakeWarp(x, y));
  in.SetMouseState({10, 20, 3});
  EXPECT_EQ(in.Mouse().buttons, 3);
}
