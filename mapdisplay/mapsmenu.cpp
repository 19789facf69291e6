#include "mapdisplay/mapsmenu.h"

#include <algorithm>
#include <vector>

#include "console/controls.h"
#include "console/dfplots.h"
#include "console/lookups.h"
#include "console/sortbytime.h"
#include "engine/compressed.h"
#include "engine/config.h"
#include "engine/dispatch.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/filename.h"
#include "mapdisplay/grids.h"
#include "mapdisplay/navigation.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/rangerings.h"
#include "mapdisplay/texts.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::Single;

namespace {

constexpr int kFile = 3;
constexpr int kMaxMile = 900;

// The page a directory listing or a road list is shown on: a text page,
// so the map keys do not act on the map under it.
void OpenListing(Program& prog, const std::string& title) {
  RestoreScreen(prog);
  prog.eng.PageCode = "DIR";
  if (!title.empty()) prog.pf.screen.Print(title);
}


// The arrows move the centre by a thirtieth of the range east-west and a
// sixtieth north-south, kept on the globe.
void ArrowMove(Program& prog, char scan) {
  Engine& e = prog.eng;
  int dx = 0, dy = 0;
  if (scan == 'M') dx = -1;  // right: east (longitude positive west)
  if (scan == 'K') dx = 1;
  if (scan == 'H') dy = 1;
  if (scan == 'P') dy = -1;
  e.MapCenterLon += static_cast<Single>(dx) * e.MapRange / 30;
  e.MapCenterLat += e.MapRange * static_cast<Single>(dy) / 60;
  KeepCentreOnGlobe(prog);
}

void LockSlot(Program& prog) {
  MapDisplay& m = prog.map;
  int colour = 15;
  if (m.LockedSlot != -1) {
    m.LockedSlot = -1;
    colour = 0;
  } else {
    m.LockedSlot = m.CurrentSlot;
  }
  prog.pf.screen.Box(1, 1, 639, ScreenPixel(336 * prog.eng.MapYFactor), colour);
}

void MapConfigMenu(Program& prog, int& option) {
  Engine& e = prog.eng;
  const std::string a = AskKey(prog, "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, Save");
  if (a == "B") {
    if (e.ScreenMode <= 2) return;
    AskNumber(prog, e.MapBackColor, "BACKground Color");
    AskNumber(prog, e.MapForeColor, "Forground");
    prog.pf.screen.Color(static_cast<int>(e.MapForeColor), static_cast<int>(e.MapBackColor));
  } else if (a == "C") {
    std::string prompt = " Enter MAPLIST extension (USA,EAS,WES,MID,CEN,SE,NW,etc)";
    const std::string ext = ListExtension(AskText(prog, e.MapListExt, prompt, false));
    if (!ext.empty() && ext.size() <= 3) e.MapListExt = ext;
    option = 9;
  } else if (a == "S") {
    option = 8;
  } else if (a == "D") {
    OpenListing(prog, "MAP DISTRO's LOADED:");
    ListFiles(prog, "MAPS\\*.TXT", 5);
  } else if (a == "L") {
    OpenListing(prog, "");
    ListFiles(prog, "MAPLISTS\\*.*", 1);
  }
}

void ShowMenu(Program& prog, int& option) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  const std::string a = AskKey(prog, "SHOW:  Alternate(Map under this one),  Calls,  Format(compressed), MapOverlaps");
  if (a == "C") {
    DXall(prog);
  } else if (a == "M") {
    e.ShowBorders = -1;
    m.FillBorders = -1;
    option = 6;
  } else if (a == "A") {
    m.RedrawMode = 99;
    option = 7;
  } else if (a == "F") {
    std::string position;
    CursorTo(prog, position);
    std::string body;
    EncodeCompressed(prog, basic::Space(18) + position + "$", body);
    ShowFieldR4(prog, Mid(body, 2, 8), 11);
  }
}

// The DF plots: the fade plot (QXTOdos), or DFS reports of one kind drawn
// with the map.
void DfPlotsMenu(Program& prog, int& option) {
  MapDisplay& m = prog.map;
  const bool isMax = prog.edition.IsMax;
  const std::string a = AskKey(prog, isMax ? "DF PLOTS:   Omni, Heard, Notheard" : "DF PLOTS:  Fadeplot, Omni, Heard, Notheard");
  if (a.empty()) return;
  if (a == "F" && !isMax) {
    PlotFadeBisectors(prog);
    return;
  }
  if (a == "H") m.DfsPlotKind = 1;
  if (a == "N") m.DfsPlotKind = 0;
  m.DfsPlotOn = -1;
  m.RedrawMode = 1;
  option = 1;
}

// A station plot mode drawn over the map as it is.
void PlotModeRedraw(Program& prog, Single mode, int& option) {
  MapDisplay& m = prog.map;
  m.plot.PlotMode = mode;
  m.DfsPlotOn = 0;
  m.RedrawMode = 1;
  option = 1;
}

void PlotsMenu(Program& prog, int& option) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  const bool isMax = prog.edition.IsMax;
  m.DfsPlotKind = -1;
  const std::string a =
      AskKey(prog, isMax ? "PLOTS:  Borders, DF>, GdSQ, FixedPHG, Hops, PHG, RngRngs, Traffic, Users"
                         : "PLOTS:  Borders, CAPgrids, DF>, Gd-sq, FixedPHG, PwrHtGn, RngRngs, Traffic");
  if (a == "B") {
    e.ShowBorders = -1;
    m.FillBorders = 0;
    e.LabelZoom = e.MapRange / 2;
    option = 6;
  } else if (a == "C" && !isMax) {
    const std::string mode = AskKey(prog, "Automatic, Enable, Disable");
    e.CapGridMode = mode.size() == 1 ? static_cast<Single>(basic::Instr("AED", mode) - 1) : -1;
    if (e.CapGridMode != 2) {
      Single range = 64;
      DrawCapGrid(prog, range);
    } else {
      option = 1;
    }
  } else if (a == "D") {
    DfPlotsMenu(prog, option);
  } else if (a == "G") {
    std::string locator;
    GridSquare(prog, m.proj.CursorLon, m.proj.CursorLat, locator, 1);
  } else if (a == "R") {
    Single distance = 0;
    RR(prog, 1, distance);
  } else if (a == "F") {
    PlotModeRedraw(prog, -1, option);
  } else if (a == "P") {
    PlotModeRedraw(prog, 99, option);
  } else if (a == "T") {
    option = 10;
  } else if ((a == "H" || a == "U") && isMax) {
    if (prog.max.AlohaRangeValue == 0 && prog.max.AlohaRange) prog.max.AlohaRange(prog);
    SortByTime(prog, kSortByHeight);  // the network plots: by the PHG height
    PlotModeRedraw(prog, a == "H" ? 98 : 97, option);
  }
}

// One record of the mile-marker file: road key, mile, latitude, longitude
// (positive west). False at the end of the file or of a broken record.
struct MileRecord {
  std::string key;
  double mile = 0, lat = 0, lon = 0;
};

bool ReadMileRecord(pc::Dos& dos, MileRecord& r) {
  if (dos.Eof(kFile) || !dos.InputItem(kFile, r.key)) return false;
  for (double* v : {&r.mile, &r.lat, &r.lon})
    if (dos.Eof(kFile) || !dos.InputNumber(kFile, *v)) return false;
  return true;
}

// The records of one road in ascending mile; a record of a mile already
// reached is passed over, so no two points share a mile.
std::vector<MileRecord> ReadRoad(pc::Dos& dos, const MileRecord& first, const std::string& key) {
  std::vector<MileRecord> road{first};
  MileRecord r;
  while (ReadMileRecord(dos, r) && r.key == key)
    if (r.mile > road.back().mile) road.push_back(r);
  return road;
}

// A marker every `step` miles from 0 to the road's last record, placed
// between the two records around it (before the first: along the first
// two).
void DrawMileMarkers(Program& prog, const std::vector<MileRecord>& road, double step) {
  if (road.size() < 2) return;
  const Engine& e = prog.eng;
  pc::Screen& s = prog.pf.screen;
  const double radius = std::max(175.0 / e.MapRange, 6.0);
  size_t next = 1;
  for (double mile = 0; mile <= kMaxMile; mile += step) {
    while (next < road.size() && mile > road[next].mile) ++next;
    if (next == road.size()) break;
    const MileRecord& a = road[next - 1];
    const MileRecord& b = road[next];
    const double t = (mile - a.mile) / (b.mile - a.mile);
    Single x = 0, y = 0, colour = 7;
    Xval(prog, static_cast<Single>(a.lon + t * (b.lon - a.lon)), x);
    Yval(prog, static_cast<Single>(a.lat + t * (b.lat - a.lat)), y);
    s.Circle(x, y, radius, 15);
    std::string text = basic::Trim(basic::Str(static_cast<Single>(mile)));
    dolabels(prog, x, y, text, 0, colour);
  }
}

// The overlay files by menu letter: name (ext: the map-list extension),
// label limit and whether the positions draw their PHG circles.
struct OverlayFile {
  char letter;
  const char* name;
  bool withExt;
  Single labelLimit;
  bool fixedPhg;
};
constexpr OverlayFile kOverlays[] = {
    {'A', "ATV", false, 256, true},      {'C', "CRASHES.", true, 128, false}, {'D', "DIGIS", false, 256, true},
    {'G', "GATES", false, 512, false},   {'H', "HOPS", false, 1024, true},    {'N', "NWSPOSNS", false, 128, false},
    {'R', "RSHACKS.", true, 128, false}, {'S', "STORES", false, 128, false},  {'V', "VOICE.", true, 128, false},
    {'W', "NWR.", true, 128, false},     {'Z', "ZIPCODES.", true, 128, false},
};

// MAPS-Overlays-Other: the file name asked, after a list of the POS folder.
std::string AskOtherOverlay(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  if (basic::IsSet(e.SecondPage)) {
    RestoreScreen(prog);
    ListFiles(prog, "POS\\*.*", 1);
  } else {
    ShowFieldBottom(prog, "Do FILES-DOS then DIR POS for list", 14);
  }
  std::string prompt = "Enter Other filename";
  m.OtherOverlayName = AskText(prog, m.OtherOverlayName, prompt, false);
  return m.OtherOverlayName;
}

// One overlay line with "!" as a station row: the name, ten blanks, then
// from column 11 "*", the time stamp and the text after "!". The name keeps
// to the call columns, so the flag column stays blank.
std::string OverlayRow(const Engine& e, const std::string& line, int bang) {
  const std::string row =
      basic::Fixed(Left(line, bang - 1), 9) + " *" + e.UtcStamp + Mid(line, bang + 1);
  return basic::Fixed(NoControlChars(row), kStationLineWidth);
}

// Draws the overlay file open on file 3; `keep` adds each position drawn on
// the map to the station table while it has room.
void DrawOverlayFile(Program& prog, bool keep) {
  Engine& e = prog.eng;
  pc::Dos& dos = *prog.pf.dos;
  const int capacity = static_cast<int>(prog.edition.StationCapacity);
  std::string line;
  while (!dos.Eof(kFile) && dos.LineInput(kFile, line)) {
    if (Left(line, 1) == "*") {
      ShowPrompt(prog, "", line);
      continue;
    }
    const int bang = basic::Instr(line, "!");
    if (bang == 0) continue;
    const int row = static_cast<int>(e.StationCount) + 1;
    if (row >= static_cast<int>(e.StationLine.size())) break;
    const std::string record = OverlayRow(e, line, bang);
    // The row is set up as a new station's, whatever a row there held.
    InitialiseRow(prog, row, Left(record, 9));
    e.StationLine[static_cast<size_t>(row)] = record;
    Single shown = 0;
    DrwUnit(prog, 0, row, "", 0, 0, shown);
    if (keep && basic::IsSet(shown) && row < capacity) e.StationCount = static_cast<Single>(row);
  }
}

}  // namespace

void MapsMenu(Program& prog, std::string& key, int& option) {
  option = 0;
  const std::string a =
      AskKey(prog, prog.edition.IsMax ? "MAP: Config, Features, Lock, Mrkrs, Ovrlays, Plots, Show, Up,Dn,Home, <^>"
                                      : "MAPS:  Config, Features, Lock, Mrkrs, Overlays, Plots, Show, Up,Dn,Home, <^>");
  key = basic::Right(a, 1);
  if (a.empty()) return;
  if (static_cast<unsigned char>(a[0]) < ' ') {
    option = 1;
    ArrowMove(prog, a.back());
    return;
  }
  switch (a[0]) {
    case 'D': key = "Q"; option = 4; break;
    case 'U': key = "I"; option = 4; break;
    case 'H': key = "G"; option = 4; break;
    case 'F': FeaturesMenu(prog, option); break;
    case 'L': LockSlot(prog); break;
    case 'C': MapConfigMenu(prog, option); break;
    case 'M': MileMarkers(prog); break;
    case 'O': OverlaysMenu(prog); break;
    case 'S': ShowMenu(prog, option); break;
    case 'P': PlotsMenu(prog, option); break;
    default: break;
  }
}

void OverlaysMenu(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  pc::Dos& dos = *prog.pf.dos;
  const bool isMax = prog.edition.IsMax;
  const std::string a = AskKey(prog, "ATV, Crashes, Digis, Gates, Hops, NWS, Other, RShcks, Stores, Voice, WX, Zips");
  e.FileName.clear();
  // The operator's label and plot settings come back after the overlay.
  const Single callsOn = m.plot.CallsOn, plotMode = m.plot.PlotMode;
  Single limit = 128;
  if (a == "O") {
    e.FileName = AskOtherOverlay(prog);
  } else {
    for (const OverlayFile& f : kOverlays) {
      if (a.size() != 1 || a[0] != f.letter) continue;
      if (f.letter == 'H' && isMax && e.MapRange < 500) {
        ShowFieldTop(prog, "Zoom map to whole USA first", 14);
        return;
      }
      e.FileName = std::string(f.name) + (f.withExt ? e.MapListExt : "");
      limit = f.labelLimit;
      if (f.fixedPhg) m.plot.PlotMode = f.letter == 'D' && isMax ? 99 : -1;
    }
  }
  if (e.FileName.empty()) return;

  if (basic::IsSet(e.SecondPage)) {
    prog.pf.screen.SetPages(1, 1);
    e.VisiblePage = 1;
  }
  CompleteFileName(prog, "POS", "POS");
  const bool opened = dos.Open(kFile, e.FileName, pc::FileMode::Input);
  const std::string keep = AskKey(prog, "[A] Add to p-list or Onetime-Overlay [O]");
  if (e.MapRange > limit) m.plot.CallsOn = 0;
  if (opened) {
    DrawOverlayFile(prog, keep == "A");
    dos.Close(kFile);
  }
  m.plot.PlotMode = plotMode;
  m.plot.CallsOn = callsOn;
}

void MileMarkers(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  pc::Dos& dos = *prog.pf.dos;
  std::string prompt = "State-Interstate (SSNN) or (SS?)";
  m.MileMarkerKey = AskText(prog, m.MileMarkerKey, prompt, false);
  const std::string k = m.MileMarkerKey;
  if (k.empty()) return;
  const bool listing = k.back() == '?';
  if (!dos.Open(kFile, "SYSTEM\\MM-DATA.DAT", pc::FileMode::Input)) return;
  std::string header;
  dos.LineInput(kFile, header);
  double step = 2;
  if (e.MapRange > 2) step = 5;
  if (e.MapRange > 16) step = 10;
  if (e.MapRange > 32) step = 20;

  pc::Screen& s = prog.pf.screen;
  constexpr int kEntryWidth = 16;  // five entries to a row of the road list
  int row = 4, column = 1;
  if (listing) OpenListing(prog, " MILE MARKERS of " + Left(k, 2));
  MileRecord r;
  while (ReadMileRecord(dos, r) && r.key != "END") {
    if (listing) {
      if (Left(r.key, 2) != Left(k, 2) || row > e.TextRows - 3) continue;
      s.Locate(row, column);
      s.Print(basic::Fixed(r.key + basic::Str(static_cast<Single>(r.mile)), kEntryWidth - 1));
      column += kEntryWidth;
      if (column > 80 - kEntryWidth + 1) {
        column = 1;
        ++row;
      }
    } else if (r.key == k) {
      DrawMileMarkers(prog, ReadRoad(dos, r, k), step);
      break;
    }
  }
  dos.Close(kFile);
}

void LabelFormatMenu(Program& prog) {
  Engine& e = prog.eng;
  Plotter& pl = prog.map.plot;
  const std::string a = AskKey(prog, "CALLSIGN FORMATS:  Callsigns, Baro, Temps, Winds, Spd/alt, None");
  pl.CallsOn = -1;
  if (a == "C") e.LabelStyle = 0;
  if (a == "W") e.LabelStyle = 1;
  if (a == "T") e.LabelStyle = 9;
  if (a == "B") e.LabelStyle = 8;
  if (a == "S") e.LabelStyle = 3;
  if (a == "N") {
    pl.CallsOn = 0;
    if (prog.edition.IsMax) e.LabelStyle = 0;
  }
}

}  // namespace qxto
