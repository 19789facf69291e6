// simtnc: a simulated TNC for trying and testing the station program
// without a radio. See README.md for the options.
#include <cstdio>
#include <string>
#include <vector>

#include "link.h"
#include "tnc.h"

namespace {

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
  std::string logPath, replayPath;
  double rate = 1, speed = 1, startDelay = 1, exitAfter = 0;
  bool loop = false, exitWhenDone = false;
  simlink::CommandLine args(argc, argv, "simtnc", kUsage);
  for (std::string a; args.Next(a);) {
    if (a == "--model") {
      const std::string name = args.Value();
      if (!simtnc::ParseModel(name, opt.model)) args.Fail("unknown model " + name, 2);
    } else if (a == "--mycall") {
      opt.mycall = args.Value();
    } else if (a == "--log") {
      logPath = args.Value();
    } else if (a == "--replay") {
      replayPath = args.Value();
    } else if (a == "--rate") {
      rate = args.Number();
    } else if (a == "--speed") {
      speed = args.Number();
      if (speed <= 0) speed = 1;
    } else if (a == "--start") {
      startDelay = args.Number();
    } else if (a == "--loop") {
      loop = true;
    } else if (a == "--ack") {
      opt.ack = true;
    } else if (a == "--ack-delay") {
      opt.ackDelay = args.Number();
    } else if (a == "--digi") {
      opt.digi = args.Value();
    } else if (a == "--port-tag") {
      opt.portTag = static_cast<int>(args.Number());
    } else if (a == "--exit-after") {
      exitAfter = args.Number();
    } else if (a == "--exit-when-done") {
      exitWhenDone = true;
    } else {
      args.Unknown(a);
    }
  }

  std::vector<simtnc::ReplayLine> replay;
  if (!replayPath.empty()) {
    std::string error;
    if (!simtnc::LoadReplay(replayPath, rate, replay, error)) args.Fail(error, 1);
  }
  FILE* log = args.OpenLog(logPath);
  simlink::CatchStopSignals();
  simlink::Link port;
  args.Open(port);

  simtnc::Tnc tnc(opt);
  const double began = Now();
  double attachedAt = -1;  // when the program came; the replay runs from then
  size_t next = 0;
  double lastLineAt = 0;
  double doneAt = -1;

  while (!simlink::StopRequested()) {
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
    if (!present && attachedAt >= 0 && args.mode != simlink::Mode::Attach) attachedAt = -1;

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
