// Messages to the own station: the read list with its duplicates, the
// acknowledgement or rejection each one gets, and the marking of the own
// outgoing line that an acknowledgement names.
#include <algorithm>
#include <string>

#include "console/morse.h"
#include "console/radiogram.h"
#include "engine/dispatch.h"
#include "engine/messages.h"
#include "engine/msgpages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statustexts.h"

namespace qxto {

using basic::Fixed;
using basic::Index;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::Right;
using basic::RTrim;
using basic::Single;
using basic::UCase;

namespace {

// Bulletins and the lines that are kept but never sent take no acknowledgement.
bool NeverAcknowledged(const std::string& addressee) { return Left(addressee, 3) == "BLN" || KeptOnly(addressee); }

// The part of a message-number text a reply-ack can carry back: one or two
// characters before its "}", else nothing (a longer number cut to two
// would name another message).
std::string ReplyAckOf(const std::string& number) {
  const std::string n = number.substr(0, number.find('}'));
  return n.size() <= 2 ? n : std::string();
}

std::string CountText(Single n) { return std::to_string(static_cast<long>(n)); }

// The log copy: call, stamp and the text, without the message number where
// there is one. A group line "ADDRESSEE:SENDER   :text" is logged under its
// sender with the group before the text.
std::string LogCopy(Program& prog, const std::string& stored, const std::string& number, MessageKind kind) {
  const std::string& stamp = prog.eng.LocalStampField;
  std::string call, text;
  if (kind == MessageKind::Group) {
    const size_t colon = stored.find(':');
    const std::string group = stored.substr(0, colon);
    const std::string rest = colon == std::string::npos ? std::string() : stored.substr(colon + 1);
    call = Left(rest, 9);
    text = ":" + group + Mid(rest, 10);
  } else {
    call = Left(stored, 9);
    text = Mid(stored, 10);
  }
  if (!number.empty()) {
    // A direct line keeps the number up to its "}", a group line all of it.
    const size_t close = number.find('}');
    const std::string tail =
        "{" + (kind == MessageKind::Group || close == std::string::npos ? number : number.substr(0, close + 1));
    if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
      text.erase(text.size() - tail.size());
  }
  return Fixed(call, 9) + " " + stamp + text;
}

void KeepPrintedCopies(Engine& e) {
  if (e.msg.ReadPrinted.size() < e.ReadList.size()) e.msg.ReadPrinted.resize(e.ReadList.size());
}

}  // namespace

Stored StoreIncomingMessage(Program& prog, const std::string& line, const std::string& storedLine, std::string& answer,
                            const std::string& number, const std::string& replyAck, const std::string& sender9,
                            MessageKind kind) {
  auto& e = prog.eng;
  auto& m = e.msg;
  KeepPrintedCopies(e);
  const std::string stored = NoControlChars(storedLine);
  const int count = std::min(static_cast<int>(e.ReadCount), static_cast<int>(e.ReadList.size()) - 1);
  int dup = 0;
  for (int i = 1; i <= count; ++i)
    if (e.ReadList[Index(i)] == stored) dup = i;

  if (kind == MessageKind::Direct) {
    m.ReplyAckText = ReplyAckOf(number);
    m.LastMsgSender = Fixed(sender9, 9);
    if (!replyAck.empty()) {
      AckReceived(prog, sender9, replyAck + "}", "ACK");
      ShowFieldTR(prog, "REPLY ACK" + NoControlChars(number), 10);
    }
  }
  answer = ":ack" + number;

  if (dup > 0) {
    Single& n = e.ReadDupCount[Index(dup)];
    n += 1;
    e.LastDecision = "DUPE[" + CountText(n) + "] " + NoControlChars(Left(line, 70));
    // The sender missed the acknowledgement: it goes out again later.
    if (kind == MessageKind::Direct) e.AckRepeatCount = 1;
    if (n > 3 && !IsSet(e.MeteorScatter)) {
      ShowFieldBottom(prog, " Your ACKS to " + RTrim(sender9) +
                                " may not be routed correctly.  Check your digipeater path", 12);
      SendMorse(prog, "?");
    }
    return Stored::Duplicate;
  }

  e.sched.UnreadMessages = -1;
  if (e.ReadCount + 1 > prog.edition.MsgCapacity - (1 + e.OutgoingCount) ||
      Index(e.ReadCount + 1) >= e.ReadList.size()) {
    answer = ":rej" + number;
    SendMorse(prog, "K");
    return Stored::Rejected;
  }
  e.ReadCount += 1;
  const size_t at = Index(e.ReadCount);
  e.ReadList[at] = stored;
  e.ReadDupCount[at] = 0;
  m.ReadPrinted[at] = LogMessageLine(prog, LogCopy(prog, stored, number, kind)) ? stored : std::string();

  if (!IsSet(e.DisplaySuppressed)) {
    if (!prog.edition.IsMax && Mid(stored, 11, 3) == "NS\\" && Index(e.ReadCount + 1) < e.ReadList.size()) {
      // The last line of a radiogram: its receipt follows it in the list.
      e.ReadCount += 1;
      e.ReadList[Index(e.ReadCount)] = Left(stored, 10) + "NR\\" + Fixed(sender9, 9) + "\\" + e.UtcStamp;
      e.ReadDupCount[Index(e.ReadCount)] = 0;
      m.ReadPrinted[Index(e.ReadCount)].clear();
      ShowRadiogram(prog, 0, static_cast<int>(e.ReadCount), -1);
    } else {
      Single top = 0;
      ReadPage(prog, top);
    }
  }
  AnnounceLogLine(prog);
  SendMorse(prog, "K");
  return Stored::New;
}

void AckReceived(Program& prog, const std::string& station9, const std::string& ackText, const std::string& kind) {
  auto& e = prog.eng;
  const std::string station = UCase(Fixed(station9, 9));
  const std::string number = ackText.substr(0, ackText.find('}'));
  if (number.empty()) return;
  const int count = std::min(static_cast<int>(e.OutgoingCount), static_cast<int>(e.OutgoingQueue.size()) - 1);
  for (int i = 1; i <= count; ++i) {
    std::string& line = e.OutgoingQueue[Index(i)];
    const std::string addressee = Mid(line, 4, 9);
    if (IsAckedLine(line) || UCase(addressee) != station || NeverAcknowledged(addressee)) continue;
    if (OutgoingNumber(line) != number) continue;
    basic::MidAssign(line, 13, "*" + kind + "* ", 6);
    if (Right(e.PageCode, 4) == "READ" && !IsSet(e.DisplaySuppressed)) {
      Single top = 0;
      ReadPage(prog, top);
    }
    SendMorse(prog, "R");
    // The next line to that station waited for this one: it goes now.
    for (int j = i + 1; j <= count; ++j) {
      const std::string& next = e.OutgoingQueue[Index(j)];
      if (IsAckedLine(next) || UCase(Mid(next, 4, 9)) != station) continue;
      e.OutgoingNextSend[Index(j)] = static_cast<Single>(prog.pf.clock->Timer() - 1);
      e.OutgoingInterval[Index(j)] = 8;
      SendDueMessages(prog, "");
      break;
    }
    return;
  }
}

void DropReadLine(Program& prog) {
  auto& e = prog.eng;
  KeepPrintedCopies(e);
  if (Right(e.PageCode, 4) == "READ" && !IsSet(e.MapLock)) {
    e.ReadCount = std::max<Single>(0, std::min<Single>(e.ReadCount - 1, static_cast<Single>(e.ReadList.size()) - 2));
    for (size_t i = 1; i <= Index(e.ReadCount); ++i) {
      e.ReadList[i] = e.ReadList[i + 1];
      e.ReadDupCount[i] = e.ReadDupCount[i + 1];
      e.msg.ReadPrinted[i] = e.msg.ReadPrinted[i + 1];
    }
    const size_t freed = Index(e.ReadCount) + 1;
    if (freed < e.ReadList.size()) {
      e.ReadList[freed].clear();
      e.ReadDupCount[freed] = 0;
      e.msg.ReadPrinted[freed].clear();
    }
    const int row = static_cast<int>(e.TextRows - 3 - e.ReadCount - e.OutgoingCount);
    if (row > 0) {
      prog.pf.screen.Locate(row, 1);
      prog.pf.screen.Print(basic::Space(80));
    }
  }
  Single top = 0;
  ReadPage(prog, top);
}

}  // namespace qxto
