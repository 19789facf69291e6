// The two presenters of the screen: a real window (SDL2) and headless.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace pc {

// Headless: nothing is shown; keys come from the input queue only.
std::unique_ptr<Presenter> MakeHeadlessPresenter();
// A window scaled from 640x350; nullptr when no display can be opened.
std::unique_ptr<Presenter> MakeWindowPresenter(const std::string& title);

// Writes the visible page as a PNG picture; false when it could not.
bool SavePng(const Screen& screen, const std::string& path);

}  // namespace pc
