// The MAPS menu (M key): the map configuration, the plots drawn over the
// map, the SHOW options, mile markers along the interstates and overlay
// files of fixed positions; and the CALLSIGN FORMATS menu of the station
// labels. What the menu leaves to do it returns as an option number to the
// MAPS key (0 nothing, 1 redraw, 2 the stations, 3 the labels, 4 the zoom
// key in `key`, 6 the MAPLIST overlays, 7 the map under this one, 8 save
// the view, 9 reread the map list, 10 the traffic plot).
#pragma once

#include <string>

namespace qxto {

struct Program;

void MapsMenu(Program& prog, std::string& key, int& option);
// MAPS-Overlays: a POS\ file drawn once or added to the station table.
void OverlaysMenu(Program& prog);
// MAPS-Mrkrs: the mile markers of one road, or the roads of a state.
void MileMarkers(Program& prog);
// The call-label style (FEATURES-Calls).
void LabelFormatMenu(Program& prog);

}  // namespace qxto
