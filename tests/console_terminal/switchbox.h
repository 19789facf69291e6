// One COM port shared by the simulated TNC and the simulated GPS through a
// switch box, on the in-process port pair: the program has one end; at the
// other the box reads the modem lines and the bytes and connects one device.
// HSP: DTR low connects the GPS, DTR and RTS high the TNC. ESP: the byte 05h
// (passed on to the TNC, which ignores it) connects the GPS for 2 seconds.
// What a device sends while it is not connected is lost.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gps.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "tnc.h"

namespace termtest {

class SwitchBox final : public pc::SerialPort {
 public:
  enum class Kind { Hsp, Esp };
  SwitchBox(pc::VirtualClock& clock, Kind kind, simgps::Options gps,
            std::vector<std::pair<double, std::string>> heard = {})
      : clock_(clock), kind_(kind), tnc_(simtnc::Options{}), gps_(std::move(gps)), heard_(std::move(heard)) {
    auto [program, box] = pc::MakeSerialPair();
    a_ = std::move(program);
    b_ = std::move(box);
    b_->Open({});
    start_ = clock.Elapsed();
  }

  int Open(const pc::SerialSettings& s) override { return a_->Open(s); }
  void Close() override { a_->Close(); }
  bool IsOpen() const override { return a_->IsOpen(); }
  int Waiting() override {
    Pump();
    return a_->Waiting();
  }
  std::string Read(int n) override {
    Pump();
    return a_->Read(n);
  }
  int Write(std::string_view bytes) override {
    Pump();
    const int r = a_->Write(bytes);
    Pump();
    return r;
  }
  void SetModemControl(bool dtr, bool rts) override {
    a_->SetModemControl(dtr, rts);
    Pump();
  }
  pc::ModemStatus GetModemStatus() override { return a_->GetModemStatus(); }
  bool TakeOverflow() override { return a_->TakeOverflow(); }
  std::string Describe() const override { return "switch box"; }
  int ModemControl() const override { return a_->ModemControl(); }

  struct Change {
    double at;  // seconds of the run
    bool gps;   // the side now connected
    bool dtr, rts;  // the program's lines at that moment
  };
  std::vector<Change> changes;  // every change of the side
  std::string tncSaw, gpsSaw;   // the program's bytes as each device got them
  int switchBytes = 0;          // 05h bytes seen
  simtnc::Tnc& Tnc() { return tnc_; }
  simgps::Gps& Gps() { return gps_; }
  double Time() const { return clock_.Elapsed() - start_; }

 private:
  void Side(bool gps, bool dtr, bool rts) {
    if (gps == onGps_) return;
    onGps_ = gps;
    changes.push_back({clock_.Elapsed(), gps, dtr, rts});
  }

  void Pump() {
    const double now = clock_.Elapsed();
    // DTR of the program's end is DSR of the box's end, RTS is CTS.
    const pc::ModemStatus lines = b_->GetModemStatus();
    if (kind_ == Kind::Hsp) {
      if (!lines.dsr) Side(true, lines.dsr, lines.cts);
      else if (lines.cts) Side(false, lines.dsr, lines.cts);
    } else if (onGps_ && now >= espUntil_) {
      Side(false, lines.dsr, lines.cts);
    }
    std::string toProgram;
    const int n = b_->Waiting();
    for (const char c : b_->Read(n)) {
      if (onGps_) {
        gpsSaw += c;
        gps_.Receive(std::string_view(&c, 1));
        continue;
      }
      tncSaw += c;
      toProgram += tnc_.Receive(std::string_view(&c, 1), now);
      if (kind_ == Kind::Esp && c == '\x05') {
        ++switchBytes;
        espUntil_ = now + 2;
        Side(true, lines.dsr, lines.cts);
      }
    }
    toProgram += tnc_.Poll(now);
    while (!heard_.empty() && heard_.front().first <= now) {
      toProgram += tnc_.Heard(heard_.front().second);
      heard_.erase(heard_.begin());
    }
    const std::string fromGps = gps_.Poll(Time());
    b_->Write(onGps_ ? fromGps : toProgram);
  }

  pc::VirtualClock& clock_;
  Kind kind_;
  simtnc::Tnc tnc_;
  simgps::Gps gps_;
  std::vector<std::pair<double, std::string>> heard_;
  std::unique_ptr<pc::SerialPort> a_, b_;
  double start_ = 0, espUntil_ = 0;
  bool onGps_ = false;
};

}  // namespace termtest
