// Every kind of weather-station record into its weather string: the Davis
// block, the Ultimeter II line, the Ultimeter 2000 data-logger record of
// 10, 11 and 12 fields, and the same records received in packets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/wxstation.h"
#include "engine/program.h"
#include "tests/support/console_rig.h"

namespace {

using basic::Single;
using testsupport::ConsoleRig;

std::string W(int v) {
  const auto u = static_cast<uint16_t>(v);
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

// The 15 bytes after the Davis block's CHR$(1).
std::string Davis(int tenthsF, int mph, int direction, int barometer, int humidity, int rain) {
  return W(700) + W(tenthsF) + B(mph) + W(direction) + W(barometer) + B(40) + B(humidity) + W(rain) + W(0);
}

std::string Join(const std::vector<std::string>& fields) {
  std::string s;
  for (const auto& f : fields) s += f;
  return s;
}

// Ultimeter 2000 fields: 1.0 km/h x 16 (10 mph), 270 degrees, -5.0 F (a
// signed field), rain 18, 1012.9 mbar; then humidity 45.0 % in field 7 of
// the data logger, field 9 of the packet form.
const std::vector<std::string> kLogger = {"00A0", "00C0", "FFCE", "0012", "2791", "02BC",
                                          "01C2", "0190", "0001", "0000", "0005", "0050"};
const std::vector<std::string> kPacket = {"00A0", "00C0", "FFCE", "0012", "2791", "0000", "0000",
                                          "0000", "01C2", "0001", "0000", "000C", "0050"};
std::string Logger(size_t n) { return Join({kLogger.begin(), kLogger.begin() + static_cast<long>(n)}); }
std::string Packet(size_t n) { return Join({kPacket.begin(), kPacket.begin() + static_cast<long>(n)}); }

struct Row {
  const char* what;
  Single wxStation, received;
  std::string record;
  Single rainFactor;
  int kind;
  Single groundLevel;
  std::string expected;
};

TEST(WxRecords, EveryKindIntoItsWeatherString) {
  // Own readings start the wind smoothing from 0: a 10 mph wind first
  // shows as 004 with a gust level of 001, and the rain history starts
  // from the first total (r000, p000).
  const Row rows[] = {
      {"Davis", -4, 0, Davis(725, 10, 270, 29921, 45, 1234), 100, 0, 0,
       "_270/004g001t072r000p000....h45b10129dDvs"},
      {"Davis without barometer, below zero, north, 100 %", -5, 0, Davis(-50, 0, 0, 29921, 100, 0), 100, 0, 0,
       "_360/000g000t-05r000p000....h00b...00dDvs"},
      {"Davis 1000 ft up, no humidity", -4, 0, Davis(725, 10, 270, 29921, 101, 7), 100, 0, 1000,
       "_270/004g001t072r000p000....b10536dDvs"},
      {"Davis, no rain gauge", -4, 0, Davis(725, 10, 270, 29921, 45, 7), 0, 0, 0,
       "_270/004g001t072r...p.......h45b10129dDvs"},
      {"Ultimeter II", -1, 0, "\n*C0A8000000012", 100, 0, 0, "_270/004g001t072r000p000....dUII"},
      {"Ultimeter II, no rain gauge: the raw counter", -1, 0, "\n*C0A8000000012", 0, 0, 0,
       "_270/004g001t072#0018p.......dUII"},
      {"Ultimeter II in km/h, below zero", -1, 0, "\n#C113000000012", 0, 0, 0,
       "_270/004g001t-08#0018p.......dUII"},
      {"Ultimeter II received", 0, -1, ":#C118000000012", 0, 14, 0, "_270/010g...t072#0018p.......dUIIr"},
      {"Ultimeter 2000, 10 fields", -1, 0, "\n!!" + Logger(10), 100, 0, 0,
       "_270/004g001t-05r000p000....h45b10129dU2k"},
      {"Ultimeter 2000, 11 fields", -1, 0, "\n!!" + Logger(11), 100, 0, 0,
       "_270/004g001t-05r000p000....h45b10129dU2k"},
      {"Ultimeter 2000, 12 fields", -1, 0, "\n!!" + Logger(12), 100, 0, 0,
       "_270/004g001t-05r000p000....h45b10129dU2k"},
      {"data logger received, 10 fields", 0, -1, ":!!" + Logger(10), 0, 42, 0,
       "_270/...g010t-05#0018p......h45b10129dU2kr"},
      {"data logger received, 12 fields: the one-minute wind", 0, -1, ":!!" + Logger(12), 0, 42, 0,
       "_270/005g010t-05#0018p......h45b10129dU2kr"},
      {"packet received, 11 fields", 0, -1, "LTW" + Packet(11), 0, 49, 0,
       "_270/...g010t-05#0018p......h45b10129dUpkm"},
      {"packet received, 13 fields: rain since midnight", 0, -1, "LTW" + Packet(13), 0, 49, 0,
       "_270/005g010t-05#0018P012....h45b10129dUpkm"},
      // No readings, no string of defaults.
      {"unknown length", -1, 0, "\n!!" + Logger(10) + "0", 100, 0, 0, ""},
      {"empty", -1, 0, "", 100, 0, 0, ""},
  };
  for (const Row& r : rows) {
    ConsoleRig rig;
    rig.e().WxStation = r.wxStation;
    rig.e().GroundLevel = r.groundLevel;
    std::string wx = "old";
    qxto::ParseWxRecord(*rig, r.received, r.record, wx, r.rainFactor, r.kind);
    EXPECT_EQ(wx, r.expected) << r.what;
  }
}

TEST(WxRecords, OwnGustLevelAndSmoothedWind) {
  ConsoleRig rig;
  rig.e().WxStation = -1;
  auto& w = rig.prog->con.wx;
  auto reading = [&](int mph) {
    const char hex[] = "0123456789ABCDEF";
    std::string rec = "\n*C";
    rec += hex[(mph >> 4) & 15];
    rec += hex[mph & 15];
    rec += "8000000000";
    std::string wx;
    qxto::ParseWxRecord(*rig, 0, rec, wx, 0, 0);
    return wx;
  };
  for (int i = 0; i < 60; ++i) reading(10);
  EXPECT_NEAR(w.GustLevel, 10, 0.01);
  EXPECT_NEAR(w.WindAverage, 10, 0.01);
  // 30 is more than 1.6 times the level: only the 0.1 weighting.
  std::string wx = reading(30);
  EXPECT_NEAR(w.GustLevel, 12, 0.01);
  EXPECT_EQ(wx.substr(4, 8), "/018g012");  // 0.6 x 10 + 0.4 x 30
  for (int i = 0; i < 60; ++i) reading(10);
  // 14 after 10: less than 1.6 times the level, which takes it at once.
  wx = reading(14);
  EXPECT_FLOAT_EQ(w.GustLevel, 14);
  EXPECT_EQ(wx.substr(4, 8), "/012g014");
}

}  // namespace
