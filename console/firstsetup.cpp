// First-time set-up, the port dialogue, the title screen and the first-start
// box.
#include "console/firstsetup.h"

#include <string>

#include "console/pending_stations.h"
#include "engine/config.h"
#include "engine/pending_stations.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/pending_stations.h"

namespace qxto {

using basic::Single;

namespace {

std::string PortText(int n) { return std::to_string(n); }

// TNC model codes by the first letter of the answer; 0 leaves the model.
void SetTncModel(Engine& e, const std::string& key) {
  if (key == "A") e.TncModel = -1;
  if (key == "K") e.TncModel = 3;
  if (key == "T" || key == "7") {
    e.TncModel = 4;
    e.GpsMode = -1;  // the radio's own GPS
    e.DeviceXmtPeriod = 60;
  }
  if (key == "P") e.TncModel = 8;
  if (key == "D") e.TncModel = 9;
}

void AskDevice(Program& prog) {
  Engine& e = prog.eng;
  std::string question = "Type of device on " + e.DevicePortName +
                         (prog.edition.IsMax ? " (Df, Gps, Loran,  WX)" : " (Df, Gps, Loran, OutGGA, WX)");
  std::string kind = AskKey(prog, question);
  if (kind == "W") {
    e.WxStation = -1;
    e.DeviceBaud = 2400;
    e.DeviceRefreshPeriod = 15;
    std::string prompt = "RainGuage in 100ths, 10ths, .2mm or none (100,10,.2 or 0)";
    std::string rain = AskText(prog, "", prompt, false);
    e.RainGaugeFactor = rain == "100" ? 100 : rain == "10" ? 10 : rain == ".2" ? 127 : 0;
    if (AskKey(prog, "Davis or Ultimeter [U]") == "D")
      e.WxStation = AskKey(prog, "With Barometer(Y/N) [N]") == "Y" ? -4 : -5;
  } else if (kind == "D" || kind == "G" || kind == "L" || kind == "O") {
    if (kind == "D") {
      e.DfUnit = -1;
      e.DeviceBaud = 2400;
      e.DeviceRefreshPeriod = 10;
      e.DeviceXmtPeriod = 20;
      std::string unit = AskKey(prog, "Doppler Systems (D), DFjr (J), or Q0ZJT [N]");
      if (unit == "D") {
        e.DfUnit = 99;
        e.DeviceBaud = 300;
      } else if (unit == "J") {
        e.DfUnit = 98;
        e.DeviceBaud = 4800;
      }
    } else if (kind == "G" || kind == "L") {
      e.GpsOnPort = -1;
      e.DeviceXmtPeriod = 180;
    } else {
      e.GgaOut = -1;
      e.DeviceXmtPeriod = 20;
    }
    AskNumber(prog, e.DeviceBaud, "Device baudrate");
  } else {
    e.DevicePortName = "NONE";
  }
}

int ScaledRow(const Program& prog, int row) {
  return basic::Cint(row * static_cast<double>(prog.eng.TextRows) / 25.0);
}

int ScaledY(const Program& prog, int y) { return basic::Cint(y * static_cast<double>(prog.eng.MapYFactor)); }

// One outlined title letter: polygons of (x, y) points, each closed.
void DrawOutline(Program& prog, std::initializer_list<std::initializer_list<int>> loops) {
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
    cmd += "M" + std::to_string(x0) + "," + std::to_string(y0);
    scr.Draw(cmd);
  }
}

}  // namespace

bool PortConflict(int tncPort, int devicePort) {
  // COM3 and COM4 are devices of their own here, with no interrupt line
  // shared with COM1 or COM2, so only the same port twice conflicts.
  return devicePort != 0 && devicePort == tncPort;
}

void FirstTimeSetup(Program& prog) {
  Engine& e = prog.eng;
  e.NameAddress = "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\";
  e.SpaceStations = "RS0ISS,W5RRR,ORBIX,Q0QVX";
  ShowFieldTR(prog, "", 14);
  std::string call;
  do {
    std::string prompt = "Radio CALLSIGN";
    call = AskText(prog, "NOCALL", prompt, false);
  } while (call.size() < 3);
  e.MYCALL = basic::Left(basic::UCase(call) + basic::Space(9), 9);

  e.TncBaud = 9600;
  e.TncKind = "TNC";
  e.DeviceBaud = 4800;
  SetupPorts(prog);

  e.TimeZone = -5;
  e.PcClockZulu = 0;
  if (AskKey(prog, "PC clock in (Z)ulu or (L)ocal? [L]") == "Z") e.PcClockZulu = -1;
  AskNumber(prog, e.TimeZone, "Time Zone (-5 if EST, -8 if PST etc)");
  if (AskKey(prog, "Daylight Savings (y/N)") == "Y") e.DstOn = -1;

  ClockTick(prog);
  e.PageCode = " MP";
  CursorTo(prog, prog.map.proj.CursorPosText);

  std::string own = basic::Fixed(e.MYCALL + " @" + basic::Fixed(e.UtcStamp, 7) + "0000.00N/00000.00W/PHG5230",
                                 kStationLineWidth);
  if (e.StationLine.empty()) e.StationLine.resize(1);
  e.StationLine[0] = own;
  if (e.StatusList.empty()) e.StatusList.resize(1);
  e.StatusList[0] = DefaultOwnStatus(prog);

  e.MapCenterLon = 76.48f;
  e.MapCenterLat = 38.98f;
  e.MapRange = 1;
  prog.con.FirstStartPending = -1;
  e.OneShotPending = -1;
}

void SetupPorts(Program& prog) {
  Engine& e = prog.eng;
  prog.pf.dos->CloseAll();
  Single tncPort = 1;
  for (;;) {
    e.ModemOn = e.TncPortOn = e.XmtOn = e.GgaOut = 0;
    std::string ports = AskKey(prog, "Operating Dual-ports, or Single-port [S]");
    tncPort = 1;
    AskNumber(prog, tncPort, "Enter TNC COM port (1,2,3,4 or 0 for none)");
    if (tncPort != 0) {
      e.TncPortOn = e.XmtOn = -1;
      prog.pf.speaker->Beep();
      AskNumber(prog, e.TncBaud, "TNC baudrate");
      if (AskKey(prog, "Band HF or VHF [VHF]") == "H") {
        e.HfBand = -1;
        e.UnprotoPath.clear();
      }
      prog.pf.speaker->Beep();
      std::string model = AskKey(prog, "Type of TNC  (AEA, Dual-Pico, KANTRONICS, PacComm, THD7, 700 or OTHER");
      SetTncModel(e, model);
      if (model == "D") ShowFieldPrompt(prog, "U Must use alt-S-GPS-MODES-ESP now to set up ^E SWITCH", 14);
      std::string dual = AskKey(prog, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
      if (dual == "K") e.DualBandTnc = 1;
      if (dual == "A") e.DualBandTnc = 2;
    }
    if (ports != "D") break;

    e.DevicePortName = "NONE";
    Single devicePort = 0;
    AskNumber(prog, devicePort, "Which other COMM port will QXTO use? (1,2,3,4 or 0)");
    int dev = basic::Cint(devicePort);
    if (dev != 0) {
      e.DevicePortName = "COM" + PortText(dev) + ":";
      AskDevice(prog);
      RatesPrompt(prog);
    }
    if (!PortConflict(basic::Cint(tncPort), dev)) break;
    ShowFieldPrompt(prog, "*** PORT CONFLICT ***", 12);
    AlertTone(prog, 1);
  }
  e.TncPortName = "COM" + PortText(basic::Cint(tncPort)) + ":";
}

void TitleScreen(Program& prog) {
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
  if (prog.max.FirstStartLines) prog.max.FirstStartLines(prog, lines);
  scr.Color(15);
  for (size_t i = 0; i < lines.size(); ++i) {
    scr.Locate(3 + static_cast<int>(i), 51);
    scr.Print(lines[i]);
  }
  scr.Box(396, h, 639, h * (2 + static_cast<int>(lines.size())), 10);

  scr.Locate(r - 6, 65);
  scr.Print("Use F1 for HELP");
  scr.Box(508, h * (r - 7), 639, h * (r - 6), 15);

  if (defaultFlag != 0) {
    scr.Locate(r - 5, 3);
    scr.Print("Using MAPLIST." + e.MapListExt);
    scr.Locate(r - 4, 3);
    scr.Print("use MCC to change");
    scr.Box(12, h * (r - 6), 156, h * (r - 4), 14);
  }
}

}  // namespace qxto
