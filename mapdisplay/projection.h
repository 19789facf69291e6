// The flat projection from latitude and longitude to screen pixels, the
// perspective (altitude) view that bends it, the map cursor with its XOR
// sprite and readout, and the position text every StationLine carries.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Map centre, range and scale, the cursor and the perspective constants.
// Longitudes are positive west throughout.
struct Projection {
  basic::Single MapCenterLat = 0, MapCenterLon = 0;
  basic::Single MapRange = 250;          // miles; top edge 0.0175 x range degrees above centre
  basic::Single PixelsPerDegree = 40;    // 10000 / MapRange at each redraw
  basic::Single CosCenterLat = 1;        // COS(MapCenterLat / 57.296), by ChooseMap
  basic::Single LonScaleFactor = 1;      // 1.3714 x CosCenterLat, at each redraw
  basic::Single CursorLat = 0, CursorLon = 0;
  basic::Single CursorX = 0, CursorY = 0;  // -50: far off the screen
  std::string CursorPosText;
  basic::Single AltitudeView = 0;        // -1 while the perspective view is on
  basic::Single PositionFormat = 0;      // 10: decimal readout
  // Perspective constants fixed at start-up by SetPerspectiveConstants.
  basic::Single PerspA = 61250, PerspB = 700, PerspK = 320.0f / 175, PerspYc = 175;
};

// Screen x of a longitude / y of a latitude for the current centre and range.
void Xval(Program& prog, basic::Single longitude, basic::Single& x);
void Yval(Program& prog, basic::Single latitude, basic::Single& y);

// The perspective constants from MapCenterY and MapYFactor (start-up, after
// the screen mode is known).
void SetPerspectiveConstants(Program& prog);
// Bends a projected point into the perspective view.
void AltitudeTransform(Program& prog, basic::Single& x, basic::Single& y);

// The scale of a redraw: PixelsPerDegree from MapRange, LonScaleFactor from
// CosCenterLat. A range of zero or less keeps the previous scale.
void SetProjectionScale(Program& prog);
// CosCenterLat from MapCenterLat, kept away from 0 so that nothing divides
// by it at the poles.
void SetCenterCos(Program& prog);

// Draws the 9 x 7 cursor sprite (a yellow circle of radius 4) at the top
// left of the active page and captures it into CursorSprite.
void CaptureCursorSprite(Program& prog);
// XOR-draws the sprite at CursorX/CursorY when that lies on the map.
void ToggleCursorSprite(Program& prog);
// Moves the cursor to CursorLat/CursorLon, writes the readout and returns
// the cursor's position text in `text` (callers pass CursorPosText).
void CursorTo(Program& prog, std::string& text);

// The 18-character position text: DDMM.mmN, table, DDDMM.mmW.
void PosText(basic::Single latitude, basic::Single longitude, const std::string& table,
             std::string& text);
// DDDMM.mm of the absolute value (8 characters).
std::string DegToDM(basic::Single degrees);

// The elevation-angle height entry for the hooked station.
void ElevationToAltitude(Program& prog);

}  // namespace qxto
