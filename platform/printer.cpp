#include "platform/printer.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/errors.h"
#include "platform/platform.h"

namespace pc {

namespace {

// Writes all of it, or fails; a print command that has gone away must not
// end the program with SIGPIPE, so that signal is held off around the write.
bool WriteAll(int fd, std::string_view text) {
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &block, &old);
  bool ok = true;
  bool piped = false;
  while (!text.empty()) {
    const ssize_t w = ::write(fd, text.data(), text.size());
    if (w > 0) {
      text.remove_prefix(static_cast<size_t>(w));
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    piped = w < 0 && errno == EPIPE;
    ok = false;
    break;
  }
  if (piped) {
    // Take the pending SIGPIPE before unblocking it.
    timespec zero{0, 0};
    sigtimedwait(&block, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

// What reaches the printer: text and line ends. Other control bytes, which
// received packets can carry, would drive the printer (escape sequences,
// form feeds), so they print as blanks.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n') c = ' ';
  return out;
}

// The data register: a real port through ppdev, a file, or memory.
class DataRegister {
 public:
  explicit DataRegister(std::string target) : target_(std::move(target)) {
    if (target_.rfind("/dev/", 0) == 0) {
      fd_ = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
      if (fd_ >= 0 && ::ioctl(fd_, PPCLAIM) != 0) {
        ::close(fd_);
        fd_ = -1;
      }
      device_ = true;
    }
  }
  ~DataRegister() {
    if (fd_ >= 0) {
      ::ioctl(fd_, PPRELEASE);
      ::close(fd_);
    }
  }
  void Out(int value) {
    value_ = value & 0xFF;
    if (fd_ >= 0) {
      unsigned char b = static_cast<unsigned char>(value_);
      ::ioctl(fd_, PPWDATA, &b);
    } else if (!device_ && !target_.empty()) {
      // Written whole and renamed, so a reader never sees half a value.
      const std::string tmp = target_ + ".tmp";
      if (FILE* f = std::fopen(tmp.c_str(), "w")) {
        std::fprintf(f, "%d\n", value_);
        if (std::fclose(f) == 0) std::rename(tmp.c_str(), target_.c_str());
      }
    }
  }
  int In() {
    if (fd_ >= 0) {
      unsigned char b = 0;
      if (::ioctl(fd_, PPRDATA, &b) == 0) value_ = b;
    }
    return value_;
  }

 private:
  std::string target_;
  int fd_ = -1;
  bool device_ = false;
  int value_ = 0;
};

class LinePrinter final : public Printer {
 public:
  LinePrinter(std::string target, std::string parallel) : target_(std::move(target)), reg_(std::move(parallel)) {}
  ~LinePrinter() override { Release(); }

  int Print(std::string_view text) override {
    if (target_.empty()) return 0;
    if (fd_ < 0 && !Acquire()) return err::kDeviceFault;
    if (!WriteAll(fd_, Printable(text))) {
      Release();  // the next print starts the command or reopens the file
      return err::kDeviceFault;
    }
    return 0;
  }
  void OutData(int value) override { reg_.Out(value); }
  int InData() override { return reg_.In(); }

 private:
  bool Acquire() {
    if (target_[0] != '|') {
      fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      return fd_ >= 0;
    }
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return false;
    const std::string command = target_.substr(1);
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(p[0]);
      ::close(p[1]);
      return false;
    }
    if (pid == 0) {
      ::dup2(p[0], 0);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(p[0]);
    fd_ = p[1];
    child_ = pid;
    return true;
  }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (child_ > 0) {
      // The command prints what it got once its input ends.
      int status = 0;
      ::waitpid(child_, &status, 0);
      child_ = -1;
    }
  }

  std::string target_;
  DataRegister reg_;
  int fd_ = -1;
  pid_t child_ = -1;
};

}  // namespace

std::unique_ptr<Printer> MakePrinter(const PlatformSettings& settings) {
  return std::make_unique<LinePrinter>(settings.printer, settings.parallel);
}

}  // namespace pc
