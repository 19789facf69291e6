/*
 * Feeds error numbers to the general and the start-up error trap on a headless program and checks
 * the resume action, the marks on the screen and the engine fields left behind. Some tests call
 * the trap directly; others reach it through the handler that InstallTrap registers, by way of a
 * failing Open, Run or Raise. An expected error marks the screen and goes on without a wait, while
 * an unexpected one reports, waits for a key or ten seconds of virtual time and sends control back
 * to the main loop.
 */
#include <gtest/gtest.h>

#include "tests/engine_core/harness.h"

namespace {

using coretest::Harness;

// Prepare comes before InstallTrap because the trap writes to the screen and uses the row geometry
// that Prepare sets up.
struct TrapTest : ::testing::Test {
  TrapTest() {
    h.Prepare();
    h.InstallTrap();
    // The marks for errors 52, 53 and 64 begin with this name, so the expected texts below depend
    // on it.
    h.eng().FileName = "TEST.TXT";
  }
  Harness h;
};

TEST_F(TrapTest, ExpectedErrorsMarkAndResume) {
  struct Row {
    int error;
    const char* mark;
    pc::Resume resume;
  };
  const Row rows[] = {
      {1, "Ctrl C", pc::Resume::Next},
      {57, "I/O-glitch-", pc::Resume::Retry},
      {69, "Comm-buffer-overflow", pc::Resume::Next},
      {24, "*DEVICE FAULT* ", pc::Resume::Next},
      {25, "*DEVICE FAULT* ", pc::Resume::Next},
      {27, "*DEVICE FAULT* ", pc::Resume::Next},
      {53, "TEST.TXTNotFnd", pc::Resume::Next},
      {52, "TEST.TXT-Bad #", pc::Resume::Next},
      {64, "TEST.TXTBadNme", pc::Resume::Next},
      {62, "", pc::Resume::Next},
      {76, "Check your QXTO SUBDIRECTORIES", pc::Resume::Next},
  };
  for (const Row& r : rows) {
    // Without this, the mark of the row before could satisfy or spoil the comparison.
    h.pf().screen.Cls();
    // The last row's "EH" plays out first: a full sound queue would hold us.
    h.hp.Clock().Advance(h.pf().speaker->Pending());
    // Read after the sound queue has been drained, so that advance does not count as waiting by
    // the trap.
    const double before = h.Elapsed();
    EXPECT_EQ(qxto::ErrorTrap(*h.prog, r.error), r.resume) << r.error;
    EXPECT_EQ(h.pf().trap.LastError, r.error);
    const std::string mark = r.mark;
    // The mark is padded with blanks to 31 columns, so leftovers behind it fail too. For error 62
    // the expectation is 31 blanks, meaning no mark at all.
    EXPECT_EQ(h.Text(3, 50, 31), basic::Fixed(mark, 31)) << r.error;
    EXPECT_EQ(h.Elapsed(), before) << "no wait for an expected error";
    // The error area is filled green.
    EXPECT_EQ(h.pf().screen.Point(500, static_cast<int>(3 * h.eng().RowHeight)), 10);
    // The next row starts with no repeats counted, whatever this one left in the field.
    h.eng().GlitchRepeats = 0;
  }
}

TEST_F(TrapTest, MissingFileClosesFileThreeAndLeavesLastError) {
  h.hp.WriteProgramFile("A.TXT", "x\r\n");
  ASSERT_TRUE(h.pf().dos->Open(3, "A.TXT", pc::FileMode::Input));
  // Cleared after the successful open, so the 53 checked below must come from the missing file.
  h.pf().trap.LastError = 0;
  EXPECT_FALSE(h.pf().dos->Open(4, "MISSING.TXT", pc::FileMode::Input));
  EXPECT_EQ(h.pf().trap.LastError, 53);
  // The failed open was for number 4, yet the trap closes number 3.
  EXPECT_FALSE(h.pf().dos->IsOpen(3));
  // The mark takes its name from the engine's FileName, not from the name passed to Open, hence
  // TEST.TXT and not MISSING.TXT.
  EXPECT_EQ(h.Text(3, 50, 14), "TEST.TXTNotFnd");
}

TEST_F(TrapTest, OverflowInTerminalModeClearsTheRoutineName) {
  h.eng().CurrentRoutine = "TNCcomms";
  EXPECT_EQ(qxto::ErrorTrap(*h.prog, 69), pc::Resume::Next);
  EXPECT_EQ(h.eng().CurrentRoutine, "");
  h.eng().CurrentRoutine = "In DoRcvPkt";
  // With this set and a different routine name, error 69 still resumes at the next statement but
  // keeps the name and leaves the mark area blank.
  h.eng().GpsOnPort = -1;
  h.pf().screen.Cls();
  EXPECT_EQ(qxto::ErrorTrap(*h.prog, 69), pc::Resume::Next);
  EXPECT_EQ(h.eng().CurrentRoutine, "In DoRcvPkt");
  EXPECT_EQ(h.Text(3, 50, 20), std::string(20, ' '));
}

TEST_F(TrapTest, UnexpectedErrorReportsWaitsTenSecondsAndRestarts) {
  h.eng().KeyBuffer = "K";
  h.eng().CommandBuffer = "CMD";
  h.eng().CurrentRoutine = "in PltLines";
  // Set to a nonzero value so that the check for 0 below shows the trap reset it.
  h.eng().FixTaken = -1;
  // An older, longer text on the prompt row is gone behind the report.
  h.pf().screen.Locate(43, 1);
  h.pf().screen.Print(std::string(79, '#'));
  const double before = h.Elapsed();
  // Must be armed before the trap runs, because the snapshot is taken at the first wait. The
  // platform owns the object, and the reference holds until another Watch replaces it.
  coretest::Snapshot& seen = h.Watch();
  EXPECT_EQ(qxto::ErrorTrap(*h.prog, 11), pc::Resume::MainLoop);
  const double waited = h.Elapsed() - before;
  // No key is queued, so the wait runs its full length; the upper bound leaves half a second for
  // the polling steps.
  EXPECT_GT(waited, 10);
  EXPECT_LT(waited, 10.5);
  const std::string report = "ERROR 11  See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit";
  EXPECT_EQ(h.Text(43, 2, static_cast<int>(report.size())), report);
  // The report has 60 characters and covers columns 2 to 61, so column 1 and columns 62 to 79
  // would still show the old text if the row were not cleared first.
  EXPECT_EQ(h.pf().screen.TextRow(43).find('#'), std::string::npos) << h.pf().screen.TextRow(43);
  // While it waits: the buffers and the routine; after it: the count.
  EXPECT_EQ(seen.At(4, 50, 4), "A$:K");
  EXPECT_EQ(seen.At(5, 50, 6), "C$:CMD");
  EXPECT_EQ(seen.At(6, 50, 14), "ES$in PltLines");
  EXPECT_EQ(h.Text(4, 50, 27), "Error 1 ignored and resumed");
  EXPECT_EQ(h.eng().FixTaken, 0);
  // An expected error leaves its number here; the general path ends with 0.
  EXPECT_EQ(h.pf().trap.LastError, 0);
  EXPECT_EQ(h.eng().FileName, "COMM");
  // A key ends the wait at once; the count goes on.
  h.pf().input.PushKey("\r");
  const double t = h.Elapsed();
  EXPECT_EQ(qxto::ErrorTrap(*h.prog, 6), pc::Resume::MainLoop);
  EXPECT_LT(h.Elapsed() - t, 0.5);
  // The number in this text is the running count of resumed errors, not the error code: this is
  // the second error, and its code is 6.
  EXPECT_EQ(h.Text(4, 50, 27), "Error 2 ignored and resumed");
}

TEST_F(TrapTest, QuitEndsTheProgram) {
  // Queued beforehand so the wait finds it. The lower-case letter is accepted although the report
  // shows a capital Q.
  h.pf().input.PushKey("q");
  EXPECT_THROW(qxto::ErrorTrap(*h.prog, 11), pc::EndProgram);
}

TEST_F(TrapTest, SyntaxAndOutOfMemoryVariants) {
  coretest::Snapshot* seen = &h.Watch();
  EXPECT_EQ(qxto::ErrorTrap(*h.prog, 2), pc::Resume::MainLoop);
  EXPECT_EQ(seen->At(3, 50, 12), "SYNTAX-error");
  EXPECT_EQ(seen->At(5, 50, 3), "C$:");
  EXPECT_NE(h.Text(43, 1, 80).find("ERROR 2 "), std::string::npos);
  // Wipes the first report, so that a blank row 5 in the next snapshot means error 7 wrote no dump
  // there.
  h.pf().screen.Cls();
  // Watch replaces the presenter and so destroys the first snapshot; the pointer has to move to
  // the new one before it is read again.
  seen = &h.Watch();
  EXPECT_EQ(qxto::ErrorTrap(*h.prog, 7), pc::Resume::MainLoop);
  EXPECT_EQ(seen->At(4, 50, 24), "Sorry, OUT OF MEMORY!...");
  EXPECT_EQ(seen->At(5, 50, 3), "   ");  // no dump of the buffers
}

TEST_F(TrapTest, BreakInTheLargeEditionGetsTheReport) {
  // The second argument selects the large edition, where error 1 takes the general path; in the
  // standard edition it resumes at the next statement with the mark "Ctrl C".
  Harness m(pc::Adapter::Ega, true);
  m.Prepare();
  EXPECT_EQ(qxto::ErrorTrap(*m.prog, 1), pc::Resume::MainLoop);
  EXPECT_NE(m.Text(43, 1, 80).find("ERROR 1 "), std::string::npos);
}

// A device that keeps failing: the statement is repeated a few times, then
// the general path restarts the main loop instead of hanging.
TEST_F(TrapTest, PersistentIoErrorDoesNotHang) {
  int attempts = 0;
  EXPECT_THROW(h.pf().trap.Run([&] {
    ++attempts;
    return pc::err::kDeviceIo;
  }),
               pc::RestartMainLoop);
  // One first try and three repeats.
  EXPECT_EQ(attempts, 4);
  // A glitch that clears on a repeat just goes on.
  attempts = 0;
  // Fails on attempts 1 and 2 and returns 0 on attempt 3, which Run reports as true.
  EXPECT_TRUE(h.pf().trap.Run([&] { return ++attempts < 3 ? pc::err::kDeviceIo : 0; }));
}

TEST_F(TrapTest, RestartReachesTheHeadOfTheMainLoop) {
  // The main loop catches the restart and goes on with its next pass.
  h.prog->PassLimit = 3;
  h.pf().input.PushKey("\r");
  int raised = 0;
  try {
    for (;;) {
      try {
        qxto::MainLoopPass(*h.prog);
        // The counter lets the first completed pass alone raise an error, so exactly one resumed
        // error is expected at the end.
        if (raised++ == 0) h.pf().trap.Raise(pc::err::kOverflow);
      } catch (const pc::RestartMainLoop&) {
      }
    }
  } catch (const pc::EndProgram& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_EQ(h.eng().ErrorsResumed, 1);
}

TEST(StartupTrap, FallBacksTakeOnlyErrorFive) {
  Harness h;
  h.Prepare();
  auto& e = h.eng();
  // The steps form a chain: error 5 in mode 9 falls back to mode 8, and error 5 in mode 8 falls
  // back to mode 2.
  EXPECT_EQ(qxto::StartupErrorTrap(*h.prog, qxto::ScreenStep::Mode9, 5), pc::Resume::Next);
  EXPECT_EQ(e.ScreenMode, 8);
  EXPECT_EQ(qxto::StartupErrorTrap(*h.prog, qxto::ScreenStep::Mode8, 5), pc::Resume::Next);
  EXPECT_EQ(e.ScreenMode, 2);
  e.SecondFactor = 1;
  EXPECT_EQ(qxto::StartupErrorTrap(*h.prog, qxto::ScreenStep::Rows43, 5), pc::Resume::Next);
  EXPECT_EQ(e.TextRows, 25);
  EXPECT_EQ(e.RowsSetting, 25);
  // 25 rows of 14 pixels make 350 pixel lines; the row height has to change together with the row
  // count.
  EXPECT_EQ(e.RowHeight, 14);
  EXPECT_EQ(qxto::StartupErrorTrap(*h.prog, qxto::ScreenStep::SecondPage, 5), pc::Resume::Next);
  EXPECT_EQ(e.SecondPage, 0);
  // Any other error passes down to the general trap.
  h.eng().FileName = "X";
  EXPECT_EQ(qxto::StartupErrorTrap(*h.prog, qxto::ScreenStep::Mode9, 53), pc::Resume::Next);
  EXPECT_EQ(h.Text(3, 50, 7), "XNotFnd");
}

}  // namespace
