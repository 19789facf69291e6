#include "console/morse.h"

#include <string_view>

#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/tncrx.h"

namespace qxto {

namespace {

// Each character followed by its code; a character's first occurrence
// counts, so the blank at the front is three silent elements.
constexpr std::string_view kCodeTable =
    "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**"
    "M--N-*O---P*--*Q--*-R*-*S***T-U**-V***-W*--X-**-Y-*--Z--**"
    ".*-*-*-,--**--=-***-A/-**-*?**--**"
    "1*----2**---3***--4****-5*****6-****7--***8---**9----*0-----";

constexpr double kToneHz = 800;
constexpr double kSilenceHz = 20000;  // inaudible: keeps the queue's timing
constexpr size_t kQueueNotes = 32;
// Texts this short are alerts (the notice "Paused - Sending CW" is for longer ones).
constexpr size_t kAlertLength = 3;

bool IsElement(char c) { return c == '*' || c == '-' || c == ' '; }

// Tones queued and not yet finished, counted from the speaker's log (none
// without a log: then nothing holds us).
size_t NotesToPlay(pc::Speaker& spk) {
  const pc::ToneLog* log = spk.Log();
  const double pending = spk.Pending();
  if (log == nullptr || log->empty() || pending <= 0) return 0;
  auto end = [](const pc::ToneRecord& t) { return t.start + t.ticks / pc::kTicksPerSecond; };
  const double now = end(log->back()) - pending;
  size_t n = 0;
  for (auto it = log->rbegin(); it != log->rend() && end(*it) > now + 1e-9; ++it) ++n;
  return n;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string MorseCode(char c) {
  const size_t at = kCodeTable.find(Upper(c));
  if (at == std::string_view::npos) return {};
  size_t end = at + 1;
  while (end < kCodeTable.size() && IsElement(kCodeTable[end])) ++end;
  return std::string(kCodeTable.substr(at + 1, end - at - 1));
}

void SendMorse(Program& prog, const std::string& text) {
  Engine& e = prog.eng;
  if (basic::IsSet(e.DisplaySuppressed) || basic::IsSet(e.BeepsOff)) return;
  if (text.size() > 3) ShowFieldTR(prog, "Paused - Sending CW", 14);
  if (e.CwWpm < 5) e.CwWpm = 5;
  pc::Speaker* spk = prog.pf.speaker.get();
  if (spk == nullptr) return;
  // A short alert ("N", "R", "EH", "QST" ...) never holds up reception:
  // with the queue full it is dropped, since the ones still playing say
  // the same; 40 new stations in two seconds are taken in two seconds.
  const bool alert = text.size() <= kAlertLength;
  if (alert && NotesToPlay(*spk) > kQueueNotes) return;
  const double d = static_cast<double>(15.0f / e.CwWpm);
  for (char c : text) {
    // Characters outside the table make no sound and no pause.
    if (kCodeTable.find(Upper(c)) == std::string_view::npos) continue;
    for (char element : MorseCode(c)) {
      if (element == '*')
        spk->Sound(kToneHz, d);
      else if (element == '-')
        spk->Sound(kToneHz, 3 * d);
      else
        spk->Sound(kSilenceHz, 3 * d);
      spk->Sound(kSilenceHz, d);
    }
    spk->Sound(kSilenceHz, 3 * d);
  }
  // As with BASIC's background music queue of 32 notes: a short alert
  // returns at once and plays on; a longer text holds us until no more than
  // 32 notes remain to be played.
  if (alert) return;
  const double wait = spk->Pending();
  const double start = prog.pf.clock->Timer();
  while (NotesToPlay(*spk) > kQueueNotes && TimerSince(prog, start) <= wait + 1) prog.pf.Idle();
}

bool CwOnSetting(Program& prog) { return basic::IsSet(prog.con.morse.CwOn); }

void AnnounceLogLine(Program& prog) {
  Engine& e = prog.eng;
  if (!basic::IsSet(prog.con.morse.CwOn)) return;
  if (e.LogCount < 1 || e.LogCount >= static_cast<basic::Single>(e.LogBuffer.size())) return;
  std::string& line = e.LogBuffer[static_cast<size_t>(e.LogCount)];
  ShowRawPacket(prog, 6, line);
  SendMorse(prog, "de " + basic::Left(line, 9) + basic::RTrim(basic::Mid(line, 25)));
}

}  // namespace qxto
