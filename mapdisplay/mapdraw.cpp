/*
 * Redraws the map screen from back to front. ShowMap looks for a memory slot holding the map that
 * CurrentMapIndex names, loads that map or a fallback when there is none, and limits the range
 * before PltLines sets the projection scale and draws the slot's lines. Overlays, stations and the
 * side panel then go on top. The steps share state in prog.eng and prog.map: PltLines leaves the
 * slot it drew in DrawSlot for PlotLabels, and a key waiting in QueuedKey makes ShowMap leave out
 * the stations. CurrentMapIndex has to be chosen beforehand, as ChooseMap does.
 */
#include "mapdisplay/mapdraw.h"

#include <algorithm>
#include <cmath>

#include "console/dfplots.h"
#include "console/dispatcher.h"
#include "console/firstsetup.h"
#include "console/hooked.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"
#include "mapdisplay/grids.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/mapslots.h"
#include "mapdisplay/markers.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/rangerings.h"
#include "mapdisplay/scaleline.h"
#include "mapdisplay/texts.h"
#include "mapdisplay/traffic.h"

namespace qxto {

using basic::Single;

namespace {

// PRINT USING "###,###": the rounded whole number with thousands commas,
// right-aligned in 7 characters.
std::string Thousands(double v) {
  // The loop stops at a minus sign, so -123456 becomes -123,456 without a comma behind the sign.
  // Longer numbers widen the field: 1234567 comes out whole as 1,234,567.
  std::string digits = std::to_string(std::llround(v));
  for (int p = static_cast<int>(digits.size()) - 3; p > 0 && digits[static_cast<size_t>(p - 1)] != '-'; p -= 3)
    digits.insert(static_cast<size_t>(p), ",");
  return basic::Right(std::string(7, ' ') + digits, std::max<int>(7, static_cast<int>(digits.size())));
}

std::string TrimmedName(const std::string& s) { return basic::RTrim(s); }

// The slot the next drawing shows: the locked one when the map is fixed.
int SlotToDraw(const MapDisplay& m) { return m.LockedSlot != -1 ? m.LockedSlot : m.CurrentSlot; }

// The chosen map's file is missing: the next map of the list that loads
// is shown instead, so one missing file does not leave the screen blank.
void LoadFallbackMap(Program& prog) {
  MapDisplay& m = prog.map;
  const int wanted = m.CurrentMapIndex;
  // The marks can be shorter than the list, so they are extended before the wanted entry is
  // marked. MapCoversView then passes that entry by until LoadMapList clears the marks.
  if (m.MapListMissing.size() < m.MapListName.size()) m.MapListMissing.resize(m.MapListName.size(), false);
  if (wanted >= 0 && static_cast<size_t>(wanted) < m.MapListMissing.size())
    m.MapListMissing[static_cast<size_t>(wanted)] = true;
  // The candidates are worked out once, while CurrentMapIndex still names the wanted entry, which
  // FallbackMaps leaves out. Changing the index inside the loop does not disturb their order.
  for (int i : FallbackMaps(prog)) {
    m.CurrentMapIndex = i;
    const std::string name = TrimmedName(m.MapListName[static_cast<size_t>(i)]);
    // A candidate that is already in memory is taken as it is, without reading the disk or
    // overwriting a slot.
    for (int k = 0; k < static_cast<int>(m.MapSlotName.size()); ++k) {
      if (!name.empty() && TrimmedName(m.MapSlotName[static_cast<size_t>(k)]) == name) {
        m.CurrentSlot = k;
        return;
      }
    }
    if (LoadMapSlot(prog)) return;
    m.MapListMissing[static_cast<size_t>(i)] = true;
  }
  // Nothing could be loaded, so the index returns to the wanted entry and slot 0 is shown with
  // whatever it holds.
  m.CurrentMapIndex = wanted;
  m.CurrentSlot = 0;
}

}  // namespace

void ShowMap(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  const int slots = static_cast<int>(m.MapSlotName.size());
  e.IgnoreFilter = 0;

  const int previous = m.CurrentSlot;
  // -1 means not in memory, until the search by name below finds the map.
  m.CurrentSlot = -1;
  auto indexOf = [&m] {
    return static_cast<size_t>(std::clamp(m.CurrentMapIndex, 0, static_cast<int>(m.MapListName.size()) - 1));
  };
  size_t index = indexOf();
  const std::string wanted = TrimmedName(m.MapListName[index]);
  for (int k = 0; k < slots; ++k)
    if (!wanted.empty() && TrimmedName(m.MapSlotName[static_cast<size_t>(k)]) == wanted) m.CurrentSlot = k;
  // A map about to be loaded counts as a change too, since the slot is still -1 here.
  // MapLabelShown measures the label ranges against LabelZoom.
  if (m.CurrentSlot != previous && e.ShowBorders != -1) e.LabelZoom = e.MapRange;
  // An empty list (a missing MAPLIST with a known home) has nothing to
  // load: the screen is drawn without vector lines, and start-up goes on.
  const bool emptyList = m.MapListLast == 0 && wanted.empty();
  if (m.CurrentSlot == -1 && !emptyList && !LoadMapSlot(prog)) {
    LoadFallbackMap(prog);
    // The fallback may have moved CurrentMapIndex, and the CAP grid below needs the range of the
    // entry really shown.
    index = indexOf();
  }

  // LoadMapSlot sets MapsFound to -1 once a map file has opened, so this test has to follow the
  // load attempts.
  if (m.MapsFound != -1 && !emptyList) {
    StopAtStart(prog, "Can't find MAPS!  Did you use PKUNZIP -d when you installed QXTO???");
  }

  // The slot numbers are put in bounds first, because the range limits below read the scale of the
  // slot to be drawn. Ranges under 0.125 are left to maps of at least 2400 dots per degree, and
  // end at 0.03125.
  if (m.LockedSlot > slots - 1 || m.LockedSlot < -1) m.LockedSlot = -1;
  if (m.CurrentSlot < 0 || m.CurrentSlot >= slots) m.CurrentSlot = 0;
  if (!(e.MapRange <= 8192)) e.MapRange = 8192;  // also a range that is not a number
  if (e.MapRange < 0.125f && m.MapSlotScale[static_cast<size_t>(SlotToDraw(m))] < 2400) e.MapRange = 0.125f;
  if (e.MapRange < 0.03125f) e.MapRange = 0.03125f;

  PltLines(prog);
  DrawMapOverlays(prog);
  if (!prog.edition.IsMax && e.CapGridMode != 2) {
    // DrawCapGrid takes the range by reference, so a change it makes is stored back in the list
    // entry.
    Single range = m.MapListRange[index];
    DrawCapGrid(prog, range);
    m.MapListRange[index] = range;
  }
  if (basic::IsSet(m.DfsPlotOn)) PlotDfsReports(prog, m.DfsPlotKind);
  if (e.files.QueuedKey.empty()) PlotAllStations(prog);
  // The hooked station is shown again as it is: a redraw keeps the hook.
  if (e.HookedStation > -1) HookStation(prog, static_cast<int>(e.HookedStation));
  if (prog.edition.IsMax || basic::IsSet(prog.con.FirstStartPending)) FirstStartBox(prog, m.MapListIsDefault);
  FinishMapScreen(prog);
}

void FinishMapScreen(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  auto& s = prog.pf.screen;
  MapSidePanel(prog);
  m.proj.CursorLat = e.MapCenterLat;
  m.proj.CursorLon = e.MapCenterLon;
  CursorTo(prog, m.proj.CursorPosText);
  CentreMousePointer(prog);
  if (e.MapRange < 128 && !m.RegionHint.empty()) {
    s.Locate(static_cast<int>(e.TextRows) - 1, 2);
    s.Print(m.RegionHint);
    s.Box(0, ScreenPixel(e.LineRm2), 288, ScreenPixel(e.LineRm1) - 1, 15);
  }
  LinkStations(prog);
  if (prog.max.DrawMapExtras) prog.max.DrawMapExtras(prog);
}

void PltLines(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  auto& s = prog.pf.screen;
  const bool twoPages = basic::IsSet(e.SecondPage);

  // Mode 0 starts from a cleared page. Mode 1 keeps the old picture and leaves out the map lines,
  // while another value such as 99 draws the lines over the old picture.
  if (m.RedrawMode == 0) {
    if (twoPages && e.VisiblePage == 0) {
      s.SetPages(1, 0);
      e.VisiblePage = 1;
    }
    s.Cls();
    m.proj.CursorX = m.proj.CursorY = 0;
    // The marks that are erased by drawing over them are gone with the map.
    ForgetRingLines(prog);
    prog.con.HookRingX = prog.con.HookRingY = kNoMark;
    if (twoPages) s.SetPages(1, 1);
    // The cleared page lost the status line and the prompt frame. They go
    // back first: the scale line, the notes and the hint under the map share
    // the status bar's row and are written over it.
    if (!basic::IsSet(prog.con.FirstStartPending) && !basic::IsSet(e.DisplaySuppressed)) StatusLine(prog);
  }
  // A locked slot overrides the one ShowMap picked, even one just loaded.
  if (m.LockedSlot != -1) m.CurrentSlot = m.LockedSlot;
  if (m.CurrentSlot < 0 || m.CurrentSlot >= static_cast<int>(m.MapSlotName.size())) m.CurrentSlot = 0;

  m.DrawSlot = m.CurrentSlot;
  const auto slot = static_cast<size_t>(m.DrawSlot);
  SetProjectionScale(prog);
  m.PixelsPerDegreeY = e.PixelsPerDegree * e.MapYFactor;
  // The rings are drawn at the scale of this redraw, not the last one.
  if (e.MapLinesOn == 0) {
    Single distance = 0;
    RR(prog, 1, distance);
  }

  if (e.rx.RadarRange != 0) {
    // RadarRange is in degrees: at 100 pixels per degree a range of 2 reaches 200 pixels up and
    // down and about 274 to either side.
    const Single h = e.PixelsPerDegree * e.rx.RadarRange, w = h * 1.3714f;
    int colour = 8;
    if (basic::IsSet(e.rx.RadarOnlyMarked)) colour = 14;
    if (basic::IsSet(e.rx.RadarEveryReport)) colour = 12;
    if (!basic::IsSet(e.DisplaySuppressed)) {
      Single x = 0, y = 0;
      Xval(prog, e.OwnLon, x);
      Yval(prog, e.OwnLat, y);
      s.Box(ScreenPixel(x - w), ScreenPixel(y - h), ScreenPixel(x + w), ScreenPixel(y + h), colour);
      if (s.Colours() == 16) s.Paint(ScreenPixel(x), ScreenPixel(y), 8, colour);
    }
  }

  const Single scale = m.MapSlotScale[slot];
  // Pixels per map dot: 120 pixels per degree over 60 dots per degree gives 2, so a stored Y of 30
  // lands 60 pixels below y0. MapYFactor is not applied here because LoadMapSlot hands it to the
  // reader of the points; y0 comes from degrees and needs it. A scale of 0 gives 0 instead of a
  // division by zero, and the lines are then skipped.
  const double ky = scale > 0 ? static_cast<double>(e.PixelsPerDegree) / scale : 0;
  const double kx = ky * e.LonScaleFactor;
  // The origin by the plain formula: a far origin must still place the
  // map's points, which the off-screen cut of Xval would throw away.
  const double x0 = (static_cast<double>(e.MapCenterLon) - m.MapSlotOriginLon[slot]) * e.PixelsPerDegree *
                        e.LonScaleFactor + 320;
  const double y0 = (static_cast<double>(e.MapCenterLat) - m.MapSlotOriginLat[slot]) * e.PixelsPerDegree *
                        e.MapYFactor + e.MapCenterY;

  ShowFieldTR(prog, m.MapSlotName[static_cast<size_t>(m.CurrentSlot)], 15);
  ClockTick(prog);

  // This keeps a coarse map from being magnified too far: at 60 dots per degree its lines appear
  // from range 15 up, at 900 from range 1.
  if (e.MapLinesOn != 0 && scale > 0 && 900 / scale <= e.MapRange && m.RedrawMode != 1) {
    // LoadMapList stores the list's default position in entry 1; it is circled once the view range
    // exceeds half the home range.
    if (e.MapRange > m.MapListHomeRange / 2) {
      Single hx = 0, hy = 0;
      Xval(prog, e.SavedViewLon[1], hx);
      Yval(prog, e.SavedViewLat[1], hy);
      s.Circle(hx, hy, static_cast<double>(e.PixelsPerDegree) * m.MapListHomeRange / 51, 1);
    }
    if (basic::IsSet(m.CountyZonesOn)) {
      Single labels = m.MapSlotLabels[slot];
      PlotNwsAlerts(prog, labels);
      m.MapSlotLabels[slot] = labels;
    }
    e.CurrentRoutine = "in PltLines";
    const auto& px = m.MapPointX[slot];
    const auto& py = m.MapPointY[slot];
    // Points are counted from 1, so the last usable index is one below the array size.
    const int n = std::min(m.MapSlotPoints[slot], static_cast<int>(px.size()) - 1);
    const bool bend = PerspectiveView(prog);
    // Turns a stored point into a screen pixel. AltitudeTransform works on flat screen positions,
    // so it has to come after the scaling.
    auto place = [&](int i, int& x, int& y) {
      const double dx = px[static_cast<size_t>(i)] * kx + x0;
      const double dy = py[static_cast<size_t>(i)] * ky + y0;
      if (!bend) {
        x = ScreenPixel(dx);
        y = ScreenPixel(dy);
        return;
      }
      Single fx = static_cast<Single>(ScreenPixel(dx)), fy = static_cast<Single>(ScreenPixel(dy));
      AltitudeTransform(prog, fx, fy);
      x = ScreenPixel(fx);
      y = ScreenPixel(fy);
    };
    const bool dim = e.ShowBorders != 0 || basic::IsSet(m.plot.DimOn);
    int colour = 15, lastX = 0, lastY = 0;
    uint16_t style = 0xFFFF;
    bool penDown = false;
    // An X of 0 marks a header whose Y is the colour of the next stroke, and the entry after it is
    // the stroke's first point. The entries (0,12), (100,50), (120,60) make one line in colour 12.
    // An ordinary point can therefore not have an X of 0.
    for (int i = 1; i <= n; ++i) {
      if (px[static_cast<size_t>(i)] == 0) {
        colour = py[static_cast<size_t>(i)];
        if (++i > n) break;  // the terminator heads no points
        penDown = true;
        // Hidden features are still walked through with the pen up, so that the next header is
        // reached. These tests need the colour from the file and must precede the dimming, or a 15
        // dimmed to 7 would count as a road.
        if ((colour == 4 || colour == 7 || colour == 12) && e.FeatureRoads != -1) penDown = false;
        if (colour == 3 && e.FeatureWater != -1) penDown = false;
        if (colour == 6 && e.FeatureBorders != -1) penDown = false;
        if (colour > 8 && dim) colour -= 8;
        style = 0xFFFF;
        if (colour == 8) {
          style = 255;
          if (basic::IsSet(e.FeatureRail)) colour = 7;
        }
        place(i, lastX, lastY);
        s.PSet(lastX, lastY, colour);
        // The keyboard is polled once per stroke. A key ends the loop, but the closing steps below
        // still run.
        const std::string key = prog.pf.input.Inkey();
        if (!key.empty()) {
          e.files.QueuedKey = key;
          break;
        }
        continue;
      }
      int x = 0, y = 0;
      place(i, x, y);
      if (penDown) s.Line(lastX, lastY, x, y, colour, style);
      lastX = x;
      lastY = y;
    }
  }

  // A mode holds for one redraw. The use count raised here guides ChooseNextSlot when it must
  // overwrite a slot.
  m.RedrawMode = 0;
  m.MapSlotUse[slot] = m.MapSlotUse[slot] + 1;
  DrawScaleLine(prog);
  if (m.LockedSlot != -1) s.Box(1, 1, 639, ScreenPixel(e.LineRm1), 15);
}

bool MapLabelShown(Program& prog, int slot, int i, basic::Single& x, basic::Single& y, std::string& text,
                   basic::Single& colour) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  const auto s = static_cast<size_t>(slot);
  const auto k = static_cast<size_t>(i);
  // The range cancels out: a plain label passes when its own range is at least LabelZoom. With
  // MapRange 32 and LabelZoom 64 the ratio is 0.5, so a label range of 100 becomes 50 and shows,
  // while 60 becomes 30 and is hidden.
  const Single zoom = e.LabelZoom > 0 ? e.LabelZoom : e.MapRange;
  const Single ratio = zoom > 0 ? e.MapRange / zoom : 1;
  Xval(prog, m.MapLabelLon[s][k], x);
  Yval(prog, m.MapLabelLat[s][k], y);
  Single r = m.MapLabelRange[s][k] * ratio;
  text = basic::RTrim(m.MapLabelText[s][k]);
  bool shown = true;
  if (PerspectiveView(prog)) {
    AltitudeTransform(prog, x, y);
    if (y < 238 * e.MapYFactor) shown = false;
  }
  colour = e.LabelColor;
  // An underscore in third place marks a special label: the first three characters are dropped,
  // its range is halved, and colour 6 replaces LabelColor, so a LabelColor of 0 does not hide it.
  if (basic::Mid(text, 3, 1) == "_") {
    colour = 6;
    r = r / 2;
    text = basic::Mid(text, 4);
  }
  if (e.MapRange > r) shown = false;
  return shown && colour != 0;
}

void PlotLabels(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  const int slot = std::clamp(m.DrawSlot, 0, static_cast<int>(m.MapSlotName.size()) - 1);
  const auto s = static_cast<size_t>(slot);
  const int n = std::min(static_cast<int>(m.MapSlotLabels[s]), static_cast<int>(m.MapLabelText[s].size()) - 1);
  for (int i = 1; i <= n; ++i) {
    Single x = 0, y = 0, colour = 0;
    std::string text;
    if (MapLabelShown(prog, slot, i, x, y, text, colour)) dolabels(prog, x, y, text, 0, colour);
  }
  e.CurrentRoutine = "PlotLabels>";
}

void MapSidePanel(Program& prog) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  s.Locate(1, 2);
  if (basic::IsSet(e.MetricOn)) {
    // Range 64 gives 120.003 and is shown as 120; from 4 down the factor is a plain 2, which keeps
    // the fractions.
    const Single v = e.MapRange > 4 ? static_cast<Single>(basic::Int(e.MapRange * 1.875048)) : e.MapRange * 2;
    s.Print("KiloM" + basic::Right("  " + basic::Str(v), 4));
  } else {
    s.Print("Range" + basic::Right("  " + basic::Str(e.MapRange), 4));
  }
  s.Box(0, 0, 82, ScreenPixel(e.Row3Line), 12);

  const pc::DateTime now = prog.pf.clock->Now();
  // Zones away from the cursor's longitude, held to a day's worth so an odd
  // position or zone cannot overflow the hour.
  double zones = basic::Int((static_cast<double>(prog.map.proj.CursorLon) + 7.5) / 15) + e.TimeZone;
  // At longitude 75 the sum is 82.5 / 15 = 5.5, hence 5 zones. With TimeZone 0 and a clock hour of
  // 18 the field shows 1300.
  zones = std::isfinite(zones) ? std::fmod(zones, 24.0) : 0;
  Single hour = static_cast<Single>(now.hour - zones);
  Single day = static_cast<Single>(now.day);
  DateRollover(prog, hour, day);
  Single hundreds = hour * 100;
  ShowFieldR4(prog, "TZ = " + PadNumber(hundreds, 4), 14);

  if (!PerspectiveView(prog)) return;
  const Single u = e.MapYFactor * 14 / e.RowHeight;
  s.Locate(21, 74);
  s.Print("   000");
  s.FillBox(584, 14, 640, 340, 8);
  s.Locate(3, 74);
  s.Print("ALT(ft)");
  s.Locate(basic::Cint(u * 23), 75);
  s.Print("[ =UP");
  s.Locate(basic::Cint(u * 24), 75);
  s.Print("] =DN");
  for (int k = 0; k <= 4; ++k) {
    s.Locate(basic::Cint(u * 21 - u * static_cast<Single>(k) * 4), 74);
    s.Line(0, ScreenPixel((294 - k * 56) * e.MapYFactor), 639, ScreenPixel((294 - k * 56) * e.MapYFactor), 7);
    // With LabelZoom 64 the lines stand 16,000 feet apart, up to 64,000. The limit keeps the
    // figure within the seven characters of Thousands.
    const double alt = static_cast<double>(k) * e.LabelZoom * 250;
    if (alt < 999999) s.Print(Thousands(alt));
  }
}

}  // namespace qxto
