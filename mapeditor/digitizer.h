// The digitizer tablet's record line and the calibration that turns its
// counts into latitude and longitude. Kept apart from the port so the
// record parser can be tried on any bytes.
#pragma once

#include <string_view>

namespace gridly {

// A record line "X,Y,C": two counts and the button as the line's last
// character. A line without a comma (or with counts that are no numbers)
// holds no position.
struct TabletRecord {
  bool position = false;  // a comma and two finite counts
  double x = 0;           // 5000 - the first count: the tablet's X runs opposite to West
  double y = 0;           // the second count
  bool hasButton = false; // a second comma
  int button = 0;         // the value of the last character (0 for a non-digit)
};

TabletRecord ParseTabletRecord(std::string_view line);

// Two reference points of known latitude and longitude (+ West) and the
// raw counts the tablet read at them; the upper one first.
struct TabletCalibration {
  double lat1 = 0, lon1 = 0, x1 = 0, y1 = 0;
  double lat2 = 0, lon2 = 0, x2 = 0, y2 = 0;
  double perCountX = 0, perCountY = 0;  // degrees per count across and down

  // Works out the two scales; false (and nothing changed) when the points
  // share a raw X or Y and no scale can be formed.
  bool Solve();
  // The latitude and longitude of a raw position.
  void ToLatLong(double x, double y, double& lat, double& lon) const;
};

}  // namespace gridly
