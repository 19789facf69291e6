// A start without a configuration file, answered from a key script, against
// the simulated TNC: the set-up bytes it receives, then monitored lines in
// the raw-line ring and on the prompt row. In-process on the virtual clock,
// and once more as the real program against the simulator's own process.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/program.h"
#include "platform/serial.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace qxto {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(QXTO_FIXTURES) / "engine_stations";
const fs::path kData = fs::path(QXTO_SOURCE_DIR) / "data";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    if (j == std::string::npos) j = text.size();
    std::string line = text.substr(i, j - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    i = j + 1;
  }
  return out;
}

std::vector<std::string> Monitored() {
  std::vector<std::string> out;
  for (auto& l : Lines(testsupport::ReadHostFile(kFixtures / "monitored.txt")))
    if (!l.empty() && l[0] != '#') out.push_back(l);
  return out;
}

// What the set-up of an AEA TNC on VHF for N0CALL sends, byte for byte.
std::string ExpectedSetup() {
  std::string s(3, '\x03');
  for (auto& l : Lines(testsupport::ReadHostFile(kData / "SYSTEM" / "INITAEA.TNC")))
    if (!l.empty() && l[0] != '*') s += l + "\r";
  s += "\r";
  s += "UN QXT874 VIA WIDE2-2\r";
  s += "MYCALL N0CALL\r";
  s += "HBAUD 1200\rVHF on\r";
  s += "MYA \r";
  s += "conv\r";
  return s;
}

// The simulated TNC as COM1: what the program writes goes to it (and into
// the log); its answers and, from a second after converse mode, the
// monitored lines come back.
class SimPort final : public testsupport::SimTncPort {
 public:
  SimPort(pc::VirtualClock& clock, std::vector<std::string> heard)
      : SimTncPort(clock,
                   [] {
                     simtnc::Options o;
                     o.model = simtnc::Model::Aea;
                     return o;
                   }()),
        heard_(std::move(heard)) {}

 private:
  void Pump() override {
    double now = clock_.Elapsed();
    SimTncPort::Pump();
    if (!tnc_.Converse()) return;
    if (conversedAt_ < 0) conversedAt_ = now;
    while (next_ < heard_.size() && now >= conversedAt_ + 1.0 + 0.5 * static_cast<double>(next_)) {
      out_ += tnc_.Heard(heard_[next_++]);
      lastHeardAt_ = now;
    }
    // The run ends half a second after the last line was taken, so what the
    // program showed for it is still on the screen.
    if (next_ == heard_.size() && out_.empty() && now > lastHeardAt_ + 0.5) throw pc::EndProgram{0};
  }

  std::vector<std::string> heard_;
  size_t next_ = 0;
  double conversedAt_ = -1, lastHeardAt_ = 0;
};

TEST(EndToEnd, FirstStartSetsUpTheTncAndReadsMonitoredLines) {
  testsupport::HeadlessPlatform hp([](pc::PlatformSettings& s) {
    s.keyScript = "@" + (kFixtures / "firsttime.keys").string();
    s.runSeconds = 0;
  });
  hp.CopyIntoProgramDir(kData);
  auto sim = std::make_unique<SimPort>(hp.Clock(), Monitored());
  SimPort& tnc = *sim;
  hp.pf->com[1] = std::move(sim);
  hp.pf->dos->AttachPort(1, hp.pf->com[1].get());

  Program prog(*hp.pf, StandardEdition());
  prog.PassLimit = 5000;  // a backstop: the simulated TNC ends the run
  EXPECT_EQ(RunProgram(prog, ""), 0);
  EXPECT_LT(prog.Passes, prog.PassLimit);
  const Engine& e = prog.eng;
  EXPECT_EQ(e.MYCALL, "N0CALL   ");
  EXPECT_EQ(e.TncModel, -1);

  const std::string want = ExpectedSetup();
  ASSERT_GE(tnc.log.size(), want.size()) << tnc.log;
  EXPECT_EQ(tnc.log.substr(0, want.size()), want);

  const auto heard = Monitored();
  ASSERT_GE(e.RawLineIndex, static_cast<int>(heard.size()));
  for (size_t i = 0; i < heard.size(); ++i)
    EXPECT_EQ(e.RawLineRing[i], simtnc::ModelForm(heard[i], simtnc::Model::Aea)) << i;
#if __has_include("engine/dispatch.h")
  // The decoder shows each packet on the prompt row from column 6.
  const std::string last = simtnc::ModelForm(heard.back(), simtnc::Model::Aea);
  EXPECT_EQ(hp.pf->screen.TextAt(static_cast<int>(e.TextRows), 6, 40), basic::Left(last, 40));
#endif
}

// The program as the operator runs it, against the simulator's own process
// over the loopback network. Real time: the two processes run side by side.
TEST(EndToEnd, QxtodosAgainstTheSimulatorProcess) {
  const fs::path qxtodos = fs::path(QXTO_BINARY_DIR) / "programs" / "qxtodos";
  const fs::path simtnc = fs::path(QXTO_BINARY_DIR) / "tools" / "simtnc" / "simtnc";
  ASSERT_TRUE(fs::exists(qxtodos));
  ASSERT_TRUE(fs::exists(simtnc));
  testsupport::TempDir dir;
  const fs::path prog = dir.Path() / "QXTO";
  fs::create_directories(prog);
  fs::copy(kData, prog, fs::copy_options::recursive);
  const fs::path log = dir.Path() / "tnc.log", dump = dir.Path() / "screen.txt";
  const fs::path portFile = dir.Path() / "sim.out";

  const pid_t sim = fork();
  ASSERT_GE(sim, 0);
  if (sim == 0) {
    std::freopen(portFile.c_str(), "w", stdout);
    execl(simtnc.c_str(), "simtnc", "--tcp", "0", "--model", "AEA", "--log", log.c_str(), "--replay",
          (kFixtures / "monitored.txt").c_str(), "--rate", "0.3", "--start", "8", "--exit-after", "60",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string address;
  for (int i = 0; i < 200 && address.empty(); ++i) {
    usleep(25000);
    for (auto& l : Lines(testsupport::ReadHostFile(portFile)))
      if (l.rfind("simtnc: tcp ", 0) == 0) address = l.substr(12);
  }
  ASSERT_FALSE(address.empty()) << testsupport::ReadHostFile(portFile);

  const std::string cmd = qxtodos.string() + " --headless --real-clock --root=" + dir.Path().string() +
                          " --dir=" + prog.string() + " --com1=tcp:" + address + " --keys=@" +
                          (kFixtures / "firsttime.keys").string() + " --run-seconds=20 --dump-text=" +
                          dump.string() + " >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  kill(sim, SIGTERM);
  waitpid(sim, nullptr, 0);
  EXPECT_EQ(rc, 0);

  const std::string want = ExpectedSetup();
  const std::string got = testsupport::ReadHostFile(log);
  ASSERT_GE(got.size(), want.size()) << got;
  EXPECT_EQ(got.substr(0, want.size()), want);
  // The program got as far as the main loop: its screen was dumped at the end.
  EXPECT_FALSE(testsupport::ReadHostFile(dump).empty());
}

}  // namespace
}  // namespace qxto
