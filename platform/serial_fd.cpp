/*
 * Keeps a port usable over a descriptor that may come and go. wanted_ records that the caller
 * holds the port open, while fd_ tells whether a device is there right now. Nothing here runs on
 * its own: calls such as Read, Write and Watch first go through Service, which reopens a lost
 * device and then pumps, sending tx_ before filling rx_. A failed read or write ends in Lost, so
 * fd_ can turn -1 inside such a call and is tested again afterwards.
 */
#include "platform/serial_fd.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/errors.h"

namespace pc {

// The derived part is already gone here, so its Disconnect can no longer be reached and the
// descriptor is closed directly. PtyPort's destructor has set fd_ to -1 by then, so its master is
// not closed twice.
FdPort::~FdPort() {
  if (fd_ >= 0) ::close(fd_);
}

int FdPort::Open(const SerialSettings& settings) {
  if (wanted_) Close();
  settings_ = settings;
  wanted_ = true;
  mcr_ = 3;
  rx_.clear();
  rxStart_ = 0;
  tx_.clear();
  overflow_ = false;
  refusedOnce_ = false;
  lastAttempt_ = std::chrono::steady_clock::now();
  const int e = Connect();
  if (e != 0) {
    // Connect can fail with fd_ already set, as for a tty that refuses its settings. wanted_ stays
    // true, so Service keeps trying after a failed Open until Close.
    Disconnect();
    return e;
  }
  ApplyModemControl();
  return 0;
}

void FdPort::Close() {
  // What the program wrote last (the restore commands at exit) still goes
  // out, for a bounded time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (fd_ >= 0 && !tx_.empty() && PeerPresent() && std::chrono::steady_clock::now() < until) {
    if (!FlushSend()) break;
    if (tx_.empty()) break;
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, 20);
  }
  wanted_ = false;
  Disconnect();
  rx_.clear();
  rxStart_ = 0;
  tx_.clear();
}

void FdPort::Disconnect() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FdPort::Lost() {
  // Must come before Disconnect, as the flush needs the open descriptor. rx_ is kept, so input
  // received before the loss can still be read.
  DropPending();
  Disconnect();
  tx_.clear();
  lastAttempt_ = std::chrono::steady_clock::now();
}

ssize_t FdPort::RawWrite(const char* data, size_t n) { return ::write(fd_, data, n); }

ModemStatus FdPort::ReadModemStatus() {
  const bool ready = fd_ >= 0 && PeerPresent();
  return {ready, ready, false, ready};
}

void FdPort::Service() {
  if (!wanted_) return;
  if (fd_ < 0) {
    const auto now = std::chrono::steady_clock::now();
    const double since = std::chrono::duration<double>(now - lastAttempt_).count();
    if (since < reopenInterval_) return;
    // Set before the attempt, so a failed one also waits out the full interval.
    lastAttempt_ = now;
    if (Connect() != 0) {
      Disconnect();
      return;
    }
    ApplyModemControl();
  }
  // Nothing queued for a peer that left goes to the next one.
  if (!PeerPresent() && !QueueWhileAbsent()) tx_.clear();
  Pump();
}

void FdPort::Append(const char* data, size_t n) {
  // Moves the unread bytes down only once at least half the string has been read, so a move never
  // copies more than was consumed: 3000 read of 8000 stays, 4000 of 8000 is cut.
  if (rxStart_ > 0 && rxStart_ >= rx_.size() / 2) {
    rx_.erase(0, rxStart_);
    rxStart_ = 0;
  }
  const size_t have = rx_.size() - rxStart_;
  // With capacity 8192 and 8000 unread, 500 new bytes find room for 192 and 308 are dropped. The
  // comparison also prevents unsigned wrap when the capacity was lowered below what is held.
  const size_t room = have < capacity_ ? capacity_ - have : 0;
  if (n > room) {
    overflow_ = true;
    n = room;
  }
  rx_.append(data, n);
}

void FdPort::Pump() {
  if (fd_ < 0 || !PeerPresent()) return;
  if (!FlushSend()) return;
  char buf[4096];
  const bool kernelKeeps = LeaveExcessInKernel();
  // Bounded so a flooding peer cannot hold the program here.
  for (int rounds = 0; rounds < 256 && fd_ >= 0; ++rounds) {
    size_t want = sizeof buf;
    if (kernelKeeps) {
      const size_t have = rx_.size() - rxStart_;
      // Asking only for what fits means Append has nothing to drop on these links.
      want = std::min(want, have < capacity_ ? capacity_ - have : 0);
      if (want == 0) {
        if (KernelFull()) overflow_ = true;
        return;
      }
    }
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) return;
    if (p.revents & POLLNVAL) {
      Lost();
      return;
    }
    // Input is taken before a hang-up counts, so the last bytes of a departing peer are still
    // read.
    if (!(p.revents & POLLIN)) {
      if (p.revents & (POLLHUP | POLLERR)) Lost();
      return;
    }
    const ssize_t r = ::read(fd_, buf, want);
    if (r > 0) {
      Append(buf, static_cast<size_t>(r));
      continue;
    }
    if (r == 0) {
      // A tty set to VMIN 0 returns 0 merely for lack of input, so zero alone is an end only where
      // the port says so.
      if (ZeroReadIsEnd() || (p.revents & (POLLHUP | POLLERR))) Lost();
      return;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    Lost();
    return;
  }
}

// True means the device is still there, even if bytes remain in tx_ because the kernel is full;
// false means it was lost and the queue is gone.
bool FdPort::FlushSend() {
  while (!tx_.empty() && fd_ >= 0) {
    const ssize_t w = RawWrite(tx_.data(), tx_.size());
    if (w > 0) {
      tx_.erase(0, static_cast<size_t>(w));
      continue;
    }
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    Lost();
    return false;
  }
  return fd_ >= 0;
}

int FdPort::Waiting() {
  Service();
  return static_cast<int>(rx_.size() - rxStart_);
}

std::string FdPort::Read(int n) {
  Service();
  if (n <= 0) return {};
  const size_t take = std::min(static_cast<size_t>(n), rx_.size() - rxStart_);
  std::string r = rx_.substr(rxStart_, take);
  rxStart_ += take;
  if (rxStart_ == rx_.size()) {
    rx_.clear();
    rxStart_ = 0;
  }
  return r;
}

// With an interval of 1.0, refused writes at 0, 0.3 and 1.1 seconds return the error, 0 and the
// error. Open clears refusedOnce_, so the first refusal after it is reported.
int FdPort::Refused() {
  const auto now = std::chrono::steady_clock::now();
  if (refusedOnce_ && std::chrono::duration<double>(now - lastRefused_).count() < reopenInterval_) return 0;
  refusedOnce_ = true;
  lastRefused_ = now;
  return err::kDeviceIo;
}

int FdPort::Write(std::string_view bytes) {
  if (!wanted_) return err::kDeviceIo;
  Service();
  if (fd_ < 0) return Refused();
  if (!PeerPresent() && (fd_ < 0 || !QueueWhileAbsent())) return Refused();
  // A device that takes nothing (a peer that never reads) is as good as away.
  if (tx_.size() + bytes.size() > kSendLimit) return Refused();
  // Goes behind older bytes to keep their order. A result of 0 means accepted, not sent.
  tx_.append(bytes);
  if (PeerPresent() && !FlushSend()) return Refused();
  return 0;
}

WaitFor FdPort::Watch() {
  const size_t had = rx_.size() - rxStart_;
  Service();
  WaitFor w;
  if (!wanted_) return w;
  // What came in just now is input the program has not seen: no sleep.
  if (rx_.size() - rxStart_ > had) {
    w.within = 0;
    return w;
  }
  const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastAttempt_).count();
  if (fd_ < 0) {
    // Lost 0.3 seconds ago with an interval of 1.0 gives 0.7; an overdue attempt gives 0.
    w.within = std::max(0.0, reopenInterval_ - since);
    return w;
  }
  if (!PeerPresent()) {
    // A connection under way says when it is made; a pseudo-terminal
    // without a peer reads as hung up until one comes, so it is looked at
    // again at the reopen rate.
    if (QueueWhileAbsent()) {
      w.fd = fd_;
      w.write = true;
    } else {
      w.within = std::max(reopenInterval_, 0.02);
    }
    return w;
  }
  w.fd = fd_;
  // With a full buffer, waiting for input would wake the caller at once, again and again, for
  // bytes left in the kernel.
  w.read = rx_.size() - rxStart_ < capacity_;
  w.write = !tx_.empty();
  return w;
}

void FdPort::SetModemControl(bool dtr, bool rts) {
  // Bit 1 is DTR and bit 2 RTS; kept even without a device, so that Service can apply them after
  // reopening.
  mcr_ = (dtr ? 1 : 0) | (rts ? 2 : 0);
  if (fd_ >= 0) ApplyModemControl();
}

ModemStatus FdPort::GetModemStatus() {
  Service();
  if (fd_ < 0) return {};
  return ReadModemStatus();
}

bool FdPort::TakeOverflow() {
  Service();
  const bool o = overflow_;
  overflow_ = false;
  return o;
}

bool FdPort::Connected() {
  Service();
  return fd_ >= 0 && PeerPresent();
}

}  // namespace pc
