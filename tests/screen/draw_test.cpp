#include <gtest/gtest.h>

#include "helpers.h"
#include "platform/screen.h"

using screentest::CountSet;
using screentest::Row;

TEST(Draw, MovesPrefixesAndColoursFromThePen) {
  struct Case {
    const char* commands;
    int penX, penY;   // where the pen ends, from (100, 100)
    int setX, setY;   // a pixel that must be drawn (-1: none at all)
    int colour;       // its colour
    int pixels;       // how many pixels are drawn
  } cases[] = {
      {"U5", 100, 95, 100, 95, 15, 6},
      {"d5", 100, 105, 100, 105, 15, 6},
      {"L3R6", 103, 100, 103, 100, 15, 7},
      {"E2", 102, 98, 101, 99, 15, 3},
      {"F2", 102, 102, 101, 101, 15, 3},
      {"G2", 98, 102, 99, 101, 15, 3},
      {"H2", 98, 98, 99, 99, 15, 3},
      {"rrr", 103, 100, 103, 100, 15, 4},        // counts default to 1
      {"BR5", 105, 100, -1, -1, 0, 0},          // B moves without drawing
      {"NU5R2", 102, 100, 100, 95, 15, 8},      // N draws and returns
      {"BM10,10", 10, 10, -1, -1, 0, 0},        // M absolute
      {"M+5,-3", 105, 97, 105, 97, 15, 6},      // a sign before x: relative
      {"m-12,+6", 88, 106, 88, 106, 15, 13},
      {"M+4,7", 104, 107, 104, 107, 15, 8},     // y's own sign is just its sign
      {"C4R3", 103, 100, 103, 100, 4, 4},
      {"c12 r 2 ; d 2", 102, 102, 102, 102, 12, 5},
      {"S8R5", 110, 100, 110, 100, 15, 11},     // scale in quarter pixels
      {"S2R4", 102, 100, 102, 100, 15, 3},
      {"BU2BL2R", 99, 98, 99, 98, 15, 2},
      {"M10", 100, 100, -1, -1, 0, 0},          // malformed moves are passed over
      {"QZ!", 100, 100, -1, -1, 0, 0},
      {"", 100, 100, -1, -1, 0, 0},
  };
  for (const auto& c : cases) {
    pc::Screen s;
    s.PSet(100, 100, 15);
    s.PSet(100, 100, 0);  // the pen at (100, 100), draw colour 0 ...
    s.Draw("C15");        // ... and then 15
    s.Draw(c.commands);
    EXPECT_EQ(s.PenX(), c.penX) << c.commands;
    EXPECT_EQ(s.PenY(), c.penY) << c.commands;
    EXPECT_EQ(CountSet(s), c.pixels) << c.commands;
    if (c.setX >= 0) {
      EXPECT_EQ(s.Point(c.setX, c.setY), c.colour) << c.commands;
    }
  }
}

TEST(Draw, TurnsAreAnticlockwiseOnThePictureAndTA0UndoesThem) {
  struct Case {
    const char* commands;
    int penX, penY;
  } cases[] = {
      {"TA90R10", 100, 93},    // right turned to up: 10 x 0.729 lines
      {"TA90U10", 86, 100},    // up turned to left: 10 / 0.729 columns
      {"TA-90R10", 100, 107},  // a course of 90 turns clockwise
      {"TA180R10", 90, 100},
      {"TA45R10", 107, 95},
      {"A1R10", 100, 93},      // A turns in quarters
      {"TA90TA0R10", 110, 100},
      {"TA90M+10,0", 100, 93},  // relative M turns too
      {"TA90M10,0", 10, 0},     // absolute M does not
  };
  for (const auto& c : cases) {
    pc::Screen s;
    s.SetPen(100, 100);
    s.Draw(c.commands);
    EXPECT_EQ(s.PenX(), c.penX) << c.commands;
    EXPECT_EQ(s.PenY(), c.penY) << c.commands;
  }
}

TEST(Draw, PenColourTurnAndScaleLastBetweenCalls) {
  pc::Screen s;
  s.PSet(50, 50, 10);  // PSET's colour becomes the drawing colour
  s.Draw("R5");
  EXPECT_EQ(s.Point(55, 50), 10);
  s.Draw("D5");
  EXPECT_EQ(s.Point(55, 55), 10);
  s.Line(200, 200, 210, 200, 3);  // LINE moves the pen and sets the colour
  s.Draw("R2");
  EXPECT_EQ(s.Point(212, 200), 3);
  s.Draw("TA90");
  s.Draw("R10");
  EXPECT_EQ(s.PenY(), 193);
  s.Circle(300, 100, 5, 9);  // CIRCLE leaves the pen at its centre
  EXPECT_EQ(s.PenX(), 300);
  s.Draw("TA0BR20C2P2,9");  // P paints from the pen
  EXPECT_EQ(s.PenX(), 320);
}

TEST(Draw, SymbolFigureIsSymmetricAndPaintable) {
  pc::Screen s;
  s.PSet(320, 175, 12);
  // The diamond of the "&" symbol, then its inside painted.
  s.Draw("bl6E7F7G7H7br8");
  EXPECT_EQ(s.PenX(), 322);
  EXPECT_EQ(Row(s, 168, 310, 21), "...........#.........");
  EXPECT_EQ(Row(s, 175, 310, 21), "....#.....#.......#..");  // the station point inside
  s.Paint(321, 174, 12, 12);
  EXPECT_EQ(Row(s, 175, 310, 21), "....###############..");
  EXPECT_EQ(Row(s, 182, 310, 21), "...........#.........");
}
