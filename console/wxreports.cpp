/*
 * Turns weather strings into display text, tests them against the alarm limits, draws them on the
 * map and builds the operator's own report. The wind part has fixed positions; the later fields
 * are found by their letter, with limits on where it may stand so that trailing text is not taken
 * for a reading. FormatWxReport and its helpers count from the start of the weather string, while
 * CheckWxAlarm and WindField count from the start of the station line, 36 more. EnterManualWx
 * writes its report into station row 0 and shows it through the same formatting. WxMenu leads to
 * the dialogues and tells its caller through `redraw` whether the map must be drawn again.
 */
#include "console/wxreports.h"

#include <cmath>
#include <vector>

#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/rawwx.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/transmit.h"
#include "mapdisplay/mapsmenu.h"
#include "mapdisplay/traffic.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Instr;
using basic::Left;
using basic::Mid;
using basic::Single;
using basic::UCase;
using basic::Val;

namespace {

// 248 is the degree sign in the DOS character set (code page 437), not in Latin-1 or UTF-8.
const std::string kDegree = basic::Chr(248);
const std::string kInch = basic::Chr(34);

bool IsDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// Three digits (or a minus and two digits, PadNumber's form below zero)
// from a position.
bool NumberAt(const std::string& s, int position) {
  // Mid gives an empty string past the end, which IsDigit refuses, so a field cut off by the end
  // of the text is no number.
  const std::string first = Mid(s, position, 1);
  return (IsDigit(first) || first == "-") && IsDigit(Mid(s, position + 1, 1)) && IsDigit(Mid(s, position + 2, 1));
}

// The first position from `from` holding the letter in either case, 0 when
// there is none.
int FindLetter(const std::string& s, char letter, int from) {
  // Only the text is put in capitals, so the letter must be passed as a capital.
  return Instr(from, UCase(s), std::string(1, letter));
}

// The same for a field that must carry its three digits: "dos Manual" is
// no dew point and "r..." no rain.
int FindNumberField(const std::string& s, char letter, int from) {
  // A letter without digits does not end the search: in "p...P012" the first p is passed over and
  // the P at position 5 is found.
  for (int p = FindLetter(s, letter, from); p > 0; p = FindLetter(s, letter, p + 1))
    if (NumberAt(s, p + 1)) return p;
  return 0;
}

// Degrees F as shown: as they stand, or in whole degrees C with MetricOn.
std::string DegreesText(Program& prog, const std::string& fahrenheit) {
  if (!basic::IsSet(prog.eng.MetricOn)) return fahrenheit;
  // The 17.26 is 32 * 0.555 less a half, so that Int, which rounds down, gives the nearest degree:
  // 68 gives 20.48 and shows 20.
  return basic::LTrim(basic::Str(basic::Sng(basic::Int(Val(fahrenheit) * 0.555 - 17.26))));
}

// Hundredths of an inch "012" as inches "0.12".
std::string Inches(const std::string& s, int digitsAt) {
  return "0" + Mid(s, digitsAt, 1) + "." + Mid(s, digitsAt + 1, 2) + kInch;
}

// One slot serves four readings. Rain in the last hour wins unless it is 000, then the "#"
// counter, then the p or P total; the dew point stays only when none of these is found, and eight
// blanks when there is no dew point either. A p000 still replaces the dew point, since only the
// hourly field is tested for zero.
std::string RainText(Program& prog, const std::string& s) {
  std::string rain = basic::Space(8);
  if (const int d = FindNumberField(s, 'D', 9); d > 0 && d < 30) rain = "Dew" + DegreesText(prog, Mid(s, d + 1, 3)) + kDegree;
  if (const int r = FindNumberField(s, 'R', 9); r > 0 && r < 18 && Mid(s, r + 1, 3) != "000") {
    rain = "R" + Inches(s, r + 1);
  } else if (const int h = Instr(9, s, "#"); h > 0 && h < 20) {
    rain = "#" + Mid(s, h + 1, 2) + "." + Mid(s, h + 3, 2) + kInch;
  } else if (const int p = FindNumberField(s, 'P', 9); p > 0 && p < 27) {
    // The letter is copied from the string, not from the search, so p (last 24 hours) and P (since
    // midnight) can be told apart on the screen.
    rain = Mid(s, p, 1) + Inches(s, p + 1);
  }
  return rain;
}

// Three forms are told apart by what follows the digits: "b10132" gives 1013.2, "b013/" gives
// 1013.0 and "b0132h" gives 1013.2. Empty when no b stands at positions 9 to 32.
std::string PressureText(const std::string& s) {
  const int b = FindLetter(s, 'B', 9);
  if (b == 0 || b >= 33) return {};
  // The short forms drop the leading 1 of 1000 millibars and more. A first digit above 1 means a
  // value below 1000, so "b998/" gets a blank instead.
  const std::string lead = Mid(s, b + 1, 1) > "1" ? " " : "1";
  std::string text = Mid(s, b + 1, 4) + "." + Mid(s, b + 5, 1);
  if (Mid(s, b + 4, 1) == "/") text = lead + Mid(s, b + 1, 3) + ".0";  // whole millibars
  const std::string after = Mid(s, b + 5, 1);
  if (after == "h" || after == "g") text = lead + Mid(s, b + 1, 3) + "." + Mid(s, b + 4, 1);  // without the leading 1
  return text;
}

// No range check here: callers must test with ValidRow or bound their loop first.
const std::string& Row(const Program& prog, int row) { return prog.eng.StationLine[static_cast<size_t>(row)]; }
bool ValidRow(Program& prog, int row) {
  return row >= 0 && row < static_cast<int>(prog.eng.StationLine.size());
}

// The alarm limits on the bottom status row: after the first at column 18,
// the others at the columns given.
void ShowAlarmLimits(Program& prog, const int (&columns)[4], int blanks) {
  const auto& e = prog.eng;
  const Single rest[4] = {e.WxAlarmLowTemp, e.WxAlarmRain, e.WxAlarmWind, e.WxAlarmRange};
  std::string row = " WEATHER ALARMS: " + basic::PrintNumber(e.WxAlarmHighTemp);
  for (int i = 0; i < 4; ++i) {
    // Each number starts at its own column however long the one before it is, because the row is
    // first brought to the length just short of it.
    row = basic::Fixed(row, columns[i] - 1) + basic::PrintNumber(rest[i]);
  }
  ShowFieldBottom(prog, row + basic::Space(blanks), 11);
}

std::string PadAsked(Single v, int width) { return PadField(v, width); }

Single Asked(Program& prog, const std::string& prompt) {
  Single v = 0;
  AskNumber(prog, v, prompt);
  return v;
}

}  // namespace

void FormatWxReport(Program& prog, const std::string& wx, std::string& wind, std::string& temperature,
                    std::string& rain, std::string& pressure) {
  const std::string& s = wx;
  std::string speed = Mid(s, 6, 3), unit = "mph ";
  if (basic::IsSet(prog.eng.MetricOn)) {
    speed = PadField(Val(speed) * 1.61 + 0.5, 3);
    unit = "kph ";
  }
  const int g = FindLetter(s, 'G', 9);
  const std::string gust = g > 0 ? Mid(s, g, 4) : "g...";
  wind = Mid(s, 5, 1) == "/" ? Mid(s, 2, 3) + ":" + speed + gust + unit : std::string();

  // Without a "T" the first three characters stand in its place.
  const int t = FindLetter(s, 'T', 9);
  temperature = DegreesText(prog, Mid(s, t + 1, 3)) + kDegree + (basic::IsSet(prog.eng.MetricOn) ? "C  " : "F ");
  rain = RainText(prog, s);
  pressure = PressureText(s);
}

void ShowStationWx(Program& prog, int row) {
  if (!ValidRow(prog, row)) return;
  const std::string& line = Row(prog, row);
  std::string wind, temperature, rain, pressure;
  // Column 37 of the line becomes position 1, so the "/" looked for at position 5 is column 41 of
  // the line.
  FormatWxReport(prog, Mid(line, 37), wind, temperature, rain, pressure);
  const std::string call = Left(line, 9);
  ShowFieldTop(prog, wind.empty() ? call + "No WX reported" : call + wind + temperature + rain + pressure, 9);
}

void CheckWxAlarm(Program& prog, const std::string& line, Single& colour) {
  const auto& e = prog.eng;
  const StationPos pos = ParseStationPos(line);
  // Sixty miles count as one degree, so a range of 120 allows 2 degrees either way, in latitude
  // and longitude alike.
  const double window = e.WxAlarmRange / 60.0;
  // Written as a negated "inside" test so that a position that is not a number also counts as
  // outside.
  if (!(std::fabs(pos.lat - e.MapCenterLat) < window && std::fabs(pos.lon - e.MapCenterLon) < window)) return;
  bool alarm = false;
  if (const int t = FindLetter(line, 'T', 45); t >= 45 && t <= 53) {
    const double temperature = Val(Mid(line, t + 1, 3));
    alarm = temperature >= e.WxAlarmHighTemp || temperature < e.WxAlarmLowTemp;
  }
  // A wind limit that rounds to 0 switches the wind alarm off.
  if (Mid(line, 41, 1) == "/" && basic::Cint(e.WxAlarmWind) != 0 && Val(Mid(line, 42, 3)) >= e.WxAlarmWind)
    alarm = true;
  // The field is in hundredths and the limit in tenths, so only two of the three digits are read:
  // with a limit of 3, r030 alarms and r029 does not.
  if (const int r = FindLetter(line, 'R', 49); r >= 49 && r <= 57 && Val(Mid(line, r + 1, 2)) >= e.WxAlarmRain)
    alarm = true;
  if (alarm) colour = 12;
}

void WeatherAlarms(Program& prog) {
  auto& e = prog.eng;
  ShowAlarmLimits(prog, {25, 31, 37, 43}, 32);
  const std::string k = Left(AskKey(prog, "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn"), 1);
  // Z stores 9, which is no ten-minute slot (0 to 5); OwnRainHistory takes it as the order to
  // start again from the next total.
  if (k == "H") AskNumber(prog, e.WxAlarmHighTemp, "High TEMP limit");
  else if (k == "L") AskNumber(prog, e.WxAlarmLowTemp, "Low TEMP limit");
  else if (k == "R") AskNumber(prog, e.WxAlarmRain, "Rain limit in TENTHS");
  else if (k == "W") AskNumber(prog, e.WxAlarmWind, "Wind alarm threshold");
  else if (k == "A") AskNumber(prog, e.WxAlarmRange, "Range in miles");
  else if (k == "Z") prog.con.wx.RainTenMinutes[7] = 9;
  else {
    // "C" has no test of its own: any answer not matched above lands here, blanks the mark in
    // column 10 of the alarm station and forgets that station.
    const int row = static_cast<int>(e.AlarmStation);
    if (row >= 0 && ValidRow(prog, row)) prog.eng.StationLine.SetMid(static_cast<size_t>(row), 10, " ");
    e.AlarmStation = -1;
  }
  ShowAlarmLimits(prog, {28, 37, 43, 49}, 26);
}

// Spreads the station winds over a grid of 21 by 13 points, each point taking the average of all
// winds weighted by the inverse square of their distance in pixels.
void WindField(Program& prog) {
  const auto& e = prog.eng;
  auto& s = prog.pf.screen;
  struct Wind {
    Single x, y, length, angle;
  };
  const int capacity = basic::Cint(prog.edition.StationCapacity / 4.0);
  std::vector<Wind> winds;
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  // The first stations of the table up to the capacity; the rest are left out.
  for (int r = 0; r <= last && static_cast<int>(winds.size()) < capacity; ++r) {
    const std::string& line = Row(prog, r);
    const std::string code = Mid(line, 37, 1);
    // The empty code needs its own test, since a BASIC Instr reports a match for an empty string.
    if (code.empty() || Instr("$(*:<@QT_egptw{W", code) == 0) continue;
    const StationPos pos = ParseStationPos(line);
    Wind w{};
    Xval(prog, static_cast<Single>(pos.lon), w.x);
    Yval(prog, static_cast<Single>(pos.lat), w.y);
    const double speed = std::fmax(Val(Mid(line, 42, 3)), 0.0);
    // The logarithm keeps strong winds from swamping the map: 10 gives about 22 pixels, 50 about
    // 36. Calm is set apart because the formula would still give it 6.
    w.length = speed == 0 ? 0 : static_cast<Single>(9 * std::log(speed + 2));
    // From compass degrees (clockwise from north) to radians counted anticlockwise from east. A
    // wind of 270 becomes 180 degrees and points left, towards where it comes from.
    w.angle = static_cast<Single>((90 - Val(Mid(line, 38, 3))) / 57.3);
    winds.push_back(w);
  }
  const double cosLat = e.CosCenterLat;
  for (int y = 16; y <= 316; y += 24) {
    for (int x = 20; x <= 640; x += 30) {
      double weight = 0, sx = 0, sy = 0;
      // A station on the grid point itself gives the point its own wind.
      double onWeight = 0, onX = 0, onY = 0;
      for (const Wind& w : winds) {
        // Screen y grows downwards, hence the minus on the sine.
        const double vx = std::cos(w.angle) * w.length / cosLat, vy = -std::sin(w.angle) * w.length;
        const double d2 = (x - w.x) * (x - w.x) + (y - w.y) * (y - w.y);
        if (d2 == 0) {
          onWeight += 1;
          onX += vx;
          onY += vy;
          continue;
        }
        // A station 10 pixels away weighs 1/100 and one 20 pixels away 1/400, so the nearer counts
        // four times as much.
        weight += 1 / d2;
        sx += vx / d2;
        sy += vy / d2;
      }
      if (onWeight > 0) {
        weight = onWeight;
        sx = onX;
        sy = onY;
      }
      // With no winds the weight stays 0 and only the dots appear. The finite test keeps a zero
      // cosine from reaching the pixel conversion.
      if (weight != 0 && std::isfinite(sx / weight) && std::isfinite(sy / weight))
        s.Line(x, y, ScreenPixel(x + sx / weight), ScreenPixel(y + sy / weight), 7);
      s.Circle(x, y, 1, 9);
    }
  }
}

void PlotNwsZones(Program& prog) {
  auto& dos = *prog.pf.dos;
  if (!dos.Open(3, "NWSzones.txt", pc::FileMode::Input)) return;
  const Single range = prog.eng.MapRange;
  while (!dos.Eof(3)) {
    std::string name;
    Single lat = 0, lon = 0, size = 0;
    // The name is read only to get past it. A record that is cut short ends the reading; circles
    // already drawn stay.
    if (!dos.InputItem(3, name) || !dos.InputNumber(3, lat) || !dos.InputNumber(3, lon) || !dos.InputNumber(3, size))
      break;
    Single x = 0, y = 0;
    // Longitudes in the file have the opposite sign to the one Xval takes.
    Xval(prog, -lon, x);
    Yval(prog, lat, y);
    // A size equal to the map range gives 175 pixels, so size 10 at range 50 gives 35. A range of
    // 0 gives no circle.
    const double r = range > 0 ? size * 175.0 / range : 0;
    if (std::isfinite(r) && r > 0 && r < 8000) prog.pf.screen.Circle(x, y, r, 15);
  }
  dos.Close(3);
}

void EnterManualWx(Program& prog) {
  auto& e = prog.eng;
  const bool metric = basic::IsSet(e.MetricOn);
  Single direction = Asked(prog, "Wind direction");
  if (direction > 360) direction = 0;
  Single speed = Asked(prog, "Sustained Wind speed");
  if (metric) speed /= 1.61f;
  Single gust = Asked(prog, "GUST Wind speed in last 5 mins");
  if (metric) gust /= 1.61f;
  const Single typedTemperature = Asked(prog, "Temperature");
  // The half in 32.5 makes Int round to the nearest degree: 20 C gives 68.5 and is stored as 68.
  const auto fahrenheit = [&](Single v) { return metric ? basic::Sng(basic::Int(v * 1.8 + 32.5)) : v; };
  const Single typedDew = Asked(prog, "DewPoint");
  std::string dew;
  // 0 stands for no answer, so a dew point of 0 is left out, as is one not below the temperature.
  // Both are compared in the units typed.
  if (typedDew != 0 && typedDew < typedTemperature) dew = "d" + PadAsked(fahrenheit(typedDew), 3);

  std::string prompt = "Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)";
  std::string answer = AskText(prog, "", prompt, false);
  std::string rain;
  if (!answer.empty()) {
    std::string letter = "r";
    if (basic::Right(answer, 1) == "S") {
      answer.pop_back();
      letter = "s";
    }
    // Filled with zeros to three digits: "12" becomes r012 and "5S" becomes s005.
    rain = letter + basic::Right("00" + answer, 3);
  }
  const Single barometer = Asked(prog, "Barometer in tenths of Millibars ");
  // 10132 gives "b10132"; anything up to 900.0 millibars, an unanswered 0 included, leaves the
  // field out.
  const std::string pressure = barometer > 9000 ? "b" + PadAsked(barometer, 5) : std::string();

  const std::string wind = "_" + PadAsked(direction, 3) + "/" + PadAsked(speed, 3) + "g" + PadAsked(gust, 3) +
                           "t" + PadAsked(fahrenheit(typedTemperature), 3);
  e.StationLine.Edit(0, [&](std::string& own) {
    own.resize(80, ' ');
    basic::MidAssign(own, 11, "@" + basic::Fixed(e.UtcStamp, 7));
    basic::MidAssign(own, 27, "M");  // the weather symbol's overlay
    // The wind text is 16 characters long and fills columns 37 to 52, so the rest must start at
    // 53, and its 28 characters end at column 80. A change to one field's width moves the others.
    basic::MidAssign(own, 37, wind);
    // Blank-filled, so nothing of a longer earlier report survives behind it.
    basic::MidAssign(own, 53, basic::Fixed(dew + rain + pressure + "/dos Manual   ", 28));
  });

  std::string conditions = "Enter any other WX conditions: ";
  AskText(prog, "", conditions, false);
  if (!e.StatusList.empty()) {
    const std::string& status = e.StatusList[0];
    // The first ten columns of the old status are kept; the stamps and the new text replace what
    // followed.
    e.StatusList[0] = basic::Fixed(Left(basic::Fixed(status, 10), 10) + e.LocalStampField + ">" + e.UtcStamp + conditions, 80);
  }

  e.PosInterval = 15;
  e.StatusInterval = 15;
  const Single now = basic::Sng(prog.pf.clock->Timer());
  // Both reports fall due now instead of at the end of a running interval.
  e.NextPosTime = e.NextStatusTime = e.sched.ManualWxTime = now;
  ShowStationWx(prog, 0);
  Single shown = 0;
  DrwUnit(prog, 0, 0, prog.map.plot.DoFilter, 0, 0, shown);
}

void WxMenu(Program& prog, Single& redraw, Single labelCount) {
  auto& e = prog.eng;
  redraw = 0;
  if (basic::Right(e.PageCode, 4) == "READ") {
    // On the message page: the countdowns of the outgoing lines.
    const int outgoing = static_cast<int>(e.OutgoingCount);
    // The countdowns start above the bottom two rows and the read lines: 25 rows, 10 read and 3
    // outgoing give row 10. Entry 0 of the send times is not used here.
    int row = std::max(1, static_cast<int>(e.TextRows - 2 - e.ReadCount - e.OutgoingCount));
    for (int i = 1; i <= outgoing && i < static_cast<int>(e.OutgoingNextSend.size()); ++i, ++row) {
      prog.pf.screen.Locate(row, 1);
      prog.pf.screen.Print(CountdownText(prog, "", e.OutgoingNextSend[static_cast<size_t>(i)]));
    }
    return;
  }
  const std::string k = Left(AskKey(prog, "WX:  Alarms>, Calls>, Displays>, Enter, Log, Metric, Query, Zones"), 1);
  if (k == "A") {
    WeatherAlarms(prog);
  } else if (k == "C") {
    redraw = -1;
    LabelFormatMenu(prog);
  } else if (k == "D") {
    // Set ahead of the choice because the toggles show only on a fresh map. S and W take it back,
    // as they draw on the present map and a redraw would wipe their work.
    redraw = -1;
    const std::string prompt = prog.edition.IsMax ? "WX DISPLAYS:  JustWXalways, No-countys, Show-countys"
                                                  : "WX DISPLAYS:  JustWXalways, No-countys, Show-countys, Winds";
    const std::string d = Left(AskKey(prog, prompt), 1);
    if (d == "J") {
      e.JustWxAlways = basic::Toggle(e.JustWxAlways);
    } else if (d == "N") {
      prog.map.CountyZonesOn = basic::Toggle(prog.map.CountyZonesOn);
    } else if (d == "S") {
      PlotAlertZones(prog, 3, 1, "_", 5, labelCount);
      // The prompt does not limit the keys, so W is tested against the edition again here.
      redraw = 0;
    } else if (d == "W" && !prog.edition.IsMax) {
      WindField(prog);
      redraw = 0;
    }
  } else if (k == "E") {
    if (!basic::IsSet(e.MapLock)) EnterManualWx(prog);
  } else if (k == "L") {
    e.WxLogOn = basic::Toggle(e.WxLogOn);
  } else if (k == "M") {
    e.MetricOn = basic::Toggle(e.MetricOn);
    redraw = -1;
  } else if (k == "Q") {
    // The general APRS query that asks weather stations for their reports.
    SendToTnc(prog, 1, "?WX?");
  } else if (k == "Z") {
    PlotNwsZones(prog);
  }
}

}  // namespace qxto
