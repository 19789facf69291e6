/*
 * Reads the map list and picks the entry to display for a view. LoadMapList fills the parallel
 * MapList arrays from index 1 and saves the default view; MapCoversView tests an entry against the
 * current centre and range. ChooseMapIndex and FallbackMaps both build on that test, so they agree
 * on which maps fit. ChooseMap ties it together: it corrects the centre, refreshes its cosine,
 * chooses the index and hands over to ShowMap, in that order because the test depends on the
 * earlier steps.
 */
#include "mapdisplay/maplist.h"

#include <algorithm>
#include <cmath>

#include "engine/program.h"
#include "engine/prompts.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/navigation.h"
#include "mapdisplay/projection.h"
#include "mapeditor/mapfile/maplist.h"

namespace qxto {

using basic::Single;

void LoadMapList(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  auto& pf = prog.pf;
  auto& dos = *pf.dos;
  auto& s = pf.screen;

  pf.trap.LastError = 0;
  e.FileName = "MAPLISTS\\MAPLIST." + e.MapListExt;
  dos.Open(3, e.FileName, pc::FileMode::Input);
  const int error = pf.trap.LastError;
  if (error != 0) {
    dos.Close(3);
    pf.trap.LastError = 0;
    if (error == pc::err::kFileNotFound) {
      // A centre that does not round to 0,0 counts as a known position, so the program goes on
      // with the list it has and the extension falls back to USA.
      if (basic::Cint(e.MapCenterLat) != 0 || basic::Cint(e.MapCenterLon) != 0) {
        s.Cls();
        s.Print("FILE NOT FOUND");
        e.MapListExt = "USA";
        return;
      }
      s.Cls();
      StopAtStart(prog, "Can't run without MAPLIST." + e.MapListExt + "!");
    }
    // On a line of its own, not behind the error mark.
    if (s.CursorColumn() > 1) s.Print("\n");
    s.Print("Can't find MAP or MAPS directory");
    return;
  }

  const int capacity = static_cast<int>(prog.edition.MapListCapacity);
  // Read as a stream, up to the entries the list keeps.
  const mapfile::MapList list = mapfile::ReadMapList(dos.LineReader(3), 100000, capacity, false);
  dos.Close(3);
  pf.trap.LastError = 0;
  // The entries kept count up to the capacity; the table always holds
  // entries 1..capacity, so a list that stops reading keeps no stale tail.
  const std::vector<mapfile::MapListEntry> kept = mapfile::KeptEntries(list, capacity);

  e.SavedViewLat[1] = list.defaultLat;
  e.SavedViewLon[1] = list.defaultLon;
  m.MapListHomeRange = list.defaultRange;
  e.SavedViewRange[1] = mapfile::DefaultViewRange(list.defaultRange);
  if (mapfile::ListIsDefault(list)) m.MapListIsDefault = -1;

  const size_t size = m.MapListName.size();
  m.MapListLast = 0;
  // A newly read list starts with no entry marked missing, so files that failed before are tried
  // again.
  m.MapListMissing.assign(size, false);
  for (size_t k = 0; k < kept.size() && k + 1 < size; ++k) {
    const size_t i = k + 1;
    m.MapListName[i] = basic::Fixed(kept[k].name, 21);
    m.MapListLat[i] = kept[k].lat;
    m.MapListLon[i] = kept[k].lon;
    m.MapListRange[i] = kept[k].range;
    m.MapListLast = static_cast<int>(i);
  }

  // The warning comes slightly early: with a capacity of 100 it appears from 98 entries on. The
  // entries read are kept.
  if (m.MapListLast + 1 >= capacity - 1) {
    s.Cls();
    s.Locate(12, 25);
    s.Print("Too many MAPS in MAPLIST.map");
    Single wait = 4;
    Pause(prog, wait);
  }

  if (basic::IsSet(e.NoHomePosition)) {
    e.NoHomePosition = 0;
    e.MapCenterLat = list.defaultLat;
    e.MapCenterLon = list.defaultLon;
    e.MapRange = e.SavedViewRange[1];
  } else {
    ShowFieldPrompt(prog, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ", 14);
  }
}

namespace {

bool Missing(const MapDisplay& m, int i) {
  return static_cast<size_t>(i) < m.MapListMissing.size() && m.MapListMissing[static_cast<size_t>(i)];
}

}  // namespace

bool MapCoversView(Program& prog, int i) {
  const Engine& e = prog.eng;
  const MapDisplay& m = prog.map;
  // Index 0 is not a list entry, and a map whose file was missing covers nothing.
  if (i < 1 || i > m.MapListLast || i >= static_cast<int>(m.MapListName.size()) || Missing(m, i)) return false;
  const size_t k = static_cast<size_t>(i);
  const Single range = m.MapListRange[k];
  // The offset between the centres plus the view range must stay below the map's range. One degree
  // of latitude counts 60, so a view of range 32 lying one degree north needs a map range above
  // 92.
  return std::fabs(e.MapCenterLon - m.MapListLon[k]) * 45 * e.CosCenterLat + e.MapRange < range &&
         std::fabs(e.MapCenterLat - m.MapListLat[k]) * 60 + e.MapRange < range;
}

void ChooseMapIndex(Program& prog) {
  MapDisplay& m = prog.map;
  if (m.LockedSlot != -1) return;
  m.CurrentMapIndex = 1;
  // Later matches replace earlier ones, and PreviousMapIndex keeps the choice that was replaced.
  for (int i = 1; i <= m.MapListLast && i < static_cast<int>(m.MapListName.size()); ++i) {
    if (MapCoversView(prog, i)) {
      m.PreviousMapIndex = m.CurrentMapIndex;
      m.CurrentMapIndex = i;
    }
  }
}

std::vector<int> FallbackMaps(Program& prog) {
  const MapDisplay& m = prog.map;
  std::vector<int> order;
  const int last = std::min(m.MapListLast, static_cast<int>(m.MapListName.size()) - 1);
  // With five entries of which 2 and 4 cover the view, and 4 current, the order is 2, 1, 3, 5.
  for (int i = last; i >= 1; --i)
    if (i != m.CurrentMapIndex && MapCoversView(prog, i)) order.push_back(i);
  for (int i = 1; i <= last; ++i)
    if (i != m.CurrentMapIndex && !Missing(m, i) && !MapCoversView(prog, i)) order.push_back(i);
  return order;
}

void ChooseMap(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  KeepCentreOnGlobe(prog);
  e.PageCode = " MP";
  m.MapStale = 0;
  m.MapDrawnAt = static_cast<Single>(prog.pf.clock->Timer());
  if (basic::IsSet(e.JustWxAlways)) m.plot.DoFilter = "DoW";
  SetCenterCos(prog);
  ChooseMapIndex(prog);
  ShowMap(prog);
}

}  // namespace qxto
