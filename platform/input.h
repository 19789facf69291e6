// Keyboard and mouse as the program polls them. A key is what INKEY$ gives:
// nothing, one character, or a zero byte followed by the scan code.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace pc {

// Scan codes of the extended keys (the second byte after the zero byte).
namespace key {
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
constexpr int kShiftF1 = 84, kCtrlF1 = 94, kAltF1 = 104;  // ... F10 at +9
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kIns = 82, kDel = 83;
constexpr int kShiftTab = 15;
constexpr int kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119,
              kCtrlPgUp = 132;
// The two-character text of an extended key.
std::string Extended(int scan);
// The scan code of Alt and a letter (a-z, either case); 0 for others.
int AltLetterScan(char letter);

// Keys of a PC keyboard as a window system reports them, before DOS codes.
enum class Id {
  Char,  // a key that types a character: give it unshifted (lower case)
  Enter, Escape, Backspace, Tab,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9, KpDot, KpEnter, KpPlus, KpMinus, KpStar,
  KpSlash,
  Break,
};
constexpr unsigned kShift = 1, kCtrl = 2, kAlt = 4, kNumLock = 8;

// The DOS key for a key press with modifiers; "" when it gives none, or,
// for Id::Char without Ctrl or Alt, when the character comes as typed text.
std::string Translate(Id id, unsigned mods, char32_t ch = 0);
// Typed text (UTF-8) as keys of the PC character set; characters it lacks
// are left out.
std::string FromText(std::string_view utf8);
}  // namespace key

struct MouseState {
  int x = 0, y = 0;  // in 640-pixel-wide screen coordinates
  int buttons = 0;   // bit 0 left, bit 1 right, bit 2 middle
};

class Input {
 public:
  // INKEY$: the next key, or "" when none waits.
  std::string Inkey();
  // Keys given by a backend or a script.
  void PushKey(std::string key);
  void PushText(std::string_view text);
  bool KeyWaiting() const { return !keys_.empty(); }
  // Keys and mouse reports given so far (a wait ends when it grows), and
  // keys taken so far.
  unsigned long Arrivals() const { return arrivals_; }
  unsigned long Taken() const { return taken_; }
  // Drops every waiting key (the keyboard buffer emptied).
  void ClearKeys() { keys_.clear(); }

  // Mouse driver: reset answers -1 when a mouse is present; position and
  // buttons; set the pointer.
  int MouseReset();
  MouseState Mouse() const { return mouse_; }
  void SetMouse(int x, int y);
  // What a backend reports.
  void SetMouseState(MouseState m) {
    mouse_ = m;
    ++arrivals_;
  }
  void SetMousePresent(bool present) { mousePresent_ = present; }
  bool MousePresent() const { return mousePresent_; }
  // A pointer position the program set, for a window to move its pointer
  // to; true once per SetMouse.
  bool TakeWarp(int& x, int& y);

  // Set when the window was closed: the program quits as its FILE menu would.
  bool QuitRequested = false;

 private:
  std::deque<std::string> keys_;
  MouseState mouse_;
  bool mousePresent_ = false;
  bool warp_ = false;
  unsigned long arrivals_ = 0, taken_ = 0;
};

}  // namespace pc
