// End to end: the demo station headless on the virtual clock, the
// simulated TNC replaying the demo traffic, operated from a key script
// (tests/fixtures/console_endtoend/demo.keys): every list and text page and
// every menu opens, a station is hooked and stays hooked through zooms in
// and out, FILE-Quit saves the state, and the next start restores the same
// stations from BACKUP.BK.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/program.h"
#include "engine/stations.h"
#include "tests/console_endtoend/demo_run.h"

namespace qxto {
namespace {

namespace fs = std::filesystem;

TEST(ConsoleEndToEnd, TheDemoStationFromAKeyScript) {
  demorun::DemoStation demo(fs::path(QXTO_FIXTURES) / "console_endtoend" / "demo.keys");
  const demorun::Outcome run = demo.Run();
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_TRUE(demo.script().Done()) << "the script ran to FILE-Quit";
  const Engine& e = demo.prog->eng;
  EXPECT_GE(e.StationCount, 20) << "the demo traffic was heard";

  for (const char* page : {"POS", "POH", "POD", "LSL", "ALL", "DXlst", "BLTN", "VIEW", "TRAF", " MP"})
    EXPECT_TRUE(run.pages.count(page)) << "page " << page;
  for (const char* prompt : {" XMT:  All,", " FILE:  Appnd,", " INPUT:  AddOBJ,", " INPUT MY:  BLTNgroups,",
                             " OPERATIONS:  ALARMSclear,", " 1sym, Active,", " LIST:  DX,",
                             " MAPS:  Config,", " ATV, Crashes,", " PLOTS:  Borders,",
                             " Enter filename (B=BACKUP)"}) {
    EXPECT_TRUE(std::any_of(run.prompts.begin(), run.prompts.end(),
                            [&](const std::string& p) { return p.find(prompt) != std::string::npos; }))
        << "menu " << prompt;
  }
  const auto& traffic = demo.prog->map.TrafficList;
  EXPECT_TRUE(std::any_of(traffic.begin(), traffic.end(),
                          [](const std::string& l) { return l.rfind("KE0ZKP>0VTQ:Are you going", 0) == 0; }))
      << "a message between two other stations is in the traffic list";

  // The click hooked the station nearest the pointer, the zooms kept it,
  // C let it go.
  const auto click = std::find_if(run.steps.begin(), run.steps.end(), [](const demorun::Step& s) { return s.hooked > 0; });
  ASSERT_NE(click, run.steps.end()) << "a station was hooked";
  ASSERT_GE(run.steps.end() - click, 6);
  const int hooked = static_cast<int>(click->hooked);
  EXPECT_EQ(basic::RTrim(basic::Left(e.StationLine[static_cast<size_t>(hooked)], 9)), run.nearestCall);
  const float ranges[] = {64, 32, 16, 32, 64};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(click[i].hooked, hooked) << "key " << i;
    EXPECT_FLOAT_EQ(click[i].range, ranges[i]) << "key " << i;
  }
  EXPECT_EQ(click[5].hooked, -1) << "C cancels the hook";

  // The backup FILE-Quit wrote brings the same stations back.
  const std::vector<std::string> before = run.stations;
  ASSERT_TRUE(fs::exists(demo.hp.ProgramPath("BAKS/BACKUP.BK")));
  Program next(*demo.hp.pf, StandardEdition());
  Startup(next, "");
  std::vector<std::string> after;
  for (int r = 0; r <= next.eng.StationCount; ++r) after.push_back(demorun::CallAndPlace(next.eng.StationLine[static_cast<size_t>(r)]));
  EXPECT_EQ(after, before);
  demo.hp.pf->trap.Install(nullptr);
}

}  // namespace
}  // namespace qxto
