/*
 * Draws the map editor's prompt rows, reads keys and typed lines from them, and turns menu letters
 * into calls on the editor. A menu function passes its question to AskKeyLine and compares the
 * upper-case letter that comes back; a key that matches nothing changes no setting. Questions with
 * a typed answer go through AskLine, which relies on ShowLine leaving the cursor where
 * ReadTypedLine begins to echo. The menus share the Editor object: they flip flags in ed.opt and
 * set ed.imports before ImportFeatures reads them.
 */
#include <cctype>

#include "mapeditor/editor.h"

namespace gridly {

using basic::Fixed;

// The text is fitted to all 80 columns, so a new message replaces the old one entirely and an
// empty text with colour 0 clears the row.
void ShowLine(Editor& ed, int row, const std::string& text, int colour) {
  auto& s = ed.pf.screen;
  s.Locate(row, 1);
  s.Print(Fixed(text, 80));
  // Leaves one blank after the text: a 50-character question puts the cursor at column 52.
  // ReadTypedLine takes its start from here.
  s.Locate(row, std::min<int>(static_cast<int>(text.size()) + 2, 80));
  // The frames are fixed for two rows. Any row other than 41 gets the lower frame, wherever its
  // text was printed.
  if (row == 41) s.Box(0, 318, 639, 329, colour);
  else s.Box(0, 334, 639, 345, colour);
}

std::string AskKeyLine(Editor& ed, const std::string& question) {
  const std::string q = question == "HIT" ? "HIT any key to continue..." : question;
  auto& s = ed.pf.screen;
  ShowLine(ed, 43, q, 14);
  // The cap is 78, not 80, because the three characters of the prompt mark must end by column 80.
  s.Locate(43, std::min<int>(static_cast<int>(q.size()) + 2, 78));
  s.Print("? _");
  std::string k = WaitKey(ed);
  // Longer strings stand for special keys and go back unchanged, so they cannot match a menu
  // letter.
  if (k.size() == 1) k[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
  ShowLine(ed, 43, "", 0);
  return k;
}

// Only Enter ends the loop, and Enter alone returns an empty string, which callers such as
// ChangeOrigin take as the default. The echo position is worked out from the starting column and
// the length of the line, so both must stay in step.
std::string ReadTypedLine(Editor& ed, bool keepCase) {
  auto& s = ed.pf.screen;
  const int row = s.CursorRow();
  const int col = s.CursorColumn();
  std::string line;
  for (;;) {
    const std::string k = WaitKey(ed);
    if (k.size() != 1) continue;
    // Unsigned, so that characters above 127 pass the test for 32 and up instead of turning
    // negative.
    const unsigned char c = static_cast<unsigned char>(k[0]);
    if (c == '\r') break;
    if (c == 8) {
      if (!line.empty()) {
        line.pop_back();
        s.Locate(row, col + static_cast<int>(line.size()));
        s.Print(" ");
      }
    } else if (c == 27) {
      // Escape discards what was typed but keeps reading; it does not cancel the question.
      line.clear();
    } else if (c >= 32 && col + static_cast<int>(line.size()) <= 80) {
      s.Locate(row, col + static_cast<int>(line.size()));
      s.Print(std::string(1, static_cast<char>(c)));
      line += static_cast<char>(c);
    }
  }
  return keepCase ? line : basic::UCase(line);
}

// Answers come back in upper case, so callers compare with "Y" or "ALL" directly.
std::string AskLine(Editor& ed, const std::string& question) {
  ShowLine(ed, 41, question, 14);
  const std::string answer = ReadTypedLine(ed, false);
  ShowLine(ed, 41, "", 0);
  return answer;
}

void Beeps(Editor& ed, int n) {
  if (ed.opt.BeepsOff) return;
  auto& sp = *ed.pf.speaker;
  if (n == 1) {
    sp.Sound(1200, 1.5);
  } else if (n == 2) {
    sp.Sound(150, 3);
  } else if (n == 3) {
    sp.Sound(800, 4);
    sp.Sound(1500, 3);
    sp.Sound(500, 2);
  }
}

// EditorHelp prints exactly 38 entries, on rows 3 to 40, just above the prompt rows. Change the
// size here and the loop there together; too few strings would leave null pointers at the end.
const char* const kHelpLines[38] = {
    "",
    " The ORIGIN, CENTER and BORDER are shown, but only the CENTER and RANGE in the",
    " MAPLIST.xxx are used by QXTO.  Labels are right justified. Callsigns are left",
    " justified.  Use the first letter of any command.",
    "",
    "",
    " F- FILES      C- CHANGE  S- SETUP       E- EDIT        L- LABELS  T- TASKS ",
    "    MENU          MENU       MENU           MENU           MENU       MENU     ",
    " ------------  ---------  ------------   -------------  ---------  ------------",
    " D- Directory  B- BEEPS   A- AutoCentr   A- Add point   A- Add     C- Clear Pts",
    " L- Load       C- Center  E- End Pts     C- Chnge Color K- Kill    G- GPStrack ",
    " O- Opn Dgtzr  O- Origin  P- Points      D- Delete Pt   I- Import  I- Import ",
    " Q- Quit       R- Range   R- Redraw      L- LockEDIT    M- Move    J- Join",
    " S- Save                  W- White RR    K- Killfeature N- New Rng O- Overlay",
    " V- ViewMpLst                            M- Move Pt     O- On/Off  T- Trim",
    "                                         N- New Feature S- Show    S- Scrunch",
    "                                         S- Split featr *- Multply B- Borders",
    "                                         T- Trim border /- Divide",
    "",
    " DISPLAY COMMANDS     POINTER MOVEMENTS  DIGITIZER/MOUSE     USGS CD ROM CMDS",
    " -------------------  -----------------  ------------------  ----------------",
    " SPACE to draw map    N- Next Feature    F1- Move cursor      U- USGS overlay",
    " ARROWS cursr (shft)  P- Prev Feature    F3, F4, F6, F7, F8  @U- USGS Load",
    " PgUP/DN (ctrl)       G- Go to Pointer   F10,shifted F1, F2",
    " HOME map to Cursor   +  Move to next    are all hotkeys to",
    " HOME(shft) to Orign  -  Previous pt     begin that color line",
    " END to map center    1- go to 1stPt",
    " R - Range to Cursor                        L* Multiply all Labels range by 2",
    " T - Test WX Warnings                       L/ Divide all Labels range by 2",
    "",
    " CR or ENTER will search the MAP for the closest point to the cursor.  There",
    " may be many points at a junction.  Hit CTRL-ENTER to continue the search.",
    "",
    " F1 Temporarily re-defines Digitizer click to move cursor vice ADD point",
    " F5        Slow GPS overlay so U can see chronologically",
    " F8 (shft) Adds MARKER to map.  Useful for re-calibrating MOUSE",
    "",
    "",
};

void EditorHelp(Editor& ed) {
  auto& s = ed.pf.screen;
  s.SetPages(0, 0);
  ed.loop.mapPageShown = false;
  s.Cls();
  s.Color(15, 1);
  s.FillBox(0, 0, 639, 18, 4);
  s.Locate(1, 20);
  s.Print(std::string(" GRIDLY HELP SCREEN Ver ") + kVersionText);
  for (int i = 0; i < 38; ++i) {
    s.Locate(3 + i, 1);
    s.Print(kHelpLines[i]);
  }
  // Tested before Mode is set below, so the hint appears on entering help but not when help is
  // drawn again.
  if (ed.loop.Mode != "HELP")
    ShowLine(ed, 43, " HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP...", 14);
  ed.loop.Mode = "HELP";
  s.Box(0, 0, 639, 348, 15);
}

void EditorFilesMenu(Editor& ed) {
  const std::string k =
      AskKeyLine(ed, "FILES CMDS:  Directory, Load, OpenDgtzrCom, Quit, Save, ViewMaplst");
  if (k == "D") {
    ListMapsDirectory(ed);
  } else if (k == "L") {
    // A false result skips the reload and keeps the current map, which is drawn again.
    if (AskSaveChanges(ed)) EditorReload(ed);
    else RedrawMap(ed);
  } else if (k == "O") {
    OpenDigitizer(ed);
    RedrawMap(ed);
  } else if (k == "Q") {
    QuitEditor(ed);
  } else if (k == "S") {
    SaveMapFile(ed);
    RedrawAtCentre(ed);
  } else if (k == "V") {
    ViewMapList(ed);
  }
}

void TasksMenu(Editor& ed) {
  const std::string k =
      AskKeyLine(ed, "TASKS:  Bordrs ClearSnglePts GPStrack Import Join Overlay Scrunch Trim");
  if (k == "B") ShowMapBorders(ed);
  else if (k == "C") ClearSinglePoints(ed);
  else if (k == "G") LoadGpsTrack(ed);
  else if (k == "I") {
    ed.imports.overlay = false;
    ImportFeatures(ed);
  } else if (k == "J") JoinLines(ed);
  else if (k == "O") {
    // Overlaid features are drawn but not stored in the map. ImportFeatures does not turn this
    // flag back on; SETUP-Redraw or ChangeOrigin can.
    ed.opt.RedrawOn = false;
    ed.imports.overlay = true;
    // ImportFeatures adds labels to the map whenever this is set, even in overlay mode.
    ed.imports.labels = false;
    ImportFeatures(ed);
  } else if (k == "S") ScrunchMap(ed);
  else if (k == "T") TrimToBox(ed);
}

void EditorSetupMenu(Editor& ed) {
  const std::string k =
      AskKeyLine(ed, "SETUP:  AutoCntr,  Endpoints, Points, Redraw, ShowRng-Rngs, WhiteRR");
  if (k == "A") {
    ed.opt.AutoCntr = !ed.opt.AutoCntr;
  } else if (k == "E") {
    ed.opt.ShowEndpoints = !ed.opt.ShowEndpoints;
    RedrawMap(ed);
  } else if (k == "P") {
    ed.opt.ShowPoints = !ed.opt.ShowPoints;
    RedrawMap(ed);
  } else if (k == "W") {
    ed.opt.WhiteRR = !ed.opt.WhiteRR;
    RedrawMap(ed);
  } else if (k == "R") {
    ed.opt.RedrawOn = !ed.opt.RedrawOn;
    ShowStatusLine(ed);
  } else if (k == "S") {
    ed.opt.RangeRingSetting = !ed.opt.RangeRingSetting;
  }
}

void ChangeMenu(Editor& ed) {
  const std::string k = AskKeyLine(ed, "CHANGE:  All-colors,  Beeps,  Center,  Origin,  Range");
  if (k == "A") ReplaceColour(ed);
  else if (k == "B") ed.opt.BeepsOff = !ed.opt.BeepsOff;
  else if (k == "C") SetMapCentre(ed);
  else if (k == "O") ChangeOrigin(ed);
  else if (k == "R") SetMapRange(ed);
}

// Returns without waiting for a key; the space bar is left to the caller's key handling.
void UsgsNotice(Editor& ed) {
  auto& s = ed.pf.screen;
  s.Cls();
  s.Locate(10, 5);
  s.Print("The USGS CD-ROM routines are no longer part of GRIDLY.");
  s.Locate(11, 5);
  s.Print("A separate conversion program now does that job in one step.");
  s.Locate(12, 5);
  s.Print("Older versions of GRIDLY still hold them.  Hit SPACE for the map.");
}

}  // namespace gridly
