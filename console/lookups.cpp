#include "console/lookups.h"

#include <cctype>
#include <cmath>

#include "console/morse.h"
#include "engine/dispatch.h"
#include "engine/gridsq.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/texts.h"

namespace qxto {

using basic::Fixed;
using basic::Left;
using basic::Mid;
using basic::MidAssign;
using basic::Single;

namespace {

constexpr const char* kPointsFile = "POINTS.TBL";
constexpr const char* kPrefixFile = "SYSTEM\\DXcalls.dat";
constexpr int kSpotWidth = 75;
// The spot's comment runs from column 46 of the station line and leaves
// the last eight columns to the whole frequency.
constexpr int kSpotComment = 27;

// One record of the prefix table: prefix (padded to 3), latitude and
// longitude in whole degrees (north and west positive). False at the end
// of the file or at a record that cannot be read.
bool ReadPrefix(pc::Dos& dos, std::string& prefix, int& lat, int& lon) {
  std::string p;
  double la = 0, lo = 0;
  if (dos.Eof(3) || !dos.InputItem(3, p)) return false;
  if (dos.Eof(3) || !dos.InputNumber(3, la)) return false;
  if (!dos.InputNumber(3, lo)) return false;
  prefix = Fixed(basic::UCase(p), 3);
  lat = std::isfinite(la) ? basic::Cint(std::fmax(-90, std::fmin(90, la))) : 0;
  lon = std::isfinite(lo) ? basic::Cint(std::fmax(-360, std::fmin(360, lo))) : 0;
  return true;
}

bool IsDigit(const std::string& c) { return c.size() == 1 && std::isdigit(static_cast<unsigned char>(c[0])); }

bool Within(const std::string& three, const char* from, const char* to) { return three >= from && three <= to; }

// Step 2: a grid square of 4 or 6 characters at the start of the comment.
bool SpotByGrid(Program& prog, const std::string& spot, const std::string& call, std::string& position,
                std::string& label) {
  if (basic::UCase(Mid(spot, 40, 4)) == "IOTA") return false;
  const int blank = basic::Instr(40, spot, " ");
  if (blank != 44 && blank != 46) return false;
  const std::string text = Left("[" + Mid(spot, 40, blank - 40) + "] /", 8);
  std::string comment;
  parseGdSq(prog, text, 0, call, position, comment);
  if (position.empty()) return false;
  label = Left(comment, 1) + " GridSQ/";
  return true;
}

}  // namespace

void TablePointPosition(Program& prog, std::string& line) {
  if (Mid(line, 19, 4) != "4000") return;
  const std::string key = Mid(line, 24, 1) + Mid(line, 34, 2);
  pc::Dos& dos = *prog.pf.dos;
  prog.eng.FileName = kPointsFile;
  prog.pf.trap.LastError = 0;
  if (!dos.Open(3, kPointsFile, pc::FileMode::Input)) return;
  std::string point;
  while (!dos.Eof(3) && dos.LineInput(3, point)) {
    // A line too short for both columns would leave half a position.
    if (point.size() < 40 || Left(point, 3) != key) continue;
    MidAssign(line, 19, NoControlChars(Mid(point, 23, 8)));
    MidAssign(line, 28, NoControlChars(Mid(point, 32, 9)));
  }
  dos.Close(3);
}

void PrefixPosition(Program& prog, std::string& prefix, std::string& position) {
  prefix = Fixed(basic::UCase(prefix), 3);
  position.clear();
  pc::Dos& dos = *prog.pf.dos;
  prog.eng.FileName = kPrefixFile;
  prog.pf.trap.LastError = 0;
  if (!dos.Open(3, kPrefixFile, pc::FileMode::Input)) return;
  // The table is sorted by prefix: the last one not above the key is the
  // block the call belongs to.
  int lat = 0, lon = 0, la = 0, lo = 0;
  std::string p;
  while (ReadPrefix(dos, p, la, lo) && p != "END") {
    if (p > prefix) break;
    lat = la;
    lon = lo;
  }
  dos.Close(3);
  if (lat == 0 || lon == 0) return;
  // Spread the stations of one prefix so they do not lie on one point.
  prog.rnd.Randomize(prog.pf.clock->Timer());
  const double y = lat + basic::Int(prog.rnd.Rnd() * 5 - 2);
  const double x = lon + basic::Int(prog.rnd.Rnd() * 7 - 3);
  PosText(basic::Sng(y), basic::Sng(x), "\\", position);
  MidAssign(position, 4, " .  ");  // ten-minute ambiguity
}

std::string DxCallKey(const std::string& call, char district) {
  const std::string three = Left(Fixed(call, 9), 3);
  const std::string d(1, district);
  if (Within(three, "VA ", "VEZ")) return "*" + d + ",";
  // The United States by district, but not KH, KL, KP and the like, which
  // have prefixes of their own.
  if (Within(three, "A: ", "AG ") || Within(three, "K/ ", "KG ") || Within(three, "N/ ", "NG ") ||
      Within(three, "W/ ", "WG "))
    return "#" + d + ",";
  return three;
}

void PlotDxSpot(Program& prog, const std::string& packet, int offset) {
  Engine& e = prog.eng;
  const std::string spot = Fixed(NoControlChars(Mid(packet, offset + 1, kSpotWidth)), kSpotWidth);
  const std::string call = Fixed(Mid(spot, 27, 9), 9);
  if (basic::Trim(call).empty()) return;  // a spot of nobody gets no row
  FindStation(prog, call);
  if (e.CurrentStation < 0) AddStation(prog, call);
  if (e.CurrentStation < 0 || static_cast<size_t>(e.CurrentStation) >= e.StationLine.size()) return;

  std::string position, label;
  if (!SpotByGrid(prog, spot, call, position, label)) {
    label = "d ByCall/";
    const std::string d = IsDigit(Mid(spot, 29, 1)) ? Mid(spot, 29, 1) : Mid(spot, 28, 1);
    std::string key = DxCallKey(call, d.empty() ? ' ' : d[0]);
    PrefixPosition(prog, key, position);
    if (CwOnSetting(prog)) SendMorse(prog, Left(call, 6));
  }
  if (Mid(spot, 10, 1) == ">" || position.empty()) return;
  auto line = e.StationLine[static_cast<size_t>(e.CurrentStation)];
  line = Fixed(Left(Fixed(line.str(), 80), 10) + "/" + e.UtcStamp + position + label + Mid(spot, 40, kSpotComment) +
                   Mid(spot, 18, 8),
               80);
}

void DXall(Program& prog) {
  Engine& e = prog.eng;
  e.CurrentRoutine = "In DXall";
  pc::Dos& dos = *prog.pf.dos;
  e.FileName = kPrefixFile;
  prog.pf.trap.LastError = 0;
  if (!dos.Open(3, kPrefixFile, pc::FileMode::Input)) return;
  std::string prefix;
  int lat = 0, lon = 0;
  while (ReadPrefix(dos, prefix, lat, lon) && prefix != "END") {
    Single x = 0, y = 0;
    Xval(prog, static_cast<Single>(lon), x);
    Yval(prog, static_cast<Single>(lat), y);
    std::string text = basic::RTrim(prefix);
    Single ok = 0;
    MapText(prog, y, 0, x, 0, text, ok);
    if (basic::IsSet(ok)) prog.pf.screen.Print(text);
  }
  dos.Close(3);
}

}  // namespace qxto
