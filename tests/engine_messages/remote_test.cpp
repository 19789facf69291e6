// Remote control of the printer port's data bits by message: only for the
// calls the operator allowed, only on a numbered message to the exact own
// call, only values 0-255, never twice for a repeat, every action logged;
// and where the allowed calls are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/config.h"
#include "engine/program.h"
#include "tests/engine_messages/rig.h"

namespace qxto {
namespace {

using msgtest::Rig;
using Strings = std::vector<std::string>;

Strings Lines(const std::string& text) {
  Strings v;
  for (size_t p = 0; p < text.size();) {
    const size_t e = text.find("\r\n", p);
    if (e == std::string::npos) break;
    v.push_back(text.substr(p, e - p));
    p = e + 2;
  }
  return v;
}

struct RemoteRig : Rig {
  explicit RemoteRig(const std::string& allowed) {
    eng().msg.RemoteCalls = allowed;
    hp.pf->printer->OutData(5);  // bits 0 and 2 on
  }
  int Port() { return hp.pf->printer->InData(); }
};

TEST(Remote, CommandsAndWhoMayGiveThem) {
  struct Row {
    std::string allowed, from, to, text;
    int port;      // the data bits afterwards (from 5)
    Strings sent;  // the answers
    bool stored;
  } rows[] = {
      // Off unless the sender is allowed: an ordinary message.
      {"", "K0ABC", "", "SET 12{20", 5, {":K0ABC    :ack20"}, true},
      {"K0ABC", "K0ABC", "", "SET 12{20", 13, {":K0ABC    :ack20"}, true},
      {"K0ABC", "K0ABC", "", "OFF 4{20", 1, {":K0ABC    :ack20"}, true},
      {"K0ABC", "K0ABC", "", "SET 0{20", 5, {":K0ABC    :ack20"}, true},
      {"K0ABC", "K0ABC", "", "SET 255{20", 255, {":K0ABC    :ack20"}, true},
      // A reading follows the acknowledgement as a message of its own.
      {"K0ABC", "K0ABC", "", "READ{20", 5, {":K0ABC    :ack20", ":K0ABC    :I/O = 5"}, true},
      // The command word as sent, case and all; at most 7 characters.
      {"K0ABC", "K0ABC", "", "set 12{20", 5, {":K0ABC    :ack20"}, true},
      {"K0ABC", "K0ABC", "", "SET 1234{20", 5, {":K0ABC    :ack20"}, true},
      // A value the port cannot take: refused, nothing stored or changed.
      {"K0ABC", "K0ABC", "", "SET 256{20", 5, {":K0ABC    :rej20"}, false},
      {"K0ABC", "K0ABC", "", "OFF -1{20", 5, {":K0ABC    :rej20"}, false},
      {"K0ABC", "K0ABC", "", "SET x{20", 5, {":K0ABC    :rej20"}, false},
      {"K0ABC", "K0ABC", "", "OFF {20", 5, {":K0ABC    :rej20"}, false},
      // The exact call, SSID and all, from a list of several.
      {"K0ABC-7", "K0ABC", "", "SET 12{20", 5, {":K0ABC    :ack20"}, true},
      {"W0XYZ, K0ABC-7", "K0ABC-7", "", "SET 12{20", 13, {":K0ABC-7  :ack20"}, true},
      {"w0xyz k0abc-7", "K0ABC-7", "", "SET 12{20", 13, {":K0ABC-7  :ack20"}, true},
      // Only to the exact own call, and only with a number.
      {"K0ABC", "K0ABC", "N0CALL-5", "SET 12{20", 5, {}, true},
      {"K0ABC", "K0ABC", "", "SET 12", 5, {}, true},
  };
  for (const Row& r : rows) {
    RemoteRig rig(r.allowed);
    rig.Sent();
    rig.Message(r.text, r.from, r.to);
    const std::string what = r.allowed + " / " + r.from + " / " + r.text;
    EXPECT_EQ(rig.Port(), r.port) << what;
    EXPECT_EQ(rig.Sent(), r.sent) << what;
    EXPECT_EQ(rig.eng().ReadCount, r.stored ? 1 : 0) << what;
  }
}

TEST(Remote, EveryActionIsLogged) {
  RemoteRig rig("K0ABC");
  rig.Message("SET 12{20");
  rig.Message("OFF 4{21");
  rig.Message("READ{22");
  rig.Message("SET 999{23");
  Strings remote;
  for (const std::string& l : rig.Log())
    if (l.find(":Remote") != std::string::npos) remote.push_back(l);
  EXPECT_EQ(remote, (Strings{"K0ABC     251300 :Remote SET 12: LPT1 data 5 -> 13",
                             "K0ABC     251300 :Remote OFF 4: LPT1 data 13 -> 9",
                             "K0ABC     251300 :Remote READ: LPT1 data 9",
                             "K0ABC     251300 :Remote SET 999 refused: values 0-255"}));
}

TEST(Remote, ARepeatOrARejectedMessageChangesNothing) {
  RemoteRig rig("K0ABC");
  rig.Message("OFF 4{20");
  EXPECT_EQ(rig.Port(), 1);
  rig.Message("SET 4{21");
  EXPECT_EQ(rig.Port(), 5);
  rig.Sent();
  rig.Message("OFF 4{20");  // the first again: acknowledged, not carried out
  EXPECT_EQ(rig.Port(), 5);
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :ack20"});
  // Lists full: rejected, and the bits stay.
  rig.eng().OutgoingCount = 37;
  rig.Message("OFF 5{22");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :rej22"});
  EXPECT_EQ(rig.Port(), 5);
}

TEST(Remote, TheAllowedCallsAreASettingAfterTheSavedViews) {
  const std::string fixture = testsupport::ReadHostFile(std::string(QXTO_FIXTURES) + "/engine_core/CFIG860.QXT");
  {
    // A file without the line: remote control stays off.
    Rig rig;
    rig.eng().msg.RemoteCalls = "LEFTOVER";
    rig.eng().CfgFileName = "\\CFIG860.QXT";
    testsupport::WriteHostFile(rig.hp.RootPath("CFIG860.QXT"), fixture);
    LoadConfig(rig.prog);
    EXPECT_EQ(rig.hp.pf->trap.LastError, 0);
    EXPECT_EQ(rig.eng().msg.RemoteCalls, "");
    // Saved without it, the file keeps its 43 lines.
    rig.hp.pf->input.PushText("\r");  // the extension kept
    SaveConfig(rig.prog);
    const std::string saved = testsupport::ReadHostFile(rig.hp.RootPath("CFIG860.QXT"));
    EXPECT_EQ(Lines(saved).size(), 43u);
    EXPECT_EQ(saved.find("REMOTE"), std::string::npos);
  }
  Rig rig;
  rig.eng().CfgFileName = "\\CFIG860.QXT";
  testsupport::WriteHostFile(rig.hp.RootPath("CFIG860.QXT"), fixture + "\"REMOTE\",\"K0ABC-7 W0XYZ\"\r\n");
  LoadConfig(rig.prog);
  EXPECT_EQ(rig.eng().msg.RemoteCalls, "K0ABC-7 W0XYZ");
  EXPECT_EQ(rig.eng().SavedViewRange[9], 0);
  rig.hp.pf->input.PushText("\r");
  SaveConfig(rig.prog);
  const Strings saved = Lines(testsupport::ReadHostFile(rig.hp.RootPath("CFIG860.QXT")));
  const Strings before = Lines(fixture);
  ASSERT_EQ(saved.size(), 44u);
  EXPECT_EQ(saved[2], before[2]) << "no fixed line moved";
  EXPECT_EQ(saved[39], before[39]);
  EXPECT_EQ(saved[43], "\"REMOTE\",\"K0ABC-7 W0XYZ\"");
  Rig again;
  again.eng().CfgFileName = "\\CFIG860.QXT";
  testsupport::WriteHostFile(again.hp.RootPath("CFIG860.QXT"),
                             testsupport::ReadHostFile(rig.hp.RootPath("CFIG860.QXT")));
  LoadConfig(again.prog);
  EXPECT_EQ(again.eng().msg.RemoteCalls, "K0ABC-7 W0XYZ");
}

}  // namespace
}  // namespace qxto
