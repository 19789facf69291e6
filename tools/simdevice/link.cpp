/*
 * Carries bytes over a pseudo-terminal, a loopback TCP connection or an existing tty, with the
 * Link struct as the only state between calls. OpenLink must come first; after that Present tells
 * whether the other end is there, Wait paces the rounds, and CloseLink ends it. In tcp mode fd is
 * the current client and comes and goes while listenFd stays open; in the other modes fd is the
 * link itself. The descriptors are non-blocking, so WriteAll has to wait for room itself.
 */
#include "link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace simdevice {

namespace {

// Seconds on a steady clock, so setting the system time cannot stretch or cut a deadline. Only
// differences between two values mean anything.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void MakeRaw(int fd) {
  // A descriptor that is not a terminal fails tcgetattr and is left as it is.
  termios t{};
  if (::tcgetattr(fd, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
  }
}

bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  // One deadline for the whole string, not renewed after a partial write. On false, part of the
  // string may already have gone out.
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

bool OpenLink(const char* name, const std::string& mode, const std::string& where, Link& l) {
  l.mode = mode;
  if (mode == "pty") {
    l.fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (l.fd < 0 || ::grantpt(l.fd) != 0 || ::unlockpt(l.fd) != 0 || !::ptsname(l.fd)) {
      std::fprintf(stderr, "%s: pseudo-terminal: %s\n", name, std::strerror(errno));
      return false;
    }
    // Copied, since ptsname returns a static buffer that a later call may overwrite.
    l.slave = ::ptsname(l.fd);
    MakeRaw(l.fd);
    // Open and drop the slave once so the master shows a hang-up until the
    // program attaches.
    if (const int s = ::open(l.slave.c_str(), O_RDWR | O_NOCTTY); s >= 0) {
      MakeRaw(s);
      ::close(s);
    }
    if (!where.empty()) {
      struct stat st{};
      // lstat looks at the name itself, so an old link is replaced even when its target is gone,
      // while a regular file or directory stays.
      if (::lstat(where.c_str(), &st) == 0 && (!S_ISLNK(st.st_mode) || ::unlink(where.c_str()) != 0)) {
        std::fprintf(stderr, "%s: %s exists and is not a link; not replaced\n", name, where.c_str());
        return false;
      }
      if (::symlink(l.slave.c_str(), where.c_str()) != 0) {
        std::fprintf(stderr, "%s: link: %s\n", name, std::strerror(errno));
        return false;
      }
      // Set only once the link is made, so CloseLink does not touch a name that was refused.
      l.path = where;
    }
    std::printf("%s: pty %s\n", name, l.slave.c_str());
    if (!l.path.empty()) std::printf("%s: link %s\n", name, l.path.c_str());
  } else if (mode == "tcp") {
    l.listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(l.listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
    addr.sin_port = htons(static_cast<uint16_t>(std::atoi(where.c_str())));
    if (l.listenFd < 0 || ::bind(l.listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(l.listenFd, 1) != 0) {
      std::fprintf(stderr, "%s: listen: %s\n", name, std::strerror(errno));
      return false;
    }
    // For port 0 the system picks the port, so the bound address is read back before printing.
    socklen_t len = sizeof addr;
    ::getsockname(l.listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("%s: tcp 127.0.0.1:%d\n", name, ntohs(addr.sin_port));
  } else {
    l.fd = ::open(where.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (l.fd < 0) {
      std::fprintf(stderr, "%s: attach %s: %s\n", name, where.c_str(), std::strerror(errno));
      return false;
    }
    MakeRaw(l.fd);
    std::printf("%s: attached %s\n", name, where.c_str());
  }
  // Output to a pipe is buffered, and a reader waiting there for the name or port would not see it
  // yet.
  std::fflush(stdout);
  return true;
}

bool Present(Link& l, bool& gone) {
  gone = false;
  if (l.mode == "tcp") {
    if (l.fd < 0) {
      // Returns at once when nobody is waiting. While a client is held no other is accepted, so
      // Dropped must run before the next can be taken.
      const int c = ::accept4(l.listenFd, nullptr, nullptr, SOCK_NONBLOCK);
      if (c >= 0) l.fd = c;
    }
    return l.fd >= 0;
  }
  pollfd p{l.fd, POLLIN, 0};
  ::poll(&p, 1, 0);
  if (l.mode == "attach" && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) gone = true;  // the far end is gone
  // On a pseudo-terminal a hang-up only means that no one has the slave open; a program can still
  // attach later.
  return !(p.revents & POLLHUP);
}

void Dropped(Link& l) {
  if (l.mode != "tcp") return;
  if (l.fd >= 0) ::close(l.fd);
  l.fd = -1;
}

void Wait(Link& l, bool present) {
  pollfd p{present ? l.fd : (l.listenFd >= 0 ? l.listenFd : l.fd), POLLIN, 0};
  ::poll(&p, 1, 5);
  if (!present && l.mode == "pty") ::usleep(5000);  // a hung-up master polls ready at once
}

void CloseLink(Link& l) {
  if (!l.path.empty()) {
    char target[4096];
    // readlink adds no terminating zero, so the string is built from the length. A link that now
    // points to another terminal is left alone.
    const ssize_t n = ::readlink(l.path.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == l.slave) ::unlink(l.path.c_str());
  }
  if (l.fd >= 0) ::close(l.fd);
  if (l.listenFd >= 0) ::close(l.listenFd);
  l.fd = l.listenFd = -1;
}

}  // namespace simdevice
