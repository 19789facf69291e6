/*
 * Keeps recent messages in a ring of 80-column lines and shows, prints or plots them from there.
 * CaptureTraffic writes a line as sender ">" addressee in columns 1-11, an alert letter in 12 and
 * the text from 13, and the other functions find their data by those columns. TrafficIndex marks
 * the newest line, so page and alerts start one past it and run oldest first. Alerts still in
 * force are matched by zone name against the map labels of the current draw slot. The last two
 * functions build object lines and enter their names in the station table.
 */
#include "mapdisplay/traffic.h"

#include <algorithm>
#include <cmath>

#include "console/commafield.h"
#include "console/objecteditor.h"
#include "console/ownentries.h"
#include "console/pages.h"
#include "console/textpages.h"
#include "engine/dispatch.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::RTrim;
using basic::Single;

namespace {

// Each alert letter followed by the colour of its zones.
constexpr const char* kAlertColours = "!04?06+02*05=01-00";
constexpr int kPrintTraffic = 16;  // PrintMask bit of captured traffic
constexpr int kZoneFields = 7;     // comma fields of an alert line searched for zones
// An alert day this far from today lies in the next or the last month.
constexpr int kMonthTurnDays = 15;

// Slot 0 is not used, so the highest index is the list size less one. An empty list gives -1, and
// loops from 1 then do nothing.
int Msgs(const Program& prog) {
  return std::min(static_cast<int>(prog.edition.MsgCapacity), static_cast<int>(prog.map.TrafficList.size()) - 1);
}

// The list index after `i`, wrapping to 1.
int NextIndex(int i, int msgs) { return i + 1 > msgs || i < 0 ? 1 : i + 1; }

// The lines oldest first: from the one after TrafficIndex round to it.
template <typename F>
void ForEachOldestFirst(const Program& prog, F&& each) {
  const int msgs = Msgs(prog);
  int j = static_cast<int>(prog.map.TrafficIndex);
  for (int k = 1; k <= msgs; ++k) {
    j = NextIndex(j, msgs);
    each(k, prog.map.TrafficList[static_cast<size_t>(j)]);
  }
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The word must be exactly five characters, so the short ones count with their trailing blank:
// "WARN " gives "!", "WARN" would give ":". The ":" marks an ordinary message, which PlotNwsAlerts
// passes over.
char AlertLetter(const std::string& word5) {
  static const struct {
    const char* word;
    char letter;
  } kAlerts[] = {{"WARN ", '!'}, {"WATCH", '?'}, {"ADVIS", '+'}, {"DRILL", '*'}, {"CANCL", '-'}, {"TEST ", '='}};
  for (const auto& a : kAlerts)
    if (word5 == a.word) return a.letter;
  return ':';
}

void CaptureTraffic(Program& prog, std::string& field, int index, const std::string& sender,
                    const std::string& addressee) {
  MapDisplay& m = prog.map;
  Engine& e = prog.eng;
  const int msgs = Msgs(prog);
  if (msgs < 1) return;
  // Acknowledgements are dropped before the index moves, so they push no message out of the ring.
  if (basic::UCase(Mid(field, index + 10, 4)) == ":ACK") return;
  std::string text(basic::MidView(field, index + 11, 68));
  BlankControlChars(text);
  // Compared in place: every message heard is held against every row, most
  // of which differ in their first character.
  for (int i = 1; i <= msgs; ++i) {
    // Columns 13-80 hold the 68 characters of text. Sender and addressee are not compared, so a
    // text already listed is dropped whoever sends it.
    const std::string_view old = basic::MidView(m.TrafficList[static_cast<size_t>(i)], 13, 68);
    if (!old.empty() && !text.empty() && old[0] != text[0]) continue;
    if (basic::RTrimEqual(old, text)) return;
  }

  // The slot after the newest holds the oldest line, which is overwritten once the ring is full.
  const int at = NextIndex(static_cast<int>(m.TrafficIndex), msgs);
  m.TrafficIndex = static_cast<Single>(at);
  const std::string from = Left(RTrim(sender), 9);
  const int n = static_cast<int>(from.size());
  // The head fills 11 columns: a sender of 5 characters, the ">" and the last 10 - 5 = 5 of the
  // addressee. PlotTraffic works out the same split from the place of the ">".
  std::string line =
      Left(from + ">" + basic::Right(addressee, 10 - n) + basic::Space(4), 11) + AlertLetter(Mid(field, index + 5, 5)) +
      text;
  line = basic::Fixed(NoControlChars(line), 80);
  m.TrafficList[static_cast<size_t>(at)] = line;

  // While the traffic page is up, a new line is also shown on the row above the last, without
  // redrawing the page.
  if (e.PageCode == "TRAF" && !basic::IsSet(e.DisplaySuppressed)) {
    prog.pf.screen.Locate(static_cast<int>(e.TextRows) - 1, 1);
    prog.pf.screen.Print(line);
  }
  if ((static_cast<int>(e.PrintMask) & kPrintTraffic) != 0 && prog.pf.printer) {
    if (const int err = prog.pf.printer->Print(RTrim(line) + "\r\n"); err != 0) prog.pf.trap.Raise(err);
  }
}

void TrafficPage(Program& prog) {
  Engine& e = prog.eng;
  pc::Screen& s = prog.pf.screen;
  RestoreScreen(prog);
  e.PageCode = "TRAF";
  ForEachOldestFirst(prog, [&](int k, const std::string& line) {
    const std::string shown = RTrim(line);
    s.Print((shown.empty() ? basic::Str(static_cast<Single>(k)) : shown) + "\n");
    if (e.TextRows == 25 && k == 19) {
      Single wait = 5;
      Pause(prog, wait);
    }
  });
  TrafficFooter(prog);
}

void TrafficFooter(Program& prog) {
  ShowFieldBottom(prog, " Hit F7 to see 43 lines.  Use MAPS-PLOTS-TRAFFIC command to plot QSO's", 13);
  HelpBar(prog, 0);
}

void PlotTraffic(Program& prog) {
  const Engine& e = prog.eng;
  const int msgs = Msgs(prog);
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  for (int i = 1; i <= msgs; ++i) {
    const std::string& line = prog.map.TrafficList[static_cast<size_t>(i)];
    // Only sender ">" addressee lines are traffic (not the hourly ticks).
    const int arrow = basic::Instr(line, ">");
    if (arrow == 0) continue;
    // With ">" in column 6, g is 5 and mlen 5, as the line was stored. A ">" beyond column 10,
    // such as one inside the message text, leaves mlen below 1 and the line is skipped.
    const int g = std::max(arrow - 1, 3), mlen = 10 - g;
    if (mlen < 1) continue;
    const std::string to = Mid(line, arrow + 1, mlen), from = Left(line, g);
    // Both ends are looked for afresh on every line: a link needs both.
    int a = -1, b = -1;
    for (int r = 1; r <= last; ++r) {
      const std::string& row = e.StationLine[static_cast<size_t>(r)];
      Single shown = 0;
      if (Left(row, g) == from) {
        a = r;
        DrwUnit(prog, 0, r, "", 0, 0, shown);
      }
      const int blank = basic::Instr(row, " ");
      // Only the tail of the addressee was kept, so it is held against the last mlen characters
      // before the row's first blank. For "AB1CD-12 " and mlen 5 that is "CD-12". If several rows
      // match, each is drawn and the last one is linked.
      if (Mid(row, std::max(blank - mlen, 1), mlen) == to) {
        b = r;
        DrwUnit(prog, 0, r, "", 0, 0, shown);
      }
    }
    if (a > 0 && b > 0) LinkStations(prog, a, b);
  }
}

// Columns 13-18 give the end as day, hour and minute, in UTC if a "z" follows, otherwise local
// time. Anything but six digits counts as not in force. With today the 30th, an end on day 02 is
// in force since 2 + 15 < 30, though a plain comparison would call it past.
bool AlertInForce(const Program& prog, const std::string& line) {
  const Engine& e = prog.eng;
  const std::string end = Mid(line, 13, 6);
  const std::string now = Mid(Mid(line, 19, 1) == "z" ? e.UtcStamp : e.LocalStamp, 1, 6);
  if (!AllDigits(end) || end.size() != 6 || !AllDigits(now) || now.size() != 6) return false;
  const int endDay = std::stoi(end.substr(0, 2)), today = std::stoi(now.substr(0, 2));
  if (endDay + kMonthTurnDays < today) return true;   // a day of next month
  if (endDay > today + kMonthTurnDays) return false;  // a day of last month
  // Both are six digits, so text order is number order. An alert ending this very minute is over.
  return end > now;
}

void PlotNwsAlerts(Program& prog, Single& labelCount) {
  const std::string colours = kAlertColours;
  // Oldest first, so the colour of a later alert goes over that of an earlier one for the same
  // zone.
  ForEachOldestFirst(prog, [&](int, const std::string& line) {
    const std::string letter = Mid(line, 12, 1);
    const int p = letter.empty() ? 0 : basic::Instr(colours, letter);
    // Letters stand at places 1, 4, 7 and so on in the colour table; the modulo test rejects a
    // digit found in between. "+" is at 7, and the two characters after it give colour 2.
    if (p == 0 || (p - 1) % 3 != 0 || !AlertInForce(prog, line)) return;
    const int colour = static_cast<int>(basic::Val(Mid(colours, p + 1, 2)));
    const std::string fields = RTrim(line);
    int position = 13;
    for (int k = 0; k < kZoneFields; ++k) {
      const int before = position;
      const std::string zone = NextCommaField(fields, position);
      if (Mid(zone, 3, 1) == "_")
        PlotAlertZones(prog, 1, static_cast<int>(zone.size()), zone, colour, labelCount);
      if (position == before) break;  // that was the last field
    }
  });
}

void PlotAlertZones(Program& prog, int start, int length, const std::string& zone, int colour, Single labelCount) {
  const Engine& e = prog.eng;
  const MapDisplay& m = prog.map;
  pc::Screen& s = prog.pf.screen;
  std::string z = zone;
  int n = length;
  // A whole-state zone is cut to its three-character prefix, so it matches each label beginning
  // with that prefix at the start column.
  if (Mid(z, 4, 5) == "STATE") {
    z = Left(z, 3);
    n = 3;
  }
  const std::string state = Left(z, 3) + "STATE";
  const auto slot = static_cast<size_t>(std::clamp(m.DrawSlot, 0, static_cast<int>(m.MapLabelText.size()) - 1));
  if (slot >= m.MapLabelText.size()) return;
  const auto& labels = m.MapLabelText[slot];
  const int last = std::min(static_cast<int>(labelCount), static_cast<int>(labels.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const std::string& text = labels[static_cast<size_t>(i)];
    // A label naming the whole state is marked for any zone of that state as well.
    if (Mid(text, start, n) != z && Left(text, 8) != state) continue;
    Single x = 0, y = 0;
    Xval(prog, m.MapLabelLon[slot][static_cast<size_t>(i)], x);
    Yval(prog, m.MapLabelLat[slot][static_cast<size_t>(i)], y);
    const double r = m.MapLabelRange[slot][static_cast<size_t>(i)] / 2.0 * e.PixelsPerDegree / 51;
    s.Circle(x, y, r, colour);
    const int px = ScreenPixel(x), py = ScreenPixel(y);
    // The fill starts at the centre and stops at the circle's own colour, so the circle must be
    // drawn first. With the centre off screen, or in two colours, only the outline appears.
    if (s.Colours() != 2 && px >= 0 && px < 640 && py >= 0 && py < s.Height()) s.Paint(px, py, colour, colour);
  }
}

// added turns -1 only when the editor is answered with "Y". line may already be filled when the
// object is refused, so callers must go by added.
void AddObjectAtCursor(Program& prog, const std::string& position, std::string& line, Single& added) {
  Engine& e = prog.eng;
  added = 0;
  if (!IsMapPage(e.PageCode)) return;
  std::string p = position;
  EditLatLon(prog, p);
  std::string prompt = "Enter callsign or object name to add";
  const std::string name = AskText(prog, "", prompt, false);
  if (name.empty()) return;
  line = basic::Fixed(Left(name + basic::Space(10), 9) + " +" + e.UtcStamp + basic::Fixed(p, 18) + "/object" +
                          basic::Space(30),
                      80);
  e.CurrentStation = -1;
  std::string answer;
  EditObject(prog, line, answer);
  if (answer != "Y") return;
  added = -1;
  AddStation(prog, Left(line, 9));
}

void NewNumberedObject(Program& prog, std::string& line, const std::string& text) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  // A number already in the table (an object of an earlier run) is passed
  // over, so no two rows share a name.
  std::string name;
  do {
    m.ObjectCounter += 1;
    name = OwnCallSuffix(prog) + basic::Fixed(std::to_string(static_cast<long>(m.ObjectCounter)), 6);
    FindStation(prog, name);
  } while (e.CurrentStation > -1 && m.ObjectCounter < 999999);
  AddStation(prog, name);
  line = basic::Fixed(name + text + Mid(basic::Fixed(line, 80), 12), 80);
  basic::MidAssign(line, 42, "000");
}

}  // namespace qxto
