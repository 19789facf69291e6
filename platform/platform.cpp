/*
 * Turns option text and environment variables into settings, builds the devices from them, and
 * runs the shared wait step of the program. Settings come first: variables are applied, then
 * options over them, and a bad value ends in SettingsError before any device exists. The
 * constructor makes the clock ahead of the speaker and DOS layer that use it. After that, Idle
 * carries the traffic: it shows the screen, moves window events and script keys into the input
 * queue, and then sleeps or lets virtual time pass. A run with a time limit ends by an exception
 * thrown from inside such a wait.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "basic/basic.h"
#include "platform/presenter.h"

namespace pc {

Platform::Platform(const PlatformSettings& s)
    : settings(s), screen(s.adapter) {
  // Headless implies the virtual clock unless realClock is set; realClock also wins if a caller
  // sets both flags by hand.
  if ((s.virtualClock || s.headless) && !s.realClock) {
    clock = std::make_unique<VirtualClock>(s.startTime.empty() ? DateTime{} : ParseStartTime(s.startTime));
  } else {
    clock = std::make_unique<RealClock>();
  }
  speaker = MakeSpeaker(settings, *clock);
  printer = MakePrinter(settings);
  for (size_t i = 1; i <= 4; ++i) {
    // Slot 0 stays null, so loops over com start at 1. NamePseudoTerminals and Idle use slots 1 to
    // 4 without a null test and rely on the throw below.
    com[i] = MakeSerialPort(s.com[i]);
    if (!com[i]) throw SettingsError("--com" + std::to_string(i) + "=" + s.com[i] + ": not a port mapping");
  }
  dos = std::make_unique<Dos>(trap, *clock, s.driveRoot, s.programDir);
  for (int i = 1; i <= 4; ++i) dos->AttachPort(i, com[static_cast<size_t>(i)].get());
  // Waits inside dos come back to Idle, which needs presenter. That is still null here, so nothing
  // may wait through dos until it is made below.
  dos->SetIdle([this] { Idle(); });
  // A headless run has no operator at a terminal to use a shell, unless
  // one is asked for (a scripted run in a terminal).
  dos->SetShellAllowed(!s.headless || s.dosShell);
  input.SetMousePresent(s.mouse);
  // OpenWindow gives nullptr without a display, and the run then falls back to the headless
  // presenter. settings.headless stays false in that case, so the headless time limit is not
  // applied.
  if (!s.headless) presenter = MakeWindowPresenter(s.title);
  if (!presenter) presenter = MakeHeadlessPresenter();
  try {
    script = KeyScript::FromSetting(s.keyScript);
  } catch (const ScriptError& e) {
    // Rethrown as SettingsError so that a caller has one type to catch for bad settings.
    throw SettingsError(e.what());
  }
}

// Members go in reverse order of declaration, so the clock outlives the speaker and dos, which
// were built with a reference to it.
Platform::~Platform() = default;

double Platform::RunTime() const {
  // On the real clock the steady clock is read instead of the time of day, so setting the system's
  // time neither shortens nor lengthens a run.
  if (auto* v = dynamic_cast<const VirtualClock*>(clock.get())) return v->Elapsed();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void Platform::NamePseudoTerminals() {
  // The slave's name stands in brackets at the end of the port's description.
  auto slave = [&](size_t i) {
    // Only a port marked open and mapped to a "pty" setting has a name; others give an empty
    // string.
    if (!wasOpen_[i] || settings.com[i].compare(0, 3, "pty") != 0) return std::string();
    const std::string d = com[i]->Describe();
    const size_t open = d.rfind(" (");
    // For "pty (/dev/pts/3)", open is 3 and the size 16, so 10 characters from position 5 remain:
    // "/dev/pts/3".
    return open == std::string::npos || d.back() != ')' ? std::string() : d.substr(open + 2, d.size() - open - 3);
  };
  bool changed = false;
  for (size_t i = 1; i <= 4; ++i) {
    const bool open = com[i]->IsOpen();
    // Acts on a change of state only, so a port that stays open is not announced again on every
    // pass.
    if (open == wasOpen_[i]) continue;
    // Must be stored before slave(i) is asked, since slave tests wasOpen_.
    wasOpen_[i] = open;
    const std::string name = slave(i);
    if (name.empty()) continue;
    // "pty:LINK" keeps its link name from position 4 on; a bare "pty" has none.
    const std::string link = settings.com[i].size() > 4 ? " (linked as " + settings.com[i].substr(4) + ")" : "";
    std::fprintf(stderr, "%s: COM%zu is the pseudo-terminal %s%s\n", settings.title.c_str(), i, name.c_str(),
                 link.c_str());
    changed = true;
  }
  if (!changed) return;
  // Built afresh from the settings' title, so names do not pile up when a second port opens.
  std::string title = settings.title;
  for (size_t i = 1; i <= 4; ++i)
    if (const std::string name = slave(i); !name.empty()) title += "  COM" + std::to_string(i) + " " + name;
  presenter->SetTitle(title);
}

void Platform::TakeIn() {
  NamePseudoTerminals();
  // CHR$(7) printed on the screen rings the speaker.
  for (int bells = screen.TakeBells(); bells > 0; --bells) speaker->Beep();
  presenter->Pump(screen, input);
  const double now = RunTime();
  // Keys are fed before the time limit is tested, so one due at the very end still reaches the
  // queue.
  if (!script.Done()) script.Feed(now, input);
  if (settings.runSeconds > 0 && now >= settings.runSeconds) throw EndProgram{0};
}

void Platform::Idle(double maxSeconds) {
  // Counted before TakeIn, so that anything TakeIn brings in shows as a difference and prevents
  // the sleep further down.
  const unsigned long arrivals = input.Arrivals();
  TakeIn();
  if (dynamic_cast<VirtualClock*>(clock.get())) {
    clock->ReleaseSlice();
    // A window on the virtual clock is watched by someone: do not spin.
    if (!settings.headless) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Virtual time has moved by the slice alone, so maxSeconds plays no part on this path.
    return;
  }
  double wait = maxSeconds;
  const double now = RunTime();
  // The nearest event sets the sleep: a key due at 5.01 s cuts a wait of 1 s begun at 5.00 to 0.01
  // s. If it is overdue, wait turns negative and Idle returns without sleeping.
  if (!script.Done()) wait = std::min(wait, script.NextDue() - now);
  if (settings.runSeconds > 0) wait = std::min(wait, settings.runSeconds - now);
  // A held button may repeat what it does (panning, dragging) on every pass.
  if (input.Mouse().buttons != 0) wait = std::min(wait, kSliceSeconds);
  // Keys or the mouse that came just now are for the program to see first.
  if (input.Arrivals() != arrivals || input.QuitRequested || !(wait > 0)) return;
  // Ports 1 to 4 fill places 0 to 3 and the presenter takes the last, so one call waits for all
  // five.
  std::array<WaitFor, 5> watch;
  for (size_t i = 1; i <= 4; ++i) watch[i - 1] = com[i]->Watch();
  watch[4] = presenter->Watch(screen);
  WaitForAny(watch.data(), watch.size(), wait);
  // What ended the sleep is taken in now, so the caller finds it on return instead of one pass
  // later. This call may also end the run if the limit passed meanwhile.
  TakeIn();
}

namespace {

bool ReadSwitch(const std::string& name, const std::string& v) {
  const std::string u = basic::UCase(v);
  // An empty value counts as on, which is what makes a bare "--headless" work; a variable set to
  // nothing is on as well.
  if (u.empty() || u == "1" || u == "YES" || u == "TRUE" || u == "ON") return true;
  if (u == "0" || u == "NO" || u == "FALSE" || u == "OFF") return false;
  throw SettingsError(name + ": want 1 or 0, not \"" + v + "\"");
}

double ReadSeconds(const std::string& name, const std::string& v) {
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  // The end test refuses trailing text such as "10s". Writing !(d >= 0) also refuses NaN, and the
  // upper bound refuses infinity.
  if (v.empty() || !end || *end != '\0' || !(d >= 0) || d > 1e9)
    throw SettingsError(name + ": want a number of seconds, not \"" + v + "\"");
  return d;
}

Adapter ReadAdapter(const std::string& name, const std::string& v) {
  const std::string u = basic::UCase(v);
  if (u == "EGA" || u == "VGA") return Adapter::Ega;
  if (u == "CGA") return Adapter::Cga16;
  if (u == "MONO") return Adapter::Mono;
  throw SettingsError(name + ": want ega, cga or mono, not \"" + v + "\"");
}

// One setting by its option name (without "--"); false for an unknown one.
bool Apply(PlatformSettings& s, const std::string& key, const std::string& value, bool hasValue,
           const std::string& shown, bool& rootSet) {
  // For options whose empty value would mean nothing; shown carries the option or variable name as
  // the user wrote it.
  auto need = [&] {
    if (!hasValue || value.empty()) throw SettingsError(shown + ": wants a value (" + shown + "=...)");
  };
  if (key == "headless") {
    s.headless = ReadSwitch(shown, value);
  } else if (key == "window") {
    s.headless = !ReadSwitch(shown, value);
  } else if (key == "virtual-clock") {
    s.virtualClock = ReadSwitch(shown, value);
    // The clock switches exclude each other and the later one wins: QXTO_VIRTUAL_CLOCK=1 followed
    // by --real-clock gives the real clock. Switching one off leaves the other as it was.
    if (s.virtualClock) s.realClock = false;
  } else if (key == "real-clock") {
    s.realClock = ReadSwitch(shown, value);
    if (s.realClock) s.virtualClock = false;
  } else if (key == "start") {
    need();
    // Parsed only to report a bad text now; the constructor parses the stored text again.
    ParseStartTime(value);
    s.startTime = value;
  } else if (key == "adapter") {
    s.adapter = ReadAdapter(shown, value);
  } else if (key == "root") {
    need();
    s.driveRoot = value;
    rootSet = true;
  } else if (key == "dir") {
    need();
    s.programDir = value;
  } else if (key.size() == 4 && key.compare(0, 3, "com") == 0 && key[3] >= '1' && key[3] <= '4') {
    need();
    // "com3" gives index 3, matching the numbering of the ports.
    s.com[static_cast<size_t>(key[3] - '0')] = value;
  } else if (key == "printer") {
    // Empty is allowed here, so "--printer=" can cancel a printer named by QXTO_PRINTER.
    s.printer = value;
  } else if (key == "parallel") {
    s.parallel = value;
  } else if (key == "keys") {
    try {
      // A trial reading whose result is dropped; it lets the message name the option at fault.
      KeyScript::FromSetting(value);
    } catch (const ScriptError& e) {
      throw SettingsError(shown + ": " + e.what());
    }
    s.keyScript = value;
  } else if (key == "run-seconds") {
    s.runSeconds = ReadSeconds(shown, value);
  } else if (key == "dump-text") {
    need();
    s.dumpText = value;
  } else if (key == "dump-png") {
    need();
    s.dumpPng = value;
  } else if (key == "tones") {
    need();
    s.toneFile = value;
  } else if (key == "mouse") {
    s.mouse = ReadSwitch(shown, value);
  } else if (key == "no-mouse") {
    s.mouse = !ReadSwitch(shown, value);
  } else if (key == "dos-shell") {
    s.dosShell = ReadSwitch(shown, value);
  } else if (key == "help") {
    s.showHelp = true;
  } else {
    return false;
  }
  return true;
}

// The options that are also QXTO_* variables (QXTO_ + upper case, "-" as "_").
constexpr const char* kVariables[] = {
    "headless", "virtual-clock", "real-clock", "start", "adapter", "root", "dir", "com1", "com2", "com3", "com4",
    "printer", "parallel", "keys", "run-seconds", "dump-text", "dump-png", "tones", "mouse", "dos-shell",
};

}  // namespace

DateTime ParseStartTime(const std::string& text) {
  DateTime t;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double sec = 0;
  char sep = 0;
  // The count of fields read tells the forms apart: "2024-05-01" gives 3, "2024-05-01T12:30" gives
  // 6 and leaves the seconds at 0. "12:30" stops after 1 and goes to the time-only form, which
  // keeps the default date.
  int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%lf", &y, &mo, &d, &sep, &h, &mi, &sec);
  if (n >= 3 && (n == 3 || ((sep == 'T' || sep == ' ') && n >= 6))) {
    t.year = y;
    t.month = mo;
    t.day = d;
    if (n >= 6) {
      t.hour = h;
      t.minute = mi;
      t.second = n == 7 ? sec : 0;
    }
  } else if (std::sscanf(text.c_str(), "%d:%d:%lf", &h, &mi, &sec) >= 2) {
    t.hour = h;
    t.minute = mi;
    t.second = sec;
  } else {
    throw SettingsError("--start: want YYYY-MM-DD HH:MM:SS or HH:MM:SS, not \"" + text + "\"");
  }
  // Seconds may have a fraction, so 59.9 passes while 60 does not.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second >= 60 || t.year < 1980 || t.year > 2099)
    throw SettingsError("--start: no such moment: \"" + text + "\"");
  return t;
}

PlatformSettings ReadPlatformSettings(const std::vector<std::string>& args,
                                      const std::function<const char*(const char*)>& getenv,
                                      std::string& programCommandLine) {
  PlatformSettings s;
  bool rootSet = false;
  bool runSet = false;
  for (const char* opt : kVariables) {
    // "virtual-clock" becomes QXTO_VIRTUAL_CLOCK.
    std::string var = "QXTO_" + basic::UCase(opt);
    for (auto& c : var)
      if (c == '-') c = '_';
    const char* v = getenv ? getenv(var.c_str()) : nullptr;
    if (!v) continue;
    // The result can be ignored because Apply knows every name in kVariables; a new entry there
    // needs a branch in Apply too.
    Apply(s, opt, v, true, var, rootSet);
    // Noted separately because a runSeconds of 0 may be a request to run without end, not a
    // missing value.
    if (std::string(opt) == "run-seconds") runSet = true;
  }
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a.size() < 3 || a.compare(0, 2, "--") != 0) break;
    const auto eq = a.find('=');
    // For "--com1=pty", eq is 6, so the key is 4 characters from position 2. Only the first "="
    // splits, so a value may contain more of them.
    const std::string key = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const std::string value = eq == std::string::npos ? "" : a.substr(eq + 1);
    const std::string shown = "--" + key;
    if (!Apply(s, key, value, eq != std::string::npos, shown, rootSet))
      throw SettingsError("unknown option " + a + " (--help lists them)");
    if (key == "run-seconds") runSet = true;
  }
  programCommandLine.clear();
  for (; i < args.size(); ++i) {
    if (!programCommandLine.empty()) programCommandLine += ' ';
    programCommandLine += args[i];
  }
  // The configuration lies in the drive root: with only a program directory
  // given, it is the root as well.
  if (!rootSet) s.driveRoot = s.programDir;
  // Only an unset limit gets the default; an explicit 0 keeps a headless run going.
  if (s.headless && !runSet) s.runSeconds = kDefaultHeadlessSeconds;
  return s;
}

PlatformSettings ReadPlatformSettings(int argc, char** argv, std::string& programCommandLine) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ReadPlatformSettings(args, [](const char* n) { return std::getenv(n); }, programCommandLine);
}

// The names and defaults here are typed by hand, so a change in Apply, kVariables or
// kDefaultHeadlessSeconds must be repeated in this text.
std::string PlatformOptionsHelp() {
  return R"(Platform options (before the program's own command line; "--" ends them):
  --headless             no window: virtual clock, ends after --run-seconds (default 30)
  --window               a window even when QXTO_HEADLESS is set
  --virtual-clock        time moves only while the program waits (also with a window)
  --real-clock           the wall clock, also headless (a headless run with real devices)
  --start=YYYY-MM-DD HH:MM:SS   where the virtual clock starts (default 2000-01-01 00:00:00)
  --adapter=ega|cga|mono the display adapter to offer (default ega)
  --root=DIR             the drive root: "\NAME" files and \CFIG860.* (default: the program directory)
  --dir=DIR              the program directory: SYSTEM\, MAPS\, BAKS\ ... (default: the current one)
  --com1=MAPPING ... --com4=MAPPING   a serial port: /dev/ttyUSB0, tcp:HOST:PORT, pty, pty:LINK, none
  --printer=FILE|"|COMMAND"           LPT1 output (default: nowhere)
  --parallel=/dev/parportN|FILE       the LPT1 data register
  --keys=SCRIPT|@FILE    keys to type (see the README for escapes such as {Enter} and {wait 2})
  --run-seconds=N        end the run after N seconds of its clock (0: never)
  --dump-text=FILE       at the end, the text screen as rows of 80 characters ("-": standard output)
  --dump-png=FILE        at the end, the visible page as a PNG picture
  --tones=FILE           every tone of the speaker as a line "start frequency ticks"
  --no-mouse             no mouse driver
  --dos-shell            FILE-DOS starts the shell also in a headless run (always with a window)
  --help                 this text
Each option but --window, --no-mouse and --help may also be given as a variable
QXTO_<NAME> (QXTO_HEADLESS=1, QXTO_COM1=tcp:localhost:8001, QXTO_RUN_SECONDS=10 ...);
options win over variables.
)";
}

}  // namespace pc
