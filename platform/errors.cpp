#include "platform/errors.h"

namespace pc {

ErrorTrap::Handler ErrorTrap::Install(Handler handler) {
  Handler old = std::move(handler_);
  handler_ = std::move(handler);
  return old;
}

Resume ErrorTrap::Raise(int error) {
  LastError = error;
  if (!handler_) return Resume::Next;
  const Resume r = handler_(error);
  if (r == Resume::MainLoop) throw RestartMainLoop{};
  return r;
}

}  // namespace pc
