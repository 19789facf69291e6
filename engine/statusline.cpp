/*
 * Turns the PC clock and the flags in Engine into time stamps, a one-row settings summary, a box
 * of send countdowns and mode, and speaker tones. ClockTick writes the stamps that StatusBox later
 * prints, so the box shows the time of the last tick. StatusBox does more than draw: it sends a
 * waiting one-shot text and resets the timer of the digipeat check. DisplaySuppressed stops
 * StatusBox and AlertTone at once, while StatusLine doesn't test it.
 */
#include "engine/statusline.h"

#include <cmath>

#include "console/statusbar.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/transmit.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::Single;
using basic::Str;

namespace {

int Px(Single v) { return static_cast<int>(std::lround(v)); }
// Flags are numbers and any nonzero value counts as set, so -1, 1 and 99 all pass; code that needs
// one particular value compares for it separately.
bool On(Single v) { return v != 0; }

}  // namespace

int DaysInMonth(int month, int year) {
  switch (month) {
    case 2: {
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      return leap ? 29 : 28;
    }
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
  }
}

// Works in whole-day steps, moving the month before looking up its length. Hour -5 on 1 March 2024
// becomes hour 19, day 0 turns the month to 2, and the day becomes 29.
void DateRollover(int& hour, int& day, int& month, int& year) {
  if (month < 1 || month > 12) month = 1;
  // An hour a time zone can produce is at most a day off; more is a bad setting.
  for (int turns = 0; hour < 0 && turns < 3; ++turns) {
    hour += 24;
    if (--day < 1) {
      if (--month < 1) {
        month = 12;
        --year;
      }
      day = DaysInMonth(month, year);
    }
  }
  for (int turns = 0; hour >= 24 && turns < 3; ++turns) {
    hour -= 24;
    if (++day > DaysInMonth(month, year)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // Reached with an hour still out of range after three turns; this wraps it without moving the
  // day further. The second % is needed because C++ keeps the sign: -80 is -8 after three turns,
  // then 16.
  if (hour < 0 || hour >= 24) hour = ((hour % 24) + 24) % 24;
}

// The month and year only supply month lengths here; their rolled values are dropped, and
// fractions of hour and day are cut off.
void DateRollover(Program& prog, Single& hour, Single& day) {
  const pc::DateTime now = prog.pf.clock->Now();
  int h = static_cast<int>(hour), d = static_cast<int>(day), m = now.month, y = now.year;
  DateRollover(h, d, m, y);
  hour = static_cast<Single>(h);
  day = static_cast<Single>(d);
}

void ClockTick(Program& prog) {
  auto& e = prog.eng;
  const pc::DateTime now = prog.pf.clock->Now();
  const std::string date = pc::DateText(now), time = pc::TimeText(now);
  const std::string dd = Mid(date, 4, 2), hh = Left(time, 2), mm = Mid(time, 4, 2);
  e.LocalStamp = dd + hh + mm;
  e.LocalHour = static_cast<Single>(basic::Val(hh));
  // Subtracting the offset gives UTC: local hour 21 with TimeZone -5 and DstOn -1 gives 21 + 4 =
  // 25, which DateRollover turns into hour 1 of the next day. Minutes are copied unchanged.
  int hour = static_cast<int>(basic::Val(hh)) - static_cast<int>(std::lround(e.TimeZone - e.DstOn));
  int day = static_cast<int>(basic::Val(dd)), month = now.month, year = now.year;
  DateRollover(hour, day, month, year);
  Single d = static_cast<Single>(day), h = static_cast<Single>(hour);
  e.UtcStamp = PadNumber(d, 2) + PadNumber(h, 2) + mm + "z";
  // The blank stands where UtcStamp has its "z", so both stamps fill seven columns.
  e.LocalStampField = e.LocalStamp + " ";
}

// The first character carries the tens of minutes, so that two are enough: 45 s gives "45", 130 s
// gives "2m", and 754 s is 12 minutes, shown as '2. A passed time gives "--"; from 50 minutes up,
// one mark serves and only the last minute digit shows.
std::string CountdownText(Program& prog, const std::string& prefix, Single due) {
  const double s = basic::Int(static_cast<double>(due) - prog.pf.clock->Timer());
  const int minute = static_cast<int>(std::fmod(basic::Int(s / 60), 10.0));
  const std::string digit = std::to_string(minute < 0 ? -minute : minute);
  std::string c;
  if (s < 0) c = "--";
  else if (s < 60) c = Left(basic::LTrim(Str(static_cast<Single>(s))) + " ", 2);
  else if (s < 600) c = digit + "m";
  else if (s < 1200) c = "'" + digit;
  else if (s < 1800) c = "\"" + digit;
  else if (s < 2400) c = basic::Chr(240) + digit;
  else if (s < 3000) c = "f" + digit;
  else c = basic::Chr(175) + digit;
  return prefix + c;
}

void StatusLine(Program& prog) {
  auto& e = prog.eng;
  std::string t;
  if (e.DfSpecial == 55) t += " DFS ";
  else if (e.DfSpecial == 66) t += " DFj ";

  std::string tnc = "| TNC ";
  if (e.TncModel == -1) tnc = "| AEA ";
  else if (e.TncModel == 3) tnc = "| KAN ";
  else if (e.TncModel == 4) tnc = "|THD7 ";
  else if (e.TncModel == 5) tnc = "|D700 ";
  else if (e.TncModel >= 8) tnc = "| PAC ";
  t += tnc;

  // The order of these tests is the priority: each match overwrites the one before, so
  // DevicePortOff wins over everything and the special values must follow their general flag.
  std::string dev;
  if (On(e.WxStation)) dev = "| wx  ";
  if (e.WxStation < -3) dev = "| dvs ";
  if (On(e.DfUnit)) dev = "| DF  ";
  if (On(e.GpsMode)) dev = "| spm ";
  if (e.GpsMode == 99) dev = "| my$ ";
  if (On(e.HspMode)) dev = "| hsp ";
  if (e.HspMode == -2) dev = "| esp ";
  if (On(e.GpsOnPort)) dev = "| gps ";
  if (On(e.KlynasMode)) dev = "|strts";
  if (On(e.GgaOut)) dev = "|G-OUT";
  if (On(e.GgaOutAll)) dev = "|G-ALL";
  if (On(e.ModemOn)) dev = "|MODEM";
  if (On(e.DevicePortOff)) dev = "| OFF ";
  t += dev;

  std::string rate = Left("|" + Str(e.TncBaud) + Str(e.TimeZone) + (On(e.DstOn) ? "D" : " "), 10);
  if (On(e.ScreenSaverOn)) rate = "| SCRNSVR";
  if (On(e.GroundLevel)) rate = Left("| AGL=" + Str(e.GroundLevel), 10);
  if (On(e.RedrawOn)) rate = "| REDRAW";
  if (On(e.MapLock)) rate = "| LOCKED";
  t += rate;

  t += On(e.WxLogOn) ? "|LogW" : "|" + Str(e.CwWpm);
  std::string gfl = On(e.GateFilter) ? "|GFL" : "|   ";
  // With a GPS in use, a nonzero NmeaSentence takes over the gate filter's place, its sign
  // choosing the name.
  if (On(e.GpsOnPort) || On(e.GpsMode)) {
    if (e.NmeaSentence < 0) gfl = "|RMC";
    else if (e.NmeaSentence > 0) gfl = "|GGA";
  }
  t += gfl;
  t += On(e.IgnoreFilter) ? "|Ignore" : On(e.JunkFilter) ? "| JUNK " : "|filtrs";
  t += "|" + basic::Right(Str(e.DeviceRefreshPeriod), 7) + "/" + basic::WriteNumber(e.DeviceXmtPeriod);
  t += On(e.DgpsOn) ? "|DGPS" : On(e.BeepsOff) ? "|beep" : "|BEEP";
  t += "|MYA " + Left((On(e.HfBand) ? e.HfAlias : e.VhfAlias) + "     ", 5);
  t += "|" + Left(e.MapListExt + "    ", 4);

  auto& s = prog.pf.screen;
  s.Locate(static_cast<int>(e.TextRows) - 2, 1);
  s.Print(Left(t, 80));
  DrawStatusBar(prog);
  s.Box(0, Px(e.PromptBoxTop) - 1, 639, Px(e.LineRm2), 12);
}

void StatusBox(Program& prog) {
  auto& e = prog.eng;
  if (On(e.DisplaySuppressed)) return;
  auto& s = prog.pf.screen;
  const double now = prog.pf.clock->Timer();
  std::string text;
  int colour = 12;
  // With the TNC port closed the text stays empty and a waiting one-shot text is kept for a later
  // call.
  if (On(e.TncPortOn)) {
    if (On(e.XmtOn)) {
      text = "ToGo:";
    } else {
      text = "OFF! ";
      colour = 13;
    }
    text += CountdownText(prog, "S", e.NextStatusTime) + CountdownText(prog, " P", e.NextPosTime);
    if (On(e.ObjectsQueued)) text += CountdownText(prog, " O", e.ObjectsDueTime);
    if (e.OutgoingCount > 0 && On(e.MessagesPending)) text += CountdownText(prog, " M", e.MessageDueTime);
    if (On(e.OneShotPending)) {
      // Cleared before the send, so a call that led back here during the send could not repeat it.
      e.OneShotPending = 0;
      SendToTnc(prog, 1, e.OneShotText);
    }
  }
  s.Locate(1, 56);
  // LocalStamp is day, hour, minute; from the third character on it is the time alone.
  s.Print(Mid(e.LocalStamp, 3) + (On(e.PcClockZulu) ? "z" : " "));
  ShowFieldTR(prog, text, colour);

  if (Left(e.PageCode, 3) == "POS") {
    s.Locate(4, 12);
    s.Print(e.UtcStamp);
  } else if (e.PageCode == "LSL") {
    s.Locate(4, 19);
    s.Print(e.UtcStamp);
  }

  if (prog.edition.IsMax) {
    if (On(prog.max.AliasesOn)) ShowFieldTop(prog, "ALIASES/GROUPS enabled", 14);
  } else if (On(e.KlynasMode)) {
    ShowFieldTop(prog, "", 0);
  }
  if (On(e.TimeSyncPending)) ShowFieldTop(prog, "WAITING FOR NEXT GPS TIME...", 10);

  // Waits 13 seconds after a transmission for a digipeat, and skips paths too short to name a
  // digipeater or starting with GATE after " VIA ".
  if (now - e.LastTxTime > 13 && On(e.XmtOn) && On(e.TncPortOn) && e.TncDigiPath.size() >= 8 &&
      Mid(e.TncDigiPath, 6, 4) != "GATE") {
    // Moving the time an hour ahead makes the check run once per transmission rather than at each
    // redraw.
    e.LastTxTime = static_cast<Single>(now + 3600);
    if (now - e.OwnHeardTime > 23 && e.MeteorScatter != -1) {
      s.Locate(static_cast<int>(e.TextRows), 1);
      s.Print(" QXTO did not see a DIGIpeat of your last packet...  ");
      s.Box(1, Px(e.LineRm1), 408, Px(e.BottomLine), 12);
    }
  }

  std::string label = " Mode is set to  ", mode;
  if (On(e.PrintMask)) {
    const int m = static_cast<int>(e.PrintMask);
    label = "PRINT";
    static const char* const kCats[] = {" Blns", ",Msgs", ",Obj", ",Sta", ",Trf", ",Wx", ",Pos"};
    // Bit b selects name b: a mask of 10 has bits 1 and 3 and gives ",Msgs,Sta". LogMessageLine
    // tests the same bits as 2 and 8.
    for (int b = 0; b < 7; ++b)
      if (m & (1 << b)) mode += kCats[b];
  }
  // From here on the last match wins, so a new mode's place in the list sets its rank; meteor
  // scatter, at the end, replaces label and mode alike.
  if (On(e.VicinityOff)) mode = "VcntyOFF";
  if (On(e.MidnightSave)) mode = "DAILY-SV";
  if (On(e.SpecialMode)) mode = "SPECIAL";
  if (e.WaypointsOn == 0) mode = "WayPTs off";
  if (e.ZipLan == -1) mode = "ZipLan";
  if (!e.RelayTrigger.empty()) mode = "MASTER";
  if (On(e.NmeaLogOpen)) mode = "NMEA LOG";
  if (On(e.SpaceMode)) mode = "SPACE";
  if (On(e.SpaceMode) && On(e.OwnDigipeated)) mode = "SUCCESS";
  if (On(e.AutoSpace) && !On(e.OwnDigipeated)) mode = "AUTO!";
  if (On(e.GridFormat)) mode = "GS=" + e.OwnGridSquare;
  if (!e.AltNetTo.empty()) mode = e.AltNetTo;
  if (On(e.MeteorScatter)) {
    label = "MScat Sectr" + Str(e.ScatterSector) + Str(e.ScatterDutyCycle) + "% Secs ";
    mode = Mid(pc::TimeText(prog.pf.clock->Now()), 7, 2);
  }
  if (!mode.empty()) ShowFieldR2(prog, label + mode, 14);
}

void AlertTone(Program& prog, int n) {
  if (On(prog.eng.DisplaySuppressed)) return;
  auto& sp = *prog.pf.speaker;
  // With beeps off, tone 1 alone survives, shortened to 0.3 tick.
  if (On(prog.eng.BeepsOff)) {
    if (n == 1) sp.Sound(700, 0.3);
    return;
  }
  // Plays the whole run of notes `times` over, so tone 9 is tone 8 three times.
  auto seq = [&](std::initializer_list<double> freqs, double ticks, int times) {
    for (int i = 0; i < times; ++i)
      for (double f : freqs) sp.Sound(f, ticks);
  };
  switch (n) {
    case 1: case 2: sp.Sound(700, 1); break;
    case 7: seq({1000, 1500, 2250}, 1, 1); break;
    case 8: seq({200, 700, 1500}, 3, 1); break;
    case 9: seq({200, 700, 1500}, 3, 3); break;
    case 10: seq({800, 1600}, 3, 5); break;
    case 11: sp.Sound(1200, 4); sp.Sound(2200, 5); sp.Sound(700, 4); break;
    case 12: seq({800, 1900, 500}, 2, 1); break;
    case 13: sp.Sound(3000, 1); break;
    case 14:
      for (int i = 0; i < 8; ++i) {
        sp.Sound(2000, 1);
        // At 18.2 ticks a second, 0.05 seconds is 0.91 tick.
        sp.Sound(20000, 0.05 * 18.2);  // the pause, as a silence in the queue
      }
      break;
    default: break;
  }
}

}  // namespace qxto
