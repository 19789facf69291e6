// End to end: QXTOdos with the simulated TNC on COM1 and each simulated
// weather station on COM2 in turn, 20 minutes on the virtual clock while
// the scripted weather turns cold, the rain gauge rolls over and the wind
// gusts. The own weather goes out with the station's values, the display
// shows it, a received report and the own station break the alarm limit,
// and the WX menu's manual entry, zones and wind field work on the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/wxreports.h"
#include "engine/program.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/projection.h"
#include "platform/presenter.h"
#include "tests/support/device_run.h"
#include "wx.h"

namespace {

using basic::Mid;
using basic::Single;

struct Model {
  const char* name;
  simwx::Model model;
  int fields;
  const char* wxStation;
  const char* source;
  const char* barometer;  // the barometer field's start, "" none
};

// The weather string of an own position report, "" when it has none.
std::string WeatherOf(const std::string& packet) {
  const size_t at = packet.find("09436.00W_");
  return at == std::string::npos ? std::string() : packet.substr(at + 9);
}

int TemperatureOf(const std::string& wx) { return static_cast<int>(basic::Val(Mid(wx, 14, 3))); }

class WeatherStations : public ::testing::TestWithParam<Model> {};

TEST_P(WeatherStations, OwnWeatherOnTheAirOnTheScreenAndInTheAlarms) {
  const Model& m = GetParam();
  simwx::Options o;
  o.model = m.model;
  o.fields = m.fields;
  simwx::Station station(o);
  // COM2 at 2400 baud with the station, rain in hundredths; a low
  // temperature alarm at 5 F.
  testsupport::DeviceRun run({{11, "0,\"COM2:\""},
                              {12, "0,0,2400"},
                              {13, std::string(m.wxStation) + ",100,0"},
                              {25, "999,5,99,999,0,1024"}},
                             station);
  // A weather station north-east of the city reports -3 F.
  run.tnc->HearAt(400, "W0WX>QXT874,WIDE2-1:@251806z3912.00N/09412.00W_090/005g010t-03r000p000h80b10100");
  run.RunUntil(20 * 60);

  // The own weather goes out with the station's readings (about every
  // nine minutes, sooner when the weather changes): from 270 or about, the
  // temperature falling through zero as the simulator had it.
  const auto reports = run.SentWith("09436.00W_");
  ASSERT_GE(reports.size(), 2u) << m.name;
  int last = 99;
  bool belowZero = false;
  for (const auto& p : reports) {
    const std::string wx = WeatherOf(p.line);
    SCOPED_TRACE(std::string(m.name) + " " + wx);
    const double direction = basic::Val(Mid(wx, 2, 3));
    EXPECT_GE(direction, 240);
    EXPECT_LE(direction, 300);
    const int t = TemperatureOf(wx);
    const double simulated = simwx::ScriptedWeather(o, p.at).temperatureF;
    EXPECT_LE(t, simulated + 1.6);  // read up to a refresh period before
    EXPECT_GE(t, simulated - 0.6);
    EXPECT_LE(t, last);
    last = t;
    belowZero = belowZero || Mid(wx, 14, 1) == "-";
    EXPECT_EQ(basic::Right(wx, static_cast<int>(std::string(m.source).size())), m.source);
    if (*m.barometer) {
      EXPECT_NE(wx.find(m.barometer), std::string::npos);
    }
    EXPECT_EQ(p.line.find("Troubleshooting"), std::string::npos);
  }
  EXPECT_TRUE(belowZero) << m.name;

  // The display of the own weather after each reading.
  bool shown = false;
  for (const std::string& t : run.topTexts) shown = shown || (t.rfind("N0CALL-9 2", 0) == 0 && t.find("mph ") == 20);
  EXPECT_TRUE(shown) << m.name;

  // The received report broke the limit: marked "A" and made the alarm
  // station; the own station, now below 5 F too, is drawn in colour 12.
  auto& e = run.e();
  ASSERT_GE(e.AlarmStation, 1);
  EXPECT_EQ(basic::Left(e.StationLine[static_cast<size_t>(e.AlarmStation)], 10), "W0WX     A");
  Single x = 0, y = 0;
  qxto::Xval(*run.prog, 94.6f, x);
  qxto::Yval(*run.prog, 38.9f, y);
  EXPECT_GT(run.Count(static_cast<int>(x) - 8, static_cast<int>(y) - 8, static_cast<int>(x) + 8,
                      static_cast<int>(y) + 8, 12),
            0)
      << m.name;
  EXPECT_TRUE(pc::SavePng(run.hp.pf->screen, std::string(QXTO_BINARY_DIR) + "/console_wx_" + m.name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Models, WeatherStations,
                         ::testing::Values(Model{"davis", simwx::Model::Davis, 0, "-4", "dDvs", "b101"},
                                           Model{"davis_nobaro", simwx::Model::DavisNoBarometer, 0, "-5", "dDvs",
                                                 "b...00"},
                                           Model{"ultimeter2", simwx::Model::UltimeterII, 0, "-1", "dUII", ""},
                                           Model{"ultimeter2000_10", simwx::Model::Ultimeter2000, 10, "-1", "dU2k",
                                                 "b101"},
                                           Model{"ultimeter2000_12", simwx::Model::Ultimeter2000, 12, "-1", "dU2k",
                                                 "b101"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeatherMenuOnTheMap, ManualEntryZonesAndWindField) {
  simwx::Options o;
  o.model = simwx::Model::UltimeterII;
  simwx::Station station(o);
  testsupport::DeviceRun run({{11, "0,\"COM2:\""}, {12, "0,0,2400"}, {13, "-1,100,0"}}, station);
  run.tnc->HearAt(60, "W0WX>QXT874,WIDE2-1:@251801z3912.00N/09412.00W_090/012g020t030r000p000h80b10100");
  run.tnc->HearAt(70, "K0ABC>QXT874,WIDE2-1:@251801z3845.00N/09500.00W_180/008g015t033r000p000h70b10110");
  run.RunUntil(120);
  auto& e = run.e();

  // The manual report replaces the station's until its next reading.
  run.Keys("E045\r12\r20\r55\r40\r\r10150\rManual test\r");
  Single redraw = 0;
  qxto::WxMenu(*run.prog, redraw, 0);
  EXPECT_EQ(Mid(e.StationLine[0], 37, 16), "_045/012g020t055");
  run.RunUntil(130);
  EXPECT_FALSE(run.SentWith("09436.00W_045/012g020t055d040b10150/dos Manual").empty());
  EXPECT_FALSE(run.SentWith("zManual test").empty());

  // The zones and the wind field over a fresh map.
  qxto::ChooseMap(*run.prog);
  run.Keys("Z");
  qxto::WxMenu(*run.prog, redraw, 0);
  run.Keys("DW");
  qxto::WxMenu(*run.prog, redraw, 0);
  EXPECT_EQ(redraw, 0);
  EXPECT_GT(run.Count(0, 30, 639, 300, 7), 100);  // wind vectors
  EXPECT_GT(run.Count(0, 30, 639, 300, 15), 300);  // zone circles
  EXPECT_TRUE(pc::SavePng(run.hp.pf->screen, std::string(QXTO_BINARY_DIR) + "/console_wx_zones_winds.png"));
}

}  // namespace
