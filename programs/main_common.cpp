/*
 * Carries a program from its arguments to its exit code. RunWithPlatform reads the settings,
 * answers a help request or a bad option itself, and hands the rest to RunWithSettings. That
 * checks the directories, builds the platform, calls the program's function and turns what it
 * throws into a code. The dumps come last, while the platform still holds the screen.
 */
#include "programs/main_common.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "platform/presenter.h"

namespace programs {

bool WriteTextDump(const pc::Screen& screen, const std::string& path) {
  std::string text;
  for (int row = 1; row <= screen.TextRows(); ++row) {
    std::string r = screen.TextRow(row);
    r.resize(80, ' ');
    text += r;
    text += '\n';
  }
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0;
  }
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closed before the test, because the last buffered bytes may fail only when they are flushed
  // here.
  out.close();
  return !out.fail();
}

int RunWithSettings(const pc::PlatformSettings& settings, const std::string& commandLine,
                    const std::function<int(pc::Platform&, const std::string&)>& run) {
  // A directory that is not there is a mistyped option, not an empty station.
  for (const auto& [option, dir] : {std::pair{"--dir", &settings.programDir}, std::pair{"--root", &settings.driveRoot}}) {
    // With an error code the check returns false on failure instead of throwing, as no try block
    // encloses it here.
    std::error_code ec;
    if (!std::filesystem::is_directory(*dir, ec)) {
      std::fprintf(stderr, "%s: %s=%s: no such directory\n", settings.title.c_str(), option, dir->c_str());
      return 2;
    }
  }
  // Declared outside the try block so that it outlives the run and the dumps can read its screen.
  std::unique_ptr<pc::Platform> platform;
  try {
    platform = std::make_unique<pc::Platform>(settings);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  // A save that was cut short the last time left its temporary behind.
  platform->dos->RemoveSaveLeftovers();
  int code = 0;
  try {
    code = run(*platform, commandLine);
  } catch (const pc::EndProgram& end) {
    // A program may also end by throwing; the code it carries then counts like a returned one.
    code = end.exitCode;
  } catch (const pc::RestartMainLoop&) {
    std::fprintf(stderr, "an error was raised outside the main loop (last error %d)\n", platform->trap.LastError);
    code = 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    code = 1;
  }
  // The dumps are written however the run ended: they show where it stood.
  bool dumped = true;
  if (!settings.dumpText.empty() && !WriteTextDump(platform->screen, settings.dumpText)) {
    std::fprintf(stderr, "cannot write the text dump %s\n", settings.dumpText.c_str());
    dumped = false;
  }
  if (!settings.dumpPng.empty() && !pc::SavePng(platform->screen, settings.dumpPng)) {
    std::fprintf(stderr, "cannot write the picture %s\n", settings.dumpPng.c_str());
    dumped = false;
  }
  // The program's own failure comes first: 0 with a failed dump gives 3, but 1 stays 1.
  return code == 0 && !dumped ? 3 : code;
}

int RunWithPlatform(int argc, char** argv,
                    const std::function<int(pc::Platform&, const std::string&)>& run) {
  std::string name = argc > 0 && argv[0] ? argv[0] : "qxto";
  if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  std::string commandLine;
  pc::PlatformSettings settings;
  try {
    settings = pc::ReadPlatformSettings(argc, argv, commandLine);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
    return 2;
  }
  if (settings.showHelp) {
    std::printf("Usage: %s [platform options] [the program's own command line]\n%s", name.c_str(),
                pc::PlatformOptionsHelp().c_str());
    return 0;
  }
  // A title other than QXTO is kept. Otherwise the file name decides, and a name not listed
  // becomes the title itself.
  if (settings.title == "QXTO") {
    settings.title = name == "qxtodos" ? "QXTOdos" : name == "qxtomax" ? "QXTOmax" : name == "gridly" ? "GRIDLY" : name;
  }
  return RunWithSettings(settings, commandLine, run);
}

}  // namespace programs
