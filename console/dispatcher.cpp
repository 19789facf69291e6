#include "console/dispatcher.h"

#include <cmath>

#include "console/controls.h"
#include "console/dfplots.h"
#include "console/dfunit.h"
#include "console/help.h"
#include "console/hooked.h"
#include "console/listcursor.h"
#include "console/menus.h"
#include "console/morse.h"
#include "console/pages.h"
#include "console/radiogram.h"
#include "console/setupmenu.h"
#include "console/statusbar.h"
#include "console/telemetry.h"
#include "console/textpages.h"
#include "console/wxreports.h"
#include "engine/config.h"
#include "engine/msgpages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/transmit.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/mapsmenu.h"
#include "mapdisplay/markers.h"
#include "mapdisplay/navigation.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/traffic.h"

namespace qxto {

using basic::IsSet;
using basic::Left;
using basic::MidAssign;
using basic::Single;

namespace {

namespace key = pc::key;

// Cursor and marker steps of the arrow keys, and of the keypad digits.
constexpr Single kArrowStep = 5, kKeypadStep = 20;
constexpr double kIdleBeaconSeconds = 1800;
constexpr double kBulletinNoticeSeconds = 10;
constexpr char kCtrlC = 3, kCtrlN = 14, kEscape = 27;

bool IsExtended(const std::string& k) { return k.size() == 2 && k[0] == '\0'; }

// The display back from its doze: the graphics mode again. The mode
// change cleared both pages, so the map on the second page is stale.
void WakeDisplay(Program& prog) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  e.DisplaySuppressed = 0;
  s.SetMode(static_cast<int>(e.ScreenMode));
  s.SetTextRows(static_cast<int>(e.TextRows));
  if (e.ScreenMode == 9) s.Palette(6, 6);
  e.VisiblePage = 0;
  prog.map.MapStale = -1;
}

// The space bar: the plain map, shown again from the second page when it
// still holds it.
void SpaceBar(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  m.plot.DoFilter.clear();
  e.ShowBorders = 0;
  m.FillBorders = 0;
  m.plot.PlotMode = 0;
  m.DfsPlotOn = 0;
  e.LabelZoom = e.MapRange;
  if (IsSet(e.DisplaySuppressed)) WakeDisplay(prog);
  if (IsSet(e.SecondPage) && m.MapStale == 0 && e.VisiblePage == 0) {
    prog.pf.screen.SetPages(1, 1);
    e.VisiblePage = 1;
    e.PageCode = " MP";
    if (IsSet(prog.con.ReadOverlayOn)) {
      Single top = 0;
      ReadPage(prog, top);
    }
  } else {
    ChooseMap(prog);
    prog.con.ReadOverlayOn = 0;
  }
}

// F1: the help menu; after HELP-Maps the overview map.
void HelpKey(Program& prog) {
  HelpMenu(prog);
  if (prog.eng.PageCode != "CD") return;
  prog.map.CurrentMapIndex = 0;
  prog.map.MapListName[0] = basic::Fixed("CD.MAP", 21);
  ShowMap(prog);
}

// F5: a fade point at the cursor, kept as a station of its own.
void FadePointKey(Program& prog) {
  Engine& e = prog.eng;
  if (prog.edition.IsMax) return;
  AddFadePoint(prog, prog.map.proj.CursorPosText, e.WorkLine);
  if (basic::Trim(e.WorkLine).empty()) return;
  AddStation(prog, basic::Fixed(Left(e.WorkLine, 9), 9));
  UpdateStation(prog);
}

// F7: 25 rows or the configured 43.
void ToggleTextRows(Program& prog) {
  Engine& e = prog.eng;
  if (e.TextRows != e.RowsSetting) {
    e.TextRows = e.RowsSetting;
    e.RowHeight = 8 * e.SecondFactor;
  } else {
    e.TextRows = 25;
    e.RowHeight = 14 * e.SecondFactor;
  }
  if (e.RowsSetting == 43) {
    std::string pageClass;
    SetRowGeometry(prog, pageClass);
    prog.map.MapStale = -1;
  }
}

// F9: every station on the map.
void FitAllStations(Program& prog) {
  Engine& e = prog.eng;
  ZoomToAll(prog, e.MapCenterLat, e.MapCenterLon, e.MapRange);
  KeepCentreOnGlobe(prog);
  if (!IsSet(e.DisplaySuppressed)) ChooseMap(prog);
}

// F10: the display dozes in text mode, or wakes with the map.
void DozeKey(Program& prog) {
  Engine& e = prog.eng;
  if (IsSet(e.DisplaySuppressed)) {
    WakeDisplay(prog);
    ChooseMap(prog);
    return;
  }
  e.DisplaySuppressed = -1;
  prog.pf.screen.SetMode(0);
}

// Alt-S: the SETUP menu, which may ask for the configuration to be saved.
void SetupKey(Program& prog) {
  Engine& e = prog.eng;
  SetupMenu(prog, e.KeyBuffer);
  prog.pf.trap.LastError = 0;
  if (e.KeyBuffer == "SAVE") SaveConfig(prog);
  DrawStatusBar(prog);
}

// Alt-C: the digipeated marks cleared, then the path page.
void ClearDigiMarks(Program& prog) {
  for (auto& path : prog.eng.HeardPath)
    if (!path.empty() && path[0] == '*') path[0] = ' ';
  DigiPathPage(prog);
}

void ExtendedKey(Program& prog) {
  Engine& e = prog.eng;
  RefreshPage(prog);
  if (!IsExtended(e.KeyBuffer)) return;
  switch (static_cast<unsigned char>(e.KeyBuffer[1])) {
    case key::kUp: MoveListCursor(prog, -kArrowStep); break;
    case key::kDown: MoveListCursor(prog, kArrowStep); break;
    case key::kLeft: ListPaging(prog, -kArrowStep, 0); break;
    case key::kRight: ListPaging(prog, kArrowStep, 0); break;
    case key::kEnd:
      e.MapCenterLat = e.StartViewLat;
      e.MapCenterLon = e.StartViewLon;
      e.MapRange = e.StartViewRange;
      KeepCentreOnGlobe(prog);
      ChooseMap(prog);
      break;
    case 18:  // Alt-E: every bulletin erased
      if (e.PageCode == "BLTN") {
        e.BltnCount = 0;
        BulletinPage(prog);
      }
      break;
    case 49:  // Alt-N
      if (prog.edition.IsMax) {
        if (prog.max.FeatureNotAvailable) prog.max.FeatureNotAvailable(prog);
      } else {
        SendNtsTraffic(prog);
      }
      break;
    case 46: ClearDigiMarks(prog); break;  // Alt-C
    case 31: SetupKey(prog); break;        // Alt-S
    case key::kF1: HelpKey(prog); break;
    case key::kF2: EnterMessage(prog); break;
    case key::kF5: FadePointKey(prog); break;
    case key::kF6:
      prog.con.QrtOn = basic::Toggle(prog.con.QrtOn);
      DrawStatusBar(prog);
      break;
    case key::kF7: ToggleTextRows(prog); break;
    case key::kF8: e.LastGoodFixTime = 0; break;
    case key::kF9: FitAllStations(prog); break;
    case key::kF10: DozeKey(prog); break;
    default: break;
  }
}

// The HOOKED commands on the station HookedStation.
void HookedKey(Program& prog, const std::string& k) {
  Engine& e = prog.eng;
  const auto row = static_cast<size_t>(e.HookedStation);
  if (k == "C") {
    if (row < e.StationLine.size()) e.StationLine.SetMid(row, col::Flag, " ");
    e.AlarmStation = -1;
    e.CurrentStation = e.HookedStation;
    e.HookedStation = -1;
    HookStation(prog, static_cast<int>(e.CurrentStation));
  } else if (k == "D") {
    KillStation(prog, static_cast<int>(e.HookedStation));
    ChooseMap(prog);
  } else if (k == "E" || k == "M") {
    CursorTo(prog, prog.map.proj.CursorPosText);
    e.CurrentStation = e.HookedStation;
    StoreEditedRecord(prog);
  } else if (k == "L") {
    Single end = 0;
    LogPageBody(prog, end, 1);
  } else if (k == "S") {
    EnterMessage(prog);
  } else if (k == "H") {
    ElevationToAltitude(prog);
  } else if (k == "T" && prog.edition.IsMax) {
    if (prog.max.TracePath) prog.max.TracePath(prog);
  }
}

// The odd digits: a saved view, or the own station at a fixed range.
void DigitView(Program& prog, int n) {
  Engine& e = prog.eng;
  const auto i = static_cast<size_t>(n);
  if (e.SavedViewLat[i] != 0) {
    e.MapCenterLat = e.SavedViewLat[i];
    e.MapCenterLon = e.SavedViewLon[i];
    e.MapRange = e.SavedViewRange[i];
    e.LabelZoom = e.MapRange;
    KeepCentreOnGlobe(prog);
    ChooseMap(prog);
  } else {
    e.MapRange = static_cast<Single>(basic::Int(std::pow(2.0, 1 + (9 - n) * 3.0 / 2)));
    e.CurrentStation = 0;
    HookAndCentre(prog);
  }
}

// G: the last auto-tracked station (the own station when none).
void TrackedStationKey(Program& prog) {
  Engine& e = prog.eng;
  e.CurrentStation = 0;
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  for (int r = 1; r <= last; ++r)
    if (basic::Mid(e.StationLine[static_cast<size_t>(r)], col::Flag, 1) == "T") e.CurrentStation = static_cast<Single>(r);
  if (!IsMapPage(e.PageCode)) {
    prog.con.LastKey = " ";
    if (e.MapRange > 32) e.MapRange = 32;
  }
  HookAndCentre(prog);
}

// C: the CONTROLS menu, and what its answer asks to be shown again.
void ControlsKey(Program& prog) {
  std::string& answer = prog.eng.KeyBuffer;
  ControlsMenu(prog, answer);
  if (answer == "D" || answer == "F") PlotAllStations(prog);
  if (answer == "P") PositionsListPage(prog);
}

// W: the WX menu on the label count of the drawn map.
void WxKey(Program& prog) {
  MapDisplay& m = prog.map;
  Single redraw = 0;
  const auto slot = static_cast<size_t>(m.DrawSlot);
  Single labels = slot < m.MapSlotLabels.size() ? m.MapSlotLabels[slot] : 0;
  WxMenu(prog, redraw, labels);
  if (slot < m.MapSlotLabels.size()) m.MapSlotLabels[slot] = labels;
  if (IsSet(redraw)) ChooseMap(prog);
}

// U: the path help text, then a new digipeater path.
void UnprotoKey(Program& prog) {
  prog.eng.PageCode = "VIA";
  prog.eng.FileName = "UNPROTO2.sys";
  ViewTextFile(prog, 0);
  EnterUnprotoPath(prog);
}

// The LIST menu.
void ListMenu(Program& prog) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  e.KeyBuffer = AskKey(prog, "LIST:  DX,  Log,  OrbixTLM,  Resources,  Status,  Telemetry");
  const std::string& a = e.KeyBuffer;
  if (a == "L") {
    Single end = 0;
    LogPageBody(prog, end, 1);
  } else if (a == "D" || a == "R") {
    OpenPage(prog, "DXlst", 10, 9);
    s.Print(" QXTO Resources  or  DX spots\n\n");
    const int top = s.CursorRow();
    for (int i = 0; i <= 9 && static_cast<size_t>(i) < e.DxSpotList.size(); ++i) {
      s.Locate(top + i, 4);
      s.Print(Left(e.DxSpotList[static_cast<size_t>(i)], 70));
    }
  } else if (a == "S") {
    StatusListPage(prog);
  } else if ((a == "T" || a == "O" || a == "P") && !prog.edition.IsMax) {
    // The satellite form is OrbixTLM, so O as its first capital; P as well.
    TelemetryPage(prog, a == "T" ? kTelemetryOpen : kTelemetrySatellite);
  }
}

// The keypad digits and the step keys move the map cursor or step
// through the stations.
void CursorKey(Program& prog, char c) {
  Projection& p = prog.map.proj;
  const Single k = prog.map.PixelsPerDegreeY != 0 ? prog.map.PixelsPerDegreeY : 1;
  if (c == '8') p.CursorLat += kKeypadStep / k;
  if (c == '2') p.CursorLat -= kKeypadStep / k;
  if (c == '4') p.CursorLon += kKeypadStep / k;
  if (c == '6') p.CursorLon -= kKeypadStep / k;
  CursorTo(prog, p.CursorPosText);
}

void StepKey(Program& prog, Single step) {
  prog.con.StepRow += step;
  StepCursor(prog, prog.con.StepRow);
}

// The letters and punctuation.
void LetterKey(Program& prog, char c) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  switch (c) {
    case 'A':
      if (prog.edition.IsMax && prog.max.AnalyzeMenu) {
        int redraw = 0;
        prog.max.AnalyzeMenu(prog, redraw);
        if (redraw != 0) ChooseMap(prog);
      }
      break;
    case 'B': BulletinPage(prog); break;
    case 'C': ControlsKey(prog); break;
    case 'D': DigiPathPage(prog); break;
    case 'E': {
      Single n = 0;
      EraseOutgoing(prog, n);
      break;
    }
    case 'F': FileMenu(prog); break;
    case 'G': TrackedStationKey(prog); break;
    case 'H': HeardListPage(prog); break;
    case '?': HelpMenu(prog); break;
    case 'I':
      if (!IsSet(e.MapLock)) InputMenu(prog);
      break;
    case 'J': {
      Single redraw = 0;
      ListSelectMenu(prog, redraw, m.plot.DoFilter);
      if (IsSet(redraw)) ChooseMap(prog);
      break;
    }
    case 'K': DropReadLine(prog); break;
    case 'L': ListMenu(prog); break;
    case 'M': MapsMenuAction(prog); break;
    case 'N': NextItem(prog); break;
    case 'O': OperationsMenu(prog); break;
    case 'P': PositionsListPage(prog); break;
    case 'Q': AskKey(prog, "Use new FILE-QUIT command"); break;
    case 'T': TrafficPage(prog); break;
    case 'S': EnterMessage(prog); break;
    case 'R': {
      MessagesHelpPage(prog);
      Single top = 0;
      ReadPage(prog, top);
      break;
    }
    case 'U': UnprotoKey(prog); break;
    case 'V': ViewRawPackets(prog, e.RawLineRing, e.RawLineIndex); break;
    case 'W': WxKey(prog); break;
    case 'X': XmtMenu(prog); break;
    case 'Y':
      if (prog.edition.IsMax) {
        if (prog.max.FeatureNotAvailable) prog.max.FeatureNotAvailable(prog);
      } else {
        m.proj.AltitudeView = basic::Toggle(m.proj.AltitudeView);
        ChooseMap(prog);
      }
      break;
    case '+': case '>': case '.': StepKey(prog, 1); break;
    case '-': case '<': case ',': StepKey(prog, -1); break;
    case ']':
      e.LabelZoom /= 2;
      DrawMapOverlays(prog);
      break;
    case '[':
      e.LabelZoom *= 2;
      if (e.ShowBorders != 0) DrawMapOverlays(prog);
      else ChooseMap(prog);
      break;
    case '8': case '2': case '4': case '6': CursorKey(prog, c); break;
    case kCtrlN: ToggleNetControl(prog); break;
    case kEscape:
      m.proj.CursorLat = e.MapCenterLat;
      m.proj.CursorLon = e.MapCenterLon;
      CursorTo(prog, m.proj.CursorPosText);
      break;
    case '\t':
      if (!IsSet(e.DisplaySuppressed)) StatusLine(prog);
      break;
    default: break;  // Z and every other key: nothing
  }
}

void HandleKey(Program& prog) {
  Engine& e = prog.eng;
  const std::string& k = e.KeyBuffer;
  if (k == " ") return SpaceBar(prog);
  if (k == "\r") return ListEnter(prog);
  if (IsExtended(k)) return ExtendedKey(prog);
  // A hooked station (the own station never counts) takes the single keys.
  if (e.HookedStation > 0) return HookedKey(prog, k);
  if (k.size() != 1) return;
  const char c = k[0];
  if (c == '1' || c == '3' || c == '5' || c == '7' || c == '9') return DigitView(prog, c - '0');
  if (c == kCtrlC) {
    prog.pf.trap.Raise(pc::err::kBreak);
    return;
  }
  LetterKey(prog, c);
}

// The notices that follow every key.
void DispatchTail(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  const double now = prog.pf.clock->Timer();
  // The first key after a long absence sends the own position at once.
  if (TimerSince(prog, e.LastKeyTime) > kIdleBeaconSeconds) {
    e.PosInterval = 60;
    e.NextPosTime = static_cast<Single>(now);
  }
  e.LastKeyTime = static_cast<Single>(now);
  if (IsSet(e.ObjectCycleRow))
    ShowFieldBottom(prog, " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***", 12);
  if (IsSet(e.DisplaySuppressed)) {
    prog.pf.screen.Locate(1, 4);
    prog.pf.screen.Print(" SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore");
    e.PageCode = "DOZ";
  }
  // Leaving the map ends the hook and the map overlays.
  if (!IsMapPage(e.PageCode)) {
    e.HookedStation = -1;
    e.ShowBorders = 0;
    prog.map.FillBorders = 0;
    prog.map.plot.DoFilter.clear();
  }
  if (IsSet(e.ports.GameMode)) GameMoveLine(prog);
  if (IsSet(e.bltn.NewBltnFlag) && TimerSince(prog, c.LastNoticeTime) > kBulletinNoticeSeconds) {
    ShowFieldTop(prog, "NEW BULLETIN! CK B-PAGE", 13);
    SendMorse(prog, "B");
    c.LastNoticeTime = static_cast<Single>(prog.pf.clock->Timer());
  }
  c.LastKey.clear();
}

}  // namespace

void DispatchKey(Program& prog, std::string& k) {
  Engine& e = prog.eng;
  std::string& a = e.KeyBuffer;
  if (&k != &a) a = k;
  // A queued key goes first when no mouse key waits; a typed key then
  // stays in the keyboard for a later pass, so neither is lost.
  if (a.empty() && !e.files.QueuedKey.empty()) {
    a = e.files.QueuedKey;
    e.files.QueuedKey.clear();
  }
  if (a.empty()) a = prog.pf.input.Inkey();
  if (a.empty()) {
    if (&k != &a) k.clear();
    return;
  }
  // Only single keys: an extended key's scan code is kept as it came, so
  // Ctrl and Alt with a function key do not pass for other keys.
  if (a.size() == 1) a = basic::UCase(a);
  prog.con.LastKey = a;
  HandleKey(prog);
  DispatchTail(prog);
  a.clear();
  if (&k != &a) k.clear();
}

void RefreshPage(Program& prog) {
  Engine& e = prog.eng;
  bool notZoomKey = true;
  ZoomKeys(prog, e.KeyBuffer, prog.map.MouseY, notZoomKey);
  if (notZoomKey) return;
  const std::string& last = prog.con.LastKey;
  if (last == "L") {
    StatusListPage(prog);
  } else if (last == "D") {
    DigiPathPage(prog);
  } else if (last == "H") {
    HeardListPage(prog);
  } else if (last == "P") {
    PositionsListPage(prog);
  } else if (last == "A") {
    Single end = 0;
    LogPageBody(prog, end, 1);
  } else if (last == "C") {
    HookAndCentre(prog);
  } else {
    CentreOnCursor(prog);
  }
}

void CentreMousePointer(Program& prog) {
  if (!IsSet(prog.eng.MousePresent)) return;
  prog.pf.input.SetMouse(320, static_cast<int>(std::lround(prog.eng.MapCenterY)));
}

void ToggleNetControl(Program& prog) {
  Engine& e = prog.eng;
  if (IsSet(e.ObjectCycleRow)) {
    e.ObjectCycleRow = 0;
    ShowFieldBottom(prog, "", 0);
    return;
  }
  e.ObjectCycleRow = 1;
  AskNumber(prog, e.ObjectCyclePeriod, "Enter cycle period");
}

}  // namespace qxto
