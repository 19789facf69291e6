// Opening the TNC and device ports, the TNC's initialisation dialogue and
// the reply reader.
#include "console/textpages.h"
#include "engine/ports.h"

#include "console/firstsetup.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/transmit.h"

namespace qxto {

using basic::Single;

namespace {

// Opens the TNC or modem as file 1 and the auxiliary device as file 2, then carries on the command
// dialogue with the TNC. OpenPorts must open file 1 before InitTnc writes to it. InitTnc sends the
// model's command file before the program's own commands, so the program's settings have the last
// word. Incoming bytes collect in ports.PartialReply, which outlives a single call, and
// ReadTncReplyInto cuts lines from it and leaves the result in KeyBuffer.
constexpr const char* kPortParameters = ",N,8,1,CS0,DS0,CD0";

// Accepts COM1 to COM4 in either case, with blanks around it and an optional colon: "com3:" gives
// 3. "COM12" gives 0, because a fifth character must be the colon; callers take 0 as not a COM
// port.
int ComNumber(const std::string& portName) {
  std::string n = basic::UCase(basic::Trim(portName));
  if (n.size() >= 4 && n.compare(0, 3, "COM") == 0 && n[3] >= '1' && n[3] <= '4' &&
      (n.size() == 4 || (n.size() == 5 && n[4] == ':')))
    return n[3] - '0';
  return 0;
}

pc::SerialPort* TncPort(Program& prog) { return prog.pf.dos->PortOf(1); }

void PauseFor(Program& prog, double seconds) {
  // Pause takes its argument by reference, so it needs a variable.
  Single s = static_cast<Single>(seconds);
  Pause(prog, s);
}

// Opens one port as a file. COM3 and COM4 are devices of their own here,
// so they open under their own names; the BIOS bytes are still recorded for
// the exit restore.
void OpenPort(Program& prog, int fileNumber, const std::string& portName, Single baud) {
  TncPorts& t = prog.eng.ports;
  int com = ComNumber(portName);
  if (com == 3) {
    // COM1 at 3F8h and COM3 at 3E8h differ only in the low byte, so one byte turns the first table
    // entry into COM3's address. COM4 does the same to the second entry, at offset 2.
    t.BiosCom1Low = 0xE8;
    pc::WriteBiosComTable(0, 0xE8);
  }
  if (com == 4) {
    t.BiosCom2Low = 0xE8;
    pc::WriteBiosComTable(2, 0xE8);
  }
  std::string openText = ComOpenSpec(portName, baud);
  (fileNumber == 1 ? t.TncOpenSpec : t.DeviceOpenSpec) = openText;
  prog.pf.dos->OpenCom(fileNumber, openText);
}

}  // namespace

void WriteTnc(Program& prog, const std::string& bytes) {
  const Engine& e = prog.eng;
  if (!basic::IsSet(e.TncPortOn) && !basic::IsSet(e.ModemOn)) return;
  prog.pf.dos->Print(1, bytes);
}

std::string TncInitFileName(Single tncModel) {
  int m = static_cast<int>(tncModel);
  const char* model = "TAPR";
  // A code with a fraction matches no model and keeps TAPR, as does a whole number without a case,
  // so 3 gives INITKAN.TNC and 2 gives INITTAPR.TNC.
  if (tncModel == m) {
    switch (m) {
      case -1: model = "AEA"; break;
      case 3: model = "KAN"; break;
      case 4: model = "THD7"; break;
      case 5: model = "D700"; break;
      case 8: model = "PACC"; break;
      case 9: model = "PICO"; break;
      default: break;
    }
  }
  return std::string("INIT") + model + ".TNC";
}

// Later tests override earlier ones: game mode wins over AltNetTo, which wins over the special
// mode, which wins over the version text.
std::string UnprotoCommandFor(Program& prog) {
  const Engine& e = prog.eng;
  std::string cmd = "UN QXT" + prog.edition.VersionText;
  if (basic::IsSet(e.SpecialMode)) cmd = "UN SPCL";
  if (!e.AltNetTo.empty()) cmd = "UN " + e.AltNetTo;
  if (basic::IsSet(e.ports.GameMode)) cmd = "UN GAME";
  return cmd;
}

std::string ComOpenSpec(const std::string& portName, Single baud) {
  int com = ComNumber(portName);
  std::string name = com ? "COM" + std::to_string(com) + ":" : basic::Trim(portName);
  // Str puts a blank before a positive number, and LTrim removes it. A name that is not COM1 to
  // COM4 is used trimmed, with no colon added.
  return name + basic::LTrim(basic::Str(baud)) + kPortParameters;
}

// Each value is the port's base address plus 4: COM1 is 3F8h, or 1016, and gives 1020.
int ModemControlAddress(const std::string& portName) {
  switch (ComNumber(portName)) {
    case 1: return 1020;
    case 2: return 764;
    case 3: return 1004;
    case 4: return 748;
    default: return 0;
  }
}

// "OK\rcmd:" yields "OK" and leaves "cmd:" for the next call. A line feed after the CR stays at
// the front of the next line, where DropLeadingControls removes it.
bool TakeReplyLine(std::string& partial, std::string& line) {
  size_t cr = partial.find('\r');
  if (cr == std::string::npos) return false;
  line.assign(partial, 0, cr);
  partial.erase(0, cr + 1);
  return true;
}

// The cast keeps bytes above 127 from comparing as negative and being dropped as controls.
void DropLeadingControls(std::string& line) {
  size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) < 32 && line[i] != 2) ++i;
  line.erase(0, i);
}

std::string StripLeadingControls(const std::string& line) {
  std::string s = line;
  DropLeadingControls(s);
  return s;
}

void OpenPorts(Program& prog) {
  Engine& e = prog.eng;
  e.StartViewLat = e.MapCenterLat;
  e.StartViewLon = e.MapCenterLon;
  e.StartViewRange = e.MapRange;

  double now = prog.pf.clock->Timer();
  // Set back so that one refresh period ends 5 seconds from now: at 1000 with a period of 60 it
  // becomes 945.
  e.GpsReadTime = static_cast<Single>(now - e.DeviceRefreshPeriod + 5);
  e.NextStatusTime = static_cast<Single>(now + 8);
  e.NextPosTime = static_cast<Single>(now + 2);

  if (basic::IsSet(e.TncPortOn) || basic::IsSet(e.ModemOn)) {
    e.ports.ModemControlPort = static_cast<Single>(ModemControlAddress(e.TncPortName));
    OpenPort(prog, 1, e.TncPortName, e.TncBaud);
    InitTnc(prog, 1);
  }
  if (basic::IsSet(e.WxStation) || basic::IsSet(e.GpsOnPort) || basic::IsSet(e.DfUnit) ||
      basic::IsSet(e.GgaOut)) {
    // The device port is opened only under a COM1 to COM4 name; the TNC port above has no such
    // test.
    if (ComNumber(e.DevicePortName)) OpenPort(prog, 2, e.DevicePortName, e.DeviceBaud);
  }

  pc::Screen& scr = prog.pf.screen;
  if (e.ScreenMode == 8 || e.ScreenMode == 9)
    scr.Color(static_cast<int>(e.MapForeColor), static_cast<int>(e.MapBackColor));

  if (basic::IsSet(prog.con.FirstStartPending)) {
    int r = static_cast<int>(e.TextRows);
    int h = static_cast<int>(e.RowHeight);
    scr.Locate(r - 2, 1);
    scr.Print("** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **");
    scr.Locate(r - 1, 1);
    scr.Print("** Non-US stations should use text editor to center this map on your country **");
    // The frame encloses the two text rows just printed: with 25 rows of 14 pixels it runs from
    // 308 to 335.
    scr.Box(0, h * (r - 3), 639, h * (r - 1) - 1, 12);
  } else {
    StatusLine(prog);
  }
}

void InitTnc(Program& prog, int mode) {
  Engine& e = prog.eng;
  // A modem gets this one command and none of the TNC dialogue.
  if (basic::IsSet(e.ModemOn)) {
    PauseFor(prog, 1);
    WriteTnc(prog, "ATV1\r");
    return;
  }
  if (basic::IsSet(e.ZipLan)) return;

  ShowFieldTR(prog, "* Initializing TNC *", 14);
  e.ports.UnprotoCommand = UnprotoCommandFor(prog);
  // Ctrl-C brings a TNC from converse to command mode; without it the commands below could be sent
  // on the air as text.
  WriteTnc(prog, std::string(3, '\x03'));
  PauseFor(prog, 1.1);

  if (mode != 0) {
    std::string name = TncInitFileName(e.TncModel);
    if (mode > 99) {
      std::string prompt = "Enter INIT file";
      name = AskText(prog, name, prompt, false);
    }
    pc::Dos& dos = *prog.pf.dos;
    // A missing file is marked under its own name.
    e.FileName = "SYSTEM\\" + name;
    // If the file cannot be opened, its commands are skipped and the rest of the set-up still
    // runs. Lines starting with "*" are not sent.
    if (!name.empty() && dos.Open(3, e.FileName, pc::FileMode::Input)) {
      std::string line;
      while (!dos.Eof(3) && dos.LineInput(3, line)) {
        if (basic::Left(line, 1) == "*") continue;
        SendTncLine(prog, line);
        ShowFieldPrompt(prog, line, 0);
      }
      dos.Close(3);
    }
  }

  SendTncLine(prog, "");
  SendTncLine(prog, e.ports.UnprotoCommand + e.TncDigiPath);
  PauseFor(prog, 0.4);
  // Row 0 holds the own station, with the call in its first nine columns.
  std::string own = e.StationLine.empty() ? std::string() : e.StationLine[0];
  SendTncLine(prog, "MYCALL " + basic::RTrim(basic::Left(own, 9)));

  const bool aea = e.TncModel == -1;
  if (basic::IsSet(e.HfBand)) {
    if (e.DualBandTnc == 1) {
      SendTncLine(prog, "~a");
    } else if (e.DualBandTnc == 2) {
      SendTncLine(prog, "|0");
    } else if (aea) {
      SendTncLine(prog, "HBAUD 300");
      SendTncLine(prog, "VHF off");
    }
    SendTncLine(prog, "MAX 1");
    SendTncLine(prog, "AX25 off");
  } else {
    // Any non-zero DualBandTnc gets this command off HF, while on HF only the values 1 and 2 have
    // one of their own.
    if (basic::IsSet(e.DualBandTnc)) SendTncLine(prog, "|A");
    if (aea && e.DualBandTnc != 2) {
      SendTncLine(prog, "HBAUD 1200");
      SendTncLine(prog, "VHF on");
    }
  }
  if (basic::IsSet(e.MeteorScatter)) SendTncLine(prog, "FULL ON");

  std::string alias = basic::IsSet(e.HfBand) ? e.HfAlias : e.VhfAlias;
  // A dual-band TNC takes both aliases, HF first, whichever band is in use.
  if (basic::IsSet(e.DualBandTnc)) alias = e.HfAlias + "/" + e.VhfAlias;
  SendTncLine(prog, "MYA " + alias);
  // Must be the last command, since the TNC treats lines after it as text to transmit.
  SendTncLine(prog, "conv");
  ShowFieldTR(prog, " ", 14);

  e.LastTxTime = static_cast<Single>(prog.pf.clock->Timer() - 3.5);
  HelpBar(prog);
}

std::string ReadTncReply(Program& prog) {
  std::string line;
  ReadTncReplyInto(prog, line);
  return line;
}

void ReadTncReplyInto(Program& prog, std::string& line) {
  Engine& e = prog.eng;
  std::string& partial = e.ports.PartialReply;
  const double timeout = 1.0;
  const double start = prog.pf.clock->Timer();
  for (;;) {
    if (TimerAge(prog.pf.clock->Timer(), start) >= timeout) {
      // On time-out the unfinished text is handed over as the line and the buffer emptied, so the
      // next reply starts fresh.
      line = partial;
      partial.clear();
      break;
    }
    // A whole line left from an earlier read is returned without touching the port.
    if (TakeReplyLine(partial, line)) break;
    pc::Dos& dos = *prog.pf.dos;
    if (pc::SerialPort* port = TncPort(prog); port && port->TakeOverflow())
      prog.pf.trap.Raise(pc::err::kCommBufferOverflow);
    int waiting = dos.ComWaiting(1);
    if (waiting > 0) {
      partial += dos.ComRead(1, waiting);
    } else {
      prog.pf.Idle();
    }
  }
  DropLeadingControls(line);
  e.KeyBuffer = line;
}

void FlushTncInput(Program& prog) {
  if (!basic::IsSet(prog.eng.TncPortOn)) return;
  // Gives bytes still on the way time to arrive, so they are dropped too. PartialReply is not
  // cleared.
  PauseFor(prog, 0.02);
  int waiting = prog.pf.dos->ComWaiting(1);
  if (waiting > 0) prog.pf.dos->ComRead(1, waiting);
}

}  // namespace qxto
