// DOS files as the program names them: backslashes, drive letters, ".." and
// any case, mapped case-insensitively onto real files below a drive root and
// a program directory. The BASIC file-number table (#1-#5) with OPEN, LINE
// INPUT, INPUT #, PRINT #, WRITE #, EOF and CLOSE; KILL, NAME, MKDIR,
// directory listings and the command shell. Failures go to the error trap.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace pc {

class Clock;
class SerialPort;

enum class FileMode { Input, Output, Append };

class Dos {
 public:
  // root: the drive root ("\" names); programDir: the current directory.
  Dos(ErrorTrap& trap, Clock& clock, std::filesystem::path root, std::filesystem::path programDir);
  ~Dos();

  // The host path of a DOS name: "\CFIG860.QXT" lies in the root, other
  // names in the program directory; each part is matched case-insensitively
  // against what exists, and new parts keep the case given.
  std::filesystem::path HostPath(std::string_view dosName) const;
  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& ProgramDir() const { return programDir_; }

  // OPEN name FOR mode AS #n. False (with the trap told: 53, 64, 76, 55 ...)
  // when it failed and the trap resumed next.
  bool Open(int fileNumber, std::string_view dosName, FileMode mode);
  // OPEN "COMn:baud,parity,data,stop..." AS #n: the port mapped to COMn.
  bool OpenCom(int fileNumber, std::string_view comSpec);
  // The serial port behind COM1-COM4 (index 1-4), for LOC, INPUT$ and modem lines.
  void AttachPort(int com, SerialPort* port);
  SerialPort* Port(int com) const;
  // The port open on a file number, or nullptr.
  SerialPort* PortOf(int fileNumber) const;
  bool IsOpen(int fileNumber) const;
  void Close(int fileNumber);
  void CloseAll();

  // LINE INPUT #n: up to CR LF (or LF); false at end of file (error 62).
  bool LineInput(int fileNumber, std::string& line);
  // Every line left in an open file, read to its end, or the first
  // maxLines of them: the one reader of a file's lines. Files are read as
  // streams, so LineReader hands them on one at a time instead (false at
  // the end) for readers that keep only what they can hold.
  std::vector<std::string> LineInputAll(int fileNumber, size_t maxLines = SIZE_MAX);
  std::function<bool(std::string&)> LineReader(int fileNumber);
  // A serial line: up to CR, waiting at most timeoutSeconds for it. True with
  // the text before the CR; false on time-out with `line` holding what came
  // (the partial text is handed over, not kept). Text after the CR stays
  // buffered for the next call and counts in ComWaiting.
  bool ComLineInput(int fileNumber, std::string& line, double timeoutSeconds);
  // LOC and INPUT$ of a COM file number, including text ComLineInput holds.
  int ComWaiting(int fileNumber);
  std::string ComRead(int fileNumber, int n);
  // INPUT #n of one item: a quoted text, or a bare text up to a comma or
  // line end (trailing blanks dropped); leading blanks and line ends are
  // skipped. The delimiter is taken. False at end of file (error 62).
  bool InputItem(int fileNumber, std::string& item);
  // INPUT #n of a number: up to a blank, comma or line end; VAL of it.
  bool InputNumber(int fileNumber, double& value);
  bool InputNumber(int fileNumber, float& value);
  bool Eof(int fileNumber);
  // PRINT #n, text (no line end: callers add "\r\n" where BASIC would).
  bool Print(int fileNumber, std::string_view text);
  bool PrintLine(int fileNumber, std::string_view text);
  // WRITE #n, items: texts quoted, numbers in their WRITE form, comma
  // separated, line end added. Build items with WriteText / WriteNumber.
  bool WriteItems(int fileNumber, const std::vector<std::string>& items);
  static std::string WriteText(std::string_view text);

  bool Kill(std::string_view dosName);
  bool Name(std::string_view from, std::string_view to);
  bool MkDir(std::string_view dosName);
  bool Exists(std::string_view dosName) const;
  // FILES pattern: the matching file names in upper case, sorted ("BAKS\*.*");
  // DOS wildcards * and ? in the last part.
  std::vector<std::string> Files(std::string_view pattern) const;
  // The FILES command's listing: the directory, the names in 8.3 columns
  // (directories marked "<DIR>"), and the free bytes; rows of at most 80.
  std::vector<std::string> FilesText(std::string_view pattern) const;
  // SHELL: the user's shell ($SHELL) in the terminal that started the
  // program, or one command, run in the program directory. Returns its exit
  // status, -1 when no shell may run: shells switched off (headless runs),
  // or for the interactive shell no terminal whose foreground the program
  // holds. The terminal's settings and the open serial ports' line
  // settings and modem lines are set back as they were on return.
  int Shell(std::string_view command = {});
  void SetShellAllowed(bool allowed) { shellAllowed_ = allowed; }
  // FRE("") and FRE(-1): bytes free in the program's own heap, and the
  // memory the machine has free.
  struct FreeMemory {
    double heap = 0, system = 0;
  };
  FreeMemory Fre() const;
  // What a wait inside the DOS layer (ComLineInput) does each turn; the
  // platform points it at its Idle. Default: release the time slice.
  void SetIdle(std::function<void()> idle) { idle_ = std::move(idle); }
  // DATE$ and TIME$ of the platform clock.
  std::string Date() const;
  std::string Time() const;

  // Writes a whole file through a temporary and a rename, so a crash or a
  // full disk leaves the old copy whole. `fill` writes the content through
  // file number `fileNumber` opened for output; true when every write and
  // the rename succeeded.
  bool SaveWhole(int fileNumber, std::string_view dosName, const std::function<void()>& fill);
  // Removes the temporaries a save left when it was cut short (the program
  // killed, the power lost) from the drive root, the program directory and
  // its folders; called once at start. Returns how many it removed.
  int RemoveSaveLeftovers();

 private:
  // The folder and the name pattern a FILES pattern lists.
  bool ListingOf(std::string_view pattern, std::filesystem::path& dir, std::string& leaf) const;
  struct File;
  ErrorTrap& trap_;
  Clock& clock_;
  std::filesystem::path root_, programDir_;
  File* Get(int fileNumber, int wantMode);
  int Resolve(std::string_view dosName, std::filesystem::path& out) const;
  bool ReadNext(File& f, std::string& item, bool number);
  bool Write(int fileNumber, std::string_view text);
  void Wait();

  std::array<std::unique_ptr<File>, 10> files_;
  std::array<SerialPort*, 5> ports_{};
  bool shellAllowed_ = true;
  std::filesystem::path savingTemp_;  // the temporary SaveWhole is filling
  bool savingFailed_ = false;
  std::function<void()> idle_;
};

}  // namespace pc
