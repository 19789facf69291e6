// The XMT, FILE, INPUT (with INPUT MY), MAPS and OPERATIONS menus: each
// opens, each item reaches its action, an empty answer or Escape leaves.
#include <gtest/gtest.h>

#include "console/menus.h"
#include "console/outputname.h"
#include "console/pages.h"
#include "engine/statefile.h"
#include "mapdisplay/traffic.h"
#include "tests/console_dispatch/rig.h"

namespace consoletest {
namespace {

namespace key = pc::key;

// TextRow counts from 1, so the last text row holds the prompts. TextRows is read at each call
// because a command may change the row count.
std::string PromptRow(Rig& r) { return r.screen().TextRow(static_cast<int>(r.eng().TextRows)); }

TEST(XmtMenu, ItemsSendWhatTheyName) {
  Rig r;
  // Reading takes what has gone out so far, so startup's own traffic cannot satisfy the checks
  // that follow.
  r.Sent();
  r.Press("X", {"C"});
  EXPECT_NE(r.Sent().find("Ping! CQ"), std::string::npos);
  // Each item that transmits starts an eight-second guard. Without these ten seconds the next X
  // would be refused and its check would fail for the wrong reason.
  r.hp.Clock().Advance(10);
  r.Press("X", {"P"});
  EXPECT_NE(r.Sent().find("N0CALL-9>"), std::string::npos) << "the own beacon";
  r.hp.Clock().Advance(10);
  r.Press("X", {"S"});
  EXPECT_NE(r.Sent().find("station on the simulated TNC"), std::string::npos) << "the own status";
  r.hp.Clock().Advance(10);
  r.Press("X", {"L"});
  EXPECT_EQ(r.eng().AckRepeatCount, 31);
  r.hp.Clock().Advance(10);
  r.Press("X", {"M", "3"});
  EXPECT_EQ(r.eng().OutgoingInterval[3], 8);
  EXPECT_NEAR(r.eng().OutgoingNextSend[3], r.pf().clock->Timer(), 0.01);
  r.hp.Clock().Advance(10);
  r.Press("X", {"Q", "P", "k0abc\r"});
  // The typed call is put in capitals and padded to nine characters: colon, nine for K0ABC, colon,
  // then the query text and a space make the 18 compared.
  EXPECT_EQ(r.eng().OneShotText.substr(0, 18), ":K0ABC    :?QXTOP ") << "the query, sent once by the status box";
}

TEST(XmtMenu, TheEightSecondGuard) {
  Rig r;
  r.Press("X", {"L"});
  // L sets this to 31, so clearing it by hand shows whether the second L acts. Six of the eight
  // seconds have gone by then, which gives the 2 in the refusal.
  r.eng().AckRepeatCount = 0;
  r.hp.Clock().Advance(6);
  r.Press("X", {"L"});
  EXPECT_EQ(r.eng().AckRepeatCount, 0) << "refused";
  EXPECT_NE(PromptRow(r).find(" Transmitting too rapidly.  (Wait 2 secs)..."), std::string::npos) << PromptRow(r);
  // An answer that selects nothing does not start the guard.
  r.hp.Clock().Advance(10);
  // The clock does not move between Z and L, so L can only work if Z left the guard alone.
  r.Press("X", {"Z"});
  r.Press("X", {"L"});
  EXPECT_EQ(r.eng().AckRepeatCount, 31);
  // XMT-All in space mode sends nothing and starts no guard.
  r.hp.Clock().Advance(10);
  r.eng().SpaceMode = -1;
  // Takes away what the L before sent, so the empty result below speaks for A alone.
  r.Sent();
  r.Press("X", {"A"});
  EXPECT_EQ(r.Sent(), "");
  EXPECT_EQ(r.con().LastXmtTime, 0);
}

TEST(FileMenu, LoadAppendNewAndSave) {
  Rig r;
  r.AddStation("W0SAVED", 39, 94.5);
  r.Press("F", {"S", "keep\r"});
  EXPECT_TRUE(r.hp.ProgramPath("BAKS/KEEP.BK").has_filename());
  EXPECT_FALSE(testsupport::ReadHostFile(r.hp.ProgramPath("BAKS/KEEP.BK")).empty());
  // New drops every station but the own one in row 0, which StationCount does not count. The file
  // saved above is what the later steps load.
  r.Press("F", {"N"});
  EXPECT_EQ(r.eng().StationCount, 0);
  EXPECT_EQ(r.eng().PageCode, "LSL");
  EXPECT_EQ(r.map().MapStale, -1);
  // Load: no name, nothing erased.
  r.AddStation("W0HELD", 39, 94.5);
  r.Press("F", {"L", "\r"});
  // The held station survives because erasing waits until a file name is given.
  EXPECT_EQ(r.eng().StationCount, 1);
  // Appnd keeps what is held.
  r.Press("F", {"A", "keep\r"});
  EXPECT_EQ(r.eng().StationCount, 2);
  EXPECT_EQ(r.eng().PageCode, " MP");
  // Load replaces it.
  r.Press("F", {"L", "keep\r"});
  // The count alone would also fit a load that did nothing to one held station, so the name in row
  // 1 is checked too: W0SAVED has taken the place of W0HELD.
  EXPECT_EQ(r.eng().StationCount, 1);
  EXPECT_EQ(r.Row(1).substr(0, 7), "W0SAVED");
}

TEST(FileMenu, NetworkRoleAndPath) {
  Rig r;
  r.eng().NetworkPath = "NET";
  // The answers are the role, the path and the period, in that order.
  r.Press("F", {"E", "M", "\r", "5\r"});
  EXPECT_EQ(r.eng().NetworkMode, "M");
  EXPECT_EQ(r.eng().NetworkPath, "NET") << "Enter keeps the old path";
  EXPECT_EQ(r.eng().NetworkPeriod, 5);
  r.Press("F", {"E", "N"});
  EXPECT_EQ(r.eng().NetworkPath, "");
}

TEST(FileMenu, OtherItemsReachTheirRoutines) {
  Rig r;
  r.Press("F", {"D"});
  EXPECT_EQ(basic::Trim(PromptRow(r)), "No terminal to run a DOS shell in: start QXTO from a terminal")
      << "a headless run has no shell";
  EXPECT_EQ(r.eng().TextRows, 25);
  EXPECT_EQ(r.map().MapStale, -1);
  r.Press("F", {"P", "W"});
  EXPECT_EQ(r.eng().PrintMask, 32) << "weather echoed to the printer";
  r.Press("F", {"R", "\r"});
  EXPECT_EQ(r.Text(1, 1, 43), "History files are saved on a FILES-SAVE cmd") << "the history files listed";
  EXPECT_EQ(r.map().ReplaySource, "") << "no name, no replay";
  r.Press("F", {""});  // nothing chosen
  EXPECT_EQ(r.eng().PageCode, " MP");
}

TEST(FileMenu, QuitSavesAndEscapeEndsAtOnce) {
  {
    Rig r;
    r.AddStation("W0QUIT", 39, 94.5);
    // A try block is used instead of EXPECT_THROW because the exit code is read from the
    // exception.
    try {
      r.Press("F", {"Q", "\r"});
      ADD_FAILURE() << "FILE-Quit returned";
    } catch (const pc::EndProgram& end) {
      EXPECT_EQ(end.exitCode, 0);
    }
    const std::string backup = testsupport::ReadHostFile(r.hp.ProgramPath("BAKS/BACKUP.BK"));
    EXPECT_NE(backup.find("p,W0QUIT"), std::string::npos);
  }
  {
    // A rig that has never quit is needed, since the backup's absence is the proof that Escape
    // skips the save.
    Rig r;
    EXPECT_THROW(r.Press("F", {"\x1B"}), pc::EndProgram);
    EXPECT_FALSE(std::filesystem::exists(r.hp.ProgramPath("BAKS/BACKUP.BK"))) << "no save";
  }
}

TEST(InputMenu, ItemsReachTheirEntries) {
  Rig r;
  // The position, the name, then the object editor, not confirmed.
  r.Press("I", {"A", "\r", "\r", "W0OBJ\r", "\r", "\r", "\r", "\r", "\r", "N"});
  // A key left over would mean that fewer prompts were asked than answered, so this also checks
  // the length of the dialogue.
  EXPECT_FALSE(r.pf().input.KeyWaiting()) << "the object at the cursor goes to the editor";
  EXPECT_EQ(r.eng().StationCount, 0) << "not confirmed: not added";
  r.Press("I", {"P", "50\r", "20\r", "3\r", "0\r"});
  // Mid counts from 1, so column 38 is the byte after the position and its symbol. The answers
  // become code digits: 50 watts gives 7 (7 squared is 49), 20 feet gives 1 (10 doubled once),
  // gain 3 stays 3 and direction 0 means all round.
  EXPECT_EQ(basic::Mid(r.eng().StationLine[0], 38, 8), "PHG7130/") << "the own PHG";
  r.Press("I", {"D", "90\r", "7"});
  // The bearing follows the seven-byte field that begins at column 38, so its slashes stand in
  // columns 45 and 49.
  EXPECT_EQ(basic::Mid(r.eng().StationLine[0], 45, 5), "/090/") << "the DF report, stored";
  EXPECT_NE(r.eng().StationLine[0].find("7/DFreport"), std::string::npos);
  r.Press("I", {"S"});
  r.Press("I", {"U"});
  EXPECT_EQ(r.eng().StationCount, 2);
  EXPECT_EQ(r.Row(1).substr(0, 11), "ALL1      *") << "Save-pos: a numbered object of the own position";
  EXPECT_EQ(r.Row(2).substr(0, 11), "ALL2      +") << "Up-pos: one to send";
  EXPECT_EQ(r.eng().CurrentStation, 2);
  r.Press("I", {"R", "\r", "\r", "\r", "\r", "\r"});
  EXPECT_NE(r.Sent().find("N0CALL-9>"), std::string::npos) << "the resource report";
  // The prompt row is left out of the comparison because opening the menu writes there.
  const std::string before = r.TextAbovePrompt();
  const auto stations = r.eng().StationCount;
  r.Press("I", {"E"});  // listed, but does nothing
  EXPECT_EQ(r.TextAbovePrompt(), before);
  EXPECT_EQ(r.eng().StationCount, stations);
  EXPECT_EQ(r.Sent(), "");
}

TEST(InputMyMenu, GroupsHeadingPositAndStatus) {
  Rig r;
  r.Press("I", {"M", "B", "wx,ares\r"});
  EXPECT_EQ(r.eng().BltnGroups, "WX,ARES");
  // A lone N is taken as the answer "none", not as a group called N.
  r.Press("I", {"M", "M", "n\r"});
  EXPECT_EQ(r.eng().MsgGroups, "") << "N empties the groups";
  // The variation is added to a magnetic heading: 270 + (-10) = 260. The text as typed, with its
  // M, is kept separately.
  r.eng().MagVar = -10;
  r.Press("I", {"M", "H", "270M\r"});
  EXPECT_EQ(r.map().plot.VehicleHeading, 260) << "a magnetic heading made true";
  EXPECT_EQ(r.con().LastHeadingText, "270M");
  // The position typed, then the object editor on the own station:
  // symbol kept, course, speed, comment and time kept, confirmed.
  r.Press("I", {"M", "P", "3901.50N\r", "09430.25W\r", "\r", "\r", "\r", "\r", "\r", "Y"});
  EXPECT_EQ(r.Row(0).substr(18, 18), "3901.50N/09430.25W");
  EXPECT_EQ(r.con().FirstStartPending, 0);
  r.Press("I", {"M", "S", "On the air\r"});
  EXPECT_EQ(r.eng().StatusList[0].substr(25, 10), "On the air");
  EXPECT_EQ(r.eng().StatusInterval, 8) << "sent now";
}

TEST(InputMyMenu, RadarRangeAndMode) {
  Rig r;
  // The range is stored in another unit than it is typed in: 70 is held as 1 and is turned back
  // into 70 when the prompt offers it again.
  r.Press("I", {"M", "R", "70\r", "R"});
  EXPECT_FLOAT_EQ(r.eng().rx.RadarRange, 1);
  EXPECT_EQ(r.eng().rx.RadarOnlyMarked, -1);
  EXPECT_EQ(r.eng().rx.RadarEveryReport, 0);
  EXPECT_EQ(r.eng().NextTickTime, 0);
  // R and A exclude each other, so choosing A must also clear the flag that R set.
  r.Press("I", {"M", "R", "\r", "A"});
  EXPECT_FLOAT_EQ(r.eng().rx.RadarRange, 1) << "70 offered again and kept";
  EXPECT_EQ(r.eng().rx.RadarOnlyMarked, 0);
  EXPECT_EQ(r.eng().rx.RadarEveryReport, -1);
  r.Press("I", {"M", "R", "0\r", "\r"});
  EXPECT_FLOAT_EQ(r.eng().rx.RadarRange, 0);
  EXPECT_EQ(r.eng().rx.RadarEveryReport, 0);
}

// The printer port's data register takes a byte; anything else is refused
// and the register keeps its value.
TEST(InputMyMenu, DataRegisterTakesOnlyAByte) {
  struct Row {
    std::string typed;
    int want;
  };
  // The values just outside the range matter most: cut down to a byte, 256 would become 0 and -1
  // would become 255. Both must leave the 7 put there beforehand.
  const Row rows[] = {{"12\r", 12}, {"255\r", 255}, {"0\r", 0}, {"256\r", 7}, {"-1\r", 7}, {"1e9\r", 7}, {"\r", 7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    Rig r;
    r.pf().printer->OutData(7);
    r.Press("I", {"M", "I", row.typed});
    EXPECT_EQ(r.pf().printer->InData(), row.want);
  }
}

TEST(MapsMenu, ShowsTheMapNameAndActsOnEachOption) {
  Rig r;
  r.Press("M", {"\r"});
  EXPECT_EQ(r.Text(1, 61, 10), "KANSAS.MAP");
  auto& e = r.eng();
  auto& m = r.map();
  qxto::MapsMenuOption(*r.prog, 4, "I");  // the zoom key PgUp handed on
  EXPECT_FLOAT_EQ(e.MapRange, 128);
  // Leaves the map first, so that option 1 is seen to bring it back.
  qxto::PositionsListPage(*r.prog);
  qxto::MapsMenuOption(*r.prog, 1, "");
  EXPECT_EQ(e.PageCode, " MP");
  const int before = m.CurrentMapIndex, other = m.PreviousMapIndex;
  // The option swaps the current and previous map, so both indexes are checked.
  qxto::MapsMenuOption(*r.prog, 7, "");
  EXPECT_EQ(m.CurrentMapIndex, other);
  EXPECT_EQ(m.PreviousMapIndex, before);
  // Option 8 reads its view key from the input, so the key has to be waiting before the call.
  r.pf().input.PushKey("7");
  qxto::MapsMenuOption(*r.prog, 8, "");
  EXPECT_FLOAT_EQ(e.SavedViewRange[7], 128);
  r.pf().input.PushKey("4");
  qxto::MapsMenuOption(*r.prog, 8, "");  // not a view key: nothing stored
  EXPECT_FLOAT_EQ(e.SavedViewRange[4], 0);
  // Set to something beforehand, so that the empty filter after the plot shows it was really
  // cleared.
  m.plot.DoFilter = "DoW";
  const int one = r.AddStation("W0ONE", 39.0, 94.5), two = r.AddStation("W0TWO", 38.8, 94.7);
  std::string field = "W0ONE>QXT874::W0TWO    :see you at the net";
  // The 14 counts from 1 and points at the second colon of the field, where the addressee, padded
  // to nine characters, begins.
  qxto::CaptureTraffic(*r.prog, field, 14, "W0ONE    ", "W0TWO");
  qxto::MapsMenuOption(*r.prog, 10, "");
  EXPECT_EQ(m.plot.DoFilter, "") << "the traffic plot leaves no filter";
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  r.PixelOf(one, x1, y1);
  r.PixelOf(two, x2, y2);
  EXPECT_GE(r.PointsInColour(x1, y1, x2, y2, 15), 8) << "the two stations linked in white";
  qxto::MapsMenuOption(*r.prog, 9, "");
  EXPECT_EQ(r.Text(41, 1, 6), "| TNC ") << "the status line after the map list";
  for (int option : {2, 3, 5, 6, 11}) qxto::MapsMenuOption(*r.prog, option, "");
  EXPECT_EQ(e.PageCode, " MP");
}

TEST(OperationsMenu, ItemsAndTheirPrompts) {
  Rig r;
  r.Press("O", {"P"});
  EXPECT_EQ(r.Text(42, 2, 26), "Ping/Query now in XMT menu");
  EXPECT_EQ(basic::Trim(PromptRow(r)), "") << "the prompt row cleared";
  // A source is set first to show that Enter selects the memory instead of keeping the last file.
  r.map().ReplaySource = "F";
  r.Press("O", {"R", "\r"});
  EXPECT_EQ(r.map().ReplaySource, "");
  EXPECT_EQ(r.eng().PageCode, " MP") << "the memory replayed on the map";
  r.Press("O", {"F", "\r"});
  // The two spaces are where the call would stand; the empty answer leaves nothing between them.
  EXPECT_EQ(r.Text(r.eng().TextRows - 2, 2, 19), "STATION  NOT FOUND!") << "nothing asked, nothing found";
  r.Press("O", {"C", "T"});
  EXPECT_EQ(r.eng().CurrentRoutine, "TNCcomms");
  r.Press("O", {"C", "W"});
  EXPECT_EQ(r.Text(1, 12, 42), "COMM port not activated for that device...")
      << "the device terminal, with no device on the port";
  // The routine chosen above would otherwise still be there and hide whether the lock refused the
  // command.
  r.eng().CurrentRoutine.clear();
  r.eng().MapLock = -1;
  r.Press("O", {"C", "T"});
  EXPECT_EQ(r.eng().CurrentRoutine, "") << "refused while the map is locked";
  r.Press("O", {"G"});
  EXPECT_EQ(r.prog->max.AliasesOn, 0) << "no aliases in QXTOdos";
}

TEST(OperationsMenu, FoundLinesAndPlaces) {
  struct Row {
    float code;
    std::string page;
  };
  const Row rows[] = {{1, "LSL"}, {2, "POH"}, {3, "POD"}, {4, "POS"}, {5, " MP"}, {6, " MP"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    Rig r;
    r.AddStation("W0FND", 39.3, 94.2);
    // Starting on the heard list makes codes 1, 3 and 4 prove a change of page, while code 2 stays
    // where it is.
    if (row.code < 5) qxto::HeardListPage(*r.prog);  // 5 and 6 come from the map
    r.eng().CurrentStation = 1;
    r.con().FindResult = row.code;
    r.con().FindRow = 20;  // below every line: the commands find no row
    qxto::ShowFound(*r.prog);
    EXPECT_EQ(r.eng().PageCode, row.page);
    // The result must be used up: a list page opened with it still set would go straight to the
    // line commands.
    EXPECT_EQ(r.con().FindResult, 0);
    if (row.code == 5) {
      EXPECT_NEAR(r.map().proj.CursorLat, 39.3f, 1e-4) << "the cursor on the station";
      EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 38.9f) << "the map stays (G)";
    }
  }
}

TEST(OperationsMenu, QxtomaxAliasesAndAloha) {
  Rig r(true);
  int grouped = 0, aloha = 0;
  r.prog->max.GroupAliases = [&](qxto::Program&) { ++grouped; };
  r.prog->max.AlohaRange = [&](qxto::Program&) { ++aloha; };
  r.Press("O", {"G"});
  EXPECT_EQ(r.prog->max.AliasesOn, -1);
  EXPECT_EQ(grouped, 1);
  r.Press("O", {"G"});
  EXPECT_EQ(r.prog->max.AliasesOn, 0);
  // The second G only switches the aliases off; grouping runs on the way on, so the count stays at
  // 1.
  EXPECT_EQ(grouped, 1);
  r.Press("O", {"S"});
  EXPECT_EQ(aloha, 1);
}

TEST(OutputName, PrinterLogsTextFileOrRefused) {
  struct Row {
    std::string typed, file;  // "" refused
  };
  // A plain name gets .TXT and an extension of its own is kept. Device names are refused even with
  // an extension, as DOS ignores it there. Names of the program's own files and paths that lead
  // out of LOGS are refused as well.
  const Row rows[] = {
      {"LPT1", qxto::kPrinterName}, {"prn", qxto::kPrinterName}, {"LPT1:", qxto::kPrinterName},
      {"mylist", "LOGS\\MYLIST.TXT"}, {"calls.lst", "LOGS\\CALLS.LST"}, {"sub\\x", "LOGS\\SUB\\X.TXT"},
      {"CON", ""}, {"nul.txt", ""}, {"COM1", ""}, {"LPT2", ""}, {"AUX.LOG", ""},
      {"BACKUP.BK", ""}, {"KCMETRO.MAP", ""}, {"CFIG860.QXT", ""}, {"MAPLIST.USA", ""},
      {"TK123456.HST", ""}, {"BL010203.LOG", ""}, {"RESTORE.TNC", ""},
      {"..\\BAKS\\X", ""}, {"\\CFIG860", ""}, {"C:\\X", ""}, {"/etc/passwd", ""}, {"a*b", ""}, {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    std::string file = "unchanged", why;
    const bool ok = qxto::ResolveOutputName(row.typed, file, why);
    EXPECT_EQ(ok, !row.file.empty());
    if (ok) {
      EXPECT_EQ(file, row.file);
    } else {
      // A refusal must carry its reason, since the caller has nothing else to show the operator.
      EXPECT_FALSE(why.empty());
    }
  }
}

}  // namespace
}  // namespace consoletest
