// TNC line reception and the raw-line ring.
#include "engine/tncrx.h"

#include <algorithm>

#include "console/terminal.h"
#include "engine/dispatch.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/receive.h"
#include "engine/shorttext.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

namespace {

// Applies a record to a row; a row that has gone (-1) takes nothing.
void UpdateRow(Program& prog, basic::Single row, const std::string& record) {
  if (row < 0) return;
  Engine& e = prog.eng;
  e.CurrentStation = row;
  basic::FixedTo(e.WorkLine, record, 80);
  UpdateStation(prog);
}

}  // namespace

void KeepRawLine(Program& prog, const std::string& line) {
  Engine& e = prog.eng;
  if (line.size() <= 2) return;
  if (e.RawLineRing.size() < static_cast<size_t>(kRawLineSlots)) e.RawLineRing.resize(kRawLineSlots + 2);
  if (e.RawLineIndex < 0 || e.RawLineIndex >= kRawLineSlots) e.RawLineIndex = 0;
  // Each slot has room for a whole line from the start, so the ring never
  // allocates as it turns.
  std::string& slot = e.RawLineRing[static_cast<size_t>(e.RawLineIndex)];
  if (slot.capacity() < kRawLineRoom) slot.reserve(kRawLineRoom);
  slot = line;
  e.RawLineIndex += 1;
  if (e.RawLineIndex > kRawLineSlots - 1) e.RawLineIndex = 0;
}

void ReceiveTncLine(Program& prog) {
  Engine& e = prog.eng;
  pc::Dos& dos = *prog.pf.dos;
  // A whole line the last read already took in counts as waiting too, so it
  // is not held back until the TNC sends more.
  if (dos.ComWaiting(1) <= 0 && e.ports.PartialReply.find('\r') == std::string::npos) return;

  if (!prog.edition.IsMax && e.DevicePortOff == 0 && basic::IsSet(e.HspMode)) HspTimeout(prog);
  if (basic::IsSet(e.WxStation)) {
    int waiting = dos.ComWaiting(2);
    if (waiting > 0) dos.ComRead(2, waiting);
  }

  ClearLineFlags(prog);
  std::string& line = e.rx.Line;
  ReadTncReplyInto(prog, line);
  TakeTncLine(prog, line);
}

void ClearLineFlags(Program& prog) {
  Engine& e = prog.eng;
  e.NewStationFlag = 0;
  e.StationReady = 0;
  e.StatusPending = 0;
  e.OwnFixPending = 0;
  SetText(e.LastDecision, "Hrd:");
}

void TakeTncLine(Program& prog, std::string& line) {
  Engine& e = prog.eng;
  // The line's time, read once: its decode goes by the same.
  const double now = prog.pf.clock->Timer();
  e.LastRxTime = static_cast<basic::Single>(now);
  // Line feeds dropped; most lines have none, found in one look.
  if (line.find('\n') != std::string::npos) line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
  KeepRawLine(prog, line);

  e.PendingRow = -1;
  e.ChannelPacketCount += 1;
  DoRcvPkt(prog, line, now);
  e.DecodedRow = e.CurrentStation;

  if (e.PendingRow > -1) {
    basic::Single row = e.PendingRow;
    e.PendingRow = -1;
    UpdateRow(prog, row, e.PendingRecord);
  }
  if (basic::IsSet(e.OwnFixPending)) {
    basic::Single row = e.NmeaLine2Row;
    e.NmeaLine2Row = -1;
    e.FixTaken = 0;
    e.LastFixTime = 0;
    UpdateRow(prog, row, e.OwnFixRecord);
  }
  if (e.DecodedRow > -1 && basic::IsSet(e.StationReady)) {
    basic::Single row = e.DecodedRow;
    e.DecodedRow = -1;
    UpdateRow(prog, row, e.DecodedLine);
  }
  if (e.CurrentStation >= 0 && (e.CurrentStation == e.LinkTo || e.CurrentStation == e.LinkFrom))
    LinkStations(prog);
}

bool TncLineWaiting(Program& prog) {
  return prog.pf.dos->ComWaiting(1) > 5 || prog.eng.ports.PartialReply.find('\r') != std::string::npos;
}

void ShowRawPacket(Program& prog, int column, const std::string& text) {
  Engine& e = prog.eng;
  if (e.HookedStation >= 0 || std::string_view(e.PageCode) == "VIEW" || e.ShowBorders == -1 ||
      basic::IsSet(e.DisplaySuppressed))
    return;
  if (column > 2) ShowFieldPrompt(prog, "", 0);
  std::string_view shown = text;
  if (basic::IsSet(e.JunkFilter) &&
      std::any_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
    shown = "Embedded Ctrl-Chars.  Packet not displayed";
  if (column < 1) column = 1;
  if (column > 79) return;
  shown = basic::LeftView(shown, 80 - column);
  // Received text never acts on the overlay (a new row, a bell, a cursor
  // move): every control character shows as a blank. The text (at most 79
  // characters) is copied blanked in one pass, so PrintPlain need not look again.
  char blanked[80];
  CopyBlanked(shown, blanked);
  shown = std::string_view(blanked, shown.size());
  pc::Screen& scr = prog.pf.screen;
  scr.Locate(static_cast<int>(e.TextRows), column);
  scr.PrintPlain(shown);
}

}  // namespace qxto
