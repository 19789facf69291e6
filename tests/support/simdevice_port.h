// A simulated device (weather station, DF unit) as an in-process COM port
// on the virtual clock: what the program writes goes to the device, what
// the device says by now waits to be read, and its DTR is the port's DSR.
// The device's time starts when the port opens. Link the device's core
// library (simwx_core, simdf_core).
#pragma once

#include <string>
#include <string_view>

#include "device.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace testsupport {

class SimDevicePort final : public pc::SerialPort {
 public:
  SimDevicePort(pc::VirtualClock& clock, simdevice::Device& device) : clock_(clock), device_(device) {}

  int Open(const pc::SerialSettings&) override {
    if (!open_) openedAt_ = clock_.Elapsed();
    open_ = true;
    return 0;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override {
    Pump();
    return static_cast<int>(out_.size());
  }
  std::string Read(int n) override {
    Pump();
    std::string r = out_.substr(0, static_cast<size_t>(n < 0 ? 0 : n));
    out_.erase(0, r.size());
    return r;
  }
  int Write(std::string_view bytes) override {
    log += bytes;
    if (open_) out_ += device_.Receive(bytes, Now());
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override {
    const bool dtr = open_ && device_.Dtr(Now());
    return {open_, dtr, false, open_};
  }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "simulated device"; }

  std::string log;  // every byte the program wrote

 private:
  double Now() const { return clock_.Elapsed() - openedAt_; }
  void Pump() {
    if (open_) out_ += device_.Poll(Now());
  }

  pc::VirtualClock& clock_;
  simdevice::Device& device_;
  std::string out_;
  bool open_ = false;
  double openedAt_ = 0;
};

}  // namespace testsupport
