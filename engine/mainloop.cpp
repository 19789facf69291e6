#include <algorithm>
#include <cmath>

#include "console/dfunit.h"
#include "console/dispatcher.h"
#include "console/listcursor.h"
#include "console/pages.h"
#include "console/sortbytime.h"
#include "console/terminal.h"
#include "console/wxreports.h"
#include "console/wxstation.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/receive.h"
#include "engine/scheduler.h"
#include "engine/statefile.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/tncrx.h"
#include "engine/transmit.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/navigation.h"
#include "platform/serial.h"

namespace qxto {

using basic::Single;

namespace {

bool On(Single v) { return v != 0; }

pc::SerialPort* PortOn(Program& prog, int fileNumber) { return prog.pf.dos->PortOf(fileNumber); }

int Waiting(Program& prog, int fileNumber) {
  pc::SerialPort* p = PortOn(prog, fileNumber);
  return p ? p->Waiting() : 0;
}

void Drop(Program& prog, int fileNumber) {
  if (pc::SerialPort* p = PortOn(prog, fileNumber))
    if (int n = p->Waiting(); n > 0) p->Read(n);
}

// The GPS receiver on the second port: sentences for up to 3 seconds or
// until a complete fix. The next read comes a refresh period after this
// one, whether it brought a fix or not: a receiver without a fix must not
// hold the program in a read on every pass.
void ReadGps(Program& prog) {
  auto& e = prog.eng;
  ShowFieldTR(prog, "Getting NMEA fix... ", 10);
  e.FixComplete = 0;
  e.FixTaken = 0;
  const double start = prog.pf.clock->Timer();
  e.GpsReadTime = basic::Sng(start);
  while (TimerSince(prog, start) <= 3 && !On(e.FixComplete)) {
    std::string line;
    const double left = 3 - TimerSince(prog, start);
    if (prog.pf.dos->ComLineInput(2, line, left > 0 ? left : 0)) {
      if (!line.empty() && static_cast<unsigned char>(line[0]) < 32) line.erase(0, 1);
      if (!line.empty() && line[0] == '$') {
        e.CurrentStation = 0;
        e.StationReady = 0;
        std::string work = e.WorkLine;
        std::string call = basic::Left(e.StationLine[0], 9);
        NMEA(prog, line, 0, call, "", work);
        e.WorkLine = work;
        if (On(e.StationReady)) UpdateStation(prog);
      }
    }
    prog.pf.Idle();
  }
}

// A DF unit that shares the TNC port (DF SETUP DFSP) lowers the port's DSR
// while it has the line; the TNC's lines are not read meanwhile.
bool DfUnitHoldsTncPort(Program& prog) {
  if (prog.eng.DfSpecial != 55 || On(prog.eng.WxStation) || prog.edition.IsMax) return false;
  pc::SerialPort* p = PortOn(prog, 1);
  return p && !p->GetModemStatus().dsr;
}

// Once DSR is low the unit has sent its bearings: after a pause for the
// last of them they are read from the TNC port, once per low period; the
// device-read time restarts when DSR is high again.
void ReadDsrDfUnit(Program& prog) {
  auto& e = prog.eng;
  if (On(e.DevicePortOff) || !PortOn(prog, 1)) return;
  if (!DfUnitHoldsTncPort(prog)) {
    if (prog.con.DfDsrRead) e.DeviceReadTime = static_cast<Single>(prog.pf.clock->Timer());
    prog.con.DfDsrRead = false;
    return;
  }
  if (prog.con.DfDsrRead) return;
  prog.con.DfDsrRead = true;
  Single wait = 4;
  Pause(prog, wait);
  const Single elapsed = basic::Sng(std::fabs(prog.pf.clock->Timer() - e.DeviceReadTime));
  e.CurrentStation = 0;
  e.WorkLine = e.StationLine[0];
  ReadDfUnit(prog, e.WorkLine, elapsed, 1);
  UpdateStation(prog);
}

// The longest a pass sleeps with nothing to do: the menus and pages keep
// their own times, which they look at on each pass.
constexpr double kLongestIdle = 0.5;

// How long the pass may sleep when no input comes: not at all with a line
// waiting, or more keys while the pass took one, else until the
// housekeeping tick, the waiting fix or the device read is due (input on a
// port or in the window wakes it sooner).
double IdleTime(Program& prog, unsigned long keysTakenBefore) {
  auto& e = prog.eng;
  auto& pf = prog.pf;
  if ((pf.input.KeyWaiting() && pf.input.Taken() != keysTakenBefore) || pf.input.QuitRequested) return 0;
  if ((On(e.ModemOn) || On(e.TncPortOn)) && e.TncKind == "TNC" && !DfUnitHoldsTncPort(prog) && TncLineWaiting(prog))
    return 0;
  const double now = pf.clock->Timer();
  double wait = kLongestIdle;
  auto until = [&](double at) { wait = std::min(wait, std::max(0.0, at - now)); };
  until(e.NextTickTime + 4.5);
  if (On(e.LastFixTime)) until(e.LastFixTime + 2.3);
  if (On(e.GpsOnPort) && !On(e.DevicePortOff)) until(e.GpsReadTime + e.DeviceRefreshPeriod);
  if (On(e.WxStation) || On(e.DfUnit)) until(e.DeviceReadTime + e.DeviceRefreshPeriod);
  // The shared-port timeout and the DF unit's DSR line are looked at on each pass.
  if (!prog.edition.IsMax && (On(e.HspMode) || (e.DfSpecial == 55 && !On(e.WxStation))))
    wait = std::min(wait, pc::Platform::kSliceSeconds);
  return wait;
}

}  // namespace

void MainLoop(Program& prog) {
  for (;;) {
    try {
      for (;;) MainLoopPass(prog);
    } catch (const pc::RestartMainLoop&) {
      // The trap reported an error; go on at the head of the loop.
    }
  }
}

void MainLoopPass(Program& prog) {
  auto& e = prog.eng;
  auto& pf = prog.pf;
  if (prog.PassLimit > 0 && ++prog.Passes > prog.PassLimit) throw pc::EndProgram{0};

  const unsigned long keysTaken = pf.input.Taken();
  pf.trap.LastError = 0;
  e.GlitchRepeats = 0;
  if (std::fabs(pf.clock->Timer() - e.NextTickTime) > 4.5) Housekeeping(prog);

  // A fix still waiting for its VTG is stored without it.
  if (On(e.LastFixTime) && TimerSince(prog, e.LastFixTime) > 2.3) {
    const int row = static_cast<int>(e.NmeaLine2Row);
    e.CurrentStation = e.NmeaLine2Row;
    e.NmeaLine2Row = -1;
    e.WorkLine = e.OwnFixRecord;
    e.LastFixTime = 0;
    e.FixTaken = 0;
    UpdateStation(prog);
    if (row >= 0 && static_cast<size_t>(row) < e.StationLine.size()) ShowListLine(prog, e.StationLine[static_cast<size_t>(row)], " Pos");
  }

  // More than 5 characters waiting (or a whole line held from the last read).
  if ((On(e.ModemOn) || On(e.TncPortOn)) && e.TncKind == "TNC" && !DfUnitHoldsTncPort(prog) && TncLineWaiting(prog))
    ReceiveTncLine(prog);

  e.KeyBuffer.clear();
  if (On(e.MousePresent)) {
    MapMouse(prog, pf.input.Mouse(), e.KeyBuffer);
    if (e.KeyBuffer == "c") {
      e.KeyBuffer.clear();
      CentreMousePointer(prog);
    }
  }
  DispatchKey(prog, e.KeyBuffer);
  // A closed window that the key dispatcher left unanswered ends the run.
  if (pf.input.QuitRequested) throw pc::EndProgram{0};

  if (On(e.GpsOnPort) && !On(e.DevicePortOff)) {
    Drop(prog, 2);
    if (std::fabs(pf.clock->Timer() - e.GpsReadTime) > e.DeviceRefreshPeriod) {
      ReadGps(prog);
      Housekeeping(prog);
    }
  } else if (!prog.edition.IsMax && On(e.HspMode) && !On(e.DevicePortOff)) {
    HspTimeout(prog);
  }

  if (On(e.WxStation) || On(e.DfUnit)) {
    const Single elapsed = basic::Sng(std::fabs(pf.clock->Timer() - e.DeviceReadTime));
    const int waiting = Waiting(prog, 2);
    const int threshold = On(e.DfUnit) ? 1 : 14;
    if (waiting > 160) {
      Drop(prog, 2);
    } else if ((waiting > threshold || e.WxStation < -3) && elapsed > e.DeviceRefreshPeriod &&
               !On(e.DevicePortOff)) {
      e.DeviceReadTime = static_cast<Single>(pf.clock->Timer());
      e.CurrentStation = 0;
      e.WorkLine = e.StationLine[0];
      if (On(e.WxStation)) PollWxStation(prog, e.WorkLine);
      else ReadDfUnit(prog, e.WorkLine, elapsed, 2);
      UpdateStation(prog);
      if (On(e.WxStation)) ShowStationWx(prog, 0);
    }
  }
  if (e.DfSpecial == 55 && !On(e.WxStation) && !prog.edition.IsMax) ReadDsrDfUnit(prog);

  pf.Idle(IdleTime(prog, keysTaken));
}

void Housekeeping(Program& prog) {
  auto& e = prog.eng;
  auto& pf = prog.pf;
  auto timer = [&] { return pf.clock->Timer(); };
  const bool isMax = prog.edition.IsMax;

  e.NextTickTime = static_cast<Single>(timer() + prog.rnd.Rnd());
  ClockTick(prog);
  prog.rnd.Randomize(timer());
  if (TimerSince(prog, e.LastRxTime) > 9) e.FixTaken = 0;

  // The network state file: the master writes it, a slave reads it.
  NetworkStateExchange(prog);

  if (On(e.ObjectCycleRow) && TimerSince(prog, e.ObjectCycleTime) > e.ObjectCyclePeriod) {
    e.ObjectCycleRow += 1;
    if (e.ObjectCycleRow > e.StationCount) e.ObjectCycleRow = 1;
    const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
    for (int r = static_cast<int>(e.ObjectCycleRow); r <= last; ++r) {
      if (basic::Mid(e.StationLine[static_cast<size_t>(r)], 11, 1) == "*") {
        prog.con.LastKey = "X";
        SendDueObjects(prog, r);
        prog.con.LastKey.clear();
        break;
      }
    }
    e.ObjectCycleTime = static_cast<Single>(timer());
  }

  if (!e.HeardHistory.empty()) {
    const int label = basic::Asc(e.HeardHistory[0]) - 32;
    if (label != static_cast<int>(basic::Val(basic::Mid(e.LocalStamp, 3, 2)))) PeriodicTick(prog);
  }

  if (e.AlarmStation >= 0) {
    AlertTone(prog, 14);
    if (e.AlarmStation != e.LastAlarmed) {
      e.LastAlarmed = e.AlarmStation;
      e.CurrentStation = e.AlarmStation;
      HookAndCentre(prog);
    }
    ShowFieldTop(prog, "HOOK or hit OPS-ALARMclear to silence ALARM", 14);
  }

  const double idle = std::fabs(timer() - e.LastKeyTime);
  if (idle > 300 && On(e.ScreenSaverOn)) {
    pf.screen.Cls();
    pf.screen.Print("ScrnSaved...");
  }
  if (isMax) {
    if (idle > 300 && prog.max.AlohaRangeValue == 0 && prog.max.AlohaRange) prog.max.AlohaRange(prog);
  } else if (!e.StationLine.empty()) {
    const std::string& own = std::as_const(e.StationLine)[0];
    if (own.size() >= 26)
      e.StationLine.SetChar(0, 25, idle < 600 ? static_cast<char>(std::tolower(own[25]))
                                              : static_cast<char>(std::toupper(own[25])));
  }

  if (!On(e.DisplaySuppressed) && idle > 9999 && basic::Mid(pc::DateText(pf.clock->Now()), 4, 2) != "01") {
    e.LastKeyTime = static_cast<Single>(timer());
    if (e.StationCount > 16) {
      SortByTime(prog);
      e.AlarmStation = -1;
    }
  }

  TransmitScheduler(prog);
  StatusBox(prog);
  e.BandFactor = On(e.HfBand) ? 2 : 1;

  if (On(e.AckRepeatCount)) {
    e.AckRepeatCount += 5;
    if (e.AckRepeatCount > 32) {
      SetDigiPath(prog, 1);
      SendToTnc(prog, 1, e.LastAckPacket);
      e.AckRepeatCount = e.AckRepeatCount == 36 ? 2 : 0;
    }
  }

  if (On(e.LogFlushRequest)) {
    e.LogFlushRequest = 0;
    FlushLog(prog);
  }
  if (std::fabs(timer() - e.ChannelPeriodStart) > 15) ChannelLoad(prog, e.ChannelPeriodStart, e.ChannelPacketCount);
  // Fading switched off comes back after two hours; a fade time the
  // operator set stays as it is.
  if (e.FadeTime == 0 && std::fabs(timer() - e.FadeOffTime) > 7200) e.FadeTime = 80;

  if (!On(e.OwnDigipeated) && On(e.AutoSpace) && std::fabs(timer() - e.SpaceHeardTime) < 9 && timer() > 10) {
    e.SpaceHeardTime = 0;
    e.StatusInterval = 4;
    e.NextStatusTime = static_cast<Single>(timer() + prog.rnd.Rnd() * 15);
  } else if (timer() > 600 && std::fabs(timer() - e.OwnDigipeatedTime) > 600) {
    e.OwnDigipeated = 0;
  }

  if (!isMax && On(e.XmtOn) && On(e.MeteorScatter)) SendMeteorScatter(prog);
}

void ChannelLoad(Program& prog, Single& since, Single& count) {
  auto& e = prog.eng;
  const double seconds = TimerSince(prog, since);
  if (seconds > 0 && seconds < 600) {
    const double load = basic::Int(count * 200 / seconds);
    int colour = load > 60 ? 14 : 10;
    if (load > 90) colour = 12;
    if (load > 30 && !On(e.DisplaySuppressed)) {
      auto& s = prog.pf.screen;
      s.Locate(static_cast<int>(e.TextRows) - 2, 62);
      s.Print(" Channel Load" + basic::PrintNumber(basic::Sng(load)) + "%");
      s.Box(488, static_cast<int>(std::lround(e.PromptBoxTop)), 639,
            static_cast<int>(std::lround(e.LineRm2)), colour);
    }
  }
  since = static_cast<Single>(prog.pf.clock->Timer());
  count = 0;
}

}  // namespace qxto
