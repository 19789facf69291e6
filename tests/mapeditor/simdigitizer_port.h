// The simulated digitizer tablet as an in-process COM port on the virtual
// clock: its script's times count from the start of the run, and what it
// sends while the port is closed is lost, as with a real tablet.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/serial.h"
#include "tablet.h"

namespace gridly_test {

class SimDigitizerPort final : public pc::SerialPort {
 public:
  SimDigitizerPort(pc::VirtualClock& clock, std::vector<simdigitizer::Event> script, simdigitizer::Format format = {})
      : clock_(clock), tablet_(std::move(script), std::move(format)) {}

  int Open(const pc::SerialSettings& s) override {
    settings = s;
    ++opens;
    open_ = true;
    return 0;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override {
    Pump();
    return static_cast<int>(out_.size());
  }
  std::string Read(int n) override {
    Pump();
    std::string r = out_.substr(0, static_cast<size_t>(n));
    out_.erase(0, r.size());
    return r;
  }
  int Write(std::string_view bytes) override {
    written += bytes;
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {true, true, false, true}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "simdigitizer"; }

  pc::SerialSettings settings;  // as the editor last opened the port
  int opens = 0;
  std::string written;

 private:
  void Pump() {
    const std::string sent = tablet_.Poll(clock_.Elapsed());
    if (open_) out_ += sent;
  }

  pc::VirtualClock& clock_;
  simdigitizer::Tablet tablet_;
  bool open_ = false;
  std::string out_;
};

// A script of the tablet from its text; the test fails on a bad one.
inline std::vector<simdigitizer::Event> Script(std::string_view text) {
  std::vector<simdigitizer::Event> events;
  std::string error;
  if (!simdigitizer::ParseScript(text, events, error)) ADD_FAILURE() << error;
  return events;
}

}  // namespace gridly_test
