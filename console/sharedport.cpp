// One serial port shared by the TNC and a GPS receiver: HSP switches it on
// the DTR line (low: the GPS; DTR and RTS high: the TNC), ESP is sent to
// the GPS by the byte 05h and returned like HSP.
#include <string>

#include "console/terminal.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "platform/serial.h"

namespace qxto {

using basic::Single;

void HspSwitch(Program& prog, int toGps) {
  Engine& e = prog.eng;
  TncTerminal& t = prog.con.term;
  pc::Dos& dos = *prog.pf.dos;
  pc::SerialPort* port = dos.PortOf(1);
  const double now = prog.pf.clock->Timer();
  if (toGps != 0) {
    if (e.HspMode != -2) {
      if (port) pc::WriteModemControlRegister(*port, pc::ReadModemControlRegister(*port) & ~1);
    } else if (port) {
      dos.Print(1, "\x05");
    }
    // Both modes time the GPS side, so both come back to the TNC.
    t.HspGpsTime = basic::Sng(now);
    t.HspOnGps = true;
    ShowFieldTR(prog, "Toggling for NMEA...", 10);
    return;
  }
  if (port) pc::WriteModemControlRegister(*port, pc::ReadModemControlRegister(*port) | 3);
  t.HspOnGps = false;
  ShowFieldTR(prog, "HSP returned to TNC...", 12);
  t.HspTncTime = basic::Sng(now);
  Single pause = 0.1f;
  Pause(prog, pause);
  // What the GPS side left unread (and half a sentence) is no TNC line.
  if (const int n = dos.ComWaiting(1); n > 0) dos.ComRead(1, n);
  e.ports.PartialReply.clear();
}

void HspForTnc(Program& prog) {
  if (!prog.edition.IsMax && basic::IsSet(prog.eng.HspMode) && prog.con.term.HspOnGps) HspSwitch(prog, 0);
}

void HspTimeout(Program& prog) {
  Engine& e = prog.eng;
  TncTerminal& t = prog.con.term;
  const double now = prog.pf.clock->Timer();
  // Ages across midnight; a clock set back counts as the period gone by.
  if (!t.HspOnGps) {
    if (pc::TimerAge(now, t.HspTncTime) > e.DeviceRefreshPeriod) {
      // The raw-packet view keeps the TNC.
      if (e.PageCode == "VIEW") t.HspTncTime = basic::Sng(now);
      else HspSwitch(prog, 1);
    }
  } else if (pc::TimerAge(now, t.HspGpsTime) > 2) {
    HspSwitch(prog, 0);
    ShowFieldTR(prog, "HSP PORT TIME OUT...", 14);
  }
}

}  // namespace qxto
