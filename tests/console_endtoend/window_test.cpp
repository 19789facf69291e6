// The demo station in a real window (under Xvfb when no display is set)
// shows the same pages for the same keys as the headless run: after every
// key the window's picture is the screen's, and both runs' screens are the
// same, page for page. Skips when no window can be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/presenter.h"
#include "tests/console_endtoend/demo_run.h"
#include "tests/support/xdisplay.h"

namespace qxto {
namespace {

namespace fs = std::filesystem;

struct Shown {
  std::string page;
  uint64_t picture;  // the visible page's pixels, hashed
};

uint64_t Hash(const pc::Screen& s) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : s.PagePixels(s.VisiblePage())) h = (h ^ b) * 1099511628211ull;
  for (int a = 0; a < 16; ++a) h = (h ^ s.Rgb(a)) * 1099511628211ull;
  return h;
}

const fs::path kKeys = fs::path(QXTO_FIXTURES) / "console_endtoend" / "window.keys";

fs::path PictureDir() {
  const fs::path dir = fs::path(QXTO_BINARY_DIR) / "tests" / "console_endtoend";
  fs::create_directories(dir);
  return dir;
}

TEST(ConsoleWindow, ShowsTheSamePagesAsTheHeadlessRun) {
  // A display of its own: another window test moving the pointer on a
  // shared one would see this window take its events.
  testsupport::XDisplay display;
  if (!display.Get(true)) GTEST_SKIP() << "no X display and no Xvfb";
  setenv("SDL_RENDER_DRIVER", "software", 0);

  // Headless first: the pages the keys bring, each saved as a picture.
  std::vector<Shown> headless;
  {
    demorun::DemoStation demo(kKeys, false, false, 0.004);
    std::set<std::string> saved;
    demo.Run([&](Program& prog) {
      const pc::Screen& s = prog.pf.screen;
      headless.push_back({prog.eng.PageCode, Hash(s)});
      std::string name = prog.eng.PageCode == " MP" ? "MAP" : prog.eng.PageCode;
      if (saved.insert(name).second) pc::SavePng(s, (PictureDir() / ("headless_" + name + ".png")).string());
    });
    ASSERT_TRUE(demo.script().Done());
  }

  demorun::DemoStation demo(kKeys, true, false, 0.004);
  pc::WindowPresenter* window = demo.Window();
  if (!window) GTEST_SKIP() << "the display would not open a window";
  std::vector<Shown> windowed;
  int compared = 0;
  const std::string png = (PictureDir() / "window_frame.png").string();
  demo.Run([&](Program& prog) {
    pc::Screen& s = prog.pf.screen;
    windowed.push_back({prog.eng.PageCode, Hash(s)});
    ASSERT_TRUE(testsupport::PumpUntilShown(*window, s, prog.pf.input));
    std::vector<uint32_t> shot, want;
    int sw = 0, sh = 0, w = 0, h = 0, px = 0, py = 0, pw = 0, ph = 0;
    ASSERT_TRUE(window->Snapshot(shot, sw, sh));
    ASSERT_TRUE(pc::SavePng(s, png));
    ASSERT_TRUE(pc::LoadPng(png, want, w, h));
    window->PictureRect(px, py, pw, ph);
    EXPECT_EQ(testsupport::Mismatches(shot, sw, 0, 0, want, w, h, px, py, pw, ph), 0) << prog.eng.PageCode;
    ++compared;
  });
  ASSERT_TRUE(demo.script().Done());
  EXPECT_GT(compared, 20);
  ASSERT_EQ(windowed.size(), headless.size());
  for (size_t i = 0; i < headless.size(); ++i) {
    EXPECT_EQ(windowed[i].page, headless[i].page) << "key " << i;
    EXPECT_EQ(windowed[i].picture, headless[i].picture) << "key " << i << " on " << headless[i].page;
  }
}

}  // namespace
}  // namespace qxto
