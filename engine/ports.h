// The two serial ports (file 1 the TNC or a modem, file 2 the auxiliary
// device) and the TNC command dialogue: opening, initialising, reading a
// reply line with its time-out, and dropping what the TNC sent meanwhile.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct TncPorts {
  // I/O address of the TNC UART's modem-control register (status at + 2).
  basic::Single ModemControlPort = 0;
  // "UN QXT874" and the like; the transmit path and the terminal reuse it.
  std::string UnprotoCommand;
  // What the TNC sent after the last carriage return.
  std::string PartialReply;
  // Low bytes of the BIOS COM1 and COM2 address entries as the program set
  // them for COM3 and COM4 (F8h is written back at exit).
  int BiosCom1Low = 0xF8, BiosCom2Low = 0xF8;
  basic::Single GameMode = 0;  // SETUP-OTHER-Game
  // The open texts of files 1 and 2 ("COM3:4800,N,8,1,CS0,DS0,CD0"), kept
  // for the status texts and the error report.
  std::string TncOpenSpec, DeviceOpenSpec;
};

void OpenPorts(Program& prog);
// Writes to the TNC port (file 1) as it stands; nothing at all while the
// port is switched off in the configuration (neither TncPortOn nor
// ModemOn), so a station run without a TNC gets no error mark or tone from
// each scheduled report.
void WriteTnc(Program& prog, const std::string& bytes);
// The longest line a TNC takes in converse mode (PACLEN 0: 256 characters).
constexpr int kTncLineMax = 256;
// mode 0: the program's commands; 1: also the model's command file; > 99:
// asks for the command file's name first.
void InitTnc(Program& prog, int mode);
// One reply line into A$ (KeyBuffer), 1-second time-out; also returned,
// or left in `line` (reusing its room).
std::string ReadTncReply(Program& prog);
void ReadTncReplyInto(Program& prog, std::string& line);
void FlushTncInput(Program& prog);

// "INIT" + model + ".TNC" for a TncModel code.
std::string TncInitFileName(basic::Single tncModel);
// The UNPROTO command for the edition and the destination modes.
std::string UnprotoCommandFor(Program& prog);
// "COMn:" + baud + the fixed line parameters, and the modem-control
// register address of the port (0 for a name that is not COM1-COM4).
std::string ComOpenSpec(const std::string& portName, basic::Single baud);
int ModemControlAddress(const std::string& portName);
// Takes one line up to CR out of the reply buffer; false when none is whole.
bool TakeReplyLine(std::string& partial, std::string& line);
// Drops leading characters below a blank, except CHR$(2).
std::string StripLeadingControls(const std::string& line);
void DropLeadingControls(std::string& line);

}  // namespace qxto
