// The CONTROLS menu (C key) with its CW, BANDS and FILTERS submenus, and
// the FEATURES menu of the MAPS menu.
#pragma once

#include <string>

namespace qxto {

struct Program;

// `answer` ends as the last key typed in the menu or in its BANDS or
// FILTERS submenu: the dispatcher plots the stations again after "D" and
// "F" and shows the positions page after "P".
void ControlsMenu(Program& prog, std::string& answer);
// Switches map features on and off; `option` tells the MAPS menu what to
// draw again: 0 nothing, 1 the map, 2 the stations, 3 the labels.
void FeaturesMenu(Program& prog, int& option);

}  // namespace qxto
