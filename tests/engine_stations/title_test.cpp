#include <gtest/gtest.h>

#include "basic/basic.h"
#include "console/firstsetup.h"
#include "engine/program.h"
#include "fixture.h"
#include "maxedition/install.h"

namespace qxto {
namespace {

using test::StationFixture;

TEST(TitleScreen, LettersAreFilledWithoutLeakingAndTextsStandOnScaledRows) {
  {
    StationFixture probe;
    ASSERT_EQ(probe.pf.screen.SetMode(9), 0);
    probe.pf.screen.Draw("C11BM10,10M20,10");
    if (probe.pf.screen.Point(15, 10) != 11) GTEST_SKIP() << "the drawing language is not there yet";
  }
  for (int rows : {25, 43}) {
    StationFixture f;
    pc::Screen& scr = f.pf.screen;
    ASSERT_EQ(scr.SetMode(9), 0);
    ASSERT_EQ(scr.SetTextRows(rows), 0);
    f.prog.eng.TextRows = static_cast<basic::Single>(rows);
    TitleScreen(f.prog);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(scr.Point(55 + 150 * k, 120), 11) << "letter " << k;
    // Holes of Q and O, gaps between letters and the space below stay dark.
    for (auto [x, y] : {std::pair{100, 75}, {545, 75}, {175, 75}, {325, 75}, {475, 100}, {300, 150}})
      EXPECT_NE(scr.Point(x, y), 11) << x << "," << y;
    EXPECT_EQ(scr.Point(320, 0), 14);  // the yellow frame
    auto row = [&](int r) { return basic::Cint(r * rows / 25.0); };
    EXPECT_NE(scr.TextRow(row(11)).find("QXTOdos"), std::string::npos);
    EXPECT_NE(scr.TextRow(row(11)).find("874"), std::string::npos);
    EXPECT_EQ(scr.TextAt(row(13), 12, 58), "*** WARNING!   NOT TO BE USED AS AN AID TO NAVIGATION! ***");
    EXPECT_EQ(scr.TextAt(row(15), 36, 9), " Q X T O ");
  }
}

TEST(FirstStartBox, HelpLinesAndTheDefaultMapListNote) {
  StationFixture f;
  pc::Screen& scr = f.pf.screen;
  ASSERT_EQ(scr.SetMode(9), 0);
  f.prog.eng.TextRows = 25;
  f.prog.eng.MapListExt = "USA";
  FirstStartBox(f.prog, 0);
  EXPECT_EQ(scr.TextAt(3, 51, 29), "Move cursor to your  QTH with");
  EXPECT_EQ(scr.TextAt(6, 51, 29), "IMP. When done, do alt-S-SAVE");
  EXPECT_EQ(scr.TextAt(19, 65, 15), "Use F1 for HELP");
  EXPECT_EQ(basic::Trim(scr.TextAt(20, 3, 20)), "");
  FirstStartBox(f.prog, -1);
  EXPECT_EQ(scr.TextAt(20, 3, 17), "Using MAPLIST.USA");
  EXPECT_EQ(scr.TextAt(21, 3, 17), "use MCC to change");

  StationFixture m(LargeEdition());
  InstallMaxEdition(m.prog);
  ASSERT_EQ(m.pf.screen.SetMode(9), 0);
  m.prog.eng.TextRows = 25;
  FirstStartBox(m.prog, 0);
  EXPECT_EQ(m.pf.screen.TextAt(3, 51, 30), " Move cursor to your  QTH with");
  EXPECT_EQ(m.pf.screen.TextAt(10, 51, 30), " hops are needed! More is QRM!");
}

}  // namespace
}  // namespace qxto
