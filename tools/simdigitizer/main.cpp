// simdigitizer: a simulated digitizer tablet for trying and testing the map
// editor GRIDLY without one. See README.md for the options and the script.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tablet.h"

namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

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

// The record text for the log line: control bytes shown as \r, \n, \xNN.
std::string Shown(const std::string& bytes) {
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
  std::string mode = "pty", where, logPath, scriptPath;
  double startDelay = 0, exitAfter = 0;
  bool exitWhenDone = false, verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "simdigitizer: %s needs a value\n%s", name, kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&](const char* name) {
      const std::string v = value(name);
      char* end = nullptr;
      const double d = std::strtod(v.c_str(), &end);
      if (!end || *end || d < 0) {
        std::fprintf(stderr, "simdigitizer: %s: not a number: %s\n", name, v.c_str());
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
    } else if (a == "--script") {
      scriptPath = value("--script");
    } else if (a == "--digits") {
      format.digits = static_cast<int>(number("--digits"));
      if (format.digits < 4 || format.digits > 5) {
        std::fprintf(stderr, "simdigitizer: --digits takes 4 or 5\n");
        return 2;
      }
    } else if (a == "--prefix") {
      format.buttonPrefix = value("--prefix");
    } else if (a == "--crlf") {
      format.crlf = true;
    } else if (a == "--start") {
      startDelay = number("--start");
    } else if (a == "--log") {
      logPath = value("--log");
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--exit-after") {
      exitAfter = number("--exit-after");
    } else if (a == "--exit-when-done") {
      exitWhenDone = true;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "simdigitizer: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (scriptPath.empty()) {
    std::fprintf(stderr, "simdigitizer: --script FILE is needed\n%s", kUsage);
    return 2;
  }
  std::vector<simdigitizer::Event> events;
  std::string error;
  if (!simdigitizer::LoadScript(scriptPath, events, error)) {
    std::fprintf(stderr, "simdigitizer: %s\n", error.c_str());
    return 1;
  }
  FILE* log = nullptr;
  if (!logPath.empty() && !(log = std::fopen(logPath.c_str(), "wb"))) {
    std::fprintf(stderr, "simdigitizer: cannot write %s\n", logPath.c_str());
    return 1;
  }

  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGINT, OnSignal);
  ::signal(SIGTERM, OnSignal);
  ::signal(SIGHUP, OnSignal);

  int listenFd = -1, fd = -1;  // fd: the line to the program
  std::string slave, link;
  if (mode == "pty") {
    fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || !::ptsname(fd)) {
      std::perror("simdigitizer: pseudo-terminal");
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
        std::fprintf(stderr, "simdigitizer: %s exists and is not a link; not replaced\n", where.c_str());
        return 1;
      }
      if (::symlink(slave.c_str(), where.c_str()) != 0) {
        std::perror("simdigitizer: link");
        return 1;
      }
      link = where;
    }
    std::printf("simdigitizer: pty %s\n", slave.c_str());
    if (!link.empty()) std::printf("simdigitizer: link %s\n", link.c_str());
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
      std::perror("simdigitizer: listen");
      return 1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("simdigitizer: tcp 127.0.0.1:%d\n", ntohs(addr.sin_port));
  } else {
    fd = ::open(where.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
      std::perror("simdigitizer: attach");
      return 1;
    }
    MakeRaw(fd);
    std::printf("simdigitizer: attached %s\n", where.c_str());
  }
  std::fflush(stdout);

  simdigitizer::Tablet tablet(std::move(events), format);
  const double began = Now();
  double attachedAt = -1;  // when the program came; the script's time runs from then
  double doneAt = -1;
  char buf[4096];

  while (!gStop) {
    const double now = Now();
    if (exitAfter > 0 && now - began >= exitAfter) break;
    if (doneAt >= 0 && now - doneAt >= 2) break;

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
      if (mode == "attach" && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) break;
    }
    // The script runs once, from the first time the program is there.
    if (present && attachedAt < 0) attachedAt = now + startDelay;

    if (present) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0 && log) {
          std::fwrite(buf, 1, static_cast<size_t>(n), log);
          std::fflush(log);
        } else if (mode == "tcp" && (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))) {
          ::close(fd);
          fd = -1;
          continue;
        }
      }
      if (attachedAt >= 0 && now >= attachedAt) {
        const std::string out = tablet.Poll(now - attachedAt);
        if (!out.empty()) {
          if (verbose) {
            std::printf("simdigitizer: %.2f sent %s\n", now - attachedAt, Shown(out).c_str());
            std::fflush(stdout);
          }
          if (!WriteAll(fd, out) && mode == "tcp") {
            ::close(fd);
            fd = -1;
          }
        }
        if (tablet.Done() && exitWhenDone && doneAt < 0) doneAt = now;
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
