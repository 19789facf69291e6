// The direct dialogues with the serial devices that bypass the packet
// decoding: the TNC terminal, the terminal on the device port, the shared
// port that switches between the TNC and a GPS receiver, the digipeater
// path programmed into the TNC before a transmission, and the TNC's
// settings put back when the program ends.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The shared port (HspMode -1 HSP, -2 ESP) and the TNC's digipeater path.
struct TncTerminal {
  // The side the shared port is on. Kept here rather than read back from the
  // DTR line, which the ESP switch never lowers.
  bool HspOnGps = false;
  basic::Single HspTncTime = 0;  // TIMER when the port last went to the TNC
  basic::Single HspGpsTime = 0;  // TIMER when it last went to the GPS
  std::string WantedDigiPath;    // the path SetDigiPath is to program
};

// The terminal on the TNC port. `side` "G" turns the shared port to the GPS
// while it runs; any other side to the TNC. A `line` beginning "*** CONN"
// (a connection the TNC reports) or "Entering" first sets the TNC up for a
// conversation. Ends on ESC, Alt-X (quick: the TNC is left as it is) or
// after the idle limit, and puts the TNC back in converse mode.
void TNCcomms(Program& prog, const std::string& side, const std::string& line);
// The TNC set-up for a conversation, with the notice on the prompt row.
void EnterPassThrough(Program& prog, const std::string& line);
// The terminal on the device port (file 2), for the GPS, weather station or
// DF unit; ends on ESC.
void DevicePortTerminal(Program& prog);

// `toGps` non-zero turns the shared port to the GPS, zero back to the TNC.
void HspSwitch(Program& prog, int toGps);
// The shared port's time-outs: to the GPS once a refresh period has passed
// on the TNC side (not on the VIEW page), back to the TNC after 2 seconds.
void HspTimeout(Program& prog);
// Before anything is written for the TNC: a shared port on the GPS side
// goes back to the TNC first, so no packet or command ends up in the GPS.
void HspForTnc(Program& prog);

// Programs UnprotoPath into the TNC when the TNC holds another path.
// Callers pass 1 or 0; both do the same.
void SetDigiPath(Program& prog, int mode);
// At quit, with SYSTEM\RESTORE.TNC open as file 3 (or not, when it was
// missing): the TNC's own settings back, the beacon on, the exit notes,
// and the BIOS port table as it was.
void ExitRestoreTnc(Program& prog);

}  // namespace qxto
