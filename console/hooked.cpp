/*
 * Puts one row of the station table under the map cursor and paints its details on the rows above
 * the prompt row. HookStation compares the row with HookedStation to choose label, colour and
 * prompt, moves the cursor, then calls ShowHookedInfo for the status text and the heard path.
 * FindStatusText has to run before that, because ShowHookedInfo takes the text from StatusIndex.
 * StepCursor walks the table and ends in HookStation.
 */
#include "console/hooked.h"

#include <algorithm>
#include <string>

#include "console/pages.h"
#include "console/textpages.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "engine/statustexts.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/rangerings.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::Single;

namespace {

constexpr int kRingRadius = 20;
constexpr int kHookedColour = 14, kCursorColour = 10, kWeatherColour = 9;

const std::string& RowOf(const Engine& e, int row) { return e.StationLine[static_cast<size_t>(row)]; }

// Turns away -1, the value for no station, before RowOf can convert it to a huge index.
bool ValidRow(const Engine& e, int row) { return row >= 0 && static_cast<size_t>(row) < e.StationLine.size(); }

// Prints at a text row and column in a colour, leaving the colour as it was.
void PrintAt(pc::Screen& s, int row, int column, const std::string& text, int colour) {
  const int before = s.Foreground();
  s.Color(colour);
  s.Locate(row, column);
  s.Print(text);
  s.Color(before);
}

// The cursor onto the station, or onto the map centre for one without a
// position. Only the map page gets the sprite and the readout; a list page
// keeps its text, and the cursor is drawn when the map is shown again.
void CursorOnStation(Program& prog, const std::string& line) {
  Engine& e = prog.eng;
  Projection& p = prog.map.proj;
  const StationPos pos = ParseStationPos(line);
  // Only both coordinates at zero mean no position; a station at latitude 0, longitude 10 still
  // counts as placed.
  const bool placed = pos.lat != 0 || pos.lon != 0;
  p.CursorLat = static_cast<Single>(placed ? pos.lat : e.MapCenterLat);
  p.CursorLon = static_cast<Single>(placed ? pos.lon : e.MapCenterLon);
  if (IsMapPage(e.PageCode)) CursorTo(prog, p.CursorPosText);
  else PosText(p.CursorLat, p.CursorLon, "/", p.CursorPosText);
}

// The hook ring moves to the cursor: the last one is drawn over in black.
void MoveHookRing(Program& prog, int colour) {
  Console& c = prog.con;
  pc::Screen& s = prog.pf.screen;
  const Projection& p = prog.map.proj;
  // Erased before the new ring is drawn: the other way round, a station shown twice in the same
  // place would lose its ring.
  if (c.HookRingX != kNoMark) s.Circle(c.HookRingX, c.HookRingY, kRingRadius, 0);
  s.Circle(p.CursorX, p.CursorY, kRingRadius, colour);
  c.HookRingX = p.CursorX;
  c.HookRingY = p.CursorY;
}

std::string HookedPrompt(const Program& prog) {
  if (prog.edition.IsMax)
    return " HOOKED:  Cancel, Delete, Edit,  List-Log, Height,  Move,  Send, Trace, Weps";
  return " HOOKED:  Cancel,  Delete,  Edit,  List-Log, Height,  Move,  Send, Weps";
}

}  // namespace

void HookStation(Program& prog, int row) {
  Engine& e = prog.eng;
  if (!ValidRow(e, row)) return;
  const std::string line = basic::Fixed(RowOf(e, row), 80);
  CursorOnStation(prog, line);
  const bool hooked = row == e.HookedStation;
  // Looked up even when the display is suppressed; only the painting below is left out then.
  FindStatusText(prog, Left(line, 9));
  if (basic::IsSet(e.DisplaySuppressed)) return;

  pc::Screen& s = prog.pf.screen;
  const int rows = static_cast<int>(e.TextRows);
  int colour = hooked ? kHookedColour : kCursorColour;
  const std::string code = Mid(line, col::Code, 1);
  // The weather colour wins over both others, so a hooked weather station is told apart by its
  // label and prompt.
  if (code == "_" || code == "W") colour = kWeatherColour;
  const bool onMap = IsMapPage(e.PageCode);
  if (onMap) MoveHookRing(prog, colour);
  // 8 + 9 + 36 characters fill columns 1 to 53 and wipe the last station's path, stopping short of
  // the hours that ShowHookedInfo puts at column 54.
  PrintAt(s, rows - 3, 1, (hooked ? " Hooked " : " Cursr@ ") + Left(line, 9) + basic::Space(36), colour);
  PrintAt(s, rows - 2, 1, " Pos:" + Left(Mid(line, 10) + basic::Space(59), 74), colour);
  ShowHookedInfo(prog, colour, row);
  if (hooked) ShowFieldPrompt(prog, HookedPrompt(prog), kHookedColour);
  else ShowFieldPrompt(prog, "", 0);
  if (onMap) {
    Single distance = 0;
    RR(prog, 1, distance);
  }
  if (hooked && basic::IsSet(e.WarMode)) {
    Single shown = 0;
    DrwUnit(prog, 0, row, prog.map.plot.DoFilter, 0, 0, shown);
  }
}

void ShowHookedInfo(Program& prog, int colour, int row) {
  Engine& e = prog.eng;
  if (basic::IsSet(e.DisplaySuppressed)) return;
  pc::Screen& s = prog.pf.screen;
  const int rows = static_cast<int>(e.TextRows);
  const Single h = e.RowHeight;
  // A station without a status line leaves the row blank; the list is never
  // read at -1.
  const int index = static_cast<int>(e.rx.StatusIndex);
  std::string status = basic::Space(80);
  if (index >= 0 && index <= e.StatusCount && static_cast<size_t>(index) < e.StatusList.size())
    status = " Bcn: " + Left(Mid(e.StatusList[static_cast<size_t>(index)], 18) + basic::Space(61), 73);
  PrintAt(s, rows - 1, 1, status, colour);
  // Text row r starts at pixel (r - 1) * h: with 25 rows of height 14 this spans 308 to 335, which
  // is rows 23 and 24.
  s.Box(0, ScreenPixel((rows - 3) * h), 639, ScreenPixel((rows - 1) * h - 1), colour);

  if (row > 0 && static_cast<size_t>(row) < e.HeardPath.size()) {
    const std::string& path = e.HeardPath[static_cast<size_t>(row)];
    // From the ">" on, the path fills columns 18 to 53; its first character goes into column 8,
    // the blank between label and call.
    const int arrow = basic::Instr(path, ">");
    PrintAt(s, rows - 3, 18, arrow > 0 ? basic::Fixed(Mid(path, arrow), 36) : basic::Space(36), colour);
    PrintAt(s, rows - 3, 8, basic::Fixed(Left(path, 1), 1), colour);
    std::string hours;
    HourRow(prog, row, hours, 6);
    PrintAt(s, rows - 3, 54, " Heard: " + hours, colour);
  }
  s.Box(0, ScreenPixel((rows - 4) * h), 639, ScreenPixel((rows - 3) * h), colour);
  s.Line(428, ScreenPixel((rows - 4) * h), 428, ScreenPixel((rows - 3) * h), colour);
}

void StepCursor(Program& prog, Single& row) {
  Engine& e = prog.eng;
  const std::string& k = prog.con.LastKey;
  const int step = (k == ">" || k == ".") ? 1 : (k == "<" || k == ",") ? -1 : 0;
  const int count = static_cast<int>(e.StationCount);
  const int last = std::min(count, static_cast<int>(e.StationLine.size()) - 1);
  Single shown = 0;
  // A step past either end wraps: with last = 5, row 6 becomes 0 and row -1 becomes 5. For + and -
  // the step is 0, so the row is shown even when off the screen; the limit on tries ends the walk
  // when no station is visible.
  for (int tries = 1;; ++tries) {
    if (row > last) row = 0;
    if (row < 0) row = static_cast<Single>(last);
    DrwUnit(prog, 0, static_cast<int>(row), prog.map.plot.DoFilter, 0, 0, shown);
    if (basic::IsSet(shown) || step == 0 || tries >= count) break;
    row += static_cast<Single>(step);
  }
  const int r = static_cast<int>(row);
  if (!prog.edition.IsMax) NmeaWaypointOut(prog, r, 0);
  HookStation(prog, r);
  // Comes after HookStation, which writes or clears the prompt row itself.
  if (!basic::IsSet(shown))
    ShowFieldPrompt(prog, " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ", 14);
}

}  // namespace qxto
