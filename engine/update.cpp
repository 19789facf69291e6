// The station update: a decoded StationLine applied to its row with the
// change test, radar alarm, map drawing, history entry and positions-page
// line; and the rough placement of a station near its relay.
#include <algorithm>
#include <cmath>
#include <string>

#include "basic/basic.h"
#include "console/pages.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/queries.h"
#include "engine/receive.h"
#include "engine/scheduler.h"
#include "engine/statefile.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/tncrx.h"
#include "engine/transmit.h"
#include "mapdisplay/navigation.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Instr;
using basic::IsSet;
using basic::LeftView;
using basic::MidView;
using basic::MidAssign;
using basic::RTrim;
using basic::Val;

namespace {

bool OnMapPage(Program& prog) {
  const auto& e = prog.eng;
  return !IsSet(e.DisplaySuppressed) && (LeftView(e.PageCode, 3) == " MP" || IsSet(e.SecondPage));
}

void ToPage(Program& prog, int page) {
  if (IsSet(prog.eng.SecondPage)) prog.pf.screen.SetPages(page, static_cast<int>(prog.eng.VisiblePage));
}

// The character in 1-based column `c` of a row, or NUL beyond its end: a
// one-column MID$ compared with a one-character text.
char Column(std::string_view row, size_t c) { return c <= row.size() ? row[c - 1] : '\0'; }

// Columns 45-75 of a row as RTRIM$ leaves them.
std::string_view TrimmedTail(std::string_view row) { return MidView(basic::RTrimView(row), 45, 31); }

}  // namespace

void PositionChanged(Program& prog, const std::string& record, double lat, double lon, Single& changed) {
  auto& e = prog.eng;
  changed = 0;
  const std::string& stored = std::as_const(e.StationLine)[static_cast<size_t>(e.CurrentStation)];
  double threshold = 0.0007;
  const char code = Column(record, 37);
  if (IsSet(e.PosFilter)) {
    threshold = 0.0001;
    if (code == '_' || code == 'W' || code == '\\') changed = -1;
  }
  const StationPos old = ParseStationPos(stored);
  if (std::fabs(old.lat - lat) > threshold || std::fabs(old.lon - lon) > threshold) changed = -1;
  if (!IsSet(changed) && TrimmedTail(record) != TrimmedTail(stored)) {
    if (!(code == '_' && !IsSet(e.WxLogOn))) changed = -1;
  }
  if (!IsSet(changed)) return;
  if (Column(stored, 10) == 'A') e.AlarmStation = e.CurrentStation;
  const int mask = static_cast<int>(e.PrintMask);
  const bool print = (mask & 0x40) != 0 || ((mask & 0x20) != 0 && code == '_') ||
                     ((mask & 0x04) != 0 && Column(stored, 11) == '*');
  if (print && prog.pf.printer) {
    const int err = prog.pf.printer->Print(RTrim(record) + "\r\n");
    if (err != 0) prog.pf.trap.Raise(err);
  }
}

void PlaceInVicinity(Program& prog, const std::string& line, int senderEnd, int headerEnd, Single& placed) {
  auto& e = prog.eng;
  (void)headerEnd;
  if (IsSet(e.VicinityOff)) return;
  placed = 0;
  int q = Instr(senderEnd, line, ",");
  if (q > 0) q += 1;
  if (q == 0) {
    q = 1;
  } else if (q - 1 > senderEnd + 11) {
    q = Instr(senderEnd + 1, line, ">") + 1;
  }
  int end = 0;
  for (int i = q + 3; i <= q + 9 && i <= static_cast<int>(line.size()); ++i) {
    const char c = line[static_cast<size_t>(i - 1)];
    if (c == ',' || c == ':' || c == '*' || c == '/' || c == '>') {
      end = i;
      break;
    }
  }
  if (end == 0) return;
  // The relay's call, blank-padded to the table's nine columns.
  char relay[9];
  const std::string_view call = MidView(line, q, end - q).substr(0, sizeof relay);
  std::fill(std::copy(call.begin(), call.end(), relay), relay + sizeof relay, ' ');
  const int r = e.StationLine.Find(std::string_view(relay, sizeof relay), 1, static_cast<int>(e.StationCount));
  if (r < 0) return;
  {
    const std::string& row = std::as_const(e.StationLine)[static_cast<size_t>(r)];
    double radius = 6;
    const int brace = Instr(38, row, "{");
    if (brace > 0) radius = Val(MidView(row, brace + 1, 3)) / 1600;
    const double offset = (prog.rnd.Rnd() - 0.5) * radius / 60;
    const StationPos rp = ParseStationPos(row);
    std::string& pos = e.rx.PositionText;
    PosText(basic::Sng(rp.lat + offset), basic::Sng(rp.lon + offset), "\\", pos);
    // A relay still at the placeholder position has no place to lend.
    const bool relayPlaced = MidView(row, 19, 7) != "0000.00";
    if (pos.size() == 18 && relayPlaced && e.CurrentStation >= 0) {
      MidAssign(pos, 6, "  ");
      MidAssign(pos, 16, "  ");
      e.StationLine.Edit(static_cast<size_t>(e.CurrentStation), [&](std::string& target) {
        target.resize(80, ' ');
        MidAssign(target, 19, pos);
        MidAssign(target, 37, ".vicinity");
      });
    }
    placed = -1;
    return;
  }
}

namespace {

// Step 4: the radar alarm for another station's report inside the range;
// for the own station, its new position.
void RadarStep(Program& prog, int r, const StationPos& np) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  if (r == 0) {
    e.OwnLat = basic::Sng(np.lat);
    e.OwnLon = basic::Sng(np.lon);
    return;
  }
  if (rx.RadarRange != 0 && std::fabs(e.OwnLat - np.lat) < rx.RadarRange &&
      std::fabs(e.OwnLon - np.lon) < rx.RadarRange / e.CosCenterLat) {
    const std::string& stored = std::as_const(e.StationLine)[static_cast<size_t>(r)];
    if ((!IsSet(rx.RadarOnlyMarked) || Column(stored, 10) == 'R') &&
        (IsSet(e.NewStationFlag) || IsSet(rx.RadarEveryReport))) {
      e.AlarmStation = static_cast<Single>(r);
      e.StationLine.SetMid(static_cast<size_t>(r), 10, "A");
    }
  }
}

// Step 5: on the map, the stored row dimmed at its previous place, the
// auto-track, then the record drawn from the scratch row. True when drawn.
bool DrawOnMap(Program& prog, int r, const std::string& record, const StationPos& np) {
  auto& e = prog.eng;
  if (!OnMapPage(prog)) return false;
  const std::string& stored = std::as_const(e.StationLine)[static_cast<size_t>(r)];
  const auto scratch = static_cast<size_t>(prog.edition.StationCapacity);
  // A row DrwUnit would leave at once (no map range) is not handed to it:
  // with no map loaded that is every station. When nothing is to be drawn
  // at all, the map page is not made active only to go back at once.
  const bool dimStored = e.ScreenMode != 2 && MayShowAtRange(e.MapRange, stored);
  const bool tracked = Column(stored, 10) == 'T';
  const bool drawn = dimStored || tracked || MayShowAtRange(e.MapRange, record);
  if (drawn) ToPage(prog, 1);
  if (dimStored) {
    Single dimmed = 0;
    DrwUnit(prog, 0, r, prog.map.plot.DoFilter, 0, 2, dimmed);
  }
  if (tracked && AutoTrackRecentre(prog, np.lat, np.lon)) {
    ChooseMap(prog);
    ShowFieldTop(prog, "   AUTO-TRACK MODE IS ON", 14);
  }
  if (scratch < e.StationLine.size()) e.StationLine[scratch] = record;
  // The range is read again: the auto-track may have changed it. (When
  // nothing was to be drawn, no track moved it and this test fails again.)
  if (MayShowAtRange(e.MapRange, record)) {
    DrwUnit(prog, 0, static_cast<int>(scratch), prog.map.plot.DoFilter, 0, 1, e.rx.PlotShown);
  } else {
    e.rx.PlotShown = 0;
  }
  ToPage(prog, static_cast<int>(e.VisiblePage));
  return true;
}

// Step 7: columns 1-9 and 11 on; the flag column stays, and a shorter text
// leaves the old tail behind it unless column 10 of the record is "%".
void StoreRecord(Program& prog, int r, const std::string& record) {
  prog.eng.StationLine.Edit(static_cast<size_t>(r), [&](std::string& row) {
    row.resize(80, ' ');
    MidAssign(row, 1, basic::LeftView(record, 9));
    if (Column(record, 10) == '%') {
      MidAssign(row, 11, basic::MidView(record, 11));
    } else {
      MidAssign(row, 11, basic::RTrimView(basic::MidView(record, 11)));
    }
  });
}

// Step 8: a moved station's row into the history buffer.
void KeepHistory(Program& prog, const std::string& row) {
  auto& e = prog.eng;
  if (e.HistoryCount >= 159) FlushHistory(prog);
  e.HistoryCount += 1;
  const auto h = static_cast<size_t>(e.HistoryCount);
  if (h < e.HistoryBuffer.size()) e.HistoryBuffer[h] = row;
}

// Step 9: the row's line on the POS page, the row kept 80 columns wide.
void ShowOnPositionsPage(Program& prog, int r) {
  auto& e = prog.eng;
  ToPage(prog, 0);
  // Shown from the row itself: the list line only reads it.
  const std::string& row = std::as_const(e.StationLine)[static_cast<size_t>(r)];
  // A dozing display shows nothing.
  if (!IsSet(e.DisplaySuppressed)) ShowListLine(prog, row, " Pos");
  if (row.size() != 80) e.StationLine.Edit(static_cast<size_t>(r), [](std::string& text) { text.resize(80, ' '); });
  ToPage(prog, static_cast<int>(e.VisiblePage));
}

}  // namespace

void UpdateStation(Program& prog) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  if (e.CurrentStation < 0 || e.CurrentStation > prog.edition.StationCapacity) return;
  const int r = static_cast<int>(e.CurrentStation);
  e.StationReady = 0;
  std::string& record = rx.UpdateRecord;
  basic::FixedTo(record, e.WorkLine, 80);
  {
    const std::string_view pos = basic::MidView(record, 11, 26);
    if (pos.find('%') != std::string_view::npos || pos.find('&') != std::string_view::npos) return;
  }
  const StationPos np = ParseStationPos(record);
  PositionChanged(prog, record, np.lat, np.lon, rx.PositionMoved);
  RadarStep(prog, r, np);
  const bool drawn = DrawOnMap(prog, r, record, np);
  if (IsSet(e.IgnoreFilter) && drawn && !IsSet(rx.PlotShown)) {
    prog.pf.screen.Locate(static_cast<int>(e.TextRows), 2);
    prog.pf.screen.Print("Ignr");
    return;
  }
  StoreRecord(prog, r, record);
  const std::string& row = std::as_const(e.StationLine)[static_cast<size_t>(r)];
  if (IsSet(rx.PositionMoved)) KeepHistory(prog, row);
  if (e.PageCode == "POS" || IsSet(e.SecondPage)) ShowOnPositionsPage(prog, r);
  if (!prog.edition.IsMax && (Column(row, 10) == 'W' || IsSet(e.GgaOutAll))) {
    NmeaWaypointOut(prog, r, Column(row, 10) == 'W' ? -1 : 0);
  }
}

}  // namespace qxto
