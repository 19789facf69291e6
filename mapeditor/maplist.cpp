/*
 * Editor commands that read the map list, print it as a table and draw the border of each large
 * enough map over the current view. They share ed.maplist: the table and the borders ask for a
 * file only if none has been read yet, and give up if that fails. Drawing also lowers a size
 * threshold kept there, so one drawing affects the next.
 */
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

using basic::PrintNumber;

bool ReadMapList(Editor& ed) {
  auto& ml = ed.maplist;
  const std::string a = AskLine(ed, "Enter FileSpec for MAPLIST (" + ml.MaplistSpec + ")");
  // An empty answer keeps the file shown in the prompt.
  if (!a.empty()) {
    // A leading backslash, a leading ".." or a drive letter makes the answer a path of its own;
    // anything else is looked for under MapsDir.
    const bool full = a[0] == '\\' || a.rfind("..", 0) == 0 || (a.size() >= 2 && a[1] == ':');
    ml.MaplistSpec = full ? a : ed.map.MapsDir + a;
    // A list of the program directory is found by either spelling,
    // MAPLISTS\MAPLIST.QXT or \MAPLISTS\MAPLIST.QXT, wherever the drive root lies.
    const std::string own = a[0] == '\\' ? a.substr(1) : a;
    if (!ed.pf.dos->Exists(ml.MaplistSpec) && (!full || a[0] == '\\') && !own.empty() && ed.pf.dos->Exists(own))
      ml.MaplistSpec = own;
  }
  std::vector<std::string> lines;
  if (!ReadAllLines(ed, ml.MaplistSpec, lines)) {
    // The caller learns of the failure from the result alone. The entries and the read flag keep
    // their earlier state, but the new file name stays and is offered next time.
    ed.pf.trap.LastError = 0;
    return false;
  }
  const mapfile::MapList list = mapfile::ReadMapListLines(lines, Capacities::kMapListEntries);
  ml.entries = list.entries;
  ml.read = true;
  // Only a warning: all entries read stay in the list.
  if (list.ActiveCount() > Capacities::kMaps) {
    auto& s = ed.pf.screen;
    s.Cls();
    s.Locate(2, 5);
    s.Print("WARNING: Too many ACTIVE MAPS (more than" + PrintNumber(Capacities::kMaps) +
            ") in MAPLIST.map file for QXTO");
    s.Locate(4, 10);
    s.Print("Use EDITOR to suppress mapnames with an (*) that you don't need.");
    AskKeyLine(ed, "HIT");
  }
  return true;
}

void MapListHeading(Editor& ed) {
  auto& s = ed.pf.screen;
  s.Cls();
  s.Print("MAPS in MAPLIST.map  (*MAPS are not used)\n\n");
  s.Print("MAP NAME      LATcen LONcen  RANGE COmments...\n");
  s.Print("------------  ------ ------- ----- -----------\n");
}

void ViewMapList(Editor& ed) {
  if (!ed.maplist.read && !ReadMapList(ed)) return;
  auto& s = ed.pf.screen;
  MapListHeading(ed);
  const auto& e = ed.maplist.entries;
  for (size_t k = 0; k < e.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    // The pause comes before entry 36, so the first page holds 35 entries and later full ones 36.
    if (i % 36 == 0) {
      AskKeyLine(ed, "HIT");
      MapListHeading(ed);
    }
    // Taken before printing, so that all columns are placed on the same row.
    const int row = s.CursorRow();
    s.Print(basic::Left(e[k].name, 13));
    s.Locate(row, 14);
    // Rounded down to two decimals: 41.128 shows as 41.12.
    s.Print(PrintNumber(static_cast<Single>(basic::Int(e[k].lat * 100.0) / 100)));
    s.Locate(row, 21);
    s.Print(PrintNumber(static_cast<Single>(basic::Int(e[k].lon * 100.0) / 100)));
    s.Locate(row, 29);
    s.Print(PrintNumber(e[k].range));
    s.Locate(row, 36);
    // 43 characters from column 36 end at column 78.
    s.Print(basic::Left(basic::LTrim(e[k].comment), 43));
    s.Print("\n");
  }
  ShowLine(ed, 43, "LIST COMPLETE. CONTINUE WITH NEXT GRIDLY COMMAND...", 10);
}

void ShowMapBorders(Editor& ed) {
  if (!ed.maplist.read && !ReadMapList(ed)) return;
  ed.loop.Mode = "SHOW";
  DrawMapBorders(ed);
}

// The limits are exclusive: a range of exactly 256 gets 11, not 13.
int BorderColour(Single range) {
  if (range > 256) return 13;
  if (range > 128) return 11;
  if (range > 64) return 12;
  if (range > 32) return 14;
  return 15;
}

void DrawMapBorders(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& ml = ed.maplist;
  // The threshold only goes down here: a zoom of 100 brings it to 50, and a later zoom of 400
  // leaves it there.
  if (ed.view.Zoom / 2 < ml.BorderThreshold) ml.BorderThreshold = ed.view.Zoom / 2;
  ShowLine(ed, 43,
           " Displaying map borders >" + basic::Str(ml.BorderThreshold) +
               "mi.  ZOOM and re-do to see smaller.",
           10);
  for (const auto& e : ml.entries) {
    if (!(e.range > ml.BorderThreshold)) continue;
    double x, y;
    LatLongToPixel(ed, e.lat, e.lon, x, y);
    // Range / 60 turns miles into degrees, so h is half the height in pixels: range 60 at 100
    // pixels per degree gives h = 100 and w = 180.
    const double h = e.range * ed.view.PixelsPerDegree / 60;
    const double w = 1.8 * h;
    auto clampPx = [](double v) { return static_cast<int>(std::clamp(std::lround(v), -100000L, 100000L)); };
    s.Box(clampPx(x - w), clampPx(y - h), clampPx(x + w), clampPx(y + h), BorderColour(e.range));
    const int len = static_cast<int>(e.name.size());
    // The name ends near the lower right corner, so that corner must be on the screen with room
    // for the name to its left; otherwise row or column would fall outside. With a corner at (400,
    // 200) a name of 5 characters starts at row 25, column 45. The zoom test leaves small boxes
    // unnamed: at zoom 400 a range of 80 gets no name.
    if (y + h > 8 && y + h < 8 * kRows && x + w > 8 * len + 8 && x + w < 632 &&
        e.range > ed.view.Zoom / 4) {
      s.Locate(basic::Cint((y + h) / 8), basic::Cint((x + w) / 8 - len));
      s.Print(e.name);
    }
  }
}

}  // namespace gridly
