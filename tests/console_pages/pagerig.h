// The demo station of the console tests with its tables filled by hand,
// the text rows the pages show, the colour a text cell is written in, and
// a picture of each page saved under the build folder for a look.
#pragma once

#include <filesystem>
#include <string>

#include "engine/program.h"
#include "platform/presenter.h"
#include "tests/console_dispatch/rig.h"

namespace pagetest {

using consoletest::Rig;

// The screen at 25 or 43 text rows, as F7 leaves it.
inline void Rows(Rig& r, int rows) {
  qxto::Engine& e = r.eng();
  e.TextRows = static_cast<float>(rows);
  e.RowHeight = (rows == 43 ? 8.0f : 14.0f) * e.SecondFactor;
  std::string pageClass;
  qxto::SetRowGeometry(*r.prog, pageClass);
}

// The text of a row without its trailing blanks.
inline std::string Line(Rig& r, int row) { return basic::RTrim(r.screen().TextRow(row)); }

// The colour the character at a text cell is drawn in (0 when blank).
inline int Ink(Rig& r, int row, int column) {
  const auto& s = r.screen();
  const int h = static_cast<int>(r.eng().RowHeight);
  for (int y = (row - 1) * h; y < row * h; ++y)
    for (int x = (column - 1) * 8; x < column * 8; ++x)
      if (const int c = s.Point(x, y); c > 0) return c;
  return 0;
}

// Saves what the screen shows as screenshots/pages/<name>.png.
inline void Picture(Rig& r, const std::string& name) {
  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots" / "pages";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pc::SavePng(r.screen(), (dir / (name + ".png")).string()));
}

}  // namespace pagetest
