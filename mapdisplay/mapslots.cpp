/*
 * Manages the map slots in memory and fills them from disk. LoadMapSlot has ChooseNextSlot settle
 * NextSlot, opens the file of the current list entry, and copies header, points and labels into
 * that slot's arrays. DrawSlot must name the slot before LoadMapLabels runs, as that is where the
 * labels go. After a successful load CurrentSlot names the new map and NextSlot moves on by one.
 */
#include "mapdisplay/mapslots.h"

#include <algorithm>

#include "engine/program.h"
#include "engine/prompts.h"
#include "mapdisplay/filename.h"
#include "mapeditor/mapfile/mapfile.h"

namespace qxto {

using basic::Single;

void ChooseNextSlot(Program& prog) {
  MapDisplay& m = prog.map;
  const int last = static_cast<int>(m.MapSlotUse.size()) - 1;
  // A number still in bounds is used as it stands. The use counts decide only when LoadMapSlot has
  // counted past the last slot.
  if (m.NextSlot <= last && m.NextSlot >= 0) return;
  Single least = 9999;
  int slot = 0;
  for (int k = 0; k <= last; ++k) {
    // Counts of 5, 2 and 7 choose slot 1; on a tie the lower slot wins.
    if (m.MapSlotUse[static_cast<size_t>(k)] < least) {
      least = m.MapSlotUse[static_cast<size_t>(k)];
      slot = k;
    }
  }
  m.NextSlot = slot;
  for (auto& use : m.MapSlotUse) use = 1;
}

void UnpackMapCoord(Program& prog, const std::string& code, basic::Integer& x, basic::Integer& y) {
  int ux = x, uy = y;
  mapfile::UnpackPointCode(code, ux, uy);
  // The present x and y go into the decoder as starting values, and Y is scaled after decoding,
  // before the conversion to Integer.
  x = mapfile::ToInteger(ux);
  y = mapfile::ToInteger(static_cast<double>(uy) * prog.eng.MapYFactor);
}

void LoadMapLabels(Program& prog, const mapfile::MapData& map) {
  MapDisplay& m = prog.map;
  const auto slot = static_cast<size_t>(m.DrawSlot);
  auto& text = m.MapLabelText[slot];
  // Labels are stored from index 1, so the room is one less than the array size; for an empty
  // array it is -1, which is stored as a count of 0.
  const int room = static_cast<int>(text.size()) - 1;
  const int n = std::min(map.LabelCount(), room);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<size_t>(i);
    const mapfile::MapLabel& lb = map.labels[k];
    text[k] = basic::Fixed(lb.text, 12);
    m.MapLabelLat[slot][k] = lb.lat;
    m.MapLabelLon[slot][k] = lb.lon;
    m.MapLabelRange[slot][k] = lb.range;
  }
  m.MapSlotLabels[slot] = static_cast<Single>(std::max(n, 0));
}

bool LoadMapSlot(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  auto& pf = prog.pf;
  auto& dos = *pf.dos;

  ChooseNextSlot(prog);
  pf.trap.LastError = 0;
  const std::string entry = basic::RTrim(m.MapListName[static_cast<size_t>(m.CurrentMapIndex)]);
  e.FileName = entry;
  CompleteFileName(prog, "MAPS", "MAP");
  ShowFieldPrompt(prog, " Spinning up disk...", 12);
  dos.Open(3, e.FileName, pc::FileMode::Input);
  const int error = pf.trap.LastError;
  if (error != 0) {
    dos.Close(3);
    pf.trap.LastError = 0;
    // Whatever kept the file from opening, the display falls back to slot 0.
    m.CurrentSlot = 0;
    if (error == pc::err::kFileNotFound) {
      Single wait = 1;
      Pause(prog, wait);
    } else {
      // On a line of its own, not behind the error mark.
      if (pf.screen.CursorColumn() > 1) pf.screen.Print("\n");
      pf.screen.Print("Maps or MAPS directory not found!");
    }
    return false;
  }
  m.MapsFound = -1;

  const auto slot = static_cast<size_t>(m.NextSlot);
  // LoadMapLabels below stores into DrawSlot, so it must be set by now.
  m.DrawSlot = m.NextSlot;
  const size_t room = m.MapPointX[slot].size() - 1;
  mapfile::ReadOptions options = mapfile::SlotReadOptions(e.MapYFactor);
  options.maxPoints = static_cast<int>(room);
  options.maxLabels = static_cast<int>(m.MapLabelText[slot].size()) - 1;
  mapfile::ReadReport report;
  // Read as a stream: only what the slot holds is kept, whatever the file's size.
  const mapfile::MapData map = mapfile::ReadMap(dos.LineReader(3), options, &report);
  dos.Close(3);
  pf.trap.LastError = 0;

  m.MapSlotOriginLat[slot] = map.header.OriginLat();
  m.MapSlotOriginLon[slot] = map.header.OriginLong();
  m.MapSlotScale[slot] = map.header.DotsPerDegree();
  m.MapFileFormat = mapfile::CodingNumber(map.coding);
  ShowFieldPrompt(prog, " ***  LOADING (" + entry + ") INTO RAM.  FORMAT is " + map.header.formatLine, 12);

  // The count is limited again to the slot's room, whatever the reader returned, so the copy
  // cannot run past the arrays.
  const int n = std::min(map.PointCount(), static_cast<int>(room));
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<size_t>(i);
    m.MapPointX[slot][k] = map.points[k].x;
    m.MapPointY[slot][k] = map.points[k].y;
  }
  m.MapSlotPoints[slot] = n;
  LoadMapLabels(prog, map);
  if (report.pointsCut || report.labelsCut)
    ShowFieldPrompt(prog, " " + entry + ": map too large, the excess was dropped", 12);

  // The name as the list writes it, so the next redraw finds the slot
  // again whatever completion added to it.
  m.MapSlotName[slot] = entry;
  m.CurrentSlot = m.NextSlot;
  m.NextSlot = m.NextSlot + 1;
  return true;
}

}  // namespace qxto
