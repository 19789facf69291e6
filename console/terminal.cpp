// The TNC terminal and the terminal on the device port.
#include "console/terminal.h"

#include <string>

#include "console/morse.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/transmit.h"
#include "platform/input.h"

namespace qxto {

using basic::IsSet;
using basic::Left;
using basic::Single;

namespace {

constexpr char kEsc[] = "\x1b";

void PauseFor(Program& prog, Single seconds) { Pause(prog, seconds); }

// What waits on a COM file, taken; a receive-buffer overflow goes to the
// error trap as the line reader reports it.
std::string TakeWaiting(Program& prog, int fileNumber) {
  pc::Dos& dos = *prog.pf.dos;
  if (pc::SerialPort* port = dos.PortOf(fileNumber); port && port->TakeOverflow())
    prog.pf.trap.Raise(pc::err::kCommBufferOverflow);
  const int n = dos.ComWaiting(fileNumber);
  return n > 0 ? dos.ComRead(fileNumber, n) : std::string();
}

// Text from a device as the terminal shows it: a backspace steps the
// cursor back (BS-blank-BS then rubs a character out) instead of drawing
// its glyph.
std::string Shown(std::string text) {
  for (char& c : text)
    if (c == '\b') c = '\x1d';
  return text;
}

bool SharedPort(Program& prog) { return !prog.edition.IsMax && IsSet(prog.eng.HspMode); }

}  // namespace

void TNCcomms(Program& prog, const std::string& side, const std::string& line) {
  Engine& e = prog.eng;
  pc::Platform& pf = prog.pf;
  pc::Screen& scr = pf.screen;
  e.CurrentRoutine = "TNCcomms";
  if (!IsSet(e.TncPortOn) && !IsSet(e.ModemOn)) return;

  // Only a shared port has a side to choose; without one the TNC port's
  // lines are left alone (a plain TNC may take a dropped DTR as a hang-up).
  // The TNC's set-up for the conversation goes to the TNC before the port
  // turns to the GPS.
  const bool shared = SharedPort(prog);
  if (shared && side != "G") HspSwitch(prog, 0);
  else HspForTnc(prog);

  const bool conversation = Left(line, 8) == "*** CONN" || Left(line, 8) == "Entering";
  if (Left(line, 8) == "*** CONN") SendMorse(prog, "QRV");
  if (conversation) EnterPassThrough(prog, line);
  if (shared && side == "G") HspSwitch(prog, 1);

  PauseFor(prog, 0.01f);
  e.ports.PartialReply.clear();
  TakeWaiting(prog, 1);
  if (e.ScreenMode >= 8) scr.Color(15);
  // Below the notice of a conversation, which stays in sight.
  scr.Locate(conversation ? 3 : 1, 1);
  const double idleLimit = 120 + 120 * (IsSet(e.HfBand) ? 2 : 1);

  const std::string altX = pc::key::Extended(pc::key::AltLetterScan('x'));
  const std::string f8 = pc::key::Extended(pc::key::kF8);
  double lastKey = pf.clock->Timer();
  bool quick = false, afterBackspace = false;
  for (;;) {
    const std::string heard = TakeWaiting(prog, 1);
    if (!heard.empty()) {
      // A TNC that echoes a deletion as "\" (BKONDEL off): the screen has
      // rubbed the character out already.
      if (!(afterBackspace && heard == "\\")) scr.Print(Shown(heard));
      afterBackspace = false;
    }
    const std::string key = pf.input.Inkey();
    const double now = pf.clock->Timer();
    if (key.empty()) {
      // The idle limit counts across midnight, and a clock set back counts
      // as time gone by: the terminal never waits for the next day.
      if (pc::TimerAge(now, lastKey) > idleLimit) break;
      pf.Idle();
      continue;
    }
    lastKey = now;
    if (key == altX) {
      quick = true;
      break;
    }
    if (key == kEsc) break;
    if (key == f8) {
      // The program's own key: the shared port's side, never sent on.
      if (shared) HspSwitch(prog, prog.con.term.HspOnGps ? 0 : 1);
      continue;
    }
    pf.dos->Print(1, key);
    if (key == "\b") {
      scr.Print("\x1d\x16\x1d");
      afterBackspace = true;
    }
  }

  if (e.ScreenMode >= 8) scr.Color(static_cast<int>(e.MapForeColor), static_cast<int>(e.MapBackColor));
  // Back on the TNC first, so the restoring commands reach it.
  if (shared && (side == "G" || prog.con.term.HspOnGps)) HspSwitch(prog, 0);
  if (!quick) {
    pf.dos->Print(1, "\x03");
    PauseFor(prog, 0.1f);
    for (const char* command : {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}) SendTncLine(prog, command);
  }
}

void EnterPassThrough(Program& prog, const std::string& line) {
  pc::Screen& scr = prog.pf.screen;
  prog.pf.dos->Print(1, "\x03");
  PauseFor(prog, 0.1f);
  RestoreScreen(prog);
  // The TNC's notice is outside text: no control character reaches the screen.
  std::string shown = line;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  scr.Print(shown + "\n\n");
  scr.Locate(3, 1);
  SendTncLine(prog, "FLOW on");
  SendTncLine(prog, "BK off");
  SendTncLine(prog, "Echo ON");
  if (Left(line, 8) == "*** CONN") {
    PauseFor(prog, 0.2f);
    SendTncLine(prog, "K");
  }
  ShowFieldPrompt(prog,
                  prog.edition.IsMax
                      ? "***  QXTO is suspended.    To restore   QXTO, hit ESC  ***"
                      : "***  QXTO is suspended.   Hit F8 to toggle HSP.   To restore   QXTO, hit ESC  ***",
                  7);
  // The prompt row's frame moved the cursor; the conversation goes on above.
  scr.Locate(3, 1);
}

void DevicePortTerminal(Program& prog) {
  Engine& e = prog.eng;
  pc::Platform& pf = prog.pf;
  pc::Screen& scr = pf.screen;
  // In a status field: printed at the cursor, the notice would stand
  // under the status line the menu draws at its end.
  if (!IsSet(e.GpsOnPort) && !IsSet(e.WxStation) && !IsSet(e.DfUnit)) {
    ShowFieldTop(prog, "COMM port not activated for that device...", 14);
    return;
  }
  RestoreScreen(prog);
  const int promptRow = static_cast<int>(e.TextRows);
  scr.Locate(promptRow, 41);
  scr.Print("[ ***  Hit ESC to return to QXTO *** ]");
  scr.Locate(promptRow - 1, 1);

  int column = 1;
  bool typing = false;  // a line is being typed: the device is not read meanwhile
  for (;;) {
    const std::string key = pf.input.Inkey();
    if (key == kEsc) break;
    if (!key.empty()) {
      if (!typing) {
        ShowFieldPrompt(prog, "", 0);
        column = 1;
        typing = true;
      }
      if (key == "\r") {
        pf.dos->Print(2, "\r\n");
        typing = false;
        scr.Locate(promptRow - 1, 1);
        continue;
      }
      scr.Locate(promptRow, column);
      scr.Print(key);
      if (column < 80) column += static_cast<int>(key.size());
      pf.dos->Print(2, key);
      continue;
    }
    if (!typing) {
      const std::string heard = TakeWaiting(prog, 2);
      if (!heard.empty()) scr.Print(Shown(heard));
    }
    pf.Idle();
  }
  scr.Cls();
  scr.Print("Enter next QXTO command...");
}

}  // namespace qxto
