/*
 * Builds full paths from typed names by adding an extension and then a directory where they are
 * absent, and prints file listings on the text screen.
 */
#include "mapdisplay/filename.h"

#include <algorithm>

#include "basic/basic.h"
#include "engine/program.h"

namespace qxto {

using basic::Instr;
using basic::Left;
using basic::Mid;

std::string CompletedName(std::string name, const std::string& directory, const std::string& extension) {
  // The search for a "." starts at the third character, so "..\X" and ".X"
  // still get the extension.
  if (!name.empty() && Instr(3, name, ".") == 0) name += "." + extension;
  // Such a name brings its own drive or path and keeps it; otherwise "ABC" with "HSTS" and "HST"
  // becomes "HSTS\ABC.HST".
  if (Mid(name, 2, 1) == ":" || Left(name, 1) == "\\" || Left(name, 2) == "..") return name;
  return directory + "\\" + name;
}

void CompleteFileName(Program& prog, const std::string& directory, const std::string& extension) {
  prog.eng.FileName = CompletedName(prog.eng.FileName, directory, extension);
}

void ListFiles(Program& prog, const std::string& pattern, int fromRow) {
  pc::Screen& s = prog.pf.screen;
  int row = fromRow;
  for (const std::string& line : prog.pf.dos->FilesText(pattern)) {
    if (row > prog.eng.TextRows - 3) break;
    s.Locate(row++, 1);
    s.Print(Left(line, 80));
  }
  // The loop leaves row at TextRows - 2 at most, so the clamp matters only for a start row past
  // the screen.
  s.Locate(std::min(row, static_cast<int>(prog.eng.TextRows)), 1);
}

}  // namespace qxto
