// Grid-square reports: a Maidenhead locator (4 or 6 characters) in a "["
// report, a status text, the destination or the path of a CQ packet, turned
// into an ambiguous position spread over the square by the sender's call.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// When characters `position` and `position` + 1 of the work text are both
// digits: longitude -= 2 x the first, latitude += the second, valid := -1;
// otherwise valid := 0 and nothing changes.
void GridSubSquare(const std::string& work, int position, basic::Single& latitude, basic::Single& longitude,
                   basic::Single& valid);

// The locator that starts at `start` + 2 of the line (the character at
// `start` + 1 is its "[", ">", "," or other lead-in) as an 18-character
// position text with ambiguity blanks, or empty when it is no locator.
// `comment` receives "q"/"G" + the text after the locator (or the meteor-
// scatter heading and power) + 36 dots, or "c" when no position resulted.
// `sender` is the 9-character call whose letters spread the stations.
void parseGdSq(Program& prog, const std::string& line, int start, const std::string& sender,
               std::string& posText, std::string& comment);

// The grid step of the information-field dispatch, for a packet of type
// "[", "]" or ">", a CQ packet with "*," after its sender (`cqStar` the
// position of that "*", else 0), or any packet while space or meteor-scatter
// operation is on (`spaceOrMeteor`). When a locator decodes: DecodedLine :=
// the sender's StationLine of type "/", StationReady := -1, LastDecision :=
// "GdSq", and true (the caller then files no status text). False: the field
// stays the station's status text.
bool GridReportStep(Program& prog, const std::string& line, int senderEnd, int headerEnd,
                    const std::string& sender, int cqStar, bool spaceOrMeteor);

}  // namespace qxto
