// The TNC terminal, the device-port terminal, the digipeater path and the
// exit restore, by the bytes the simulated devices receive.
#include "console/terminal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/dispatcher.h"
#include "engine/receive.h"
#include "engine/statefile.h"
#include "rig.h"

namespace {

namespace fs = std::filesystem;
using termtest::Rig;

const std::string kPassThrough = std::string("\x03") + "FLOW on\rBK off\rEcho ON\r";
const std::string kRestore = std::string("\x03") + "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r";

TEST(TncTerminal, TypedCommandGoesToTheTncItsAnswerShowsAndConverseModeIsBack) {
  Rig rig("{wait 1}MYCALL{Enter}{wait 1}{Esc}");
  qxto::TNCcomms(rig.prog, "T", "Entering CMD: mode...");
  EXPECT_EQ(rig.tnc->log, kPassThrough + "MYCALL\r" + kRestore);
  EXPECT_TRUE(rig.tnc->Tnc().Converse());
  EXPECT_EQ(rig.tnc->Tnc().Setting("ECHO"), "OFF");
  const std::string screen = rig.Screen();
  EXPECT_NE(screen.find("Entering CMD: mode..."), std::string::npos) << screen;
  EXPECT_NE(screen.find("MYCALL N0CALL-9"), std::string::npos) << screen;  // the TNC's answer
  EXPECT_EQ(rig.eng().CurrentRoutine, "TNCcomms");
}

TEST(TncTerminal, OperationsCommOpensItFromTheKeyboard) {
  // O, C, T through the key dispatcher; then the operator's line and ESC.
  Rig rig("{at 6}O{at 6.5}C{at 7}T{at 9}MYCALL{Enter}{at 11}{Esc}");
  while (rig.Elapsed() < 6.2) rig.hp.pf->Idle();
  rig.eng().KeyBuffer.clear();
  qxto::DispatchKey(rig.prog, rig.eng().KeyBuffer);
  EXPECT_EQ(rig.tnc->log, kPassThrough + "MYCALL\r" + kRestore);
  EXPECT_TRUE(rig.tnc->Tnc().Converse());
  EXPECT_NE(rig.Screen().find("Entering CMD: mode..."), std::string::npos);
}

TEST(TncTerminal, AltXLeavesTheTncAsItIs) {
  Rig rig("{wait 1}MCON ON{Enter}{wait 1}{Alt-X}");
  qxto::TNCcomms(rig.prog, "T", "Entering CMD: mode...");
  EXPECT_EQ(rig.tnc->log, kPassThrough + "MCON ON\r");
  EXPECT_FALSE(rig.tnc->Tnc().Converse());
}

TEST(TncTerminal, ABackspaceRubsOutAndTheTncsBackslashIsNotShown) {
  Rig rig("{wait 1}XB{Bksp}C{Enter}{wait 1}{Esc}");
  qxto::TNCcomms(rig.prog, "T", "Entering CMD: mode...");
  EXPECT_EQ(rig.tnc->log, kPassThrough + "XB\bC\r" + kRestore);
  // The TNC echoed "\" for the deletion (BK off); the screen shows the line
  // as the TNC took it.
  EXPECT_EQ(rig.hp.pf->screen.TextRow(3).substr(0, 2), "XC");
  EXPECT_EQ(rig.Screen().find('\\'), std::string::npos);
}

TEST(TncTerminal, AConnectionTheTncReportsOpensTheTerminal) {
  Rig rig("{wait 2}hello{Enter}{wait 1}{Esc}");
  std::string line = "*** CONNECTED to K1ABC";
  qxto::DoRcvPkt(rig.prog, line);
  EXPECT_EQ(rig.tnc->log, kPassThrough + "K\rhello\r" + kRestore);
  EXPECT_TRUE(rig.tnc->Tnc().Converse());
  EXPECT_NE(rig.Screen().find("*** CONNECTED to K1ABC"), std::string::npos);
  // While the display dozes the notice is not taken.
  Rig dozing;
  dozing.eng().DisplaySuppressed = -1;
  std::string again = "*** CONNECTED to K1ABC";
  qxto::DoRcvPkt(dozing.prog, again);
  EXPECT_EQ(dozing.tnc->log, "");
}

TEST(TncTerminal, TheSuspendedNoticeOfEachEdition) {
  for (const bool large : {false, true}) {
    Rig rig("{wait 1}{Esc}", "2026-12-25 12:00:00", large);
    qxto::EnterPassThrough(rig.prog, "Entering CMD: mode...");
    const std::string row = rig.hp.pf->screen.TextRow(static_cast<int>(rig.eng().TextRows));
    // The notice, as much of it as the row holds.
    EXPECT_EQ(row, basic::Fixed(large ? "***  QXTO is suspended.    To restore   QXTO, hit ESC  ***"
                                      : "***  QXTO is suspended.   Hit F8 to toggle HSP.   To restore   QXTO, hit ESC  ***",
                                80));
  }
}

TEST(TncTerminal, AnIdleTerminalEndsAfterItsLimitAcrossMidnightToo) {
  struct Row {
    const char* start;
    basic::Single hf;
    double limit;
  };
  const Row rows[] = {
      {"2026-12-25 12:00:00", 0, 240},
      {"2026-12-25 12:00:00", -1, 360},
      {"2026-12-25 23:58:30", 0, 240},  // TIMER falls back to 0 meanwhile
  };
  for (const auto& r : rows) {
    Rig rig("", r.start);
    rig.eng().HfBand = r.hf;
    const double before = rig.Elapsed();
    qxto::TNCcomms(rig.prog, "T", "");
    // The limit, then the restoring commands' pacing.
    EXPECT_GE(rig.Elapsed() - before, r.limit) << r.start;
    EXPECT_LT(rig.Elapsed() - before, r.limit + 1.5) << r.start;
    EXPECT_EQ(rig.tnc->log, kRestore) << r.start;
  }
}

TEST(TncTerminal, AClockSetBackDoesNotHoldTheTerminalForADay) {
  Rig rig;
  const double before = rig.Elapsed();
  // After 10 s the program's clock is set back a minute (a clock lock).
  struct Mover : testsupport::SimTncPort {
    using SimTncPort::SimTncPort;
    double at = 0;
    void Pump() override {
      SimTncPort::Pump();
      if (at > 0 && clock_.Elapsed() > at) {
        clock_.MoveBy(-60);
        at = 0;
      }
    }
  } mover(rig.hp.Clock(), simtnc::Options{});
  mover.at = before + 10;
  rig.Com1(mover);
  qxto::TNCcomms(rig.prog, "T", "");
  EXPECT_LT(rig.Elapsed() - before, 11);
  rig.hp.pf->dos->Close(1);
}

TEST(TncTerminal, NothingWithoutATncOrAModem) {
  Rig rig("{Esc}");
  rig.eng().TncPortOn = 0;
  qxto::TNCcomms(rig.prog, "T", "Entering CMD: mode...");
  EXPECT_EQ(rig.tnc->log, "");
  EXPECT_EQ(rig.eng().CurrentRoutine, "TNCcomms");
}

TEST(DevicePortTerminal, KeysGoToTheDeviceAndItsAnswersShow) {
  Rig rig("{wait 1}PGRMO{Enter}{wait 3}{Esc}");
  testsupport::SimGpsPort& gps = rig.Gps();
  qxto::DevicePortTerminal(rig.prog);
  ASSERT_EQ(gps.Gps().Received().size(), 1u);
  EXPECT_EQ(gps.Gps().Received()[0], "PGRMO");
  const std::string screen = rig.Screen();
  EXPECT_NE(screen.find("Enter next QXTO command..."), std::string::npos);
  // Nothing of the TNC's.
  EXPECT_EQ(rig.tnc->log, "");
}

// The GPS on COM2, which looks at the screen whenever the program looks at
// the port, from the given moments of the run on.
struct WatchedGps : testsupport::SimGpsPort {
  WatchedGps(pc::VirtualClock& clock, const pc::Screen& screen, std::vector<double> at)
      : SimGpsPort(clock, simgps::Options{}), screen_(screen), at_(std::move(at)) {}
  void Pump() override {
    SimGpsPort::Pump();
    while (seen.size() < at_.size() && clock_.Elapsed() >= at_[seen.size()]) {
      seen.push_back(screen_.TextDump());
      seenAt.push_back(clock_.Elapsed());
    }
  }
  std::vector<std::string> seen;
  std::vector<double> seenAt;

 private:
  const pc::Screen& screen_;
  std::vector<double> at_;
};

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(DevicePortTerminal, ShowsTheDevicesLinesExceptWhileALineIsTyped) {
  // A line is typed from 6 s to 9 s of the run: the port is not read
  // meanwhile, so the first look after 6 s comes only at 9 s.
  Rig rig("{at 6}P{at 9}{Enter}{at 11}{Esc}");
  WatchedGps gps(rig.hp.Clock(), rig.hp.pf->screen, {0, 5.9, 6.1, 10.5});
  rig.hp.pf->dos->AttachPort(2, &gps);
  rig.hp.pf->dos->OpenCom(2, qxto::ComOpenSpec("COM2:", 4800));
  rig.eng().GpsOnPort = -1;
  qxto::DevicePortTerminal(rig.prog);
  rig.hp.pf->dos->Close(2);
  ASSERT_EQ(gps.seen.size(), 4u);
  // At the start the notice; then the GPS's lines as they come.
  EXPECT_NE(gps.seen[0].find("[ ***  Hit ESC to return to QXTO *** ]"), std::string::npos) << gps.seen[0];
  const size_t shown = Count(gps.seen[1], "$GPGGA,");
  EXPECT_GE(shown, 2u) << gps.seen[1];
  // The look after 6.1 s came at 9 s, once the line was sent: nothing came
  // on the screen meanwhile but the key typed.
  EXPECT_GE(gps.seenAt[2], 9);
  EXPECT_EQ(Count(gps.seen[2], "$GPGGA,"), shown) << gps.seen[2];
  EXPECT_EQ(gps.seen[2].substr(gps.seen[2].size() - 81, 2), "P ") << gps.seen[2];
  // Then the lines of those seconds.
  const auto lastTime = [](const std::string& screen) { return screen.substr(screen.rfind("$GPGGA,") + 7, 9); };
  EXPECT_GT(lastTime(gps.seen[3]), lastTime(gps.seen[2])) << gps.seen[3];
  EXPECT_EQ(gps.Gps().Received(), std::vector<std::string>{"P"});
}

TEST(DevicePortTerminal, WithoutADeviceOnlyTheNotice) {
  Rig rig("{Esc}");
  qxto::DevicePortTerminal(rig.prog);
  EXPECT_EQ(rig.hp.pf->screen.TextAt(1, 12, 42), "COMM port not activated for that device...");
}

TEST(SetDigiPath, AChangedPathGoesIntoTheTncAfterTheLastPacket) {
  struct Row {
    const char* start;
    double sinceTx;  // seconds since the last packet (negative: a time to come)
    double wait;     // how long the change waits
  };
  const Row rows[] = {
      {"2026-12-25 12:00:00", 1, 4},
      {"2026-12-25 12:00:00", 30, 0},
      {"2026-12-26 00:00:01", 2, 3},  // the packet went out before midnight
      {"2026-12-25 12:00:00", -60, 0},  // a clock set back: no waiting for it
      // The digipeat check marks its run by a time an hour ahead: no wait
      // for it, not even late in the day when that time is past midnight.
      {"2026-12-25 12:00:00", -3600, 0},
      {"2026-12-25 23:50:00", -3600, 0},
  };
  for (const auto& r : rows) {
    Rig rig("", r.start);
    auto& e = rig.eng();
    const double tx = rig.hp.pf->clock->Timer() - r.sinceTx + (r.sinceTx > 0 && rig.hp.pf->clock->Timer() < r.sinceTx ? 86400 : 0);
    e.LastTxTime = basic::Sng(tx);
    e.UnprotoPath = " VIA WIDE1-1,WIDE2-1";
    e.TncDigiPath = " VIA WIDE2-2";
    const double before = rig.Elapsed();
    qxto::SetDigiPath(rig.prog, 1);
    const double took = rig.Elapsed() - before;
    EXPECT_GE(took, r.wait) << r.start << " " << r.sinceTx;
    EXPECT_LT(took, r.wait + 1.5) << r.start << " " << r.sinceTx;
    EXPECT_EQ(rig.tnc->log, "\x03UN QXT874 VIA WIDE1-1,WIDE2-1\rconv\r") << r.start;
    EXPECT_EQ(e.TncDigiPath, " VIA WIDE1-1,WIDE2-1");
    EXPECT_EQ(rig.tnc->Tnc().Setting("UNPROTO"), "QXT874 VIA WIDE1-1,WIDE2-1");
    EXPECT_TRUE(rig.tnc->Tnc().Converse());
  }
  // The path the TNC holds already: nothing is sent.
  Rig rig;
  rig.eng().UnprotoPath = rig.eng().TncDigiPath;
  qxto::SetDigiPath(rig.prog, 0);
  EXPECT_EQ(rig.tnc->log, "");
}

TEST(ExitRestore, TheTncGetsRestoreTncAndTheBeaconBack) {
  for (const basic::Single model : {0.0f, -1.0f}) {
    Rig rig("{wait 1}b{Enter}");
    auto& e = rig.eng();
    e.TncModel = model;
    e.TextRows = static_cast<basic::Single>(rig.hp.pf->screen.TextRows());
    rig.hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    EXPECT_THROW(qxto::QuitProgram(rig.prog), pc::EndProgram);
    EXPECT_EQ(rig.tnc->log, std::string("\x03") + "B E 30\r" +
                                "ECHO ON\rFLOW ON\rBKONDEL ON\rSCREENLN 80\rMCOM ON\rHEADERLN ON\rMSTAMP OFF\rCR ON\r" +
                                (model == -1 ? "ALFD ON\r" : "AUTOLF ON\r"));
    EXPECT_EQ(rig.tnc->Tnc().Setting("BEACON"), "E 30");
    EXPECT_EQ(rig.tnc->Tnc().Setting("HEADERLN"), "ON");
    const std::string screen = rig.Screen();
    EXPECT_NE(screen.find(" QXTO  has modified these TNC parameters:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Current data is saved in  BACKUP.BK"), std::string::npos) << screen;
  }
}

TEST(ExitRestore, TheBiosPortTableIsPutBack) {
  struct Row {
    const char* tnc;
    const char* device;
    int com1Low, com2Low;
  };
  const Row rows[] = {
      {"COM4:", "COM3:", 248, 248},
      {"COM3:", "NONE", 248, 0xE8},
      {"COM1:", "COM2:", 0xE8, 0xE8},
  };
  for (const auto& r : rows) {
    Rig rig("", "2026-12-25 12:00:00", false, false);
    auto& e = rig.eng();
    e.TncPortName = r.tnc;
    e.DevicePortName = r.device;
    e.ports.BiosCom1Low = e.ports.BiosCom2Low = 0xE8;  // as the start set them
    qxto::ExitRestoreTnc(rig.prog);
    EXPECT_EQ(e.ports.BiosCom1Low, r.com1Low) << r.tnc;
    EXPECT_EQ(e.ports.BiosCom2Low, r.com2Low) << r.tnc;
  }
}

}  // namespace
