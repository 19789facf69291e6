// The main program's one object: the platform it runs on, its edition, and
// the plain state structs of each subsystem. Every routine takes it by
// reference; nothing else is program-wide.
#pragma once

#include <string>

#include "basic/basic.h"
#include "console/state.h"
#include "engine/edition.h"
#include "engine/tables.h"
#include "mapdisplay/state.h"
#include "maxedition/state.h"
#include "platform/platform.h"

namespace qxto {

struct Program {
  Program(pc::Platform& platform, Edition ed) : pf(platform), edition(std::move(ed)) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pc::Platform& pf;
  Edition edition;
  basic::Random rnd;
  Engine eng;      // packet engine
  MapDisplay map;  // map display
  Console con;     // operator console and devices
  MaxEdition max;  // large-capacity edition extras (hooks stay empty in QXTOdos)

  // A bounded run for tests and scripted runs: the main loop ends the
  // program after this many passes (0: never).
  long PassLimit = 0;
  long Passes = 0;
};

// The program entry: start-up, then the main loop until the program ends.
// Returns the exit code.
int RunMainProgram(pc::Platform& platform, const Edition& edition, const std::string& commandLine);
// The same on a program object the caller built; returns the exit code when
// the program ends.
int RunProgram(Program& prog, const std::string& commandLine);

// The control module: start-up and its screen set-up, the main loop, the
// housekeeping tick and the error traps.
void Startup(Program& prog, const std::string& commandLine);
void AllocateTables(Program& prog);
void SetupScreen(Program& prog);
void RestoreScreen(Program& prog);
// Recomputes the pixel lines from TextRows and RowHeight and returns the
// one-letter page class.
void SetRowGeometry(Program& prog, std::string& pageClass);
// Reads the restore flag and the configuration file's extension from a
// command line; the extension is left unchanged when none is given.
void ParseCommandLine(const std::string& commandLine, basic::Single& restore, std::string& extension);
[[noreturn]] void MainLoop(Program& prog);
void MainLoopPass(Program& prog);
void Housekeeping(Program& prog);
void ChannelLoad(Program& prog, basic::Single& since, basic::Single& count);
// The general trap: marks, the report, and how to go on.
pc::Resume ErrorTrap(Program& prog, int error);
// The fall-back traps of the screen set-up, one per step.
enum class ScreenStep { Mode9, Mode8, Rows43, SecondPage };
pc::Resume StartupErrorTrap(Program& prog, ScreenStep step, int error);
// A stop at start-up (no map list, no maps, a damaged configuration): the
// message on the screen and on the standard error; in a window the screen
// stays until a key, the window's closing or 30 seconds; then the program
// ends with exit code 1.
[[noreturn]] void StopAtStart(Program& prog, const std::string& message);
// How long a window shows the message of a stop.
constexpr double kStopShowSeconds = 30;
// Raises a platform error number through the installed trap (no-op for 0).
void RaiseIf(Program& prog, int error);

}  // namespace qxto
