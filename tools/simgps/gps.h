// A GPS receiver as the station program sees it: once a second a burst of
// NMEA 0183 sentences (GGA, RMC and VTG by default) of a vehicle moving on
// a straight track, with correct checksums; on request some sentences
// damaged on the way, or fields without leading zeros as some receivers
// send them. What the program sends it (waypoints, position sentences) is
// kept line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace simgps {

struct Options {
  double lat = 38.9, lon = -94.6;  // the start, degrees (north and east positive)
  double course = 84.4;            // degrees true
  double speed = 12.2;             // knots
  double altitude = 300;           // metres above the sea
  std::string talker = "GP";       // "LC" for a Loran receiver
  // The sentence types of each burst, in order: GGA, RMC, VTG, GLL, HDM.
  std::vector<std::string> sentences = {"GGA", "RMC", "VTG"};
  bool noPad = false;      // numbers without leading zeros ("93519", "807.038", "5.5")
  int corruptEvery = 0;    // every Nth sentence gets its latitude (VTG: speed) changed, its checksum not
  double utcStart = 0;     // UTC seconds of the day at time 0
  std::string date = "010100";  // ddmmyy of time 0 (RMC)
  double interval = 1;     // seconds between bursts
};

// The NMEA checksum of a body (between "$" and "*"): two upper-case hex digits.
std::string Checksum(std::string_view body);
// "$" + body + "*" + checksum + CR LF.
std::string Frame(std::string_view body);
// True for a line "$body*hh" whose checksum matches (a line without one is
// not a sentence here).
bool ChecksumOk(std::string_view line);

class Gps {
 public:
  explicit Gps(Options options);

  // The bursts due by `now` (seconds since time 0); the first comes at 0.
  std::string Poll(double now);
  // One burst for the moment `t`, numbered for the damage rule.
  std::string Burst(double t);
  // Bytes from the program; every whole line (CR or LF ended) is kept.
  void Receive(std::string_view bytes);

  // Where the vehicle is at `t`, degrees (north and east positive).
  void PositionAt(double t, double& lat, double& lon) const;
  // Every line received, line ends removed, in order.
  const std::vector<std::string>& Received() const { return received_; }
  // The sentences sent so far, undamaged or not, line ends removed.
  const std::vector<std::string>& Sent() const { return sent_; }
  const Options& Settings() const { return opt_; }

 private:
  std::string Body(const std::string& type, double t) const;
  std::string Damaged(std::string sentence, const std::string& type) const;

  Options opt_;
  double nextBurst_ = 0;
  long count_ = 0;  // sentences sent, for the damage rule
  std::string partial_;
  std::vector<std::string> received_, sent_;
};

}  // namespace simgps
