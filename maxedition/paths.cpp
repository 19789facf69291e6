/*
 * Analyses the heard headers on the map and on a text page. DigiRanges and TracePath cut
 * digipeater calls out of HeardPath by fixed columns and commas, draw the stations through Draw
 * and join them with LinkStations. ShowDigiPathsMax lists the paths, all or by a search, and then
 * prints the counts CountPaths takes over the whole table. Row 0 is the own station, so the
 * analyses and counts start at row 1. TracePath changes PlotMode and the hook while it runs and
 * sets both again before it ends.
 */
#include "maxedition/paths.h"

#include <algorithm>

#include "console/pages.h"
#include "console/hooked.h"
#include "console/statusbar.h"
#include "console/textpages.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "maxedition/hopplot.h"

namespace qxto {

using basic::Instr;
using basic::Left;
using basic::Mid;
using basic::Single;

namespace {

// No range check here: callers keep the row between 0 and the last row of HeardPath.
const std::string& PathOf(const Program& prog, int row) { return prog.eng.HeardPath[static_cast<size_t>(row)]; }

// The last row both tables hold, at most StationCount.
int LastRow(const Program& prog) {
  const Engine& e = prog.eng;
  // An empty table gives -1, so the loops of DigiRanges do not run and TracePath returns at once.
  return std::min({static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1,
                   static_cast<int>(e.HeardPath.size()) - 1});
}

void Draw(Program& prog, int row) {
  Single shown = 0;
  DrwUnitMax(prog, 0, row, "", 0, 0, shown);
}

// Moves `pos` behind the next comma of a path; false when none followed.
// A path cut right behind a comma leaves `pos` past its end: only a move
// forward counts, or the walk would take that last comma again for ever.
bool NextComma(Program& prog, const std::string& path, int& pos) {
  Single error = 0;
  const int before = pos;
  NmeaNextComma(prog, path, pos, error);
  // After a move pos is the column behind the comma, so the column before it must hold one;
  // otherwise the walk has reached the end of the path.
  return pos > before && Mid(path, pos - 1, 1) == ",";
}

// PRINT USING's number field of `width` digits: right-aligned, or the
// digits after a "%" when they do not fit.
std::string UsingField(int v, int width) {
  // With width 3, 7 becomes two blanks and "7"; with width 2, 100 becomes "%100", one character
  // wider than the field.
  const std::string digits = std::to_string(v);
  if (static_cast<int>(digits.size()) > width) return "%" + digits;
  return std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

}  // namespace

void DigiRanges(Program& prog) {
  const int last = LastRow(prog);
  for (int i = 1; i <= last; ++i) {
    const std::string& line = prog.eng.StationLine[static_cast<size_t>(i)];
    if (Mid(line, 37, 1) != "#") continue;
    const std::string call = basic::RTrim(Left(line, 9));
    Draw(prog, i);
    // An empty call cannot single out any path, so such a digipeater is drawn without lines.
    if (call.empty()) continue;
    // The first path element behind a destination of 4 to 7 characters.
    for (int j = 1; j <= last; ++j) {
      // The ">" stands in column 22 and the destination starts in 23. With 4 characters its comma
      // is in column 27 and the first element starts in 28; with 7 it starts in 31. A call found
      // farther right is a later element and gets no line.
      const int at = Instr(28, PathOf(prog, j), call);
      if (at < 28 || at > 31) continue;
      Draw(prog, j);
      LinkStations(prog, i, j);
    }
  }
}

void TracePath(Program& prog) {
  Engine& e = prog.eng;
  Plotter& pl = prog.map.plot;
  const int h = static_cast<int>(e.HookedStation);
  if (h < 0 || h > LastRow(prog)) return;
  pl.PlotMode = -1;
  Draw(prog, h);
  int previous = h;
  const std::string path = PathOf(prog, h);
  // Column 18 lies before the header, so the first comma found is the one that ends the
  // destination. A path without a comma leaves walked false, and no line is drawn.
  int pos = 18;
  bool more = NextComma(prog, path, pos);
  bool walked = false;
  while (more) {
    // The next comma is looked up before the element is cut. In ">QXT800,DIGI-1,DIGI-2*:" the
    // first element starts in column 30 and pos moves to 37, which gives 37-1-30 = 6 characters.
    // The last element has no comma behind it, so 9 characters are taken and the marks cut off.
    const int start = pos;
    more = NextComma(prog, path, pos);
    std::string element = more ? Mid(path, start, pos - 1 - start) : Mid(path, start, 9);
    // A digipeated mark, a port or the header's end close the call.
    for (const char* stop : {"*", "/", ":"}) {
      const int q = Instr(element, stop);
      if (q > 0) element = Left(element, q - 1);
    }
    walked = true;
    if (basic::Trim(element).empty()) continue;
    // FindStation leaves the row in CurrentStation. A digipeater without a row of its own is
    // passed over, and the next line runs from the last station that was found.
    FindStation(prog, basic::Fixed(element, 9));
    const int r = static_cast<int>(e.CurrentStation);
    if (r > 0) {
      Draw(prog, r);
      LinkStations(prog, previous, r);
      previous = r;
    }
  }
  Draw(prog, 0);
  if (walked) LinkStations(prog, previous, 0);
  pl.PlotMode = 0;
  e.HookedStation = static_cast<Single>(h);
  HookStation(prog, h);
}

PathStats CountPaths(const std::vector<std::string>& heardPath, int stationCount) {
  PathStats st;
  const int last = std::min(stationCount, static_cast<int>(heardPath.size()) - 1);
  for (int r = 1; r <= last; ++r) {
    const std::string& p = heardPath[static_cast<size_t>(r)];
    bool wide = false;
    for (int n = 1; n <= 7; ++n)
      if (Instr(p, "WIDE" + std::to_string(n)) > 0) {
        ++st.wide[n];
        wide = true;
      }
    // A path that holds WIDE1 and WIDE2 has added to both counts, so the counts can sum to more
    // than the stations. The others fall into one kind each, by the first test that fits; a plain
    // WIDE without a digit ends in rest unless an earlier name fits.
    if (wide) continue;
    if (Instr(p, "TCPIP") > 0) ++st.tcpip;
    else if (Instr(p, "RELAY") > 0) ++st.relay;
    else if (Instr(p, "GATE") > 0) ++st.gate;
    else if (Instr(p, "TRACE") > 0) ++st.trace;
    else ++st.rest;
  }
  return st;
}

std::string PathStatText(const std::string& label, int count, Single stationCount) {
  // An empty table shows 0 %.
  const double stations = basic::Int(stationCount);
  // A count of 12 among 35 stations is 34.3, shown as 34.
  const int percent = stations > 0 ? basic::Cint(count * 100 / stations) : 0;
  return label + " = " + UsingField(count, 3) + "  " + UsingField(percent, 2) + "%";
}

void PathStatLine(Program& prog, int row, const std::string& label, int count) {
  prog.pf.screen.Locate(row, 62);
  prog.pf.screen.Print(PathStatText(label, count, prog.eng.StationCount));
}

void ShowDigiPathsMax(Program& prog, const std::string& search) {
  Engine& e = prog.eng;
  pc::Screen& s = prog.pf.screen;
  OpenPage(prog, "POD", 6, 6);
  s.Print(" DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s");
  s.Locate(4, 1);
  s.Print("* CALLSIGN  ALIASES  >TO..,DIGI-1,DIGI-2,DIGI-3*....:       |<truncated here");
  s.Locate(5, 1);
  s.Print("------------------------------------------------------------|-------------------");

  Single end = 0;
  PageRange(prog, prog.con.PosPageTop, e.StationCount, end);
  const bool all = search.empty();
  // PageRange has settled the page's top and put the cursor on row 6, where the list begins. A
  // search ignores the page and goes through the whole table.
  const int first = all ? static_cast<int>(prog.con.PosPageTop) : 1;
  const int last = std::min(all ? static_cast<int>(end) : static_cast<int>(e.StationCount),
                            static_cast<int>(e.HeardPath.size()) - 1);
  for (int r = std::max(first, 0); r <= last; ++r) {
    const std::string& p = PathOf(prog, r);
    const std::string tag = basic::UCase(Left(p, 1));
    bool shown = all;
    // Longer texts are found anywhere in the path, a single character only in the tag. Only the
    // tag is turned to upper case, so a letter must be passed as a capital.
    if (search.size() > 1) shown = Instr(p, search) > 0;
    else if (search == "H") shown = tag == "H" || tag == "G" || tag == "1";
    else if (!all) shown = search == tag;
    if (!shown) continue;
    if (Instr(p, ">") > 0) {
      // Column 12, between call and alias, is printed twice, which moves the alias to screen
      // column 14 and the header to 23.
      s.Print(basic::RTrim(Left(p, 12) + Mid(p, 12)) + "\n");
    } else if (all) {
      s.Print("\n");
    }
  }

  // The limit of CONTROLS-Filter on the length of a path.
  const Single limit = e.DigiPathLimit;
  const int colour = limit >= 21 && limit <= 40 ? 10 : 12;
  if (s.Colours() == 16) s.Color(colour);
  const int l = static_cast<int>(basic::Int(30 + limit));
  if (l < 81) s.Locate(6, l);
  std::string note;
  // The note shrinks as the limit line moves right: at 28 it starts in column 58 and the long text
  // with the number ends in column 80; at 42 the short one from column 72 does too.
  if (limit < 29) note = " <= CNTRL-FLTR-LMIT";
  else if (limit < 43) note = " <CFL";
  s.Print(note + basic::PrintNumber(static_cast<Single>(basic::Int(limit))));
  const Single h = e.RowHeight;
  s.Box(8 * l - 1, ScreenPixel(5 * h), 8 * l, ScreenPixel((e.TextRows - 2) * h), colour);
  s.Color(static_cast<int>(e.MapForeColor));
  DrawStatusBar(prog);
  HelpBar(prog, 6);

  // The heard paths in row order (the table's own records lie in a ring).
  const std::vector<std::string> paths(e.HeardPath.begin(), e.HeardPath.end());
  const PathStats st = CountPaths(paths, static_cast<int>(e.StationCount));
  // Printed last, over the tails of the listed paths. WIDE1 to WIDE7 take rows 9 to 15, and a
  // search does not change the counts.
  for (int n = 1; n <= 7; ++n) PathStatLine(prog, 8 + n, "WIDE" + std::to_string(n), st.wide[n]);
  PathStatLine(prog, 17, "RELAY", st.relay);
  PathStatLine(prog, 18, "WIDE ", st.rest);
  PathStatLine(prog, 19, "TRACE", st.trace);
  PathStatLine(prog, 21, "IGATE", st.tcpip);
  PathStatLine(prog, 22, "GATE ", st.gate);
}

}  // namespace qxto
