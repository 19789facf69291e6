/*
 * Moves a round marker along the text list pages and runs one-key commands on the row it points
 * at. ListCursor sets the marker on a freshly drawn page, ListPaging steps it and asks for another
 * page when it leaves the list area, and ListRow turns its height into a table row. PListCommands
 * then acts on stations and LListCommands on status texts. Edits are built in WorkLine and reach
 * the table through StoreEditedRecord and CommitStation. CurrentStation, HookedStation and the
 * marker fields of Console are shared by all these steps.
 */
#include "console/listcursor.h"

#include <algorithm>
#include <cmath>

#include "console/dispatcher.h"
#include "console/hooked.h"
#include "console/objecteditor.h"
#include "console/outputname.h"
#include "console/ownentries.h"
#include "console/pages.h"
#include "console/textpages.h"
#include "engine/msgpages.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "engine/statustexts.h"
#include "mapdisplay/filters.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/navigation.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/symbolchart.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::MidAssign;
using basic::Single;

namespace {

constexpr int kMarkerRadius = 4;

// StationCount is the last row in use, not one past it: with a count of 3, rows 0 to 3 pass and
// -1, no station, fails.
bool ValidRow(const Engine& e, Single row) {
  return row >= 0 && row <= e.StationCount && row < static_cast<Single>(e.StationLine.size());
}

const std::string& LineOf(const Engine& e, Single row) { return e.StationLine[static_cast<size_t>(row)]; }

// The marker at its place on the page; the one drawn before is erased.
void DrawMarker(Program& prog) {
  Console& c = prog.con;
  auto& s = prog.pf.screen;
  // A negative MarkerDrawnX means the page is fresh and holds no marker to erase.
  if (c.MarkerDrawnX >= 0) s.Circle(c.MarkerDrawnX, c.MarkerDrawnY, kMarkerRadius, 0);
  s.Circle(c.ListMarkerX, c.ListCursorY, kMarkerRadius, 14);
  c.MarkerDrawnX = c.ListMarkerX;
  c.MarkerDrawnY = c.ListCursorY;
}

// The lines of a positions-type page again from the marker's row on,
// after the row there was deleted.
void ReprintFromMarker(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  if (e.PageCode == "POS") {
    prog.pf.screen.Locate(static_cast<int>(c.ListRowOnScreen), 1);
    StationListPage(prog, static_cast<int>(e.CurrentStation), static_cast<int>(c.PosPageEnd));
  } else if (e.PageCode == "POH") {
    HeardPage(prog, "");
  } else if (e.PageCode == "POD") {
    if (prog.edition.IsMax && prog.max.ShowDigiPathsMax) prog.max.ShowDigiPathsMax(prog, "");
    else ShowDigiPaths(prog, "");
  }
}

// Purge: the station under the marker and every row above it, deleted from
// the marker's row down to row 1. An own object the operator keeps (marked
// killed instead) stays, and the rows below it still go.
void PurgeUpTo(Program& prog, int row) {
  // Counting down means that rows closing up after a deletion are ones already dealt with. A fixed
  // count also ends the loop when a row stays. From row 3 it visits 3, 2, 1; row 0 is left alone.
  for (int r = row; r >= 1; --r) KillStation(prog, r);
}

// The U line command: an own object to transmit ("+"), or back to a saved
// position ("*").
void ToggleUplink(Program& prog, int row) {
  Engine& e = prog.eng;
  const std::string& line = LineOf(e, static_cast<Single>(row));
  if (Mid(line, col::Type, 1) != "+") {
    e.StationLine.SetMid(static_cast<size_t>(row), col::Type, "+");
    // With the uplink on, the next send time is set to now, so the object is due at once.
    if (basic::IsSet(e.sched.UplinkOn) && static_cast<size_t>(row) < e.StationSendCount.size()) {
      e.StationSendCount[static_cast<size_t>(row)] = 8;
      e.StationNextSend[static_cast<size_t>(row)] = static_cast<Single>(prog.pf.clock->Timer());
    }
  } else {
    e.StationLine.SetMid(static_cast<size_t>(row), col::Type, "*");
  }
}

}  // namespace

void ListCursor(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  // The middle of text row 5, which is also the upper limit that ListPaging tests against.
  c.ListCursorY = 4.5f * e.RowHeight;
  c.ListStep = 0;
  c.MarkerDrawnX = c.MarkerDrawnY = -1;  // the page was just drawn
  if (c.FindResult >= 1 && c.FindResult <= 4) {
    // Taken once: a page the command line draws again starts plainly.
    const Single found = c.FindResult;
    c.FindResult = 0;
    // Makes ListPaging land the marker in the middle of the found row's box. For FindRow 10 and
    // height 14 the step is 6: 63 + 84 = 147, and the box spans 140 to 154.
    c.ListStep = c.FindRow - 4;
    prog.pf.screen.Box(0, ScreenPixel(e.RowHeight * c.FindRow), 639, ScreenPixel((c.FindRow + 1) * e.RowHeight), 14);
    ListPaging(prog, 0, 0);
    if (found == 1) LListCommands(prog);
    else PListCommands(prog);
  } else {
    ListPaging(prog, 0, 0);
  }
  // QXTOmax in MARS mode: the emblem at the page's top right.
  if (prog.max.DrawMarsEmblem) prog.max.DrawMarsEmblem(prog, 3, 76);
}

void MoveListCursor(Program& prog, Single ystep) {
  // On a list page only the direction counts, one row per call; the size of ystep matters on map
  // pages, where it is a distance in pixels.
  prog.con.ListStep = static_cast<Single>(basic::Sgn(ystep));
  ListPaging(prog, 0, ystep);
}

void ListPaging(Program& prog, Single xstep, Single ystep) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  std::string& key = e.KeyBuffer;
  if (!IsListPage(e.PageCode)) {
    Projection& p = prog.map.proj;
    // The fallback to 1 avoids dividing by zero before a map scale is set. At 40 pixels per
    // degree, a ystep of 10 lowers the latitude by 0.25.
    const Single k = prog.map.PixelsPerDegreeY != 0 ? prog.map.PixelsPerDegreeY : 1;
    p.CursorLat -= ystep / k;
    p.CursorLon -= xstep / k;
    CursorTo(prog, p.CursorPosText);
    return;
  }
  // Home leaves the marker where it is and is passed on as PgDn.
  if (key != pc::key::Extended(pc::key::kHome)) {
    c.ListCursorY += c.ListStep * e.RowHeight;
    DrawMarker(prog);
  } else {
    key = pc::key::Extended(pc::key::kPgDn);
  }
  // With 25 rows of height 14 the limit is 308: the marker may stand at 301, in text row 22, and
  // the next step to 315 turns the page. KeyBuffer is set first so that the direction is in place
  // when RefreshPage runs.
  if (c.ListCursorY > (e.TextRows - 3) * e.RowHeight) {
    key = pc::key::Extended(pc::key::kPgDn);
    RefreshPage(prog);
  } else if (c.ListCursorY < 4.5f * e.RowHeight) {
    key = pc::key::Extended(pc::key::kPgUp);
    RefreshPage(prog);
  }
}

void ListEnter(Program& prog) {
  Engine& e = prog.eng;
  // "POS-J" also begins with "PO", so it has to be tested before the two-letter prefixes.
  const std::string two = Left(e.PageCode, 2);
  // The JUST page lists a selection, not the table's rows, and has no
  // marker: a row found from the marker would be another station.
  if (e.PageCode == "POS-J") {
    // nothing
  } else if (two == "PO") {
    PListCommands(prog);
  } else if (two == "LS") {
    LListCommands(prog);
  } else if (IsMapPage(e.PageCode)) {
    HookNearest(prog);
  }
  if (e.CurrentStation > -1 && !prog.edition.IsMax) NmeaWaypointOut(prog, static_cast<int>(e.CurrentStation), 0);
}

void LListCommands(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  // A reference, so the row found from the marker is stored in StatusIndex itself.
  Single& index = e.rx.StatusIndex;
  ListRow(prog, index, c.ListCursorY, c.StatusPageTop, c.ListRowOnScreen);
  if (index < 0 || index > e.StatusCount || index >= static_cast<Single>(e.StatusList.size())) return;

  // Copied out of the list, because the entry may be deleted below while the call is still needed.
  const std::string call = basic::Fixed(Left(e.StatusList[static_cast<size_t>(index)], 9), 9);
  FindStation(prog, call);
  if (e.CurrentStation > -1) HookStation(prog, static_cast<int>(e.CurrentStation));
  const std::string answer = AskKey(prog, "L-LIST HOOKED COMMANDS:  All packets, Create posit, Delete, HOMEmap, Send");

  if (answer == "S" && e.CurrentStation > -1) {
    e.HookedStation = e.CurrentStation;
    EnterMessage(prog);
  }
  if (answer == "D" && index > 0) {
    DeleteStatusText(prog);
    if (e.PageCode == "LSL") {
      prog.pf.screen.Locate(static_cast<int>(c.ListRowOnScreen), 1);
      PrintStatusTexts(prog, static_cast<int>(index), static_cast<int>(std::min(c.StatusPageEnd, e.StatusCount)));
    }
    // ListPaging adds ListStep again, so taking it off first keeps the marker on the same row,
    // where the next text now stands. With step 1 and height 14, 147 goes to 133 and back to 147.
    c.ListCursorY -= c.ListStep * e.RowHeight;
    ListPaging(prog, 0, 0);
  }
  // Looked up afresh: CurrentStation is shared, and the message entry or the deletion may have
  // changed it.
  FindStation(prog, call);
  const bool exists = e.CurrentStation > -1;
  if (exists && (answer == "H" || answer == pc::key::Extended(pc::key::kHome))) {
    HookAndCentre(prog);
    return;
  }
  if (answer == "A") {
    LogPageHeader(prog);
    ListFromStation(prog, call);
  }
  if (answer == "C") {
    if (exists) {
      HookAndCentre(prog);
      return;
    }
    AddStation(prog, call);
    // The map is drawn before hooking; drawn afterwards, it would wipe the ring.
    ChooseMap(prog);
    HookCurrent(prog);
  }
  e.KeyBuffer.clear();
  ShowFieldPrompt(prog, "", 0);
}

void PListCommands(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  ListRow(prog, e.CurrentStation, c.ListCursorY, c.PosPageTop, c.ListRowOnScreen);
  if (Left(e.PageCode, 2) != "PO" || !ValidRow(e, e.CurrentStation)) return;
  // Kept as a copy, since the commands below may change CurrentStation before the flag is written
  // back.
  const int row = static_cast<int>(e.CurrentStation);

  HookStation(prog, row);
  const std::string answer =
      AskKey(prog, "Alarm, Delete, Edit, HOME, Move, Purge, Radar, Special, Track, UPlink, WayPT");
  // After a command the closing ListPaging moves the marker on to the next row.
  c.ListStep = 1;
  std::string flag = basic::Fixed(Mid(LineOf(e, row), col::Flag, 1), 1);
  // The noted flag goes back to the row afterwards, unless the row is gone
  // or another command has rewritten it.
  bool writeFlag = true;

  if (answer == "M") {
    ChooseMap(prog);
    HookCurrent(prog);
  } else if (answer == "H" || answer == pc::key::Extended(pc::key::kHome)) {
    // The range has to be settled before HookAndCentre draws the map.
    ClampRangeForMap(prog, ParseStationPos(LineOf(e, row)).symbol);
    HookAndCentre(prog);
    return;
  } else if (answer == "P") {
    prog.pf.speaker->Beep();
    e.KeyBuffer = AskKey(prog, "Are you Sure (Y)");
    if (e.KeyBuffer == "Y") {
      c.PosPageTop = 0;
      PurgeUpTo(prog, row);
      // Zero is the signal, tested below, to build the whole page again instead of one row.
      c.ListRowOnScreen = 0;
    }
    writeFlag = false;
  } else if (answer == "E") {
    prog.map.proj.CursorPosText = Mid(LineOf(e, row), col::Lat, 18);
    EditLatLon(prog, prog.map.proj.CursorPosText, false);
    StoreEditedRecord(prog);
    writeFlag = false;
  } else if (answer == "U") {
    ToggleUplink(prog, row);
  } else if (answer.size() == 1 && basic::Instr("AIRSTW", answer) > 0) {
    // The same letter again takes the flag off: "T" on a row flagged "T" leaves a blank.
    flag = flag == answer ? " " : answer;
    e.AlarmStation = -1;
  } else if (answer == "D" && row > 0) {
    const Single before = e.StationCount;
    KillStation(prog, row);
    // The count tells whether the row really went. An own object that is only marked killed keeps
    // its row, so its flag is still written and the row reprinted below.
    if (e.StationCount < before) {
      writeFlag = false;
      c.PosPageEnd = std::min(c.PosPageEnd, e.StationCount);
      if (c.ListRowOnScreen != 0) {
        ReprintFromMarker(prog);
        // Cancels the step that the closing ListPaging adds, so the marker stays on the row that
        // moved up.
        c.ListCursorY -= c.ListStep * e.RowHeight;
      }
    }
  }

  e.KeyBuffer.clear();
  ShowFieldPrompt(prog, "", 0);
  if (writeFlag && ValidRow(e, static_cast<Single>(row))) e.StationLine.SetMid(static_cast<size_t>(row), col::Flag, flag);
  if (c.ListRowOnScreen == 0) {
    PositionsListPage(prog);
    return;
  }
  if (e.PageCode == "POS" && ValidRow(e, static_cast<Single>(row)) && writeFlag) {
    prog.pf.screen.Locate(static_cast<int>(c.ListRowOnScreen), 1);
    Single colour = 15;
    StationColour(LineOf(e, row), colour);
    PrintListLine(prog, Left(LineOf(e, row), 80), colour, row);
  }
  ListPaging(prog, 0, 0);
}

void HookAndCentre(Program& prog) {
  Engine& e = prog.eng;
  if (!ValidRow(e, e.CurrentStation)) return;
  const int row = static_cast<int>(e.CurrentStation);
  Projection& p = prog.map.proj;
  // The first HookStation puts the cursor on the station, and that place becomes the map centre.
  // The second is needed because drawing the map wipes the ring. A station without a position
  // leaves the centre as it was, and after the G key the map is not redrawn at all.
  HookStation(prog, row);
  CursorTo(prog, p.CursorPosText);
  if (prog.con.LastKey != "G") {
    e.MapCenterLat = p.CursorLat;
    e.MapCenterLon = p.CursorLon;
    KeepCentreOnGlobe(prog);
    ChooseMap(prog);
    HookStation(prog, row);
  }
}

// HookedStation is set first, because HookStation compares the row with it. With no current
// station, -1 unhooks the last one and nothing is shown.
void HookCurrent(Program& prog) {
  prog.eng.HookedStation = prog.eng.CurrentStation;
  HookStation(prog, static_cast<int>(prog.eng.CurrentStation));
}

void StoreEditedRecord(Program& prog) {
  Engine& e = prog.eng;
  if (!ValidRow(e, e.CurrentStation)) return;
  const int row = static_cast<int>(e.CurrentStation);
  // The edit works on a copy, so an answer other than "Y" leaves the table row untouched.
  e.WorkLine = basic::Fixed(LineOf(e, row), 80);
  const std::string table = Mid(e.WorkLine, col::Table, 1);
  const std::string& position = prog.map.proj.CursorPosText;
  if (!position.empty()) {
    MidAssign(e.WorkLine, col::Lat, position);
    // Put back in case the new position text has covered this column.
    MidAssign(e.WorkLine, col::Table, table);
  }
  // A move skips the form and its question and only renews the time stamp.
  if (prog.con.LastKey != "M") {
    std::string answer;
    EditObject(prog, e.WorkLine, answer);
    if (answer != "Y" || basic::IsSet(e.MapLock)) return;
  } else {
    MidAssign(e.WorkLine, col::Stamp, e.UtcStamp);
  }
  if (row > 0) MidAssign(e.WorkLine, col::Type, "+");
  if (row == 0) prog.con.FirstStartPending = 0;
  CommitStation(prog);
}

void CommitStation(Program& prog) {
  Engine& e = prog.eng;
  UpdateStation(prog);
  const Single now = static_cast<Single>(prog.pf.clock->Timer());
  const auto row = static_cast<size_t>(std::max<Single>(e.CurrentStation, 0));
  if (row < e.StationSendCount.size()) {
    e.StationSendCount[row] = 5;
    e.StationNextSend[row] = now;
  }
  // Row 0 has its own timer as well: the next position time becomes now.
  if (e.CurrentStation == 0) {
    e.PosInterval = 5;
    e.NextPosTime = now;
  }
  // Unhooked first, so the station appears as the one at the cursor and the prompt row is cleared.
  e.HookedStation = -1;
  HookStation(prog, static_cast<int>(e.CurrentStation));
}

void ListSelectMenu(Program& prog, Single& redraw, std::string& filter) {
  Engine& e = prog.eng;
  // Stays 0 when the page was listed here or the menu was left without an answer; -1 tells the
  // caller to draw the page again with the filter.
  redraw = 0;
  if (e.PageCode == "POD") {
    std::string prompt = "Enter Search String";
    const std::string search = AskText(prog, "", prompt, false);
    if (prog.edition.IsMax && prog.max.ShowDigiPathsMax) prog.max.ShowDigiPathsMax(prog, search);
    else ShowDigiPaths(prog, search);
    return;
  }
  e.FileName = "O";
  const std::string question = prog.edition.IsMax
                                   ? "1sym, Actv, Digis, Grp, HF,Icon, Locl, Moble, Objs, Print, Spcl, Usrs, WX"
                                   : "1sym, Active, Digis, HF,Icon, Locl, Moble, Objs, Print, Spcl, Usrs, WX";
  std::string answer = AskKey(prog, question);
  // P only chooses where the list goes and then asks the menu again. A name that can't be used
  // falls back to "O", so the last P decides.
  while (answer == "P") {
    std::string prompt = "Print to <filename> or";
    const std::string typed = AskText(prog, kPrinterName, prompt, false);
    std::string why;
    if (typed.empty()) {
      e.FileName = "O";
    } else if (!ResolveOutputName(typed, e.FileName, why)) {
      e.FileName = "O";
      ShowFieldBottom(prog, " Can't print to " + typed + ": " + why, 12);
    }
    answer = AskKey(prog, question);
  }
  e.KeyBuffer = answer;
  if (answer.empty()) {
    ShowFieldPrompt(prog, "", 0);
    return;
  }
  if (answer == "O") {
    filter = "obj";
  } else if (answer == "I") {
    filter.clear();
    prog.con.LastKey = "*";
  } else if (answer == "S") {
    filter = "spcl";
  } else if (answer == "1") {
    std::string symbol;
    PickSymbol(prog, symbol);
    // Without a full two-character symbol the former filter stays.
    if (symbol.size() == 2) filter = symbol;
  } else if (answer.size() == 1 && basic::Instr("ADLMWNHV", answer) > 0) {
    filter = "Do" + answer;
  } else if (answer == "G" && prog.edition.IsMax) {
    filter = "DoG";
  }
  if (e.PageCode == "POH") {
    // A chosen print file goes through JustSelect from other pages too, not only from the POS
    // pages.
    HeardPage(prog, filter);
  } else if (e.FileName != "O" || Left(e.PageCode, 3) == "POS") {
    JustSelect(prog, filter);
  } else {
    redraw = -1;
  }
}

}  // namespace qxto
