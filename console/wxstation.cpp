#include "console/wxstation.h"

#include <algorithm>
#include <cmath>

#include "engine/dispatch.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/rawwx.h"
#include "platform/clock.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::Right;
using basic::Single;

namespace {

constexpr int kDevice = 2;  // the device port's file number
// How long a station may keep the program waiting for its record.
constexpr double kLineWait = 5;     // an Ultimeter line, up to its CR
constexpr double kStartWait = 3;    // the Davis block's CHR$(1)
constexpr double kRecordWait = 2;   // the 15 bytes after it
constexpr int kMaxLinesPerRead = 20;  // lines skipped to reach the newest

// Rounded halves to even, as the station's tenths are.
Single Round(double v) { return static_cast<Single>(basic::Cint(v)); }

std::string Pad(double v, int width) { return PadField(v, width); }

int Byte(const std::string& record, int position) { return basic::Asc(Mid(record, position, 1)); }

Single Hex(const std::string& record, int position, int count) {
  Single v = 0;
  HexValue(record, position, count, v);
  return v;
}

Single Word(const std::string& record, int position) {
  Single v = 0;
  Word16(record, position, v);
  return v;
}

// One character from the device port, waiting no longer than `limit`
// seconds from `start`.
bool TakeChar(Program& prog, double start, double limit, std::string& c) {
  for (;;) {
    if (prog.pf.dos->ComWaiting(kDevice) > 0) {
      c = prog.pf.dos->ComRead(kDevice, 1);
      if (!c.empty()) return true;
    }
    if (TimerSince(prog, start) > limit) return false;
    prog.pf.Idle();
  }
}

// The newest whole line of an Ultimeter: the line that waits may be the
// tail of an old one, so lines are read while a backlog of 20 characters
// or more waits, and then one more. The whole read is bounded in time.
std::string ReadUltimeterLine(Program& prog) {
  auto& dos = *prog.pf.dos;
  const double start = prog.pf.clock->Timer();
  auto left = [&] { return std::min(kLineWait, 2 * kLineWait - TimerSince(prog, start)); };
  std::string line;
  dos.ComLineInput(kDevice, line, kLineWait);
  for (int n = 1; n < kMaxLinesPerRead && left() > 0 && dos.ComWaiting(kDevice) >= 20; ++n)
    dos.ComLineInput(kDevice, line, left());
  if (left() > 0) dos.ComLineInput(kDevice, line, left());
  return line;
}

// Polls a Davis station: the LOOP command, a second's pause, then the 15
// bytes after the block's CHR$(1). Empty when no block starts in time or
// within 1000 characters.
std::string ReadDavisBlock(Program& prog) {
  auto& dos = *prog.pf.dos;
  if (const int n = dos.ComWaiting(kDevice); n > 0) dos.ComRead(kDevice, n);
  dos.Print(kDevice, std::string("LOOP") + "\xff\xff" + "\r");
  Single second = 1;
  Pause(prog, second);
  std::string c;
  bool started = false;
  const double start = prog.pf.clock->Timer();
  for (int i = 0; i < 1000 && TakeChar(prog, start, kStartWait, c); ++i) {
    if (c == "\x01") {
      started = true;
      break;
    }
  }
  if (!started) return {};
  std::string record;
  const double begun = prog.pf.clock->Timer();
  while (record.size() < 15 && TakeChar(prog, begun, kRecordWait, c)) record += c;
  return record;
}

// The fields of a weather string as the parser fills them.
struct WxFields {
  Single direction = 0, speed = 0, temperature = 0, rain = 0;
  bool speedUnknown = false;
  std::string gust = "g...", rainField = "r...", rain2 = "p...", humidity, barometer, source;
};

void ReadDavis(Program& prog, const std::string& r, WxFields& f) {
  const auto& e = prog.eng;
  f.source = "dDvs";
  f.temperature = Round(Word(r, 3) / 10.0);
  f.speed = static_cast<Single>(Byte(r, 5));
  f.direction = Word(r, 6);
  double baro = 0;
  if (e.WxStation == -4) baro = Round(Word(r, 8) / 2.954);
  baro *= e.GroundLevel * 0.0000402 + 1;
  const long b = std::lround(std::fmin(std::fmax(baro, 0.0), 99999.0));
  f.barometer = "b" + Right("....0" + std::to_string(b), 5);
  const int humidity = Byte(r, 11);
  if (humidity < 101) f.humidity = "h" + Right(Pad(humidity, 3), 2);
  f.rain = Word(r, 12);
}

void ReadUltimeterII(const std::string& r, int kind, WxFields& f) {
  f.source = kind == 14 ? "dUIIr" : "dUII";
  f.direction = static_cast<Single>(std::trunc(Hex(r, 3, 1) * 22.5));
  f.speed = Hex(r, 4, 2);
  if (Mid(r, 2, 1) == "#") f.speed = static_cast<Single>(std::trunc(f.speed / 1.6));  // km/h to mph
  f.temperature = Hex(r, 6, 2) - 56;
  f.rain = Hex(r, 12, 4);
  if (f.rain != 0) f.rainField = "#" + Pad(f.rain, 4);  // the raw counter, before any scaling
}

void ReadUltimeter2000(const std::string& r, int length, int kind, WxFields& f) {
  f.source = "dU2k";
  // Field 1 is the gust in tenths of km/h; the sustained speed comes from
  // the one-minute average when the record has one.
  f.speed = Round(Hex(r, 4, 4) / 16.0);
  f.gust = "g" + Pad(f.speed, 3);
  f.speedUnknown = true;
  f.direction = static_cast<Single>(std::trunc(Hex(r, 10, 2) * 1.40625));
  // Tenths of a degree F in a signed 16-bit field: FFCE is -5.0.
  const Single raw = Hex(r, 12, 4);
  f.temperature = Round(static_cast<int16_t>(static_cast<uint16_t>(raw)) / 10.0);
  f.rain = Hex(r, 16, 4);
  f.barometer = "b" + Right("    0" + std::to_string(static_cast<long>(Hex(r, 20, 4))), 5);
  int humidityAt = 28, oneMinuteAt = 0;
  if (kind != 0) {
    f.rain2 = "p..";
    f.source = "dU2kr";
    f.rainField = "#" + Pad(f.rain, 4);
    if (kind == 49) {
      f.source = "dUpkm";
      humidityAt = 36;
    }
    if (length == 51) oneMinuteAt = 48;
    if (length >= 55) {
      oneMinuteAt = 52;
      f.rain2 = "P" + Pad(Hex(r, 48, 4), 3);  // rain since midnight
    }
    if (oneMinuteAt != 0) {
      f.speed = Round(Hex(r, oneMinuteAt, 4) / 16.0);
      f.speedUnknown = false;
    }
  }
  f.humidity = "h" + Right(Pad(Round(Hex(r, humidityAt, 4) / 10.0), 3), 2);
}

// The own wind: a gust tracker that follows a rise of less than 60 % at
// once and anything else slowly, and a smoothed sustained speed.
void SmoothOwnWind(WxDriver& w, WxFields& f) {
  const Single s = f.speed;
  w.GustLevel = 0.9f * w.GustLevel + 0.1f * s;
  if (s > w.GustLevel && s < 1.6f * w.GustLevel) w.GustLevel = s;
  f.gust = "g" + Pad(w.GustLevel, 3);
  w.WindAverage = 0.6f * w.WindAverage + 0.4f * s;
  f.speed = w.WindAverage;
  f.speedUnknown = false;
}

// The own rain history: rain in the last hour and the last 24 hours from
// the totals seen at the start of each ten-minute slot and each hour. False
// when the total cannot be placed (it jumped or went backwards), with the
// figures shown at row 15.
bool OwnRainHistory(Program& prog, WxFields& f) {
  WxDriver& w = prog.con.wx;
  const pc::DateTime now = prog.pf.clock->Now();
  const int m = now.minute / 10, h = now.hour;
  auto& ten = w.RainTenMinutes;
  auto& hours = w.RainHours;
  const int total = static_cast<int>(std::fmin(std::fmax(f.rain, -1e7f), 1e7f));
  if (total == 0 || ten[7] == 9) {
    for (int i = 0; i <= 5; ++i) ten[static_cast<size_t>(i)] = total;
    ten[7] = m;
    for (int i = 0; i <= 24; ++i) hours[static_cast<size_t>(i)] = total;
    hours[26] = h;
    // The first total after a restart is the base, not a jump from 0.
    w.LastRainTotal = static_cast<Single>(total);
  }
  const Single lastHour = static_cast<Single>(total - ten[static_cast<size_t>(m)]);
  const Single lastDay = static_cast<Single>(total - hours[static_cast<size_t>(h)]);
  const bool placed = total - w.LastRainTotal <= 20 && lastHour >= 0 && lastDay >= 0;
  if (placed) {
    f.rainField = "r" + Pad(lastHour, 3);
    f.rain2 = "p" + Pad(lastDay, 3);
    if (ten[7] != m) {
      if (ten[7] >= 0 && ten[7] <= 5) ten[static_cast<size_t>(ten[7])] = total;
      ten[7] = m;
    }
    if (hours[26] != h) {
      if (hours[26] >= 0 && hours[26] <= 23) hours[static_cast<size_t>(hours[26])] = total;
      hours[26] = h;
    }
  } else {
    auto& s = prog.pf.screen;
    s.Locate(15, 1);
    s.Print(std::string(kWxTroubleText) + basic::PrintNumber(static_cast<Single>(total)) + basic::PrintNumber(w.LastRainTotal) +
            basic::PrintNumber(lastHour) + basic::PrintNumber(lastDay));
    // A gauge that rolled over or was reset: the history starts again from
    // the next reading instead of failing until the day's slots refill.
    if (lastHour < 0 || lastDay < 0) ten[7] = 9;
  }
  w.LastRainTotal = static_cast<Single>(total);
  return placed;
}

// A new own weather string brings the position report forward when more
// than the wind changed, or the wind is above its alarm.
void WxBeaconTrigger(Program& prog, const std::string& wx) {
  auto& e = prog.eng;
  WxDriver& w = prog.con.wx;
  if (e.CurrentStation != 0) return;
  if (Mid(wx, 14) != Mid(w.LastWxReport, 14) || w.WindAverage > e.WxAlarmWind) {
    const double now = prog.pf.clock->Timer();
    if (std::fabs(e.NextPosTime - now) > e.DeviceXmtPeriod) e.NextPosTime = basic::Sng(now - 1);
  }
  w.LastWxReport = wx;
}

}  // namespace

void ParseWxRecord(Program& prog, Single received, const std::string& record, std::string& result,
                   Single rainFactor, int kind) {
  const auto& e = prog.eng;
  const bool own = received == 0;
  const int length = static_cast<int>(record.size());
  result.clear();

  WxFields f;
  if (length == 15 && own && e.WxStation < -3) ReadDavis(prog, record, f);
  else if (length == 15) ReadUltimeterII(record, kind, f);
  else if (length == 43 || length == 47 || length == 51 || length == 55) ReadUltimeter2000(record, length, kind, f);
  else return;  // no readings: nothing to report

  const bool ownRain = kind == 0 && basic::Cint(rainFactor) != 0;
  if (ownRain && f.source != "dU2k") f.rain = static_cast<Single>(std::trunc(100 / rainFactor * f.rain));

  std::string direction = Pad(f.direction, 3);
  if (direction == "000") direction = "360";
  if (own) SmoothOwnWind(prog.con.wx, f);
  const std::string speed = f.speedUnknown ? "..." : Pad(f.speed, 3);

  if (ownRain && !OwnRainHistory(prog, f)) {
    result = kWxTroubleText;
    return;
  }

  if (f.temperature > 3200) f.temperature -= 6553;  // tenths that arrived unsigned
  const std::string temperature = "t" + Pad(f.temperature, 3);
  // Made up in the result's own room.
  result.append("_").append(direction).append("/").append(speed).append(f.gust).append(temperature);
  result.append(f.rainField).append(f.rain2).append("....").append(f.humidity).append(f.barometer).append(f.source);
  WxBeaconTrigger(prog, result);
}

void PollWxStation(Program& prog, std::string& line) {
  auto& e = prog.eng;
  ShowFieldTop(prog, "    Getting WX station data", 13);
  const std::string record = e.WxStation >= -3 ? ReadUltimeterLine(prog) : ReadDavisBlock(prog);
  const size_t n = record.size();
  if (n != 15 && n != 43 && n != 47 && n != 51) {
    // Line ends and the binary block's bytes as blanks: nothing moves the
    // cursor out of the field.
    if (n != 0 && e.WxWatchRow < 1) ShowFieldTop(prog, NoControlChars(record), 13);
    return;
  }
  std::string wx;
  ParseWxRecord(prog, 0, record, wx, e.RainGaugeFactor, 0);
  // A reading that made no sense keeps the last good weather in the line;
  // its figures are on the screen.
  if (wx.empty() || wx == kWxTroubleText) return;
  line = basic::Fixed(line, 80);
  basic::MidAssign(line, 37, basic::Fixed(wx, 44));
  basic::MidAssign(line, 12, basic::Fixed(e.UtcStamp, 7));
}

}  // namespace qxto
