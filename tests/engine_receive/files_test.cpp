// The operator's side of the saved state (FILE-Save, FILE-Load, FILE-Quit
// with typed answers), the status list and log at capacity, the relay echo
// on the TNC port, and the large edition's heard paths.
#include <gtest/gtest.h>

#include <string>

#include "engine/ports.h"
#include "engine/statefile.h"
#include "tests/engine_receive/rxfixture.h"

using rxtest::Pad;
using rxtest::Rx;
using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

namespace {

void Dirs(Rx& rx) {
  for (const char* d : {"BAKS", "HSTS", "LOGS", "SYSTEM"}) rx.prog->pf.dos->MkDir(d);
}

TEST(FileMenu, SaveAsWithANameWritesStateHistoryAndLog) {
  Rx rx;
  Dirs(rx);
  auto& e = rx.eng();
  rx.Receive("K1ABC>QXT874:>status text");
  e.HistoryCount = 1;
  e.HistoryBuffer[1] = Pad("K1ABC     !251200z4903.50N/07201.75W-");
  rx.hp.pf->input.PushText("TRIP\r");
  qxto::SaveStateAs(*rx.prog);
  EXPECT_NE(ReadHostFile(rx.hp.ProgramPath("BAKS/TRIP.BK")).find("l,K1ABC     251300 >status text"),
            std::string::npos);
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("HSTS/TK251300.HST")), "K1ABC     !251200z4903.50N/07201.75W-\r\n");
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("LOGS/BL251300.LOG")), "K1ABC     251300 >status text\r\n");
  EXPECT_EQ(e.files.NamedSave, 0);
}

TEST(FileMenu, AnswerNSavesNothingAndEnterKeepsTheProposal) {
  Rx rx;
  Dirs(rx);
  rx.hp.pf->input.PushText("n\r");
  qxto::SaveStateAs(*rx.prog);
  EXPECT_TRUE(rx.prog->pf.dos->Files("BAKS\\*.*").empty());
  rx.hp.pf->input.PushText("\r");
  qxto::SaveStateAs(*rx.prog);
  EXPECT_TRUE(rx.prog->pf.dos->Exists("BAKS\\BK251300.BK"));
}

TEST(FileMenu, QuitSavesBackupAndEnds) {
  Rx rx;
  Dirs(rx);
  rx.Receive("K1ABC>QXT874:!4903.50N/07201.75W-x");
  rx.eng().TextRows = static_cast<basic::Single>(rx.prog->pf.screen.TextRows());
  rx.hp.pf->input.PushText("b\r");
  EXPECT_THROW(qxto::QuitProgram(*rx.prog), pc::EndProgram);
  EXPECT_NE(ReadHostFile(rx.hp.ProgramPath("BAKS/BACKUP.BK")).find("p,K1ABC"), std::string::npos);
  EXPECT_NE(rx.prog->pf.screen.TextDump().find("File SYSTEM\\RESTORE.TNC not found!..."), std::string::npos);
  EXPECT_EQ(rx.eng().files.NamedSave, 0);
}

TEST(FileMenu, ReloadPromptListsTheBackupsAndTakesB) {
  Rx rx;
  Dirs(rx);
  WriteHostFile(rx.hp.ProgramPath("BAKS/BACKUP.BK"), "e,\r\n");
  WriteHostFile(rx.hp.ProgramPath("BAKS/OTHER.BK"), "e,\r\n");
  rx.hp.pf->input.PushText("b\r");
  qxto::ReloadPrompt(*rx.prog);
  EXPECT_EQ(rx.eng().FileName, "BACKUP.BK");
  EXPECT_EQ(rx.eng().PageCode, "OTHR");
  EXPECT_NE(rx.prog->pf.screen.TextDump().find("OTHER.BK"), std::string::npos);
}

TEST(Lists, StatusListAndLogAtCapacity) {
  Rx rx;
  auto& e = rx.eng();
  // The 79th station's status drops the oldest: 78 lines stay.
  for (int i = 1; i <= 79; ++i) {
    rx.Advance(10);
    rx.Receive("K" + std::to_string(1000 + i) + ">QXT874:>status " + std::to_string(i));
  }
  EXPECT_EQ(e.StatusCount, 78);
  EXPECT_EQ(e.StatusList[1].substr(0, 5), "K1002");
  EXPECT_EQ(e.StatusList[78].substr(0, 5), "K1079");
  // The log scrolls; a log never written asks for a flush.
  EXPECT_EQ(e.LogCount, 78);
  EXPECT_EQ(e.LogFlushRequest, -1);
  EXPECT_EQ(basic::RTrim(e.LogBuffer[78]).substr(17), ">status 79");
}

TEST(Lists, FindStatusTextFindsTheOwnRow) {
  Rx rx;
  qxto::FindStatusText(*rx.prog, "N0OWN    ");
  EXPECT_EQ(rx.eng().rx.StatusIndex, 0);
}

// The TNC port in use, on a port in memory that keeps what is written.
bool OpenTncPort(Rx& rx, rxtest::MemPort& port) {
  rx.prog->pf.dos->AttachPort(1, &port);
  rx.eng().TncPortOn = -1;
  return rx.prog->pf.dos->OpenCom(1, "COM1:9600,N,8,1,CS0,DS0,CD0");
}

TEST(RelayEcho, ReSentWrappedWithTheOwnCallAndNoControlCharacters) {
  Rx rx;
  rxtest::MemPort port;
  ASSERT_TRUE(OpenTncPort(rx, port));
  rx.eng().RelayTrigger = ",RELAY";
  rx.Hear(std::string("K1ABC>QXT860,RELAY:>hi\x03there"));
  EXPECT_EQ(port.written, "}K1ABC>QXT860,N0OWN*:>hi there\r");
  port.written.clear();
  rx.Advance(10);
  rx.Hear("K2XYZ>AIR:>over the air");
  EXPECT_EQ(port.written, "}K2XYZ>AIR,N0OWN*:>over the air\r");
  rx.prog->pf.dos->Close(1);
}

TEST(RelayEcho, OnlyWhileTransmittingOncePerPacketAndNoLongerThanATncLine) {
  Rx rx;
  rxtest::MemPort port;
  ASSERT_TRUE(OpenTncPort(rx, port));
  // Transmit switched off: a station cannot make the program send.
  rx.eng().XmtOn = 0;
  rx.Hear("K2XYZ>AIR:>over the air");
  EXPECT_EQ(port.written, "");
  rx.Advance(10);
  rx.eng().XmtOn = -1;
  // The same packet again within the duplicate time goes out once.
  EXPECT_EQ(rx.Hear("K3ABC>AIR:>once"), "New:");
  EXPECT_EQ(rx.Hear("K3ABC>AIR:>once"), "DUP:");
  EXPECT_EQ(port.written, "}K3ABC>AIR,N0OWN*:>once\r");
  port.written.clear();
  // A line longer than the TNC takes is never echoed whole.
  rx.Advance(10);
  rx.Hear("K4ABC>AIR:>" + std::string(400, 'x'));
  EXPECT_LE(port.written.size(), static_cast<size_t>(qxto::kTncLineMax) + 1);
  rx.prog->pf.dos->Close(1);
}

TEST(LargeEdition, HeardPathKeepsCallAndAlias) {
  Rx rx(true);
  auto& e = rx.eng();
  rx.Hear("K1ABC>QXT860,N1DIGI*:>hello");
  const std::string& hp = e.HeardPath[1];
  ASSERT_EQ(hp.size(), 60u);
  EXPECT_EQ(hp[0], ' ');
  EXPECT_EQ(basic::RTrim(hp.substr(21)), ">QXT860,N1DIGI*:");
  // Its backup writes "g," lines; the standard edition reads them back.
  Dirs(rx);
  e.HeardPath[1] = basic::Fixed("* K1ABC     ALIAS    >QXT860,N1DIGI*:", 60);
  rx.eng().FileName = "BAKS\\MAX.BK";
  qxto::SaveStateFile(*rx.prog);
  const std::string text = ReadHostFile(rx.hp.ProgramPath("BAKS/MAX.BK"));
  EXPECT_NE(text.find("g,* K1ABC     ALIAS    >QXT860,N1DIGI*:\r\n"), std::string::npos);
  Rx dos;
  Dirs(dos);
  WriteHostFile(dos.hp.ProgramPath("BAKS/MAX.BK"), text);
  dos.eng().FileName = "MAX";
  qxto::LoadStateFile(*dos.prog);
  EXPECT_EQ(basic::RTrim(dos.eng().HeardPath[1]), "*K1ABC    >QXT860,N1DIGI*:");
}

}  // namespace

namespace {

// Each new station sounds "N"; a full alert queue must not slow the reading.
TEST(NewStations, FortyInTwoSecondsAreTakenInTwoSeconds) {
  Rx rx;
  const double start = rx.prog->pf.clock->Timer();
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(rx.Hear("K" + std::to_string(100 + i) + ">QXT874:>new here"), "New:");
    rx.Advance(0.05);
  }
  EXPECT_EQ(rx.eng().StationCount, 40);
  EXPECT_NEAR(rx.prog->pf.clock->Timer() - start, 2.0, 1e-6);
}

}  // namespace
