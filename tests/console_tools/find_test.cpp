// OPS-Find on the demo station: a call, an object or a grid square, on the
// map and on the list pages, found and not found.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/listcursor.h"
#include "console/pages.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/find.h"
#include "mapdisplay/maplist.h"
#include "tests/console_dispatch/rig.h"

namespace {

using consoletest::Rig;

// OPS-Find with an answer (and the keys the page it opens asks for).
void Find(Rig& r, const std::string& answer, std::initializer_list<std::string> more = {}) {
  std::vector<std::string> keys = {"F", answer + "\r"};
  keys.insert(keys.end(), more.begin(), more.end());
  auto& in = r.pf().input;
  in.PushKey("O");
  for (const auto& k : keys) {
    if (k.size() > 1) in.PushText(k);
    else in.PushKey(k);
  }
  r.eng().KeyBuffer.clear();
  qxto::DispatchKey(*r.prog, r.eng().KeyBuffer);
}

std::string NotFoundRow(Rig& r) { return basic::Trim(r.screen().TextRow(static_cast<int>(r.eng().TextRows) - 2)); }

struct Stations {
  explicit Stations(Rig& r) {
    r.AddStation("W0FIRST", 39.0, 94.5);
    r.AddStation("W0FIND", 39.1, 94.4);
    eoc = r.AddStation("EOC", 38.95, 94.7, "/o", ' ', '*');  // an object
    r.AddStation("W0FINDER", 38.8, 94.3);
    auto& e = r.eng();
    e.StatusList[1] = basic::Fixed("W0FIND    010000 >on the air", 80);
    e.StatusList[2] = basic::Fixed("K0STAT    010000 >known by its status only", 80);
    e.StatusCount = 2;
    e.ReadList[1] = "K9MSG    :hello{10}";
    e.ReadList[2] = "W0FIND   :are you there{11}";
    e.ReadCount = 2;
  }
  int eoc;
};

TEST(FindCallOrGrid, CallsAndObjectsOnTheMap) {
  Rig r;
  Stations st(r);
  auto& e = r.eng();
  const float lat = e.MapCenterLat, lon = e.MapCenterLon;
  struct Case {
    const char* answer;
    const char* found;
  };
  for (const Case c : {Case{"W0FIND", "W0FINDER"}, Case{"w0first", "W0FIRST"}, Case{"EOC", "EOC"},
                       Case{"W0F", "W0FINDER"}, Case{"2", "W0FINDER"}}) {
    e.PageCode = " MP";
    Find(r, c.answer);
    ASSERT_GE(e.CurrentStation, 1) << c.answer;
    EXPECT_EQ(basic::RTrim(r.Row(static_cast<int>(e.CurrentStation)).substr(0, 9)), c.found)
        << c.answer << ": the last station whose call begins so";
    const auto pos = qxto::ParseStationPos(r.Row(static_cast<int>(e.CurrentStation)));
    EXPECT_NEAR(r.map().proj.CursorLat, pos.lat, 1e-3) << c.answer << ": the cursor on it";
    EXPECT_NEAR(r.map().proj.CursorLon, pos.lon, 1e-3);
    EXPECT_FLOAT_EQ(e.MapCenterLat, lat) << "the map stays";
    EXPECT_FLOAT_EQ(e.MapCenterLon, lon);
  }
  EXPECT_EQ(r.con().LastFind, "W0FIND") << "the sender of message 2, asked next time";
}

TEST(FindCallOrGrid, AGridSquareMovesTheMap) {
  struct Case {
    const char* square;
    float rangeBefore, rangeAfter;
    double lat, lon;
  };
  // A four-character square is read with the template's sub-square LL,
  // near its middle (FM19: 11 x 5' east and 11 x 2.5' north of its corner).
  for (const Case c : {Case{"FM19", 8, 64, 39.47, 77.07}, Case{"EM28", 256, 256, 38.47, 95.07},
                       Case{"em28qx", 1024, 512, 38.97, 94.65}}) {
    Rig r;
    r.eng().MapRange = c.rangeBefore;
    Find(r, c.square);
    EXPECT_NEAR(r.eng().MapCenterLat, c.lat, 0.1) << c.square;
    EXPECT_NEAR(r.eng().MapCenterLon, c.lon, 0.1) << c.square;
    EXPECT_EQ(r.eng().MapRange, c.rangeAfter) << c.square;
    EXPECT_EQ(r.eng().PageCode, " MP");
  }
}

// Nothing to look for, a message number beyond the list, a call nowhere,
// a square with no position: NOT FOUND and the bell; the map stays.
TEST(FindCallOrGrid, MissesSayNotFound) {
  for (const char* answer : {"", "7", "NOBODY", "ZZ99"}) {
    Rig r;
    Stations st(r);
    auto& e = r.eng();
    const float lat = e.MapCenterLat, lon = e.MapCenterLon;
    r.pf().screen.TakeBells();
    Find(r, answer);
    EXPECT_EQ(NotFoundRow(r).substr(0, 8), "STATION ") << '"' << answer << '"';
    EXPECT_NE(NotFoundRow(r).find("NOT FOUND!"), std::string::npos) << answer;
    EXPECT_EQ(r.pf().screen.TakeBells(), 1) << answer;
    EXPECT_FLOAT_EQ(e.MapCenterLat, lat) << answer << ": no jump";
    EXPECT_FLOAT_EQ(e.MapCenterLon, lon);
    const int top = static_cast<int>((e.TextRows - 3) * e.RowHeight) - 1;
    EXPECT_EQ(r.screen().Point(320, top), 12) << "the red frame";
  }
}

TEST(FindCallOrGrid, OnTheListPages) {
  {
    Rig r;
    Stations st(r);
    qxto::PositionsListPage(*r.prog);
    Find(r, "EOC", {"\r"});
    EXPECT_EQ(r.eng().PageCode, "POS");
    EXPECT_EQ(r.eng().CurrentStation, st.eoc);
    EXPECT_EQ(r.con().PosPageTop, 0);
    EXPECT_EQ(r.con().FindRow, st.eoc + 5) << "its screen row";
  }
  {
    Rig r;
    Stations st(r);
    qxto::StatusListPage(*r.prog);
    Find(r, "K0STAT", {"\r"});
    EXPECT_EQ(r.eng().PageCode, "LSL") << "known by its status text";
    EXPECT_EQ(r.eng().rx.StatusIndex, 2);
  }
}

// On the map, a call known only by its status text shows that line at
// the bottom.
TEST(FindCallOrGrid, OnlyAStatusTextOnTheMap) {
  Rig r;
  Stations st(r);
  r.eng().PageCode = " MP";
  float code = 0, row = 0;
  r.pf().input.PushText("K0STAT\r");
  qxto::FindCallOrGrid(*r.prog, code, row);
  EXPECT_EQ(code, qxto::kFindStatusOnMap);
  EXPECT_EQ(r.Text(static_cast<int>(r.eng().TextRows) - 3, 1, 17), " CALL:  K0STAT   ");
  EXPECT_EQ(r.Text(static_cast<int>(r.eng().TextRows) - 1, 1, 31), " Bcn: >known by its status only") << "its status text";
}

}  // namespace
