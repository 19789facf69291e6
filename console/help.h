// The HELP menu (F1 and "?"), the paged viewer of the help texts in
// SYSTEM\ and of any text in README\, the help page with its frame, and
// FILE-DOS, which leaves the program for a command shell and comes back.
#pragma once

#include <string>

namespace qxto {

struct Program;

// ViewTextFile's modes: the file lies in SYSTEM\, the name is used as it
// stands (it began with "\"), or it lies in README\ (any other mode).
constexpr int kViewSystem = 0, kViewAsGiven = 99, kViewReadme = 1;

void HelpMenu(Program& prog);
// Shows the file named by FileName, page by page.
void ViewTextFile(Program& prog, int mode);
void HelpPage(Program& prog);
// FILE-DOS; pageClass as SetRowGeometry gives it.
void DosShell(Program& prog, std::string& pageClass);

}  // namespace qxto
