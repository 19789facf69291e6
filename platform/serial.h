// A serial port as the program uses it: open with line settings, bytes
// waiting, read, write, and the modem lines. Backends: a tty device
// (termios), a TCP address, a pseudo-terminal, and an in-process pair for
// tests. COM1-COM4 are each mapped to one by a setting.
//
// COMn mapping (a platform setting, --comN=... or QXTO_COMn):
//   "/dev/ttyUSB0"     a tty device: termios with the baud rate, parity, data
//                      and stop bits the program opens with; DTR/RTS set for
//                      real, DSR/CTS/DCD/RI read for real.
//   "tcp:HOST:PORT"    a TCP client (a networked serial port, a TNC on the
//                      network); the modem status reads "ready" while
//                      connected. HOST may be "[::1]" for IPv6.
//   "pty"              a pseudo-terminal the program creates; Describe()
//                      names its slave ("/dev/pts/7").
//   "pty:LINKPATH"     the same, with a symbolic link LINKPATH to the slave so
//                      a simulator or terminal program can attach by a fixed
//                      name (an existing link there is replaced; any other
//                      file there is left alone and the open fails).
//   "none" or empty    takes what is written, never has input.
// No port ever blocks: reads return what waits, writes that the device does
// not take at once are kept (up to 64 KB) and sent on later calls. A device
// that vanishes (adapter pulled, TCP peer gone, pty peer closed) or takes
// nothing makes Write return 57 (device I/O), once per reopen interval:
// writes in between are dropped, as a line with nobody on it loses them.
// The port reopens the device by itself, at most once a second. A tty
// reached through a link onto a pseudo-terminal that went away is reopened
// only once the link is made again: the old number may belong to another
// program by then.
// The receive buffer holds 8 KB. A tty takes in all the device sends and
// drops what does not fit; TCP and pseudo-terminals take only what fits and
// leave the rest to the kernel, which holds the sender back. TakeOverflow
// (error 69) tells of a full buffer: for TCP only once the kernel's is full
// as well; a pseudo-terminal's sender just waits.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/wait.h"

namespace pc {

struct SerialSettings {
  int baud = 9600;
  char parity = 'N';  // N, E, O (M, S mark and space)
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
  // A device that is absent just now gives 57, but the port stays open and
  // keeps trying to reach it (IsOpen is true) until Close.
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

  // The modem-control register as last set: DTR bit 0, RTS bit 1 (both on
  // after Open, as the PC's BIOS leaves them).
  virtual int ModemControl() const { return 0; }
  // True while the device is reachable (opened, peer attached/connected).
  virtual bool Connected() { return IsOpen(); }
  // How long a vanished device is left alone between reopen attempts
  // (seconds of real time; 1 by default, 0 tries on every call).
  virtual void SetReopenInterval(double /*seconds*/) {}
  // Bytes kept unread before the excess is dropped (8192 by default).
  virtual void SetReceiveCapacity(int /*bytes*/) {}
  // For the platform's wait: brings the port up to date and tells what
  // should end a wait (input, room to send, a reopen attempt due).
  virtual WaitFor Watch() { return {}; }
  // Sets the line settings and modem lines again as the program last set
  // them, after another program may have used the device (the DOS shell).
  virtual void Reassert() {}
};

// COMn mapping as described above. Returns nullptr for a text it cannot read.
std::unique_ptr<SerialPort> MakeSerialPort(std::string_view mapping);

// Two connected ports in one process, for tests: what one writes the other
// reads, and the modem lines cross as on a null-modem cable: DTR of one is
// DSR and DCD of the other, RTS of one is CTS of the other. A closed end
// drops its lines and loses what is written to it.
std::pair<std::unique_ptr<SerialPort>, std::unique_ptr<SerialPort>> MakeSerialPair();

// The UART registers the program reads and writes by address (base + 4,
// base + 6). INP of the modem-control register: DTR bit 0, RTS bit 1, and
// OUT2 (bit 3) on as an open port has it. OUT to it sets DTR and RTS from
// bits 0 and 1; the other bits have no line behind them here.
int ReadModemControlRegister(const SerialPort& port);
void WriteModemControlRegister(SerialPort& port, int value);
// INP of the modem-status register: CTS bit 4, DSR bit 5, RI bit 6, DCD
// bit 7 (the change bits 0-3 read 0).
int ReadModemStatusRegister(SerialPort& port);

// The BIOS port-table writes (segment 40h, offsets 0 and 2) by which the PC
// reaches COM3/COM4 through the COM1/COM2 entries: nothing to do here, as
// COM3 and COM4 have mappings of their own. Kept so the callers' steps stand.
inline void WriteBiosComTable(int /*offset*/, int /*value*/) {}

// Moves what waits on the port into `partial` and takes one line up to CR
// from it into `line` (CR removed); false when no CR has come yet.
bool TakeLine(SerialPort& port, std::string& partial, std::string& line);

}  // namespace pc
