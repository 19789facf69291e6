// Sort by time: the stations and status texts in the order they were
// really heard, with every per-row record and kept row number moving along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sortbytime.h"
#include "engine/program.h"
#include "engine/statusline.h"
#include "tests/console_dispatch/rig.h"
#include "tests/console_tools/rig.h"

namespace {

using toolstest::ToolsRig;

// Local 2026-03-01 00:30 in a zone six hours west of UTC: 06:30 UTC.
ToolsRig& AtMonthStart(ToolsRig& r) {
  r.e().TimeZone = -6;
  qxto::ClockTick(*r.prog);
  return r;
}

TEST(SortByTime, EveryStampFormIsTheTimeItStandsFor) {
  ToolsRig r;
  AtMonthStart(r);
  ASSERT_EQ(r.e().UtcStamp, "010630z");
  const double now = qxto::StampMinutes(*r.prog, "010630z");
  struct Row {
    const char* stamp;
    double minutesBefore;
  };
  const std::vector<Row> rows = {
      {"010100z", 330},                // this morning, UTC
      {"281200z", 18.5 * 60},          // a day after today: last month
      {"021200z", 26 * 1440 + 1110},   // the 2nd: February's
      {"311200z", 28 * 1440 + 1110},   // February has no 31st: January's
      {"282300/", 90},                 // local time, six hours behind UTC
      {"010015/", 15},                 //
      {"062000h", 10},                 // no day: the latest such time not after now
      {"070000h", 23.5 * 60},          // later than now today: yesterday's
      {"010630Z", 0},
  };
  for (const auto& row : rows)
    EXPECT_DOUBLE_EQ(now - qxto::StampMinutes(*r.prog, row.stamp), row.minutesBefore) << row.stamp;
  for (const char* junk : {"xx1200z", "011200?", "321200z", "012500z", "", "0112"})
    EXPECT_LT(qxto::StampMinutes(*r.prog, junk), qxto::StampMinutes(*r.prog, "311200z")) << junk << " sorts first";
}

TEST(SortByTime, TheYearTurnsBackInJanuary) {
  ToolsRig r("2027-01-01 00:30:00");
  qxto::ClockTick(*r.prog);
  const double now = qxto::StampMinutes(*r.prog, r.e().UtcStamp);
  EXPECT_DOUBLE_EQ(now - qxto::StampMinutes(*r.prog, "311200z"), 12.5 * 60) << "New Year's Eve";
}

// Stations heard across the month end, put in in an order that the text of
// their stamps would keep wrong, each with its records and a kept number.
TEST(SortByTime, TheTrueOrderAcrossAMonthEndWithEveryReferenceKept) {
  ToolsRig r;
  AtMonthStart(r);
  auto& e = r.e();
  const std::vector<std::pair<std::string, std::string>> heard = {
      {"W0A", "281200z"}, {"W0B", "010100z"}, {"W0C", "282300/"}, {"W0D", "062000h"},
      {"W0E", "070000h"}, {"W0F", "010015/"}, {"W0G", "311200z"}, {"W0X", "??1200z"}};
  for (const auto& [call, stamp] : heard) {
    const int row = r.AddRow(call, stamp);
    e.HeardPath[static_cast<size_t>(row)] = basic::Fixed(" " + call + ">QXT874:", 50);
    e.HeardHistory[static_cast<size_t>(row)] = basic::Fixed(call, 23);
    e.StationNextSend[static_cast<size_t>(row)] = static_cast<float>(row * 10);
    e.StationSendCount[static_cast<size_t>(row)] = static_cast<basic::Integer>(row);
  }
  auto rowOf = [&](const std::string& call) {
    for (int i = 1; i <= e.StationCount; ++i)
      if (r.Call(i) == basic::Fixed(call, 9)) return static_cast<float>(i);
    return -9.0f;
  };
  e.HookedStation = rowOf("W0A");
  e.WxWatchRow = rowOf("W0C");
  e.NmeaLine2Row = rowOf("W0D");
  e.LinkFrom = rowOf("W0B");
  e.LinkTo = rowOf("W0E");
  e.CurrentStation = rowOf("W0F");
  e.AlarmStation = rowOf("W0G");
  e.ObjectCycleRow = rowOf("W0X");
  const std::string own = e.StationLine[0];

  qxto::SortByTime(*r.prog);

  const std::vector<std::string> order = {"W0X", "W0G", "W0E", "W0A", "W0B", "W0C", "W0F", "W0D"};
  for (size_t i = 0; i < order.size(); ++i) {
    const auto row = i + 1;
    EXPECT_EQ(r.Call(static_cast<int>(row)), basic::Fixed(order[i], 9)) << "row " << row;
    EXPECT_EQ(e.HeardPath[row].substr(1, 3), order[i]) << "its heard path moved along";
    EXPECT_EQ(e.HeardHistory[row].substr(0, 3), order[i]);
    const int was = static_cast<int>(e.StationSendCount[row]);
    EXPECT_EQ(e.StationNextSend[row], static_cast<float>(was * 10)) << "the send time with the send count";
  }
  EXPECT_EQ(e.StationLine[0], own) << "the own station stays";
  EXPECT_EQ(r.Call(static_cast<int>(e.HookedStation)), basic::Fixed("W0A", 9));
  EXPECT_EQ(r.Call(static_cast<int>(e.WxWatchRow)), basic::Fixed("W0C", 9));
  EXPECT_EQ(r.Call(static_cast<int>(e.NmeaLine2Row)), basic::Fixed("W0D", 9));
  EXPECT_EQ(r.Call(static_cast<int>(e.LinkFrom)), basic::Fixed("W0B", 9));
  EXPECT_EQ(r.Call(static_cast<int>(e.LinkTo)), basic::Fixed("W0E", 9));
  EXPECT_EQ(r.Call(static_cast<int>(e.CurrentStation)), basic::Fixed("W0F", 9));
  EXPECT_EQ(r.Call(static_cast<int>(e.AlarmStation)), basic::Fixed("W0G", 9));
  EXPECT_EQ(r.Call(static_cast<int>(e.ObjectCycleRow)), basic::Fixed("W0X", 9));
  EXPECT_EQ(r.Text(r.e().TextRows - 1, 1, 12), " xmt | log |") << "the status bar drawn again over the sort's note";
}

TEST(SortByTime, StatusTextsByTheirLocalStampTheOwnLineStays) {
  ToolsRig r;
  AtMonthStart(r);
  auto& e = r.e();
  const std::vector<std::string> lines = {"W0A       010010 >after midnight", "W0B       282350 >before it",
                                          "W0C       010020 >last", "W0D       270800 >two days ago"};
  for (const auto& l : lines) e.StatusList[static_cast<size_t>(++e.StatusCount)] = basic::Fixed(l, 80);
  e.rx.StatusIndex = 3;  // W0C
  const std::string own = e.StatusList[0];
  qxto::SortByTime(*r.prog);
  std::string calls;
  for (int i = 1; i <= e.StatusCount; ++i) calls += e.StatusList[static_cast<size_t>(i)].substr(0, 3) + " ";
  EXPECT_EQ(calls, "W0D W0B W0A W0C ");
  EXPECT_EQ(e.StatusList[0], own);
  EXPECT_EQ(e.StatusList[static_cast<size_t>(e.rx.StatusIndex)].substr(0, 3), "W0C") << "the status index follows";
}

// QXTOmax orders the table by the height and gain digits of the PHG field
// for its network plots; QXTOdos has only the time order.
TEST(SortByTime, QxtomaxHeightModeOrdersByThePhgDigits) {
  for (bool large : {true, false}) {
    ToolsRig r("2026-03-01 00:30:00", large);
    AtMonthStart(r);
    r.AddRow("W0HIGH", "010600z", 39, 94.5, "#PHG5360");
    r.AddRow("W0LOW", "010500z", 39, 94.5, "#PHG5130");
    r.AddRow("W0MID", "010400z", 39, 94.5, "#PHG7220");
    r.e().HookedStation = 1;
    qxto::SortByTime(*r.prog, qxto::kSortByHeight);
    const std::string order = r.Call(1).substr(0, 5) + r.Call(2).substr(0, 5) + r.Call(3).substr(0, 5);
    if (large) {
      EXPECT_EQ(order, "W0LOWW0MIDW0HIG");
      EXPECT_EQ(r.Call(static_cast<int>(r.e().HookedStation)), basic::Fixed("W0HIGH", 9));
      EXPECT_EQ(r.Text(r.e().TextRows, 1, 42), "SORTING all DIGIS by HEIGHT...(takes time)");
    } else {
      EXPECT_EQ(order, "W0MIDW0LOWW0HIG") << "by time";
    }
  }
}

// FILE-sOrt, and the housekeeping tick's re-sort of an unattended station,
// reach the same sort with the same care for the hooked station.
TEST(SortByTime, FileSortAndTheUnattendedResort) {
  for (bool unattended : {false, true}) {
    consoletest::Rig r;
    auto& e = r.eng();
    r.pf().clock->MoveBy(86400);  // the 2nd of the month: the re-sort may run
    const int late = r.AddStation("W0LATE", 39, 94.5);
    const int old = r.AddStation("W0OLD", 39.1, 94.5);
    const int mid = r.AddStation("W0MID", 39.2, 94.5);
    e.StationLine.SetMid(static_cast<size_t>(late), 12, "011100z");
    e.StationLine.SetMid(static_cast<size_t>(old), 12, "311200z");
    e.StationLine.SetMid(static_cast<size_t>(mid), 12, "010900z");
    for (int i = 4; i <= 17; ++i) r.AddStation("W0F" + std::to_string(i), 38, 94, "/-", ' ', '@');
    for (int i = 4; i <= 17; ++i) e.StationLine.SetMid(static_cast<size_t>(i), 12, "011200z");
    e.WxWatchRow = mid;
    if (unattended) {
      e.LastKeyTime = static_cast<float>(r.pf().clock->Timer() - 10000);
      qxto::Housekeeping(*r.prog);
    } else {
      r.Press("F", {"O"});
    }
    EXPECT_EQ(r.Row(1).substr(0, 5), "W0OLD") << (unattended ? "unattended" : "FILE-sOrt");
    EXPECT_EQ(r.Row(2).substr(0, 5), "W0MID");
    EXPECT_EQ(r.Row(3).substr(0, 6), "W0LATE");
    EXPECT_EQ(r.Row(static_cast<int>(e.WxWatchRow)).substr(0, 5), "W0MID");
  }
}

}  // namespace
