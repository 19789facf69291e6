// The traffic of the channel: messages other stations exchange and weather
// bulletins to the NWS groups, kept in the circular TrafficList (columns
// 1-11 sender ">" addressee, column 12 ":" or the alert letter, 13-80 the
// text); the TRAF page; the plot of the traffic as lines between the
// stations; the NWS alert zones drawn from the list; and two ways of making
// objects (one at the cursor, one numbered automatically).
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Files one heard message: `field` is the line, `index` the position of
// the ":" before its 9-character addressee field (the text starts 11
// characters after it). Acknowledgements and texts already in the list are
// not kept.
void CaptureTraffic(Program& prog, std::string& field, int index, const std::string& sender,
                    const std::string& addressee);
// The alert letter of an addressee field's characters 5-9 ("WARN " "!",
// "WATCH" "?", "ADVIS" "+", "DRILL" "*", "CANCL" "-", "TEST " "="), or ":"
// for any other text.
char AlertLetter(const std::string& word5);

// The T key: the list, oldest line first.
void TrafficPage(Program& prog);
void TrafficFooter(Program& prog);
// MAPS-PLOTS-Traffic: each line's two stations drawn and linked.
void PlotTraffic(Program& prog);

// The zones of the alerts still in force, over the first `labelCount`
// labels of the drawn map slot.
void PlotNwsAlerts(Program& prog, basic::Single& labelCount);
// True when the alert line's end time (columns 13-18, day, hour and minute,
// in the zone column 19 names: "z" UTC, otherwise local) is still ahead.
bool AlertInForce(const Program& prog, const std::string& line);
// The circles of one zone: labels whose text from `start`, `length`
// characters long, equals `zone`, or whose first 8 characters are the
// zone's state + "STATE"; a zone "SS_STATE" is the whole state.
void PlotAlertZones(Program& prog, int start, int length, const std::string& zone, int colour,
                    basic::Single labelCount);

// INPUT-AddOBJ: an own object at the cursor. `added` -1 when the editor
// confirmed it; `line` then holds it and the table has its row.
void AddObjectAtCursor(Program& prog, const std::string& position, std::string& line, basic::Single& added);
// Gives `line` a new numbered object name (own call suffix and a running
// number) with `text` after it, adds it to the station table and makes it
// stand still.
void NewNumberedObject(Program& prog, std::string& line, const std::string& text);

}  // namespace qxto
