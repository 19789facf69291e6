// Everything of the PC a program uses, built once by its main and handed
// down by reference. Headless or windowed; real or virtual clock.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/script.h"
#include "platform/serial.h"
#include "platform/speaker.h"

namespace pc {

// How a platform is built; read from options before the program's own
// command line and from QXTO_* environment variables (see the README).
struct PlatformSettings {
  bool headless = false;
  bool virtualClock = false;
  bool realClock = false;  // the wall clock even when headless
  Adapter adapter = Adapter::Ega;
  std::string driveRoot = ".";   // where "\NAME" files lie
  std::string programDir = ".";  // the program's directory (SYSTEM\, MAPS\ ...)
  std::array<std::string, 5> com{"", "", "", "", ""};  // COM1-COM4 mappings, index 1-4
  std::string printer;    // file or "|command" for LPT1
  std::string parallel;   // /dev/parportN for the data register, or a file
  std::string keyScript;  // headless: keys to feed (see Script)
  double runSeconds = 0;  // end after this many seconds of the run's clock (0: never)
  std::string dumpText;   // at the end: the text overlay as plain text ("-": standard output)
  std::string dumpPng;    // at the end: the visible page as PNG
  std::string toneFile;   // every tone as a line "start frequency ticks"
  bool mouse = true;
  bool dosShell = false;  // FILE-DOS may start a shell in a headless run too
  std::string startTime;  // virtual clock: "YYYY-MM-DD HH:MM:SS" (or with "T"); empty: 2000-01-01 00:00:00
  std::string title = "QXTO";  // the window's title
  bool showHelp = false;  // --help: the main prints the options and ends
};

// A bad option, variable or key script.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The headless run length when none is given: a run without a window must end.
constexpr double kDefaultHeadlessSeconds = 30;

// Shows the visible page and feeds keys and mouse; one per program run.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the screen if it changed and takes in pending window events.
  virtual void Pump(Screen& screen, Input& input) = 0;
  // What should end a wait: the window's events, a change still to show.
  virtual WaitFor Watch(const Screen& /*screen*/) { return {}; }
  virtual void SetTitle(const std::string& /*title*/) {}
};

struct Platform {
  explicit Platform(const PlatformSettings& settings);
  ~Platform();

  // Called by every wait loop and at the end of each main-loop pass:
  // presents the screen, takes in events and script keys, and gives up the
  // processor. On the real clock it sleeps until input arrives on a port or
  // in the window, a script key is due, or `maxSeconds` passed; on the
  // virtual clock one slice passes.
  void Idle(double maxSeconds = kSliceSeconds);
  // The sleep of a wait loop that keeps its own time (menus, pauses).
  static constexpr double kSliceSeconds = 0.02;

  PlatformSettings settings;
  ErrorTrap trap;
  std::unique_ptr<Clock> clock;
  Screen screen;
  Input input;
  std::unique_ptr<Speaker> speaker;
  std::unique_ptr<Printer> printer;
  std::array<std::unique_ptr<SerialPort>, 5> com;  // index 1-4
  std::unique_ptr<Dos> dos;
  std::unique_ptr<Presenter> presenter;
  // The key script of the settings (empty when none).
  KeyScript script;

  // Seconds since the platform was built, on its own clock (virtual time
  // on a virtual clock).
  double RunTime() const;

 private:
  // Presents, takes in window events and due script keys, ends a run whose
  // time is over.
  void TakeIn();
  // A pseudo-terminal just made for a COM port is named on the standard
  // error and in the window's title, for a terminal program to attach to.
  void NamePseudoTerminals();
  std::array<bool, 5> wasOpen_{};

  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// Reads platform options ("--headless", "--com1=...", ...) from the front of
// argv and QXTO_* variables; the rest is the program's own command line,
// joined with blanks as DOS gives it. Options end at the first argument not
// starting with "--", or after "--". Throws SettingsError on a bad one.
PlatformSettings ReadPlatformSettings(int argc, char** argv, std::string& programCommandLine);
// The same over a list of arguments (without the program name) and a
// lookup of environment variables (nullptr when unset).
PlatformSettings ReadPlatformSettings(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& getenv,
                                      std::string& programCommandLine);
// The text of the options and variables, for --help and the README.
std::string PlatformOptionsHelp();
// The virtual clock's start of a "--start" text; throws SettingsError.
DateTime ParseStartTime(const std::string& text);

}  // namespace pc
