/*
 * Sends every reported error to one replaceable handler; scopes stack handlers that pass unclaimed
 * errors down.
 */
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

TrapScope::TrapScope(ErrorTrap& trap, Own own) : trap_(trap) {
  // The handler reads previous_ through this object, so nested scopes must end in reverse order.
  previous_ = trap_.Install([own = std::move(own), this](int error) {
    if (const auto r = own(error)) return *r;
    return previous_ ? previous_(error) : Resume::Next;
  });
}

TrapScope::~TrapScope() { trap_.Install(std::move(previous_)); }

}  // namespace pc
