/*
 * Edits the map's text labels and draws the circles of its weather labels. The menu first picks
 * the label near the cursor, then runs one command on it or on a whole group, and redraws. The
 * selection is kept as a number in the shared editor state, because a move ends only later, when
 * the edit loop receives ENTER. Labels count from 1 and the number is also the vector index, so
 * element 0 is not a label. Edits raise ChangeCount, which leads to the save question on quitting.
 */
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

namespace {

// An underscore as third character marks a weather label: AB_1 is one, A_B is not. The length test
// must come first, as shorter texts have no third character.
bool IsWeatherLabel(const mapfile::MapLabel& l) { return l.text.size() >= 3 && l.text[2] == '_'; }

// Null when nothing valid is selected. The pointer leads into the label vector, so do not use it
// after a label is added or erased.
mapfile::MapLabel* Selected(Editor& ed) {
  const int k = ed.labels.selected;
  if (k < 1 || k > ed.map.LabelCount()) return nullptr;
  return &ed.map.data.labels[static_cast<size_t>(k)];
}

void ScaleLabelRanges(Editor& ed, double f) {
  bool changed = false;
  for (int k = 1; k <= ed.map.LabelCount(); ++k) {
    auto& l = ed.map.data.labels[static_cast<size_t>(k)];
    // Weather labels are left out because their range sets the circle size in DrawWxCircles.
    if (IsWeatherLabel(l)) continue;
    l.range = static_cast<Single>(l.range * f);
    changed = true;
  }
  if (changed) ++ed.map.ChangeCount;
}

void ZoomWxLabels(Editor& ed, double f) {
  bool changed = false;
  for (int k = 1; k <= ed.map.LabelCount(); ++k) {
    auto& l = ed.map.data.labels[static_cast<size_t>(k)];
    // Only weather labels with a range below 65 are scaled. A factor of 2 takes 40 to 80, and the
    // next call then leaves that label alone.
    if (!IsWeatherLabel(l) || !(l.range < 65)) continue;
    l.range = static_cast<Single>(l.range * f);
    changed = true;
  }
  if (changed) ++ed.map.ChangeCount;
}

}  // namespace

void SelectNearLabel(Editor& ed) {
  ed.labels.selected = 0;
  // The tolerance in degrees grows with the zoom value: at 256 it is 0.256 either way. The first
  // label inside that box wins, even if a later one is closer.
  const double tol = ed.view.Zoom / 1000.0;
  for (int k = 1; k <= ed.map.LabelCount(); ++k) {
    const auto& l = ed.map.data.labels[static_cast<size_t>(k)];
    if (std::fabs(l.lon - ed.view.CursorLong) < tol && std::fabs(l.lat - ed.view.CursorLat) < tol) {
      ed.labels.selected = k;
      ed.view.CursorLat = l.lat;
      ed.view.CursorLong = l.lon;
      ShowCursor(ed);
      ed.pf.screen.Circle(ed.view.CursorX, ed.view.CursorY, 10, 13);
      // A label whose range is below the zoom has the label zoom lowered to its own range, so that
      // the label just picked is drawn.
      if (l.range < ed.view.Zoom) {
        ed.view.LabelZoom = l.range;
        DrawLabels(ed);
      }
      return;
    }
  }
}

void AddLabel(Editor& ed) {
  if (ed.map.LabelCount() >= Capacities::kLabelRecords) {
    SayMapFull(ed, "labels");
    return;
  }
  ShowLine(ed, 41, "Enter Label Name", 14);
  std::string text = ReadTypedLine(ed, true);
  std::erase(text, ',');  // the comma separates the fields of a label line
  ShowLine(ed, 41, "", 0);
  if (text.empty()) return;
  const std::string r = AskLine(ed, "Begin displaying label at what range?");
  mapfile::MapLabel l;
  l.text = text;
  l.lat = static_cast<Single>(ed.view.CursorLat);
  l.lon = static_cast<Single>(ed.view.CursorLong);
  // An empty answer takes the present zoom as the range.
  l.range = r.empty() ? ed.view.Zoom : static_cast<Single>(basic::Val(r));
  ed.map.data.labels.push_back(l);
  ++ed.map.ChangeCount;
}

void KillLabel(Editor& ed) {
  if (!Selected(ed)) {
    Beeps(ed, 1);
    return;
  }
  // Later labels move down by one number, so the old selection would point to a different label
  // and is cleared.
  ed.map.data.labels.erase(ed.map.data.labels.begin() + ed.labels.selected);
  ed.labels.selected = 0;
  ++ed.map.ChangeCount;
}

void LabelsMenu(Editor& ed) {
  SelectNearLabel(ed);
  const std::string k =
      AskKeyLine(ed, "LABEL:  Add, Import, Kill, Move, NewRange, On/Off,  UCASE, *, /, ZoomWX");
  mapfile::MapLabel* sel = Selected(ed);
  if (k == "A") {
    AddLabel(ed);
    DrawLabels(ed);
  } else if (k == "I") {
    ed.imports.overlay = true;
    ed.imports.labels = true;
    ImportFeatures(ed);
    DrawLabels(ed);
  } else if (k == "K") {
    KillLabel(ed);
    RedrawMap(ed);
  } else if (k == "M") {
    if (sel) {
      ed.labels.moveArmed = true;
      ShowLine(ed, 43, "Move cursor and then press ENTER...", 13);
    }
    DrawLabels(ed);
  } else if (k == "N") {
    if (sel) {
      const std::string a = AskLine(ed, "Enter new range scale for Label to begin showing");
      if (!a.empty()) {
        sel->range = static_cast<Single>(basic::Val(a));
        ++ed.map.ChangeCount;
      }
    }
    DrawLabels(ed);
  } else if (k == "O") {
    ed.opt.LabelsOn = !ed.opt.LabelsOn;
    // Hiding labels takes a full redraw to remove them, while showing them can draw over the map.
    if (!ed.opt.LabelsOn) RedrawMap(ed);
    else DrawLabels(ed);
  } else if (k == "U") {
    if (sel) {
      const std::string up = basic::UCase(sel->text);
      if (up != sel->text) {
        sel->text = up;
        ++ed.map.ChangeCount;
      }
    }
    DrawLabels(ed);
  } else if (k == "*" || k == "/") {
    ScaleLabelRanges(ed, k == "*" ? 2.0 : 0.5);
    RedrawMap(ed);
  } else if (k == "Z") {
    ZoomWxLabels(ed, basic::Val(AskLine(ed, "Enter Zoom factor for WX circles")));
    RedrawMap(ed);
  } else if (k == "S") {
    AskKeyLine(ed, "LABELS-SHOW replaced with ] and [ label ZOOM keys");
    DrawLabels(ed);
  }
}

void DrawWxCircles(Editor& ed) {
  auto& s = ed.pf.screen;
  for (int k = 1; k <= ed.map.LabelCount(); ++k) {
    const auto& l = ed.map.data.labels[static_cast<size_t>(k)];
    if (!IsWeatherLabel(l)) continue;
    double x, y;
    LatLongToPixel(ed, l.lat, l.lon, x, y);
    // At 102 pixels per degree a range of 40 gives 102 * 20 / 51, a radius of 40 pixels. The
    // outline is drawn first because the fill spreads from the centre until it meets that colour.
    const double r = ed.view.PixelsPerDegree * (l.range / 2) / 51;
    s.Circle(x, y, r, 5);
    s.Paint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 5, 5);
  }
  // The label zoom is quartered for this one drawing and then put back, so the labels are drawn
  // over the filled circles without a lasting change.
  ed.view.LabelZoom /= 4;
  DrawLabels(ed);
  ed.view.LabelZoom *= 4;
}

}  // namespace gridly
