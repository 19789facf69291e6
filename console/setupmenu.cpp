/*
 * Runs the set-up menus of the console: one key picks a branch, a second picks a setting, and the
 * setting is changed in the shared Engine state. SetupMenu is the entry and sends the key to a
 * submenu, which overwrites the caller's answer with its own key, so the caller sees the last
 * choice made. Branches that affect the TNC or the ports initialise or reopen them after the new
 * values are stored. The rate, file-extension and NMEA-log routines and the meteor-scatter helpers
 * can also be called from outside.
 */
#include "console/setupmenu.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/firstsetup.h"
#include "console/terminal.h"
#include "console/statusbar.h"
#include "engine/nmea.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"

namespace qxto {

using basic::IsSet;
using basic::Mid;
using basic::Single;
using basic::Toggle;

namespace {

// Settings that are on or off as a number: 0 becomes the given value, any
// other value 0.
Single OnOrOff(Single v, Single on) { return v != 0 ? 0 : on; }

void ClearRightField(Program& prog) { ShowFieldR2(prog, "", 0); }

void DfSetupMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  answer = AskKey(prog, "DF SETUP:   DFSP,  J-dfJr,  MAGvar");
  if (answer == "D") {
    // DfSpecial holds one value for both units, so a key pressed while the other unit is selected
    // only clears it. With 66 stored, D gives 0 and a second D gives 55.
    e.DfSpecial = OnOrOff(e.DfSpecial, 55);  // the DF unit read when the TNC port's DSR drops
  } else if (answer == "J") {
    e.DfSpecial = OnOrOff(e.DfSpecial, 66);  // dfJr
  } else if (answer == "M") {
    AskNumber(prog, e.MagVar, "Enter mag-var in degrees for DF beam headings (W is -)");
    // Whole degrees are kept, rounded downwards, so -7.5 becomes -8.
    e.MagVar = basic::Sng(basic::Int(e.MagVar));
  }
}

// FORMATS-M: the own status becomes the meteor-scatter text, the path goes,
// and the station transmits in one sector of each minute.
void MeteorScatterSetup(Program& prog) {
  Engine& e = prog.eng;
  e.MeteorScatter = -1;
  e.DigiPathLimit = 4;
  Single heading = 0, power = 0;
  AskNumber(prog, heading, "Enter beam heading");
  AskNumber(prog, power, "Enter transmitter power");
  // btext goes in as the prompt and is read afterwards as the reply, so the prompt wording must
  // not be needed again after this call.
  std::string btext = "Enter BText if any";
  AskText(prog, "", btext, false);  // used as typed

  // Row 0 is the own station's status. It must exist before it is read, even when no status has
  // been stored yet.
  if (e.StatusList.empty()) e.StatusList.assign(1, std::string(80, ' '));
  std::string status = basic::Fixed(e.StatusList[0].str(), 80);
  // Columns 1-9 take the padded call, column 10 a space and columns 11-17 the seven-character
  // stamp. SortByTime reads the day, hour and minute from column 11, so this layout must not
  // shift.
  basic::MidAssign(status, 1, basic::Left(basic::Fixed(e.MYCALL, 9) + " " + e.LocalStampField, 17));
  // The 80 trailing spaces wipe what is left of a longer old text, and the assignment stops at the
  // end of the 80-column row.
  basic::MidAssign(status, 26,
                   btext + "^" + ScatterHeadingChar(heading) + ScatterPowerChar(power) + basic::Space(80));
  e.StatusList[0] = status;

  AskNumberIn(prog, e.ScatterDutyCycle, "Enter XMT duty cycle in percent", 0, 100);
  e.ScatterSector = 1;
  e.UnprotoPath.clear();
  SetDigiPath(prog, 0);
  Single sector = static_cast<Single>(ProposedScatterSector(e.StationLine.empty() ? std::string() : e.StationLine[0].str()));
  AskNumberIn(prog, sector, "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector", 1, 4);
  // The scheduler compares the sector of the minute with it.
  e.ScatterSector = static_cast<Single>(basic::Cint(sector));
}

void FormatsMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  answer = AskKey(prog, "FORMATS:  3rdParty, Compressed, Decimal, Grid-Square, [GG##gg], Mscatter, NORMAL, Space");
  if (answer == "3") {
    // The 3, C and D keys share PositionFormat, so choosing one replaces another. The grid formats
    // are kept apart in GridFormat and stay as they were.
    e.PositionFormat = 3;
  } else if (answer == "C") {
    e.PositionFormat = -1;
  } else if (answer == "D") {
    e.PositionFormat = 10;
  } else if (answer == "G") {
    e.GridFormat = -1;
  } else if (answer == "[") {
    e.GridFormat = 99;
  } else if (answer == "S") {
    e.SpaceMode = Toggle(e.SpaceMode);
    // Space mode and own digipeating are not left on together. Leaving space mode also ends
    // AutoSpace, which can only be switched on from it.
    if (IsSet(e.SpaceMode)) e.OwnDigipeated = 0;
    else e.AutoSpace = 0;
  } else if (answer == "N") {
    e.SpaceMode = e.MeteorScatter = e.AutoSpace = e.GridFormat = e.PositionFormat = 0;
    // Puts back the path limit that meteor scatter lowers to 4.
    e.DigiPathLimit = 39;
  } else if (answer == "M") {
    MeteorScatterSetup(prog);
  }
  // Reached after every key, so the TNC is initialised once the submenu has stored its changes,
  // the emptied path of meteor scatter included.
  InitTnc(prog, 0);
  ClearRightField(prog);
}

// GPS-W: every station that is not killed goes to the GPS as a waypoint.
void WaypointsOut(Program& prog) {
  Engine& e = prog.eng;
  // Row 0 is the own station and is left out. The size is made signed before 1 is taken off, so an
  // empty table gives -1 and the loop does not run.
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  // The port flag is tested again for each row, so the output stops if the GPS port is switched
  // off on the way.
  for (int row = 1; row <= last && IsSet(e.GpsOnPort); ++row) {
    const std::string type = Mid(e.StationLine[static_cast<size_t>(row)], 11, 1);
    if (type != "-" && type != "_") NmeaWaypointOut(prog, row, -1);
  }
}

void GpsModesMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  answer = AskKey(prog, "GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Klynas, My$, NMEAlog, RMC, SPM");
  if (answer == "B") {
    e.NmeaSentence = 0;
  } else if (answer == "G") {
    e.NmeaSentence = 7;
  } else if (answer == "R") {
    e.NmeaSentence = -7;
  } else if (answer == "K") {
    e.KlynasMode = -1;
  } else if (answer == "H" || answer == "E") {
    e.HspMode = Toggle(e.HspMode);
    // GpsMode is copied before ESP changes HspMode to -2, so it holds the plain on or off value
    // for both switching methods.
    e.GpsMode = e.HspMode;
    if (e.HspMode == -1) {
      e.DeviceXmtPeriod = 180;
      e.DevicePortOff = 0;
    }
    // HspSwitch tests for -2 to send the switching byte instead of changing the DTR line.
    if (answer == "E" && IsSet(e.HspMode)) e.HspMode = -2;  // the switch sent as a character
  } else if (answer == "S") {
    if (IsSet(e.GpsMode)) {
      e.GpsMode = 0;
    } else {
      e.GpsMode = -1;
      e.DeviceXmtPeriod = 180;
      e.DevicePortOff = 0;
      answer.clear();
    }
  } else if (answer == "M") {
    // Any other mode, -1 from SPM included, is replaced by 99, and only a second press gives 0.
    e.GpsMode = e.GpsMode != 99 ? 99 : 0;
  } else if (answer == "N") {
    ToggleNmeaLog(prog);
  }
}

void GpsMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  answer = AskKey(prog, "GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints");
  if (answer == "D") e.DgpsOn = Toggle(e.DgpsOn);
  else if (answer == "T") e.TimeSyncPending = -1;  // the next fix sets the PC clock
  else if (answer == "O") e.DevicePortOff = Toggle(e.DevicePortOff);
  else if (answer == "W") WaypointsOut(prog);
  else if (answer == "M") GpsModesMenu(prog, answer);
}

void ModesMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  answer = AskKey(prog, "MODES:  Autospace, altNet, Master, OutNEWgga, Special, WayPTS, ZipLan");
  if (answer == "A") {
    if (IsSet(e.AutoSpace)) {
      e.AutoSpace = 0;
    } else {
      // Copies the space mode instead of setting -1, so AutoSpace stays off unless space mode is
      // already on.
      e.AutoSpace = e.SpaceMode;
      e.OwnDigipeated = 0;
    }
  } else if (answer == "N") {
    std::string prompt = "Enter AltNet TO address";
    e.AltNetTo = AskText(prog, e.AltNetTo, prompt, true);
    InitTnc(prog, 0);
  } else if (answer == "S") {
    e.SpecialMode = Toggle(e.SpecialMode);
    if (IsSet(e.SpecialMode)) e.OtherFilter = -1;
    InitTnc(prog, 0);
    DrawStatusBar(prog);
  } else if (answer == "Z") {
    e.ZipLan = OnOrOff(e.ZipLan, -1);
  } else if (answer == "O") {
    if (IsSet(e.GgaOut)) e.GgaOutAll = Toggle(e.GgaOutAll);
  } else if (answer == "M") {
    if (!e.RelayTrigger.empty()) {
      e.RelayTrigger.clear();
    } else {
      e.RelayTrigger = ",ZDIGI";
      e.ZipLan = 0;
    }
  } else if (answer == "W") {
    e.WaypointsOn = Toggle(e.WaypointsOn);
  }
  ClearRightField(prog);
}

// QXTOmax, OTHER-E: another screen mode, with the row geometry that goes
// with it.
void TryScreenMode(Program& prog) {
  Engine& e = prog.eng;
  const std::string mode = AskKey(prog, "Enter screen mode to try (2, 8 or 9)");
  if (mode != "2" && mode != "8" && mode != "9") return;  // Enter aborts
  const int m = mode[0] - '0';
  // An adapter that has no such mode keeps the one it is in.
  if (prog.pf.screen.SetMode(m) != 0) {
    ShowFieldPrompt(prog, " Screen mode " + mode + " is not available here", 12);
    return;
  }
  // The geometry is changed only after the screen has accepted the mode, so a refused mode leaves
  // the values that match the picture still shown.
  e.ScreenMode = static_cast<Single>(m);
  // The factor is 200/350, since modes 2 and 8 have 200 lines against the 350 of mode 9. The map
  // centre below is half of each height.
  e.SecondFactor = e.MapYFactor = m == 9 ? 1.0f : 0.5714286f;
  e.MapCenterY = m == 9 ? 175 : 100;
  // Only the 350-line mode has room for 43 text rows.
  e.TextRows = e.RowsSetting = m == 9 ? 43 : 25;
  // Both cases come to about 8 pixels: 8 * 1 in mode 9, where 43 rows take 344 of 350 lines, and
  // 14 * 0.5714286 otherwise, where 25 rows fill 200.
  e.RowHeight = (m == 9 ? 8 : 14) * e.SecondFactor;
  std::string pageClass;
  SetRowGeometry(prog, pageClass);
  prog.map.MapStale = -1;
}

void OtherMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  answer = AskKey(prog, "OTHER: AGL, Beeps, DST, Game, Lock, MidniteSav, Redraw, SSavr, Vcnty, Zone");
  if (answer == "A") {
    AskNumber(prog, e.GroundLevel, "Avg gnd level above sea level (FT)");
  } else if (answer == "B") {
    e.BeepsOff = Toggle(e.BeepsOff);
  } else if (answer == "D") {
    e.DstOn = Toggle(e.DstOn);
  } else if (answer == "G") {
    e.ports.GameMode = Toggle(e.ports.GameMode);
    if (IsSet(e.ports.GameMode)) prog.con.GameOwnMove = prog.con.GameOtherMove = 0;
  } else if (answer == "L") {
    e.MapLock = Toggle(e.MapLock);
  } else if (answer == "M") {
    e.MidnightSave = Toggle(e.MidnightSave);
  } else if (answer == "R") {
    e.RedrawOn = Toggle(e.RedrawOn);
    if (IsSet(e.RedrawOn)) AskNumberIn(prog, e.RedrawPeriod, "Enter Re-draw period in seconds", 0, 1e7f);
  } else if (answer == "S") {
    e.ScreenSaverOn = Toggle(e.ScreenSaverOn);
  } else if (answer == "V") {
    e.VicinityOff = Toggle(e.VicinityOff);
  } else if (answer == "Z") {
    // The configuration file keeps a zone of -24 to 24 hours.
    AskNumberIn(prog, e.TimeZone, "Enter new time zone (-5 = EST)", -24, 24);
  } else if (answer == "E" && prog.edition.IsMax) {
    TryScreenMode(prog);
  }
}

// Accepts one to three letters or digits, which keeps dots, spaces and path separators out of the
// file name. The cast is needed because isalnum is undefined for negative char values.
bool PlainExtension(const std::string& ext) {
  if (ext.empty() || ext.size() > 3) return false;
  return std::all_of(ext.begin(), ext.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// Tens of degrees become one base-36 digit: 90 gives "9", 240 gives 24 and so "O", and 360 wraps
// to "0". A heading that is not finite counts as 0, as it has no integer value.
char ScatterHeadingChar(Single heading) {
  const double h = std::isfinite(heading) ? heading : 0;
  int v = basic::Cint(h / 10) % 36;
  // The remainder of a negative number is negative in C++, so -10 degrees gives -1 and then 35,
  // "Z", the same as 350 degrees.
  if (v < 0) v += 36;
  return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10);
}

// The digit is the whole part of the square root of watts/100, held between 1 and 9. 400 W gives
// "2", 50 W is raised to "1", and 8100 W or more gives "9".
char ScatterPowerChar(Single watts) {
  const double w = std::isfinite(watts) && watts > 0 ? watts : 0;
  const double p = std::clamp(basic::Int(std::sqrt(w / 100)) + 48, 49.0, 57.0);
  return static_cast<char>(p);
}

int ProposedScatterSector(const std::string& ownLine) {
  // Compared as text, as the own line holds them: degrees of longitude
  // (west) and latitude against 95 W and 38 N.
  const std::string lon = Mid(ownLine, 28, 3), lat = Mid(ownLine, 19, 2);
  // Both fields are zero-padded to a fixed width, so text order equals numeric order. Longitude
  // "077" with latitude "39" is east and not south, which gives 1. Minutes are not looked at, so
  // any latitude of 38 degrees counts as south.
  const bool east = lon <= "095", south = lat <= "38";
  if (east && south) return 2;
  if (!east && south) return 3;
  if (!east && !south) return 4;
  return 1;
}

void SetupMenu(Program& prog, std::string& answer) {
  answer = AskKey(prog, "SETUP:  Config, DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC");
  // The submenus overwrite answer, so the branch is kept apart. After GPS and then W, key is still
  // "G" while answer is "W", which the waypoint note at the end relies on.
  const std::string key = answer;
  if (key == "C") {
    FirstTimeSetup(prog);
    // The set-up may have changed the port settings, so the ports are opened again from the new
    // ones.
    OpenPorts(prog);
  } else if (key == "D") {
    DfSetupMenu(prog, answer);
  } else if (key == "F") {
    FormatsMenu(prog, answer);
  } else if (key == "G") {
    GpsMenu(prog, answer);
  } else if (key == "M") {
    ModesMenu(prog, answer);
  } else if (key == "O") {
    OtherMenu(prog, answer);
  } else if (key == "P") {
    SetupPorts(prog);
    OpenPorts(prog);
  } else if (key == "R") {
    RatesPrompt(prog);
  } else if (key == "S") {
    answer = "SAVE";
  } else if (key == "T") {
    InitTnc(prog, 999);
  }
  ShowFieldPrompt(prog, "", 0);
  StatusLine(prog);
  // On the prompt row: the status line and the bar under it are drawn
  // again as the menu ends, and would take the note with them.
  if (key == "G" && answer == "W")
    ShowFieldPrompt(prog, "On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?", 14);
}

void RatesPrompt(Program& prog) {
  Engine& e = prog.eng;
  // The refresh rate is skipped only for GPS mode without HSP. With HSP it is also the time the
  // shared port stays on the TNC before HspTimeout turns to the GPS.
  if (!(IsSet(e.GpsMode) && e.HspMode == 0)) {
    // A reference, so the limits below act on the stored period itself. A typed 3 stays 3 with a
    // DF unit alone but becomes 5 with a weather station or GPS, and 0 becomes 1 for the DF unit.
    Single& rate = e.DeviceRefreshPeriod;
    AskNumber(prog, rate, "Enter GPS/LORAN/WX/DF screen refresh rate in secs");
    rate = std::max<Single>(rate, 0);  // the configuration file keeps no negative rate
    if (IsSet(e.DfUnit) && rate < 1) rate = 1;
    if (IsSet(e.WxStation) && rate < 5) rate = 5;
    if ((IsSet(e.GpsOnPort) || IsSet(e.KlynasMode)) && rate < 5) rate = 5;
  }
  AskNumber(prog, e.DeviceXmtPeriod, "Enter transmit rate for GPS/WX/DF packets in secs");
  e.NextPosTime = static_cast<Single>(prog.pf.clock->Timer());
  if (e.DeviceXmtPeriod < 10) e.DeviceXmtPeriod = 10;
  // From the rate as stored, so no rate typed gives a burst of beacons.
  e.PosInterval = basic::Sng(basic::Int(e.DeviceXmtPeriod / 2));
}

void AskCfigExtension(Program& prog, std::string& fileName) {
  ShowFieldBottom(prog, " You may specify a 3 char extension to your CFIG filename so that when you", 14);
  ShowFieldPrompt(prog, " invoke QXTO from DOS, you can use a /XXX switch to choose your CFIG file.", 14);
  std::string ext;
  for (;;) {
    std::string prompt = "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc)";
    ext = basic::Trim(AskText(prog, "QXT", prompt, false));
    // The prompt speaks of a /XXX switch, so a reply typed as "/GPS" is taken as "GPS".
    if (!ext.empty() && ext[0] == '/') ext = basic::Trim(ext.substr(1));
    // "/N" on the command line means no restore, so N could never be chosen.
    if (PlainExtension(ext) && ext != "N") break;
    prog.pf.speaker->Beep();
    ShowFieldPrompt(prog, " The extension is one to three letters or digits (not N alone)", 12);
  }
  ShowFieldPrompt(prog, "", 0);
  const int dot = basic::Instr(fileName, ".");
  // Keeps the name up to and including its first dot, so "ABC.CFG" with "WX" becomes "ABC.WX". A
  // name without a dot is given one.
  fileName = (dot > 0 ? basic::Left(fileName, dot) : fileName + ".") + ext;
}

void ToggleNmeaLog(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  pc::Dos& dos = *prog.pf.dos;
  if (IsSet(e.NmeaLogOpen)) {
    // The name kept at opening is shown, because one built from the present time would differ by
    // now.
    ShowFieldTop(prog, "CLOSING FILE " + c.NmeaLogName, 14);
    AlertTone(prog, 2);
    dos.Close(4);
    e.NmeaLogOpen = 0;
    return;
  }
  // The stamp starts with day, hour and minute, so "051430/" gives logs\NMEA1430.05.
  const std::string name = "logs\\NMEA" + Mid(e.LocalStampField, 3, 4) + "." + basic::Left(e.LocalStampField, 2);
  ShowFieldTop(prog, "OPENING NMEA FILE: " + name, 14);
  AlertTone(prog, 2);
  // Cleared first, so the number in the failure message comes from this open and not from an
  // earlier error.
  prog.pf.trap.LastError = 0;
  // Appending: a log opened again within the same minute keeps what the
  // first one holds.
  if (dos.Open(4, name, pc::FileMode::Append)) {
    // Name and flag are set only after a successful open, so a failed one leaves the log marked
    // closed and the next call tries to open again.
    c.NmeaLogName = name;
    e.NmeaLogOpen = -1;
  } else {
    ShowFieldTop(prog, "NMEA LOG NOT OPENED: " + name + " (error" + basic::Str(static_cast<Single>(prog.pf.trap.LastError)) + ")",
                 12);
  }
}

}  // namespace qxto
