// The weather string's display pieces, the one-line weather display and
// the alarm test.
#include <gtest/gtest.h>

#include <string>

#include "console/wxreports.h"
#include "engine/program.h"
#include "tests/support/console_rig.h"

namespace {

using basic::Single;
using testsupport::ConsoleRig;

const std::string kDeg = "\xf8";

struct Pieces {
  const char* wx;
  bool metric;
  std::string wind, temperature, rain, pressure;
};

TEST(WxDisplay, PiecesOfAWeatherString) {
  const Pieces rows[] = {
      {"_270/005g012t072r000p012....h45b10129dDvs", false, "270:005g012mph ", "072" + kDeg + "F ", "p00.12\"",
       "1012.9"},
      {"_270/005g012t-05r012p012....h45b10129dDvs", true, "270:009g012kph ", "-21" + kDeg + "C  ", "R00.12\"",
       "1012.9"},
      // The source code is no dew point, and a rain of 000 shows none.
      {"_270/004g001t072r000p000....dUII", false, "270:004g001mph ", "072" + kDeg + "F ", "p00.00\"", ""},
      {"_270/...g010t-05#0018p......h45b10129dU2kr", false, "270:...g010mph ", "-05" + kDeg + "F ", "#00.18\"",
       "1012.9"},
      // Manual: the dew point, no rain (its field lies too far on), and
      // "dos Manual" alone is no dew point.
      {"_090/010g015t045d040r005b10150/dos Manual   ", false, "090:010g015mph ", "045" + kDeg + "F ",
       "Dew040" + kDeg, "1015.0"},
      {"_090/010g015t045/dos Manual   ", false, "090:010g015mph ", "045" + kDeg + "F ", "        ", ""},
      {"_090/010g015t045d-02/dos Manual   ", true, "090:017g015kph ", "7" + kDeg + "C  ", "Dew-19" + kDeg, ""},
      // "r..." is no rain; whole millibars, and tenths without the 1.
      {"_180/000g...t050r...p...b998/", false, "180:000g...mph ", "050" + kDeg + "F ", "        ", " 998.0"},
      {"_180/000t050r...p...b0129h50", false, "180:000g...mph ", "050" + kDeg + "F ", "        ", "1012.9"},
      // No wind; no "T": the string's first three characters.
      {"_270 nothing", false, "", "_27" + kDeg + "F ", "        ", ""},
  };
  for (const Pieces& r : rows) {
    ConsoleRig rig;
    rig.e().MetricOn = r.metric ? -1 : 0;
    std::string wind, temperature, rain, pressure;
    qxto::FormatWxReport(*rig, r.wx, wind, temperature, rain, pressure);
    EXPECT_EQ(wind, r.wind) << r.wx;
    EXPECT_EQ(temperature, r.temperature) << r.wx;
    EXPECT_EQ(rain, r.rain) << r.wx;
    EXPECT_EQ(pressure, r.pressure) << r.wx;
  }
}

TEST(WxDisplay, OneLineInTheTopField) {
  ConsoleRig rig;
  const int row = rig.AddRow("W0WX      @251200z3854.00N/09436.00W_270/005g012t072r000p012....h45b10129dDvs");
  rig.AddRow("W0POS     @251200z3854.00N/09436.00W-no weather here");
  qxto::ShowStationWx(*rig, row);
  EXPECT_EQ(rig.Text(1, 12, 43), "W0WX     270:005g012mph 072" + kDeg + "F p00.12\"1012.9");
  qxto::ShowStationWx(*rig, row + 1);
  EXPECT_EQ(rig.Text(1, 12, 23), "W0POS    No WX reported");
  qxto::ShowStationWx(*rig, 999);  // no such row: nothing
}

struct Alarm {
  const char* what;
  std::string position, weather;
  Single high, low, rain, wind;
  bool alarm;
};

TEST(WxDisplay, AlarmLimits) {
  const std::string here = "3830.00N/09430.00W";
  const Alarm rows[] = {
      {"within the limits", here, "_270/005g012t072r012", 999, -99, 99, 999, false},
      {"hot", here, "_270/005g012t072r012", 72, -99, 99, 999, true},
      {"cold", here, "_270/005g012t-05r012", 999, -4, 99, 999, true},
      {"not below the low limit", here, "_270/005g012t-04r012", 999, -4, 99, 999, false},
      {"windy", here, "_270/025g030t072r012", 999, -99, 99, 25, true},
      {"wind alarm off", here, "_270/025g030t072r012", 999, -99, 99, 0, false},
      {"rain in tenths", here, "_270/005g012t072r012", 999, -99, 1, 999, true},
      {"little rain", here, "_270/005g012t072r009", 999, -99, 1, 999, false},
      // The alarm window is strictly less than the range: 120 miles is 2
      // degrees, and this station lies exactly 2 degrees north.
      {"2 degrees north", "4030.00N/09430.00W", "_270/005g012t099r012", 70, -99, 99, 999, false},
      {"just inside", "4029.00N/09430.00W", "_270/005g012t099r012", 70, -99, 99, 999, true},
  };
  for (const Alarm& r : rows) {
    ConsoleRig rig;
    rig.View(38.5f, 94.5f, 64);
    auto& e = rig.e();
    e.WxAlarmHighTemp = r.high;
    e.WxAlarmLowTemp = r.low;
    e.WxAlarmRain = r.rain;
    e.WxAlarmWind = r.wind;
    e.WxAlarmRange = 120;
    Single colour = 9;
    qxto::CheckWxAlarm(*rig, basic::Fixed("W0WX      @251200z" + r.position + r.weather, 80), colour);
    EXPECT_EQ(colour, r.alarm ? 12 : 9) << r.what;
  }
}

}  // namespace
