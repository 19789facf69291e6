#include "serve.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "link.h"

namespace simdevice {

namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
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

  Link link;
  if (!OpenLink(name, o.mode, o.where, link)) return 1;

  const double began = Now();
  double attachedAt = -1;  // the device's script runs from when the program came
  int dtr = -1;            // the DTR last set (-1 not yet)
  bool dtrWarned = false;
  char buf[4096];

  while (!gStop) {
    const double wall = Now();
    if (o.exitAfter > 0 && wall - began >= o.exitAfter) break;

    bool gone = false;
    const bool present = Present(link, gone);
    if (gone) break;
    if (present && attachedAt < 0) attachedAt = wall;
    if (!present && attachedAt >= 0 && o.mode == "pty") attachedAt = -1;  // a new peer starts the script again

    if (present) {
      const double now = (wall - attachedAt) * o.speed;
      std::string out;
      pollfd p{link.fd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(link.fd, buf, sizeof buf);
        if (n > 0) {
          if (log) {
            std::fwrite(buf, 1, static_cast<size_t>(n), log);
            std::fflush(log);
          }
          out += device.Receive(std::string_view(buf, static_cast<size_t>(n)), now);
        } else if (o.mode == "tcp" && (n == 0 || (errno != EAGAIN && errno != EINTR))) {
          Dropped(link);
          attachedAt = -1;
          continue;
        }
      }
      out += device.Poll(now);
      const int want = device.Dtr(now) ? 1 : 0;
      if (want != dtr) {
        if (!SetDtr(link.fd, want == 1) && !dtrWarned && want == 0) {
          std::fprintf(stderr, "%s: this link has no DTR line; DSR cannot be signalled over it\n", name);
          dtrWarned = true;
        }
        dtr = want;
      }
      if (!out.empty() && !WriteAll(link.fd, out) && o.mode == "tcp") {
        Dropped(link);
        attachedAt = -1;
      }
    }
    Wait(link, present);
  }

  if (log) std::fclose(log);
  CloseLink(link);
  return 0;
}

}  // namespace simdevice
