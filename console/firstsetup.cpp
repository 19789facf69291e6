// First-time set-up, the port dialogue, the title screen and the first-start
// box.
#include "console/firstsetup.h"

#include <string>

#include "console/setupmenu.h"
#include "engine/config.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/transmit.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Single;

namespace {

std::string PortText(int n) { return std::to_string(n); }

// TNC model codes by the first letter of the answer. OTHER is the plain
// TAPR model; an answer that names no type leaves the model as it is.
void SetTncModel(Engine& e, const std::string& key) {
  if (key == "A") e.TncModel = -1;
  if (key == "K") e.TncModel = 3;
  // T and 7 are the THD7 and 700 answers. SetupPorts asks this before the device question, so a
  // device new to the port replaces the 60 seconds again (180 for G or L, 20 for D or O), while
  // one answered as before keeps it.
  if (key == "T" || key == "7") {
    e.TncModel = 4;
    e.GpsMode = -1;  // the radio's own GPS
    e.DeviceXmtPeriod = 60;
  }
  if (key == "P") e.TncModel = 8;
  if (key == "D") e.TncModel = 9;
  if (key == "O") e.TncModel = 0;
}

// A station already set up: the set-up run again offers what it has and
// keeps its own line, status and views.
bool ExistingStation(const Engine& e) {
  // The first nine columns of row 0 hold the own call, so a blank field means a new station.
  // FirstTimeSetup and SetupPorts each ask this for themselves and agree because row 0 is filled
  // only after SetupPorts has returned.
  return !e.StationLine.empty() && !basic::Trim(basic::Left(e.StationLine[0], 9)).empty();
}

// A one-key question whose bracket shows what Enter gives: the Part's own
// text on a new station, the current choice on one set up already.
std::string Bracketed(const std::string& text, const std::string& current) { return text + " [" + current + "]"; }

// The number of a port name "COMn:" (0 for none).
int PortNumber(const std::string& name) {
  // Case and outer blanks do not matter: "com2:" gives 2, while "NONE", "COM0:" and "COM5:" give
  // 0.
  const std::string n = basic::UCase(basic::Trim(name));
  if (n.size() >= 4 && n.compare(0, 3, "COM") == 0 && n[3] >= '1' && n[3] <= '4') return n[3] - '0';
  return 0;
}

// The device kind of the current settings, as the device question's
// letter; empty when there is none.
std::string DeviceKind(const Engine& e) {
  // GPS and Loran share GpsOnPort, so a Loran set comes back as "G". AskDevice allows for that
  // when it compares the new answer with the old.
  if (basic::IsSet(e.WxStation)) return "W";
  if (basic::IsSet(e.DfUnit)) return "D";
  if (basic::IsSet(e.GpsOnPort)) return "G";
  if (basic::IsSet(e.GgaOut)) return "O";
  return "";
}

// The way back from the factor AskDevice stores to the text it accepts, so Enter on the offered
// default keeps the gauge: 127 shows as ".2", which is read as 127 again.
std::string RainText(basic::Single factor) {
  if (factor == 100) return "100";
  if (factor == 10) return "10";
  if (factor == 127) return ".2";
  return "0";
}

// `previous` is the kind on the port before the question ("" when new);
// a kind answered again keeps its rates and baud rate.
void AskDevice(Program& prog, const std::string& previous) {
  Engine& e = prog.eng;
  const bool again = !previous.empty();
  // Copied before the next statement clears them: the defaults for the Davis, barometer, rain
  // gauge and DF unit questions come from these old values. GgaOut needs no clearing here, as
  // SetupPorts zeroes it at the start of each pass.
  const Single oldWx = e.WxStation, oldDf = e.DfUnit, oldRain = e.RainGaugeFactor;
  // What was on the port goes first: only the answer decides what is there now.
  e.WxStation = e.DfUnit = e.GpsOnPort = 0;
  std::string question = "Type of device on " + e.DevicePortName +
                         (prog.edition.IsMax ? " (Df, Gps, Loran,  WX)" : " (Df, Gps, Loran, OutGGA, WX)");
  if (again) question = Bracketed(question, previous);
  std::string kind = AskKey(prog, question);
  if (kind.empty()) kind = previous;
  // L after a stored G counts as the same kind, since the settings cannot tell the two apart. When
  // `same` holds, the rates and baud rate already set are not overwritten by the kind's defaults.
  const bool same = again && (kind == previous || (previous == "G" && kind == "L"));
  if (kind == "W") {
    // -1 is the value an Ultimeter keeps. A Davis replaces it below with -4 (with barometer) or -5
    // (without), which is why `oldWx <= -4` recognises either Davis.
    e.WxStation = -1;
    if (!same) {
      e.DeviceBaud = 2400;
      e.DeviceRefreshPeriod = 15;
    }
    std::string prompt = "RainGuage in 100ths, 10ths, .2mm or none (100,10,.2 or 0)";
    std::string rain = AskText(prog, same ? RainText(oldRain) : "", prompt, false);
    // Text other than the three listed, an empty answer included, means no gauge (0).
    e.RainGaugeFactor = rain == "100" ? 100 : rain == "10" ? 10 : rain == ".2" ? 127 : 0;
    const bool davis = same && oldWx <= -4;
    std::string model = AskKey(prog, same ? Bracketed("Davis or Ultimeter", davis ? "D" : "U") : "Davis or Ultimeter [U]");
    if (model.empty()) model = davis ? "D" : "U";
    if (model == "D") {
      const bool baro = same && oldWx == -4;
      std::string b = AskKey(prog, same ? Bracketed("With Barometer(Y/N)", baro ? "Y" : "N") : "With Barometer(Y/N) [N]");
      if (b.empty()) b = baro ? "Y" : "N";
      e.WxStation = b == "Y" ? -4 : -5;
    }
  } else if (kind == "D" || kind == "G" || kind == "L" || kind == "O") {
    if (kind == "D") {
      // -1 stays for a Q0ZJT unit. The other two get 99 and 98, and ReadDfUnit takes 98 and above
      // as units that send text lines, anything lower as single characters.
      e.DfUnit = -1;
      if (!same) {
        e.DeviceBaud = 2400;
        e.DeviceRefreshPeriod = 10;
        e.DeviceXmtPeriod = 20;
      }
      const std::string current = oldDf == 99 ? "D" : oldDf == 98 ? "J" : "N";
      std::string unit = AskKey(prog, same ? Bracketed("Doppler Systems (D), DFjr (J), or Q0ZJT", current)
                                           : "Doppler Systems (D), DFjr (J), or Q0ZJT [N]");
      if (unit.empty()) unit = same ? current : "N";
      if (unit == "D") {
        e.DfUnit = 99;
        // `same` only says that a DF unit was there before, so the unit itself is compared too.
        // Going from DFjr (98) to Doppler (99) sets 300 baud, while Doppler answered again keeps
        // the rate the operator had chosen.
        if (!same || oldDf != 99) e.DeviceBaud = 300;
      } else if (unit == "J") {
        e.DfUnit = 98;
        if (!same || oldDf != 98) e.DeviceBaud = 4800;
      }
    } else if (kind == "G" || kind == "L") {
      e.GpsOnPort = -1;
      if (!same) e.DeviceXmtPeriod = 180;
    } else {
      e.GgaOut = -1;
      if (!same) e.DeviceXmtPeriod = 20;
    }
    // Offers the rate settled above as the default. A weather station does not come through here
    // and keeps its 2400 or earlier rate.
    AskNumber(prog, e.DeviceBaud, "Device baudrate");
  } else {
    // No known kind, for example Enter on a new station: the port name set by SetupPorts is taken
    // back, so a later run finds no device port.
    e.DevicePortName = "NONE";
  }
}

int ScaledRow(const Program& prog, int row) {
  // Turns a row of the 25-row layout into one of the current text mode: row 10 stays 10 with 25
  // rows and becomes 17 with 43 (17.2 rounded).
  return basic::Cint(row * static_cast<double>(prog.eng.TextRows) / 25.0);
}

int ScaledY(const Program& prog, int y) { return basic::Cint(y * static_cast<double>(prog.eng.MapYFactor)); }

// One outlined title letter: polygons of (x, y) points, each closed.
void DrawOutline(Program& prog, std::initializer_list<std::initializer_list<int>> loops) {
  // Each loop becomes one Draw string: C11 sets the colour, BM moves to the first point without
  // drawing, and M draws a line to each later one. At a y factor of 1, the outer loop of the O
  // gives "C11BM500,130M500,20M590,20M590,130M500,130". A loop must hold an even count of numbers,
  // since they are read in pairs.
  pc::Screen& scr = prog.pf.screen;
  for (const auto& loop : loops) {
    std::string cmd = "C11";
    bool first = true;
    int x0 = 0, y0 = 0;
    for (auto it = loop.begin(); it != loop.end(); it += 2) {
      int x = *it, y = ScaledY(prog, *(it + 1));
      if (first) {
        x0 = x;
        y0 = y;
        cmd += "BM" + std::to_string(x) + "," + std::to_string(y);
        first = false;
      } else {
        cmd += "M" + std::to_string(x) + "," + std::to_string(y);
      }
    }
    // Back to the first point. The outline has to be closed, or the Paint in TitleScreen would run
    // out through the gap.
    cmd += "M" + std::to_string(x0) + "," + std::to_string(y0);
    scr.Draw(cmd);
  }
}

}  // namespace

// A device port of 0 means none, so 0 and 0 do not conflict, nor do 0 and 2; 1 and 1 do.
bool PortConflict(int tncPort, int devicePort) {
  // COM3 and COM4 are devices of their own here, with no interrupt line
  // shared with COM1 or COM2, so only the same port twice conflicts.
  return devicePort != 0 && devicePort == tncPort;
}

// Runs the set-up dialogue from the call through the ports to the clock, then fills row 0 of the
// station and status tables. `again` is taken first and decides whether stored values or fixed
// defaults are offered, and whether the station's own line and view survive.
void FirstTimeSetup(Program& prog) {
  Engine& e = prog.eng;
  const bool again = ExistingStation(e);
  if (!again || e.NameAddress.empty())
    e.NameAddress = "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";
  if (!again || e.SpaceStations.empty()) e.SpaceStations = "RS0ISS,W5RRR,ORBIX,Q0QVX";
  ShowFieldTR(prog, "", 14);
  std::string call;
  // A call of fewer than three characters is asked for again, so Enter on an emptied field does
  // not get through.
  do {
    std::string prompt = "Radio CALLSIGN";
    call = AskText(prog, again ? basic::RTrim(e.MYCALL) : "NOCALL", prompt, false);
  } while (call.size() < 3);
  // Padded or cut to exactly nine characters, the width of the call field that starts a station
  // line.
  e.MYCALL = basic::Left(basic::UCase(call) + basic::Space(9), 9);

  // Set before SetupPorts, which offers them as defaults. The 4800 reaches a G, L or O device
  // unchanged, while W and D put their own rates in its place.
  if (!again) {
    e.TncBaud = 9600;
    e.DeviceBaud = 4800;
  }
  e.TncKind = "TNC";
  SetupPorts(prog);

  if (!again) {
    e.TimeZone = -5;
    e.PcClockZulu = 0;
  }
  const std::string zulu = AskKey(prog, again ? Bracketed("PC clock in (Z)ulu or (L)ocal?", basic::IsSet(e.PcClockZulu) ? "Z" : "L")
                                              : "PC clock in (Z)ulu or (L)ocal? [L]");
  // Enter or another key changes nothing, which matches the bracket: a new station was just set to
  // local, and an existing one keeps its choice.
  if (zulu == "Z") e.PcClockZulu = -1;
  if (zulu == "L") e.PcClockZulu = 0;
  AskNumberIn(prog, e.TimeZone, "Time Zone (-5 if EST, -8 if PST etc)", -24, 24);
  const std::string dst =
      AskKey(prog, again && basic::IsSet(e.DstOn) ? "Daylight Savings (Y/n)" : "Daylight Savings (y/N)");
  if (dst == "Y") e.DstOn = -1;
  if (dst == "N") e.DstOn = 0;

  ClockTick(prog);
  e.PageCode = " MP";
  CursorTo(prog, prog.map.proj.CursorPosText);

  // Row 0 is written below in both branches, so the tables need at least one row first.
  if (e.StationLine.empty()) e.StationLine.resize(1);
  if (e.StatusList.empty()) e.StatusList.resize(1);
  if (again) {
    // The own line, status and views stay; only the call may be new.
    e.StationLine[0] = basic::Fixed(e.StationLine[0].str(), kStationLineWidth);
    // Overwrites the call field and leaves the rest of the line. As MYCALL is nine characters
    // wide, a shorter new call also blanks the tail of the old one.
    e.StationLine.SetMid(0, 1, e.MYCALL);
    e.StatusList[0] = basic::Fixed(e.StatusList[0].str(), 80);
    e.StatusList.SetMid(0, 1, e.MYCALL);
    e.OneShotPending = -1;
    return;
  }
  // The parts add up to the fixed columns other code reads: call 1-9, time from 12, position
  // 19-36, symbol in 37, extension from 38. By the sums in EnterPhgDfs, PHG5230 fits 25 watts
  // (root 5), 40 feet (log2 of 4 is 2), 3 dB and omni.
  std::string own = basic::Fixed(e.MYCALL + " @" + basic::Fixed(e.UtcStamp, 7) + "0000.00N/00000.00W/PHG5230",
                                 kStationLineWidth);
  e.StationLine[0] = own;
  e.StatusList[0] = DefaultOwnStatus(prog);

  // A starting view only, with longitude counted positive to the west. The existing station
  // returned above, so its view is not moved and the first-start flag is not set for it.
  e.MapCenterLon = 76.48f;
  e.MapCenterLat = 38.98f;
  e.MapRange = 1;
  prog.con.FirstStartPending = -1;
  e.OneShotPending = -1;
}

void SetupPorts(Program& prog) {
  Engine& e = prog.eng;
  const bool again = ExistingStation(e);
  // What the ports hold now, offered as the answers' defaults.
  const bool dualBefore = PortNumber(e.DevicePortName) != 0;
  // These old values are read before the loop, which clears TncPortOn and GgaOut at the start of
  // each pass. A pass repeated after a conflict therefore still offers the original settings.
  const int tncBefore = basic::IsSet(e.TncPortOn) ? PortNumber(e.TncPortName) : 0;
  const int deviceBefore = PortNumber(e.DevicePortName);
  const std::string kindBefore = DeviceKind(e);
  prog.pf.dos->CloseAll();
  Single tncPort = 1;
  for (;;) {
    // A repeated pass must not keep flags from the rejected answers. With TNC port 0 the TNC and
    // transmit flags then simply stay off.
    e.ModemOn = e.TncPortOn = e.XmtOn = e.GgaOut = 0;
    std::string ports = AskKey(prog, again ? Bracketed("Operating Dual-ports, or Single-port", dualBefore ? "D" : "S")
                                           : "Operating Dual-ports, or Single-port [S]");
    if (ports.empty()) ports = again && dualBefore ? "D" : "S";
    tncPort = again ? static_cast<Single>(tncBefore) : 1;
    AskNumberIn(prog, tncPort, "Enter TNC COM port (1,2,3,4 or 0 for none)", 0, 4);
    if (tncPort != 0) {
      e.TncPortOn = e.XmtOn = -1;
      prog.pf.speaker->Beep();
      AskNumber(prog, e.TncBaud, "TNC baudrate");
      const std::string band = AskKey(prog, again ? Bracketed("Band HF or VHF", basic::IsSet(e.HfBand) ? "HF" : "VHF")
                                                  : "Band HF or VHF [VHF]");
      // AskKey's answer is compared as one letter although the bracket shows HF or VHF. Enter
      // matches neither and leaves band and path alone.
      if (band == "H") {
        e.HfBand = -1;
        e.UnprotoPath.clear();
      } else if (band == "V") {
        e.HfBand = 0;
        // Back from HF, where the path was emptied: the usual VHF path.
        if (e.UnprotoPath.empty()) e.UnprotoPath = " VIA WIDE2-2";
      }
      prog.pf.speaker->Beep();
      std::string model = AskKey(prog, "Type of TNC  (AEA, Dual-Pico, KANTRONICS, PacComm, THD7, 700 or OTHER");
      SetTncModel(e, model);
      if (model == "D") ShowFieldPrompt(prog, "U Must use alt-S-GPS-MODES-ESP now to set up ^E SWITCH", 14);
      const std::string current = e.DualBandTnc == 1 ? "K" : e.DualBandTnc == 2 ? "A" : "N";
      std::string dual = AskKey(prog, again ? Bracketed("Dual band KAM (K),  AEA PK-900/2232 (A) or Neither", current)
                                            : "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
      if (dual == "K") e.DualBandTnc = 1;
      if (dual == "A") e.DualBandTnc = 2;
      if (dual == "N") e.DualBandTnc = 0;
    }
    // Whatever is not D counts as single-port. This way out skips the conflict check, as there is
    // no second port to compare.
    if (ports != "D") {
      // One port: nothing is left on a device port.
      e.DevicePortName = "NONE";
      e.WxStation = e.DfUnit = e.GpsOnPort = 0;
      break;
    }

    e.DevicePortName = "NONE";
    Single devicePort = again ? static_cast<Single>(deviceBefore) : 0;
    AskNumberIn(prog, devicePort, "Which other COMM port will QXTO use? (1,2,3,4 or 0)", 0, 4);
    int dev = basic::Cint(devicePort);
    if (dev != 0) {
      e.DevicePortName = "COM" + PortText(dev) + ":";
      AskDevice(prog, again ? kindBefore : std::string());
      RatesPrompt(prog);
    } else {
      e.WxStation = e.DfUnit = e.GpsOnPort = 0;
    }
    // A conflict, such as TNC 1 with device 1, shows the notice and starts again from the dual or
    // single question, not just from the device port.
    if (!PortConflict(basic::Cint(tncPort), dev)) break;
    ShowFieldPrompt(prog, "*** PORT CONFLICT ***", 12);
    AlertTone(prog, 1);
  }
  // Named after the loop, from the accepted number. Without a TNC this gives "COM0:", which
  // PortNumber reads as 0; TncPortOn is what tells whether a TNC is in use.
  e.TncPortName = "COM" + PortText(basic::Cint(tncPort)) + ":";
}

void TitleScreen(Program& prog) {
  // One x for each letter, all used at y 120. That height lies between the bottom of the holes in
  // Q and O (110) and the letters' base line (130), so the seed falls in the stroke and not in a
  // hole.
  static constexpr int kTitleSeedX[] = {55, 205, 390, 505};
  Engine& e = prog.eng;
  pc::Screen& scr = prog.pf.screen;
  scr.Cls();

  // Q, X, T and O, outlined; each fills from a point just inside its
  // lowest stroke on the left (the foot of the T's stem).
  DrawOutline(prog, {{50, 130, 50, 20, 150, 20, 150, 115, 165, 140, 150, 140, 140, 130},
                     {70, 110, 70, 40, 130, 40, 130, 110}});
  DrawOutline(prog, {{200, 130, 232, 130, 250, 100, 268, 130, 300, 130, 300, 110, 272, 75, 300, 40, 300, 20,
                      268, 20, 250, 50, 232, 20, 200, 20, 200, 40, 228, 75, 200, 110}});
  DrawOutline(prog, {{385, 130, 415, 130, 415, 45, 450, 45, 450, 20, 350, 20, 350, 45, 385, 45}});
  DrawOutline(prog, {{500, 130, 500, 20, 590, 20, 590, 130}, {520, 110, 520, 40, 570, 40, 570, 110}});
  // Must follow the outlines: colour 11 is both the fill and the border it stops at. The y goes
  // through ScaledY like the outlines, so the seed stays inside them in other screen modes.
  for (int x : kTitleSeedX) scr.Paint(x, ScaledY(prog, 120), 11, 11);

  scr.Box(17, ScaledY(prog, 8), 624, ScaledY(prog, 161), 10);
  scr.Color(14);
  scr.Locate(ScaledRow(prog, 10), 76);
  scr.Print("R");
  scr.Circle(603, ScaledY(prog, 133), 10, 14);
  scr.Box(0, 0, 638, ScaledY(prog, 322), 14);

  scr.Color(15);
  scr.Locate(ScaledRow(prog, 11), 11);
  scr.Print(prog.edition.IsMax ? "QXTOmax  large-capacity edition, version " + prog.edition.VersionText
                               : "QXTOdos  standard edition, version " + prog.edition.VersionText);
  scr.Color(12);
  scr.Locate(ScaledRow(prog, 13), 12);
  scr.Print("*** WARNING!   NOT TO BE USED AS AN AID TO NAVIGATION! ***");
  scr.Color(11);
  scr.Locate(ScaledRow(prog, 15), 36);
  scr.Print(" Q X T O ");

  scr.Box(76, ScaledY(prog, 168), 562, ScaledY(prog, 182), 14);
  scr.Color(14);
  scr.Locate(ScaledRow(prog, 17), 6);
  scr.Print("     Q u e r y   e X c h a n g e   T r a c k   O n - a i r");
  scr.Color(15);
  scr.Locate(ScaledRow(prog, 19), 11);
  scr.Print("A station map and message program for amateur packet radio");
  scr.Box(17, ScaledY(prog, 189), 624, ScaledY(prog, 273), 12);
  scr.Locate(ScaledRow(prog, 21), 4);
  scr.Print("Free for amateur radio use.  Provided as is, with no warranty of any kind.");
  scr.Box(9, ScaledY(prog, 280), 632, ScaledY(prog, 294), 11);
  // An optional hook, called only when it is set.
  if (prog.max.DrawMarsEmblem) prog.max.DrawMarsEmblem(prog, ScaledRow(prog, 15), 38);
  (void)e;
}

void FirstStartBox(Program& prog, Single defaultFlag) {
  Engine& e = prog.eng;
  pc::Screen& scr = prog.pf.screen;
  const int r = static_cast<int>(e.TextRows);
  const int h = static_cast<int>(e.RowHeight);
  std::vector<std::string> lines = {"Move cursor to your  QTH with", "(shift)arrows, NumLok off and",
                                    "zoom with PgUP/Dn. Then press", "IMP. When done, do alt-S-SAVE"};
  // The hook may change the list, so it runs before the lines are printed and before the box
  // height is taken from their number.
  if (prog.max.FirstStartLines) prog.max.FirstStartLines(prog, lines);
  scr.Color(15);
  for (size_t i = 0; i < lines.size(); ++i) {
    scr.Locate(3 + static_cast<int>(i), 51);
    scr.Print(lines[i]);
  }
  // Text row n covers the pixels from h * (n - 1) to h * n. Four lines fill rows 3 to 6, and the
  // box runs from h to 6h, 14 to 84 at 14 pixels a row, which leaves row 2 free above the text.
  scr.Box(396, h, 639, h * (2 + static_cast<int>(lines.size())), 10);

  scr.Locate(r - 6, 65);
  scr.Print("Use F1 for HELP");
  // Frames just row r - 6: with 25 rows of 14 pixels that is row 19, from 252 to 266.
  scr.Box(508, h * (r - 7), 639, h * (r - 6), 15);

  // Names the map list in use when the caller passes a non-zero flag. The box spans the two rows r
  // - 5 and r - 4, directly below the level of the help box.
  if (defaultFlag != 0) {
    scr.Locate(r - 5, 3);
    scr.Print("Using MAPLIST." + e.MapListExt);
    scr.Locate(r - 4, 3);
    scr.Print("use MCC to change");
    scr.Box(12, h * (r - 6), 156, h * (r - 4), 14);
  }
}

}  // namespace qxto
