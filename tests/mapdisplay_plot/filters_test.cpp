/*
 * Checks which station rows a filter word lets through, and the paged list made from such rows.
 * The word table calls StationFilter directly on one row, varying its symbol, type, flag and tag.
 * The two list tests give the word to JustSelect instead, one reading the result from the screen
 * and the other from a file. JustSelect keeps its place in plot.JustStart between calls, so the
 * paging test has to make both calls on the same rig.
 */
#include "mapdisplay/filters.h"

#include <gtest/gtest.h>

#include "rig.h"

namespace {

using basic::Single;
using plotrig::Line;
using plotrig::Rig;

TEST(Filters, FilterWords) {
  struct Case {
    const char* word;
    const char* symbol;
    char tag, flag, type;
    bool pass;
  };
  // Neighbouring cases mark the edge of a word: "/_" passes DoW but not DoD, while "\_" passes
  // both. An empty word lets the row through, "none" stops it, and a symbol given as the word
  // matches only itself.
  const Case cases[] = {
      {"DoW", "/_", ' ', ' ', '@', true},  {"DoD", "/_", ' ', ' ', '@', false},
      {"DoD", "\\_", ' ', ' ', '@', true}, {"DoW", "\\_", ' ', ' ', '@', true},
      {"DoD", "/#", ' ', ' ', '!', true},  {"DoD", "S#", ' ', ' ', '!', true},
      {"DoV", "/>", ' ', ' ', '!', true},  {"DoV", "/>", 'g', ' ', '!', false},
      {"DoH", "/>", 'h', ' ', '!', true},  {"DoH", "/>", '1', ' ', '!', true},
      {"DoH", "/>", ' ', ' ', '!', false}, {"DoL", "/>", '*', ' ', '!', true},
      {"DoM", "/>", ' ', ' ', '!', true},  {"DoM", "\\>", ' ', ' ', '!', true},
      {"DoM", "/-", ' ', ' ', '!', false}, {"DoA", "/-", ' ', ' ', '*', true},
      {"DoA", "/-", ' ', ' ', '+', true},  {"obj", "/-", ' ', ' ', '*', true},
      {"obj", "/-", ' ', ' ', '!', false}, {"DoN", "\\t", ' ', ' ', '!', true},
      {"DoN", "/-", ' ', ' ', '!', false}, {"DoU", "/-", ' ', ' ', '!', true},
      {"DoU", "/>", ' ', ' ', '!', false}, {"DoT", "/-", ' ', ' ', '!', true},
      {"", "/-", ' ', ' ', '!', true},     {"none", "/-", ' ', ' ', '!', false},
      {"/-", "/-", ' ', ' ', '!', true},   {"/-", "/>", ' ', ' ', '!', false},
      {"spcl", "/-", ' ', 'S', '!', true}, {"spcl", "/-", ' ', 'I', '!', false},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.e().StationLine[3] = Line("K0ABC", c.flag, c.type, "251200z", "3900.00N", c.symbol[0], "09430.00W",
                                  c.symbol[1]);
    // The tag is not part of the station's line; it is the first character of the row's heard
    // path, so both must be filled in before the call.
    rig.e().HeardPath[3][0] = c.tag;
    // Neither -1 nor 0, so a call that never sets the result fails the check.
    Single pass = 7;
    qxto::StationFilter(*rig.prog, 3, c.symbol, c.word, pass);
    EXPECT_EQ(pass, c.pass ? -1 : 0) << c.word << " " << c.symbol << " tag '" << c.tag << "'";
    // The own station passes every word.
    qxto::StationFilter(*rig.prog, 0, c.symbol, c.word, pass);
    EXPECT_EQ(pass, -1) << c.word;
  }
}

TEST(Filters, JustPagesRestartAfterTheLast) {
  Rig rig;
  auto& e = rig.e();
  // Five rows pass (0, 1, 3, 5 and 7), so a page of three cannot hold them all.
  e.PageLength = 3;
  e.FileName = "O";
  e.StationCount = 8;
  for (int i = 0; i <= 8; ++i)
    e.StationLine[static_cast<size_t>(i)] =
        Line("ST" + std::to_string(i), ' ', '!', "251200z", "3900.00N", '/', "09430.00W", i % 2 ? '_' : '-');
  // Weather on odd rows: 1, 3, 5, 7 pass, plus the own row 0.
  qxto::JustSelect(*rig.prog, "DoW");
  EXPECT_EQ(rig.prog->map.plot.JustStart, 5);  // rows 0, 1, 3 fill the page; 5 is one more
  EXPECT_EQ(e.PageCode, "POS-J");
  EXPECT_EQ(rig.prog->con.LastKey, "J");
  EXPECT_NE(rig.s().TextRow(2).find(" JUST SELECTED STATIONS through page 2 .  Hit JUST"), std::string::npos);
  // Resumes at row 5. Only 5 and 7 are still to come, so no further row is left to remember.
  qxto::JustSelect(*rig.prog, "DoW");
  EXPECT_EQ(rig.prog->map.plot.JustStart, 0);  // ran to the end
}

}  // namespace

#include "tests/support/testsupport.h"

namespace {

TEST(Filters, JustListIntoAFileAndActiveStationsForDoA) {
  // Declared before the rig so that it is destroyed after it, as the rig's settings point into
  // this folder.
  testsupport::TempDir dir;
  Rig rig(qxto::StandardEdition(), testsupport::HeadlessSettings(dir.Path(), dir.Path()));
  auto& e = rig.e();
  e.PageLength = 20;
  e.FileName = "JUST.TXT";
  e.StationCount = 3;
  e.StationLine[0] = Line("N0ME", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-');
  // Same symbol and type as K0ACT below; only the last character of the latitude makes that one
  // pass DoA.
  e.StationLine[1] = Line("K0HSE", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-');
  e.StationLine[2] = Line("K0ACT", ' ', '!', "251200z", "3900.00a", '/', "09430.00W", '-');  // activity mark
  e.StationLine[3] = Line("K0CAR", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '>');
  qxto::JustSelect(*rig.prog, "DoA");
  const std::string out = testsupport::ReadHostFile(dir.Path() / "JUST.TXT");
  EXPECT_NE(out.find("N0ME"), std::string::npos);
  EXPECT_EQ(out.find("K0HSE"), std::string::npos);
  EXPECT_NE(out.find("K0ACT"), std::string::npos);
  EXPECT_NE(out.find("K0CAR     !251200z3900.00N/09430.00W>\r\n"), std::string::npos);  // trailing blanks cut
}

}  // namespace
