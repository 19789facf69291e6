// A tty device through termios: the line settings the program opens with,
// DTR/RTS driven and DSR/CTS/DCD/RI read through the modem ioctls. A device
// without modem lines (a pseudo-terminal slave) reads as always ready.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <tuple>

#include "platform/errors.h"
#include "platform/serial_fd.h"

namespace pc {

speed_t SpeedOf(int baud) {
  struct Row { int baud; speed_t speed; };
  static const Row rows[] = {{50, B50},       {75, B75},       {110, B110},     {134, B134},
                             {150, B150},     {200, B200},     {300, B300},     {600, B600},
                             {1200, B1200},   {1800, B1800},   {2400, B2400},   {4800, B4800},
                             {9600, B9600},   {19200, B19200}, {38400, B38400}, {57600, B57600},
                             {115200, B115200}};
  // The nearest standard rate; the PC's UART divisor rounds the same way.
  const Row* best = &rows[0];
  for (const auto& r : rows)
    if (std::abs(r.baud - baud) < std::abs(best->baud - baud)) best = &r;
  return best->speed;
}

void SetLineSettings(termios& t, const SerialSettings& s) {
  ::cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
  t.c_cflag |= CLOCAL | CREAD;
  switch (s.dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  switch (s.parity) {
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'M': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (s.stopBits == 2) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  const speed_t sp = SpeedOf(s.baud);
  ::cfsetispeed(&t, sp);
  ::cfsetospeed(&t, sp);
}

namespace {

// What a path is at a moment: the link itself (its inode, its making and
// its target), so a link made again can be told from one left behind.
struct PathIdentity {
  bool exists = false, link = false;
  dev_t dev = 0;
  ino_t ino = 0;
  long ctimeSec = 0, ctimeNsec = 0;
  std::string target;

  static PathIdentity Of(const std::string& path) {
    PathIdentity id;
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0) return id;
    id.exists = true;
    id.link = S_ISLNK(st.st_mode);
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.ctimeSec = st.st_ctim.tv_sec;
    id.ctimeNsec = st.st_ctim.tv_nsec;
    if (id.link) {
      char buf[4096];
      const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
      if (n > 0) id.target.assign(buf, static_cast<size_t>(n));
    }
    return id;
  }
  bool operator==(const PathIdentity& o) const {
    return std::tie(exists, link, dev, ino, ctimeSec, ctimeNsec, target) ==
           std::tie(o.exists, o.link, o.dev, o.ino, o.ctimeSec, o.ctimeNsec, o.target);
  }
};

// Pseudo-terminal slaves (/dev/pts/N) have these major numbers.
bool IsPtySlave(int fd) {
  struct stat st{};
  return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

class TtyPort final : public FdPort {
 public:
  explicit TtyPort(std::string path) : path_(std::move(path)) {}
  std::string Describe() const override { return path_; }

  int Open(const SerialSettings& settings) override {
    lostPty_ = false;
    return FdPort::Open(settings);
  }

 protected:
  int Connect() override {
    // A pseudo-terminal that went away never comes back: its number goes
    // to the next one made, likely another program's. Only a link made
    // again (by a simulator started anew) leads to a device of ours.
    if (lostPty_) {
      const PathIdentity now = PathIdentity::Of(path_);
      if (!now.link || now == openedThrough_) return err::kDeviceIo;
      lostPty_ = false;
    }
    openedThrough_ = PathIdentity::Of(path_);
    fd_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return err::kDeviceIo;
    isPty_ = IsPtySlave(fd_);
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return err::kDeviceIo;
    SetLineSettings(t, settings_);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return err::kDeviceIo;
    ::tcflush(fd_, TCIOFLUSH);
    int bits = 0;
    lines_ = ::ioctl(fd_, TIOCMGET, &bits) == 0;
    return 0;
  }

  void ApplyLineSettings() override {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return;
    SetLineSettings(t, settings_);
    ::tcsetattr(fd_, TCSANOW, &t);
  }

  // Called as the device is lost.
  void DropPending() override {
    if (fd_ >= 0) ::tcflush(fd_, TCIOFLUSH);
    lostPty_ = isPty_;
  }

  void ApplyModemControl() override {
    if (!lines_ || fd_ < 0) return;
    int dtr = TIOCM_DTR, rts = TIOCM_RTS;
    ::ioctl(fd_, (mcr_ & 1) ? TIOCMBIS : TIOCMBIC, &dtr);
    ::ioctl(fd_, (mcr_ & 2) ? TIOCMBIS : TIOCMBIC, &rts);
  }

  ModemStatus ReadModemStatus() override {
    int bits = 0;
    if (!lines_ || ::ioctl(fd_, TIOCMGET, &bits) != 0) return FdPort::ReadModemStatus();
    return {(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_RNG) != 0,
            (bits & TIOCM_CAR) != 0};
  }

 private:
  std::string path_;
  bool lines_ = false;
  bool isPty_ = false, lostPty_ = false;
  PathIdentity openedThrough_;
};

}  // namespace

std::unique_ptr<SerialPort> MakeTtyPort(std::string path) { return std::make_unique<TtyPort>(std::move(path)); }

}  // namespace pc
