// The transmit path: the converse line as the TNC gets it, the path
// warnings, the headers, the second radio port, the UNPROTO path command and
// the meteor-scatter bursts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/receive.h"
#include "engine/transmit.h"
#include "tests/engine_transmit/rig.h"

namespace qxto {
namespace {

using txtest::Rig;

TEST(ConverseSafe, NothingInALineReachesTheTncAsControl) {
  struct Row {
    std::string in;
    bool dual;
    std::string out;
  } rows[] = {
      {"plain text {12", false, "plain text {12"},
      {"a\x03" "b", false, "a b"},                      // Ctrl-C: command mode
      {"x\rMYCALL EVIL\ny", false, "x MYCALL EVIL y"},  // a second line
      {"\x16\x03\x18\x19\x12\x11\x13\x7F", false, "        "},  // pass, cancel, flow, delete
      {"hi\x83" "there\x9B", false, "hi there "},       // a control once the 8th bit goes
      {"38\xF8" "F", false, "38\xF8" "F"},              // printable with the 8th bit stays
      {"|A~a|0", false, "|A~a|0"},
      {"|A~a|0", true, " A a 0"},                       // stream switches of a dual-port TNC
  };
  for (const auto& r : rows) EXPECT_EQ(ConverseSafe(r.in, r.dual), r.out) << r.in;
}

TEST(SendToTnc, RelayedTextCannotBreakOutOfConverseMode) {
  Rig rig;
  rig.eng().TwoPort = -1;
  SendToTnc(rig.prog, 3, ":N0CALL   :PATH= X\x03\rMYCALL EVIL|0\r\nconv}1   ");
  const std::string text = ":N0CALL   :PATH= X  MYCALL EVIL 0  conv}1";
  // One line, on each radio port, with the port switches of the repeat only.
  EXPECT_EQ(rig.port->log, text + "\r~a" + text + "\r|A");
  EXPECT_TRUE(rig.port->Tnc().Converse());
  EXPECT_EQ(rig.port->Tnc().Setting("MYCALL"), "N0CALL-9");
  ASSERT_EQ(rig.Sent().size(), 2u);
  EXPECT_EQ(rig.Sent()[0], "N0CALL-9>QXT874,WIDE2-2:" + text);
}

TEST(SendToTnc, TheRelayEchoIsMadeSafeTheSameWay) {
  Rig rig;
  rig.eng().MYCALL = "N0CALL-9";
  rig.eng().TwoPort = -1;
  rig.eng().OtherFilter = 0;  // the packet passes the filters, so it is echoed
  std::string line = "K0ABC>AIR:hi\x83there|0\x03";
  DoRcvPkt(rig.prog, line);
  EXPECT_EQ(rig.port->log, "}K0ABC>AIR,N0CALL-9*:hi there 0 \r");
}

TEST(SendToTnc, PathWarnings) {
  struct Row {
    std::string path;
    float hf, dual;
    std::string warning;
  } rows[] = {
      {" VIA WIDE2-2", 0, 0, ""},
      {" VIA WIDE,WIDE,WIDE", 0, 0, " 3 WIDE's is not good amateur practice on QXTO! "},
      {" VIA WIDE,WIDE,WIDE", -1, 0, " 3 WIDE's is not good amateur practice on QXTO! "},
      {" VIA ECHO", -1, 0, " ECHO is in your HF path!  PLEASE RE-CONSIDER! "},
      {" VIA ECHO", 0, 0, ""},
      {" VIA K0ABC,GATE,WIDE", -1, 0, " Your HF path includes a digi. It DOUBLES QRM! "},
      {" VIA GATE,WIDE", -1, 0, ""},  // GATE first: at position 6
      {" VIA K0ABC,GATE,WIDE", 0, 0, " Please don't GATE from VHF to HF! "},
      {" VIA K0ABC,GATE,WIDE", 0, 1, ""},  // a dual-band TNC: beyond 22 only
      {" VIA WIDE1-1,K0ABC-12,GATE,WIDE", 0, 1, " Please don't GATE from VHF to HF! "},
  };
  Rig rig;
  for (const auto& r : rows) {
    rig.eng().UnprotoPath = r.path;
    rig.eng().HfBand = r.hf;
    rig.eng().DualBandTnc = r.dual;
    EXPECT_EQ(PathWarning(rig.eng()), r.warning) << r.path << " hf " << r.hf << " dual " << r.dual;
  }
}

TEST(SendToTnc, ThreeWidesWarnButTheBeaconStillGoes) {
  Rig rig;
  rig.eng().UnprotoPath = " VIA WIDE,WIDE,WIDE";
  SendToTnc(rig.prog, 2, "=3930.00N/10500.00W-Test");
  EXPECT_EQ(rig.hp.pf->screen.TextAt(8, 17, 48), " 3 WIDE's is not good amateur practice on QXTO! ");
  EXPECT_EQ(rig.hp.pf->screen.TextAt(1, 61, 15), "Sending to TNC ");
  EXPECT_EQ(rig.port->log, "=3930.00N/10500.00W-Test\r");
  EXPECT_NEAR(rig.eng().LastTxTime, rig.Now(), 0.01);
}

TEST(SendToTnc, HeadersAndSecondPort) {
  struct Row {
    float format, zipLan, twoPort, hf, dual;
    int mode;
    std::string bytes;
  } rows[] = {
      {0, 0, 0, 0, 0, 2, "T\r"},
      {3, 0, 0, 0, 0, 1, "}N0CALL-9>QXT860,NOGATE:T\r"},
      {0, -1, 0, 0, 0, 1, "N0CALL-9>QXTZIP,ZDIGI:T\r"},
      {0, 0, -1, 0, 2, 2, "T\r|0T\r|A"},  // VHF, PK-900/2232
      {0, 0, -1, 0, 1, 3, "T\r~aT\r|A"},  // VHF, KAM
      {0, 0, -1, -1, 2, 2, "T\r|AT\r|0"},  // HF
      {0, 0, -1, -1, 0, 3, "T\r|AT\r~a"},
      {0, 0, -1, 0, 2, 1, "T\r"},  // mode 1 never repeats
  };
  for (const auto& r : rows) {
    Rig rig;
    Engine& e = rig.eng();
    e.PositionFormat = r.format;
    e.ZipLan = r.zipLan;
    e.TwoPort = r.twoPort;
    e.HfBand = r.hf;
    e.DualBandTnc = r.dual;
    SendToTnc(rig.prog, r.mode, "T   ");
    EXPECT_EQ(rig.port->log, r.bytes) << "format " << r.format << " zip " << r.zipLan << " hf " << r.hf;
  }
}

TEST(SendToTnc, WithTheTncPortSwitchedOffNothingIsWrittenAndAClosedFileIsMarked) {
  Rig rig;
  rig.eng().TncPortOn = 0;
  SendToTnc(rig.prog, 2, "quiet");
  EXPECT_EQ(rig.port->log, "");
  EXPECT_EQ(rig.hp.pf->screen.TextAt(1, 61, 15), std::string(15, ' '));
  rig.hp.pf->dos->Close(1);
  SendToTnc(rig.prog, 1, "not sent");
  EXPECT_EQ(rig.hp.pf->screen.TextRow(3).find("-Bad #"), std::string::npos) << rig.hp.pf->screen.TextRow(3);
  EXPECT_TRUE(rig.hp.pf->speaker->Log()->empty()) << "no error tone";
  // A port in use whose file is not open is a fault, and marked.
  rig.eng().TncPortOn = -1;
  SendToTnc(rig.prog, 1, "lost");
  EXPECT_NE(rig.hp.pf->screen.TextRow(3).find("-Bad #"), std::string::npos) << rig.hp.pf->screen.TextRow(3);
}

TEST(UnprotoPath, ReadBackFromTheTnc) {
  Rig rig;
  Engine& e = rig.eng();
  rig.hp.pf->dos->Print(1, "\x03");
  SendTncLine(rig.prog, "UN QXT874 VIA WIDE1-1,WIDE2-1");
  ReadUnprotoPath(rig.prog);
  EXPECT_EQ(e.UnprotoPath, " VIA WIDE1-1,WIDE2-1");
  SendTncLine(rig.prog, "UN QXT874");
  ReadUnprotoPath(rig.prog);
  EXPECT_EQ(e.UnprotoPath, "");  // no usable VIA: no digipeaters
}

TEST(UnprotoPath, OperatorSetsANewPathOrNone) {
  struct Row {
    std::string typed, sent, path;
  } rows[] = {
      {"wide1-1\r", "UN QXT874 VIA WIDE1-1\r", " VIA WIDE1-1"},
      {"\r", "UN QXT874 VIA WIDE2-2\r", " VIA WIDE2-2"},  // Enter keeps the path
      {"n\r", "UN QXT874\r", ""},                          // N: no digipeaters
  };
  for (const auto& r : rows) {
    Rig rig;
    rig.hp.pf->input.PushText(r.typed);
    EnterUnprotoPath(rig.prog);
    EXPECT_EQ(rig.eng().UnprotoPath, r.path) << r.typed;
    EXPECT_NE(rig.port->log.find(r.sent), std::string::npos) << rig.port->log;
    EXPECT_EQ(rig.port->log.substr(0, 1), "\x03");
    EXPECT_EQ(rig.port->log.substr(rig.port->log.size() - 5), "conv\r");
    EXPECT_TRUE(rig.port->Tnc().Converse());
  }
}

TEST(MeteorScatter, BurstInTheAssignedSector) {
  // 45 s past the minute is sector 4.
  Rig rig("2026-12-25 12:00:45");
  Engine& e = rig.eng();
  e.MeteorScatter = -1;
  e.ScatterSector = 4;
  e.ScatterDutyCycle = 100;
  e.OwnGridSquare = "DM79mm";
  SendMeteorScatter(rig.prog);
  const std::string line = "[DM79mm]QXTO test status\r";
  std::string want;
  for (int i = 0; i < 20; ++i) want += line;
  EXPECT_EQ(rig.port->log, want);

  rig.port->log.clear();
  e.ScatterSector = 3;
  SendMeteorScatter(rig.prog);
  EXPECT_EQ(rig.port->log, "");
}

}  // namespace
}  // namespace qxto
