// A headless editor on the virtual clock, driven by keys and the mouse.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "mapeditor/editor.h"
#include "tests/support/testsupport.h"

namespace gridly_test {

inline std::filesystem::path FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("gridly_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "MAPS");
  std::filesystem::create_directories(dir / "MAPLISTS");
  return dir;
}

inline pc::PlatformSettings Headless(const std::filesystem::path& dir) {
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = dir.string();
  s.programDir = dir.string();
  return s;
}

struct EditorTest : ::testing::Test {
  std::filesystem::path dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  pc::Platform pf{Headless(dir)};
  gridly::Editor ed{pf, gridly::EditorSettings{40}};

  ~EditorTest() override { std::filesystem::remove_all(dir); }

  // Screen, trap and defaults as start-up leaves them, without the waits.
  void Prepare() {
    gridly::SetUpScreen(ed);
    ed.loop.mousePresent = pf.input.MouseReset() == -1;
    gridly::ArmEditorTrap(ed);
    gridly::EditorDefaults(ed);
  }
  // A new map with its origin at 39N 95W and 240 dots per degree.
  void NewMap() {
    Prepare();
    pf.input.PushText("NEW\r39\r95\r240\rx");
    ASSERT_TRUE(gridly::LoadMapFile(ed));
    gridly::RedrawAtCentre(ed);
  }
  // Runs edit-loop passes until every key is used.
  void Keys(const std::string& text) {
    pf.input.PushText(text);
    Drain();
  }
  void Key(const std::string& key) {
    pf.input.PushKey(key);
    Drain();
  }
  void Drain() {
    for (int guard = 0; pf.input.KeyWaiting() && guard < 1000; ++guard) {
      try {
        gridly::EditLoopPass(ed);
      } catch (const gridly::EditorResumeSignal&) {
        gridly::EditorResume(ed);
      }
    }
  }
  // Leaves the editor waiting at a prompt after the keys (the run ends at
  // its idle limit), so the screen can be read there.
  void StopAtPrompt(const std::string& keys) {
    pf.input.PushText(keys);
    try {
      Drain();
      gridly::EditLoopPass(ed);
    } catch (const pc::EndProgram&) {
    }
  }
  // Moves the mouse (and so the cursor) to a pixel; buttons as the driver gives them.
  void Mouse(int x, int y, int buttons = 0) {
    pf.input.SetMouseState({x, y, buttons});
    gridly::EditLoopPass(ed);
    pf.input.SetMouseState({x, y, 0});
  }
  // The map units under a pixel, worked out from the scale rules.
  mapfile::MapPoint UnitsAt(int x, int y) const {
    const auto& v = ed.view;
    const double yPer = 10000.0 / (240.0 * v.Zoom);
    const double xPer = yPer * 1.3714286 * std::cos(v.ViewCentreLat / 57.296);
    const double cx = (95.0 - v.ViewCentreLong) * 240, cy = 240 * (39.0 - v.ViewCentreLat);
    return {static_cast<basic::Integer>(basic::Cint((x - 320) / xPer + cx)),
            static_cast<basic::Integer>(basic::Cint((y - 175) / yPer + cy))};
  }
  std::vector<mapfile::MapPoint> Points() const { return ed.map.data.points; }
  std::string Row(int r) const { return pf.screen.TextRow(r); }
};

}  // namespace gridly_test
