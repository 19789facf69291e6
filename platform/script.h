// Key scripts for unattended runs: text whose characters are typed as keys,
// with escapes in braces for special keys, pauses, the mouse and a window
// close. Keys are handed to the input one at a time, each once the program
// has taken the one before and its time has come, so typing never outruns
// a program that drops type-ahead.
//
//   plain characters      typed as they stand ("{{" types "{")
//   {Enter} {Esc} {Tab} {Bksp} {Space}
//   {F1} .. {F10} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn}
//   {Ins} {Del}           the extended keys (a zero byte and the scan code)
//   {Ctrl-C} (any letter) the control character; {Alt-X} the extended code
//   {#13}                 the character of that code (0-255)
//   {wait 2.5}            the next key 2.5 s after the one before (in place
//                         of the gap; at the start: 2.5 s after the start)
//   {at 20}               this and later keys no sooner than 20 s after the start
//   {gap 0.1}             time between keys from here on (default 0.1 s)
//   {mouse 320 175 1}     the mouse at x, y with buttons (bit 0 left, 1 right)
//   {quit}                the window is closed
//
// Names are case-insensitive. In a script file, line ends are ignored and
// lines starting with "#" are comments.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace pc {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class KeyScript {
 public:
  KeyScript() = default;
  // Throws ScriptError on an unknown escape.
  explicit KeyScript(std::string_view text);
  // The script of a setting: the text itself, or "@path" for a file.
  static KeyScript FromSetting(std::string_view setting);

  // Hands what is due by `now` (seconds since the run began) to the input.
  void Feed(double now, Input& input);
  bool Done() const { return next_ >= events_.size(); }
  // When the next event may be handed over (seconds since the run began),
  // once the program has taken the key before it; -1 when the script is done.
  double NextDue() const;

  struct Event {
    enum Kind { Key, Mouse, Quit } kind = Key;
    double notBefore = 0;  // seconds since the start
    double after = 0.1;    // least time after the previous event was handed over
    std::string key;
    MouseState mouse;
  };
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
  double lastFed_ = 0;
};

}  // namespace pc
