#include "console/dfunit.h"

#include <algorithm>
#include <cmath>

#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"
#include "mapdisplay/traffic.h"

namespace qxto {

using basic::Instr;
using basic::Left;
using basic::Mid;
using basic::Single;
using basic::Val;

namespace {

// North in the units' angle: 90 degrees at their degree factor.
constexpr double kNorth = 1.5706806;
constexpr double kDegree = 57.3;
// One of the sixteen steps of a Q0ZJT unit's characters.
constexpr double kStep = 0.3927;

// The first character of a number's text: the digit of a one-digit value.
std::string FirstDigit(double v) { return Left(basic::LTrim(basic::Str(basic::Sng(v))), 1); }

bool HasDigit(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Writes a DF report into columns 45 on of a line, the DF symbol in 37;
// blanks behind it, so no longer earlier comment survives. A line without
// a course and speed (a fixed station's comment from column 38) gets
// "000/000" there, so the report keeps its form.
void WriteDfReport(std::string& line, const std::string& report) {
  line = basic::Fixed(line, 80);
  basic::MidAssign(line, 37, "\\");
  if (Mid(line, 41, 1) != "/") basic::MidAssign(line, 38, "000/000");
  basic::MidAssign(line, 45, basic::Fixed(report, 36));
}

// The Doppler or DFjr unit's lines: the number after "%" (or the whole
// line) is a bearing; 361 and above mean none.
void ReadDopplerLines(Program& prog, int port, DfSums& sums) {
  auto& dos = *prog.pf.dos;
  const double start = prog.pf.clock->Timer();
  while (TimerSince(prog, start) <= 2 && dos.ComWaiting(port) >= 6) {
    std::string text;
    dos.ComLineInput(port, text, std::max(0.5, 2 - TimerSince(prog, start)));
    const int p = Instr(text, "%");
    const std::string number = p > 0 ? Mid(text, p + 1) : text;
    if (!HasDigit(number)) continue;  // a line without a figure holds no bearing
    const double bearing = Val(number);
    if (bearing >= 361) continue;
    sums.AddBearing(bearing);
  }
}

// The Q0ZJT unit's characters: "@" to "O" clockwise and CHR$(96) to "o"
// anticlockwise from north, sixteen steps each.
void ReadQ0zjtCharacters(Program& prog, int port, DfSums& sums) {
  auto& dos = *prog.pf.dos;
  for (unsigned char c : dos.ComRead(port, dos.ComWaiting(port))) {
    if (c >= 64 && c <= 79) sums.AddAngle(kNorth - (c - 64) * kStep);
    else if (c >= 96 && c <= 111) sums.AddAngle(kNorth - (112 - c) * kStep);
  }
}

// An asked number with its default.
Single Asked(Program& prog, Single byDefault, const std::string& prompt) {
  Single v = byDefault;
  AskNumber(prog, v, prompt);
  return v;
}

// A digit of an extension, held to 0-9.
Single Digit(double v) { return static_cast<Single>(std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 9.0)); }

}  // namespace

void DfSums::AddAngle(double radians) {
  S += std::sin(radians);
  C += std::cos(radians);
  n += 1;
}

void DfSums::AddBearing(double degrees) { AddAngle(kNorth - degrees / kDegree); }

bool DfSums::Average(int& bearing, int& quality) const {
  if (n <= 0) return false;
  const double r2 = S * S + C * C;
  if (!(r2 > 1e-12)) return false;  // the readings cancel out: no direction
  // All readings alike give 8, not 7 from the rounding of the sums.
  quality = std::min(8, static_cast<int>(std::floor(8 * r2 / (static_cast<double>(n) * n) + 1e-6)));
  long b = std::lround((kNorth - std::atan2(S, C)) * kDegree);
  while (b <= 0) b += 360;
  while (b > 360) b -= 360;
  bearing = static_cast<int>(b);
  return true;
}

std::string DfRangeDigit(Program& prog) {
  const double range = prog.eng.MapRange;
  if (!(range > 0) || !std::isfinite(range)) return "0";
  const double v = std::floor(std::log2(range) + 0.00001);
  const std::string t = basic::LTrim(basic::Str(basic::Sng(std::fabs(v))));
  return Left(t, 1);
}

void ReadDfUnit(Program& prog, std::string& line, Single elapsed, int port) {
  auto& e = prog.eng;
  auto& dos = *prog.pf.dos;
  while (dos.ComWaiting(port) >= 254) dos.ComRead(port, 80);
  if (dos.ComWaiting(port) < 8) {
    Single second = 1;
    Pause(prog, second);
  }
  DfSums sums;
  std::string comment;
  int weight = 0;
  if (e.DfUnit >= 98) {
    comment = "/DSInc DF";
    ReadDopplerLines(prog, port, sums);
    weight = 4 * sums.n;
  } else {
    comment = "/Q0ZJT DF";
    ReadQ0zjtCharacters(prog, port, sums);
    weight = sums.n;
  }
  const double period = e.DeviceRefreshPeriod >= 1 ? e.DeviceRefreshPeriod : 1;
  const int hits = std::min(8, static_cast<int>(weight / period));
  int bearing = 0, quality = 0;
  if (!sums.Average(bearing, quality)) return;
  FormatDfReport(prog, static_cast<Single>(bearing), hits, static_cast<Single>(quality), comment, line);
  if (elapsed > e.DeviceXmtPeriod) e.NextPosTime = basic::Sng(prog.pf.clock->Timer() - 1);
}

void FormatDfReport(Program& prog, Single bearing, int hits, Single quality, const std::string& comment,
                    std::string& line) {
  auto& e = prog.eng;
  long b = std::lround(std::isfinite(bearing) ? bearing + prog.map.plot.VehicleHeading : 0.0);
  while (b > 360) b -= 360;
  while (b < 0) b += 360;
  if (b == 0) b = 1;  // "000" is no bearing
  Single shown = static_cast<Single>(b);
  const std::string report = PadNumber(shown, 3) + "/" + FirstDigit(hits) + DfRangeDigit(prog) + FirstDigit(quality);
  WriteDfReport(line, "/" + report + comment);
  ShowFieldTop(prog, "DF Bearing and Hits-Quality = " + report, 13);
  // A bearing taken on the move stays on the map as an object of its own.
  if (Val(Mid(line, 42, 3)) != 0 && basic::IsSet(e.GpsMode)) NewNumberedObject(prog, line, " *");
}

void EnterDfReport(Program& prog, std::string& line) {
  auto& e = prog.eng;
  std::string prompt = "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)";
  const std::string answer = AskText(prog, "0", prompt, false);
  if (answer == "0") {
    EnterPhgDfs(prog, 0, line);
    basic::MidAssign(line, 45, "/       /");
    return;
  }
  if (answer.empty()) return;
  std::string bearing;
  TrueBearing(prog, answer, line, bearing);
  if (bearing == "000") return;
  const std::string key = AskKey(prog, "Enter Quality (1 to 8) [8]");
  std::string quality = Left(key, 1);
  if (quality.empty()) quality = "8";
  else if (quality < "0" || quality > "9") quality = "?";
  WriteDfReport(line, "/" + bearing + "/9" + DfRangeDigit(prog) + quality + "/DFreport");
  const Single now = basic::Sng(prog.pf.clock->Timer());
  e.DfBeamTime = now;
  e.NextPosTime = now;
  e.PosInterval = 5;
}

void TrueBearing(Program& prog, const std::string& typed, const std::string&, std::string& bearing) {
  auto& e = prog.eng;
  const std::string last = basic::Right(typed, 1);
  const double before = Val(Left(typed, static_cast<int>(typed.size()) - 1));
  const double heading = prog.map.plot.VehicleHeading;
  double b = 0;
  if (last == "R") {
    if (heading != 0) {
      b = heading + before;
    } else {
      ShowPrompt(prog, "", "Vehicle HEADING is ZERO!  Use INPUT-MY-HEADING to set!");
      AlertTone(prog, 1);
      Single wait = 2;
      Pause(prog, wait);
    }
  } else if (last == "M") {
    b = before + e.MagVar;
  } else {
    b = Val(typed);
  }
  if (!std::isfinite(b)) b = 0;
  b = std::fmod(b, 720.0);
  while (b > 360) b -= 360;
  while (b < 0) b += 360;  // west of north, or a typed negative: still a true bearing
  Single v = static_cast<Single>(b);
  bearing = PadNumber(v, 3);
}

void EnterPhgDfs(Program& prog, Single phg, std::string& line) {
  const bool isPhg = phg != 0;
  Single first = 0;
  if (isPhg) {
    const Single watts = Asked(prog, 10, "XMIT power in watts");
    first = Digit(std::floor(std::sqrt(std::max<double>(watts, 0))));
  } else {
    first = Digit(std::fabs(std::trunc(Asked(prog, 0, "Signal strength 0-9 (0 = not heard)"))));
  }
  const Single feet = Asked(prog, 20, "Height-Above-Average-Terrain in feet");
  const Single height = feet > 0 ? Digit(std::floor(std::log2(feet / 10.0) + 0.5)) : 0;
  Single gain = Digit(std::floor(Asked(prog, 3, "Antenna GAIN in dB")));
  if (gain < 1) gain = 0;
  const Single direction = Digit(std::floor(Asked(prog, 0, "Direction of your best horizon (0=omni, 360=north, etc)") / 45.0 + 0.5));
  std::string digits;
  for (Single v : {first, height, gain, direction}) digits += Mid(basic::Str(v), 2);

  line = basic::Fixed(line, 80);
  if (Mid(line, 37, 1) == "l") return;  // an area object: its extension holds its shape
  const std::string kind = Mid(line, 38, 3);
  if (kind != "PHG" && kind != "DFS" && Mid(line, 41, 1) != "/") line = basic::Fixed(Left(line, 37) + basic::Space(8) + Mid(line, 38), 80);
  basic::MidAssign(line, 38, Left((isPhg ? "PHG" : "DFS") + digits + "/", 8));
}

}  // namespace qxto
