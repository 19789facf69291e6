// dxcalls build SOURCE TABLE   writes the table built from the source list
// dxcalls check TABLE          says what is wrong with a table
// Both end with status 1 and one message a line on an error.
#include <fstream>
#include <iostream>
#include <sstream>

#include "dxcalls.h"

namespace {

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

int Report(const std::vector<std::string>& errors) {
  for (const auto& e : errors) std::cerr << "dxcalls: " << e << "\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  std::string text;
  if (mode == "build" && argc == 4) {
    if (!ReadFile(argv[2], text)) return Report({std::string("cannot read ") + argv[2]});
    std::vector<std::string> errors;
    const std::string table = dxcalls::BuildTable(dxcalls::ReadSource(text, errors), errors);
    if (!errors.empty()) return Report(errors);
    std::ofstream out(argv[3], std::ios::binary);
    out << table;
    return out.good() ? Report(dxcalls::CheckTable(table)) : Report({std::string("cannot write ") + argv[3]});
  }
  if (mode == "check" && argc == 3) {
    if (!ReadFile(argv[2], text)) return Report({std::string("cannot read ") + argv[2]});
    return Report(dxcalls::CheckTable(text));
  }
  std::cerr << "usage: dxcalls build SOURCE TABLE | dxcalls check TABLE\n";
  return 2;
}
