/*
 * Changes the map's record list at the current point or the cursor and keeps selection, feature
 * names and screen in step with it. The list runs from record 1: a header (X = 0, colour in Y)
 * opens a feature, its points follow, and a last header ends the list. Feature names are numbered
 * like the headers, with a trailing entry for that terminator. Editing calls take their position
 * from the cursor's pixel fields, so ShowCursor must run after a change of CursorLat or
 * CursorLong. After most changes CheckCurrentPoint brings the selection back onto a point and
 * shows it, and ChangeCount records that the map differs.
 */
#include <algorithm>
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

using basic::PrintNumber;

namespace {

// Index 0 of the vector is not a record, so valid numbers run from 1 to PointCount inclusive.
bool InList(const Editor& ed, int i) { return i >= 1 && i <= ed.map.PointCount(); }

// X = 0 marks a header, so a point stored there would cut its feature in two and its Y would be
// read as a colour.
void SayXZero(Editor& ed) {
  Beeps(ed, 1);
  ed.pf.screen.Locate(41, 1);
  ed.pf.screen.Print("X=0!!!");
}

// The number of the header at or above record i, counted from record 1.
int HeaderNumber(const Editor& ed, int i) {
  int n = 0;
  for (int k = 1; k <= std::min(i, ed.map.PointCount()); ++k)
    if (ed.map.P(k).IsHeader()) ++n;
  return n;
}

}  // namespace

void SayMapFull(Editor& ed, const std::string& what) {
  Beeps(ed, 1);
  ShowLine(ed, 41, "MAP IS FULL -- no more " + what + " fit", 12);
}

// A cursor far outside the map's units is held to the 16 bits a point has.
int CursorMapX(const Editor& ed) {
  return mapfile::ToInteger((ed.view.CursorX - kScreenCentreX) / ed.view.XPerUnit + ed.view.CentreX);
}

int CursorMapY(const Editor& ed) {
  return mapfile::ToInteger((ed.view.CursorY - kScreenCentreY) / ed.view.YPerUnit + ed.view.CentreY);
}

// Returns the first point behind the feature's header, not the header itself. With headers at 1
// and 5, current point 4 gives 2, and so does 1. An empty list gives 1, so callers check the
// record before the result.
int FindFeatureStart(const Editor& ed) {
  const int n = ed.map.PointCount();
  if (n < 1) return 1;
  int i = std::clamp(ed.map.CurrentPoint, 1, n);
  if (ed.map.P(i).IsHeader()) return std::min(i + 1, n);
  while (i > 1 && !ed.map.P(i - 1).IsHeader()) --i;
  return i;
}

void FindNearestPoint(Editor& ed, bool fromStart) {
  auto& m = ed.map;
  const auto& v = ed.view;
  const double tx = std::trunc(0.5 + v.CentreX + (v.CursorX - kScreenCentreX) / v.XPerUnit);
  const double ty = std::trunc(0.5 + v.CentreY + (v.CursorY - kScreenCentreY) / v.YPerUnit);
  // Distance is the X difference plus the Y difference. With nothing nearer than 32000 the
  // selection stays as it was.
  double best = 32000;
  // A continued search begins behind the current point and counts headers on from the current
  // feature, so repeated calls step onward through the list.
  int hc = fromStart ? 0 : m.CurrentFeature;
  const int start = fromStart ? 1 : m.CurrentPoint + 1;
  for (int i = std::max(start, 1); i <= m.PointCount(); ++i) {
    bool last = false;
    if (m.P(i).IsHeader()) {
      ++hc;
      last = hc >= m.FeatureCount();
    }
    const double d = std::fabs(m.P(i).x - tx) + std::fabs(m.P(i).y - ty);
    if (d < best) {
      best = d;
      m.CurrentPoint = i;
      m.CurrentFeature = hc;
    }
    if (last) break;
  }
  CursorToPoint(ed);
  CheckCurrentPoint(ed);
  m.CurColour = 0;
  // Redraws the found feature in broken white to make it stand out; the next header met by
  // RedrawFrom sets its own colour again.
  ed.view.drawColour = 15;
  ed.view.style = 0xCCCC;
  ed.view.penUp = true;
  RedrawFrom(ed, FindFeatureStart(ed));
}

// Puts the current point at the cursor. On X = 0, or when a header is selected, it beeps and
// returns false with the list unchanged.
bool MovePoint(Editor& ed) {
  auto& m = ed.map;
  const int mx = CursorMapX(ed);
  if (mx == 0) {
    SayXZero(ed);
    return false;
  }
  if (!InList(ed, m.CurrentPoint) || m.P(m.CurrentPoint).IsHeader()) {
    Beeps(ed, 1);
    return false;
  }
  m.P(m.CurrentPoint) = {mapfile::ToInteger(mx), mapfile::ToInteger(CursorMapY(ed))};
  ++m.ChangeCount;
  CheckCurrentPoint(ed);
  return true;
}

void AddPoint(Editor& ed) {
  auto& m = ed.map;
  const int mx = CursorMapX(ed);
  if (mx == 0) {
    SayXZero(ed);
    return;
  }
  const int at = m.CurrentPoint + 1;
  // A point goes behind a point or header of a feature, never behind the terminator.
  if (at < 2 || at > m.PointCount()) {
    Beeps(ed, 1);
    return;
  }
  if (m.PointCount() >= Capacities::kPointRecords) {
    SayMapFull(ed, "points or features");
    return;
  }
  // Inserting at PointCount pushes the terminator back by one: in a list of 7 with point 6
  // current, the new point becomes 7 and the terminator 8.
  m.data.points.insert(m.data.points.begin() + at,
                       MapPoint{mapfile::ToInteger(mx), mapfile::ToInteger(CursorMapY(ed))});
  m.CurrentPoint = at;
  // The record already holds the cursor position; this call counts the change and shows the
  // marker.
  MovePoint(ed);
  // A colour of 0 means it is not known yet, and a full redraw passes the headers that supply it.
  // Otherwise drawing starts at the preceding point with the pen down, so the new segment joins
  // on.
  if (m.CurColour == 0 && ed.opt.RedrawOn) {
    RedrawMap(ed);
  } else {
    ed.view.drawColour = m.CurColour;
    ed.view.style = 0xFFFF;
    ed.view.penUp = false;
    RedrawFrom(ed, m.CurrentPoint - 1);
  }
}

// Removes up to `count` records from the current one on, cut off at the end of the list: from 9 of
// 10, a count of 5 removes 9 and 10. CurrentPoint keeps its number and so means the record that
// moved up; the caller puts it right.
void RemoveRecords(Editor& ed, int count) {
  auto& m = ed.map;
  const int from = m.CurrentPoint;
  if (!InList(ed, from) || count <= 0) return;
  const int to = std::min(from + count, m.PointCount() + 1);
  m.data.points.erase(m.data.points.begin() + from, m.data.points.begin() + to);
  ++m.ChangeCount;
}

// Works on CurrentFeature, which must hold the header's number before the call. The other names
// move down by one, as the headers do.
void RemoveFeatureName(Editor& ed) {
  auto& names = ed.map.data.featureNames;
  const int k = ed.map.CurrentFeature;
  if (k >= 1 && k < static_cast<int>(names.size())) names.erase(names.begin() + k);
}

void DeletePoint(Editor& ed) {
  auto& m = ed.map;
  // Only a point of a feature can go; headers and the terminator stay.
  if (!InList(ed, m.CurrentPoint) || m.CurrentPoint >= m.PointCount() ||
      m.P(m.CurrentPoint).IsHeader()) {
    Beeps(ed, 1);
    return;
  }
  RemoveRecords(ed, 1);
  // The last point of the feature was removed and the next header moved into its place, so the
  // selection steps back to the point before.
  if (InList(ed, m.CurrentPoint) && m.P(m.CurrentPoint).IsHeader()) --m.CurrentPoint;
  const int c = m.CurrentPoint;
  // One point between two headers forms no line, so the header, the point and the name go too.
  // With headers at 5 and 8, deleting 7 leaves 6 alone; 5 and 6 are removed and the selection ends
  // at 3, in the previous feature. In the first feature it falls below 2, and CheckCurrentPoint
  // resets it.
  if (c > 1 && c < m.PointCount() && !m.P(c).IsHeader() && m.P(c - 1).IsHeader() &&
      m.P(c + 1).IsHeader()) {
    m.CurrentPoint = c - 1;
    m.CurrentFeature = HeaderNumber(ed, m.CurrentPoint);
    RemoveFeatureName(ed);
    --m.CurrentFeature;
    RemoveRecords(ed, 2);
    m.CurrentPoint -= 2;
  }
  CheckCurrentPoint(ed);
}

void SplitFeature(Editor& ed) {
  auto& m = ed.map;
  const int c = m.CurrentPoint;
  if (!InList(ed, c) || c >= m.PointCount() || m.P(c).IsHeader()) {
    Beeps(ed, 1);
    return;
  }
  if (m.PointCount() + 2 > Capacities::kPointRecords || m.FeatureCount() >= Capacities::kNames) {
    SayMapFull(ed, "points or features");
    return;
  }
  const MapPoint shared = m.P(c);
  // The point is repeated behind the new header, so both halves meet there and the drawn line has
  // no gap. Splitting 2, 3, 4 at 3 gives 2, 3, header 4, then the copy at 5 and the old 4 at 6.
  m.data.points.insert(m.data.points.begin() + c + 1, {MapPoint{0, 14}, shared});
  m.CurrentPoint = c + 1;
  ++m.ChangeCount;
  const int f = HeaderNumber(ed, c);
  auto& names = m.data.featureNames;
  // The new half takes the same name, inserted right behind the old one so that names and headers
  // stay aligned.
  if (f >= 1 && f < static_cast<int>(names.size()))
    names.insert(names.begin() + f + 1, names[static_cast<size_t>(f)]);
  m.CurrentFeature = f + 1;
  const int header = m.CurrentPoint;
  ClearSinglePoints(ed);
  // The list may be shorter by now, so the saved header number is held below the last record.
  m.CurrentPoint = std::min(header, std::max(m.PointCount() - 1, 1));
  CheckCurrentPoint(ed);
}

void KillFeature(Editor& ed) {
  auto& m = ed.map;
  const int s = FindFeatureStart(ed);
  const int h = s - 1;
  if (h < 1 || h >= m.PointCount() || !m.P(h).IsHeader()) {
    Beeps(ed, 1);
    return;
  }
  int j = s;
  while (j < m.PointCount() && !m.P(j).IsHeader()) ++j;
  m.CurrentFeature = HeaderNumber(ed, h);
  // Removes from the header up to, but not including, the next header. With headers at 1, 4 and 7
  // and point 5 current, records 4 to 6 go and the terminator becomes 4.
  m.data.points.erase(m.data.points.begin() + h, m.data.points.begin() + j);
  m.data.points.back().y = 0;
  // Relies on CurrentFeature having been counted before the erase, while the header was still in
  // the list.
  RemoveFeatureName(ed);
  ++m.ChangeCount;  // a removed feature is a change to be saved
  RedrawMap(ed);
}

bool AskFeatureColour(Editor& ed) {
  auto& s = ed.pf.screen;
  s.Locate(kRows, 1);
  for (int k = 1; k <= 15; ++k) {
    s.Print(basic::Right(" " + std::to_string(k), 2) + "   ");
    // Each number takes 5 columns of 8 pixels, so the colour patches repeat every 40 pixels; the
    // first runs from 16 to 40.
    s.FillBox(40 * (k - 1) + 16, 335, 40 * k, 349, k);
  }
  // The clamp keeps a huge typed number within what Cint can hold; the range test then refuses it.
  // An empty answer reads as 0 and is refused too, leaving CurColour alone.
  const int c = basic::Cint(std::clamp(
      basic::Val(AskLine(ed, "Select color (4,7,10-Hwys 11-Water 12-Hwy 13-Spcl 14-City)")), -1.0, 99.0));
  if (c > 15 || c < 1) return false;
  ed.map.CurColour = c;
  return true;
}

// Adds a feature with one point at the end of the list and selects that point. It leaves
// ChangeCount alone; the callers follow with MovePoint, which raises it.
bool AppendFeatureHeader(Editor& ed, const std::string& name) {
  auto& m = ed.map;
  const int mx = CursorMapX(ed);
  if (mx == 0) {
    SayXZero(ed);
    return false;
  }
  if (m.PointCount() + 2 > Capacities::kPointRecords || m.FeatureCount() >= Capacities::kNames) {
    SayMapFull(ed, "points or features");
    return false;
  }
  if (m.PointCount() == 0) m.data.points.push_back({0, 0});
  while (m.FeatureCount() < 1) m.data.featureNames.push_back("Labels follow");
  // The old terminator becomes the new header, so the list grows by two: with the terminator at 7,
  // the header is 7, the point 8 and the new terminator 9. The trailing name moves back in the
  // same way.
  m.data.points.back() = {0, static_cast<basic::Integer>(m.CurColour)};
  auto& names = m.data.featureNames;
  const std::string trailer = names.back();
  names.back() = name;
  m.CurrentFeature = m.FeatureCount();
  names.push_back(trailer);
  m.data.points.push_back({mapfile::ToInteger(mx), mapfile::ToInteger(CursorMapY(ed))});
  m.CurrentPoint = m.PointCount();
  m.data.points.push_back({0, 0});
  return true;
}

void StartNewFeature(Editor& ed, bool digitizerMode) {
  ed.pf.screen.Locate(kRows - 1, 1);
  ed.pf.screen.Print(basic::Space(27));
  const std::string name = AskLine(ed, "Enter reference name for new feature");
  if (name.empty()) return;
  if (!AskFeatureColour(ed)) return;
  if (!AppendFeatureHeader(ed, name)) return;
  if (!digitizerMode) {
    ShowLine(ed, 43, "NOW MOVE CURSOR AND USE EDIT-ADD TO ADD POINTS TO THIS NEW FEATURE...", 10);
  } else {
    ShowLine(ed, 43, "NOW USE DIGITIZER TO ADD NEW POINTS TO THIS FEATURE...", 10);
    // When no record arrives the point simply stays at the cursor, where it was created.
    DigitizerInput(ed, kTabletWaitSeconds);
    // DigitizerInput changes latitude and longitude, while MovePoint reads pixels; without this
    // step the point would stay at the old cursor position.
    ShowCursor(ed);
  }
  MovePoint(ed);
}

void StartHotkeyFeature(Editor& ed, int colour, const std::string& name) {
  ed.map.CurColour = colour;
  if (!AppendFeatureHeader(ed, name)) return;
  if (ed.dig.open) DigitizerInput(ed, kTabletWaitSeconds);
  ShowCursor(ed);
  MovePoint(ed);
}

void AddRefMarker(Editor& ed) {
  ed.map.CurColour = 14;
  if (!AppendFeatureHeader(ed, "Ref Point")) return;
  MovePoint(ed);
  const int x = ed.view.CursorX, y = ed.view.CursorY;
  // Offsets from the cursor: up 6, right 10, down, back left and up again, which closes a small
  // rectangle. AddPoint reads the cursor fields, so they are shifted for each corner and restored
  // at the end.
  const int steps[5][2] = {{0, -6}, {10, -6}, {10, 0}, {0, 0}, {0, -6}};
  for (const auto& st : steps) {
    ed.view.CursorX = x + st[0];
    ed.view.CursorY = y + st[1];
    AddPoint(ed);
  }
  ed.view.CursorX = x;
  ed.view.CursorY = y;
}

void SetFeatureColour(Editor& ed) {
  auto& m = ed.map;
  const int s = FindFeatureStart(ed);
  if (s < 2 || !m.P(s - 1).IsHeader()) return;
  m.P(s - 1).y = static_cast<basic::Integer>(m.CurColour);
  ++m.ChangeCount;
  SetStyleForColour(ed, m.CurColour);
  // Drawing starts at the first point, behind the header, so colour and pen-up must be set here.
  ed.view.penUp = true;
  RedrawFrom(ed, s);
}

void RecolourFeature(Editor& ed) {
  if (AskFeatureColour(ed)) SetFeatureColour(ed);
}

void ReplaceColour(Editor& ed) {
  const std::string a = AskLine(ed, "Enter color to change");
  if (a.empty()) return;
  const std::string b = AskLine(ed, "Enter new color");
  if (b.empty()) return;
  const auto from = mapfile::ToInteger(basic::Val(a));
  const auto to = mapfile::ToInteger(basic::Val(b));
  bool changed = false;
  for (int i = 1; i <= ed.map.PointCount(); ++i) {
    auto& p = ed.map.P(i);
    // In a point Y is a coordinate, so the header test keeps positions that equal the colour
    // number from being changed.
    if (p.IsHeader() && p.y == from && from != to) {
      p.y = to;
      changed = true;
    }
  }
  if (changed) ++ed.map.ChangeCount;
  RedrawMap(ed);
}

void TrimToYellowBox(Editor& ed) {
  if (AskKeyLine(ed, "Caution!  TRIM all points to Yellow Box limits?  Proceed (Y/N)?") != "Y") return;
  bool changed = false;
  for (int i = 1; i <= ed.map.PointCount(); ++i) {
    auto& p = ed.map.P(i);
    if (p.IsHeader()) continue;
    const MapPoint before = p;
    // The lower limit is 1 because X = 0 would turn the point into a header: -25 becomes 1. Points
    // outside are pulled to the edge, not removed.
    if (p.x < 0) p.x = 1;
    if (p.x > mapfile::kCodeMaxX) p.x = mapfile::kCodeMaxX;
    if (p.y < 0) p.y = 1;
    if (p.y > mapfile::kCodeMaxY) p.y = mapfile::kCodeMaxY;
    changed = changed || !(p == before);
  }
  if (changed) ++ed.map.ChangeCount;
  RedrawMap(ed);
}

void NextFeature(Editor& ed) {
  auto& m = ed.map;
  const int n = m.PointCount();
  if (m.CurrentPoint < n - 1) {
    int i = std::max(m.CurrentPoint + 1, 1);
    while (i < n && !m.P(i).IsHeader()) ++i;
    // Behind an ordinary header the selection goes to its first point. At the terminator it is set
    // on that record, and CheckCurrentPoint takes it back to the last point with a beep: 7 becomes
    // 6 in a list of 7.
    if (i < n - 1) {
      m.CurrentPoint = i + 1;
      ++m.CurrentFeature;
    } else {
      m.CurrentPoint = i;
    }
    m.CurColour = 0;
    CheckCurrentPoint(ed);
  } else {
    m.CurrentPoint = n - 1;
    Beeps(ed, 1);
  }
}

void PrevFeature(Editor& ed) {
  auto& m = ed.map;
  int i = std::clamp(m.CurrentPoint, 1, std::max(m.PointCount(), 1));
  while (i != 1 && InList(ed, i) && !m.P(i).IsHeader()) --i;
  // Steps from the header to the last point of the previous feature: from point 6 with headers at
  // 1 and 4, the selection becomes 3. In the first feature the walk ends at 1, which
  // CheckCurrentPoint turns into 2.
  if (i > 3) {
    --i;
    --m.CurrentFeature;
  }
  m.CurrentPoint = i;
  m.CurColour = 0;
  CheckCurrentPoint(ed);
}

// Brings the selection back onto a point after a move or edit. Too low gives record 2 and feature
// 1; past the end it goes back by one step per call, not straight to the last point. Each
// correction sets CurColour to 0, as the colour may belong to another feature.
void CheckCurrentPoint(Editor& ed) {
  auto& m = ed.map;
  const int n = m.PointCount();
  if (m.CurrentPoint < 2) {
    m.CurrentPoint = 2;
    m.CurrentFeature = 1;
    Beeps(ed, 1);
    m.CurColour = 0;
  }
  if (m.CurrentPoint > n - 1) {
    --m.CurrentPoint;
    Beeps(ed, 1);
    m.CurColour = 0;
  }
  if (InList(ed, m.CurrentPoint) && m.P(m.CurrentPoint).IsHeader()) {
    // A header is crossed in the direction of travel: "-" goes back to the previous feature's last
    // point, anything else forward. Always going forward would make it impossible to step back
    // over a header.
    if (ed.loop.lastKey == "-") {
      --m.CurrentPoint;
      --m.CurrentFeature;
    } else {
      ++m.CurrentPoint;
      ++m.CurrentFeature;
    }
    m.CurColour = 0;
  }
  if (m.CurrentFeature < 0) m.CurrentFeature = 0;
  if (ed.loop.Mode == "MAP") {
    auto& s = ed.pf.screen;
    s.Locate(40, 1);
    s.Print("Fture#" + PrintNumber(static_cast<Single>(m.CurrentFeature)));
    s.Locate(40, 12);
    const auto& names = m.data.featureNames;
    const int f = m.CurrentFeature;
    s.Print(basic::Fixed(f >= 1 && f < static_cast<int>(names.size()) ? names[static_cast<size_t>(f)] : "", 12));
    ShowPointMarker(ed);
  }
}

void ShowPointMarker(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& v = ed.view;
  auto& m = ed.map;
  // Painted over in black, so the old position must still be in markerX and markerY here.
  if (v.markerDrawn) s.Circle(v.markerX, v.markerY, 10, 0);
  v.markerDrawn = false;
  if (!InList(ed, m.CurrentPoint)) return;
  double x, y;
  UnitToPixel(ed, m.P(m.CurrentPoint).x, m.P(m.CurrentPoint).y, x, y);
  if ((x < 40 || x > 600 || y < 40 || y > 300) && ed.opt.AutoCntr) {
    ed.opt.AutoCntr = false;  // the redraw below comes back here
    CursorToPoint(ed);
    CentreViewOnCursor(ed);
    ed.opt.AutoCntr = true;
    // The view has moved, so the pixels worked out above no longer fit.
    UnitToPixel(ed, m.P(m.CurrentPoint).x, m.P(m.CurrentPoint).y, x, y);
  }
  v.markerX = static_cast<int>(std::clamp(std::lround(x), -100000L, 100000L));
  v.markerY = static_cast<int>(std::clamp(std::lround(y), -100000L, 100000L));
  v.markerColour = ed.dig.f1Armed ? 12 : 15;
  s.Circle(v.markerX, v.markerY, 10, v.markerColour);
  v.markerDrawn = true;
  s.Locate(41, 1);
  s.Print("MapPt#" + PrintNumber(static_cast<Single>(m.CurrentPoint)));
  if (m.CurrentPoint > 999) {
    s.Locate(41, 13);
    s.Print("val:");
  } else {
    s.Locate(41, 12);
    s.Print("vals:");
  }
  s.Locate(41, 17);
  s.Print(PrintNumber(m.P(m.CurrentPoint).x));
  s.Locate(41, 23);
  s.Print(PrintNumber(m.P(m.CurrentPoint).y));
}

void CursorToPoint(Editor& ed) {
  auto& m = ed.map;
  if (InList(ed, m.CurrentPoint)) {
    const double dpd = m.H().DotsPerDegree() != 0 ? m.H().DotsPerDegree() : 1;
    // The inverse of the unit scale: at 10 dots per degree a point 25 units right of the centre
    // has a longitude 2.5 smaller, that is further east.
    ed.view.CursorLong = ed.view.ViewCentreLong - (m.P(m.CurrentPoint).x - ed.view.CentreX) / dpd;
    ed.view.CursorLat = ed.view.ViewCentreLat - (m.P(m.CurrentPoint).y - ed.view.CentreY) / dpd;
  }
  ShowCursor(ed);
}

void SetMapCentre(Editor& ed) {
  ed.map.H().MapCentreLat() = static_cast<Single>(ed.view.CursorLat);
  ed.map.H().MapCentreLong() = static_cast<Single>(ed.view.CursorLong);
  ++ed.map.ChangeCount;
  CentreViewOnCursor(ed);
}

void SetMapRange(Editor& ed) {
  const double r = basic::Val(AskLine(ed, "Enter map range"));
  // An empty or zero answer keeps the old range.
  if (r != 0) ed.map.H().MapRange() = static_cast<Single>(r);
  ++ed.map.ChangeCount;
  RedrawAtCentre(ed);
}

void ToggleEditLock(Editor& ed) {
  ed.opt.EditLock = !ed.opt.EditLock;
  // Drawing the frame in colour 0 removes it when the lock goes off; ShowCounts then replaces the
  // lock's command line with the usual one.
  ed.opt.lockFrameColour = ed.opt.EditLock ? 15 : 0;
  ShowEditLock(ed);
  if (!ed.opt.EditLock) ShowCounts(ed);
}

void EditMenu(Editor& ed) {
  const std::string k =
      AskKeyLine(ed, "EDIT:  Add, Begin, Color, Delete, Killall, Lock, Move, New, Split, Trim");
  if (k == "A") {
    AddPoint(ed);
  } else if (k == "B") {
    if (!ed.dig.open) ShowLine(ed, 41, "This command ONLY used in DIGITIZER mode", 12);
    else StartNewFeature(ed, true);
  } else if (k == "C") {
    RecolourFeature(ed);
  } else if (k == "D") {
    DeletePoint(ed);
  } else if (k == "K") {
    KillFeature(ed);
  } else if (k == "L") {
    ToggleEditLock(ed);
  } else if (k == "M") {
    MovePoint(ed);
    // MovePoint does not redraw the lines, so the old segments remain until the map is painted
    // again.
    if (ed.opt.RedrawOn) RedrawMap(ed);
  } else if (k == "N") {
    StartNewFeature(ed, false);
  } else if (k == "S") {
    SplitFeature(ed);
  } else if (k == "T") {
    TrimToYellowBox(ed);
  }
}

}  // namespace gridly
