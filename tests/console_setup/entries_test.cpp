// The own status text and the latitude/longitude entry.
#include <gtest/gtest.h>

#include "console/ownentries.h"
#include "engine/scheduler.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

TEST(OwnStatus, TheTextAsTypedGoesOutNowAndIntoTheLog) {
  Rig r;
  auto& e = r.eng();
  // The count is taken before the entry, so the test asks for exactly one new log line whatever
  // the rig has logged already.
  const auto logged = e.LogCount;
  r.pf().input.PushText("Net at 8pm on 146.52\r");
  qxto::EditOwnStatus(*r.prog);
  const std::string& s = e.StatusList[0];
  // The line is padded to 80 characters: call and local stamp fill 0-16, the > and UTC stamp
  // 17-24, and the text starts at 25.
  ASSERT_EQ(s.size(), 80u);
  EXPECT_EQ(s.substr(0, 17), "N0CALL-9  " + e.LocalStampField);
  EXPECT_EQ(s.substr(17, 8), ">" + e.UtcStamp);
  EXPECT_EQ(basic::RTrim(s.substr(25)), "Net at 8pm on 146.52") << "case kept";
  EXPECT_EQ(e.StatusInterval, 8);
  // The next status time is set to the present, which is why one second on the clock is enough for
  // SendOwnStatus to transmit below.
  EXPECT_NEAR(e.NextStatusTime, r.pf().clock->Timer(), 0.5);
  EXPECT_EQ(e.rx.StatusIndex, 0);
  EXPECT_EQ(e.LogCount, logged + 1);
  EXPECT_NE(r.screen().TextRow(static_cast<int>(e.TextRows) - 1).find("Net at 8pm"), std::string::npos)
      << "the new line in the bottom field";
  // Sent by the scheduler on its next run.
  r.Sent();
  r.hp.Clock().Advance(1);
  qxto::SendOwnStatus(*r.prog);
  EXPECT_NE(r.Sent().find(":>" + e.UtcStamp + "Net at 8pm on 146.52"), std::string::npos);
}

TEST(OwnStatus, NothingTypedNoneOrTheMapLockedChangesNothing) {
  for (const char* typed : {"\r", "n\r"}) {
    Rig r;
    const std::string before = r.eng().StatusList[0];
    r.pf().input.PushText(typed);
    qxto::EditOwnStatus(*r.prog);
    EXPECT_EQ(r.eng().StatusList[0], before) << typed;
  }
  Rig r;
  // With the map locked even a real text must leave the stored status as it was.
  r.eng().MapLock = -1;
  const std::string before = r.eng().StatusList[0];
  r.pf().input.PushText("locked\r");
  qxto::EditOwnStatus(*r.prog);
  EXPECT_EQ(r.eng().StatusList[0], before);
}

TEST(LatLon, ACursorPositionLosesTheDigitsTheRangeCannotPlace) {
  struct Row {
    float range;
    const char* shown;
  } rows[] = {
      {2, "3859.12N/07629.47W"},   {4, "3859.1 N/07629.4 W"},  {16, "3859.1 N/07629.4 W"},
      {64, "3859.  N/07629.  W"},  {256, "385 .  N/0762 .  W"}, {2048, "38  .  N/076  .  W"},
  };
  // Lost digits become spaces, so the position keeps its 18 characters. Range 4 already drops the
  // hundredths, 64 the tenths, 256 the last minute digit and 2048 all the minutes.
  for (const Row& row : rows) {
    std::string p = "3859.12N/07629.47W";
    qxto::BlankForRange(p, row.range);
    EXPECT_EQ(p, row.shown) << row.range;
  }
  // Through the entry: Enter keeps what is offered.
  Rig r;
  // Blanking comes before the questions, so the two Enters accept 3859.  N and 07629.  W rather
  // than the full digits.
  r.eng().MapRange = 64;
  std::string p = "3859.12N/07629.47W";
  r.pf().input.PushText("\r\r");
  qxto::EditLatLon(*r.prog, p);
  EXPECT_EQ(p, "3859.  N/07629.  W");
}

TEST(LatLon, AStoredPositionKeepsEveryDigit) {
  Rig r;
  r.eng().MapRange = 2048;
  std::string p = "3859.12N/07629.47W";
  r.pf().input.PushText("\r\r");
  // The false turns blanking off; at range 2048 the same position would otherwise come back as 38
  // .  N/076  .  W.
  qxto::EditLatLon(*r.prog, p, false);
  EXPECT_EQ(p, "3859.12N/07629.47W");
}

TEST(LatLon, AnswersWriteOverTheBlankTemplate) {
  struct Row {
    const char* lat;
    const char* lon;
    const char* result;
  } rows[] = {
      {"3901.50N\r", "09430.25W\r", "3901.50N/09430.25W"},
      {"3901\r", "\r", "3901.  N/07629.47W"},  // a short answer leaves blank minutes
      {"\r", "09430\r", "3859.12N/09430.  W"},
      {"3901.50s\r", "01210.00e\r", "3901.50S/01210.00E"},
  };
  for (const Row& row : rows) {
    Rig r;
    // Range 1 blanks nothing, so the spaces in a result come from a short answer: 3901 replaces
    // the degrees and minutes, the decimals stay blank and the N is supplied.
    r.eng().MapRange = 1;
    std::string p = "3859.12N/07629.47W";
    r.pf().input.PushText(std::string(row.lat) + row.lon);
    qxto::EditLatLon(*r.prog, p);
    EXPECT_EQ(p, row.result) << row.lat << row.lon;
  }
}

TEST(LatLon, ABadFormatIsAskedAgain) {
  Rig r;
  r.eng().MapRange = 1;
  std::string p = "3859.12N/07629.47W";
  // Longitude without its hemisphere; then one of 200 degrees; then a
  // latitude without N or S; then a good one.
  r.pf().input.PushText("\r07629.47X\r" "\r20000.00W\r" "3859.12X\r07629.47W\r" "3859.12N\r07629.47W\r");
  // The format is checked once both halves are in: the bad latitude in the third pair is still
  // followed by its longitude, and then both are asked again. Checked at once, that longitude
  // would be read as a latitude and ring a fourth bell.
  r.pf().speaker->ClearLog();
  qxto::EditLatLon(*r.prog, p);
  EXPECT_EQ(p, "3859.12N/07629.47W");
  int bells = 0;
  for (const auto& t : *r.pf().speaker->Log()) bells += t.frequency == pc::kBeepHz;
  EXPECT_EQ(bells, 3) << "one bell for each bad answer";
  // No key left over means that all four pairs were read, and that asking stopped at the first
  // good one.
  EXPECT_FALSE(r.pf().input.KeyWaiting());
}

}  // namespace
}  // namespace consoletest
