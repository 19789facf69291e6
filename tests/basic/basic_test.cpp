/*
 * Pins down the text, number and random functions of the basic namespace. Several tests walk a
 * table of inputs and expected results; the VAL, INSTR and trimmed-compare tests also hold a
 * function against a second way to the same answer. The random generators have fixed seeds, so a
 * text that fails comes up again in the next run. Doubles from two ways are compared byte by byte,
 * which also tells -0 from 0.
 */
#include "basic/basic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace basic;

// Blanks inside a number are skipped, so "1 2" is 12. D marks an exponent as E does, so "12D2" is
// 1200, while an exponent without digits is dropped and "4E" is 4. A leading 0 does not mean
// octal: "037" is 37.
TEST(Val, ReadsTheNumberTheTextBeginsWith) {
  struct Row { const char* text; double value; };
  const Row rows[] = {
      {"  12.5xyz", 12.5}, {"", 0}, {"abc", 0}, {"-7", -7}, {"+3.", 3}, {".5", 0.5},
      {"1E3", 1000}, {"2.5e-1z", 0.25}, {"1 2", 12}, {"4E", 4}, {"1.2.3", 1.2}, {"  -", 0},
      {"12D2", 1200}, {"037", 37},
  };
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(Val(r.text), r.value) << r.text;
}

// VAL reads plain decimals a short way round; the double must be the one
// the general reading by strtod gives.
TEST(Val, PlainDecimalsReadToTheSameDoubleAsStrtod) {
  std::mt19937 rng(7);
  // Zeros and points are repeated in the set so that leading zeros and second points come up
  // often. The - 1 below leaves out the terminating null.
  const char kChars[] = "0000123456789.. -+x\t\n";
  for (int n = 0; n < 200000; ++n) {
    std::string s;
    const int len = 1 + static_cast<int>(rng() % 24);
    for (int i = 0; i < len; ++i) s += kChars[rng() % (sizeof kChars - 1)];
    const double got = Val(s), want = ValByStrtod(s);
    // ASSERT ends the test at the first difference, where EXPECT could report thousands.
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << '"' << s << '"' << got << " " << want;
  }
}

// A number that is not negative gets a blank in place of the sign. Seven digits are the limit:
// 1234567 prints whole, 12345678 goes to an exponent, and so does 1E-08, while .0000001 still
// fits. PrintNumber adds a blank behind, and WriteNumber leaves out the one in front.
TEST(Str, PrintsSinglesAsBasicDoes) {
  struct Row { float value; const char* text; };
  const Row rows[] = {
      {5, " 5"}, {-5, "-5"}, {0, " 0"}, {0.5f, " .5"}, {-0.25f, "-.25"}, {1234567, " 1234567"},
      {12345678, " 1.234568E+07"}, {1e7f, " 1E+07"}, {1.0f / 3, " .3333333"}, {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"}, {3.14159274f, " 3.141593"}, {100, " 100"}, {-0.000123f, "-.000123"},
  };
  for (const auto& r : rows) EXPECT_EQ(Str(r.value), r.text) << r.value;
  EXPECT_EQ(PrintNumber(5), " 5 ");
  EXPECT_EQ(WriteNumber(5), "5");
  EXPECT_EQ(WriteNumber(-0.5f), "-.5");
}

TEST(Rounding, CintHalvesToEvenAndIntFloors) {
  struct Row { double v; int cint; double intv; };
  const Row rows[] = {
      {2.5, 2, 2}, {3.5, 4, 3}, {-0.5, 0, -1}, {-1.5, -2, -2}, {0.49, 0, 0}, {-2.6, -3, -3}, {7, 7, 7},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Cint(r.v), r.cint) << r.v;
    EXPECT_DOUBLE_EQ(Int(r.v), r.intv) << r.v;
  }
  EXPECT_DOUBLE_EQ(Fix(-2.6), -2);
}

TEST(Rounding, OutOfRangeValuesAreNeverUndefined) {
  // What VAL of a bad packet field can hand over.
  struct Row { double v; int cint; };
  // Values too large are held at the limits of a 32-bit int, and NaN gives 0. The lowest int is
  // written as a subtraction because 2147483648 does not fit an int. -32768.5 lies halfway and
  // goes to the even -32768.
  const Row rows[] = {{1e30, 2147483647}, {-1e30, -2147483647 - 1}, {Val("1E999"), 2147483647},
                      {std::nan(""), 0}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const auto& r : rows) EXPECT_EQ(Cint(r.v), r.cint) << r.v;
  EXPECT_EQ(Clng(1e300), std::numeric_limits<long>::max());
  EXPECT_EQ(Clng(std::nan("")), 0);
  Random a;
  // No particular sequence is asked of such seeds, just that Rnd still stays below 1.
  a.Randomize(1e300);
  a.Randomize(-std::numeric_limits<double>::infinity());
  EXPECT_LT(a.Rnd(), 1.0f);
}

TEST(Texts, CountPositionsFromOne) {
  EXPECT_EQ(Mid("ABCDEF", 2, 3), "BCD");
  EXPECT_EQ(Mid("ABCDEF", 5), "EF");
  EXPECT_EQ(Mid("ABC", 9, 2), "");
  EXPECT_EQ(Left("ABC", 5), "ABC");
  EXPECT_EQ(Right("ABCDEF", 2), "EF");
  EXPECT_EQ(Instr("ABCABC", "C"), 3);
  EXPECT_EQ(Instr(4, "ABCABC", "C"), 6);
  EXPECT_EQ(Instr("ABC", "X"), 0);
  EXPECT_EQ(Instr(2, "ABC", ""), 2);
  std::string s = "ABCDEF";
  // The statement never lengthens its target: from position 5 of six characters there is room for
  // XY, and the Z is dropped.
  MidAssign(s, 5, "XYZ");
  EXPECT_EQ(s, "ABCDXY");
}

TEST(Records, FixedWidthPadsAndCuts) {
  EXPECT_EQ(Fixed("AB", 4), "AB  ");
  EXPECT_EQ(Fixed("ABCDEF", 4), "ABCD");
  std::string rec(5, 'x');
  // The width comes from the target itself, which keeps its five characters; the old contents are
  // blanked, not left showing.
  LSet(rec, "AB");
  EXPECT_EQ(rec, "AB   ");
  RSet(rec, "AB");
  EXPECT_EQ(rec, "   AB");
}

TEST(Flags, AreMinusOneAndZero) {
  EXPECT_EQ(Flag(true), -1.0f);
  EXPECT_EQ(Flag(false), 0.0f);
  EXPECT_EQ(Toggle(-1), 0.0f);
  EXPECT_EQ(Toggle(0), -1.0f);
}

TEST(Random, IsRepeatableForOneSeedAndStaysInRange) {
  Random a, b;
  a.Randomize(1234.5);
  b.Randomize(1234.5);
  // The two objects draw in turn, so a state shared between them would make their numbers differ.
  for (int i = 0; i < 100; ++i) {
    const float x = a.Rnd();
    EXPECT_EQ(x, b.Rnd());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
  }
}

}  // namespace

namespace {

using namespace basic;

TEST(Texts, TrimmedComparesMatchRTrim) {
  const std::string longBlanks(150, ' ');
  const std::string rows[][2] = {
      {"", ""},           {"", "   "},          {"abc", "abc"},        {"abc", "abc   "},   {"abc  ", "abc"},
      {"abc", "abd"},     {"abc", "ab"},        {"ab", "abc"},         {" a", "a"},         {"a b", "a  b"},
      {"a", "a" + longBlanks},                  {"a" + longBlanks + "x", "a" + longBlanks}, {"a\t", "a"},
      {longBlanks, ""},   {longBlanks + "z", longBlanks}};
  for (const auto& r : rows) {
    EXPECT_EQ(basic::RTrimEqual(r[0], r[1]), RTrim(r[0]) == RTrim(r[1])) << "[" << r[0] << "] [" << r[1] << "]";
    // Checked in both orders, since either argument may be the longer one.
    EXPECT_EQ(basic::RTrimEqual(r[1], r[0]), RTrim(r[0]) == RTrim(r[1])) << "[" << r[1] << "] [" << r[0] << "]";
  }
}

TEST(Texts, EdgesOfTheStartPositionForms) {
  struct Row { std::string got, want; };
  // A start of 0 counts as 1, so Mid("ABC", 0, 2) is "AB", and a length beyond the end takes what
  // is there. Chr uses the code modulo 256, so 256 + 66 gives "B".
  const Row rows[] = {
      {Mid("ABC", 0, 2), "AB"},      {Mid("ABC", 2, 99), "BC"},   {Mid("ABC", 3, 0), ""},
      {Mid("ABC", 4), ""},           {Left("ABC", -1), ""},       {Right("ABC", 0), ""},
      {Right("AB", 9), "AB"},        {LTrim("  a "), "a "},       {RTrim(" a  "), " a"},
      {Trim("   "), ""},             {Space(3), "   "},          {String(2, '*'), "**"},
      {Chr(65), "A"},                {Chr(256 + 66), "B"},        {Hex(255), "FF"},
      {Hex(-1), "FFFFFFFF"},         {UCase("n0cALL-9"), "N0CALL-9"}, {LCase("MAPS\\X"), "maps\\x"},
      {PrintNumber(-5), "-5 "},      {StrDouble(1.0 / 3), " .3333333333333333"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);
  struct Find { int start; const char* s; const char* f; int at; };
  // An empty search text is found at the start position only while that lies inside the text:
  // start 2 in "ABC" gives 2, but start 4 gives 0, as does any start in an empty text.
  const Find finds[] = {{1, "ABCABC", "BC", 2}, {3, "ABCABC", "BC", 5}, {6, "ABCABC", "BC", 0},
                        {0, "ABC", "A", 1},      {4, "ABC", "", 0},      {1, "", "", 0},
                        {1, "ABC", "ABCD", 0}};
  for (const auto& f : finds) EXPECT_EQ(Instr(f.start, f.s, f.f), f.at) << f.s << " " << f.f;
  EXPECT_EQ(Asc(""), 0);
  // The byte counts as unsigned; read as a signed char it would give -1.
  EXPECT_EQ(Asc("\xff"), 255);
  std::string s = "ABCDEF";
  MidAssign(s, 2, "xyz", 2);
  EXPECT_EQ(s, "AxyDEF");
  MidAssign(s, 9, "zz");
  EXPECT_EQ(s, "AxyDEF");
}

// The short way of VAL (a field of plain digits read in line) and the general
// reading give the same double, sign of zero included, for odd texts of every
// kind: both are checked against the value and against each other.
TEST(Val, OddTextsReadTheSameByEitherWay) {
  struct Row { const char* text; double value; };
  // Only a minus with a digit behind it gives -0; "-" and "-." give plain 0. Blanks are skipped
  // between digits but end an exponent, so "1E 3" is 1 where "1 2" is 12. "1E400" overflows to
  // infinity with its sign kept.
  const Row rows[] = {
      {"", 0},           {".", 0},           {"-", 0},          {"+", 0},           {"-.", 0},
      {"..", 0},         {"0", 0},           {"-0", -0.0},      {"00000.00", 0},    {"7", 7},
      {"48", 48},        {"7.38", 7.38},     {"12.", 12},       {".5", 0.5},        {"1.2.3", 1.2},
      {" 12", 12},       {"\t7", 7},         {"1 2", 12},       {"12 .5", 12.5},    {"- 3", -3},
      {"1E3", 1000},     {"1e3", 1000},      {"1D2", 100},      {"1d-2", 0.01},     {"2E+1", 20},
      {"1E", 1},         {"1E+", 1},         {"1E 3", 1},    {"5x", 5},          {"x5", 0},
      {"&H1F", 0},       {"&O17", 0},        {"1E400", HUGE_VAL}, {"-1E400", -HUGE_VAL},
      {"123456789012345", 123456789012345}, {"1234567890123456", 1234567890123456},
      {"0.000000000000001", 1e-15},         {"9999999999999999999", 9999999999999999999.0},
  };
  for (const auto& r : rows) {
    const double got = Val(r.text), general = ValText(r.text), strtodWay = ValByStrtod(r.text);
    EXPECT_EQ(std::memcmp(&got, &general, sizeof got), 0) << '"' << r.text << '"';
    EXPECT_EQ(std::memcmp(&got, &strtodWay, sizeof got), 0) << '"' << r.text << '"';
    EXPECT_EQ(got, r.value) << '"' << r.text << '"';
    // Needed beside the equality above, which holds between -0 and 0.
    EXPECT_EQ(std::signbit(got), std::signbit(r.value)) << '"' << r.text << '"';
  }
  // Every field of up to eight digits and points, the forms the short way takes.
  const char kChars[] = "0123456789.";
  for (int n = 0; n < 100000; ++n) {
    std::string s;
    // A fixed formula scatters the 11 characters over lengths 0 to 8. For n = 10 the length is 1
    // and the index 70 % 11 = 4, so the text is "4".
    for (int i = 0, len = n % 9; i < len; ++i) s += kChars[(n * 7 + i * 13 + n / 11) % 11];
    const double got = Val(s), general = ValText(s);
    ASSERT_EQ(std::memcmp(&got, &general, sizeof got), 0) << '"' << s << '"';
  }
}

// The in-line text forms: an overlapping MID$ statement, blanks trimmed in
// long and short runs, and a fixed field made in a text that has room.
TEST(Texts, InPlaceFormsKeepTheirResults) {
  std::string s = "ABCDEFGH";
  // Source and target overlap. Copying forward byte by byte would read A and B again after they
  // were written and give "ABABABGH", so the source must be taken as it was before the change.
  MidAssign(s, 3, std::string_view(s).substr(0, 4));
  EXPECT_EQ(s, "ABABCDGH");
  s = "ABCDEFGH";
  // The overlap the other way round, where a copy from the back would spoil the source.
  MidAssign(s, 1, std::string_view(s).substr(2));
  EXPECT_EQ(s, "CDEFGHGH");
  MidAssign(s, 0, "", 5);
  EXPECT_EQ(s, "CDEFGHGH");
  struct Trim { std::string text, want; };
  const Trim trims[] = {{"", ""},   {"        ", ""},   {"a" + std::string(17, ' '), "a"},
                        {" a b ", " a b"}, {std::string(9, ' ') + "x", std::string(9, ' ') + "x"},
                        {"abcdefgh" + std::string(8, ' ') + " ", "abcdefgh"}};
  for (const auto& t : trims) EXPECT_EQ(RTrimView(t.text), t.want) << '"' << t.text << '"';
  std::string out(80, 'z');
  FixedTo(out, "abc", 5);
  EXPECT_EQ(out, "abc  ");
  // FixedTo sets the length as well as the contents, so the text shrinks to the width asked for,
  // and a negative width empties it.
  FixedTo(out, "abcdefgh", 4);
  EXPECT_EQ(out, "abcd");
  FixedTo(out, "", 3);
  EXPECT_EQ(out, "   ");
  FixedTo(out, "x", -2);
  EXPECT_EQ(out, "");
  EXPECT_EQ(Fixed("ab", 4), "ab  ");
  EXPECT_EQ(RightView("abc", 2), "bc");
}

// INSTR of one character and of longer texts, at every start, against the
// plain search of the standard library.
TEST(Texts, InstrFindsWhatTheStandardSearchFinds) {
  std::mt19937 rng(11);
  for (int n = 0; n < 50000; ++n) {
    std::string s, f;
    // Four characters and search texts of at most three make matches and near misses frequent.
    for (int i = 0, len = static_cast<int>(rng() % 14); i < len; ++i) s += "ab,:"[rng() % 4];
    for (int i = 0, len = static_cast<int>(rng() % 4); i < len; ++i) f += "ab,:"[rng() % 4];
    // Runs from -2 to 15, while the text has at most 13 characters, so starts before and past it
    // both occur.
    const int start = static_cast<int>(rng() % 18) - 2;
    const size_t from = static_cast<size_t>(std::max(start, 1) - 1);
    int want = 0;
    // The standard search finds an empty text at the very end too, where INSTR gives 0, so that
    // case is kept from it.
    if (from <= s.size() && !(f.empty() && from == s.size())) {
      const size_t at = std::string_view(s).find(f, from);
      want = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    }
    ASSERT_EQ(Instr(start, s, f), want) << start << " \"" << s << "\" \"" << f << '"';
  }
}

}  // namespace
