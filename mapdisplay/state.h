// The map display's program-wide state: the map list, the three map slots,
// the cursor and the display settings.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/replay.h"
#include "platform/screen.h"

namespace qxto {

struct MapDisplay {
  std::vector<std::string> MapListName;  // STRING*21, 170
  std::vector<basic::Single> MapListLat, MapListLon, MapListRange;
  std::vector<std::string> MapSlotName;  // 2
  std::vector<basic::Single> MapSlotOriginLat, MapSlotOriginLon, MapSlotScale, MapSlotUse,
      MapSlotLabels;
  std::vector<std::string> CapGrid;       // STRING*24, 37
  std::vector<std::string> TrafficList;   // STRING*80, 1..msgs
  basic::Single TrafficIndex = 0;
  std::vector<std::vector<std::string>> MapLabelText;  // (slot, 210) STRING*12
  std::vector<std::vector<basic::Single>> MapLabelLat, MapLabelLon, MapLabelRange;
  std::vector<std::vector<basic::Integer>> MapPointX, MapPointY;  // (slot, 3000)
  pc::Screen::Image CursorSprite;
  basic::Single MapStale = 0;
  Projection proj;  // the map cursor and the perspective switch
  Plotter plot;     // the station plotter's switches and last points

  // The map list and the map choice.
  int MapListLast = 0;                 // last entry kept (0 none)
  basic::Single MapListHomeRange = 0;  // the list's raw default range
  basic::Single MapListIsDefault = 0;  // -1: the shipped default list
  int CurrentMapIndex = 1, PreviousMapIndex = 1;
  int LockedSlot = -1;                 // -1 automatic choice, else the fixed slot
  // List entries whose map file was not found: the choice passes them by
  // until the list is read again.
  std::vector<bool> MapListMissing;
  basic::Single MapDrawnAt = 0;        // timer at the last full redraw

  // The map slots.
  std::vector<int> MapSlotPoints = std::vector<int>(3, 0);
  int NextSlot = 0, CurrentSlot = 0, DrawSlot = 0;
  basic::Single MapsFound = 0;         // -1 once any map file was opened
  int MapFileFormat = 0;               // 0 Normal, -1 Compressed, 9 LineFormat

  // Map drawing.
  basic::Single PixelsPerDegreeY = 40;
  int RedrawMode = 0;                  // 0 full, 1 overlay only, else lines over the screen
  basic::Single FillBorders = 0;       // MAPS-SHOW filled borders pass
  basic::Single BorderMode = 0;        // -1 filled pass, 0 outline pass
  std::string RegionHint;              // zoom-key note under the map
  basic::Single DfsPlotOn = 0, CountyZonesOn = -1;  // NWS zones drawn with the map from the start
  basic::Single DfsPlotKind = -1;      // DFS reports plotted: -1 omni, 1 heard, 0 not heard

  // Map navigation: the last mouse position, the zoom bar (the flag the
  // main loop hands MapMouse and the cursor saved when the bar opened), the
  // last key made by the mouse, and the mouse row a list page acts on.
  basic::Integer MouseLastX = 0, MouseLastY = 0;
  basic::Single ZoomBarFlag = 0, ZoomBarActive = 0, ZoomSaveLat = 0, ZoomSaveLon = 0;
  basic::Single MouseKeyTime = -1, MouseY = 0;

  // The symbol picker's names (loaded at its first use; line 0 "//None"
  // marks them loaded), the rows of its last matches, and the chart's
  // one-pixel shift that alternates with each drawing.
  std::vector<std::string> SymbolNames;
  std::vector<int> SymbolMatches;
  int ChartShift = 0;

  basic::Single CapGridLoaded = 0;  // -1 once SYSTEM\CAPGRID.dat was read

  // The MAPS menu: the last road asked for the mile markers, the last
  // "Other" overlay file, and the running number of numbered objects.
  std::string MileMarkerKey, OtherOverlayName;
  basic::Single ObjectCounter = 0;

  // Track replay: where its file comes from ("F" a history file, "" the
  // station table) and whether that file is a state backup.
  std::string ReplaySource;
  basic::Single ReplayIsBackup = 0;
  Replay replay;  // the replay's questions, speed and place
};

}  // namespace qxto
