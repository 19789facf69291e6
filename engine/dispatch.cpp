// DoRcvPkt, second half: what the information field of an accepted packet
// becomes once the sender's row is known. Also the object re-filing.
#include "console/textpages.h"
#include "engine/dispatch.h"

#include <algorithm>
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
#include "engine/shorttext.h"
#include "engine/statefile.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/tncrx.h"
#include "engine/transmit.h"
#include "engine/zore.h"

namespace qxto {

using basic::CharAt;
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

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The character as UCASE$ gives it.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Whether the text begins with `upper` once raised to capitals, read in place.
bool StartsUpper(std::string_view text, std::string_view upper) {
  if (text.size() < upper.size()) return false;
  for (size_t i = 0; i < upper.size(); ++i)
    if (Upper(text[i]) != upper[i]) return false;
  return true;
}

// The one-shot texts: the queries, the CQ call and DX spots. True when the
// line was one of them and nothing more is to be done with it.
bool OneShotText(Program& prog, std::string& line, RxPacket& pk, std::string_view info) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  if (StartsUpper(info, "?QXTO?")) {
    QueryResponder(prog, line, pk.headerEnd, pk.sender, 1);
    return true;
  }
  if (LeftView(info, 4) == "?WX?" && MidView(std::as_const(e.StationLine)[0], 37, 1) == "_") {
    e.NextPosTime = basic::Sng(prog.pf.clock->Timer() + 30 * prog.rnd.Rnd());
    return true;
  }
  if (LeftView(info, 6) == "Ping! " || LeftView(info, 4) == "?CQ?") {
    const double now = prog.pf.clock->Timer();
    if (pc::TimerAge(now, rx.LastCqTime) > 10) {
      rx.LastCqTime = basic::Sng(now);
      SendMorse(prog, "CQ");
      return true;
    }
  }
  if (LeftView(info, 6) == "DX de ") {
    e.DxSpotIndex += 1;
    if (e.DxSpotIndex > 9) e.DxSpotIndex = 1;
    if (static_cast<size_t>(e.DxSpotIndex) < e.DxSpotList.size()) {
      std::string& spot = e.DxSpotList[static_cast<size_t>(e.DxSpotIndex)];
      basic::FixedTo(spot, MidView(info, 7), 70);
      BlankControlChars(spot);
    }
    if (Instr(pk.headerEnd + 70, line, "SATS") == 0) PlotDxSpot(prog, line, pk.headerEnd);
    return true;
  }
  return false;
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
  const bool unchanged = basic::RTrimEqual(statusText, MidView(sl, 18));
  // Nothing below reads the decision: it is set once, as it ends.
  const char* decision = "BCN:";
  e.StatusList.Edit(row, [&](std::string& text) {
    text.assign(pk.sender);
    text += ' ';
    text += e.LocalStampField;
    text += statusText;
    text.resize(80, ' ');
  });
  if (CharAt(statusText, 1) == '>') decision = "STA:";
  if (!unchanged) {
    // The row as it now stands is the log line (in space or meteor-scatter
    // operation its call and stamp with the whole line).
    const std::string* logLine = &sl;
    if (IsSet(e.SpaceMode) || IsSet(e.MeteorScatter)) {
      rx.Compose = Fixed(Left(sl, 17) + NoControlChars(line), 80);
      logLine = &rx.Compose;
    }
    char first = CharAt(*logLine, 18);
    if (first == '@' || first == ':' || first == 'T') first = '>';
    if (first == '>' || !IsSet(e.OtherFilter)) {
      LogMessageLine(prog, *logLine);
      AnnounceLogLine(prog);
      if (!prog.edition.IsMax && e.LogCount > 0 &&
          MidView(e.LogBuffer[static_cast<size_t>(e.LogCount)], 18, 2) == "T#" && e.PageCode == "TLM") {
        TelemetryPage(prog, 0);
      }
    }
    decision = "New:";
  }
  SetText(e.LastDecision, decision);
  // The list line shows the row, which is already 80 characters wide; a
  // dozing display shows nothing.
  if (!IsSet(e.DisplaySuppressed)) ShowListLine(prog, sl, " Bcn");
}

}  // namespace

void ReheadReceived(Program& prog, std::string& line, int senderEnd, int& headerEnd, std::string& sender,
                    Single& objectFlag) {
  // The tag of the station the report came from: "<", the last four
  // characters of its name, ">".
  const std::string_view last = basic::RightView(basic::RTrimView(sender), 4);
  const size_t kept = std::min<size_t>(last.size(), 4);
  char tag[6] = {'<'};
  std::copy_n(last.data(), kept, tag + 1);
  tag[kept + 1] = '>';
  const size_t tagLength = kept + 2;
  objectFlag = -1;
  basic::FixedTo(sender, MidView(line, headerEnd + 2, 9), 9);
  BlankControlChars(sender);
  // A killed object that was never heard is not added.
  const char marker = CharAt(line, headerEnd + 11);
  FindOrAddReceived(prog, sender, marker != '-' && marker != '_');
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
    MidAssign(line, headerEnd + 66, std::string_view(tag, tagLength), 6);
  }
}

void DispatchInfoField(Program& prog, std::string& line, RxPacket& pk) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  // The information field is read in place: a view into the line, taken
  // anew after every step that rewrites the line.
  std::string_view info;
  const auto takeInfo = [&] { info = MidView(line, pk.headerEnd + 1); };
  takeInfo();
  char type = CharAt(info, 1);  // '\0' for an empty field
  char killMarker = CharAt(info, 11);
  Single stillToDecode = static_cast<Single>(pk.accepted);
  Single objectFlag = 0;
  e.StatusPending = 0;
  // Taken at the status step below; no earlier step files it.
  std::string& statusText = rx.StatusText;

  const bool haveRow = e.CurrentStation >= 0 && static_cast<size_t>(e.CurrentStation) < e.StationLine.size();

  // Destination and capability flags on the row.
  if (haveRow && CharAt(pk.destCall, 1) == 'S' && LeftView(pk.destCall, 4) == "SPCL") SetRowFlag(prog, e.CurrentStation, "S");
  if (type == '<' && LeftView(info, 7) == "<IGATE,") {
    if (haveRow) SetRowFlag(prog, e.CurrentStation, MidView(info, 8, 1) == "C" ? " " : "I");
    return;
  }

  // One-shot texts; each begins with its own character.
  if (type == '*' && CharAt(info, 2) == '*') {
    line[static_cast<size_t>(pk.headerEnd)] = '>';
    takeInfo();
    type = '>';
  }
  if (type == '?' || type == 'P' || type == 'D') {
    if (OneShotText(prog, line, pk, info)) return;
  }

  // Raw weather data, told by the length of the information field.
  if (type == '!' || type == '$' || type == '#' || type == '*') {
    int start = 0;
    const int kind = RawWxKind(line, pk.headerEnd, start);
    if (kind != 0) {
      rawuii(prog, pk.sender, line, kind, start, e.DecodedLine, stillToDecode);
      return;
    }
  }
  if (stillToDecode == 0) return;

  if (IsSet(e.AutoSpace) && !e.SpaceStations.empty() && Instr(e.SpaceStations, LeftView(pk.sender, 5)) > 0) {
    e.SpaceHeardTime = basic::Sng(prog.pf.clock->Timer());
  }
  // Killed objects and items: the marker "_" becomes "-" in the line.
  if ((type == ';' || type == ')') && killMarker == '_') {
    line[static_cast<size_t>(pk.headerEnd + 10)] = '-';
    takeInfo();
  }
  // Messages.
  if (type == ':' && CharAt(info, 11) == ':') {
    int result = 0;
    MessageDispatcher(prog, line, pk.headerEnd, pk.sender, result);
    return;
  }

  SetText(e.CurrentRoutine, "report");
  // Items become objects: name padded to 9, stamped at reception.
  if (type == ')') {
    int p = 0;
    for (int i = 2; i <= static_cast<int>(info.size()) && i <= 11; ++i) {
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
      takeInfo();
      type = ';';
      killMarker = killed ? '_' : '*';
    }
  }
  if (type == ';' && (killMarker == '*' || killMarker == '_')) {
    ReheadReceived(prog, line, pk.senderEnd, pk.headerEnd, pk.sender, objectFlag);
    pk.senderEnd = Instr(4, line, ">") - 1;
    takeInfo();
    type = CharAt(info, 1);
  }
  if (killMarker == '_' && e.CurrentStation == -1) {
    SetText(e.LastDecision, "Kld:");
    return;
  }
  if (type == '$') {
    // Each packet's sentence is a read of its own.
    e.FixTaken = e.FixComplete = 0;
    NMEA(prog, line, pk.headerEnd, pk.sender, pk.destCall, e.DecodedLine);
    return;
  }
  // Positionless weather for a row heard before (a new row has no position
  // to lend it, so the report stays a status text).
  if (type == '_' && e.CurrentStation > 0 && !IsSet(e.NewStationFlag)) {
    const auto row = static_cast<size_t>(e.CurrentStation);
    e.StationLine.SetMid(row, 12, NoControlChars(Mid(info, 4, 6)));
    // Made up beside the line and swapped in.
    std::string& out = rx.Compose;
    out.assign(LeftView(line, pk.headerEnd));
    out += MidView(std::as_const(e.StationLine)[row], 11, 26);
    out += '_';
    out += MidView(info, 11, 3);
    out += '/';
    out += MidView(info, 15);
    line.swap(out);
    takeInfo();
    SetText(e.LastDecision, "WX:");
    type = '@';
  }
  // The status text is blanked of control characters only when it is filed.
  statusText.assign(LeftView(info, 63));
  bool statusBlanked = false;
  e.StatusPending = -1;

  // A position anywhere in the first 39 characters; an item that could not
  // be filed as an object keeps its position away from the sender's row.
  int posStart = pk.headerEnd + 1;
  if (type != ')') {
    const int bang = Instr(pk.headerEnd, line, "!");
    if (bang > 0 && bang < pk.headerEnd + 40 && CharAt(line, bang + 5) == '.') {
      type = '!';
      posStart = bang;
    }
  }
  if (type == '=' || type == '!') {
    // The line from the header on becomes the type, the stamp and the
    // text after the position's start character, rewritten in place.
    const size_t from = static_cast<size_t>(pk.headerEnd), count = static_cast<size_t>(posStart - pk.headerEnd);
    if (e.UtcStamp.size() < 16) {
      // Type and stamp put in by one replacement.
      char head[16] = {type};
      std::copy(e.UtcStamp.begin(), e.UtcStamp.end(), head + 1);
      line.replace(from, count, head, 1 + e.UtcStamp.size());
    } else {
      line.replace(from, count, 1, type);
      line.insert(from + 1, e.UtcStamp);
    }
    takeInfo();
  }

  if (type != '\0' && std::string_view("@=*-/!").find(type) != std::string_view::npos) {
    if (Length(line) >= pk.headerEnd + 21 && !IsDigitChar(CharAt(info, 9))) {
      DecodeCompressed(prog, CharAt(info, 9), line, pk.headerEnd + 7);
      takeInfo();
    }
    // The hemispheres at columns 16 and 26, in either case, and the zone.
    const char ns = Upper(CharAt(info, 16)), ew = Upper(CharAt(info, 26));
    const char zone = CharAt(info, 8);
    const bool valid = (ns == 'N' || ns == 'S') && (ew == 'E' || ew == 'W') && zone != '\0' &&
                       std::string_view("/zhZH").find(zone) != std::string_view::npos;
    if (valid) {
      // A waypoint derived from the station's report.
      if (CharAt(info, 27) == '/' && CharAt(info, 17) != '/') {
        const std::string s = RTrim(pk.sender);
        const int dash = Instr(s, "-");
        const std::string base = dash > 0 ? Left(s, dash - 1) : Left(s, 6);
        std::string table = Mid(info, 17, 1);
        if (table == "\\") table = "P";
        e.LinkFrom = e.CurrentStation;
        const std::string wp = Fixed(NoControlChars(base + "-W" + table), 9);
        FindOrAddReceived(prog, wp, true);
        const std::string rest = Left(info, 27) + Fixed("waypoint", 28);
        line.resize(static_cast<size_t>(pk.headerEnd));
        line += rest;
        takeInfo();
        e.LinkTo = e.CurrentStation;
        pk.sender = wp;
      }
      std::string& record = rx.Record;
      record.assign(pk.sender);
      record += ' ';
      record += type;
      record.append(MidView(info, 2));
      record.resize(80, ' ');
      // The padding is blanks already: only the texts before it are blanked.
      BlankControlChars(std::span<char>(record).first(std::min<size_t>(80, pk.sender.size() + 1 + info.size())));
      const char code = CharAt(record, 37);
      if (code == '_' || code == 'W') {
        const char c45 = CharAt(record, 45);
        if (c45 == 't' || c45 == 'g' || c45 == 'G' || e.CurrentStation <= 0 || IsSet(e.NewStationFlag)) {
          Single colour = 0;
          std::string& weather = rx.Compose;  // 9 blanks and the report, a StationLine
          weather.assign(9, ' ');
          weather += MidView(line, pk.headerEnd);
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
      // The record is the decoded line; the old one's room is kept for the next.
      e.DecodedLine.swap(record);
      // A table point has "04000" at column 28; most records have no "0" there.
      if (CharAt(e.DecodedLine, 28) == '0' && MidView(e.DecodedLine, 28, 5) == "04000") TablePointPosition(prog, e.DecodedLine);
      Single placed = 0;
      if (CharAt(e.DecodedLine, 19) == '0' && MidView(e.DecodedLine, 19, 7) == "0000.00") PlaceInVicinity(prog, line, pk.senderEnd, pk.headerEnd, placed);
      if (!IsSet(placed)) {
        e.StationReady = -1;
        SetText(e.LastDecision, "Pos:");
      }
      if (!pk.zorStatus.empty()) {
        statusText = pk.zorStatus;
        statusBlanked = true;  // filed as the Zor-E decoder made it
      } else {
        e.StatusPending = 0;
      }
    }
  } else if (type == '[' || type == ']' || type == '>' || pk.cqStar > 0 || IsSet(e.SpaceMode) ||
             IsSet(e.MeteorScatter)) {
    if (GridReportStep(prog, line, pk.senderEnd, pk.headerEnd, pk.sender, pk.cqStar,
                       IsSet(e.SpaceMode) || IsSet(e.MeteorScatter))) {
      BlankControlChars(e.DecodedLine);
      e.DecodedLine.resize(80, ' ');
      e.StationReady = -1;
      e.StatusPending = 0;
      SetText(e.LastDecision, "GdSq");
    }
  }

  if (!IsSet(e.StatusPending) || IsSet(objectFlag)) return;
  if (!statusBlanked) BlankControlChars(statusText);
  FileStatusText(prog, line, pk, statusText);
}

}  // namespace qxto
