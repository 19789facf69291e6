// The transmit path: every packet the program sends goes out here as one
// converse-mode line on file 1, with the sending notice, the path warnings,
// the optional relay or ZipLan header and the repeat on a second radio
// port. Also the UNPROTO path command and the meteor-scatter bursts.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;
struct Engine;

// mode 1 plain; 2 with the path check and the second-port repeat; 3 the
// repeat without the path check.
void SendToTnc(Program& prog, int mode, const std::string& text);
// text + CR to the TNC port, then the pacing pause.
void SendTncLine(Program& prog, const std::string& text);
// The U command: a new digipeater path into the TNC.
void EnterUnprotoPath(Program& prog);
// Asks the TNC for its UNPROTO setting and takes the path from the answer.
void ReadUnprotoPath(Program& prog);
void SendMeteorScatter(Program& prog);

// The warning the path check shows for UnprotoPath ("" when none).
std::string PathWarning(const Engine& e);
// A line as it may go to the TNC in converse mode: nothing in it can break
// out to command mode, end the line early, edit or cancel it, or switch the
// radio port. Control characters (also with the high bit set, which a TNC
// stripping the eighth bit would see as controls) become blanks; with a
// dual-port TNC so do the stream-switch characters "|" and "~".
std::string ConverseSafe(const std::string& text, bool dualPort);

}  // namespace qxto
