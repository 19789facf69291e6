/*
 * Computes scripted weather from elapsed time and writes it in the byte forms of the simulated
 * stations. ScriptedWeather depends on nothing but the options and the time, so equal times give
 * equal readings. Station picks the form: the Davis models answer polls in Receive and are silent
 * in Poll, while the Ultimeters do the reverse.
 */
#include "wx.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace simwx {

namespace {

constexpr double kGustLength = 30;   // seconds a gust blows
constexpr double kGustAt = 120;      // seconds into each gust cycle
constexpr double kGustMph = 28;
constexpr double kTenthsKmh = 16.09; // tenths of km/h per mph

long Round(double v) { return std::lround(v); }

// The clamp admits signed and unsigned 16-bit values alike, low byte first: -50 (-5.0 F) gives CE
// FF, and a rain count of 65520 gives F0 FF.
std::string Word(long v) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768L, 65535L) & 0xFFFF));
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

char Byte(long v) { return static_cast<char>(std::clamp(v, 0L, 255L)); }

std::string Hex(unsigned long v, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kDigits[v & 15];
  return s;
}

// A signed value in four hexadecimal digits (two's complement).
std::string Hex16(long v) { return Hex(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768L, 32767L))), 4); }

// CRC-16 (CCITT polynomial) of the block's data bytes.
uint16_t Check(const std::string& bytes) {
  uint16_t crc = 0;
  for (unsigned char c : bytes) {
    crc ^= static_cast<uint16_t>(c << 8);
    for (int i = 0; i < 8; ++i) crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  }
  return crc;
}

bool GustAt(const Options& o, double t) {
  const double phase = std::fmod(t, o.gustEvery);
  return t >= 0 && phase >= kGustAt && phase < kGustAt + kGustLength;
}

}  // namespace

bool ParseModel(std::string_view name, Model& model) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (n == "davis") model = Model::Davis;
  else if (n == "davis-nobaro") model = Model::DavisNoBarometer;
  else if (n == "ultimeter2" || n == "u2") model = Model::UltimeterII;
  else if (n == "ultimeter2000" || n == "u2k") model = Model::Ultimeter2000;
  else return false;
  return true;
}

Reading ScriptedWeather(const Options& o, double t) {
  Reading r;
  t = std::max(t, 0.0);
  r.temperatureF = std::max(o.startF - o.fallPerMinute * t / 60, o.startF - 24);
  const double base = 8 + 2 * std::sin(t / 37);
  r.averageMph = base;
  r.windMph = GustAt(o, t) ? kGustMph : base;
  // The peak of the last five minutes: a gust in them, or the breeze.
  const double cycleStart = t - std::fmod(t, o.gustEvery);
  // Start of the latest gust. With a 300-second cycle, t = 500 is 200 into its cycle and gives
  // 420; t = 310 is 10 in and looks back to 120; t = 50 gives -180, meaning no gust yet.
  const double lastGust = std::fmod(t, o.gustEvery) >= kGustAt ? cycleStart + kGustAt : cycleStart - o.gustEvery + kGustAt;
  r.gustMph = lastGust >= 0 && t - lastGust < 300 ? kGustMph : base + 2;
  r.directionDeg = std::fmod(270 + 25 * std::sin(t / 200) + 360, 360);
  r.humidity = 80 + 10 * std::sin(t / 500);
  r.pressureMbar = 1012.9 - 0.05 * t / 60;
  const long rain = static_cast<long>(std::floor(t / o.rainEvery));
  // The counter wraps while rainToday stops at 65535. From 65520, at 20 seconds a count, it
  // reaches 0 after 16 counts, or 320 seconds.
  r.rainCounter = static_cast<uint16_t>((o.rainStart + rain) & 0xFFFF);
  r.rainToday = static_cast<uint16_t>(std::min(rain, 65535L));
  r.minuteOfDay = static_cast<int>(std::fmod(t / 60, 1440));
  return r;
}

// The order of the appends is the layout of the block. Without a barometer the field is sent as
// zero, so the fields behind it keep their places.
std::string DavisBlock(const Reading& r, bool barometer) {
  std::string data;
  data += Word(700);  // inside, 70.0 F
  data += Word(Round(r.temperatureF * 10));
  data += Byte(Round(r.windMph));
  data += Word(Round(r.directionDeg));
  // Thousandths of an inch of mercury: tenths of a millibar times 2.954.
  data += Word(barometer ? Round(r.pressureMbar * 10 * 2.954) : 0);
  data += Byte(40);
  data += Byte(Round(r.humidity));
  data += Word(r.rainCounter);
  return std::string("\x06\x01") + data + Word(Check(data));
}

// Direction is one of 16 points: 270 degrees gives C, and 350 rounds to 16, which the remainder
// brings back to 0. Adding 56 keeps temperatures down to -56 F from going negative: 14 F is sent
// as 46 hex.
std::string UltimeterIILine(const Reading& r, bool kmh) {
  const double speed = kmh ? r.windMph * 1.609 : r.windMph;
  return std::string(kmh ? "#" : "*") + Hex(static_cast<unsigned long>(Round(r.directionDeg / 22.5) % 16), 1) +
         Hex(static_cast<unsigned long>(std::clamp(Round(speed), 0L, 255L)), 2) +
         Hex(static_cast<unsigned long>(std::clamp(Round(r.temperatureF) + 56, 0L, 255L)), 2) + "0000" +
         Hex(r.rainCounter, 4) + "\r\n";
}

std::string Ultimeter2000Line(const Reading& r, int fields) {
  const std::string all[12] = {
      Hex16(Round(r.windMph * kTenthsKmh)),
      Hex(static_cast<unsigned long>(Round(r.directionDeg / 1.40625) % 256), 4),
      Hex16(Round(r.temperatureF * 10)),
      Hex(r.rainCounter, 4),
      Hex16(Round(r.pressureMbar * 10)),
      Hex16(700),  // indoor, 70.0 F
      Hex16(Round(r.humidity * 10)),
      Hex16(400),  // indoor humidity
      Hex16(r.dayOfYear),
      Hex16(r.minuteOfDay),
      Hex(r.rainToday, 4),
      Hex16(Round(r.averageMph * kTenthsKmh)),
  };
  std::string line = "!!";
  // Shorter records lose fields from the end. The clamp keeps the index inside the array for any
  // count a caller passes.
  for (int i = 0; i < std::clamp(fields, 1, 12); ++i) line += all[i];
  return line + "\r\n";
}

std::string Station::Receive(std::string_view bytes, double now) {
  if (opt_.model != Model::Davis && opt_.model != Model::DavisNoBarometer) return {};
  partial_ += bytes;
  std::string out;
  // "LOOP", the two-byte count and CR: one block a poll.
  for (size_t k = partial_.find("LOOP"); k != std::string::npos && partial_.size() >= k + 7;
       k = partial_.find("LOOP")) {
    // The two count bytes are not looked at. If the seventh byte is not CR, the seven bytes are
    // dropped without an answer.
    if (partial_[k + 6] == '\r')
      out += DavisBlock(ScriptedWeather(opt_, now), opt_.model == Model::Davis);
    partial_.erase(0, k + 7);
  }
  // An unfinished poll is at most six bytes long, so keeping the last eight cannot cut one.
  if (partial_.size() > 64) partial_.erase(0, partial_.size() - 8);
  return out;
}

std::string Station::Poll(double now) {
  if (opt_.model == Model::Davis || opt_.model == Model::DavisNoBarometer) return {};
  // nextRecord_ starts at 0, so the first poll sends at once. Stepping from the due time avoids
  // drift: at interval 2, a record due at 10 but polled at 10.3 is followed by one due at 12.
  if (now < nextRecord_) return {};
  // After a stall the station goes on from now; it does not send a backlog.
  nextRecord_ = std::max(nextRecord_ + opt_.interval, now);
  const Reading r = ScriptedWeather(opt_, now);
  return opt_.model == Model::UltimeterII ? UltimeterIILine(r, opt_.kmh) : Ultimeter2000Line(r, opt_.fields);
}

}  // namespace simwx
