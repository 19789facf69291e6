/*
 * Exercises loading, naming and saving of map files the way a user would: answers and keys are
 * queued as text, the editor consumes them, and each test then looks at the map in memory, the
 * text rows of the screen or the files under MAPS. Most tests place a file there first, by copying
 * a fixture or writing text, and answer the load prompt with its name. Queued keys have to match
 * the prompts in number and order, since one key too many is taken by whatever asks next.
 * ChangeCount ties loading and saving together: a successful save sets it to 0, a refused or
 * failed one leaves it.
 */
#include <fstream>
#include <sstream>

#include "editor_fixture.h"

namespace {

using gridly_test::EditorTest;
using mapfile::MapPoint;

using testsupport::ReadHostFile;

struct FileTest : EditorTest {
  void CopyFixture(const std::string& name, const std::string& as) {
    std::filesystem::copy_file(std::string(QXTO_FIXTURES) + "/mapeditor/" + name, dir / "MAPS" / as,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The answer is queued before LoadMapFile runs, because the load prompt takes its input from
  // that queue. A failed ASSERT here leaves only this helper; the calling test goes on with
  // whatever map the editor then holds.
  void Load(const std::string& answer) {
    Prepare();
    pf.input.PushText(answer + "\r");
    ASSERT_TRUE(gridly::LoadMapFile(ed));
    gridly::RedrawAtCentre(ed);
  }
};

// A dot alone does not count as an extension: A.B becomes A.B.MAP, while a name already ending in
// .MAP is kept. The default directory goes in front only if the name has neither a backslash nor a
// drive colon. DirectoryOf falls back to the default when the only backslash is the leading one.
TEST_F(FileTest, NameRules) {
  EXPECT_EQ(gridly::LoadFileName("A.B", "MAPS\\"), "MAPS\\A.B.MAP");
  EXPECT_EQ(gridly::LoadFileName("KC", "MAPS\\"), "MAPS\\KC.MAP");
  EXPECT_EQ(gridly::LoadFileName("\\X", "MAPS\\"), "\\X.MAP");
  EXPECT_EQ(gridly::LoadFileName("C:X", "MAPS\\"), "C:X.MAP");
  EXPECT_EQ(gridly::LoadFileName("..\\M\\X.MAP", "MAPS\\"), "..\\M\\X.MAP");
  EXPECT_EQ(gridly::DirectoryOf("C:\\M\\X.MAP", "MAPS\\"), "C:\\M\\");
  EXPECT_EQ(gridly::DirectoryOf("\\X.MAP", "MAPS\\"), "MAPS\\");
}

TEST_F(FileTest, HandWrittenFixturesLoadInTheEditor) {
  struct Item { std::string file; mapfile::Coding coding; int points; };
  const Item items[] = {{"NORMAL.MAP", mapfile::Coding::Normal, 8},
                        {"COMPRESS.MAP", mapfile::Coding::Compressed, 9},
                        {"LINEFMT.MAP", mapfile::Coding::LineFormat, 7}};
  for (const auto& it : items) {
    CopyFixture(it.file, it.file);
    // Typed in lower case, yet the next check expects the stored name in upper case.
    Load(basic::LCase(it.file));
    EXPECT_EQ(ed.map.MapName, "MAPS\\" + it.file);
    EXPECT_EQ(ed.map.MapFormat, it.coding);
    EXPECT_EQ(ed.map.PointCount(), it.points) << it.file;
    EXPECT_EQ(ed.map.P(2), (MapPoint{100, 50}));
    EXPECT_EQ(ed.map.CurrentPoint, 2);
    // The zoom is the largest power of two not above the range: 64 <= 125 < 128.
    EXPECT_FLOAT_EQ(ed.view.Zoom, 64);  // range 125
  }
}

TEST_F(FileTest, SavedInEachCodingLoadsBackTheSame) {
  CopyFixture("COMPRESS.MAP", "SRC.MAP");
  Load("src");
  const auto points = ed.map.data.points;
  const auto names = ed.map.data.featureNames;
  const auto labels = ed.map.data.labels;
  for (const std::string k : {"N", "C", "L"}) {
    // Makes the map count as changed, so that the 0 after the keys can only come from the save.
    ++ed.map.ChangeCount;
    Keys("FS" + k + "out" + k + "\r");
    EXPECT_EQ(ed.map.ChangeCount, 0);
    // The typed name is stored in upper case but the added extension in lower case, which matters
    // on a file system that tells them apart.
    ASSERT_TRUE(std::filesystem::exists(dir / "MAPS" / ("OUT" + k + ".map"))) << k;
  }
  for (const std::string k : {"N", "C", "L"}) {
    Load("out" + k + ".map");
    EXPECT_EQ(ed.map.data.points, points) << k;
    EXPECT_EQ(ed.map.data.labels, labels) << k;
    // LineFormat does not bring the feature names back: the first one reads " 1" after the round
    // trip. Points and labels survive all three codings.
    if (k != "L") EXPECT_EQ(ed.map.data.featureNames, names) << k;
    else EXPECT_EQ(ed.map.data.featureNames[1], " 1");
  }
}

TEST_F(FileTest, CompressedRangeCheckRefusesAndWritesNothing) {
  CopyFixture("NORMAL.MAP", "WIDE.MAP");
  Load("wide");
  ++ed.map.ChangeCount;
  for (const std::string k : {"C", "L"}) {
    // The refusal comes before the file name is asked for, so the only key queued after the coding
    // letter is the x that answers the wait for a key.
    pf.input.PushText("FS" + k + "x");
    Drain();
    EXPECT_FALSE(std::filesystem::exists(dir / "MAPS" / "WIDE.map"));
    EXPECT_EQ(ed.map.ChangeCount, 1);
    EXPECT_EQ(ed.map.MapFormat, mapfile::Coding::Normal);
  }
  // The message stays on the page until the next redraw: look before it.
  Prepare();
  pf.input.PushText("Cx");
  EXPECT_FALSE(gridly::SaveMapFile(ed));
  EXPECT_EQ(Row(20).substr(9, 47), "POINTS OUT OF RANGE.  CANNOT SAVE AS COMPRESSED");
  EXPECT_EQ(basic::RTrim(Row(22)), "All points must be inside the yellow box showing the limits");
  EXPECT_EQ(basic::RTrim(Row(23)), "for point values in the Compressed and LineFormats.");
}

TEST_F(FileTest, FailedSaveKeepsTheChangesAndQuitStays) {
  CopyFixture("NORMAL.MAP", "A.MAP");
  Load("a");
  ed.map.ChangeCount = 3;
  // The directory NODIR does not exist, so opening the file fails; the x answers the wait after
  // the message.
  Keys("FSN\\NODIR\\X.MAP\r" "x");
  EXPECT_EQ(ed.map.ChangeCount, 3);
  // Quitting: the save question, a failing save, and the editor goes on.
  Keys("QY" "Y" "N\\NODIR\\Y.MAP\r" "x");
  EXPECT_EQ(ed.map.ChangeCount, 3);
  EXPECT_EQ(ed.loop.Mode, "MAP");
  const std::string before = ReadHostFile(dir / "MAPS" / "A.MAP");
  Keys("FSN\r");  // back to the loaded name: now it works
  EXPECT_EQ(ed.map.ChangeCount, 0);
  EXPECT_NE(ReadHostFile(dir / "MAPS" / "A.MAP"), before);  // rewritten (ASCII line 8 kept)
}

TEST_F(FileTest, NewForgetsTheNameOfTheMapBefore) {
  CopyFixture("NORMAL.MAP", "OLD.MAP");
  Load("old");
  const std::string before = ReadHostFile(dir / "MAPS" / "OLD.MAP");
  // NEW at the load prompt starts an empty map instead of reading a file; the answers are latitude
  // 39, longitude 95 and 240 dots per degree.
  Keys("FL" "NEW\r" "39\r" "95\r" "240\r" "x");
  EXPECT_TRUE(ed.map.MapName.empty());
  EXPECT_EQ(ed.map.H().comment[0], "Origin lat");  // comments 1 and 2 are kept
  ed.map.ChangeCount = 1;
  Keys("FSN\r" "x");  // no name given: nothing is written
  EXPECT_EQ(ReadHostFile(dir / "MAPS" / "OLD.MAP"), before);
  EXPECT_EQ(ed.map.ChangeCount, 1);
  Keys("FSN" "fresh\r");
  EXPECT_EQ(ed.map.MapName, "MAPS\\FRESH.map");
  EXPECT_EQ(ed.map.ChangeCount, 0);
}

TEST_F(FileTest, MissingFileMarksAndAsksAgain) {
  CopyFixture("NORMAL.MAP", "HERE.MAP");
  Prepare();
  // Both answers are queued at once: the first fails and the prompt, asked again within the same
  // call, takes the second.
  pf.input.PushText("nope\rhere\r");
  ASSERT_TRUE(gridly::LoadMapFile(ed));
  EXPECT_NE(Row(40).find(" file-MAPS\\NOPE.MAP-not-found"), std::string::npos) << Row(40);
  EXPECT_EQ(ed.map.MapName, "MAPS\\HERE.MAP");
}

TEST_F(FileTest, QAtTheLoadPromptKeepsTheMapHeld) {
  CopyFixture("NORMAL.MAP", "HERE.MAP");
  Load("here");
  ed.map.ChangeCount = 2;
  pf.input.PushText("Q\r");
  EXPECT_FALSE(gridly::LoadMapFile(ed));
  EXPECT_EQ(ed.map.MapName, "MAPS\\HERE.MAP");
  EXPECT_EQ(ed.map.ChangeCount, 2);
}

TEST_F(FileTest, GeneratedMapLoadsWithRedrawOff) {
  std::string text = ReadHostFile(std::string(QXTO_FIXTURES) + "/mapeditor/NORMAL.MAP");
  // Replaces the coding line of the header with free text. The map still loads as points, but with
  // redrawing switched off, and a save in the Normal coding has to write that same line back.
  text.replace(text.find("ASCII"), 5, "Map generated by a tool");
  std::ofstream(dir / "MAPS" / "GEN.MAP", std::ios::binary) << text;
  Load("gen");
  EXPECT_FALSE(ed.opt.RedrawOn);
  Keys("FSN\r");
  EXPECT_NE(ReadHostFile(dir / "MAPS" / "GEN.MAP").find("\r\nMap generated by a tool\r\n"), std::string::npos);
}

TEST_F(FileTest, BigMapSavesThenCautions) {
  Prepare();
  pf.input.PushText("NEW\r39\r95\r240\rx");
  ASSERT_TRUE(gridly::LoadMapFile(ed));
  auto& pts = ed.map.data.points;
  // Record 0 is a placeholder, as records count from 1. The header, 3000 points and the closing
  // 0,0 record make the 3002 that the caution reports.
  pts.assign(1, MapPoint{});
  pts.push_back({0, 4});
  // x runs from 1 to 3000 and so stays off 0, the value that header records carry.
  for (int i = 0; i < 3000; ++i) pts.push_back({static_cast<basic::Integer>(1 + i % 3000), 5});
  pts.push_back({0, 0});
  ed.map.data.featureNames = {"", "long", "Labels follow"};
  pf.input.PushText("Nbig\r");
  // No key is queued for the wait after the caution, so the call ends with EndProgram and the
  // caution is still on the page to be read.
  try {
    gridly::SaveMapFile(ed);
  } catch (const pc::EndProgram&) {
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "MAPS" / "BIG.map"));
  EXPECT_EQ(Row(9).substr(28, 8), "CAUTION!");
  EXPECT_EQ(basic::RTrim(Row(12)), "            The number of points, 3002 is greater than 3000");
  EXPECT_EQ(Row(18).substr(11, 50), " Therefore this map will not work with QXTO (yet) ");
}

}  // namespace

namespace {

TEST_F(FileTest, OddFilesLoadAndDrawWithoutHarm) {
  const char* const files[] = {
      "",                                                                   // empty
      " 1\r\n 2\r\n 0 ,no scale\r\n 0\r\n 0\r\n 0 ,no range\r\n",           // header cut short
      " 90\r\n 180\r\n-5\r\n 1E30\r\n-1E30\r\n-3\r\n 1\r\nASCII\r\n"
      "32767,-32768\r\n0,0\r\n 99 ,x\r\n-32768,32767\r\n5\r\n 0,-1\r\n0,t\r\n,,,\r\nA,1,1\r\n",
      " 1\r\n 1\r\n 240\r\n 1\r\n 1\r\n 100\r\n 1\r\nLineFormat\r\n4,ab\r\n-1\r\n",
  };
  int n = 0;
  for (const char* text : files) {
    const std::string name = "ODD" + std::to_string(++n) + ".MAP";
    std::ofstream(dir / "MAPS" / name, std::ios::binary) << text;
    Load("odd" + std::to_string(n));
    // Whatever the file held, the record list must end in a header record, the closing mark that a
    // normal map also has.
    EXPECT_TRUE(ed.map.data.points.back().IsHeader()) << n;
    // These keys and the ones below move, zoom and draw over the odd values. Nothing is compared
    // afterwards; the test passes if no step throws or crashes.
    Keys("NPN+-1G");
    Key(pc::key::Extended('I'));
    Key(pc::key::Extended('Q'));
    Keys("R");
  }
}

}  // namespace

#include <signal.h>
#include <sys/resource.h>

namespace {

using testsupport::ReadHostFile;

TEST_F(FileTest, CoordinatesBeyondSixteenBitsAreReportedAsOverflows) {
  std::string text = ReadHostFile(std::string(QXTO_FIXTURES) + "/mapeditor/NORMAL.MAP");
  text.replace(text.find("200,100"), 7, "99999,100");
  std::ofstream(dir / "MAPS" / "BIG.MAP", std::ios::binary) << text;
  Prepare();
  pf.input.PushText("big\rx");
  ASSERT_TRUE(gridly::LoadMapFile(ed));
  EXPECT_EQ(basic::RTrim(Row(41)),
            "OVERFLOW: 1 numbers beyond -32768..32767 (first in line 12), held at the limit");
  EXPECT_EQ(ed.map.P(3), (MapPoint{32767, 100}));
  // The reader's report for the main program's slots as well.
  mapfile::ReadReport rep;
  mapfile::ReadMap(mapfile::SplitLines("1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\nASCII\r\n0,0\r\n 4 ,x\r\n5,-40000\r\n"),
                   mapfile::SlotReadOptions(1), &rep);
  EXPECT_EQ(rep.overflows, 1);
  EXPECT_EQ(rep.firstOverflowLine, 11);
}

TEST_F(FileTest, AMapAlteredAtLoadIsNotSavedOverItsFileByEnter) {
  // More records than the editor holds: the map is cut at load.
  std::string text = " 40 ,lat\r\n 95 ,lon\r\n 240 ,ppd\r\n 38 ,c\r\n 92 ,c\r\n 125 ,r\r\n 1 ,r\r\nASCII\r\n0,0\r\n 4 ,long\r\n";
  // Ten points more than the record capacity, so the cut happens whatever the capacity is set to.
  for (int i = 0; i < gridly::Capacities::kPointRecords + 10; ++i) text += std::to_string(1 + i % 3000) + ",5\r\n";
  text += " 0,-1\r\n0,Labels follow\r\n";
  std::ofstream(dir / "MAPS" / "HUGE.MAP", std::ios::binary) << text;
  Prepare();
  pf.input.PushText("huge\r" "x");
  ASSERT_TRUE(gridly::LoadMapFile(ed));
  gridly::RedrawAtCentre(ed);
  ed.map.ChangeCount = 1;
  // ENTER at the name: asked again, told why; ENTER again saves nothing.
  StopAtPrompt("FSN\r");
  EXPECT_EQ(basic::RTrim(Row(43)),
            "THIS MAP WAS CUT AT LOAD: a plain ENTER will not write it over its file.");
  EXPECT_NE(Row(41).find("Type the name to write over MAPS\\HUGE.MAP, or another name"), std::string::npos);
  Keys("\r" "x");
  EXPECT_EQ(ReadHostFile(dir / "MAPS" / "HUGE.MAP"), text);
  EXPECT_EQ(ed.map.ChangeCount, 1);
  // The name typed out writes over it.
  Keys("FSN\rhuge.map\r" "x");
  EXPECT_NE(ReadHostFile(dir / "MAPS" / "HUGE.MAP"), text);
  EXPECT_EQ(ed.map.ChangeCount, 0);
  // A successful save also clears the mark that made a plain ENTER ask again.
  EXPECT_TRUE(ed.map.alteredSource.empty());
}

TEST_F(FileTest, AFullDiskSaysTheSaveFailedAndKeepsTheOldFile) {
  CopyFixture("NORMAL.MAP", "FULL.MAP");
  Load("full");
  const std::string before = ReadHostFile(dir / "MAPS" / "FULL.MAP");
  ed.map.ChangeCount = 2;
  // Files may not grow beyond 64 bytes: the write fails as on a full disk.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // The default action of SIGXFSZ would kill the test process; with the signal ignored, the write
  // returns an error that the save can report.
  signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
  // back without special rights.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  StopAtPrompt("FSN\r");
  // The limit holds for the whole process, so it is lifted before the checks and before later
  // tests write files.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(basic::RTrim(Row(41)), "*** SAVE FAILED (the disk is full) -- MAPS\\FULL.MAP NOT saved ***");
  EXPECT_EQ(basic::RTrim(Row(43)), "HIT any key to continue... ? _");
  EXPECT_EQ(ReadHostFile(dir / "MAPS" / "FULL.MAP"), before);
  EXPECT_EQ(ed.map.ChangeCount, 2);
}

TEST_F(FileTest, ANewMapSavedWithoutANameSaysNothingWasSaved) {
  Prepare();
  pf.input.PushText("NEW\r39\r95\r240\rx");
  ASSERT_TRUE(gridly::LoadMapFile(ed));
  gridly::RedrawAtCentre(ed);
  StopAtPrompt("FSN\r");
  EXPECT_EQ(basic::RTrim(Row(41)), "No file name given -- nothing was saved");
  EXPECT_EQ(basic::RTrim(Row(43)), "HIT any key to continue... ? _");
}

}  // namespace
