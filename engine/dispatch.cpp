// DoRcvPkt, second half: what the information field of an accepted packet
// becomes once the sender's row is known. Also the object re-filing.
#include "engine/dispatch.h"

#include <string>

#include "basic/basic.h"
#include "console/pages.h"
#include "console/pending_receive.h"
#include "console/telemetry.h"
#include "console/wxreports.h"
#include "engine/compressed.h"
#include "engine/gridsq.h"
#include "engine/messages.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/queries.h"
#include "engine/rawwx.h"
#include "engine/receive.h"
#include "engine/scheduler.h"
#include "engine/statefile.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/tncrx.h"
#include "engine/transmit.h"
#include "engine/zore.h"

namespace qxto {

using basic::Fixed;
using basic::Instr;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::MidAssign;
using basic::Right;
using basic::RTrim;
using basic::Space;
using basic::UCase;

namespace {

int Length(const std::string& s) { return static_cast<int>(s.size()); }

std::string& Row(Program& prog, Single row) { return prog.eng.StationLine[static_cast<size_t>(row)]; }

// Rows 1..StationCount only: a received name never lands on the own row.
int FindReceivedRow(Program& prog, const std::string& call9) {
  auto& e = prog.eng;
  for (int r = 1; r <= e.StationCount; ++r) {
    if (Left(e.StationLine[static_cast<size_t>(r)], 9) == call9) return r;
  }
  return -1;
}

// Finds or adds a row for a name that came over the air; never row 0.
void FindOrAddReceived(Program& prog, const std::string& call9, bool add) {
  auto& e = prog.eng;
  const int r = FindReceivedRow(prog, call9);
  if (r >= 0) {
    e.CurrentStation = static_cast<Single>(r);
    return;
  }
  e.CurrentStation = -1;
  if (add) AddStation(prog, call9);
}

std::string Info(const std::string& line, int headerEnd) { return Mid(line, headerEnd + 1); }

bool IsDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

}  // namespace

void ReheadReceived(Program& prog, std::string& line, int senderEnd, int& headerEnd, std::string& sender,
                    Single& objectFlag) {
  const std::string received = sender;
  objectFlag = -1;
  sender = Fixed(NoControlChars(Mid(line, headerEnd + 2, 9)), 9);
  // A killed object that was never heard is not added.
  const std::string marker = Mid(line, headerEnd + 11, 1);
  FindOrAddReceived(prog, sender, marker != "-" && marker != "_");
  line = sender + " " + Mid(line, senderEnd + 1, headerEnd - senderEnd) + Mid(line, headerEnd + 11) + Space(80);
  headerEnd = 9 + 1 + (headerEnd - senderEnd);
  if (headerEnd + 72 < Length(line)) {
    MidAssign(line, headerEnd + 66, "<" + Right(RTrim(received), 4) + ">", 6);
  }
}

void DispatchInfoField(Program& prog, std::string& line, RxPacket& pk) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  const double now = prog.pf.clock->Timer();
  std::string info = Info(line, pk.headerEnd);
  std::string type = Left(info, 1);
  std::string killMarker = Mid(info, 11, 1);
  Single stillToDecode = static_cast<Single>(pk.accepted);
  Single objectFlag = 0;
  e.StatusPending = 0;
  std::string statusText = NoControlChars(Left(info, 63));

  const bool haveRow = e.CurrentStation >= 0 && static_cast<size_t>(e.CurrentStation) < e.StationLine.size();

  // Destination and capability flags on the row.
  if (haveRow && Left(pk.destCall, 4) == "SPCL") MidAssign(Row(prog, e.CurrentStation), 10, "S");
  if (Left(info, 7) == "<IGATE,") {
    if (haveRow) MidAssign(Row(prog, e.CurrentStation), 10, Mid(info, 8, 1) == "C" ? " " : "I");
    return;
  }

  // One-shot texts.
  if (Left(info, 2) == "**") {
    MidAssign(line, pk.headerEnd + 1, ">");
    info = Info(line, pk.headerEnd);
    type = ">";
    statusText = NoControlChars(Left(info, 63));
  }
  if (UCase(Left(info, 6)) == "?QXTO?") {
    QueryResponder(prog, line, pk.headerEnd, pk.sender, 1);
    return;
  }
  if (Left(info, 4) == "?WX?" && Mid(e.StationLine[0], 37, 1) == "_") {
    e.NextPosTime = basic::Sng(now + 30 * prog.rnd.Rnd());
    return;
  }
  if ((Left(info, 6) == "Ping! " || Left(info, 4) == "?CQ?") && pc::TimerAge(now, rx.LastCqTime) > 10) {
    rx.LastCqTime = basic::Sng(now);
    SendMorse(prog, "CQ");
    return;
  }
  if (Left(info, 6) == "DX de ") {
    e.DxSpotIndex += 1;
    if (e.DxSpotIndex > 9) e.DxSpotIndex = 1;
    if (static_cast<size_t>(e.DxSpotIndex) < e.DxSpotList.size()) {
      e.DxSpotList[static_cast<size_t>(e.DxSpotIndex)] = Fixed(NoControlChars(Mid(info, 7)), 70);
    }
    if (Instr(pk.headerEnd + 70, line, "SATS") == 0) PlotDxSpot(prog, line, pk.headerEnd);
    return;
  }

  // Raw weather data, told by the length of the information field.
  {
    int start = 0;
    const int kind = RawWxKind(line, pk.headerEnd, start);
    if (kind != 0) {
      rawuii(prog, pk.sender, line, kind, start, e.DecodedLine, stillToDecode);
      return;
    }
  }
  if (stillToDecode == 0) return;

  if (IsSet(e.AutoSpace) && !e.SpaceStations.empty() && Instr(e.SpaceStations, Left(pk.sender, 5)) > 0) {
    e.SpaceHeardTime = basic::Sng(now);
  }
  // Killed objects and items: the marker "_" becomes "-" in the line.
  if ((type == ";" || type == ")") && killMarker == "_") {
    MidAssign(line, pk.headerEnd + 11, "-");
    info = Info(line, pk.headerEnd);
  }
  // Messages.
  if (type == ":" && Mid(info, 11, 1) == ":") {
    int result = 0;
    MessageDispatcher(prog, line, pk.headerEnd, pk.sender, result);
    return;
  }

  e.CurrentRoutine = "report";
  // Items become objects: name padded to 9, stamped at reception.
  if (type == ")") {
    int p = 0;
    for (int i = 2; i <= Length(info) && i <= 11; ++i) {
      const char c = info[static_cast<size_t>(i - 1)];
      if (c == '!' || c == '_') {
        p = i;
        break;
      }
    }
    if (p >= 3) {
      const bool killed = info[static_cast<size_t>(p - 1)] == '_';
      const std::string name = Mid(info, 2, p - 2);
      line = Left(line, pk.headerEnd) + ";" + Fixed(name, 9) + (killed ? "-" : "*") + e.UtcStamp + Mid(info, p + 1);
      info = Info(line, pk.headerEnd);
      type = ";";
      killMarker = killed ? "_" : "*";
    }
  }
  if (type == ";" && (killMarker == "*" || killMarker == "_")) {
    ReheadReceived(prog, line, pk.senderEnd, pk.headerEnd, pk.sender, objectFlag);
    pk.senderEnd = Instr(4, line, ">") - 1;
    info = Info(line, pk.headerEnd);
    type = Left(info, 1);
  }
  if (killMarker == "_" && e.CurrentStation == -1) {
    e.LastDecision = "Kld:";
    return;
  }
  if (type == "$") {
    // Each packet's sentence is a read of its own.
    e.FixTaken = e.FixComplete = 0;
    NMEA(prog, line, pk.headerEnd, pk.sender, pk.destCall, e.DecodedLine);
    return;
  }
  // Positionless weather for a row heard before (a new row has no position
  // to lend it, so the report stays a status text).
  if (type == "_" && e.CurrentStation > 0 && !IsSet(e.NewStationFlag)) {
    std::string& row = Row(prog, e.CurrentStation);
    MidAssign(row, 12, NoControlChars(Mid(info, 4, 6)));
    info = Mid(row, 11, 26) + "_" + Mid(info, 11, 3) + "/" + Mid(info, 15);
    line = Left(line, pk.headerEnd) + info;
    e.LastDecision = "WX:";
    type = "@";
  }
  statusText = NoControlChars(Left(info, 63));
  e.StatusPending = -1;

  // A position anywhere in the first 39 characters; an item that could not
  // be filed as an object keeps its position away from the sender's row.
  int posStart = pk.headerEnd + 1;
  const int bang = Instr(pk.headerEnd, line, "!");
  if (type != ")" && bang > 0 && bang < pk.headerEnd + 40 && Mid(line, bang + 5, 1) == ".") {
    type = "!";
    posStart = bang;
  }
  if (type == "=" || type == "!") {
    info = type + e.UtcStamp + Mid(line, posStart + 1);
    line = Left(line, pk.headerEnd) + info;
  }

  if (type.size() == 1 && std::string("@=*-/!").find(type[0]) != std::string::npos) {
    if (Length(line) >= pk.headerEnd + 21 && !IsDigit(Mid(info, 9, 1))) {
      DecodeCompressed(prog, Mid(info, 9, 1), line, pk.headerEnd + 7);
      info = Info(line, pk.headerEnd);
    }
    const std::string hemi = UCase(Mid(info, 16, 1) + Mid(info, 26, 1));
    const std::string zone = Mid(info, 8, 1);
    const bool valid = (hemi == "NE" || hemi == "NW" || hemi == "SE" || hemi == "SW") && zone.size() == 1 &&
                       std::string("/zhZH").find(zone[0]) != std::string::npos;
    if (valid) {
      // A waypoint derived from the station's report.
      if (Mid(info, 27, 1) == "/" && Mid(info, 17, 1) != "/") {
        const std::string s = RTrim(pk.sender);
        const int dash = Instr(s, "-");
        const std::string base = dash > 0 ? Left(s, dash - 1) : Left(s, 6);
        std::string table = Mid(info, 17, 1);
        if (table == "\\") table = "P";
        e.LinkFrom = e.CurrentStation;
        const std::string wp = Fixed(NoControlChars(base + "-W" + table), 9);
        FindOrAddReceived(prog, wp, true);
        info = Left(info, 27) + Fixed("waypoint", 28);
        line = Left(line, pk.headerEnd) + info;
        e.LinkTo = e.CurrentStation;
        pk.sender = wp;
      }
      std::string record = Fixed(NoControlChars(pk.sender + " " + type + Mid(info, 2)), 80);
      const std::string code = Mid(record, 37, 1);
      if (code == "_" || code == "W") {
        const std::string c45 = Mid(record, 45, 1);
        if (c45 == "t" || c45 == "g" || c45 == "G" || e.CurrentStation <= 0 || IsSet(e.NewStationFlag)) {
          Single colour = 0;
          CheckWxAlarm(prog, Space(9) + NoControlChars(Mid(line, pk.headerEnd)), colour);
          if (colour == 12 && e.CurrentStation > 0) {
            e.AlarmStation = e.CurrentStation;
            MidAssign(Row(prog, e.CurrentStation), 10, "A");
          }
        } else {
          record = Fixed(Left(record, 37), 80);
        }
      }
      e.DecodedLine = record;
      if (Mid(record, 28, 5) == "04000") TablePointPosition(prog, e.DecodedLine);
      Single placed = 0;
      if (Mid(e.DecodedLine, 19, 7) == "0000.00") PlaceInVicinity(prog, line, pk.senderEnd, pk.headerEnd, placed);
      if (!IsSet(placed)) {
        e.StationReady = -1;
        e.LastDecision = "Pos:";
      }
      if (!pk.zorStatus.empty()) {
        statusText = pk.zorStatus;
      } else {
        e.StatusPending = 0;
      }
    }
  } else if (type == "[" || type == "]" || type == ">" || pk.cqStar > 0 || IsSet(e.SpaceMode) ||
             IsSet(e.MeteorScatter)) {
    if (GridReportStep(prog, line, pk.senderEnd, pk.headerEnd, pk.sender, pk.cqStar,
                       IsSet(e.SpaceMode) || IsSet(e.MeteorScatter))) {
      e.DecodedLine = Fixed(NoControlChars(e.DecodedLine), 80);
      e.StationReady = -1;
      e.StatusPending = 0;
      e.LastDecision = "GdSq";
    }
  }

  // Status step.
  if (!IsSet(e.StatusPending) || IsSet(objectFlag)) return;
  FindStatusText(prog, pk.sender);
  if (rx.StatusIndex == -1) AddStatusText(prog, pk.sender);
  const bool justAdded = e.LastDecision == "Add:";
  std::string& sl = e.StatusList[static_cast<size_t>(rx.StatusIndex)];
  if (Left(pk.destCall, 2) == "ID") {
    e.TncIdCount += 1;
    if (!prog.edition.IsMax || justAdded) sl = Fixed(Left(sl, 17) + ".TNC ID:" + statusText, 80);
    ActivityLamp(prog, 6);
    return;
  }
  const bool unchanged = RTrim(statusText) == RTrim(Mid(sl, 18));
  e.LastDecision = "BCN:";
  sl = Fixed(pk.sender + " " + e.LocalStampField + statusText, 80);
  if (Left(statusText, 1) == ">") e.LastDecision = "STA:";
  if (!unchanged) {
    std::string logLine = sl;
    if (IsSet(e.SpaceMode) || IsSet(e.MeteorScatter)) logLine = Fixed(Left(sl, 17) + NoControlChars(line), 80);
    std::string first = Mid(logLine, 18, 1);
    if (first == "@" || first == ":" || first == "T") first = ">";
    if (first == ">" || !IsSet(e.OtherFilter)) {
      LogMessageLine(prog, logLine);
      AnnounceLogLine(prog);
      if (!prog.edition.IsMax && e.LogCount > 0 &&
          Mid(e.LogBuffer[static_cast<size_t>(e.LogCount)], 18, 2) == "T#" && e.PageCode == "TLM") {
        TelemetryPage(prog, 0);
      }
    }
    e.LastDecision = "New:";
  }
  ShowListLine(prog, sl, " Bcn");
  sl = Fixed(sl, 80);
}

}  // namespace qxto
