// The outgoing queue: the operator's messages and bulletins, numbered as
// they are queued, sent one line per addressee on a growing schedule until
// each is acknowledged, and erased by the operator.
#include <algorithm>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "engine/bulletins.h"
#include "engine/messages.h"
#include "engine/msgpages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/scheduler.h"
#include "engine/statusline.h"
#include "engine/statustexts.h"
#include "engine/transmit.h"
#include "mapdisplay/traffic.h"

namespace qxto {

using basic::Fixed;
using basic::Index;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::Right;
using basic::Single;
using basic::UCase;

namespace {

// Holds the operator's lines in three parallel arrays, for text, next send time and interval, used
// from index 1 with OutgoingCount as the fill mark. EnterMessage raises the count to reserve a
// slot, then QueueOutgoing fills that slot and makes it due at once. SendDueMessages walks the
// slots in order and skips acknowledged and kept lines. DeleteOutgoing closes the gap in all three
// arrays together. A line is laid out as three columns of kind, nine of addressee, the colon in
// column 13 and then the text, and the column numbers below rely on that.
std::string TwoDigits(Single n) {
  const long v = static_cast<long>(n) % 100;
  return (v < 10 ? "0" : "") + std::to_string(v);
}

// The last index of the queue that is in use and allocated.
int LastLine(const Engine& e) {
  // Slot 0 is not counted, so a queue of size 4 ends at 3 even with a count of 5; an empty queue
  // gives -1 and the loops over it do not run.
  return std::min(static_cast<int>(e.OutgoingCount), static_cast<int>(e.OutgoingQueue.size()) - 1);
}

void DrawReadPage(Program& prog) {
  Single top = 0;
  ReadPage(prog, top);
}

}  // namespace

// The mark covers columns 13 to 18, colon included, so a line still showing ":" in column 13
// counts as waiting.
bool IsAckedLine(const std::string& line) { return UCase(Mid(line, 13, 6)) == "*ACK* "; }

// SendDueMessages passes these lines over, so they stay in the queue without being transmitted;
// "REPLY" is caught by its first three letters.
bool KeptOnly(const std::string& addressee) {
  const std::string three = Left(addressee, 3);
  return three == "MSG" || three == "LOG" || three == "REP";
}

// Advances the fourth character in place: BLN3 becomes BLN4, BLNB becomes BLNC, and BLN9, BLNZ or
// a bare BLN become BLN0. Other addressees and their numbering flag are left as they are.
void NextBulletinId(std::string& addressee, Single& numbering) {
  if (Left(addressee, 3) != "BLN") return;
  numbering = 0;
  if (addressee.size() < 4) addressee.resize(4, ' ');
  char& id = addressee[3];
  // Digits count 0-9 and start again at 0; the letters are the long-term
  // announcements, A to Z, after which the digits start again.
  const bool next = (id >= '0' && id < '9') || (id >= 'A' && id < 'Z');
  id = next ? static_cast<char>(id + 1) : '0';
}

// The caller must already have raised OutgoingCount, because the line is written at that index; a
// count outside the array drops the line. On return templ carries the addressee for a following
// line, with a bulletin id moved on by one.
void QueueOutgoing(Program& prog, std::string& templ, std::string line, const std::string&, Single numbering) {
  auto& e = prog.eng;
  const size_t at = Index(e.OutgoingCount);
  if (at < 1 || at >= e.OutgoingQueue.size()) return;
  // The shortest line EnterMessage builds has 14 characters, so the blanks bring it to the 18
  // columns that IsAckedLine examines.
  if (line.size() < 20) line += "    ";
  if (numbering != 0) line += "{" + TwoDigits(e.MsgNumber) + "}";
  // One second in the past, because SendDueMessages sends only when this time is strictly below
  // now.
  e.OutgoingNextSend[at] = static_cast<Single>(prog.pf.clock->Timer() - 1);
  e.OutgoingInterval[at] = 8;
  LogMessageLine(prog, ">" + Mid(line, 4, 9) + e.LocalStampField + Mid(line, 13));
  e.OutgoingQueue[at] = line;
  e.MsgNumber += 1;
  // Restarting at 10 keeps the number at two digits.
  if (e.MsgNumber > 99) e.MsgNumber = 10;
  std::string addressee = Mid(templ, 4, 9);
  Single flag = numbering;
  NextBulletinId(addressee, flag);
  basic::MidAssign(templ, 4, addressee, 9);
}

// With "X" as the last key the pass ignores both XmtOn and the due times, and leaves each line's
// schedule as it was.
void SendDueMessages(Program& prog, const std::string& kinds) {
  auto& e = prog.eng;
  const bool forced = prog.con.LastKey == "X";
  if (!forced && !IsSet(e.XmtOn)) return;
  const double now = prog.pf.clock->Timer();
  e.MessageDueTime = static_cast<Single>(now + e.MaxBeaconInterval);
  e.MessagesPending = 0;
  // Only the first waiting line to an addressee goes in one pass.
  std::vector<std::string> served;
  const int last = LastLine(e);
  for (int i = 1; i <= last; ++i) {
    const std::string line = e.OutgoingQueue[Index(i)];
    const std::string addressee = Mid(line, 4, 9);
    // Skipped before the addressee is noted, so an acknowledged line does not hold back the next
    // one to the same station.
    if (IsAckedLine(line) || KeptOnly(addressee)) continue;
    if (std::find(served.begin(), served.end(), addressee) != served.end()) continue;
    e.MessagesPending = -1;
    const double o = e.OutgoingNextSend[Index(i)] - now;
    // With now at 1000 and a beacon interval of 600 the due time starts at 1600; a line waiting
    // for 1012 pulls it forward to 1012.
    if (o > 0 && o < e.MessageDueTime - now) e.MessageDueTime = static_cast<Single>(now + o);
    const bool due = e.OutgoingNextSend[Index(i)] < now || forced;
    bool send = false;
    if (Left(addressee, 3) == "BLN") {
      send = due && kinds != "M";
      // The own bulletins stand in the bulletin list too (an unchanged one
      // is a duplicate there and changes nothing).
      StoreBulletin(prog, line, 3, Left(e.StationLine[0], 10), Left(addressee, 4));
    } else {
      send = due && kinds != "B";
    }
    if (send) {
      if (Left(line, 3) == "To ") SetDigiPath(prog, 1);
      const std::string replyAck = addressee == e.msg.LastMsgSender ? e.msg.ReplyAckText : std::string();
      // The three columns of kind stay behind: "To BLN1     :Net at 8" leaves as ":BLN1     :Net
      // at 8".
      SendToTnc(prog, 2, ":" + Mid(line, 4) + replyAck);
      if (!forced) {
        RetryInterval(prog, e.OutgoingInterval[Index(i)], 1.8f, 1, 0, e.OutgoingNextSend[Index(i)]);
        e.MessageDueTime = e.OutgoingNextSend[Index(i)];
      }
    }
    // Noted even when the line was not yet due, so later lines to that addressee wait until this
    // one is acknowledged or erased. NWS- addressees are exempt and may have several lines sent in
    // one pass.
    if (Left(addressee, 4) != "NWS-") served.push_back(addressee);
  }
}

void DeleteOutgoing(Program& prog, int n) {
  auto& e = prog.eng;
  const int last = LastLine(e);
  if (n < 1 || n > last) return;
  e.OutgoingCount -= 1;
  // Text, send time and interval must move together, or a line would inherit its neighbour's
  // schedule.
  for (int i = n; i < last; ++i) {
    e.OutgoingQueue[Index(i)] = e.OutgoingQueue[Index(i + 1)];
    e.OutgoingNextSend[Index(i)] = e.OutgoingNextSend[Index(i + 1)];
    e.OutgoingInterval[Index(i)] = e.OutgoingInterval[Index(i + 1)];
  }
  e.OutgoingQueue[Index(last)].clear();
  // The newest line stands at TextRows - 3 - ReadCount and older ones above it. With 25 rows, 4
  // read lines and 3 lines left, row 15 is the former top line, which no longer belongs to the
  // list.
  const int row = static_cast<int>(e.TextRows - 3 - e.ReadCount - e.OutgoingCount);
  if (row > 0) {
    prog.pf.screen.Locate(row, 1);
    prog.pf.screen.Print(basic::Space(80));
  }
}

// Removes at most one line per call: the first acknowledged or LOG line goes without a question,
// and removed becomes 99. Only if there is none, and the key was not S, is the operator asked for
// a number.
void EraseOutgoing(Program& prog, Single& removed) {
  auto& e = prog.eng;
  if (IsSet(e.MapLock)) return;
  Single top = 0;
  ReadPage(prog, top);
  NumberOutgoingLines(prog, top);
  if (Right(e.PageCode, 4) == "READ" || prog.con.LastKey == "S") {
    bool done = false;
    const int last = LastLine(e);
    for (int i = 1; i <= last && !done; ++i) {
      const std::string& line = e.OutgoingQueue[Index(i)];
      if (IsAckedLine(line) || Mid(line, 4, 3) == "LOG") {
        // The reference line points into the queue that is being shifted here, so it must not be
        // used after this call.
        DeleteOutgoing(prog, i);
        removed = 99;
        done = true;
      }
    }
    if (!done && e.OutgoingCount >= 1 && prog.con.LastKey != "S") {
      std::string prompt = "Erase which OUTGOING line number";
      const std::string answer = AskText(prog, "", prompt, false);
      if (!answer.empty()) {
        // Only the number of a line that is there removes anything.
        const double v = basic::Val(answer);
        if (v >= 1 && v <= LastLine(e) && v == basic::Int(v)) DeleteOutgoing(prog, static_cast<int>(v));
        // Erasing a line may free the next one to the same addressee, so the queue is run at once.
        SendDueMessages(prog, "");
      }
    }
  }
  ReadPage(prog, top);
  NumberOutgoingLines(prog, top);
}

void EnterMessage(Program& prog) {
  auto& e = prog.eng;
  const bool sKey = prog.con.LastKey == "S";
  // Outgoing and read lines share 22 places. At the limit one erase is tried, and the entry is
  // refused if that freed nothing.
  if (e.OutgoingCount + e.ReadCount >= 22) {
    Single removed = 0;
    EraseOutgoing(prog, removed);
  }
  if (e.OutgoingCount + e.ReadCount > 21) {
    AlertTone(prog, 1);
    ShowFieldBottom(prog, " *** MESSAGE buffer full!   ", 12);
    return;
  }
  if (IsSet(e.MapLock) || Index(e.OutgoingCount + 1) >= e.OutgoingQueue.size()) return;
  // The slot is reserved before the prompts, since the page and QueueOutgoing both work from the
  // count; an empty text gives it back at the end.
  e.OutgoingCount += 1;
  const int slot = static_cast<int>(e.OutgoingCount);
  DrawReadPage(prog);

  // The default addressee: the hooked station, the last line's addressee
  // (S), or the last sender (F2, or no such line).
  std::string kind = "To ", addressee;
  if (e.HookedStation > 0 && Index(e.HookedStation) < e.StationLine.size()) {
    addressee = Left(e.StationLine[Index(e.HookedStation)], 9);
    e.HookedStation = -1;
  } else {
    const std::string previous = slot > 1 ? e.OutgoingQueue[Index(slot - 1)] : std::string();
    if (sKey && !basic::RTrim(Mid(previous, 4, 9)).empty()) {
      addressee = Mid(previous, 4, 9);
      kind = Left(previous, 3);
    } else if (e.ReadCount >= 1 && Index(e.ReadCount) < e.ReadList.size()) {
      addressee = Left(e.ReadList[Index(e.ReadCount)], 9);
      if (addressee.find(':') != std::string::npos) addressee.clear();  // a group message
    }
    Single flag = 1;
    // Only a bulletin addressee changes here, so after BLN3 the default offered is BLN4.
    NextBulletinId(addressee, flag);
  }

  PromptBox(prog, 14, "To:" + addressee + std::string(68, ' '), 4);
  // The addressee is asked for only after S or when there is no default; otherwise entry goes
  // straight to the text.
  std::string entry = sKey || basic::RTrim(addressee).empty() ? LineInput(prog) : std::string();
  if (!entry.empty() && entry[0] == ' ') entry.erase(0, 1);
  const int slash = basic::Instr(entry, "/");
  // "bln1/xy" gives the kind "XY " and the addressee BLN1.
  if (slash > 0) kind = Fixed(UCase(Mid(entry, slash + 1, 2)), 2) + " ";
  if (!entry.empty()) addressee = UCase(Fixed(slash > 0 ? Left(entry, slash - 1) : entry, 9));
  addressee = Fixed(addressee, 9);

  PromptBox(prog, 14, "Entr MsgText:           ", 14);
  std::string text = LineInput(prog);
  // A line number alone copies that outgoing line's text for a new entry.
  if (text.size() == 1) {
    const int n = static_cast<int>(basic::Val(text));
    // "ACK" in column 14 is the middle of the mark that starts in column 13. A digit that names no
    // earlier line stays as the message text.
    if (n >= 1 && n < slot && Mid(e.OutgoingQueue[Index(n)], 14, 3) != "ACK") {
      const std::string& old = e.OutgoingQueue[Index(n)];
      text = Mid(old, 14);
      // The old number is cut off so that the copy can receive its own.
      if (!OutgoingNumber(old).empty()) text.erase(text.rfind('{'));
      prog.pf.screen.Locate(static_cast<int>(e.TextRows - 3 - e.ReadCount), 14);
      prog.pf.screen.Print(text);
      text += LineInput(prog);
    }
  }
  if (!text.empty()) {
    // 3 + 9 + 1 + 67 fills 80 columns before any number is added.
    const std::string line = kind + addressee + ":" + Left(text, 67);
    const Single numbering = addressee == "REPLY    " ? 0 : 1;
    // Twelve characters give QueueOutgoing room to write columns 4 to 12; the result is not used
    // here.
    std::string templ(12, 'x');
    QueueOutgoing(prog, templ, line, "", numbering);
    // Column 7 is the addressee's fourth character, as in "NWS-".
    if (Mid(line, 7, 1) == "-") {
      std::string copy = line;
      CaptureTraffic(prog, copy, 3, "MY-WX", addressee);
    }
    SendDueMessages(prog, "");
  } else {
    e.OutgoingQueue[Index(slot)].clear();
    e.OutgoingCount -= 1;
  }
  DrawReadPage(prog);
}

}  // namespace qxto
