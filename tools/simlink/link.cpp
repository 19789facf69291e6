/*
 * Gives a simulator its end of the link and turns its command line into the settings for it.
 * CommandLine::Next consumes the link options into mode and where, CommandLine::Open hands them to
 * Link::Open, and an error comes back as text that Fail prints before ending the program. After
 * that Present takes a waiting TCP client and Read and Write move the bytes. Either of these drops
 * a TCP client that fails, so that the next can be taken.
 */
#include "link.h"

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
#include <cstring>

namespace simlink {

namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// Turns off echo, line editing and byte translation, which would alter binary traffic. A
// descriptor that is no terminal fails tcgetattr and is left as it is.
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

Link::~Link() {
  if (!link_.empty()) {
    char target[4096];
    const ssize_t n = ::readlink(link_.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == slave_) ::unlink(link_.c_str());
  }
  if (fd_ >= 0) ::close(fd_);
  if (listenFd_ >= 0) ::close(listenFd_);
}

// On failure the descriptors opened so far stay in the object, and the destructor closes them.
bool Link::Open(Mode mode, const std::string& where, std::string& error) {
  mode_ = mode;
  where_ = where;
  if (mode == Mode::Pty) {
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0 || !::ptsname(fd_)) {
      error = std::string("pseudo-terminal: ") + std::strerror(errno);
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
      // A free path makes lstat fail and skips the rest; an old link, even a dangling one, is
      // unlinked so that symlink does not fail with EEXIST.
      if (::lstat(where.c_str(), &st) == 0 && (!S_ISLNK(st.st_mode) || ::unlink(where.c_str()) != 0)) {
        error = where + " exists and is not a link; not replaced";
        return false;
      }
      if (::symlink(slave_.c_str(), where.c_str()) != 0) {
        error = "link " + where + ": " + std::strerror(errno);
        return false;
      }
      link_ = where;
    }
    return true;
  }
  if (mode == Mode::Tcp) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
    addr.sin_port = htons(static_cast<uint16_t>(std::atoi(where.c_str())));
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 1) != 0) {
      error = std::string("listen: ") + std::strerror(errno);
      return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    // Read back from the socket, since port 0 lets the kernel choose; Describe prints this number.
    tcpPort_ = ntohs(addr.sin_port);
    return true;
  }
  fd_ = ::open(where.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    error = "attach " + where + ": " + std::strerror(errno);
    return false;
  }
  MakeRaw(fd_);
  return true;
}

std::string Link::Describe(const std::string& name) const {
  switch (mode_) {
    case Mode::Pty:
      return name + ": pty " + slave_ + "\n" + (link_.empty() ? "" : name + ": link " + link_ + "\n");
    case Mode::Tcp:
      return name + ": tcp 127.0.0.1:" + std::to_string(tcpPort_) + "\n";
    case Mode::Attach:
      return name + ": attached " + where_ + "\n";
  }
  return {};
}

bool Link::Present() {
  if (mode_ == Mode::Tcp) {
    if (fd_ < 0) {
      const int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK);
      if (c >= 0) fd_ = c;
    }
    return fd_ >= 0;
  }
  pollfd p{fd_, POLLIN, 0};
  ::poll(&p, 1, 0);
  // gone_ is never cleared, so an attached tty stays absent after one hang-up or error, while a
  // pty becomes present again when its slave is opened.
  if (mode_ == Mode::Attach && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) gone_ = true;
  return !(p.revents & POLLHUP) && !gone_;
}

// Does nothing for a pty or tty, so Write can call it in each mode without losing a descriptor
// that only Open could make again.
void Link::Drop() {
  if (mode_ != Mode::Tcp || fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

std::string Link::Read() {
  if (fd_ < 0) return {};
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return {};
  char buf[4096];
  const ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  // A read of 0 means the client closed, while EAGAIN and EINTR only mean that nothing came this
  // time. The caller gets an empty string either way.
  if (mode_ == Mode::Tcp && (n == 0 || (errno != EAGAIN && errno != EINTR))) Drop();
  return {};
}

bool Link::Write(const std::string& s) {
  if (fd_ < 0) return false;
  size_t done = 0;
  const double deadline = Now() + 2;
  while (done < s.size()) {
    const ssize_t w = ::write(fd_, s.data() + done, s.size() - done);
    if (w > 0) {
      done += static_cast<size_t>(w);
      continue;
    }
    // A full buffer is waited on in steps of up to 20 ms until the 2 seconds are over; another
    // error ends the attempt at once.
    if (w < 0 && (errno == EAGAIN || errno == EINTR) && Now() < deadline) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 20);
      continue;
    }
    Drop();
    return false;
  }
  return true;
}

void Link::Wait(int ms) {
  // A TCP client counts as present by its descriptor alone, while a pty or tty is asked afresh,
  // which can also set gone_.
  const bool present = fd_ >= 0 && (mode_ == Mode::Tcp || Present());
  pollfd p{present ? fd_ : (listenFd_ >= 0 ? listenFd_ : fd_), POLLIN, 0};
  ::poll(&p, 1, ms);
  if (!present && mode_ == Mode::Pty) ::usleep(static_cast<useconds_t>(ms) * 1000);  // a hung-up master polls ready at once
}

void CatchStopSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGINT, OnSignal);
  ::signal(SIGTERM, OnSignal);
  ::signal(SIGHUP, OnSignal);
}

bool StopRequested() { return gStop != 0; }

CommandLine::CommandLine(int argc, char** argv, const char* name, const char* usage)
    : argc_(argc), argv_(argv), name_(name), usage_(usage) {}

bool CommandLine::Next(std::string& option) {
  // i_ starts at 0 and is raised first, which skips the program name. With --tcp 0 --ack, Value
  // moves i_ on to the 0, and the same call goes on to return --ack.
  while (++i_ < argc_) {
    option_ = argv_[i_];
    if (option_ == "--pty") {
      mode = Mode::Pty;
    } else if (option_.rfind("--pty=", 0) == 0) {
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
    } else if (option_ == "-h" || option_ == "--help") {
      std::fputs(usage_.c_str(), stdout);
      std::exit(0);
    } else {
      option = option_;
      return true;
    }
  }
  return false;
}

std::string CommandLine::Value() {
  if (i_ + 1 >= argc_) {
    std::fprintf(stderr, "%s: %s needs a value\n%s", name_.c_str(), option_.c_str(), usage_.c_str());
    std::exit(2);
  }
  return argv_[++i_];
}

double CommandLine::Number(bool negative) {
  const std::string v = Value();
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  // strtod on an empty string stops at its end and looks like success, so emptiness is tested by
  // itself.
  if (!end || *end || v.empty() || (d < 0 && !negative)) Fail(option_ + ": not a number: " + v, 2);
  return d;
}

void CommandLine::Unknown(const std::string& option) const {
  std::fprintf(stderr, "%s: unknown option %s\n%s", name_.c_str(), option.c_str(), usage_.c_str());
  std::exit(2);
}

void CommandLine::Fail(const std::string& message, int status) const {
  std::fprintf(stderr, "%s: %s\n", name_.c_str(), message.c_str());
  std::exit(status);
}

FILE* CommandLine::OpenLog(const std::string& path) const {
  if (path.empty()) return nullptr;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("cannot write " + path, 1);
  return f;
}

void CommandLine::Open(Link& link) const {
  std::string error;
  if (!link.Open(mode, where, error)) Fail(error, 1);
  // Printed only after Open, as the pty's name and the port are not known before, and flushed so
  // that a reader on a pipe gets it at once.
  std::fputs(link.Describe(name_).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace simlink
