// A direction-finding unit as the station program reads it. While it
// hears the hunted transmitter (a few seconds in every so many) it reports
// bearings: a Doppler-type unit (Doppler Systems, DFjr) as lines "%bbb/q"
// (bearing 001-360, quality digit), a Q0ZJT unit as single characters, one
// of sixteen 22.5-degree steps each ("@" to "O" from north clockwise, or
// CHR$(96) to "o" the other way round). The transmitter's bearing is
// scripted: it turns slowly through north, with a little scatter. A unit
// that shares the TNC port lowers its DTR (the port's DSR) while it
// reports.
#pragma once

#include <string>
#include <string_view>

#include "device.h"

namespace simdf {

enum class Form { Doppler, Q0zjt };

// "doppler" (also "dsinc", "dfjr"), "q0zjt" (any case).
bool ParseForm(std::string_view name, Form& form);

struct Options {
  Form form = Form::Doppler;
  bool anticlockwise = false;  // Q0ZJT: the CHR$(96)-"o" characters
  double firstAt = 10;         // seconds before the first transmission is heard
  double keyEvery = 20;        // seconds from one transmission heard to the next
  double keyFor = 4;           // seconds each is heard
  double reportEvery = 0.25;   // seconds between bearings while it is heard
  double startBearing = 340;   // degrees, at the start
  double degPerMinute = 5;     // how fast the bearing turns
  double scatter = 3;          // degrees either way
  int quality = 7;             // the Doppler line's quality digit
  bool dsr = false;            // DTR low while reporting (shares the TNC port)
};

// The transmitter's bearing at a time (seconds since the start), 0-360.
double ScriptedBearing(const Options& options, double seconds);
// Whether the transmitter is heard at a time.
bool Heard(const Options& options, double seconds);
// One report of a bearing in the unit's form.
std::string Report(const Options& options, double bearing);

class Unit final : public simdevice::Device {
 public:
  explicit Unit(Options options) : opt_(options) {}
  std::string Receive(std::string_view, double) override { return {}; }
  std::string Poll(double now) override;
  bool Dtr(double now) override { return !opt_.dsr || !Heard(opt_, now); }
  int reports = 0;  // bearings reported so far

 private:
  Options opt_;
  double next_ = 0;
};

}  // namespace simdf
