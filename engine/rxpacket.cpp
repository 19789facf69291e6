// DoRcvPkt, first half: port prefix, junk strip, relay echo, raw display,
// device lines on the TNC port, the header split with relayed packets, the
// filters in their fixed order, the duplicate rule, the sender's row; and
// the finishing steps (heard path and hour count, decision on the prompt row).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "basic/basic.h"
#include "console/dfunit.h"
#include "console/morse.h"
#include "console/terminal.h"
#include "console/textpages.h"
#include "console/wxreports.h"
#include "engine/compressed.h"
#include "engine/dispatch.h"
#include "engine/gridsq.h"
#include "engine/nmea.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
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
#include "mapdisplay/traffic.h"

namespace qxto {

using basic::CharAt;
using basic::Fixed;
using basic::Instr;
using basic::Left;
using basic::LeftView;
using basic::Mid;
using basic::MidView;
using basic::RTrim;
using basic::UCase;
using basic::Val;

namespace {

int Length(const std::string& s) { return static_cast<int>(s.size()); }

bool IsControlChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}

// Not zero when any of the eight characters at `p` is a control character
// (the high bits of those characters, and maybe of some after them): most
// received text has none, and is passed over eight characters at a time.
uint64_t ControlMask8(const char* p) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  uint64_t w;
  std::memcpy(&w, p, 8);
  const uint64_t del = w ^ (kOnes * 127);
  return (((w - kOnes * 32) & ~w) | ((del - kOnes) & ~del)) & kHighs;
}

bool ControlCharIn8(const char* p) { return ControlMask8(p) != 0; }

// Whether `s` begins with `lead` (LEFT$(s, LEN(lead)) = lead).
bool Begins(std::string_view s, std::string_view lead) { return s.substr(0, std::min(s.size(), lead.size())) == lead; }

// VAL of the one character at 1-based position `p` (MID$(s, p, 1)): a
// digit read directly, anything else (none past the end) through Val.
double OneCharVal(std::string_view s, int p) {
  const char c = CharAt(s, p);
  if (c >= '0' && c <= '9') return c - '0';
  return Val(MidView(s, p, 1));
}

bool AllowedLead(char c) {
  return c == ' ' || c == '$' || c == '%' || c == '*' || c == '@' || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9');
}

// The destination element: from `from` up to a ",", ":" or the end, read
// in place.
std::string_view DestinationText(const std::string& line, int from) {
  const std::string_view rest = MidView(line, from);
  size_t n = 0;
  while (n < rest.size() && rest[n] != ',' && rest[n] != ':') ++n;
  return rest.substr(0, n);
}

// The destination's call: at most six characters, cut before the first one
// below "0" from the third on, padded to nine.
void MakeDestCall(std::string_view dest, std::string& call) {
  std::string_view d = LeftView(dest, 6);
  for (size_t i = 2; i < d.size(); ++i) {
    if (static_cast<unsigned char>(d[i]) < '0') {
      d = d.substr(0, i);
      break;
    }
  }
  call.assign(9, ' ');
  d.copy(call.data(), d.size());
}

// The destinations taken whatever the filter says, by their first two
// characters: QX BE ID CQ DF DR DX GP MA MI NE NA QS QT SP SY TC TE TR WI
// WX ZI.
bool AcceptedDestination(char a, char b) {
  switch (a) {
    case 'B': return b == 'E';
    case 'C': return b == 'Q';
    case 'D': return b == 'F' || b == 'R' || b == 'X';
    case 'G': return b == 'P';
    case 'I': return b == 'D';
    case 'M': return b == 'A' || b == 'I';
    case 'N': return b == 'E' || b == 'A';
    case 'Q': return b == 'X' || b == 'S' || b == 'T';
    case 'S': return b == 'P' || b == 'Y';
    case 'T': return b == 'C' || b == 'E' || b == 'R';
    case 'W': return b == 'I' || b == 'X';
    case 'Z': return b == 'I';
    default: return false;
  }
}

// How a packet left the header steps.
enum class End { WithF1, WithoutF1 };

End HeaderSteps(Program& prog, std::string& line, RxPacket& pk, double now) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  pc::Platform& pf = prog.pf;

  // Port prefix of a dual-port TNC.
  if (line.size() >= 3 && line[0] == 'p' && (line[1] == '1' || line[1] == '2') && line[2] == ' ') {
    pk.tag = line[1];
    line.erase(0, 3);
  }

  // Junk strip.
  {
    size_t junk = 0;
    for (int n = Length(line) - 1; n > 0 && !AllowedLead(line[junk]); --n) ++junk;
    line.erase(0, junk);
  }

  // Relay echo: the line re-sent wrapped, the own call as the relaying hop.
  // It is made here, from the line as it came, and goes out only once the
  // packet has passed the filters and the duplicate rule (below).
  std::string echo;
  {
    int cut = 0;
    if (!e.RelayTrigger.empty()) {
      const int t = Instr(4, line, e.RelayTrigger);
      if (t > 0) cut = t - 1;
    }
    if (const int a = Instr(4, line, ">AIR:"); a > 0) cut = a + 3;
    const int colon = cut > 0 ? Instr(cut, line, ":") : 0;
    if (colon > 0) echo = "}" + Left(line, cut) + "," + RTrim(e.MYCALL) + "*" + Mid(line, colon);
  }

  // VIEW echo.
  if (std::string_view(e.PageCode) == "VIEW") {
    pf.screen.Locate(static_cast<int>(e.TextRows) - 1, 1);
    const int c = Instr(8, line, ":");
    if (basic::IsSet(rx.ViewDataOnly) && c > 0) {
      pf.screen.Print(NoControlChars(Left(line, 9) + Mid(line, c, 70)));
    } else {
      pf.screen.Print(NoControlChars(Left(line, 79)));
    }
  } else {
    rx.ViewDataOnly = 0;
  }

  // Raw display (which a dozing display leaves out).
  if (Length(line) > 12 && !basic::IsSet(e.DisplaySuppressed) &&
      (prog.edition.IsMax || !basic::IsSet(e.HspMode) || !prog.con.term.HspOnGps)) {
    ShowRawPacket(prog, 6, line);
  }

  // Connect notice.
  if (Begins(line, "*** CON") && !basic::IsSet(e.DisplaySuppressed)) {
    TNCcomms(prog, "T", line);
    return End::WithoutF1;
  }

  if (Length(line) > 165) {
    SetText(e.LastDecision, "Long");
    return End::WithoutF1;
  }

  // Lines of devices that share the TNC port. The own call is read in
  // place: the own row does not change before the header steps are done
  // with it.
  const std::string_view own9 = LeftView(std::as_const(e.StationLine)[0], 9);
  const char lead = CharAt(line, 1);
  bool handled = false;
  if (basic::IsSet(e.GpsMode) && !basic::IsSet(e.DevicePortOff) && lead == '$' && CharAt(line, 7) == ',' &&
      e.LastFixTime == 0) {
    e.CurrentStation = 0;
    e.FixComplete = e.FixTaken = 0;
    std::string call(own9);
    NMEA(prog, line, 0, call, "", e.DecodedLine);
    handled = true;
  } else if (lead == '!' && CharAt(line, 2) == '!' && basic::IsSet(e.WxStation)) {
    e.CurrentStation = 0;
    e.DecodedLine = e.StationLine[0];
    Single still = 1;
    // The record's positions count from a placeholder before the "!!", as
    // they do for one taken from a packet's information field.
    rawuii(prog, Fixed("OWN-WX", 9), " " + line, 42, 1, e.DecodedLine, still);
    handled = true;
  } else if (e.DfSpecial == 66 && Length(line) < 12 && (lead == '%' || CharAt(line, 2) == '%')) {
    const int p = Instr(line, "%");
    const Single bearing = basic::Sng(Val(MidView(line, p + 1, 3)));
    const Single quality = basic::Sng(Val(MidView(line, p + 5, 1)));
    if (bearing != rx.DfJrBearing) {
      if (pc::TimerAge(now, rx.DfJrSendTime) > e.DeviceXmtPeriod) {
        e.NextPosTime = basic::Sng(now);
        rx.DfJrSendTime = basic::Sng(now);
      }
      rx.DfJrBearing = bearing;
      e.CurrentStation = 0;
      e.DecodedLine = e.StationLine[0];
      FormatDfReport(prog, bearing, 1, quality, "/DFjr", e.DecodedLine);
      e.StationReady = -1;
    }
    handled = true;
  } else if (e.NmeaLine2Row > -1 && MidView(line, 4, 4) == "VTG,") {
    // The VTG that completes a waiting fix; any other sentence is a fresh one.
    SetText(e.LastDecision, "LN2:");
    const int row = static_cast<int>(e.NmeaLine2Row);
    e.CurrentStation = static_cast<Single>(row);
    std::string call = Left(e.StationLine[static_cast<size_t>(row)], 9);
    NMEA(prog, line, 0, call, "", e.DecodedLine);
    pk.row = row;
    pk.headerEnd = 0;
    handled = true;
  }
  if (handled) return End::WithF1;
  if (lead == '$' && basic::IsSet(e.GpsMode)) return End::WithF1;

  // DX-cluster listing lines; positions kept for the capture step. Both
  // tests below want the first "-" at column 37 or further on (the header
  // ends at 7 or later), so the "Z " is looked for only then.
  const int dxDash = Instr(line, "-");
  const int dxZ = dxDash >= 37 ? Instr(1, line, "Z ") : 0;
  if (dxZ == 46 && dxDash == 37) line = rx.LastSender + ">DXmail:" + line;

  // Header split, repeated while a relayed packet is left. (The decision
  // "To?" stands from here on; every way out of the steps below names its
  // own, and nothing reads it before, so it is set where the packet is
  // refused.)
  int senderEnd = 0, headerEnd = 0, star = 0;
  for (;;) {
    pk.accepted = 0;
    senderEnd = Instr(4, line, ">") - 1;
    headerEnd = Instr(7, line, ":");
    if (senderEnd < 3 || senderEnd > 10) {
      SetText(e.LastDecision, "No>:");
      return End::WithoutF1;
    }
    star = Instr(line, "*");
    if (star <= senderEnd) {
      const bool decremented = headerEnd > 3 && CharAt(line, headerEnd - 2) == '-' &&
                               CharAt(line, headerEnd - 3) != CharAt(line, headerEnd - 1);
      if (!decremented) pk.tag = '*';
    }
    if (headerEnd > 0 && CharAt(line, headerEnd + 1) == '}') {
      const int inner = Instr(headerEnd + 9, line, ":");
      if (inner > 0) {
        line = Mid(line, headerEnd + 2, inner - headerEnd - 2) + "," +
               Mid(line, senderEnd + 1, headerEnd - senderEnd) + Mid(line, inner + 1);
        continue;
      }
    }
    break;
  }
  // The sender, a "*" right after it dropped. The call becomes a row's
  // name: no control characters in it.
  std::string& sender = pk.sender;
  sender.assign(9, ' ');
  line.copy(sender.data(), static_cast<size_t>(std::min(star == senderEnd ? senderEnd - 1 : senderEnd, 9)));
  // Nine characters: the first eight looked at as one word, then the last.
  if (ControlCharIn8(sender.data()) || IsControlChar(sender[8])) BlankControlChars(std::span<char>(sender));
  pk.senderEnd = senderEnd;
  pk.headerEnd = headerEnd;
  // The information field as it stands before any decoder rewrites the
  // line, read in place: nothing changes the line before DecodeZor, and
  // nothing after it reads the field here.
  const std::string_view info = headerEnd > 0 ? basic::MidView(line, headerEnd + 1) : std::string_view();
  // The type character; none (0) for an empty field, which no test below
  // takes for a type.
  const char type = CharAt(info, 1);

  // Own packet.
  if (sender == own9) {
    SetText(e.LastDecision, "My:");
    e.OwnHeardTime = basic::Sng(now);
    const bool myGps = type == '$' && e.GpsMode == 99;
    if (myGps) SetText(e.LastDecision, "MY$");
    if (basic::IsSet(e.SpaceMode) && star > senderEnd + 2 && star < headerEnd) {
      e.OwnDigipeated = -1;
      e.OwnDigipeatedTime = basic::Sng(now);
      ShowFieldBottom(prog, " YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ", 13);
      SendMorse(prog, "HI HI HI");
      e.PosInterval = e.StatusInterval = e.MaxBeaconInterval;
      e.NextPosTime = e.NextStatusTime = basic::Sng(now + e.MaxBeaconInterval);
    }
    if (!myGps) return End::WithoutF1;
  }

  // Header check.
  if (headerEnd < 7 || headerEnd < senderEnd + 3 ||
      (info.size() < 3 && !basic::IsSet(e.SpaceMode) && !basic::IsSet(e.MeteorScatter))) {
    SetText(e.LastDecision, "Hdr?");
    return End::WithoutF1;
  }

  // Hop limit; the WIDEn-N count is read from the path, never the text.
  const std::string_view header = LeftView(line, headerEnd);  // read before the line changes
  {
    bool over = e.DigiPathLimit != 0 && star > senderEnd + 8 + e.DigiPathLimit && star < headerEnd;
    const int w = Instr(1, header, "WIDE");
    if (w > 0 && CharAt(header, w + 5) == '-') {
      const double n = OneCharVal(header, w + 4);
      const double hops = OneCharVal(header, w + 6);
      if (n - hops > e.DigiPathLimit / 10) over = true;
    }
    if (over) {
      SetText(e.LastDecision, ">>>*");
      if (type != ':') return End::WithoutF1;
    }
  }

  // Gateway filter, on the path only.
  if (Instr(senderEnd, header, "GATE") > 0) {
    pk.tag = 'g';
    if (basic::IsSet(e.GateFilter)) {
      SetText(e.LastDecision, "GFL*");
      ActivityLamp(prog, 12);
      return End::WithoutF1;
    }
  }
  if (CharAt(line, headerEnd - 2) == '/' && CharAt(line, headerEnd - 1) == 'H') pk.tag = 'h';

  // AEA monitor form: the destination is the element after the last ">".
  if (e.TncModel == -1) {
    int p = senderEnd + 1;
    for (;;) {
      const int q = Instr(p + 3, line, ">");
      if (q == 0 || q >= headerEnd) break;
      senderEnd = q - 1;
      p = q;
    }
    pk.senderEnd = senderEnd;
  }

  const std::string_view dest = DestinationText(line, senderEnd + 2);  // the line is unchanged up to DecodeZor
  MakeDestCall(dest, pk.destCall);
  const std::string_view dc = pk.destCall;  // nine characters

  // Acceptance.
  bool zorEmergency = false;
  if (dc == "DGPS     ") {
    ShowFieldTR(prog, "DGPS ACTIVE ON FREQ", 11);
    if (basic::IsSet(e.DgpsOn) && basic::IsSet(e.GpsOnPort) && pf.dos->IsOpen(2)) pf.dos->Print(2, info);
    if (CharAt(info, 20) == '.') pk.accepted = 1;
  }
  if (AcceptedDestination(dc[0], dc[1])) pk.accepted = 1;
  if (basic::IsSet(e.SpecialMode) || !e.AltNetTo.empty() || basic::IsSet(e.ports.GameMode)) {
    pk.accepted = 1;
    bool keep = false;
    if (!e.AltNetTo.empty() && LeftView(dest, Length(e.AltNetTo)) == e.AltNetTo) keep = true;
    if (dc[0] == 'S' && dc[1] == 'P') keep = true;
    if (Instr(headerEnd, line, own9) > 0) keep = true;
    if (Instr(headerEnd + 10, UCase(line), ":ACK") > 0) keep = true;
    if (LeftView(dest, 2) == "GA") {
      keep = true;
      GameMoveLine(prog, basic::Sng(Val(MidView(line, headerEnd + 34, 4))));
    }
    if (!keep) pk.accepted = 0;
  }
  if (type == 'D' && CharAt(info, 2) == 'X') pk.accepted = 1;
  if (!basic::IsSet(e.OtherFilter) || basic::IsSet(e.SpaceMode) || basic::IsSet(e.MeteorScatter) || type == ']') {
    pk.accepted = 1;
  }
  if (info.size() >= 8) {
    rx.ZorTableFlag = 0;
    std::string_view kind;
    switch (static_cast<unsigned char>(type)) {
      case 29: kind = "Zor-b"; break;
      case 96: kind = "Zor-E"; rx.ZorTableFlag = -1; break;
      case 28: kind = "Old-b"; break;
      case 39: kind = "Old-E"; rx.ZorTableFlag = -1; break;
      default: break;
    }
    if (!kind.empty()) {
      if (CharAt(info, 10) == '>') {
        kind = "TH-D7";
        rx.ZorTableFlag = -1;
      } else if (CharAt(info, 10) == ']') {
        kind = "D-700";
        rx.ZorTableFlag = -1;
      }
      // The destination is read in place: DecodeZor takes it before it
      // rewrites the line (and makes the kind the decision).
      DecodeZor(prog, MidView(line, senderEnd + 2, 6), line, headerEnd, e.zor.Telemetry, pk.zorStatus, kind);
      zorEmergency = TakeZorEmergency(prog);
      BlankControlChars(pk.zorStatus);
      pk.accepted = 1;
    }
  }
  if (dc == "CQ       ") pk.cqStar = Instr(senderEnd, line, "*,");

  if (pk.accepted == 0) {
    SetText(e.LastDecision, "To?");
    return End::WithoutF1;
  }
  SetText(e.LastDecision, "OK-");

  // DX-cluster listing packets go to the traffic list.
  if (dxZ == headerEnd + 46 && dxDash == headerEnd + 37) {
    CaptureTraffic(prog, line, headerEnd - 10, sender, "DXmail");
    return End::WithoutF1;
  }

  // Duplicates within 8 seconds; only the preceding accepted packet counts.
  // The type character as the line now has it (none past its end).
  const bool typed = static_cast<size_t>(headerEnd) < line.size();
  const char typeNow = typed ? line[static_cast<size_t>(headerEnd)] : '\0';
  if (pc::TimerAge(now, rx.LastPacketTime) > 8) rx.LastTypeChar.clear();
  if (typed && typeNow != ':' && typeNow != ';' && typeNow != ' ' && rx.LastTypeChar.size() == 1 &&
      rx.LastTypeChar[0] == typeNow && sender == rx.LastSender) {
    SetText(e.LastDecision, "DUP:");
    return End::WithoutF1;
  }
  if (typed && rx.LastTypeChar.size() == 1) {
    rx.LastTypeChar[0] = typeNow;
  } else {
    rx.LastTypeChar.assign(typed ? 1 : 0, typeNow);
  }
  rx.LastSender = sender;
  rx.LastPacketTime = basic::Sng(now);

  // The relay echo: once per packet, only while transmitting is on, and
  // never longer than a line the TNC takes. Received text goes out again:
  // nothing in it may reach the TNC as a control character (a Ctrl-C would
  // switch it to command mode).
  if (!echo.empty() && basic::IsSet(e.XmtOn) && pf.dos->IsOpen(1)) {
    const std::string safe = ConverseSafe(echo, basic::IsSet(e.TwoPort) || basic::IsSet(e.DualBandTnc));
    WriteTnc(prog, Left(safe, kTncLineMax) + "\r");
  }

  // The sender's row.
  FindStation(prog, sender);
  if (typed && typeNow == '-' && e.CurrentStation == -1) {
    SetText(e.LastDecision, "Kll:");
    return End::WithoutF1;
  }
  Single placed = 0;
  if (e.CurrentStation >= 0) {
    if (Instr(pk.senderEnd, line, "BOX") > 0) PlaceInVicinity(prog, line, pk.senderEnd, pk.headerEnd, placed);
  } else {
    AddStation(prog, sender);
    PlaceInVicinity(prog, line, pk.senderEnd, pk.headerEnd, placed);
  }
  if (zorEmergency && e.CurrentStation > 0) {
    e.AlarmStation = e.CurrentStation;
    e.StationLine.SetMid(static_cast<size_t>(e.CurrentStation), 10, "A");
  }

  DispatchInfoField(prog, line, pk);
  // The row the line ended on: an object's or waypoint's own row, whose
  // header the line now carries; none for a kill of an object never heard.
  pk.row = static_cast<int>(e.CurrentStation);
  return End::WithF1;
}

}  // namespace

void BlankControlChars(std::string& text, size_t from) {
  if (from < text.size()) BlankControlChars(std::span<char>(text).subspan(from));
}

void BlankControlChars(std::span<char> text) {
  char* p = text.data();
  const size_t n = text.size();
  auto blank = [p](size_t i, size_t end) {
    for (; i < end; ++i)
      if (IsControlChar(p[i])) p[i] = ' ';
  };
  if (n < 8) {
    blank(0, n);
    return;
  }
  // Most text has none: the whole text is looked at first, eight
  // characters at a time and the eight that end it, and only text with one
  // is blanked character by character.
  uint64_t found = ControlMask8(p + n - 8);
  for (size_t i = 0; i + 8 <= n; i += 8) found |= ControlMask8(p + i);
  if (found != 0) blank(0, n);
}

bool HasControlChars(std::string_view text) {
  const size_t n = text.size();
  if (n < 8) return std::any_of(text.begin(), text.end(), IsControlChar);
  size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (ControlCharIn8(text.data() + i)) return true;
  return i < n && ControlCharIn8(text.data() + n - 8);
}

namespace {

// CopyBlanked of a block of a fixed length `N`, held in locals: the
// compiler does the whole block in a few vector steps, with no tail and no
// check for the two places overlapping. The rule is IsControlChar's, put
// as "at least a blank, and DEL a blank too", which takes fewer steps.
template <size_t N>
void CopyBlankedBlock(const char* in, char* out) {
  unsigned char block[N];
  std::memcpy(block, in, N);
  for (size_t i = 0; i < N; ++i) {
    const unsigned char u = block[i];
    const unsigned char least = u < ' ' ? ' ' : u;
    block[i] = u == 127 ? ' ' : least;
  }
  std::memcpy(out, block, N);
}

}  // namespace

void CopyBlanked(std::string_view text, char* out) {
  const char* in = text.data();
  const size_t n = text.size();
  if (n < 4) {
    for (size_t i = 0; i < n; ++i) out[i] = IsControlChar(in[i]) ? ' ' : in[i];
    return;
  }
  // Blocks of 16 characters (of 4 or 8 for a short text), the last one
  // ending with the text: it may copy again characters already done, with
  // the same result.
  if (n < 8) {
    CopyBlankedBlock<4>(in, out);
    CopyBlankedBlock<4>(in + n - 4, out + n - 4);
    return;
  }
  if (n < 16) {
    CopyBlankedBlock<8>(in, out);
    CopyBlankedBlock<8>(in + n - 8, out + n - 8);
    return;
  }
  if (n >= 64 && n <= 80) {
    // A screen row's text, as most are: five blocks at 0, 16, .. 64, each
    // held back to end with the text, and no loop.
    for (size_t at = 0; at < 80; at += 16) {
      const size_t from = std::min(at, n - 16);
      CopyBlankedBlock<16>(in + from, out + from);
    }
    return;
  }
  size_t i = 0;
  for (; i + 16 <= n; i += 16) CopyBlankedBlock<16>(in + i, out + i);
  if (i < n) CopyBlankedBlock<16>(in + n - 16, out + n - 16);
}

std::string NoControlChars(const std::string& text) {
  std::string s = text;
  BlankControlChars(s);
  return s;
}

namespace {

// F1: the heard path and the hour count of the row the line concerns,
// written into the row's records as they stand.
void KeepHeardPath(Program& prog, const std::string& line, const RxPacket& pk) {
  auto& e = prog.eng;
  if (pk.row <= 0 || pk.row > e.StationCount || static_cast<size_t>(pk.row) >= e.HeardPath.size()) return;
  const auto r = static_cast<size_t>(pk.row);
  const bool killed = basic::MidView(line, pk.headerEnd + 11, 1) == "_";
  const std::string_view head = LeftView(line, pk.headerEnd);
  const int width = prog.edition.HeardPathWidth;
  std::string& hp = e.HeardPath[r];
  if (prog.edition.IsMax) {
    // The tag always; the header from column 22, columns 3-21 keeping the
    // call and alias.
    hp.resize(static_cast<size_t>(width), ' ');
    hp[0] = pk.tag;
    if (!killed) {
      std::string& from = e.rx.Compose;
      const int gt = Instr(head, ">");
      from.assign(gt > 0 ? basic::MidView(head, gt) : std::string_view());
      BlankControlChars(from);
      from.resize(static_cast<size_t>(width - 21), ' ');
      basic::MidAssign(hp, 22, from);
    }
  } else if (!killed) {
    // The tag, then the header cut or padded to the width, written over
    // the path's room.
    const auto w = static_cast<size_t>(width);
    hp.resize(w, ' ');
    if (w > 0) {
      hp[0] = pk.tag;
      const size_t n = std::min(head.size(), w - 1);
      head.copy(hp.data() + 1, n);
      std::fill(hp.begin() + 1 + static_cast<std::ptrdiff_t>(n), hp.end(), ' ');
      BlankControlChars(std::span<char>(hp).subspan(1, n));
    }
  }
  if (!killed) {
    std::string& hh = e.HeardHistory[r];
    hh.resize(23, ' ');
    const int count = static_cast<unsigned char>(hh[0]);
    if (count < 127) hh[0] = static_cast<char>(count + 1);
  }
}

}  // namespace

void DoRcvPkt(Program& prog, std::string& line) { DoRcvPkt(prog, line, prog.pf.clock->Timer()); }

void DoRcvPkt(Program& prog, std::string& line, double now) {
  auto& e = prog.eng;
  SetText(e.CurrentRoutine, "In DoRcvPkt");
  SetText(e.LastDecision, "Hrd:");
  RxPacket& pk = e.rx.Packet;
  pk.Reset();
  const End end = HeaderSteps(prog, line, pk, now);

  if (end == End::WithF1) KeepHeardPath(prog, line, pk);
  // F2, F3.
  if (static_cast<int>(line.size()) > 12 && !basic::IsSet(e.DisplaySuppressed)) ShowRawPacket(prog, 2, e.LastDecision);
  if (e.WxWatchRow >= 0 && e.WxWatchRow == e.CurrentStation) {
    ShowStationWx(prog, static_cast<int>(e.CurrentStation));
  }
  SetText(e.CurrentRoutine, "Finished RcvPkt");
}

}  // namespace qxto
