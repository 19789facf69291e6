/*
 * Turns a script of puck presses and raw bytes into the byte stream of a digitizer tablet.
 * LoadScript reads a file and hands its text to ParseScript, which makes one Event of each press
 * or raw line and stops at the first bad one. Tablet then owns that list, and its Poll walks it in
 * order, writing presses through Record and raw bytes as they stand. An event's time is either
 * absolute or counted from the due time of the event before, so the list's order matters.
 */
#include "tablet.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace simdigitizer {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The whole word must be a number, from 0 to below 1e9; NaN fails the comparisons. value is
// overwritten even when the answer is false.
bool Number(const std::string& word, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && value >= 0 && value < 1e9;
}

// The limit is tested before the cast, so the cast stays within int. The last test refuses
// fractions: 12.5 differs from 12.
bool Count(const std::string& word, int& value) {
  double d = 0;
  if (!Number(word, d) || d > 99999 || d != static_cast<int>(d)) return false;
  value = static_cast<int>(d);
  return true;
}

// The escapes of a raw line: \r \n \t \\ \xNN.
bool Unescape(std::string_view text, std::string& out) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) return false;
    switch (text[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        // Here i stands on the x, and both digits must lie within the text: "\x0" at the end is
        // refused.
        if (i + 2 >= text.size()) return false;
        const std::string hex(text.substr(i + 1, 2));
        // Checked by hand because strtol would also take a sign or a leading space.
        if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[1])))
          return false;
        out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::string Record(int x, int y, int button, const Format& format) {
  char buf[64];
  // The width is a minimum: with 5 digits 1234 becomes 01234, while with 4 digits 12345 keeps all
  // five.
  std::snprintf(buf, sizeof buf, "%0*d,%0*d,", format.digits, x, format.digits, y);
  return buf + format.buttonPrefix + std::to_string(button) + (format.crlf ? "\r\n" : "\r");
}

bool ParseScript(std::string_view text, std::vector<Event>& events, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  double gap = 0.5;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A script with CR LF line ends leaves a CR on each line, which would otherwise be sent as
    // part of a raw text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto bad = [&](const std::string& why) {
      error = "script line " + std::to_string(number) + ": " + why + ": " + line;
      return false;
    };
    std::istringstream words(line);
    std::string w;
    if (!(words >> w) || w[0] == '#') continue;
    w = Lower(w);
    Event e;
    // The gap is copied in now, so a later gap line changes only the events after it.
    e.after = gap;
    if (w == "gap") {
      std::string v;
      if (!(words >> v) || !Number(v, gap)) return bad("gap wants seconds");
      continue;
    }
    if (w == "at" || w == "wait") {
      std::string v;
      double t = 0;
      if (!(words >> v) || !Number(v, t)) return bad(w + " wants seconds");
      // A time of 0 or more in `at` makes Poll ignore `after`.
      if (w == "at") e.at = t;
      else e.after = t;
      if (!(words >> w)) return bad("press or raw must follow");
      w = Lower(w);
    }
    if (w == "press") {
      std::string x, y, b;
      if (!(words >> x >> y >> b) || !Count(x, e.x) || !Count(y, e.y) || !Count(b, e.button) || e.button > 9)
        return bad("press wants X Y BUTTON (counts 0-99999, button 0-9)");
      e.kind = Event::Press;
    } else if (w == "raw") {
      std::string rest;
      std::getline(words, rest);
      // Only the one space that separates the word from the text goes; further spaces are sent.
      // The text comes from the line as written, so its case is kept.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      e.kind = Event::Raw;
      if (!Unescape(rest, e.bytes)) return bad("a bad escape");
    } else {
      return bad("unknown word " + w);
    }
    events.push_back(std::move(e));
  }
  return true;
}

bool LoadScript(const std::string& path, std::vector<Event>& events, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream s;
  s << in.rdbuf();
  return ParseScript(s.str(), events, error);
}

Tablet::Tablet(std::vector<Event> events, Format format) : events_(std::move(events)), format_(std::move(format)) {}

std::string Tablet::Poll(double now) {
  std::string out;
  while (next_ < events_.size()) {
    const Event& e = events_[next_];
    const double due = e.at >= 0 ? e.at : lastDue_ + e.after;
    if (now < due) break;
    out += e.kind == Event::Press ? Record(e.x, e.y, e.button, format_) : e.bytes;
    // Keeps the due time, not the polling time, so late polls do not shift the script. An event at
    // 2 and the next with a gap of 0.5, both polled at 3, leave 2.5 here.
    lastDue_ = due;
    ++next_;
  }
  return out;
}

}  // namespace simdigitizer
