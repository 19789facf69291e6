// The one place a failing platform call reports to. The program installs a
// trap; the trap looks at the error number and says how to go on: the call
// returns with LastError set (resume next), the call is repeated, or the
// program unwinds to the head of its main loop.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pc {

// The run-time error numbers the program treats.
namespace err {
constexpr int kBreak = 1;            // Ctrl-C
constexpr int kSyntax = 2;
constexpr int kIllegalFunction = 5;  // a screen mode or page the adapter lacks
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kDivisionByZero = 11;
constexpr int kDeviceTimeout = 24;
constexpr int kDeviceFault = 25;
constexpr int kOutOfPaper = 27;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;
constexpr int kFileAlreadyOpen = 55;
constexpr int kDeviceIo = 57;
constexpr int kFileExists = 58;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kCommBufferOverflow = 69;
constexpr int kPermissionDenied = 70;
constexpr int kPathAccess = 75;
constexpr int kPathNotFound = 76;
}  // namespace err

enum class Resume {
  Next,      // the failed call returns; LastError holds the number
  Retry,     // the failed call is made again
  MainLoop,  // unwind to the head of the main loop (throws RestartMainLoop)
};

// Thrown by Raise when the trap chooses Resume::MainLoop; the main loop
// catches it at its head.
struct RestartMainLoop {};
// Thrown to end the program at once (the trap's Q, or a quit request).
struct EndProgram {
  int exitCode = 0;
};

class ErrorTrap {
 public:
  using Handler = std::function<Resume(int error)>;

  // Installs the trap that decides; returns the one it replaces.
  Handler Install(Handler handler);
  // Reports an error: records it in LastError and asks the trap. Without a
  // trap every error resumes next. Returns Next or Retry; MainLoop throws.
  Resume Raise(int error);
  // Runs `attempt` (returns 0 or an error number) until it succeeds or the
  // trap says resume next; true when it succeeded. Repeats are bounded by
  // the trap itself, which counts them.
  template <class Attempt>
  bool Run(Attempt attempt) {
    for (;;) {
      const int e = attempt();
      if (e == 0) return true;
      if (Raise(e) == Resume::Next) return false;
    }
  }

  // The installed trap (empty when none).
  const Handler& Current() const { return handler_; }

  int LastError = 0;

 private:
  Handler handler_;
};

// A fall-back trap for a stretch of code (a start-up step): it takes the
// errors it knows and passes every other one down to the trap it replaced;
// that trap is back when the scope ends, also by an exception.
class TrapScope {
 public:
  // `own` gives the resumption for an error it takes, or nullopt to pass it on.
  using Own = std::function<std::optional<Resume>(int error)>;
  TrapScope(ErrorTrap& trap, Own own);
  ~TrapScope();
  TrapScope(const TrapScope&) = delete;
  TrapScope& operator=(const TrapScope&) = delete;

 private:
  ErrorTrap& trap_;
  ErrorTrap::Handler previous_;
};

}  // namespace pc
