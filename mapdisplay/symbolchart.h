// The symbol chart (every code of both symbol tables on one screen) and
// the symbol picker, which finds a symbol by the first letter of its name
// in SYSTEM\Symbols.165.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Draws the chart on a cleared screen.
void SymbolChart(Program& prog);
// The operator picks a symbol by name; `symbol` becomes its two
// characters (table or overlay, code), and stays as it was when the
// operator gives up.
void PickSymbol(Program& prog, std::string& symbol);
// Loads the names at the first use; false when the file could not be read.
bool LoadSymbolNames(Program& prog);

// The most names the picker holds, and the most matches one prompt offers.
inline constexpr int kSymbolNames = 165;
inline constexpr int kSymbolChoices = 9;

}  // namespace qxto
