// The common part of the ports that sit on a file descriptor (tty, TCP,
// pseudo-terminal): the receive buffer with its capacity and overflow mark,
// the send queue that keeps writes from blocking, and the loss and
// rate-limited reopening of a device that went away. Internal to platform/.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/serial.h"

namespace pc {

class FdPort : public SerialPort {
 public:
  ~FdPort() override;
  int Open(const SerialSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return wanted_; }
  int Waiting() override;
  std::string Read(int n) override;
  int Write(std::string_view bytes) override;
  void SetModemControl(bool dtr, bool rts) override;
  ModemStatus GetModemStatus() override;
  bool TakeOverflow() override;
  int ModemControl() const override { return mcr_; }
  bool Connected() override;
  void SetReopenInterval(double seconds) override { reopenInterval_ = seconds; }
  void SetReceiveCapacity(int bytes) override { capacity_ = bytes > 0 ? static_cast<size_t>(bytes) : 1; }
  WaitFor Watch() override;
  void Reassert() override {
    if (fd_ < 0) return;
    ApplyLineSettings();
    ApplyModemControl();
  }

  static constexpr size_t kDefaultCapacity = 8192;
  static constexpr size_t kSendLimit = 65536;

 protected:
  // Reaches the device: sets fd_ (non-blocking) and applies settings_.
  // Returns 0 or an error number.
  virtual int Connect() = 0;
  // Lets go of the device (closes fd_ by default).
  virtual void Disconnect();
  // False while the far side is away although fd_ is open (a pty with no
  // peer, a TCP connect still under way).
  virtual bool PeerPresent() { return true; }
  // Whether bytes may be queued while the peer is not present yet (TCP connecting).
  virtual bool QueueWhileAbsent() { return false; }
  virtual bool ZeroReadIsEnd() { return false; }
  virtual ssize_t RawWrite(const char* data, size_t n);
  virtual void ApplyModemControl() {}
  // A device with line settings of its own (a tty) takes settings_ again.
  virtual void ApplyLineSettings() {}
  // A vanished device: throw away what the driver still holds, so closing
  // it does not wait for output that can never drain.
  virtual void DropPending() {}
  // Default for links without modem lines: ready while the peer is there.
  virtual ModemStatus ReadModemStatus();
  // Whether input beyond the receive buffer is left to the kernel, which
  // holds the sender back (TCP, pseudo-terminals), rather than taken in and
  // dropped (a tty, whose kernel buffer is small and drops silently).
  virtual bool LeaveExcessInKernel() { return false; }
  // Whether the kernel's buffer is full as well, where that can be told.
  virtual bool KernelFull() { return false; }
  // The device went away: drop it, remember when, try again later.
  void Lost();

  int fd_ = -1;
  SerialSettings settings_;
  int mcr_ = 3;

 private:
  void Service();
  void Pump();
  bool FlushSend();
  void Append(const char* data, size_t n);
  // A write the device cannot take: 57 once per reopen interval, else dropped.
  int Refused();

  bool wanted_ = false;
  std::string rx_;
  size_t rxStart_ = 0;
  std::string tx_;
  bool overflow_ = false;
  size_t capacity_ = kDefaultCapacity;
  double reopenInterval_ = 1.0;
  std::chrono::steady_clock::time_point lastAttempt_{};
  std::chrono::steady_clock::time_point lastRefused_{};
  bool refusedOnce_ = false;
};

// termios of the line settings (raw, no flow control; the nearest standard rate).
void SetLineSettings(termios& t, const SerialSettings& s);
speed_t SpeedOf(int baud);

std::unique_ptr<SerialPort> MakeTtyPort(std::string path);
std::unique_ptr<SerialPort> MakeTcpPort(std::string host, std::string port);
std::unique_ptr<SerialPort> MakePtyPort(std::string linkPath);

}  // namespace pc
