#include "console/help.h"

#include <algorithm>
#include <cmath>

#include "console/firstsetup.h"
#include "console/statusbar.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"
#include "mapdisplay/filename.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/symbolchart.h"
#include "platform/input.h"

namespace qxto {

using basic::Instr;
using basic::Single;

namespace {

// The viewer gives up after this long without a key.
constexpr double kViewerIdleSeconds = 80;

int Px(Single v) { return static_cast<int>(std::lround(v)); }

// HELP-F: the README texts listed, one asked for and shown.
void ReadmeListing(Program& prog) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  RestoreScreen(prog);
  s.Print("These TXT files are in the QXTO\\README directory.  Select any to read using \n");
  s.Print("PgDn or the DOWN arrow\n\n");
  ListFiles(prog, "README\\*.*", prog.pf.screen.CursorRow());
  s.Print("\n");
  std::string prompt = "Enter filename";
  e.FileName = AskText(prog, prog.con.LastReadmeName, prompt, false);
  prog.con.LastReadmeName = e.FileName;
  // END, or no name at all, shows nothing.
  if (e.FileName == "END" || basic::Trim(e.FileName).empty()) return;
  ViewTextFile(prog, basic::Left(e.FileName, 1) == "\\" ? kViewAsGiven : kViewReadme);
}

// The help page's frame and memory figures, drawn over its text.
void HelpFrame(Program& prog) {
  const Single h = prog.eng.RowHeight;
  auto& s = prog.pf.screen;
  s.Box(0, 0, 639, Px(1.3f * h), 14);
  s.FillBox(120, 0, 639, Px(1.3f * h), 14);
  s.Line(0, Px(10 * h), 639, Px(10 * h), 15);
  s.Line(0, Px(17 * h), 639, Px(17 * h), 15);
  s.Line(330, Px(h), 330, Px(17 * h), 15);
  const pc::Dos::FreeMemory free = prog.pf.dos->Fre();
  s.Locate(1, 52);
  // The program's free heap in kilobytes, the machine's free memory in megabytes.
  s.Print(" Memory:" + basic::Str(static_cast<Single>(basic::Int(free.heap / 1024))) + "K" +
          basic::Str(static_cast<Single>(basic::Int(free.system / 1048576))) + "M");
  s.Box(0, 0, 639, Px(23 * h), 15);
}

}  // namespace

void HelpMenu(Program& prog) {
  Engine& e = prog.eng;
  const std::string k = AskKey(prog, "HELPs:  About, Digi, Files, Help, Maps, NEWuser, Symbols");
  if (k == "A") {
    TitleScreen(prog);
  } else if (k == "D") {
    e.PageCode = "VIA";
    e.FileName = "UNPROTO2.sys";
    ViewTextFile(prog, kViewSystem);
    DrawStatusBar(prog);
  } else if (k == "F") {
    ReadmeListing(prog);
  } else if (k == "H") {
    HelpPage(prog);
  } else if (k == "M") {
    // The dispatcher's F1 then shows the overview map.
    e.PageCode = "CD";
    if (e.MapRange < 512) e.MapRange = 512;
  } else if (k == "N") {
    e.FileName = "SUMMARY.sys";
    ViewTextFile(prog, kViewSystem);
  } else if (k == "S") {
    SymbolChart(prog);
  }
}

void ViewTextFile(Program& prog, int mode) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  auto& dos = *prog.pf.dos;
  std::string& name = e.FileName;
  const int n = static_cast<int>(name.size());
  if (Instr(std::max(1, n - 4), name, ".") == 0) name += ".TXT";
  const int page = static_cast<int>(e.TextRows) - (mode == kViewSystem ? 2 : 3);
  if (mode == kViewSystem) name = "SYSTEM\\" + name;
  else if (mode != kViewAsGiven) name = "README\\" + name;

  RestoreScreen(prog);
  s.Print("Loading " + name + "...");
  prog.pf.trap.LastError = 0;
  // A missing file is marked "NotFnd" by the error trap; nothing to show.
  if (!dos.Open(3, name, pc::FileMode::Input) || prog.pf.trap.LastError != 0) return;
  ShowFieldPrompt(prog, " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.", 11);
  s.Locate(1, 1);

  int shown = 0;
  double lastKey = prog.pf.clock->Timer();
  while (!dos.Eof(3)) {
    if (shown < page) {
      std::string line;
      if (!dos.LineInput(3, line)) break;
      // The whole row: no rest of the "Loading" note stays behind a short line.
      s.Print(basic::Fixed(line, std::max<int>(80, static_cast<int>(line.size()))) + "\n");
      ++shown;
      continue;
    }
    // A full page waits for the operator's key; keys typed ahead of a text
    // shorter than a page are left to what follows the viewer.
    const std::string k = basic::UCase(prog.pf.input.Inkey());
    if (k.empty()) {
      if (TimerSince(prog, lastKey) > kViewerIdleSeconds) break;
      prog.pf.Idle();
      continue;
    }
    lastKey = prog.pf.clock->Timer();
    if (k == pc::key::Extended(pc::key::kPgDn) || k == " " || k == "\r") shown = 0;
    if (k == pc::key::Extended(pc::key::kDown)) shown = page - 1;
    if (k == "Q") break;
  }
  dos.Close(3);
  ShowFieldPrompt(prog, "", 0);
}

void HelpPage(Program& prog) {
  prog.eng.PageCode = "HELP";
  prog.eng.FileName = "QXTOHLP.sys";
  ViewTextFile(prog, kViewSystem);
  HelpFrame(prog);
}

void DosShell(Program& prog, std::string& pageClass) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  s.SetMode(0);
  s.Print("\n");
  e.TextRows = 25;
  s.SetTextRows(25);
  s.Locate(25, 1);
  s.Print("To return to QXTO, be sure you are in QXTO directory and type EXIT...");
  const int status = prog.pf.dos->Shell();

  s.SetMode(static_cast<int>(e.ScreenMode));
  if (e.ScreenMode == 9) s.Palette(6, 6);
  e.VisiblePage = 0;
  e.RowHeight = 14 * e.SecondFactor;
  SetRowGeometry(prog, pageClass);
  StatusBox(prog);
  // The program stays at 25 rows until F7. The mode change cleared the
  // screen: the map comes back at once.
  ChooseMap(prog);
  if (status < 0) ShowFieldPrompt(prog, " No terminal to run a DOS shell in: start QXTO from a terminal", 12);
}

}  // namespace qxto
