/*
 * Drives the set-up dialogues and the kill question from queued keystrokes, then compares the
 * engine's fields with what those answers must give. Keys are pushed before the routine runs and
 * are taken in the order of its questions, so one key too many or too few shifts the answers after
 * it. Flags hold BASIC's truth values, -1 for yes and 0 for no.
 */
#include <gtest/gtest.h>

#include "basic/basic.h"
#include "console/firstsetup.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "fakeport.h"

namespace qxto {
namespace {

using test::PortFixture;

// Keys for the callsign, the single-port dialogue (TNC on COM1, rate kept,
// VHF, the given TNC type, no dual band) and the clock questions.
std::string Answers(const std::string& call, const std::string& tncType) {
  // After the call come S, port 1, Enter for the rate, V, the type and N; then L, a bare Enter for
  // the zone and a last N for daylight saving.
  return call + "\rS1\r\rV" + tncType + "NL\rN";
}

TEST(FirstTimeSetup, CallsignPortsClockAndTheDefaultOwnLine) {
  PortFixture f;
  Engine& e = f.prog.eng;
  // Too short twice (typed "ab", then "N" which clears), then a five-letter call.
  f.hp.pf->input.PushText("ab\rn\rk1abc\r" + Answers("", "A").substr(1));
  // The substr(1) above cuts the Enter that follows the empty call, because "k1abc\r" already
  // carries one.
  FirstTimeSetup(f.prog);
  EXPECT_EQ(e.MYCALL, "K1ABC    ");
  EXPECT_EQ(e.TncPortName, "COM1:");
  EXPECT_EQ(e.TncPortOn, -1);
  EXPECT_EQ(e.XmtOn, -1);
  EXPECT_EQ(e.TncBaud, 9600);
  EXPECT_EQ(e.TncKind, "TNC");
  EXPECT_EQ(e.DeviceBaud, 4800);
  EXPECT_EQ(e.TncModel, -1);
  EXPECT_EQ(e.TimeZone, -5);
  EXPECT_EQ(e.PcClockZulu, 0);
  // The clock starts at local midnight; five hours west of UTC.
  EXPECT_EQ(e.UtcStamp, "010500z");
  // Ten characters precede the @, so it stands in column 11, where the KillStation test puts its
  // "+".
  EXPECT_EQ(e.StationLine[0], basic::Fixed("K1ABC     @010500z0000.00N/00000.00W/PHG5230", 80));
  EXPECT_EQ(e.StatusList[0], basic::Fixed("K1ABC     " + e.LocalStampField + ">010500zNONE", 80));
  EXPECT_EQ(e.MapCenterLat, 38.98f);
  EXPECT_EQ(e.MapCenterLon, 76.48f);
  EXPECT_EQ(e.MapRange, 1);
  EXPECT_EQ(f.prog.con.FirstStartPending, -1);
  EXPECT_EQ(e.OneShotPending, -1);
  EXPECT_EQ(e.SpaceStations, "RS0ISS,W5RRR,ORBIX,Q0QVX");
  EXPECT_EQ(e.PageCode, " MP");
}

TEST(FirstTimeSetup, ZuluClockZoneAndDaylightSaving) {
  PortFixture f;
  // Spelled out because Answers has L and the bare Enter built in; here Z, zone 0 and Y take their
  // places.
  f.hp.pf->input.PushText("k1abc\rS1\r\rVONZ0\rY");
  FirstTimeSetup(f.prog);
  EXPECT_EQ(f.prog.eng.PcClockZulu, -1);
  EXPECT_EQ(f.prog.eng.TimeZone, 0);
  EXPECT_EQ(f.prog.eng.DstOn, -1);
}

TEST(SetupPorts, TncTypesAndTheUnknownTypeKeepsTheModel) {
  struct Row { const char* key; basic::Single model, gpsMode; } rows[] = {
      {"A", -1, 0}, {"K", 3, 0}, {"T", 4, -1}, {"7", 4, -1}, {"P", 8, 0}, {"D", 9, 0}, {"X", 5, 0}};
  for (const auto& r : rows) {
    PortFixture f;
    // None of the listed keys gives 5, so finding 5 after X shows that the old model was kept.
    f.prog.eng.TncModel = 5;
    f.hp.pf->input.PushText(std::string("S2\r1200\rV") + r.key + "N");
    SetupPorts(f.prog);
    EXPECT_EQ(f.prog.eng.TncModel, r.model) << r.key;
    EXPECT_EQ(f.prog.eng.GpsMode, r.gpsMode) << r.key;
    EXPECT_EQ(f.prog.eng.TncBaud, 1200);
    EXPECT_EQ(f.prog.eng.TncPortName, "COM2:");
  }
}

TEST(SetupPorts, HfBandDualBandAndNoTnc) {
  PortFixture f;
  Engine& e = f.prog.eng;
  // The first K is the TNC type, the second answers the dual-band question.
  f.hp.pf->input.PushText("S3\r\rHKK");
  SetupPorts(f.prog);
  EXPECT_EQ(e.HfBand, -1);
  EXPECT_EQ(e.UnprotoPath, "");
  EXPECT_EQ(e.DualBandTnc, 1);
  EXPECT_EQ(e.TncPortName, "COM3:");
  // The same engine is set up again, so port 0 has to leave both flags at 0 whatever the first
  // pass set.
  f.hp.pf->input.PushText("S0\r");
  SetupPorts(f.prog);
  EXPECT_EQ(e.TncPortOn, 0);
  EXPECT_EQ(e.XmtOn, 0);
  EXPECT_EQ(e.TncPortName, "COM0:");
}

TEST(SetupPorts, SamePortTwiceAsksAgainAndCom1WithCom3IsAccepted) {
  PortFixture f;
  Engine& e = f.prog.eng;
  // First round: device on COM1 as well (GPS, rate kept, both periods
  // kept): conflict. Second round: device on COM3.
  f.hp.pf->input.PushText("D1\r\rVON1\rG\r\r\r" "D1\r\rVON3\rG\r\r\r");
  SetupPorts(f.prog);
  EXPECT_EQ(e.TncPortName, "COM1:");
  EXPECT_EQ(e.DevicePortName, "COM3:");
  EXPECT_EQ(e.GpsOnPort, -1);
  EXPECT_EQ(e.DeviceXmtPeriod, 180);
  // An empty queue shows that the second round was really asked for; had COM1 twice been accepted,
  // its keys would still be waiting.
  EXPECT_FALSE(f.hp.pf->input.KeyWaiting());
}

TEST(SetupPorts, DeviceTypes) {
  struct Row {
    const char* keys;  // after the device port number
    basic::Single wx, rain, df, gga, baud, refresh;
  } rows[] = {
      {"W10\rU", -1, 10, 0, 0, 2400, 15},
      {"W.2\rDY", -4, 127, 0, 0, 2400, 15},
      {"W5\rDN", -5, 0, 0, 0, 2400, 15},
      {"W100\r\r", -1, 100, 0, 0, 2400, 15},
      {"DN\r", 0, 0, -1, 0, 2400, 10},
      {"DD\r", 0, 0, 99, 0, 300, 10},
      {"DJ\r", 0, 0, 98, 0, 4800, 10},
      {"O9600\r", 0, 0, 0, -1, 9600, 30},
  };
  for (const auto& r : rows) {
    PortFixture f;
    Engine& e = f.prog.eng;
    // Rows ask different numbers of questions, so each string carries its own Enters, and the
    // empty queue checked below proves the count right. W10 answers its last question with U, W100
    // with Enter alone.
    f.hp.pf->input.PushText(std::string("D1\r\rVON2\r") + r.keys + "\r\r");  // both periods kept
    SetupPorts(f.prog);
    EXPECT_EQ(e.DevicePortName, "COM2:") << r.keys;
    EXPECT_EQ(e.WxStation, r.wx) << r.keys;
    EXPECT_EQ(e.RainGaugeFactor, r.rain) << r.keys;
    EXPECT_EQ(e.DfUnit, r.df) << r.keys;
    EXPECT_EQ(e.GgaOut, r.gga) << r.keys;
    EXPECT_EQ(e.DeviceBaud, r.baud) << r.keys;
    EXPECT_EQ(e.DeviceRefreshPeriod, r.refresh) << r.keys;
    EXPECT_FALSE(f.hp.pf->input.KeyWaiting()) << r.keys;
  }
  PortFixture f;
  // Z matches no device type, so the name ends as NONE although port 2 was given.
  f.hp.pf->input.PushText("D1\r\rVON2\rZ\r\r");
  SetupPorts(f.prog);
  EXPECT_EQ(f.prog.eng.DevicePortName, "NONE");
}

TEST(KillStation, YesKeepsTheOwnObjectAsKilledAndDueNow) {
  PortFixture f;
  Engine& e = f.prog.eng;
  AddStation(f.prog, "OBJ1     ");
  AddStation(f.prog, "OBJ2     ");
  e.StationLine.SetMid(1, 11, "+");
  // PortFixture fills the send counts with 8, so a different value is needed to show that the kill
  // puts 8 back.
  e.StationSendCount[1] = 3;
  e.StationNextSend[1] = 99999;
  // Moves the timer away from midnight, so that a next-send time merely set to 0 would fail the
  // check.
  f.hp.Clock().Advance(500);
  f.hp.pf->input.PushText("y");
  KillStation(f.prog, 1);
  EXPECT_EQ(e.StationCount, 2);
  // SetMid counts columns from 1 and substr from 0, so this is the column 11 written above.
  EXPECT_EQ(e.StationLine[1].substr(10, 1), "_");
  EXPECT_EQ(e.StationSendCount[1], 8);
  EXPECT_NEAR(e.StationNextSend[1], f.hp.pf->clock->Timer(), 0.5);
  f.hp.pf->input.PushText("n");
  e.StationLine.SetMid(2, 11, "+");
  KillStation(f.prog, 2);
  // Answering n removes the row itself, taking the count from 2 to 1, whereas y kept it.
  EXPECT_EQ(e.StationCount, 1);
}

}  // namespace
}  // namespace qxto
