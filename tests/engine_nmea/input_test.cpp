// NMEA sentences into StationLines: the own receiver's, and other
// stations' inside their packets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rig.h"

namespace {

using basic::Fixed;
using nmeatest::Rig;
using nmeatest::Sentence;

const std::string kOwn = "N0OWN     ";

// One sentence from the own receiver at the start of a read: the record it
// builds, and whether that is applied at once (RMC) or waits for a VTG.
TEST(NmeaInput, OwnReceiverSentencesBecomeTheOwnRecord) {
  struct Row {
    std::string sentence;
    std::string record;  // "" when no position is taken
    bool ready;          // StationReady: applied at once
  };
  const Row rows[] = {
      // The textbook GGA: position, fix quality 1, 545.4 m.
      {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
       kOwn + "@251235z4807.03N/01131.00E>GGA/NUL/QXTO*/good GGA/A=001789 ", false},
      // 100.7 m are 330 feet; a fix of quality 2 is a "last" fix.
      {Sentence("GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,100.7,M,46.9,M,,"),
       kOwn + "@251235z4807.03N/01131.00E>GGA/NUL/QXTO*/Last gps fix/A=000330 ", false},
      // Heights in feet stay feet; none at all gives none.
      {Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,330,F,,,,"),
       kOwn + "@251235z4807.03N/01131.00E>GGA/NUL/QXTO*/good GGA/A=000330 ", false},
      {Sentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,,,,,"),
       kOwn + "@251235z4807.03N/01131.00E>GGA/NUL/QXTO*/good GGA", false},
      // A sentence that ends soon after the position: the old receiver note.
      {Sentence("GPGGA,123519,4807.038,N,01131.000,E,1"),
       kOwn + "@251235z4807.03N/01131.00E>GGA/NUL/QXTO*/PACCOMM  3.1", false},
      // A receiver that does not zero-pad: 9:35 UTC, 8 N, 94 W.
      {Sentence("GPGGA,93519,807.038,N,9436.5,W,1,8,.9,2.1,M,,,,"),
       kOwn + "@250935z0807.03N/09436.50W>GGA/NUL/QXTO*/good GGA/A=000006 ", false},
      // No position, or no time: no fix; the time of receipt.
      {Sentence("GPGGA,123519,,,,,0,00,,,,,,,"), "", false},
      {Sentence("GPGGA,,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,,,"),
       kOwn + "@251200z4807.03N/01131.00E>GGA/NUL/QXTO*/good GGA/A=001789 ", false},
      {Sentence("GPGGA,123519,4807.038,X,01131.000,E,1,08,0.9,545.4,M,,,,"), "", false},
      {Sentence("GPGGA,123519,9107.038,N,01131.000,E,1,08,0.9,545.4,M,,,,"), "", false},
      {Sentence("GPGGA,123519,4867.038,N,01131.000,E,1,08,0.9,545.4,M,,,,"), "", false},
      // RMC: complete at once, course and speed as three digits.
      {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
       kOwn + "@251235z4807.03N/01131.00E>084/022/QXTO*/good RMC", true},
      {Sentence("GPRMC,123519,V,4807.038,N,01131.000,E,22.5,84.6,230394,,"),
       kOwn + "@251235z4807.03N/01131.00E>085/023/QXTO*/old RMC", true},
      // Standing still, no course: the position all the same.
      {Sentence("GPRMC,123519,A,4807.038,N,01131.000,E,0.0,,230394,,"),
       kOwn + "@251235z4807.03N/01131.00E>NUL/NUL/QXTO*/good RMC", true},
      {Sentence("GPRMC,123519,A,,,,,,,230394,,"), "", true},
      // GLL keeps the time of receipt; "LC" is a Loran receiver.
      {"$GPGLL,4916.45,N,12311.12,W,225444,A,*1D", kOwn + "@251200z4916.45N/12311.12W>GLL/NUL/QXTO*/Last GLL",
       false},
      {Sentence("LCGLL,4916.45,N,12311.12,W,225444,A,"),
       kOwn + "@251200z4916.45N/12311.12W>GLL/NUL/QXTO*/Last LOR fix", false},
  };
  for (const auto& r : rows) {
    Rig rig;
    auto& e = rig.eng();
    rig.BeginRead();
    const std::string before = e.StationLine[0];
    const std::string record = rig.Own(r.sentence);
    if (r.record.empty()) {
      EXPECT_EQ(e.LastFixTime, 0) << r.sentence;
      EXPECT_EQ(e.StationLine[0], before) << r.sentence;
      continue;
    }
    EXPECT_EQ(record, Fixed(r.record, 80)) << r.sentence;
    if (r.ready) {
      EXPECT_EQ(basic::Mid(e.StationLine[0], 11), basic::Mid(Fixed(r.record, 80), 11)) << r.sentence;
      EXPECT_EQ(e.LastFixTime, 0) << r.sentence;
    } else {
      EXPECT_EQ(e.OwnFixRecord, Fixed(r.record, 80)) << r.sentence;
      EXPECT_EQ(e.NmeaLine2Row, 0) << r.sentence;
      EXPECT_NE(e.LastFixTime, 0) << r.sentence;
      EXPECT_EQ(e.StationLine[0], before) << r.sentence;  // until the VTG or 2.3 s
    }
    EXPECT_NE(e.LastGoodFixTime, 0) << r.sentence;
  }
}

TEST(NmeaInput, VtgCompletesTheWaitingFixWithin2Seconds) {
  struct Row {
    std::string vtg;
    double after;            // seconds after the GGA
    std::string courseSpeed;  // columns 38-44 of the waiting record
  };
  const Row rows[] = {
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", 1, "055/006"},
      // Only the course and speed fields need be there.
      {Sentence("GPVTG,84.4,T,,M,12.2,N,,K"), 1, "084/012"},
      {Sentence("GPVTG,,T,,M,005.5,N,010.2,K"), 1, "VTG/ERR"},
      {Sentence("GPVTG,054.7,T,034.4,M,,N,,K"), 1, "VTG/ERR"},
      // Too late: the record keeps what the GGA gave.
      {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", 3, "GGA/NUL"},
  };
  for (const auto& r : rows) {
    Rig rig;
    auto& e = rig.eng();
    rig.BeginRead();
    rig.Own(Sentence("GPGGA,123519,3854.100,N,09436.200,W,1,08,0.9,300.0,M,,,,"));
    rig.Advance(r.after);
    rig.Own(r.vtg);
    EXPECT_EQ(basic::Mid(e.OwnFixRecord, 38, 7), r.courseSpeed) << r.vtg;
    EXPECT_EQ(e.FixComplete, -1) << r.vtg;
    EXPECT_EQ(e.OwnFixPending, r.after < 2.2 ? -1 : 0) << r.vtg;
    rig.ApplyWaitingFix();
    EXPECT_EQ(basic::Mid(e.StationLine[0], 19, 26), "3854.10N/09436.20W>" + r.courseSpeed) << r.vtg;
  }
}

TEST(NmeaInput, HeadingFollowsOnlyAMovingOwnStation) {
  struct Row {
    std::string sentence;
    double heading;
  };
  const Row rows[] = {
      {Sentence("GPRMC,123519,A,3854.100,N,09436.200,W,2.6,200.0,230394,,"), 200},
      {Sentence("GPRMC,123519,A,3854.100,N,09436.200,W,2.0,200.0,230394,,"), 0},  // 2 knots: parked
      {Sentence("HCHDM,238.6,M"), 238.6},
  };
  for (const auto& r : rows) {
    Rig rig;
    rig.prog->map.plot.VehicleHeading = 0;
    rig.BeginRead();
    rig.Own(r.sentence);
    EXPECT_NEAR(rig.prog->map.plot.VehicleHeading, r.heading, 1e-4) << r.sentence;
  }
  Rig rig;
  rig.Own(Sentence("HCHDM,238.6,M"));
  EXPECT_EQ(basic::Mid(rig.eng().StationLine[0], 38, 3), "239");
  // Parked (F6): the speed goes out as QRT.
  rig.prog->con.QrtOn = -1;
  rig.BeginRead();
  rig.Own(Sentence("GPRMC,123519,A,3854.100,N,09436.200,W,12.0,90.0,230394,,"));
  EXPECT_EQ(basic::Mid(rig.eng().StationLine[0], 38, 7), "090/QRT");
}

TEST(NmeaInput, SentenceChoiceAndOneFixPerRead) {
  const std::string gga = Sentence("GPGGA,123519,3854.100,N,09436.200,W,1,08,0.9,300.0,M,,,,");
  const std::string rmc = Sentence("GPRMC,123519,A,3854.100,N,09436.200,W,12.0,90.0,230394,,");
  {  // GGA only: the own RMC is ignored.
    Rig rig;
    rig.eng().NmeaSentence = 7;
    rig.BeginRead();
    rig.Own(rmc);
    EXPECT_EQ(rig.eng().FixComplete, 0);
    EXPECT_EQ(rig.eng().StationReady, 0);
  }
  {  // RMC only: the own GGA is ignored, the RMC used.
    Rig rig;
    rig.eng().NmeaSentence = -7;
    rig.BeginRead();
    rig.Own(gga);
    EXPECT_EQ(rig.eng().LastFixTime, 0);
    rig.Own(rmc);
    EXPECT_EQ(basic::Mid(rig.eng().StationLine[0], 38, 7), "090/012");
  }
  {  // A second GGA in the same read is ignored.
    Rig rig;
    rig.BeginRead();
    rig.Own(gga);
    const std::string first = rig.eng().OwnFixRecord;
    rig.Own(Sentence("GPGGA,123520,3855.100,N,09436.200,W,1,08,0.9,300.0,M,,,,"));
    EXPECT_EQ(rig.eng().OwnFixRecord, first);
  }
}

TEST(NmeaInput, RmcAfterAGgaKeepsItsCourseInTheWaitingRecord) {
  // GGA, RMC, VTG as a receiver sends them each second: the RMC completes
  // the read; the GGA applied after it must not take its course away.
  Rig rig;
  auto& e = rig.eng();
  rig.BeginRead();
  rig.Own(Sentence("GPGGA,123519,3854.100,N,09436.200,W,1,08,0.9,300.0,M,,,,"));
  rig.Own(Sentence("GPRMC,123519,A,3854.100,N,09436.200,W,12.0,90.0,230394,,"));
  EXPECT_EQ(e.FixComplete, -1);
  rig.ApplyWaitingFix();
  EXPECT_EQ(basic::Mid(e.StationLine[0], 19, 26), "3854.10N/09436.20W>090/012");
  EXPECT_EQ(basic::Mid(e.StationLine[0], 45, 25), "/QXTO*/good GGA/A=000984 ");
}

TEST(NmeaInput, AltitudeSentencesWriteTheStoredRow) {
  struct Row {
    std::string sentence;
    std::string altitude;  // columns 63-72 of the own row
  };
  const Row rows[] = {
      {"$PGRMZ,246,f,3*1B", "/A=000246 "},
      {Sentence("PGRMZ,100,M,3"), "/A=000328 "},  // metres
      {Sentence("PGRMZ,330.7,f,3"), "/A=000330 "},  // whole feet
      {Sentence("PKGLBALT,1234,F"), "/A=001234 "},  // GLB: fields 3 further on
      {Sentence("PGRMZ,,f,3"), "QXTO own"},          // no number: nothing
  };
  for (const auto& r : rows) {
    Rig rig;
    rig.eng().StationLine[0] = Fixed("N0OWN     @251200z3854.00N/09436.00W>" + std::string(25, ' ') + "QXTO own", 80);
    rig.Own(r.sentence);
    EXPECT_EQ(basic::RTrim(basic::Mid(rig.eng().StationLine[0], 63, 10)), basic::RTrim(r.altitude)) << r.sentence;
  }
}

TEST(NmeaInput, WaypointsBecomeRowsOfTheirName) {
  struct Row {
    std::string sentence;
    std::string call;  // "" when no row is made
  };
  const Row rows[] = {
      {"$GPWPL,4807.038,N,01131.000,E,WPTNME*5C", "WPTNME   "},
      {Sentence("GPWPL,4807.038,N,01131.000,E,LONGWAYPOINT"), "LONGWAYPO"},
      {Sentence("GPWPL,4807.038,N,01131.000,E,BASE-2"), "BASE-2   "},
      {Sentence("GPWPL,4807.038,N,01131.000,E,"), ""},
  };
  for (const auto& r : rows) {
    Rig rig;
    auto& e = rig.eng();
    rig.Own(r.sentence);
    if (r.call.empty()) {
      EXPECT_EQ(e.StationCount, 0) << r.sentence;
      continue;
    }
    ASSERT_EQ(rig.Row(basic::RTrim(r.call)), 1) << r.sentence;
    EXPECT_EQ(e.NmeaLine2Row, 1);
    const std::string symbol = r.call == "BASE-2   " ? "/U" : "//";  // SSID 2
    EXPECT_EQ(e.OwnFixRecord, Fixed(r.call + " @251200z4807.03N" + symbol.substr(0, 1) + "01131.00E" +
                                        symbol.substr(1) + "/QXTO*/good WPL",
                                    80))
        << r.sentence;
    EXPECT_EQ(e.FixComplete, -1);
  }
  // With waypoints off nothing is made.
  Rig rig;
  rig.eng().WaypointsOn = 0;
  rig.Own("$GPWPL,4807.038,N,01131.000,E,WPTNME*5C");
  EXPECT_EQ(rig.eng().StationCount, 0);
}

TEST(NmeaInput, ASentenceWithABadChecksumChangesNothing) {
  const std::string good = Sentence("GPRMC,123519,A,3854.100,N,09436.200,W,12.0,90.0,230394,,");
  std::string bad = good;
  bad[20] = '9';  // a digit of the latitude changed on the way
  for (const std::string& s : {bad, good.substr(0, good.size() - 2) + "00"}) {
    Rig rig;
    auto& e = rig.eng();
    e.TimeSyncPending = -1;
    const std::string before = e.StationLine[0];
    const double offset = rig.hp.pf->clock->Offset();
    rig.BeginRead();
    rig.Own(s);
    EXPECT_EQ(e.StationLine[0], before) << s;
    EXPECT_EQ(e.FixComplete, 0) << s;
    EXPECT_EQ(e.TimeSyncPending, -1) << s;
    EXPECT_EQ(rig.hp.pf->clock->Offset(), offset) << s;
    EXPECT_EQ(e.LastDecision, "Chk?") << s;
  }
  // Lower-case checksum digits and no checksum at all are taken.
  for (const std::string s : {"$GPGLL,4916.45,N,12311.12,W,225444,A,*1d", "$GPGLL,4916.45,N,12311.12,W,225444,A,"}) {
    Rig rig;
    rig.BeginRead();
    rig.Own(s);
    EXPECT_NE(rig.eng().LastFixTime, 0) << s;
  }
}

TEST(NmeaInput, ClockLockTakesTheMinutesAndSecondsInTheNearestHour) {
  struct Row {
    double pcTime;      // seconds of the day on the PC
    std::string utc;    // the sentence's time
    double expected;    // seconds of the day after the lock
  };
  const Row rows[] = {
      {12 * 3600 + 34 * 60, "183519", 12 * 3600 + 35 * 60 + 19},
      // Just before the hour on the PC, just after it on the GPS: forward.
      {10 * 3600 + 59 * 60 + 50, "160005", 11 * 3600 + 5},
      // Just after the hour on the PC, just before it on the GPS: back.
      {11 * 3600 + 10, "165958", 10 * 3600 + 59 * 60 + 58},
      // Across midnight.
      {23 * 3600 + 59 * 60 + 55, "050002.50", 2.5},
  };
  for (const auto& r : rows) {
    Rig rig;
    auto& e = rig.eng();
    rig.ClockTo(r.pcTime);
    e.TimeSyncPending = -1;
    const double elapsed = rig.hp.Clock().Elapsed();
    rig.BeginRead();
    rig.Own(Sentence("GPRMC," + r.utc + ",A,3854.100,N,09436.200,W,0,0,230394,,"));
    EXPECT_EQ(e.TimeSyncPending, 0) << r.utc;
    EXPECT_NEAR(rig.hp.pf->clock->Timer(), r.expected, 0.01) << r.utc;
    EXPECT_NEAR(rig.hp.Clock().Elapsed(), elapsed, 0.01) << r.utc;  // the run's time is its own
    EXPECT_NE(rig.hp.pf->screen.TextDump().find("* PC now locked to GPS mins & secs *"), std::string::npos);
  }
  // Without the lock armed the clock stays.
  Rig rig;
  const double before = rig.hp.pf->clock->Timer();
  rig.Own(Sentence("GPRMC,183519,A,3854.100,N,09436.200,W,0,0,230394,,"));
  EXPECT_NEAR(rig.hp.pf->clock->Timer(), before, 0.01);
}

// Other stations' sentences inside their packets.
TEST(NmeaInput, RemoteReportFormsIntoStationLines) {
  const std::string rmc = Sentence("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
  struct Row {
    std::string line;
    std::string call;
    std::string record;  // columns 1-52 of the stored row
  };
  const Row rows[] = {
      {"K1ABC-9>QXT874:" + rmc, "K1ABC-9", "K1ABC-9   /251235z4807.03N/01131.00E>084/022/NMEA*/good RMC"},
      {"K1ABC>QXT874:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00E/084/022/NMEA*/good RMC"},
      // A digit first and no SSID is SSID 0, not "4".
      {"4X1ABC>QXT874:" + rmc, "4X1ABC", "4X1ABC    /251235z4807.03N/01131.00E/084/022/NMEA*/good RMC"},
      // Symbols from GPSxyz destinations.
      {"K1ABC>GPSC43:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00EK084/022/NMEA*/good RMC"},
      {"K1ABC>GPSLA:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00Ea084/022/NMEA*/good RMC"},
      {"K1ABC>GPSPA5:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N501131.00EA084/022/NMEA*/good RMC"},
      {"K1ABC>GPSOB:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N\\01131.00E!084/022/NMEA*/good RMC"},
      {"K1ABC>SYMHS:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00E[084/022/NMEA*/good RMC"},
      // A code outside the printable symbols, or no table, gives "//".
      {"K1ABC>GPSC99:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00E/084/022/NMEA*/good RMC"},
      {"K1ABC>GPSOA:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00E/084/022/NMEA*/good RMC"},
      {"K1ABC>GPSPAa:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00E/084/022/NMEA*/good RMC"},
      {"K1ABC>GPSJz:" + rmc, "K1ABC", "K1ABC     /251235z4807.03N/01131.00E/084/022/NMEA*/good RMC"},
  };
  for (const auto& r : rows) {
    Rig rig;
    rig.Receive(r.line);
    const int row = rig.Row(r.call);
    ASSERT_GT(row, 0) << r.line;
    EXPECT_EQ(basic::Left(rig.Line(row), static_cast<int>(r.record.size())), r.record) << r.line;
  }
}

TEST(NmeaInput, RemoteGgaWaitsForItsVtgLine) {
  // A tracker's packet holds GGA and VTG on two lines: the TNC shows the
  // second line alone.
  Rig rig;
  auto& e = rig.eng();
  rig.Hear("K1ABC-9>QXT874:" + Sentence("GPGGA,123519,3854.100,N,09436.200,W,1,08,0.9,300.0,M,,,,"));
  ASSERT_EQ(e.NmeaLine2Row, rig.Row("K1ABC-9"));
  EXPECT_EQ(e.OwnFixRecord,
            Fixed("K1ABC-9   /251235z3854.10N/09436.20W>GGA/NUL/NMEA*/good GGA/A=000984 ", 80));
  EXPECT_EQ(rig.Hear(Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")), "LN2:");
  EXPECT_EQ(basic::Mid(e.OwnFixRecord, 38, 7), "055/006");
  EXPECT_EQ(e.OwnFixPending, -1);
  // Other stations' speeds do not turn the own heading.
  EXPECT_EQ(rig.prog->map.plot.VehicleHeading, 0);
  // A second station's GGA in the next packet is a fix of its own; the
  // first one is handed on to be applied first.
  rig.Hear("K2DEF>QXT874:" + Sentence("GPGGA,123520,3855.100,N,09437.200,W,1,08,0.9,300.0,M,,,,"));
  EXPECT_EQ(e.PendingRow, rig.Row("K1ABC-9"));
  EXPECT_EQ(e.NmeaLine2Row, rig.Row("K2DEF"));
}

TEST(NmeaInput, OtherStationsNeverSetTheOwnClockHeadingOrRow) {
  Rig rig;
  auto& e = rig.eng();
  e.TimeSyncPending = -1;
  const double before = rig.hp.pf->clock->Timer();
  const std::string own = e.StationLine[0];
  rig.Receive("K1ABC>QXT874:" + Sentence("GPRMC,183519,A,3854.100,N,09436.200,W,12,90,230394,,"));
  rig.Receive("K1ABC>QXT874:" + Sentence("HCHDM,238.6,M"));
  EXPECT_EQ(e.TimeSyncPending, -1);
  EXPECT_NEAR(rig.hp.pf->clock->Timer(), before, 0.5);
  EXPECT_EQ(e.StationLine[0], own);
  EXPECT_EQ(rig.prog->map.plot.VehicleHeading, 0);
  EXPECT_EQ(e.LastGoodFixTime, 0);  // the own receiver's read is not put off
}

TEST(NmeaInput, TheLogTakesEachSentenceOnce) {
  Rig rig;
  auto& e = rig.eng();
  rig.hp.WriteProgramFile("LOGS/.keep", "");
  ASSERT_TRUE(rig.hp.pf->dos->Open(4, "LOGS\\NMEA1200.25", pc::FileMode::Output));
  e.NmeaLogOpen = -1;
  rig.BeginRead();
  rig.Own(Sentence("GPGSV,3,1,11"));  // neither a fix nor complete: not logged
  rig.Own(Sentence("GPGGA,123519,3854.100,N,09436.200,W,1,08,0.9,300.0,M,,,,"));
  rig.Own(Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"));
  rig.hp.pf->dos->Close(4);
  const std::string log = testsupport::ReadHostFile(rig.hp.ProgramPath("LOGS/NMEA1200.25"));
  EXPECT_EQ(log, "N0OWN    " + Sentence("GPGGA,123519,3854.100,N,09436.200,W,1,08,0.9,300.0,M,,,,") + "\r\n" +
                     "N0OWN    " + Sentence("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K") + "\r\n");
}

TEST(NmeaInput, FieldReaders) {
  Rig rig;
  const std::string s = "$GPXXX,a,,b";
  int pos = 7;
  basic::Single error = 0;
  qxto::NmeaNextComma(*rig.prog, s, pos, error);
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(error, 0);
  qxto::NmeaNextComma(*rig.prog, s, pos, error);
  EXPECT_EQ(pos, 10);
  EXPECT_EQ(error, -1);  // an empty field
  error = 0;
  qxto::NmeaNextComma(*rig.prog, s, pos, error);
  EXPECT_EQ(pos, 11);
  EXPECT_EQ(error, 0);
  qxto::NmeaNextComma(*rig.prog, s, pos, error);
  EXPECT_EQ(error, -1);  // no comma follows
  // Beyond column 138.
  const std::string longLine = "$GPXXX" + std::string(140, ',');
  pos = 137;
  error = 0;
  qxto::NmeaNextComma(*rig.prog, longLine, pos, error);
  qxto::NmeaNextComma(*rig.prog, longLine, pos, error);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(rig.eng().LastDecision, "NoComma?");

  // A bad own position is shown in the top status field.
  std::string text;
  pos = 7;
  error = 0;
  rig.eng().CurrentStation = 0;
  qxto::NmeaLatLong(*rig.prog, "$GPGLL,4916.45,Q,12311.12,W", pos, text, error);
  EXPECT_EQ(error, -1);
  EXPECT_NE(rig.hp.pf->screen.TextDump().find("BAD NMEA L/L: 4916.45Q/12311.12W"), std::string::npos);
}

}  // namespace
