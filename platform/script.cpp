/*
 * Turns script text into a list of timed events when a KeyScript is built, and later hands them to
 * an Input as the caller's clock moves on. The constructor does all the parsing and rejects bad
 * text there, so Feed only compares times and delivers. Events keep the order of the text; next_
 * marks the first one not yet delivered and lastFed_ the time of the last delivery, from which the
 * next pause is counted. Feed has to be called again and again with a rising time.
 */
#include "platform/script.h"

#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "basic/basic.h"

namespace pc {

namespace {

struct Named {
  const char* name;
  int code;
  bool extended;
};

constexpr Named kNames[] = {
    {"ENTER", 13, false}, {"CR", 13, false},      {"ESC", 27, false},   {"ESCAPE", 27, false},
    {"TAB", 9, false},    {"BKSP", 8, false},     {"BACKSPACE", 8, false}, {"SPACE", 32, false},
    {"F1", key::kF1, true}, {"F2", key::kF2, true}, {"F3", key::kF3, true}, {"F4", key::kF4, true},
    {"F5", key::kF5, true}, {"F6", key::kF6, true}, {"F7", key::kF7, true}, {"F8", key::kF8, true},
    {"F9", key::kF9, true}, {"F10", key::kF10, true}, {"UP", key::kUp, true}, {"DOWN", key::kDown, true},
    {"LEFT", key::kLeft, true}, {"RIGHT", key::kRight, true}, {"HOME", key::kHome, true},
    {"END", key::kEnd, true}, {"PGUP", key::kPgUp, true}, {"PGDN", key::kPgDn, true},
    {"INS", key::kIns, true}, {"DEL", key::kDel, true},
};

// Scan codes of the letters, for Alt-letter.
int AltScan(char c) {
  static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int starts[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c) return starts[r] + i;
  return 0;
}

bool ReadNumber(std::string_view s, double& v) {
  const std::string t = basic::Trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  v = std::strtod(t.c_str(), &end);
  // The whole text must be a number: "2x" stops strtod at the x and is refused, as is a negative
  // value.
  return end && *end == '\0' && v >= 0;
}

}  // namespace

KeyScript::KeyScript(std::string_view text) {
  double notBefore = 0;
  double gap = 0.1;
  double wait = -1;
  // Stamps the timing in force onto each event. A pending wait replaces the gap for one event and
  // is then cleared to -1, while notBefore and gap stay until changed.
  auto add = [&](Event e) {
    e.notBefore = notBefore;
    e.after = wait >= 0 ? wait : gap;
    wait = -1;
    events_.push_back(std::move(e));
  };
  auto addKey = [&](std::string k) {
    Event e;
    e.key = std::move(k);
    add(std::move(e));
  };
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '{') {
      addKey(std::string(1, c));
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      addKey("{");
      i += 2;
      continue;
    }
    const size_t close = text.find('}', i);
    if (close == std::string_view::npos) throw ScriptError("key script: '{' without '}'");
    // Trimmed but otherwise as written, for the error texts; the matching below uses the
    // upper-case copy.
    const std::string body = basic::Trim(text.substr(i + 1, close - i - 1));
    const std::string up = basic::UCase(body);
    i = close + 1;
    const auto sp = up.find(' ');
    const std::string word = up.substr(0, sp);
    const std::string arg = sp == std::string::npos ? "" : up.substr(sp + 1);
    double v = 0;
    bool done = false;
    for (const auto& n : kNames) {
      // Compares the whole body, so a key name followed by anything else is no match.
      if (up == n.name) {
        addKey(n.extended ? key::Extended(n.code) : std::string(1, static_cast<char>(n.code)));
        done = true;
        break;
      }
    }
    if (done) continue;
    if ((word == "WAIT" || word == "AT" || word == "GAP") && ReadNumber(arg, v)) {
      // Waits in a row add up: {wait 2}{wait 3} goes from -1 to 2 to 5, and the next event comes 5
      // s after the one before.
      if (word == "WAIT") wait = std::max(wait, 0.0) + v;
      if (word == "AT") notBefore = v;
      if (word == "GAP") gap = v;
    } else if ((up.rfind("CTRL-", 0) == 0 || up.rfind("^", 0) == 0) && up.size() == (up[0] == '^' ? 2 : 6) &&
               up.back() >= '@' && up.back() <= '_') {
      // Control codes lie 64 below their letters: C is 67, '@' is 64, so Ctrl-C becomes 3.
      addKey(std::string(1, static_cast<char>(up.back() - '@')));
    } else if (up.rfind("ALT-", 0) == 0 && up.size() == 5 && AltScan(up[4])) {
      addKey(key::Extended(AltScan(up[4])));
    } else if (up.size() > 1 && up[0] == '#' && ReadNumber(up.substr(1), v) && v <= 255 && v == static_cast<int>(v)) {
      addKey(std::string(1, static_cast<char>(static_cast<int>(v))));
    } else if (word == "MOUSE") {
      std::istringstream in(arg);
      Event e;
      e.kind = Event::Mouse;
      if (!(in >> e.mouse.x >> e.mouse.y)) throw ScriptError("key script: {mouse x y buttons} wants numbers: {" + body + "}");
      in >> e.mouse.buttons;
      add(std::move(e));
    } else if (up == "QUIT") {
      Event e;
      e.kind = Event::Quit;
      add(std::move(e));
    } else {
      throw ScriptError("key script: unknown escape {" + body + "}");
    }
  }
}

KeyScript KeyScript::FromSetting(std::string_view setting) {
  if (setting.empty() || setting[0] != '@') return KeyScript(setting);
  const std::string path(setting.substr(1));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError("key script: cannot read " + path);
  std::string text, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    // Lines are joined with nothing between them, so Enter has to be written as an escape.
    text += line;
  }
  return KeyScript(text);
}

double KeyScript::NextDue() const {
  if (Done()) return -1;
  const Event& e = events_[next_];
  return std::max(e.notBefore, lastFed_ + e.after);
}

void KeyScript::Feed(double now, Input& input) {
  while (next_ < events_.size()) {
    const Event& e = events_[next_];
    if (now < e.notBefore || now < lastFed_ + e.after) return;
    if (e.kind == Event::Key) {
      // One key at a time: the next waits until the program took this one.
      if (input.KeyWaiting()) return;
      input.PushKey(e.key);
    } else if (e.kind == Event::Mouse) {
      input.SetMouseState(e.mouse);
    } else {
      input.QuitRequested = true;
    }
    // Later events count their pause from this moment, not from when this one was due, so a late
    // call never releases a burst of spaced keys.
    lastFed_ = now;
    ++next_;
  }
}

}  // namespace pc
