/*
 * Draws direction-finding aids from rows of the station table: signal strength reports, and fade
 * points with the lines midway between them. Rows are read by fixed columns, so the text
 * AddFadePoint builds must match what IsFadePoint and PlotFadeBisectors look for. The letter and
 * number of the latest fade point are kept in prog.con.fade between calls, and a new point goes on
 * from there.
 */
#include "console/dfplots.h"

#include <cmath>
#include <vector>

#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::Single;

namespace {

constexpr int kLetters = 26;  // configurations A-Z
constexpr int kNumbers = 10;  // points 1-9 and 0 in each

// The last row that is both in use and present in the table. An empty table gives -1, so loops
// from row 0 do not run.
int LastRow(const Engine& e) {
  return std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
}

// Compares nine characters exactly, so the call has to come padded with blanks to nine.
bool CallInUse(const Engine& e, const std::string& call9) {
  for (int r = 0; r <= LastRow(e); ++r)
    if (Left(e.StationLine[static_cast<size_t>(r)], 9) == call9) return true;
  return false;
}

// With a suffix of three characters the name fills the nine columns of a call: suffix OWN,
// configuration 1 and number 3 give "(OWN)B3" and two blanks.
std::string FadeName(const std::string& suffix, const FadePoints& f) {
  return "(" + suffix + ")" + basic::Chr(65 + static_cast<int>(f.FadeConfig)) +
         std::to_string(static_cast<int>(f.FadeSeq)) + "  ";
}

// A fade point's screen point.
void ScreenPoint(Program& prog, const std::string& line, Single& x, Single& y) {
  const StationPos p = ParseStationPos(line);
  Xval(prog, static_cast<Single>(p.lon), x);
  Yval(prog, static_cast<Single>(p.lat), y);
}

bool IsFadePoint(const std::string& line) { return Left(line, 1) == "(" && Mid(line, 5, 1) == ")"; }

}  // namespace

// Mode 0 draws only the reports of strength 0, mode 1 only strengths 1 to 9, and other modes both,
// with the zeros last. Each strength takes its own pass over the table, so stronger reports are
// drawn over weaker ones.
void PlotDfsReports(Program& prog, Single mode) {
  auto& e = prog.eng;
  std::vector<int> strengths;
  if (mode != 0)
    for (int s = 1; s <= 9; ++s) strengths.push_back(s);
  if (mode != 1) strengths.push_back(0);
  // Holds for the DrwUnit calls below; it is set to 3 at the end, whatever it was before.
  prog.map.plot.PlotMode = 2;
  for (int strength : strengths) {
    for (int r = 0; r <= LastRow(e); ++r) {
      const std::string& line = e.StationLine[static_cast<size_t>(r)];
      const std::string digit = Mid(line, 41, 1);
      // The digit follows "DFS" in column 41. Its length is tested first because a short row gives
      // an empty text.
      if (Mid(line, 38, 3) != "DFS" || digit.size() != 1 || digit[0] != '0' + strength) continue;
      Single shown = 0;
      DrwUnit(prog, 0, r, "", strength, 0, shown);
    }
  }
  prog.map.plot.PlotMode = 3;
}

// Chooses a free name and returns the finished row in line; storing it in the table is left to the
// caller.
void AddFadePoint(Program& prog, const std::string& cursorPos, std::string& line) {
  auto& e = prog.eng;
  FadePoints& f = prog.con.fade;
  if (Left(AskKey(prog, "New Antenna or Rcvr configuration (Y/N)?  [N]"), 1) == "Y") {
    f.FadeConfig += 1;
    f.FadeSeq = 0;
  }
  if (f.FadeConfig > kLetters - 1 || f.FadeConfig < 0) f.FadeConfig = 0;  // after Z comes A
  const std::string suffix = OwnCallSuffix(prog);
  std::string name;
  // The next number whose name is free; when all ten of the configuration
  // are taken, the next configuration.
  for (int tries = 0; tries < kLetters * kNumbers; ++tries) {
    // Counted up before use, so a new configuration starts at 1. After 9 comes 10, which wraps to
    // 0, the tenth number.
    f.FadeSeq += 1;
    if (f.FadeSeq > kNumbers - 1 || f.FadeSeq < 0) f.FadeSeq = 0;
    name = FadeName(suffix, f);
    if (!CallInUse(e, name)) break;
    // Ten tries in a row cover all ten numbers wherever the count began, so at tries 9, 19 and so
    // on the configuration is known to be full.
    if (tries % kNumbers == kNumbers - 1) {
      const std::string full = basic::Chr(65 + static_cast<int>(f.FadeConfig));
      f.FadeConfig = f.FadeConfig >= kLetters - 1 ? 0 : f.FadeConfig + 1;
      f.FadeSeq = 0;
      ShowFieldTop(prog, "Fade points " + full + "0-9 all in use: now " + basic::Chr(65 + static_cast<int>(f.FadeConfig)), 14);
    }
  }
  // The stamp lands in columns 12-18 and the position in 19-36, the columns of an ordinary station
  // row.
  line = basic::Fixed(name + " +" + basic::Fixed(e.UtcStamp, 7) + basic::Fixed(cursorPos, 18) + "/Fade point", 80);
}

void PlotFadeBisectors(Program& prog) {
  auto& e = prog.eng;
  auto& s = prog.pf.screen;
  const double cosLat = e.CosCenterLat;
  const int last = LastRow(e);
  // Row 0 is left out, and the outer loop stops one row early because each point is paired only
  // with later rows, so no pair is drawn twice.
  for (int i = 1; i <= last - 1; ++i) {
    const std::string& a = e.StationLine[static_cast<size_t>(i)];
    if (!IsFadePoint(a)) continue;
    Single x1 = 0, y1 = 0;
    ScreenPoint(prog, a, x1, y1);
    for (int j = i + 1; j <= last; ++j) {
      const std::string& b = e.StationLine[static_cast<size_t>(j)];
      if (Left(b, 6) != Left(a, 6)) continue;  // same own call and configuration
      Single x2 = 0, y2 = 0;
      ScreenPoint(prog, b, x2, y2);
      s.Line(ScreenPixel(x1), ScreenPixel(y1), ScreenPixel(x2), ScreenPixel(y2), 1);
      double dx = x2 - x1;
      // Keeps the division below finite when both points lie in one screen column.
      if (dx == 0) dx = 0.001;
      const double dy = y2 - y1;
      const double mx = x1 + dx / 2, my = y1 + dy / 2;
      s.Circle(mx, my, 4, 15);
      // Turns the slope of the joining line by a quarter turn. The cosine scales x for the angle
      // and is divided out again in ex, so the right angle holds on the ground and not in raw
      // pixels. For a level pair dy is 0, the angle is -1.5707, and the step is about 0 across and
      // -200 down the y axis.
      const double t = std::atan(dy / (dx * cosLat)) - 1.5707;
      const double ex = 200 * std::cos(t) / cosLat, ey = 200 * std::sin(t);
      s.Line(ScreenPixel(mx), ScreenPixel(my), ScreenPixel(mx + ex), ScreenPixel(my + ey), 15, 0xFF0);
      s.Line(ScreenPixel(mx), ScreenPixel(my), ScreenPixel(mx - ex), ScreenPixel(my - ey), 15, 0xFF0);
    }
  }
}

}  // namespace qxto
