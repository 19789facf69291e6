// A weather station on the device port, as the station program reads it:
// a Davis station that answers the "LOOP" poll with a binary block, an
// Ultimeter II that sends a short line of hexadecimal fields on its own,
// and an Ultimeter 2000 in its data-logging mode ("!!" and 10, 11 or 12
// fields of four hexadecimal digits). The weather is scripted: the
// temperature falls through zero, the rain counter passes its 16-bit
// roll-over, and the wind gusts every few minutes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "device.h"

namespace simwx {

enum class Model { Davis, DavisNoBarometer, UltimeterII, Ultimeter2000 };

// "davis", "davis-nobaro", "ultimeter2" / "u2", "ultimeter2000" / "u2k"
// (any case); false for another name.
bool ParseModel(std::string_view name, Model& model);

struct Options {
  Model model = Model::Davis;
  int fields = 12;          // Ultimeter 2000: 10, 11 or 12 fields a record
  bool kmh = false;         // Ultimeter II: speeds in km/h (the "#" record)
  double interval = 2;      // seconds between an Ultimeter's records
  double startF = 14;       // temperature at the start, degrees F
  double fallPerMinute = 1; // how fast it falls, down to startF - 24
  int rainStart = 65520;    // the rain counter at the start, hundredths of an inch
  double rainEvery = 20;    // seconds per hundredth of rain
  double gustEvery = 300;   // seconds between gusts
};

// The weather at a time (seconds since the start of the script).
struct Reading {
  double temperatureF = 0;  // outdoor
  double windMph = 0;       // the wind now (the gust while one blows)
  double averageMph = 0;    // the wind of the last minute
  double gustMph = 0;       // the peak of the last five minutes
  double directionDeg = 0;  // where it comes from, 0-359
  double humidity = 0;      // percent
  double pressureMbar = 0;  // at sea level
  uint16_t rainCounter = 0; // the station's rain count, rolling over at 65536
  uint16_t rainToday = 0;   // hundredths since the script began
  int dayOfYear = 1, minuteOfDay = 0;
};
Reading ScriptedWeather(const Options& options, double seconds);

// The byte forms. DavisBlock: the acknowledgement, CHR$(1) and the 15 data
// bytes (inside and outside temperature in tenths of a degree F, wind in
// mph, direction, barometer in thousandths of an inch of mercury, inside
// and outside humidity, the rain counter; words low byte first) and a
// 2-byte check. The Ultimeter forms end in CR LF.
std::string DavisBlock(const Reading& r, bool barometer);
std::string UltimeterIILine(const Reading& r, bool kmh);
std::string Ultimeter2000Line(const Reading& r, int fields);

class Station final : public simdevice::Device {
 public:
  explicit Station(Options options) : opt_(options) {}
  // A Davis station answers "LOOP" with a count of two bytes and CR.
  std::string Receive(std::string_view bytes, double now) override;
  // An Ultimeter's record falls due every interval.
  std::string Poll(double now) override;
  const Options& options() const { return opt_; }

 private:
  Options opt_;
  std::string partial_;
  double nextRecord_ = 0;
};

}  // namespace simwx
