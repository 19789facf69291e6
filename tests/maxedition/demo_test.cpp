// QXTOmax and QXTOdos on the demo station with the simulated TNC replaying
// the demo traffic, on the virtual clock: QXTOmax shows each ANALYZE page,
// the aliases and the hop-aware map (pictures under the tests' output
// folder); QXTOdos on the same traffic shows none of it and does not even
// link the large edition's library.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/program.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/maplist.h"
#include "maxedition/install.h"
#include "platform/presenter.h"
#include "rig.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace {

namespace fs = std::filesystem;

// The simulated TNC hearing the demo traffic, ten times faster than it
// was recorded, from the second the program has set it up.
class ReplayPort : public testsupport::SimTncPort {
 public:
  ReplayPort(pc::VirtualClock& clock, std::vector<simtnc::ReplayLine> lines)
      : SimTncPort(clock, {}), lines_(std::move(lines)) {}
  bool Done() const { return next_ == lines_.size(); }

 protected:
  void Pump() override {
    SimTncPort::Pump();
    if (!tnc_.Converse()) return;
    if (start_ < 0) start_ = clock_.Elapsed();
    while (next_ < lines_.size() && clock_.Elapsed() >= start_ + (due_ + lines_[next_].delay) / 10) {
      due_ += lines_[next_].delay;
      Answer(tnc_.Heard(lines_[next_++].line));
    }
  }

 private:
  std::vector<simtnc::ReplayLine> lines_;
  size_t next_ = 0;
  double start_ = -1, due_ = 0;
};

// The demo station, its configuration with the aliases switched on (QXTOdos
// reads that number and ignores it), after the whole demo traffic.
struct Demo {
  explicit Demo(bool max)
      : hp([](pc::PlatformSettings& s) { s.startTime = "2026-12-25 14:00:00"; }),
        prog(*hp.pf, max ? qxto::LargeEdition() : qxto::StandardEdition()) {
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    std::string cfg = testsupport::ReadHostFile(fs::path(QXTO_SOURCE_DIR) / "data" / "CFIG860.QXT");
    cfg.replace(cfg.find("0,0,0,0,0\r\n"), 9, "0,0,0,0,-1");
    testsupport::WriteHostFile(hp.RootPath("CFIG860.QXT"), cfg);
    std::vector<simtnc::ReplayLine> lines;
    std::string error;
    EXPECT_TRUE(simtnc::LoadReplay(std::string(QXTO_SOURCE_DIR) + "/data/DEMO/traffic.txt", 1, lines, error))
        << error;
    port = std::make_unique<ReplayPort>(hp.Clock(), std::move(lines));
    hp.pf->dos->AttachPort(1, port.get());
    if (max) qxto::InstallMaxEdition(prog);
    qxto::Startup(prog, "");
    const double end = hp.Clock().Elapsed() + 400;
    while (!port->Done() && hp.Clock().Elapsed() < end) Pass();
    for (int i = 0; i < 50; ++i) Pass();
  }
  void Pass() {
    try {
      qxto::MainLoopPass(prog);
    } catch (const pc::RestartMainLoop&) {
    }
  }
  // Keys typed at the running program; it takes them one a pass.
  void Type(const std::string& keys) {
    for (char k : keys) hp.pf->input.PushKey(std::string(1, k));
    for (int i = 0; i < 100 && hp.pf->input.KeyWaiting(); ++i) Pass();
    for (int i = 0; i < 3; ++i) Pass();
  }
  // The A key and the ANALYZE choice with its answers; true when the map
  // was drawn again after it.
  bool Analyze(const std::string& keys) {
    const basic::Single drawn = prog.map.MapDrawnAt;
    hp.Clock().Advance(1);
    Type("A" + keys);
    return prog.map.MapDrawnAt != drawn;
  }
  // Back to the map, as after a redraw.
  void Map() { qxto::ChooseMap(prog); }
  void Picture(const std::string& name) { EXPECT_TRUE(pc::SavePng(hp.pf->screen, maxtest::PicturePath(name))); }
  std::string Screen() { return hp.pf->screen.TextDump(); }
  std::string Row(int r) { return hp.pf->screen.TextRow(r); }
  int Find(const std::string& call) {
    for (int r = 1; r <= prog.eng.StationCount; ++r)
      if (prog.eng.StationLine[static_cast<size_t>(r)].substr(0, 9) == basic::Fixed(call, 9)) return r;
    return -1;
  }

  std::unique_ptr<ReplayPort> port;  // outlives the platform, which closes it
  testsupport::HeadlessPlatform hp;
  qxto::Program prog;
};

TEST(DemoStation, QxtomaxShowsEveryAnalyzePageAndTheHopAwareMap) {
  Demo d(true);
  qxto::Program& p = d.prog;
  ASSERT_TRUE(d.port->Done());
  ASSERT_GT(p.eng.StationCount, 20);
  // The aliases of the shipped file stand in the paths and under the calls.
  const int digi = d.Find("KF0RLM-1");
  ASSERT_GT(digi, 0);
  EXPECT_EQ(p.eng.HeardPath[static_cast<size_t>(digi)].substr(12, 9), "DIGI-SOUT");
  d.Map();
  EXPECT_NE(d.Screen().find("DIGI-SOUT"), std::string::npos) << d.Screen();
  d.Picture("demo_map");

  // A: the ALOHA range; the demo neighbourhood is too small to recommend one.
  d.Analyze("A");
  EXPECT_GT(p.max.AlohaRangeValue, 0);
  EXPECT_NE(d.Row(9).find(" Not enough stns to calculate "), std::string::npos);
  EXPECT_NE(d.Row(12).find(" LIMIT your PATH to this area!"), std::string::npos);
  d.Picture("analyze_aloha");

  // D: every station's path, with the statistics.
  d.Analyze("D");
  EXPECT_EQ(p.eng.PageCode, "POD");
  EXPECT_NE(d.Screen().find("K0QZT      WX-SPOT1 >WX,KC0TYQ-3*,WIDE2-1:"), std::string::npos) << d.Screen();
  EXPECT_EQ(d.Row(10).substr(61, 7), "WIDE2 =");
  d.Picture("analyze_digis");

  // P 2: the paths through WIDE2.
  d.Analyze("P2");
  EXPECT_NE(d.Row(6).find("WIDE2"), std::string::npos);
  d.Picture("analyze_paths_wide2");

  // V D: QXTOdos stations, then (any key) the QXTOmax ones.
  d.Analyze("VD ");
  EXPECT_EQ(p.eng.PageCode, "POD");
  d.Picture("analyze_versions");

  // R: the digipeater ranges drawn over the map.
  d.Map();
  d.Analyze("R");
  d.Picture("analyze_digiranges");

  // H and U: the hop and users plots, the map drawn again.
  EXPECT_TRUE(d.Analyze("H"));
  EXPECT_EQ(p.map.plot.PlotMode, 98);
  EXPECT_NE(d.Row(1).find("Hops shown are # to you."), std::string::npos);
  d.Picture("analyze_hops");
  EXPECT_TRUE(d.Analyze("U"));
  EXPECT_EQ(p.map.plot.PlotMode, 97);
  d.Picture("analyze_users");
  p.map.plot.PlotMode = 0;

  // L: how to trace a path; T on a hooked station draws it.
  d.Map();
  d.Analyze("L");
  EXPECT_NE(d.Row(static_cast<int>(p.eng.TextRows)).find("HOOK (select) a station first, then hit T for Trace"), std::string::npos);
  const int w0qjz = d.Find("W0QJZ");
  ASSERT_GT(w0qjz, 0);
  p.eng.MapRange = 16;
  d.Map();
  p.eng.HookedStation = static_cast<basic::Single>(w0qjz);
  d.Type("T");
  EXPECT_EQ(p.eng.HookedStation, w0qjz);
  d.Picture("analyze_trace");

  // M: the traffic plot (its own part draws it).
  d.Analyze("M");
}

TEST(DemoStation, QxtodosOnTheSameTrafficShowsNoneOfIt) {
  Demo d(false);
  qxto::Program& p = d.prog;
  ASSERT_TRUE(d.port->Done());
  ASSERT_GT(p.eng.StationCount, 20);
  EXPECT_FALSE(p.max.AnalyzeMenu);
  EXPECT_FALSE(p.max.PlotHops);
  EXPECT_EQ(p.max.AliasesOn, 0);
  const int digi = d.Find("KF0RLM-1");
  ASSERT_GT(digi, 0);
  EXPECT_EQ(p.eng.HeardPath[static_cast<size_t>(digi)].find("DIGI-SOUT"), std::string::npos);
  d.Map();
  EXPECT_EQ(d.Screen().find("DIGI-SOUT"), std::string::npos);
  // The A key is nothing here.
  d.Type("A");
  EXPECT_EQ(p.max.AlohaRangeValue, 0);
  EXPECT_EQ(d.Screen().find("ALOHA"), std::string::npos);
  d.Picture("qxtodos_demo_map");
}

// What only the large edition's library holds: QXTOdos has none of it.
TEST(DemoStation, QxtodosDoesNotLinkTheLargeEditionsLibrary) {
  const std::vector<std::string> own = {"ANALYZE:  Aloha, Digis", "Sorry, That feature not avail in QXTOmax",
                                        "SYSTEM\\aliases.dat", " Your ALOHA Range is"};
  for (const char* name : {"qxtodos", "qxtomax"}) {
    const std::string binary =
        testsupport::ReadHostFile(fs::path(QXTO_BINARY_DIR) / "programs" / name);
    ASSERT_FALSE(binary.empty()) << name;
    for (const std::string& text : own)
      EXPECT_EQ(binary.find(text) != std::string::npos, std::string(name) == "qxtomax") << name << ": " << text;
  }
  // The link lines say the same.
  const std::string ninja = testsupport::ReadHostFile(fs::path(QXTO_BINARY_DIR) / "build.ninja");
  for (const char* name : {"qxtodos", "qxtomax"}) {
    const size_t at = ninja.find("build programs/" + std::string(name) + ":");
    if (at == std::string::npos) GTEST_SKIP() << "not a Ninja build";
    const std::string rule = ninja.substr(at, ninja.find("\n\n", at) - at);
    EXPECT_EQ(rule.find("libmaxedition.a") != std::string::npos, std::string(name) == "qxtomax") << rule;
  }
}

}  // namespace
