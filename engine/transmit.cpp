// The single transmit entry and the line writer.
#include "engine/transmit.h"

#include <cmath>

#include "console/morse.h"
#include "console/terminal.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "engine/statusline.h"

namespace qxto {

using basic::Instr;
using basic::IsSet;
using basic::Mid;
using basic::Single;

namespace {

void PauseFor(Program& prog, double seconds) {
  Single s = basic::Sng(seconds);
  Pause(prog, s);
}

bool DualPort(const Engine& e) { return IsSet(e.TwoPort) || IsSet(e.DualBandTnc); }

std::string OwnCall(const Engine& e) {
  return e.StationLine.empty() ? std::string() : basic::RTrim(basic::Left(e.StationLine[0], 9));
}

}  // namespace

// Cleaning swaps characters one for one, so the length stays the same. The test masks the high
// bit: byte 0x8D gives 0x0D, a carriage return, and becomes a blank.
std::string ConverseSafe(const std::string& text, bool dualPort) {
  std::string out = text;
  for (char& ch : out) {
    const unsigned low = static_cast<unsigned char>(ch) & 0x7Fu;
    if (low < 32 || low == 127) ch = ' ';
    else if (dualPort && (ch == '|' || ch == '~')) ch = ' ';
  }
  return out;
}

std::string PathWarning(const Engine& e) {
  const std::string& p = e.UnprotoPath;
  if (Instr(p, "WIDE,WIDE,WIDE") > 0) return " 3 WIDE's is not good amateur practice on QXTO! ";
  if (IsSet(e.HfBand)) {
    if (Instr(p, "ECHO") > 0) return " ECHO is in your HF path!  PLEASE RE-CONSIDER! ";
    if (Instr(p, "GATE,") > 9) return " Your HF path includes a digi. It DOUBLES QRM! ";
    return {};
  }
  // The position of "GATE," decides. In "RELAY,WIDE,GATE,X" it starts at column 12, which is past
  // 9 and warns, but not past 22 with a dual-band TNC.
  const int limit = IsSet(e.DualBandTnc) ? 22 : 9;
  if (Instr(p, "GATE,") > limit) return " Please don't GATE from VHF to HF! ";
  return {};
}

void SendToTnc(Program& prog, int mode, const std::string& textIn) {
  Engine& e = prog.eng;
  HspForTnc(prog);
  // Everything in this block is for the operator only. A path warning does not hold the packet
  // back.
  if (!IsSet(e.DisplaySuppressed) && IsSet(e.TncPortOn)) {
    ShowFieldTR(prog, "Sending to TNC ", 14);
    AlertTone(prog, 13);
    if (mode == 2) {
      PauseFor(prog, 0.2);
      const std::string warning = PathWarning(e);
      if (!warning.empty()) {
        const double h = e.RowHeight;
        pc::Screen& s = prog.pf.screen;
        s.FillBox(120, static_cast<int>(std::lround(5.5 * h)), 540, static_cast<int>(std::lround(9.5 * h)), 12);
        s.Locate(8, 17);
        s.Print(warning);
        SendMorse(prog, "?");
      }
    }
  }

  // Relayed and echoed text reaches this point too: it is made safe before
  // anything of it is written.
  const bool dual = DualPort(e);
  const std::string text = ConverseSafe(basic::RTrim(textIn), dual);
  // The header goes out without a carriage return, so header and text reach the TNC as one line.
  // ZipLan wins when both cases apply.
  std::string prefix;
  if (e.ZipLan == -1) prefix = OwnCall(e) + ">QXTZIP,ZDIGI:";
  else if (e.PositionFormat == 3) prefix = "}" + OwnCall(e) + ">QXT860,NOGATE:";
  if (!prefix.empty()) WriteTnc(prog, ConverseSafe(prefix, dual));
  SendTncLine(prog, text);

  // The switch strings go straight to WriteTnc because ConverseSafe would blank them. Each branch
  // ends by selecting the band in use again, so later lines do not go out on the other port.
  if (mode > 1 && IsSet(e.TwoPort)) {
    const std::string hfSwitch = e.DualBandTnc == 2 ? "|0" : "~a";
    if (IsSet(e.HfBand)) {
      WriteTnc(prog, "|A");
      SendTncLine(prog, text);
      WriteTnc(prog, hfSwitch);
    } else {
      WriteTnc(prog, hfSwitch);
      SendTncLine(prog, text);
      WriteTnc(prog, "|A");
    }
  }
  e.LastTxTime = basic::Sng(prog.pf.clock->Timer());
}

void SendTncLine(Program& prog, const std::string& text) {
  // The carriage return is added after cleaning, since ConverseSafe would blank it. Callers clean
  // the text themselves.
  WriteTnc(prog, text + "\r");
  PauseFor(prog, 0.05);
}

void EnterUnprotoPath(Program& prog) {
  Engine& e = prog.eng;
  // Ctrl-C takes the TNC out of converse mode. Until "conv" is sent below, lines are commands;
  // without this step they would go on the air as text.
  WriteTnc(prog, "\x03");
  PauseFor(prog, 0.5);
  StatusLine(prog);
  ReadUnprotoPath(prog);

  std::string prompt = "Enter a new path";
  const std::string answer = basic::UCase(AskText(prog, e.UnprotoPath, prompt, true));
  if (e.ports.UnprotoCommand.empty()) e.ports.UnprotoCommand = UnprotoCommandFor(prog);
  const std::string& cmd = e.ports.UnprotoCommand;
  // Typed at the keyboard, but it goes into a command line: one line only.
  const std::string path = ConverseSafe(answer, false);
  // A path read back from the TNC starts with " VIA", so an answer left unedited is appended as it
  // stands.
  if (basic::Left(path, 2) == " V") SendTncLine(prog, cmd + path);
  else if (path.empty()) SendTncLine(prog, cmd);
  else SendTncLine(prog, cmd + " VIA " + path);

  PauseFor(prog, static_cast<double>(answer.size()) * 0.003 + 0.2);
  // Reading the setting back makes UnprotoPath hold what the TNC reports, not what was typed.
  ReadUnprotoPath(prog);
  PauseFor(prog, 0.02);
  SendTncLine(prog, "conv");
  StatusLine(prog);
  FlushTncInput(prog);
}

void ReadUnprotoPath(Program& prog) {
  Engine& e = prog.eng;
  FlushTncInput(prog);
  e.ports.PartialReply.clear();
  SendTncLine(prog, "UN");
  std::string reply = ReadTncReply(prog);
  if (reply.size() < 8) reply = ReadTncReply(prog);
  // In "UNPROTO  QXTO VIA WIDE" VIA starts at column 15, so v is 14 and the path becomes " VIA
  // WIDE". With no VIA, v is -1 and the path is cleared.
  const int v = Instr(7, basic::UCase(reply), "VIA") - 1;
  if (v > 11 && v < 21) e.UnprotoPath = Mid(reply, v);
  else e.UnprotoPath.clear();
}

void SendMeteorScatter(Program& prog) {
  Engine& e = prog.eng;
  const pc::DateTime now = prog.pf.clock->Now();
  const int second = static_cast<int>(now.second);
  const int sector = second / 15 + 1;
  // The chance of a burst is 1 in d: duty 49 gives d = 2, every other time on average. The cap of
  // 3 keeps it from falling below one in three.
  double d = e.ScatterDutyCycle + 1 > 0 ? 100.0 / (e.ScatterDutyCycle + 1) : 3;
  if (d > 3) d = 3;
  if (sector != e.ScatterSector) return;
  if (basic::Int(prog.rnd.Rnd() * d) != 0) return;

  if (!IsSet(e.DisplaySuppressed)) {
    ShowFieldR2(prog, " TRANSMITTING MSCATTER", 14);
    AlertTone(prog, 1);
  }
  const StationPos pos = ParseStationPos(e.StationLine[0]);
  e.OwnLat = basic::Sng(pos.lat);
  e.OwnLon = basic::Sng(pos.lon);
  const std::string status = e.StatusList.empty() ? std::string() : basic::RTrim(Mid(e.StatusList[0], 26));
  const std::string line = ConverseSafe("[" + e.OwnGridSquare + "]" + status, DualPort(e));
  // FOR i = 1 TO 8 + duty / 8 on a single-precision counter.
  const double limit = 8 + e.ScatterDutyCycle / 8.0;
  // Duty 50 gives a limit of 14.25, so 14 lines; duty 0 gives 8.
  for (int i = 1; i <= limit; ++i) SendTncLine(prog, line);
}

}  // namespace qxto
