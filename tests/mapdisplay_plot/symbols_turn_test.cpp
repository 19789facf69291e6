// DRAW's turn text for a symbol's course: the same text as STR$ gives,
// whether the angle is whole degrees or not.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "mapdisplay/symbols.h"

namespace {

std::string AsStr(double t) { return "TA" + basic::LTrim(basic::Str(static_cast<basic::Single>(t))); }

TEST(SymbolTurn, SameTextAsTheNumberForm) {
  std::vector<double> angles;
  for (int d = -400; d <= 400; ++d) angles.push_back(d);
  for (const double t : {-0.0, -0.5, -359.5, -90.25, -1e-9, -45.0000001, -1234567.0, -1e12, 12.5})
    angles.push_back(t);
  angles.push_back(std::numeric_limits<double>::infinity());
  angles.push_back(-std::numeric_limits<double>::infinity());
  angles.push_back(std::nan(""));
  for (const double t : angles) EXPECT_EQ(qxto::TurnTo(t), AsStr(t)) << t;
  EXPECT_EQ(qxto::TurnTo(-90), "TA-90");
  EXPECT_EQ(qxto::TurnTo(-0.0), "TA0");
}

}  // namespace
