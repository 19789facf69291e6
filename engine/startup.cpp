/*
 * Brings the program up and turns its end into an exit code. RunProgram guards the error trap,
 * then calls Startup and MainLoop; an EndProgram thrown in either one becomes the return value.
 * Startup first sizes the tables and sets up the screen, since the steps after it write into both,
 * and then runs configuration, map list, saved state and ports in that order. Those steps share
 * the engine fields and the trap's LastError. Each is wrapped so that a restart request ends that
 * step alone.
 */
#include <cmath>
#include <cstdio>

#include "console/firstsetup.h"
#include "engine/config.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statefile.h"
#include "engine/tncrx.h"
#include "mapdisplay/maplist.h"

namespace qxto {

using basic::Single;

namespace {

// The bound is the highest index in use, so an upper bound of 100 gives 101 elements, 0 to 100.
size_t Count(Single upperBound) { return static_cast<size_t>(upperBound) + 1; }

// One start-up step: an unexpected error in it is reported by the trap
// and start-up goes on with the next step, so the ports still get opened.
template <class F>
void Step(F f) {
  // Only RestartMainLoop is swallowed. EndProgram passes through, so StopAtStart can still end the
  // run from inside a step.
  try {
    f();
  } catch (const pc::RestartMainLoop&) {
  }
}

// Installs a fall-back trap for one screen step and removes it after.
template <class F>
void WithScreenTrap(Program& prog, ScreenStep step, F f) {
  // The handler is told which step it covers. Since Step swallows the restart, the old handler is
  // put back after a trapped error too.
  auto old = prog.pf.trap.Install([&prog, step](int e) { return StartupErrorTrap(prog, step, e); });
  Step(f);
  prog.pf.trap.Install(std::move(old));
}

// Keeps the program's trap only while the program object lives.
struct TrapGuard {
  pc::ErrorTrap& trap;
  pc::ErrorTrap::Handler old;
  // Installing an empty handler is the way to get hold of the previous one. Startup's handler
  // captures the program by reference, so the destructor has to replace it before that object
  // goes.
  explicit TrapGuard(pc::ErrorTrap& t) : trap(t), old(t.Install(nullptr)) {}
  ~TrapGuard() { trap.Install(std::move(old)); }
};

}  // namespace

int RunMainProgram(pc::Platform& platform, const Edition& edition, const std::string& commandLine) {
  Program prog(platform, edition);
  return RunProgram(prog, commandLine);
}

int RunProgram(Program& prog, const std::string& commandLine) {
  TrapGuard guard(prog.pf.trap);
  try {
    Startup(prog, commandLine);
    MainLoop(prog);
  } catch (const pc::EndProgram& end) {
    return end.exitCode;
  }
}

void ParseCommandLine(const std::string& commandLine, Single& restore, std::string& extension) {
  // Without a slash p is 0 and the option is read from column 1, so "N" and "/N" both turn the
  // restore off. Any other text counts as an extension only behind a slash: "/a.b" gives "A.B" and
  // then "AB".
  const int p = basic::Instr(commandLine, "/");
  const std::string three = basic::UCase(basic::Mid(commandLine, p + 1, 3));
  if (three == "N") {
    restore = 0;
  } else if (p > 0) {
    std::string ext;
    for (char c : three)
      if (c != '\\' && c != '/' && c != ':' && c != '.' && static_cast<unsigned char>(c) > 32) ext += c;
    // An option with no usable character leaves the caller's extension as it was.
    if (!ext.empty()) extension = ext;
  }
}

void AllocateTables(Program& prog) {
  auto& e = prog.eng;
  auto& m = prog.map;
  auto& c = prog.con;
  const Edition& ed = prog.edition;
  // These are already one above the highest index. The tables below that add 1 or 2 more get spare
  // rows: a capacity of 100 gives cap 101 and 102 station lines, 0 to 101.
  const size_t cap = Count(ed.StationCapacity), lines = Count(ed.ListCapacity), msgs = Count(ed.MsgCapacity);
  const size_t slots = static_cast<size_t>(ed.LastMapSlot) + 1;
  auto blanks = [](size_t n) { return std::string(n, ' '); };

  m.MapListName.assign(Count(ed.MapListCapacity), blanks(21));
  m.MapListLat.assign(Count(ed.MapListCapacity), 0);
  m.MapListLon.assign(Count(ed.MapListCapacity), 0);
  m.MapListRange.assign(Count(ed.MapListCapacity), 0);
  m.MapSlotName.assign(slots, "");
  for (auto* v : {&m.MapSlotOriginLat, &m.MapSlotOriginLon, &m.MapSlotScale, &m.MapSlotUse, &m.MapSlotLabels})
    v->assign(slots, 0);
  e.ReadList.assign(msgs, "");
  e.ReadDupCount.assign(msgs, 0);
  e.OutgoingQueue.assign(msgs, "");
  e.OutgoingNextSend.assign(msgs, 0);
  e.OutgoingInterval.assign(msgs, 0);
  e.StatusList.assign(lines + 1, blanks(80));
  e.StationLine.assign(cap + 1, blanks(80));
  e.HeardPath.assign(cap + 1, blanks(static_cast<size_t>(ed.HeardPathWidth)));
  e.LogBuffer.assign(lines + 1, blanks(80));
  // One row more than the station lines: PeriodicTick shifts the rows up to StationCapacity + 2,
  // which is the last index here.
  e.HeardHistory.assign(cap + 2, blanks(23));
  e.DxSpotList.assign(10, blanks(70));
  e.RawLineRing.assign(15, "");
  // Reserved after the assign, because copying a string does not carry its spare room along.
  for (auto& slot : e.RawLineRing) slot.reserve(kRawLineRoom);
  m.CapGrid.assign(38, blanks(24));
  e.BltnList.assign(msgs + 1, blanks(86));
  m.TrafficList.assign(msgs + 1, blanks(80));  // 1..msgs
  e.StationNextSend.assign(cap, 0);
  e.StationSendCount.assign(cap, 0);
  e.HistoryBuffer.assign(161, blanks(80));
  m.MapLabelText.assign(slots, std::vector<std::string>(211, blanks(12)));
  m.MapLabelLat.assign(slots, std::vector<Single>(211, 0));
  m.MapLabelLon.assign(slots, std::vector<Single>(211, 0));
  m.MapLabelRange.assign(slots, std::vector<Single>(211, 0));
  e.VectorFont.assign(37, "");
  const size_t points = static_cast<size_t>(ed.LastMapPoint) + 1;
  m.MapPointX.assign(slots, std::vector<basic::Integer>(points, 0));
  m.MapPointY.assign(slots, std::vector<basic::Integer>(points, 0));
  c.TelemetryTemplate.assign(2, "");
}

void SetupScreen(Program& prog) {
  auto& e = prog.eng;
  auto& s = prog.pf.screen;
  s.Cls();
  e.PageCode = "OTHR";

  e.TextRows = 43;
  e.RowsSetting = 25;
  e.ScreenMode = 9;
  e.MapCenterY = 175;
  e.MapYFactor = 1;
  e.SecondFactor = 1;
  e.RowHeight = 14 * e.SecondFactor;

  // ScreenMode was set to 9 before the attempt, and the test after this step reads it again: any
  // other value there selects the 200-line fallback.
  WithScreenTrap(prog, ScreenStep::Mode9, [&] {
    RaiseIf(prog, s.SetMode(9));
    s.Palette(6, 6);
  });
  if (e.ScreenMode != 9) {
    e.MapCenterY = 100;
    // The factor is 200 / 350, so the centre row 175 becomes 100 and the 14-line text row becomes
    // 8.
    e.MapYFactor = e.SecondFactor = 0.5714286f;
    e.RowHeight = 14 * 0.5714286f;
    WithScreenTrap(prog, ScreenStep::Mode8, [&] {
      RaiseIf(prog, s.SetMode(8));
      if (e.ScreenMode != 8) RaiseIf(prog, s.SetMode(2));
    });
  }
  // The new values are stored before the call that can fail, so whatever the error handler puts in
  // their place stands.
  WithScreenTrap(prog, ScreenStep::Rows43, [&] {
    e.RowsSetting = 43;
    e.RowHeight = 8 * e.SecondFactor;
    RaiseIf(prog, s.SetTextRows(43));
    s.Palette(6, 6);
  });
  WithScreenTrap(prog, ScreenStep::SecondPage, [&] {
    e.SecondPage = 1;
    RaiseIf(prog, s.SetPages(1, 1));
    e.VisiblePage = 0;
    // Drawing returns to page 0 only if the second page is still marked as present.
    if (e.SecondPage != 0) s.SetPages(0, 0);
  });

  e.MousePresent = prog.pf.input.MouseReset() == -1 ? -1 : 0;

  // Derived from the final screen factors, so this has to follow the mode attempts. With both
  // factors 1, PerspB is 700 and PerspA is 700 * 350 / 4 = 61250; in the fallback they are about
  // 400 and 20000.
  e.PerspCenterRow = e.MapCenterY;
  e.PerspB = 700 * e.SecondFactor;
  e.PerspA = e.MapYFactor * e.PerspB * 350 / 4;
  e.PerspXScale = 320 / e.MapCenterY;

  s.Circle(4, 3, 4, 14);
  // The sprite is captured from the circle just drawn, so that corner of the screen must be blank
  // before.
  prog.map.CursorSprite = s.Get(0, 0, 8, 6);
}

void Startup(Program& prog, const std::string& commandLine) {
  auto& e = prog.eng;
  auto& pf = prog.pf;
  e.CommandLine = commandLine;
  AllocateTables(prog);
  SetupScreen(prog);
  // Installed after SetupScreen, whose steps put their own handlers in place and take them out
  // again.
  pf.trap.Install([&prog](int error) { return ErrorTrap(prog, error); });

  Step([&] { SetDefaults(prog); });
  Step([&] {
    if (!prog.map.MapSlotScale.empty()) prog.map.MapSlotScale[0] = 600;
    e.MapLock = 0;
    // Cleared so that the test after LoadConfig sees no error left over from the defaults.
    pf.trap.LastError = 0;
  });
  Step([&] {
    LoadConfig(prog);
    if (pf.trap.LastError != 0) {
      pf.trap.LastError = 0;
      FirstTimeSetup(prog);
    }
  });
  // Aliases switched on in the configuration: the alias file is read now,
  // once, so that every station added later finds its alias.
  Step([&] {
    if (basic::IsSet(prog.max.AliasesOn) && prog.max.LoadAliases) prog.max.LoadAliases(prog);
  });
  Step([&] {
    // A centre of exactly 0, 0 counts as no position. The restore is then switched off, so this
    // step must come before the one that loads the backup.
    if (e.MapCenterLon != 0 || e.MapCenterLat != 0) {
      e.NoHomePosition = 0;
    } else {
      e.NoHomePosition = -1;
      e.RestoreAtStart = 0;
    }
  });
  Step([&] {
    LoadMapList(prog);
    e.LabelZoom = e.MapRange;
  });
  Step([&] {
    if (e.RestoreAtStart != 0) {
      e.FileName = "BACKUP.BK";
      LoadStateFile(prog);
      prog.map.MapStale = -1;
    }
  });
  Step([&] {
    // Blank behind it: no part of an old comment goes out as weather.
    if (e.WxStation != 0) e.StationLine.SetMid(0, 38, basic::Fixed("No WX data", 43));
  });
  Step([&] {
    if (e.PageCode != "READ") ChooseMap(prog);
  });
  Step([&] {
    e.HookedStation = -1;
    OpenPorts(prog);
  });
  Step([&] { FlushTncInput(prog); });
  Step([&] {
    if (e.NoStartMap == 0) ChooseMap(prog);
  });
  Step([&] {
    e.LastKeyTime = static_cast<Single>(pf.clock->Timer());
    // A master's first network save thus comes a full NetworkPeriod after the start, not on the
    // first tick.
    if (e.NetworkMode == "M") e.LastNetworkTime = e.LastKeyTime;
    e.FileName = "COMM";
  });
}

// Does not return: it ends by throwing EndProgram with code 1, which RunProgram hands back as the
// exit code.
void StopAtStart(Program& prog, const std::string& message) {
  auto& pf = prog.pf;
  auto& s = pf.screen;
  // On a line of its own, not behind an error mark.
  if (s.CursorColumn() > 1) s.Print("\n");
  s.Print(message);
  std::fprintf(stderr, "%s: %s\n", pf.settings.title.c_str(), message.c_str());
  std::fprintf(stderr, "%s: the program directory is %s\n", pf.settings.title.c_str(),
               pf.dos->ProgramDir().string().c_str());
  std::fflush(stderr);
  if (!pf.settings.headless) {
    // Someone is to read it: the window stays until a key or a while.
    try {
      const double start = pf.clock->Timer();
      while (!pf.input.QuitRequested && pf.input.Inkey().empty() && TimerSince(prog, start) <= kStopShowSeconds)
        pf.Idle();
    } catch (const pc::EndProgram&) {
      // The run's time ran out while it showed: still a stop.
    }
  }
  throw pc::EndProgram{1};
}

void RestoreScreen(Program& prog) {
  auto& e = prog.eng;
  auto& s = prog.pf.screen;
  if (e.DisplaySuppressed != 0) {
    e.DisplaySuppressed = 0;
    s.SetMode(static_cast<int>(e.ScreenMode));
    s.SetTextRows(static_cast<int>(e.TextRows));
  }
  if (e.SecondPage != 0) {
    // Page 0 is cleared while the old page is still on show, and is made visible only when it is
    // blank.
    s.SetPages(0, s.VisiblePage());
    e.VisiblePage = 0;
  }
  s.Cls();
  if (e.SecondPage != 0) s.SetPages(0, 0);
}

void SetRowGeometry(Program& prog, std::string& pageClass) {
  auto& e = prog.eng;
  // Pixel lines counted from the top. With 43 rows of height 8, PromptBoxTop is 320, LineRm1 is
  // 336 and BottomLine is 343; PageLength is 34 rows.
  const Single h = e.RowHeight, r = e.TextRows;
  e.Row1Line = h;
  e.Row2Line = 2 * h;
  e.Row3Line = 3 * h;
  e.Row5Line = 5 * h;
  e.LineRm7 = h * (r - 7);
  e.LineRm6 = h * (r - 6);
  e.LineRm4 = h * (r - 4);
  e.PromptBoxTop = h * (r - 3);
  e.LineRm2 = h * (r - 2);
  e.LineRm1 = h * (r - 1);
  e.LineRm1Less1 = e.LineRm1 - 1;
  e.BottomLine = h * r - 1;
  e.PageLength = r - 9;
  e.TextScale = r / 25;
  auto& s = prog.pf.screen;
  if (s.TextRows() != static_cast<int>(r)) RaiseIf(prog, s.SetTextRows(static_cast<int>(r)));
  if (e.ScreenMode == 9) s.Palette(6, 6);
  const std::string third = basic::Mid(e.PageCode, 3, 1);
  // An H or D in the third column wins over the first letter: "OTHR" gives "H", while "READ" gives
  // "R".
  pageClass = (third == "H" || third == "D") ? third : basic::Left(e.PageCode, 1);
}

}  // namespace qxto
