// DoRcvPkt, second half: what the information field of an accepted packet
// becomes once the sender's row is known. Also the object re-filing.
#include "console/textpages.h"
#include "engine/dispatch.h"

#include <cctype>
#include <string>

#include "basic/basic.h"
#include "console/lookups.h"
#include "console/morse.h"
#include "console/pages.h"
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
using basic::LeftView;
using basic::Mid;
using basic::MidView;
using basic::MidAssign;
using basic::Right;
using basic::RTrim;
using basic::Space;
using basic::UCase;

namespace {

int Length(const std::string& s) { return static_cast<int>(s.size()); }

// Column 10 of a row: the flag the list pages colour it by.
void SetRowFlag(Program& prog, Single row, std::string_view flag) {
  prog.eng.StationLine.SetMid(static_cast<size_t>(row), 10, flag);
}

// Rows 1..StationCount only: a received name never lands on the own row.
int FindReceivedRow(Program& prog, const std::string& call9) {
  auto& e = prog.eng;
  return e.StationLine.Find(call9, 1, static_cast<int>(e.StationCount));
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

// The information field of the line as it stands now, into `info`.
void TakeInfo(std::string& info, const std::string& line, int headerEnd) {
  info.assign(basic::MidView(line, headerEnd + 1));
}

// The status text: the first 63 characters of the information field.
void TakeStatusText(std::string& text, const std::string& info) {
  text.assign(LeftView(info, 63));
  BlankControlChars(text);
}

bool IsDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// The character as UCASE$ gives it.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Whether the text begins with `upper` once raised to capitals, read in place.
bool StartsUpper(std::string_view text, std::string_view upper) {
  if (text.size() < upper.size()) return false;
  for (size_t i = 0; i < upper.size(); ++i)
    if (Upper(text[i]) != upper[i]) return false;
  return true;
}

}  // namespace

namespace {

// The status step ("doltst"): the sender's line in the status list, the
// log and the list page. The row is written where it lies.
void FileStatusText(Program& prog, const std::string& line, const RxPacket& pk, const std::string& statusText) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  FindStatusText(prog, pk.sender);
  if (rx.StatusIndex == -1) AddStatusText(prog, pk.sender);
  const bool justAdded = e.LastDecision == "Add:";
  const auto row = static_cast<size_t>(rx.StatusIndex);
  const std::string& sl = std::as_const(e.StatusList)[row];
  if (LeftView(pk.destCall, 2) == "ID") {
    e.TncIdCount += 1;
    if (!prog.edition.IsMax || justAdded) {
      e.StatusList.Edit(row, [&](std::string& text) {
        if (text.size() > 17) text.resize(17);
        text += ".TNC ID:";
        text += statusText;
        text.resize(80, ' ');
      });
    }
    ActivityLamp(prog, 6);
    return;
  }
  const bool unchanged = basic::RTrimView(statusText) == basic::RTrimView(basic::MidView(sl, 18));
  e.LastDecision = "BCN:";
  e.StatusList.Edit(row, [&](std::string& text) {
    text.assign(pk.sender);
    text += ' ';
    text += e.LocalStampField;
    text += statusText;
    text.resize(80, ' ');
  });
  if (LeftView(statusText, 1) == ">") e.LastDecision = "STA:";
  std::string& shown = rx.Compose;
  if (!unchanged) {
    std::string& logLine = shown;
    logLine = sl;
    if (IsSet(e.SpaceMode) || IsSet(e.MeteorScatter)) logLine = Fixed(Left(sl, 17) + NoControlChars(line), 80);
    std::string first = Mid(logLine, 18, 1);
    if (first == "@" || first == ":" || first == "T") first = ">";
    if (first == ">" || !IsSet(e.OtherFilter)) {
      LogMessageLine(prog, logLine);
      AnnounceLogLine(prog);
      if (!prog.edition.IsMax && e.LogCount > 0 &&
          MidView(e.LogBuffer[static_cast<size_t>(e.LogCount)], 18, 2) == "T#" && e.PageCode == "TLM") {
        TelemetryPage(prog, 0);
      }
    }
    e.LastDecision = "New:";
  }
  shown = sl;
  ShowListLine(prog, shown, " Bcn");
  e.StatusList.Edit(row, [&](std::string& text) { basic::FixedTo(text, shown, 80); });
}

}  // namespace

void ReheadReceived(Program& prog, std::string& line, int senderEnd, int& headerEnd, std::string& sender,
                    Single& objectFlag) {
  const std::string received = sender;
  objectFlag = -1;
  sender = Fixed(NoControlChars(Mid(line, headerEnd + 2, 9)), 9);
  // A killed object that was never heard is not added.
  const std::string marker = Mid(line, headerEnd + 11, 1);
  FindOrAddReceived(prog, sender, marker != "-" && marker != "_");
  // Made up beside the line and swapped in, so both texts keep their room.
  std::string& out = prog.eng.rx.Compose;
  out.assign(sender);
  out += ' ';
  out += basic::MidView(line, senderEnd + 1, headerEnd - senderEnd);
  out += basic::MidView(line, headerEnd + 11);
  out.append(80, ' ');
  line.swap(out);
  headerEnd = 9 + 1 + (headerEnd - senderEnd);
  if (headerEnd + 72 < Length(line)) {
    MidAssign(line, headerEnd + 66, "<" + Right(RTrim(received), 4) + ">", 6);
  }
}

void DispatchInfoField(Program& prog, std::string& line, RxPacket& pk) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  const double now = prog.pf.clock->Timer();
  std::string& info = rx.Info;
  TakeInfo(info, line, pk.headerEnd);
  std::string type = Left(info, 1);
  std::string killMarker = Mid(info, 11, 1);
  Single stillToDecode = static_cast<Single>(pk.accepted);
  Single objectFlag = 0;
  e.StatusPending = 0;
  // Taken at the status step below; no earlier step files it.
  std::string& statusText = rx.StatusText;

  const bool haveRow = e.CurrentStation >= 0 && static_cast<size_t>(e.CurrentStation) < e.StationLine.size();

  // Destination and capability flags on the row.
  if (haveRow && LeftView(pk.destCall, 4) == "SPCL") SetRowFlag(prog, e.CurrentStation, "S");
  if (LeftView(info, 7) == "<IGATE,") {
    if (haveRow) SetRowFlag(prog, e.CurrentStation, MidView(info, 8, 1) == "C" ? " " : "I");
    return;
  }

  // One-shot texts.
  if (LeftView(info, 2) == "**") {
    MidAssign(line, pk.headerEnd + 1, ">");
    TakeInfo(info, line, pk.headerEnd);
    type = ">";
  }
  if (StartsUpper(info, "?QXTO?")) {
    QueryResponder(prog, line, pk.headerEnd, pk.sender, 1);
    return;
  }
  if (LeftView(info, 4) == "?WX?" && MidView(e.StationLine[0], 37, 1) == "_") {
    e.NextPosTime = basic::Sng(now + 30 * prog.rnd.Rnd());
    return;
  }
  if ((LeftView(info, 6) == "Ping! " || LeftView(info, 4) == "?CQ?") && pc::TimerAge(now, rx.LastCqTime) > 10) {
    rx.LastCqTime = basic::Sng(now);
    SendMorse(prog, "CQ");
    return;
  }
  if (LeftView(info, 6) == "DX de ") {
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
    TakeInfo(info, line, pk.headerEnd);
  }
  // Messages.
  if (type == ":" && MidView(info, 11, 1) == ":") {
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
      TakeInfo(info, line, pk.headerEnd);
      type = ";";
      killMarker = killed ? "_" : "*";
    }
  }
  if (type == ";" && (killMarker == "*" || killMarker == "_")) {
    ReheadReceived(prog, line, pk.senderEnd, pk.headerEnd, pk.sender, objectFlag);
    pk.senderEnd = Instr(4, line, ">") - 1;
    TakeInfo(info, line, pk.headerEnd);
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
    const auto row = static_cast<size_t>(e.CurrentStation);
    e.StationLine.SetMid(row, 12, NoControlChars(Mid(info, 4, 6)));
    info = Mid(std::as_const(e.StationLine)[row], 11, 26) + "_" + Mid(info, 11, 3) + "/" + Mid(info, 15);
    line = Left(line, pk.headerEnd) + info;
    e.LastDecision = "WX:";
    type = "@";
  }
  TakeStatusText(statusText, info);
  e.StatusPending = -1;

  // A position anywhere in the first 39 characters; an item that could not
  // be filed as an object keeps its position away from the sender's row.
  int posStart = pk.headerEnd + 1;
  const int bang = Instr(pk.headerEnd, line, "!");
  if (type != ")" && bang > 0 && bang < pk.headerEnd + 40 && MidView(line, bang + 5, 1) == ".") {
    type = "!";
    posStart = bang;
  }
  if (type == "=" || type == "!") {
    // The line from the header on becomes the type, the stamp and the
    // text after the position's start character, rewritten in place.
    line.replace(static_cast<size_t>(pk.headerEnd), static_cast<size_t>(posStart - pk.headerEnd), type);
    line.insert(static_cast<size_t>(pk.headerEnd) + type.size(), e.UtcStamp);
    TakeInfo(info, line, pk.headerEnd);
  }

  if (type.size() == 1 && std::string_view("@=*-/!").find(type[0]) != std::string_view::npos) {
    if (Length(line) >= pk.headerEnd + 21 && !IsDigit(MidView(info, 9, 1))) {
      DecodeCompressed(prog, Mid(info, 9, 1), line, pk.headerEnd + 7);
      TakeInfo(info, line, pk.headerEnd);
    }
    // The hemispheres at columns 16 and 26, in either case, and the zone.
    const std::string_view ns = MidView(info, 16, 1), ew = MidView(info, 26, 1);
    const std::string_view zone = MidView(info, 8, 1);
    const bool hemispheres = ns.size() == 1 && ew.size() == 1 && (Upper(ns[0]) == 'N' || Upper(ns[0]) == 'S') &&
                             (Upper(ew[0]) == 'E' || Upper(ew[0]) == 'W');
    const bool valid = hemispheres && zone.size() == 1 && std::string_view("/zhZH").find(zone[0]) != std::string_view::npos;
    if (valid) {
      // A waypoint derived from the station's report.
      if (MidView(info, 27, 1) == "/" && MidView(info, 17, 1) != "/") {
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
      std::string& record = rx.Record;
      record.assign(pk.sender);
      record += ' ';
      record += type;
      record.append(basic::MidView(info, 2));
      BlankControlChars(record);
      record.resize(80, ' ');
      const std::string_view code = MidView(record, 37, 1);
      if (code == "_" || code == "W") {
        const std::string_view c45 = MidView(record, 45, 1);
        if (c45 == "t" || c45 == "g" || c45 == "G" || e.CurrentStation <= 0 || IsSet(e.NewStationFlag)) {
          Single colour = 0;
          std::string& weather = rx.Compose;  // 9 blanks and the report, a StationLine
          weather.assign(9, ' ');
          weather += basic::MidView(line, pk.headerEnd);
          BlankControlChars(weather, 9);
          CheckWxAlarm(prog, weather, colour);
          if (colour == 12 && e.CurrentStation > 0) {
            e.AlarmStation = e.CurrentStation;
            SetRowFlag(prog, e.CurrentStation, "A");
          }
        } else {
          record.resize(37);
          record.resize(80, ' ');
        }
      }
      e.DecodedLine = record;
      if (MidView(record, 28, 5) == "04000") TablePointPosition(prog, e.DecodedLine);
      Single placed = 0;
      if (MidView(e.DecodedLine, 19, 7) == "0000.00") PlaceInVicinity(prog, line, pk.senderEnd, pk.headerEnd, placed);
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

  if (!IsSet(e.StatusPending) || IsSet(objectFlag)) return;
  FileStatusText(prog, line, pk, statusText);
}

}  // namespace qxto
