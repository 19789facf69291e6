/*
 * Turns a station's range text into miles, and miles into circles on the map. DecodePHG picks a
 * format by the text's first three characters and hands back values without drawing a circle,
 * while RadiusCircle reads its radius from a record, scales it through MilesToPixels and draws at
 * once. Plot mode and map scale come from the shared program state.
 */
#include "mapdisplay/circles.h"

#include <cmath>

#include "engine/program.h"
#include "engine/prompts.h"

namespace qxto {

using basic::Mid;
using basic::Single;
using basic::Val;

Single MilesToPixels(Program& prog, Single miles) { return miles * prog.eng.PixelsPerDegree / 51; }

void DecodePHG(Program& prog, const std::string& text, Single& direction, Single& radius, Single& radius2) {
  direction = 0;
  radius = 10;
  radius2 = 0;
  const std::string kind3 = Mid(text, 1, 3);
  // The match position names the format: PHG 1, DFS 5, Rng 9, WAR 13. Any other text keeps the
  // defaults set above.
  const int kind = kind3.size() == 3 ? basic::Instr("PHG/DFS/Rng/WAR", kind3) : 0;
  const Single mode = prog.map.plot.PlotMode;
  if (kind == 13) {
    radius = static_cast<Single>(Val(Mid(text, 4, 2)));
    radius2 = static_cast<Single>(Val(Mid(text, 6, 2)));
  } else if (kind == 9) {
    radius = static_cast<Single>(Val(Mid(text, 4, 4)));
  } else if (kind == 1 || kind == 5) {
    const double p1 = Val(Mid(text, 4, 1));
    double power = p1 * p1;
    // A digit of 0 counts as 0.8, which also keeps the DFS division below from dividing by zero.
    if (power < 1) power = 0.8;
    if (kind == 5) power = mode == 2 ? 10 / power : 10;
    const int hc = basic::Asc(Mid(text, 5, 1)) - 48;
    const double height = hc > 0 && hc < 21 ? 10 * std::pow(2.0, hc) : 10;
    const double gain = std::pow(10.0, Val(Mid(text, 6, 1)) / 10);
    direction = static_cast<Single>(std::min(Val(Mid(text, 7, 1)) * 45, 360.0));
    // PHG5360 gives power 25, height 80 and gain about 3.98, so a radius of about 18.9 miles.
    radius = static_cast<Single>(std::sqrt(2 * height * std::sqrt(power * gain / 20)));
  }
  if (mode == 99) {
    radius /= 2;
    ShowFieldTop(prog, "PHG Circles shown for MOBILES", 14);
  }
  if (prog.edition.IsMax && (mode == 98 || mode == 97)) {
    radius /= 2;
    ShowFieldTop(prog, "Hops shown are # to you.  Add 1 for return.", 14);
  }
}

void RadiusCircle(Program& prog, const std::string& record, int position, Single x, Single y, int colour) {
  if (position == 0) return;
  const double v = Val(Mid(record, position + 1, 3));
  if (v == 0) return;
  const Single r = MilesToPixels(prog, static_cast<Single>(std::fabs(v)));
  if (r < 1200) prog.pf.screen.Circle(x, y, r, colour);
}

}  // namespace qxto
