// A simulated serial device as its link to the program sees it: bytes the
// program sends, bytes the device says on its own by a time, and its DTR
// line (the program's DSR across a null-modem cable). The weather-station
// and DF-unit simulators implement it; the standalone programs serve it on
// a pseudo-terminal, a loopback TCP port or a tty, and tests serve it as an
// in-process COM port on the virtual clock.
#pragma once

#include <string>
#include <string_view>

namespace simdevice {

class Device {
 public:
  virtual ~Device() = default;
  // Bytes from the program at `now` (seconds since the program attached);
  // returns what the device answers at once.
  virtual std::string Receive(std::string_view bytes, double now) = 0;
  // What the device sends on its own by `now`.
  virtual std::string Poll(double now) = 0;
  // The device's DTR line at `now` (on unless the device signals with it).
  virtual bool Dtr(double /*now*/) { return true; }
};

}  // namespace simdevice
