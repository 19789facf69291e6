// The query responder.
#include "console/textpages.h"
#include "engine/queries.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/program.h"
#include "engine/stations.h"
#include "engine/transmit.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::RTrim;
using basic::Single;

namespace {

// One query from the air never puts more than this many packets on it.
constexpr int kMaxAnswerPackets = 10;

enum class Kind { Position, Messages, Objects, Status, Direct, Heard, Trace, Everything };

Kind KindOf(const std::string& line, int offset) {
  const std::string word = basic::UCase(Mid(line, offset + 14, 3));
  if (word.size() < 3 || word.compare(0, 2, "TO") != 0) return Kind::Everything;
  switch (word[2]) {
    case 'P': return Kind::Position;
    case 'M': return Kind::Messages;
    case 'O': return Kind::Objects;
    case 'S': return Kind::Status;
    case 'D': return Kind::Direct;
    case 'H': return Kind::Heard;
    case 'T': return Kind::Trace;
    default: return Kind::Everything;
  }
}

// The call of a HeardPath: from its second character up to ">" (">" taken
// at 10 when it stands below 3 or beyond 10).
std::string HeardCall(const std::string& heardPath) {
  int p = basic::Instr(heardPath, ">");
  if (p < 3 || p > 10) p = 10;
  return Mid(heardPath, 2, p - 2);
}

// A row without a position is never sent as an object at 0/0.
bool HasPosition(const std::string& row) { return Mid(row, 19, 7) != "0000.00"; }

// How long ago a row was last heard, in hours (23 when not in the record).
int HoursSinceHeard(const Engine& e, int row) {
  const std::string h = static_cast<size_t>(row) < e.HeardHistory.size() ? e.HeardHistory[static_cast<size_t>(row)] : "";
  for (size_t i = 0; i < h.size(); ++i)
    if (h[i] != ' ') return static_cast<int>(i);
  return 23;
}

// The rows a heard-history query answers for, in table order: those whose
// call begins with `call` (all for an empty one), the most recently heard
// first when the answer would pass kMaxAnswerPackets (two packets a row,
// one for a row without a position).
std::vector<int> HeardAnswerRows(const Engine& e, const std::string& call, int stations) {
  std::vector<int> rows;
  for (int r = 1; r <= stations; ++r)
    if (Left(e.StationLine[static_cast<size_t>(r)], static_cast<int>(call.size())) == call) rows.push_back(r);
  // Within an hour the later row is the later heard: rows are appended.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    const int ha = HoursSinceHeard(e, a), hb = HoursSinceHeard(e, b);
    return ha != hb ? ha < hb : a > b;
  });
  std::vector<int> chosen;
  int packets = 0;
  for (const int r : rows) {
    const int cost = HasPosition(e.StationLine[static_cast<size_t>(r)]) ? 2 : 1;
    if (packets + cost > kMaxAnswerPackets) break;
    packets += cost;
    chosen.push_back(r);
  }
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

}  // namespace

void QueryResponder(Program& prog, std::string& line, int offset, const std::string& sender9, int spread) {
  Engine& e = prog.eng;
  const double now = prog.pf.clock->Timer();
  ActivityLamp(prog, 4);
  const size_t counterRow = static_cast<size_t>(prog.edition.StationCapacity) + 2;
  if (counterRow < e.HeardHistory.size() && !e.HeardHistory[counterRow].empty()) {
    char& c = e.HeardHistory[counterRow][0];
    if (static_cast<unsigned char>(c) < 255) c = static_cast<char>(static_cast<unsigned char>(c) + 1);
  }

  const Kind kind = KindOf(line, offset);
  const std::string call = RTrim(Mid(line, offset + 18, 9));
  const std::string to = ":" + basic::Fixed(sender9, 9) + ":";
  const std::string ack = "}" + e.msg.ReplyAckText;
  const int stations = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);

  switch (kind) {
    case Kind::Position:
    case Kind::Messages:
    case Kind::Objects:
    case Kind::Status: spread = 0; break;
    case Kind::Direct: {
      std::string list;
      for (int r = 1; r <= stations && static_cast<size_t>(r) < e.HeardPath.size(); ++r)
        if (Left(e.HeardPath[static_cast<size_t>(r)], 1) == "*") list += HeardCall(e.HeardPath[static_cast<size_t>(r)]) + " ";
      SendToTnc(prog, 3, to + "Dir= " + Left(list, 62) + ack);
      break;
    }
    case Kind::Heard:
      for (const int r : HeardAnswerRows(e, call, stations)) {
        const std::string& row = e.StationLine[static_cast<size_t>(r)];
        if (HasPosition(row)) SendToTnc(prog, 3, ";" + Left(row, 9) + "*" + Mid(row, 12));
        std::string hours;
        HourRow(prog, r, hours, 12);
        SendToTnc(prog, 3, to + "Hrd " + call + " " + hours + ack);
      }
      break;
    case Kind::Trace: {
      const int r = static_cast<int>(e.CurrentStation);
      const std::string path = r >= 0 && static_cast<size_t>(r) < e.HeardPath.size() ? e.HeardPath[static_cast<size_t>(r)] : "";
      SendToTnc(prog, 3, to + "PATH= " + RTrim(path) + ack);
      break;
    }
    case Kind::Everything: break;
  }

  // The area: the own position with range 8192 unless the query gives one.
  const StationPos own = ParseStationPos(e.StationLine[0]);
  double qLat = own.lat, qLon = own.lon, range = 8192;
  const int b = static_cast<int>(e.BandFactor);
  if (static_cast<int>(line.size()) > offset + 19) {
    qLat = basic::Val(Mid(line, offset + 7, 6));
    qLon = -basic::Val(Mid(line, offset + 14, 7));
    range = basic::Val(Mid(line, offset + 22, 4));
    if (std::pow(8.0, b) > range) spread = 0;
  }
  double delay = 5.0 * b + basic::Int(prog.rnd.Rnd() * 60 * b) * spread;

  if (!(std::fabs(own.lat - qLat) < range / 70 && std::fabs(own.lon - qLon) < range * e.CosCenterLat / 70)) return;
  const bool all = kind == Kind::Everything;
  // Due times only move earlier; the grown intervals stay.
  auto earlier = [](Single& due, double at) {
    if (due > at) due = basic::Sng(at);
  };
  if (all || kind == Kind::Position) earlier(e.NextPosTime, now + delay);
  if (all || kind == Kind::Status) earlier(e.NextStatusTime, now + delay + 4);
  delay += 4;
  if (all || kind == Kind::Objects) {
    for (int r = 1; r <= stations && static_cast<size_t>(r) < e.StationNextSend.size(); ++r) {
      Single& due = e.StationNextSend[static_cast<size_t>(r)];
      if (due > now + delay) {
        due = basic::Sng(now + delay);
        delay += 2;
      }
    }
  }
  if (all || kind == Kind::Messages) {
    const int count = std::min(static_cast<int>(e.OutgoingCount), static_cast<int>(e.OutgoingNextSend.size()) - 1);
    for (int i = 1; i <= count; ++i) {
      Single& due = e.OutgoingNextSend[static_cast<size_t>(i)];
      if (due > now + delay) due = basic::Sng(i + now + delay);
    }
  }
}

}  // namespace qxto
