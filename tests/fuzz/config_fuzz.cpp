// The configuration file comes from outside the program: any content must
// read without a crash, and what was read must save and read again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/config.h"
#include "engine/program.h"

namespace {

std::filesystem::path ScratchDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("qxto-config-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "QXTO");
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = ScratchDir();
  {
    std::ofstream f(dir / "CFIG860.QXT", std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = dir.string();
  s.programDir = (dir / "QXTO").string();
  s.runSeconds = 0;
  pc::Platform pf(s);
  qxto::Program prog(pf, size % 2 ? qxto::LargeEdition() : qxto::StandardEdition());
  qxto::AllocateTables(prog);
  qxto::SetupScreen(prog);
  std::string pageClass;
  qxto::SetRowGeometry(prog, pageClass);
  pf.trap.Install([&prog](int e) { return qxto::ErrorTrap(prog, e); });
  prog.eng.CfgFileName = "\\CFIG860.QXT";
  try {
    qxto::LoadConfig(prog);
    pf.trap.LastError = 0;
    pf.input.PushText("\r");  // the extension asked on saving: kept
    qxto::SaveConfig(prog);
    qxto::LoadConfig(prog);
  } catch (const pc::RestartMainLoop&) {
  } catch (const pc::EndProgram&) {
    // A damaged file stops the start, as it should.
  }
  pf.trap.Install(nullptr);
  return 0;
}
