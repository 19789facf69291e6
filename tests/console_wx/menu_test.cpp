// The WX menu: manual own weather, the alarm settings, the switches, the
// query, the NWS zones and the wind field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/wxreports.h"
#include "console/wxstation.h"
#include "engine/program.h"
#include "platform/serial.h"
#include "tests/support/console_rig.h"
#include "tests/support/memory_port.h"

namespace {

using basic::Mid;
using basic::Single;
using testsupport::ConsoleRig;

Single Menu(ConsoleRig& rig, const std::string& keys) {
  rig.Keys(keys);
  Single redraw = 99;
  qxto::WxMenu(*rig, redraw, 0);
  return redraw;
}

TEST(WxMenu, ManualOwnWeather) {
  ConsoleRig rig;
  auto& e = rig.e();
  e.StationLine[0] = basic::Fixed("N0CALL-9  @000000z3854.00N/09436.00W_999/999g999t999r999p999....h99b99999dU2k", 80);
  e.StatusList[0] = basic::Fixed("N0CALL-9  251200/>251200zold status", 80);
  e.LocalStampField = "251200 ";
  EXPECT_EQ(Menu(rig, "E270\r10\r15\r45\r40\r5\r10150\rLight fog\r"), 0);
  const std::string& own = e.StationLine[0];
  EXPECT_EQ(Mid(own, 11, 8), "@251200z");
  EXPECT_EQ(Mid(own, 27, 1), "M");
  EXPECT_EQ(Mid(own, 37), basic::Fixed("_270/010g015t045d040r005b10150/dos Manual", 44));
  EXPECT_EQ(e.StatusList[0], basic::Fixed("N0CALL-9  251200 >251200zLight fog", 80));
  const double now = rig.hp.pf->clock->Timer();
  EXPECT_EQ(e.PosInterval, 15);
  EXPECT_EQ(e.StatusInterval, 15);
  EXPECT_NEAR(e.NextPosTime, now, 1);
  EXPECT_NEAR(e.sched.ManualWxTime, now, 1);
  EXPECT_EQ(rig.Text(1, 12, 9), "N0CALL-9 ");  // shown at once
}

TEST(WxMenu, ManualWeatherInMetricWithSnowAndWithoutExtras) {
  ConsoleRig rig;
  auto& e = rig.e();
  e.MetricOn = -1;
  // 16.1 km/h, 7 C; a dew point above the temperature and a low barometer
  // give no field; snow in inches.
  Menu(rig, "E400\r16.1\r32.2\r7\r9\r3S\r900\r\r");
  EXPECT_EQ(Mid(e.StationLine[0], 37), basic::Fixed("_000/010g020t045s003/dos Manual", 44));
}

TEST(WxMenu, ManualEntryLockedOut) {
  ConsoleRig rig;
  rig.e().MapLock = -1;
  const std::string before = rig.e().StationLine[0];
  Menu(rig, "E270\r");
  EXPECT_EQ(rig.e().StationLine[0], before);
}

TEST(WxMenu, Switches) {
  ConsoleRig rig;
  auto& e = rig.e();
  EXPECT_EQ(Menu(rig, "M"), -1);
  EXPECT_EQ(e.MetricOn, -1);
  EXPECT_EQ(Menu(rig, "L"), 0);
  EXPECT_EQ(e.WxLogOn, -1);
  EXPECT_EQ(Menu(rig, "DJ"), -1);
  EXPECT_EQ(e.JustWxAlways, -1);
  const Single zones = rig.prog->map.CountyZonesOn;
  EXPECT_EQ(Menu(rig, "DN"), -1);
  EXPECT_EQ(rig.prog->map.CountyZonesOn, basic::Toggle(zones));
  EXPECT_EQ(Menu(rig, "DX"), -1);  // redraws and changes nothing
  EXPECT_EQ(e.JustWxAlways, -1);
  EXPECT_EQ(Menu(rig, "DS"), 0);
  EXPECT_EQ(Menu(rig, "X"), 0);
}

TEST(WxMenu, AlarmSettings) {
  ConsoleRig rig;
  auto& e = rig.e();
  Menu(rig, "AH70\r");
  EXPECT_EQ(e.WxAlarmHighTemp, 70);
  const int r = static_cast<int>(e.TextRows) - 1;
  EXPECT_EQ(rig.Text(r, 1, 21), " WEATHER ALARMS:  70 ");
  EXPECT_EQ(rig.Text(r, 28, 4), "-99 ");
  EXPECT_EQ(rig.Text(r, 37, 4), " 99 ");
  EXPECT_EQ(rig.Text(r, 43, 5), " 999 ");
  EXPECT_EQ(rig.Text(r, 49, 6), " 1024 ");
  Menu(rig, "AL-10\r");
  Menu(rig, "AR5\r");
  Menu(rig, "AW40\r");
  Menu(rig, "AA50\r");
  EXPECT_EQ(e.WxAlarmLowTemp, -10);
  EXPECT_EQ(e.WxAlarmRain, 5);
  EXPECT_EQ(e.WxAlarmWind, 40);
  EXPECT_EQ(e.WxAlarmRange, 50);
  // ZeroRn: the next own reading restarts the rain history.
  rig.prog->con.wx.RainTenMinutes[7] = 3;
  Menu(rig, "AZ");
  EXPECT_EQ(rig.prog->con.wx.RainTenMinutes[7], 9);
  // Any other key clears the alarm.
  const int row = rig.AddRow("W0WX     A@251200z3854.00N/09436.00W_270/005g012t099");
  e.AlarmStation = static_cast<Single>(row);
  Menu(rig, "AC");
  EXPECT_EQ(e.AlarmStation, -1);
  EXPECT_EQ(Mid(e.StationLine[static_cast<size_t>(row)], 10, 1), " ");
}

TEST(WxMenu, QueryGoesOut) {
  testsupport::MemoryPort tnc;
  tnc.status = {true, true, false, true};
  ConsoleRig rig;
  rig.hp.pf->dos->AttachPort(1, &tnc);
  ASSERT_TRUE(rig.hp.pf->dos->OpenCom(1, "COM1:9600,N,8,1"));
  rig.prog->eng.TncPortOn = -1;  // the TNC port is in use
  Menu(rig, "Q");
  EXPECT_NE(tnc.written.find("?WX?\r"), std::string::npos) << tnc.written;
  rig.hp.pf->dos->Close(1);
  rig.hp.pf->dos->AttachPort(1, nullptr);
}

TEST(WxMenu, CountdownsOnTheMessagePage) {
  ConsoleRig rig;
  auto& e = rig.e();
  e.PageCode = "READ";
  e.OutgoingCount = 2;
  e.ReadCount = 3;
  e.OutgoingNextSend[1] = static_cast<Single>(rig.hp.pf->clock->Timer() + 30);
  e.OutgoingNextSend[2] = static_cast<Single>(rig.hp.pf->clock->Timer() + 90);
  rig.Keys("E");
  Single redraw = 1;
  qxto::WxMenu(*rig, redraw, 0);
  EXPECT_EQ(redraw, 0);
  EXPECT_TRUE(rig.hp.pf->input.KeyWaiting());  // no question was asked
  const int row = static_cast<int>(e.TextRows) - 2 - 3 - 2;
  EXPECT_NE(rig.Text(row, 1, 2), "  ");
  EXPECT_NE(rig.Text(row + 1, 1, 2), "  ");
}

TEST(WxMenu, NwsZonesAsCircles) {
  ConsoleRig rig;
  rig.s().Cls();
  // Missing: nothing drawn, nothing broken.
  Menu(rig, "Z");
  EXPECT_EQ(rig.Count(0, 30, 639, 300, 15), 0);
  std::filesystem::copy_file(std::filesystem::path(QXTO_SOURCE_DIR) / "data" / "NWSzones.txt",
                             rig.hp.ProgramPath("NWSzones.txt"));
  Menu(rig, "Z");
  // Jackson County lies east of the centre: its circle of 14 (x 175 / 64
  // = 38 pixels) passes through the point 38 pixels east of its centre.
  float x = 0, y = 0;
  qxto::Xval(*rig, 94.35f, x);
  qxto::Yval(*rig, 39.01f, y);
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  EXPECT_GT(rig.Count(cx + 35, cy - 3, cx + 41, cy + 3, 15), 0);
  EXPECT_EQ(rig.Count(cx - 3, cy - 3, cx + 3, cy + 3, 15), 0);
  EXPECT_GT(rig.Count(0, 30, 639, 300, 15), 500);
  EXPECT_FALSE(rig.hp.pf->dos->IsOpen(3));
}

TEST(WxMenu, WindFieldFromTheWeatherStations) {
  ConsoleRig rig;
  auto& e = rig.e();
  e.MapCenterY = 160;  // the map centre on a grid point: (320, 160)
  rig.View(38.9f, 94.6f, 64);
  // A west wind at the centre, and a calm one far off.
  rig.AddRow("W0WX      @251200z3854.00N/09436.00W_270/020g025t050");
  rig.AddRow("W0CALM    @251200z3930.00N/09500.00W_180/000g000t050");
  rig.AddRow("W0POS     @251200z3854.00N/09436.00W-not weather");
  rig.s().Cls();
  EXPECT_EQ(Menu(rig, "DW"), 0);
  // Grid points marked in colour 9; the vector at the centre is the
  // station's own: 9 ln 22 = 28 pixels pointing west, where it comes from.
  EXPECT_GT(rig.Count(19, 15, 21, 17, 9), 0);
  EXPECT_GT(rig.Count(290, 158, 300, 162, 7), 5);
  EXPECT_EQ(rig.Count(318, 142, 322, 156, 7), 0);  // level, between the grid rows
  EXPECT_GT(rig.Count(0, 0, 639, 349, 7), 200);
}

}  // namespace
