#include "platform/serial.h"

namespace pc {

namespace {

// A port mapped to nothing: opens, takes and drops what is written, never
// has input.
class NullPort final : public SerialPort {
 public:
  int Open(const SerialSettings&) override {
    open_ = true;
    return 0;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override { return 0; }
  std::string Read(int) override { return {}; }
  int Write(std::string_view) override { return 0; }
  void SetModemControl(bool, bool) override {}
  ModemStatus GetModemStatus() override { return {}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "none"; }

 private:
  bool open_ = false;
};

}  // namespace

std::unique_ptr<SerialPort> MakeSerialPort(std::string_view mapping) {
  if (mapping.empty() || mapping == "none") return std::make_unique<NullPort>();
  return nullptr;
}

}  // namespace pc
