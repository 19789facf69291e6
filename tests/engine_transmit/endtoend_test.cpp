// The whole program against the simulated TNC on the virtual clock: it
// starts from a configuration, sets up the TNC and then, through the main
// loop alone, sends its beacon and status with growing intervals. 45
// minutes pass in an instant.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/program.h"
#include "platform/serial.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace qxto {
namespace {

namespace fs = std::filesystem;

// COM1: the simulated TNC, which ends the run when the time is up.
class TimedSim final : public testsupport::SimTncPort {
 public:
  TimedSim(pc::VirtualClock& clock, double runSeconds) : SimTncPort(clock, simtnc::Options{}), end_(runSeconds) {}

 private:
  void Pump() override {
    SimTncPort::Pump();
    if (clock_.Elapsed() > end_) throw pc::EndProgram{0};
  }
  double end_;
};

size_t Count(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

TEST(EndToEnd, BeaconAndStatusGoOutOnTheirSchedule) {
  testsupport::HeadlessPlatform hp([](pc::PlatformSettings& s) { s.startTime = "2026-12-25 12:00:00"; });
  hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
  testsupport::WriteHostFile(hp.RootPath("CFIG860.QXT"),
                             testsupport::ReadHostFile(fs::path(QXTO_FIXTURES) / "engine_transmit" / "CFIG860.QXT"));
  auto sim = std::make_unique<TimedSim>(hp.Clock(), 45 * 60);
  TimedSim& tnc = *sim;
  hp.pf->com[1] = std::move(sim);
  hp.pf->dos->AttachPort(1, hp.pf->com[1].get());

  Program prog(*hp.pf, StandardEdition());
  prog.PassLimit = 1000000;  // a backstop: the simulated TNC ends the run
  EXPECT_EQ(RunProgram(prog, ""), 0);
  EXPECT_LT(prog.Passes, prog.PassLimit);

  const std::string head = "N0CALL-9>QXT874,WIDE2-2:";
  const std::string beacon = "=3930.00N/10500.00W-Test station";
  const std::string status = ">251200zQXTO test status";
  // While the operator is at the keyboard (the first ten minutes) the
  // latitude's hemisphere letter is lower case.
  const std::string present = "=3930.00n/10500.00W-Test station";
  std::vector<double> beacons, statuses;
  size_t queries = 0;
  for (const auto& p : tnc.sent) {
    if (p.line == head + beacon || p.line == head + present) beacons.push_back(p.at);
    else if (p.line == head + status) statuses.push_back(p.at);
    else if (p.line == head + "?QXTO?") ++queries;  // the start-up query
    else ADD_FAILURE() << "unexpected packet " << p.line;
  }
  EXPECT_EQ(queries, 1u);

  // Status and beacon go out in the first tick after start-up, the
  // status first; then the status after one grown interval of 300 s (557
  // to 707 s) and again after a longer one, each after the TNC's beacon
  // text was refreshed.
  ASSERT_EQ(statuses.size(), 3u);
  ASSERT_GE(beacons.size(), 8u);
  EXPECT_GT(beacons[0], statuses[0]);
  EXPECT_LT(beacons[0] - statuses[0], 2);
  EXPECT_GT(statuses[1] - statuses[0], 557);
  EXPECT_LT(statuses[1] - statuses[0], 707 + 10);
  EXPECT_GT(statuses[2] - statuses[1], statuses[1] - statuses[0]);
  EXPECT_EQ(Count(tnc.log, status + "\r"), 3u);
  EXPECT_EQ(Count(tnc.log, "BT !3930.00"), 3u);

  // Beacon: growing intervals, started over once at 4 s when the report
  // changed (the hemisphere letter once the operator had left), never
  // more than the cap apart, and the last one past ten minutes.
  int restarts = 0;
  for (size_t i = 2; i < beacons.size(); ++i) {
    const double gap = beacons[i] - beacons[i - 1], before = beacons[i - 1] - beacons[i - 2];
    EXPECT_LT(gap, 1800 + 10) << i;
    if (gap < before) {
      ++restarts;
      EXPECT_LT(gap, 2 + 2.25 * 4 + 10) << i;
    }
  }
  EXPECT_EQ(restarts, 1);
  EXPECT_GT(beacons.back() - beacons[beacons.size() - 2], 600);
  EXPECT_EQ(Count(tnc.log, beacon + "\r") + Count(tnc.log, present + "\r"), beacons.size());
  // The program's own packets never put the TNC back into command mode
  // except for the status's refresh, which returns to converse mode.
  EXPECT_EQ(Count(tnc.log, "\x03"), 3u + 3u);  // InitTnc's three, one per refresh
  EXPECT_EQ(tnc.log.substr(tnc.log.rfind("conv\r")).find('\x03'), std::string::npos);
}

// The program as the operator runs it, against the simulator's own process
// over the loopback network; the simulator's byte log holds the beacon and
// the status. Real time: the two processes run side by side.
TEST(EndToEnd, QxtodosBeaconAndStatusInTheSimulatorLog) {
  const fs::path qxtodos = fs::path(QXTO_BINARY_DIR) / "programs" / "qxtodos";
  const fs::path simtnc = fs::path(QXTO_BINARY_DIR) / "tools" / "simtnc" / "simtnc";
  ASSERT_TRUE(fs::exists(qxtodos));
  ASSERT_TRUE(fs::exists(simtnc));
  testsupport::TempDir dir;
  const fs::path program = dir.Path() / "QXTO";
  fs::create_directories(program);
  fs::copy(fs::path(QXTO_SOURCE_DIR) / "data", program, fs::copy_options::recursive);
  testsupport::WriteHostFile(dir.Path() / "CFIG860.QXT",
                             testsupport::ReadHostFile(fs::path(QXTO_FIXTURES) / "engine_transmit" / "CFIG860.QXT"));
  const fs::path log = dir.Path() / "tnc.log", portFile = dir.Path() / "sim.out";

  const pid_t sim = fork();
  ASSERT_GE(sim, 0);
  if (sim == 0) {
    std::freopen(portFile.c_str(), "w", stdout);
    execl(simtnc.c_str(), "simtnc", "--tcp", "0", "--log", log.c_str(), "--exit-after", "60",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string address;
  for (int i = 0; i < 200 && address.empty(); ++i) {
    usleep(25000);
    const std::string out = testsupport::ReadHostFile(portFile);
    const size_t at = out.find("simtnc: tcp ");
    if (at != std::string::npos && out.find('\n', at) != std::string::npos)
      address = out.substr(at + 12, out.find('\n', at) - at - 12);
  }
  ASSERT_FALSE(address.empty()) << testsupport::ReadHostFile(portFile);

  const std::string cmd = qxtodos.string() + " --headless --real-clock --root=" + dir.Path().string() +
                          " --dir=" + program.string() + " --com1=tcp:" + address +
                          " --run-seconds=20 >/dev/null 2>&1 </dev/null";
  const int rc = std::system(cmd.c_str());
  kill(sim, SIGTERM);
  waitpid(sim, nullptr, 0);
  EXPECT_EQ(rc, 0);

  const std::string got = testsupport::ReadHostFile(log);
  // In the first tick: the TNC's beacon text refreshed in command mode,
  // then back in converse mode the status and the beacon, one line each.
  // (An empty line follows the break-in when its answer was an empty line.)
  const std::string refresh = "MYCALL N0CALL-9\rD\rBT !3930.00n/10500.00W-QXTO QRT @";
  const size_t at = got.find(refresh);
  ASSERT_NE(at, std::string::npos) << got;
  ASSERT_GE(at, 2u);
  EXPECT_TRUE(got.compare(at - 2, 2, "\x03\r") == 0 || got.compare(at - 1, 1, "\x03") == 0) << got;
  const std::string then = "\rUN QXT874 VIA WIDE2-2\rconv\r>251200zQXTO test status\r=3930.00n/10500.00W-Test station\r";
  EXPECT_EQ(got.substr(at + refresh.size() + 7, then.size()), then) << got;
}

}  // namespace
}  // namespace qxto
