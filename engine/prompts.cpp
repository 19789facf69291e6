#include "engine/prompts.h"

#include <algorithm>
#include <cmath>

#include "engine/program.h"
#include "platform/serial.h"

namespace qxto {

using basic::Left;
using basic::Single;
using basic::Space;

namespace {

int Px(Single v) {
  // The field edges are whole pixels: taken as they are, the rest rounded.
  if (v > -32768 && v < 32768) {
    const int i = static_cast<int>(v);
    if (static_cast<Single>(i) == v) return i;
  }
  return static_cast<int>(std::lround(v));
}

// Prints a text at a place and draws its frame, unless the display dozes.
// plain: the text holds no control character (see Screen::PrintPlain).
void Field(Program& prog, int row, int column, std::string_view text, bool box, int x1, Single y1,
           int x2, Single y2, int colour, bool plain = false) {
  auto& s = prog.pf.screen;
  s.Locate(row, column);
  if (plain) s.PrintPlain(text);
  else s.Print(text);
  if (box) s.Box(x1, Px(y1), x2, Px(y2), colour);
}

constexpr size_t kMaxFieldWidth = 80;

// A text shorter than its field, padded with blanks on the stack. Kept out
// of PaddedField so that the common forms (no text, a full one) need no
// room for it.
[[gnu::noinline]] void ShortField(Program& prog, int row, int column, std::string_view text, size_t width, bool box,
                                  int x1, Single y1, int x2, Single y2, int colour, bool plain) {
  char chars[kMaxFieldWidth];
  std::copy_n(text.data(), text.size(), chars);
  std::fill(chars + text.size(), chars + width, ' ');
  Field(prog, row, column, std::string_view(chars, width), box, x1, y1, x2, y2, colour, plain);
}

// A field's text cut or padded with blanks to the field's width (at most
// 80): the prompt and status fields change with every packet. A text that
// fills the field is cut in place, not copied; no text at all prints the
// field's blanks as they stand.
void PaddedField(Program& prog, int row, int column, std::string_view text, size_t width, bool box, int x1,
                 Single y1, int x2, Single y2, int colour, bool plain = false) {
  width = std::min(width, kMaxFieldWidth);
  if (text.empty()) {
    auto& s = prog.pf.screen;
    s.Locate(row, column);
    s.PrintBlanks(static_cast<int>(width));
    if (box) s.Box(x1, Px(y1), x2, Px(y2), colour);
    return;
  }
  if (text.size() >= width) return Field(prog, row, column, text.substr(0, width), box, x1, y1, x2, y2, colour, plain);
  ShortField(prog, row, column, text, width, box, x1, y1, x2, y2, colour, plain);
}

}  // namespace

double TimerSince(Program& prog, double start) {
  return pc::TimerAge(prog.pf.clock->Timer(), start);
}

void ShowFieldTR(Program& prog, std::string_view text, int colour) {
  if (prog.eng.DisplaySuppressed != 0) return;
  PaddedField(prog, 1, 61, text, 20, true, 436, 0, 639, prog.eng.Row1Line, colour);
}

void ShowFieldTop(Program& prog, std::string_view text, int colour) {
  if (prog.eng.DisplaySuppressed != 0) return;
  PaddedField(prog, 1, 12, text, 43, colour != 0, 85, 0, 434, prog.eng.Row1Line, colour);
}

void ShowFieldR2(Program& prog, std::string_view text, int colour) {
  if (prog.eng.DisplaySuppressed != 0) return;
  // An empty text blanks 26 columns, any other fills 27.
  PaddedField(prog, 2, 54, text, std::min<size_t>(text.size() + 26, 27), true, 424, prog.eng.Row1Line, 639, prog.eng.Row2Line, colour);
}

namespace {

// The field above the prompt row; `plain` as for Field.
void BottomField(Program& prog, std::string_view text, int colour, bool plain) {
  auto& e = prog.eng;
  if (e.DisplaySuppressed != 0) return;
  PaddedField(prog, static_cast<int>(e.TextRows) - 1, 1, text, 80, true, 0, e.LineRm2, 639, e.LineRm1Less1,
              colour, plain);
}

}  // namespace

void ShowFieldBottom(Program& prog, std::string_view text, int colour) { BottomField(prog, text, colour, false); }

// Cut or padded with blanks, the text stays free of control characters.
void ShowFieldBottomPlain(Program& prog, std::string_view text, int colour) { BottomField(prog, text, colour, true); }

void ShowFieldPrompt(Program& prog, std::string_view text, int colour) {
  auto& e = prog.eng;
  if (e.DisplaySuppressed != 0) return;
  PaddedField(prog, static_cast<int>(e.TextRows), 1, text, 80, true, 0, e.LineRm1, 639, e.BottomLine, colour);
}

void ShowFieldR4(Program& prog, const std::string& text, int colour) {
  auto& e = prog.eng;
  if (e.DisplaySuppressed != 0) return;
  int n = static_cast<int>(text.size()) + 1;
  if (n < 11) n = 10;
  Field(prog, 4, 2, Left(text, 12) + "  \n", true, 0, e.Row3Line, 8 * n + 2, 4 * e.RowHeight, colour);
}

std::string AskKey(Program& prog, const std::string& question) {
  const std::string q = question == "H" ? "Hit any key to continue..." : question;
  ShowFieldPrompt(prog, " " + q + " ? _", 14);
  std::string answer = WaitKey(prog);
  ShowFieldPrompt(prog, "", 0);
  return answer;
}

std::string WaitKey(Program& prog) {
  std::string answer;
  const double start = prog.pf.clock->Timer();
  for (;;) {
    std::string k = prog.pf.input.Inkey();
    if (!k.empty()) {
      answer = basic::UCase(k);
      break;
    }
    const double waited = TimerSince(prog, start);
    if (waited > 30) break;
    if (prog.eng.WxStation != 0)
      if (pc::SerialPort* p = prog.pf.dos->PortOf(2))
        if (int n = p->Waiting(); n > 0) p->Read(n);
    // A key or the weather station's chatter wakes the wait sooner.
    prog.pf.Idle(std::max(30.001 - waited, 0.001));
  }
  if (answer == "\r") answer.clear();
  prog.con.LastKey = answer;
  return answer;
}

void ShowPrompt(Program& prog, const std::string& defaultText, const std::string& prompt) {
  auto& e = prog.eng;
  auto& s = prog.pf.screen;
  const int row = static_cast<int>(e.TextRows) - 2;
  s.Locate(row, 1);
  s.Print(Space(80));
  s.Locate(row, 1);
  s.Print(" " + prompt + " [" + defaultText + "]");
  s.Box(0, Px(e.PromptBoxTop) - 1, 639, Px(e.LineRm2), 14);
}

std::string LineInput(Program& prog) {
  auto& s = prog.pf.screen;
  std::string line;
  for (;;) {
    std::string k = prog.pf.input.Inkey();
    if (k == "\r" || prog.pf.input.QuitRequested) break;
    if (k == "\b") {
      if (!line.empty()) {
        line.pop_back();
        if (s.CursorColumn() > 1) {
          s.Locate(s.CursorRow(), s.CursorColumn() - 1);
          s.Print(" ");
          s.Locate(s.CursorRow(), s.CursorColumn() - 1);
        }
      }
    } else if (k.size() == 1 && static_cast<unsigned char>(k[0]) >= 32 && line.size() < 255) {
      line += k;
      s.Print(k);
    }
    if (k.empty()) prog.pf.Idle();
  }
  return line;
}

std::string AskText(Program& prog, const std::string& defaultText, std::string& prompt, bool allowNone) {
  ShowPrompt(prog, defaultText, prompt);
  if (allowNone) prog.pf.screen.Print(" or N? ");
  const std::string typed = LineInput(prog);
  prompt = typed;
  std::string answer = basic::UCase(typed);
  if (answer.empty()) answer = defaultText;
  if (answer == "N") answer.clear();
  ClearPrompt(prog);
  return answer;
}

void AskNumber(Program& prog, Single& number, const std::string& prompt) {
  ShowPrompt(prog, basic::Str(number), prompt);
  // One INPUT item: up to a comma, blanks around it dropped.
  std::string item = LineInput(prog);
  if (auto c = item.find(','); c != std::string::npos) item.resize(c);
  item = basic::Trim(item);
  if (!item.empty()) {
    const double v = basic::Val(item);
    number = std::isfinite(v) ? basic::Sng(v) : 0;
  }
  ClearPrompt(prog);
}

void AskNumberIn(Program& prog, Single& number, const std::string& prompt, Single lo, Single hi) {
  number = std::clamp(number, lo, hi);
  for (;;) {
    Single answer = number;
    AskNumber(prog, answer, prompt);
    if (answer >= lo && answer <= hi) {
      number = answer;
      return;
    }
    prog.pf.speaker->Beep();
    ShowFieldPrompt(prog, " " + basic::Str(answer) + " is out of range:" + basic::Str(lo) + " to" + basic::Str(hi), 12);
  }
}

void ClearPrompt(Program& prog) {
  auto& e = prog.eng;
  auto& s = prog.pf.screen;
  s.Locate(static_cast<int>(e.TextRows) - 2, 1);
  s.Print(Space(80));
  s.Box(0, Px(e.PromptBoxTop) - 1, 639, Px(e.LineRm2), static_cast<int>(e.MapBackColor));
}

void Pause(Program& prog, Single& seconds) {
  const double start = prog.pf.clock->Timer();
  if (seconds <= 0.1f) {
    Single factor = prog.eng.TncBaud <= 1200 ? 8 : prog.eng.TncBaud == 2400 ? 4 : 2;
    if (prog.eng.TncModel >= 8) factor *= 2;
    seconds *= factor;
  }
  // Measured across midnight, so a pause never runs long when TIMER falls back.
  const double wait = std::min<double>(seconds, 86399);
  // Each turn sleeps out what is left, unless input wakes it sooner.
  for (double left = wait; left >= 0; left = wait - TimerSince(prog, start)) prog.pf.Idle(std::max(left, 0.001));
}

std::string PadNumber(Single& number, int width) {
  if (number > 32000) number = 32000;
  // RIGHT$("00000" + digits, width), the digits written from the end of
  // a buffer that holds any long.
  unsigned long v = static_cast<unsigned long>(basic::Clng(std::fabs(static_cast<double>(number))));
  char digits[32];
  char* const end = digits + sizeof digits;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int i = 0; i < 5; ++i) *--p = '0';
  if (width <= 0) return std::string();
  const auto length = std::min(static_cast<size_t>(end - p), static_cast<size_t>(width));
  std::string t(end - length, length);
  if (number < 0) t[0] = '-';
  return t;
}

std::string OwnCallSuffix(Program& prog) {
  const std::string own = prog.eng.StationLine.empty() ? std::string(80, ' ') : prog.eng.StationLine[0];
  const int d = basic::Instr(4, own, "-");
  const int b = basic::Instr(4, own, " ");
  const int end = (d >= 5 && d <= 7) ? d : b;
  if (end < 4) return basic::Mid(own, 1, 3);
  return basic::Mid(own, end - 3, 3);
}

}  // namespace qxto
