// One serial port shared by the TNC and a GPS receiver: the switch, its
// time-outs, and the whole program on a switched port.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "engine/stations.h"
#include "engine/transmit.h"
#include "rig.h"
#include "switchbox.h"

namespace {

namespace fs = std::filesystem;
using termtest::Rig;
using termtest::SwitchBox;

// COM1 on the program's end of the in-process pair; the test holds the other.
struct PairRig : Rig {
  explicit PairRig(basic::Single hspMode, const std::string& keys = "", const std::string& start = "2026-12-25 12:00:00")
      : Rig(keys, start, false, false) {
    auto [a, b] = pc::MakeSerialPair();
    program = std::move(a);
    far = std::move(b);
    far->Open({});
    Com1(*program);
    eng().HspMode = hspMode;
    eng().GpsMode = -1;
  }
  ~PairRig() { hp.pf->dos->CloseAll(); }
  bool Dtr() { return far->GetModemStatus().dsr; }
  bool Rts() { return far->GetModemStatus().cts; }
  std::string Sent() { return far->Read(far->Waiting()); }
  std::unique_ptr<pc::SerialPort> program, far;
};

TEST(SharedPort, HspSwitchesOnTheDtrLine) {
  PairRig rig(-1);
  ASSERT_TRUE(rig.Dtr() && rig.Rts());
  qxto::HspSwitch(rig.prog, 1);
  EXPECT_FALSE(rig.Dtr());
  EXPECT_TRUE(rig.Rts());  // the other bit kept
  EXPECT_TRUE(rig.prog.con.term.HspOnGps);
  EXPECT_EQ(rig.prog.con.term.HspGpsTime, basic::Sng(rig.hp.pf->clock->Timer()));
  EXPECT_NE(rig.Screen().find("Toggling for NMEA..."), std::string::npos);
  rig.far->Write("$GPGGA,half a senten");  // what the GPS side left
  qxto::HspSwitch(rig.prog, 0);
  EXPECT_TRUE(rig.Dtr() && rig.Rts());
  EXPECT_FALSE(rig.prog.con.term.HspOnGps);
  EXPECT_NE(rig.Screen().find("HSP returned to TNC"), std::string::npos);  // the field holds 20
  EXPECT_EQ(rig.hp.pf->dos->ComWaiting(1), 0);
  EXPECT_EQ(rig.Sent(), "");  // HSP sends no byte
}

TEST(SharedPort, EspSwitchesByTheByte05AndTimesTheGpsSideToo) {
  PairRig rig(-2);
  qxto::HspSwitch(rig.prog, 1);
  EXPECT_EQ(rig.Sent(), "\x05");
  EXPECT_TRUE(rig.Dtr());  // the line stays up in ESP
  EXPECT_TRUE(rig.prog.con.term.HspOnGps);
  // It comes back after its 2 seconds like HSP.
  rig.hp.Clock().Advance(1.9);
  qxto::HspTimeout(rig.prog);
  EXPECT_TRUE(rig.prog.con.term.HspOnGps);
  rig.hp.Clock().Advance(0.2);
  qxto::HspTimeout(rig.prog);
  EXPECT_FALSE(rig.prog.con.term.HspOnGps);
  EXPECT_NE(rig.Screen().find("HSP PORT TIME OUT..."), std::string::npos);
  EXPECT_EQ(rig.Sent(), "");
}

TEST(SharedPort, TimeOutsOnBothSidesAndAcrossMidnight) {
  struct Row {
    const char* start;
    double tncSince;   // seconds since the port went to the TNC
    const char* page;
    bool toGps;
  };
  const Row rows[] = {
      {"2026-12-25 12:00:00", 9, " MP", false},
      {"2026-12-25 12:00:00", 11, " MP", true},
      {"2026-12-25 12:00:00", 11, "VIEW", false},  // the raw-packet view keeps the TNC
      {"2026-12-26 00:00:05", 6, " MP", false},    // 6 s across midnight
      {"2026-12-26 00:00:05", 15, " MP", true},
      {"2026-12-25 12:00:00", -30, " MP", true},   // a clock set back: not held a day
  };
  for (const auto& r : rows) {
    PairRig rig(-1, "", r.start);
    auto& t = rig.prog.con.term;
    rig.eng().DeviceRefreshPeriod = 10;
    rig.eng().PageCode = r.page;
    double since = rig.hp.pf->clock->Timer() - r.tncSince;
    if (since < 0) since += 86400;
    t.HspTncTime = basic::Sng(since);
    qxto::HspTimeout(rig.prog);
    EXPECT_EQ(t.HspOnGps, r.toGps) << r.start << " " << r.tncSince << r.page;
    EXPECT_EQ(!rig.Dtr(), r.toGps) << r.start << " " << r.tncSince;
    if (std::string(r.page) == "VIEW") {
      EXPECT_NEAR(t.HspTncTime, rig.hp.pf->clock->Timer(), 0.01);
    }
  }
  // The GPS side: back after 2 seconds, also across midnight.
  PairRig rig(-1, "", "2026-12-26 00:00:01");
  auto& t = rig.prog.con.term;
  qxto::HspSwitch(rig.prog, 1);
  t.HspGpsTime = 86399.5f;
  qxto::HspTimeout(rig.prog);
  EXPECT_TRUE(t.HspOnGps);
  rig.hp.Clock().Advance(0.6);
  qxto::HspTimeout(rig.prog);
  EXPECT_FALSE(t.HspOnGps);
  EXPECT_TRUE(rig.Dtr());
}

TEST(SharedPort, TheTerminalOnTheGpsSideAndF8) {
  // "G": the GPS side while the terminal runs; F8 toggles and is not sent.
  PairRig rig(-1, "{wait 1}{F8}{wait 1}{F8}{wait 1}{Esc}");
  qxto::TNCcomms(rig.prog, "G", "Entering HSP: mode...");
  EXPECT_TRUE(rig.Dtr());  // back on the TNC at the end
  const std::string sent = rig.Sent();
  EXPECT_EQ(sent.find('\0'), std::string::npos);
  EXPECT_EQ(sent, std::string("\x03") + "FLOW on\rBK off\rEcho ON\r\x03" + "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r");
  // Without a shared port the terminal leaves the lines alone.
  PairRig plain(0, "{wait 1}{F8}{wait 1}{Esc}");
  plain.far->SetModemControl(true, true);
  qxto::TNCcomms(plain.prog, "G", "Entering HSP: mode...");
  EXPECT_TRUE(plain.Dtr());
  EXPECT_FALSE(plain.prog.con.term.HspOnGps);
}

TEST(SharedPort, NothingForTheTncGoesToTheGps) {
  PairRig rig(-1);
  rig.eng().TncPortOn = -1;
  qxto::HspSwitch(rig.prog, 1);
  ASSERT_FALSE(rig.Dtr());
  qxto::SendToTnc(rig.prog, 1, ">status");
  EXPECT_TRUE(rig.Dtr());  // back on the TNC first
  EXPECT_EQ(rig.Sent(), ">status\r");
}

// The whole program on one switched port: QXTOdos with the TNC and the GPS
// behind a switch box.
struct SharedStation {
  explicit SharedStation(SwitchBox::Kind k) : kind(k) {}
  SwitchBox::Kind kind;
  double seconds = 180;
  std::unique_ptr<testsupport::HeadlessPlatform> hp;
  std::unique_ptr<qxto::Program> prog;
  SwitchBox* box = nullptr;

  void Run() {
    hp = std::make_unique<testsupport::HeadlessPlatform>([&](pc::PlatformSettings& s) {
      s.startTime = "2026-12-25 12:00:00";
      s.runSeconds = seconds;
    });
    hp->CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    // No device port; the GPS shares the TNC's (HSP or ESP), visited every
    // 10 seconds.
    std::string config = testsupport::ReadHostFile(fs::path(QXTO_FIXTURES) / "engine_nmea" / "CFIG860.QXT");
    const auto replace = [&](const std::string& from, const std::string& to) {
      const size_t at = config.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      config.replace(at, from.size(), to);
    };
    replace("-1,\"COM2:\"\r\n0,0,4800\r\n", kind == SwitchBox::Kind::Hsp ? "0,\"NONE\"\r\n-1,-1,4800\r\n"
                                                                       : "0,\"NONE\"\r\n-1,-2,4800\r\n");
    testsupport::WriteHostFile(hp->RootPath("CFIG860.QXT"), config);
    simgps::Options gps;
    gps.speed = 40;
    gps.course = 135;
    gps.utcStart = 18 * 3600;
    auto b = std::make_unique<SwitchBox>(
        hp->Clock(), kind, gps,
        std::vector<std::pair<double, std::string>>{{45, "K1ABC>QXT874,WIDE2-1:!3856.00N/09431.00W>heard"}});
    box = b.get();
    hp->pf->com[1] = std::move(b);
    hp->pf->dos->AttachPort(1, hp->pf->com[1].get());
    prog = std::make_unique<qxto::Program>(*hp->pf, qxto::StandardEdition());
    prog->PassLimit = 10000000;
    EXPECT_EQ(qxto::RunProgram(*prog, ""), 0);
  }
};

void CheckSharedStation(SharedStation& s) {
  const auto& changes = s.box->changes;
  ASSERT_GE(changes.size(), 20u);
  // Alternating: the GPS for at most its 2 seconds (and the switch's
  // pause), the TNC for the refresh period in between (the ESP box comes
  // back by itself, a moment before the program counts it back).
  for (size_t i = 0; i + 1 < changes.size(); ++i) {
    const double lasted = changes[i + 1].at - changes[i].at;
    EXPECT_NE(changes[i].gps, changes[i + 1].gps);
    if (changes[i].gps) {
      EXPECT_LT(lasted, 2.6) << i;
    } else if (i > 0) {
      EXPECT_GT(lasted, 9.5) << i;
      EXPECT_LT(lasted, 12) << i;
    }
  }
  // Nothing of the program's reached the GPS; the TNC took its packets.
  EXPECT_EQ(s.box->gpsSaw, "");
  int beacons = 0;
  for (const auto& line : s.box->Tnc().Transmitted()) beacons += line.find(":@2518") != std::string::npos;
  EXPECT_GE(beacons, 2);
  EXPECT_TRUE(s.box->Tnc().Converse());
  // The TNC's packets came through between the GPS visits.
  EXPECT_GE(s.prog->eng.StationCount, 1);
  // The own position follows the GPS: on its track, less than a visit old.
  const qxto::StationPos own = qxto::ParseStationPos(s.prog->eng.StationLine[0]);
  double lat = 0, lon = 0;
  s.box->Gps().PositionAt(s.box->Time(), lat, lon);
  EXPECT_NEAR(own.lat, lat, 0.01) << s.prog->eng.StationLine[0];
  EXPECT_NEAR(-own.lon, lon, 0.01) << s.prog->eng.StationLine[0];
  EXPECT_EQ(qxto::ParseStationPos(s.prog->eng.StationLine[0]).lat > 38.9 - 0.001, false);  // it moved south-east
}

TEST(SharedPortEndToEnd, HspByTheModemLines) {
  SharedStation s(SwitchBox::Kind::Hsp);
  s.Run();
  CheckSharedStation(s);
  for (const auto& c : s.box->changes) {
    EXPECT_EQ(c.dtr, !c.gps);  // DTR low for the GPS, high for the TNC
    if (!c.gps) {
      EXPECT_TRUE(c.rts);
    }
  }
  EXPECT_EQ(s.box->switchBytes, 0);
  EXPECT_EQ(s.box->tncSaw.find('\x05'), std::string::npos);
}

TEST(SharedPortEndToEnd, EspByTheSwitchCharacter) {
  SharedStation s(SwitchBox::Kind::Esp);
  s.Run();
  CheckSharedStation(s);
  int visits = 0;
  for (const auto& c : s.box->changes) {
    EXPECT_TRUE(c.dtr);  // the line never drops in ESP
    visits += c.gps;
  }
  EXPECT_EQ(s.box->switchBytes, visits);
}

}  // namespace
