/*
 * Tests how grid locators become positions. parseGdSq reads a locator at a given start and returns
 * an 18-character position with blanked digits, or an empty one, along with a comment.
 * GridReportStep picks the locator out of a received line, in the text, the destination or the
 * path, and builds the StationLine from it. GridSubSquare is the small step that adds the two
 * digits to latitude and longitude. Longitudes count positive to the west, so going east lowers
 * them.
 */
#include "engine/gridsq.h"

#include <gtest/gtest.h>

#include "rig.h"

namespace {

using basic::Single;
using decoders_test::Rig;

// Located reports end in 36 dots whatever the length of their text, so the expected comments are
// the text plus this run and not a padded field.
const std::string kDots(36, '.');

TEST(GridSquare, LocatorsBecomeAmbiguousPositions) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  struct Row {
    const char* line;
    const char* locatorStart;  // the text whose first character is at start + 1
    const char* sender;
    const char* pos;
    std::string comment;
  };
  // FM19 begins at 80 - 2*1 = 78 W and 30 + 9 = 39 N. For LA, 55 minutes east and the extra 0.3
  // minute give 77 degrees 04.7, shown as 07704 with the hundredths blank; four-character locators
  // also blank the single minutes. The digit after "^A" doubles the power from 100 watts: 3 gives
  // 800 and 9 gives 51200.
  const Row rows[] = {
      // South-west corner of FM19 for a call with "0" second and "A" fourth.
      {"K0AA>QXT874:[FM19]hello", ":[", "K0AA", "390 .  N/0780 .  W", "qhello" + kDots},
      // "9" second: 9/44 degree north; "Z" fourth: 25/27 degree east.
      {"K9AZ>QXT874:[FM19]hello", ":[", "K9AZ", "391 .  N/0770 .  W", "qhello" + kDots},
      // FM19LA: 11 x 5' east, 0 x 2.5' north, plus 0.005 degree each way.
      {"K0AA>QXT874:[FM19LA] x", ":[", "K0AA", "3900.  N/07704.  W", "G x" + kDots},
      {"K0AA>QXT874:[fm19la] x", ":[", "K0AA", "3900.  N/07704.  W", "G x" + kDots},
      {"K0AA>QXT874:[FM19LA] ...^A3", ":[", "K0AA", "3900.  N/07704.  W",
       "G100/800 watts Meteor Scatter!" + kDots},
      {"K0AA>QXT874:[FM19LA]^A9", ":[", "K0AA", "3900.  N/07704.  W",
       "G100/51200 watts Meteor Scatter!" + kDots},
      {"K0AA>QXT874:>FM19LA/- text", ":>", "K0AA", "3900.  N/07704.  W", "G- text" + kDots},
      // A locator the line ends inside keeps the template's LL sub-square.
      {"K0AA>QXT874:[FM19", ":[", "K0AA", "3927.  N/07704.  W", "G" + kDots},
      // A locator ends at the first character that is no letter or digit.
      {"K0AA>FM19,WIDE2-2:text", "A>F", "K0AA", "390 .  N/0780 .  W", "qWIDE2-2:text" + kDots},
      {"K0AA>CQ,WIDE1*,FN42:hello", "*,", "K0AA", "420 .  N/0720 .  W", "qhello" + kDots},
      {"K0AA>QXT874:[FM19L,x", ":[", "K0AA", "390 .  N/0780 .  W", "q,x" + kDots},
      // No position.
      {"K0AA>QXT874:[SS00]", ":[", "K0AA", "", "c"},
      {"K0AA>QXT874:[FS00]", ":[", "K0AA", "", "c"},
      {"K0AA>QXT874:[FM1912]", ":[", "K0AA", "", "c"},
      {"K0AA>QXT874:[FMx9]", ":[", "K0AA", "", "c"},
  };
  for (const auto& r : rows) {
    Rig rig;
    const std::string line = r.line;
    // The start lies two characters before the field letters: on the colon for ":[", on the last
    // letter of the call for "A>F", and on the star for "*,".
    const int start = basic::Instr(line, r.locatorStart);
    // The junk shows that a refused locator clears the position instead of leaving the caller's
    // old value.
    std::string pos = "junk", comment;
    qxto::parseGdSq(*rig, line, start, basic::Fixed(r.sender, 9), pos, comment);
    EXPECT_EQ(pos, r.pos) << r.line;
    EXPECT_EQ(comment, r.comment) << r.line;
    EXPECT_EQ(rig.prog->eng.CurrentRoutine, "GS done");
  }
}

TEST(GridSquare, SpreadByCallStaysInsideTheSquare) {
  if (!decoders_test::FormatterReady() || !decoders_test::StationPosReady())
    GTEST_SKIP() << "number formatter or station parser not built yet";
  // The spread uses the second and fourth characters of the call. These calls make them blank, or
  // put them below and above the digits and letters, and the result must still not leave the
  // square.
  for (const char* call : {"K0AA", "K9AZ", "K", "W1~~", "\x01\x01\x01\x01", "WA4XYZ"}) {
    for (const char* loc : {"[FM19]", "[FM19LA]", "[FM19XX]"}) {
      Rig rig;
      const std::string line = std::string("X>QXT874:") + loc;
      std::string pos, comment;
      qxto::parseGdSq(*rig, line, 9, basic::Fixed(call, 9), pos, comment);
      ASSERT_EQ(pos.size(), 18u) << call << loc;
      const auto p = qxto::ParseStationPos(std::string(18, ' ') + pos + "/");
      EXPECT_GE(p.lat, 39) << call << loc;
      EXPECT_LT(p.lat, 40) << call << loc;
      EXPECT_GT(p.lon, 76) << call << loc;
      // The western edge is included because the lowest spread lies exactly on the corner, 78 W.
      EXPECT_LE(p.lon, 78) << call << loc;
    }
  }
}

TEST(GridSquare, DispatchStepBuildsTheStationLine) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  struct Row {
    const char* line;
    int cqStar;     // position of "*" in "*," (0: none)
    bool spaceOrMeteor;
    const char* decoded;  // columns 19 on, "" when filed as status
  };
  const Row rows[] = {
      {"K0AA>QXT874:[FM19LA] hello", 0, false, "3900.  N/07704.  W][FM19LA] hello"},
      {"K0AA>QXT874:>FM19LA/- text", 0, false, "3900.  N/07704.  W->FM19LA/- text"},
      {"K0AA>QXT874:>FM19LA\\# text", 0, false, "3900.  N\\07704.  W#>FM19LA\\# text"},
      {"K0AA>FM19LA,WIDE2-2:hi", 0, true, "3900.  N/07704.  W,hi"},
      {"K0AA>CQ,WIDE1*,FN42LA:[FN42LA] cq", 14, false, "4200.  N/07104.  WG[FN42LA] cq"},
      {"K0AA>QXT874:[FM19] hi", 0, false, ""},   // the 4-character form is not selected here
      {"K0AA>QXT874:[..19LA] x", 0, false, ""},  // no field letters
      {"K0AA>QXT874:[SS00AA] x", 0, false, ""},  // no position
      {"K0AA>QXT874:>status", 0, false, ""},
  };
  for (const auto& r : rows) {
    Rig rig;
    auto& e = rig.prog->eng;
    e.DecodedLine = "old";
    e.StationReady = 0;
    const std::string line = r.line;
    const int he = basic::Instr(7, line, ":");
    // The 4 is the last column of "K0AA", two before a locator in the destination, and cqStar
    // serves the same way for one in the path after the star.
    const bool got = qxto::GridReportStep(*rig, line, 4, he, "K0AA     ", r.cqStar, r.spaceOrMeteor);
    // An empty expected text means the step declines. It must then leave DecodedLine alone,
    // because other decoders may still take the line.
    EXPECT_EQ(got, r.decoded[0] != 0) << r.line;
    if (!got) {
      EXPECT_EQ(e.DecodedLine, "old");
      continue;
    }
    // The call fills columns 1 to 9, column 10 stays blank, and "/" with the seven-character stamp
    // ends at 18, so the position starts at 19.
    EXPECT_EQ(basic::Left(e.DecodedLine, 18), "K0AA      /" + rig.prog->eng.UtcStamp) << r.line;
    EXPECT_EQ(basic::Mid(e.DecodedLine, 19), r.decoded) << r.line;
    EXPECT_TRUE(basic::IsSet(e.StationReady));
    EXPECT_EQ(e.LastDecision, "GdSq");
  }
}

TEST(GridSquare, SubSquareDigits) {
  // Latitude and longitude go in holding the field's corner and are changed in place: digits 1 and
  // 9 turn 30 and 80 into 39 and 78.
  Single lat = 30, lon = 80, valid = 0;
  qxto::GridSubSquare("[FM19LA]", 4, lat, lon, valid);
  EXPECT_EQ(lat, 39);
  EXPECT_EQ(lon, 78);
  EXPECT_TRUE(basic::IsSet(valid));
  // Both digits are checked before anything is added, so a bad second digit leaves the latitude at
  // 39. The next call then adds to these same values and reaches 48 and 76.
  qxto::GridSubSquare("[FM1x", 4, lat, lon, valid);
  EXPECT_EQ(lat, 39);
  EXPECT_FALSE(basic::IsSet(valid));
  qxto::GridSubSquare("FM19", 3, lat, lon, valid);
  EXPECT_EQ(lat, 48);
  EXPECT_EQ(lon, 76);
  qxto::GridSubSquare("FM1", 3, lat, lon, valid);
  EXPECT_FALSE(basic::IsSet(valid));
}

}  // namespace
