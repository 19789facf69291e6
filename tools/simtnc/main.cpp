// simtnc: a simulated TNC for trying and testing the station program
// without a radio. See README.md for the options.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "simline.h"
#include "tnc.h"

namespace {

// The defaults for --rate, --speed and --start are set in main, so a change there must be made
// here too.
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
    "  --channel DIR     share one channel with the other simtncs given DIR:\n"
    "                    what one sends, the others hear\n"
    "  --drop TEXT       do not hear the next frame from the channel holding TEXT\n"
    "                    (repeat it to drop more)\n"
    "  --drop-all TEXT   never hear frames from the channel holding TEXT\n"
    "  --exit-after S    end after S seconds\n"
    "  --exit-when-done  end 2 seconds after the replay's last line\n";

// The shared channel between simtnc processes: each one binds a datagram
// socket "simtnc-PID" in the channel's directory and sends every frame it
// transmits to all the others there. A socket whose owner is gone is
// removed by the first sender that finds it dead.
class ChannelSocket {
 public:
  // The file name holds the process id, so live peers in one directory do not collide. A file left
  // by a dead process with the same id would make bind fail, hence the unlink before it.
  bool Open(const std::string& dir) {
    dir_ = dir;
    ::mkdir(dir.c_str(), 0700);
    path_ = dir + "/simtnc-" + std::to_string(::getpid());
    sockaddr_un addr{};
    // sun_path must hold the terminating zero too: with its 108 bytes on Linux, a path of 107 fits
    // and one of 108 is refused.
    if (path_.size() >= sizeof addr.sun_path) {
      std::fprintf(stderr, "simtnc: channel path too long: %s\n", path_.c_str());
      return false;
    }
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
    ::unlink(path_.c_str());
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      std::perror("simtnc: channel");
      return false;
    }
    return true;
  }
  ~ChannelSocket() {
    if (fd_ >= 0) {
      ::close(fd_);
      ::unlink(path_.c_str());
    }
  }
  int Fd() const { return fd_; }

  void Send(const std::string& frame) {
    std::error_code ec;
    // The directory is read anew for each frame, so peers can come and go without registering. If
    // it cannot be opened, ec takes the error and nothing is sent.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
      const std::string peer = entry.path().string();
      if (peer == path_ || entry.path().filename().string().rfind("simtnc-", 0) != 0) continue;
      sockaddr_un addr{};
      if (peer.size() >= sizeof addr.sun_path) continue;
      addr.sun_family = AF_UNIX;
      std::memcpy(addr.sun_path, peer.c_str(), peer.size() + 1);
      // ECONNREFUSED means the file is there but no process is bound to it. Other failures, such
      // as a peer's full queue, lose the frame for that peer and leave its socket in place.
      if (::sendto(fd_, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 &&
          errno == ECONNREFUSED)
        ::unlink(peer.c_str());
    }
  }
  // The next frame another simtnc sent, false when none waits.
  bool Receive(std::string& frame) {
    char buf[2048];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return false;
    frame.assign(buf, static_cast<size_t>(n));
    return true;
  }

 private:
  std::string dir_, path_;
  int fd_ = -1;
};

}  // namespace

// Returns 2 for a bad command line, 1 when the replay, the log, the line or the channel cannot be
// opened, and 0 after a run.
int main(int argc, char** argv) {
  simtnc::Options opt;
  simline::Mode mode = simline::Mode::Pty;
  std::string where, logPath, replayPath, channelDir;
  double rate = 1, speed = 1, startDelay = 1, exitAfter = 0;
  bool loop = false, exitWhenDone = false;
  simline::Args args("simtnc", kUsage, argc, argv);
  while (args.Next()) {
    const std::string& a = args.Option();
    if (args.LineOption(mode, where)) continue;
    if (a == "--model") {
      const std::string model = args.Value();
      if (!simtnc::ParseModel(model, opt.model)) {
        std::fprintf(stderr, "simtnc: unknown model %s\n", model.c_str());
        return 2;
      }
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
    } else if (a == "--channel") {
      channelDir = args.Value();
    } else if (a == "--drop") {
      opt.drop.push_back({args.Value(), 1});
    } else if (a == "--drop-all") {
      opt.drop.push_back({args.Value(), 0});
    } else {
      args.EndOption(exitAfter, exitWhenDone);
    }
  }

  std::vector<simtnc::ReplayLine> replay;
  if (!replayPath.empty()) {
    std::string error;
    // The replay is read before the line is opened, so a bad file ends the run before any name is
    // printed.
    if (!simtnc::LoadReplay(replayPath, rate, replay, error)) {
      std::fprintf(stderr, "simtnc: %s\n", error.c_str());
      return 1;
    }
  }
  simline::Line line;
  if (!logPath.empty() && !line.LogReceived(logPath)) return 1;
  // Comes before Open makes the link: a signal then ends the loop and the destructors remove link
  // and socket, where the default action would leave them behind.
  simline::CatchStopSignals();
  if (!line.Open("simtnc", mode, where)) return 1;

  simtnc::Tnc tnc(opt);
  ChannelSocket channel;
  if (!channelDir.empty()) {
    if (!channel.Open(channelDir)) return 1;
    // The lambda holds channel by reference, so channel must outlive the last use of tnc.
    tnc.toChannel = [&channel](const std::string& frame) { channel.Send(frame); };
    std::printf("simtnc: channel %s\n", channelDir.c_str());
    std::fflush(stdout);
  }
  simline::Ending ending(exitAfter);
  double attachedAt = -1;  // when the program came; the replay runs from then
  // Kept when the program leaves, so the replay goes on with the next unsent line for whoever
  // comes afterwards.
  size_t next = 0;
  double lastLineAt = 0;

  for (;;) {
    const double now = simline::Now();
    if (ending.Reached(now)) break;

    // Who is there.
    const bool present = line.Present();
    if (line.Gone()) break;
    if (present && attachedAt < 0) {
      attachedAt = now;
      // With startDelay 1, speed 2 and a first delay of 4, a program that came at 10 gets the
      // first line at 10 + 1 + 4 / 2 = 13.
      lastLineAt = now + startDelay;
    }
    if (!present && attachedAt >= 0 && mode == simline::Mode::Pty) attachedAt = -1;  // gone; replay waits for a new peer

    // Frames from the other stations on the channel, heard once the program
    // looks (held while nobody is attached).
    for (std::string frame; channel.Fd() >= 0 && channel.Receive(frame);) tnc.FromChannel(frame);

    std::string out;
    if (present) {
      std::string in;
      if (!line.Read(in)) {
        // Reached only when a TCP client has left. The next one gets the start delay again.
        attachedAt = -1;
        continue;
      }
      if (!in.empty()) out += tnc.Receive(in, now);
      out += tnc.Poll(now);
      // The cap of 64 lines a turn matters with --loop and zero delays, when the time test would
      // hold forever and the output would never be written.
      for (int burst = 0; burst < 64 && attachedAt >= 0 && next < replay.size() &&
                          now >= lastLineAt + replay[next].delay / speed;
           ++burst) {
        // Steps from due time to due time, so small lateness does not add up: a line due at 13 but
        // sent at 13.004 still leaves one with delay 1 at speed 1 due at 14.
        lastLineAt += replay[next].delay / speed;
        // For a line due at 13 when now is 20, counting goes on from 20.
        if (lastLineAt < now - 1) lastLineAt = now;  // do not race to catch up after a stall
        out += tnc.Heard(replay[next].line);
        ++next;
        // Without a replay this is never reached, so --exit-when-done has no effect then, and
        // --loop takes precedence over it.
        if (next == replay.size()) {
          if (loop) {
            next = 0;
          } else if (exitWhenDone) {
            ending.WorkDone(now);
          }
        }
      }
      // Write has already dropped the client, so the next one is treated as new. On a pty or tty
      // the failed output is not sent again and the replay goes on.
      if (!out.empty() && !line.Write(out) && mode == simline::Mode::Tcp) attachedAt = -1;
    }
    line.Wait(5);
  }

  return 0;
}
