// The hop-aware station plotter: the hop count read from a station's heard
// header, its circle and label in the hop and users plots, and the alias
// under a station's label.
#include <gtest/gtest.h>

#include <cmath>

#include "mapdisplay/circles.h"
#include "mapdisplay/plotter.h"
#include "maxedition/hopplot.h"
#include "platform/presenter.h"
#include "rig.h"

namespace {

using maxtest::Rig;

// A QXTOmax HeardPath: the tag, the call in columns 3-11, the alias in
// 13-21, the header from column 22.
std::string Path(const std::string& header, const std::string& alias = "", char tag = '*') {
  return basic::Fixed(std::string(1, tag) + " " + basic::Fixed("K0ABC", 9) + " " + basic::Fixed(alias, 9) + header,
                      60);
}

TEST(HopPlot, HopsAndColoursFromTheHeader) {
  const struct {
    const char* header;
    int hops;
    bool circled;
    int colour;
  } rows[] = {
      // Two digipeaters, the second marked repeated, then one hop of WIDE2-N.
      {">QXT860,KC0AAA,KF0RLM-1*,WIDE2-1:", 3, true, 11},
      // Not yet repeated, WIDE2-2 at the end: no hop list holds 2-2.
      {">QXT860,WIDE2-2:", 0, true, 12},
      {">QXT860,KF0RLM-1*,WIDE2-2:", 1, true, 14},
      {">QXT860,KF0RLM-1*,WIDE2-1:", 2, true, 13},
      {">QXT860,WIDE1-1,KF0RLM-1*,WIDE2-1:", 3, true, 11},
      {">QXT860,WIDE2*:", 3, true, 11},  // a used-up WIDE2 marked repeated
      {">QXT860,WIDE3:", 3, true, 11},   // a used-up WIDE3 not marked
      {">QXT860:", 0, true, 12},         // heard directly
      {">QXT860,A1,B1,C1,D1,E1,F1*:", 6, true, 1},
      {">QXT860,A,B,C,D,E,F,G*:", 7, true, 8},
      {">QXT860,A,B,C,D,E,F,G,H*:", 8, true, 0},  // 8 hops or more: black
      // Through the Internet: the label, but no circle.
      {">QXT860,TCPIP*,qAC,T2KC:", 1, false, 14},
      {"", 0, false, 12},  // nothing heard yet
  };
  for (const auto& r : rows) {
    const qxto::HopCount h = qxto::CountHops(Path(r.header));
    EXPECT_EQ(h.hops, r.hops) << r.header;
    EXPECT_EQ(h.circled, r.circled) << r.header;
    if (r.circled) {
      EXPECT_EQ(h.colour, r.colour) << r.header;
    }
  }
}

// A station at the map centre (320, 175): its label at row 13, column 43.
struct Plot {
  explicit Plot(const std::string& symbol, const std::string& header, basic::Single mode) {
    row = rig.Add("KF0RLM-1", 39, 94.5, symbol, header);
    rig.prog.map.plot.PlotMode = mode;
    basic::Single shown = 0;
    qxto::DrwUnit(rig.prog, 0, row, "", 0, 0, shown);
  }
  // Pixels of a colour inside the circle, left of the label.
  int Disc(int colour) { return rig.Count(312, 172, 319, 178, colour); }
  Rig rig;
  int row = 0;
};

TEST(HopPlot, TheHopPlotCirclesDigipeatersAndLabelsThemWithTheirHops) {
  Plot p("/#", ">QXT860,KC0AAA,KF0RLM-1*,WIDE2-1:", 98);
  EXPECT_EQ(p.Disc(11), 8 * 7);  // filled in the colour of 3 hops
  EXPECT_EQ(p.rig.Text(13, 41, 10), "3 KF0RLM-1");  // two columns closer than the call
  EXPECT_NE(p.rig.Text(1, 12, 43).find("Hops shown are # to you.  Add 1 for return."), std::string::npos);
  pc::SavePng(p.rig.s(), maxtest::PicturePath("hop_digi"));
  // The circle's radius is half the PHG circle's.
  const double r = qxto::MilesToPixels(p.rig.prog, 7.95f / 2);
  EXPECT_EQ(p.rig.s().Point(320 - static_cast<int>(r) + 1, 175), 11);
  EXPECT_EQ(p.rig.s().Point(320 - static_cast<int>(r) - 2, 175), 0);
}

TEST(HopPlot, EachPlotLeavesTheOtherKindAsItIs) {
  // The hop plot: a user is drawn with its symbol and call, no hop circle
  // or hop count; the users plot likewise for a digipeater.
  const struct {
    const char* symbol;
    basic::Single mode;
  } rows[] = {{"/-", 98}, {"/#", 97}};
  for (const auto& r : rows) {
    Plot p(r.symbol, ">QXT860,KF0RLM-1*,WIDE2-1:", r.mode);
    EXPECT_EQ(p.Disc(13), 0) << r.symbol;
    EXPECT_EQ(p.rig.Text(13, 41, 10), "  KF0RLM-1") << r.symbol;
  }
  Plot user("/-", ">QXT860,KF0RLM-1*,WIDE2-1:", 97);
  EXPECT_GT(user.Disc(13), 0);
  EXPECT_EQ(user.rig.Text(13, 41, 2), "2 ");
}

TEST(HopPlot, ThroughTheInternetOnlyTheLabel) {
  Plot p("/#", ">QXT860,TCPIP*,qAC,T2KC:", 98);
  EXPECT_EQ(p.Disc(14), 0);
  EXPECT_EQ(p.rig.Text(13, 41, 10), "1 KF0RLM-1");
}

TEST(HopPlot, EightHopsAreCircledInBlack) {
  Plot p("/#", ">QXT860,A,B,C,D,E,F,G,H*:", 98);
  EXPECT_EQ(p.rig.s().Point(320, 175), 0);
  EXPECT_EQ(p.rig.Text(13, 41, 2), "8 ");
}

TEST(HopPlot, TheAliasStandsUnderTheCallInLightRed) {
  Rig rig;
  const int row = rig.Add("KF0RLM-1", 39, 94.5, "/-", ">QXT860:");
  basic::MidAssign(rig.e().HeardPath[static_cast<size_t>(row)], 13, "DIGI-SOUT");
  basic::Single shown = 0;
  qxto::DrwUnit(rig.prog, 0, row, "", 0, 0, shown);
  EXPECT_EQ(rig.Text(13, 43, 8), "KF0RLM-1");
  EXPECT_EQ(rig.Text(14, 43, 9), "DIGI-SOUT");
  EXPECT_GT(rig.Count(336, 182, 420, 195, 12), 20);
  // Without an alias nothing is written under the call; QXTOdos never has one.
  Rig plain;
  plain.Add("KF0RLM-1", 39, 94.5, "/-", ">QXT860:");
  qxto::DrwUnit(plain.prog, 0, 1, "", 0, 0, shown);
  EXPECT_EQ(basic::Trim(plain.Text(14, 43, 9)), "");
  Rig dos(false);
  const int r = dos.Add("KF0RLM-1", 39, 94.5, "/-", ">QXT860:");
  basic::MidAssign(dos.e().HeardPath[static_cast<size_t>(r)], 13, "DIGI-SOUT");
  qxto::DrwUnit(dos.prog, 0, r, "", 0, 0, shown);
  EXPECT_EQ(basic::Trim(dos.Text(14, 43, 9)), "");
}

}  // namespace
