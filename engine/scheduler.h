// The own station's periodic reports: status, position beacon and objects,
// each with a due time and an interval that grows after every send; the
// transmit scheduler that runs them from the housekeeping tick, with the
// midnight restart, the daily backup and the periodic map redraw.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct Scheduler {
  basic::Single LastSchedulerTime = 0;  // TIMER of the last pass (midnight test)
  std::string LastPosReport;            // the previous beacon as sent
  basic::Single UplinkOn = -1;          // CONTROLS-Uplnks: objects go out only while on
  basic::Single UnreadMessages = 0;     // a message to the own station not yet read
  basic::Single ManualWxTime = 0;       // TIMER of a manual weather report, 0 none
};

// The interval rule of every repeated transmission: grows `interval` by
// `factor` with a random part, caps it at rate x the path's cap when
// `capFlag` is non-zero, and sets `due` one interval from now.
void RetryInterval(Program& prog, basic::Single& interval, basic::Single factor, basic::Single rate,
                   basic::Single capFlag, basic::Single& due);
// Hops of a digipeater path: each element 1, an element WIDEn-N n.
int PathHops(const std::string& path);

void TransmitScheduler(Program& prog);
void SendOwnStatus(Program& prog);
void SendOwnBeacon(Program& prog);
void SendAllObjects(Program& prog);
void SendDueObjects(Program& prog, int row);
void SendResourceReport(Program& prog, int ask);

}  // namespace qxto
