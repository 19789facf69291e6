// The shipped demo traffic must stay readable by the packet decoder: each
// line a well-formed monitored frame, and every report form present.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tnc.h"

namespace {

// Each line is split at its first '>' and a later ':'; the first character of what follows picks
// the form, which is counted in forms. A line that fits no branch is not counted and does not
// fail.
TEST(DemoTraffic, EveryLineIsAMonitoredFrameAndEveryFormIsThere) {
  std::vector<simtnc::ReplayLine> lines;
  std::string error;
  ASSERT_TRUE(simtnc::LoadReplay(std::string(QXTO_SOURCE_DIR) + "/data/DEMO/traffic.txt", 1, lines, error)) << error;
  EXPECT_GE(lines.size(), 200u);
  std::map<std::string, int> forms;
  std::map<std::string, int> senders;
  for (const auto& l : lines) {
    std::string s = l.line;
    // The 8-character mark becomes a call padded to 9, so in a message the closing ':' falls at
    // info[10], where it is checked below.
    if (const size_t p = s.find("%MYCALL%"); p != std::string::npos) s.replace(p, 8, "KC0QXE   ");
    ASSERT_LE(s.size(), 165u) << s;
    for (unsigned char c : s) ASSERT_TRUE(c >= 32 && c < 127) << s;
    const size_t gt = s.find('>', 3);
    ASSERT_NE(gt, std::string::npos) << s;
    ASSERT_TRUE(gt >= 3 && gt <= 10) << "sender of 3 to 9 characters: " << s;
    const size_t colon = s.find(':', 6);
    ASSERT_NE(colon, std::string::npos) << s;
    ASSERT_GE(colon, gt + 3) << s;
    const std::string info = s.substr(colon + 1);
    ASSERT_GE(info.size(), 3u) << s;
    ++senders[s.substr(0, gt)];
    const char t = info[0];
    auto is = [&](const char* name) { ++forms[name]; };
    // Plain positions: hemisphere letters and the stamp zone where the decoder reads them.
    auto plain = [&](const std::string& p) {
      // Latitude takes 0 to 7, a symbol character 8, longitude 9 to 17 and another symbol 18, as
      // in "3903.50N/08430.20W>". The size is tested first, so the indexing stays in range.
      return p.size() >= 19 && (p[7] == 'N' || p[7] == 'S') && (p[17] == 'W' || p[17] == 'E') && p[4] == '.';
    };
    if (t == '!' || t == '=') {
      // Tested before the positions, which share the first '!'.
      if (info.size() > 2 && info[1] == '!') { is("!!"); continue; }
      // "compressed" is found by elimination: whatever is not plain counts as it.
      if (plain(info.substr(1))) is(t == '!' ? "!plain" : "=plain"); else is("compressed");
    } else if (t == '/' || t == '@') {
      // The type character and six stamp characters come before the zone, so the position starts
      // at 8.
      const char zone = info[7];
      ASSERT_TRUE(zone == 'z' || zone == 'h' || zone == '/') << s;
      if (plain(info.substr(8))) is(zone == 'h' ? "@h" : zone == '/' ? "/local" : "stamped"); else is("compressed");
    } else if (t == '`' || t == '\'') {
      ASSERT_GE(info.size(), 9u) << s;
      // With exactly 9 characters info[9] is the string's closing null, which gives "zor-e".
      is(info[9] == ']' ? "D700" : info[9] == '>' ? "THD7" : "zor-e");
    } else if (t == '[') {
      ASSERT_EQ(info.substr(7, 2), "] ") << s;
      is("grid");
    } else if (t == '$') {
      ASSERT_EQ(info.size(), 49u) << s;
      is("$ULT");
    } else if (t == '#') {
      ASSERT_EQ(info.size(), 14u) << s;
      is("#");
    } else if (t == '_') {
      is("_");
    } else if (t == ';') {
      // A name of nine characters sits between the ';' and this mark.
      ASSERT_TRUE(info[10] == '*' || info[10] == '_') << s;
      is(info[10] == '_' ? "kill" : "object");
    } else if (t == ')') {
      is("item");
    } else if (t == '>') {
      if (info.size() >= 10 && info[9] == ' ') is("gridstatus"); else is("status");
    } else if (t == ':') {
      ASSERT_EQ(info[10], ':') << s;
      // The order of the tests matters: a bulletin is known by its addressee before its text is
      // looked at, and an ack before any '{' in the body.
      const std::string to = info.substr(1, 9), body = info.substr(11);
      if (to.compare(0, 3, "BLN") == 0) is("bulletin");
      else if (body.compare(0, 3, "ack") == 0) is("ack");
      else if (body.find('{') != std::string::npos) is("message");
      else is("telemetry definition");
    } else if (info.compare(0, 2, "T#") == 0) {
      is("telemetry");
    } else if (info.compare(0, 6, "DX de ") == 0) {
      is("dx");
    }
  }
  for (const char* f : {"!plain", "=plain", "stamped", "@h", "/local", "compressed", "zor-e", "D700", "THD7",
                        "grid", "gridstatus", "!!", "$ULT", "#", "_", "object", "kill", "item", "status",
                        "message", "ack", "bulletin", "telemetry", "dx"})
    EXPECT_GT(forms[f], 0) << f;
  EXPECT_GE(senders.size(), 25u);
}

}  // namespace
