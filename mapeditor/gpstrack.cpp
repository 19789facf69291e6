// The GPS track overlay: the positions of a history file written by the
// main program, drawn as small circles over the map at every redraw so a
// road driven with GPS logging on can be traced.
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

namespace {

// The directory listed when the path question is answered with an empty line.
std::string DefaultHistoryPath(Editor& ed) {
  const std::string classic = "\\QXTO\\HSTS";
  // Our program directory usually is the drive root's QXTO: its HSTS is then here.
  return ed.pf.dos->Exists(classic) ? classic : std::string("HSTS");
}

}  // namespace

void HistoryPosition(std::string_view line, double& lat, double& lon) {
  // A plain StationLine has the latitude's point in column 23; other lines
  // carry the position 7 columns further on.
  const int off = basic::Mid(line, 23, 1) == "." ? 0 : 7;
  lat = basic::Val(basic::Mid(line, 19 + off, 2)) + basic::Val(basic::Mid(line, 21 + off, 5)) / 60;
  lon = basic::Val(basic::Mid(line, 28 + off, 3)) + basic::Val(basic::Mid(line, 31 + off, 5)) / 60;
  if (basic::Mid(line, 26 + off, 1) == "S") lat = -lat;
  if (basic::Mid(line, 36 + off, 1) == "E") lon = -lon;
}

void ListHistoryFiles(Editor& ed) {
  auto& s = ed.pf.screen;
  s.Cls();
  s.Print("HISTORY FILES \n\nEnter the path to your xxxxx.HST files.  ie: \\QXTO\\HSTS\n\n");
  std::string path = ReadTypedLine(ed, false);
  if (path.empty()) path = DefaultHistoryPath(ed);
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  s.Print("\n\n\n");
  for (const auto& row : ed.pf.dos->FilesText(path + "\\*.*")) s.Print(row + "\n");
}

void LoadGpsTrack(Editor& ed) {
  auto& t = ed.track;
  for (;;) {
    std::string name = AskLine(ed, "Which history file to load (ENTER for list, Q to quit)");
    if (name == "Q") return;
    if (name.empty()) {
      ListHistoryFiles(ed);
      continue;
    }
    if (basic::Instr(3, name, ".") == 0) name += ".hst";
    name = basic::UCase(name);
    std::vector<std::string> lines;
    // A missing file has had its mark; an empty one gets the end-of-file mark.
    if (!ReadAllLines(ed, name, lines)) {
      ed.pf.trap.LastError = 0;
      return;
    }
    if (lines.empty()) {
      ed.pf.trap.Raise(pc::err::kInputPastEnd);
      ed.pf.trap.LastError = 0;
      return;
    }
    ShowLine(ed, 41, "Loading track history from " + name, 10);
    // A new track takes the place of the one held.
    t.lat.assign(1, 0.0);
    t.lon.assign(1, 0.0);
    for (const auto& line : lines) {
      if (t.Count() >= Capacities::kTrack) break;
      double lat = 0, lon = 0;
      HistoryPosition(line, lat, lon);
      t.lat.push_back(lat);
      t.lon.push_back(lon);
    }
    t.shown = true;
    ShowLine(ed, 41, "File loading complete.  GPS data is plotted.", 0);
    if (static_cast<int>(lines.size()) > t.Count())
      ShowLine(ed, 43,
               "TRACK FULL: only the first " + std::to_string(t.Count()) + " of " +
                   std::to_string(lines.size()) + " positions were loaded",
               12);
    DrawGpsTrack(ed);
    return;
  }
}

void DrawGpsTrack(Editor& ed) {
  const auto& t = ed.track;
  if (!t.shown) return;
  const auto& v = ed.view;
  // The circles grow when zoomed in.
  const double r = v.Zoom < 2 ? 6 / v.Zoom : 3;
  const double dpd = ed.map.H().DotsPerDegree();
  for (int i = 1; i <= t.Count(); ++i) {
    const double x = (v.ViewCentreLong - t.lon[static_cast<size_t>(i)]) * dpd * v.XPerUnit + kScreenCentreX;
    const double y = (v.ViewCentreLat - t.lat[static_cast<size_t>(i)]) * dpd * v.YPerUnit + kScreenCentreY;
    ed.pf.screen.Circle(x, y, r, 13);
    // Slow replay: the track shows point by point, in the order it was driven.
    if (t.slowReplay) {
      ed.pf.clock->Sleep(0.01);
      ed.pf.Idle();
    }
  }
}

}  // namespace gridly
