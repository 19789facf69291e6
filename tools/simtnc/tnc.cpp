/*
 * Plays a packet radio controller at the far end of a byte stream. Receive gathers bytes into
 * lines and hands each finished line to CommandLine or, in converse mode, to Transmit, whose
 * results form the immediate answer. Digipeated copies, acknowledgements and frames from the
 * shared channel wait in due_ until Poll turns them into text through Heard. Receive and Poll must
 * be given times from one clock, and both keep atLineStart_ current so that a frame begins on a
 * fresh line. LoadReplay stands apart and reads recorded lines from a file.
 */
#include "tnc.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace simtnc {

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

// The command words the dialogue knows, the shortest abbreviation each
// takes, and the value a TNC comes up with. Any other word is taken too
// and kept as its own setting, as a forgiving TNC would.
struct Command {
  const char* name;
  int minimum;  // letters needed to pick it
  const char* initial;
  bool onOff;
};
// Row order matters: Find returns the first row whose abbreviation fits, and it refers to CONVERSE
// by its index, 5, so new rows belong after that one.
const Command kCommands[] = {
    {"AUTOLF", 2, "ON", true},     {"AX25L2V2", 4, "ON", true},   {"BEACON", 1, "EVERY 0", false},
    {"BKONDEL", 2, "ON", true},    {"BTEXT", 2, "", false},       {"CONVERSE", 4, "", false},
    {"CONNECT", 1, "", false},     {"DAYTIME", 2, "", false},     {"DISCONNE", 1, "", false},
    {"ECHO", 1, "ON", true},       {"FLOW", 1, "ON", true},       {"FULLDUP", 4, "OFF", true},
    {"HBAUD", 2, "1200", false},   {"HEADERLN", 3, "OFF", true},  {"LFADD", 3, "OFF", true},
    {"MALL", 2, "ON", true},       {"MAXFRAME", 3, "4", false},   {"MCOM", 4, "OFF", true},
    {"MCON", 4, "OFF", true},      {"MFILTER", 2, "", false},     {"MONITOR", 1, "ON", true},
    {"MRPT", 2, "ON", true},       {"MSTAMP", 2, "OFF", true},    {"MYALIAS", 3, "", false},
    {"MYCALL", 2, "NOCALL", false}, {"PACLEN", 1, "128", false},  {"SCREENLN", 2, "0", false},
    {"TXDELAY", 2, "30", false},   {"UNPROTO", 2, "CQ", false},   {"VHF", 3, "ON", true},
    {"XFLOW", 1, "ON", true},      {"ALFD", 4, "OFF", true},      {"MXMIT", 3, "ON", true},
};

// Tries exact names before abbreviations. MY is too short for MYALIAS (3 letters) and picks MYCALL
// (2); CON falls short of CONVERSE (4) and picks CONNECT (1). A word longer than the name does not
// match. Null means an unknown word, which CommandLine keeps under its own spelling.
const Command* Find(const std::string& word) {
  if (word == "K" || word == "CONV") return &kCommands[5];
  for (const auto& c : kCommands)
    if (word == c.name) return &c;
  for (const auto& c : kCommands) {
    const std::string n = c.name;
    if (static_cast<int>(word.size()) >= c.minimum && word.size() <= n.size() && n.compare(0, word.size(), word) == 0)
      return &c;
  }
  return nullptr;
}

// "QXT860 VIA WIDE2-2", "QXT860 V WIDE1-1,WIDE2-1", "QXT860,WIDE2-2":
// the destination and the digipeaters.
void SplitUnproto(const std::string& value, std::string& dest, std::vector<std::string>& path) {
  std::string v = value;
  std::replace(v.begin(), v.end(), ',', ' ');
  std::vector<std::string> words;
  size_t i = 0;
  while (i < v.size()) {
    while (i < v.size() && v[i] == ' ') ++i;
    size_t j = i;
    while (j < v.size() && v[j] != ' ') ++j;
    if (j > i) words.push_back(v.substr(i, j - i));
    i = j;
  }
  dest = words.empty() ? "CQ" : words[0];
  path.clear();
  for (size_t k = 1; k < words.size(); ++k) {
    if (k == 1 && (words[k] == "VIA" || words[k] == "V")) continue;
    path.push_back(words[k]);
  }
}

// Writes the one stored spelling of UNPROTO, which SplitUnproto reads back into the same parts:
// "QXT860 V WIDE1-1 WIDE2-1" is kept as "QXT860 VIA WIDE1-1,WIDE2-1".
std::string JoinUnproto(const std::string& dest, const std::vector<std::string>& path) {
  std::string s = dest;
  for (size_t k = 0; k < path.size(); ++k) s += (k == 0 ? " VIA " : ",") + path[k];
  return s;
}

std::string Pad9(std::string s) {
  s.resize(std::max<size_t>(s.size(), 9), ' ');
  return s;
}

}  // namespace

bool ParseModel(std::string_view name, Model& model) {
  const std::string n = Upper(std::string(name));
  struct Row { const char* name; Model model; };
  const Row rows[] = {{"TAPR", Model::Tapr},    {"AEA", Model::Aea},        {"KAN", Model::Kantronics},
                      {"KANTRONICS", Model::Kantronics}, {"KPC", Model::Kantronics},
                      {"PACC", Model::PacComm}, {"PACCOMM", Model::PacComm}, {"PICO", Model::Pico},
                      {"THD7", Model::Thd7},    {"D700", Model::D700}};
  for (const auto& r : rows)
    if (n == r.name) {
      model = r.model;
      return true;
    }
  return false;
}

std::string ModelForm(std::string_view line, Model model) {
  if (model != Model::Aea && model != Model::Kantronics) return std::string(line);
  const size_t gt = line.find('>');
  // Searching from the '>' on finds the colon that ends the header; later colons, as around a
  // message's addressee, stay in the information. A line lacking either mark is returned
  // unchanged.
  const size_t colon = gt == std::string_view::npos ? gt : line.find(':', gt);
  if (colon == std::string_view::npos) return std::string(line);
  const std::string sender(line.substr(0, gt));
  const std::string header(line.substr(gt + 1, colon - gt - 1));
  const std::string info(line.substr(colon + 1));
  if (model == Model::Kantronics) return sender + ">" + header + " <UI>:" + info;
  std::vector<std::string> parts;
  size_t i = 0;
  for (;;) {
    const size_t c = header.find(',', i);
    parts.push_back(header.substr(i, c == std::string::npos ? std::string::npos : c - i));
    if (c == std::string::npos) break;
    i = c + 1;
  }
  std::string out = sender;
  for (size_t k = 1; k < parts.size(); ++k) out += ">" + parts[k];
  return out + ">" + parts[0] + ":" + info;
}

Tnc::Tnc(Options options) : opt_(std::move(options)) {
  // dropsLeft_ runs parallel to opt_.drop. A count of zero or less becomes -1, which FromChannel
  // does not count down, so that 0 is free to mean a used-up rule.
  for (const auto& rule : opt_.drop) dropsLeft_.push_back(rule.count > 0 ? rule.count : -1);
  for (const auto& c : kCommands) settings_[c.name] = c.initial;
  settings_["MYCALL"] = Upper(opt_.mycall);
  if (opt_.model == Model::Kantronics) settings_["HEADERLN"] = "OFF";
}

std::string Tnc::Setting(const std::string& name) const {
  const auto it = settings_.find(Upper(name));
  return it == settings_.end() ? std::string() : it->second;
}

bool Tnc::On(const std::string& name) const { return Setting(name) == "ON"; }

// The steps build on each other: the model's form, then the HEADERLN split after the header's
// colon, then the port tag, which thus stands once at the very front, even of a two-line frame.
std::string Tnc::Frame(const std::string& taprLine) const {
  std::string line = ModelForm(taprLine, opt_.model);
  if (On("HEADERLN")) {
    // Header and information on lines of their own.
    const size_t gt = line.find('>');
    const size_t colon = gt == std::string::npos ? gt : line.find(':', gt);
    if (colon != std::string::npos) line = line.substr(0, colon + 1) + "\r\n" + line.substr(colon + 1);
  }
  if (opt_.portTag == 1 || opt_.portTag == 2) line = "p" + std::to_string(opt_.portTag) + " " + line;
  return line + "\r\n";
}

std::string Tnc::Fresh(std::string out) {
  if (!out.empty()) atLineStart_ = out.back() == '\n';
  return out;
}

std::string Tnc::Heard(std::string_view taprLine) {
  if (!On("MONITOR")) return {};
  std::string line(taprLine);
  const std::string mark = "%MYCALL%";
  for (size_t p; (p = line.find(mark)) != std::string::npos;) line.replace(p, mark.size(), Pad9(Setting("MYCALL")));
  // The flag is read while the argument is built, before Fresh updates it. After a "cmd:" prompt
  // it is false, and the frame gets a line end in front.
  return Fresh((atLineStart_ ? "" : "\r\n") + Frame(line));
}

std::string Tnc::Receive(std::string_view bytes, double now) {
  std::string out;
  // Updates the flag piece by piece, because Transmit reads it in the middle of a batch.
  const auto put = [&](std::string_view s) {
    out += s;
    if (!s.empty()) atLineStart_ = s.back() == '\n';
  };
  for (const char c : bytes) {
    const bool echo = On("ECHO");
    if (c == '\x03') {
      partial_.clear();
      if (converse_) {
        converse_ = false;
        put("\r\ncmd:");
      }
      continue;
    }
    if (c == '\n' || c == '\x05') continue;  // line feeds; the shared-port switch byte
    if (c == '\b' || c == '\x7f') {
      if (!partial_.empty()) partial_.pop_back();
      // BKONDEL OFF echoes a deletion as "\" instead of rubbing it out.
      if (echo) put(On("BKONDEL") ? "\b \b" : "\\");
      continue;
    }
    if (c != '\r') {
      partial_ += c;
      if (echo) put(std::string(1, c));
      continue;
    }
    if (echo) put("\r\n");
    // A line may span several calls, with partial_ holding it in between. The clear is needed
    // because a moved-from string has unspecified contents.
    std::string line = std::move(partial_);
    partial_.clear();
    // Stream switches of dual-port TNCs ("|A", "~a", "|0") lead a line.
    while (line.size() >= 2 && (line[0] == '|' || line[0] == '~')) line.erase(0, 2);
    if (converse_) {
      put(Transmit(line, now));
    } else {
      put(CommandLine(line));
    }
  }
  return out;
}

std::string Tnc::CommandLine(std::string line) {
  line = Trim(line);
  if (line.empty()) return "cmd:";
  const size_t sp = line.find(' ');
  const std::string word = Upper(line.substr(0, sp));
  std::string args = sp == std::string::npos ? std::string() : Trim(line.substr(sp + 1));
  const Command* c = Find(word);
  const std::string name = c ? c->name : word;
  if (name == "CONVERSE") {
    converse_ = true;
    return {};
  }
  if (name == "DISCONNE" || name == "CONNECT") return "*** NOT CONNECTED\r\ncmd:";
  std::string& value = settings_[name];
  if (args.empty()) {
    std::string shown = value;
    return name + (shown.empty() ? "" : " " + shown) + "\r\ncmd:";
  }
  std::string next;
  if (c && c->onOff) {
    const std::string a = Upper(args);
    if (a == "ON" || a == "YES" || a == "Y") {
      next = "ON";
    } else if (a == "OFF" || a == "NO" || a == "N") {
      next = "OFF";
    } else {
      return "?bad parameter\r\ncmd:";
    }
  } else if (name == "UNPROTO") {
    std::string dest;
    std::vector<std::string> path;
    SplitUnproto(Upper(args), dest, path);
    next = JoinUnproto(dest, path);
  } else if (name == "BTEXT") {
    next = args;
  } else {
    next = Upper(args);
  }
  std::string reply;
  // Compared after normalizing, so retyping the same path with V or commas reports no change.
  // "was" is also left out when there was no earlier value.
  if (!value.empty() && value != next) reply = "was " + value + "\r\n";
  value = next;
  return reply + "cmd:";
}

// Sends one converse line. MONITOR and MXMIT govern the echo, not the sending; the copy and the
// acknowledgement are queued at now plus their delay for Poll to deliver.
std::string Tnc::Transmit(std::string text, double now) {
  // A trailing blank or two is not part of the packet a TNC sends.
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.empty()) return {};
  std::string dest;
  std::vector<std::string> path;
  SplitUnproto(Setting("UNPROTO"), dest, path);
  const std::string me = Setting("MYCALL");
  std::string header = me + ">" + dest;
  for (const auto& p : path) header += "," + p;
  const std::string own = header + ":" + text;
  sent_.push_back(own);
  // Members joined through Channel merely queue the line and show it at their next Poll, so
  // nothing runs back into this TNC.
  if (toChannel) toChannel(own);
  const bool showOwn = On("MONITOR") && On("MXMIT");
  std::string out = showOwn ? (atLineStart_ ? "" : "\r\n") + Frame(own) : std::string();
  if (!opt_.digi.empty()) {
    std::string copy = me + ">" + dest + "," + Upper(opt_.digi) + "*";
    for (const auto& p : path) copy += "," + p;
    due_.push_back({now + opt_.digiDelay, copy + ":" + text});
  }
  // ":ADDRESSEE:text{nn" from us: its addressee answers ":MYCALL   :ack" + nn.
  if (opt_.ack && text.size() > 11 && text[0] == ':' && text[10] == ':') {
    // The addressee fills columns 1 to 9, so the message text starts at 11. With the default call,
    // ":QXT861   :Hello{12" gives the number 12 and queues "QXT861>QXT874,WIDE2-1::NOCALL
    // :ack12".
    const std::string to = Upper(Trim(text.substr(1, 9)));
    const std::string body = text.substr(11);
    const std::string head = Upper(body.substr(0, 3));
    const size_t brace = body.rfind('{');
    // Bulletins have no single addressee, and answering an ack or rej would acknowledge an
    // acknowledgement. A brace with nothing after it carries no number to answer.
    if (!to.empty() && to.compare(0, 3, "BLN") != 0 && head != "ACK" && head != "REJ" && brace != std::string::npos &&
        brace + 1 < body.size()) {
      const std::string number = Trim(body.substr(brace + 1));
      due_.push_back({now + opt_.ackDelay, to + ">QXT874,WIDE2-1::" + Pad9(me) + ":ack" + number});
    }
  }
  return out;
}

bool Tnc::FromChannel(const std::string& taprLine) {
  for (size_t i = 0; i < opt_.drop.size(); ++i) {
    // Passes over used-up rules and rules whose text is absent. The first rule that matches takes
    // the frame, and later rules keep their counts.
    if (dropsLeft_[i] == 0 || taprLine.find(opt_.drop[i].text) == std::string::npos) continue;
    if (dropsLeft_[i] > 0) --dropsLeft_[i];
    ++dropped_;
    return false;
  }
  // Due at once: the next look at the port hands it over.
  due_.push_back({-1e300, taprLine});
  return true;
}

void Channel::Join(Tnc& tnc) {
  members_.push_back(&tnc);
  // The lambda holds the channel's own address, so the Channel must stay in place while its
  // members transmit. It replaces any earlier toChannel. A TNC joined twice would hear each frame
  // twice.
  tnc.toChannel = [this, from = &tnc](const std::string& line) {
    for (Tnc* t : members_)
      if (t != from) t->FromChannel(line);
  };
}

std::string Tnc::Poll(double now) {
  std::string out;
  // The delays differ, so entries are not queued in time order. The stable sort keeps equal times
  // in the order queued, which matters for channel frames, as they share one due time.
  std::stable_sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  size_t n = 0;
  while (n < due_.size() && due_[n].at <= now) {
    // With the default delays, a message sent at 10 has its copy due at 10.5 and its
    // acknowledgement at 11.5, so Poll(11) shows the copy alone. An entry falling due while
    // MONITOR is off is still erased.
    out += Heard(due_[n].line);
    ++n;
  }
  due_.erase(due_.begin(), due_.begin() + static_cast<long>(n));
  return out;
}

bool LoadReplay(const std::string& path, double rate, std::vector<ReplayLine>& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read " + path;
    return false;
  }
  out.clear();
  std::string line;
  // Negative means no #delay is pending. A pending one survives blank and comment lines, serves
  // one monitored line, and gives way to a later #delay before that line.
  double next = -1;
  int number = 0;
  while (std::getline(f, line)) {
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty()) continue;
    if (line[0] == '#') {
      if (line.compare(0, 7, "#delay ") == 0) {
        try {
          next = std::stod(line.substr(7));
        } catch (...) {
          next = -1;
        }
        if (next < 0) {
          error = path + ":" + std::to_string(number) + ": bad #delay";
          return false;
        }
      }
      continue;
    }
    out.push_back({next >= 0 ? next : rate, line});
    next = -1;
  }
  return true;
}

}  // namespace simtnc
