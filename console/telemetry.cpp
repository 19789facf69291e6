/*
 * Prints a table of telemetry reports from the log, with raw counts converted to units.
 * TelemetryPage starts from built-in definitions, lets FindDefinitions overwrite them from
 * messages, and has ReadTable split them once for the headings and all rows. It then walks the log
 * from the newest line back. In satellite mode AssembleSatelliteLine first merges each line into a
 * template per side, kept in Console between calls, and the row is cut from that. Fields are found
 * by fixed columns, so log line and template must share one layout.
 */
#include "console/telemetry.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/commafield.h"
#include "console/pages.h"
#include "engine/program.h"

namespace qxto {

using basic::Fixed;
using basic::Instr;
using basic::Left;
using basic::Mid;
using basic::MidAssign;
using basic::RTrim;
using basic::Single;
using basic::Val;

namespace {

constexpr int kColumns = 13;    // five analog channels, then eight bits
constexpr int kChannels = 5;
constexpr int kFirstColumn = 17;  // where the channel headings start
constexpr int kFirstRow = 7;      // the first report row

// The channel definitions: column widths, names, units, coefficients, and
// the bit senses with the page title.
struct Definitions {
  std::string widths, parm, unit, eqns, bits;
};

Definitions Defaults() {
  // The widths add up to 51 and each column takes one more as a gap, 64 in all, so a table
  // starting in column 17 ends exactly in column 80, where the rows are cut.
  return {"7655454333222", "Battery,DIGI>1,Temp ,Rate ,AD-4,Bit 1,Bit2,Bit,Bit,Bit,X ,Y ,Z ",
          ".1volts,SSID=0,Deg F,Pot  ,unit,     ,    ,   ,   ,   ,  ,  ,  ", "0,1,0,0,1,0,0,1,0,0,1,0,0,1,0",
          "11111111,the QXTO Zor-Encoder"};
}

Definitions SatelliteDefaults(const std::string& side) {
  return {"5555533333343", "Batry,I-bat,ILoad,I-sol,T-txa,U-A,U-B,GPS,Rst,C72,H/M,LEDS,SYN",
          "Volts,mAmps,mAmps,mAmps,Deg C,off,off,ON,ON,ON,TBD,ON,ON",
          "0,.0983,0,0,.0983,0,-.0028,-1.076,219.6,0,.3414,-19.71,0,.3414,-19.71", "00000000,Orbix Side-" + side};
}

// A definition message's text: `word` (4 characters) at `at` and the
// definition from `at` + 5 (one separating character between).
void TakeDefinition(const std::string& line, int at, Definitions& d) {
  const std::string word = Mid(line, at, 4);
  const std::string text = RTrim(Mid(line, at + 5));
  // No message sets the widths: longer names and units are cut to the default columns. Any other
  // word leaves the definitions as they were.
  if (word == "BITS") d.bits = text;
  else if (word == "PARM") d.parm = text;
  else if (word == "UNIT") d.unit = text;
  else if (word == "EQNS") d.eqns = text;
}

// A trailing message number ("{" within the last seven characters) cut off.
std::string WithoutMessageNumber(const std::string& text) {
  const int n = static_cast<int>(text.size());
  // "11111111,Title{12" has 17 characters, so the search starts at 11, finds the brace at 15 and
  // keeps 14. A brace further left stays as part of the title.
  const int brace = Instr(std::max(1, n - 6), text, "{");
  return brace > 0 ? Left(text, brace - 1) : text;
}

// The definitions found in messages: the heard traffic, then the own
// outgoing lines; a later line wins.
void FindDefinitions(Program& prog, Definitions& d) {
  const Engine& e = prog.eng;
  const auto& traffic = prog.map.TrafficList;
  // Both lists are read from slot 1, and the smaller of the stated count and the real size keeps
  // the index inside the vector.
  const int lastTraffic = std::min(static_cast<int>(prog.edition.MsgCapacity), static_cast<int>(traffic.size()) - 1);
  for (int i = 1; i <= lastTraffic; ++i) TakeDefinition(traffic[static_cast<size_t>(i)], 13, d);
  const int lastOut = std::min(static_cast<int>(e.OutgoingCount), static_cast<int>(e.OutgoingQueue.size()) - 1);
  for (int i = 1; i <= lastOut; ++i) TakeDefinition(e.OutgoingQueue[static_cast<size_t>(i)], 14, d);
  d.bits = WithoutMessageNumber(d.bits);
}

int WidthOf(const Definitions& d, int column) {
  const int w = static_cast<int>(Val(Mid(d.widths, column, 1)));
  // A digit of 0 or one lacking altogether still gives a column of width 1.
  return std::clamp(w, 1, 9);
}

// The side of a satellite's call: 0 side A, 1 side B, -1 no satellite.
int SatelliteSide(const std::string& call) {
  if (call.empty()) return -1;
  if (Instr("ORBIX2,OB2TLM,OB2PKT,OB2PSK", call) > 0) return 0;
  if (Instr("OB2ISS,ISSTLM,OB2BBS,OB2RPT", call) > 0) return 1;
  return -1;
}

// A satellite frame into its side's assembled line; false for another call.
bool AssembleSatelliteLine(Program& prog, int logRow, const std::string& line, std::string& call,
                           std::string& shown) {
  Console& c = prog.con;
  const int side = SatelliteSide(RTrim(Left(line, 9)));
  if (side < 0) return false;
  if (c.TelemetryTemplate.size() < 2) c.TelemetryTemplate.resize(2);
  const std::string letter = side == 0 ? "A" : "B";
  c.tlm.SatelliteSeen = -1;
  c.tlm.SatelliteSide = letter;
  std::string& t = c.TelemetryTemplate[static_cast<size_t>(side)];
  // Fields are written into the template in place, so it needs its full length first. One already
  // filled is kept, since it holds the other frame's channels.
  if (t.size() < std::string(kTelemetryTemplate).size()) t = kTelemetryTemplate;
  MidAssign(t, 1, "ORBIX-" + letter + "*");
  // Time and serial (columns 11 to 22) and the bits with what follows (44 to 58) come from either
  // frame, so the last one copied decides them.
  CopyTelemetryField(prog, logRow, side, 11, 11, 12);
  CopyTelemetryField(prog, logRow, side, 44, 44, 15);
  // The frame number: the 3rd and 4th of the line's last six characters.
  const std::string frame = Mid(basic::Right(line, 6), 3, 2);
  // This frame has channel 5 where a plain report has channel 1, hence source 24 and target 40.
  if (frame == "10") CopyTelemetryField(prog, logRow, side, 40, 24, 3);  // channel 5
  if (frame == "11") CopyTelemetryField(prog, logRow, side, 24, 24, 15);  // channels 1-4
  call = side == 0 ? "ORBIX2" : "OB2ISS";
  shown = t;
  return true;
}

struct Table {
  // Slot 0 of each array stays unused, so columns, channels and bits are indexed by their numbers
  // from 1.
  std::array<std::string, kColumns + 1> name, unit;
  std::array<double, 3 * kChannels + 1> coefficient{};
  std::array<double, 9> sense{};
};

Table ReadTable(const Definitions& d) {
  Table t;
  int p = 1, q = 1;
  for (int i = 1; i <= kColumns; ++i) {
    t.name[static_cast<size_t>(i)] = NextCommaField(d.parm, p);
    t.unit[static_cast<size_t>(i)] = NextCommaField(d.unit, q);
  }
  int r = 1;
  for (int i = 1; i <= 3 * kChannels; ++i) {
    t.coefficient[static_cast<size_t>(i)] = Val(NextCommaField(d.eqns, r));
  }
  for (int bit = 1; bit <= 8; ++bit) t.sense[static_cast<size_t>(bit)] = Val(Mid(d.bits, bit, 1));
  return t;
}

void Headings(Program& prog, const Definitions& d, const Table& t) {
  auto& s = prog.pf.screen;
  int column = kFirstColumn;
  for (int i = 1; i <= kColumns; ++i) {
    const int w = WidthOf(d, i);
    s.Locate(4, column);
    s.Print(Fixed(t.name[static_cast<size_t>(i)], w + 1));
    s.Locate(5, column);
    s.Print(Fixed(t.unit[static_cast<size_t>(i)], w + 1));
    s.Locate(6, column);
    s.Print(Left("--------", w));
    column += w + 1;
  }
}

// One report row: call, serial, time, the five converted values, the bits.
std::string ReportRow(const Definitions& d, const Table& t, const std::string& call, const std::string& line) {
  std::string row = call + " " + Mid(line, 20, 3) + " " + Mid(line, 13, 4);
  for (int ch = 1; ch <= kChannels; ++ch) {
    const double x = Val(Mid(line, 20 + 4 * ch, 3));
    // Each channel owns three coefficients: square, factor and offset. Satellite channel 3 reads
    // columns 32 to 34 and uses coefficients 7 to 9; a count of 100 gives -28 - 107.6 + 219.6 =
    // 84.
    const size_t k = static_cast<size_t>(3 * (ch - 1));
    const double v = t.coefficient[k + 1] * x * x + t.coefficient[k + 2] * x + t.coefficient[k + 3];
    row += Left(" " + basic::Str(static_cast<Single>(v)) + basic::Space(7), WidthOf(d, ch) + 1);
  }
  // The value cells start in column 16 with a blank of their own, one left of the headings; this
  // blank brings the bit cells back under theirs.
  row += " ";
  for (int bit = 1; bit <= 8; ++bit) {
    const std::string b = Mid(line, 43 + bit, 1);
    // A line cut short has no bit here, and without the first test its value of 0 would match a
    // sense of 0.
    const bool inSense = !b.empty() && Val(b) == t.sense[static_cast<size_t>(bit)];
    const std::string text = inSense ? t.unit[static_cast<size_t>(kChannels + bit)] : "...    ";
    row += Left(text + basic::Space(5), WidthOf(d, kChannels + bit) + 1);
  }
  return row;
}

}  // namespace

void CopyTelemetryField(Program& prog, int logRow, int side, int target, int source, int length) {
  const Engine& e = prog.eng;
  auto& templates = prog.con.TelemetryTemplate;
  if (side < 0 || side >= static_cast<int>(templates.size())) return;
  if (logRow < 1 || logRow >= static_cast<int>(e.LogBuffer.size())) return;
  // Padding to the full length blanks out old characters when the log line is too short.
  MidAssign(templates[static_cast<size_t>(side)], target, Fixed(Mid(e.LogBuffer[static_cast<size_t>(logRow)], source, length), length));
}

void TelemetryPage(Program& prog, int mode) {
  if (prog.edition.IsMax) return;  // QXTOmax has no telemetry page
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const bool satellite = mode == kTelemetrySatellite;
  // The choice is made before the log is read, so a satellite first met in the loop below changes
  // the defaults from the next drawing on.
  Definitions d = satellite && basic::IsSet(prog.con.tlm.SatelliteSeen) ? SatelliteDefaults(prog.con.tlm.SatelliteSide)
                                                                        : Defaults();
  if (mode != kTelemetryRewrite) OpenPage(prog, "TLM", 10, 5);
  FindDefinitions(prog, d);
  // The title is the BITS title of the definitions in force.
  s.Locate(2, 3);
  s.Print(" QXTO TELEMETRY FOR " + Mid(d.bits, 10));
  s.Locate(4, 1);
  s.Print("CALL   SER TIME ");
  s.Locate(6, 1);
  s.Print("------ --- ----");
  const Table t = ReadTable(d);
  Headings(prog, d, t);

  const int last = std::min(static_cast<int>(e.LogCount), static_cast<int>(e.LogBuffer.size()) - 1);
  int row = kFirstRow, counted = 0;
  for (int i = last; i >= 1; --i) {
    const std::string line = RTrim(e.LogBuffer[static_cast<size_t>(i)]);
    if (Mid(line, 18, 2) != "T#" || Mid(line, 23, 1) != ",") continue;
    // Counts the reports looked at, including those the satellite form then skips, so the search
    // back through the log stays bounded.
    if (++counted > e.PageLength) break;
    // Six columns, right-aligned: "ABC" gets three blanks in front, and "ABCDEF-12" keeps
    // "DEF-12".
    std::string call = basic::Right("   " + RTrim(Left(line, 9)), 6);
    std::string shown = line;
    if (satellite && !AssembleSatelliteLine(prog, i, line, call, shown)) continue;
    if (row > e.TextRows - 3) break;  // above the prompt rows
    s.Locate(row++, 1);
    s.Print(Left(ReportRow(d, t, call, shown), 80));
  }
}

}  // namespace qxto
