/*
 * Simulates a GPS receiver's output from a start position, a course and a speed. Poll decides
 * which bursts are due and calls Burst for each; Burst has Body write each sentence for that
 * moment, Frame add the checksum and line end, and Damaged alter every so many. Position and time
 * are worked out afresh from the seconds since time 0, so no rounding error builds up between
 * bursts. The traffic the other way is gathered by Receive, which cuts it into lines.
 */
#include "gps.h"

#include <cmath>
#include <cstdio>

namespace simgps {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The format may use fewer than three values, but each must be a floating-point conversion, since
// doubles are passed.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

// Degrees and minutes ("ddmm.mmmm", "dddmm.mmmm"); without padding the
// degrees lose their leading zeros.
std::string Angle(double degrees, int width, bool noPad) {
  double a = std::fabs(degrees);
  long whole = static_cast<long>(a);
  // Rounded to the four printed decimals before the test below, so that 59.99996 carries into the
  // degrees instead of printing as 60.0000. An angle of -94.6 gives 94 and 36, "09436.0000" at
  // width 3; the sign is left to the caller's letter.
  double minutes = std::round((a - whole) * 60 * 10000) / 10000;
  if (minutes >= 60) {
    minutes -= 60;
    ++whole;
  }
  char buf[32];
  if (noPad) std::snprintf(buf, sizeof buf, "%ld%07.4f", whole, minutes);
  else std::snprintf(buf, sizeof buf, "%0*ld%07.4f", width, whole, minutes);
  return buf;
}

std::string Number(double v, bool noPad) { return Format(noPad ? "%.1f" : "%05.1f", v); }

}  // namespace

std::string Checksum(std::string_view body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  static const char kHex[] = "0123456789ABCDEF";
  // XOR of all bytes, high digit first: the body "AB" gives 41 xor 42 = 03.
  return {kHex[(sum >> 4) & 15], kHex[sum & 15]};
}

std::string Frame(std::string_view body) { return "$" + std::string(body) + "*" + Checksum(body) + "\r\n"; }

bool ChecksumOk(std::string_view line) {
  const size_t star = line.rfind('*');
  // The star must have two characters after it; anything behind those is ignored. Lower-case hex
  // digits do not match.
  if (line.empty() || line[0] != '$' || star == std::string_view::npos || star + 3 > line.size()) return false;
  return Checksum(line.substr(1, star - 1)) == line.substr(star + 1, 2);
}

Gps::Gps(Options options) : opt_(std::move(options)) {
  // Poll steps by the interval, so one of 0 or less would never bring the next burst past now.
  if (opt_.interval <= 0) opt_.interval = 1;
}

void Gps::PositionAt(double t, double& lat, double& lon) const {
  const double miles = opt_.speed * t / 3600;  // nautical: a minute of latitude each
  const double c = opt_.course * kPi / 180;
  lat = opt_.lat + miles / 60 * std::cos(c);
  // A minute of longitude shrinks with the cosine of the latitude, hence the division. Course 0 at
  // 60 knots gives one degree north after an hour.
  lon = opt_.lon + miles / 60 * std::sin(c) / std::cos(lat * kPi / 180);
}

std::string Gps::Body(const std::string& type, double t) const {
  double lat = 0, lon = 0;
  PositionAt(t, lat, lon);
  const bool np = opt_.noPad;
  const double utc = std::fmod(opt_.utcStart + t, 86400);
  const int h = static_cast<int>(utc / 3600), m = static_cast<int>(std::fmod(utc, 3600) / 60);
  // Cut, not rounded, to hundredths, so 59.999 does not print as 60.00.
  const double s = std::floor(std::fmod(utc, 60) * 100) / 100;
  const std::string time = Format(np ? "%.0f%02.0f%05.2f" : "%02.0f%02.0f%05.2f", h, m, s);
  const std::string position = Angle(lat, 2, np) + (lat < 0 ? ",S," : ",N,") + Angle(lon, 3, np) + (lon < 0 ? ",W" : ",E");
  const std::string speed = Number(opt_.speed, np), course = Number(opt_.course, np);
  const std::string& talker = opt_.talker;
  if (type == "GGA")
    return talker + "GGA," + time + "," + position + ",1,08,0.9," + Format("%.1f", opt_.altitude) + ",M,-29.5,M,,";
  if (type == "RMC") return talker + "RMC," + time + ",A," + position + "," + speed + "," + course + "," + opt_.date + ",,";
  if (type == "VTG") return talker + "VTG," + course + ",T,,M," + speed + ",N," + Number(opt_.speed * 1.852, np) + ",K";
  if (type == "GLL") return talker + "GLL," + position + "," + time + ",A";
  if (type == "HDM") return "HCHDM," + course + ",M";
  // An unknown type gives an empty body, which Burst skips without counting it.
  return {};
}

std::string Gps::Damaged(std::string sentence, const std::string& type) const {
  // The first digit of the field that matters most changes; the checksum
  // stays that of the sentence as it was.
  const int field = type == "GGA" ? 2 : type == "RMC" ? 3 : type == "VTG" ? 5 : 1;
  size_t at = 0;
  for (int n = 0; n < field && at != std::string::npos; ++n) at = sentence.find(',', at + 1);
  for (size_t i = at == std::string::npos ? sentence.size() : at; i < sentence.size() && sentence[i] != '*'; ++i) {
    if (sentence[i] >= '0' && sentence[i] <= '9') {
      // 9 turns into 0. A single changed digit always alters the XOR, so the old checksum no
      // longer fits.
      sentence[i] = static_cast<char>('0' + (sentence[i] - '0' + 1) % 10);
      break;
    }
  }
  return sentence;
}

std::string Gps::Burst(double t) {
  std::string out;
  for (const auto& type : opt_.sentences) {
    const std::string body = Body(type, t);
    if (body.empty()) continue;
    std::string sentence = Frame(body);
    ++count_;
    // The count runs on across bursts: with three sentence types and N = 2, the second, fourth and
    // sixth sentences are hit, which are RMC, GGA and VTG.
    if (opt_.corruptEvery > 0 && count_ % opt_.corruptEvery == 0) sentence = Damaged(sentence, type);
    sent_.push_back(sentence.substr(0, sentence.size() - 2));
    out += sentence;
  }
  return out;
}

std::string Gps::Poll(double now) {
  std::string out;
  // At most a minute of bursts at once: a stalled caller does not get a flood.
  for (int n = 0; nextBurst_ <= now && n < 60; ++n) {
    out += Burst(nextBurst_);
    nextBurst_ += opt_.interval;
  }
  // Still behind after 60 bursts, the rest are dropped. At an interval of 1, a first call at 100
  // sends bursts 0 to 59 and sets the next for 101.
  if (nextBurst_ <= now) nextBurst_ = now + opt_.interval;
  return out;
}

void Gps::Receive(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\r' || c == '\n') {
      // The empty piece between CR and LF is not kept as a line. A line without its end yet waits
      // in partial_ for the next call.
      if (!partial_.empty()) received_.push_back(partial_);
      partial_.clear();
    } else {
      partial_ += c;
    }
  }
}

}  // namespace simgps
