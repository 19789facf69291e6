// The receive path: one monitored line from the TNC through the header
// filters and the information-field decoders into the station table.
#pragma once

#include <string>

namespace qxto {

struct Program;

// One line from the TNC port; leaves a decoded StationLine in DecodedLine
// and sets StationReady when there is one.
void DoRcvPkt(Program& prog, std::string& line);
// Stores WorkLine into row CurrentStation.
void UpdateStation(Program& prog);

}  // namespace qxto
