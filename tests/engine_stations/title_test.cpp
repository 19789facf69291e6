#include <gtest/gtest.h>

#include <filesystem>

#include "basic/basic.h"
#include "platform/presenter.h"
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
    for (int x : {55, 205, 390, 505}) EXPECT_EQ(scr.Point(x, 120), 11) << "letter at " << x;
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

// The title must read QXTO: each letter, sampled on a 3 x 3 grid over its
// box (the top band, the middle, the bottom band), shows its own figure; a
// T with a foot would read as I.
TEST(TitleScreen, TheLettersReadQxto) {
  StationFixture f;
  pc::Screen& scr = f.pf.screen;
  ASSERT_EQ(scr.SetMode(9), 0);
  f.prog.eng.TextRows = 25;
  TitleScreen(f.prog);
  struct Letter {
    char name;
    int x0, x1;
    const char* grid;  // rows top to bottom, "#" filled
    bool tail;         // the Q's stroke out of its lower right
  };
  const Letter letters[] = {
      {'Q', 50, 150, "###" "#.#" "###", true},
      {'X', 200, 300, "#.#" ".#." "#.#", false},
      {'T', 350, 450, "###" ".#." ".#.", false},
      {'O', 500, 590, "###" "#.#" "###", false},
  };
  const int rows[] = {31, 75, 121};
  std::string picture;
  for (const auto& l : letters) {
    std::string seen;
    for (int y : rows)
      for (int c = 0; c < 3; ++c) {
        const int x = l.x0 + (l.x1 - l.x0) * (2 * c + 1) / 6;
        seen += scr.Point(x, y) == 11 ? '#' : '.';
      }
    EXPECT_EQ(seen, l.grid) << "the letter " << l.name;
    EXPECT_EQ(scr.Point(l.x1 + 6, 135) == 11, l.tail) << "the tail of " << l.name;
  }
  // Nothing between the letters.
  for (int x : {175, 325, 475}) EXPECT_EQ(scr.Point(x, 75), 0) << x;
  const auto shots = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(pc::SavePng(scr, (shots / "title.png").string()));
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
