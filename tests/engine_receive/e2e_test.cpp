// End to end: the simulated TNC replays monitored lines to the station
// program over the loopback network; the program, a network master, writes
// BACKUP.BK every period, and the file holds what the lines imply. On the
// real clock: the replay starts well after the TNC set-up (a few seconds)
// and the first status, whose beacon refresh takes what the TNC sends as
// its replies, and the run ends well after the last line, so only a
// machine stalled for many seconds could miss a line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/simtnc_process.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;

namespace {

// simtnc in its own process, listening on a free loopback port.
struct Simulator : testsupport::SimTncProcess {
  explicit Simulator(std::vector<std::string> args)
      : SimTncProcess(std::string(QXTO_BINARY_DIR) + "/tools/simtnc/simtnc", std::move(args)) {}
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    v.push_back(l);
  }
  return v;
}

std::vector<std::string> Tagged(const std::vector<std::string>& lines, const std::string& tag) {
  std::vector<std::string> v;
  for (const auto& l : lines) {
    if (l.rfind(tag, 0) == 0) v.push_back(l.substr(2));
  }
  return v;
}

TEST(EndToEnd, NetworkMasterWritesWhatTheReplayedLinesImply) {
  testsupport::TempDir dir;
  const fs::path program = dir.Path() / "QXTO";
  fs::create_directories(program);
  fs::copy(std::string(QXTO_SOURCE_DIR) + "/data", program, fs::copy_options::recursive);
  fs::create_directories(program / "NET");
  std::string cfg = testsupport::ReadHostFile(std::string(QXTO_FIXTURES) + "/engine_core/CFIG860.QXT");
  // Network master every 2 seconds into NET\BACKUP.BK.
  const std::string netLine = "\n0,0,\"\"\r\n", modeLine = "\n\"\",0,-1,0,0,0\r\n";
  const size_t net = cfg.find(netLine);
  ASSERT_NE(net, std::string::npos);
  cfg.replace(net, netLine.size(), "\n0,2,\"NET\"\r\n");
  const size_t mode = cfg.find(modeLine);
  ASSERT_NE(mode, std::string::npos);
  cfg.replace(mode, modeLine.size(), "\n\"M\",0,-1,0,0,0\r\n");
  // A 9600-baud TNC: the set-up dialogue paces itself by the speed.
  const size_t baud = cfg.find("-1,1200,");
  ASSERT_NE(baud, std::string::npos);
  cfg.replace(baud, 8, "-1,9600,");
  testsupport::WriteHostFile(dir.Path() / "CFIG860.QXT", cfg);

  Simulator sim({"--tcp", "0", "--replay", std::string(QXTO_FIXTURES) + "/engine_receive/e2e_traffic.txt",
                 "--start", "16", "--mycall", "N0CALL-9"});
  ASSERT_EQ(sim.where.rfind("simtnc: tcp 127.0.0.1:", 0), 0u) << sim.where;
  const std::string port = sim.where.substr(std::string("simtnc: tcp ").size());
  const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos --headless --real-clock --run-seconds=30" +
                          " --root=" + dir.Path().string() + " --dir=" + program.string() + " --com1=tcp:" + port +
                          " > " + (dir.Path() / "out.txt").string() + " 2>&1 < /dev/null";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << testsupport::ReadHostFile(dir.Path() / "out.txt");

  const auto file = Lines(testsupport::ReadHostFile(program / "NET" / "BACKUP.BK"));
  ASSERT_FALSE(file.empty()) << "no network file";
  EXPECT_EQ(file.front().rfind("c, 39.5 ", 0), 0u) << file.front();
  const auto stations = Tagged(file, "p,");
  ASSERT_EQ(stations.size(), 6u) << testsupport::ReadHostFile(program / "NET" / "BACKUP.BK");
  EXPECT_EQ(stations[0], "K1ABC     @251200z4903.50N/07201.75W-Home station");
  EXPECT_EQ(stations[1], "K2XYZ-9   @251201z4904.00N/07202.00W>090/030Mobile");
  EXPECT_EQ(stations[2].substr(0, 10), "K3EOC     ") << "the sender of the object and item";
  EXPECT_EQ(stations[3].substr(0, 48), "NETCTL    -251205z4905.00N/07203.00WcNet control") << "killed again";
  EXPECT_EQ(stations[3].substr(75), "<3EOC");
  EXPECT_EQ(stations[4].substr(0, 11), "AID1      *");
  EXPECT_EQ(stations[4].substr(18, 28), "4906.00N/07204.00W-First aid");
  EXPECT_EQ(stations[4].substr(75), "<3EOC");
  EXPECT_EQ(stations[5], "K5GTW     @251204z4908.00N/07206.00W-gated");
  const auto paths = Tagged(file, "d,");
  ASSERT_EQ(paths.size(), 6u);
  EXPECT_EQ(paths[0], " K1ABC>QXT860,N1DIGI*,WIDE2-1:");
  EXPECT_EQ(paths[1], "*K2XYZ-9>QXT860,WIDE2-2:") << "heard directly";
  EXPECT_EQ(paths[5], "gK5GTW>QXT860,N5GATE*:");
  const auto statuses = Tagged(file, "l,");
  ASSERT_GE(statuses.size(), 2u);
  EXPECT_EQ(statuses[0].substr(0, 9), "N0CALL-9 ") << "the own status first";
  EXPECT_EQ(statuses[1].substr(0, 10), "K2XYZ-9   ");
  EXPECT_EQ(statuses[1].substr(17), ">On my way");
  // The hour counts: the first "n," line labels the hours, the others count.
  const auto hours = Tagged(file, "n,");
  ASSERT_EQ(hours.size(), 7u);
  EXPECT_EQ(hours[2].substr(0, 10), "K2XYZ-9  \"") << "two packets this hour";
  EXPECT_EQ(Tagged(file, "x,").size(), 10u);
}

}  // namespace
