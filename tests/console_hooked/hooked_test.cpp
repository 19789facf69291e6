// The hooked station: hooking by key and mouse, the three info rows, the
// ring and the range readout, the cursor station, and the step keys
// walking through the table, with the right row after kills and after a
// full table overwrites its oldest rows. Pictures go to the tests' output
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/hooked.h"
#include "engine/stations.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/navigation.h"
#include "platform/presenter.h"
#include "tests/console_dispatch/rig.h"

namespace consoletest {
namespace {

namespace fs = std::filesystem;

// Rows 40-42 are the info rows and 43 the prompt row with 43 text rows.
constexpr int kCallRow = 40, kPosRow = 41, kStatusRow = 42, kPromptRow = 43;

fs::path PictureDir() {
  const fs::path dir = fs::path(QXTO_BINARY_DIR) / "tests" / "console_hooked";
  fs::create_directories(dir);
  return dir;
}

// Three stations near the own one (38.9 N 94.6 W) and one far off the map.
struct Table {
  int one, far, two, wx;
};
Table FourStations(Rig& r) {
  Table t{};
  t.one = r.AddStation("W0ONE", 39.0, 94.5);
  t.far = r.AddStation("W0FAR", 45.0, 80.0);
  t.two = r.AddStation("W0TWO", 38.8, 94.7);
  t.wx = r.AddStation("W0WX", 38.95, 94.45, "/_");
  qxto::ChooseMap(*r.prog);
  return t;
}

// The colour of the frame around the info rows (its top edge).
int FrameColour(Rig& r) { return r.screen().Point(600, static_cast<int>((kCallRow - 1) * r.eng().RowHeight)); }

TEST(HookStation, TheInfoRowsOfAHookedStation) {
  Rig r;
  const int row = r.AddStation("W0TRK-9", 39.2, 94.3, "/>", 'T');
  auto& e = r.eng();
  e.StatusCount = 1;
  e.StatusList[1] = basic::Fixed("W0TRK-9   251300 Going to the hamfest", 80);
  e.HeardPath[static_cast<size_t>(row)] = basic::Fixed("hW0TRK-9>QXT874,WIDE2-1:", 50);
  e.HeardHistory[static_cast<size_t>(row)] = basic::Fixed(std::string(1, static_cast<char>(32 + 4)), 23);
  qxto::ChooseMap(*r.prog);
  e.HookedStation = row;
  qxto::HookStation(*r.prog, row);

  EXPECT_EQ(r.Text(kCallRow, 1, 17), " HookedhW0TRK-9  ") << "the heard-path tag at column 8";
  EXPECT_EQ(r.Text(kCallRow, 18, 17), ">QXT874,WIDE2-1: ");
  EXPECT_EQ(r.Text(kCallRow, 54, 14), " Heard:  4  . ");
  EXPECT_EQ(r.Text(kPosRow, 1, 45), " Pos:T@251200z3912.00N/09418.00W>comment     ");
  EXPECT_EQ(basic::RTrim(r.Text(kStatusRow, 1, 80)), " Bcn: Going to the hamfest");
  EXPECT_EQ(basic::RTrim(r.Text(kPromptRow, 1, 80)),
            " HOOKED:  Cancel,  Delete,  Edit,  List-Log, Height,  Move,  Send, Weps");
  EXPECT_EQ(FrameColour(r), 14);
  // The cursor sits on the station, ringed in the hook's colour.
  const auto& p = r.map().proj;
  EXPECT_FLOAT_EQ(p.CursorLat, 39.2f);
  EXPECT_FLOAT_EQ(p.CursorLon, 94.3f);
  EXPECT_EQ(r.screen().Point(static_cast<int>(std::lround(p.CursorX)) + 20, static_cast<int>(std::lround(p.CursorY))), 14);
  // The readout: bearing north-east, distance in miles.
  const std::string readout = r.Text(4, 2, 12);
  EXPECT_EQ(readout.substr(0, 4), "038\xF8") << readout;
  EXPECT_NE(readout.find("mi"), std::string::npos) << readout;
  ASSERT_TRUE(pc::SavePng(r.screen(), (PictureDir() / "hooked_station.png").string()));
}

TEST(HookStation, CursorStationsWeatherStationsAndRowsWithoutPositionOrStatus) {
  Rig r;
  const Table t = FourStations(r);
  auto& e = r.eng();
  const int nowhere = r.AddStation("W0NOPOS", 0, 0);

  qxto::HookStation(*r.prog, t.one);
  EXPECT_EQ(r.Text(kCallRow, 1, 14), " Cursr@ W0ONE ") << "not hooked: only shown";
  EXPECT_EQ(FrameColour(r), 10);
  EXPECT_EQ(basic::Trim(r.Text(kPromptRow, 1, 80)), "") << "no HOOKED commands offered";
  EXPECT_EQ(r.Text(kStatusRow, 1, 80), std::string(80, ' ')) << "no status line: 80 blanks";
  EXPECT_EQ(e.rx.StatusIndex, -1);

  qxto::HookStation(*r.prog, t.wx);
  EXPECT_EQ(FrameColour(r), 9) << "a weather station";

  qxto::HookStation(*r.prog, nowhere);
  EXPECT_FLOAT_EQ(r.map().proj.CursorLat, e.MapCenterLat) << "no position: the map centre";
  EXPECT_FLOAT_EQ(r.map().proj.CursorLon, e.MapCenterLon);

  // The hooked keys on a station without a status line read no status row.
  e.HookedStation = t.two;
  qxto::HookStation(*r.prog, t.two);
  r.Press("L");
  EXPECT_EQ(e.PageCode, "ALL") << "its log lines";
}

TEST(HookStation, TheRingMovesWithTheHook) {
  Rig r;
  const Table t = FourStations(r);
  auto& p = r.map().proj;
  r.eng().HookedStation = t.one;
  qxto::HookStation(*r.prog, t.one);
  const int x1 = static_cast<int>(std::lround(p.CursorX)) + 20, y1 = static_cast<int>(std::lround(p.CursorY));
  EXPECT_EQ(r.screen().Point(x1, y1), 14);
  r.eng().HookedStation = t.two;
  qxto::HookStation(*r.prog, t.two);
  EXPECT_EQ(r.screen().Point(x1, y1), 0) << "the old ring erased";
  EXPECT_EQ(r.screen().Point(static_cast<int>(std::lround(p.CursorX)) + 20, static_cast<int>(std::lround(p.CursorY))), 14);
}

TEST(HookStation, ByEnterAndByTheMouse) {
  Rig r;
  const Table t = FourStations(r);
  auto& e = r.eng();
  // Enter hooks the station nearest the cursor; Enter again lets it go.
  r.map().proj.CursorLat = 38.81f;
  r.map().proj.CursorLon = 94.69f;
  r.Press("\r");
  EXPECT_EQ(e.HookedStation, t.two);
  EXPECT_EQ(r.Text(kCallRow, 1, 14), " Hooked W0TWO ");
  r.Press("\r");
  EXPECT_EQ(e.HookedStation, -1);
  EXPECT_EQ(r.Text(kCallRow, 1, 14), " Cursr@ W0TWO ");

  // A left click on a station's symbol.
  int x = 0, y = 0;
  r.PixelOf(t.one, x, y);
  std::string k;
  r.hp.Clock().Advance(1);
  qxto::MapMouse(*r.prog, pc::MouseState{x, y, 1}, k);
  ASSERT_EQ(k, "\r");
  qxto::DispatchKey(*r.prog, k);
  EXPECT_EQ(e.HookedStation, t.one);
  EXPECT_EQ(r.Text(kCallRow, 1, 14), " Hooked W0ONE ");
  // C lets it go and shows it as the cursor station.
  r.Press("C");
  EXPECT_EQ(e.HookedStation, -1);
  EXPECT_EQ(r.Text(kCallRow, 1, 14), " Cursr@ W0ONE ");
}

// Due north, due south and at the centre itself: the readout's bearing
// needs no angle of a line of zero width.
TEST(HookStation, StationsDueNorthOrSouthOfTheCentre) {
  struct Row {
    float lat;
    const char* bearing;
  };
  for (const Row& row : {Row{39.1f, "000\xF8"}, Row{38.7f, "180\xF8"}, Row{38.9f, "000\xF8"}}) {
    SCOPED_TRACE(row.lat);
    Rig r;
    const int station = r.AddStation("W0N", row.lat, r.eng().MapCenterLon);
    qxto::ChooseMap(*r.prog);
    r.eng().HookedStation = station;
    qxto::HookStation(*r.prog, station);
    EXPECT_EQ(r.Text(4, 2, 4), row.bearing);
    EXPECT_EQ(r.Text(kCallRow, 1, 12), " Hooked W0N ");
  }
}

TEST(HookStation, QxtomaxOffersTheTrace) {
  Rig r(true);
  const int row = r.AddStation("W0ONE", 39.0, 94.5);
  r.eng().HookedStation = row;
  qxto::HookStation(*r.prog, row);
  EXPECT_EQ(basic::RTrim(r.Text(kPromptRow, 1, 80)),
            " HOOKED:  Cancel, Delete, Edit,  List-Log, Height,  Move,  Send, Trace, Weps");
}

// The step keys from a row: "+" and "-" stop at the next row, "> ." and
// "< ," walk on to the next station on the screen.
TEST(StepCursor, WalksThroughTheTable) {
  const std::string note = " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP";
  struct Row {
    float from;
    const char* key;
    float to;
    bool offScreen;
  };
  // Rows: 1 W0ONE, 2 W0FAR (off the map), 3 W0TWO, 4 W0WX.
  const Row rows[] = {
      {0, "+", 1, false}, {1, "+", 2, true},  {1, ">", 3, false}, {1, ".", 3, false}, {4, "+", 0, false},
      {3, "<", 1, false}, {3, ",", 1, false}, {3, "-", 2, true},  {0, "-", 4, false}, {0, "<", 4, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.from) + row.key);
    Rig r;
    FourStations(r);
    r.con().StepRow = row.from;
    r.Press(row.key);
    EXPECT_EQ(r.con().StepRow, row.to);
    EXPECT_EQ(r.eng().HookedStation, -1) << "shown, not hooked";
    EXPECT_EQ(basic::RTrim(r.Text(kPromptRow, 1, 80)), row.offScreen ? note : "");
    EXPECT_EQ(r.Text(kCallRow, 2, 6), "Cursr@");
  }
}

TEST(StepCursor, NoStationOnTheScreenEndsAfterOneRoundWithTheNote) {
  Rig r;
  FourStations(r);
  // The map moved far away without a redraw: nothing lies on it.
  r.eng().MapCenterLat = 10;
  r.eng().MapCenterLon = 10;
  r.con().StepRow = 0;
  r.Press(">");
  EXPECT_EQ(r.con().StepRow, 4) << "StationCount tries from row 1";
  EXPECT_EQ(r.Text(kPromptRow, 2, 5), "NOTE:");
}

TEST(StepCursor, TheRightRowAfterKills) {
  Rig r;
  const int a = r.AddStation("W0AAA", 39.0, 94.5);
  r.AddStation("W0BBB", 38.9, 94.5);
  const int c = r.AddStation("W0CCC", 38.8, 94.5);
  r.AddStation("W0DDD", 38.85, 94.7);
  qxto::ChooseMap(*r.prog);
  r.con().StepRow = static_cast<float>(c);
  qxto::KillStation(*r.prog, a);
  EXPECT_EQ(r.con().StepRow, 2) << "still on W0CCC";
  r.Press("+");
  EXPECT_EQ(r.Text(kCallRow, 1, 14), " Cursr@ W0DDD ") << "the station after it";
  // The station the keys stand on goes: the next step lands on the one
  // that followed it.
  r.con().StepRow = 2;
  qxto::KillStation(*r.prog, 2);
  r.Press("+");
  EXPECT_EQ(r.Text(kCallRow, 1, 14), " Cursr@ W0DDD ");
}

TEST(StepCursor, TheRightRowAfterAFullTableOverwrites) {
  Rig r;
  auto& e = r.eng();
  const int capacity = static_cast<int>(r.prog->edition.StationCapacity);
  for (int i = 1; i < capacity; ++i) r.AddStation("W0S" + std::to_string(i), 38.5 + i * 0.005, 94.6);
  e.UtcStamp = "300000z";  // every row two days old: the oldest row goes first
  qxto::ChooseMap(*r.prog);
  const int hooked = 50;
  const std::string call = r.Row(hooked).substr(0, 9);
  e.HookedStation = hooked;
  r.con().StepRow = hooked;
  qxto::AddStation(*r.prog, basic::Fixed("W0NEW", 9));
  EXPECT_EQ(e.StationCount, capacity - 1);
  ASSERT_GT(e.HookedStation, 0);
  EXPECT_EQ(r.Row(static_cast<int>(e.HookedStation)).substr(0, 9), call) << "the hook follows its station";
  EXPECT_EQ(r.Row(static_cast<int>(r.con().StepRow)).substr(0, 9), call);
  r.Press("C");
  EXPECT_EQ(r.Text(kCallRow, 1, 17), " Cursr@ " + call);
}

}  // namespace
}  // namespace consoletest
