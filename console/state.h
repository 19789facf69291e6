// The operator console's program-wide state: key dispatch, pages, devices.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "console/dfplots.h"
#include "console/morse.h"
#include "console/telemetry.h"
#include "console/terminal.h"
#include "console/wxstation.h"
#include "mapdisplay/state.h"

namespace qxto {

struct Console {
  std::vector<std::string> TelemetryTemplate;    // 1: the assembled satellite lines, side A and B
  TelemetryState tlm;  // the satellite form's flag and side
  std::string LastKey;
  // -1 from the first-time set-up until the own position is first set.
  basic::Single FirstStartPending = 0;
  Morse morse;  // Morse output
  TncTerminal term;  // the shared port and the TNC's digipeater path

  // The key dispatcher: the row the step keys walk through, the last
  // new-bulletin notice, the QRT switch of F6.
  basic::Single StepRow = 0, LastNoticeTime = 0, QrtOn = 0;
  // Where the hook ring was drawn last, so the next hook can erase it.
  basic::Single HookRingX = kNoMark, HookRingY = kNoMark;
  // -1 while the message lines are drawn over the page (ReadPage sets it;
  // the space bar draws them again over the map, a map redraw clears it).
  basic::Single ReadOverlayOn = 0;
  // The menus: the last accepted XMT command (8-second guard) and the last
  // vehicle heading typed.
  basic::Single LastXmtTime = 0;
  std::string LastHeadingText;

  // The list pages: the first and last index shown on each (0 the first
  // page), the marker (pixel row, step in lines, column, and where it was
  // drawn last), the text row under it, and where OPS-Find put its line.
  basic::Single StatusPageTop = 0, StatusPageEnd = 0, PosPageTop = 0, PosPageEnd = 0, LogPageTop = 0;
  basic::Single ListCursorY = 0, ListStep = 0, ListMarkerX = 75;
  basic::Single MarkerDrawnX = -1, MarkerDrawnY = -1;  // -1: no marker on the page
  basic::Single ListRowOnScreen = 0;
  basic::Single FindResult = 0, FindRow = 0;
  // The defaults of the next questions: the README text last asked for,
  // and the call, grid or message number OPS-Find searched last.
  std::string LastReadmeName, LastFind;

  // The SETUP menu: the NMEA log's name while it is open (NmeaLogOpen).
  std::string NmeaLogName;
  // The query menu: the station last queried, the default of the next one.
  std::string LastQueryTarget;
  // The text pages: the blank separator lines of the last bulletins page,
  // and the move numbers of the packet game (own, and the other side's as
  // last received); SETUP-OTHER-Game sets both to 0.
  basic::Single BulletinSeparators = 0, GameOwnMove = 0, GameOtherMove = 0;

  WxDriver wx;       // the weather-station driver
  FadePoints fade;   // the fade points' configuration and running numbers
  bool DfDsrRead = false;  // the DSR-signalled DF unit was read in this low period
};

}  // namespace qxto
