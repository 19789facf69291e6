/*
 * Turns a runtime error number into a notice on the screen and a decision on where the program
 * goes on. RaiseIf feeds error codes into the trap. StartupErrorTrap steps the screen settings
 * down when a mode is refused and passes other errors to ErrorTrap, which retries the statement,
 * skips it, returns to the main loop or ends the program. The glitch count and time kept in the
 * engine link one call of ErrorTrap to the next.
 */
#include <cmath>

#include "console/morse.h"
#include "engine/program.h"
#include "engine/prompts.h"

namespace qxto {

namespace {

// An I/O glitch is repeated this often; a fault that persists then gets
// the full report instead of hanging the program on the same statement.
constexpr int kGlitchRepeats = 3;

void ErrorArea(Program& prog) {
  const basic::Single h = prog.eng.RowHeight;
  prog.pf.screen.FillBox(388, static_cast<int>(std::lround(2 * h)), 639,
                         static_cast<int>(std::lround(6 * h)), 10);
}

void Mark(Program& prog, const std::string& text) { prog.pf.screen.Print(text); }

}  // namespace

void RaiseIf(Program& prog, int error) {
  if (error != 0) prog.pf.trap.Raise(error);
}

// Only an illegal-function error means that the display refused the step. The setting then drops
// one level (mode 9 to 8, 8 to 2, 43 rows to 25) and execution goes on after the failed statement,
// so the caller must act on the changed settings.
pc::Resume StartupErrorTrap(Program& prog, ScreenStep step, int error) {
  if (error != pc::err::kIllegalFunction) return ErrorTrap(prog, error);
  auto& e = prog.eng;
  switch (step) {
    case ScreenStep::Mode9: e.ScreenMode = 8; break;
    case ScreenStep::Mode8: e.ScreenMode = 2; break;
    case ScreenStep::Rows43:
      e.RowsSetting = 25;
      e.TextRows = 25;
      prog.pf.screen.SetTextRows(25);
      e.RowHeight = 14 * e.SecondFactor;
      break;
    case ScreenStep::SecondPage: e.SecondPage = 0; break;
  }
  return pc::Resume::Next;
}

pc::Resume ErrorTrap(Program& prog, int error) {
  auto& e = prog.eng;
  auto& s = prog.pf.screen;
  auto& dos = *prog.pf.dos;
  ErrorArea(prog);
  prog.pf.trap.LastError = error;
  s.Locate(3, 50);

  // Set when a glitch has used up its repeats, so that the short notices below are passed over and
  // the full report follows.
  bool general = false;
  if (error == pc::err::kBreak && !prog.edition.IsMax) {
    Mark(prog, "Ctrl C");
    return pc::Resume::Next;
  }
  if (error == pc::err::kDeviceIo) {
    const double now = prog.pf.clock->Timer();
    // The gap is measured from the previous glitch, not the first of the series. Glitches at 0, 4
    // and 8 seconds are retried as numbers 1 to 3; one at 12 gets the full report, while one at 14
    // starts a new count.
    if (e.GlitchTime < 0 || std::fabs(now - e.GlitchTime) > 5) e.GlitchRepeats = 0;
    e.GlitchTime = now;
    if (++e.GlitchRepeats <= kGlitchRepeats) {
      Mark(prog, "I/O-glitch-");
      return pc::Resume::Retry;
    }
    e.GlitchRepeats = 0;
    general = true;
  }
  if (error == pc::err::kCommBufferOverflow) {
    if (e.GpsOnPort == 0) Mark(prog, "Comm-buffer-overflow");
    if (e.CurrentRoutine == "TNCcomms") e.CurrentRoutine.clear();
    return pc::Resume::Next;
  }
  SendMorse(prog, "EH");
  if (!general) {
    if (error >= pc::err::kDeviceTimeout && error <= pc::err::kOutOfPaper) {
      Mark(prog, "*DEVICE FAULT* ");
      return pc::Resume::Next;
    }
    switch (error) {
      case pc::err::kFileNotFound:
        Mark(prog, e.FileName + "NotFnd");
        dos.Close(3);
        return pc::Resume::Next;
      case pc::err::kBadFileNumber:
        Mark(prog, e.FileName + "-Bad #");
        dos.Close(3);
        dos.Close(5);
        return pc::Resume::Next;
      case pc::err::kBadFileName:
        Mark(prog, e.FileName + "BadNme");
        dos.Close(3);
        return pc::Resume::Next;
      case pc::err::kInputPastEnd:
        return pc::Resume::Next;
      // Breaks out instead of returning, so the full report follows this notice.
      case pc::err::kSyntax:
        Mark(prog, "SYNTAX-error");
        break;
      case pc::err::kPathNotFound:
        Mark(prog, "Check your QXTO SUBDIRECTORIES");
        return pc::Resume::Next;
      default:
        break;
    }
  }

  // The full report.
  dos.Close(3);
  dos.Close(4);
  s.Locate(4, 50);
  if (error == pc::err::kOutOfMemory) {
    Mark(prog, "Sorry, OUT OF MEMORY!...");
  } else {
    Mark(prog, "A$:" + e.KeyBuffer);
    s.Locate(5, 50);
    Mark(prog, "C$:" + e.CommandBuffer);
    s.Locate(6, 50);
    Mark(prog, "ES$" + e.CurrentRoutine);
    e.FixTaken = 0;
  }
  // The prompt row is cleared first: no older text stands behind the report.
  ShowFieldPrompt(prog, "", 0);
  s.Locate(static_cast<int>(e.TextRows), 2);
  Mark(prog, "ERROR" + basic::PrintNumber(static_cast<basic::Single>(error)) +
                 " See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
  const double start = prog.pf.clock->Timer();
  std::string key;
  for (;;) {
    key = prog.pf.input.Inkey();
    // With no key for 10 seconds the wait ends with an empty key, which resumes like ENTER, so an
    // unattended station carries on.
    if (!key.empty() || TimerSince(prog, start) > 10) break;
    prog.pf.Idle();
  }
  key = basic::UCase(key);
  e.KeyBuffer = key;
  e.ErrorsResumed += 1;
  ErrorArea(prog);
  s.Locate(4, 50);
  Mark(prog, "Error" + basic::PrintNumber(e.ErrorsResumed) + "ignored and resumed");
  if (key == "Q") throw pc::EndProgram{0};
  prog.pf.trap.LastError = 0;
  e.FileName = "COMM";
  return pc::Resume::MainLoop;
}

}  // namespace qxto
