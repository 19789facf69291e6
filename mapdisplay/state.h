// The map display's program-wide state: the map list, the three map slots,
// the cursor and the display settings.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "platform/screen.h"

namespace qxto {

struct MapDisplay {
  std::vector<std::string> MapListName;  // STRING*21, 170
  std::vector<basic::Single> MapListLat, MapListLon, MapListRange;
  std::vector<std::string> MapSlotName;  // 2
  std::vector<basic::Single> MapSlotOriginLat, MapSlotOriginLon, MapSlotScale, MapSlotUse,
      MapSlotLabels;
  std::vector<std::string> CapGrid;       // STRING*24, 37
  std::vector<std::string> TrafficList;   // STRING*80, msgs
  basic::Single TrafficIndex = 0;
  std::vector<std::vector<std::string>> MapLabelText;  // (slot, 210) STRING*12
  std::vector<std::vector<basic::Single>> MapLabelLat, MapLabelLon, MapLabelRange;
  std::vector<std::vector<basic::Integer>> MapPointX, MapPointY;  // (slot, 3000)
  pc::Screen::Image CursorSprite;
  basic::Single MapStale = 0;
  Projection proj;  // the map cursor and the perspective switch
  Plotter plot;     // the station plotter's switches and last points
};

}  // namespace qxto
