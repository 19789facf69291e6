#include "platform/errors.h"

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "tests/support/testsupport.h"

namespace {

using pc::ErrorTrap;
using pc::Resume;

// The general trap's decisions: 57 repeats, the expected numbers resume
// next, everything else restarts the main loop.
Resume General(int e, std::vector<int>& seen) {
  seen.push_back(e);
  switch (e) {
    case 57: return Resume::Retry;
    case 1: case 69: case 24: case 25: case 26: case 27: case 53: case 52: case 64: case 62: case 76:
      return Resume::Next;
    default: return Resume::MainLoop;
  }
}

TEST(ErrorTrap, TheInstalledTrapDecidesHowACallGoesOn) {
  ErrorTrap trap;
  std::vector<int> seen;
  // Without a trap every error resumes next.
  EXPECT_EQ(trap.Raise(53), Resume::Next);
  EXPECT_EQ(trap.LastError, 53);
  trap.Install([&](int e) { return General(e, seen); });

  struct Row { int error; bool restarts; };
  const Row rows[] = {{53, false}, {52, false}, {64, false}, {76, false}, {62, false}, {69, false},
                      {24, false}, {27, false}, {1, false},  {5, true},   {7, true},   {2, true}};
  for (const auto& r : rows) {
    trap.LastError = 0;
    if (r.restarts) {
      EXPECT_THROW(trap.Raise(r.error), pc::RestartMainLoop) << r.error;
    } else {
      EXPECT_EQ(trap.Raise(r.error), Resume::Next) << r.error;
    }
    EXPECT_EQ(trap.LastError, r.error);
  }

  // Error 57 repeats the failed call until it goes through.
  int attempts = 0;
  EXPECT_TRUE(trap.Run([&] { return ++attempts < 4 ? 57 : 0; }));
  EXPECT_EQ(attempts, 4);
  // Resume next: the call reports failure, LastError holds the number.
  trap.LastError = 0;
  EXPECT_FALSE(trap.Run([] { return 53; }));
  EXPECT_EQ(trap.LastError, 53);
}

TEST(ErrorTrap, StartupFallbacksTakeTheirErrorAndPassTheRestDown) {
  ErrorTrap trap;
  std::vector<int> general, mode9, rows43;
  trap.Install([&](int e) { return General(e, general); });
  int screenMode = 9;
  {
    pc::TrapScope step(trap, [&](int e) -> std::optional<Resume> {
      mode9.push_back(e);
      if (e != 5) return std::nullopt;
      screenMode = 8;
      return Resume::Next;
    });
    {
      pc::TrapScope inner(trap, [&](int e) -> std::optional<Resume> {
        rows43.push_back(e);
        return e == 5 ? std::optional(Resume::Next) : std::nullopt;
      });
      EXPECT_EQ(trap.Raise(5), Resume::Next);
      EXPECT_EQ(trap.Raise(53), Resume::Next);  // down through both to the general trap
    }
    EXPECT_EQ(trap.Raise(5), Resume::Next);
    EXPECT_EQ(screenMode, 8);
    // A step's scope is left whole when the general trap unwinds through it.
    EXPECT_THROW(trap.Raise(7), pc::RestartMainLoop);
  }
  EXPECT_EQ(rows43, (std::vector<int>{5, 53}));
  EXPECT_EQ(mode9, (std::vector<int>{53, 5, 7}));
  EXPECT_EQ(general, (std::vector<int>{53, 7}));
  // After the start-up steps error 5 is the general trap's again.
  EXPECT_THROW(trap.Raise(5), pc::RestartMainLoop);
}

TEST(ErrorTrap, AFileErrorThatRestartsTheMainLoopLeavesTheFileTableUsable) {
  testsupport::HeadlessPlatform fx;
  auto& pf = *fx.pf;
  std::vector<int> seen;
  pf.trap.Install([&](int e) {
    seen.push_back(e);
    // The trap closes the short-lived numbers, as the program's trap does.
    pf.dos->Close(3);
    return e == 53 ? Resume::Next : Resume::MainLoop;
  });
  fx.WriteProgramFile("A.TXT", "x\r\n");
  ASSERT_TRUE(pf.dos->Open(3, "A.TXT", pc::FileMode::Input));
  // Opening an open number is no expected error here: it unwinds.
  EXPECT_THROW(pf.dos->Open(3, "A.TXT", pc::FileMode::Input), pc::RestartMainLoop);
  EXPECT_FALSE(pf.dos->IsOpen(3));
  EXPECT_FALSE(pf.dos->Open(3, "NONE.TXT", pc::FileMode::Input));
  EXPECT_EQ(pf.trap.LastError, 53);
  EXPECT_TRUE(pf.dos->Open(3, "a.txt", pc::FileMode::Input));
  EXPECT_EQ(seen, (std::vector<int>{55, 53}));
}

}  // namespace
