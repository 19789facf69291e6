// Messages: the dispatcher that every message packet reaches, the list of
// messages to the own station with its acknowledgements and rejections,
// the marking of own lines when their acknowledgement comes in, remote
// control of the printer port's data bits, and the outgoing queue that
// numbers the own lines and sends them one per addressee until they are
// acknowledged. The tables (ReadList, OutgoingQueue ...) live in Engine.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct Messages {
  // The number of the last message stored for the own station, as far as
  // a reply-ack can carry it (one or two characters, else empty); every
  // answer and the next line to its sender end with it.
  std::string ReplyAckText;
  std::string LastMsgSender;  // that message's sender, 9 characters
  // Senders (exact calls, SSID included, separated by commas or blanks)
  // that may switch the printer port's data bits by message; empty: remote
  // control is off. Kept in the configuration file after the saved views.
  std::string RemoteCalls;
  // Per ReadList line: the line as it stood when its log copy went to the
  // printer without a device error ("" when it did not). A read line is
  // dropped to make room only when it still equals its printed copy.
  std::vector<std::string> ReadPrinted;
};

// What StoreIncomingMessage did with a message.
enum class Stored { New, Duplicate, Rejected };
// A message to the own station, or one the operator subscribed to (a group
// or a station in alarm): a group message never changes the reply-ack, the
// last sender or the acknowledgement repeat.
enum class MessageKind { Direct, Group };

// The parts of a message packet's information field ":ADDRESSEE:text".
struct MessageFields {
  std::string addressee;  // upper case, up to its first blank
  std::string number;     // the message-number text after "{", "" when none
  std::string replyAck;   // zero to two characters after the number's "}"
  int bodyEnd = 0;        // last column of the body (the number's "}" when present)
};
// `headerEnd`: the column of the ":" that ends the packet's header.
MessageFields ReadMessageFields(const std::string& line, int headerEnd);

// Whether `text` is an acknowledgement or rejection: `word` ("ack" or
// "rej", any case) followed by one to five letters or digits, optionally
// "}" and up to two more, and nothing else. `number` gets the part before
// the "}".
bool IsAckForm(const std::string& text, const std::string& word, std::string& number);
// The number of an outgoing line ending "{NN}", "" for an unnumbered line.
std::string OutgoingNumber(const std::string& line);
// Whether an outgoing line is marked acknowledged ("*ACK* " in columns 13-18).
bool IsAckedLine(const std::string& line);
// Addressees whose lines are shown and logged but never sent (MSG, LOG, REP).
bool KeptOnly(const std::string& addressee);
// Whether the 9-character addressee (call, or part of a call before "-")
// is the own station's: `exact` when it is the own call itself.
bool AddressedToMe(const std::string& ownCall, const std::string& addressee, bool& exact);
// Whether the sender may use remote control (RemoteCalls).
bool RemoteAllowed(Program& prog, const std::string& sender9);

// Every message packet; `result` is set to 0.
void MessageDispatcher(Program& prog, std::string& line, int headerEnd, const std::string& sender9, int& result);

// Files a message in ReadList; `answer` gets ":ack" + number, or ":rej" +
// number when the lists are full.
Stored StoreIncomingMessage(Program& prog, const std::string& line, const std::string& stored, std::string& answer,
                            const std::string& number, const std::string& replyAck, const std::string& sender9,
                            MessageKind kind = MessageKind::Direct);
// Marks the own line to `station9` whose number the acknowledgement text
// names ("NN", "NN}" or "NN}AA"), and releases that station's next line.
void AckReceived(Program& prog, const std::string& station9, const std::string& ackText, const std::string& kind);
// Removes the oldest ReadList line (K key; also to make room when printing).
void DropReadLine(Program& prog);

// The operator's message entry (S key, F2, the hooked station's S).
void EnterMessage(Program& prog);
// Appends the new line as element OutgoingCount (which the caller has
// raised), numbered when `numbering` is non-zero; the template's columns
// 4-12 step to the next bulletin id. `unused` is not read.
void QueueOutgoing(Program& prog, std::string& templ, std::string line, const std::string& unused,
                   basic::Single numbering);
// "BLN" + id steps to the next id (digits wrap to "0", letters run to "Z"
// and then "0") and clears `numbering`; any other addressee stays.
void NextBulletinId(std::string& addressee, basic::Single& numbering);
// One pass over the queue: "B" bulletins only, "M" messages only, anything
// else both.
void SendDueMessages(Program& prog, const std::string& kinds);
// E key: removes an acknowledged or LOG line, or asks which one; `removed`
// becomes 99 when the clean-up removed a line.
void EraseOutgoing(Program& prog, basic::Single& removed);
// Removes outgoing line n (1..OutgoingCount; other numbers do nothing).
void DeleteOutgoing(Program& prog, int n);

}  // namespace qxto
