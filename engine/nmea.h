// NMEA 0183 sentences: what a GPS receiver (the own one on the device
// port or on the shared TNC port) or another station's tracker sends
// becomes a StationLine; stations marked as waypoints or followed go back
// out to a GPS receiver or moving-map device as WPL, GGA and VTG sentences.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// One sentence of `line`, whose "$" stands at q + 1 (q is 0 for a line that
// begins with "$", the header end for a sentence inside a packet). `call9`
// is the sender (replaced by the waypoint's name for WPL), `destCall` the
// packet's destination (9 characters; empty outside packets), and `record`
// receives the StationLine built. Sets FixTaken, FixComplete, StationReady
// and the waiting fix (OwnFixRecord, LastFixTime, NmeaLine2Row) as the
// receive path and the main loop expect them.
void NMEA(Program& prog, std::string& line, int q, std::string& call9, const std::string& destCall,
          std::string& record);

// Moves `pos` to the first character after the next comma. Sets `error`
// (never clears it) when no comma follows, when the new field is empty, or
// when the position leaves 1..138 (then also LastDecision "NoComma?" and
// `pos` 1).
void NmeaNextComma(Program& prog, const std::string& line, int& pos, basic::Single& error);
// From `pos` (in the field before the latitude): latitude, hemisphere,
// longitude and its letter as an 18-character position text with "/" as
// the table ("3854.00N/09436.00W"). Fields need not be zero-padded; a field
// that is no position sets `error`, and for the own station shows it in the
// top status field.
void NmeaLatLong(Program& prog, const std::string& line, int& pos, std::string& posText, basic::Single& error);
// From `pos` (in the field before the time): the 8-character stamp "@" +
// the day of UtcStamp + hour and minute + "z"; "@" + UtcStamp when the time
// field is missing or no time. With `ownReceiver` a pending clock lock
// (TimeSyncPending) moves the program's clock to the sentence's minutes and
// seconds within the nearest hour.
void NmeaTime(Program& prog, const std::string& line, int& pos, std::string& stamp, bool ownReceiver);

// The NMEA checksum of a sentence body (the text between "$" and "*"): two
// upper-case hexadecimal digits.
std::string NmeaChecksum(const std::string& body);
// False when the sentence whose "$" is at q + 1 carries a "*hh" checksum
// that does not match its body; true when it matches or carries none.
bool NmeaChecksumOk(const std::string& line, int q);

// "$" + body + "*" + checksum + CR LF, written to the file number when it is
// not 0 and open; returns the sentence.
std::string NmeaSentenceOut(Program& prog, const std::string& body, int fileNumber);
// A station row to the GPS on the device port: as a waypoint (GPWPL) when
// `waypoint` is set, otherwise as a fix (GPGGA, and GPVTG when the row has
// course and speed) when GgaOut is on. Nothing for a row without position.
void NmeaWaypointOut(Program& prog, int row, basic::Single waypoint);

}  // namespace qxto
