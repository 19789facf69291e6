// The information field of an accepted packet: the one-shot texts, raw
// weather, messages, items and objects, the position forms and the status
// text that everything else becomes. Also the receive path's own scalars.
#pragma once

#include <span>
#include <string>

#include "basic/basic.h"
#include "engine/statustexts.h"  // the status-text list and the log

namespace qxto {

struct Program;
using basic::Single;

// The values of one packet that the header steps hand to the dispatch.
struct RxPacket {
  int senderEnd = 0;     // the sender's length
  int headerEnd = 0;     // position of the header's ":"
  char tag = ' ';        // HeardPath column 1
  std::string sender;    // 9 characters
  std::string destCall;  // 9 characters
  int accepted = 0;
  int cqStar = 0;        // position of "*," in a CQ packet
  std::string zorStatus; // status text of a Zor-E report
  int row = -1;          // the row F1 writes, -1 none

  // Back to the values before a line; the texts keep their room.
  void Reset() {
    senderEnd = headerEnd = accepted = cqStar = 0;
    tag = ' ';
    sender.clear();
    destCall.clear();
    zorStatus.clear();
    row = -1;
  }
};

// Scalars of the receive path that no other part keeps (the settings it
// reads live with the configuration in Engine).
struct Receive {
  Single ViewDataOnly = 0;            // the VIEW page shows data fields only
  Single RadarRange = 0;              // degrees of latitude, 0 radar off
  Single RadarOnlyMarked = 0;         // first RadarAlarmMode flag: only "R" rows
  Single RadarEveryReport = 0;        // second flag: every report inside alarms

  // Duplicate rule and one-shot timers.
  std::string LastSender, LastTypeChar;
  Single LastPacketTime = 0, LastCqTime = 0;
  Single DfJrBearing = 0, DfJrSendTime = 0, ZorTableFlag = 0;

  Single StatusIndex = -1, PositionMoved = 0, PlotShown = 0;
  // The work texts of one line, kept from line to line so that their room
  // is reused: the TNC line, its status text and the record it becomes,
  // and a text the steps compose in.
  std::string Line, StatusText, Record, Compose;
  std::string UpdateRecord, PositionText;  // the station update's record; a vicinity position
  std::string Weather;                     // the weather string read from a raw station record
  RxPacket Packet;                         // the values of the line being decoded
  std::string LogSavedMark;           // the log line noted at the last log flush
};

// Steps after the station look-up; the line is rewritten in place.
void DispatchInfoField(Program& prog, std::string& line, RxPacket& pk);

// Object reports: re-files the packet under the object's name.
void ReheadReceived(Program& prog, std::string& line, int senderEnd, int& headerEnd,
                    std::string& sender, Single& objectFlag);

// Control characters (below a blank, and DEL) replaced by blanks: received
// text never reaches a stored record or the TNC raw.
std::string NoControlChars(const std::string& text);
// The same in place, from character `from` (0-based) on.
void BlankControlChars(std::string& text, size_t from = 0);
void BlankControlChars(std::span<char> text);
bool HasControlChars(std::string_view text);
// Copies `text` to `out` (room for text.size() characters) with every control
// character as a blank, in one pass: for a text shown on the screen, where
// checking it first and copying it only when needed costs more.
void CopyBlanked(std::string_view text, char* out);

}  // namespace qxto
