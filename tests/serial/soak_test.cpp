// Seven virtual days of a station left running with traffic: the demo lines
// over and over, and a new station every minute so the full table keeps
// overwriting rows. Nothing may grow with time: the resident memory after
// the seventh day stays within 1 MB of what it was after the first (the
// simulated TNC's own list of what it transmitted, some 15 KB a day, counts
// too). The virtual clock takes a second a slice, so the week passes in
// seconds.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/program.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDay = 86400;

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * ::sysconf(_SC_PAGESIZE);
}

class Traffic final : public testsupport::SimTncPort {
 public:
  Traffic(pc::VirtualClock& clock, std::vector<std::string> lines)
      : SimTncPort(clock, simtnc::Options{}), lines_(std::move(lines)) {}

  long afterFirstDay = 0, afterLastDay = 0;
  long heard = 0;

 private:
  void Pump() override {
    SimTncPort::Pump();
    log.clear();  // the rig's own record of what was sent is not the program's memory
    const double now = clock_.Elapsed();
    if (!tnc_.Converse()) return;
    while (now >= next_) {
      next_ += 10;
      ++heard;
      std::string line = lines_[static_cast<size_t>(heard) % lines_.size()];
      if (heard % 6 == 0)
        line = "QX" + std::to_string(1000 + heard / 6 % 9000) + ">QXT874,WIDE2-1:>on the air " + std::to_string(heard);
      out_ += tnc_.Heard(line);
    }
    if (afterFirstDay == 0 && now >= kDay) afterFirstDay = ResidentBytes();
    if (now >= 8 * kDay) {
      afterLastDay = ResidentBytes();
      throw pc::EndProgram{0};
    }
  }

  std::vector<std::string> lines_;
  double next_ = 60;
};

TEST(Soak, AWeekOfTrafficLeavesTheMemoryFlat) {
  testsupport::HeadlessPlatform hp([](pc::PlatformSettings& s) { s.runSeconds = 0; });
  hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
  fs::copy_file(hp.ProgramPath("CFIG860.QXT"), hp.RootPath("CFIG860.QXT"));
  std::vector<simtnc::ReplayLine> replay;
  std::string error;
  ASSERT_TRUE(simtnc::LoadReplay(std::string(QXTO_SOURCE_DIR) + "/data/DEMO/traffic.txt", 1, replay, error)) << error;
  std::vector<std::string> lines;
  for (const auto& r : replay) lines.push_back(r.line);
  auto port = std::make_unique<Traffic>(hp.Clock(), lines);
  Traffic& traffic = *port;
  hp.pf->com[1] = std::move(port);
  hp.pf->dos->AttachPort(1, hp.pf->com[1].get());
  hp.Clock().SetSlice(1);

  qxto::Program prog(*hp.pf, qxto::StandardEdition());
  EXPECT_EQ(qxto::RunProgram(prog, ""), 0);
  ASSERT_GT(traffic.afterFirstDay, 0);
  EXPECT_GT(traffic.heard, 60000) << "the week had its traffic";
  EXPECT_GT(prog.eng.StationCount, 50) << "the table filled";
  EXPECT_LT(traffic.afterLastDay - traffic.afterFirstDay, 1 << 20)
      << "after day 1: " << traffic.afterFirstDay << " bytes, after day 8: " << traffic.afterLastDay;
}

}  // namespace
