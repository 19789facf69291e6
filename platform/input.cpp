#include "platform/input.h"

namespace pc {

std::string key::Extended(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

std::string Input::Inkey() {
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

void Input::PushKey(std::string key) { keys_.push_back(std::move(key)); }

void Input::PushText(std::string_view text) {
  for (char c : text) keys_.emplace_back(1, c);
}

int Input::MouseReset() { return mousePresent_ ? -1 : 0; }

void Input::SetMouse(int x, int y) {
  mouse_.x = x;
  mouse_.y = y;
}

}  // namespace pc
