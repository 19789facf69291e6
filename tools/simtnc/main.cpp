// simtnc: a simulated TNC for trying and testing the station program
// without a radio. See README.md for the options.
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "link.h"
#include "tnc.h"

namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

const char kUsage[] =
    "usage: simtnc [--pty[=LINK] | --tcp PORT | --attach PATH] [options]\n"
    "  --pty[=LINK]      listen on a new pseudo-terminal (the default); print its\n"
    "                    name and link LINK to it\n"
    "  --pty-link LINK   the same as --pty=LINK\n"
    "  --tcp PORT        listen on 127.0.0.1:PORT (0 picks a free port; printed)\n"
    "  --attach PATH     talk over an existing tty (e.g. the program's pty:LINK)\n"
    "  --model NAME      monitor form: TAPR (default), AEA, KAN, PACC, PICO, THD7, D700\n"
    "  --mycall CALL     MYCALL until the program sets one (default NOCALL)\n"
    "  --log FILE        write every byte received to FILE\n"
    "  --replay FILE     send the monitored lines of FILE (TAPR form)\n"
    "  --rate SECONDS    pause between replayed lines without #delay (default 1)\n"
    "  --speed FACTOR    replay this many times faster (default 1)\n"
    "  --start SECONDS   wait after the program attaches before replaying (default 1)\n"
    "  --loop            replay the file again and again\n"
    "  --ack             acknowledge numbered messages as their addressee\n"
    "  --ack-delay S     seconds before the acknowledgement (default 1.5)\n"
    "  --digi CALL       also echo each own packet as digipeated by CALL\n"
    "  --port-tag N      prefix lines with \"pN \" like a dual-port TNC\n"
    "  --exit-after S    end after S seconds\n"
    "  --exit-when-done  end 2 seconds after the replay's last line\n";

using simlink::Now;

}  // namespace

int main(int argc, char** argv) {
  simtnc::Options opt;
  std::string mode = "pty", where, logPath, replayPath;
  double rate = 1, speed = 1, startDelay = 1, exitAfter = 0;
  bool loop = false, exitWhenDone = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "simtnc: %s needs a value\n%s", name, kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&](const char* name) {
      const std::string v = value(name);
      char* end = nullptr;
      const double d = std::strtod(v.c_str(), &end);
      if (!end || *end || d < 0) {
        std::fprintf(stderr, "simtnc: %s: not a number: %s\n", name, v.c_str());
        std::exit(2);
      }
      return d;
    };
    if (a == "--pty") {
      mode = "pty";
    } else if (a.rfind("--pty=", 0) == 0) {
      mode = "pty";
      where = a.substr(6);
    } else if (a == "--pty-link") {
      mode = "pty";
      where = value("--pty-link");
    } else if (a == "--tcp") {
      mode = "tcp";
      where = value("--tcp");
    } else if (a == "--attach") {
      mode = "attach";
      where = value("--attach");
    } else if (a == "--model") {
      if (!simtnc::ParseModel(value("--model"), opt.model)) {
        std::fprintf(stderr, "simtnc: unknown model %s\n", argv[i]);
        return 2;
      }
    } else if (a == "--mycall") {
      opt.mycall = value("--mycall");
    } else if (a == "--log") {
      logPath = value("--log");
    } else if (a == "--replay") {
      replayPath = value("--replay");
    } else if (a == "--rate") {
      rate = number("--rate");
    } else if (a == "--speed") {
      speed = number("--speed");
      if (speed <= 0) speed = 1;
    } else if (a == "--start") {
      startDelay = number("--start");
    } else if (a == "--loop") {
      loop = true;
    } else if (a == "--ack") {
      opt.ack = true;
    } else if (a == "--ack-delay") {
      opt.ackDelay = number("--ack-delay");
    } else if (a == "--digi") {
      opt.digi = value("--digi");
    } else if (a == "--port-tag") {
      opt.portTag = static_cast<int>(number("--port-tag"));
    } else if (a == "--exit-after") {
      exitAfter = number("--exit-after");
    } else if (a == "--exit-when-done") {
      exitWhenDone = true;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "simtnc: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }

  std::vector<simtnc::ReplayLine> replay;
  if (!replayPath.empty()) {
    std::string error;
    if (!simtnc::LoadReplay(replayPath, rate, replay, error)) {
      std::fprintf(stderr, "simtnc: %s\n", error.c_str());
      return 1;
    }
  }
  FILE* log = nullptr;
  if (!logPath.empty() && !(log = std::fopen(logPath.c_str(), "wb"))) {
    std::fprintf(stderr, "simtnc: cannot write %s\n", logPath.c_str());
    return 1;
  }

  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGINT, OnSignal);
  ::signal(SIGTERM, OnSignal);
  ::signal(SIGHUP, OnSignal);

  simlink::Link port;
  std::string error;
  const simlink::Mode linkMode =
      mode == "tcp" ? simlink::Mode::Tcp : mode == "attach" ? simlink::Mode::Attach : simlink::Mode::Pty;
  if (!port.Open(linkMode, where, error)) {
    std::fprintf(stderr, "simtnc: %s\n", error.c_str());
    return 1;
  }
  std::fputs(port.Describe("simtnc").c_str(), stdout);
  std::fflush(stdout);

  simtnc::Tnc tnc(opt);
  const double began = Now();
  double attachedAt = -1;  // when the program came; the replay runs from then
  size_t next = 0;
  double lastLineAt = 0;
  double doneAt = -1;

  while (!gStop) {
    const double now = Now();
    if (exitAfter > 0 && now - began >= exitAfter) break;
    if (doneAt >= 0 && now - doneAt >= 2) break;

    // Who is there.
    const bool present = port.Present();
    if (port.Gone()) break;  // the far end of an attached tty is gone
    if (present && attachedAt < 0) {
      attachedAt = now;
      lastLineAt = now + startDelay;
    }
    // Gone; the replay waits for a new peer.
    if (!present && attachedAt >= 0 && mode != "attach") attachedAt = -1;

    std::string out;
    if (present) {
      const std::string in = port.Read();
      if (!in.empty()) {
        if (log) {
          std::fwrite(in.data(), 1, in.size(), log);
          std::fflush(log);
        }
        out += tnc.Receive(in, now);
      }
      out += tnc.Poll(now);
      for (int burst = 0; burst < 64 && attachedAt >= 0 && next < replay.size() &&
                          now >= lastLineAt + replay[next].delay / speed;
           ++burst) {
        lastLineAt += replay[next].delay / speed;
        if (lastLineAt < now - 1) lastLineAt = now;  // do not race to catch up after a stall
        out += tnc.Heard(replay[next].line);
        ++next;
        if (next == replay.size()) {
          if (loop) {
            next = 0;
          } else if (exitWhenDone) {
            doneAt = now;
          }
        }
      }
      if (!out.empty() && !port.Write(out)) attachedAt = -1;
    }
    port.Wait(5);
  }

  if (log) std::fclose(log);
  return 0;
}
