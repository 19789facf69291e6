// The SETUP menu (Alt-S) with its DF, FORMATS, GPS, GPS MODES, MODES and
// OTHER submenus; the refresh and transmit rates of the auxiliary device;
// the extension asked when the configuration file is saved.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// `answer` is the dispatcher's key buffer; SAVE makes it "SAVE", which
// has the dispatcher write the configuration file.
void SetupMenu(Program& prog, std::string& answer);
// The screen refresh and transmit periods of the GPS, weather station or
// DF unit; also asked by the port set-up.
void RatesPrompt(Program& prog);
// Asks for the extension of the configuration file to be written and puts
// it after the "." of fileName.
void AskCfigExtension(Program& prog, std::string& fileName);
// GPS MODES-N: closes the NMEA log when it is open, otherwise opens
// logs\NMEA<hhmm>.<dd> as file 4.
void ToggleNmeaLog(Program& prog);

// Meteor scatter: the heading character of a beam heading in degrees
// ("0".."9" then "A".."Z", one a ten degrees), the power character of a
// transmitter power in watts ("1".."9"), and the sector proposed for the
// own station line (1 NE, 2 SE, 3 SW, 4 NW).
char ScatterHeadingChar(basic::Single heading);
char ScatterPowerChar(basic::Single watts);
int ProposedScatterSector(const std::string& ownLine);

}  // namespace qxto
