#include "serve.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace simdevice {

namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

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

// DTR of a tty; false when the link has no modem lines.
bool SetDtr(int fd, bool on) {
  int bits = TIOCM_DTR;
  return ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

}  // namespace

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
    if (o.speed <= 0) o.speed = 1;
  } else if (a == "--exit-after") {
    o.exitAfter = number();
  } else {
    return false;
  }
  return true;
}

int Serve(const char* name, const LinkOptions& o, Device& device) {
  FILE* log = nullptr;
  if (!o.logPath.empty() && !(log = std::fopen(o.logPath.c_str(), "wb"))) {
    std::fprintf(stderr, "%s: cannot write %s\n", name, o.logPath.c_str());
    return 1;
  }
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGINT, OnSignal);
  ::signal(SIGTERM, OnSignal);
  ::signal(SIGHUP, OnSignal);

  int listenFd = -1, fd = -1;
  std::string slave, link;
  if (o.mode == "pty") {
    fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || !::ptsname(fd)) {
      std::fprintf(stderr, "%s: pseudo-terminal: %s\n", name, std::strerror(errno));
      return 1;
    }
    slave = ::ptsname(fd);
    MakeRaw(fd);
    // Open and drop the slave once so the master shows a hang-up until the
    // program attaches.
    if (const int s = ::open(slave.c_str(), O_RDWR | O_NOCTTY); s >= 0) {
      MakeRaw(s);
      ::close(s);
    }
    if (!o.where.empty()) {
      struct stat st{};
      if (::lstat(o.where.c_str(), &st) == 0 && (!S_ISLNK(st.st_mode) || ::unlink(o.where.c_str()) != 0)) {
        std::fprintf(stderr, "%s: %s exists and is not a link; not replaced\n", name, o.where.c_str());
        return 1;
      }
      if (::symlink(slave.c_str(), o.where.c_str()) != 0) {
        std::fprintf(stderr, "%s: link: %s\n", name, std::strerror(errno));
        return 1;
      }
      link = o.where;
    }
    std::printf("%s: pty %s\n", name, slave.c_str());
    if (!link.empty()) std::printf("%s: link %s\n", name, link.c_str());
  } else if (o.mode == "tcp") {
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
    addr.sin_port = htons(static_cast<uint16_t>(std::atoi(o.where.c_str())));
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd, 1) != 0) {
      std::fprintf(stderr, "%s: listen: %s\n", name, std::strerror(errno));
      return 1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("%s: tcp 127.0.0.1:%d\n", name, ntohs(addr.sin_port));
  } else {
    fd = ::open(o.where.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
      std::fprintf(stderr, "%s: attach %s: %s\n", name, o.where.c_str(), std::strerror(errno));
      return 1;
    }
    MakeRaw(fd);
    std::printf("%s: attached %s\n", name, o.where.c_str());
  }
  std::fflush(stdout);

  const double began = Now();
  double attachedAt = -1;  // the device's script runs from when the program came
  int dtr = -1;            // the DTR last set (-1 not yet)
  bool dtrWarned = false;
  char buf[4096];

  while (!gStop) {
    const double wall = Now();
    if (o.exitAfter > 0 && wall - began >= o.exitAfter) break;

    bool present = false;
    if (o.mode == "tcp") {
      if (fd < 0) {
        const int c = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK);
        if (c >= 0) fd = c;
      }
      present = fd >= 0;
    } else {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 0);
      present = !(p.revents & POLLHUP);
      if (o.mode == "attach" && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) break;  // the far end is gone
    }
    if (present && attachedAt < 0) attachedAt = wall;
    if (!present && attachedAt >= 0 && o.mode == "pty") attachedAt = -1;  // a new peer starts the script again

    if (present) {
      const double now = (wall - attachedAt) * o.speed;
      std::string out;
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
          if (log) {
            std::fwrite(buf, 1, static_cast<size_t>(n), log);
            std::fflush(log);
          }
          out += device.Receive(std::string_view(buf, static_cast<size_t>(n)), now);
        } else if (o.mode == "tcp" && (n == 0 || (errno != EAGAIN && errno != EINTR))) {
          ::close(fd);
          fd = -1;
          attachedAt = -1;
          continue;
        }
      }
      out += device.Poll(now);
      const int want = device.Dtr(now) ? 1 : 0;
      if (want != dtr) {
        if (!SetDtr(fd, want == 1) && !dtrWarned && want == 0) {
          std::fprintf(stderr, "%s: this link has no DTR line; DSR cannot be signalled over it\n", name);
          dtrWarned = true;
        }
        dtr = want;
      }
      if (!out.empty() && !WriteAll(fd, out) && o.mode == "tcp") {
        ::close(fd);
        fd = -1;
        attachedAt = -1;
      }
    }
    pollfd p{present ? fd : (listenFd >= 0 ? listenFd : fd), POLLIN, 0};
    ::poll(&p, 1, 5);
    if (!present && o.mode == "pty") ::usleep(5000);  // a hung-up master polls ready at once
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

}  // namespace simdevice
