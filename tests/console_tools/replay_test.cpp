// Replay of history files, state backups and the positions in memory on
// the demo station's map; files that are not what they claim end the
// replay cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/program.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/navigation.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/replay.h"
#include "platform/presenter.h"
#include "tests/console_dispatch/rig.h"
#include "tests/console_tools/rig.h"
#include "tests/support/memory_port.h"

namespace {

using consoletest::Rig;

// A StationLine of a moving station at a place.
std::string Record(const std::string& call, double lat, double lonWest, const std::string& stamp = "010000z") {
  std::string pos;
  qxto::PosText(static_cast<float>(lat), static_cast<float>(lonWest), "/", pos);
  return basic::Fixed(call, 9) + " @" + stamp + pos + ">090/030 on the road";
}

std::string BottomRow(Rig& r) { return basic::RTrim(r.screen().TextRow(static_cast<int>(r.eng().TextRows))); }
std::string PromptFrameRow(Rig& r) { return basic::Trim(r.screen().TextRow(static_cast<int>(r.eng().TextRows) - 2)); }

// Whether a pixel of the replay colour lies within a few pixels of a place.
bool ReplayColourNear(Rig& r, double lat, double lonWest) {
  float x = 0, y = 0;
  qxto::Xval(*r.prog, static_cast<float>(lonWest), x);
  qxto::Yval(*r.prog, static_cast<float>(lat), y);
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -6; dx <= 6; ++dx)
      if (r.screen().Point(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == 11) return true;
  return false;
}

// FILE-Replay with a file name and the call question answered.
void FileReplay(Rig& r, const std::string& name, const std::string& call = "") {
  r.Press("F", {"R", name + "\r", call.empty() ? std::string("\r") : call + "\r"});
}
// The same for a file that is refused before the call question.
void RefusedReplay(Rig& r, const std::string& name) { r.Press("F", {"R", name + "\r"}); }

TEST(Replay, AHistoryFileMovesTheStationsInOrder) {
  Rig r;
  auto& e = r.eng();
  e.MapRange = 16;
  qxto::ChooseMap(*r.prog);
  const std::vector<std::pair<double, double>> track = {{38.95, 94.75}, {38.93, 94.65}, {38.91, 94.55}, {38.89, 94.45}};
  std::string file;
  for (const auto& [lat, lon] : track) file += Record("W0MOV", lat, lon) + "\r\n";
  file += Record("W0FIX", 38.8, 94.7) + "\r\n";
  r.hp.WriteProgramFile("HSTS/TK010010.HST", file);
  ASSERT_TRUE(pc::SavePng(r.screen(), toolstest::ToolsRig::Picture("replay_before.png")));
  const double start = r.pf().clock->Timer();

  FileReplay(r, "TK010010");

  EXPECT_EQ(e.FileName, "HSTS\\TK010010.HST");
  EXPECT_EQ(r.map().ReplayIsBackup, 0);
  EXPECT_EQ(BottomRow(r).substr(0, 5), "W0FIX") << "the last record shown last";
  for (const auto& [lat, lon] : track) EXPECT_TRUE(ReplayColourNear(r, lat, lon)) << lat << " " << lon;
  EXPECT_GE(r.pf().clock->Timer() - start, 5 * 0.4) << "each record after the one before";
  EXPECT_FALSE(r.pf().dos->IsOpen(4)) << "the replay file closed";
  EXPECT_EQ(r.map().replay.LastFile, "TK010010") << "offered the next time";
  ASSERT_TRUE(pc::SavePng(r.screen(), toolstest::ToolsRig::Picture("replay_after.png")));
}

// One call followed: the map moves with it, to where its last record is;
// a one-character prefix replays without moving the map.
TEST(Replay, OneCallIsFollowedByTheMap) {
  Rig r;
  auto& e = r.eng();
  e.MapRange = 16;
  e.MapCenterLat = 38.9f;
  e.MapCenterLon = 94.6f;
  qxto::ChooseMap(*r.prog);
  std::string file;
  for (double lon : {94.6, 94.2, 93.8}) file += Record("W0MOV", 38.9, lon) + "\r\n";
  file += Record("K0OTHER", 38.9, 95.5) + "\r\n";
  r.hp.WriteProgramFile("HSTS/TRIP.HST", file);
  FileReplay(r, "TRIP", "w0mov");
  EXPECT_LT(e.MapCenterLon, 93.9f) << "the centre followed W0MOV east, and K0OTHER, replayed last, not at all";

  e.MapCenterLon = 94.6f;
  qxto::ChooseMap(*r.prog);
  FileReplay(r, "TRIP", "K");
  EXPECT_FLOAT_EQ(e.MapCenterLon, 94.6f) << "a prefix is not followed";
  EXPECT_EQ(BottomRow(r).substr(0, 7), "K0OTHER");
}

TEST(Replay, TheStationLinesOfABackupFile) {
  Rig r;
  r.hp.WriteProgramFile("BAKS/TRIP.BK", "c,38.9,94.6,64\r\nl,N0CALL-9  010000 >status\r\np," +
                                            Record("W0BAK1", 38.9, 94.7) + "\r\np," + Record("W0BAK2", 38.95, 94.5) +
                                            "\r\nd, W0BAK1>QXT874:\r\np," + Record("W0AFTER", 38.9, 94.6) + "\r\n");
  FileReplay(r, "TRIP.BK");
  EXPECT_EQ(r.map().ReplayIsBackup, -1);
  EXPECT_EQ(r.eng().FileName, "BAKS\\TRIP.BK");
  EXPECT_EQ(BottomRow(r).substr(0, 6), "W0BAK2") << "the station lines end at the first other line";
  EXPECT_TRUE(ReplayColourNear(r, 38.9, 94.7)) << "the first station line is replayed too";

  r.hp.WriteProgramFile("BAKS/ONE.BK", "c,38.9,94.6,64\r\nl,N0CALL-9  010000 >status\r\np," +
                                           Record("W0ONLY", 38.9, 94.6) + "\r\n");
  FileReplay(r, "ONE.BK");
  EXPECT_EQ(BottomRow(r).substr(0, 6), "W0ONLY") << "a first station line that is the last line";
}

// Files that are not what they claim: each ends at once or after what it
// holds, never reads past its end, and leaves the program as it was.
TEST(Replay, HostileFilesEndCleanly) {
  Rig r;
  auto& e = r.eng();
  const std::string scratch = e.StationLine[static_cast<size_t>(r.prog->edition.StationCapacity)];
  r.hp.WriteProgramFile("BAKS/NOSTN.BK", "c,38.9,94.6,64\r\nl,N0CALL-9  010000 >status\r\na,log line\r\n");
  RefusedReplay(r, "NOSTN.BK");
  EXPECT_EQ(PromptFrameRow(r), "FILE ERROR! []") << "no station lines";
  EXPECT_FALSE(r.pf().dos->IsOpen(4));

  std::string junk;
  for (int i = 0; i < 3000; ++i) junk += static_cast<char>((i * 37 + 11) % 256);
  junk += std::string(5000, 'x');  // a line longer than any record
  r.hp.WriteProgramFile("HSTS/JUNK.HST", junk);
  FileReplay(r, "JUNK");
  EXPECT_EQ(e.PageCode, " MP") << "replayed, drawing nothing";
  EXPECT_FALSE(r.pf().dos->IsOpen(4));
  EXPECT_EQ(e.StationLine[static_cast<size_t>(r.prog->edition.StationCapacity)], scratch) << "the scratch row";

  r.hp.WriteProgramFile("HSTS/EMPTY.HST", "");
  FileReplay(r, "EMPTY");
  EXPECT_FALSE(r.pf().dos->IsOpen(4));

  r.hp.WriteProgramFile("BAKS/JUNK.BK", junk);
  RefusedReplay(r, "JUNK.BK");
  EXPECT_EQ(PromptFrameRow(r), "FILE ERROR! []");

  RefusedReplay(r, "NOSUCH");
  EXPECT_EQ(PromptFrameRow(r), "FILE ERROR! []") << "a missing file";
}

TEST(Replay, NoNameNoReplayAndTheNmeaLogComesFirst) {
  Rig r;
  r.map().replay.LastFile.clear();
  r.Press("F", {"R", "\r"});
  EXPECT_EQ(r.map().ReplaySource, "") << "an empty name is a cancel";
  EXPECT_EQ(r.eng().FileName, "");

  r.hp.WriteProgramFile("HSTS/TK1.HST", Record("W0MOV", 38.9, 94.6) + "\r\n");
  r.eng().NmeaLogOpen = -1;
  RefusedReplay(r, "TK1");
  EXPECT_EQ(PromptFrameRow(r), "Close NMEA LOG first. []");
}

// Q stops a replay; the records after it are not drawn.
TEST(Replay, QuitEndsItEarly) {
  Rig r;
  std::string file;
  for (int i = 0; i < 20; ++i) file += Record("W0N" + std::to_string(i), 38.9, 94.6 - i * 0.01) + "\r\n";
  r.hp.WriteProgramFile("HSTS/LONG.HST", file);
  r.pf().script = pc::KeyScript("{at " + std::to_string(r.pf().RunTime() + 1.5) + "}Q");
  FileReplay(r, "LONG");
  const std::string last = BottomRow(r).substr(0, 5);
  EXPECT_TRUE(last == "W0N2 " || last == "W0N3 " || last == "W0N4 ") << last;
}

// The positions in memory (OPS-ReplayTrks): every one, the newest included.
TEST(Replay, ThePositionsInMemory) {
  Rig r;
  auto& e = r.eng();
  e.HistoryCount = 3;
  for (int i = 1; i <= 3; ++i)
    e.HistoryBuffer[static_cast<size_t>(i)] = Record("W0MEM" + std::to_string(i), 38.9, 94.7 - 0.05 * i);
  r.Press("O", {"R", "ALL\r"});
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(ReplayColourNear(r, 38.9, 94.7 - 0.05 * i)) << "record " << i;
  EXPECT_EQ(r.map().ReplaySource, "");
}

// Following a call never hands a replayed place to the GPS receiver, where
// the tracking of a live station offers it as a waypoint.
TEST(Replay, NoReplayedPositionGoesToTheGps) {
  Rig r;
  auto* gps = new testsupport::MemoryPort;
  r.pf().com[2].reset(gps);
  r.pf().dos->AttachPort(2, gps);
  ASSERT_TRUE(r.pf().dos->OpenCom(2, "COM2:4800,N,8,1"));
  auto& e = r.eng();
  e.GgaOut = -1;
  e.CurrentStation = static_cast<float>(r.AddStation("W0LIVE", 39.0, 94.5));
  qxto::AutoTrackRecentre(*r.prog, 39.0, 94.5);
  ASSERT_NE(gps->written.find("GPGGA"), std::string::npos) << "a live station's place goes out";
  gps->written.clear();
  r.hp.WriteProgramFile("HSTS/GPS.HST", Record("W0MOV", 38.9, 94.6) + "\r\n" + Record("W0MOV", 38.9, 94.2) + "\r\n");
  FileReplay(r, "GPS", "W0MOV");
  EXPECT_EQ(gps->written.find("GPGGA"), std::string::npos) << gps->written;
}

}  // namespace
