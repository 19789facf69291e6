// Callsign aliases: an alias of up to 9 characters for each call listed in
// SYSTEM\aliases.dat, written into the station's HeardPath (columns 13-21)
// and drawn under its label; and the MARS emblem, shown when the file's
// heading declares MARS mode.
#pragma once

#include <string>

namespace qxto {

struct Program;

// The alias file's name.
inline constexpr const char* kAliasFile = "SYSTEM\\aliases.dat";

// Reads the alias file into memory (MaxEdition::Aliases); a heading that
// holds "MARS" sets MarsMode. A missing file is reported once through the
// error trap and leaves no entries.
void LoadAliases(Program& prog);
// The 9-character alias of a call, blanks when it has none. The key is the
// call's first 6 characters, cut before its SSID.
std::string LookupAlias(Program& prog, const std::string& call);
// The aliases switched on: reads the file and writes the alias of every
// row 0..StationCount into its HeardPath.
void GroupAliases(Program& prog);
// The emblem at a text row and column; only while aliases are on and MARS
// mode is set. True when it was drawn.
bool DrawMarsEmblem(Program& prog, int row, int column);

}  // namespace qxto
