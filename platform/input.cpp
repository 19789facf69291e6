/*
 * Turns keys and modifiers into the strings a BASIC program reads: one character, or a zero byte
 * and a scan code for keys without one. Translate handles keys and modifier combinations, while
 * FromText handles typed text; neither keeps state. Input queues such strings, hands them out
 * oldest first and counts arrivals and takes. It also holds the mouse position, with a flag that
 * reports a position set by the program once.
 */
#include "platform/input.h"

#include "platform/font.h"

namespace pc {

// The zero byte is built by count, since a "\0" literal would convert to an empty string.
std::string key::Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

int key::AltLetterScan(char letter) {
  // Scan codes of the letter keys by their place on the keyboard.
  static constexpr int kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') return kScan[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return kScan[letter - 'A'];
  return 0;
}

namespace {

// Second bytes for the plain, Ctrl and Alt forms of a key; scan 0 marks a key without an entry.
struct Nav {
  int scan, ctrl, alt;
};

Nav NavCodes(key::Id id) {
  using key::Id;
  switch (id) {
    case Id::Home: return {71, 119, 151};
    case Id::Up: return {72, 141, 152};
    case Id::PgUp: return {73, 132, 153};
    case Id::Left: return {75, 115, 155};
    case Id::Right: return {77, 116, 157};
    case Id::End: return {79, 117, 159};
    case Id::Down: return {80, 145, 160};
    case Id::PgDn: return {81, 118, 161};
    case Id::Ins: return {82, 146, 162};
    case Id::Del: return {83, 147, 163};
    default: return {0, 0, 0};
  }
}

}  // namespace

std::string key::Translate(Id id, unsigned mods, char32_t ch) {
  const bool shift = mods & kShift, ctrl = mods & kCtrl, alt = mods & kAlt;
  auto ext = [](int scan) { return Extended(scan); };
  switch (id) {
    case Id::Char: {
      if (ctrl && alt) return {};  // AltGr on many keyboards: the character comes as text
      // Folding case first makes Ctrl+Shift+C equal Ctrl+C.
      if (ch >= 'A' && ch <= 'Z') ch = ch - 'A' + 'a';
      if (alt) {
        if (ch >= 'a' && ch <= 'z') return ext(AltLetterScan(static_cast<char>(ch)));
        // Alt+1 to Alt+9 run from 120, so Alt+3 gives 122; 0 follows 9 as on the keyboard row.
        if (ch >= '1' && ch <= '9') return ext(120 + static_cast<int>(ch - '1'));
        if (ch == '0') return ext(129);
        if (ch == '-') return ext(130);
        if (ch == '=') return ext(131);
        return {};
      }
      if (ctrl) {
        // Ctrl+A to Ctrl+Z become 1 to 26, so Ctrl+C gives 3.
        if (ch >= 'a' && ch <= 'z') return std::string(1, static_cast<char>(ch - 'a' + 1));
        switch (ch) {
          case '[': return "\x1B";
          case '\\': return "\x1C";
          case ']': return "\x1D";
          case '6': return "\x1E";
          case '-': return "\x1F";
          case '2': return ext(3);
          default: return {};
        }
      }
      return {};
    }
    case Id::Enter:
    case Id::KpEnter:
      if (alt) return ext(28);
      return ctrl ? "\n" : "\r";
    case Id::Escape: return alt ? ext(1) : "\x1B";
    case Id::Backspace:
      if (alt) return ext(14);
      return ctrl ? "\x7F" : "\b";
    case Id::Tab:
      if (alt) return {};
      if (ctrl) return ext(148);
      return shift ? ext(kShiftTab) : "\t";
    case Id::Break: return "\x03";
    case Id::F1: case Id::F2: case Id::F3: case Id::F4: case Id::F5:
    case Id::F6: case Id::F7: case Id::F8: case Id::F9: case Id::F10: {
      // Relies on F1 to F10 being consecutive in Id; F3 has offset 2 in each of the four ranges.
      const int n = static_cast<int>(id) - static_cast<int>(Id::F1);
      if (alt) return ext(kAltF1 + n);
      if (ctrl) return ext(kCtrlF1 + n);
      if (shift) return ext(kShiftF1 + n);
      return ext(kF1 + n);
    }
    case Id::F11:
    case Id::F12: {
      // These two keys have code pairs of their own, apart from the F1 to F10 ranges: Shift+F12
      // gives 136.
      const int n = id == Id::F11 ? 0 : 1;
      if (alt) return ext(139 + n);
      if (ctrl) return ext(137 + n);
      if (shift) return ext(135 + n);
      return ext(133 + n);
    }
    case Id::KpPlus: return "+";
    case Id::KpMinus: return "-";
    case Id::KpStar: return "*";
    case Id::KpSlash: return "/";
    case Id::Kp0: case Id::Kp1: case Id::Kp2: case Id::Kp3: case Id::Kp4:
    case Id::Kp5: case Id::Kp6: case Id::Kp7: case Id::Kp8: case Id::Kp9: case Id::KpDot: {
      // Num Lock and Shift each swap the keypad between digits and moves.
      const bool digits = ((mods & kNumLock) != 0) != shift;
      // With Ctrl or Alt held the keypad moves even when Num Lock selects digits.
      if (digits && !ctrl && !alt) {
        if (id == Id::KpDot) return ".";
        return std::string(1, static_cast<char>('0' + static_cast<int>(id) - static_cast<int>(Id::Kp0)));
      }
      // Indexed by keypad digit, so 7 is Home; Id::Char only marks the centre key.
      static constexpr Id kMoves[10] = {Id::Ins, Id::End, Id::Down, Id::PgDn, Id::Left,
                                        Id::Char, Id::Right, Id::Home, Id::Up, Id::PgUp};
      const Id move = id == Id::KpDot ? Id::Del : kMoves[static_cast<int>(id) - static_cast<int>(Id::Kp0)];
      if (move == Id::Char) return {};  // the centre key gives nothing
      // Shift is already used up in the digit choice. The move key lands in the default branch, so
      // this recurses just once: Ctrl with keypad 7 gives 119.
      return Translate(move, mods & ~kShift);
    }
    default: {
      const Nav n = NavCodes(id);
      if (!n.scan) return {};
      // Alt wins when Ctrl is held too.
      if (alt) return ext(n.alt);
      return ext(ctrl ? n.ctrl : n.scan);
    }
  }
}

std::string key::FromText(std::string_view utf8) {
  std::string out;
  // Control codes and 127 are dropped, so a line end inside typed text never acts as Enter.
  for (char c : font::Utf8ToCp437(utf8))
    if (static_cast<unsigned char>(c) >= 32 && c != 127) out += c;
  return out;
}

std::string Input::Inkey() {
  // An empty string means no key is waiting, and taken_ stays unchanged.
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  ++taken_;
  return k;
}

void Input::PushKey(std::string key) {
  // Translate returns an empty string for keys without a meaning; queued, it would look to Inkey's
  // caller like no key.
  if (key.empty()) return;
  keys_.push_back(std::move(key));
  ++arrivals_;
}

void Input::PushText(std::string_view text) {
  // Each byte becomes its own key press, so a two-byte extended code must go through PushKey to
  // stay whole.
  for (char c : text) keys_.emplace_back(1, c);
  arrivals_ += text.size();
}

int Input::MouseReset() { return mousePresent_ ? -1 : 0; }

void Input::SetMouse(int x, int y) {
  mouse_.x = x;
  mouse_.y = y;
  // Several calls before the next TakeWarp merge into one, which reports the last position.
  warp_ = true;
}

bool Input::TakeWarp(int& x, int& y) {
  // Without a pending move, x and y are left untouched.
  if (!warp_) return false;
  warp_ = false;
  x = mouse_.x;
  y = mouse_.y;
  return true;
}

}  // namespace pc
