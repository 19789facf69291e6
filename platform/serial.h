// A serial port as the program uses it: open with line settings, bytes
// waiting, read, write, and the modem lines. Backends: a tty device
// (termios), a TCP address, a pseudo-terminal, and an in-process pair for
// tests. COM1-COM4 are each mapped to one by a setting.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pc {

struct SerialSettings {
  int baud = 9600;
  char parity = 'N';  // N, E, O
  int dataBits = 8;
  int stopBits = 1;
};

struct ModemStatus {
  bool cts = false, dsr = false, ri = false, dcd = false;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Returns 0 or an error number (53 no such device, 57 device I/O, 24 time-out).
  virtual int Open(const SerialSettings& settings) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // LOC: bytes waiting in the receive buffer.
  virtual int Waiting() = 0;
  // INPUT$(n): up to n waiting bytes (never blocks).
  virtual std::string Read(int n) = 0;
  // PRINT #: returns 0 or an error number (57 when the device is gone).
  virtual int Write(std::string_view bytes) = 0;
  // Modem-control register: DTR bit 0, RTS bit 1.
  virtual void SetModemControl(bool dtr, bool rts) = 0;
  virtual ModemStatus GetModemStatus() = 0;
  // Set once when the receive buffer overflowed since the last call (error 69).
  virtual bool TakeOverflow() = 0;
  // A one-line description for the status and error texts ("/dev/ttyUSB0").
  virtual std::string Describe() const = 0;
};

// COMn mapping, from a setting such as "/dev/ttyUSB0", "tcp:host:port",
// "pty" or "pty:/tmp/qxto-com1" (a link to the created pseudo-terminal),
// "none". Returns nullptr for a text it cannot read.
std::unique_ptr<SerialPort> MakeSerialPort(std::string_view mapping);

}  // namespace pc
