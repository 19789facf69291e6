// Rows shorter than the table's 80 columns through the plotter: read as if
// padded with blanks, with a map range and without one.
#include <gtest/gtest.h>

#include <string>

#include "mapdisplay/plotter.h"
#include "rig.h"

namespace {

using basic::Single;
using plotrig::Line;
using plotrig::Rig;

TEST(PlotterShortRows, ReadAsPaddedWithBlanks) {
  const std::string area = Line("AREA1", ' ', '!', "251200z", "3900.00N", '\\', "09430.00W", 'l', "101/101");
  const std::string car = Line("K0CAR-9", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '>', "090/030");
  struct Case {
    const char* name;
    std::string row;
    float range;
    Single shown;
  };
  // The symbol code is character 37 of a row: call and flag 10, type 1, stamp 7, latitude 8, table
  // 1, longitude 9, then the code. A cut at 37 keeps the 'l' that makes an area; a cut at 36 loses
  // it, and the row is then kept off the map by the zero range like a station.
  const Case cases[] = {
      {"area without range", area.substr(0, 44), 0, -1},
      {"area cut at its code", area.substr(0, 37), 0, -1},
      {"area cut before its code", area.substr(0, 36), 0, 0},
      {"station without range", car.substr(0, 44), 0, 0},
      {"call only", car.substr(0, 9), 0, 0},
      {"empty row", "", 0, 0},
      {"station with range", car.substr(0, 44), 64, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    Rig padded;
    // Both rigs get the same view and count, so a difference in the result can only come from the
    // row's length.
    for (Rig* r : {&rig, &padded}) {
      r->View(39, 94.5f, c.range);
      r->e().StationCount = 1;
    }
    rig.e().StationLine[1] = c.row;
    padded.e().StationLine[1] = basic::Fixed(c.row, 80);
    Single shown = 7, shownPadded = 7;
    qxto::DrwUnit(*rig.prog, 0, 1, "", 0, 0, shown);
    qxto::DrwUnit(*padded.prog, 0, 1, "", 0, 0, shownPadded);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(shownPadded, c.shown);
    // Equal shown values could still hide a different drawing, so the text and the pixels are
    // compared too.
    EXPECT_EQ(rig.s().TextDump(), padded.s().TextDump());
    EXPECT_EQ(rig.s().PagePixels(0), padded.s().PagePixels(0));
    EXPECT_EQ(rig.e().StationLine[1], c.row);  // the row itself is left as it is
  }
}

}  // namespace
