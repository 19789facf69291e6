/*
 * Checks the DOS-style statements of pc::Dos against a real temporary directory: name mapping,
 * sequential files, listings, whole-file saves, COM files and the shell. Each test opens a
 * numbered file or calls a statement, then compares the bytes on the host with what Dos reads
 * back. Failures travel through the shared ErrorTrap, whose handler records the BASIC error number
 * and decides whether the statement is skipped or repeated. Time comes from a virtual clock, so
 * waits on a COM line cost no real seconds, and a fake port stands in for the serial hardware.
 */
#include "platform/dos.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <deque>

#include "basic/basic.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "tests/support/testsupport.h"

namespace {

namespace fs = std::filesystem;
using pc::Dos;
using pc::FileMode;
using pc::Resume;
using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

// A drive root with the program directory QXTO below it, a Dos over them and
// a trap that records every error and resumes next.
struct DosTest : ::testing::Test {
  // The order of these members matters: prog is built from dir, and dos is destroyed before the
  // trap, the clock and the directory it was given.
  testsupport::TempDir dir;
  fs::path prog = dir.Path() / "QXTO";
  pc::ErrorTrap trap;
  pc::VirtualClock clock;
  std::vector<int> errors;
  std::unique_ptr<Dos> dos;

  // BAKS and maps are made in different case on purpose, so that lookups have to match both
  // without regard to case.
  void SetUp() override {
    fs::create_directories(prog / "BAKS");
    fs::create_directories(prog / "maps");
    // With Resume::Next a failed statement gives up and returns false, and the test reads its
    // number from errors. Tests that need a repeat install their own handler over this one.
    trap.Install([this](int e) {
      errors.push_back(e);
      return Resume::Next;
    });
    dos = std::make_unique<Dos>(trap, clock, dir.Path(), prog);
  }
  // Joins the remaining lines, each followed by "|", so an empty line shows as "||". Eof is asked
  // first because reading past the end would record error 62.
  std::string Read(int n) {
    std::string all, line;
    while (!dos->Eof(n) && dos->LineInput(n, line)) all += line + "|";
    return all;
  }
};

// An existing part of a name takes the spelling found on disk; a part that does not exist keeps
// the spelling given. So "baks\new.bk" becomes BAKS/new.bk.
TEST_F(DosTest, NamesMapCaseInsensitivelyOntoRealFiles) {
  WriteHostFile(prog / "maps" / "Home.Map", "x");
  WriteHostFile(dir.Path() / "cfig860.qxt", "x");
  WriteHostFile(prog / "POINTS.TBL", "x");
  struct Row { const char* dos; fs::path host; };
  // A leading backslash starts at the drive root, with or without "C:". A drive letter without a
  // backslash stays relative to the program directory, so "c:points.tbl" is found beside BAKS.
  const Row rows[] = {
      {"MAPS\\HOME.MAP", prog / "maps" / "Home.Map"},
      {"maps/home.map", prog / "maps" / "Home.Map"},
      {"\\CFIG860.QXT", dir.Path() / "cfig860.qxt"},
      {"C:\\CFIG860.QXT", dir.Path() / "cfig860.qxt"},
      {"c:points.tbl", prog / "POINTS.TBL"},
      {"..\\CFIG860.QXT", dir.Path() / "cfig860.qxt"},
      {"BAKS\\..\\MAPS\\.\\HOME.MAP", prog / "maps" / "Home.Map"},
      {"  BAKS\\NEW.BK  ", prog / "BAKS" / "NEW.BK"},  // new names keep their case
      {"baks\\new.bk", prog / "BAKS" / "new.bk"},
      {"NOSUCH\\Sub\\F.TXT", prog / "NOSUCH" / "Sub" / "F.TXT"},
      {"POINTS.TBL.", prog / "POINTS.TBL"},
      // ".." stops at the drive root, as at a DOS root.
      {"..\\..\\..\\..\\ETC\\PASSWD", dir.Path() / "ETC" / "PASSWD"},
      {"\\..\\X", dir.Path() / "X"},
  };
  for (const auto& r : rows) EXPECT_EQ(dos->HostPath(r.dos), r.host) << r.dos;
  EXPECT_TRUE(dos->Exists("Maps\\HOME.map"));
  EXPECT_FALSE(dos->Exists("MAPS\\AWAY.MAP"));
  // A name that cannot be a DOS name gives an empty path instead of an error, and callers have to
  // test for it. The colon is accepted after a single letter, which rules out both "AB:C" and
  // "1:X".
  for (const char* bad : {"", "   ", "A\"B", "X<Y", "A|B", "AB:C", "1:X"})
    EXPECT_TRUE(dos->HostPath(bad).empty()) << bad;
}

TEST_F(DosTest, ProgramDirectoryOutsideTheRootIsItsOwnFloor) {
  testsupport::TempDir other;
  Dos d(trap, clock, dir.Path(), other.Path());
  // Two steps up from the program directory would leave it, but as it does not lie below the drive
  // root, ".." stops at the directory itself.
  EXPECT_EQ(d.HostPath("..\\..\\X"), other.Path() / "X");
  EXPECT_EQ(d.HostPath("\\X"), dir.Path() / "X");
}

TEST_F(DosTest, WriteAndInputRoundTrip) {
  ASSERT_TRUE(dos->Open(3, "BAKS\\T.BK", FileMode::Output));
  // One call writes one record: strings in quotes, numbers bare, commas between, CR LF at the end.
  // The quotes are what lets "a, b" come back as one item.
  EXPECT_TRUE(dos->WriteItems(3, {Dos::WriteText("MAPLIST.QXT"), basic::WriteNumber(-0.5f),
                                  basic::WriteNumber(1800), Dos::WriteText("a, b"),
                                  Dos::WriteText(""), basic::WriteNumber(1.234568e7f)}));
  // Str puts a blank in place of the sign, which is why the line in the file starts with " 1800".
  EXPECT_TRUE(dos->PrintLine(3, basic::Str(1800) + " , Max seconds between pckts"));
  EXPECT_TRUE(dos->PrintLine(3, "KC0QXT-9  text, with comma  "));
  EXPECT_TRUE(dos->WriteItems(3, {Dos::WriteText("say \"hi\"")}));
  dos->Close(3);
  // A double quote inside a string would end the item early when read, so the file holds single
  // quotes in its place.
  EXPECT_EQ(ReadHostFile(prog / "BAKS" / "T.BK"),
            "\"MAPLIST.QXT\",-.5,1800,\"a, b\",\"\",1.234568E+07\r\n"
            " 1800 , Max seconds between pckts\r\n"
            "KC0QXT-9  text, with comma  \r\n"
            "\"say 'hi'\"\r\n");

  ASSERT_TRUE(dos->Open(3, "baks\\t.bk", FileMode::Input));
  std::string s;
  float f = 0;
  EXPECT_TRUE(dos->InputItem(3, s));
  EXPECT_EQ(s, "MAPLIST.QXT");
  EXPECT_TRUE(dos->InputNumber(3, f));
  EXPECT_EQ(f, -0.5f);
  EXPECT_TRUE(dos->InputNumber(3, f));
  EXPECT_EQ(f, 1800.0f);
  EXPECT_TRUE(dos->InputItem(3, s));
  EXPECT_EQ(s, "a, b");
  EXPECT_TRUE(dos->InputItem(3, s));
  EXPECT_EQ(s, "");
  EXPECT_TRUE(dos->InputNumber(3, f));
  EXPECT_EQ(f, 1.234568e7f);
  // Items run on across line ends: this number is the start of the second line. Its leading blank
  // is skipped and the blank before the comma is dropped.
  EXPECT_TRUE(dos->InputNumber(3, f));
  EXPECT_EQ(f, 1800.0f);
  EXPECT_TRUE(dos->InputItem(3, s));
  EXPECT_EQ(s, "Max seconds between pckts");
  // Unquoted: up to the comma, trailing blanks dropped.
  EXPECT_TRUE(dos->InputItem(3, s));
  EXPECT_EQ(s, "KC0QXT-9  text");
  // A comma in a printed line splits it into two items, unlike the quoted "a, b" above. LineInput
  // would have returned the line whole.
  EXPECT_TRUE(dos->InputItem(3, s));
  EXPECT_EQ(s, "with comma");
  EXPECT_TRUE(dos->InputItem(3, s));
  EXPECT_EQ(s, "say 'hi'");
  EXPECT_TRUE(dos->Eof(3));
  EXPECT_TRUE(errors.empty());
  // Eof was already true, so one read more is error 62, input past end.
  EXPECT_FALSE(dos->InputItem(3, s));
  EXPECT_EQ(errors, std::vector<int>{62});
  dos->Close(3);
}

// The numbers pass through text of seven digits, so large singles come back slightly changed.
// 16777215 returns off by 5, well inside the tolerance of about 16.8; for -0 the tolerance is
// zero, so a zero of either sign must come back.
TEST_F(DosTest, SinglesSurviveWriteAndInput) {
  const float values[] = {0.1f, -123.456f, 3.4e38f, 1e-20f, 47.12345f, -0.0f, 7.0f / 3.0f, 16777215.0f};
  ASSERT_TRUE(dos->Open(3, "N.TXT", FileMode::Output));
  std::vector<std::string> items;
  for (float v : values) items.push_back(basic::WriteNumber(v));
  dos->WriteItems(3, items);
  dos->Close(3);
  ASSERT_TRUE(dos->Open(3, "N.TXT", FileMode::Input));
  for (float v : values) {
    // Starts at 1, which is near none of the values, so a read that leaves it untouched is
    // noticed.
    float got = 1;
    ASSERT_TRUE(dos->InputNumber(3, got));
    // Seven digits carry a single to within one unit of its last place.
    EXPECT_NEAR(got, v, std::fabs(v) * 1e-6f) << v;
  }
  dos->Close(3);
}

TEST_F(DosTest, LineInputTakesEveryLineEndAndStopsAtCtrlZ) {
  // CR LF, a lone LF and a lone CR each end a line. In "three\r\r\n" the first CR ends "three" and
  // the CR LF after it ends an empty line; "last" needs no line end at all.
  WriteHostFile(prog / "L.TXT", "one\r\ntwo\nthree\r\r\nlast");
  ASSERT_TRUE(dos->Open(3, "L.TXT", FileMode::Input));
  EXPECT_EQ(Read(3), "one|two|three||last|");
  dos->Close(3);
  // Ctrl-Z is the DOS end-of-file mark: the text behind it is not read, and Eof is true as soon as
  // it comes next.
  WriteHostFile(prog / "Z.TXT", "a\r\nb\r\n\x1A\x1A junk");
  ASSERT_TRUE(dos->Open(3, "Z.TXT", FileMode::Input));
  EXPECT_EQ(Read(3), "a|b|");
  dos->Close(3);
  WriteHostFile(prog / "E.TXT", "");
  ASSERT_TRUE(dos->Open(3, "E.TXT", FileMode::Input));
  EXPECT_TRUE(dos->Eof(3));
  std::string line = "x";
  // The failed read also empties the variable, so no text from an earlier line is left in it.
  EXPECT_FALSE(dos->LineInput(3, line));
  EXPECT_EQ(line, "");
  EXPECT_EQ(errors, std::vector<int>{62});
}

TEST_F(DosTest, ZeroBytesAndCtrlZInsideItemsAreNoEnd) {
  // Every read advances: a zero byte is a character, Ctrl-Z ends the file.
  WriteHostFile(prog / "B.TXT", std::string("a\0b,\0\r\nc\x1A,d\r\ne", 15));
  ASSERT_TRUE(dos->Open(3, "B.TXT", FileMode::Input));
  std::vector<std::string> items;
  std::string s;
  // The bound of 10 turns a reader that stops advancing into a failed comparison instead of an
  // endless loop.
  for (int i = 0; i < 10 && !dos->Eof(3); ++i)
    if (dos->InputItem(3, s)) items.push_back(s);
  EXPECT_EQ(items, (std::vector<std::string>{std::string("a\0b", 3), std::string(1, '\0'), "c"}));
  dos->Close(3);
  // Ctrl-Z in the middle of a line ends that line too: "tw" is returned as a normal last line and
  // no error is raised.
  WriteHostFile(prog / "C.TXT", "one\r\ntw\x1Ao\r\nthree\r\n");
  ASSERT_TRUE(dos->Open(3, "C.TXT", FileMode::Input));
  EXPECT_EQ(Read(3), "one|tw|");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DosTest, FilesAreReadAsStreamsWithBoundedLines) {
  // Lines and items across the reading window's edges come out whole.
  std::string text, want;
  // Lengths vary with i % 7 and every third line ends in a bare LF, so line ends fall at shifting
  // offsets and some meet the edge of the reading window.
  for (int i = 0; i < 30000; ++i) {
    const std::string l = "line " + std::to_string(i) + std::string(static_cast<size_t>(i % 7), '.');
    text += l + (i % 3 ? "\r\n" : "\n");
    want += l + "|";
  }
  WriteHostFile(prog / "BIG.TXT", text);
  ASSERT_TRUE(dos->Open(3, "BIG.TXT", FileMode::Input));
  EXPECT_EQ(Read(3), want);
  dos->Close(3);
  // A line longer than the program keeps is cut, and reading goes on after it.
  WriteHostFile(prog / "LONG.TXT", std::string(3u << 20, 'x') + "\r\nnext\r\n");
  ASSERT_TRUE(dos->Open(3, "LONG.TXT", FileMode::Input));
  std::string line;
  ASSERT_TRUE(dos->LineInput(3, line));
  // 3145728 characters are cut to 65536. The rest of that line is discarded, not handed out as
  // further lines, so the next read gives "next".
  EXPECT_EQ(line.size(), 65536u);
  ASSERT_TRUE(dos->LineInput(3, line));
  EXPECT_EQ(line, "next");
  dos->Close(3);
  // The shared reader stops at the number of lines asked for.
  ASSERT_TRUE(dos->Open(3, "BIG.TXT", FileMode::Input));
  EXPECT_EQ(dos->LineInputAll(3, 5).size(), 5u);
  // Reading goes on where the first call stopped: 30000 lines less the 5 already taken.
  EXPECT_EQ(dos->LineInputAll(3).size(), 29995u);
  dos->Close(3);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DosTest, AppendAddsToTheEnd) {
  // Append creates the file when it is missing. The second open, in lower case, has to reach the
  // same file and not make a new one beside it.
  ASSERT_TRUE(dos->Open(4, "LOG.TXT", FileMode::Append));
  dos->PrintLine(4, "a");
  dos->Close(4);
  ASSERT_TRUE(dos->Open(4, "log.txt", FileMode::Append));
  // Print writes no line end, so "b" and the "c" after it share a line.
  dos->Print(4, "b");
  dos->PrintLine(4, "c");
  dos->Close(4);
  EXPECT_EQ(ReadHostFile(prog / "LOG.TXT"), "a\r\nbc\r\n");
}

TEST_F(DosTest, FailuresReportTheirNumbers) {
  WriteHostFile(prog / "A.TXT", "x");
  // Each call must fail and raise exactly one number. Error 53 means the directory exists but the
  // file does not, 76 that the directory itself is missing, and 64 that the name is bad, wildcards
  // included where one file is meant.
  struct Row { const char* what; std::function<bool()> call; int error; };
  const Row rows[] = {
      {"missing file", [&] { return dos->Open(3, "NONE.TXT", FileMode::Input); }, 53},
      {"missing directory (input)", [&] { return dos->Open(3, "NODIR\\A.TXT", FileMode::Input); }, 76},
      {"missing directory (output)", [&] { return dos->Open(3, "NODIR\\A.TXT", FileMode::Output); }, 76},
      {"bad name", [&] { return dos->Open(3, "A<B", FileMode::Output); }, 64},
      {"wildcard name", [&] { return dos->Open(3, "BAKS\\*.BK", FileMode::Output); }, 64},
      {"wildcard save", [&] { return dos->SaveWhole(3, "A?.TXT", [] {}); }, 64},
      {"file number 0", [&] { return dos->Open(0, "A.TXT", FileMode::Input); }, 52},
      {"file number 10", [&] { return dos->Open(10, "A.TXT", FileMode::Input); }, 52},
      {"a directory", [&] { return dos->Open(3, "BAKS", FileMode::Input); }, 75},
      {"print to a closed number", [&] { return dos->Print(5, "x"); }, 52},
      {"line input of a closed number", [&] { std::string s; return dos->LineInput(5, s); }, 52},
      {"kill a missing file", [&] { return dos->Kill("NONE.TXT"); }, 53},
      {"kill in a missing directory", [&] { return dos->Kill("NODIR\\X"); }, 76},
      {"kill a pattern with no match", [&] { return dos->Kill("BAKS\\*.ZZZ"); }, 53},
      {"name a missing file", [&] { return dos->Name("NONE.TXT", "B.TXT"); }, 53},
      {"name onto an existing file", [&] { return dos->Name("A.TXT", "BAKS\\..\\a.txt") && dos->Name("A.TXT", "BAKS"); }, 58},
      {"mkdir of an existing one", [&] { return dos->MkDir("baks"); }, 75},
      {"mkdir below a missing one", [&] { return dos->MkDir("X\\Y"); }, 76},
  };
  // Many rows use file number 3 in turn, so a failed open must leave the number free; otherwise
  // the next row would get 55, already open. In the row that renames onto an existing name, &&
  // stops at the first refusal, so a single 58 is recorded.
  for (const auto& r : rows) {
    errors.clear();
    EXPECT_FALSE(r.call()) << r.what;
    EXPECT_EQ(errors, std::vector<int>{r.error}) << r.what;
    EXPECT_EQ(trap.LastError, r.error) << r.what;
  }
  // Opening an open number; printing to an input file; reading an output file.
  ASSERT_TRUE(dos->Open(3, "A.TXT", FileMode::Input));
  // The refused second open leaves the first one standing. That is why printing to 3 gives 54, bad
  // file mode, and not 52 as for a closed number.
  errors.clear();
  EXPECT_FALSE(dos->Open(3, "A.TXT", FileMode::Input));
  EXPECT_FALSE(dos->Print(3, "x"));
  ASSERT_TRUE(dos->Open(5, "B.TXT", FileMode::Output));
  std::string s;
  EXPECT_FALSE(dos->LineInput(5, s));
  EXPECT_EQ(errors, (std::vector<int>{55, 54, 54}));
}

TEST_F(DosTest, KillNameMkDirAndListings) {
  ASSERT_TRUE(dos->MkDir("HSTS"));
  EXPECT_TRUE(fs::is_directory(prog / "HSTS"));
  for (const char* n : {"backup.bk", "BK251201.BK", "MN261224.bk", "notes.txt"})
    WriteHostFile(prog / "BAKS" / n, "x");
  WriteHostFile(prog / "BAKS" / "NOEXT", "x");
  fs::create_directories(prog / "BAKS" / "OLD");
  // Listings come back in upper case and sorted, whatever the spelling on disk.
  EXPECT_EQ(dos->Files("BAKS\\*.BK"),
            (std::vector<std::string>{"BACKUP.BK", "BK251201.BK", "MN261224.BK"}));
  // "*.*" also matches NOEXT, which has no extension, as in DOS. The directory OLD is left out
  // here but appears in FilesText.
  EXPECT_EQ(dos->Files("baks\\*.*"), (std::vector<std::string>{"BACKUP.BK", "BK251201.BK",
                                                               "MN261224.BK", "NOEXT", "NOTES.TXT"}));
  // "?" stands for one character: the N must be second, which holds for MN261224 and not for
  // BACKUP, BK251201, NOEXT or NOTES.
  EXPECT_EQ(dos->Files("BAKS\\?N*.B?"), (std::vector<std::string>{"MN261224.BK"}));
  EXPECT_EQ(dos->Files("BAKS"), dos->Files("BAKS\\*.*"));
  // A missing directory gives an empty list and no error, as the check of errors at the end
  // confirms.
  EXPECT_TRUE(dos->Files("NODIR\\*.*").empty());
  const auto text = dos->FilesText("BAKS\\*.*");
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text[0], "C:\\QXTO\\BAKS");
  // Name and extension are padded to fixed columns, and several entries share a row: OLD, the last
  // of six, already stands in the second row of entries.
  EXPECT_EQ(text[1].substr(0, 18), "BACKUP  .BK       ");
  EXPECT_NE(text[2].find("OLD         <DIR>"), std::string::npos);
  EXPECT_NE(text.back().find("Bytes free"), std::string::npos);
  for (const auto& row : text) EXPECT_LE(row.size(), 80u);

  // Name moves a file between directories as well as renaming it.
  EXPECT_TRUE(dos->Name("BAKS\\NOTES.TXT", "HSTS\\N2.TXT"));
  EXPECT_TRUE(fs::exists(prog / "HSTS" / "N2.TXT"));
  // A pattern removes all its matches in one call. Directories are not touched, and a pattern
  // without a match would be error 53.
  EXPECT_TRUE(dos->Kill("BAKS\\*.BK"));
  EXPECT_EQ(dos->Files("BAKS\\*.*"), std::vector<std::string>{"NOEXT"});
  EXPECT_TRUE(dos->Kill("baks\\noext"));
  EXPECT_TRUE(dos->Files("BAKS\\*.*").empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(DosTest, SaveWholeReplacesOnlyAfterAFullWrite) {
  WriteHostFile(dir.Path() / "CFIG860.QXT", "old\r\n");
  // SaveWhole opens the number on a temporary file, runs the filler, then closes and renames. The
  // filler writes to the number it was given and must not open it itself.
  EXPECT_TRUE(dos->SaveWhole(3, "\\cfig860.qxt", [&] {
    dos->PrintLine(3, "new");
    // Until the rename the old copy stands whole.
    EXPECT_EQ(ReadHostFile(dir.Path() / "CFIG860.QXT"), "old\r\n");
  }));
  EXPECT_EQ(ReadHostFile(dir.Path() / "CFIG860.QXT"), "new\r\n");
  EXPECT_FALSE(dos->IsOpen(3));
  // The new copy keeps the old one's permissions.
  fs::permissions(dir.Path() / "CFIG860.QXT", fs::perms::owner_read | fs::perms::owner_write);
  // A rename puts a new file in place of the old one, so the owner-only permissions would be lost
  // if they were not carried over.
  EXPECT_TRUE(dos->SaveWhole(3, "\\CFIG860.QXT", [&] { dos->PrintLine(3, "new"); }));
  EXPECT_EQ(fs::status(dir.Path() / "CFIG860.QXT").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A save that unwinds (an error trap restarting the main loop) leaves the
  // old copy and no temporary behind.
  EXPECT_THROW(dos->SaveWhole(3, "\\CFIG860.QXT",
                              [&] {
                                dos->PrintLine(3, "half");
                                // The exception has to pass through SaveWhole to reach the main
                                // loop, and on the way the number is closed and the temporary
                                // removed.
                                throw pc::RestartMainLoop{};
                              }),
               pc::RestartMainLoop);
  EXPECT_EQ(ReadHostFile(dir.Path() / "CFIG860.QXT"), "new\r\n");
  EXPECT_FALSE(dos->IsOpen(3));
  int entries = 0;
  // Counts regular files in the drive root, not the QXTO directory. One means the config file
  // alone, with no temporary beside it.
  for (const auto& e : fs::directory_iterator(dir.Path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);

  // The filler may close the number itself; a missing directory is error 76.
  EXPECT_TRUE(dos->SaveWhole(3, "BAKS\\BACKUP.BK", [&] {
    dos->PrintLine(3, "c,1,2,3");
    dos->Close(3);
  }));
  EXPECT_EQ(ReadHostFile(prog / "BAKS" / "BACKUP.BK"), "c,1,2,3\r\n");
  // The temporary is made beside its target, so a missing directory shows up when it is opened.
  EXPECT_FALSE(dos->SaveWhole(3, "NODIR\\X.BK", [] {}));
  EXPECT_EQ(errors, std::vector<int>{76});
}

TEST_F(DosTest, LeftoversOfAnInterruptedSaveAreRemovedAtStart) {
  // A save killed between its temporary and the rename leaves the
  // temporary: in the root, the program directory and its folders.
  WriteHostFile(dir.Path() / ".qxto-save-CFIG860.QXT", "half");
  WriteHostFile(prog / ".qxto-save-POINTS.TBL", "half");
  WriteHostFile(prog / "BAKS" / ".qxto-save-BACKUP.BK", "half");
  WriteHostFile(prog / "BAKS" / "BACKUP.BK", "whole");
  WriteHostFile(prog / "maps" / "KEEP.MAP", "map");
  // Returns the number of files removed. The prefix of the name decides, so BACKUP.BK and KEEP.MAP
  // stay, and a second run finds nothing.
  EXPECT_EQ(dos->RemoveSaveLeftovers(), 3);
  EXPECT_FALSE(fs::exists(dir.Path() / ".qxto-save-CFIG860.QXT"));
  EXPECT_FALSE(fs::exists(prog / "BAKS" / ".qxto-save-BACKUP.BK"));
  EXPECT_EQ(ReadHostFile(prog / "BAKS" / "BACKUP.BK"), "whole");
  EXPECT_TRUE(fs::exists(prog / "maps" / "KEEP.MAP"));
  EXPECT_EQ(dos->RemoveSaveLeftovers(), 0);
}

TEST_F(DosTest, SaveWholeThatCannotWriteKeepsTheOldCopy) {
  // The temporary of a save into a directory we may not write fails at once.
  fs::create_directories(prog / "RO");
  WriteHostFile(prog / "RO" / "F.TXT", "old");
  // Without write permission no new entry can be made in the directory, though F.TXT can still be
  // read.
  fs::permissions(prog / "RO", fs::perms::owner_read | fs::perms::owner_exec);
  // Root may write in spite of the permissions, so the case cannot be produced and the test is
  // skipped. Permissions are restored on both ways out, since deleting F.TXT later needs them.
  if (::access((prog / "RO").c_str(), W_OK) == 0) {
    fs::permissions(prog / "RO", fs::perms::owner_all);
    GTEST_SKIP() << "running as root";
  }
  EXPECT_FALSE(dos->SaveWhole(3, "RO\\F.TXT", [&] { dos->PrintLine(3, "new"); }));
  fs::permissions(prog / "RO", fs::perms::owner_all);
  EXPECT_EQ(ReadHostFile(prog / "RO" / "F.TXT"), "old");
  ASSERT_FALSE(errors.empty());
  // The first error is the one that is fixed, 75 for denied access; the test leaves open whether
  // more follow.
  EXPECT_EQ(errors[0], 75);
}

TEST_F(DosTest, TheTrapCanRepeatAFailedOpen) {
  // Resume::Retry repeats the statement: the file appears before the third try.
  int tries = 0;
  // The first and second tries fail with 53, and the handler creates the file during the second,
  // so the third succeeds. A handler that answers Retry must cure the cause at some point or the
  // statement repeats for ever.
  trap.Install([&](int e) {
    errors.push_back(e);
    if (++tries == 2) WriteHostFile(prog / "LATE.TXT", "here");
    return Resume::Retry;
  });
  ASSERT_TRUE(dos->Open(3, "LATE.TXT", FileMode::Input));
  EXPECT_EQ(errors, (std::vector<int>{53, 53}));
  std::string s;
  EXPECT_TRUE(dos->LineInput(3, s));
  EXPECT_EQ(s, "here");
}

// A serial port fed by the test.
class FakePort final : public pc::SerialPort {
 public:
  // Counts as open even when an error is returned, like a port that keeps looking for its device.
  // A test can then tell whether Dos opens it a second time.
  int Open(const pc::SerialSettings& s) override {
    opened = s;
    open_ = true;
    return openError;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override { return static_cast<int>(in.size()); }
  // substr stops at the end of the text, so asking for more than is waiting returns what there is
  // and leaves the port empty.
  std::string Read(int n) override {
    std::string r = in.substr(0, static_cast<size_t>(n));
    in.erase(0, r.size());
    return r;
  }
  int Write(std::string_view b) override {
    out += b;
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {}; }
  // Reports an overflow once and clears it, so one overflow cannot raise two errors.
  bool TakeOverflow() override { return std::exchange(overflow, false); }
  std::string Describe() const override { return "fake"; }

  std::string in, out;
  pc::SerialSettings opened;
  int openError = 0;
  bool overflow = false;

 private:
  bool open_ = false;
};

// A device absent at OPEN: the trap's repeat of the statement finds the
// port trying by itself, so the file stands without opening it again.
TEST_F(DosTest, AComFileStandsWhileItsDeviceIsAbsent) {
  FakePort port;
  dos->AttachPort(2, &port);
  port.openError = 57;
  // openError stays 57, so a repeat that called the port's Open again would get 57 again without
  // end. The single 57 in errors shows that it does not.
  trap.Install([this](int e) {
    errors.push_back(e);
    return e == 57 ? Resume::Retry : Resume::Next;
  });
  ASSERT_TRUE(dos->OpenCom(1, "COM2:4800,N,8,1"));
  EXPECT_EQ(errors, std::vector<int>{57});
  EXPECT_EQ(dos->PortOf(1), &port);
  port.in = "QXT874>QXT874:>here\r";
  std::string line;
  EXPECT_TRUE(dos->ComLineInput(1, line, 1));
  EXPECT_EQ(line, "QXT874>QXT874:>here");
}

// A line longer than the receive buffer overflows it once; the rest stays
// with the port for the next read.
TEST_F(DosTest, AComLineLongerThanTheBufferOverflowsOnce) {
  FakePort port;
  dos->AttachPort(2, &port);
  ASSERT_TRUE(dos->OpenCom(1, "COM2:9600,N,8,1"));
  port.in = std::string(9000, 'x') + "\rnext\r";
  std::string line;
  // The first 8192 characters come back with false and error 69. Of the 9000, 808 remain and form
  // the next line up to the CR.
  EXPECT_FALSE(dos->ComLineInput(1, line, 0.5));
  EXPECT_EQ(line.size(), 8192u);
  EXPECT_EQ(errors, std::vector<int>{69});
  EXPECT_TRUE(dos->ComLineInput(1, line, 0.5));
  EXPECT_EQ(line, std::string(808, 'x'));
  EXPECT_TRUE(dos->ComLineInput(1, line, 0.5));
  EXPECT_EQ(line, "next");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DosTest, ComFilesReadLinesWithATimeOut) {
  FakePort port;
  dos->AttachPort(2, &port);
  // Parity is accepted in lower case and stored as "E". The line options behind the stop bits are
  // accepted too, but their effect is not checked here.
  ASSERT_TRUE(dos->OpenCom(1, "com2:4800,e,7,2,RS,CS,DS,CD"));
  EXPECT_EQ(port.opened.baud, 4800);
  EXPECT_EQ(port.opened.parity, 'E');
  EXPECT_EQ(port.opened.dataBits, 7);
  EXPECT_EQ(port.opened.stopBits, 2);
  EXPECT_EQ(dos->PortOf(1), &port);
  dos->PrintLine(1, "MYCALL N0CALL");
  EXPECT_EQ(port.out, "MYCALL N0CALL\r\n");

  port.in = "cmd:\r\nN0CALL>QXT874:hi\rpart";
  std::string line;
  EXPECT_TRUE(dos->ComLineInput(1, line, 1));
  EXPECT_EQ(line, "cmd:");
  EXPECT_TRUE(dos->ComLineInput(1, line, 1));
  // COM lines end at CR alone, so the LF of a CR LF pair starts the next line, and callers have to
  // expect it there.
  EXPECT_EQ(line, "\nN0CALL>QXT874:hi");
  EXPECT_EQ(dos->ComWaiting(1), 4);
  // No CR within the time-out: the partial text comes back, after 1 s of
  // virtual time.
  const double t0 = clock.Elapsed();
  // A time-out returns false and takes the partial text out of the buffer, but raises no error:
  // errors is still empty when the overflow is tested below.
  EXPECT_FALSE(dos->ComLineInput(1, line, 1));
  EXPECT_EQ(line, "part");
  EXPECT_NEAR(clock.Elapsed() - t0, 1.0, 0.02);
  EXPECT_EQ(dos->ComWaiting(1), 0);

  // A line arriving while waiting; the wait runs the idle hook.
  int turns = 0;
  // The hook has to move the clock itself, because a wait in which virtual time stands still would
  // never time out. Here the text arrives on the third turn, well within the 5 seconds.
  dos->SetIdle([&] {
    if (++turns == 3) port.in = "late\r";
    clock.ReleaseSlice();
  });
  EXPECT_TRUE(dos->ComLineInput(1, line, 5));
  EXPECT_EQ(line, "late");
  EXPECT_EQ(turns, 3);

  port.in = "abc\rdef";
  EXPECT_TRUE(dos->ComLineInput(1, line, 1));
  // ComRead does not look for a line end and does not wait for the full count: asked for 5 with
  // one character left, it returns "f".
  EXPECT_EQ(dos->ComRead(1, 2), "de");
  EXPECT_EQ(dos->ComRead(1, 5), "f");
  port.overflow = true;
  port.in = "x\r";
  // An overflow reported by the port raises 69, yet the line that did arrive is still delivered.
  EXPECT_TRUE(dos->ComLineInput(1, line, 1));
  EXPECT_EQ(errors, std::vector<int>{69});
  dos->Close(1);
  EXPECT_FALSE(port.IsOpen());

  errors.clear();
  // Each refusal has its own number: 64 for a port name that does not exist, 53 for a port with
  // nothing attached, 5 for a bad parity letter, and the port's own 57 passed on unchanged.
  EXPECT_FALSE(dos->OpenCom(1, "COM5:9600,N,8,1"));
  EXPECT_FALSE(dos->OpenCom(1, "COM1:9600,N,8,1"));  // nothing attached
  EXPECT_FALSE(dos->OpenCom(1, "COM2:9600,X,8,1"));
  port.openError = 57;
  EXPECT_FALSE(dos->OpenCom(1, "COM2:9600,N,8,1"));
  EXPECT_EQ(errors, (std::vector<int>{64, 53, 5, 57}));
  // The port keeps trying after the failed open; opening again with other
  // settings takes them.
  port.openError = 0;
  EXPECT_TRUE(dos->OpenCom(1, "COM2:1200,N,8,1"));
  EXPECT_EQ(port.opened.baud, 1200);
}

TEST_F(DosTest, DateAndTimeComeFromTheClock) {
  pc::VirtualClock c({2026, 12, 24, 23, 59, 58.5, 60});
  Dos d(trap, c, dir.Path(), prog);
  EXPECT_EQ(d.Date(), "12-24-2026");
  EXPECT_EQ(d.Time(), "23:59:58");
  // 58.5 seconds plus 2 passes midnight by half a second. The fraction is dropped in the text, so
  // it reads 00:00:00 and the date moves on with it.
  c.Advance(2);
  EXPECT_EQ(d.Date(), "12-25-2026");
  EXPECT_EQ(d.Time(), "00:00:00");
}

TEST_F(DosTest, ShellRunsACommandInTheProgramDirectory) {
  // BAKS is found by its relative name just when the command runs in the program directory;
  // elsewhere the test would end with 1 instead of 3.
  EXPECT_EQ(dos->Shell("test -d BAKS && exit 3"), 3);
  dos->SetShellAllowed(false);
  // With the shell switched off the command is not run: -1 comes back where "true" would give 0.
  EXPECT_EQ(dos->Shell("true"), -1);
}

}  // namespace
