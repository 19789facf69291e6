/*
 * Checks the printer made from the platform settings against real files and shell commands. A
 * plain path is appended to, a setting that starts with '|' feeds a command, and an empty one
 * prints nowhere; Print returns 0 or an error code. The parallel data register is tested apart, in
 * memory and through its own file.
 */
#include "platform/printer.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/platform.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The process id keeps test runs at the same time from sharing a file.
std::string Temp(const char* name) { return std::string(::testing::TempDir()) + "/" + name + std::to_string(::getpid()); }

TEST(Printer, AppendsToTheFileOfTheSetting) {
  pc::PlatformSettings s;
  s.printer = Temp("lpt1-");
  ::unlink(s.printer.c_str());
  {
    auto p = pc::MakePrinter(s);
    EXPECT_EQ(p->Print("N0CALL:hello"), 0);
    EXPECT_EQ(p->Print("\r\n"), 0);
  }
  {
    // A second printer on the same path must add to the file, not start it anew.
    auto p = pc::MakePrinter(s);
    EXPECT_EQ(p->Print("second\r\n"), 0);
  }
  EXPECT_EQ(Slurp(s.printer), "N0CALL:hello\r\nsecond\r\n");
  ::unlink(s.printer.c_str());
}

TEST(Printer, FeedsAPrintCommandAndSurvivesItsEnd) {
  pc::PlatformSettings s;
  const std::string out = Temp("lpr-");
  s.printer = "|cat > " + out;
  {
    auto p = pc::MakePrinter(s);
    EXPECT_EQ(p->Print("page one\r\n"), 0);
  }
  // Read only after the printer is destroyed, which the test relies on to let cat finish writing.
  EXPECT_EQ(Slurp(out), "page one\r\n");

  // A command that stops reading: a device fault, not the end of the program.
  s.printer = "|exit 0";
  auto p = pc::MakePrinter(s);
  // A mebibyte is more than a pipe holds by default on Linux, so the write cannot simply vanish
  // into its buffer.
  const std::string big(1 << 20, 'x');
  int e = 0;
  for (int i = 0; i < 3 && e == 0; ++i) e = p->Print(big);
  EXPECT_EQ(e, pc::err::kDeviceFault);
  ::unlink(out.c_str());
}

TEST(Printer, AnUnwritablePrintFileIsADeviceFault) {
  pc::PlatformSettings s;
  s.printer = "/nonexistent-dir/lpt1.txt";
  EXPECT_EQ(pc::MakePrinter(s)->Print("x"), pc::err::kDeviceFault);
  s.printer.clear();
  EXPECT_EQ(pc::MakePrinter(s)->Print("x"), 0) << "no printer set: printed nowhere";
}

TEST(Printer, DataRegisterInMemoryAndReportedInAFile) {
  pc::PlatformSettings s;
  auto mem = pc::MakePrinter(s);
  EXPECT_EQ(mem->InData(), 0);
  mem->OutData(12 | 256);
  // 12 | 256 is 268, and its low eight bits are 12.
  EXPECT_EQ(mem->InData(), 12) << "eight bits";

  s.parallel = Temp("lpt1-data-");
  auto p = pc::MakePrinter(s);
  p->OutData(5);
  EXPECT_EQ(Slurp(s.parallel), "5\n");
  p->OutData(p->InData() | 8);
  // The file holds just the latest value: 5 | 8 = 13 replaces the 5.
  EXPECT_EQ(Slurp(s.parallel), "13\n");
  EXPECT_EQ(p->InData(), 13);
  ::unlink(s.parallel.c_str());
}

}  // namespace
