/*
 * Picks the kind of serial port from a mapping text and cuts incoming bytes into lines.
 * MakeSerialPort checks the form of the text and hands the parts to the maker of that backend; a
 * text it cannot read gives null, while an empty one gives a port that swallows everything.
 * TakeLine works on whatever port came out of this.
 */
#include "platform/serial.h"

#include "platform/serial_fd.h"

namespace pc {

namespace {

// A port mapped to nothing: opens, takes and drops what is written, never
// has input.
class NullPort final : public SerialPort {
 public:
  int Open(const SerialSettings&) override {
    open_ = true;
    // DTR (bit 0) and RTS (bit 1) both on.
    mcr_ = 3;
    return 0;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override { return 0; }
  std::string Read(int) override { return {}; }
  int Write(std::string_view) override { return 0; }
  void SetModemControl(bool dtr, bool rts) override { mcr_ = (dtr ? 1 : 0) | (rts ? 2 : 0); }
  ModemStatus GetModemStatus() override { return {}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "none"; }
  int ModemControl() const override { return mcr_; }

 private:
  bool open_ = false;
  int mcr_ = 0;
};

}  // namespace

std::unique_ptr<SerialPort> MakeSerialPort(std::string_view mapping) {
  if (mapping.empty() || mapping == "none") return std::make_unique<NullPort>();
  if (mapping == "pty") return MakePtyPort({});
  if (mapping.substr(0, 4) == "pty:") {
    if (mapping.size() == 4) return nullptr;
    return MakePtyPort(std::string(mapping.substr(4)));
  }
  if (mapping.substr(0, 4) == "tcp:") {
    std::string_view rest = mapping.substr(4);
    std::string host;
    if (!rest.empty() && rest[0] == '[') {  // [v6-address]:port
      // For "[::1]:23" the bracket closes at 4, so the host is "::1" and the rest "23".
      const size_t close = rest.find(']');
      if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') return nullptr;
      host = std::string(rest.substr(1, close - 1));
      rest = rest.substr(close + 2);
    } else {
      const size_t colon = rest.rfind(':');
      if (colon == std::string_view::npos) return nullptr;
      host = std::string(rest.substr(0, colon));
      rest = rest.substr(colon + 1);
    }
    // Five digits at most also keeps the sum below from overflowing.
    if (host.empty() || rest.empty() || rest.size() > 5) return nullptr;
    long port = 0;
    for (char c : rest) {
      if (c < '0' || c > '9') return nullptr;
      port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return nullptr;
    return MakeTcpPort(host, std::string(rest));
  }
  if (mapping[0] == '/') return MakeTtyPort(std::string(mapping));
  return nullptr;
}

// Looks for a CR even when nothing new came, as one read may bring several lines: "AB\rCD" gives
// "AB" and leaves "CD" in partial. The caller must keep partial between calls.
bool TakeLine(SerialPort& port, std::string& partial, std::string& line) {
  const int n = port.Waiting();
  if (n > 0) partial += port.Read(n);
  const size_t cr = partial.find('\r');
  if (cr == std::string::npos) return false;
  line = partial.substr(0, cr);
  partial.erase(0, cr + 1);
  return true;
}

}  // namespace pc
