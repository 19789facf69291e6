// The message dispatcher: every packet ":ADDRESSEE:text" comes here and
// goes on to its case: the own station (queries, acknowledgements,
// rejections, messages with their answers and remote control), groups the
// operator follows, bulletins, and traffic between other stations.
#include <string>

#include "console/morse.h"
#include "console/textpages.h"
#include "engine/bulletins.h"
#include "engine/messages.h"
#include "engine/program.h"
#include "engine/queries.h"
#include "engine/shorttext.h"
#include "engine/statustexts.h"
#include "engine/transmit.h"
#include "mapdisplay/traffic.h"

namespace qxto {

using basic::Fixed;
using basic::Instr;
using basic::Left;
using basic::Mid;
using basic::RTrim;
using basic::UCase;

namespace {

int Length(const std::string& s) { return static_cast<int>(s.size()); }

bool Alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool AllAlnum(const std::string& s) {
  for (char c : s)
    if (!Alnum(c)) return false;
  return true;
}

// The part of a call before its SSID.
std::string_view BaseCall(std::string_view call) { return call.substr(0, call.find('-')); }

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// UCASE$(a) = UCASE$(b).
bool SameUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// INSTR(UCASE$(text), upper) > 0 for a text `upper` already in capitals,
// without the copy.
bool HasUpper(std::string_view text, std::string_view upper) {
  if (upper.empty()) return !text.empty();
  for (size_t i = 0; i + upper.size() <= text.size(); ++i)
    if (UpperAscii(text[i]) == UpperAscii(upper[0]) && SameUpper(text.substr(i, upper.size()), upper)) return true;
  return false;
}

// The value of a remote SET or OFF: one to three digits, 0-255; -1 for
// anything else.
int PortValue(const std::string& text) {
  const std::string v = basic::Trim(text);
  if (v.empty() || v.size() > 3) return -1;
  for (char c : v)
    if (c < '0' || c > '9') return -1;
  const int n = std::stoi(v);
  return n <= 255 ? n : -1;
}

std::string Number(int v) { return std::to_string(v); }

void LogRemote(Program& prog, const std::string& sender9, const std::string& what) {
  LogMessageLine(prog, Fixed(sender9, 9) + " " + prog.eng.LocalStampField + ":Remote " + what);
}

// A remote-control command from an allowed sender: the command word as
// received (case counts) and, for SET and OFF, the value.
struct Remote {
  bool asked = false;  // SET, OFF or READ from a sender on the list
  std::string command;
  int value = -1;
};

Remote RemoteCommand(Program& prog, const std::string& line, int h, int brace, const std::string& sender9) {
  Remote r;
  // The text before the number holds at most 7 characters: "SET 255".
  if (brace <= 0 || brace >= h + 20 || !RemoteAllowed(prog, sender9)) return r;
  r.command = Mid(line, h + 12, 4);
  if (r.command != "SET " && r.command != "OFF " && r.command != "READ") return r;
  r.asked = true;
  if (r.command != "READ") r.value = PortValue(Mid(line, h + 16, brace - (h + 16)));
  return r;
}

// Switches the data bits the command names, or reads them; logged.
void RunRemote(Program& prog, const Remote& r, const std::string& sender9, std::string& reading) {
  pc::Printer* lpt = prog.pf.printer.get();
  if (!lpt) return;
  const int before = lpt->InData() & 255;
  if (r.command == "READ") {
    reading = ":I/O =" + basic::Str(static_cast<basic::Single>(before));
    LogRemote(prog, sender9, "READ: LPT1 data " + Number(before));
    return;
  }
  const int after = r.command == "SET " ? (r.value | before) : ((255 - r.value) & before);
  lpt->OutData(after);
  LogRemote(prog, sender9, RTrim(r.command) + " " + Number(r.value) + ": LPT1 data " + Number(before) + " -> " +
                               Number(after));
}

bool OldestReadLinePrinted(const Engine& e) {
  const auto& printed = e.msg.ReadPrinted;
  return e.ReadCount >= 1 && printed.size() > 1 && e.ReadList.size() > 1 && !printed[1].empty() &&
         printed[1] == e.ReadList[1];
}

// Step 7: a message to the own station (either match).
void ForMe(Program& prog, std::string& line, int h, const std::string& sender9, const MessageFields& f, bool exact,
           int brace) {
  auto& e = prog.eng;
  const std::string text = Mid(line, h + 12);
  std::string number;
  if (UCase(Left(text, 3)) == "?QX") {
    QueryResponder(prog, line, h + 1, sender9, 0);
  } else if (IsAckForm(text, "ack", number)) {
    AckReceived(prog, sender9, Mid(text, 4), "ACK");
  } else if (IsAckForm(text, "rej", number)) {
    // The peer refused one of ours; the line stays and is retried.
    SendMorse(prog, "NAK");
  } else {
    // Room for the new line when messages are printed: the oldest read line
    // goes, but only when the printer really has its copy.
    if ((static_cast<int>(e.PrintMask) & 2) != 0 && e.ReadCount + e.OutgoingCount > 20 && exact &&
        OldestReadLinePrinted(e)) {
      DropReadLine(prog);
    }
    const Remote remote = exact && !f.number.empty() ? RemoteCommand(prog, line, h, brace, sender9) : Remote{};
    if (remote.asked && remote.command != "READ" && remote.value < 0) {
      // A value the port cannot take: refused, nothing stored or switched.
      LogRemote(prog, sender9, RTrim(remote.command) + " " + basic::Trim(Mid(line, h + 16, brace - (h + 16))) +
                                   " refused: values 0-255");
      e.LastAckPacket = ":" + Fixed(sender9, 9) + ":rej" + f.number;
      SendToTnc(prog, 3, e.LastAckPacket);
      ActivityLamp(prog, 14);
      return;
    }
    const std::string stored = Fixed(sender9, 9) + Mid(line, h + 11, f.bodyEnd - (h + 11) + 1);
    std::string answer;
    const Stored result = StoreIncomingMessage(prog, line, stored, answer, f.number, f.replyAck, sender9);
    if (Length(answer) >= 5 && exact) {
      std::string reading;
      // A repeat of a command already carried out, or one the lists had no
      // room for, switches nothing.
      if (remote.asked && result == Stored::New) RunRemote(prog, remote, sender9, reading);
      e.LastAckPacket = ":" + Fixed(sender9, 9) + answer;
      SendToTnc(prog, 3, e.LastAckPacket);
      if (!reading.empty()) SendToTnc(prog, 3, ":" + Fixed(sender9, 9) + reading);
      // The automatic answer carries the message's number as its reply-ack.
      if (e.OutgoingCount != 0 && e.OutgoingQueue.size() > 1 && Mid(e.OutgoingQueue[1], 4, 5) == "REPLY") {
        SendToTnc(prog, 3, ":" + Fixed(sender9, 9) + ":AA:" + Mid(e.OutgoingQueue[1], 14) + "}" + e.msg.ReplyAckText);
      }
    }
  }
  ActivityLamp(prog, 14);
}

// Step 8: a message to someone else.
void ForOthers(Program& prog, std::string& line, int h, const std::string& sender9, const MessageFields& f) {
  auto& e = prog.eng;
  const bool senderRow = e.CurrentStation > 0 && static_cast<size_t>(e.CurrentStation) < e.StationLine.size();
  if (f.addressee == "HELP!" && senderRow) {
    e.AlarmStation = e.CurrentStation;
    e.StationLine.SetMid(static_cast<size_t>(e.CurrentStation), 10, "A");
  }
  if (basic::LeftView(f.addressee, 3) == "BLN") {
    StoreBulletin(prog, line, h + 1, sender9, f.addressee);
  } else if ((senderRow && e.AlarmStation == e.CurrentStation) ||
             (!basic::RTrimView(f.addressee).empty() && HasUpper(e.MsgGroups, f.addressee))) {
    std::string answer;
    StoreIncomingMessage(prog, line, Left(f.addressee + ":" + sender9 + Mid(line, h + 11), 80), answer, f.number, "",
                         sender9, MessageKind::Group);
  } else {
    CaptureTraffic(prog, line, h + 1, sender9, f.addressee);
  }
  ActivityLamp(prog, 5);
}

}  // namespace

MessageFields ReadMessageFields(const std::string& line, int h) {
  MessageFields f;
  const int blank = Instr(h + 4, line, " ");
  f.addressee = UCase(blank == 0 || blank > h + 10 ? basic::MidView(line, h + 2, 9)
                                                    : basic::MidView(line, h + 2, blank - (h + 2)));
  const int end = Length(line);
  f.bodyEnd = end;
  // The number's "{" stands among the last six characters, after the
  // addressee field's closing ":".
  const int brace = Instr(end - 5, line, "{");
  if (brace > h + 11) {
    f.number = Mid(line, brace + 1);
    const int close = Instr(f.number, "}");
    if (close > 0) {
      const std::string_view tail = basic::MidView(f.number, close + 1);
      if (tail.size() <= 2) f.replyAck = tail;
      f.bodyEnd = brace + close;
    }
  }
  return f;
}

bool IsAckForm(const std::string& text, const std::string& word, std::string& number) {
  if (UCase(Left(text, 3)) != UCase(word)) return false;
  const std::string rest = Mid(text, 4);
  const size_t close = rest.find('}');
  number = rest.substr(0, close);
  if (number.empty() || number.size() > 5 || !AllAlnum(number)) return false;
  if (close == std::string::npos) return true;
  const std::string tail = rest.substr(close + 1);
  return tail.size() <= 2 && AllAlnum(tail);
}

std::string OutgoingNumber(const std::string& line) {
  if (line.empty() || line.back() != '}') return {};
  const size_t open = line.rfind('{');
  if (open == std::string::npos) return {};
  const std::string number = line.substr(open + 1, line.size() - open - 2);
  return number.find('}') == std::string::npos ? number : std::string();
}

bool AddressedToMe(const std::string& ownCall, const std::string& addressee, bool& exact) {
  // Compared in place, letter case aside: UCASE$ raises only a-z.
  const std::string_view own = basic::RTrimView(basic::LeftView(ownCall, 9));
  const std::string_view to = basic::RTrimView(addressee);
  exact = !own.empty() && SameUpper(to, own);
  return exact || (!own.empty() && !BaseCall(to).empty() && SameUpper(BaseCall(to), BaseCall(own)));
}

bool RemoteAllowed(Program& prog, const std::string& sender9) {
  const std::string who = UCase(RTrim(sender9));
  if (who.empty()) return false;
  const std::string& list = prog.eng.msg.RemoteCalls;
  size_t at = 0;
  while (at < list.size()) {
    const size_t end = list.find_first_of(", ", at);
    const std::string call = UCase(list.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (!call.empty() && call == who) return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

void MessageDispatcher(Program& prog, std::string& line, int headerEnd, const std::string& sender9, int& result) {
  auto& e = prog.eng;
  SetText(e.LastDecision, "Msg:");
  result = 0;
  const int h = headerEnd;
  const MessageFields f = ReadMessageFields(line, h);
  if (Length(line) <= 20) return;
  bool exact = false;
  // The own row is read where it lies.
  const bool toMe = e.StationLine.empty() ? AddressedToMe(std::string(), f.addressee, exact)
                                          : AddressedToMe(std::as_const(e.StationLine)[0], f.addressee, exact);
  if (toMe) {
    const int brace = f.number.empty() ? 0 : Length(line) - Length(f.number);
    ForMe(prog, line, h, sender9, f, exact, brace);
  } else {
    ForOthers(prog, line, h, sender9, f);
  }
}

}  // namespace qxto
