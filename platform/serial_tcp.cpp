// A TCP client: a networked serial port or a TNC on the network. The
// connection is made without blocking; writes made while it is under way
// are queued. The modem status reads ready while connected.
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/serial_fd.h"

namespace pc {

namespace {

class TcpPort final : public FdPort {
 public:
  TcpPort(std::string host, std::string port) : host_(std::move(host)), port_(std::move(port)) {}
  ~TcpPort() override {
    if (list_) ::freeaddrinfo(list_);
  }
  std::string Describe() const override { return "tcp:" + host_ + ":" + port_; }

  int Open(const SerialSettings& settings) override {
    int e = FdPort::Open(settings);
    if (e != 0) return e;
    // Give a nearby peer a moment so a refused connection shows at once.
    if (connecting_) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    }
    return Connected() ? 0 : err::kDeviceIo;
  }

 protected:
  int Connect() override {
    // Looked up once: a slow name server must not stall every reconnect.
    if (!list_) {
      addrinfo hints{};
      hints.ai_family = AF_UNSPEC;
      hints.ai_socktype = SOCK_STREAM;
      hints.ai_flags = AI_NUMERICSERV;
      if (::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &list_) != 0) list_ = nullptr;
      if (!list_) return err::kDeviceIo;
    }
    int result = err::kDeviceIo;
    for (addrinfo* a = list_; a; a = a->ai_next) {
      const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
      if (s < 0) continue;
      const int r = ::connect(s, a->ai_addr, a->ai_addrlen);
      if (r == 0 || errno == EINPROGRESS) {
        int one = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        fd_ = s;
        connecting_ = r != 0;
        result = 0;
        break;
      }
      ::close(s);
    }
    return result;
  }

  void Disconnect() override {
    FdPort::Disconnect();
    connecting_ = false;
  }

  bool PeerPresent() override {
    if (fd_ < 0) return false;
    if (!connecting_) return true;
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    int e = 0;
    socklen_t len = sizeof e;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &e, &len) != 0 || e != 0) {
      Lost();
      return false;
    }
    connecting_ = false;
    return true;
  }

  bool LeaveExcessInKernel() override { return true; }
  // Full once the data waiting fills the socket's receive buffer (the
  // kernel reports twice the room it gives data).
  bool KernelFull() override {
    int queued = 0, room = 0;
    socklen_t len = sizeof room;
    if (::ioctl(fd_, FIONREAD, &queued) != 0 || ::getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &room, &len) != 0)
      return false;
    return queued >= room / 2;
  }
  bool QueueWhileAbsent() override { return connecting_; }
  bool ZeroReadIsEnd() override { return true; }
  ssize_t RawWrite(const char* data, size_t n) override { return ::send(fd_, data, n, MSG_NOSIGNAL); }

 private:
  std::string host_, port_;
  addrinfo* list_ = nullptr;
  bool connecting_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> MakeTcpPort(std::string host, std::string port) {
  return std::make_unique<TcpPort>(std::move(host), std::move(port));
}

}  // namespace pc
