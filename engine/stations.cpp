// The station table: look-up, append, delete, the hourly roll-over of the
// heard counts, and the parsing of a row's position and extension.
#include "engine/stations.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/morse.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Fixed;
using basic::Mid;
using basic::Single;
using basic::Val;

namespace {

template <typename T>
bool HasRow(const T& v, int row) {
  return row >= 0 && row < static_cast<int>(v.size());
}

// Every program-wide row number that names a station row. `remap` returns
// the row's new number, or -1 when the row is gone.
template <typename Remap>
void FollowRows(Program& prog, Remap remap) {
  Engine& e = prog.eng;
  auto follow = [&](Single& ref) {
    if (ref < 1) return;  // none, or the own station, which never moves
    ref = static_cast<Single>(remap(static_cast<int>(ref)));
  };
  follow(e.HookedStation);
  follow(e.WxWatchRow);
  follow(e.LinkTo);
  follow(e.LinkFrom);
  follow(e.AlarmStation);
  follow(e.LastAlarmed);
  follow(e.PendingRow);
  follow(e.DecodedRow);
  if (e.NmeaLine2Row >= 1) {
    follow(e.NmeaLine2Row);
    // The own fix waiting for that row must not land on another station.
    if (e.NmeaLine2Row < 0) e.OwnFixPending = 0;
  }
  // The step keys' row is a search position too: when its station goes,
  // the next step lands on the station that followed it.
  if (prog.con.StepRow >= 1) {
    const int r = remap(static_cast<int>(prog.con.StepRow));
    prog.con.StepRow = static_cast<Single>(r < 0 ? static_cast<int>(prog.con.StepRow) - 1 : r);
  }
  // The object cycle is a search position, 0 meaning off: keep it running.
  if (e.ObjectCycleRow >= 1) {
    int r = remap(static_cast<int>(e.ObjectCycleRow));
    if (r < 0) r = std::max(1, static_cast<int>(e.ObjectCycleRow) - 1);
    e.ObjectCycleRow = static_cast<Single>(r);
  }
}

// Deletes row `row` (1..StationCount) with all its records. A caller that
// writes a new station into the last row at once says so (`lastRewritten`).
void DeleteRow(Program& prog, int row, bool lastRewritten = false) {
  Engine& e = prog.eng;
  int count = static_cast<int>(e.StationCount);
  if (row < 1 || row > count) return;
  e.StationCount = static_cast<Single>(count - 1);
  e.StationLine.DropRow(row, count - 1, lastRewritten);
  FollowRows(prog, [row](int ref) { return ref == row ? -1 : (ref > row ? ref - 1 : ref); });
}

// Moves row 1 with all its records to row `last`; rows 2..last move down.
void MoveFirstRowToEnd(Program& prog, int last) {
  if (last < 2) return;
  prog.eng.StationLine.MoveFirstRowTo(last);
  FollowRows(prog, [last](int ref) { return ref == 1 ? last : (ref <= last ? ref - 1 : ref); });
}


void ShowFullNotice(Program& prog) {
  Engine& e = prog.eng;
  pc::Screen& scr = prog.pf.screen;
  int rowHeight = static_cast<int>(e.RowHeight);
  int first = prog.edition.IsMax ? static_cast<int>(e.TextRows) - 3 : static_cast<int>(e.TextRows) - 5;
  int lines = prog.edition.IsMax ? 1 : 2;
  if (first < 1) first = 1;
  scr.Color(14);
  scr.Locate(first, 2);
  if (prog.edition.IsMax) {
    scr.Print("Arrays full.  Beginning to overwrite old stns.  Use QXTOmax.EXE for more room.");
  } else {
    scr.Print("QXTOdos arrays full (100).  Will now overwrite old stns.  Use QXTOmax.EXE for");
    scr.Locate(first + 1, 2);
    scr.Print(" more (300), and better routine 24/7 monitoring.  Use  QXTOdos for DF and NTS.");
  }
  int top = (first - 1) * rowHeight - 2;
  int bottom = (first - 1 + lines) * rowHeight + 1;
  scr.Box(0, std::max(0, top), 639, bottom, 14);
}

}  // namespace

void SwapStationRows(Program& prog, int a, int b) {
  Engine& e = prog.eng;
  if (a == b || !HasRow(e.StationLine, a) || !HasRow(e.StationLine, b)) return;
  // Every per-row record is attached to the table and moves along.
  e.StationLine.SwapRows(a, b);
}

void RemapRowReferences(Program& prog, const std::function<int(int)>& remap) { FollowRows(prog, remap); }

// A new row's records, written over what the row held.
void InitialiseRow(Program& prog, int row, const std::string& call9) {
  Engine& e = prog.eng;
  const int width = prog.edition.HeardPathWidth;
  if (HasRow(e.StationLine, row)) {
    e.StationLine.Edit(static_cast<size_t>(row),
                       [&](std::string& line) { WriteNewStationLine(line, call9, e.UtcStamp); });
  }
  if (HasRow(e.HeardPath, row)) {
    std::string& path = e.HeardPath[static_cast<size_t>(row)];
    if (prog.edition.IsMax) {
      // The call always stands in columns 3-11, so that switching the
      // aliases on later still finds it; the alias follows while they are on.
      path.assign(2, ' ');
      path.append(std::string_view(call9).substr(0, 9));
      path.resize(11, ' ');
      path += ' ';
      if (basic::IsSet(prog.max.AliasesOn) && prog.max.LookupAlias) path += prog.max.LookupAlias(prog, call9);
      path.resize(static_cast<size_t>(std::max(width, 0)), ' ');
    } else {
      path.assign(static_cast<size_t>(std::max(width, 0)), ' ');
    }
  }
  if (HasRow(e.HeardHistory, row)) e.HeardHistory[static_cast<size_t>(row)].assign(kHeardHistoryWidth, ' ');
  if (HasRow(e.StationNextSend, row)) e.StationNextSend[static_cast<size_t>(row)] = 0;
  if (HasRow(e.StationSendCount, row)) e.StationSendCount[static_cast<size_t>(row)] = 8;
}

void WriteNewStationLine(std::string& line, std::string_view call9, std::string_view utcStamp) {
  static_assert(kStationLineWidth >= 37, "the new row's columns fit the row");
  // Written over a blank row: the call (9), " @", the heard time (7) and
  // the placeholder position.
  basic::FixedTo(line, {}, kStationLineWidth);
  basic::MidAssign(line, 1, call9.substr(0, 9));
  basic::MidAssign(line, 10, " @");
  basic::MidAssign(line, 12, utcStamp.substr(0, 7));
  basic::MidAssign(line, 19, "0000.00N/00000.00W/");
}

std::string NewStationLine(const std::string& call9, const std::string& utcStamp) {
  std::string line;
  WriteNewStationLine(line, call9, utcStamp);
  return line;
}

void FindStation(Program& prog, const std::string& call9) {
  Engine& e = prog.eng;
  e.CurrentStation = static_cast<Single>(e.StationLine.Find(call9, 0, static_cast<int>(e.StationCount)));
}

void AddStation(Program& prog, const std::string& call9) {
  Engine& e = prog.eng;
  const int capacity = static_cast<int>(prog.edition.StationCapacity);
  e.NewStationFlag = -1;
  e.StationCount += 1;
  if (e.StationCount >= capacity) {
    e.StationCount = static_cast<Single>(capacity);
    // KillStation(999): row 1 goes without a question; the new station
    // takes the last row below.
    DeleteRow(prog, 1, true);
    // A flagged or recently heard station next in line keeps its place: it
    // moves, with all its records, behind the others, and the new station
    // comes after it.
    if (e.StationCount >= 2 && HasRow(e.StationLine, 1)) {
      const std::string& next = std::as_const(e.StationLine)[1];
      Single age = 0;
      AgeHours(prog, Mid(next, col::Type, 8), age);
      bool flagged = Mid(next, col::Flag, 1) != " " && !Mid(next, col::Flag, 1).empty();
      if (flagged || age < 1.4f) MoveFirstRowToEnd(prog, static_cast<int>(e.StationCount) - 1);
    }
    if (e.DigiPathLimit > 22 && e.DigiPathLimit < 41) e.DigiPathLimit = e.DigiPathLimit * 0.97f;
    if (!basic::IsSet(e.DisplaySuppressed) && !basic::IsSet(e.FullNoticeShown)) {
      ShowFullNotice(prog);
      e.FullNoticeShown = -1;
    }
  } else {
    SendMorse(prog, "N");
  }
  int row = static_cast<int>(e.StationCount);
  e.CurrentStation = static_cast<Single>(row);
  InitialiseRow(prog, row, call9);
}

void KillStation(Program& prog, int row) {
  Engine& e = prog.eng;
  bool ask = true;
  if (row == 999) {
    row = 1;
    ask = false;
  }
  if (row < 1 || row > static_cast<int>(e.StationCount) || !HasRow(e.StationLine, row)) return;
  if (ask && Mid(e.StationLine[row], col::Type, 1) == "+") {
    std::string answer = AskKey(prog, "KILL from everyone elses screen too (Y/N) [N]");
    if (answer == "Y") {
      e.StationLine.SetMid(static_cast<size_t>(row), col::Type, "_");
      if (HasRow(e.StationSendCount, row)) e.StationSendCount[row] = 8;
      if (HasRow(e.StationNextSend, row)) e.StationNextSend[row] = static_cast<Single>(prog.pf.clock->Timer());
      return;
    }
  }
  DeleteRow(prog, row);
}

void PeriodicTick(Program& prog) {
  Engine& e = prog.eng;
  if (e.DigiPathLimit > 20 && e.DigiPathLimit < 39) e.DigiPathLimit += 1;
  e.TncIdCount = 0;

  int hour = e.LocalStamp.size() >= 4 ? static_cast<int>(Val(Mid(e.LocalStamp, 3, 2)))
                                      : prog.pf.clock->Now().hour;
  if (hour < 0 || hour > 23) hour = 0;
  if (!e.HeardHistory.empty()) {
    e.HeardHistory[0] = Fixed(basic::Chr(hour + 32) + e.HeardHistory[0], kHeardHistoryWidth);
    int last = std::min(static_cast<int>(prog.edition.StationCapacity) + 2,
                        static_cast<int>(e.HeardHistory.size()) - 1);
    for (int r = 1; r <= last; ++r) e.HeardHistory[r] = Fixed(" " + e.HeardHistory[r], kHeardHistoryWidth);
  }

  if (basic::IsSet(e.DfBeamTime) && TimerAge(prog.pf.clock->Timer(), e.DfBeamTime) > 7200 &&
      !e.StationLine.empty()) {
    e.StationLine[0] = Fixed(Fixed(e.StationLine[0], col::Ext - 1) + "Beam heading canceled after 2 hours",
                             kStationLineWidth);
    e.DfBeamTime = 0;
  }

  MapDisplay& m = prog.map;
  const int msgs = static_cast<int>(prog.edition.MsgCapacity);
  auto tickLine = [&](int i) {
    return HasRow(m.TrafficList, i) && Mid(m.TrafficList[i], 6, 1) == "*";
  };
  int index = static_cast<int>(m.TrafficIndex);
  if (index > 0) {
    if (!(tickLine(index) && tickLine(index - 1))) index += 1;
  } else {
    index = 1;
  }
  if (index > msgs) index = 1;
  m.TrafficIndex = static_cast<Single>(index);
  if (HasRow(m.TrafficList, index)) {
    pc::DateTime now = prog.pf.clock->Now();
    m.TrafficList[index] = Fixed("TIME * TICK:" + pc::DateText(now) + " " + pc::TimeText(now), 80);
  }
}

namespace {

// True when the eight characters at `at` are digits wherever `checked` is
// not NUL. The eight are tested at once, as every row and every drawing
// reads a position: XOR with '0' leaves 0-9 in a digit's byte, and adding
// 0x76 to each byte then sets its top bit exactly when it was 10 or more (a
// byte whose top bit is already set fails on its own, so a carry out of it
// cannot hide anything).
bool DigitsAt(const char* at, const char (&checked)[9]) {
  uint64_t text, mask;
  std::memcpy(&text, at, 8);
  std::memcpy(&mask, checked, 8);
  const uint64_t x = (text ^ 0x3030303030303030ull) & mask;
  return ((x | (x + 0x7676767676767676ull)) & 0x8080808080808080ull) == 0;
}

// True when columns 19-25 and 28-35 hold the stored form "DDMM.mm" and
// "DDDMM.mm" in plain digits, as nearly every row does.
bool PlainPositionDigits(const std::string& line) {
  // Columns 19-22 and 24-25; 28-32 and 34-35.
  static constexpr char kLat[9] = "\xff\xff\xff\xff\0\xff\xff", kLon[9] = "\xff\xff\xff\xff\xff\0\xff\xff";
  return line.size() >= 35 && line[22] == '.' && line[32] == '.' && DigitsAt(line.data() + 18, kLat) &&
         DigitsAt(line.data() + 27, kLon);
}

}  // namespace

StationPos ParseStationPos(const std::string& line) {
  // Read in place: every station update parses two rows, and every drawing one.
  auto column = [&](size_t c) { return c <= line.size() ? line[c - 1] : ' '; };
  StationPos p;
  p.type = column(col::Type);
  p.symbol.assign(1, column(col::Table));
  p.symbol += column(col::Code);
  double latDegrees, latTens, latMinutes, lonDegrees, lonTens, lonMinutes;
  if (PlainPositionDigits(line)) {
    // The digits read directly give the very doubles Val gives for these
    // fields ("48" is 48, "7.38" is 738 / 100).
    auto d = [&](size_t c) { return line[c - 1] - '0'; };
    latDegrees = d(19) * 10 + d(20);
    latTens = d(21);
    latMinutes = (d(22) * 100 + d(24) * 10 + d(25)) / 1e2;
    lonDegrees = d(28) * 100 + d(29) * 10 + d(30);
    lonTens = d(31);
    lonMinutes = (d(32) * 100 + d(34) * 10 + d(35)) / 1e2;
  } else {
    auto number = [&](int start, int length) { return Val(basic::MidView(line, start, length)); };
    latDegrees = number(19, 2);
    latTens = number(21, 1);
    latMinutes = number(22, 4);
    lonDegrees = number(28, 3);
    lonTens = number(31, 1);
    lonMinutes = number(32, 4);
  }
  p.lat = latDegrees + (latTens * 10 + latMinutes) / 60;
  if (column(26) == 'S' || column(26) == 's') p.lat = -p.lat;
  p.lon = lonDegrees + (lonTens * 10 + lonMinutes) / 60;
  if (column(36) == 'E' || column(36) == 'e') p.lon = -p.lon;
  return p;
}

StationExtension ParseExtension(Program& prog, const std::string& line, const std::string& symbol) {
  StationExtension x;
  std::string name = Mid(line, 38, 3);
  std::string sep = Mid(line, 41, 1);
  if (name.size() == 3 && basic::Instr("PHG/DFS/Rng/WAR", name) > 0) {
    x.phgText = Fixed(Mid(line, 38, 7), 7);
  } else if (sep.size() == 1 && basic::Instr("/@1", sep) > 0) {
    x.phgText = basic::IsSet(prog.eng.WarMode) ? "PHG2210" : "PHG3020";
    x.courseText = Fixed(Mid(line, 38, 3), 3);
    x.speedText = Mid(line, 45, 1) == "g" ? Fixed(Mid(line, 46, 3), 3) : Fixed(Mid(line, 42, 3), 3);
    x.course = basic::Instr(x.courseText, "%") > 0 ? 0 : static_cast<Single>(Val(x.courseText));
    x.speed = basic::Instr(x.speedText, "%") > 0 ? 0 : static_cast<Single>(Val(x.speedText));
    if (sep == "1") x.speed += 1000;
  } else {
    x.commentColumn = 38;
  }
  if (Mid(symbol, 2, 1) == "\\" && basic::RTrim(line).size() > 51) {
    x.bearingText = Mid(line, 46, 3);
    x.nrqText = Mid(line, 50, 3);
  }
  if (x.course == 0) x.courseText = "000";
  if (x.speed == 0) x.speedText = "000";
  return x;
}

}  // namespace qxto
