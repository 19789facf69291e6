/*
 * Reads the command-line options for a link and then runs a simulated device over it. Serve works
 * in rounds: it checks that the program is there, hands its bytes to the device, adds what the
 * device says on its own, sets DTR, writes and waits. Device time starts when the program attaches
 * and starts again after a loss.
 */
#include "serve.h"

#include <cstdio>
#include <cstdlib>

#include "simline.h"

namespace simdevice {

const char kLinkUsage[] =
    "  --pty[=LINK]      listen on a new pseudo-terminal (the default); print its\n"
    "                    name and link LINK to it\n"
    "  --pty-link LINK   the same as --pty=LINK\n"
    "  --tcp PORT        listen on 127.0.0.1:PORT (0 picks a free port; printed)\n"
    "  --attach PATH     talk over an existing tty (a real serial port, or the\n"
    "                    program's pty:LINK)\n"
    "  --log FILE        write every byte received to FILE\n"
    "  --speed FACTOR    run the scripted weather or bearings this many times faster\n"
    "  --exit-after S    end after S seconds\n";

// Moves i past a value it takes. On false, i and o are unchanged, so the caller can try the
// argument as its own. A missing or bad value ends the process with status 2.
bool TakeLinkOption(const char* name, int argc, char** argv, int& i, LinkOptions& o) {
  const std::string a = argv[i];
  auto value = [&]() -> std::string {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s: %s needs a value\n", name, a.c_str());
      std::exit(2);
    }
    return argv[++i];
  };
  auto number = [&]() {
    const std::string v = value();
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (!end || *end || d < 0) {
      std::fprintf(stderr, "%s: %s: not a number: %s\n", name, a.c_str(), v.c_str());
      std::exit(2);
    }
    return d;
  };
  if (a == "--pty") {
    o.mode = "pty";
  } else if (a.rfind("--pty=", 0) == 0) {
    o.mode = "pty";
    o.where = a.substr(6);
  } else if (a == "--pty-link") {
    o.mode = "pty";
    o.where = value();
  } else if (a == "--tcp") {
    o.mode = "tcp";
    o.where = value();
  } else if (a == "--attach") {
    o.mode = "attach";
    o.where = value();
  } else if (a == "--log") {
    o.logPath = value();
  } else if (a == "--speed") {
    o.speed = number();
    // A factor of 0 would hold device time at 0 for good, so it becomes 1.
    if (o.speed <= 0) o.speed = 1;
  } else if (a == "--exit-after") {
    o.exitAfter = number();
  } else {
    return false;
  }
  return true;
}

int Serve(const char* name, const LinkOptions& o, Device& device) {
  const simline::Mode mode =
      o.mode == "tcp" ? simline::Mode::Tcp : o.mode == "attach" ? simline::Mode::Attach : simline::Mode::Pty;
  simline::CatchStopSignals();
  simline::Line line;
  if (!line.Open(name, mode, o.where)) return 1;
  if (!o.logPath.empty() && !line.LogReceived(o.logPath)) return 1;
  const simline::Ending ending(o.exitAfter);
  double attachedAt = -1;  // the device's script runs from when the program came
  int dtr = -1;            // the DTR last set (-1 not yet)
  bool dtrWarned = false;
  // The clock is read once a round, so Receive, Poll and Dtr all get the same time.
  for (double wall = simline::Now(); !ending.Reached(wall); wall = simline::Now()) {
    const bool present = line.Present();
    if (line.Gone()) break;
    if (!present) {
      attachedAt = -1;  // a new program starts the script again
      line.Wait(5);
      continue;
    }
    if (attachedAt < 0) attachedAt = wall;
    // With a speed of 10, 3 seconds after attaching are 30 for the device. The ending is tested
    // against the unscaled clock.
    const double now = (wall - attachedAt) * o.speed;
    std::string in;
    if (!line.Read(in)) {
      attachedAt = -1;
      continue;
    }
    // The direct answer goes ahead of what the device sends unasked. Poll runs even when nothing
    // came in.
    std::string out = in.empty() ? std::string() : device.Receive(in, now);
    out += device.Poll(now);
    const int want = device.Dtr(now) ? 1 : 0;
    if (want != dtr) {
      if (!line.SetDtr(want == 1) && !dtrWarned && want == 0) {
        std::fprintf(stderr, "%s: this link has no DTR line; DSR cannot be signalled over it\n", name);
        dtrWarned = true;
      }
      // Recorded even when setting failed, so a link without the line is not tried again until the
      // wanted state changes.
      dtr = want;
    }
    // A failed write counts as the program leaving, so device time starts from 0 in the next round
    // that finds it present.
    if (!out.empty() && !line.Write(out)) attachedAt = -1;
    line.Wait(5);
  }
  return 0;
}

}  // namespace simdevice
