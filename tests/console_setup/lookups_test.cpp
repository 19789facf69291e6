// Positions from the look-up tables: DX spots by grid square or by the
// call's prefix, table points from POINTS.TBL, the prefixes on the map;
// and the scale line under the map.
#include <gtest/gtest.h>

#include <cmath>

#include "console/lookups.h"
#include "engine/prompts.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/scaleline.h"
#include "platform/presenter.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

// A DX-cluster spot as it is heard: the call at 27-35, the frequency at
// 18-25 and the comment from 40 of the text that begins "DX de ".
std::string Spot(const std::string& call, const std::string& comment, const std::string& freq = "14025.0",
                 const std::string& spotter = "W3LPL:") {
  return "K0CLU>DX:DX de " + basic::Fixed(spotter, 11) + basic::Fixed(freq, 8) + " " + basic::Fixed(call, 9) +
         "    " + comment;
}

std::string Hear(Rig& r, std::string line) {
  auto& e = r.eng();
  e.NewStationFlag = e.StationReady = e.StatusPending = 0;
  e.OtherFilter = 0;  // every destination, the cluster's too
  qxto::DoRcvPkt(*r.prog, line);
  const float row = e.CurrentStation;
  if (row > -1 && basic::IsSet(e.StationReady)) {
    e.WorkLine = basic::Fixed(e.DecodedLine, 80);
    qxto::UpdateStation(*r.prog);
  }
  r.hp.Clock().Advance(10);  // no two lines within the duplicate time
  return e.LastDecision;
}

int RowOf(Rig& r, const std::string& call) {
  qxto::FindStation(*r.prog, basic::Fixed(call, 9));
  return static_cast<int>(r.eng().CurrentStation);
}

TEST(DxSpots, LandByDistrictPrefixOrGrid) {
  struct Row {
    const char* call;
    const char* comment;
    double lat, lon;  // the table's position (north, west positive)
    char code;        // the symbol, d by call, q/G by grid
  } rows[] = {
      {"W1AW", "cq contest", 43, 71, 'd'},        // district from the second character
      {"KB1XYZ", "up 2", 43, 71, 'd'},            // district from the third
      {"K0ABC", "", 42, 98, 'd'},
      {"AA5ZZ", "", 32, 96, 'd'},
      {"KH6ABC", "", 21, 158, 'd'},               // KH by its prefix, not a district
      {"KL7XX", "", 61, 150, 'd'},
      {"WP4AA", "", 18, 66, 'd'},
      {"VE3ABC", "", 45, 79, 'd'},                // a Canadian district
      {"VY1QQ", "", 63, 135, 'd'},
      {"JA1XYZ", "", 36, -138, 'd'},
      {"G4ABC", "", 54, 2, 'd'},
      {"GM3ABC", "", 57, 4, 'd'},
      {"EA8ZZ", "", 28, 16, 'd'},
      {"ZL1AB", "", -41, -174, 'd'},
      {"3D2XY", "", -18, -178, 'd'},
      {"XZ9ZZ", "IOTA AS-001", 21, -96, 'd'},     // an island reference: by the call
      {"K5GRD", "EM29 in the grid", 39.5, 95, 'q'},
      {"K5GRD", "em29qc six", 39.1, 94.6, 'G'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.call) + " " + row.comment);
    Rig r;
    Hear(r, Spot(row.call, row.comment, "14025.75"));
    const int n = RowOf(r, row.call);
    ASSERT_GT(n, 0);
    const std::string& l = r.Row(n);
    const qxto::StationPos p = qxto::ParseStationPos(l);
    EXPECT_EQ(l[10], '/');
    EXPECT_EQ(l[36], row.code);
    // Within the spread: 2 degrees of latitude, 3 of longitude (a grid
    // square is 1 by 2).
    EXPECT_LE(std::fabs(p.lat - row.lat), row.code == 'd' ? 2.2 : 1.0) << l;
    EXPECT_LE(std::fabs(p.lon - row.lon), row.code == 'd' ? 3.2 : 1.5) << l;
    EXPECT_EQ(l.substr(72, 8), "14025.75") << "the whole frequency";
    EXPECT_EQ(l.size(), 80u);
    if (row.code == 'd') {
      EXPECT_EQ(l.substr(36, 9), "d ByCall/");
      EXPECT_EQ(l.substr(21, 4), " .  ") << "the minutes blank";
    } else {
      EXPECT_EQ(l.substr(37, 8), " GridSQ/");
    }
    EXPECT_EQ(basic::RTrim(l.substr(45, 27)), basic::RTrim(basic::Left(row.comment, 27)));
  }
}

TEST(DxSpots, TwoSpotsOfOnePrefixLieApart) {
  Rig r;
  Hear(r, Spot("JA1AAA", ""));
  r.hp.Clock().Advance(3);
  Hear(r, Spot("JA2BBB", ""));
  const auto a = qxto::ParseStationPos(r.Row(RowOf(r, "JA1AAA")));
  const auto b = qxto::ParseStationPos(r.Row(RowOf(r, "JA2BBB")));
  EXPECT_LE(std::fabs(a.lat - b.lat), 4.0);
  EXPECT_LE(std::fabs(a.lon - b.lon), 6.0);
}

TEST(DxSpots, WhatGetsNoPlace) {
  {
    SCOPED_TRACE("the spot's tenth character is >: the row only");
    Rig r;
    Hear(r, Spot("JA1XYZ", "x", "14025.0", "W3L>:"));
    const int n = RowOf(r, "JA1XYZ");
    ASSERT_GT(n, 0);
    EXPECT_EQ(r.Row(n).substr(18, 8), "0000.00N");
  }
  {
    SCOPED_TRACE("a spot of satellites is not placed");
    Rig r;
    Hear(r, Spot("JA1XYZ", basic::Space(40) + "SATS"));
    EXPECT_EQ(RowOf(r, "JA1XYZ"), -1);
  }
  {
    SCOPED_TRACE("a prefix whose block has no place");
    Rig r;
    Hear(r, Spot("4Y1AB", ""));
    EXPECT_EQ(r.Row(RowOf(r, "4Y1AB")).substr(18, 8), "0000.00N");
  }
  {
    SCOPED_TRACE("no call: no row");
    Rig r;
    Hear(r, Spot("", "nobody"));
    for (int n = 1; n <= static_cast<int>(r.eng().StationCount); ++n)
      EXPECT_NE(basic::Trim(r.Row(n).substr(0, 9)), "") << n;
  }
  {
    SCOPED_TRACE("no table: marked, no position");
    Rig r;
    std::filesystem::remove(r.hp.ProgramPath("SYSTEM/DXcalls.dat"));
    Hear(r, Spot("JA1XYZ", ""));
    EXPECT_EQ(r.Row(RowOf(r, "JA1XYZ")).substr(18, 8), "0000.00N");
    EXPECT_NE(r.screen().TextRow(3).find("NotFnd"), std::string::npos);
  }
}

TEST(DxSpots, CwSoundsTheCall) {
  Rig r;
  r.con().morse.CwOn = -1;
  r.pf().speaker->ClearLog();
  Hear(r, Spot("JA1XYZ", ""));
  EXPECT_GT(r.pf().speaker->Log()->size(), 10u);
}

TEST(DxSpots, PrefixKeys) {
  struct Row {
    const char* call;
    char district;
    const char* key;
  } rows[] = {{"W1AW", '1', "#1,"},  {"AG7XX", '7', "AG7"}, {"AA0AA", '0', "#0,"}, {"KH6AA", '6', "KH6"},
              {"NG2AA", '2', "NG2"}, {"VE7AB", '7', "*7,"}, {"VO1AA", '1', "VO1"}, {"K9AA", '9', "#9,"}};
  for (const auto& r : rows) EXPECT_EQ(qxto::DxCallKey(basic::Fixed(r.call, 9), r.district), r.key) << r.call;
  // The end of the table: a prefix beyond its last block takes that block.
  Rig rig;
  std::string key = "ZZ9", pos;
  qxto::PrefixPosition(*rig.prog, key, pos);
  EXPECT_EQ(key, "ZZ9");
  ASSERT_EQ(pos.size(), 18u);
  EXPECT_EQ(pos[8], '\\');
  const auto p = qxto::ParseStationPos(basic::Fixed("X         /251200z" + pos + "d", 80));
  EXPECT_NEAR(p.lat, -10, 2.2) << "ZV, Brazil";
}

TEST(TablePoints, ATableKeyTakesItsPosition) {
  Rig r;
  EXPECT_EQ(Hear(r, "K0TBL>QXT874:=4000.K N/04000.CUW-Union Station"), "Pos:");
  EXPECT_EQ(r.Row(RowOf(r, "K0TBL")).substr(18, 18), "3905.08N/09435.15W");
  // A key the table does not have: the line as sent.
  Hear(r, "K0TB2>QXT874:=4000.Q N/04000.QQW-Nowhere");
  EXPECT_EQ(r.Row(RowOf(r, "K0TB2")).substr(18, 18), "4000.Q N/04000.QQW");
  // The later of two lines wins; a line too short for both places is left.
  r.hp.WriteProgramFile("POINTS.TBL",
                        "ABC first one         3901.00N 09401.00W\n"
                        "ABC second one        3902.00N 09402.00W\n"
                        "ABC cut               3903.00N\n");
  std::string line = basic::Fixed("K0X       =251200z4000.A N/04000.BCW-", 80);
  qxto::TablePointPosition(*r.prog, line);
  EXPECT_EQ(line.substr(18, 18), "3902.00N/09402.00W");
  // No table: marked, the position stays.
  std::filesystem::remove(r.hp.ProgramPath("POINTS.TBL"));
  line = basic::Fixed("K0X       =251200z4000.A N/04000.BCW-", 80);
  qxto::TablePointPosition(*r.prog, line);
  EXPECT_EQ(line.substr(18, 18), "4000.A N/04000.BCW");
  EXPECT_NE(r.screen().TextRow(3).find("NotFnd"), std::string::npos);
}

TEST(DXall, ThePrefixesOnTheMap) {
  Rig r;
  auto& e = r.eng();
  e.MapCenterLat = 40;
  e.MapCenterLon = 90;
  e.MapRange = 2048;
  qxto::ChooseMap(*r.prog);
  qxto::DXall(*r.prog);
  const std::string screen = r.screen().TextDump();
  for (const char* prefix : {"#1", "#6", "*3", "VY1", "VO2", "XP"}) EXPECT_NE(screen.find(prefix), std::string::npos) << prefix;
  EXPECT_EQ(screen.find("JA"), std::string::npos) << "Japan is off this map";
  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pc::SavePng(r.screen(), (dir / "dxall_prefixes.png").string()));
}

TEST(ScaleLine, UnderTheMapAtEveryRange) {
  struct Row {
    float range;
    bool metric;
    const char* text;
  } rows[] = {{16, false, " <--- 16 Statute Mi ---> "},
              {256, false, " <--- 256 Statute Mi ---> "},
              {2048, false, " <--- 2048 Statute Mi ---> "},
              {16, true, " <--- 25.7 Kilometers ---> "},
              {0.5f, false, " <--- .5 Statute Mi ---> "}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Rig r;
    auto& e = r.eng();
    e.MapRange = row.range;
    e.MetricOn = row.metric ? -1 : 0;
    e.HistoryCount = 80;
    qxto::ChooseMap(*r.prog);
    const int rr = static_cast<int>(e.TextRows), h = static_cast<int>(e.RowHeight);
    // Up to the track memory's field, which a long range text runs into.
    const std::string text = std::string(row.text).substr(0, 25);
    EXPECT_EQ(r.Text(rr - 1, 40, static_cast<int>(text.size())), text);
    EXPECT_EQ(r.Text(rr - 1, 65, 15), " Track Mem 50% ") << "half the 160 history lines";
    EXPECT_EQ(r.screen().Point(320, (rr - 2) * h), 14) << "the range framed in yellow";
    EXPECT_EQ(r.screen().Point(516, (rr - 2) * h), 11) << "the track memory in light cyan";
    if (row.range == 256) {
      const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(pc::SavePng(r.screen(), (dir / "scale_line_256.png").string()));
    }
  }
}

TEST(ScaleLine, TheFeaturesSwitchedOff) {
  Rig r;
  auto& e = r.eng();
  e.FeatureRoads = e.LabelColor = 0;
  r.map().plot.CallsOn = 0;
  qxto::DrawScaleLine(*r.prog);
  EXPECT_EQ(r.Text(1, 12, 21), "Features OFF = C L R ");
  e.FeatureRoads = e.LabelColor = -1;
  r.map().plot.CallsOn = -1;
  e.LabelColor = 1;
  qxto::ShowFieldTop(*r.prog, "", 0);
  qxto::DrawScaleLine(*r.prog);
  EXPECT_EQ(basic::Trim(r.Text(1, 12, 30)), "") << "nothing off, nothing said";
}

}  // namespace
}  // namespace consoletest
