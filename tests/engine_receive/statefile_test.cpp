// The saved state: a backup written and read back, the load rules, the
// history and log files and the file-name completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/statefile.h"
#include "engine/statustexts.h"
#include "mapdisplay/filename.h"
#include "tests/engine_receive/rxfixture.h"

using rxtest::Pad;
using rxtest::Rx;
using testsupport::ReadHostFile;
using testsupport::WriteHostFile;

namespace {

// Backups, history files and log files each go to a directory of their own. A test that skips this
// call, as the nodir case below does, gets a flush that can't write and keeps its rows.
void Dirs(Rx& rx) {
  for (const char* d : {"BAKS", "HSTS", "LOGS"}) rx.prog->pf.dos->MkDir(d);
}

// The engine takes the file name from its shared FileName field, which a flush also overwrites, so
// the name is set again before each save. Callers pass the directory and extension themselves.
void Save(Rx& rx, const std::string& name) {
  rx.eng().FileName = name;
  qxto::SaveStateFile(*rx.prog);
}

// A bare name is enough here: "TEST" finds BAKS\TEST.BK. With erase false the file is added to
// whatever the tables already hold.
void Load(Rx& rx, const std::string& name, bool erase = false) {
  rx.eng().FileName = name;
  qxto::LoadStateFile(*rx.prog, erase);
}

// A program holding something in every table the backup keeps.
void Fill(Rx& rx) {
  auto& e = rx.eng();
  Dirs(rx);
  e.MapCenterLat = 39.5f;
  e.MapCenterLon = 104.75f;
  e.MapRange = 20;
  rx.Receive("K1ABC>QXT874,N1DIGI*:!4903.50N/07201.75W-Test 1");
  rx.Receive("K2XYZ>QXT874:>On the air");
  rx.Receive("K2XYZ>QXT874:;LEADER   *092345z4903.50N/07201.75W>088/036");
  // Index 10 is the type character, column 11 of the record. The change from '*' to '+' gives the
  // reload something to turn back.
  e.StationLine[3][10] = '+';  // an own object being sent
  e.StatusCount = 1;
  // Only the text is queued; the interval is left alone, so the 120 expected after the load must
  // come from the load itself.
  e.OutgoingCount = 1;
  e.OutgoingQueue[1] = "   K3AAA    :see you{11}";
  e.ReadCount = 1;
  e.ReadList[1] = "K1ABC    :hello{05";
  // The index points at the newest line. Two lines at 1 and 2 with index 2 let the reload show
  // that the order survives, not just the text.
  rx.prog->map.TrafficIndex = 2;
  rx.prog->map.TrafficList[1] = Pad("K1ABC>K2XYZ:older");
  rx.prog->map.TrafficList[2] = Pad("K4BBB>K5CCC:newer");
  // Entry 0 is filled as well as entry 1, because the backup has to carry both. The same goes for
  // HeardHistory[0], which belongs to the own row.
  e.DxSpotList[0] = basic::Fixed("own resources", 70);
  e.DxSpotList[1] = basic::Fixed("W1AW:  14025.0  JA1XYZ", 70);
  e.HeardHistory[0] = basic::Fixed("MLKJ", 23);
}

TEST(StateFile, WrittenAndReadBackRestoresEveryTable) {
  Rx a;
  Fill(a);
  Save(a, "BAKS\\TEST.BK");
  const std::string text = ReadHostFile(a.hp.ProgramPath("BAKS/TEST.BK"));
  ASSERT_FALSE(text.empty());
  // The text is cut at the line feed, so the carriage return stays in the comparison. Numbers are
  // in BASIC print form, with a blank for the sign in front and a blank behind.
  EXPECT_EQ(text.substr(0, text.find('\n')), "c, 39.5 , 104.75 , 20 \r");
  // The tags stand in their fixed order.
  std::string order;
  // Runs of one tag collapse to a single letter, so a tag that came back later would show up
  // twice. The break is needed for a last line without a line feed: npos + 1 wraps to 0 and the
  // scan would start again.
  for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    const char tag = text[at];
    if (order.empty() || order.back() != tag) order += tag;
    if (text.find('\n', at) == std::string::npos) break;
  }
  // The l line comes before s and t, so whose backup it is can be known before messages are read.
  // The d paths come before the p stations they belong to, so a path has to be held until its
  // station has a row.
  EXPECT_EQ(order, "cldstparnx");

  // A second program with its own directory makes sure that everything compared below came through
  // the file and not from memory.
  Rx b;
  WriteHostFile(b.hp.ProgramPath("BAKS/TEST.BK"), text);
  Load(b, "TEST");
  const auto &ea = a.eng(), &eb = b.eng();
  EXPECT_EQ(eb.MapCenterLat, 39.5f);
  EXPECT_EQ(eb.MapCenterLon, 104.75f);
  EXPECT_EQ(eb.MapRange, 20);
  ASSERT_EQ(eb.StationCount, ea.StationCount);
  for (int r = 1; r <= ea.StationCount; ++r) {
    const auto i = static_cast<size_t>(r);
    std::string want = ea.StationLine[i];
    if (want[10] == '+') want[10] = '*';  // restored objects are not sent
    EXPECT_EQ(eb.StationLine[i], want) << r;
    EXPECT_EQ(eb.HeardPath[i], ea.HeardPath[i]) << r;
    EXPECT_EQ(eb.HeardHistory[i], ea.HeardHistory[i]) << r;
  }
  // Checked apart from the loop, which would also pass if Fill had not left a '+' in row 3.
  EXPECT_EQ(eb.StationLine[3][10], '*');
  EXPECT_EQ(eb.HeardHistory[0], ea.HeardHistory[0]);
  EXPECT_EQ(eb.StatusCount, 1);
  EXPECT_EQ(eb.StatusList[1], ea.StatusList[1]);
  EXPECT_EQ(eb.LogCount, ea.LogCount);
  EXPECT_EQ(eb.LogBuffer[1], ea.LogBuffer[1]);
  EXPECT_EQ(eb.OutgoingCount, 1);
  EXPECT_EQ(eb.OutgoingQueue[1], ea.OutgoingQueue[1]);
  EXPECT_EQ(eb.OutgoingInterval[1], 120);
  EXPECT_EQ(eb.ReadCount, 1);
  EXPECT_EQ(eb.ReadList[1], ea.ReadList[1]);
  EXPECT_EQ(eb.files.QueuedKey, "R");
  EXPECT_EQ(eb.FadeTime, 0) << "a named file stops the fading";
  // The traffic list comes back oldest first, ending at its index.
  EXPECT_EQ(b.prog->map.TrafficIndex, 40);
  EXPECT_EQ(basic::RTrim(b.prog->map.TrafficList[39]), "K1ABC>K2XYZ:older");
  EXPECT_EQ(basic::RTrim(b.prog->map.TrafficList[40]), "K4BBB>K5CCC:newer");
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(eb.DxSpotList[static_cast<size_t>(i)], ea.DxSpotList[static_cast<size_t>(i)]);
}

TEST(StateFile, ForeignBackupLoadsStationsButNotMessages) {
  Rx rx;
  Dirs(rx);
  // The l line names K9ZZZ, not the fixture's own N0OWN, which makes this another station's
  // backup. Its status is kept as an ordinary row 1, while the queued and read messages (s and t)
  // are left out.
  WriteHostFile(rx.hp.ProgramPath("BAKS/OTHER.BK"),
                "l,K9ZZZ     251300 >their own status\r\n"
                "s,   K1ABC    :queued{01}\r\n"
                "t,K1ABC    :to them{02\r\n"
                "p,K5EEE     !251200z4903.50N/07201.75W-\r\n"
                "a,K5EEE     251300 >logged\r\n");
  Load(rx, "OTHER");
  const auto& e = rx.eng();
  EXPECT_EQ(e.StatusCount, 1);
  EXPECT_EQ(basic::RTrim(e.StatusList[1]), "K9ZZZ     251300 >their own status");
  EXPECT_EQ(e.OutgoingCount, 0);
  EXPECT_EQ(e.ReadCount, 0);
  EXPECT_EQ(e.StationCount, 1);
  EXPECT_EQ(e.LogCount, 1);
  EXPECT_EQ(e.files.QueuedKey, "");
}

TEST(StateFile, OwnBackupDropsTheOwnStatusAndKeepsMessages) {
  Rx rx;
  Dirs(rx);
  // The first l line carries the own call. Row 0 already holds the own status, so that line is
  // skipped and K1ABC becomes row 1.
  WriteHostFile(rx.hp.ProgramPath("BAKS/BACKUP.BK"),
                "l,N0OWN     251300 >own status\r\n"
                "l,K1ABC     251300 >theirs\r\n"
                "t,K1ABC    :to me{02\r\n"
                "e,\r\n"
                "p,K5EEE     !251200z4903.50N/07201.75W-\r\n");
  Load(rx, "BACKUP");
  const auto& e = rx.eng();
  EXPECT_EQ(e.StatusCount, 1);
  EXPECT_EQ(e.StatusList[1].substr(0, 9), "K1ABC    ");
  EXPECT_EQ(e.ReadCount, 1);
  EXPECT_EQ(e.StationCount, 0) << "reading stops at e,";
}

TEST(StateFile, LoadingIntoAHeldTableAppends) {
  Rx rx;
  Dirs(rx);
  auto& e = rx.eng();
  rx.Receive("K1ABC>QXT874,N1DIGI*:!4903.50N/07201.75W-held");
  // These are copies because e refers to the live tables; a reference would only be compared with
  // itself after the load.
  const std::string heldPath = e.HeardPath[1], heldHours = e.HeardHistory[1];
  // The l line is our own, so the t line is not refused as foreign. It is ignored, like the r
  // line, because the table already holds a station.
  WriteHostFile(rx.hp.ProgramPath("BAKS/MORE.BK"),
                "l,N0OWN     251300 >own status\r\n"
                "d,*K7NEW>QXT874:\r\n"
                "t,K1ABC    :ignored{02\r\n"
                "p,K7NEW     !251200z4903.50N/07201.75W-\r\n"
                "r,K1ABC>K2XYZ:ignored\r\n"
                "n,N0OWN    ZYX\r\n"
                "n,K7NEW    #\r\n");
  Load(rx, "MORE");
  EXPECT_EQ(e.StationCount, 2);
  EXPECT_EQ(e.HeardPath[1], heldPath) << "the held station keeps its path";
  EXPECT_EQ(basic::RTrim(e.HeardPath[2]), "*K7NEW>QXT874:") << "the path lands on its station's row";
  EXPECT_EQ(e.HeardHistory[1], heldHours);
  EXPECT_EQ(e.ReadCount, 0);
  EXPECT_EQ(basic::RTrim(rx.prog->map.TrafficList[1]), "");
}

TEST(StateFile, WriteTagOnlyForAPlainNameAndNeverFromTheNetwork) {
  Rx rx;
  Dirs(rx);
  rx.Receive("K1ABC>QXT874:!4903.50N/07201.75W-x");
  // An f line asks the load to write a backup under the given name. The plain name ends up in BAKS
  // and holds the station heard above; names with a directory part must leave no file at the
  // places checked.
  WriteHostFile(rx.hp.ProgramPath("BAKS/ASK.BK"),
                "f,COPY.BK\r\nf,..\\..\\EVIL.BK\r\nf,SYSTEM\\X.BK\r\nf,C:X.BK\r\nf,../UP.BK\r\n");
  Load(rx, "ASK");
  EXPECT_NE(ReadHostFile(rx.hp.ProgramPath("BAKS/COPY.BK")).find("p,K1ABC"), std::string::npos);
  EXPECT_FALSE(rx.prog->pf.dos->Exists("EVIL.BK"));
  EXPECT_FALSE(rx.prog->pf.dos->Exists("\\EVIL.BK"));
  EXPECT_FALSE(rx.prog->pf.dos->Exists("SYSTEM\\X.BK"));
  EXPECT_FALSE(rx.prog->pf.dos->Exists("UP.BK"));
  // The same request in the network state file does nothing.
  WriteHostFile(rx.hp.ProgramPath("NET/BACKUP.BK"), "f,NETCOPY.BK\r\n");
  auto& e = rx.eng();
  e.NetworkMode = "S";
  e.NetworkPath = "NET";
  e.NetworkPeriod = 10;
  // Twenty seconds is past the period of 10, so the exchange is due. Without this step no file
  // would be read and the check below would prove nothing.
  rx.Advance(20);
  qxto::NetworkStateExchange(*rx.prog);
  EXPECT_FALSE(rx.prog->pf.dos->Exists("BAKS\\NETCOPY.BK"));
}

TEST(StateFile, LoadWithASecondPageMarksTheMapStale) {
  Rx rx;
  Dirs(rx);
  // Screen mode 9 gives the two pages this test needs. The load has to leave both the engine's
  // page field and the screen's active page at 0.
  rx.prog->pf.screen.SetMode(9);
  rx.eng().SecondPage = 1;
  rx.eng().VisiblePage = 1;
  WriteHostFile(rx.hp.ProgramPath("BAKS/BACKUP.BK"), "p,K5EEE     !251200z4903.50N/07201.75W-\r\n");
  Load(rx, "BACKUP");
  EXPECT_EQ(rx.eng().VisiblePage, 0);
  EXPECT_EQ(rx.prog->map.MapStale, -1);
  EXPECT_EQ(rx.eng().FadeTime, 80) << "BACKUP.BK keeps the fading";
  EXPECT_EQ(rx.prog->pf.screen.ActivePage(), 0);
}

TEST(StateFile, LoadErasesOnlyOnceTheFileHasOpened) {
  Rx rx;
  Dirs(rx);
  rx.Receive("K1ABC>QXT874:!4903.50N/07201.75W-keep me");
  Load(rx, "MISSING", true);  // not there: nothing is erased
  EXPECT_EQ(rx.eng().StationCount, 1);
  WriteHostFile(rx.hp.ProgramPath("BAKS/NEW.BK"), "p,K5EEE     !251200z4903.50N/07201.75W-\r\n");
  Load(rx, "NEW", true);
  // The count alone separates the two cases: an appending load would give 2, with K1ABC still in
  // row 1.
  EXPECT_EQ(rx.eng().StationCount, 1);
  EXPECT_EQ(rx.Line(1).substr(0, 5), "K5EEE");
}

TEST(StateFile, NetworkMasterAndSlave) {
  Rx master;
  Fill(master);
  auto& m = master.eng();
  m.NetworkMode = "M";
  m.NetworkPath = "NET";
  m.NetworkPeriod = 30;
  master.prog->pf.dos->MkDir("NET");
  master.Advance(40);
  qxto::NetworkStateExchange(*master.prog);
  const std::string text = ReadHostFile(master.hp.ProgramPath("NET/BACKUP.BK"));
  EXPECT_NE(text.find("p,K1ABC     !251200z4903.50N/07201.75W-Test 1"), std::string::npos);
  // Not again before the period has passed.
  master.Receive("K8NEW>QXT874:!4903.50N/07201.75W-later");
  // Only 10 of the 30 seconds have gone since the last write, so the file must stay as it was
  // although K8NEW has been added to the table.
  master.Advance(10);
  qxto::NetworkStateExchange(*master.prog);
  EXPECT_EQ(ReadHostFile(master.hp.ProgramPath("NET/BACKUP.BK")), text);

  Rx slave;
  slave.eng().NetworkMode = "S";
  slave.eng().NetworkPath = "NET";
  slave.eng().NetworkPeriod = 30;
  // The network read replaces the table instead of adding to it, so this station must be gone
  // afterwards.
  slave.Receive("K9OLD>QXT874:!4903.50N/07201.75W-gone after the read");
  WriteHostFile(slave.hp.ProgramPath("NET/BACKUP.BK"), text);
  slave.Advance(40);
  qxto::NetworkStateExchange(*slave.prog);
  // One fewer than the master, because K8NEW was heard after the file text was taken.
  EXPECT_EQ(slave.eng().StationCount, m.StationCount - 1);
  EXPECT_EQ(slave.Row("K9OLD"), -1);
  EXPECT_GT(slave.Row("LEADER"), 0);
}

TEST(StateFile, SaveAnswerNSavesNothing) {
  Rx rx;
  Dirs(rx);
  // This is what name completion makes of an empty name: the directory alone. The save has to see
  // that there is no file name and write nothing.
  rx.eng().FileName = "BAKS\\";
  qxto::SaveStateFile(*rx.prog);
  EXPECT_TRUE(rx.prog->pf.dos->Files("BAKS\\*.*").empty());
}

TEST(StateFile, HistoryFlushes) {
  // Without logging a flush drops at most the rows there are.
  Rx rx;
  Dirs(rx);
  auto& e = rx.eng();
  // Fewer than the ten rows a flush drops without logging, so the count must stop at 0 and not go
  // to -6.
  e.HistoryCount = 4;
  qxto::FlushHistory(*rx.prog);
  EXPECT_EQ(e.HistoryCount, 0);
  // With logging the rows go to the minute's file; a second flush in the
  // same minute appends.
  e.LogOn = -1;
  e.HistoryCount = 2;
  e.HistoryBuffer[1] = Pad("first");
  e.HistoryBuffer[2] = Pad("second");
  qxto::FlushHistory(*rx.prog);
  // The name is built from the local stamp, 251300 in the fixture, and is left behind in the
  // shared FileName. The rows are 80 columns wide in memory but lose their trailing blanks in the
  // file.
  EXPECT_EQ(e.FileName, "HSTS\\TK251300.HST");
  EXPECT_EQ(e.HistoryCount, 0);
  e.HistoryCount = 1;
  e.HistoryBuffer[1] = Pad("third");
  qxto::FlushHistory(*rx.prog);
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("HSTS/TK251300.HST")), "first\r\nsecond\r\nthird\r\n");
  // A missing directory keeps the rows.
  Rx nodir;
  nodir.eng().LogOn = -1;
  nodir.eng().HistoryCount = 1;
  qxto::FlushHistory(*nodir.prog);
  EXPECT_EQ(nodir.eng().HistoryCount, 1);
}

// Without logging a full history drops its ten oldest rows: every row moves
// up by ten and the last ten keep what they held, whatever their widths.
TEST(StateFile, FullHistoryWithoutLoggingMovesEveryRowUpByTen) {
  Rx rx;
  auto& e = rx.eng();
  std::vector<std::string>& rows = e.HistoryBuffer;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Every seventh row is shorter than 80 columns, which would expose a move that relies on equal
    // widths.
    rows[i] = i % 7 == 3 ? "short " + std::to_string(i) : Pad("row " + std::to_string(i));
  }
  // The copy has to be taken before the flush, since rows refers to the live buffer. Row 0 stays
  // out of the move: row 1 takes row 11, row 2 takes row 12 and so on.
  std::vector<std::string> want = rows;
  const size_t last = want.size() - 1;
  for (size_t i = 1; i + 10 <= last; ++i) want[i] = want[i + 10];
  e.LogOn = 0;
  e.files.NamedSave = 0;
  e.HistoryCount = 159;
  qxto::FlushHistory(*rx.prog);
  EXPECT_EQ(e.HistoryCount, 149);
  EXPECT_EQ(rows, want);
}

TEST(StateFile, SaveToBackupKeepsTheHistoryWithoutLogging) {
  Rx rx;
  Dirs(rx);
  auto& e = rx.eng();
  e.HistoryCount = 30;
  Save(rx, "BAKS\\BACKUP.BK");
  // A flush without logging would have left 20, so this shows that saving to BACKUP.BK does not
  // flush at all.
  EXPECT_EQ(e.HistoryCount, 30);
  // A named save writes the history and the log.
  e.LogCount = 1;
  e.LogBuffer[1] = Pad("K1ABC     251300 >logged");
  // The flag makes one save write both files although logging is off. The save clears it again, so
  // the next one behaves normally.
  e.files.NamedSave = -1;
  Save(rx, "BAKS\\NAMED.BK");
  EXPECT_EQ(e.HistoryCount, 0);
  EXPECT_EQ(e.files.NamedSave, 0);
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("LOGS/BL251300.LOG")), "K1ABC     251300 >logged\r\n");
}

TEST(StateFile, TheMinutesLogFileHoldsEachLineOnce) {
  Rx rx;
  Dirs(rx);
  auto& e = rx.eng();
  e.LogOn = -1;
  // Saving often in one minute: every line reaches the file exactly once.
  std::string want;
  for (int i = 1; i <= 5; ++i) {
    const std::string line = "K1ABC     251300 >line " + std::to_string(i);
    qxto::LogMessageLine(*rx.prog, line);
    want += line + "\r\n";
    // The second and third save have no new line to write; each must leave the log file as it is.
    for (int save = 0; save < 3; ++save) Save(rx, "BAKS\\BACKUP.BK");
  }
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("LOGS/BL251300.LOG")), want);
  // A full log scrolls; what was written is still not written again.
  for (int i = 6; i <= 100; ++i) {
    const std::string line = "K1ABC     251300 >line " + std::to_string(i);
    qxto::LogMessageLine(*rx.prog, line);
    want += line + "\r\n";
    if (i % 7 == 0) qxto::FlushLog(*rx.prog);
  }
  qxto::FlushLog(*rx.prog);
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("LOGS/BL251300.LOG")), want);
}

TEST(StateFile, ADamagedFileOfTheSameMinuteKeepsEveryByte) {
  Rx rx;
  Dirs(rx);
  auto& e = rx.eng();
  e.LogOn = -1;
  const std::string damaged("old\x1a\0\x01\xff binary\r\nafter the end mark\r\n", 38);
  // Both names match the fixture's minute, so the save has to append to these files. The 0x1A in
  // the middle is the DOS end-of-file mark; new lines must go after the last byte and not at that
  // mark.
  WriteHostFile(rx.hp.ProgramPath("LOGS/BL251300.LOG"), damaged);
  WriteHostFile(rx.hp.ProgramPath("HSTS/TK251300.HST"), damaged);
  qxto::LogMessageLine(*rx.prog, "K1ABC     251300 >new");
  e.HistoryCount = 1;
  e.HistoryBuffer[1] = Pad("K1ABC     !251200z4903.50N/07201.75W-");
  Save(rx, "BAKS\\BACKUP.BK");
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("LOGS/BL251300.LOG")), damaged + "K1ABC     251300 >new\r\n");
  EXPECT_EQ(ReadHostFile(rx.hp.ProgramPath("HSTS/TK251300.HST")),
            damaged + "K1ABC     !251200z4903.50N/07201.75W-\r\n");
}

TEST(StateFile, EraseAllKeepsRowZero) {
  Rx rx;
  Fill(rx);
  // Row 0 holds the own station and its status, which outlive an erase. They are copied first so
  // that the comparison is with the old contents.
  const std::string own = rx.Line(0), ownStatus = rx.eng().StatusList[0];
  qxto::EraseAll(*rx.prog);
  const auto& e = rx.eng();
  EXPECT_EQ(e.StationCount, 0);
  EXPECT_EQ(e.StatusCount, 0);
  EXPECT_EQ(e.LogCount, 0);
  EXPECT_EQ(e.ReadCount + e.OutgoingCount, 0);
  EXPECT_EQ(rx.prog->map.TrafficIndex, 0);
  EXPECT_EQ(rx.prog->con.LastKey, "L");
  EXPECT_EQ(rx.Line(0), own);
  EXPECT_EQ(e.StatusList[0], ownStatus);
  // An erased row is 80 blanks, not an empty string, so code that reads fixed columns still finds
  // them.
  EXPECT_EQ(rx.Line(1), std::string(80, ' '));
}

TEST(FileName, Completion) {
  struct Case {
    std::string name, dir, ext, want;
  };
  // A drive or a backslash in the name keeps the directory from being added. Dots in the directory
  // part, a leading dot and a trailing dot do not count as an extension, so "A." becomes "A..BK".
  // An empty name gets no extension either.
  const std::vector<Case> cases = {
      {"TEST", "HSTS", "HST", "HSTS\\TEST.HST"},
      {"C:TEST.BK", "BAKS", "BK", "C:TEST.BK"},
      {"C:TEST", "BAKS", "BK", "C:TEST.BK"},
      {"..\\TEST", "BAKS", "BK", "..\\TEST.BK"},
      {".X", "BAKS", "BK", "BAKS\\.X.BK"},
      {"A.", "BAKS", "BK", "BAKS\\A..BK"},
      {"\\ROOT", "MAPS", "MAP", "\\ROOT.MAP"},
      {"BACKUP.BK", "BAKS", "BK", "BAKS\\BACKUP.BK"},
      {"", "BAKS", "BK", "BAKS\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(qxto::CompletedName(c.name, c.dir, c.ext), c.want) << c.name;
  Rx rx;
  rx.eng().FileName = "TEST";
  // Unlike CompletedName, which returns its result, this one rewrites the engine's FileName in
  // place.
  qxto::CompleteFileName(*rx.prog, "POS", "POS");
  EXPECT_EQ(rx.eng().FileName, "POS\\TEST.POS");
}

}  // namespace
