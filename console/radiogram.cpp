#include "console/radiogram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/messages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"

namespace qxto {

using basic::Fixed;
using basic::Instr;
using basic::Left;
using basic::Mid;
using basic::Right;
using basic::RTrim;
using basic::Single;

namespace {

constexpr int kTextLines = 7;
constexpr int kAddressLines = 4;
constexpr int kPrefixLength = 13;  // "To " + addressee (9) + ":"
// The preamble's field names after its tag, and the columns of its values.
const std::string kPreambleNames = "N#\\Number\\Precedence\\Hndlng\\Origin-Stn\\Check\\Place-of-Origin\\Time\\Date\\";
constexpr std::array<int, 8> kPreambleColumns = {2, 9, 20, 27, 38, 44, 66, 72};
constexpr int kCheckField = 5;
// The receipt's first four fields.
constexpr std::array<int, 4> kReceiptColumns = {10, 27, 50, 65};

int Px(Single v) { return static_cast<int>(std::lround(v)); }

void PrintAt(Program& prog, int row, int column, const std::string& text) {
  auto& s = prog.pf.screen;
  s.Locate(row, column);
  s.Print(Left(text, 81 - column));
}

// "To " + addressee, or the two letters behind a "/" third from the end of
// the answer and a blank; the addressee is what stands before that "/".
std::string AddresseePrefix(const std::string& to) {
  const int n = static_cast<int>(to.size());
  if (n >= 3 && to[static_cast<size_t>(n - 3)] == '/') return Right(to, 2) + " " + Fixed(Left(to, n - 3), 9) + ":";
  return "To " + Fixed(to, 9) + ":";
}

std::string AskField(Program& prog, const std::string& question, const std::string& defaultText = "") {
  std::string prompt = question;
  return AskText(prog, defaultText, prompt, false);
}

// Words of a text line: one for the line, one more for each blank that a
// non-blank follows.
int WordCount(const std::string& line) {
  int words = 1;
  for (size_t i = 1; i < line.size(); ++i)
    if (line[i - 1] == ' ' && line[i] != ' ') ++words;
  return words;
}

// The radiogram's lines in the outgoing queue while it is composed. Lines
// are queued one by one; if one cannot be queued, or the composing ends by
// an error, every line queued for this radiogram is removed again.
class QueuedRadiogram {
 public:
  QueuedRadiogram(Program& prog, std::string prefix)
      : prog_(prog), prefix_(std::move(prefix)), first_(static_cast<int>(prog.eng.OutgoingCount) + 1) {}
  QueuedRadiogram(const QueuedRadiogram&) = delete;
  QueuedRadiogram& operator=(const QueuedRadiogram&) = delete;
  ~QueuedRadiogram() {
    if (!kept_) Remove();
  }

  const std::string& Prefix() const { return prefix_; }
  // Queues prefix + tagged text as the next line (or over the last line
  // queued, `replaceLast`); its index, or 0 when the queue took nothing.
  int Queue(const std::string& tagged, bool replaceLast = false) {
    Engine& e = prog_.eng;
    if (!replaceLast) e.OutgoingCount += 1;
    const int at = static_cast<int>(e.OutgoingCount);
    const std::string line = prefix_ + tagged;
    // The prefix is the template too: for a bulletin it steps to the next id.
    QueueOutgoing(prog_, prefix_, line, "", 1);
    if (at < first_ || at >= static_cast<int>(e.OutgoingQueue.size()) ||
        e.OutgoingQueue[static_cast<size_t>(at)].compare(0, line.size(), line) != 0) {
      return 0;
    }
    return at;
  }
  // A line queued for another addressee (the receipt to LOG).
  int QueueAs(const std::string& line) {
    const std::string kept = prefix_;
    prefix_.clear();
    const int at = Queue(line);
    prefix_ = kept;
    return at;
  }
  void Keep() { kept_ = true; }

 private:
  void Remove() {
    Engine& e = prog_.eng;
    const int last = std::min(static_cast<int>(e.OutgoingCount), static_cast<int>(e.OutgoingQueue.size()) - 1);
    for (int i = first_; i <= last; ++i) e.OutgoingQueue[static_cast<size_t>(i)].clear();
    e.OutgoingCount = static_cast<Single>(std::max(first_ - 1, 0));
  }

  Program& prog_;
  std::string prefix_;
  int first_;
  bool kept_ = false;
};

// The fields after the tag of a tagged text, one at each column of a row,
// each kept to its column of the form.
template <size_t N>
void PrintFieldsInColumns(Program& prog, const std::string& text, int row, const std::array<int, N>& columns) {
  int position = 3, length = 0;
  for (size_t i = 0; i < N; ++i) {
    const std::string field = NextField(text, position, length);
    if (position > static_cast<int>(text.size())) break;
    const int next = i + 1 < N ? columns[i + 1] : 81;
    PrintAt(prog, row, columns[i], Left(field, next - columns[i] - 1));
  }
}

void FullNotice(Program& prog) {
  AlertTone(prog, 1);
  ShowFieldBottom(prog, " *** SEND/RCV buffer full!   ", 12);
}

// Step 3: the preamble, asked field by field; returns the column of its
// Check field in the queued line through `checkColumn`.
std::string AskPreamble(Program& prog, const std::string& prefix, int& checkColumn) {
  std::string line = prefix + "N#\\";
  int position = 3, length = 0;
  for (int i = 1; i <= static_cast<int>(kPreambleColumns.size()); ++i) {
    std::string answer = AskField(prog, NextField(kPreambleNames, position, length));
    if (i == kCheckField) {
      answer = Right(basic::Space(5) + answer, 5);
      checkColumn = static_cast<int>(line.size()) + 1;
    }
    line += answer + "\\";
    NtsPreambleFields(prog, Mid(line, kPrefixLength + 1));
  }
  return Mid(line, kPrefixLength + 1);
}

std::string AskAddress(Program& prog) {
  std::string tagged = "NA\\";
  for (int i = 1; i <= kAddressLines; ++i) {
    tagged += AskField(prog, "TO Address (line" + basic::Str(static_cast<Single>(i)) + ")") + "\\";
    NtsAddressFields(prog, tagged);
  }
  return tagged;
}

}  // namespace

std::string NextField(const std::string& text, int& position, int& length) {
  position += length + 1;
  const int slash = Instr(std::max(position, 1), text, "\\");
  const int end = slash > 0 ? slash - 1 : static_cast<int>(text.size());
  length = std::max(0, end - position + 1);
  return Mid(text, position, length);
}

void NtsPreambleFields(Program& prog, const std::string& text) { PrintFieldsInColumns(prog, text, 5, kPreambleColumns); }

void NtsAddressFields(Program& prog, const std::string& text) {
  int position = 3, length = 0;
  for (int i = 0; i < kAddressLines; ++i) {
    const std::string field = NextField(text, position, length);
    if (position > static_cast<int>(text.size())) break;
    PrintAt(prog, 7 + i, 9, Left(field, 32));
  }
}

void NtsPromptField(Program& prog, std::string& line, const std::string& prompt, int row, int column) {
  const std::string answer = AskField(prog, prompt);
  line += answer + "\\";
  PrintAt(prog, row, column, answer);
}

void DrawRadiogramForm(Program& prog) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const Single h = e.RowHeight;
  RestoreScreen(prog);
  s.FillBox(0, 0, 639, Px(3 * h) - 1, 14);
  PrintAt(prog, 2, 4, " ARRL/QXTO ");
  PrintAt(prog, 2, 66, " ARRL/QXTO ");
  PrintAt(prog, 2, 32, " R A D I O G R A M ");
  PrintAt(prog, 4, 2, "Number Precedence Hndlng Origin-Stn Check Place-of-Origin       Time  Date");
  s.Box(0, Px(3 * h), 639, Px(5.1f * h), 15);
  for (size_t i = 1; i < kPreambleColumns.size(); ++i) {
    const int x = 8 * kPreambleColumns[i] - 12;
    s.Line(x, Px(3 * h), x, Px(5.1f * h), 15);
  }
  PrintAt(prog, 7, 2, "Addr:");
  s.Box(0, Px(5.8f * h), 292, Px(11 * h), 15);
  PrintAt(prog, 7, 44, "Time:  " + e.UtcStamp);
  int position = 0, length = 0;
  for (int i = 0; i < 4; ++i) {
    const std::string field = NextField(e.NameAddress, position, length);
    if (position > static_cast<int>(e.NameAddress.size())) break;
    PrintAt(prog, 8 + i, 44, Left(field, 36));
  }
  s.Box(340, Px(5.8f * h), 639, Px(11 * h), 15);
  PrintAt(prog, 11, 2, "Phone:");
  PrintAt(prog, 13, 2, "BT");
  s.Box(0, Px(11.5f * h), 639, Px(17.7f * h), 15);
  PrintAt(prog, 19, 2, "Signature:");
  s.Box(0, Px(17.7f * h), 639, Px(19.4f * h), 15);
  PrintAt(prog, 21, 2, "Recvd:");
  PrintAt(prog, 21, 44, "Sent:");
  s.Box(0, Px(19.4f * h), 639, Px(21.1f * h), 15);
  for (int x : {204, 340, 508}) s.Line(x, Px(19.4f * h), x, Px(21.1f * h), 15);
}

void SendNtsTraffic(Program& prog) {
  Engine& e = prog.eng;
  // The queue's clean-up first (an acknowledged or LOG line goes), as the
  // message entry has it: without the E key's question which line to erase.
  const std::string lastKey = prog.con.LastKey;
  prog.con.LastKey = "S";
  Single removed = 0;
  EraseOutgoing(prog, removed);
  prog.con.LastKey = lastKey;
  // Room for every line a radiogram may take, so none is lost half-way.
  const int capacity = std::min(static_cast<int>(prog.edition.MsgCapacity), static_cast<int>(e.OutgoingQueue.size()) - 1);
  if (e.OutgoingCount + e.ReadCount > e.PageLength || e.OutgoingCount + kRadiogramMaxLines > capacity) {
    FullNotice(prog);
    return;
  }
  const std::string to = AskField(prog, "Send NTS traffic to whom");
  if (to.empty()) return;
  QueuedRadiogram q(prog, AddresseePrefix(to));
  DrawRadiogramForm(prog);
  // A line the queue did not take ends the entry; the guard then removes
  // the lines queued so far.
  auto queued = [&](int at) {
    if (at == 0) FullNotice(prog);
    return at != 0;
  };

  int checkColumn = 0;
  const int preamble = q.Queue(AskPreamble(prog, q.Prefix(), checkColumn));
  if (!queued(preamble) || !queued(q.Queue(AskAddress(prog)))) return;

  const std::string phone = AskField(prog, "Phone");
  PrintAt(prog, 11, 9, phone);
  if (!phone.empty() && !queued(q.Queue("NP\\" + phone))) return;

  int words = 0;
  bool endedByEmptyLine = false;
  for (int i = 1; i <= kTextLines && !endedByEmptyLine; ++i) {
    const std::string line = AskField(prog, "Enter Text Lines");
    PrintAt(prog, 12 + i, 9, line);
    if (!queued(q.Queue("NT\\" + line))) return;
    endedByEmptyLine = line.empty();
    if (!endedByEmptyLine) words += WordCount(line);
  }

  // The signature takes the place of the empty line that ended the text;
  // after seven full lines it follows the seventh.
  const std::string signature = AskField(prog, "Signature block:");
  PrintAt(prog, 19, 13, signature);
  if (!queued(q.Queue("NS\\" + signature, endedByEmptyLine))) return;

  std::string receipt = "To LOG      :NR\\";
  NtsPromptField(prog, receipt, "Received From:", 21, 13);
  NtsPromptField(prog, receipt, "Received Time and Date:", 21, 27);
  if (!queued(q.QueueAs(receipt + q.Prefix() + "\\" + e.UtcStamp))) return;
  q.Keep();

  const std::string words0 = basic::LTrim(basic::Str(static_cast<Single>(words)));
  const std::string check = Right(basic::Space(5) + AskField(prog, "Confirm CHECKsum", words0), 5);
  basic::MidAssign(e.OutgoingQueue[static_cast<size_t>(preamble)], checkColumn, check);
  PrintAt(prog, 5, 38, check);
}

void ShowRadiogram(Program& prog, int source, int count, Single) {
  Engine& e = prog.eng;
  const bool bulletins = source != 0;
  const auto& list = bulletins ? e.BltnList : e.ReadList;
  e.PageCode = "NTS";
  DrawRadiogramForm(prog);
  int textRow = 13;
  std::string sender;
  bool preambleShown = false;
  const int last = std::min(count, static_cast<int>(list.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const std::string& line = list[static_cast<size_t>(i)];
    std::string text, from, number;
    if (bulletins) {
      text = RTrim(Mid(line, 14));
      // The key's call: what stands before its ">" (the id after it
      // changes from line to line of one radiogram).
      const int gt = Instr(Left(line, 12), ">");
      from = gt > 0 ? Left(line, gt - 1) : Left(line, 9);
    } else {
      text = Mid(line, 11);
      from = Left(line, 9);
      const int n = static_cast<int>(text.size());
      const int brace = Instr(std::max(1, n - 6), text, "{");
      if (brace > 0) {
        number = Mid(text, brace);
        text = Left(text, brace - 1);
      }
    }
    if (preambleShown && from != sender) continue;
    const std::string tag = Left(text, 3);
    if (tag == "N#\\") {
      if (preambleShown) break;  // a second radiogram is not mixed in
      NtsPreambleFields(prog, text);
      sender = from;
      preambleShown = true;
    } else if (tag == "NA\\") {
      NtsAddressFields(prog, text);
    } else if (tag == "NP\\") {
      PrintAt(prog, 11, 9, Left(Mid(text, 4), 32));
    } else if (tag == "NT\\") {
      if (textRow <= 19) {
        PrintAt(prog, textRow, 9, Left(Mid(text, 4), 66));
        PrintAt(prog, textRow, 76, number);
      }
      ++textRow;
    } else if (tag == "NS\\") {
      PrintAt(prog, 19, 14, Mid(text, 4));
    } else if (tag == "NR\\") {
      PrintFieldsInColumns(prog, text, 21, kReceiptColumns);
    }
  }
}

}  // namespace qxto
