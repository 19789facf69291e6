// SETUP-Config on a station set up already: every question offers what
// the station has, the own line, status and views stay, answers that mean
// "off" switch off, and the device port holds only what the answers say.
#include <gtest/gtest.h>

#include "console/firstsetup.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

// Enter to every question of the single-port dialogue and the clock.
const std::vector<std::string> kAllKept = {"C", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r"};

TEST(SetupAgain, EnterKeepsEverything) {
  Rig r;
  auto& e = r.eng();
  e.TimeZone = -6;
  e.DstOn = -1;
  e.TncModel = 3;
  e.DualBandTnc = 1;
  e.PcClockZulu = -1;
  e.SavedViewLat[3] = 39.5f;
  const std::string own = r.Row(0), status = e.StatusList[0];
  const float lat = e.MapCenterLat, lon = e.MapCenterLon, range = e.MapRange;
  PressAll(r, kAltS, kAllKept);
  EXPECT_FALSE(r.pf().input.KeyWaiting());
  EXPECT_EQ(e.MYCALL, "N0CALL-9 ");
  EXPECT_EQ(r.Row(0).substr(18), own.substr(18)) << "the own position and comment";
  EXPECT_EQ(e.StatusList[0], status);
  EXPECT_EQ(e.MapCenterLat, lat);
  EXPECT_EQ(e.MapCenterLon, lon);
  EXPECT_EQ(e.MapRange, range);
  EXPECT_EQ(e.SavedViewLat[3], 39.5f);
  EXPECT_EQ(r.con().FirstStartPending, 0) << "no first-start box on a station set up";
  EXPECT_EQ(e.TncPortName, "COM1:");
  EXPECT_EQ(e.TncBaud, 9600);
  EXPECT_EQ(e.TimeZone, -6);
  EXPECT_EQ(e.DstOn, -1);
  EXPECT_EQ(e.TncModel, 3);
  EXPECT_EQ(e.DualBandTnc, 1);
  EXPECT_EQ(e.PcClockZulu, -1);
  EXPECT_EQ(e.NameAddress, "Demo Operator, Kansas City MO");
  EXPECT_EQ(e.TncPortOn, -1) << "the port open again";
}

TEST(SetupAgain, AnswersThatMeanOffSwitchOff) {
  Rig r;
  auto& e = r.eng();
  e.DstOn = e.HfBand = e.PcClockZulu = -1;
  e.UnprotoPath.clear();  // as HF left it
  e.DualBandTnc = 2;
  e.TncModel = 3;
  PressAll(r, kAltS, {"C", "\r", "S", "\r", "\r", "V", "O", "N", "L", "\r", "N"});
  EXPECT_EQ(e.HfBand, 0);
  EXPECT_EQ(e.UnprotoPath, " VIA WIDE2-2") << "the VHF path back";
  EXPECT_EQ(e.TncModel, 0) << "OTHER is the plain model";
  EXPECT_EQ(e.DualBandTnc, 0);
  EXPECT_EQ(e.PcClockZulu, 0);
  EXPECT_EQ(e.DstOn, 0);
}

TEST(SetupAgain, TheCallsignMovesIntoTheOwnLines) {
  Rig r;
  auto& e = r.eng();
  std::vector<std::string> keys = kAllKept;
  keys[1] = "k0new\r";
  PressAll(r, kAltS, keys);
  EXPECT_EQ(e.MYCALL, "K0NEW    ");
  EXPECT_EQ(r.Row(0).substr(0, 9), "K0NEW    ");
  EXPECT_EQ(r.Row(0).substr(18, 18), "3854.00N/09436.00W");
  EXPECT_EQ(e.StatusList[0].substr(0, 9), "K0NEW    ");
  EXPECT_NE(e.StatusList[0].find("QXTO demo station on the simulated TNC"), std::string::npos);
}

TEST(SetupAgain, TheDevicePortHoldsOnlyWhatTheAnswersSay) {
  Rig r;
  auto& e = r.eng();
  // A weather station on COM2 so far.
  e.DevicePortName = "COM2:";
  e.WxStation = -1;
  e.RainGaugeFactor = 10;
  // Dual ports offered; the device becomes a GPS: the weather station goes.
  PressAll(r, kAltS, {"C", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "G", "\r", "\r", "\r", "\r", "\r", "\r"});
  EXPECT_FALSE(r.pf().input.KeyWaiting());
  EXPECT_EQ(e.DevicePortName, "COM2:");
  EXPECT_EQ(e.GpsOnPort, -1);
  EXPECT_EQ(e.WxStation, 0);
  EXPECT_EQ(e.DeviceXmtPeriod, 180);
  // The GPS kept by Enter: its rate stays.
  e.DeviceXmtPeriod = 300;
  PressAll(r, kAltS, {"C", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r"});
  EXPECT_EQ(e.GpsOnPort, -1);
  EXPECT_EQ(e.DeviceXmtPeriod, 300);
  // One port: no device is left on a port that is not used.
  PressAll(r, kAltS, {"C", "\r", "S", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "\r"});
  EXPECT_EQ(e.DevicePortName, "NONE");
  EXPECT_EQ(e.GpsOnPort, 0);
  EXPECT_EQ(e.WxStation + e.DfUnit, 0);
}

TEST(SetupAgain, PortNumbersOutsideTheirRangeAreAskedAgain) {
  Rig r;
  PressAll(r, kAltS, {"P", "S", "7\r", "2\r", "\r", "\r", "\r", "\r"});
  EXPECT_FALSE(r.pf().input.KeyWaiting());
  EXPECT_EQ(r.eng().TncPortName, "COM2:");
  // The first time (no station yet) the same holds.
  Rig fresh;
  fresh.eng().StationLine[0] = std::string(80, ' ');
  fresh.pf().input.PushText("D1\r\r\r\r\r9\r0\r");
  qxto::SetupPorts(*fresh.prog);
  EXPECT_EQ(fresh.eng().DevicePortName, "NONE");
  EXPECT_FALSE(fresh.pf().input.KeyWaiting());
}

}  // namespace
}  // namespace consoletest
