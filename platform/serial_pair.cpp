// Two ports joined in memory like a null-modem cable, for tests that must
// see and set the modem lines (a pseudo-terminal carries none).
#include <mutex>

#include "platform/errors.h"
#include "platform/serial.h"

namespace pc {

namespace {

// One end of the cable: the bytes that arrived for it and the two lines it drives itself.
struct PairEnd {
  std::string rx;
  bool open = false;
  bool dtr = false, rts = false;
  bool overflow = false;
  size_t capacity = 8192;
};

// One mutex covers both ends, because a write or a status call touches both. It is not recursive:
// a method holding it must not call another that locks.
struct PairShared {
  std::mutex mu;
  PairEnd end[2];
};

// Both ports share ownership of the state, so either may be destroyed first; the survivor then
// sees a closed far end.
class PairPort final : public SerialPort {
 public:
  PairPort(std::shared_ptr<PairShared> shared, int side) : s_(std::move(shared)), me_(side) {}
  ~PairPort() override { Close(); }

  int Open(const SerialSettings&) override {
    std::lock_guard lock(s_->mu);
    auto& e = Me();
    e.open = true;
    // Both lines come up on opening, as with mcr_ 3 in FdPort. The capacity is left alone, so one
    // set before Open still holds.
    e.dtr = e.rts = true;
    e.rx.clear();
    e.overflow = false;
    return 0;
  }
  void Close() override {
    std::lock_guard lock(s_->mu);
    auto& e = Me();
    e.open = false;
    e.dtr = e.rts = false;
    // Only this end's input is dropped; what it already wrote stays readable at the other.
    e.rx.clear();
  }
  bool IsOpen() const override {
    std::lock_guard lock(s_->mu);
    return s_->end[me_].open;
  }
  int Waiting() override {
    std::lock_guard lock(s_->mu);
    return static_cast<int>(Me().rx.size());
  }
  std::string Read(int n) override {
    std::lock_guard lock(s_->mu);
    auto& rx = Me().rx;
    if (n <= 0) return {};
    std::string r = rx.substr(0, static_cast<size_t>(n));
    rx.erase(0, r.size());
    return r;
  }
  int Write(std::string_view bytes) override {
    std::lock_guard lock(s_->mu);
    if (!Me().open) return err::kDeviceIo;
    auto& o = Other();
    if (!o.open) return 0;  // nobody on the far end: the bytes are lost
    size_t n = bytes.size();
    if (o.rx.size() + n > o.capacity) {
      o.overflow = true;
      // With 8000 of 8192 bytes held, a write of 500 delivers the first 192 and loses 308. The
      // mark is set on the receiving end, and the writer still gets 0.
      n = o.rx.size() < o.capacity ? o.capacity - o.rx.size() : 0;
    }
    o.rx.append(bytes.substr(0, n));
    return 0;
  }
  void SetModemControl(bool dtr, bool rts) override {
    std::lock_guard lock(s_->mu);
    Me().dtr = dtr;
    Me().rts = rts;
  }
  ModemStatus GetModemStatus() override {
    std::lock_guard lock(s_->mu);
    const auto& o = Other();
    const bool on = o.open && Me().open;
    // The lines cross over: the far RTS reads as CTS here, the far DTR as both DSR and carrier.
    // Ring stays off, and all read off unless both ends are open.
    return {on && o.rts, on && o.dtr, false, on && o.dtr};
  }
  bool TakeOverflow() override {
    std::lock_guard lock(s_->mu);
    const bool f = Me().overflow;
    Me().overflow = false;
    return f;
  }
  std::string Describe() const override { return me_ == 0 ? "pair:A" : "pair:B"; }
  int ModemControl() const override {
    std::lock_guard lock(s_->mu);
    // Same bits as mcr_ in FdPort: DTR alone gives 1, both lines give 3.
    return (s_->end[me_].dtr ? 1 : 0) | (s_->end[me_].rts ? 2 : 0);
  }
  bool Connected() override {
    std::lock_guard lock(s_->mu);
    return Me().open && Other().open;
  }
  void SetReceiveCapacity(int bytes) override {
    std::lock_guard lock(s_->mu);
    Me().capacity = bytes > 0 ? static_cast<size_t>(bytes) : 1;
  }

 private:
  PairEnd& Me() { return s_->end[me_]; }
  // Side 0 gets 1 and side 1 gets 0. The caller must already hold the mutex, as for Me.
  PairEnd& Other() { return s_->end[1 - me_]; }
  std::shared_ptr<PairShared> s_;
  int me_;
};

}  // namespace

std::pair<std::unique_ptr<SerialPort>, std::unique_ptr<SerialPort>> MakeSerialPair() {
  auto shared = std::make_shared<PairShared>();
  return {std::make_unique<PairPort>(shared, 0), std::make_unique<PairPort>(shared, 1)};
}

}  // namespace pc
