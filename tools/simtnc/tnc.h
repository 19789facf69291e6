// A TNC as the station program sees it: the command dialogue ("cmd:"
// prompt, settings, converse mode and Ctrl-C back), the own-packet echo of
// every line transmitted in converse mode, an acknowledgement from the
// addressee of a numbered message, and the monitor forms of the TNC types.
// Several TNCs may share one simulated channel: what one transmits, the
// others hear.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace simtnc {

enum class Model { Tapr, Aea, Kantronics, PacComm, Pico, Thd7, D700 };

// "TAPR", "AEA", "KAN"/"KANTRONICS", "PACC"/"PACCOMM", "PICO", "THD7",
// "D700" (any case); false for another name.
bool ParseModel(std::string_view name, Model& model);

// A monitored line written in the TAPR form "SRC>DEST,DIGI1*,DIGI2:info"
// as the given TNC type shows it: AEA puts the path before the destination
// ("SRC>DIGI1*>DIGI2>DEST:info"), Kantronics adds the frame type
// ("SRC>DEST,DIGI1*,DIGI2 <UI>:info"); the others show the TAPR form.
std::string ModelForm(std::string_view taprLine, Model model);

// Frames heard from the channel that a TNC drops, as if lost on the air:
// the first `count` frames (0: every one) whose TAPR line holds `text`.
struct DropRule {
  std::string text;
  int count = 1;
};

struct Options {
  Model model = Model::Tapr;
  std::string mycall = "NOCALL";
  bool ack = false;         // answer numbered messages with an acknowledgement
  double ackDelay = 1.5;    // seconds
  std::string digi;         // also echo each own packet as digipeated by this call
  double digiDelay = 0.5;   // seconds
  int portTag = 0;          // 1 or 2: lines start "p1 " / "p2 " as on a dual-port TNC
  std::vector<DropRule> drop;  // frames from the channel not heard
};

class Tnc {
 public:
  explicit Tnc(Options options);

  // Bytes from the program at time `now` (seconds); returns what the TNC
  // answers at once.
  std::string Receive(std::string_view bytes, double now);
  // What falls due by `now` (acknowledgements, digipeated copies).
  std::string Poll(double now);
  // A frame heard on the channel, in TAPR form: the text to send (its line
  // end included); empty while monitoring is off. "%MYCALL%" in it stands
  // for the current MYCALL padded to 9 characters (a message addressee).
  std::string Heard(std::string_view taprLine);

  // A frame another station transmitted on the shared channel (TAPR form,
  // no digipeater marks): heard at once unless a drop rule takes it.
  // Returns whether it was heard.
  bool FromChannel(const std::string& taprLine);
  // Where every frame this TNC transmits goes besides its own echo: the
  // shared channel (unset: nowhere).
  std::function<void(const std::string& taprLine)> toChannel;
  // Frames the drop rules took so far.
  int Dropped() const { return dropped_; }

  bool Converse() const { return converse_; }
  // A setting by its full name ("MYCALL", "UNPROTO", ...); empty when unset.
  std::string Setting(const std::string& name) const;
  // Every line transmitted in converse mode, in order (TAPR form).
  const std::vector<std::string>& Transmitted() const { return sent_; }

 private:
  std::string CommandLine(std::string line);
  std::string Transmit(std::string text, double now);
  std::string Frame(const std::string& taprLine) const;
  bool On(const std::string& name) const;

  // Frames start on a line of their own, also right after a "cmd:" prompt.
  std::string Fresh(std::string out);

  Options opt_;
  bool converse_ = false;
  bool atLineStart_ = true;
  std::string partial_;
  std::map<std::string, std::string> settings_;
  std::vector<std::string> sent_;
  struct Due {
    double at;
    std::string line;
  };
  std::vector<Due> due_;
  std::vector<int> dropsLeft_;  // per drop rule; -1 every frame
  int dropped_ = 0;
};

// One simulated channel for TNCs in one process: what a member transmits,
// every other member hears. Members must outlive the channel's use.
class Channel {
 public:
  void Join(Tnc& tnc);

 private:
  std::vector<Tnc*> members_;
};

// One line of a replay file and the pause before it.
struct ReplayLine {
  double delay = 0;  // seconds before this line, at speed 1
  std::string line;
};

// Reads a replay file: one monitored line per line (TAPR form); blank lines
// and lines beginning "#" are skipped, except "#delay SECONDS", which sets
// the pause before the next line (otherwise `rate` seconds).
bool LoadReplay(const std::string& path, double rate, std::vector<ReplayLine>& out, std::string& error);

}  // namespace simtnc
