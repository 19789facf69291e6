// simtnc: a simulated TNC for trying and testing the station program
// without a radio. See README.md for the options.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
    "  --channel DIR     share one channel with the other simtncs given DIR:\n"
    "                    what one sends, the others hear\n"
    "  --drop TEXT       do not hear the next frame from the channel holding TEXT\n"
    "                    (repeat it to drop more)\n"
    "  --drop-all TEXT   never hear frames from the channel holding TEXT\n"
    "  --exit-after S    end after S seconds\n"
    "  --exit-when-done  end 2 seconds after the replay's last line\n";

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MakeRaw(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
  }
}

// The shared channel between simtnc processes: each one binds a datagram
// socket "simtnc-PID" in the channel's directory and sends every frame it
// transmits to all the others there. A socket whose owner is gone is
// removed by the first sender that finds it dead.
class ChannelSocket {
 public:
  bool Open(const std::string& dir) {
    dir_ = dir;
    ::mkdir(dir.c_str(), 0700);
    path_ = dir + "/simtnc-" + std::to_string(::getpid());
    sockaddr_un addr{};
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
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
      const std::string peer = entry.path().string();
      if (peer == path_ || entry.path().filename().string().rfind("simtnc-", 0) != 0) continue;
      sockaddr_un addr{};
      if (peer.size() >= sizeof addr.sun_path) continue;
      addr.sun_family = AF_UNIX;
      std::memcpy(addr.sun_path, peer.c_str(), peer.size() + 1);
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

bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  const double deadline = Now() + 2;
  while (done < s.size()) {
    const ssize_t w = ::write(fd, s.data() + done, s.size() - done);
    if (w > 0) {
      done += static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && (errno == EAGAIN || errno == EINTR) && Now() < deadline) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 20);
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  simtnc::Options opt;
  std::string mode = "pty", where, logPath, replayPath, channelDir;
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
    } else if (a == "--channel") {
      channelDir = value("--channel");
    } else if (a == "--drop") {
      opt.drop.push_back({value("--drop"), 1});
    } else if (a == "--drop-all") {
      opt.drop.push_back({value("--drop-all"), 0});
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

  int listenFd = -1, fd = -1;  // fd: the link to the program
  std::string slave, link;
  if (mode == "pty") {
    fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || !::ptsname(fd)) {
      std::perror("simtnc: pseudo-terminal");
      return 1;
    }
    slave = ::ptsname(fd);
    MakeRaw(fd);
    // Open and drop the slave once so the master shows a hang-up until the
    // program attaches.
    const int s = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    if (s >= 0) {
      MakeRaw(s);
      ::close(s);
    }
    if (!where.empty()) {
      struct stat st{};
      if (::lstat(where.c_str(), &st) == 0 && (!S_ISLNK(st.st_mode) || ::unlink(where.c_str()) != 0)) {
        std::fprintf(stderr, "simtnc: %s exists and is not a link; not replaced\n", where.c_str());
        return 1;
      }
      if (::symlink(slave.c_str(), where.c_str()) != 0) {
        std::perror("simtnc: link");
        return 1;
      }
      link = where;
    }
    std::printf("simtnc: pty %s\n", slave.c_str());
    if (!link.empty()) std::printf("simtnc: link %s\n", link.c_str());
  } else if (mode == "tcp") {
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
    addr.sin_port = htons(static_cast<uint16_t>(std::atoi(where.c_str())));
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd, 1) != 0) {
      std::perror("simtnc: listen");
      return 1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("simtnc: tcp 127.0.0.1:%d\n", ntohs(addr.sin_port));
  } else {
    fd = ::open(where.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
      std::perror("simtnc: attach");
      return 1;
    }
    MakeRaw(fd);
    std::printf("simtnc: attached %s\n", where.c_str());
  }
  std::fflush(stdout);

  simtnc::Tnc tnc(opt);
  ChannelSocket channel;
  if (!channelDir.empty()) {
    if (!channel.Open(channelDir)) return 1;
    tnc.toChannel = [&channel](const std::string& frame) { channel.Send(frame); };
    std::printf("simtnc: channel %s\n", channelDir.c_str());
    std::fflush(stdout);
  }
  const double began = Now();
  double attachedAt = -1;  // when the program came; the replay runs from then
  size_t next = 0;
  double lastLineAt = 0;
  double doneAt = -1;
  char buf[4096];

  while (!gStop) {
    const double now = Now();
    if (exitAfter > 0 && now - began >= exitAfter) break;
    if (doneAt >= 0 && now - doneAt >= 2) break;

    // Who is there.
    bool present = false;
    if (mode == "tcp") {
      if (fd < 0) {
        const int c = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK);
        if (c >= 0) fd = c;
      }
      present = fd >= 0;
    } else {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 0);
      present = !(p.revents & POLLHUP);
      if (mode == "attach" && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) break;  // the far end is gone
    }
    if (present && attachedAt < 0) {
      attachedAt = now;
      lastLineAt = now + startDelay;
    }
    if (!present && attachedAt >= 0 && mode == "pty") attachedAt = -1;  // gone; replay waits for a new peer

    // Frames from the other stations on the channel, heard once the program
    // looks (held while nobody is attached).
    for (std::string frame; channel.Fd() >= 0 && channel.Receive(frame);) tnc.FromChannel(frame);

    std::string out;
    if (present) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
          if (log) {
            std::fwrite(buf, 1, static_cast<size_t>(n), log);
            std::fflush(log);
          }
          out += tnc.Receive(std::string_view(buf, static_cast<size_t>(n)), now);
        } else if (mode == "tcp" && (n == 0 || (errno != EAGAIN && errno != EINTR))) {
          ::close(fd);
          fd = -1;
          attachedAt = -1;
          continue;
        }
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
      if (!out.empty() && !WriteAll(fd, out) && mode == "tcp") {
        ::close(fd);
        fd = -1;
        attachedAt = -1;
      }
    }
    pollfd p{present ? fd : (listenFd >= 0 ? listenFd : fd), POLLIN, 0};
    ::poll(&p, 1, 5);
    if (!present && mode == "pty") ::usleep(5000);  // a hung-up master polls ready at once
  }

  if (log) std::fclose(log);
  if (!link.empty()) {
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == slave) ::unlink(link.c_str());
  }
  if (fd >= 0) ::close(fd);
  if (listenFd >= 0) ::close(listenFd);
  return 0;
}
