/*
 * Runs one line between a simulator and the program it serves, with the clock, stop conditions and
 * option parsing that the simulator's loop needs. Args fills a mode and a place, which Line::Open
 * turns into a nonblocking descriptor, or into a listening socket for TCP. Present has to come
 * before Read, Write and Wait in the loop, since it takes the TCP client and sets the flag that
 * Wait goes by. When a TCP client fails, Read or Write closes it and sets fd_ back to -1, so a
 * later Present can take another.
 */
#include "simline.h"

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
#include <cstring>
#include <utility>

namespace simline {

namespace {

// Written by the signal handler and polled by the loop, hence volatile sig_atomic_t.
volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

void MakeRaw(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) == 0) {
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
  }
}

}  // namespace

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void CatchStopSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGINT, OnSignal);
  ::signal(SIGTERM, OnSignal);
  ::signal(SIGHUP, OnSignal);
}

bool StopRequested() { return gStop != 0; }

Ending::Ending(double exitAfter) : began_(Now()), exitAfter_(exitAfter) {}

void Ending::WorkDone(double now) {
  // Only the first call counts, so repeated calls cannot push the end back.
  if (doneAt_ < 0) doneAt_ = now;
}

// With began_ 100 and exitAfter_ 30 this turns true at 130; work done at 110 makes it true at 112.
// A negative doneAt_ means the work is not done.
bool Ending::Reached(double now) const {
  return StopRequested() || (exitAfter_ > 0 && now - began_ >= exitAfter_) || (doneAt_ >= 0 && now - doneAt_ >= 2);
}

Args::Args(std::string name, std::string usage, int argc, char** argv)
    : name_(std::move(name)), usage_(std::move(usage)), argc_(argc), argv_(argv) {}

bool Args::Next() {
  if (next_ >= argc_) return false;
  option_ = argv_[next_++];
  return true;
}

std::string Args::Value() {
  if (next_ >= argc_) Fail(option_ + " needs a value");
  return argv_[next_++];
}

double Args::Number() {
  const std::string v = Value();
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  // Text left after the number stops strtod early, so 5x fails here just as -5 does.
  if (!end || *end || d < 0) Fail(option_ + ": not a number: " + v);
  return d;
}

bool Args::LineOption(Mode& mode, std::string& where) {
  if (option_ == "--pty") {
    mode = Mode::Pty;
  } else if (option_.rfind("--pty=", 0) == 0) {
    // The prefix is 6 characters long, so --pty=/tmp/a gives /tmp/a.
    mode = Mode::Pty;
    where = option_.substr(6);
  } else if (option_ == "--pty-link") {
    mode = Mode::Pty;
    where = Value();
  } else if (option_ == "--tcp") {
    mode = Mode::Tcp;
    where = Value();
  } else if (option_ == "--attach") {
    mode = Mode::Attach;
    where = Value();
  } else {
    return false;
  }
  return true;
}

void Args::EndOption(double& exitAfter, bool& exitWhenDone) {
  if (option_ == "--exit-after") {
    exitAfter = Number();
  } else if (option_ == "--exit-when-done") {
    exitWhenDone = true;
  } else if (option_ == "-h" || option_ == "--help") {
    std::fputs(usage_.c_str(), stdout);
    std::exit(0);
  } else {
    Fail("unknown option " + option_);
  }
}

void Args::Fail(const std::string& what) const {
  std::fprintf(stderr, "%s: %s\n%s", name_.c_str(), what.c_str(), usage_.c_str());
  std::exit(2);
}

Line::~Line() {
  if (!link_.empty()) {
    char target[4096];
    // readlink adds no terminator, so the length it returns bounds the comparison. A link that by
    // now leads to another terminal is left in place.
    const ssize_t n = ::readlink(link_.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == slave_) ::unlink(link_.c_str());
  }
  if (fd_ >= 0) ::close(fd_);
  if (listenFd_ >= 0) ::close(listenFd_);
  if (log_) std::fclose(log_);
}

bool Line::LogReceived(const std::string& path) {
  if (!(log_ = std::fopen(path.c_str(), "wb"))) {
    std::fprintf(stderr, "%s: cannot write %s\n", name_.c_str(), path.c_str());
    return false;
  }
  return true;
}

bool Line::Open(const std::string& name, Mode mode, const std::string& where) {
  name_ = name;
  mode_ = mode;
  const char* n = name_.c_str();
  if (mode == Mode::Pty) {
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0 || !::ptsname(fd_)) {
      std::fprintf(stderr, "%s: pseudo-terminal: %s\n", n, std::strerror(errno));
      return false;
    }
    slave_ = ::ptsname(fd_);
    MakeRaw(fd_);
    // Open and drop the slave once so the master shows a hang-up until the
    // program attaches.
    const int s = ::open(slave_.c_str(), O_RDWR | O_NOCTTY);
    if (s >= 0) {
      MakeRaw(s);
      ::close(s);
    }
    if (!where.empty()) {
      struct stat st{};
      // lstat looks at the link itself, so one left dangling by an earlier run is found and
      // replaced, while a file or directory is refused.
      if (::lstat(where.c_str(), &st) == 0 && (!S_ISLNK(st.st_mode) || ::unlink(where.c_str()) != 0)) {
        std::fprintf(stderr, "%s: %s exists and is not a link; not replaced\n", n, where.c_str());
        return false;
      }
      if (::symlink(slave_.c_str(), where.c_str()) != 0) {
        std::fprintf(stderr, "%s: link: %s\n", n, std::strerror(errno));
        return false;
      }
      // Set only once the link exists, so after a failure above the destructor leaves the path
      // alone.
      link_ = where;
    }
    std::printf("%s: pty %s\n", n, slave_.c_str());
    if (!link_.empty()) std::printf("%s: link %s\n", n, link_.c_str());
  } else if (mode == Mode::Tcp) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
    addr.sin_port = htons(static_cast<uint16_t>(std::atoi(where.c_str())));
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 1) != 0) {
      std::fprintf(stderr, "%s: listen: %s\n", n, std::strerror(errno));
      return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("%s: tcp 127.0.0.1:%d\n", n, ntohs(addr.sin_port));
  } else {
    fd_ = ::open(where.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
      std::fprintf(stderr, "%s: attach: %s\n", n, std::strerror(errno));
      return false;
    }
    MakeRaw(fd_);
    std::printf("%s: attached %s\n", n, where.c_str());
  }
  // Output to a pipe stays in a buffer, and a script waiting for the name would not see it without
  // this.
  std::fflush(stdout);
  return true;
}

bool Line::Present() {
  if (mode_ == Mode::Tcp) {
    if (fd_ < 0) {
      // A second client is not accepted while one is held; it waits in the listen queue.
      const int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK);
      if (c >= 0) fd_ = c;
    }
    present_ = fd_ >= 0;
  } else {
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, 0);
    present_ = !(p.revents & POLLHUP);
    if (mode_ == Mode::Attach && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) gone_ = true;  // the far end is gone
  }
  return present_;
}

void Line::DropClient() {
  ::close(fd_);
  fd_ = -1;
  present_ = false;
}

bool Line::Read(std::string& bytes) {
  bytes.clear();
  if (fd_ < 0) return mode_ != Mode::Tcp;
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return true;
  char buf[4096];
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n > 0) {
    bytes.assign(buf, static_cast<size_t>(n));
    if (log_) {
      std::fwrite(buf, 1, static_cast<size_t>(n), log_);
      std::fflush(log_);
    }
  } else if (mode_ == Mode::Tcp && (n == 0 || (errno != EAGAIN && errno != EINTR))) {
    // A read of 0 is the end of a TCP stream. On a terminal a failed read still returns true with
    // no bytes, and it is Present that notices the hang-up.
    DropClient();
    return false;
  }
  return true;
}

bool Line::Write(const std::string& s) {
  if (fd_ < 0) return false;
  size_t done = 0;
  // One deadline covers the whole string and is looked at only when a write cannot go on. On
  // false, part of the string may already be out.
  const double deadline = Now() + 2;
  while (done < s.size()) {
    const ssize_t w = ::write(fd_, s.data() + done, s.size() - done);
    if (w > 0) {
      done += static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && (errno == EAGAIN || errno == EINTR) && Now() < deadline) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 20);
      continue;
    }
    if (mode_ == Mode::Tcp) DropClient();
    return false;
  }
  return true;
}

// Goes by present_ from the last Present call: with a client it polls the line, without one the
// listening socket, so a new connection ends the wait.
void Line::Wait(int ms) {
  pollfd p{present_ ? fd_ : (listenFd_ >= 0 ? listenFd_ : fd_), POLLIN, 0};
  ::poll(&p, 1, ms);
  if (!present_ && mode_ == Mode::Pty) ::usleep(5000);  // a hung-up master polls ready at once
}

bool Line::SetDtr(bool on) {
  // TIOCMBIS and TIOCMBIC touch only the bits given, so the other modem lines keep their state.
  int bits = TIOCM_DTR;
  return fd_ >= 0 && ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

}  // namespace simline
