// Arbitrary weather-station records and DF-unit bytes through the parser,
// the device-port reads and the display pieces: no crash, no read past a
// text, and what lands in the own line is 80 characters of the system's
// own fields.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "console/dfunit.h"
#include "console/wxreports.h"
#include "console/wxstation.h"
#include "engine/program.h"
#include "platform/serial.h"
#include "tests/support/memory_port.h"

namespace fs = std::filesystem;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool Printable(const std::string& s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("qxto-fuzz-wxdf-" + std::to_string(::getpid()));
    fs::create_directories(d / "QXTO");
    return d;
  }();
  if (size < 2) return 0;
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = dir.string();
  s.programDir = (dir / "QXTO").string();
  pc::Platform pf(s);
  qxto::Program prog(pf, qxto::StandardEdition());
  qxto::AllocateTables(prog);
  auto& e = prog.eng;
  e.UtcStamp = "251200z";
  e.StationLine[0] = basic::Fixed("N0OWN     @251200z3854.00N/09436.00W-own", 80);
  e.MapCenterLat = 38.9f;
  e.MapCenterLon = 94.6f;
  e.MapRange = 64;
  // The first byte chooses what the rest is.
  const unsigned opt = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  static const basic::Single kStations[] = {-1, -4, -5, -2};
  static const basic::Single kFactors[] = {100, 10, 127, 0};
  static const int kKinds[] = {0, 14, 42, 49};
  e.WxStation = kStations[opt & 3];
  e.RainGaugeFactor = kFactors[(opt >> 2) & 3];
  e.DfUnit = (opt & 16) ? 99 : -1;
  e.MetricOn = (opt & 32) ? -1 : 0;

  switch (opt >> 6) {
    case 0: {  // a record from a packet or the device, then its display
      std::string wx;
      const int kind = kKinds[(opt >> 4) & 3];
      qxto::ParseWxRecord(prog, kind == 0 ? 0 : -1, text, wx, kind == 0 ? e.RainGaugeFactor : 0, kind);
      Check(Printable(wx));
      Check(wx.empty() || wx[0] == '_' || wx == qxto::kWxTroubleText);
      std::string wind, temperature, rain, pressure;
      qxto::FormatWxReport(prog, text, wind, temperature, rain, pressure);
      qxto::FormatWxReport(prog, wx, wind, temperature, rain, pressure);
      basic::Single colour = 9;
      qxto::CheckWxAlarm(prog, basic::Fixed(text, 80), colour);
      Check(colour == 9 || colour == 12);
      break;
    }
    case 1:  // the weather station's bytes on the device port
    case 2: {  // the DF unit's
      testsupport::MemoryPort port;  // the station's or unit's bytes
      pf.dos->AttachPort(2, &port);
      pf.dos->OpenCom(2, "COM2:2400,N,8,1");
      std::string own = e.StationLine[0];  // the own line, as the main loop hands it (WorkLine)
      const std::string before = own;
      for (size_t at = 0; at < text.size(); at += 200) {
        if ((opt >> 6) == 1 && e.WxStation < -3) port.answer = text.substr(at, 200);
        else port.incoming = text.substr(at, 200);
        if ((opt >> 6) == 1) qxto::PollWxStation(prog, own);
        else qxto::ReadDfUnit(prog, own, 600, 2);
        Check(own.size() == 80);
        Check(basic::Left(own, 11) == basic::Left(before, 11));
        if ((opt >> 6) == 2 && own != before) {
          const double b = basic::Val(basic::Mid(own, 46, 3));
          Check(b >= 1 && b <= 360);
        }
      }
      pf.dos->Close(2);
      pf.dos->AttachPort(2, nullptr);
      break;
    }
    default: {  // a typed bearing
      std::string bearing;
      e.MagVar = static_cast<basic::Single>(static_cast<int8_t>(opt));
      prog.map.plot.VehicleHeading = static_cast<basic::Single>(opt & 63) * 5;
      qxto::TrueBearing(prog, basic::UCase(basic::Left(text, 40)), e.StationLine[0], bearing);
      Check(bearing.size() == 3);
      const double b = basic::Val(bearing);
      Check(b >= 0 && b <= 360);
      break;
    }
  }
  return 0;
}
