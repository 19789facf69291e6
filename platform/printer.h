// LPT1: the printer for traffic echo and page prints, and its data register
// (I/O address 888) for remote-controlled output bits.
//
// Settings (PlatformSettings): `printer` is a file that LPRINT appends to,
// or "|command" whose standard input takes the printed text (for example
// "|lpr"); empty prints nowhere. `parallel` is a Linux parallel-port device
// ("/dev/parport0", through ppdev) that OUT 888 drives for real, or a file
// that gets the register's value as a decimal line after every change;
// empty keeps the register in memory only.
#pragma once

#include <memory>
#include <string_view>

namespace pc {

class Printer {
 public:
  virtual ~Printer() = default;
  // LPRINT text (no line end added); control bytes other than CR and LF
  // print as blanks. Returns 0 or an error number 24-27.
  virtual int Print(std::string_view text) = 0;
  // OUT 888, value and INP(888).
  virtual void OutData(int value) = 0;
  virtual int InData() = 0;
};

struct PlatformSettings;
// LPT1 as the settings map it: a file, a print command, or nowhere.
std::unique_ptr<Printer> MakePrinter(const PlatformSettings& settings);

}  // namespace pc
