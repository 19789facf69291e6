// The interval rule, the own status, beacon and objects, and the
// scheduler's midnight restart.
#include <gtest/gtest.h>

#include "engine/compressed.h"
#include "engine/scheduler.h"
#include "tests/engine_transmit/rig.h"

namespace qxto {
namespace {

using basic::Single;
using txtest::Rig;

// With growth by a factor of 2, an interval of 5000 comes to at least 2 + 1.75 * 5000 = 8752,
// above every cap in the table. The random part is therefore cut away and the result can be
// compared exactly. One hop caps at 600, more hops at MaxBeaconInterval.
TEST(RetryInterval, HopsAndCaps) {
  struct Row {
    std::string path;
    int hops;
    Single cap;  // with MaxBeaconInterval 1800
  } rows[] = {
      {" VIA WIDE2-2", 2, 1800},
      {"", 1, 600},
      {" VIA WIDE1-1", 1, 600},
      {" VIA RELAY,WIDE2-2", 4, 1800},  // the first "-" counted again on the last pass
      {" VIA WIDE3-3", 3, 1800},
      {" VIA K0ABC", 1, 600},
      {" VIA K0ABC-0", 1, 600},
  };
  Rig rig;
  Engine& e = rig.eng();
  for (const auto& r : rows) {
    EXPECT_EQ(PathHops(r.path), r.hops) << r.path;
    e.UnprotoPath = r.path;
    Single interval = 5000, due = 0;
    RetryInterval(rig.prog, interval, 2, 1, 1, due);
    EXPECT_EQ(interval, r.cap) << r.path;
    EXPECT_NEAR(due, rig.Now() + r.cap, 0.01);
  }
  e.UnprotoPath = " VIA WIDE2-2";
  // MaxBeaconInterval is itself the cap for a path of two hops, so lowering it to 900 must lower
  // the result too.
  e.MaxBeaconInterval = 900;
  Single interval = 5000, due = 0;
  RetryInterval(rig.prog, interval, 2, 1, 1, due);
  EXPECT_EQ(interval, 900);
  e.MaxBeaconInterval = 1800;
  e.UnprotoPath = "";
  // The empty path alone would count one hop and stop at 600; reaching 1800 shows that ZipLan
  // overrides the path's own count.
  e.ZipLan = -1;  // ZipLan counts three hops
  // The assignment yields the variable itself, so it is reset to 5000 and then passed by reference
  // for the result.
  RetryInterval(rig.prog, interval = 5000, 2, 1, 1, due);
  EXPECT_EQ(interval, 1800);
  RetryInterval(rig.prog, interval = 5000, 2, 1, 0, due);  // uncapped
  EXPECT_GT(interval, 5000 * 1.75);
}

// The factor varies by up to 0.25 either way and 2 s are added: from 100 with factor 2.1 the
// result lies between 2 + 185 = 187 and 2 + 235 = 237. Fifty draws sample the random part; the
// 0.01 allows for single-precision rounding.
TEST(RetryInterval, GrowsByTheFactorWithARandomPart) {
  Rig rig;
  for (int i = 0; i < 50; ++i) {
    Single interval = 100, due = 0;
    RetryInterval(rig.prog, interval, 2.1f, 1, 1, due);
    EXPECT_GE(interval, 2 + 1.85 * 100 - 0.01);
    EXPECT_LE(interval, 2 + 2.35 * 100 + 0.01);
  }
}

// The refresh leaves converse mode with Ctrl-C, sets call, beacon text and UNPROTO path as
// commands, and returns with "conv" before the status line. That order matters: a status sent
// before "conv" would be taken as a command and not go on the air.
TEST(OwnStatus, SentAfterTheTncBeaconRefresh) {
  Rig rig;
  Engine& e = rig.eng();
  e.NextStatusTime = 0;
  SendOwnStatus(rig.prog);
  const std::string& log = rig.port->log;
  const std::string want = std::string("\x03") + "MYCALL N0CALL-9\r" + "D\r" +
                           "BT !3930.00N/10500.00W-QXTO QRT @" + e.UtcStamp + "\r" +
                           "UN QXT874 VIA WIDE2-2\r" + "conv\r" + ">251200zQXTO test status\r";
  // An empty line goes before MYCALL only when the break-in got no answer.
  std::string got = log;
  if (got.compare(1, 1, "\r") == 0) got.erase(1, 1);
  EXPECT_EQ(got, want);
  EXPECT_EQ(rig.port->Tnc().Setting("BTEXT"), "!3930.00N/10500.00W-QXTO QRT @" + e.UtcStamp);
  // Only converse lines count as sent, so the commands of the refresh add nothing here.
  ASSERT_EQ(rig.Sent().size(), 1u);
  EXPECT_EQ(rig.Sent()[0], "N0CALL-9>QXT874,WIDE2-2:>251200zQXTO test status");
  EXPECT_EQ(rig.hp.pf->screen.TextAt(1, 61, 19), "Sending to TNC     ");
  EXPECT_GT(e.StatusInterval, 300 * 1.85);
  EXPECT_NEAR(e.NextStatusTime, rig.Now() + e.StatusInterval, 0.01);

  // Not due: nothing.
  rig.port->log.clear();
  SendOwnStatus(rig.prog);
  EXPECT_EQ(rig.port->log, "");
}

TEST(OwnStatus, ASilentTncIsReportedButTheStatusStillGoes) {
  Rig rig;
  rig.port->silent = true;
  rig.eng().NextStatusTime = 0;
  SendOwnStatus(rig.prog);
  // With no answer to the first Ctrl-C, another goes out followed by a carriage return, which is
  // why the log is searched and only its end compared.
  EXPECT_NE(rig.port->log.find("\x03\r"), std::string::npos);  // the second try
  const std::string tail = ">251200zQXTO test status\r";
  EXPECT_EQ(rig.port->log.substr(rig.port->log.size() - tail.size()), tail);
}

TEST(OwnStatus, NoneIsNeverSentAndForcedOrGridFormsSkipTheRefresh) {
  Rig rig;
  Engine& e = rig.eng();
  // Column 26 is where the text starts, after the stamp "251200z" in columns 19 to 25. The nine
  // characters cover "QXTO test" and leave " status" behind, so a text that merely begins with
  // "none" is enough to hold the status back.
  e.StatusList.SetMid(0, 26, "none     ");
  e.NextStatusTime = 0;
  SendOwnStatus(rig.prog);
  EXPECT_EQ(rig.port->log, "");
  EXPECT_GT(e.StatusInterval, 300);  // the interval still grows

  e.StatusList.SetMid(0, 26, "QXTO test");
  // The call before moved the due time ahead, so only the X key can make this status go out.
  rig.prog.con.LastKey = "X";
  SendOwnStatus(rig.prog);
  EXPECT_EQ(rig.port->log, ">251200zQXTO test status\r");

  rig.port->log.clear();
  e.GridFormat = -1;
  e.OwnGridSquare = "DM79mm";
  SendOwnStatus(rig.prog);
  EXPECT_EQ(rig.port->log, ">DM79mm- QXTO test status\r");
}

// Follows one station row through four sends: a first beacon, an unchanged one, a changed one and
// a forced one. NextPosTime is set to 0 before the first three to make them due; the forced one
// must go without that.
TEST(OwnBeacon, FixedStationFormAndChangeRestart) {
  Rig rig;
  Engine& e = rig.eng();
  e.NextPosTime = 0;
  SendOwnBeacon(rig.prog);
  EXPECT_EQ(rig.port->log, "=3930.00N/10500.00W-Test station\r");
  EXPECT_EQ(e.OwnGridSquare, "DM79mm");
  EXPECT_EQ(basic::Mid(e.StationLine[0], 11, 8), "@" + e.UtcStamp);
  // First beacon: a change, so 4 s grown once.
  EXPECT_GE(e.PosInterval, 2 + 1.75 * 4 - 0.01);
  EXPECT_LE(e.PosInterval, 2 + 2.25 * 4 + 0.01);

  // Unchanged: the interval just grows.
  const Single before = e.PosInterval;
  rig.port->log.clear();
  e.NextPosTime = 0;
  SendOwnBeacon(rig.prog);
  EXPECT_EQ(rig.port->log, "=3930.00N/10500.00W-Test station\r");
  EXPECT_GT(e.PosInterval, before * 1.75);

  // A new comment starts over at 4 s.
  e.StationLine.SetMid(0, 45, "Moved on ");
  e.NextPosTime = 0;
  SendOwnBeacon(rig.prog);
  // The upper bound is proof enough: the interval was already at least 9 and then grew past 15.75,
  // so 11 or less can only come from a restart.
  EXPECT_LE(e.PosInterval, 2 + 2.25 * 4 + 0.01);

  // Forced: sent, interval left alone.
  const Single kept = e.PosInterval, keptDue = e.NextPosTime;
  rig.prog.con.LastKey = "X";
  SendOwnBeacon(rig.prog);
  EXPECT_EQ(e.PosInterval, kept);
  EXPECT_EQ(e.NextPosTime, keptDue);
}

// Each row gets its own Rig, because a beacon changes the stored stamp and the interval, which
// would carry over into the next case.
TEST(OwnBeacon, ReportForms) {
  struct Row {
    Single positionFormat, gridFormat, gpsOnPort;
    std::string ext, comment;
    std::string sent;
  } rows[] = {
      {0, 0, 0, "", "Home", "=3930.00N/10500.00W-Home"},
      {0, 0, 0, "PHG5130", "Home", "=3930.00N/10500.00W-PHG5130Home"},
      {0, 99, 0, "", "Home", "[DM79mm]Home"},
      {0, -1, 0, "", "Home", ">DM79mm/- Home"},
      // Moving with a GPS: the stored form with its own type and stamp.
      {0, 0, -1, "090/045", "Trip", "@251200z3930.00N/10500.00W-090/045Trip"},
      // A speed makes it a mobile even without GPS.
      {0, 0, 0, "090/045", "Trip", "@251200z3930.00N/10500.00W-090/045Trip"},
  };
  for (const auto& r : rows) {
    Rig rig;
    Engine& e = rig.eng();
    // The forty blanks wipe out the rest of "Test station"; the expected lines show that trailing
    // blanks are not sent.
    e.StationLine.SetMid(0, 38, r.ext + r.comment + std::string(40, ' '));
    e.PositionFormat = r.positionFormat;
    e.GridFormat = r.gridFormat;
    e.GpsOnPort = r.gpsOnPort;
    e.NextPosTime = 0;
    SendOwnBeacon(rig.prog);
    EXPECT_EQ(rig.port->log, r.sent + "\r") << r.sent;
  }
  // Compressed: "=" and the 13-character body, then the comment.
  Rig rig;
  Engine& e = rig.eng();
  e.PositionFormat = -1;
  e.NextPosTime = 0;
  std::string body;
  // The expected body is encoded from the plain row before the send, and trimmed because the line
  // goes out without trailing blanks.
  EncodeCompressed(rig.prog, e.StationLine[0], body);
  SendOwnBeacon(rig.prog);
  EXPECT_EQ(rig.port->log, "=" + basic::RTrim(body) + "\r");
  EXPECT_EQ(basic::Mid(e.StationLine[0], 19, 19), "3930.00N/10500.00W-");  // the table keeps the plain form
}

// Two separate reasons for silence. The zero position still moves the due time on, so the beacon
// is not tried again on every pass.
TEST(OwnBeacon, NoPositionNoBeaconButTheIntervalGrows) {
  Rig rig;
  Engine& e = rig.eng();
  e.StationLine.SetMid(0, 19, "0000.00N/00000.00W");
  e.NextPosTime = 0;
  SendOwnBeacon(rig.prog);
  EXPECT_EQ(rig.port->log, "");
  EXPECT_GT(e.NextPosTime, rig.Now());
  e.GpsMode = 99;  // GPS mode 99: never
  // A valid position is put back so that mode 99 alone can be what stops the beacon.
  e.StationLine.SetMid(0, 19, "3930.00N/10500.00W");
  e.NextPosTime = 0;
  SendOwnBeacon(rig.prog);
  EXPECT_EQ(rig.port->log, "");
}

TEST(OwnBeacon, ManualWeatherExpiresAfterHalfAnHour) {
  Rig rig;
  Engine& e = rig.eng();
  e.StationLine.SetMid(0, 37, "_");
  rig.Advance(4000);
  // One second beyond the 1800 s limit. Expiry turns the symbol in column 37 from "_" into "/" and
  // clears the time to 0.
  e.sched.ManualWxTime = basic::Sng(rig.Now() - 1801);
  e.NextPosTime = 0;
  SendOwnBeacon(rig.prog);
  EXPECT_EQ(basic::Mid(e.StationLine[0], 37, 1), "/");
  EXPECT_EQ(e.sched.ManualWxTime, 0);
}

// Sends the object whenever it falls due until it stops; returns the
// intervals it went out with.
std::vector<int> ObjectLife(Rig& rig, int row, int limit) {
  Engine& e = rig.eng();
  std::vector<int> intervals;
  for (int i = 0; i < limit && basic::Mid(e.StationLine[static_cast<size_t>(row)], 11, 1) == "+"; ++i) {
    // Half a second past the due time, so that rounding cannot leave the object just short of it.
    // A due time of 0 gives a negative wait and the clock stays put.
    const double wait = e.StationNextSend[static_cast<size_t>(row)] - rig.Now() + 0.5;
    if (wait > 0) rig.Advance(wait);
    const size_t before = rig.Sent().size();
    SendAllObjects(rig.prog);
    EXPECT_EQ(rig.Sent().size(), before + 1);
    intervals.push_back(e.StationSendCount[static_cast<size_t>(row)]);
  }
  return intervals;
}

// Starting from 8 s, each send must lengthen the interval until it reaches 1800. That send is the
// last: the row's "+" becomes "*", which ends the loop in ObjectLife.
TEST(Objects, GrowUntilTheLongestIntervalThenStop) {
  Rig rig;
  Engine& e = rig.eng();
  const int row = rig.AddRow("FIELD1    +251200z3931.00N/10501.00W/Field day");
  e.StationSendCount[static_cast<size_t>(row)] = 8;
  e.StationNextSend[static_cast<size_t>(row)] = 0;
  const auto intervals = ObjectLife(rig, row, 30);
  ASSERT_GE(intervals.size(), 5u);
  for (size_t i = 1; i < intervals.size(); ++i) EXPECT_GT(intervals[i], intervals[i - 1]);
  EXPECT_EQ(intervals.back(), 1800);
  EXPECT_EQ(basic::Mid(e.StationLine[static_cast<size_t>(row)], 11, 1), "*");
  // The "+" exists only in the table; already the first send goes out with "*".
  EXPECT_EQ(rig.Sent()[0], "N0CALL-9>QXT874,WIDE2-2:;FIELD1   *251200z3931.00N/10501.00W/Field day");

  // One hop: the interval stops at 600 and the object goes on.
  Rig one;
  one.eng().UnprotoPath = " VIA WIDE1-1";
  const int r1 = one.AddRow("FIELD1    +251200z3931.00N/10501.00W/Field day");
  one.eng().StationSendCount[static_cast<size_t>(r1)] = 8;
  const auto capped = ObjectLife(one, r1, 12);
  // All twelve passes were used: 600 is below the 1800 that ends an object, so the row keeps its
  // "+".
  EXPECT_EQ(capped.size(), 12u);
  EXPECT_EQ(capped.back(), 600);
  EXPECT_EQ(basic::Mid(one.eng().StationLine[static_cast<size_t>(r1)], 11, 1), "+");
}

// With the uplink off nothing may be sent or queued. Once it is on, the "_" row goes out as a
// killed object while the heard "@" row adds nothing to the log.
TEST(Objects, KilledObjectsUplinkOffAndCompressedForm) {
  Rig rig;
  Engine& e = rig.eng();
  const int row = rig.AddRow("FIELD1    _251200z3931.00N/10501.00W/Gone");
  rig.AddRow("K0ABC     @251200z3931.00N/10501.00W>Heard");  // not an own object
  e.sched.UplinkOn = 0;
  SendAllObjects(rig.prog);
  EXPECT_EQ(rig.port->log, "");
  EXPECT_EQ(e.ObjectsQueued, 0);

  e.sched.UplinkOn = -1;
  e.PositionFormat = 999;
  // Copied before the send, because the compressed position belongs in the transmitted line only
  // and the row must come back unchanged, its "_" included.
  const std::string stored = e.StationLine[static_cast<size_t>(row)];
  std::string body;
  EncodeCompressed(rig.prog, stored, body);
  SendAllObjects(rig.prog);
  EXPECT_EQ(rig.port->log, ";FIELD1   _251200z" + basic::RTrim(body) + "\r");
  EXPECT_EQ(e.ObjectsQueued, -1);
  EXPECT_EQ(e.StationLine[static_cast<size_t>(row)], stored);  // the row keeps its plain position
  EXPECT_NEAR(e.ObjectsDueTime, e.StationNextSend[static_cast<size_t>(row)], 0.01);
}

// Due times are seconds of the day, so one such as 86000 would hold a report back for almost a
// whole day after the clock restarts at 0. The scheduler therefore sets each to its bare interval:
// 1200, not 1210, although it is already 10 s past midnight.
TEST(Scheduler, MidnightMakesEveryReportDueOneIntervalAfter) {
  Rig rig("2026-12-25 23:59:50");
  Engine& e = rig.eng();
  e.XmtOn = 0;
  e.MidnightSave = -1;
  e.StatusInterval = 1200;
  e.PosInterval = 90;
  const int row = rig.AddRow("FIELD1    +251200z3931.00N/10501.00W/Field day");
  e.StationSendCount[static_cast<size_t>(row)] = 240;
  e.StationNextSend[static_cast<size_t>(row)] = 86000;
  e.OutgoingInterval[1] = 64;
  e.OutgoingNextSend[1] = 86300;
  // Run once before midnight, so that the next run can see the clock has gone backwards.
  TransmitScheduler(rig.prog);
  rig.Advance(20);  // past midnight
  ASSERT_LT(rig.Now(), 60);
  TransmitScheduler(rig.prog);
  EXPECT_EQ(e.NextStatusTime, 1200);
  EXPECT_EQ(e.NextPosTime, 90);
  EXPECT_EQ(e.StationNextSend[static_cast<size_t>(row)], 240);
  EXPECT_EQ(e.OutgoingNextSend[1], 64);
  // The backup is named after the new day, 2026-12-26, since the save happens after the change of
  // date.
  EXPECT_EQ(e.FileName, "BAKS\\MN261226.BK");
  EXPECT_EQ(rig.port->log, "");
}

// The status is put 100 s ahead, which leaves the beacon and the object for the first pass, in
// that order.
TEST(Scheduler, RunsTheReportsWhenTransmittingOrForced) {
  Rig rig;
  Engine& e = rig.eng();
  rig.AddRow("FIELD1    +251200z3931.00N/10501.00W/Field day");
  e.NextStatusTime = basic::Sng(rig.Now() + 100);
  e.NextPosTime = 0;
  TransmitScheduler(rig.prog);
  ASSERT_EQ(rig.Sent().size(), 2u);
  EXPECT_EQ(rig.Sent()[0], "N0CALL-9>QXT874,WIDE2-2:=3930.00N/10500.00W-Test station");
  EXPECT_EQ(rig.Sent()[1], "N0CALL-9>QXT874,WIDE2-2:;FIELD1   *251200z3931.00N/10501.00W/Field day");

  e.XmtOn = 0;
  rig.Advance(3000);
  TransmitScheduler(rig.prog);
  EXPECT_EQ(rig.Sent().size(), 2u);  // off: nothing
  rig.prog.con.LastKey = "X";
  TransmitScheduler(rig.prog);  // XMT: everything at once
  // The two from before plus status, beacon and object. The key is then emptied, or the next pass
  // would force everything again.
  EXPECT_EQ(rig.Sent().size(), 5u);
  EXPECT_EQ(rig.prog.con.LastKey, "");
}

}  // namespace
}  // namespace qxto

namespace qxto {
namespace {

// The answers are queued beforehand, each ended by a carriage return. They are put in upper case,
// and the second one, the type, goes in column 11 ahead of the first in column 21.
TEST(ResourceReport, AskedFormGoesToTheResourceDestination) {
  txtest::Rig rig;
  Engine& e = rig.eng();
  rig.hp.pf->input.PushText("Red Cross\rShelter\r120 cots\rwater\rOPEN\r");
  SendResourceReport(rig.prog, 1);
  std::string line = basic::Fixed("N0CALL-9", 9) + ">" + basic::Space(61);
  basic::MidAssign(line, 11, "SHELTER");
  basic::MidAssign(line, 21, "RED CROSS");
  basic::MidAssign(line, 34, "120 COTS");
  basic::MidAssign(line, 44, "WATER");
  basic::MidAssign(line, 65, "OPEN");
  ASSERT_EQ(rig.Sent().size(), 1u);
  EXPECT_EQ(rig.Sent()[0], "N0CALL-9>RESORC,WIDE2-2:DX de " + basic::RTrim(line));
  EXPECT_EQ(e.DxSpotList[0], basic::Fixed(line, 70));
  EXPECT_EQ(e.AltNetTo, "");
  // The report borrows the UNPROTO destination, so both it and converse mode must be back
  // afterwards, or later beacons would go to RESORC or be read as commands.
  EXPECT_EQ(rig.port->Tnc().Setting("UNPROTO"), "QXT874 VIA WIDE2-2");  // restored
  EXPECT_TRUE(rig.port->Tnc().Converse());

  // Without asking: the report as it stands again.
  SendResourceReport(rig.prog, 0);
  ASSERT_EQ(rig.Sent().size(), 2u);
  EXPECT_EQ(rig.Sent()[1], rig.Sent()[0]);
}

}  // namespace
}  // namespace qxto

namespace qxto {
namespace {

// The status is held back, so the beacon and the object are the two lines that must still go out
// with the map page up.
TEST(Objects, OnTheMapPageTheSymbolsAreRedrawnAsTheyGo) {
  txtest::Rig rig;
  Engine& e = rig.eng();
  e.PageCode = " MP";
  rig.AddRow("FIELD1    +251200z3931.00N/10501.00W/Field day");
  e.NextPosTime = 0;
  e.NextStatusTime = basic::Sng(rig.Now() + 100);
  TransmitScheduler(rig.prog);
  EXPECT_EQ(rig.Sent().size(), 2u);
}

}  // namespace
}  // namespace qxto
