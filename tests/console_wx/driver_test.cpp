// The weather-station driver on the device port: the Davis poll and the
// Ultimeter lines, the own rain history, the readings it cannot make sense
// of, and the weather beacon.
#include <gtest/gtest.h>

#include <string>

#include "console/wxstation.h"
#include "engine/program.h"
#include "platform/serial.h"
#include "tests/support/console_rig.h"
#include "tests/support/memory_port.h"
#include "tests/support/simdevice_port.h"
#include "wx.h"

namespace {

using basic::Mid;
using basic::Single;
using testsupport::ConsoleRig;

struct Driver : ::testing::Test {
  Driver() {
    rig.hp.pf->dos->AttachPort(2, &port);
    EXPECT_TRUE(rig.hp.pf->dos->OpenCom(2, "COM2:2400,N,8,1"));
    rig.e().WxStation = -1;
    rig.e().RainGaugeFactor = 100;
    rig.e().DeviceXmtPeriod = 540;
  }
  ~Driver() override {
    rig.hp.pf->dos->Close(2);
    rig.hp.pf->dos->AttachPort(2, nullptr);
  }
  // An Ultimeter II line with a rain counter read into the own line. It
  // comes twice: the driver takes the line that waits as the tail of an
  // old one and reads the next.
  std::string Read(int rain) {
    const char hex[] = "0123456789ABCDEF";
    std::string r;
    for (int i = 12; i >= 0; i -= 4) r += hex[(rain >> i) & 15];
    port.incoming += "*C0A800000" + r + "\r\n*C0A800000" + r + "\r\n";
    std::string own = rig.e().StationLine[0];  // the routine fills a copy, as the main loop hands it
    qxto::PollWxStation(*rig, own);
    rig.e().StationLine[0] = own;
    return Mid(own, 37);
  }
  double Timer() { return rig.hp.pf->clock->Timer(); }

  ConsoleRig rig;
  testsupport::MemoryPort port;
};

TEST_F(Driver, OwnLineTakesTheWeatherBlankFilledWithTheStamp) {
  std::string own = rig.e().StationLine[0];  // the routine fills a copy, as the main loop hands it
  own = basic::Fixed("N0CALL-9  @000000z3854.00N/09436.00W-Own station with a long comment to column 80", 80);
  rig.e().UtcStamp = "251234z";
  port.incoming = "\n*C0A8000000012\r\n*C0A8000000012\r\n";
  qxto::PollWxStation(*rig, own);
  EXPECT_EQ(Mid(own, 12, 7), "251234z");
  EXPECT_EQ(Mid(own, 37), basic::Fixed("_270/004g001t072r000p000....dUII", 44));
  EXPECT_EQ(own.size(), 80u);
}

TEST_F(Driver, RainHistoryFromTheFirstReadingOn) {
  // A gauge already at 5.00 inches: the first total is the base, not a
  // jump of 500 since the start.
  EXPECT_EQ(Read(500).substr(16, 8), "r000p000");
  rig.hp.Clock().Advance(300);
  EXPECT_EQ(Read(505).substr(16, 8), "r005p005");
  rig.hp.Clock().Advance(300);
  EXPECT_EQ(Read(512).substr(16, 8), "r012p012");
  // ZeroRn starts the history again from the next total.
  rig.prog->con.wx.RainTenMinutes[7] = 9;
  EXPECT_EQ(Read(530).substr(16, 8), "r000p000");
}

TEST_F(Driver, ReadingsThatMakeNoSenseKeepTheWeatherAndAreNotBeaconed) {
  const std::string first = Read(500);
  const Single due = static_cast<Single>(Timer() + 1000);
  rig.e().NextPosTime = due;
  // A jump of more than 0.20 inch between two readings.
  rig.hp.Clock().Advance(30);
  EXPECT_EQ(Read(530), first);
  EXPECT_EQ(rig.Text(15, 1, 34), qxto::kWxTroubleText);
  EXPECT_EQ(rig.e().NextPosTime, due);
  EXPECT_EQ(basic::Fixed(rig.prog->con.wx.LastWxReport, 44), first);
  // From the jumped total on the readings are good again.
  EXPECT_EQ(Read(531).substr(16, 4), "r031");
}

TEST_F(Driver, ARainCounterThatRollsOverStartsTheHistoryAgain) {
  Read(65530);
  rig.hp.Clock().Advance(30);
  const std::string before = Read(65533);
  EXPECT_EQ(before.substr(16, 8), "r003p003");
  // One reading is shown as a fault, then the history starts again from
  // the new total.
  rig.hp.Clock().Advance(30);
  EXPECT_EQ(Read(2), before);
  rig.hp.Clock().Advance(30);
  EXPECT_EQ(Read(4).substr(16, 8), "r000p000");
  rig.hp.Clock().Advance(30);
  EXPECT_EQ(Read(6).substr(16, 8), "r002p002");
}

TEST_F(Driver, ANewWeatherStringBringsTheBeaconForward) {
  Read(500);
  rig.e().NextPosTime = static_cast<Single>(Timer() + 1000);
  Read(500);  // the same weather
  EXPECT_GT(rig.e().NextPosTime, Timer() + 900);
  Read(501);  // the rain changed
  EXPECT_NEAR(rig.e().NextPosTime, Timer() - 1, 0.1);
  // Not when it is due soon anyway.
  rig.e().NextPosTime = static_cast<Single>(Timer() + 100);
  Read(502);
  EXPECT_NEAR(rig.e().NextPosTime, Timer() + 100, 0.1);
}

TEST_F(Driver, RecordsOfOtherLengthsAreShownRaw) {
  std::string own = rig.e().StationLine[0];  // the routine fills a copy, as the main loop hands it
  const std::string before = own;
  // The packet form's 55 characters are not read from the device port.
  port.endless = "!!" + std::string(52, '0') + "\r\n";
  qxto::PollWxStation(*rig, own);
  EXPECT_EQ(own, before);
  EXPECT_EQ(rig.Text(1, 12, 5), " !!00");
  // Not while another station's weather is watched.
  rig.e().WxWatchRow = 3;
  port.incoming.clear();
  port.endless = "short\r\n";
  qxto::PollWxStation(*rig, own);
  EXPECT_EQ(rig.Text(1, 12, 27), "    Getting WX station data");
  EXPECT_EQ(own, before);
  port.endless.clear();
}

TEST_F(Driver, AStationThatNeverAnswersIsGivenUpInTime) {
  std::string own = rig.e().StationLine[0];  // the routine fills a copy, as the main loop hands it
  const std::string before = own;
  for (const char* stream : {"", "x"}) {
    for (Single type : {-1.0f, -4.0f}) {
      rig.e().WxStation = type;
      port.incoming.clear();
      port.endless = stream;
      const double start = rig.hp.Clock().Elapsed();
      qxto::PollWxStation(*rig, own);
      EXPECT_LT(rig.hp.Clock().Elapsed() - start, 12) << type << " " << stream;
      EXPECT_EQ(own, before);
    }
  }
  port.endless.clear();
}

TEST_F(Driver, DavisIsPolledWithLoop) {
  simwx::Options o;
  o.model = simwx::Model::Davis;
  simwx::Station station(o);
  testsupport::SimDevicePort davis(rig.hp.Clock(), station);
  rig.hp.pf->dos->Close(2);
  rig.hp.pf->dos->AttachPort(2, &davis);
  ASSERT_TRUE(rig.hp.pf->dos->OpenCom(2, "COM2:2400,N,8,1"));
  rig.e().WxStation = -4;
  std::string own = rig.e().StationLine[0];  // the routine fills a copy, as the main loop hands it
  qxto::PollWxStation(*rig, own);
  EXPECT_EQ(davis.log, std::string("LOOP\xff\xff\r"));
  // 14 F, 8 mph from 270 (the first reading of the smoothing), 80 %,
  // 1012.9 mbar.
  EXPECT_EQ(Mid(own, 37, 16), "_270/003g001t014");
  EXPECT_EQ(Mid(own, 65, 13), "h80b10129dDvs");
  rig.hp.pf->dos->Close(2);
  rig.hp.pf->dos->AttachPort(2, &port);
  rig.hp.pf->dos->OpenCom(2, "COM2:2400,N,8,1");
}

}  // namespace
