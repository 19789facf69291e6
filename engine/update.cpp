// The station update: a decoded StationLine applied to its row with the
// change test, radar alarm, map drawing, history entry and positions-page
// line; and the rough placement of a station near its relay.
#include <cmath>
#include <string>

#include "basic/basic.h"
#include "console/pages.h"
#include "console/pending_receive.h"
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
#include "mapdisplay/pending_receive.h"

namespace qxto {

using basic::Fixed;
using basic::Instr;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::MidAssign;
using basic::RTrim;
using basic::Val;

namespace {

bool OnMapPage(Program& prog) {
  const auto& e = prog.eng;
  return !IsSet(e.DisplaySuppressed) && (Left(e.PageCode, 3) == " MP" || IsSet(e.SecondPage));
}

void ToPage(Program& prog, int page) {
  if (IsSet(prog.eng.SecondPage)) prog.pf.screen.SetPages(page, static_cast<int>(prog.eng.VisiblePage));
}

}  // namespace

void PositionChanged(Program& prog, const std::string& record, double lat, double lon, Single& changed) {
  auto& e = prog.eng;
  changed = 0;
  const std::string& stored = e.StationLine[static_cast<size_t>(e.CurrentStation)];
  double threshold = 0.0007;
  const std::string code = Mid(record, 37, 1);
  if (IsSet(e.PosFilter)) {
    threshold = 0.0001;
    if (code == "_" || code == "W" || code == "\\") changed = -1;
  }
  const StationPos old = ParseStationPos(stored);
  if (std::fabs(old.lat - lat) > threshold || std::fabs(old.lon - lon) > threshold) changed = -1;
  if (!IsSet(changed) && Mid(RTrim(record), 45, 31) != Mid(RTrim(stored), 45, 31)) {
    if (!(code == "_" && !IsSet(e.WxLogOn))) changed = -1;
  }
  if (!IsSet(changed)) return;
  if (Mid(stored, 10, 1) == "A") e.AlarmStation = e.CurrentStation;
  const int mask = static_cast<int>(e.PrintMask);
  const bool print = (mask & 0x40) != 0 || ((mask & 0x20) != 0 && code == "_") ||
                     ((mask & 0x04) != 0 && Mid(stored, 11, 1) == "*");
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
  const std::string relay = Fixed(Mid(line, q, end - q), 9);
  for (int r = 1; r <= e.StationCount; ++r) {
    const std::string& row = e.StationLine[static_cast<size_t>(r)];
    if (Left(row, 9) != relay) continue;
    double radius = 6;
    const int brace = Instr(38, row, "{");
    if (brace > 0) radius = Val(Mid(row, brace + 1, 3)) / 1600;
    const double offset = (prog.rnd.Rnd() - 0.5) * radius / 60;
    const StationPos rp = ParseStationPos(row);
    std::string pos;
    PosText(basic::Sng(rp.lat + offset), basic::Sng(rp.lon + offset), "\\", pos);
    // A relay still at the placeholder position has no place to lend.
    const bool relayPlaced = Mid(row, 19, 7) != "0000.00";
    if (pos.size() == 18 && relayPlaced && e.CurrentStation >= 0) {
      MidAssign(pos, 6, "  ");
      MidAssign(pos, 16, "  ");
      std::string& target = e.StationLine[static_cast<size_t>(e.CurrentStation)];
      target = Fixed(Left(target, 18) + pos + ".vicinity" + Mid(target, 46), 80);
    }
    placed = -1;
    return;
  }
}

void UpdateStation(Program& prog) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  if (e.CurrentStation < 0 || e.CurrentStation > prog.edition.StationCapacity) return;
  const int r = static_cast<int>(e.CurrentStation);
  e.StationReady = 0;
  const std::string record = Fixed(e.WorkLine, 80);
  {
    const std::string pos = Mid(record, 11, 26);
    if (pos.find('%') != std::string::npos || pos.find('&') != std::string::npos) return;
  }
  const StationPos np = ParseStationPos(record);
  PositionChanged(prog, record, np.lat, np.lon, rx.PositionMoved);
  std::string& stored = e.StationLine[static_cast<size_t>(r)];

  if (r != 0) {
    if (rx.RadarRange != 0 && std::fabs(e.OwnLat - np.lat) < rx.RadarRange &&
        std::fabs(e.OwnLon - np.lon) < rx.RadarRange / e.CosCenterLat) {
      if ((!IsSet(rx.RadarOnlyMarked) || Mid(stored, 10, 1) == "R") &&
          (IsSet(e.NewStationFlag) || IsSet(rx.RadarEveryReport))) {
        e.AlarmStation = static_cast<Single>(r);
        MidAssign(stored, 10, "A");
      }
    }
  } else {
    e.OwnLat = basic::Sng(np.lat);
    e.OwnLon = basic::Sng(np.lon);
  }

  bool drawn = false;
  if (OnMapPage(prog)) {
    ToPage(prog, 1);
    if (e.ScreenMode != 2) {
      Single dimmed = 0;
      DrwUnit(prog, 0, r, prog.map.plot.DoFilter, 0, 2, dimmed);
    }
    if (Mid(stored, 10, 1) == "T" && AutoTrackRecentre(prog, np.lat, np.lon)) {
      ChooseMap(prog);
      ShowFieldTop(prog, "   AUTO-TRACK MODE IS ON", 14);
    }
    const auto scratch = static_cast<size_t>(prog.edition.StationCapacity);
    if (scratch < e.StationLine.size()) e.StationLine[scratch] = record;
    DrwUnit(prog, 0, static_cast<int>(scratch), prog.map.plot.DoFilter, 0, 1, rx.PlotShown);
    drawn = true;
    ToPage(prog, static_cast<int>(e.VisiblePage));
  }
  if (IsSet(e.IgnoreFilter) && drawn && !IsSet(rx.PlotShown)) {
    prog.pf.screen.Locate(static_cast<int>(e.TextRows), 2);
    prog.pf.screen.Print("Ignr");
    return;
  }

  // Columns 1-9 and 11 on; the flag column stays.
  std::string& row = e.StationLine[static_cast<size_t>(r)];
  row = Fixed(row, 80);
  MidAssign(row, 1, Left(record, 9));
  if (Mid(record, 10, 1) == "%") {
    MidAssign(row, 11, Mid(record, 11));
  } else {
    MidAssign(row, 11, RTrim(Mid(record, 11)));
  }

  if (IsSet(rx.PositionMoved)) {
    if (e.HistoryCount >= 159) FlushHistory(prog);
    e.HistoryCount += 1;
    const auto h = static_cast<size_t>(e.HistoryCount);
    if (h < e.HistoryBuffer.size()) e.HistoryBuffer[h] = row;
  }

  if (e.PageCode == "POS" || IsSet(e.SecondPage)) {
    ToPage(prog, 0);
    ShowListLine(prog, row, " Pos");
    row = Fixed(row, 80);
    ToPage(prog, static_cast<int>(e.VisiblePage));
  }

  if (!prog.edition.IsMax && (Mid(row, 10, 1) == "W" || IsSet(e.GgaOutAll))) {
    NmeaWaypointOut(prog, r, Mid(row, 10, 1) == "W" ? -1 : 0);
  }
}

}  // namespace qxto
