/*
 * Checks the work around the serial ports that needs no open port: cutting received text into
 * lines, building open specs and command text, and keeping or showing raw packets. The reply tests
 * call plain string functions, where the caller owns the partial buffer and passes it back in.
 * Tests that depend on engine state build a fresh fixture, set the fields directly, and read the
 * result from the returned text, the ring or the screen. The INIT file test also reads the data
 * directory of the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/firstsetup.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/tncrx.h"
#include "fixture.h"

namespace qxto {
namespace {

using test::StationFixture;

TEST(TncReply, LinesComeOutOfThePartialBufferOneAtATime) {
  std::string partial = "cmd:\rN0CALL>QXT874:hi\rhalf";
  std::string line;
  ASSERT_TRUE(TakeReplyLine(partial, line));
  EXPECT_EQ(line, "cmd:");
  ASSERT_TRUE(TakeReplyLine(partial, line));
  EXPECT_EQ(line, "N0CALL>QXT874:hi");
  // Without a CR there is no line yet, so the call fails and leaves "half" in the buffer for later
  // input to complete.
  EXPECT_FALSE(TakeReplyLine(partial, line));
  EXPECT_EQ(partial, "half");
}

// Stripping stops at the first character that is Chr(2) or not a control: a leading blank
// survives, and so does a line feed further in.
TEST(TncReply, LeadingControlsGoExceptChr2) {
  struct Row { std::string in, out; } rows[] = {
      {"\n\nK1ABC>QXT874:x", "K1ABC>QXT874:x"},
      {"\x02K1ABC", "\x02K1ABC"},
      {"\n\x02K1ABC", "\x02K1ABC"},
      {"\x01\x03\x1f cmd:", " cmd:"},
      {"\n\r\n", ""},
      {"K1\nABC", "K1\nABC"},  // only leading ones
  };
  for (const auto& r : rows) EXPECT_EQ(StripLeadingControls(r.in), r.out);
}

TEST(Ports, OpenSpecsAndRegisters) {
  EXPECT_EQ(ComOpenSpec("COM3:", 4800), "COM3:4800,N,8,1,CS0,DS0,CD0");
  EXPECT_EQ(ComOpenSpec("COM1:", 9600), "COM1:9600,N,8,1,CS0,DS0,CD0");
  EXPECT_EQ(ComOpenSpec("com2", 1200), "COM2:1200,N,8,1,CS0,DS0,CD0");
  // The address is the UART's base plus 4, for example 0x3F8 + 4 = 1020 for COM1; names outside
  // COM1 to COM4 give 0.
  EXPECT_EQ(ModemControlAddress("COM1:"), 1020);
  EXPECT_EQ(ModemControlAddress("COM2:"), 764);
  EXPECT_EQ(ModemControlAddress("COM3:"), 1004);
  EXPECT_EQ(ModemControlAddress("COM4:"), 748);
  EXPECT_EQ(ModemControlAddress("NONE"), 0);
  EXPECT_EQ(ModemControlAddress("COM5:"), 0);
}

TEST(Ports, InitFileNamesAndShippedFiles) {
  // The model is matched exactly: 8.5 is not rounded to 8 or 9 but falls to the TAPR file, like 0,
  // 2 and 7.
  struct Row { basic::Single model; const char* name; } rows[] = {
      {-1, "INITAEA.TNC"}, {3, "INITKAN.TNC"},  {4, "INITTHD7.TNC"}, {5, "INITD700.TNC"},
      {8, "INITPACC.TNC"}, {9, "INITPICO.TNC"}, {0, "INITTAPR.TNC"}, {2, "INITTAPR.TNC"},
      {7, "INITTAPR.TNC"}, {8.5f, "INITTAPR.TNC"}};
  for (const auto& r : rows) {
    EXPECT_EQ(TncInitFileName(r.model), r.name) << r.model;
    std::ifstream in(std::filesystem::path(QXTO_SOURCE_DIR) / "data" / "SYSTEM" / r.name);
    ASSERT_TRUE(in) << r.name;
    int commands = 0;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line[0] == '*') continue;
      EXPECT_FALSE(line.empty()) << r.name << ": an empty line would be sent as a bare CR";
      EXPECT_EQ(line.find('\r'), std::string::npos) << r.name;
      ++commands;
      // The one-line monitor form needs the header on the text's line.
      if (line == "HEADERLN ON") ADD_FAILURE() << r.name;
    }
    EXPECT_GT(commands, 5) << r.name;
  }
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QXTO_SOURCE_DIR) / "data" / "SYSTEM" / "RESTORE.TNC"));
}

// The settings pile up without being reset, so each answer shows which rule beats those already in
// force: GameMode over AltNetTo, AltNetTo over SpecialMode, and that over the edition's default.
TEST(Ports, UnprotoCommandLaterRuleWins) {
  StationFixture f;
  Engine& e = f.prog.eng;
  EXPECT_EQ(UnprotoCommandFor(f.prog), "UN QXT874");
  e.SpecialMode = -1;
  EXPECT_EQ(UnprotoCommandFor(f.prog), "UN SPCL");
  e.AltNetTo = "ALTNET";
  EXPECT_EQ(UnprotoCommandFor(f.prog), "UN ALTNET");
  e.ports.GameMode = -1;
  EXPECT_EQ(UnprotoCommandFor(f.prog), "UN GAME");
  StationFixture max(LargeEdition());
  EXPECT_EQ(UnprotoCommandFor(max.prog), "UN QXTx75");
}

TEST(Ports, ConflictOnlyForTheSamePort) {
  // Equal numbers are not enough for a conflict: 0/0 matches and still gives false.
  struct Row { int tnc, dev; bool conflict; } rows[] = {
      {1, 1, true}, {2, 2, true}, {1, 3, false}, {2, 4, false}, {2, 3, false}, {1, 0, false}, {0, 0, false}};
  for (const auto& r : rows) EXPECT_EQ(PortConflict(r.tnc, r.dev), r.conflict) << r.tnc << "/" << r.dev;
}

TEST(RawLineRing, ShortLinesStayOutAndTheFourteenthOverwritesTheOldest) {
  StationFixture f;
  Engine& e = f.prog.eng;
  KeepRawLine(f.prog, "");
  KeepRawLine(f.prog, "ab");
  EXPECT_EQ(e.RawLineIndex, 0);
  for (int i = 1; i <= 14; ++i) KeepRawLine(f.prog, "line" + std::to_string(i));
  // Slots 0 to 12 are in use: line1 went to 0 and line13 to 12, so line14 wraps to 0 and leaves
  // the index at 1.
  EXPECT_EQ(e.RawLineRing[0], "line14");
  EXPECT_EQ(e.RawLineRing[1], "line2");
  EXPECT_EQ(e.RawLineRing[12], "line13");
  EXPECT_EQ(e.RawLineRing[13], "");
  EXPECT_EQ(e.RawLineIndex, 1);
}

TEST(ShowRawPacket, PromptRowUnlessHookedViewBordersOrDozing) {
  // The first row is the shown case and the others change one field of it. Borders of 1 do not
  // hide the packet, while -1 does.
  struct Row {
    basic::Single hooked;
    const char* page;
    basic::Single borders, dozing;
    bool shown;
  } rows[] = {
      {-1, " MP", 0, 0, true},  {3, " MP", 0, 0, false}, {-1, "VIEW", 0, 0, false},
      {-1, " MP", -1, 0, false}, {-1, " MP", 1, 0, true}, {-1, " MP", 0, -1, false},
  };
  for (const auto& r : rows) {
    StationFixture f;
    Engine& e = f.prog.eng;
    e.TextRows = 25;
    e.HookedStation = r.hooked;
    e.PageCode = r.page;
    e.ShowBorders = r.borders;
    e.DisplaySuppressed = r.dozing;
    ShowRawPacket(f.prog, 6, "K1ABC>QXT874:!4903.50N/07201.75W-");
    std::string row = f.pf.screen.TextAt(25, 6, 33);
    EXPECT_EQ(row == "K1ABC>QXT874:!4903.50N/07201.75W-", r.shown) << r.page << r.hooked << r.borders << r.dozing;
  }
}

TEST(ShowRawPacket, JunkFilterHidesControlCharactersAndTextIsCut) {
  StationFixture f;
  Engine& e = f.prog.eng;
  e.TextRows = 25;
  e.JunkFilter = -1;
  // One control character in the text is enough to replace the whole packet with the notice.
  ShowRawPacket(f.prog, 6, "K1ABC>QXT874:\x01junk");
  EXPECT_EQ(f.pf.screen.TextAt(25, 6, 42), "Embedded Ctrl-Chars.  Packet not displayed");
  e.JunkFilter = 0;
  // From column 2 there is room for 78 characters up to column 79; column 80 has to stay blank.
  ShowRawPacket(f.prog, 2, std::string(100, 'x'));
  EXPECT_EQ(f.pf.screen.TextAt(25, 2, 78), std::string(78, 'x'));
  EXPECT_EQ(f.pf.screen.TextAt(25, 80, 1), " ");
}

}  // namespace
}  // namespace qxto
