/*
 * Tests the path from a raw weather record to a StationLine. RawWxKind recognises a record by its
 * leading characters and exact length and gives the start that rawuii reads from; rawuii then
 * files an 80-column record under the current station row and marks that row with the weather
 * symbol. HexValue, Word16 and PadField are the number helpers, checked with short, misplaced and
 * out-of-range input. Text positions count from 1.
 */
#include "engine/rawwx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "console/wxstation.h"
#include "engine/prompts.h"
#include "rig.h"

namespace {

using basic::Single;
using decoders_test::Rig;

TEST(NumberFields, HexAndSixteenBitWords) {
  struct Row { const char* text; int position, count; Single value; };
  // A character that is no digit or capital A to F counts as 0 but keeps its place, so "1f" is 16
  // and "G9" is 9. Missing ones do the same: "A" read as three digits is A00, 2560, and "12" read
  // from position 0 is 01.
  const Row rows[] = {{"1F", 1, 2, 31},   {"1f", 1, 2, 16},   {"x00FF", 2, 4, 255}, {"FFFF", 1, 4, 65535},
                      {"A", 1, 3, 2560},   {"", 1, 2, 0},      {"G9", 1, 2, 9},      {"12", -3, 2, 0}, {"12", 0, 2, 1}};
  for (const auto& r : rows) {
    Single v = -1;
    qxto::HexValue(r.text, r.position, r.count, v);
    EXPECT_EQ(v, r.value) << r.text;
  }
  Single w = 0;
  // Words come low byte first and are signed: 10 27 is 0x2710, 10000, and two FF bytes are -1. A
  // missing byte counts as 0.
  qxto::Word16("\xff\xff", 1, w);
  EXPECT_EQ(w, -1);
  qxto::Word16("\x10\x27", 1, w);
  EXPECT_EQ(w, 10000);
  qxto::Word16("\x10", 1, w);
  EXPECT_EQ(w, 16);
  qxto::Word16("", 5, w);
  EXPECT_EQ(w, 0);
}

TEST(NumberFields, PadFieldWritesPadNumbersTextForReceivedValues) {
  struct Row { double value; int width; const char* text; };
  const double nan = std::nan("");
  // Halves round to even, the sign takes a column, and too long a number keeps its last digits, so
  // 999.6 becomes 1000 and then "000". Values are held between -32767 and 32000, NaN reads as 0,
  // and the width stops at 7.
  const Row rows[] = {{7, 3, "007"},          {-5, 3, "-05"},       {2.5, 3, "002"},       {3.5, 3, "004"},
                      {-0.3, 3, "-00"},       {999.6, 3, "000"},    {1234, 6, "001234"},   {12, 9, "0000012"},
                      {1e9, 5, "32000"},      {-1e9, 6, "-32767"},  {nan, 3, "000"},       {5, 0, ""},
                      {5, -2, ""},            {-7, 1, "-"}};
  for (const auto& r : rows) EXPECT_EQ(qxto::PadField(r.value, r.width), r.text) << r.value << " " << r.width;
  // Every value in range reads as PadNumber reads it.
  for (double x = -33000; x <= 33000; x += 0.75) {
    for (int width = 0; width <= 8; ++width) {
      // PadNumber gets the value already limited, while PadField has to limit it itself; the loop
      // starts and ends outside the range to show that. Steps of 0.75 are exact in binary and pass
      // through the halves, where rounding could differ.
      Single v = static_cast<Single>(std::min(32000.0, std::max(-32767.0, x)));
      ASSERT_EQ(qxto::PadField(x, width), qxto::PadNumber(v, width)) << x << " " << width;
    }
  }
}

TEST(RawWeather, KindByLengthAndLeadingCharacters) {
  const std::string h = "W1XYZ>QXT874:";
  const int he = static_cast<int>(h.size());
  struct Row { std::string info; int kind, startOffset; };
  // The accepted lengths are 42, 46 and 50 for "!!", 49, 53 and 57 for "$ULT", and exactly 14 for
  // "#" and "*". One character more or less makes the line ordinary text.
  const Row rows[] = {
      {"!!" + std::string(40, '0'), 42, 0},  {"!!" + std::string(44, '0'), 42, 0},
      {"!!" + std::string(48, '0'), 42, 0},  {"!!" + std::string(42, '0'), 0, 0},  // 44: a status text
      {"!x" + std::string(40, '0'), 0, 0},   {"$ULT" + std::string(45, '0'), 49, 3},
      {"$ULT" + std::string(49, '0'), 49, 3}, {"$ULT" + std::string(53, '0'), 49, 3},
      {"$ULT" + std::string(46, '0'), 0, 0}, {"#50C4E00000012", 14, 0},
      {"*50C4E00000012", 14, 0},             {"#50C4E000000123", 0, 0},
      {"", 0, 0},
  };
  for (const auto& r : rows) {
    int start = -1;
    EXPECT_EQ(qxto::RawWxKind(h + r.info, he, start), r.kind) << r.info;
    // The start has a meaning only for a recognised record.
    if (r.kind) {
      EXPECT_EQ(start, he + r.startOffset) << r.info;
    }
  }
}

TEST(RawWeather, RecordBecomesAWeatherStationLine) {
  Rig rig;
  auto& e = rig.prog->eng;
  const std::string line = "W1ABC>QXT874:#50C4E00000012";
  const int he = 13;
  e.CurrentStation = 1;
  // Index 9 is column 10, the row's flag. The T is set so that the last check can tell whether
  // filing the record overwrote it.
  e.StationLine[1][9] = 'T';
  std::string expectedWx;
  // The expected weather text comes from the parser itself, so this test covers only how rawuii
  // files it, not the wording.
  qxto::ParseWxRecord(*rig, -1, basic::Mid(line, he), expectedWx, 0, 14);
  std::string record;
  Single still = 1;
  qxto::rawuii(*rig, "W1ABC    ", line, 14, he, record, still);
  EXPECT_EQ(still, 0);
  EXPECT_TRUE(basic::IsSet(e.StationReady));
  EXPECT_EQ(e.LastDecision, "WX:");
  EXPECT_EQ(e.CurrentRoutine, "rawuii");
  ASSERT_EQ(record.size(), 80u);
  EXPECT_EQ(basic::Mid(record, 1, 11), "W1ABC    %@");
  EXPECT_EQ(basic::Mid(record, 12, 7), rig.prog->eng.UtcStamp);
  EXPECT_EQ(basic::Mid(record, 19, 18), "4000.00N\\07500.00W");  // position and table stay
  // Column 37 is the symbol, so the weather text must begin with "_"; it is put in front when the
  // parser gives none. The text then fills columns 37 to 80.
  if (basic::Left(expectedWx, 1) != "_") expectedWx = "_" + expectedWx;
  EXPECT_EQ(basic::Mid(record, 37), basic::Fixed(expectedWx, 44));
  // The stored row gets the weather symbol; its flag is left alone.
  EXPECT_EQ(basic::Mid(e.StationLine[1], 37, 1), "_");
  EXPECT_EQ(basic::Mid(e.StationLine[1], 10, 1), "T");
}

TEST(RawWeather, OwnStationDataOnTheTncPort) {
  Rig rig;
  auto& e = rig.prog->eng;
  e.CurrentStation = 0;
  // The line as the TNC port gives it, with the placeholder the receive
  // path puts before it: 10 fields, a 3.2 km/h gust, 72.5 F, 10129 tenths of
  // a millibar.
  const std::string line = " !!" + std::string("0020") + "0040" + "02D5" + "0012" + "2791" + std::string(20, '0');
  std::string record = e.StationLine[0];
  Single still = 1;
  qxto::rawuii(*rig, "OWN      ", line, 42, 1, record, still);
  // The record comes out under the call of the own line, not under the sender name passed in.
  EXPECT_EQ(basic::Left(record, 11), "N0CALL   %@");
  // 0020 is 32, or 3.2 km/h, about 2 mph; 0040 is 64 of 256 steps, so 90 degrees; 02D5 is 725, and
  // 72.5 is written 072; 0012 is 18; 2791 is 10129.
  EXPECT_EQ(basic::Mid(record, 37), basic::Fixed("_090/...g002t072#0018p......h00b10129dU2kr", 44));
  EXPECT_EQ(basic::Mid(e.StationLine[0], 37, 1), "_");

  // A record of another length is no weather: the own line stays as it was.
  const std::string before = e.StationLine[0];
  record = "untouched";
  e.StationReady = 0;
  qxto::rawuii(*rig, "OWN      ", " !!" + std::string(41, '0'), 42, 1, record, still);
  EXPECT_EQ(record, "untouched");
  EXPECT_FALSE(basic::IsSet(e.StationReady));
  EXPECT_EQ(e.StationLine[0], before);
}

TEST(RawWeather, NoRowMeansNothingFiled) {
  Rig rig;
  auto& e = rig.prog->eng;
  for (Single row : {-1.0f, 500.0f}) {
    e.CurrentStation = row;
    e.StationReady = 0;
    std::string record = "untouched";
    Single still = 1;
    qxto::rawuii(*rig, "NEW1     ", "NEW1>QXT874:#50C4E00000012", 14, 10, record, still);
    EXPECT_EQ(still, 0);
    const int now = static_cast<int>(e.CurrentStation);
    // Either outcome is accepted: a row was found for the new sender and the record is filed
    // there, or there is still no row and nothing may be written.
    if (now >= 0 && now < static_cast<int>(e.StationLine.size())) {
      EXPECT_EQ(basic::Left(record, 10), "NEW1     %");  // the row was added for the sender
    } else {
      EXPECT_EQ(record, "untouched");
      EXPECT_FALSE(basic::IsSet(e.StationReady));
    }
  }
}

}  // namespace
