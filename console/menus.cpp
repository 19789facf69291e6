/*
 * Turns the second key of a two-key command into a call on the routine that does the work. A menu
 * asks its question through Ask, which also leaves the answer in the key buffer, and compares the
 * letter in a chain of branches; a letter without a branch starts no work. The helpers in the
 * unnamed namespace hold the branches that need further questions. Station 0 is the own station,
 * and WorkLine holds the line being edited while CurrentStation says where it will be stored, so
 * the two must agree before a store routine runs. OPS-Find hands its outcome to ShowFound through
 * FindResult.
 */
#include "console/menus.h"

#include <cmath>
#include <string>
#include <utility>

#include "console/dfplots.h"
#include "console/dfunit.h"
#include "console/dispatcher.h"
#include "console/help.h"
#include "console/hooked.h"
#include "console/listcursor.h"
#include "console/ownentries.h"
#include "console/pages.h"
#include "console/querymenu.h"
#include "console/sortbytime.h"
#include "console/terminal.h"
#include "console/wxreports.h"
#include "engine/messages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/receive.h"
#include "engine/scheduler.h"
#include "engine/statefile.h"
#include "engine/statusline.h"
#include "engine/transmit.h"
#include "mapdisplay/find.h"
#include "mapdisplay/grids.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/mapsmenu.h"
#include "mapdisplay/markers.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/replay.h"
#include "mapdisplay/traffic.h"

namespace qxto {

using basic::IsSet;
using basic::Single;

namespace {

// XMT commands closer together than this are refused.
constexpr double kXmtGuardSeconds = 8;

// The menu's question; the answer is left in the key buffer.
const std::string& Ask(Program& prog, const std::string& question) {
  prog.eng.KeyBuffer = AskKey(prog, question);
  // This is a reference to the buffer itself. The menus copy it into a local string, so a further
  // question that overwrites the buffer cannot change the letter they are still testing.
  return prog.eng.KeyBuffer;
}

// XMT-M: one outgoing line due now.
void SendMessageLineNow(Program& prog) {
  Engine& e = prog.eng;
  const double n = basic::Val(AskKey(prog, "Which MSG line"));
  // The range test comes before the cast, so a negative or too large number never becomes an
  // index. The send below runs even then, for whatever is already due.
  if (n >= 0 && n < static_cast<double>(e.OutgoingNextSend.size())) {
    const auto i = static_cast<size_t>(n);
    e.OutgoingNextSend[i] = static_cast<Single>(prog.pf.clock->Timer());
    e.OutgoingInterval[i] = 8;
  }
  SendDueMessages(prog, "");
}

// FILE-Load and FILE-Appnd: a state file, read after the lists were
// erased (Load, once the file has opened) or on top of them (Appnd).
void LoadStateMenu(Program& prog, bool eraseFirst) {
  ReloadPrompt(prog);
  // An empty name ends the command here, before LoadStateFile can erase the lists.
  if (prog.eng.FileName.empty()) return;
  LoadStateFile(prog, eraseFirst);
  if (prog.eng.PageCode != "READ") ChooseMap(prog);
}

// FILE-Ethrnet: the network state file's role, path and period.
void NetworkMenu(Program& prog) {
  Engine& e = prog.eng;
  // The key is stored as typed. N, Enter and other keys than M or S clear the path and leave the
  // period as it was.
  e.NetworkMode = AskKey(prog, "Master, Slave, or None");
  if (e.NetworkMode == "M" || e.NetworkMode == "S") {
    std::string prompt = "Path for NETWORK file (example D:)";
    e.NetworkPath = AskText(prog, e.NetworkPath, prompt, true);
    AskNumber(prog, e.NetworkPeriod, "Enter update periodicity in Seconds");
  } else {
    e.NetworkPath.clear();
  }
}

// INPUT MY-I/O: the printer port's data register, a byte.
void DataRegisterEntry(Program& prog) {
  pc::Printer* printer = prog.pf.printer.get();
  if (!printer) return;
  Single value = static_cast<Single>(printer->InData());
  AskNumber(prog, value, "Enter I/O");
  const int n = basic::Cint(value);
  // The range is tested on the rounded number: 255.4 passes as 255, 255.6 is refused as 256. The
  // test for a finite value catches input whose conversion might happen to land in the range.
  if (n < 0 || n > 255 || !std::isfinite(value)) {
    ShowFieldPrompt(prog, " I/O takes a number from 0 to 255", 12);
    return;
  }
  printer->OutData(n);
}

// INPUT MY-Heading: the own vehicle's heading as a true bearing.
void HeadingEntry(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  std::string prompt = "Vehicle heading (End with M for magnetic)";
  const std::string typed = AskText(prog, c.LastHeadingText, prompt, true);
  if (typed.empty()) return;
  c.LastHeadingText = typed;
  std::string bearing;
  TrueBearing(prog, typed, e.StationLine[0], bearing);
  // The typed text is already remembered for the next time, but without a bearing the own line and
  // the plotted heading both stay unchanged. Otherwise the two are set together so that they
  // agree.
  if (bearing.empty()) return;
  e.StationLine.SetMid(0, 38, bearing);
  prog.map.plot.VehicleHeading = static_cast<Single>(basic::Val(bearing));
}

// INPUT MY-Radar: the radar alarm's range and which stations ring it.
void RadarEntry(Program& prog) {
  Engine& e = prog.eng;
  // RadarRange is kept in units of 70 miles: a stored 0.5 is offered as 35, and an entry of 140 is
  // stored as 2.
  Single miles = e.rx.RadarRange * 70;
  AskNumber(prog, miles, "Radar range in miles (0 disables)");
  e.rx.RadarRange = miles / 70;
  e.NextTickTime = 0;
  const std::string mode = AskKey(prog, "Alarm on RADAR stations only (R), ALL (A) or only NEW [ENTER]");
  // Both flags are cleared first, so at most one is set afterwards. Enter or an unlisted key
  // leaves both clear, which is the choice of new stations only.
  e.rx.RadarOnlyMarked = 0;
  e.rx.RadarEveryReport = 0;
  if (mode == "R") e.rx.RadarOnlyMarked = -1;
  if (mode == "A") e.rx.RadarEveryReport = -1;
}

// A group list typed as text ("N" empties it).
void GroupsEntry(Program& prog, std::string& groups, const std::string& question) {
  std::string prompt = question;
  groups = AskText(prog, groups, prompt, true);
}

// OPS-COMM: the TNC terminal or the one on the device port.
void CommMenu(Program& prog) {
  Engine& e = prog.eng;
  const std::string side = AskKey(prog, "GPS, WX, DF or TNC port");
  if (IsSet(e.MapLock)) return;
  if (side == "T" || side.empty()) {
    std::string line = "Entering CMD: mode...";
    // G and D reach the TNC terminal only while GpsMode or DfSpecial is set. Otherwise they go to
    // the device port, as W and the remaining keys do.
    TNCcomms(prog, "T", line);
  } else if ((side == "G" && e.GpsMode != 0) || (side == "D" && e.DfSpecial != 0)) {
    std::string line = "Entering HSP: mode...";
    TNCcomms(prog, side, line);
  } else {
    DevicePortTerminal(prog);
  }
  std::string pageClass;
  SetRowGeometry(prog, pageClass);
}

// OPS-Group(aliases) of QXTOmax.
void AliasesToggle(Program& prog) {
  prog.max.AliasesOn = basic::Toggle(prog.max.AliasesOn);
  // GroupAliases may be unset, so it is tested before the call. It runs only when the aliases are
  // switched on; the map is redrawn either way.
  if (IsSet(prog.max.AliasesOn) && prog.max.GroupAliases) prog.max.GroupAliases(prog);
  ChooseMap(prog);
}

}  // namespace

void XmtMenu(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  const std::string a = Ask(prog, "XMT:  All, Bltns, CQ, LastACK, Msgs, Objects, Posit, Query, Resource, Status");
  const double now = prog.pf.clock->Timer();
  // The timer counts seconds since midnight and starts again at 0. With a last command at 86390
  // and now at 5, fabs gives 86385 and the command passes; the plain difference would be negative
  // and would block sending for most of the day. Fractions are dropped, so a gap of 8.9 seconds
  // counts as 8 and is still refused.
  const double d = basic::Int(std::fabs(now - c.LastXmtTime));
  if (d <= kXmtGuardSeconds) {
    ShowFieldPrompt(prog, " Transmitting too rapidly.  (Wait" + basic::Str(static_cast<Single>(kXmtGuardSeconds - d)) +
                              " secs)...", 14);
    return;
  }
  c.LastKey = "X";
  c.LastXmtTime = static_cast<Single>(now);
  // While SpaceMode is set, A matches no branch and ends in the last else, like a key that is not
  // on the menu.
  if (a == "A" && !IsSet(e.SpaceMode)) {
    TransmitScheduler(prog);
  } else if (a == "B") {
    SendDueMessages(prog, "B");
  } else if (a == "C") {
    SetDigiPath(prog, 0);
    SendToTnc(prog, 1, "Ping! CQ");
  } else if (a == "L") {
    e.AckRepeatCount = 31;
  } else if (a == "M") {
    SendMessageLineNow(prog);
  } else if (a == "O") {
    SendAllObjects(prog);
  } else if (a == "P") {
    SendOwnBeacon(prog);
  } else if (a == "Q") {
    QueryMenu(prog);
  } else if (a == "R") {
    SendResourceReport(prog, 0);
  } else if (a == "S") {
    SendOwnStatus(prog);
  } else {
    c.LastXmtTime = 0;  // nothing chosen: the guard does not start
  }
}

void FileMenu(Program& prog) {
  const std::string a = Ask(prog, "FILE:  Appnd, DOS, Ethrnet, Load, New, Print>, Quit(ESC), Replay, Save, sOrt");
  if (a == "A" || a == "L") {
    LoadStateMenu(prog, a == "L");
  } else if (a == "D") {
    std::string pageClass;
    DosShell(prog, pageClass);
    prog.map.MapStale = -1;
  } else if (a == "E") {
    NetworkMenu(prog);
  } else if (a == "N") {
    EraseAll(prog);
    prog.map.MapStale = -1;
    StatusListPage(prog);
  } else if (a == "O") {
    SortByTime(prog);
  } else if (a == "P") {
    PrintMenu(prog);
  } else if (a == "Q") {
    QuitProgram(prog);
  } else if (a == "\x1B") {
    // As an exception this leaves the menu and its callers at once, whereas Q goes through
    // QuitProgram.
    throw pc::EndProgram{0};  // at once: no TNC restore, no save
  } else if (a == "R") {
    PickHistoryFile(prog, prog.map.ReplayIsBackup);
    OpenReplayFile(prog);
  } else if (a == "S") {
    SaveStateAs(prog);
  }
}

void InputMenu(Program& prog) {
  Engine& e = prog.eng;
  const std::string a = Ask(prog, "INPUT:  AddOBJ, DF, EL-angle, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos");
  if (a == "A") {
    // The object is built on a copy, so WorkLine is untouched when none is added. This branch must
    // return before CurrentStation becomes 0 below: CommitStation stores into CurrentStation, and
    // the new object would overwrite the own station.
    std::string line = e.WorkLine;
    Single added = 0;
    AddObjectAtCursor(prog, prog.map.proj.CursorPosText, line, added);
    if (IsSet(added)) {
      e.WorkLine = line;
      CommitStation(prog);
    }
    return;
  }
  // The remaining answers start from the own station. This also prepares InputMyMenu, whose Posit
  // branch stores through CurrentStation and does not set it itself.
  e.CurrentStation = 0;
  e.WorkLine = e.StationLine[0];
  if (a == "P") {
    // StationLine hands out a row object and not a plain string, so a copy is edited and then
    // assigned back.
    std::string own = e.StationLine[0];
    EnterPhgDfs(prog, 1, own);
    e.StationLine[0] = own;
  } else if (a == "R") {
    SendResourceReport(prog, 1);
  } else if (a == "D") {
    EnterDfReport(prog, e.WorkLine);
    UpdateStation(prog);
    CursorTo(prog, prog.map.proj.CursorPosText);
  } else if (a == "S" || a == "U") {
    NewNumberedObject(prog, e.WorkLine, a == "S" ? " *" : " +");
    UpdateStation(prog);
  } else if (a == "M") {
    InputMyMenu(prog);
  }
}

void InputMyMenu(Program& prog) {
  Engine& e = prog.eng;
  const std::string a = Ask(prog, "INPUT MY:  BLTNgroups, I/O,  MSGgroups, Heading,  Posit,  Radar,  Status");
  if (a == "I") {
    DataRegisterEntry(prog);
  } else if (a == "P") {
    EditLatLon(prog, prog.map.proj.CursorPosText);
    StoreEditedRecord(prog);
  } else if (a == "B") {
    GroupsEntry(prog, e.BltnGroups, "Enter BULLETIN Groups separated by commas");
  } else if (a == "M") {
    GroupsEntry(prog, e.MsgGroups, "Enter MSG groups separated by commas");
  } else if (a == "H") {
    HeadingEntry(prog);
  } else if (a == "R") {
    RadarEntry(prog);
  } else if (a == "S") {
    EditOwnStatus(prog);
  }
}

void MapsMenuAction(Program& prog) {
  MapDisplay& m = prog.map;
  // A negative slot turns into a huge unsigned number and fails the size test, so it shows an
  // empty name instead of reading outside the list.
  const auto slot = static_cast<size_t>(m.CurrentSlot);
  ShowFieldTR(prog, slot < m.MapSlotName.size() ? m.MapSlotName[slot] : std::string(), 15);
  std::string zoomKey;
  int option = 0;
  MapsMenu(prog, zoomKey, option);
  MapsMenuOption(prog, option, zoomKey);
}

void MapsMenuOption(Program& prog, int option, const std::string& zoomKey) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  switch (option) {
    case 1: ChooseMap(prog); break;
    case 2: PlotAllStations(prog); break;
    case 3: PlotLabels(prog); break;
    case 4:
      // A NUL followed by the last character of zoomKey is the form BASIC gives to extended keys;
      // Page Up, for example, is NUL and "I". It must be in the buffer before RefreshPage runs.
      e.KeyBuffer = std::string(1, '\0') + basic::Right(zoomKey, 1);
      RefreshPage(prog);
      break;
    case 6: DrawMapOverlays(prog); break;
    case 7:
      // Swapping the two indexes makes the option its own reverse: choosing it twice returns to
      // the first map. The centre cosine is set after the swap and before the map is shown.
      std::swap(m.CurrentMapIndex, m.PreviousMapIndex);
      e.PageCode = " MP";
      m.MapStale = 0;
      SetCenterCos(prog);
      ShowMap(prog);
      break;
    case 8: SaveView(prog); break;
    case 9:
      LoadMapList(prog);
      StatusLine(prog);
      break;
    case 10:
      // The filter holds only while ChooseMap draws. It is cleared before PlotTraffic, so the
      // traffic is not drawn under it.
      m.plot.DoFilter = "none";
      ChooseMap(prog);
      m.plot.DoFilter.clear();
      PlotTraffic(prog);
      break;
    default: break;
  }
}

void SaveView(Program& prog) {
  Engine& e = prog.eng;
  const std::string a = AskKey(prog, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
  if (a != "3" && a != "5" && a != "7" && a != "9") return;
  // The test above admits four digits only, so "7" gives index 7 and the digit itself is the slot.
  // The three arrays are written at the same index because centre and range together make one
  // view.
  const auto n = static_cast<size_t>(a[0] - '0');
  e.SavedViewLat[n] = e.MapCenterLat;
  e.SavedViewLon[n] = e.MapCenterLon;
  e.SavedViewRange[n] = e.MapRange;
}

void ShowFound(Program& prog) {
  Console& c = prog.con;
  // This must be set before HookAndCentre, which leaves the map where it is when LastKey is "G".
  c.LastKey = "G";
  switch (static_cast<int>(c.FindResult)) {
    case 1: StatusListPage(prog); break;
    case 2: HeardListPage(prog); break;
    case 3: DigiPathPage(prog); break;
    case 4: PositionsListPage(prog); break;
    case 5: HookAndCentre(prog); break;
    case 6: {
      // The map is drawn first, since drawing it after the grid square would cover the square.
      ChooseMap(prog);
      std::string locator;
      GridSquare(prog, prog.map.proj.CursorLon, prog.map.proj.CursorLat, locator, 1);
      break;
    }
    default: break;
  }
  c.FindResult = 0;
}

void OperationsMenu(Program& prog) {
  Engine& e = prog.eng;
  const bool isMax = prog.edition.IsMax;
  const std::string a =
      Ask(prog, isMax ? "OPS:  ALARMSclear, COMM, Find, Group(aliases), ReplayTrks, ShowALOHA, Unproto"
                      : "OPERATIONS:  ALARMSclear, COMM, Find, ReplayTrks, Unproto");
  if (a == "A") {
    // AlarmStation is -1 when there is no alarm. The upper bound guards against an index beyond
    // the present list; the blank at column 10 takes the mark off the station's line.
    if (e.AlarmStation > -1 && e.AlarmStation < static_cast<Single>(e.StationLine.size()))
      e.StationLine.SetMid(static_cast<size_t>(e.AlarmStation), 10, " ");
    e.AlarmStation = -1;
  } else if (a == "F") {
    FindCallOrGrid(prog, prog.con.FindResult, prog.con.FindRow);
    ShowFound(prog);
  } else if (a == "R") {
    // Both are reset so that a file picked earlier through FILE-Replay does not carry over into
    // this replay.
    prog.map.ReplaySource.clear();
    prog.map.ReplayIsBackup = 0;
    ReplayTrack(prog);
  } else if (a == "C") {
    CommMenu(prog);
  } else if (a == "G" && isMax) {
    AliasesToggle(prog);
  } else if (a == "S" && isMax) {
    if (prog.max.AlohaRange) prog.max.AlohaRange(prog);
  }
  // After Find, ShowFound has just put up its own page or map, so the status line is not drawn
  // again here.
  if (a != "F") StatusLine(prog);
  // After the status line, whose mode-flag bar shares the row: the note
  // would be gone at once.
  if (a == "P" || a == "Q") ShowFieldBottom(prog, " Ping/Query now in XMT menu", 14);
  ShowFieldPrompt(prog, "", 0);
}

}  // namespace qxto
