// The saved state as a file of tagged lines, the history and log files,
// FILE-Save, FILE-Load and FILE-Quit, the network state file and the erase
// of all lists. Every file written goes through a temporary and a rename.
#include "engine/statefile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "console/terminal.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/queries.h"
#include "engine/scheduler.h"
#include "engine/statefile.h"
#include "engine/statusline.h"
#include "engine/tncrx.h"
#include "engine/transmit.h"
#include "mapdisplay/filename.h"
#include "mapdisplay/maplist.h"

namespace qxto {

using basic::Fixed;
using basic::Index;
using basic::Instr;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::PrintNumber;
using basic::Right;
using basic::RTrim;
using basic::Space;
using basic::UCase;
using basic::Val;

namespace {

// A record never carries a line end into the file: it would split into a
// line of its own with a tag of its own.
std::string OneLine(const std::string& s) {
  std::string t = s;
  for (char& c : t) {
    // Each character becomes one blank, so the columns behind it keep their places.
    if (c == '\r' || c == '\n') c = ' ';
  }
  return t;
}

void PrintAt(Program& prog, int row, int column, const std::string& text) {
  // Callers count rows up from TextRows, which can give a row above the screen; such text is
  // dropped.
  if (row < 1) return;
  prog.pf.screen.Locate(row, column);
  prog.pf.screen.Print(text);
}

// Adds `lines` at the end of the minute's file. What the file holds is
// never read nor written again, so a second write in the same minute keeps
// the first, and a file whose old content is damaged loses nothing of it.
bool AppendLines(Program& prog, const std::string& name, const std::vector<std::string>& lines) {
  pc::Dos& dos = *prog.pf.dos;
  if (!dos.Open(3, name, pc::FileMode::Append)) return false;
  bool ok = true;
  // PrintLine stands before `&& ok` so that the remaining lines are still tried after one has
  // failed. Callers clear LastError beforehand, as an old value would make this return false.
  for (const auto& l : lines) ok = dos.PrintLine(3, l) && ok;
  dos.Close(3);
  return ok && prog.pf.trap.LastError == 0;
}

// Nine characters is the length of the name itself, so a directory in front and the letter case
// make no difference.
bool EndsWithBackup(const std::string& name) { return Right(UCase(name), 9) == "BACKUP.BK"; }

// A name that stays a plain file inside BAKS\.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  if (name.find("..") != std::string::npos) return false;
  for (const char c : name) {
    // Compared unsigned: where char is signed, a byte above 127 would be negative and be refused
    // as a control character.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '/' || c == ':' || u <= 32 || u == 127) return false;
  }
  return true;
}

}  // namespace

// At the ceiling the count stays put, so a caller that stores at the count overwrites its last
// row. A ceiling of 0 gives 0, which is why the message branches test for at least 1.
void IncCapped(Single& value, Single ceiling) { value = std::min<Single>(value + 1, ceiling); }

// The order matters to ApplyBackupLine: the status lines must come before the "s," and "t," lines,
// which are taken only once the own station has been recognised. Paths and stations are matched
// purely by their sequence, not by call.
void BackupLines(Program& prog, const std::function<void(const std::string&)>& out) {
  auto& e = prog.eng;
  const bool max = prog.edition.IsMax;
  out("c," + PrintNumber(e.MapCenterLat) + "," + PrintNumber(e.MapCenterLon) + "," + PrintNumber(e.MapRange));
  // Starts at row 0, the own station, whose line lets a later load tell that the file is its own.
  for (int i = 0; i <= e.StatusCount; ++i) out("l," + OneLine(RTrim(e.StatusList[Index(i)])));
  for (int i = 1; i <= e.StationCount; ++i) out((max ? "g," : "d,") + OneLine(RTrim(e.HeardPath[Index(i)])));
  for (int i = 1; i <= e.OutgoingCount; ++i) out("s," + OneLine(e.OutgoingQueue[Index(i)]));
  for (int i = 1; i <= e.ReadCount; ++i) out("t," + OneLine(e.ReadList[Index(i)]));
  for (int i = 1; i <= e.StationCount; ++i) out("p," + OneLine(RTrim(e.StationLine[Index(i)])));
  for (int i = 1; i <= e.LogCount; ++i) out("a," + OneLine(RTrim(e.LogBuffer[Index(i)])));
  const int msgs = static_cast<int>(prog.edition.MsgCapacity);
  auto& traffic = prog.map.TrafficList;
  if (static_cast<int>(traffic.size()) > msgs) {
    int j = static_cast<int>(prog.map.TrafficIndex);
    for (int n = 0; n < msgs; ++n) {
      // The ring is written oldest first, starting behind the current row. With 10 rows and
      // TrafficIndex 3 the order is 4 to 10, then 1 to 3, so the current row comes last and a load
      // can make it current again.
      j = j + 1 > msgs ? 1 : j + 1;
      out("r," + OneLine(RTrim(traffic[Index(j)])));
    }
  }
  // Row 0 is included here, and the load starts its history rows at 0 to match. The nine
  // characters of the call are skipped on loading.
  for (int i = 0; i <= e.StationCount; ++i) {
    out("n," + OneLine(Left(e.StationLine[Index(i)], 9) + RTrim(e.HeardHistory[Index(i)])));
  }
  for (int i = 0; i <= 9 && Index(i) < e.DxSpotList.size(); ++i) out("x," + OneLine(Fixed(e.DxSpotList[Index(i)], 70)));
}

// Neither opens nor closes the file; SaveWhole runs it as the body of the write.
void WriteBackup(Program& prog, int fileNumber) {
  pc::Dos& dos = *prog.pf.dos;
  BackupLines(prog, [&](const std::string& l) { dos.PrintLine(fileNumber, l); });
  AlertTone(prog, 2);
  prog.pf.screen.Box(0, static_cast<int>(prog.eng.PromptBoxTop), 639, static_cast<int>(prog.eng.LineRm1), 14);
}

void SaveStateFile(Program& prog) {
  auto& e = prog.eng;
  pc::Dos& dos = *prog.pf.dos;
  // With the bare directory there is no file to save. The NMEA log is still closed below.
  if (e.FileName != "BAKS\\") {
    PrintAt(prog, static_cast<int>(e.TextRows) - 2, 1, " SAVING " + e.FileName);
    prog.pf.trap.LastError = 0;
    const bool ok = dos.SaveWhole(3, e.FileName, [&] { WriteBackup(prog, 3); });
    // If the path was not found, the buffers and NamedSave stay as they are. Any other failure
    // still lets the history and log go to their own files.
    if (ok || prog.pf.trap.LastError != pc::err::kPathNotFound) {
      // The history is thinned only when it is full, never by a save that
      // does not write it to a file (the network master saves every period).
      if (IsSet(e.LogOn) || IsSet(e.files.NamedSave)) FlushHistory(prog);
      // Both flushes put their own file name into FileName, so after a save it may no longer name
      // the state file.
      FlushLog(prog);
      e.files.NamedSave = 0;
    }
  }
  if (IsSet(e.NmeaLogOpen)) {
    dos.Close(4);
    e.NmeaLogOpen = 0;
  }
}

// Handles one line: two characters of tag, the rest payload. Unknown tags are ignored. `load`
// carries what earlier lines of the same file have established, so the lines must come in file
// order.
void ApplyBackupLine(Program& prog, const std::string& line, LoadState& load) {
  auto& e = prog.eng;
  auto& f = e.files;
  load.stop = false;
  const std::string tag = Left(line, 2);
  const std::string payload = Mid(line, 3);
  e.CurrentRoutine = "LL" + Left(line, 78);
  const int cap = static_cast<int>(prog.edition.StationCapacity);
  const int msgs = static_cast<int>(prog.edition.MsgCapacity);
  const int width = prog.edition.HeardPathWidth;

  // These records are placed by counters of their own, not behind existing stations, so they are
  // taken only when the table was empty before the file's first line.
  if ((tag == "s," || tag == "t," || tag == "r," || tag == "n,") && !load.tableWasEmpty) return;
  // Messages belong to one station, so they are taken only after a status line of this file has
  // matched the own call.
  if ((tag == "s," || tag == "t,") && !load.ownStatusMatched) return;

  if (tag == "e,") {
    load.stop = true;
  } else if (tag == "z,") {
    EraseAll(prog);
  } else if (tag == "c,") {
    // For "40.5,-3.25,64" the commas are at 5 and 11. A missing field gives 0.
    const int c1 = Instr(payload, ",");
    const int c2 = c1 > 0 ? Instr(c1 + 1, payload, ",") : 0;
    e.MapCenterLat = basic::Sng(Val(payload));
    e.MapCenterLon = basic::Sng(c1 > 0 ? Val(Mid(payload, c1 + 1)) : 0);
    e.MapRange = basic::Sng(c2 > 0 ? Val(Mid(payload, c2 + 1)) : 0);
  } else if (tag == "l,") {
    IncCapped(e.StatusCount, prog.edition.ListCapacity);
    e.StatusList[Index(e.StatusCount)] = Fixed(payload, 80);
    // Can match only when the status list was empty before. The own line already stands in row 0,
    // so the count goes back to 0 and the next status line overwrites row 1.
    if (e.StatusCount == 1 && Left(e.StatusList[1], 9) == Left(e.StatusList[0], 9)) {
      load.ownStatusMatched = true;
      e.StatusCount = 0;
    }
  } else if (tag == "d," || tag == "g,") {
    std::string p = payload;
    // Turns a row of the Max layout into the other one: column 1 stays, the call moves from
    // columns 3-11 to 2-10, and column 22 onward moves to 11. Columns 2 and 12-21 are dropped.
    if (tag == "g," && !prog.edition.IsMax && Mid(p, 2, 1) == " ") p = Left(p, 1) + Mid(p, 3, 9) + Mid(p, 22);
    // The scratch row stays free for the station update.
    f.PathIndex = std::min(f.PathIndex + 1, cap - 1);
    e.HeardPath[Index(f.PathIndex)] = Fixed(p, width);
  } else if (tag == "p,") {
    // The ceiling leaves the last row free. Stations beyond it overwrite one another in row cap -
    // 1.
    IncCapped(e.StationCount, static_cast<Single>(cap - 1));
    e.StationLine.Edit(Index(e.StationCount), [&](std::string& row) {
      basic::FixedTo(row, payload, 80);
      // Column 11 is the type. KillStation asks about a "+" row and marks it "_"; a loaded row
      // returns as "*", which is neither. FixedTo has made the row 80 long, so the index exists.
      if (row[10] == '+' || row[10] == '_') row[10] = '*';
    });
  } else if (tag == "a,") {
    IncCapped(e.LogCount, prog.edition.ListCapacity);
    e.LogBuffer[Index(e.LogCount)] = Fixed(payload, 80);
  } else if (tag == "r,") {
    f.TrafficLoadIndex = std::min(f.TrafficLoadIndex + 1, msgs);
    if (Index(f.TrafficLoadIndex) < prog.map.TrafficList.size()) {
      prog.map.TrafficList[Index(f.TrafficLoadIndex)] = Fixed(payload, 80);
      // Follows each line loaded, so it ends on the file's last traffic line, the one that was
      // current when it was saved.
      prog.map.TrafficIndex = static_cast<Single>(f.TrafficLoadIndex);
    }
  } else if (tag == "s,") {
    // Outgoing and read messages share one capacity: with room for 20 and 5 read, at most 15 can
    // go out.
    IncCapped(e.OutgoingCount, prog.edition.MsgCapacity - e.ReadCount);
    if (e.OutgoingCount >= 1) {
      const auto i = Index(e.OutgoingCount);
      e.OutgoingQueue[i] = payload;
      // Spread at random over up to 300 or 60 seconds, so that the loaded messages do not all fall
      // due at once.
      e.OutgoingNextSend[i] =
          basic::Sng(prog.pf.clock->Timer() + prog.rnd.Rnd() * (prog.edition.IsMax ? 300 : 60));
      e.OutgoingInterval[i] = 120;
    }
  } else if (tag == "t,") {
    IncCapped(e.ReadCount, prog.edition.MsgCapacity - e.OutgoingCount);
    if (e.ReadCount >= 1) {
      e.ReadList[Index(e.ReadCount)] = payload;
      e.ReadDupCount[Index(e.ReadCount)] = 0;
    }
  } else if (tag == "n,") {
    e.HeardHistory[Index(f.HistIndex)] = Fixed(Mid(payload, 10), 23);
    f.HistIndex = std::min(f.HistIndex + 1, cap);
  } else if (tag == "x,") {
    // Lines beyond the tenth are ignored; unlike the stations, they do not overwrite the last row.
    if (f.DxLoadIndex < 10 && Index(f.DxLoadIndex) < e.DxSpotList.size()) {
      e.DxSpotList[Index(f.DxLoadIndex)] = Fixed(payload, 70);
      f.DxLoadIndex += 1;
    }
  } else if (tag == "f,") {
    // Only a plain name inside BAKS\, and never on the word of the network file.
    const std::string name = RTrim(payload);
    if (!load.fromNetwork && PlainFileName(name)) {
      PrintAt(prog, static_cast<int>(e.TextRows) - 1, 1, "Saving " + name);
      // File 5 is used because the load is still reading from its own file. The copy holds only
      // what has been loaded up to this line.
      prog.pf.dos->SaveWhole(5, "BAKS\\" + name, [&] { WriteBackup(prog, 5); });
    }
  }
}

// Expects the file to be open and closes it at the end, also after an "e," line.
void ReadBackupFile(Program& prog, int fileNumber, bool fromNetwork) {
  auto& e = prog.eng;
  pc::Dos& dos = *prog.pf.dos;
  e.CurrentRoutine = "T1";
  LoadState load;
  // Taken before the first line is read, since each "p," line raises StationCount.
  load.tableWasEmpty = e.StationCount < 1;
  load.fromNetwork = fromNetwork;
  // The heard paths land on the rows the stations of this file take.
  e.files.PathIndex = static_cast<int>(e.StationCount);
  std::string l;
  while (!dos.Eof(fileNumber) && dos.LineInput(fileNumber, l)) {
    ApplyBackupLine(prog, l, load);
    if (load.stop) break;
  }
  dos.Close(fileNumber);
}

void LoadStateFile(Program& prog, bool eraseFirst, bool fromNetwork) {
  auto& e = prog.eng;
  // The network file is read by the very name the master writes.
  if (!fromNetwork) CompleteFileName(prog, "BAKS", "BK");
  if (!e.NetworkPath.empty()) ShowFieldTR(prog, "Getting " + e.FileName, 10);
  prog.pf.trap.LastError = 0;
  if (!prog.pf.dos->Open(3, e.FileName, pc::FileMode::Input)) return;
  if (prog.pf.trap.LastError != 0) return;
  // Only now that the file is there may the lists go.
  if (eraseFirst) EraseAll(prog);
  if (!EndsWithBackup(e.FileName)) {
    e.FadeTime = 0;
    e.FadeOffTime = basic::Sng(prog.pf.clock->Timer());
  }
  ReadBackupFile(prog, 3, fromNetwork);
  if (IsSet(e.SecondPage)) {
    // The second page is cleared while page 0 is shown, and the map is marked stale so that it
    // gets drawn anew.
    prog.pf.screen.SetPages(1, 0);
    prog.pf.screen.Cls();
    e.VisiblePage = 0;
    prog.map.MapStale = -1;
    prog.pf.screen.SetPages(0, 0);
  }
  if (e.ReadCount + e.OutgoingCount > 0) e.files.QueuedKey = "R";
  prog.pf.trap.LastError = 0;
}

void SaveStateAs(Program& prog) {
  prog.eng.FileName = "BK" + prog.eng.LocalStamp + ".BK";
  // Set before the question, and AskSaveName never clears it, so history and log are written even
  // if the operator answers B.
  prog.eng.files.NamedSave = -1;
  AskSaveName(prog);
}

void AskSaveName(Program& prog) {
  ShowFieldPrompt(prog, "", 0);
  SavePrompt(prog);
  if (!EndsWithBackup(prog.eng.FileName)) prog.eng.files.NamedSave = -1;
  SaveStateFile(prog);
}

void SavePrompt(Program& prog) {
  auto& e = prog.eng;
  std::string prompt = "Enter filename (B=BACKUP) ";
  e.FileName = AskText(prog, e.FileName, prompt, true);
  if (e.FileName == "B") e.FileName = "BACKUP";
  ShowFieldBottom(prog, "", 0);
  // AskSaveName compares the completed name, so this has to be done before returning.
  CompleteFileName(prog, "BAKS", "BK");
}

void ReloadPrompt(Program& prog) {
  auto& e = prog.eng;
  RestoreScreen(prog);
  e.PageCode = "OTHR";
  const auto names = prog.pf.dos->Files("BAKS\\*.*");
  int row = 2, col = 1;
  for (const auto& n : names) {
    if (row > e.TextRows - 4) break;
    PrintAt(prog, row, col, Fixed(n, 15));
    col += 16;
    // Names stand at columns 1, 17, 33, 49 and 65, five to a row; the next step would be 81.
    if (col > 65) {
      col = 1;
      ++row;
    }
  }
  std::string prompt = "File to reload (B for BACKUP):";
  e.FileName = AskText(prog, "", prompt, false);
  // Only the name is set here; the caller does the loading.
  if (e.FileName == "B") e.FileName = "BACKUP.BK";
}

// Does not return: the EndProgram thrown at the end makes RunProgram return 0.
void QuitProgram(Program& prog) {
  auto& e = prog.eng;
  e.FileName = "SYSTEM\\RESTORE.TNC";
  prog.pf.trap.LastError = 0;
  const bool opened = prog.pf.dos->Open(3, e.FileName, pc::FileMode::Input);
  ExitRestoreTnc(prog);
  // After the exit notes, which clear the screen, so the operator sees it.
  if (!opened) PrintAt(prog, static_cast<int>(e.TextRows) - 4, 2, "File " + e.FileName + " not found!...");
  // SaveStateFile writes through file 3 as well, so it must be free before the save.
  prog.pf.dos->Close(3);
  e.FileName = "BACKUP.BK";
  AskSaveName(prog);
  throw pc::EndProgram{0};
}

void FlushHistory(Program& prog) {
  auto& e = prog.eng;
  // Set before the test for an empty history, so FileName changes even when nothing is written.
  e.FileName = "TK" + e.LocalStamp;
  if (e.HistoryCount < 1) return;
  const int count = static_cast<int>(e.HistoryCount);
  if (IsSet(e.LogOn) || IsSet(e.files.NamedSave)) {
    PrintAt(prog, static_cast<int>(e.TextRows) - 2, 25, " Saving " + e.FileName);
    CompleteFileName(prog, "HSTS", "HST");
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(OneLine(RTrim(e.HistoryBuffer[Index(i)])));
    prog.pf.trap.LastError = 0;
    // On failure HistoryCount stays, and the same rows are tried again at the next flush.
    if (!AppendLines(prog, e.FileName, lines)) {
      // Nothing is dropped that did not reach the file.
      if (prog.pf.trap.LastError == pc::err::kPathNotFound) return;
      AlertTone(prog, 2);
      return;
    }
    e.HistoryCount = 0;
  } else {
    // Without logging, the oldest ten rows make way. With 161 elements `last` is 160, so rows
    // 11-160 move to 1-150.
    const int drop = std::min(10, count);
    const int last = static_cast<int>(e.HistoryBuffer.size()) - 1;
    // Moved up; the last `drop` rows keep what they held. Rows of the
    // usual 80 columns are copied over in place (each keeps its room, and
    // every row moved from is written again below), others are moved.
    for (int i = 1; i + drop <= last; ++i) {
      std::string& to = e.HistoryBuffer[Index(i)];
      std::string& from = e.HistoryBuffer[Index(i + drop)];
      if (to.size() == 80 && from.size() == 80) {
        std::memcpy(to.data(), from.data(), 80);
      } else {
        to = std::move(from);
      }
    }
    // Rows 151-160 may be left moved-from, so they are filled again from 141-150, which by now
    // hold their old text. The lower bound keeps i - drop at 1 or more.
    for (int i = std::max(last - drop + 1, 1 + drop); i <= last; ++i) e.HistoryBuffer[Index(i)] = e.HistoryBuffer[Index(i - drop)];
    e.HistoryCount = static_cast<Single>(count - drop);
  }
  AlertTone(prog, 2);
}

void FlushLog(Program& prog) {
  auto& e = prog.eng;
  if (e.LogCount < 1) return;
  e.FileName = "BL" + e.LocalStamp;
  if (IsSet(e.LogOn) || IsSet(e.files.NamedSave)) {
    PrintAt(prog, static_cast<int>(e.TextRows) - 2, 50, " Saving " + e.FileName);
    CompleteFileName(prog, "LOGS", "LOG");
    // Only the lines no log file has yet.
    auto& written = e.files.LogWritten;
    // The log can have been emptied or shortened since the last flush, so the mark is brought back
    // inside it.
    written = std::clamp(written, 0, static_cast<int>(e.LogCount));
    std::vector<std::string> lines;
    for (int i = written + 1; i <= e.LogCount; ++i) lines.push_back(OneLine(RTrim(e.LogBuffer[Index(i)])));
    prog.pf.trap.LastError = 0;
    if (!lines.empty() && !AppendLines(prog, e.FileName, lines)) {
      if (prog.pf.trap.LastError == pc::err::kPathNotFound) return;
    } else {
      // Reached also when there was nothing new to append. After a failed append the mark stays,
      // so the same lines are tried again next time.
      written = static_cast<int>(e.LogCount);
      e.rx.LogSavedMark = e.LogBuffer[Index(e.LogCount - 1)];
    }
  }
  AlertTone(prog, 2);
}

// The rows are blanked first, while the counts still say how many are in use. Row 0 of the status
// and station tables is left alone, as it belongs to the own station; HistoryBuffer and its count
// are not touched either.
void EraseAll(Program& prog) {
  auto& e = prog.eng;
  const int width = prog.edition.HeardPathWidth;
  for (int i = 1; i <= e.StatusCount; ++i) e.StatusList[Index(i)] = Space(80);
  for (int i = 1; i <= e.StationCount; ++i) {
    e.StationLine[Index(i)] = Space(80);
    e.HeardPath[Index(i)] = Space(width);
    e.HeardHistory[Index(i)] = Space(23);
  }
  const int msgs = static_cast<int>(prog.edition.MsgCapacity);
  // All rows are blanked here, not just a count of them, because the traffic list is a ring.
  for (int i = 1; i <= msgs && Index(i) < prog.map.TrafficList.size(); ++i) prog.map.TrafficList[Index(i)] = Space(80);
  prog.map.TrafficIndex = 0;
  prog.con.LastKey = "L";
  e.LogCount = e.StationCount = e.StatusCount = 0;
  e.files.PathIndex = e.files.HistIndex = e.files.TrafficLoadIndex = e.files.DxLoadIndex = 0;
  e.files.LogWritten = 0;
  e.ReadCount = e.OutgoingCount = 0;
}

void NetworkStateExchange(Program& prog) {
  auto& e = prog.eng;
  const bool master = e.NetworkMode.find('M') != std::string::npos;
  const bool slave = e.NetworkMode.find('S') != std::string::npos;
  if (!master && !slave) return;
  const double now = prog.pf.clock->Timer();
  // The absolute value covers midnight: from 86390 to 5 the difference is -86385, which would
  // otherwise hold the exchange up for most of a day.
  if (std::abs(now - e.LastNetworkTime) <= e.NetworkPeriod) return;
  // Noted before the exchange, so a failed one is tried again only after a full period.
  e.LastNetworkTime = basic::Sng(now);
  // Built anew each time, since the flushes of a save can leave another name in FileName.
  e.FileName = e.NetworkPath + "\\BACKUP.BK";
  // A mode that holds both letters acts as master.
  if (master) {
    SaveStateFile(prog);
  } else {
    // The slave's lists are replaced, not merged. If the file cannot be opened, they stay as they
    // were.
    LoadStateFile(prog, true, true);
    ChooseMap(prog);
  }
}

}  // namespace qxto
