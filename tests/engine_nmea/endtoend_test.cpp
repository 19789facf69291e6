// QXTOdos on the virtual clock with the simulated TNC on COM1 and the
// simulated GPS receiver on COM2: the own position follows the track and
// goes out in the own beacon, a station marked as waypoint reaches the
// GPS, the clock lock sets the program's clock, and damaged or unpadded
// sentences change nothing of that.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/program.h"
#include "engine/stations.h"
#include "tests/support/simgps_port.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"

namespace qxto {
namespace {

namespace fs = std::filesystem;

// COM1: the simulated TNC, which hears the given lines at their times.
class Tnc final : public testsupport::SimTncPort {
 public:
  Tnc(pc::VirtualClock& clock, std::vector<std::pair<double, std::string>> heard)
      : SimTncPort(clock, simtnc::Options{}), heard_(std::move(heard)) {}

 private:
  void Pump() override {
    SimTncPort::Pump();
    while (!heard_.empty() && heard_.front().first <= clock_.Elapsed()) {
      Answer(tnc_.Heard(heard_.front().second));
      heard_.erase(heard_.begin());
    }
  }
  std::vector<std::pair<double, std::string>> heard_;
};

struct Station {
  simgps::Options gps;
  double seconds = 300;
  bool clockLock = false;

  std::unique_ptr<testsupport::HeadlessPlatform> hp;
  std::unique_ptr<Program> prog;
  Tnc* tnc = nullptr;
  testsupport::SimGpsPort* receiver = nullptr;

  // Local time 12:00:00 on 25 December 2026 with the time zone -6: UTC
  // 18:00:00. K1ABC-9 was marked as waypoint before the last quit.
  void Run() {
    hp = std::make_unique<testsupport::HeadlessPlatform>([&](pc::PlatformSettings& s) {
      s.startTime = "2026-12-25 12:00:00";
      s.runSeconds = seconds;
    });
    hp->CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    testsupport::WriteHostFile(hp->RootPath("CFIG860.QXT"),
                               testsupport::ReadHostFile(fs::path(QXTO_FIXTURES) / "engine_nmea" / "CFIG860.QXT"));
    testsupport::WriteHostFile(hp->ProgramPath("BAKS/BACKUP.BK"),
                               "p,K1ABC-9  W@251755z3855.00N/09430.00W>090/010 mobile\r\n");
    auto t = std::make_unique<Tnc>(hp->Clock(), std::vector<std::pair<double, std::string>>{
                                                    {60, "K1ABC-9>QXT874,WIDE2-1:!3856.00N/09431.00W>090/010 mobile"},
                                                    {200, "K1ABC-9>QXT874,WIDE2-1:!3857.00N/09432.00W>090/010 mobile"}});
    tnc = t.get();
    hp->pf->com[1] = std::move(t);
    hp->pf->dos->AttachPort(1, hp->pf->com[1].get());
    gps.utcStart += 18 * 3600;
    gps.date = "251226";
    auto g = std::make_unique<testsupport::SimGpsPort>(hp->Clock(), gps);
    receiver = g.get();
    hp->pf->com[2] = std::move(g);
    hp->pf->dos->AttachPort(2, hp->pf->com[2].get());

    prog = std::make_unique<Program>(*hp->pf, StandardEdition());
    if (clockLock) prog->eng.TimeSyncPending = -1;  // SETUP GPS-Timesync
    prog->PassLimit = 10000000;
    EXPECT_EQ(RunProgram(*prog, ""), 0);
  }

  // The moment of the track nearest a position (west positive), and how far
  // off it lies, in degrees.
  double Nearest(double lat, double lonWest, double& off) const {
    double best = 0;
    off = 1e9;
    for (double t = 0; t <= seconds; t += 0.25) {
      double la = 0, lo = 0;
      receiver->Gps().PositionAt(t, la, lo);
      const double d = std::hypot(la - lat, (-lo - lonWest) * std::cos(lat * 3.14159265 / 180));
      if (d < off) {
        off = d;
        best = t;
      }
    }
    return best;
  }

  // The own beacons: when each went out and the track moment it shows.
  struct Beacon {
    double at, shows, off;
  };
  std::vector<Beacon> Beacons() const {
    std::vector<Beacon> out;
    for (const auto& p : tnc->sent) {
      const size_t colon = p.line.find(':');
      if (p.line.rfind("N0CALL-9>", 0) != 0 || colon == std::string::npos || p.line.size() < colon + 28 ||
          p.line[colon + 1] != '@')
        continue;
      const StationPos pos = ParseStationPos(basic::Fixed("N0CALL-9  " + p.line.substr(colon + 1), 80));
      Beacon b{p.at, 0, 0};
      b.shows = Nearest(pos.lat, pos.lon, b.off);
      out.push_back(b);
    }
    return out;
  }
};

// Degrees the hundredths of minutes in the fixed columns may be off.
constexpr double kColumnCut = 0.02 / 60;

TEST(GpsEndToEnd, OwnPositionFollowsTheTrackAndGoesOutInTheBeacon) {
  Station s;
  s.gps.speed = 40;
  s.gps.course = 45;
  s.Run();
  const Engine& e = s.prog->eng;

  // The own row at the end: on the track, no older than a refresh period
  // (10 s) and the wait for the VTG.
  const StationPos own = ParseStationPos(e.StationLine[0]);
  double off = 0;
  const double shows = s.Nearest(own.lat, own.lon, off);
  EXPECT_LT(off, kColumnCut) << e.StationLine[0];
  EXPECT_GT(shows, s.seconds - 16) << e.StationLine[0];
  EXPECT_EQ(basic::Mid(e.StationLine[0], 38, 7), "045/040") << e.StationLine[0];
  EXPECT_NEAR(s.prog->map.plot.VehicleHeading, 45, 0.01);

  // Several beacons, each on the track at a moment shortly before it went
  // out, and later ones further along.
  const auto beacons = s.Beacons();
  ASSERT_GE(beacons.size(), 3u);
  for (const auto& b : beacons) {
    EXPECT_LT(b.off, kColumnCut) << b.at;
    EXPECT_LE(b.shows, b.at + 0.5) << b.at;
    if (b.at > 20) {
      EXPECT_GT(b.shows, b.at - 16) << b.at;
    }
  }
  EXPECT_GT(beacons.back().shows, beacons.front().shows + 60);
  // The report carries the course and speed and the receiver's note.
  bool withCourse = false;
  for (const auto& p : s.tnc->sent)
    if (p.line.find("-045/040/QXTO*/good ") != std::string::npos) withCourse = true;
  EXPECT_TRUE(withCourse);
}

TEST(GpsEndToEnd, AMarkedStationReachesTheGpsAsAWaypoint) {
  Station s;
  s.seconds = 240;
  s.Run();
  std::vector<std::string> waypoints;
  for (const auto& line : s.receiver->Gps().Received())
    if (line.rfind("$GPWPL,", 0) == 0) waypoints.push_back(line);
  ASSERT_EQ(waypoints.size(), 2u);
  EXPECT_EQ(waypoints[0], "$GPWPL,3856.00,N,09431.00,W,1ABC-9*" + simgps::Checksum("GPWPL,3856.00,N,09431.00,W,1ABC-9"));
  EXPECT_EQ(waypoints[1], "$GPWPL,3857.00,N,09432.00,W,1ABC-9*" + simgps::Checksum("GPWPL,3857.00,N,09432.00,W,1ABC-9"));
  EXPECT_TRUE(simgps::ChecksumOk(waypoints[0]));
  // Nothing of it went to the TNC.
  EXPECT_EQ(s.tnc->log.find("GPWPL"), std::string::npos);
  EXPECT_EQ(s.receiver->Gps().Received().size(), 2u);
}

TEST(GpsEndToEnd, TheClockLockMovesOnlyTheProgramsClock) {
  Station s;
  s.seconds = 120;
  s.clockLock = true;
  s.gps.utcStart = 7 * 60 + 13.5;  // the receiver is 7 min 13.5 s ahead
  s.Run();
  EXPECT_EQ(s.prog->eng.TimeSyncPending, 0);
  // The sentence that set it was read within a moment of its burst.
  EXPECT_NEAR(s.hp->pf->clock->Offset(), 7 * 60 + 13.5, 0.5);
  // The run's own time and the machine's clock are not moved.
  EXPECT_NEAR(s.hp->Clock().Elapsed(), 120, 1);
  pc::RealClock machine;
  EXPECT_EQ(machine.Offset(), 0);
  // The program's time stamps follow: UTC minute 18:07 or later.
  EXPECT_GE(basic::Mid(s.prog->eng.UtcStamp, 3, 4), "1809");

  // Not armed: the clock stays.
  Station plain;
  plain.seconds = 60;
  plain.gps.utcStart = 7 * 60 + 13.5;
  plain.Run();
  EXPECT_EQ(plain.hp->pf->clock->Offset(), 0);
}

TEST(GpsEndToEnd, DamagedAndUnpaddedSentencesChangeNothingWrong) {
  for (const bool noPad : {false, true}) {
    Station s;
    s.seconds = 240;
    s.gps.speed = 40;
    s.gps.corruptEvery = 2;  // every other sentence damaged on the line
    s.gps.noPad = noPad;
    s.Run();
    // Damaged sentences were sent...
    int damaged = 0;
    for (const auto& line : s.receiver->Gps().Sent()) damaged += simgps::ChecksumOk(line) ? 0 : 1;
    EXPECT_GT(damaged, 50) << noPad;
    // ...and none of them moved the station off its track.
    const auto beacons = s.Beacons();
    ASSERT_GE(beacons.size(), 2u) << noPad;
    for (const auto& b : beacons) EXPECT_LT(b.off, kColumnCut) << noPad << " " << b.at;
    const StationPos own = ParseStationPos(s.prog->eng.StationLine[0]);
    double off = 0;
    EXPECT_GT(s.Nearest(own.lat, own.lon, off), s.seconds - 30) << noPad;
    EXPECT_LT(off, kColumnCut) << noPad << " " << s.prog->eng.StationLine[0];
  }
}

}  // namespace
}  // namespace qxto
