#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "basic/basic.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace fs = std::filesystem;

namespace pc {

namespace {

constexpr char kCtrlZ = 0x1A;
// The longest line or item kept from a file; the rest of a longer one is
// read past (a map's longest LineFormat line holds 18000 points of 3).
constexpr size_t kMaxLineLength = 65536;
// Temporary files of SaveWhole start with this; listings never show them.
constexpr const char* kTempPrefix = ".qxto-save-";

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// DOS wildcard match of one name part (* and ?), case-insensitive.
bool MatchPart(std::string_view pat, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pat.size() &&
               (pat[p] == '?' || std::toupper(static_cast<unsigned char>(pat[p])) ==
                                     std::toupper(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && (pat[p] == '*' || pat[p] == '?')) ++p;
  return p == pat.size();
}

void SplitExt(std::string_view s, std::string_view& base, std::string_view& ext, bool& hasDot) {
  const auto dot = s.rfind('.');
  hasDot = dot != std::string_view::npos;
  base = hasDot ? s.substr(0, dot) : s;
  ext = hasDot ? s.substr(dot + 1) : std::string_view{};
}

// "*.*" matches every name, "*.BK" those with that extension, "BACKUP.*" any
// extension, "*" without a dot every name too (lenient where DOS differed).
bool MatchDos(std::string_view pattern, std::string_view name) {
  std::string_view pb, pe, nb, ne;
  bool pd, nd;
  SplitExt(pattern, pb, pe, pd);
  SplitExt(name, nb, ne, nd);
  if (!pd) return MatchPart(pattern, name);
  return MatchPart(pb, nb) && MatchPart(pe, ne);
}

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// The number of the errno of a failed file operation.
int ErrnoError(int e) {
  switch (e) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EACCES: case EISDIR: case EBUSY: case ETXTBSY: return err::kPathAccess;
    case EPERM: case EROFS: return err::kPermissionDenied;
    case ENOSPC: case EDQUOT: return err::kDiskFull;
    case EEXIST: case ENOTEMPTY: return err::kFileExists;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: return err::kBadFileName;
    case EMFILE: case ENFILE: return err::kOutOfMemory;  // too many files
    default: return err::kDeviceIo;
  }
}

std::string Upper(std::string_view s) { return basic::UCase(s); }

// The most of one line a COM file holds: the receive buffer's size.
constexpr size_t kComLineLimit = 8192;

}  // namespace

struct Dos::File {
  FileMode mode = FileMode::Input;
  fs::path path;
  // Input: read as a stream through a window of the file, so a file of
  // any size takes no more memory than the window and the line read.
  std::FILE* in = nullptr;
  std::string data;  // the window: bytes from data[pos] on are unread
  size_t pos = 0;
  bool readFailed = false;
  // Output and append.
  std::FILE* out = nullptr;
  bool failed = false;
  // A COM file: the port and what arrived after the last line's CR.
  SerialPort* port = nullptr;
  std::string pending;

  ~File() {
    if (out) std::fclose(out);
    if (in) std::fclose(in);
  }
  // At least `need` unread bytes in the window, unless the file ends first.
  bool Fill(size_t need) {
    while (data.size() - pos < need && in) {
      if (pos > 0) {
        data.erase(0, pos);
        pos = 0;
      }
      char buf[65536];
      const size_t n = std::fread(buf, 1, sizeof buf, in);
      data.append(buf, n);
      if (n < sizeof buf) {
        readFailed = std::ferror(in) != 0;
        std::fclose(in);
        in = nullptr;
      }
    }
    return data.size() - pos >= need;
  }
  // The next unread byte; -1 at the end of the file or at a Ctrl-Z, which
  // ends a DOS text file wherever it stands.
  int Peek() {
    if (!Fill(1)) return -1;
    const char c = data[pos];
    return c == kCtrlZ ? -1 : static_cast<unsigned char>(c);
  }
  bool AtEnd() { return Peek() == -1; }
};

Dos::Dos(ErrorTrap& trap, Clock& clock, fs::path root, fs::path programDir)
    : trap_(trap), clock_(clock), root_(std::move(root)), programDir_(std::move(programDir)) {
  if (root_.empty()) root_ = ".";
  if (programDir_.empty()) programDir_ = ".";
  std::error_code ec;
  const fs::path r = fs::weakly_canonical(fs::absolute(root_), ec);
  if (!ec) root_ = r;
  const fs::path p = fs::weakly_canonical(fs::absolute(programDir_), ec);
  if (!ec) programDir_ = p;
}

Dos::~Dos() { CloseAll(); }

// Maps a DOS name onto a host path. Returns 0 or 64 (bad file name).
// "\" names start at the drive root, others at the program directory; a
// drive letter means the one drive. ".." climbs, but never above the drive
// root (as at a DOS root), nor above the program directory when that lies
// outside the root.
int Dos::Resolve(std::string_view dosName, fs::path& out) const {
  std::string name = basic::Trim(dosName);
  if (name.empty()) return err::kBadFileName;
  for (unsigned char c : name)
    if (c < 32 || c == '"' || c == '<' || c == '>' || c == '|') return err::kBadFileName;
  std::string_view rest = name;
  bool fromRoot = false;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(rest[0]))) return err::kBadFileName;
    rest.remove_prefix(2);
  }
  if (rest.find(':') != std::string_view::npos) return err::kBadFileName;
  if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) fromRoot = true;

  // The floor ".." cannot climb past, and the starting point.
  fs::path floor = root_;
  fs::path at = root_;
  if (!fromRoot) {
    at = programDir_;
    const auto rel = programDir_.lexically_relative(root_);
    const bool inside = !rel.empty() && *rel.begin() != "..";
    if (!inside) floor = programDir_;
  }
  const size_t floorDepth = static_cast<size_t>(std::distance(floor.begin(), floor.end()));

  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = rest.find_first_of("\\/", i);
    if (j == std::string_view::npos) j = rest.size();
    std::string part(rest.substr(i, j - i));
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (static_cast<size_t>(std::distance(at.begin(), at.end())) > floorDepth) at = at.parent_path();
      continue;
    }
    // "NAME." is "NAME" to DOS.
    while (part.size() > 1 && part.back() == '.') part.pop_back();
    part = basic::RTrim(part);
    if (part.empty() || part == "." || part == "..") return err::kBadFileName;
    // Prefer an exact match, else the first case-insensitive one in order.
    std::string found;
    std::error_code ec;
    if (fs::exists(at / part, ec)) {
      found = part;
    } else if (fs::is_directory(at, ec)) {
      std::vector<std::string> hits;
      for (const auto& e : fs::directory_iterator(at, ec)) {
        const std::string n = e.path().filename().string();
        if (EqualNoCase(n, part)) hits.push_back(n);
      }
      if (!hits.empty()) found = *std::min_element(hits.begin(), hits.end());
    }
    at /= found.empty() ? part : found;
  }
  out = at;
  return 0;
}

fs::path Dos::HostPath(std::string_view dosName) const {
  fs::path p;
  if (Resolve(dosName, p) != 0) return {};
  return p;
}

void Dos::AttachPort(int com, SerialPort* port) {
  if (com >= 1 && com <= 4) ports_[static_cast<size_t>(com)] = port;
}

SerialPort* Dos::Port(int com) const {
  if (com < 1 || com > 4) return nullptr;
  return ports_[static_cast<size_t>(com)];
}

SerialPort* Dos::PortOf(int fileNumber) const {
  if (!IsOpen(fileNumber)) return nullptr;
  return files_[static_cast<size_t>(fileNumber)]->port;
}

bool Dos::IsOpen(int fileNumber) const {
  return fileNumber >= 1 && fileNumber < static_cast<int>(files_.size()) &&
         files_[static_cast<size_t>(fileNumber)] != nullptr;
}

// The open file of a number in the wanted mode (-1 any, 0 input, 1 output
// or append), or nullptr after telling the trap (52 or 54).
Dos::File* Dos::Get(int fileNumber, int wantMode) {
  for (;;) {
    int e = 0;
    File* f = nullptr;
    if (!IsOpen(fileNumber)) {
      e = err::kBadFileNumber;
    } else {
      f = files_[static_cast<size_t>(fileNumber)].get();
      if (wantMode == 0 && !f->port && f->mode != FileMode::Input) e = err::kBadFileMode;
      if (wantMode == 1 && !f->port && f->mode == FileMode::Input) e = err::kBadFileMode;
    }
    if (e == 0) return f;
    if (trap_.Raise(e) == Resume::Next) return nullptr;
  }
}

bool Dos::Open(int fileNumber, std::string_view dosName, FileMode mode) {
  return trap_.Run([&]() -> int {
    if (fileNumber < 1 || fileNumber >= static_cast<int>(files_.size())) return err::kBadFileNumber;
    if (IsOpen(fileNumber)) return err::kFileAlreadyOpen;
    fs::path p;
    if (const int e = Resolve(dosName, p)) return e;
    if (HasWildcard(dosName)) return err::kBadFileName;
    std::error_code ec;
    const fs::path parent = p.parent_path();
    if (!fs::is_directory(parent, ec)) return err::kPathNotFound;
    if (fs::is_directory(p, ec)) return err::kPathAccess;
    auto f = std::make_unique<File>();
    f->mode = mode;
    f->path = p;
    if (mode == FileMode::Input) {
      f->in = std::fopen(p.c_str(), "rb");
      if (!f->in) return ErrnoError(errno);
      // The first read tells a file that cannot be read at all.
      f->Fill(1);
      if (f->readFailed) return err::kDeviceIo;
    } else {
      f->out = std::fopen(p.c_str(), mode == FileMode::Output ? "wb" : "ab");
      if (!f->out) return ErrnoError(errno);
    }
    files_[static_cast<size_t>(fileNumber)] = std::move(f);
    return 0;
  });
}

bool Dos::OpenCom(int fileNumber, std::string_view comSpec) {
  bool absent = false;
  return trap_.Run([&]() -> int {
    if (fileNumber < 1 || fileNumber >= static_cast<int>(files_.size())) return err::kBadFileNumber;
    if (IsOpen(fileNumber)) return err::kFileAlreadyOpen;
    const std::string openText = Upper(basic::Trim(comSpec));
    if (openText.size() < 5 || openText.compare(0, 3, "COM") != 0 || openText[4] != ':') return err::kBadFileName;
    const int com = openText[3] - '0';
    if (com < 1 || com > 4) return err::kBadFileName;
    SerialPort* port = Port(com);
    if (!port) return err::kFileNotFound;
    // "baud,parity,data,stop" then options we have no use for (RS, CS, DS ...).
    SerialSettings s;
    std::vector<std::string> fields;
    std::string rest = openText.substr(5);
    size_t i = 0;
    while (i <= rest.size()) {
      size_t j = rest.find(',', i);
      if (j == std::string::npos) j = rest.size();
      fields.push_back(basic::Trim(rest.substr(i, j - i)));
      i = j + 1;
    }
    if (fields.size() > 0 && !fields[0].empty()) s.baud = static_cast<int>(basic::Val(fields[0]));
    if (fields.size() > 1 && !fields[1].empty()) s.parity = fields[1][0];
    if (fields.size() > 2 && !fields[2].empty()) s.dataBits = static_cast<int>(basic::Val(fields[2]));
    if (fields.size() > 3 && !fields[3].empty()) s.stopBits = static_cast<int>(basic::Val(fields[3]));
    if (s.baud < 50 || s.baud > 115200 || (s.parity != 'N' && s.parity != 'E' && s.parity != 'O' &&
                                          s.parity != 'M' && s.parity != 'S') ||
        s.dataBits < 5 || s.dataBits > 8 || s.stopBits < 1 || s.stopBits > 2)
      return err::kIllegalFunction;
    // The device was absent and the trap repeats the OPEN: the port keeps
    // trying by itself, so the file stands and reaches it once it is there.
    if (absent && port->IsOpen()) {
      absent = false;
    } else {
      // A port left trying after a failed open is opened again with these settings.
      if (port->IsOpen()) port->Close();
      if (const int e = port->Open(s)) {
        absent = e == err::kDeviceIo && port->IsOpen();
        return e;
      }
    }
    auto f = std::make_unique<File>();
    f->mode = FileMode::Append;
    f->port = port;
    files_[static_cast<size_t>(fileNumber)] = std::move(f);
    return 0;
  });
}

void Dos::Close(int fileNumber) {
  if (!IsOpen(fileNumber)) return;
  auto& f = files_[static_cast<size_t>(fileNumber)];
  if (f->port) f->port->Close();
  if (f->out) {
    const bool bad = std::fclose(f->out) != 0;
    f->out = nullptr;
    f->failed = f->failed || bad;
  }
  if (f->failed && !savingTemp_.empty() && f->path == savingTemp_) savingFailed_ = true;
  f.reset();
}

void Dos::CloseAll() {
  for (int i = 1; i < static_cast<int>(files_.size()); ++i) Close(i);
}

void Dos::Wait() {
  if (idle_) {
    idle_();
  } else {
    clock_.ReleaseSlice();
  }
}

bool Dos::LineInput(int fileNumber, std::string& line) {
  line.clear();
  File* f = Get(fileNumber, 0);
  if (!f) return false;
  if (f->port) return ComLineInput(fileNumber, line, 1e9);
  if (f->AtEnd()) {
    trap_.Raise(err::kInputPastEnd);
    return false;
  }
  // Up to CR, LF or a Ctrl-Z (which stays, ending the file); a line longer
  // than the program keeps is cut, and the rest of it read past.
  for (;;) {
    if (!f->Fill(1)) break;
    const char* b = f->data.data() + f->pos;
    const size_t n = f->data.size() - f->pos;
    size_t k = 0;
    while (k < n && b[k] != '\r' && b[k] != '\n' && b[k] != kCtrlZ) ++k;
    line.append(b, std::min(k, kMaxLineLength - std::min(kMaxLineLength, line.size())));
    f->pos += k;
    if (k < n) break;
  }
  if (f->Fill(1) && f->data[f->pos] == '\r') ++f->pos;
  if (f->Fill(1) && f->data[f->pos] == '\n') ++f->pos;
  if (f->readFailed) {
    f->readFailed = false;
    trap_.Raise(err::kDeviceIo);
  }
  return true;
}

std::function<bool(std::string&)> Dos::LineReader(int fileNumber) {
  return [this, fileNumber](std::string& line) { return !Eof(fileNumber) && LineInput(fileNumber, line); };
}

std::vector<std::string> Dos::LineInputAll(int fileNumber, size_t maxLines) {
  std::vector<std::string> lines;
  std::string line;
  const auto next = LineReader(fileNumber);
  while (lines.size() < maxLines && next(line)) lines.push_back(line);
  return lines;
}

bool Dos::ComLineInput(int fileNumber, std::string& line, double timeoutSeconds) {
  line.clear();
  File* f = Get(fileNumber, 0);
  if (!f) return false;
  if (!f->port) return LineInput(fileNumber, line);
  const double start = clock_.Timer();
  bool overlong = false;
  for (;;) {
    if (f->port->TakeOverflow()) trap_.Raise(err::kCommBufferOverflow);
    // A line longer than the receive buffer overflows it; what follows
    // stays with the port for the next read.
    if (f->pending.find('\r') == std::string::npos) {
      if (f->pending.size() < kComLineLimit) {
        const int n = f->port->Waiting();
        if (n > 0)
          f->pending += f->port->Read(std::min(n, static_cast<int>(kComLineLimit - f->pending.size())));
      } else if (!overlong) {
        overlong = true;
        trap_.Raise(err::kCommBufferOverflow);
      }
    }
    const auto cr = f->pending.find('\r');
    if (cr != std::string::npos) {
      line = f->pending.substr(0, cr);
      f->pending.erase(0, cr + 1);
      return true;
    }
    if (TimerAge(clock_.Timer(), start) >= timeoutSeconds) {
      line = std::move(f->pending);
      f->pending.clear();
      return false;
    }
    Wait();
    // The wait may have closed the file (an error trap).
    f = IsOpen(fileNumber) ? files_[static_cast<size_t>(fileNumber)].get() : nullptr;
    if (!f || !f->port) return false;
  }
}

int Dos::ComWaiting(int fileNumber) {
  SerialPort* p = PortOf(fileNumber);
  if (!p) return 0;
  return static_cast<int>(files_[static_cast<size_t>(fileNumber)]->pending.size()) + p->Waiting();
}

std::string Dos::ComRead(int fileNumber, int n) {
  SerialPort* p = PortOf(fileNumber);
  if (!p || n <= 0) return {};
  auto& pending = files_[static_cast<size_t>(fileNumber)]->pending;
  std::string r = pending.substr(0, static_cast<size_t>(n));
  pending.erase(0, r.size());
  if (static_cast<int>(r.size()) < n) r += p->Read(n - static_cast<int>(r.size()));
  return r;
}

// One INPUT # item: leading blanks and line ends skipped; a quoted text up
// to its closing quote, or a bare item up to a comma or line end (a number
// also up to a blank). The delimiter after the item is taken.
bool Dos::ReadNext(File& f, std::string& item, bool number) {
  item.clear();
  // -1 at the end of the data (or at Ctrl-Z); a zero byte is just a character.
  auto at = [&f] { return f.Peek(); };
  auto take = [&f, &item] {
    if (item.size() < kMaxLineLength) item += f.data[f.pos];
    ++f.pos;
  };
  while (at() == ' ' || at() == '\t' || at() == '\r' || at() == '\n') ++f.pos;
  if (f.AtEnd()) {
    trap_.Raise(err::kInputPastEnd);
    return false;
  }
  const bool quoted = at() == '"';
  if (quoted) {
    ++f.pos;
    while (at() != -1 && at() != '"' && at() != '\r' && at() != '\n') take();
    if (at() == '"') ++f.pos;
  } else {
    while (at() != -1 && at() != ',' && at() != '\r' && at() != '\n' && !(number && (at() == ' ' || at() == '\t')))
      take();
    if (!number) item = basic::RTrim(item);
  }
  // Up to and including the delimiter.
  while (at() == ' ' || at() == '\t') ++f.pos;
  if (at() == ',') {
    ++f.pos;
  } else if (at() == '\r' || at() == '\n') {
    if (at() == '\r') ++f.pos;
    if (at() == '\n') ++f.pos;
  } else if (quoted && at() != -1) {
    // Text after a closing quote belongs to nothing: skip to the delimiter.
    while (at() != -1 && at() != ',' && at() != '\r' && at() != '\n') ++f.pos;
    if (at() == ',') ++f.pos;
  }
  return true;
}

bool Dos::InputItem(int fileNumber, std::string& item) {
  item.clear();
  File* f = Get(fileNumber, 0);
  if (!f) return false;
  if (f->port) {
    // A device's listed items arrive as one line each.
    return ComLineInput(fileNumber, item, 1e9);
  }
  return ReadNext(*f, item, false);
}

bool Dos::InputNumber(int fileNumber, double& value) {
  value = 0;
  File* f = Get(fileNumber, 0);
  if (!f) return false;
  std::string item;
  if (f->port) {
    if (!ComLineInput(fileNumber, item, 1e9)) return false;
  } else if (!ReadNext(*f, item, true)) {
    return false;
  }
  value = basic::Val(item);
  return true;
}

bool Dos::InputNumber(int fileNumber, float& value) {
  double v = 0;
  const bool ok = InputNumber(fileNumber, v);
  value = static_cast<float>(v);
  return ok;
}

bool Dos::Eof(int fileNumber) {
  File* f = Get(fileNumber, -1);
  if (!f) return true;
  if (f->port) return f->pending.empty() && f->port->Waiting() == 0;
  if (f->mode != FileMode::Input) return true;
  return f->AtEnd();
}

bool Dos::Write(int fileNumber, std::string_view text) {
  File* f = Get(fileNumber, 1);
  if (!f) return false;
  if (f->port) return trap_.Run([&] { return f->port->Write(text); });
  return trap_.Run([&]() -> int {
    if (!f->out) return err::kBadFileNumber;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), f->out) != text.size()) {
      const int e = errno ? ErrnoError(errno) : err::kDiskFull;
      std::clearerr(f->out);
      f->failed = true;
      return e;
    }
    return 0;
  });
}

bool Dos::Print(int fileNumber, std::string_view text) { return Write(fileNumber, text); }

bool Dos::PrintLine(int fileNumber, std::string_view text) {
  std::string s(text);
  s += "\r\n";
  return Write(fileNumber, s);
}

bool Dos::WriteItems(int fileNumber, const std::vector<std::string>& items) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += ',';
    s += items[i];
  }
  s += "\r\n";
  return Write(fileNumber, s);
}

std::string Dos::WriteText(std::string_view text) {
  // A quote cannot stand inside a quoted item; WRITE gives it as is, which
  // would split the item on reading, so it becomes an apostrophe.
  std::string s = "\"";
  for (char c : text) s += c == '"' ? '\'' : c;
  s += '"';
  return s;
}

bool Dos::Kill(std::string_view dosName) {
  return trap_.Run([&]() -> int {
    fs::path p;
    if (const int e = Resolve(dosName, p)) return e;
    std::error_code ec;
    const std::string leaf = p.filename().string();
    if (HasWildcard(leaf)) {
      if (!fs::is_directory(p.parent_path(), ec)) return err::kPathNotFound;
      int killed = 0;
      std::vector<fs::path> victims;
      for (const auto& e : fs::directory_iterator(p.parent_path(), ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind('.', 0) == 0) continue;
        if (e.is_regular_file(ec) && MatchDos(leaf, n)) victims.push_back(e.path());
      }
      for (const auto& v : victims) {
        if (!fs::remove(v, ec)) return ErrnoError(ec.value());
        ++killed;
      }
      return killed ? 0 : err::kFileNotFound;
    }
    if (!fs::is_directory(p.parent_path(), ec)) return err::kPathNotFound;
    if (!fs::exists(p, ec)) return err::kFileNotFound;
    if (fs::is_directory(p, ec)) return err::kPathAccess;
    for (const auto& f : files_)
      if (f && !f->port && f->path == p) return err::kFileAlreadyOpen;
    if (::unlink(p.c_str()) != 0) return ErrnoError(errno);
    return 0;
  });
}

bool Dos::Name(std::string_view from, std::string_view to) {
  return trap_.Run([&]() -> int {
    fs::path a, b;
    if (const int e = Resolve(from, a)) return e;
    if (const int e = Resolve(to, b)) return e;
    if (HasWildcard(from) || HasWildcard(to)) return err::kBadFileName;
    std::error_code ec;
    if (!fs::is_directory(a.parent_path(), ec) || !fs::is_directory(b.parent_path(), ec))
      return err::kPathNotFound;
    if (!fs::exists(a, ec)) return err::kFileNotFound;
    // Renaming a file to another case of its own name is allowed.
    if (fs::exists(b, ec) && !fs::equivalent(a, b, ec)) return err::kFileExists;
    if (std::rename(a.c_str(), b.c_str()) != 0) return ErrnoError(errno);
    return 0;
  });
}

bool Dos::MkDir(std::string_view dosName) {
  return trap_.Run([&]() -> int {
    fs::path p;
    if (const int e = Resolve(dosName, p)) return e;
    if (HasWildcard(dosName)) return err::kBadFileName;
    std::error_code ec;
    if (!fs::is_directory(p.parent_path(), ec)) return err::kPathNotFound;
    if (fs::exists(p, ec)) return err::kPathAccess;
    if (::mkdir(p.c_str(), 0777) != 0) return ErrnoError(errno);
    return 0;
  });
}

bool Dos::Exists(std::string_view dosName) const {
  fs::path p;
  if (Resolve(dosName, p) != 0) return false;
  std::error_code ec;
  return fs::exists(p, ec);
}

bool Dos::ListingOf(std::string_view pattern, fs::path& dir, std::string& leaf) const {
  fs::path p;
  if (Resolve(pattern, p) != 0) return false;
  leaf = p.filename().string();
  dir = p.parent_path();
  std::error_code ec;
  // A directory name alone lists the directory.
  if (!HasWildcard(leaf) && fs::is_directory(p, ec)) {
    dir = p;
    leaf = "*.*";
  }
  return true;
}

std::vector<std::string> Dos::Files(std::string_view pattern) const {
  std::vector<std::string> names;
  fs::path dir;
  std::string leaf;
  if (!ListingOf(pattern, dir, leaf)) return names;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return names;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (n.empty() || n[0] == '.') continue;
    if (!e.is_regular_file(ec)) continue;
    if (MatchDos(leaf, n)) names.push_back(Upper(n));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Dos::FilesText(std::string_view pattern) const {
  std::vector<std::string> rows;
  fs::path dir;
  std::string leaf;
  if (!ListingOf(pattern, dir, leaf)) return rows;
  std::error_code ec;
  // The directory as DOS names it.
  std::string dosDir = "C:\\";
  const auto rel = dir.lexically_relative(root_);
  if (!rel.empty() && *rel.begin() != ".." && rel != ".") {
    std::string r = rel.generic_string();
    std::replace(r.begin(), r.end(), '/', '\\');
    dosDir += Upper(r);
  }
  rows.push_back(dosDir);
  std::vector<std::string> cells;
  if (fs::is_directory(dir, ec)) {
    std::vector<std::pair<std::string, bool>> entries;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      const std::string n = e.path().filename().string();
      if (n.empty() || n[0] == '.') continue;
      if (MatchDos(leaf, n)) entries.emplace_back(Upper(n), e.is_directory(ec));
    }
    std::sort(entries.begin(), entries.end());
    for (const auto& [n, isDir] : entries) {
      std::string_view b, x;
      bool dot;
      SplitExt(n, b, x, dot);
      std::string cell = basic::Fixed(b, std::max<int>(8, static_cast<int>(b.size()))) + (dot ? "." : " ") +
                         basic::Fixed(x, 3);
      if (isDir) cell += "<DIR>";
      cells.push_back(basic::Fixed(cell, std::max<int>(18, static_cast<int>(cell.size()) + 1)));
    }
  }
  std::string row;
  for (const auto& c : cells) {
    if (row.size() + c.size() > 80) {
      rows.push_back(basic::RTrim(row));
      row.clear();
    }
    row += c;
  }
  if (!row.empty()) rows.push_back(basic::RTrim(row));
  struct statvfs vfs{};
  unsigned long long freeBytes = 0;
  if (::statvfs(dir.c_str(), &vfs) == 0) freeBytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
  rows.push_back(" " + std::to_string(freeBytes) + " Bytes free");
  return rows;
}

std::string Dos::Date() const { return DateText(clock_.Now()); }
std::string Dos::Time() const { return TimeText(clock_.Now()); }

int Dos::RemoveSaveLeftovers() {
  std::vector<fs::path> dirs{root_, programDir_};
  std::error_code ec;
  for (fs::directory_iterator it(programDir_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) dirs.push_back(it->path());
  int removed = 0;
  const std::string prefix = kTempPrefix;
  for (const auto& dir : dirs) {
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().filename().string().rfind(prefix, 0) != 0) continue;
      std::error_code rm;
      if (fs::remove(it->path(), rm)) ++removed;
    }
    ec.clear();
  }
  return removed;
}

bool Dos::SaveWhole(int fileNumber, std::string_view dosName, const std::function<void()>& fill) {
  fs::path target;
  if (!trap_.Run([&]() -> int {
        if (fileNumber < 1 || fileNumber >= static_cast<int>(files_.size())) return err::kBadFileNumber;
        if (IsOpen(fileNumber)) return err::kFileAlreadyOpen;
        if (const int e = Resolve(dosName, target)) return e;
        if (HasWildcard(dosName)) return err::kBadFileName;
        std::error_code ec;
        if (!fs::is_directory(target.parent_path(), ec)) return err::kPathNotFound;
        if (fs::is_directory(target, ec)) return err::kPathAccess;
        return 0;
      }))
    return false;
  const fs::path temp = target.parent_path() / (kTempPrefix + target.filename().string());
  // The temporary is opened here, not through Open: its name is no DOS name.
  if (!trap_.Run([&]() -> int {
        auto f = std::make_unique<File>();
        f->mode = FileMode::Output;
        f->path = temp;
        f->out = std::fopen(temp.c_str(), "wb");
        if (!f->out) return ErrnoError(errno);
        // The new copy keeps the old one's permissions.
        struct stat old{};
        if (::stat(target.c_str(), &old) == 0) ::fchmod(fileno(f->out), old.st_mode & 07777);
        files_[static_cast<size_t>(fileNumber)] = std::move(f);
        return 0;
      }))
    return false;
  savingTemp_ = temp;
  savingFailed_ = false;
  auto discard = [&] {
    if (IsOpen(fileNumber) && files_[static_cast<size_t>(fileNumber)]->path == temp) {
      auto& f = files_[static_cast<size_t>(fileNumber)];
      std::fclose(f->out);
      f->out = nullptr;
      f.reset();
    }
    savingTemp_.clear();
    std::error_code ec;
    fs::remove(temp, ec);
  };
  try {
    fill();
  } catch (...) {
    discard();
    throw;
  }
  // fill may have closed the number itself; Close and Write noted failures.
  bool ok = !savingFailed_;
  if (IsOpen(fileNumber) && files_[static_cast<size_t>(fileNumber)]->path == temp) {
    auto& f = files_[static_cast<size_t>(fileNumber)];
    ok = ok && !f->failed;
    if (std::fflush(f->out) != 0) ok = false;
    if (ok && ::fsync(fileno(f->out)) != 0) ok = false;
    if (std::fclose(f->out) != 0) ok = false;
    f->out = nullptr;
    f.reset();
  }
  savingTemp_.clear();
  std::error_code ec;
  if (!fs::exists(temp, ec)) ok = false;
  if (!ok) {
    discard();
    trap_.Raise(err::kDiskFull);
    return false;
  }
  const bool renamed = trap_.Run([&]() -> int {
    if (std::rename(temp.c_str(), target.c_str()) != 0) return ErrnoError(errno);
    // Make the rename itself durable.
    const int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
    return 0;
  });
  if (!renamed) discard();
  return renamed;
}

}  // namespace pc
