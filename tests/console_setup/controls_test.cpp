// The CONTROLS menu with its CW, BANDS and FILTERS submenus, and the
// FEATURES menu of the MAPS menu.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/controls.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

using Item = MenuItem;
constexpr auto None = NoSetup;

// Each row holds a case name, a setup step, the keys pressed after C, a check and sometimes a
// closing number. Switches are -1 for on and 0 for off, so a row that expects 0 with no setup
// relies on the rig starting with that switch on. CW-Disable first sets CwOn to -1, because a
// check for 0 would otherwise pass without the key doing anything.
std::vector<Item> Items() {
  return {
      {"War!", None, {"W"}, [](Rig& r) { EXPECT_EQ(r.eng().WarMode, -1); }},
      {"Metric", None, {"M"}, [](Rig& r) { EXPECT_EQ(r.eng().MetricOn, -1); }},
      {"DR", None, {"D"}, [](Rig& r) { EXPECT_EQ(r.eng().DrOn, 0); }},
      {"Log", None, {"L"}, [](Rig& r) { EXPECT_EQ(r.eng().LogOn, -1); }},
      {"Uplnks", None, {"U"}, [](Rig& r) { EXPECT_EQ(r.eng().sched.UplinkOn, 0); }},
      {"Xmt", None, {"X"}, [](Rig& r) { EXPECT_EQ(r.eng().XmtOn, 0); }},
      {"CW-Enable", None, {"C", "E"}, [](Rig& r) { EXPECT_EQ(r.con().morse.CwOn, -1); }},
      {"CW-Disable", [](Rig& r) { r.con().morse.CwOn = -1; }, {"C", "D"},
       [](Rig& r) { EXPECT_EQ(r.con().morse.CwOn, 0); }},
      {"CW-Setspeed", None, {"C", "S", "25\r"}, [](Rig& r) { EXPECT_EQ(r.eng().CwWpm, 25); }},
      {"CW-Test sounds the own call", [](Rig& r) { r.pf().speaker->ClearLog(); }, {"C", "T"},
       [](Rig& r) { EXPECT_GT(r.pf().speaker->Log()->size(), 40u) << "t e s t  d e  N 0 C A L L - 9"; }},
      {"BANDS-HF keeps a path of its own", None, {"B", "H"},
       [](Rig& r) {
         // The path result depends on what was there before: WIDE2-2 survives the change to HF,
         // while the next row starts from RELAY and ends with an empty path.
         EXPECT_EQ(r.eng().HfBand, -1);
         EXPECT_EQ(r.eng().UnprotoPath, " VIA WIDE2-2");
       }},
      {"BANDS-HF drops the relay path and initialises", [](Rig& r) { r.eng().UnprotoPath = " VIA RELAY"; }, {"B", "H"},
       [](Rig& r) { EXPECT_EQ(r.eng().UnprotoPath, ""); }, 1},
      {"BANDS-HF on a dual-band TNC", [](Rig& r) { r.eng().DualBandTnc = 1; }, {"B", "H"}, None, 1},
      {"BANDS-VHF keeps the path, a plain TNC needs nothing", [](Rig& r) { r.eng().HfBand = -1; }, {"B", "V"},
       [](Rig& r) {
         // HfBand was set to -1 by the setup, so 0 here proves that V cleared it.
         EXPECT_EQ(r.eng().HfBand, 0);
         EXPECT_EQ(r.eng().UnprotoPath, " VIA WIDE2-2");
       }},
      {"BANDS-VHF on an AEA TNC", [](Rig& r) { r.eng().TncModel = -1; }, {"B", "V"}, None, 1},
      {"BANDS-VHF with no path", [](Rig& r) { r.eng().UnprotoPath.clear(); }, {"B", "V"},
       [](Rig& r) { EXPECT_EQ(r.eng().UnprotoPath, " VIA RELAY"); }, 1},
      {"BANDS-2PORT", None, {"B", "2"}, [](Rig& r) { EXPECT_EQ(r.eng().TwoPort, -1); }},
      {"FILTERS-Other/QXTO A", [](Rig& r) { r.eng().OtherFilter = 0; }, {"F", "A"},
       [](Rig& r) { EXPECT_EQ(r.eng().OtherFilter, -1); }},
      {"FILTERS-Other", None, {"F", "O"}, [](Rig& r) { EXPECT_EQ(r.eng().OtherFilter, 0); }},
      {"FILTERS-Ignore", None, {"F", "I"}, [](Rig& r) { EXPECT_EQ(r.eng().IgnoreFilter, -1); }},
      {"FILTERS-Junk", None, {"F", "J"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().JunkFilter, -1);
         EXPECT_NE(r.screen().TextRow(static_cast<int>(r.eng().TextRows)).find("JUNK filter"), std::string::npos);
       }},
      {"FILTERS-Limit, held to 4-62, then the path page", None, {"F", "L", "100\r", "3\r", "30\r"},
       [](Rig& r) {
         // 100 and 3 fall outside 4-62 and are each asked again, so the third answer, 30, is the
         // one stored.
         EXPECT_EQ(r.eng().DigiPathLimit, 30);
         EXPECT_EQ(r.eng().PageCode, "POD");
       }},
      {"FILTERS-Fade", None, {"F", "F", "30\r"}, [](Rig& r) { EXPECT_EQ(r.eng().FadeTime, 30); }},
      {"FILTERS-Fade off notes the time", None, {"F", "F", "0\r"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().FadeTime, 0);
         // The moment of switching off is kept because housekeeping later measures two hours from
         // it; one second of tolerance covers the clock moving during the key presses.
         EXPECT_NEAR(r.eng().FadeOffTime, r.pf().clock->Timer(), 1);
       }},
      {"FILTERS-PosFltr shows the positions", None, {"F", "P"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PosFilter, -1);
         EXPECT_EQ(r.eng().PageCode, "POS");
       }},
      {"FILTERS-HFgate", None, {"F", "H"}, [](Rig& r) { EXPECT_EQ(r.eng().GateFilter, -1); }},
      {"FILTERS-WayPTS", None, {"F", "W"}, [](Rig& r) { EXPECT_EQ(r.eng().WaypointsOn, 0); }},
      {"no answer changes nothing", None, {"\r"}, [](Rig& r) { EXPECT_EQ(r.eng().WarMode, 0); }},
  };
}

TEST(ControlsMenu, EveryItemChangesWhatItNames) {
  RunMenuItems("C", Items(), [](Rig& r) {
    const int statusRow = static_cast<int>(r.eng().TextRows) - 2;
    // Some items leave for another page, such as POD after Limit and POS after PosFltr, so the
    // status line is looked for only while the page code is still " MP".
    if (r.eng().PageCode == " MP") {
      EXPECT_NE(r.screen().TextRow(statusRow).find("|MYA "), std::string::npos) << "the status line drawn";
    }
  });
}

TEST(ControlsMenu, TheStatusBarShowsTheSwitches) {
  Rig r;
  const int bar = static_cast<int>(r.eng().TextRows) - 1;
  // Enter alone changes no switch, but it passes through the menu so that the bar can be read in
  // its starting state.
  PressAll(r, "C", {"\r"});
  // Capitals mean on and small letters off. The 51 characters compared run up to and including the
  // bar after FADE.
  EXPECT_EQ(r.screen().TextRow(bar).substr(0, 51), " XMT | log |UP|...|DR| cw |PFL| QXTO |   VHF |FADE|");
  PressAll(r, "C", {"X"});
  PressAll(r, "C", {"L"});
  PressAll(r, "C", {"C", "E"});
  PressAll(r, "C", {"B", "2"});
  // Pressed after the two-port item, this must leave that switch alone: the bar then shows both in
  // one field, as 2*HF.
  PressAll(r, "C", {"B", "H"});
  PressAll(r, "C", {"W"});
  PressAll(r, "C", {"\r"});
  EXPECT_EQ(r.screen().TextRow(bar).substr(0, 51), " xmt | LOG |UP|...|DR| CW |PFL| WAR! | 2*HF  |FADE|");
}

TEST(ControlsMenu, AFadeTimeSetStaysAndFadingOffComesBack) {
  Rig r;
  auto& e = r.eng();
  PressAll(r, "C", {"F", "F", "30\r"});
  // 7300 seconds is past the two-hour limit of 7200, so a housekeeping tick that restored the fade
  // time without looking whether fading was off would overwrite the 30.
  r.hp.Clock().Advance(7300);
  qxto::Housekeeping(*r.prog);
  EXPECT_EQ(e.FadeTime, 30) << "the housekeeping tick keeps the operator's fade time";
  PressAll(r, "C", {"F", "F", "0\r"});
  r.hp.Clock().Advance(60);
  qxto::Housekeeping(*r.prog);
  EXPECT_EQ(e.FadeTime, 0);
  // With the 60 seconds before it, 7260 seconds have passed since fading went off, which is over
  // 7200, so this tick brings fading back at 80.
  r.hp.Clock().Advance(7200);
  qxto::Housekeeping(*r.prog);
  EXPECT_EQ(e.FadeTime, 80) << "two hours after fading went off";
}

TEST(FeaturesMenu, SwitchesAndWhatIsDrawnAgain) {
  // The option tells the caller what to draw again. Here Enter gives 0, a label colour choice 3,
  // calls switched on 2, and the other rows 1.
  struct Row {
    std::vector<std::string> keys;
    int option;
    std::function<void(Rig&)> check;
  } rows[] = {
      {{"\r"}, 0, [](Rig& r) { EXPECT_EQ(r.map().plot.DimOn, 0); }},
      {{"D"}, 1, [](Rig& r) { EXPECT_EQ(r.map().plot.DimOn, -1); }},
      {{"W"}, 1, [](Rig& r) { EXPECT_EQ(r.eng().FeatureWater, 0); }},
      {{"R"}, 1, [](Rig& r) { EXPECT_EQ(r.eng().FeatureRoads, 0); }},
      {{"*"}, 1, [](Rig& r) { EXPECT_EQ(r.eng().FeatureRail, 0); }},
      {{"B"}, 1, [](Rig& r) { EXPECT_EQ(r.eng().FeatureBorders, 0); }},
      {{"C", "C"}, 2, [](Rig& r) { EXPECT_EQ(r.map().plot.CallsOn, -1); }},
      {{"H"}, 1, [](Rig& r) { EXPECT_EQ(r.map().plot.HeadingsOn, 0); }},
      {{"L", "3"}, 3, [](Rig& r) { EXPECT_EQ(r.eng().LabelColor, 3); }},
      {{"L", "0"}, 3, [](Rig& r) { EXPECT_EQ(r.eng().LabelColor, 0); }},
      {{"L", "9"}, 3, [](Rig& r) { EXPECT_EQ(r.eng().LabelColor, 1) << "outside 0-7: kept"; }},
      {{"L", "A"}, 3, [](Rig& r) { EXPECT_EQ(r.eng().LabelColor, 1); }},
      {{"A"}, 1,
       [](Rig& r) {
         // Since something is shown at the start, A means all off. Borders are the exception and
         // stay at -1, although the all-on case further down does switch them on.
         EXPECT_EQ(r.eng().MapLinesOn, 0);
         EXPECT_EQ(r.eng().FeatureWater + r.eng().FeatureRoads, 0);
         EXPECT_EQ(r.eng().FeatureBorders, -1);
       }},
      {{"Z"}, 1, [](Rig&) {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys[0] + (row.keys.size() > 1 ? row.keys[1] : ""));
    Rig r;
    for (const auto& k : row.keys) r.pf().input.PushKey(k);
    // Starting from -1, a value the rows never expect, shows that the menu writes the option
    // itself, even the 0 for Enter.
    int option = -1;
    qxto::FeaturesMenu(*r.prog, option);
    EXPECT_EQ(option, row.option);
    row.check(r);
    r.pf().input.ClearKeys();
  }
  // All on again after All off: everything shown.
  Rig r;
  auto& e = r.eng();
  // Everything A looks after is put in its hidden state, with dimming on, so that the same key now
  // has to mean all on.
  e.MapLinesOn = e.FeatureWater = e.FeatureRoads = e.FeatureBorders = e.LabelColor = 0;
  r.map().plot.CallsOn = r.map().plot.HeadingsOn = 0;
  r.map().plot.DimOn = -1;
  r.pf().input.PushKey("A");
  int option = 0;
  qxto::FeaturesMenu(*r.prog, option);
  // Four switches at -1 each add up to -4, so a single one left at 0 would fail the sum.
  EXPECT_EQ(e.MapLinesOn + e.FeatureWater + e.FeatureRoads + e.FeatureBorders, -4);
  EXPECT_EQ(r.map().plot.CallsOn + r.map().plot.HeadingsOn, -2);
  EXPECT_EQ(e.LabelColor, 1);
  EXPECT_EQ(r.map().plot.DimOn, 0);
  // Headings on again: the stations are drawn again.
  r.pf().input.PushKey("H");
  // A has just left the headings on, so this H switches them off and gives option 1, while the H
  // after it switches them on and gives 2.
  qxto::FeaturesMenu(*r.prog, option);
  EXPECT_EQ(option, 1);
  r.pf().input.PushKey("H");
  qxto::FeaturesMenu(*r.prog, option);
  EXPECT_EQ(option, 2);
}

}  // namespace
}  // namespace consoletest
