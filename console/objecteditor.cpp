#include "console/objecteditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "console/dfunit.h"
#include "console/pages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "mapdisplay/symbolchart.h"

namespace qxto {

using basic::Fixed;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::MidAssign;
using basic::Single;

namespace {

constexpr const char* kAreaSymbol = "\\l";

// The game: the move is numbered and every own object to send is marked.
void NumberGameMove(Program& prog, std::string& line, std::string& answer) {
  Engine& e = prog.eng;
  prog.con.GameOwnMove += 1;
  line = Fixed(Left(Fixed(line, 80), 44) + "Move #" + basic::Str(prog.con.GameOwnMove), 80);
  answer = "Y";
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  for (int row = 0; row <= last; ++row) {
    if (Mid(e.StationLine[static_cast<size_t>(row)].str(), col::Type, 1) == "+")
      e.StationLine.SetMid(static_cast<size_t>(row), 18, "*");
  }
}

// Course and speed from column 38, or nothing when both are 0.
void CourseAndSpeed(Program& prog, std::string& work, const StationExtension& ext) {
  Single course = ext.course, speed = ext.speed;
  AskNumber(prog, course, "Enter new COURSE");
  if (prog.eng.CurrentStation == 0) prog.map.plot.VehicleHeading = course;
  AskNumber(prog, speed, "Enter new SPEED");
  const std::string text = PadNumber(course, 3) + "/" + PadNumber(speed, 3) + "/";
  if (text != "000/000/") MidAssign(work, col::Ext, text);
}

// A colour 0-15 as the area extension holds it: "/" and a digit, or two
// digits. Empty when no colour was given.
std::string AreaColour(Program& prog) {
  for (;;) {
    std::string prompt = "Select color.  (0 to 8 are dim, 9 to 15 are bright)";
    const std::string a = basic::Trim(AskText(prog, "5", prompt, false));
    if (a.empty()) return a;
    const bool digits = a.size() <= 2 && std::all_of(a.begin(), a.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits && std::stoi(a) <= 15) return a.size() == 1 ? "/" + a : a;
    prog.pf.speaker->Beep();
  }
}

// The area's shape from the centre to the cursor: T + yy + colour + xx
// from column 38; a line's half-width goes before the comment.
void AreaShape(Program& prog, std::string& work, std::string& halfWidth) {
  Engine& e = prog.eng;
  const Projection& p = prog.map.proj;
  const int yy = AreaExtent(std::fabs(static_cast<double>(e.MapCenterLat) - p.CursorLat));
  const int xx = AreaExtent(std::fabs(static_cast<double>(e.MapCenterLon) - p.CursorLon));
  if (yy >= 99 || xx >= 99) {
    ShowFieldBottom(prog, "WARNING:  Size truncated to 400 miles. ", 14);
    AlertTone(prog, 1);
  }
  const std::string shapes = "BCLT4013";
  const std::string key = AskKey(prog, "Type of AREA:  Box, Circle, Line, or Triangle");
  // No answer counts as the first place: a box.
  const int at = key.empty() ? 1 : key.size() == 1 ? basic::Instr(shapes, key) : 0;
  std::string type;
  if (at > 0) type = Mid(shapes, (at - 1) % 4 + 5, 1);
  if (type == "1") {
    // West of the centre (longitudes grow westward) the line runs the other way.
    if (e.MapCenterLon < p.CursorLon) type = "6";
    Single half = 0;
    AskNumber(prog, half, "Enter half-width if box either-side-of-line");
    if (half != 0) halfWidth = "{" + PadNumber(half, 3) + "}";
  } else if (!type.empty()) {
    if (AskKey(prog, "Fill it with color [N]") == "Y") type = std::string(1, static_cast<char>(type[0] + 5));
  }
  const std::string colour = AreaColour(prog);
  if (type.empty() && colour.empty()) return;
  Single y = static_cast<Single>(yy), x = static_cast<Single>(xx);
  const std::string first = type.empty() ? Mid(work, 38, 3) : type + PadNumber(y, 2);
  const std::string second = colour.empty() ? Mid(work, 41, 4) : colour + PadNumber(x, 2);
  MidAssign(work, col::Ext, first + second);
}

// Step 6: the comment, from column c, or over the extension for a text
// that begins with one.
void Comment(Program& prog, std::string& work, int c, const std::string& halfWidth) {
  const std::string before = basic::RTrim(Mid(work, c));
  std::string typed = "Enter Comments";
  AskText(prog, before, typed, false);
  if (typed.size() >= 3 && basic::Instr("PHG-Rng-WAR", Left(typed, 3)) > 0) c = col::Ext;
  const std::string text = typed.empty() ? before : typed;
  work = Fixed(Left(work, c - 1) + halfWidth + text + basic::Space(42), 80);
}

}  // namespace

int AreaExtent(double degrees) {
  if (!std::isfinite(degrees)) return 99;
  return static_cast<int>(std::min(99.0, basic::Int(std::sqrt(1500 * std::fabs(degrees) + 1))));
}

void EditObject(Program& prog, std::string& line, std::string& answer) {
  Engine& e = prog.eng;
  if (IsSet(e.ports.GameMode)) {
    NumberGameMove(prog, line, answer);
    return;
  }
  std::string work = Fixed(line, 80);
  ShowPosLine(prog, work);

  std::string symbol = Mid(work, col::Table, 1) + Mid(work, col::Code, 1);
  PickSymbol(prog, symbol);
  symbol = Fixed(symbol, 2);
  MidAssign(work, col::Table, symbol.substr(0, 1));
  MidAssign(work, col::Code, symbol.substr(1, 1));
  const StationExtension ext = ParseExtension(prog, work, symbol);

  int c = 46;
  std::string halfWidth;
  if (symbol != kAreaSymbol) CourseAndSpeed(prog, work, ext);
  else AreaShape(prog, work, halfWidth);
  if (symbol[1] == '\\') {
    EnterDfReport(prog, work);
    c = 54;
  }

  ShowPosLine(prog, work);
  Comment(prog, work, c, halfWidth);
  ShowPosLine(prog, work);
  MidAssign(work, col::Flag, "%");  // the station update takes columns 11-80 as they stand

  std::string prompt = "Enter DATE-TIME. (Use S if SAME)";
  const std::string stamp = AskText(prog, e.UtcStamp, prompt, false);
  // Only the stamp's own seven columns: a longer answer would run into the
  // position.
  if (stamp != "S") MidAssign(work, col::Stamp, stamp, col::StampLen);
  ShowPosLine(prog, work);

  for (int i = 0; i < 99; ++i) {
    ShowPrompt(prog, "", "New position report correct and accurate (y/n)");
    answer = WaitKey(prog);
    if (answer == "Y") {
      line = work;
      return;
    }
    if (answer == "N") return;
    AlertTone(prog, 1);
  }
}

}  // namespace qxto
