// A pseudo-terminal the program creates, so that a simulator or a terminal
// program can attach to its slave side (optionally through a fixed link
// name). The master stays open for the whole time the port is open; a peer
// may come and go. While no peer is attached writes report a device error
// and the modem status reads not ready.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/serial_fd.h"

namespace pc {

namespace {

class PtyPort final : public FdPort {
 public:
  explicit PtyPort(std::string link) : link_(std::move(link)) {}
  ~PtyPort() override { Release(); }

  std::string Describe() const override {
    std::string d = "pty";
    if (!link_.empty()) d += ":" + link_;
    if (!slave_.empty()) d += " (" + slave_ + ")";
    return d;
  }

  void Close() override {
    FdPort::Close();
    Release();
  }

 protected:
  int Connect() override {
    if (master_ < 0) {
      master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (master_ < 0) return err::kDeviceIo;
      char* name = nullptr;
      if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || !(name = ::ptsname(master_))) {
        Release();
        return err::kDeviceIo;
      }
      slave_ = name;
      // Open and drop the slave once, so the master reports a hang-up (no
      // peer) from the start rather than only after a first peer left.
      const int s = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (s >= 0) ::close(s);
      termios t{};
      if (::tcgetattr(master_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(master_, TCSANOW, &t);
      }
      if (!link_.empty()) {
        struct stat st{};
        if (::lstat(link_.c_str(), &st) == 0) {
          // Replace only a link we may have left behind; never a real file.
          if (!S_ISLNK(st.st_mode) || ::unlink(link_.c_str()) != 0) {
            Release();
            return err::kDeviceIo;
          }
        }
        if (::symlink(slave_.c_str(), link_.c_str()) != 0) {
          Release();
          return err::kDeviceIo;
        }
        linked_ = true;
      }
    }
    fd_ = master_;
    return 0;
  }

  // The master outlives a peer's leaving; only Close lets it go.
  void Disconnect() override { fd_ = -1; }

  // The peer's writes wait while the kernel's buffer is full; how full it
  // is cannot be read reliably here (the count stops short of its size).
  bool LeaveExcessInKernel() override { return true; }

  bool PeerPresent() override {
    if (master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) return false;
    const bool present = !(p.revents & POLLHUP);
    if (present && !present_) {
      // A new peer: what the old one left unread is not for it.
      ::tcflush(master_, TCIOFLUSH);
    }
    present_ = present;
    return present;
  }

 private:
  void Release() {
    if (linked_) {
      char buf[4096];
      const ssize_t n = ::readlink(link_.c_str(), buf, sizeof buf - 1);
      if (n > 0 && std::string(buf, static_cast<size_t>(n)) == slave_) ::unlink(link_.c_str());
      linked_ = false;
    }
    if (master_ >= 0) ::close(master_);
    master_ = -1;
    fd_ = -1;
    slave_.clear();
    present_ = false;
  }

  std::string link_;
  std::string slave_;
  int master_ = -1;
  bool linked_ = false;
  bool present_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> MakePtyPort(std::string linkPath) { return std::make_unique<PtyPort>(std::move(linkPath)); }

}  // namespace pc
