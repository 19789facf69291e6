// The transmit scheduler, the interval rule and the own reports.
#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>

#include "console/terminal.h"
#include "engine/compressed.h"
#include "engine/messages.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statefile.h"
#include "engine/stations.h"
#include "engine/transmit.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/grids.h"
#include "mapdisplay/plotter.h"

namespace qxto {

using basic::Instr;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::RTrim;
using basic::Single;

namespace {

double Now(Program& prog) { return prog.pf.clock->Timer(); }

void PauseFor(Program& prog, double seconds) {
  Single s = basic::Sng(seconds);
  Pause(prog, s);
}

// The "X" key makes the senders transmit whether or not they are due. TransmitScheduler clears the
// key only after its senders have run, so one press serves the whole pass.
bool Forced(Program& prog) { return prog.con.LastKey == "X"; }

std::string OwnCall(const Engine& e) { return RTrim(Left(e.StationLine[0], 9)); }

std::string TwoDigits(int v) {
  std::string s = std::to_string(v % 100);
  return s.size() < 2 ? "0" + s : s;
}

// Row 0 holds the own station and is refused. The size of all three tables is checked because
// callers index the interval and due time along with the text.
bool ValidRow(const Engine& e, int row) {
  return row >= 1 && static_cast<size_t>(row) < e.StationLine.size() &&
         static_cast<size_t>(row) < e.StationNextSend.size() && static_cast<size_t>(row) < e.StationSendCount.size();
}

// The TNC's own beacon text is set to the station's position and the time
// the program last ran, in command mode, and converse mode entered again.
void RefreshTncBeacon(Program& prog) {
  Engine& e = prog.eng;
  HspForTnc(prog);
  // Ctrl-C brings the TNC from converse to command mode. Each later command is followed by a read
  // that takes up its reply, so old text is not mistaken for the next answer.
  WriteTnc(prog, "\x03");
  PauseFor(prog, 0.1);
  std::string reply = ReadTncReply(prog);
  if (reply.empty()) {
    SendTncLine(prog, "");
    reply = ReadTncReply(prog);
  }
  // A missing prompt is only shown to the operator; the commands are sent all the same.
  if (basic::Right(reply, 4) != "cmd:") ShowFieldTR(prog, "TNC not responding ", 12);
  const std::string& own = e.StationLine[0];
  SendTncLine(prog, ConverseSafe("MYCALL " + OwnCall(e), false));
  ReadTncReply(prog);
  SendTncLine(prog, "D");
  ReadTncReply(prog);
  SendTncLine(prog, ConverseSafe("BT !" + RTrim(Mid(own, 19, 19)) + "QXTO QRT @" + e.UtcStamp, false));
  PauseFor(prog, 0.1);
  ReadTncReply(prog);
  if (e.ports.UnprotoCommand.empty()) e.ports.UnprotoCommand = UnprotoCommandFor(prog);
  SendTncLine(prog, ConverseSafe(e.ports.UnprotoCommand + e.UnprotoPath, false));
  PauseFor(prog, 0.1);
  e.TncDigiPath = e.UnprotoPath;
  SendTncLine(prog, "conv");
}

}  // namespace

// Counts the comma-separated fields before any "/", adding digit minus one where a digit precedes
// the "-". "WIDE2-2" has no comma, so one pass gives 1 + (2 - 1) = 2. An empty path still counts
// as one hop.
int PathHops(const std::string& path) {
  int l = Instr(path, "/");
  if (l == 0) l = static_cast<int>(path.size());
  int p = 1, hops = 0;
  while (p != 0 && p <= l + 1) {
    p = Instr(p + 1, path, ",");
    const int m = Instr(p == 0 ? 1 : p + 1, path, "-");
    hops += 1;
    if (m > 1) {
      const char n = path[static_cast<size_t>(m - 2)];
      if (n >= '1' && n <= '9') hops += n - '1';
    }
  }
  return hops;
}

// Stretches the interval in place and sets the next due time from it. The random part moves the
// multiplier between factor - 0.25 and factor + 0.25, so stations do not fall into step: with
// factor 2.1, an interval of 4 becomes 9.4 to 11.4 seconds. Repeated calls back off until the cap
// holds.
void RetryInterval(Program& prog, Single& interval, Single factor, Single rate, Single capFlag, Single& due) {
  const Engine& e = prog.eng;
  int hops = PathHops(e.UnprotoPath);
  if (e.ZipLan == -1) hops = 3;
  // Paths of more than one hop may wait up to 30 minutes, others 10; MaxBeaconInterval can only
  // lower that.
  Single cap = hops > 1 ? 1800 : 600;
  if (cap > e.MaxBeaconInterval) cap = e.MaxBeaconInterval;
  interval = basic::Sng(2 + (factor - 0.25 + prog.rnd.Rnd() / 2) * interval);
  if (capFlag != 0 && rate * cap < interval) interval = rate * cap;
  due = basic::Sng(Now(prog) + interval);
}

void TransmitScheduler(Program& prog) {
  Engine& e = prog.eng;
  Scheduler& s = e.sched;
  const double now = Now(prog);

  // The timer counts seconds from midnight, so a smaller value means a new day. Due times set late
  // in the evening can lie beyond 86400 and would never be reached; each is restarted as its
  // interval counted from zero.
  if (s.LastSchedulerTime > now) {
    e.NextStatusTime = e.StatusInterval;
    e.NextPosTime = e.PosInterval;
    const size_t msgs = std::min({static_cast<size_t>(prog.edition.MsgCapacity) + 1, e.OutgoingNextSend.size(),
                                  e.OutgoingInterval.size()});
    for (size_t i = 1; i < msgs; ++i) e.OutgoingNextSend[i] = e.OutgoingInterval[i];
    // StationSendCount holds the row's current interval in seconds, not a number of transmissions.
    for (int r = 1; r <= static_cast<int>(e.StationCount); ++r)
      if (ValidRow(e, r)) e.StationNextSend[static_cast<size_t>(r)] = e.StationSendCount[static_cast<size_t>(r)];
    if (IsSet(e.MidnightSave)) {
      const pc::DateTime d = prog.pf.clock->Now();
      e.FileName = "BAKS\\MN" + TwoDigits(d.year) + TwoDigits(d.month) + TwoDigits(d.day) + ".BK";
      SaveStateFile(prog);
    }
  }
  s.LastSchedulerTime = basic::Sng(now);

  if (IsSet(e.XmtOn) || Forced(prog)) {
    SendOwnStatus(prog);
    SendOwnBeacon(prog);
    SendAllObjects(prog);
    SendDueMessages(prog, "");
  }
  // Must follow the senders, which test this key; left in place, it would force the next pass too.
  prog.con.LastKey.clear();

  if (!IsSet(s.UnreadMessages) && IsSet(e.RedrawOn) && std::fabs(Now(prog) - prog.map.MapDrawnAt) > e.RedrawPeriod &&
      e.PageCode == " MP")
    ChooseMap(prog);
}

void SendOwnStatus(Program& prog) {
  Engine& e = prog.eng;
  const bool forced = Forced(prog);
  if (!(Now(prog) > e.NextStatusTime || forced)) return;
  const std::string status = e.StatusList.empty() ? std::string(80, ' ') : e.StatusList[0];
  const std::string& own = e.StationLine[0];

  if (IsSet(e.SpaceMode) || IsSet(e.GridFormat)) {
    SendToTnc(prog, 1, ">" + e.OwnGridSquare + Mid(own, 37, 1) + " " + Mid(status, 26));
  } else if (basic::UCase(Left(Mid(status, 26), 4)) != "NONE") {
    if (!forced && e.ZipLan == 0 && IsSet(e.TncPortOn)) RefreshTncBeacon(prog);
    SendToTnc(prog, 2, Mid(status, 18));
  }
  // This also runs after a forced send or a "NONE" status, so both lengthen the interval. The
  // position beacon and the objects keep their schedule when forced.
  RetryInterval(prog, e.StatusInterval, 2.1f, 1, 1, e.NextStatusTime);
}

void SendOwnBeacon(Program& prog) {
  Engine& e = prog.eng;
  Scheduler& s = e.sched;
  const bool forced = Forced(prog);
  if (e.GpsMode == 99 || e.ZipLan == -1) return;
  if (!(Now(prog) > e.NextPosTime || forced)) return;

  // Row 0 never moves: the reference stays on the own station's text.
  const std::string& own = std::as_const(e.StationLine)[0];
  const StationPos pos = ParseStationPos(own);
  e.OwnLat = basic::Sng(pos.lat);
  e.OwnLon = basic::Sng(pos.lon);
  GridSquare(prog, e.OwnLon, e.OwnLat, e.OwnGridSquare, 0);
  SetDigiPath(prog, 1);

  Single speed = 0;
  if (Mid(own, 41, 1) == "/" && Instr(Mid(own, 42, 3), "%") == 0) speed = basic::Sng(basic::Val(Mid(own, 42, 3)));
  if (Mid(own, 38, 1) == "P") speed = 0;

  const std::string last3 = basic::Right(RTrim(own), 3);
  const bool noGps = (!IsSet(e.GpsOnPort) && !IsSet(e.GpsMode)) || e.TncModel == 4 || IsSet(e.DevicePortOff);
  const bool wxUnit = last3 == "UII" || last3 == "U2k" || last3 == "Dvs" || last3 == "Max";
  bool fixedForm = false;
  // The untimed form is for a station standing still without GPS or a listed weather unit. The
  // stamp written to columns 11 to 18 stays in the table; the "=" report starts at column 19 and
  // leaves it out.
  if (noGps && speed == 0 && !wxUnit) {
    const std::string code = Mid(own, 37, 1);
    if (!((code == "_" || code == "W") && last3 == "ual")) {
      fixedForm = true;
      e.StationLine.SetMid(0, 11, "@" + e.UtcStamp, 8);
    }
  }

  if (Left(e.PageCode, 3) == " MP") {
    Single shown = 0;
    DrwUnit(prog, 0, 0, prog.map.plot.DoFilter, 0, 0, shown);
  }

  std::string line = own;
  if (e.PositionFormat == -1) {
    std::string body;
    EncodeCompressed(prog, own, body);
    line = Left(own, 18) + body + basic::Space(20);
  }

  std::string report;
  if (e.GridFormat == 99) report = "[" + e.OwnGridSquare + "]" + Mid(line, 38);
  else if (e.GridFormat == -1) report = ">" + e.OwnGridSquare + Mid(line, 27, 1) + Mid(line, 37, 1) + " " + Mid(line, 38);
  else if (fixedForm) report = "=" + Mid(line, 19);
  else report = Mid(line, 11);

  // "0000" in the latitude column suppresses the transmission, but the interval and LastPosReport
  // are still updated below.
  if (Mid(own, 19, 4) != "0000") SendToTnc(prog, 2, RTrim(report));

  // In the plain forms k points at column 19 of the station line, past any time stamp. Columns 19
  // to 37 and 45 onward are compared; 38 to 44, which hold the speed, are skipped, so a change of
  // speed alone does not restart the interval.
  const int k = fixedForm ? 2 : 9;
  const std::string& prev = s.LastPosReport;
  if (Mid(report, k, 19) != Mid(prev, k, 19) || Mid(report, k + 26) != Mid(prev, k + 26)) {
    const bool device = IsSet(e.GpsOnPort) || IsSet(e.GpsMode) || IsSet(e.DfUnit) || IsSet(e.DfSpecial) ||
                        IsSet(e.WxStation);
    // Must come before RetryInterval, whose factor of 2.0 roughly undoes the halving: a period of
    // 60 gives 30, then 54.5 to 69.5 seconds. Without a device, 4 gives 9 to 11.
    e.PosInterval = device ? e.DeviceXmtPeriod / 2 : 4;
  }

  // After 30 minutes the symbol of a manual weather report reverts to "/". The current report is
  // already sent, so the change shows in the next one.
  if (s.ManualWxTime != 0 && TimerSince(prog, s.ManualWxTime) > 1800) {
    e.StationLine.SetMid(0, 37, "/");
    s.ManualWxTime = 0;
  }
  if (!forced) RetryInterval(prog, e.PosInterval, 2.0f, 1, 1, e.NextPosTime);
  s.LastPosReport = report;
}

void SendAllObjects(Program& prog) {
  Engine& e = prog.eng;
  // Starts at ten minutes ahead; SendDueObjects pulls it in when a waiting row is due sooner.
  e.ObjectsDueTime = basic::Sng(Now(prog) + 600);
  e.ObjectsQueued = 0;
  for (int r = 1; r <= static_cast<int>(e.StationCount); ++r) {
    if (!ValidRow(e, r)) break;
    const std::string t = Mid(e.StationLine[static_cast<size_t>(r)], 11, 1);
    if (t == "+" || t == "_") SendDueObjects(prog, r);
  }
}

void SendDueObjects(Program& prog, int row) {
  Engine& e = prog.eng;
  if (!IsSet(e.sched.UplinkOn) || !ValidRow(e, row)) return;
  const size_t r = static_cast<size_t>(row);
  const bool forced = Forced(prog);
  const double now = Now(prog);

  e.ObjectsQueued = -1;
  // A reference into the table, so RetryInterval below stores the new due time directly.
  Single& due = e.StationNextSend[r];
  if (due > now && due < e.ObjectsDueTime) e.ObjectsDueTime = due;
  if (!((due < now && IsSet(e.XmtOn)) || forced)) return;

  SetDigiPath(prog, 1);
  if (e.PageCode == " MP" && prog.map.plot.PlotMode != 2) {
    Single shown = 0;
    DrwUnit(prog, 0, row, prog.map.plot.DoFilter, 0, 0, shown);
  }
  PauseFor(prog, 0.4 * (IsSet(e.HfBand) ? 2 : 1));

  const std::string& line = std::as_const(e.StationLine)[r];
  std::string state = Mid(line, 11, 1);
  // Only the transmitted copy changes to "*". The table keeps "+", which SendAllObjects needs to
  // pick the row again.
  if (state == "+") state = "*";
  std::string body = Mid(line, 12);
  if (e.PositionFormat == 999) {
    // The compressed form goes on the air only; the table keeps the plain
    // position the next send and the map need.
    std::string packed;
    EncodeCompressed(prog, line, packed);
    body = Mid(line, 12, 7) + packed;
  }
  SendToTnc(prog, 2, ";" + Left(line, 9) + state + body);

  if (!forced) {
    Single interval = e.StationSendCount[r];
    RetryInterval(prog, interval, 1.9f, 1, 1, due);
    e.StationSendCount[r] = static_cast<basic::Integer>(basic::Cint(interval));
    // Equality is exact because RetryInterval assigns the cap itself. The row then carries "*" and
    // SendAllObjects passes it over. If the hop limit is below MaxBeaconInterval, this is not
    // reached and the row goes on repeating.
    if (interval == e.MaxBeaconInterval) e.StationLine.SetMid(r, 11, "*");
    e.ObjectsDueTime = due;
  }
}

// With ask zero the stored line is sent again; otherwise it is rebuilt from the operator's
// answers.
void SendResourceReport(Program& prog, int ask) {
  Engine& e = prog.eng;
  if (e.DxSpotList.empty()) e.DxSpotList.assign(10, std::string(70, ' '));
  std::string line = basic::Fixed(e.DxSpotList[0], 70);
  if (ask != 0) {
    struct Field {
      const char* prompt;
      int column;
    };
    static const Field kFields[] = {{"NAME (10)", 21}, {"1st (10)", 11}, {"2nd (10)", 34}, {"3rd (10)", 44},
                                    {"4th ( 5)", 65}};
    std::string answers[5];
    for (int i = 0; i < 5; ++i) {
      std::string prompt = kFields[i].prompt;
      answers[i] = AskText(prog, "", prompt, false);
    }
    // Call in columns 1 to 9, ">" in 10, then blanks for the answers to overwrite at their fixed
    // columns.
    line = basic::Fixed(Left(e.StationLine[0], 9), 9) + ">" + basic::Space(61);
    for (int i = 0; i < 5; ++i) basic::MidAssign(line, kFields[i].column, answers[i]);
  }
  const std::string saved = e.AltNetTo;
  // The destination is borrowed for one packet. InitTnc runs after each change of AltNetTo, and
  // the old value must be restored before leaving, or later traffic would keep "RESORC".
  e.AltNetTo = "RESORC";
  InitTnc(prog, 0);
  PauseFor(prog, 2);
  SendToTnc(prog, 1, "DX de " + line);
  PauseFor(prog, 4);
  e.DxSpotList[0] = basic::Fixed(line, 70);
  e.AltNetTo = saved;
  InitTnc(prog, 0);
}

}  // namespace qxto
