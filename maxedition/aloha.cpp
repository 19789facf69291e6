/*
 * Finds how far from the own station the stations heard add up to a channel's load, and runs the
 * ANALYZE menu. AlohaRange hooks the rows one after another to get their distances, AlohaClassOf
 * gives the weights, and AlohaWalk sorts the entries and adds them up outwards. The outcome stays
 * in AlohaRangeValue, where 0 means that no range is known: DrawMaxMapExtras then draws no
 * circles, and the H and U keys of the menu compute one first.
 */
#include "maxedition/aloha.h"

#include <algorithm>
#include <utility>

#include "console/sortbytime.h"
#include "console/hooked.h"
#include "mapdisplay/traffic.h"
#include "console/textpages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/circles.h"
#include "mapdisplay/filters.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/rangerings.h"
#include "maxedition/aliases.h"
#include "maxedition/paths.h"

namespace qxto {

using basic::Mid;
using basic::PrintNumber;
using basic::Single;

namespace {

// The weighted sum one channel carries.
constexpr int kChannelLoad = 1800;
// Fewer stations than this give no range worth recommending.
constexpr int kFewest = 60;

void Beep(Program& prog) { prog.pf.speaker->Beep(); }

// The two yellow circles of a range around a screen point.
void AlohaCircles(Program& prog, Single x, Single y, Single range) {
  // Two circles one pixel apart in radius give a line of double thickness at any map scale.
  const double r = MilesToPixels(prog, range);
  prog.pf.screen.Circle(x, y, r, 14);
  prog.pf.screen.Circle(x, y, r + 1, 14);
}

// Held to the 16-bit range, so that a huge distance stays large (40000 becomes 32767) instead of
// wrapping to a negative one, which would sort in front of the near stations.
basic::Integer Miles(double v) { return static_cast<basic::Integer>(std::clamp(basic::Cint(v), -32768, 32767)); }

}  // namespace

// Index 0 is neither sorted nor counted. Entries at distance 0, the unused rows among them, sort
// to the front and add nothing to the sum.
AlohaResult AlohaWalk(std::vector<AlohaEntry>& entries) {
  const size_t n = entries.size();
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (entries[j].miles < entries[i].miles) std::swap(entries[i], entries[j]);
  AlohaResult r;
  // The factor d rises before the digipeater's own weight is added. A fixed station, a digipeater
  // and another fixed station add 2*1, 3*2 and 2*2, 12 in all. Without digipeaters 900 fixed
  // stations reach exactly 1800, and only the next one ends the walk.
  int d = 1, sum = 0;
  for (size_t i = 1; i < n; ++i) {
    const AlohaEntry& a = entries[i];
    if (a.miles > 0) {
      ++r.users;
      // A digipeater weighs more for itself and for every farther station.
      if (a.weight == kAlohaDigi) ++d;
      if (a.weight == kAlohaMoving || a.weight == kAlohaMobileSymbol) ++r.mobiles;
      if (a.weight == kAlohaWeather) ++r.weather;
      sum += a.weight * d;
    }
    // The station that passes the limit still counts and sets the range. When the sum stays within
    // the limit, the range ends at the farthest station.
    r.range = a.miles;
    if (sum > kChannelLoad) break;
  }
  r.digis = d - 1;
  return r;
}

// The order of the tests decides the class: a station silent for two hours weighs 1 whatever its
// symbol, and a moving weather station weighs 6, not 15. A silent station still adds its 1 to the
// load and counts as a user in AlohaWalk.
int AlohaClassOf(Program& prog, int row, Single speed) {
  const std::string& line = prog.eng.StationLine[static_cast<size_t>(row)];
  // Fixed pads both parts to one character, so symbol[1] exists even when the station line is
  // short.
  const std::string symbol = basic::Fixed(Mid(line, 27, 1), 1) + basic::Fixed(Mid(line, 37, 1), 1);
  const char code = symbol[1];
  // The heard-per-hour cells of this hour and the last, read as one number.
  std::string hours;
  HourRow(prog, row, hours, 6);
  if (basic::Val(basic::Left(hours, 5)) == 0) return kAlohaInactive;
  if (code == '_' || code == 'W') return kAlohaWeather;
  if (code == '#') return kAlohaDigi;
  if (speed > 0) return kAlohaMoving;
  // The filter is asked only for stations without a speed; a mobile that stands still gets 7 here
  // instead of 15.
  Single mobile = 0;
  StationFilter(prog, row, symbol, "DoM", mobile);
  return basic::IsSet(mobile) ? kAlohaMobileSymbol : kAlohaFixed;
}

void AlohaRange(Program& prog) {
  Engine& e = prog.eng;
  MaxEdition& m = prog.max;
  pc::Screen& s = prog.pf.screen;
  m.AlohaRangeValue = 60;
  // The circles drawn at the end lie around the middle of the screen, so the map centre moves to
  // the own position first. With a longitude of 0 the centre stays where it is.
  if (e.OwnLon != 0) {
    e.MapCenterLat = e.OwnLat;
    e.MapCenterLon = e.OwnLon;
  }

  const int capacity = static_cast<int>(prog.edition.StationCapacity);
  // One entry more than the capacity, so that an entry's index is its station row. Rows above
  // StationCount keep distance 0 and drop out of the walk.
  std::vector<AlohaEntry> entries(static_cast<size_t>(capacity) + 1);
  const int last = std::min({static_cast<int>(e.StationCount), capacity, static_cast<int>(e.StationLine.size()) - 1});
  int inactive = 0;
  // Each station is hooked in turn, which puts the cursor on it for the
  // distance; the operator's own hook comes back afterwards, so that no
  // HOOKED command acts on the last station counted.
  const Single hooked = e.HookedStation;
  for (int i = 1; i <= last; ++i) {
    e.HookedStation = static_cast<Single>(i);
    HookStation(prog, i);
    Single nautical = 0;
    RR(prog, 0, nautical);
    AlohaEntry& a = entries[static_cast<size_t>(i)];
    // Nautical to statute miles: 100 nautical miles give 115.1, stored as 115.
    a.miles = Miles(nautical * 1.151);
    const std::string& line = e.StationLine[static_cast<size_t>(i)];
    a.symbol = basic::Fixed(Mid(line, 27, 1), 1) + basic::Fixed(Mid(line, 37, 1), 1);
    const StationExtension ext = ParseExtension(prog, line, a.symbol);
    a.weight = static_cast<basic::Integer>(AlohaClassOf(prog, i, ext.speed));
    if (a.weight == kAlohaInactive) ++inactive;
  }
  e.HookedStation = hooked;

  const AlohaResult r = AlohaWalk(entries);
  m.AlohaRangeValue = r.range;
  // A table too small says so, also when few of it are active.
  std::string result = " Your ALOHA Range is" + PrintNumber(r.range) + "miles.";
  // Of 80 stations with 25 inactive, 55 remain and this text replaces the range; the next test
  // comes later and so wins for a small table. Only the text changes: the range is stored and its
  // circles are drawn in both cases.
  if (e.StationCount - static_cast<Single>(inactive) < kFewest) result = " Too few active in last 2 Hrs.";
  if (e.StationCount < kFewest) result = " Not enough stns to calculate ";

  const std::vector<std::string> rows = {
      result,
      "    It has" + PrintNumber(static_cast<Single>(r.users)) + " Users," + PrintNumber(static_cast<Single>(r.digis)) +
          "Digis",
      "   " + PrintNumber(static_cast<Single>(r.mobiles)) + "mobiles and" +
          PrintNumber(static_cast<Single>(r.weather)) + "WX stns.",
      " LIMIT your PATH to this area!", std::string(30, ' ')};
  for (size_t k = 0; k < rows.size(); ++k) {
    s.Locate(9 + static_cast<int>(k), 50);
    s.Print(rows[k]);
  }
  const Single h = e.RowHeight;
  // At 8 pixels to a column the text starts at pixel 392, so the left edge keeps 4 pixels clear of
  // it. The box comes after the text because the blank fifth row would otherwise print over its
  // bottom edge.
  s.Box(388, ScreenPixel(7 * h), 639, ScreenPixel(12 * h), 14);
  AlohaCircles(prog, 320, e.MapCenterY, m.AlohaRangeValue);
}

void AnalyzeMenu(Program& prog, int& redraw) {
  Plotter& pl = prog.map.plot;
  redraw = 0;
  const std::string k =
      AskKey(prog, "ANALYZE:  Aloha, Digis, Hops, Links, Msg-tfc, Paths, Range-of-digi, Versions");
  if (k == "L") {
    ShowFieldPrompt(prog, " HOOK (select) a station first, then hit T for Trace", 14);
    Beep(prog);
  } else if (k == "A") {
    AlohaRange(prog);
  } else if (k == "R") {
    DigiRanges(prog);
  } else if (k == "M") {
    PlotTraffic(prog);
  } else if (k == "D") {
    ShowDigiPathsMax(prog, "");
  } else if (k == "H" || k == "U") {
    // The caller redraws the map, and PlotMode picks the stations: 98 the digipeaters, 97 the
    // others. For U the mode changes to 97 only after the range and the sort are done.
    redraw = 1;
    pl.PlotMode = 98;
    if (prog.max.AlohaRangeValue == 0) AlohaRange(prog);
    SortByTime(prog, kSortByHeight);  // the network plots: by the PHG height
    if (k == "U") pl.PlotMode = 97;
  } else if (k == "P") {
    Beep(prog);
    const std::string p = AskKey(prog, "PATHS:  1,2,3,4,5,6,7, Relay, Trace, or Wide");
    // The digit is joined to the name, so key 2 searches for WIDE2. The colon in the search for W
    // keeps WIDE1 to WIDE7 out and finds WIDE only where the header ends right behind it.
    if (p.size() == 1 && p[0] >= '1' && p[0] <= '7') ShowDigiPathsMax(prog, "WIDE" + p);
    else if (p == "R") ShowDigiPathsMax(prog, "RELAY");
    else if (p == "W") ShowDigiPathsMax(prog, "WIDE:");
    else if (p == "T") ShowDigiPathsMax(prog, "TRACE");
  } else if (k == "V") {
    Beep(prog);
    // The destination identifiers of the QXTO families in the heard paths.
    const std::string v = AskKey(prog, "VERSIONS:  Dos, Mac, +Pocket, Win, X-window, Unix");
    if (v == "D") {
      ShowDigiPathsMax(prog, "QXT8");
      Beep(prog);
      AskKey(prog, "Now again for QXTOmax version of DOS (hit any key)");
      ShowDigiPathsMax(prog, "QXTX");
    } else if (v == "M") {
      ShowDigiPathsMax(prog, ">QXM");
    } else if (v == "+") {
      ShowDigiPathsMax(prog, ">QXP");
    } else if (v == "W") {
      ShowDigiPathsMax(prog, ">QXW");
    } else if (v == "X") {
      ShowDigiPathsMax(prog, ">QXZ");
    } else if (v == "U") {
      ShowDigiPathsMax(prog, ">QXU");
    }
  }
}

void FeatureNotAvailable(Program& prog) {
  ShowFieldPrompt(prog, "Sorry, That feature not avail in QXTOmax", 14);
  Beep(prog);
}

void DrawMaxMapExtras(Program& prog) {
  Engine& e = prog.eng;
  const Single range = prog.max.AlohaRangeValue;
  if (range != 0) {
    // The own position goes through the current projection, so the circles follow a map that is
    // moved or zoomed, while AlohaRange draws them at the screen's middle.
    Single x = 0, y = 0;
    Xval(prog, e.OwnLon, x);
    Yval(prog, e.OwnLat, y);
    AlohaCircles(prog, x, y, range);
  }
  // Row 39 of 43, in the lower right corner above the status rows.
  DrawMarsEmblem(prog, static_cast<int>(e.TextRows) - 4, 76);
}

void MaxFirstStartLines(Program&, std::vector<std::string>& lines) {
  // The indent must come before the new lines are added, as those already begin with a blank.
  for (auto& l : lines) l = " " + l;
  for (const char* l : {" Hit OPS-ShoALOHA to recompute", " your reliable ALOHA rng.  Hit",
                        " MAP-PLOTS-HOPS to see how few", " hops are needed! More is QRM!"})
    lines.push_back(l);
}

}  // namespace qxto
