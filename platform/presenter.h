// The two presenters of the screen: a real window (SDL2) and headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace pc {

// Headless: nothing is shown; keys come from the input queue only.
std::unique_ptr<Presenter> MakeHeadlessPresenter();

// The window: the visible page scaled to fit with the 4:3 picture of the
// original monitor (350 or 200 lines stretched to 3/4 of the width),
// letterboxed, resizable. Pump never blocks: it takes the waiting events
// and presents at most once a display frame, only when the screen changed.
class WindowPresenter : public Presenter {
 public:
  // The picture as the window shows it (0xRRGGBB, width x height of the
  // window's drawing area); false when it cannot be read.
  virtual bool Snapshot(std::vector<uint32_t>& rgb, int& width, int& height) = 0;
  // Where the screen's picture lies in the window's drawing area.
  virtual void PictureRect(int& x, int& y, int& width, int& height) const = 0;
  // The window's place on the display (for a screenshot of the display).
  virtual void WindowPosition(int& x, int& y) const = 0;
  // The screen generation the window shows now.
  virtual uint64_t ShownGeneration() const = 0;
  // Events as the window system would give them, through the same
  // translation (for tests): a key press with SDL-independent key ids, typed
  // text, and the pointer at a place of the window with the buttons held.
  virtual void InjectKey(key::Id id, unsigned mods, char32_t ch = 0) = 0;
  virtual void InjectText(std::string_view utf8) = 0;
  virtual void InjectMouse(int windowX, int windowY, int buttons) = 0;
  virtual void InjectClose() = 0;
};

// A window of the given size (0: 640 x 480); nullptr when no display can be
// opened or the program was built without SDL2.
std::unique_ptr<WindowPresenter> OpenWindow(const std::string& title, int width = 0, int height = 0);
std::unique_ptr<Presenter> MakeWindowPresenter(const std::string& title);

// Writes the visible page as a PNG picture (Width() x Height(), the colours
// of the palette); false when it could not.
bool SavePng(const Screen& screen, const std::string& path);
// Reads a PNG picture as 0xRRGGBB pixels; false when it could not.
bool LoadPng(const std::string& path, std::vector<uint32_t>& rgb, int& width, int& height);

}  // namespace pc
