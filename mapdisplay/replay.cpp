#include "mapdisplay/replay.h"

#include <string>

#include "console/dispatcher.h"
#include "engine/dispatch.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/filename.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/navigation.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::Single;
using basic::UCase;

namespace {

constexpr int kReplayFile = 4;

// The next record to draw: false at the end of the data. Every file read
// looks for the end of the file first, so a file without station lines,
// or no text file at all, ends the replay instead of reading past its end.
bool NextRecord(Program& prog, std::string& record) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  Replay& r = m.replay;
  if (m.ReplaySource != "F") {
    if (++r.HistIdx > e.HistoryCount || r.HistIdx >= static_cast<int>(e.HistoryBuffer.size())) return false;
    record = basic::RTrim(e.HistoryBuffer[static_cast<size_t>(r.HistIdx)]);
  } else if (!r.FirstRecord.empty()) {
    record = r.FirstRecord;
    r.FirstRecord.clear();
  } else {
    auto& dos = *prog.pf.dos;
    if (!dos.IsOpen(kReplayFile) || dos.Eof(kReplayFile)) return false;
    if (!dos.LineInput(kReplayFile, record)) return false;
    if (IsSet(m.ReplayIsBackup)) {
      if (Left(record, 2) != "p,") return false;  // the station records end
      record = Mid(record, 3);
    }
  }
  // A record with a 7-character block after the flag column.
  if (Mid(record, 30, 1) == ".") record = Left(record, 10) + Mid(record, 18);
  return true;
}

// One record on the map: its line at the bottom, the map after a tracked
// call, the record drawn from the scratch row in the replay colour.
void DrawRecord(Program& prog, const std::string& record) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  const std::string& call = m.replay.Call;
  if (UCase(Left(record, static_cast<int>(call.size()))) != UCase(call)) return;
  auto& s = prog.pf.screen;
  s.Locate(static_cast<int>(e.TextRows), 1);
  s.Print(basic::Fixed(NoControlChars(record), 79));
  const StationPos pos = ParseStationPos(record);
  // Following one call: the map moves with it. No waypoint goes to the
  // GPS receiver: a replayed record is history, not a station to steer to.
  if (call.size() > 1 && AutoTrackRecentre(prog, pos.lat, pos.lon, false)) ChooseMap(prog);
  e.DrOn = 0;
  const int scratch = static_cast<int>(prog.edition.StationCapacity);
  if (scratch >= static_cast<int>(e.StationLine.size())) return;
  e.StationLine[static_cast<size_t>(scratch)] = basic::Fixed(record, kStationLineWidth);
  Single mark = 1, shown = 0;
  DrwUnit(prog, mark, scratch, m.plot.DoFilter, 0, 0, shown);
}

// A key typed while the replay runs; false when it ends the replay.
bool ReplayKey(Program& prog, const std::string& key, const std::string& record) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  Projection& p = m.proj;
  if (!record.empty()) {
    const StationPos pos = ParseStationPos(record);
    p.CursorLat = static_cast<Single>(pos.lat);
    p.CursorLon = static_cast<Single>(pos.lon);
    CursorTo(prog, p.CursorPosText);
  }
  // PgUp, PgDn and Home zoom around the replayed position.
  e.KeyBuffer = std::string(1, '\0') + Mid(key, 2, 1);
  RefreshPage(prog);
  e.KeyBuffer.clear();
  ReplayKeys(prog, key, m.replay.Paused, m.replay.Delay);
  if (key == " ") ChooseMap(prog);
  if (key == "D") m.plot.ReplayDots = basic::Toggle(m.plot.ReplayDots);
  return key != "Q";
}

}  // namespace

void PickHistoryFile(Program& prog, Single& isBackup) {
  Engine& e = prog.eng;
  Replay& r = prog.map.replay;
  auto& s = prog.pf.screen;
  RestoreScreen(prog);
  s.Print("History files are saved on a FILES-SAVE cmd, or automatically after every 100\n");
  s.Print("posit's *IF*  CONTROLS-LOG is ON.   Filenames are  THddhhmm.hst.   Edit files\n");
  s.Print("together if needed.\n\n");
  ListFiles(prog, "HSTS\\*.*", prog.pf.screen.CursorRow());
  std::string prompt = "Enter Track File above, or filename.BK from BAKS directory";
  e.FileName = AskText(prog, r.LastFile, prompt, false);
  r.LastFile = e.FileName;
  isBackup = 0;
  // No name is no replay.
  if (basic::Trim(e.FileName).empty()) {
    e.FileName.clear();
    return;
  }
  if (basic::Right(e.FileName, 2) == "BK") {
    isBackup = -1;
    CompleteFileName(prog, "BAKS", "BK");
  } else {
    CompleteFileName(prog, "HSTS", "HST");
  }
}

void OpenReplayFile(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  auto& dos = *prog.pf.dos;
  if (basic::Trim(e.FileName).empty()) return;
  prog.pf.trap.LastError = 0;
  m.ReplaySource = "F";
  m.plot.PlotMode = 0;
  m.DfsPlotOn = 0;
  m.replay.FirstRecord.clear();
  if (IsSet(e.NmeaLogOpen)) {
    ShowPrompt(prog, "", "Close NMEA LOG first.");
    return;
  }
  const bool opened = dos.Open(kReplayFile, e.FileName, pc::FileMode::Input);
  e.PageCode = "none";
  if (!opened || prog.pf.trap.LastError != 0) {
    ShowPrompt(prog, "", "FILE ERROR!");
    return;
  }
  if (IsSet(m.ReplayIsBackup)) {
    // The station records begin at the first "p," line.
    std::string line;
    bool found = false;
    while (!found && !dos.Eof(kReplayFile) && dos.LineInput(kReplayFile, line)) found = Left(line, 2) == "p,";
    if (!found) {
      dos.Close(kReplayFile);
      ShowPrompt(prog, "", "FILE ERROR!");
      return;
    }
    m.replay.FirstRecord = Mid(line, 3);
  }
  ReplayTrack(prog);
}

void ReplayTrack(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  Replay& r = m.replay;
  auto& s = prog.pf.screen;
  const Single drOn = e.DrOn;
  std::string prompt = "Enter one Call to TRACK, or hit ENTER to see ALL";
  r.Call = AskText(prog, "", prompt, false);
  if (r.Call == "ALL") r.Call.clear();
  if (IsSet(e.SecondPage)) {
    s.SetPages(1, 1);
    e.VisiblePage = 1;
  } else {
    ChooseMap(prog);
  }
  e.PageCode = " MP";
  prog.con.LastKey.clear();  // the zoom keys redraw the map, not a list page

  // The scratch row holds each record while it is drawn; it is the station
  // update's again afterwards.
  const auto scratch = static_cast<size_t>(prog.edition.StationCapacity);
  const std::string scratchLine = scratch < e.StationLine.size() ? e.StationLine[scratch] : std::string();

  r.HistIdx = 0;
  r.Delay = prog.edition.IsMax ? 0.04f : 0.4f;
  r.Paused = 0;
  ReplayKeys(prog, "", r.Paused, r.Delay);
  std::string record;
  for (bool running = true; running;) {
    if (prog.pf.trap.LastError != 0) {
      s.Locate(static_cast<int>(e.TextRows) - 10, 40);
      s.Print("MAP not FOUND!");
    }
    if (IsSet(r.Paused)) {
      s.Locate(1, 51);
      s.Print(" PAUSE!  Hit (P) to continue ");
    } else if (NextRecord(prog, record)) {
      DrawRecord(prog, record);
    } else {
      running = false;
    }
    const std::string key = UCase(prog.pf.input.Inkey());
    if (!key.empty() && !ReplayKey(prog, key, record)) running = false;
    if (running) Pause(prog, r.Delay);
  }

  prog.pf.dos->Close(kReplayFile);
  if (scratch < e.StationLine.size()) e.StationLine[scratch] = scratchLine;
  ShowFieldBottom(prog, "", static_cast<int>(e.MapBackColor));
  m.proj.CursorLat = e.MapCenterLat;
  m.proj.CursorLon = e.MapCenterLon;
  CursorTo(prog, m.proj.CursorPosText);
  e.DrOn = drOn;
  m.plot.ReplayDots = 0;
  Housekeeping(prog);
}

void ReplayKeys(Program& prog, const std::string& key, Single& paused, Single& delay) {
  Plotter& pl = prog.map.plot;
  if (key == "C") pl.CallsOn = basic::Toggle(pl.CallsOn);
  if (key == "F") delay = 0.02f;
  if (key == "M") delay = 0.4f;
  if (key == "S") delay = 1.6f;
  if (key == "P") paused = basic::Toggle(paused);
  ShowFieldTR(prog, "* REPLAYING TRACKS *", 11);
  ShowFieldBottom(prog, " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Fast, Med, Slow, Pause, Quit ", 11);
}

}  // namespace qxto
