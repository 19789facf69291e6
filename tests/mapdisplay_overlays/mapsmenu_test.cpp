// The MAPS menu from the keyboard: the arrows and zoom letters, Lock, the
// MAP-CONFIG, SHOW and PLOTS items (each reaching its plot), the mile
// markers and position overlays from the shipped files on the demo map,
// and the CALLSIGN FORMATS menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/compressed.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/mapsmenu.h"
#include "tests/console_dispatch/rig.h"
#include "tests/mapdisplay_overlays/overlays.h"

namespace consoletest {
namespace {

namespace key = pc::key;
using overlaytest::PixelsInColour;
using overlaytest::SavePicture;
using overlaytest::View;


// True when a white marker circle of the range's radius is drawn around a
// position (its rightmost point, give or take a pixel).
bool MarkerAt(Rig& r, double lat, double lon) {
  float x = 0, y = 0;
  qxto::Xval(*r.prog, static_cast<float>(lon), x);
  qxto::Yval(*r.prog, static_cast<float>(lat), y);
  // The radius in pixels shrinks as the range grows but never falls below 6: at range 16 it is 175
  // / 16 = 10.9, at range 32 it would be 5.5 and is held at 6.
  const double radius = std::max(175.0 / r.eng().MapRange, 6.0);
  // Only the column has slack, for the rounding of centre plus radius; the row must match exactly.
  for (int d = -1; d <= 1; ++d)
    if (r.screen().Point(static_cast<int>(std::lround(x + radius)) + d, static_cast<int>(std::lround(y))) == 15)
      return true;
  return false;
}

// Rows 60 to 299 of the visible page, 640 pixels each. The top and bottom of the screen are left
// out, so text written there does not count as a change to the map.
std::vector<uint8_t> MapArea(Rig& r) {
  const auto& px = r.screen().PagePixels(r.screen().VisiblePage());
  return std::vector<uint8_t>(px.begin() + 60 * 640, px.begin() + 300 * 640);
}
// Counts the pixels that differ. The loop runs to the length of a, so b must be at least as long;
// two results of MapArea have equal sizes.
int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// One press moves the centre by a step that depends on the range: range / 30 degrees of longitude
// or range / 60 of latitude, so at 64 about 2.133 or 1.067 degrees.
TEST(MapsMenu, ArrowsMoveTheCentreAndKeepItOnTheGlobe) {
  struct Row {
    int scan;
    float lat, lon, wantLat, wantLon;
  };
  // Latitude is clamped and longitude wraps: up from 89.5 would give 90.567 and is held at 89.9,
  // while left from 179.5 gives 181.633, which becomes -178.367.
  const Row rows[] = {
      {key::kRight, 38.9f, 94.6f, 38.9f, 94.6f - 64.f / 30},  // east: longitude positive west
      {key::kLeft, 38.9f, 94.6f, 38.9f, 94.6f + 64.f / 30},
      {key::kUp, 38.9f, 94.6f, 38.9f + 64.f / 60, 94.6f},
      {key::kDown, 38.9f, 94.6f, 38.9f - 64.f / 60, 94.6f},
      {key::kUp, 89.5f, 94.6f, 89.9f, 94.6f},               // held short of the pole
      {key::kDown, -89.5f, 94.6f, -89.9f, 94.6f},
      {key::kLeft, 10, 179.5f, 10, 179.5f + 64.f / 30 - 360},  // across the date line
      {key::kRight, 10, -179.5f, 10, -179.5f - 64.f / 30 + 360},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.scan) + " at " + std::to_string(row.lat) + "," + std::to_string(row.lon));
    // A fresh rig for each row, so that no centre is carried over from the row before.
    Rig r;
    View(r, row.lat, row.lon, 64);
    r.Press("M", {Ext(row.scan)});
    EXPECT_NEAR(r.eng().MapCenterLat, row.wantLat, 1e-3);
    EXPECT_NEAR(r.eng().MapCenterLon, row.wantLon, 1e-3);
    EXPECT_FLOAT_EQ(r.eng().MapRange, 64);
  }
}

// The presses share one rig and build on each other: after D has left the range at 32, two U
// presses take it through 64 to 128.
TEST(MapsMenu, ZoomLettersAndLock) {
  Rig r;
  r.Press("M", {"D"});
  EXPECT_FLOAT_EQ(r.eng().MapRange, 32) << "Dn zooms in";
  r.Press("M", {"U"});
  r.Press("M", {"U"});
  EXPECT_FLOAT_EQ(r.eng().MapRange, 128) << "Up zooms out";
  r.map().proj.CursorLat = 39.2f;
  r.map().proj.CursorLon = 94.4f;
  r.Press("M", {"H"});
  EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 39.2f) << "Home centres on the cursor";

  // LockedSlot holds the number of the locked map slot, or -1 when none is locked, so the same key
  // must both set it and clear it.
  r.Press("M", {"L"});
  EXPECT_EQ(r.map().LockedSlot, r.map().CurrentSlot);
  EXPECT_EQ(r.screen().Point(1, 200), 15) << "the locked frame";
  r.Press("M", {"L"});
  EXPECT_EQ(r.map().LockedSlot, -1) << "Lock twice frees the slot";
  EXPECT_EQ(r.screen().Point(1, 200), 0) << "and erases the frame";
}

// After M, the first C opens the configuration items and the next letter picks one. Answers ending
// in \r are typed lines; the others are single keys.
TEST(MapsMenu, MapConfig) {
  Rig r;
  auto& e = r.eng();
  r.Press("M", {"C", "C", "abcd\r"});
  EXPECT_EQ(e.MapListExt, "QXT") << "four characters are no extension";
  EXPECT_EQ(r.Text(41, 1, 6), "| TNC ") << "the list is read again all the same";
  // Typed in lower case and expected in upper case, since the extension is stored in capitals.
  r.Press("M", {"C", "C", "usa\r"});
  EXPECT_EQ(e.MapListExt, "USA");
  // B asks two questions, the background colour first and then the foreground, so the order of the
  // answers matters.
  r.Press("M", {"C", "B", "1\r", "14\r"});
  EXPECT_FLOAT_EQ(e.MapBackColor, 1);
  EXPECT_FLOAT_EQ(e.MapForeColor, 14);
  r.Press("M", {"C", "S", "5"});
  EXPECT_FLOAT_EQ(e.SavedViewRange[5], e.MapRange) << "the view saved under 5";
  r.Press("M", {"C", "D"});
  EXPECT_EQ(r.Text(1, 1, 20), "MAP DISTRO's LOADED:");
  EXPECT_NE(r.screen().TextDump().find("SOURCES"), std::string::npos);
  EXPECT_EQ(e.PageCode, "DIR") << "a text page: the map keys rest";
  // A key to leave the text page; without it the next M would not reach the map menu.
  r.Press(" ");
  r.Press("M", {"C", "L"});
  EXPECT_NE(r.screen().TextDump().find("MAPLIST"), std::string::npos);
}

TEST(MapsMenu, ShowItems) {
  Rig r;
  auto& e = r.eng();
  auto& m = r.map();
  // S, M turns on both the borders and their filling (-1 is true), whereas P, B in the plots test
  // shows the borders with FillBorders at 0.
  r.Press("M", {"S", "M"});
  EXPECT_EQ(e.ShowBorders, -1);
  EXPECT_EQ(m.FillBorders, -1);
  r.Press(" ");
  // Both indexes are saved before the key is pressed because S, A exchanges them.
  const int current = m.CurrentMapIndex, previous = m.PreviousMapIndex;
  r.Press("M", {"S", "A"});
  EXPECT_EQ(m.CurrentMapIndex, previous) << "the map under this one";
  EXPECT_EQ(m.PreviousMapIndex, current);
  r.eng().MapRange = 2048;  // the districts' places on the screen
  qxto::ChooseMap(*r.prog);
  r.Press("M", {"S", "C"});
  EXPECT_NE(r.screen().TextDump().find("#0"), std::string::npos) << "the call prefixes written on the map";
  r.Press("M", {"S", "F"});
  std::string body;
  // The expected text comes from the encoder itself, fed 18 blanks, the cursor position and "$".
  // The check is therefore that the menu shows the encoder's result, not that the encoding is
  // right. The first character of body is skipped, as Mid counts from 1.
  qxto::EncodeCompressed(*r.prog, std::string(18, ' ') + m.proj.CursorPosText + "$", body);
  EXPECT_EQ(r.Text(4, 2, 8), basic::Mid(body, 2, 8)) << "the cursor in compressed form";
}

// One rig runs through all the plot items, so each press starts from the flags and the map that
// the earlier ones left.
TEST(MapsMenu, PlotsReachTheirPlots) {
  Rig r;
  auto& e = r.eng();
  auto& m = r.map();
  r.Press("M", {"P", "B"});
  EXPECT_EQ(e.ShowBorders, -1);
  EXPECT_EQ(m.FillBorders, 0);
  EXPECT_FLOAT_EQ(e.LabelZoom, 32);
  r.Press(" ");

  struct Cap {
    const char* answer;
    float mode;
  };
  // E has to come first: a grid already put on the map by an earlier answer would be counted in
  // before, and the magenta could not then grow by 1000 pixels.
  for (const Cap& c : {Cap{"E", 1}, Cap{"A", 0}, Cap{"X", -1}, Cap{"D", 2}}) {
    SCOPED_TRACE(c.answer);
    qxto::ChooseMap(*r.prog);
    const int before = PixelsInColour(r.screen(), 5);
    r.Press("M", {"P", "C", c.answer});
    EXPECT_FLOAT_EQ(e.CapGridMode, c.mode);
    if (c.mode == 1) {
      EXPECT_GT(PixelsInColour(r.screen(), 5), before + 1000) << "the grid drawn at once";
    }
  }

  // Two fade points of one configuration on one latitude: the fade plot
  // joins them in blue.
  const int a = r.AddStation("(ALL)A1", 38.9, 94.8, "//"), b = r.AddStation("(ALL)A2", 38.9, 94.4, "//");
  // The two stations were added after the last redraw, so the map is drawn again before the plot
  // is asked for.
  qxto::ChooseMap(*r.prog);
  r.Press("M", {"P", "D", "F"});
  int xa = 0, ya = 0, xb = 0, yb = 0;
  r.PixelOf(a, xa, ya);
  r.PixelOf(b, xb, yb);
  EXPECT_GE(r.PointsInColour(xa, ya, xb, yb, 1), 8) << "the fade plot";
  // The three answers differ only in DfsPlotKind; DfsPlotOn stays -1 for each of them.
  for (const auto& [answer, kind] : {std::pair{"H", 1.f}, std::pair{"N", 0.f}, std::pair{"O", -1.f}}) {
    r.Press("M", {"P", "D", answer});
    EXPECT_FLOAT_EQ(m.DfsPlotKind, kind) << answer;
    EXPECT_EQ(m.DfsPlotOn, -1);
  }
  r.Press(" ");
  r.Press("M", {"P", "G"});
  EXPECT_EQ(r.Text(4, 2, 9), "GS EM28qv");
  r.Press("M", {"P", "R"});
  // The rings are 49 pixels apart across the centre row, so 98 pixels east of the centre falls on
  // ring 2.
  EXPECT_EQ(r.screen().Point(320 + 98, 175), 8) << "the range rings";
  r.Press("M", {"P", "F"});
  EXPECT_FLOAT_EQ(m.plot.PlotMode, -1);
  r.Press("M", {"P", "P"});
  EXPECT_FLOAT_EQ(m.plot.PlotMode, 99);
  // DfsPlotOn was still -1 from the loop above, so this shows that P, P switches the plot off.
  EXPECT_EQ(m.DfsPlotOn, 0);
  r.Press("M", {"P", "T"});
  EXPECT_EQ(m.plot.DoFilter, "") << "the traffic plot's redraw leaves no filter";
  EXPECT_EQ(e.PageCode, " MP");
}

TEST(MapsMenu, QxtomaxPlotsComputeTheAlohaRangeFirst) {
  Rig r(true);
  int alohas = 0;
  r.prog->max.AlohaRange = [&](qxto::Program& p) {
    ++alohas;
    p.max.AlohaRangeValue = 12;
  };
  // Zero means that no range is known yet, which is what makes the first plot call AlohaRange.
  r.prog->max.AlohaRangeValue = 0;
  r.Press("M", {"P", "H"});
  EXPECT_FLOAT_EQ(r.map().plot.PlotMode, 98);
  EXPECT_EQ(alohas, 1);
  r.Press("M", {"P", "U"});
  EXPECT_FLOAT_EQ(r.map().plot.PlotMode, 97);
  EXPECT_EQ(alohas, 1) << "a range already known is not computed again";
  const float mode = r.eng().CapGridMode;
  r.Press("M", {"P", "C"});
  EXPECT_FLOAT_EQ(r.eng().CapGridMode, mode) << "no CAP grid in QXTOmax";
  EXPECT_TRUE(r.pf().input.Inkey().empty()) << "and no question after C";
  r.Press("M", {"O", "H"});
  EXPECT_NE(r.screen().TextDump().find("Zoom map to whole USA first"), std::string::npos);
}

// The shipped SYSTEM\MM-DATA.DAT on the demo map: I-70 east from the state
// line, a marker every 5 miles at range 16.
TEST(MileMarkers, TheShippedRoadsOnTheDemoMap) {
  Rig r;
  View(r, 39.05f, 94.3f, 16);
  r.Press("M", {"M", "mo70\r"});
  EXPECT_EQ(r.map().MileMarkerKey, "MO70");
  EXPECT_TRUE(MarkerAt(r, 39.030, 94.360)) << "the circle of mile 15";
  EXPECT_TRUE(MarkerAt(r, 39.087, 94.519)) << "mile 5";
  // Mile 10 lies between the records of miles 8 and 12.
  EXPECT_TRUE(MarkerAt(r, 39.062 + (39.037 - 39.062) / 2, 94.478 + (94.414 - 94.478) / 2)) << "mile 10";
  const std::string screen = r.screen().TextDump();
  EXPECT_NE(screen.find("15"), std::string::npos);
  ASSERT_TRUE(SavePicture(r.screen(), "mile_markers_mo70"));

  // A key that is not in the file draws nothing; the last key is offered
  // again.
  const auto before = MapArea(r);
  // MO70's markers are still on the map and must stay as they are. The unknown key is remembered
  // all the same, so Enter alone on the next press gives KS99.
  r.Press("M", {"M", "ks99\r"});
  EXPECT_EQ(Differing(before, MapArea(r)), 0);
  r.Press("M", {"M", "\r"});
  EXPECT_EQ(r.map().MileMarkerKey, "KS99");

  // "SS?" lists the state's roads.
  r.Press("M", {"M", "mo?\r"});
  const std::string list = r.screen().TextDump();
  for (const char* road : {"MO70 0", "MO35 54", "MO29", "MO49 186"})
    EXPECT_NE(list.find(road), std::string::npos) << road;
  EXPECT_EQ(list.find("KS70"), std::string::npos);
}

// A road of a record every mile, zig-zagging, one record repeating its mile
// and no "END": a step of 10 miles passes ten records at a time.
TEST(MileMarkers, StepsPassSeveralRecordsAndTheFileMayEndWithoutEnd) {
  Rig r;
  std::string file = "KEY,MILE,LAT,LON\n";
  // Even miles lie at 39.0 N and odd ones at 39.05 N, with 0.1 degree of longitude to a mile. Mile
  // 10 is thus at 39.0 N, 95.0 W, and a marker placed from a neighbouring record would land
  // elsewhere.
  for (int mile = 0; mile <= 21; ++mile) {
    file += "TT10," + std::to_string(mile) + "," + (mile % 2 ? "39.05" : "39.0") + "," +
            std::to_string(94.0 + 0.1 * mile) + "\n";
    // The repeat lies far away at 45 N 80 W, so using it in place of the first record would show
    // as a misplaced road. It also leaves a span of zero miles between two records.
    if (mile == 3) file += "TT10,3,45.0,80.0\n";  // the same mile again: passed over
  }
  // Replaces the shipped table in this rig's program folder, and must be written before M reads
  // it.
  r.hp.WriteProgramFile("SYSTEM/MM-DATA.DAT", file);
  View(r, 39.0f, 94.5f, 32);
  r.Press("M", {"M", "TT10\r"});
  EXPECT_TRUE(MarkerAt(r, 39.0, 94.0)) << "mile 0";
  EXPECT_TRUE(MarkerAt(r, 39.0, 95.0)) << "mile 10, on its own record";
  ASSERT_TRUE(SavePicture(r.screen(), "mile_markers_dense"));
}

TEST(Overlays, TheShippedDigipeatersOnceAndAdded) {
  Rig r;
  auto& e = r.eng();
  auto& m = r.map();
  m.plot.CallsOn = 0;     // the operator's label switch
  m.plot.PlotMode = 99;   // and plot mode
  const auto before = MapArea(r);
  // The last letter decides what happens to the rows: O draws them once, A puts them in the
  // station table as well.
  r.Press("M", {"O", "D", "O"});
  EXPECT_GT(Differing(before, MapArea(r)), 100) << "the digipeaters drawn";
  EXPECT_EQ(e.StationCount, 0) << "a one-time overlay keeps nothing";
  EXPECT_EQ(m.plot.CallsOn, 0) << "the label switch comes back";
  EXPECT_FLOAT_EQ(m.plot.PlotMode, 99) << "and the plot mode";
  EXPECT_EQ(r.Text(41, 1, 13), " *Digipeaters") << "a * line as a prompt";
  ASSERT_TRUE(SavePicture(r.screen(), "overlay_digis"));

  // Added to the table: each row set up as a new station's, whatever the
  // rows held before.
  const int cap = static_cast<int>(r.prog->edition.StationCapacity);
  // Every row from 1 up gets leftovers that differ from a new station's values, so a field that
  // the overlay fails to set shows up below. Row 0 is left alone.
  for (int row = 1; row < cap; ++row) {
    e.HeardPath[static_cast<size_t>(row)] = basic::Fixed("*W0OLD>QXT874,OLD*:", 50);
    e.HeardHistory[static_cast<size_t>(row)] = basic::Fixed("#####", 23);
    e.StationSendCount[static_cast<size_t>(row)] = 2;
    e.StationNextSend[static_cast<size_t>(row)] = 12345;
  }
  m.plot.PlotMode = 0;
  r.Press("M", {"O", "D", "A"});
  // An ASSERT, because the row checks that follow mean nothing unless all five rows were filled.
  ASSERT_EQ(e.StationCount, 5);
  EXPECT_EQ(basic::RTrim(r.Row(1)),
            "KF0RLM-1  *" + e.UtcStamp + "3905.40N/09433.20W#Digi on the water tower, WIDE1-1 WIDE2-2");
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(e.HeardPath[static_cast<size_t>(row)], std::string(50, ' '));
    EXPECT_EQ(e.HeardHistory[static_cast<size_t>(row)], std::string(23, ' '));
    EXPECT_EQ(e.StationSendCount[static_cast<size_t>(row)], 8);
    EXPECT_FLOAT_EQ(e.StationNextSend[static_cast<size_t>(row)], 0);
  }
}

TEST(Overlays, OtherFilesFillTheTableToItsCapacity) {
  Rig r;
  auto& e = r.eng();
  std::string file = "*Three hundred points\n";
  // The points are 0.002 degree, or 0.12 minute, of latitude apart, running from 38.6 to about
  // 39.2 on one longitude.
  for (int i = 0; i < 300; ++i) {
    std::string pos;
    qxto::PosText(38.6f + 0.002f * static_cast<float>(i), 94.6f, "/", pos);
    file += "P" + std::to_string(i) + "!" + pos + "-point\n";
  }
  file += "a line without the mark is ignored\n";
  r.hp.WriteProgramFile("POS/MANY.POS", file);
  r.Press("M", {"O", "O", "many\r", "A"});
  EXPECT_EQ(r.map().OtherOverlayName, "MANY");
  // Stations occupy rows 1 to cap - 1, so cap - 1 of them fit. Point P0 goes to row 1, which puts
  // P(cap - 2) in the last row.
  const int cap = static_cast<int>(r.prog->edition.StationCapacity);
  EXPECT_EQ(e.StationCount, cap - 1) << "full; the rest only drawn";
  EXPECT_EQ(basic::RTrim(r.Row(cap - 1).substr(0, 10)), "P" + std::to_string(cap - 2)) << "one row for each point";
  EXPECT_EQ(e.PageCode, " MP");

  // A file that is not there: the file-not-found mark, nothing drawn.
  const float count = e.StationCount;
  r.Press("M", {"O", "C", "A"});
  EXPECT_NE(r.screen().TextDump().find("NotFnd"), std::string::npos);
  EXPECT_EQ(e.StationCount, count);
}

TEST(Overlays, TheMapListExtensionNamesTheRegionalFiles) {
  // No extension is chosen here, so MapListExt is still QXT and W opens the file of that
  // extension.
  Rig r;
  const auto before = MapArea(r);
  r.Press("M", {"O", "W", "O"});
  EXPECT_EQ(r.eng().FileName, "POS\\NWR.QXT");
  EXPECT_GT(Differing(before, MapArea(r)), 50);
}

TEST(LabelFormatMenu, ChoosesTheLabelStyle) {
  struct Row {
    const char* answer;
    float style, callsOn;
  };
  const Row rows[] = {{"C", 0, -1}, {"W", 1, -1}, {"T", 9, -1}, {"B", 8, -1},
                      {"S", 3, -1}, {"N", 5, 0},  {"X", 5, -1}};
  // N is the one answer whose style depends on the edition: 5 in the plain one, 0 in QXTOmax.
  for (bool max : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.answer) + (max ? " QXTOmax" : ""));
      Rig r(max);
      // The start values equal what N gives in the plain edition, so that row cannot tell setting
      // them from leaving them. X ends with the same style and differs by turning the calls on.
      r.eng().LabelStyle = 5;
      r.map().plot.CallsOn = 0;
      // The answer is queued before the call because the menu is run directly here, not through M,
      // and takes its key from the input queue.
      r.pf().input.PushKey(row.answer);
      qxto::LabelFormatMenu(*r.prog);
      const float style = max && std::string(row.answer) == "N" ? 0 : row.style;
      EXPECT_FLOAT_EQ(r.eng().LabelStyle, style);
      EXPECT_FLOAT_EQ(r.map().plot.CallsOn, row.callsOn);
    }
  }
}

}  // namespace
}  // namespace consoletest
