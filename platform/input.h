// Keyboard and mouse as the program polls them. A key is what INKEY$ gives:
// nothing, one character, or a zero byte followed by the scan code.
#pragma once

#include <deque>
#include <string>

namespace pc {

// Scan codes of the extended keys (the second byte after the zero byte).
namespace key {
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67, kF10 = 68;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPgDn = 81, kIns = 82, kDel = 83;
// The two-character text of an extended key.
std::string Extended(int scan);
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

  // Mouse driver: reset answers -1 when a mouse is present; position and
  // buttons; set the pointer.
  int MouseReset();
  MouseState Mouse() const { return mouse_; }
  void SetMouse(int x, int y);
  // What a backend reports.
  void SetMouseState(MouseState m) { mouse_ = m; }
  void SetMousePresent(bool present) { mousePresent_ = present; }

  // Set when the window was closed: the program quits as its FILE menu would.
  bool QuitRequested = false;

 private:
  std::deque<std::string> keys_;
  MouseState mouse_;
  bool mousePresent_ = false;
};

}  // namespace pc
