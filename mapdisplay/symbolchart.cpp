/*
 * Draws a chart of the symbol codes and lets the operator pick one by name. The picker loads the
 * names file once into SymbolNames, then NamesList filters it by first letter and records in
 * SymbolMatches which row each offered digit stands for. PickSymbol turns the chosen digit back
 * into a row through that table, so the digits are good only for the latest list.
 */
#include "mapdisplay/symbolchart.h"

#include <cctype>

#include "engine/program.h"
#include "engine/prompts.h"
#include "mapdisplay/symbols.h"

namespace qxto {

using basic::Instr;
using basic::Mid;
using basic::Single;

namespace {

constexpr const char* kOverlayCodesChart = "/#&>0Aacnsuvz^_W)";
// The chart's set plus 'i', so the picker asks for an overlay on 'i' while the chart shows its
// alternate figure.
constexpr const char* kOverlayCodesPicker = "/#&0>A^acinsuv_Wz)";
constexpr const char* kNamesFile = "system\\Symbols.165";

bool OverlayCapable(const char* codes, char code) { return Instr(codes, std::string(1, code)) > 0; }

// One cell: the primary figure on the left, the alternate (or an overlaid
// one) 20 pixels to its right.
void ChartCell(Program& prog, char code, int px, int py) {
  Single colour = 15;
  if (code == 'l') {
    // For the alternate 'l' figure DrawSymbol splits the colour into shape and tint: 14 is shape
    // 4, an open box, in colour 1.
    colour = 14;
    px += 8;
    py += 8;
  } else if (code == '_' || code == 'W') {
    colour = 9;
  }
  // A named string, because DrawSymbol takes the symbol by reference and may rewrite it, as it
  // does with /T.
  std::string left = std::string("/") + code;
  DrawSymbol(prog, left, 0, 0, static_cast<Single>(px), static_cast<Single>(py), colour, 0, "obj");
  if (code == '_') colour = 10;
  std::string right = std::string(OverlayCapable(kOverlayCodesChart, code) ? "3" : "\\") + code;
  // The area object is drawn from its corner to the point: the corner goes
  // just beside the cell, not at the screen's corner across the chart.
  Single cornerY = 0, cornerX = 0;
  if (code == 'l') {
    cornerX = static_cast<Single>(px + 20 + 12);
    cornerY = static_cast<Single>(py - 8);
  }
  // DrawSymbol reads the area object's corner from its course and speed arguments, hence y before
  // x.
  DrawSymbol(prog, right, cornerY, cornerX, static_cast<Single>(px + 20), static_cast<Single>(py), colour, 0, "obj");
}

// Lists the names that start with the letter, case included. In each row the table is character 0,
// the code character 1 and the name starts at 2; rows shorter than three characters are passed
// over, so a matched row has both symbol characters.
std::string NamesList(Program& prog, char letter, int& found) {
  MapDisplay& m = prog.map;
  found = 0;
  std::string list;
  for (size_t i = 1; i < m.SymbolNames.size(); ++i) {
    const std::string& line = m.SymbolNames[i];
    if (line.size() < 3 || line[2] != letter) continue;
    found += 1;
    // Only nine can be chosen with one key; the rest are counted.
    if (found <= kSymbolChoices) {
      m.SymbolMatches[static_cast<size_t>(found)] = static_cast<int>(i);
      list += basic::Str(static_cast<Single>(found)) + "." + line.substr(2);
    }
  }
  return list;
}

}  // namespace

void SymbolChart(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  pc::Screen& s = prog.pf.screen;
  RestoreScreen(prog);
  m.ChartShift = m.ChartShift == 0 ? 1 : 0;
  const double yf = e.MapYFactor;
  const int rowStep = basic::Cint(28 * yf);
  const double textStep = 28 * yf / e.RowHeight;  // text rows between chart rows
  int cellX = 0, row = 0, index = 0;
  // Nine cells of 72 pixels, or nine text columns, fill a row before cellX passes 590. Code 65 is
  // the 34th cell: row 3, index 6, cellX 432, text column 55.
  for (int k = 32; k <= 125; ++k) {
    const int px = 21 + m.ChartShift + cellX;
    const int py = basic::Cint(14 * yf) + 8 + m.ChartShift + row * rowStep;
    ChartCell(prog, static_cast<char>(k), px, py);
    s.Color(15);
    s.Locate(basic::Cint(2 + textStep * row), 1 + 9 * index);
    s.Print(std::string(1, static_cast<char>(k)));
    cellX += 72;
    index += 1;
    if (cellX > 590) {
      cellX = 0;
      index = 0;
      row += 1;
    }
  }
  s.Locate(basic::Cint(22.0 * e.TextRows / 25), 37);
  s.Print("Table [/] for left one, Table [\\] for right");
}

bool LoadSymbolNames(Program& prog) {
  MapDisplay& m = prog.map;
  if (!m.SymbolNames.empty() && m.SymbolNames[0] == "//None") return true;
  pc::Dos& dos = *prog.pf.dos;
  ShowFieldPrompt(prog, " Loading SYM table...", 13);
  m.SymbolNames.assign(kSymbolNames + 1, std::string());
  m.SymbolMatches.assign(kSymbolChoices + 1, 0);
  prog.eng.FileName = kNamesFile;
  prog.pf.trap.LastError = 0;
  if (!dos.Open(3, kNamesFile, pc::FileMode::Input)) {
    m.SymbolNames.clear();  // the next pick tries again
    return false;
  }
  int n = 0;
  bool more = false;
  std::string line;
  while (!dos.Eof(3) && dos.LineInput(3, line)) {
    line = basic::RTrim(line);
    if (line.empty()) continue;
    // Tested before storing, so n never passes the last row and only a further non-blank line
    // counts as too many.
    if (n == kSymbolNames) {
      more = true;
      break;
    }
    // A name is shown and compared as text: no control characters in it.
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    m.SymbolNames[static_cast<size_t>(++n)] = line;
  }
  dos.Close(3);
  m.SymbolNames.resize(static_cast<size_t>(n) + 1);
  // The loaded mark is set only after a successful read; row 0 is never offered, as the search
  // starts at 1.
  m.SymbolNames[0] = "//None";
  if (more)
    ShowFieldBottom(prog, " SYSTEM\\Symbols.165 holds more than 165 names: only the first 165 are offered", 14);
  return true;
}

void PickSymbol(Program& prog, std::string& symbol) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  e.CurrentRoutine = "Cant find new file SYSTEM\\SYMBOLS.165";
  if (!LoadSymbolNames(prog)) return;

  std::string key = "?";
  const std::string prompt = "Enter first letter of Symbol name until found.  Then select choice";
  int found = 0, sel = 0;
  // One key serves as both letter and choice. With five matches, "3" ends the loop, "7" lies below
  // "A" and brings the letter prompt back, and a letter starts a new search at once. An empty key
  // gives up.
  for (;;) {
    if (key.empty() || (sel > 0 && sel <= found)) break;
    if (key < "A" || key > "z") key = AskKey(prog, prompt);
    if (key.empty()) break;
    // Weather names are filed under a small first letter, which keeps them apart from the others.
    if (key == "W") key = basic::LCase(AskKey(prog, "Enter first letter of WEATHER symbol"));
    if (key.empty()) break;
    const std::string list = NamesList(prog, key[0], found);
    const std::string text = found > 7 ? list : "Select: " + list;
    key = AskKey(prog, text);
    sel = static_cast<int>(basic::Val(key));
  }
  // With more than nine matches found exceeds the filled part of SymbolMatches, so the choice is
  // also held to kSymbolChoices.
  if (key.empty() || sel < 1 || sel > std::min(found, kSymbolChoices)) return;

  const std::string& line = m.SymbolNames[static_cast<size_t>(m.SymbolMatches[static_cast<size_t>(sel)])];
  std::string table = line.substr(0, 1);
  const char code = line[1];
  if (table == "\\" && OverlayCapable(kOverlayCodesPicker, code)) {
    const std::string overlay = AskKey(prog, "Enter AlphaNumeric overlay character");
    // Only a letter or digit can stand in the table column.
    if (overlay.size() == 1 && std::isalnum(static_cast<unsigned char>(overlay[0]))) table = overlay;
  }
  // The only assignment to symbol, so each earlier return leaves it alone. Overlay "3" on code '>'
  // gives "3>"; an unusable answer keeps the backslash table.
  symbol = table + code;
}

}  // namespace qxto
