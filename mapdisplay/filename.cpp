#include "mapdisplay/filename.h"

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
  if (Mid(name, 2, 1) == ":" || Left(name, 1) == "\\" || Left(name, 2) == "..") return name;
  return directory + "\\" + name;
}

void CompleteFileName(Program& prog, const std::string& directory, const std::string& extension) {
  prog.eng.FileName = CompletedName(prog.eng.FileName, directory, extension);
}

void PrintFilesListing(Program& prog, const std::string& pattern) {
  for (const auto& row : prog.pf.dos->FilesText(pattern)) prog.pf.screen.Print(row + "\n");
}

}  // namespace qxto
