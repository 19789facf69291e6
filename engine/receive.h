// The receive path: one monitored line from the TNC through the header
// filters and the information-field decoders into the station table.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// One line from the TNC port; leaves a decoded StationLine in DecodedLine
// and sets StationReady when there is one.
void DoRcvPkt(Program& prog, std::string& line);
// The same for a line taken in at `now` (the platform's Timer then).
void DoRcvPkt(Program& prog, std::string& line, double now);
// Stores WorkLine into row CurrentStation.
void UpdateStation(Program& prog);

// The change test of the station update against the stored row
// CurrentStation; sets PositionMoved and echoes changes to the printer.
void PositionChanged(Program& prog, const std::string& record, double lat, double lon, basic::Single& changed);
// A rough position near the relay for a station without one of its own.
void PlaceInVicinity(Program& prog, const std::string& line, int senderEnd, int headerEnd, basic::Single& placed);

}  // namespace qxto
