// simdigitizer: a simulated digitizer tablet for trying and testing the map
// editor GRIDLY without one. See README.md for the options and the script.
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simline.h"
#include "tablet.h"

namespace {

// Also handed to simline::Args below, and printed by main itself when no script is named.
const char kUsage[] =
    "usage: simdigitizer [--pty[=LINK] | --tcp PORT | --attach PATH] --script FILE [options]\n"
    "  --pty[=LINK]      listen on a new pseudo-terminal (the default); print its\n"
    "                    name and link LINK to it\n"
    "  --pty-link LINK   the same as --pty=LINK\n"
    "  --tcp PORT        listen on 127.0.0.1:PORT (0 picks a free port; printed)\n"
    "  --attach PATH     talk over an existing tty (e.g. the program's pty:LINK)\n"
    "  --script FILE     the presses to send (see README.md)\n"
    "  --digits N        digits of each count, 4 or 5 (default 5)\n"
    "  --prefix TEXT     text in front of the button digit (\"AP\" gives APn)\n"
    "  --crlf            end records with CR LF (default CR)\n"
    "  --start SECONDS   wait after the program attaches before the script's time 0\n"
    "  --log FILE        write every byte received from the program to FILE\n"
    "  --verbose         print each record as it goes\n"
    "  --exit-after S    end after S seconds\n"
    "  --exit-when-done  end 2 seconds after the script's last event\n";

// The record text for the log line: control bytes shown as \r, \n, \xNN.
std::string Shown(const std::string& bytes) {
  // The bytes are walked as unsigned char: a plain char may be negative from 0x80 up, and %02X
  // would then print it as eight digits. The byte 0x02 comes out as \x02, four characters and the
  // terminator, which fits buf.
  std::string s;
  char buf[8];
  for (unsigned char c : bytes) {
    if (c == '\r') s += "\\r";
    else if (c == '\n') s += "\\n";
    else if (c < 32 || c > 126) {
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  simdigitizer::Format format;
  simline::Mode mode = simline::Mode::Pty;
  std::string where, logPath, scriptPath;
  double startDelay = 0, exitAfter = 0;
  bool exitWhenDone = false, verbose = false;
  simline::Args args("simdigitizer", kUsage, argc, argv);
  while (args.Next()) {
    const std::string& a = args.Option();
    // Options that choose the link are tried first; only what LineOption does not take reaches the
    // chain below.
    if (args.LineOption(mode, where)) continue;
    if (a == "--script") {
      scriptPath = args.Value();
    } else if (a == "--digits") {
      // The fraction is cut off before the range check, so 4.9 counts as 4.
      format.digits = static_cast<int>(args.Number());
      if (format.digits < 4 || format.digits > 5) {
        std::fprintf(stderr, "simdigitizer: --digits takes 4 or 5\n");
        return 2;
      }
    } else if (a == "--prefix") {
      format.buttonPrefix = args.Value();
    } else if (a == "--crlf") {
      format.crlf = true;
    } else if (a == "--start") {
      startDelay = args.Number();
    } else if (a == "--log") {
      logPath = args.Value();
    } else if (a == "--verbose") {
      verbose = true;
    } else {
      args.EndOption(exitAfter, exitWhenDone);
    }
  }
  // Wrong usage ends with 2; a script, log or link that fails ends with 1.
  if (scriptPath.empty()) {
    std::fprintf(stderr, "simdigitizer: --script FILE is needed\n%s", kUsage);
    return 2;
  }
  std::vector<simdigitizer::Event> events;
  std::string error;
  // The script is read in full before the link is opened, so a bad line in it ends the run before
  // any program can attach.
  if (!simdigitizer::LoadScript(scriptPath, events, error)) {
    std::fprintf(stderr, "simdigitizer: %s\n", error.c_str());
    return 1;
  }
  simline::Line line;
  // The log is set up before Open, so that it is in place before the first byte can arrive.
  if (!logPath.empty() && !line.LogReceived(logPath)) return 1;
  simline::CatchStopSignals();
  if (!line.Open("simdigitizer", mode, where)) return 1;

  // The events are moved into the tablet; the local vector must not be used after this.
  simdigitizer::Tablet tablet(std::move(events), format);
  simline::Ending ending(exitAfter);
  // Below 0 means the program has not been there yet. Once set it is not reset, so a program that
  // leaves and returns does not restart the script.
  double attachedAt = -1;  // when the program came; the script's time runs from then

  for (;;) {
    const double now = simline::Now();
    if (ending.Reached(now)) break;

    const bool present = line.Present();
    if (line.Gone()) break;
    // The script runs once, from the first time the program is there.
    if (present && attachedAt < 0) attachedAt = now + startDelay;

    if (present) {
      std::string in;
      line.Read(in);  // the tablet takes no commands; the log keeps what came
      // The start delay is already part of attachedAt. Attached at 100 with --start 3, script time
      // 0 falls at 103, and an event "at 2" goes out at 105. Script time runs on while the program
      // is away, so events that fell due meanwhile go out together on its return.
      if (attachedAt >= 0 && now >= attachedAt) {
        const std::string out = tablet.Poll(now - attachedAt);
        if (!out.empty()) {
          if (verbose) {
            std::printf("simdigitizer: %.2f sent %s\n", now - attachedAt, Shown(out).c_str());
            // Flushed so that the line shows at once even when stdout is a pipe or a file.
            std::fflush(stdout);
          }
          line.Write(out);
        }
        // Reached on every pass after the last event, not just once. A script with no events is
        // done from its time 0.
        if (tablet.Done() && exitWhenDone) ending.WorkDone(now);
      }
    }
    // An event that falls due during this wait goes out on the next pass.
    line.Wait(5);
  }

  return 0;
}
