#include "df.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace simdf {

bool ParseForm(std::string_view name, Form& form) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (n == "doppler" || n == "dsinc" || n == "dfjr") form = Form::Doppler;
  else if (n == "q0zjt") form = Form::Q0zjt;
  else return false;
  return true;
}

double ScriptedBearing(const Options& o, double t) {
  return std::fmod(std::fmod(o.startBearing + o.degPerMinute * std::max(t, 0.0) / 60, 360) + 360, 360);
}

bool Heard(const Options& o, double t) { return t >= o.firstAt && std::fmod(t - o.firstAt, o.keyEvery) < o.keyFor; }

std::string Report(const Options& o, double bearing) {
  long b = std::lround(std::fmod(std::fmod(bearing, 360) + 360, 360));
  if (o.form == Form::Doppler) {
    if (b == 0) b = 360;  // north is 360; 000 is no bearing
    char line[16];
    std::snprintf(line, sizeof line, "%%%03ld/%d\r\n", b, std::clamp(o.quality, 0, 9));
    return line;
  }
  const long steps = std::lround(static_cast<double>(b) / 22.5) % 16;
  return std::string(1, static_cast<char>(o.anticlockwise ? 112 - (steps == 0 ? 16 : steps) : 64 + steps));
}

std::string Unit::Poll(double now) {
  std::string out;
  // After a stall the unit goes on from now rather than sending a backlog.
  if (now - next_ > 10) next_ = now;
  for (; next_ <= now; next_ += opt_.reportEvery) {
    if (!Heard(opt_, next_)) continue;
    // A steady scatter about the true bearing, the same on every run.
    const double scatter = opt_.scatter * std::sin(reports * 2.399963);
    out += Report(opt_, ScriptedBearing(opt_, next_) + scatter);
    ++reports;
  }
  return out;
}

}  // namespace simdf
