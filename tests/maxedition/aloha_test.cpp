// The ALOHA range for tables of chosen stations, the ANALYZE menu and the
// notice for features this edition lacks.
#include <gtest/gtest.h>

#include <cmath>

#include "console/firstsetup.h"
#include "engine/program.h"
#include "maxedition/aloha.h"
#include "platform/presenter.h"
#include "rig.h"

namespace {

using maxtest::Rig;

// A station `miles` statute miles due north of the own station (39 N
// 94.5 W), so that its distance is exact.
int North(Rig& rig, int miles, const std::string& symbol = "/-", bool heard = true, const std::string& ext = "") {
  const double nautical = miles / 1.151;
  return rig.Add("S" + std::to_string(rig.e().StationCount + 1), 39 + nautical / 60, 94.5, symbol, ">QXT874:",
                 heard, ext);
}

struct Table {
  int count, firstMile;
  const char* symbol;
  bool heard;
  const char* ext;
};

void Fill(Rig& rig, std::initializer_list<Table> tables) {
  for (const Table& t : tables)
    for (int i = 0; i < t.count; ++i) North(rig, t.firstMile + i, t.symbol, t.heard, t.ext);
}

std::string Box(Rig& rig, int row) { return basic::RTrim(rig.Text(row, 50, 31)); }

TEST(AlohaRange, TheRangeForTablesOfChosenStations) {
  const struct {
    const char* what;
    std::initializer_list<Table> tables;
    int range;
    const char* result;
    const char* users;
    const char* mobiles;
  } rows[] = {
      // Fixed users weigh 2 each: 271 of them never pass 1800, so the range
      // is the farthest station's.
      {"fixed users", {{100, 1, "/-", true, ""}}, 100, " Your ALOHA Range is 100 miles.", "    It has 100  Users, 0 Digis",
       "    0 mobiles and 0 WX stns."},
      // Each digipeater raises the weight of itself and every farther one:
      // the 34th passes 1800.
      {"digipeaters", {{100, 1, "/#", true, ""}}, 34, " Your ALOHA Range is 34 miles.", "    It has 34  Users, 34 Digis",
       "    0 mobiles and 0 WX stns."},
      // Moving stations weigh 15: the 121st passes.
      {"moving", {{130, 1, "/-", true, "090/030"}}, 121, " Your ALOHA Range is 121 miles.",
       "    It has 121  Users, 0 Digis", "    121 mobiles and 0 WX stns."},
      // Ten digipeaters nearest (195), then each mover weighs 15 x 11.
      {"digipeaters then moving", {{10, 1, "/#", true, ""}, {120, 11, "/>", true, "090/030"}}, 20,
       " Your ALOHA Range is 20 miles.", "    It has 20  Users, 10 Digis", "    10 mobiles and 0 WX stns."},
      // Weather stations weigh 6: 100 of them 600, then 81 movers pass.
      {"weather and moving", {{100, 1, "/_", true, ""}, {100, 101, "/>", true, "090/030"}}, 181,
       " Your ALOHA Range is 181 miles.", "    It has 181  Users, 0 Digis", "    81 mobiles and 100 WX stns."},
      // Cars parked (a mobile symbol, no speed) weigh 7: the 258th passes.
      {"cars", {{260, 1, "/>", true, ""}}, 258, " Your ALOHA Range is 258 miles.", "    It has 258  Users, 0 Digis",
       "    258 mobiles and 0 WX stns."},
      // 59 stations: no recommendation, but the range is computed.
      {"59 stations", {{59, 1, "/-", true, ""}}, 59, " Not enough stns to calculate ", "    It has 59  Users, 0 Digis",
       "    0 mobiles and 0 WX stns."},
      // 100 stations of which 45 were not heard in the last two hours.
      {"45 inactive", {{55, 1, "/-", true, ""}, {45, 56, "/-", false, ""}}, 100, " Too few active in last 2 Hrs.",
       "    It has 100  Users, 0 Digis", "    0 mobiles and 0 WX stns."},
  };
  for (const auto& r : rows) {
    Rig rig;
    Fill(rig, r.tables);
    rig.prog.max.AlohaRange(rig.prog);
    EXPECT_EQ(rig.prog.max.AlohaRangeValue, r.range) << r.what;
    EXPECT_EQ(Box(rig, 9), basic::RTrim(r.result)) << r.what;
    EXPECT_EQ(Box(rig, 10), r.users) << r.what;
    EXPECT_EQ(Box(rig, 11), r.mobiles) << r.what;
    EXPECT_EQ(Box(rig, 12), " LIMIT your PATH to this area!") << r.what;
  }
}

TEST(AlohaRange, ClassesInTheirOrder) {
  const struct {
    const char* symbol;
    bool heard;
    const char* ext;
    int weight;
  } rows[] = {
      {"/_", false, "", qxto::kAlohaInactive},  // silence comes first
      {"/_", true, "", qxto::kAlohaWeather},    {"/W", true, "", qxto::kAlohaWeather},
      {"/#", true, "090/030", qxto::kAlohaDigi}, {"/-", true, "090/030", qxto::kAlohaMoving},
      {"/>", true, "", qxto::kAlohaMobileSymbol}, {"/-", true, "", qxto::kAlohaFixed},
  };
  for (const auto& r : rows) {
    Rig rig;
    const int row = North(rig, 5, r.symbol, r.heard, r.ext);
    const qxto::StationExtension ext = qxto::ParseExtension(rig.prog, rig.e().StationLine[1], r.symbol);
    EXPECT_EQ(qxto::AlohaClassOf(rig.prog, row, ext.speed), r.weight) << r.symbol << " " << r.ext;
  }
  // Heard only in the hour before still counts as active.
  Rig rig;
  const int row = North(rig, 5, "/-", false);
  rig.e().HeardHistory[static_cast<size_t>(row)][1] = static_cast<char>(32 + 12);
  EXPECT_EQ(qxto::AlohaClassOf(rig.prog, row, 0), qxto::kAlohaFixed);
}

TEST(AlohaRange, TheMapCentreMovesToTheOwnPositionAndTheHookStays) {
  Rig rig;
  Fill(rig, {{70, 1, "/-", true, ""}});
  rig.View(39.5f, 95, 128);
  rig.e().HookedStation = -1;
  rig.prog.max.AlohaRange(rig.prog);
  EXPECT_EQ(rig.e().MapCenterLat, 39);
  EXPECT_EQ(rig.e().MapCenterLon, 94.5f);
  EXPECT_EQ(rig.e().HookedStation, -1);
  EXPECT_EQ(rig.prog.max.AlohaRangeValue, 70);
  // The two yellow circles at the screen centre.
  const int r = static_cast<int>(std::lround(rig.e().PixelsPerDegree * 70 / 51));
  EXPECT_EQ(rig.s().Point(320 - r, 175), 14);
  EXPECT_EQ(rig.s().Point(320 - r - 1, 175), 14);
  pc::SavePng(rig.s(), maxtest::PicturePath("aloha_box"));

  // No own longitude: the centre stays where it is.
  Rig none;
  Fill(none, {{70, 1, "/-", true, ""}});
  none.e().OwnLon = 0;
  none.View(39.5f, 95, 128);
  none.prog.max.AlohaRange(none.prog);
  EXPECT_EQ(none.e().MapCenterLat, 39.5f);
  EXPECT_EQ(none.e().MapCenterLon, 95);
}

TEST(AlohaRange, EveryMapCarriesTheCirclesAroundTheOwnStation) {
  Rig rig;
  rig.View(39.2f, 94.5f, 64);  // the own station below the centre
  rig.prog.max.DrawMapExtras(rig.prog);
  EXPECT_EQ(rig.Count(0, 0, 639, 349, 14), 0);  // no range yet
  rig.prog.max.AlohaRangeValue = 20;
  rig.prog.max.DrawMapExtras(rig.prog);
  basic::Single x = 0, y = 0;
  qxto::Xval(rig.prog, 94.5f, x);
  qxto::Yval(rig.prog, 39, y);
  const int r = static_cast<int>(std::lround(rig.e().PixelsPerDegree * 20 / 51));
  EXPECT_EQ(rig.s().Point(static_cast<int>(x) + r, static_cast<int>(y)), 14);
  EXPECT_EQ(rig.Text(21, 76, 4), "    ");
  // In MARS mode the emblem stands in the lower right corner.
  rig.prog.max.AliasesOn = -1;
  rig.prog.max.MarsMode = -1;
  rig.prog.max.DrawMapExtras(rig.prog);
  EXPECT_EQ(rig.Text(21, 76, 4), "MARS");
  EXPECT_EQ(rig.s().Point(8 * 77 + 21, 14 * 21 - 3), 4);
}

TEST(FirstStart, TheTitleAndTheFirstStartBoxOfThisEdition) {
  for (int rows : {25, 43}) {
    Rig rig;
    rig.s().SetTextRows(rows);
    rig.e().TextRows = static_cast<basic::Single>(rows);
    rig.e().RowHeight = rows == 43 ? 8 : 14;
    rig.prog.max.AliasesOn = -1;
    rig.prog.max.MarsMode = -1;
    qxto::TitleScreen(rig.prog);
    const int row = basic::Cint(15 * rows / 25.0);
    EXPECT_EQ(rig.Text(row, 38, 4), "MARS") << rows;
    EXPECT_NE(rig.Text(basic::Cint(11 * rows / 25.0), 1, 80).find("QXTOmax"), std::string::npos) << rows;
    pc::SavePng(rig.s(), maxtest::PicturePath("title_" + std::to_string(rows)));
  }
  Rig rig;
  rig.e().MapListExt = "QXT";
  qxto::FirstStartBox(rig.prog, 0);
  EXPECT_EQ(rig.Text(3, 51, 30), " Move cursor to your  QTH with");
  EXPECT_EQ(rig.Text(7, 51, 30), " Hit OPS-ShoALOHA to recompute");
  EXPECT_EQ(rig.Text(10, 51, 30), " hops are needed! More is QRM!");
}

TEST(AnalyzeMenu, HopsAndUsersPlotsComputeTheRangeFirst) {
  for (const char* key : {"H", "U"}) {
    Rig rig;
    Fill(rig, {{5, 1, "/-", true, ""}});
    rig.hp.pf->input.PushKey(key);
    int redraw = 0;
    rig.prog.max.AnalyzeMenu(rig.prog, redraw);
    EXPECT_EQ(redraw, 1) << key;
    EXPECT_EQ(rig.prog.max.AlohaRangeValue, 5) << key;
    EXPECT_EQ(rig.prog.map.plot.PlotMode, std::string(key) == "H" ? 98 : 97) << key;
    // A range already known is kept.
    rig.prog.max.AlohaRangeValue = 44;
    rig.hp.pf->input.PushKey(key);
    rig.prog.max.AnalyzeMenu(rig.prog, redraw);
    EXPECT_EQ(rig.prog.max.AlohaRangeValue, 44) << key;
  }
}

TEST(AnalyzeMenu, PromptsAndNotices) {
  Rig rig;
  rig.hp.pf->input.PushKey("L");
  int redraw = 1;
  rig.prog.max.AnalyzeMenu(rig.prog, redraw);
  EXPECT_EQ(redraw, 0);
  EXPECT_EQ(basic::RTrim(rig.Text(25, 1, 80)), " HOOK (select) a station first, then hit T for Trace");
  rig.prog.max.FeatureNotAvailable(rig.prog);
  EXPECT_EQ(basic::RTrim(rig.Text(25, 1, 80)), "Sorry, That feature not avail in QXTOmax");
  // Any other key does nothing.
  rig.hp.pf->input.PushKey("Z");
  rig.prog.max.AnalyzeMenu(rig.prog, redraw);
  EXPECT_EQ(redraw, 0);
  EXPECT_EQ(rig.prog.max.AlohaRangeValue, 0);
}

TEST(AlohaRange, AnIdleOperatorGetsTheRangeOnce) {
  Rig rig;
  Fill(rig, {{8, 1, "/-", true, ""}});
  rig.e().LastKeyTime = static_cast<basic::Single>(rig.hp.pf->clock->Timer());
  rig.hp.Clock().Advance(200);
  qxto::Housekeeping(rig.prog);
  EXPECT_EQ(rig.prog.max.AlohaRangeValue, 0);
  rig.hp.Clock().Advance(120);
  qxto::Housekeeping(rig.prog);
  EXPECT_EQ(rig.prog.max.AlohaRangeValue, 8);
}

}  // namespace
