// Station symbols: the vector figure of a two-character symbol drawn at a
// screen point, turned to the course for the vehicles that have one, with
// an overlay glyph from the vector font.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// course and speed are the station's (for an area object the screen y and
// x of its corner); width the corridor width of an area line (0 none).
// symbol and colour may be changed by the figure.
void DrawSymbol(Program& prog, std::string& symbol, basic::Single course, basic::Single speed, basic::Single x,
                basic::Single y, basic::Single& colour, basic::Single width, const std::string& filter);
// DRAW's turn to the angle t (a course negated): "TA" and the angle as
// STR$ gives it, without its sign blank.
std::string TurnTo(double t);
// The vector-font row of an overlay character: A-Z 11-36, 1-9, 0 as 10,
// "\" 0, anything else -1.
int OverlayValue(char c);

// The body the road vehicles share.
inline constexpr const char* kCarBody = "l7dr14dl14r14u2l7g4l2h2r9f2r2e2";

}  // namespace qxto
