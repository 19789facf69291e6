/*
 * Settles where a printed list goes: a typed name becomes the printer's name, a completed file
 * name, or a refusal with its reason. The typed text is trimmed and upper-cased first, so the
 * later comparisons need only capitals. Character and path checks run on that text; the device and
 * own-file checks run after completion, on the last part of the path. A refusal leaves fileName as
 * the caller had it.
 */
#include "console/outputname.h"

#include <array>

#include "basic/basic.h"
#include "mapdisplay/filename.h"

namespace qxto {

using basic::UCase;

namespace {

// DOS device names, which take any extension.
bool IsDeviceName(const std::string& base) {
  static constexpr std::array<const char*, 5> kFixed = {"CON", "AUX", "PRN", "NUL", "CLOCK$"};
  for (const char* d : kFixed)
    if (base == d) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

// The program's own files by their extension or name.
bool IsOwnFile(const std::string& leaf) {
  const size_t dot = leaf.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : leaf.substr(dot + 1);
  static constexpr std::array<const char*, 9> kOwn = {"BK", "MAP", "HST", "LOG", "TNC", "SYS", "DAT", "TBL", "POS"};
  for (const char* x : kOwn)
    if (ext == x) return true;
  // A prefix match whatever the extension: MAPLIST2.TXT is refused too.
  return leaf.rfind("CFIG860", 0) == 0 || leaf.rfind("MAPLIST", 0) == 0;
}

}  // namespace

bool IsPrinterName(const std::string& name) {
  const std::string n = UCase(basic::Trim(name));
  return n == "LPT1" || n == "LPT1:" || n == "PRN" || n == "PRN:";
}

bool ResolveOutputName(const std::string& typed, std::string& fileName, std::string& why) {
  const std::string name = UCase(basic::Trim(typed));
  why.clear();
  // Must come before the character check, which would refuse the colon in "LPT1:".
  if (IsPrinterName(name)) {
    fileName = kPrinterName;
    return true;
  }
  if (name.empty()) {
    why = "no file name";
    return false;
  }
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 32 || c == ':' || c == '/' || c == '*' || c == '?') {
      why = "not a plain file name";
      return false;
    }
  }
  if (name[0] == '\\' || name.find("..") != std::string::npos) {
    why = "outside the QXTO directory";
    return false;
  }
  const std::string completed = CompletedName(name, "LOGS", "TXT");
  const size_t slash = completed.rfind('\\');
  const std::string leaf = slash == std::string::npos ? completed : completed.substr(slash + 1);
  // Cut at the first dot, because a device keeps its meaning under any extension: NUL.A.TXT gives
  // NUL and is refused.
  const std::string base = leaf.substr(0, leaf.find('.'));
  if (IsDeviceName(base)) {
    why = "a device";
    return false;
  }
  if (IsOwnFile(leaf)) {
    why = "a QXTO file";
    return false;
  }
  fileName = completed;
  return true;
}

}  // namespace qxto
