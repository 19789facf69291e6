/*
 * Turns keys, mouse events and station positions into changes of the map's centre, range and
 * cursor, or of the list page on show. MapMouse moves the cursor and hands back a pseudo-key, and
 * the Home it may return is one that ZoomKeys accepts. Longitudes count positive to the west, so
 * moving right on the screen lowers them. Redrawing is left to others: ZoomToAll writes to its
 * arguments, AutoTrackRecentre reports a move, and CentreOnCursor hands over to ChooseMap.
 */
#include "mapdisplay/navigation.h"

#include <algorithm>
#include <cmath>

#include "console/pages.h"
#include "console/hooked.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Left;
using basic::Single;

namespace {

constexpr double kMaxCentreLat = 89.9;
// Two mouse keys closer than this are one.
constexpr double kMouseDebounce = 0.2;

// The zoom factor of a zoom or paging key, 0 for any other key.
Single ZoomFactor(char c) {
  // Where char is signed, code 132 would be negative and match no case without the cast. Home gets
  // 1, which marks it as handled and leaves the range unchanged.
  switch (static_cast<unsigned char>(c)) {
    case 'I': return 2;
    case 'Q': return 0.5f;
    case 132: return 8;
    case 'V':
    case 'v': return 0.125f;
    case 'G': return 1;
    default: return 0;
  }
}

// The list row under the mouse on a list page whose first line (index
// `top`) stands on text row 6; false when the mouse is not on a body row.
bool RowUnderMouse(const Engine& e, Single mouseY, Single top, int& index) {
  const Single h = e.RowHeight > 0 ? e.RowHeight : 1;
  // Row 6 has its middle at 5.5 row heights, and Cint rounds to the nearest row. With h = 16 and
  // mouseY = 100, (100 - 88) / 16 = 0.75 gives offset 1, so text row 7 and index top + 1.
  const int offset = basic::Cint((mouseY - 5.5f * h) / h);
  const int row = offset + 6;
  if (row < 6 || row > e.TextRows - 3) return false;
  index = offset + static_cast<int>(top);
  return true;
}

// Home on a list page: the station (or status line) under the mouse.
// False when no row the page shows lies there.
bool HomeOnListPage(Program& prog, const std::string& two, Single mouseY) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  int index = 0;
  if (two == "PO") {
    if (!RowUnderMouse(e, mouseY, c.PosPageTop, index) || index < 0 || index > e.StationCount) return false;
    e.CurrentStation = static_cast<Single>(index);
    c.LastKey = "C";
    if (e.PageCode == "POH") c.LastKey = "H";
    if (e.PageCode == "POD") c.LastKey = "D";
    return true;
  }
  if (two == "LS") {
    if (!RowUnderMouse(e, mouseY, c.StatusPageTop, index) || index < 1 || index > e.StatusCount) return false;
    e.rx.StatusIndex = static_cast<Single>(index);
    if (static_cast<size_t>(index) < e.StatusList.size()) {
      // When the search finds no station, LastKey stays at the "L" that ZoomKeys set before the
      // call.
      FindStation(prog, basic::Fixed(Left(e.StatusList[static_cast<size_t>(index)], 9), 9));
      if (e.CurrentStation > -1) c.LastKey = "C";
    }
    return true;
  }
  return true;
}

}  // namespace

std::string RegionOf(Single latitude, Single longitude) {
  const double b = latitude, l = longitude;
  // A slanted line parts east from west, near 95.3 at latitude 40. The point 40, 75 lies east of
  // it, misses SE and NEA, and 75 < 6.5 * 0.6 + 77 = 80.9 gives EAS.
  if (b * 0.175 + 88.29375 >= l) {
    if (b < 36.5) return "SE";
    if (l < 73.4 && b > 41.1) return "NEA";
    if (l < (46.5 - b) * 0.6 + 77) return "EAS";
    return "MID";
  }
  std::string region = "CEN";
  if (l > 109) region = "WES";
  if (l > 104 && b > 42) region = "NW";
  return region;
}

void ZoomKeys(Program& prog, std::string& key, Single mouseY, bool& notZoomKey) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  MapDisplay& m = prog.map;
  const char code = key.size() >= 2 ? key[1] : '\0';
  const Single factor = ZoomFactor(code);
  notZoomKey = factor == 0;
  if (notZoomKey) return;

  const std::string two = Left(e.PageCode, 2);
  if (two == "LS" || two == "PO" || two == "AL") {
    Single& top = two == "LS" ? c.StatusPageTop : two == "PO" ? c.PosPageTop : c.LogPageTop;
    if (code == 'I') top -= e.PageLength;
    if (code == 'Q') top += e.PageLength;
    c.LastKey = two == "LS" ? "L" : two == "PO" ? "P" : "A";
    if (code == 'G' && !HomeOnListPage(prog, two, mouseY)) notZoomKey = true;
    key.clear();
    return;
  }

  e.MapRange *= factor;
  // One factor for both keeps the ratio by which MapBrdrs picks its borders.
  e.LabelZoom *= factor;
  m.RegionHint.clear();
  c.LastKey.clear();
  const std::string region = RegionOf(m.proj.CursorLat, m.proj.CursorLon);
  if (!e.MapListExt.empty() && region != e.MapListExt &&
      basic::Instr("USA CEN WES NW SE NEA EAS MID", e.MapListExt) > 0)
    m.RegionHint = "Below 32mi, Consider M-C-C to ." + region;
}

void CentreOnCursor(Program& prog) {
  prog.eng.MapCenterLat = prog.map.proj.CursorLat;
  prog.eng.MapCenterLon = prog.map.proj.CursorLon;
  KeepCentreOnGlobe(prog);
  ChooseMap(prog);
}

void MapMouse(Program& prog, const pc::MouseState& mouse, std::string& key) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  Projection& p = m.proj;
  auto& s = prog.pf.screen;
  const bool onMap = IsMapPage(e.PageCode);
  key.clear();

  // A mouse at rest leaves the cursor alone, so a position set by other code is not overwritten.
  if (mouse.x != m.MouseLastX || mouse.y != m.MouseLastY) {
    m.MouseLastX = static_cast<basic::Integer>(mouse.x);
    m.MouseLastY = static_cast<basic::Integer>(mouse.y);
    const double kx = static_cast<double>(e.PixelsPerDegree) * e.LonScaleFactor;
    const double ky = static_cast<double>(e.PixelsPerDegree) * e.MapYFactor;
    if (kx != 0 && ky != 0) {
      p.CursorLon = static_cast<Single>(e.MapCenterLon - (mouse.x - 320) / kx);
      p.CursorLat = static_cast<Single>(e.MapCenterLat - (mouse.y - e.MapCenterY) / ky);
    }
    // The sprite and its readout belong to the map; a text page keeps its
    // title band clean.
    if (onMap) CursorTo(prog, p.CursorPosText);
  }

  std::string made;
  const bool right = (mouse.buttons & 2) != 0, left = (mouse.buttons & 1) != 0;
  bool rightActed = false;
  if (right && !basic::IsSet(e.DisplaySuppressed)) {
    rightActed = true;
    if (onMap) {
      m.ZoomBarFlag = -1;
      s.Locate(static_cast<int>(basic::Int(e.TextRows / 2)) + 1, 26);
      s.Print("ZOOM .1 .2 .5  1  2  4  8  16");
      s.Box(186, ScreenPixel(168 * e.MapYFactor), 440, ScreenPixel(182 * e.MapYFactor), 14);
      // Saved on the press that opens the bar alone: the pointer then drags the cursor along the
      // bar, and the zoom has to return to the saved place.
      if (m.ZoomBarActive == 0) {
        m.ZoomSaveLat = p.CursorLat;
        m.ZoomSaveLon = p.CursorLon;
        m.ZoomBarActive = 1;
      }
      made = "c";
    } else {
      m.MouseY = static_cast<Single>(mouse.y);
      made = pc::key::Extended(pc::key::kHome);
    }
  }
  if (!rightActed && left) {
    made = "\r";
    if (!onMap) m.MouseY = static_cast<Single>(mouse.y);
    if (basic::IsSet(m.ZoomBarFlag)) {
      m.ZoomBarFlag = 0;
      // Slots are 24 pixels wide and the one for 1 starts at x = 312. A click at 344 gives Int(32
      // / 24) = 1 and doubles the range; one at 290 gives -1 and halves it.
      const double n = basic::Int((m.MouseLastX - 312) / 24.0);
      e.MapRange = static_cast<Single>(std::pow(2.0, n) * e.MapRange);
      m.ZoomBarActive = 0;
      p.CursorLat = m.ZoomSaveLat;
      p.CursorLon = m.ZoomSaveLon;
      // ZoomKeys gives Home the factor 1, so the range changed here is not scaled twice.
      made = pc::key::Extended(pc::key::kHome);
    } else if (onMap && m.MouseLastX < 104 && m.MouseLastY < 42 * e.MapYFactor) {
      made = "P";
    }
  }
  if (made.empty()) return;
  const double now = prog.pf.clock->Timer();
  // A negative MouseKeyTime skips the test. The time moves on when a key passes, so a held button
  // repeats once the interval has run out.
  if (m.MouseKeyTime >= 0 && TimerSince(prog, m.MouseKeyTime) <= kMouseDebounce) return;
  m.MouseKeyTime = static_cast<Single>(now);
  key = made;
}

void HookNearest(Program& prog) {
  Engine& e = prog.eng;
  const Projection& p = prog.map.proj;
  double best = 360;
  int nearest = 0;
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  for (int i = last; i >= 0; --i) {
    const StationPos pos = ParseStationPos(e.StationLine[static_cast<size_t>(i)]);
    // Distance is the plain sum of the degree differences. Counting down with a strict comparison
    // lets the lower row lose a tie, and row 0 stands when none is nearer than 360.
    const double d = std::fabs(pos.lat - p.CursorLat) + std::fabs(pos.lon - p.CursorLon);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest != e.HookedStation) {
    e.HookedStation = static_cast<Single>(nearest);
  } else {
    e.HookedStation = -1;
    e.AlarmStation = -1;
  }
  HookStation(prog, nearest);
}

void ZoomToAll(Program& prog, Single& latitude, Single& longitude, Single& range) {
  const Engine& e = prog.eng;
  double maxLat = -90, maxLon = -180, minLat = 90, minLon = 180;
  int placed = 0;
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const StationPos pos = ParseStationPos(e.StationLine[static_cast<size_t>(i)]);
    if (pos.lat == 0 || pos.lon == 0) continue;
    ++placed;
    maxLat = std::max(maxLat, pos.lat);
    minLat = std::min(minLat, pos.lat);
    maxLon = std::max(maxLon, pos.lon);
    minLon = std::min(minLon, pos.lon);
  }
  // One placed station has no extent to fit.
  if (e.StationCount < 2 || placed < 2) return;
  const double hlat = (maxLat - minLat) / 2, hlon = (maxLon - minLon) / 2;
  // The half-extent becomes miles at 60 per degree of latitude or 36 of longitude. Half-extents of
  // 1 and 1 give 61, and the next power of two is 64. The added 1 keeps the logarithm finite when
  // the stations share one spot, which gives range 2.
  const double span = hlat * 1.3 >= hlon ? 1 + hlat * 60 : hlon * 36 + 1;
  range = static_cast<Single>(std::pow(2.0, basic::Int(std::log(span) / std::log(2.0)) + 1));
  latitude = static_cast<Single>(minLat + hlat);
  longitude = static_cast<Single>(minLon + hlon);
}

bool AutoTrackRecentre(Program& prog, double latitude, double longitude, bool offerWaypoint) {
  Engine& e = prog.eng;
  const double dB = e.MapCenterLat - latitude, dL = e.MapCenterLon - longitude;
  if (!(std::fabs(dL) < 1)) return false;
  const double limL = e.MapRange / (e.CosCenterLat * 50.0), limB = 0.7 * e.MapRange / 50.0;
  double oL = 0, oB = 0;
  bool moved = false;
  if (std::fabs(dL) > limL) {
    oL = basic::Sgn(dL) * 0.8 * limL;
    moved = true;
  }
  if (std::fabs(dB) > limB) {
    oB = basic::Sgn(dB) * 0.8 * limB;
    moved = true;
  }
  if (moved) {
    // The new centre lies beyond the station, leaving map ahead of it. With limL = 0.8, the centre
    // at 75.9 and the station at 75, oL is 0.64 and the centre becomes 74.36. An axis within its
    // limit has offset 0, so a move on the other axis centres it on the station.
    e.MapCenterLon = static_cast<Single>(longitude - oL);
    e.MapCenterLat = static_cast<Single>(latitude - oB);
    KeepCentreOnGlobe(prog);
  }
  if (offerWaypoint && !prog.edition.IsMax) NmeaWaypointOut(prog, static_cast<int>(e.CurrentStation), 0);
  return moved;
}

void ClampRangeForMap(Program& prog, const std::string& symbol) {
  const char code = symbol.empty() ? ' ' : symbol.back();
  Single low = 8, high = 64;
  if (code == 'd') {
    low = 512;
    high = 1024;
  } else if (code == 'q') {
    low = 128;
    high = 512;
  }
  Single& range = prog.eng.MapRange;
  if (range > high) range = high;
  // The negated test also sends a range that is not a number to the low end.
  if (!(range >= low)) range = low;
}

void KeepCentreOnGlobe(Program& prog) {
  Engine& e = prog.eng;
  double lat = e.MapCenterLat, lon = e.MapCenterLon;
  // This comes first because clamp lets a value that is not a number through, and fmod of an
  // infinity yields one.
  if (!std::isfinite(lat)) lat = 0;
  if (!std::isfinite(lon)) lon = 0;
  lat = std::clamp(lat, -kMaxCentreLat, kMaxCentreLat);
  if (lon < -180 || lon > 180) {
    // fmod keeps the sign of its operand, hence the correction: 190 goes to 370, 10, then -170;
    // -190 goes to -10, 350, then 170.
    lon = std::fmod(lon + 180, 360.0);
    if (lon < 0) lon += 360;
    lon -= 180;
  }
  e.MapCenterLat = static_cast<Single>(lat);
  e.MapCenterLon = static_cast<Single>(lon);
}

}  // namespace qxto
