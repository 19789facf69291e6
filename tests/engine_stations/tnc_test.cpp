/*
 * Drives the TNC code through fake serial ports: a test puts received bytes into a port's incoming
 * text and checks what the program wrote to it. Reading goes through a partial buffer that returns
 * a line at a CR or, failing that, after a time-out. Setting up sends a fixed sequence whose order
 * the tests compare byte for byte. A port must be open and the engine's settings made before the
 * call under test, as both decide what is sent.
 */
#include <gtest/gtest.h>

#include "basic/basic.h"
#include "console/firstsetup.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/tncrx.h"
#include "fakeport.h"

namespace qxto {
namespace {

using test::PortFixture;

// The lines of an INIT file that go to the TNC, each with its CR.
std::string CommandsOf(const std::string& file) {
  // The expected text comes from the shipped file itself, so editing its commands does not break
  // the test.
  std::string text = testsupport::ReadHostFile(std::filesystem::path(QXTO_SOURCE_DIR) / "data" / "SYSTEM" / file);
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find('\n', i);
    // A last line without a line feed still counts.
    if (j == std::string::npos) j = text.size();
    std::string line = text.substr(i, j - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty line is no comment: it goes out as a bare CR.
    if (line.empty() || line[0] != '*') out += line + "\r";
    i = j + 1;
  }
  return out;
}

void OpenTnc(PortFixture& f) {
  f.prog.eng.TncPortOn = -1;
  // Opens the port directly instead of through OpenPorts, which would already write the setup
  // text. A failed assertion here leaves just this helper, not the calling test.
  ASSERT_TRUE(f.hp.pf->dos->OpenCom(1, "COM1:9600,N,8,1,CS0,DS0,CD0"));
}

TEST(ReadTncReply, LineUpToCrAndTheRestKept) {
  PortFixture f;
  OpenTnc(f);
  f.com(1).incoming = "cmd:\rN0CALL>QXT874";
  EXPECT_EQ(ReadTncReply(f.prog), "cmd:");
  EXPECT_EQ(f.prog.eng.KeyBuffer, "cmd:");
  double before = f.hp.Clock().Elapsed();
  EXPECT_EQ(ReadTncReply(f.prog), "N0CALL>QXT874");  // no CR: what came, after the time-out
  double waited = f.hp.Clock().Elapsed() - before;
  // The time-out is one second on the fixture's clock; the upper bound catches a wait that runs on
  // or starts over.
  EXPECT_GE(waited, 1.0);
  EXPECT_LT(waited, 1.2);
  EXPECT_EQ(f.prog.eng.ports.PartialReply, "");
}

TEST(ReadTncReply, NothingAtAllTimesOutEmpty) {
  PortFixture f;
  OpenTnc(f);
  EXPECT_EQ(ReadTncReply(f.prog), "");
}

TEST(ReadTncReply, LeadingLineFeedsGoChr2Stays) {
  PortFixture f;
  OpenTnc(f);
  // The line feed after the first CR becomes the start of the second reply and is stripped there,
  // up to the Chr(2).
  f.com(1).incoming = "\n\nK1ABC>QXT874:hi\r\n\x02K1ABC>QXT874:two\r";
  EXPECT_EQ(ReadTncReply(f.prog), "K1ABC>QXT874:hi");
  EXPECT_EQ(ReadTncReply(f.prog), "\x02K1ABC>QXT874:two");
}

TEST(FlushTncInput, DropsWhatWaits) {
  PortFixture f;
  OpenTnc(f);
  f.com(1).incoming = "junk\rmore";
  FlushTncInput(f.prog);
  EXPECT_EQ(f.hp.pf->dos->ComWaiting(1), 0);
}

TEST(InitTnc, SendsTheFileAndTheProgramsCommandsInOrder) {
  PortFixture f;
  Engine& e = f.prog.eng;
  e.TncPortOn = -1;
  e.TncPortName = "COM1:";
  e.TncBaud = 9600;
  e.TncModel = 0;
  e.VhfAlias = "RELAY";
  // Has to be in place before the ports are opened, because MYCALL is taken from the call in row
  // 0.
  e.StationLine[0] = basic::Fixed("N0CALL-9  @010000z0000.00N/00000.00W/", 80);
  OpenPorts(f.prog);
  ASSERT_TRUE(f.com(1).open);
  EXPECT_EQ(f.com(1).settings.baud, 9600);
  EXPECT_EQ(e.ports.ModemControlPort, 1020);
  // Three Chr(3) come first, then the file's commands, and a bare CR ahead of the program's own
  // ones.
  std::string want = std::string(3, '\x03') + CommandsOf("INITTAPR.TNC") + "\r" + "UN QXT874 VIA WIDE2-2\r" +
                     "MYCALL N0CALL-9\r" + "MYA RELAY\r" + "conv\r";
  EXPECT_EQ(f.com(1).written, want);
}

TEST(InitTnc, BandCommandsByTncKind) {
  // Dual-band rows send one switching command and join both aliases as "H/V", even with HF on. HF
  // adds MAX 1 and AX25 off after whatever the model needs: model -1 gets a baud and a VHF command
  // first, model 0 neither.
  struct Row {
    basic::Single model, dual, hf, meteor;
    const char* band;  // between MYCALL and MYA
    const char* alias;
  } rows[] = {
      {0, 0, 0, 0, "", "V"},
      {-1, 0, 0, 0, "HBAUD 1200\rVHF on\r", "V"},
      {-1, 2, 0, 0, "|A\r", "H/V"},
      {3, 1, 0, 0, "|A\r", "H/V"},
      {0, 0, -1, 0, "MAX 1\rAX25 off\r", "H"},
      {-1, 0, -1, 0, "HBAUD 300\rVHF off\rMAX 1\rAX25 off\r", "H"},
      {3, 1, -1, 0, "~a\rMAX 1\rAX25 off\r", "H/V"},
      {-1, 2, -1, 0, "|0\rMAX 1\rAX25 off\r", "H/V"},
      {0, 0, 0, -1, "FULL ON\r", "V"},
  };
  for (const auto& r : rows) {
    PortFixture f;
    Engine& e = f.prog.eng;
    OpenTnc(f);
    e.TncModel = r.model;
    e.DualBandTnc = r.dual;
    e.HfBand = r.hf;
    e.MeteorScatter = r.meteor;
    e.HfAlias = "H";
    e.VhfAlias = "V";
    e.StationLine[0] = basic::Fixed("K1ABC", 80);
    // With 0 the INIT file is left out, so the expected text goes from the three Chr(3) straight
    // to the bare CR.
    InitTnc(f.prog, 0);
    std::string want = std::string(3, '\x03') + "\rUN QXT874" + e.TncDigiPath + "\rMYCALL K1ABC\r" + r.band +
                       "MYA " + r.alias + "\rconv\r";
    EXPECT_EQ(f.com(1).written, want) << r.model << " " << r.dual << " " << r.hf;
  }
}

TEST(InitTnc, ZipLanSendsNothingAndModemGetsAtv1) {
  PortFixture f;
  Engine& e = f.prog.eng;
  OpenTnc(f);
  e.ZipLan = -1;
  InitTnc(f.prog, 1);
  EXPECT_EQ(f.com(1).written, "");
  e.ModemOn = -1;
  // ZipLan is still on, so the modem setting wins over it, and the TNC sequence stays out in both
  // cases.
  InitTnc(f.prog, 1);
  EXPECT_EQ(f.com(1).written, "ATV1\r");
}

TEST(InitTnc, MissingCommandFileStillSetsUpTheRest) {
  PortFixture f;
  Engine& e = f.prog.eng;
  OpenTnc(f);
  std::filesystem::remove(f.hp.ProgramPath("SYSTEM/INITKAN.TNC"));
  e.TncModel = 3;
  e.StationLine[0] = basic::Fixed("K1ABC", 80);
  e.FileName = "MAPS\\USA.MAP";  // whatever was opened last
  // The failed open is reported through this trap, which writes the notice and lets the setup go
  // on.
  f.hp.pf->trap.Install([&f](int error) { return ErrorTrap(f.prog, error); });
  InitTnc(f.prog, 1);
  const std::string marks = f.hp.pf->screen.TextRow(3);
  // The notice must name the INIT file, not the map left in FileName, so the name has to be set
  // before the open is tried.
  EXPECT_NE(marks.find("SYSTEM\\INITKAN.TNCNotFnd"), std::string::npos) << marks;
  std::string w = f.com(1).written;
  // No command stands between the Chr(3) and the bare CR, as the file gave none.
  EXPECT_EQ(w.substr(0, 4), "\x03\x03\x03\r");
  EXPECT_NE(w.find("MYCALL K1ABC\r"), std::string::npos);
  EXPECT_EQ(w.substr(w.size() - 5), "conv\r");
}

TEST(OpenPorts, Com3DeviceOpensAsItsOwnDevice) {
  PortFixture f;
  Engine& e = f.prog.eng;
  e.GpsOnPort = -1;
  e.DevicePortName = "COM3:";
  e.DeviceBaud = 4800;
  OpenPorts(f.prog);
  EXPECT_TRUE(f.com(3).open);
  // The device must not be opened under the number of a lower port.
  EXPECT_FALSE(f.com(1).open);
  EXPECT_EQ(f.com(3).settings.baud, 4800);
  EXPECT_EQ(e.ports.DeviceOpenSpec, "COM3:4800,N,8,1,CS0,DS0,CD0");
  // 0xE8 is the low byte of COM3's usual base address, 0x3E8.
  EXPECT_EQ(e.ports.BiosCom1Low, 0xE8);
  EXPECT_EQ(e.ports.BiosCom2Low, 0xF8);
}

TEST(OpenPorts, TncOnCom1WithDeviceOnCom3BothWork) {
  PortFixture f;
  Engine& e = f.prog.eng;
  e.TncPortOn = -1;
  e.TncPortName = "COM1:";
  e.TncBaud = 1200;
  e.WxStation = -1;
  e.DevicePortName = "COM3:";
  e.DeviceBaud = 2400;
  OpenPorts(f.prog);
  EXPECT_TRUE(f.com(1).open);
  EXPECT_TRUE(f.com(3).open);
  // TNC setup text must not reach the device's port.
  EXPECT_EQ(f.com(3).written, "");
  EXPECT_NE(f.com(1).written.find("conv\r"), std::string::npos);
}

TEST(ReceiveTncLine, StripsLineFeedsKeepsLongLinesAndHandsOnEveryLine) {
  PortFixture f;
  Engine& e = f.prog.eng;
  OpenTnc(f);
  // The line feed inside the position is dropped as well, which joins "4903." and "50N" again.
  f.com(1).incoming = "\nK1ABC>XYZ874,WIDE1-1:!4903.\n50N/07201.75W-\r\nab\r";
  ReceiveTncLine(f.prog);
  EXPECT_EQ(e.RawLineRing[0], "K1ABC>XYZ874,WIDE1-1:!4903.50N/07201.75W-");
  EXPECT_EQ(e.LastDecision, "To?");  // a destination outside the accepted list, refused while the other-traffic filter is on
  // The packet is counted although it was refused.
  EXPECT_EQ(e.ChannelPacketCount, 1);
  ReceiveTncLine(f.prog);  // "ab": decoded, not kept
  EXPECT_EQ(e.RawLineIndex, 1);
  EXPECT_EQ(e.ChannelPacketCount, 2);
  ReceiveTncLine(f.prog);  // nothing waits: nothing happens
  EXPECT_EQ(e.ChannelPacketCount, 2);
}

TEST(ReceiveTncLine, PartialLineAfterTheTimeOutIsALine) {
  PortFixture f;
  Engine& e = f.prog.eng;
  OpenTnc(f);
  f.com(1).incoming = "K1ABC>QXT874:no end";
  ReceiveTncLine(f.prog);
  // The ring takes the unfinished text, so a lost CR does not lose the packet.
  EXPECT_EQ(e.RawLineRing[0], "K1ABC>QXT874:no end");
}

}  // namespace
}  // namespace qxto
