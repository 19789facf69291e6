// NMEA input: one GGA, GLL, RMC, VTG, WPL, HDM, RMZ or GLB sentence into
// a station report.
#include "engine/nmea.h"

#include <cmath>
#include <string>

#include "console/morse.h"
#include "console/terminal.h"
#include "console/textpages.h"
#include "engine/dispatch.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"

namespace qxto {

using basic::Fixed;
using basic::Instr;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::MidAssign;
using basic::Single;
using basic::UCase;

namespace {

int Length(const std::string& s) { return static_cast<int>(s.size()); }

// The field that starts at `pos`: up to the next comma, "*" or the end.
std::string Field(const std::string& line, int pos) {
  std::string f;
  for (int i = pos; i >= 1 && i <= Length(line); ++i) {
    const char c = line[static_cast<size_t>(i - 1)];
    if (c == ',' || c == '*') break;
    f += c;
  }
  return f;
}

// A field of digits with at most one point, as receivers send numbers.
bool Numeric(const std::string& f, double& value) {
  if (f.empty() || f.size() > 12) return false;
  int points = 0, digits = 0;
  for (const char c : f) {
    if (c == '.') ++points;
    else if (c >= '0' && c <= '9') ++digits;
    else return false;
  }
  if (points > 1 || digits == 0) return false;
  value = basic::Val(f);
  return std::isfinite(value);
}

std::string Digits(long v, int width) {
  std::string t = std::to_string(v);
  if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<size_t>(width) - t.size(), '0');
  return t;
}

// "ddmm.mm" (or "dddmm.mm") of an NMEA angle field, hundredths cut as the
// fixed columns always cut them; false for a field that is no angle.
bool AngleText(const std::string& f, int degreeDigits, int maxDegrees, std::string& text) {
  double v = 0;
  if (!Numeric(f, v)) return false;
  const long hundredths = static_cast<long>(std::floor(v * 100 + 1e-6));
  const long degrees = hundredths / 10000, minutes = hundredths % 10000;
  if (degrees > maxDegrees || minutes >= 6000 || (degrees == maxDegrees && minutes > 0)) return false;
  text = Digits(degrees, degreeDigits) + Digits(minutes / 100, 2) + "." + Digits(minutes % 100, 2);
  return true;
}

// A course or speed as three digits ("84.4" gives "084"), capped at 999.
bool ThreeDigits(const std::string& f, std::string& text, double& value) {
  if (!Numeric(f, value)) return false;
  const long v = std::lround(std::fmin(value, 999));
  text = Digits(v, 3);
  return true;
}

// "/A=" + six digits of the feet + a blank (negative heights keep their sign).
std::string AltitudeText(double feet) {
  const long f = static_cast<long>(std::trunc(std::fmax(-99999, std::fmin(feet, 999999))));
  if (f < 0) return "/A=-" + Digits(-f, 5) + " ";
  return "/A=" + Digits(f, 6) + " ";
}

bool Metres(const std::string& unit) { return UCase(Left(unit, 1)) == "M"; }

// The n-th field after `pos` (1: the one after the next comma), empty
// where the sentence has none; empty fields on the way are passed over.
std::string FieldAfter(Program& prog, const std::string& line, int& pos, int n) {
  Single passed = 0;
  for (int i = 0; i < n; ++i) NmeaNextComma(prog, line, pos, passed);
  // Back at the start: the sentence ran out, or past the last column read.
  return pos <= 1 ? std::string() : Field(line, pos);
}

// Course and speed fields as the 7-character "ccc/sss"; `empty` when
// either is missing or no number.
std::string CourseSpeed(Program& prog, const std::string& courseField, const std::string& speedField, bool own,
                        const std::string& empty, double& knots) {
  std::string course, speed;
  double c = 0;
  knots = 0;
  if (!ThreeDigits(courseField, course, c) || !ThreeDigits(speedField, speed, knots)) {
    knots = 0;
    return empty;
  }
  if (knots > 2 && own) prog.map.plot.VehicleHeading = basic::Sng(c);
  if (own && IsSet(prog.con.QrtOn)) speed = "QRT";
  return course + "/" + speed;
}

// The symbol of a station that sends raw sentences: from its SSID, or from
// a destination of the GPSxyz, SYMxyz and SPCxyz forms.
void SentenceSymbol(const std::string& call9, const std::string& destCall, std::string& table, std::string& code) {
  table = "/";
  code = "/";
  const int dash = Instr(call9, "-");
  // A call without SSID is SSID 0 (a call that begins with a digit is not
  // an SSID).
  const int ssid = dash > 0 ? static_cast<int>(basic::Val(Mid(call9, dash + 1, 2))) : 0;
  static const std::string kBySsid = "aUfbYX's><OjRkv";
  if (ssid >= 1 && ssid <= static_cast<int>(kBySsid.size())) code = kBySsid.substr(static_cast<size_t>(ssid - 1), 1);

  const std::string head = Left(destCall, 3);
  const std::string letter = Mid(destCall, 4, 1);
  if ((head != "GPS" && head != "SYM" && head != "SPC") || letter.empty() || letter == " ") return;
  static const std::string kList = "B-33,P00,M-24,H08,L32,J74,C00,O-33,A00,N-24,D08,S32,Q74,C00,E00";
  const char l = letter[0];
  if (l < 'A' || l > 'Z') return;
  const int at = Instr(kList, letter);
  if (at == 0) return;
  std::string t = at > 30 ? "\\" : "/";
  int c = 0;
  if (at == 27) {
    c = static_cast<int>(basic::Val(Mid(destCall, 5, 2))) + 32;
  } else {
    const std::string overlay = Mid(destCall, 6, 1);
    if (!overlay.empty() && overlay != " ") t = overlay;
    c = basic::Asc(Mid(destCall, 5, 1)) + static_cast<int>(basic::Val(Mid(kList, at + 1, 3)));
  }
  // Only a printable code on a real table: "/", "\", or an overlay 0-9, A-Z.
  const char tc = t[0];
  const bool tableOk = tc == '/' || tc == '\\' || (tc >= '0' && tc <= '9') || (tc >= 'A' && tc <= 'Z');
  if (c < 33 || c > 126 || !tableOk) {
    table = "/";
    code = "/";
    return;
  }
  table = t;
  code = std::string(1, static_cast<char>(c));
}

// The PC clock to the sentence's minutes and seconds, in whichever hour
// next to the PC's own puts it nearest: a GPS second just past the hour
// must not set the clock back almost an hour.
void LockClock(Program& prog, double minute, double second) {
  pc::Clock& clock = *prog.pf.clock;
  const double now = clock.Timer();
  const double hourStart = std::floor(now / 3600) * 3600;
  double best = hourStart + minute * 60 + second;
  for (const double candidate : {best - 3600, best + 3600})
    if (std::fabs(candidate - now) < std::fabs(best - now)) best = candidate;
  clock.MoveBy(best - now);
}

}  // namespace

void NmeaNextComma(Program& prog, const std::string& line, int& pos, Single& error) {
  const int comma = Instr(pos < 1 ? 1 : pos, line, ",");
  if (comma == 0) {
    error = -1;
    pos = Length(line) + 1;
  } else {
    pos = comma + 1;
    if (Mid(line, pos, 1) == ",") error = -1;
  }
  if (pos < 1 || pos > 138) {
    prog.eng.LastDecision = "NoComma?";
    pos = 1;
    error = -1;
  }
}

void NmeaLatLong(Program& prog, const std::string& line, int& pos, std::string& posText, Single& error) {
  Single bad = 0;
  NmeaNextComma(prog, line, pos, bad);
  const std::string lat = Field(line, pos);
  NmeaNextComma(prog, line, pos, bad);
  const std::string ns = UCase(Mid(line, pos, 1));
  NmeaNextComma(prog, line, pos, bad);
  const std::string lon = Field(line, pos);
  NmeaNextComma(prog, line, pos, bad);
  const std::string ew = UCase(Mid(line, pos, 1));

  std::string latText, lonText;
  if (!IsSet(bad) && AngleText(lat, 2, 90, latText) && AngleText(lon, 3, 180, lonText) && (ns == "N" || ns == "S") &&
      (ew == "E" || ew == "W")) {
    posText = latText + ns + "/" + lonText + ew;
    return;
  }
  error = -1;
  posText = NoControlChars(Left(lat, 7) + ns + "/" + Left(lon, 8) + ew);
  if (prog.eng.CurrentStation == 0)
    ShowFieldTop(prog, "BAD NMEA L/L: " + Left(posText + basic::Space(4), 19), 11);
}

void NmeaTime(Program& prog, const std::string& line, int& pos, std::string& stamp, bool ownReceiver) {
  Engine& e = prog.eng;
  Single bad = 0;
  NmeaNextComma(prog, line, pos, bad);
  double t = 0;
  // The time field, hhmmss with or without leading zeros and fractions.
  const bool ok = !IsSet(bad) && Numeric(Field(line, pos), t) && t < 240000 &&
                  std::fmod(std::floor(t / 100), 100) < 60 && std::fmod(t, 100) < 61;
  if (!ok) {
    // No time: the report keeps the time of its receipt (a "*" in the report
    // type's column would make the station an object).
    stamp = "@" + e.UtcStamp;
    return;
  }
  const double hour = std::floor(t / 10000), minute = std::fmod(std::floor(t / 100), 100), second = std::fmod(t, 100);
  stamp = "@" + Left(e.UtcStamp, 2) + Digits(static_cast<long>(hour), 2) + Digits(static_cast<long>(minute), 2) + "z";
  if (ownReceiver && IsSet(e.TimeSyncPending)) {
    e.TimeSyncPending = 0;
    LockClock(prog, minute, std::fmin(second, 59.99));
    ShowFieldTop(prog, "* PC now locked to GPS mins & secs *", 14);
    SendMorse(prog, "OK");
  }
}

std::string NmeaChecksum(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  static const char kHex[] = "0123456789ABCDEF";
  return {kHex[(sum >> 4) & 15], kHex[sum & 15]};
}

bool NmeaChecksumOk(const std::string& line, int q) {
  const int star = Instr(q + 2, line, "*");
  if (star == 0) return true;
  const std::string given = UCase(Mid(line, star + 1, 2));
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  if (given.size() != 2 || !hex(given[0]) || !hex(given[1])) return true;  // no checksum, just a "*"
  return NmeaChecksum(Mid(line, q + 2, star - q - 2)) == given;
}

void NMEA(Program& prog, std::string& line, int q, std::string& call9, const std::string& destCall,
          std::string& record) {
  Engine& e = prog.eng;
  e.CurrentRoutine = "In NMEA";
  if (q < 0 || Mid(line, q + 1, 1) != "$") {
    e.CurrentRoutine = "Finished NMEA";
    return;
  }
  // A sentence damaged on its way is dropped whole: it changes nothing.
  if (!NmeaChecksumOk(line, q)) {
    e.LastDecision = "Chk?";
    e.CurrentRoutine = "Finished NMEA";
    return;
  }
  const double now = prog.pf.clock->Timer();
  std::string stamp = "@" + e.UtcStamp;
  const std::string type = Mid(line, q + 4, 3);
  const std::string talker = Mid(line, q + 2, 2);
  int pos = q + 7;

  if (type == "WPL") {
    // The waypoint's name: the last field, up to the checksum.
    const size_t comma = line.rfind(',');
    const int last = comma == std::string::npos ? 0 : static_cast<int>(comma) + 1;
    std::string name = last > q + 7 ? Mid(line, last + 1) : std::string();
    if (const int star = Instr(name, "*"); star > 0) name = Left(name, star - 1);
    name = basic::Trim(NoControlChars(Left(name, 9)));
    // A waypoint without a name, or one that is not taken, gets no row.
    if (name.empty() || !IsSet(e.WaypointsOn)) {
      e.LastDecision = "WPL:";
      e.CurrentRoutine = "Finished NMEA";
      return;
    }
    call9 = Fixed(name, 9);
  }

  FindStation(prog, call9);
  if (e.CurrentStation < 0) AddStation(prog, call9);
  const int row = static_cast<int>(e.CurrentStation);
  if (row < 0 || static_cast<size_t>(row) >= e.StationLine.size()) {
    e.CurrentRoutine = "Finished NMEA";
    return;
  }
  const bool own = row == 0;
  // Only the own receiver's sentences (not a packet's) may set the clock,
  // the heading or the shared port.
  const bool ownReceiver = own && q == 0;

  std::string table = "/", code = "/";
  SentenceSymbol(call9, q > 0 ? destCall : std::string(), table, code);
  if (own) {
    table = Mid(e.StationLine[0], 27, 1);
    code = Mid(e.StationLine[0], 37, 1);
  }

  if (e.LastDecision != "LN2:") e.LastDecision = type + ":";

  bool fix = false;
  Single posError = 0;
  std::string courseSpeed, note, altitude, posText;
  double knots = 0;

  if (type == "RMZ" || type == "GLB") {
    int p = type == "GLB" ? pos + 3 : pos;
    const std::string value = FieldAfter(prog, line, p, 1);
    const std::string unit = FieldAfter(prog, line, p, 1);
    double v = 0;
    if (Numeric(value, v)) {
      const std::string altitudeText = AltitudeText(Metres(unit) ? v * 3.2804 : v);
      e.StationLine.Edit(static_cast<size_t>(row), [&](std::string& stored) {
        stored.resize(80, ' ');
        MidAssign(stored, 63, altitudeText);
      });
    }
  } else if (type == "GGA" || type == "GLL") {
    if (!IsSet(e.FixTaken) && (e.NmeaSentence >= 0 || !own)) {
      e.FixTaken = -1;
      fix = true;
      Single pause = 0.2f;
      Pause(prog, pause);
      if (type == "GGA") {
        courseSpeed = "GGA/NUL";
        NmeaTime(prog, line, pos, stamp, ownReceiver);
      } else {
        courseSpeed = "GLL/NUL";
        note = "/Last GLL";
        if (talker == "LC") {
          note = "/Last LOR fix";
          e.LastDecision = "LOR:";
        }
      }
      NmeaLatLong(prog, line, pos, posText, posError);
      if (IsSet(posError)) {
        e.FixTaken = 0;
        if (type == "GGA") note = "/Bad Lat/Long";
      } else if (type == "GGA") {
        note = Mid(line, pos + 2, 1) == "1" ? "/good GGA" : "/Last gps fix";
        if (pos + 7 <= Length(line)) {
          // Quality, satellites, HDOP, then the altitude and its unit.
          int p = pos;
          const std::string value = FieldAfter(prog, line, p, 4);
          const std::string unit = FieldAfter(prog, line, p, 1);
          double v = 0;
          if (Numeric(value, v)) altitude = AltitudeText(Metres(unit) ? v * 3.2804 : v);
        } else {
          note = "/PACCOMM  3.1";
        }
      }
    }
  } else if (type == "VTG") {
    if (IsSet(e.FixTaken) && (e.NmeaSentence >= 0 || !own)) {
      e.FixComplete = -1;
      if (row == e.NmeaLine2Row && e.LastFixTime != 0 && pc::TimerAge(now, e.LastFixTime) < 2.2) {
        int p = pos;
        const std::string course = FieldAfter(prog, line, p, 1);
        const std::string speed = FieldAfter(prog, line, p, 4);
        courseSpeed = CourseSpeed(prog, course, speed, own, "VTG/ERR", knots);
        e.OwnFixRecord = Fixed(e.OwnFixRecord, 80);
        MidAssign(e.OwnFixRecord, 38, courseSpeed, 7);
        e.OwnFixPending = -1;
      }
    }
  } else if (type == "RMC") {
    if (!(e.NmeaSentence > 0 && own)) {
      fix = true;
      e.FixComplete = -1;
      note = "/good RMC";
      NmeaTime(prog, line, pos, stamp, ownReceiver);
      Single bad = 0;
      NmeaNextComma(prog, line, pos, bad);
      if (UCase(Mid(line, pos, 1)) == "V") note = "/old RMC";
      NmeaLatLong(prog, line, pos, posText, posError);
      const std::string speed = FieldAfter(prog, line, pos, 1);
      const std::string course = FieldAfter(prog, line, pos, 1);
      courseSpeed = CourseSpeed(prog, course, speed, own, "NUL/NUL", knots);
    }
  } else if (type == "WPL") {
    if (!own) {
      fix = true;
      e.FixComplete = -1;
      note = "/good WPL";
      NmeaLatLong(prog, line, pos, posText, posError);
    }
  } else if (type == "HDM") {
    if (ownReceiver) {
      std::string heading;
      double h = 0;
      if (ThreeDigits(FieldAfter(prog, line, pos, 1), heading, h)) {
        e.StationLine.Edit(0, [&](std::string& stored) {
          stored.resize(80, ' ');
          MidAssign(stored, 38, heading, 3);
        });
        prog.map.plot.VehicleHeading = basic::Sng(h);
      }
    }
  }

  const std::string sentence = Mid(line, q + 1);
  if (IsSet(e.NmeaLogOpen) && (fix || IsSet(e.FixComplete)) && prog.pf.dos->IsOpen(4))
    prog.pf.dos->PrintLine(4, Fixed(call9, 9) + sentence);

  if (fix && !IsSet(posError)) {
    if (q > 4) MidAssign(stamp, 1, "/");
    MidAssign(posText, 9, table);
    const std::string tag = q > 4 ? "/NMEA*" : "/QXTO*";
    record = Fixed(Fixed(call9, 9) + " " + stamp + posText + code + courseSpeed + tag + note + altitude, 80);
    if (type == "RMC") {
      e.StationReady = -1;
      // A GGA of the same station that waits for its VTG must not later
      // undo the course and speed this RMC brought.
      if (e.LastFixTime != 0 && row == e.NmeaLine2Row && courseSpeed != "NUL/NUL") {
        e.OwnFixRecord = Fixed(e.OwnFixRecord, 80);
        MidAssign(e.OwnFixRecord, 38, courseSpeed, 7);
      }
    } else {
      if (e.NmeaLine2Row != -1 && e.LastFixTime != 0) {
        e.PendingRecord = e.OwnFixRecord;
        e.PendingRow = e.NmeaLine2Row;
      }
      e.OwnFixRecord = record;
      e.LastFixTime = basic::Sng(now > 0 ? now : 0.01);  // 0 means "none"
      e.NmeaLine2Row = static_cast<Single>(row);
    }
    if (own) prog.con.FirstStartPending = 0;
    if (ownReceiver) e.LastGoodFixTime = basic::Sng(now);
    ShowFieldTR(prog, "Got good " + type + " fix...", 10);
  }

  if (!prog.edition.IsMax && IsSet(e.HspMode) && IsSet(e.FixComplete) && ownReceiver) {
    HspSwitch(prog, 0);
    ShowFieldTR(prog, "Got complete " + type + " fix...", 10);
    FlushTncInput(prog);
  }

  ActivityLamp(prog, 3);

  if (own && IsSet(e.FixComplete) && knots > 0) {
    const bool metric = IsSet(e.MetricOn);
    Single shown = basic::Sng(std::trunc(knots * 1.151 * (metric ? 1.609 : 1)));
    const std::string unit = metric ? "KPH" : "MPH";
    if (shown > 0) ShowFieldR4(prog, Left(courseSpeed, 3) + std::string(1, static_cast<char>(248)) + PadNumber(shown, 3) + unit, 14);
  }
  e.CurrentRoutine = "Finished NMEA";
}

}  // namespace qxto
