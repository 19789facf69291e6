// The TNC's digipeater path before a transmission, and the TNC's settings
// put back at quit.
#include <string>

#include "console/statusbar.h"
#include "console/terminal.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/transmit.h"
#include "platform/serial.h"

namespace qxto {

using basic::IsSet;
using basic::Single;

namespace {

bool IsPort(const std::string& name, const char* com) {
  const std::string n = basic::UCase(basic::Trim(name));
  return n == com || n == std::string(com) + ":";
}

}  // namespace

// The wanted path is noted even with the port closed, but commands go out only when it differs
// from TncDigiPath, the path last sent. Calling again with the same path costs at most a status
// bar redraw.
void SetDigiPath(Program& prog, int /*mode*/) {
  Engine& e = prog.eng;
  pc::Platform& pf = prog.pf;
  TncTerminal& t = prog.con.term;
  t.WantedDigiPath = e.UnprotoPath;
  if (t.WantedDigiPath != e.TncDigiPath && pf.dos->IsOpen(1)) {
    HspForTnc(prog);
    // The TNC may still be sending the last packet: up to 5 seconds after
    // it, measured across midnight and never longer than that.
    const double start = pf.clock->Timer();
    while (pc::TimerAge(pf.clock->Timer(), e.LastTxTime) <= 5 && pc::TimerAge(pf.clock->Timer(), start) <= 5) {
      ShowFieldTR(prog, "Pause, changing DIGI ", 9);
      pf.Idle();
    }
    ShowFieldTR(prog, " ", 12);
    // Ctrl-C takes the TNC from converse to command mode; without it the next line would go on the
    // air as text. The "conv" below switches back.
    WriteTnc(prog, "\x03");
    Single pause = 0.1f;
    Pause(prog, pause);
    const std::string path = t.WantedDigiPath;
    SendTncLine(prog, e.ports.UnprotoCommand + path);
    // The wait grows with the path: 20 characters give 0.1 second before the next command.
    for (size_t i = 0; i < path.size(); ++i) {
      Single perCharacter = 0.005f;
      Pause(prog, perCharacter);
    }
    SendTncLine(prog, "conv");
    pause = 0.1f;
    Pause(prog, pause);
    e.TncDigiPath = path;
    FlushTncInput(prog);
  }
  if (!IsSet(e.DisplaySuppressed)) DrawStatusBar(prog);
}

// The restore commands are read from file 3, which the caller must have opened; when it is not
// open that step is skipped. The Ctrl-C goes out before them because they are commands, not text
// to send.
void ExitRestoreTnc(Program& prog) {
  Engine& e = prog.eng;
  pc::Platform& pf = prog.pf;
  pc::Screen& scr = pf.screen;
  // Without a TNC port there is nothing to restore, only the notes to show.
  const bool tnc = pf.dos->IsOpen(1);
  if (tnc) {
    HspForTnc(prog);
    WriteTnc(prog, "\x03");
  }
  Single pause = 0.1f;
  Pause(prog, pause);
  RestoreScreen(prog);
  scr.Print("\n");
  for (const char* text : {" Current data is saved in  BACKUP.BK  for re-Load using  FILE-LOAD.  To also",
                           " save a Track History and Beacon log, you must give a name other than BACKUP",
                           " or do a FILE-SAVE before you Quit, so that unique BK, LOG and HST files are",
                           " saved. "})
    scr.Print(std::string(text) + "\n");

  const int r = static_cast<int>(e.TextRows);
  scr.Locate(r - 5, 1);
  scr.Print(" QXTO will enable your TNC BText, with your position every 30 minutes (180)..");
  if (tnc) SendTncLine(prog, "B E" + basic::Str(30));

  scr.Locate(r - 8, 2);
  scr.Print("Wait while using RESTORE.TNC to restore TNC parameters...");
  if (pf.dos->IsOpen(3)) {
    std::string line;
    // Lines that begin with "*" are passed over. Without a TNC the file is still read to its end,
    // but nothing is sent.
    while (!pf.dos->Eof(3) && pf.dos->LineInput(3, line))
      if (basic::Left(line, 1) != "*" && tnc) SendTncLine(prog, line);
  }
  // Sent after the file's lines, so it has the last word on this setting whatever the file said.
  if (tnc) WriteTnc(prog, std::string(e.TncModel == -1 ? "ALFD ON" : "AUTOLF ON") + "\r");

  int row = r - 9;
  for (const char* text : {" QXTO  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
                           " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
                           " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
                           " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. "}) {
    scr.Locate(row++, 1);
    scr.Print(text);
  }
  const int h = static_cast<int>(e.RowHeight);
  // Rows count from 1, so row r - 9 starts at pixel h * (r - 10): 25 rows of 14 pixels put the
  // frame from 210 to 265, round the four lines.
  scr.Box(0, h * (r - 10), 639, h * (r - 6) - 1, 12);
  pf.dos->Close(3);

  // The BIOS table as it was before the program reached COM3 or COM4.
  if (IsPort(e.TncPortName, "COM3") || IsPort(e.DevicePortName, "COM3")) {
    pc::WriteBiosComTable(0, 248);
    e.ports.BiosCom1Low = 248;
  }
  if (IsPort(e.TncPortName, "COM4") || IsPort(e.DevicePortName, "COM4")) {
    pc::WriteBiosComTable(2, 248);
    e.ports.BiosCom2Low = 248;
  }
}

}  // namespace qxto
