// The flat projection from latitude and longitude to screen pixels, the
// perspective (altitude) view that bends it, the map cursor with its XOR
// sprite and readout, and the position text every StationLine carries.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// A remembered screen point of a mark not drawn on the present map.
inline constexpr basic::Single kNoMark = -30000;

// The map cursor and the perspective switch. The map centre, range and
// scale (MapCenterLat, MapCenterLon, MapRange, PixelsPerDegree,
// CosCenterLat, LonScaleFactor), PositionFormat and the perspective
// constants are the engine's program-wide values. Longitudes are positive
// west throughout.
struct Projection {
  basic::Single CursorLat = 0, CursorLon = 0;
  basic::Single CursorX = 0, CursorY = 0;  // -50: far off the screen
  std::string CursorPosText;
  basic::Single AltitudeView = 0;  // -1 while the perspective view is on (QXTOdos)
  // The ends of the centre-to-cursor line and of the bearing line the range
  // rings drew last, so that the next call erases them (kNoMark: nothing
  // drawn on this map yet).
  basic::Single RingLineX = kNoMark, RingLineY = kNoMark, BearingEndX = kNoMark, BearingEndY = kNoMark;
};

// Screen x of a longitude / y of a latitude for the current centre and range.
void Xval(Program& prog, basic::Single longitude, basic::Single& x);
void Yval(Program& prog, basic::Single latitude, basic::Single& y);

// Bends a projected point into the perspective view.
void AltitudeTransform(Program& prog, basic::Single& x, basic::Single& y);

// The scale of a redraw: PixelsPerDegree from MapRange, LonScaleFactor from
// CosCenterLat. A range of zero or less keeps the previous scale.
void SetProjectionScale(Program& prog);
// CosCenterLat from MapCenterLat, kept away from 0 so that nothing divides
// by it at the poles.
void SetCenterCos(Program& prog);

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

// A projected coordinate as a screen pixel, held where the screen's integer
// arithmetic is safe (NaN goes off the screen).
int ScreenPixel(double v);
// The perspective (altitude) view is on; QXTOmax has none.
bool PerspectiveView(const Program& prog);

}  // namespace qxto
