/*
 * Tests compressed position reports in both directions. The decoder takes a received line, checks
 * the body and rewrites it in place as plain text, which Decode sets behind the sender columns so
 * that results can be compared by StationLine column. The encoder goes from a fixed-column record
 * to a compressed body, and the round-trip test feeds that body back through the decoder. Text
 * positions count from 1, and the start handed to the decoder lies two characters before the table
 * character. Tests whose helpers are not ready are skipped instead of failing.
 */
#include "engine/compressed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rig.h"

namespace {

using basic::Single;
using decoders_test::Rig;

const std::string kHeader = "N0CALL>QXT874,WIDE2-1:";
// The length is also the 1-based column of the header's colon, 22 here. The information field
// begins at 23, and behind the eight characters "@092345z" the table character stands at 31, so
// the start passed as kHeaderEnd + 7 is 29.
const int kHeaderEnd = static_cast<int>(kHeader.size());

// The StationLine a decoded report becomes: sender, blank, information field.
std::string Decode(Rig& rig, const std::string& info) {
  // The decoder changes this copy in place and may change its length, so the information field is
  // cut out only after the call.
  std::string line = kHeader + info;
  qxto::DecodeCompressed(*rig, basic::Mid(info, 9, 1), line, kHeaderEnd + 7);
  return basic::Fixed("N0CALL", 9) + " " + basic::Mid(line, kHeaderEnd + 1);
}

TEST(Compressed, DecodesIntoStationLineColumns) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  // "5L!!" is 49.5 N, "<<!!" 72 W.
  struct Row { const char* info; const char* columns11on; };
  // A digit is its character code minus 33, in base 91. "5L!!" is 20*91^3 + 43*91^2 = 15427503,
  // which at 380926 counts a degree is 40.5 degrees down from the north pole, where "!!!!" lies.
  // "7Q!" gives course 22*4 = 88 and speed 1.08^48 - 1 = 39.2, and "{2!" gives range 2*1.08^17 =
  // 7.4. A speed of 1018 takes the slash's column, which keeps the extension seven wide.
  const Row rows[] = {
      {"@092345z/5L!!<<!!>7Q!Moving", "@092345z4930.00N/07200.00W>088/039/Moving"},
      {"@092345z/5L!!<<!!>  TStatic", "@092345z4930.00N/07200.00W>Static"},  // no cs, type ignored
      {"@092345z/5L!!<<!!>{!!Net", "@092345z4930.00N/07200.00W>Rng0002/Net"},
      {"@092345z/5L!!<<!!>{2!Net", "@092345z4930.00N/07200.00W>Rng0007/Net"},
      {"@092345z/5L!!<<!!>5Yu old", "@092345z4930.00N/07200.00W>/A=000074 //KPC3/Good GGA fix"},
      {"@092345z/5L!!<<!!>5Y+QXTO", "@092345z4930.00N/07200.00W>080/073/QXTO"},  // origin 2: kept
      {"@092345z/5L!!<<!!>5Y>x", "@092345z4930.00N/07200.00W>080/073//Pico/Last RMC fix"},
      {"@092345zc5L!!<<!!#  !", "@092345z4930.00N207200.00W#"},  // overlay letter c is 2
      {"@092345z\\!!!!<<!!-  !", "@092345z9000.00N\\07200.00W-"},
      {"=092345z/5L!!<<!!>|!!x", "=092345z4930.00N/07200.00W>/x"},  // c above 90: no extension
      {"@092345z/5L!!<<!!>!{!", "@092345z4930.00N/07200.00W>0001018/"},  // 1018 knots
  };
  for (const auto& r : rows) {
    Rig rig;
    const std::string st = Decode(rig, r.info);
    EXPECT_EQ(st.substr(10), r.columns11on) << r.info;
  }
}

TEST(Compressed, ColumnsOfACourseSpeedReport) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  Rig rig;
  const std::string st = Decode(rig, "@092345z/5L!!<<!!>7Q!Moving");
  EXPECT_EQ(basic::Mid(st, 19, 8), "4930.00N");
  EXPECT_EQ(basic::Mid(st, 27, 1), "/");
  EXPECT_EQ(basic::Mid(st, 28, 9), "07200.00W");
  EXPECT_EQ(basic::Mid(st, 37, 1), ">");
  // The extension fills columns 38 to 44, and the slash at 45 parts it from the comment.
  EXPECT_EQ(basic::Mid(st, 38, 7), "088/039");
  EXPECT_EQ(basic::Mid(st, 45, 1), "/");
  EXPECT_EQ(basic::Mid(st, 46), "Moving");
}

TEST(Compressed, OnlyRealBodiesAreDecoded) {
  struct Row { const char* info; bool valid; };
  // Overlay letters a to j stand for 0 to 9, so k is the first one refused. "{{{!" is 68574870
  // counts, or 180.02 degrees down from the north pole as a latitude, just past the south pole.
  const Row rows[] = {
      {"@092345z/5L!!<<!!>7Q!", true},   {"@092345z\\5L!!<<!!>7Q!", true},
      {"@092345zZ5L!!<<!!>7Q!", true},   {"@092345zj5L!!<<!!>7Q!", true},
      {"@092345z#5L!!<<!!>7Q!", false},  // no table character
      {"@092345zk5L!!<<!!>7Q!", false},  // beyond the overlay letters
      {"@092345z/5L !<<!!>7Q!", false},  // blank digit
      {"@092345z/5|!!<<!!>7Q!", false},  // beyond base 91
      {"@092345z/5L!!<<!!>7Q", false},   // type byte missing
      {"@092345z/{{{!<<!!>7Q!", false},  // south of the pole
      {"@092345z/5L!!{{{!>7Q!", false},  // beyond 180 degrees
      {"@092345z/5L!!<<", false},
  };
  for (const auto& r : rows) {
    Rig rig;
    const std::string line = kHeader + r.info;
    EXPECT_EQ(qxto::CompressedBodyValid(line, kHeaderEnd + 7), r.valid) << r.info;
    // The decoder makes the check itself: a refused body must leave the line unchanged, so the
    // text can still be handled as something else.
    if (!r.valid) {
      std::string copy = line;
      qxto::DecodeCompressed(*rig, basic::Mid(r.info, 9, 1), copy, kHeaderEnd + 7);
      EXPECT_EQ(copy, line) << r.info;
    }
  }
}

TEST(Compressed, Base91DigitReadsCodeMinus33) {
  Single v = 0;
  qxto::Base91Digit("!{ ", 1, v);
  EXPECT_EQ(v, 0);
  qxto::Base91Digit("!{ ", 2, v);
  EXPECT_EQ(v, 90);
  // A blank has code 32 and so gives -1, the same value as a position past the end. One test for a
  // negative digit catches both.
  qxto::Base91Digit("!{ ", 3, v);
  EXPECT_EQ(v, -1);
  qxto::Base91Digit("!{ ", 9, v);
  EXPECT_EQ(v, -1);
}

TEST(Compressed, OwnPositionRoundTripsWithinTheResolution) {
  if (!decoders_test::FormatterReady() || !decoders_test::StationPosReady())
    GTEST_SKIP() << "number formatter or station parser not built yet";
  const char* positions[] = {
      "3854.24N/07702.13W", "0000.00N/00000.00W", "3356.12S\\01825.44E", "8959.99N/17959.99W",
      "8959.99S/17959.99E", "5130.50N/00007.50W", "0001.00S/10030.25E",
  };
  for (const char* pos : positions) {
    Rig rig;
    // Ten characters of sender and eight of type and time put the position at column 19, the table
    // character at 27 and the symbol at 37.
    const std::string record = basic::Fixed(std::string("N0CALL    @092345z") + pos + ">Comment text", 80);
    std::string body;
    qxto::EncodeCompressed(*rig, record, body);
    ASSERT_GE(body.size(), 13u);
    std::string line = kHeader + "@092345z" + body;
    ASSERT_TRUE(qxto::CompressedBodyValid(line, kHeaderEnd + 7)) << pos << " " << body;
    qxto::DecodeCompressed(*rig, basic::Left(body, 1), line, kHeaderEnd + 7);
    const std::string st = basic::Fixed("N0CALL", 9) + " " + basic::Mid(line, kHeaderEnd + 1);
    const auto a = qxto::ParseStationPos(record), b = qxto::ParseStationPos(st);
    // The latitude may be off by one count of the third base 91 digit (380926 / 91 = 4186 a
    // degree) plus half of the text's last place, 0.01 minute (1/12000 degree). Longitude has half
    // as many counts a degree, hence 2093.
    EXPECT_NEAR(b.lat, a.lat, 1.0 / 4186 + 1.0 / 12000) << pos << " -> " << basic::Mid(st, 19, 18);
    EXPECT_NEAR(b.lon, a.lon, 1.0 / 2093 + 1.0 / 12000) << pos << " -> " << basic::Mid(st, 19, 18);
    EXPECT_EQ(basic::Mid(st, 27, 1), basic::Mid(record, 27, 1));
    EXPECT_EQ(basic::Mid(st, 37, 1), ">");
  }
}

TEST(Compressed, OverlayDigitsTravelAsLetters) {
  if (!decoders_test::StationPosReady()) GTEST_SKIP() << "station parser not built yet";
  Rig rig;
  std::string body;
  qxto::EncodeCompressed(*rig, basic::Fixed("N0CALL    @092345z3854.24N507702.13W#", 80), body);
  // Digit 5 is the sixth overlay letter, f. A digit in this place would make the body look like a
  // plain latitude. The blank overlay below falls back to the primary table "/".
  EXPECT_EQ(basic::Left(body, 1), "f");
  qxto::EncodeCompressed(*rig, basic::Fixed("N0CALL    @092345z3854.24N 07702.13W#", 80), body);
  EXPECT_EQ(basic::Left(body, 1), "/");
}

TEST(Compressed, MapsShowFormatGivesTheEightCoordinateCharacters) {
  if (!decoders_test::StationPosReady()) GTEST_SKIP() << "station parser not built yet";
  Rig rig;
  std::string body;
  // This input stops at the symbol in column 37, so the encoder must cope with a record that has
  // no extension or comment and is shorter than 80 characters.
  qxto::EncodeCompressed(*rig, std::string(18, ' ') + "4930.00N/07200.00W$", body);
  EXPECT_EQ(basic::Mid(body, 2, 8), "5L!!<<!!");
  EXPECT_EQ(basic::Mid(body, 10, 4), "$  !");
}

// Returns the three bytes behind the symbol: the body holds the table character, four latitude
// digits, four longitude digits and the symbol in columns 1 to 10. The extension goes in at column
// 38.
std::string EncodedCst(Rig& rig, const char* extension) {
  std::string body;
  qxto::EncodeCompressed(*rig, basic::Fixed(std::string("N0CALL    @092345z4930.00N/07200.00W>") + extension, 80),
                         body);
  return basic::Mid(body, 11, 3);
}

TEST(Compressed, EncoderCourseAndSpeedBytes) {
  Rig rig;
  if (!decoders_test::StationPosReady() || !decoders_test::ExtensionReady(*rig))
    GTEST_SKIP() << "station parser or extension parser not built yet";
  struct Row { const char* extension; const char* cst; };
  // Course is sent as degrees / 4 and speed as LOG(speed + 1)/LOG(1.08), both rounded and raised
  // by 33. For "000/001" that is 9.007, so 9, and code 42 is "*". A course code of 90 would be
  // "{", which the decoder takes for a range.
  const Row rows[] = {
      {"090/045/x", "7S!"},   // 22.5 -> 22 (halves to even), LOG(46)/LOG(1.08) = 49.7
      {"358/010/x", "!@!"},   // 358 and over wrap to 0, never the range marker
      {"359/010/x", "!@!"},
      {"360/010/x", "!@!"},
      {"356/010/x", "z@!"},   // 89, the last course code
      {"000/001/x", "!*!"},
      {"plain text", "  !"},  // no extension
  };
  for (const auto& r : rows) EXPECT_EQ(EncodedCst(rig, r.extension), r.cst) << r.extension;
}

TEST(Compressed, EncoderRangeBytes) {
  Rig rig;
  if (!decoders_test::StationPosReady() || !decoders_test::ExtensionReady(*rig) ||
      !decoders_test::PhgReady(*rig))
    GTEST_SKIP() << "station parser, extension parser or PHG decoder not built yet";
  struct Row { const char* extension; const char* cst; };
  // The range code is LOG(miles / 2)/LOG(1.08): 7.9 miles give 17.85, so 18, and code 51 is "3".
  // 9999 miles would give 111, past the last base 91 digit, so it is held at 90, "{".
  const Row rows[] = {
      {"PHG5130/x", "{3!"},  // 7.9 miles
      {"Rng0010/x", "!!!"},  // the default range sends nothing
      {"Rng0002/x", "!!!"},  // 2 miles or less: no range byte
      {"Rng0001/x", "!!!"},
      {"Rng0000/x", "!!!"},
      {"Rng9999/x", "{{!"},  // held at the largest code
  };
  for (const auto& r : rows) EXPECT_EQ(EncodedCst(rig, r.extension), r.cst) << r.extension;
}

}  // namespace
