// Stations handed to a GPS receiver on the device port: waypoints and the
// fix of a followed station.
#include <gtest/gtest.h>

#include <string>

#include "rig.h"

namespace {

using basic::Fixed;
using nmeatest::Rig;
using nmeatest::Sentence;

TEST(NmeaOutput, SentenceOutFramesTheBodyWithItsChecksum) {
  Rig rig;
  // The checksum covers exactly the body: "G" to the last "K".
  EXPECT_EQ(qxto::NmeaSentenceOut(*rig.prog, "GPVTG,,T,,M,,N,,K", 0), Sentence("GPVTG,,T,,M,,N,,K") + "\r\n");
  EXPECT_EQ(qxto::NmeaSentenceOut(*rig.prog, "GPWPL,4807.038,N,01131.000,E,WPTNME", 0),
            "$GPWPL,4807.038,N,01131.000,E,WPTNME*5C\r\n");
  EXPECT_EQ(qxto::NmeaChecksum(""), "00");
  // File 0 writes nothing; an open file gets the sentence with nothing added.
  rxtest::MemPort& gps = rig.DevicePort();
  qxto::NmeaSentenceOut(*rig.prog, "GPVTG,,T,,M,,N,,K", 0);
  EXPECT_EQ(gps.written, "");
  qxto::NmeaSentenceOut(*rig.prog, "GPVTG,,T,,M,,N,,K", 2);
  EXPECT_EQ(gps.written, Sentence("GPVTG,,T,,M,,N,,K") + "\r\n");
}

TEST(NmeaOutput, StationsToTheGpsOnTheDevicePort) {
  const std::string moving = "K1ABC-9   @251200z3854.00N/09436.00W>090/012/A=001234 QXTO mobile";
  struct Row {
    std::string line;
    basic::Single waypoint, gpsOnPort, ggaOut;
    std::string sent;  // what the device port receives
  };
  const Row rows[] = {
      // A waypoint: its name is the call's last 6 characters.
      {moving, -1, -1, 0, Sentence("GPWPL,3854.00,N,09436.00,W,1ABC-9") + "\r\n"},
      {"N0XY      @251200z3854.00N/09436.00W-", -1, -1, 0, Sentence("GPWPL,3854.00,N,09436.00,W,N0XY") + "\r\n"},
      // An object's name cannot break the sentence's fields.
      {"OB,J*1    @251200z3854.00N/09436.00W-", -1, 0, -1, Sentence("GPWPL,3854.00,N,09436.00,W,OB_J_1") + "\r\n"},
      // The fix of a followed station, with its course and speed.
      {moving, 0, 0, -1,
       Sentence("GPGGA,120000,3854.00,N,09436.00,W,4,,,001234,F,,,,") + "\r\n" +
           Sentence("GPVTG,090,T,,M,012,N,,K") + "\r\n"},
      {"K2DEF     @251200z3854.00n/09436.00W-", 0, 0, -1,
       Sentence("GPGGA,120000,3854.00,N,09436.00,W,4,,,,F,,,,") + "\r\n"},
      // GGA output off and no waypoint, no GPS for the waypoint, no
      // position, a position only placed near its relay: nothing.
      {moving, 0, -1, 0, ""},
      {moving, -1, 0, 0, ""},
      {"K2DEF     @251200z0000.00N/00000.00W-", -1, -1, -1, ""},
      {"K2DEF     @251200z3854.  N/09436.  W\\           .vicinity", -1, -1, -1, ""},
  };
  for (const auto& r : rows) {
    Rig rig;
    auto& e = rig.eng();
    rxtest::MemPort& gps = rig.DevicePort();
    rxtest::MemPort& tnc = rig.TncPort();
    e.TncPortOn = -1;
    e.GpsOnPort = r.gpsOnPort;
    e.GgaOut = r.ggaOut;
    e.StationCount = 1;
    e.StationLine[1] = Fixed(r.line, 80);
    qxto::NmeaWaypointOut(*rig.prog, 1, r.waypoint);
    EXPECT_EQ(gps.written, r.sent) << r.line;
    EXPECT_EQ(tnc.written, "") << r.line;  // never a packet on the air
  }
}

TEST(NmeaOutput, MarkedStationsGoOutWhenTheyAreUpdated) {
  Rig rig;
  auto& e = rig.eng();
  rxtest::MemPort& gps = rig.DevicePort();
  e.GpsOnPort = -1;
  rig.Receive("K1ABC-9>QXT874:!3854.00N/09436.00W>090/012");
  const int row = rig.Row("K1ABC-9");
  EXPECT_EQ(gps.written, "");
  e.StationLine.SetMid(static_cast<size_t>(row), 10, "W");
  rig.Advance(10);
  rig.Receive("K1ABC-9>QXT874:!3855.00N/09436.00W>090/012");
  EXPECT_EQ(gps.written, Sentence("GPWPL,3855.00,N,09436.00,W,1ABC-9") + "\r\n");
}

}  // namespace
