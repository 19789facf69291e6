// Arbitrary message packets through the receive path into the message
// dispatcher, and arbitrary acknowledgement texts into the matching: no
// crash, the lists stay within their bounds and free of control codes, an
// acknowledgement marks at most the one line its station and number name,
// the printer port's bits move only for an allowed caller, and the TNC
// gets whole lines only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/program.h"
#include "engine/receive.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

using fuzzsupport::Check;
using fuzzsupport::Clean;

const char* const kSenders[] = {"K0ABC", "K0DEF", "K0XYZ", "BLN1", "LOG", "N0OWN-1", "K0ABC-7", "N0OWN"};
const char* const kAddressees[] = {"N0OWN-1", "N0OWN", "N0OWN-5", "ALL", "BLN1", "BLN2WX", "HELP!", "K0XYZ"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = fuzzsupport::ScratchDir("msg");
  if (size < 1) return 0;
  fuzzsupport::CapturePort port;  // outlives the platform, which closes it
  pc::Platform pf(fuzzsupport::HeadlessSettings(dir));
  fuzzsupport::AttachCapture(pf, port);
  const unsigned opt = data[0];
  qxto::Program prog(pf, (opt & 1) ? qxto::LargeEdition() : qxto::StandardEdition());
  qxto::AllocateTables(prog);
  auto& e = prog.eng;
  e.UtcStamp = "251200z";
  e.LocalStampField = "251300 ";
  e.MYCALL = "N0OWN-1  ";
  e.StationLine[0] = basic::Fixed("N0OWN-1   @251200z3930.00N/10500.00W-", 80);
  e.OtherFilter = 0;
  e.TncPortOn = 0;
  e.msg.RemoteCalls = (opt & 2) ? "K0ABC" : "";
  e.PrintMask = (opt & 4) ? 2 : 0;
  e.PageCode = (opt & 8) ? " MPREAD" : " MP";
  const bool wrap = (opt & 16) != 0;
  // The display dozing also keeps the runs quick: drawing is most of the work.
  e.DisplaySuppressed = (opt & 64) ? 0 : -1;
  // Own lines to acknowledge: two stations, a bulletin, a note, the
  // automatic answer first when asked for.
  auto queue = [&](const std::string& line, basic::Single numbered = 1) {
    e.OutgoingCount += 1;
    std::string templ(12, 'x');
    qxto::QueueOutgoing(prog, templ, line, "", numbered);
  };
  if (opt & 32) queue("To REPLY    :away today", 0);
  queue("To K0ABC    :first one");
  queue("To K0DEF    :second one");
  queue("To K0ABC    :third one");
  queue("To BLN1     :a bulletin of ours");
  queue("To LOG      :a note");

  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t at = 0;
  for (int n = 0; at < text.size() && n < 200; ++n) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(at, end - at);
    at = end + 1;
    if (piece.size() < 2) continue;
    const std::string sender = kSenders[static_cast<unsigned char>(piece[0]) % 8];
    std::string info = piece.substr(1);
    if (wrap) info = ":" + basic::Fixed(kAddressees[static_cast<unsigned char>(piece[1]) % 8], 9) + ":" + info.substr(1);

    // The matching alone, against a copy of the queue.
    const std::vector<std::string> before(e.OutgoingQueue.begin(), e.OutgoingQueue.end());
    qxto::AckReceived(prog, basic::Fixed(sender, 9), info, "ACK");
    int changed = 0;
    for (size_t i = 0; i < before.size() && i < e.OutgoingQueue.size(); ++i) {
      if (before[i] == e.OutgoingQueue[i]) continue;
      ++changed;
      Check(basic::RTrim(basic::Mid(before[i], 4, 9)) == sender);
      Check(qxto::OutgoingNumber(before[i]) == info.substr(0, info.find('}')));
      Check(basic::Mid(e.OutgoingQueue[i], 13, 6) == "*ACK* ");
    }
    Check(changed <= 1);

    // The whole road of a received packet.
    std::string line = sender + ">QXT874,WIDE2-2:" + info;
    const int portBefore = pf.printer->InData();
    e.NewStationFlag = e.StationReady = e.StatusPending = 0;
    pf.clock->Sleep(2);
    qxto::DoRcvPkt(prog, line);
    if (e.msg.RemoteCalls.empty()) Check(pf.printer->InData() == portBefore);

    Check(e.ReadCount >= 0 && e.ReadCount <= prog.edition.MsgCapacity);
    Check(e.OutgoingCount >= 0 && e.OutgoingCount <= prog.edition.MsgCapacity);
    for (int i = 1; i <= e.ReadCount; ++i) Check(Clean(e.ReadList[static_cast<size_t>(i)]));
    for (int i = 1; i <= e.LogCount; ++i) Check(Clean(e.LogBuffer[static_cast<size_t>(i)]));
    for (int i = 1; i <= e.OutgoingCount; ++i) {
      const std::string& l = e.OutgoingQueue[static_cast<size_t>(i)];
      const std::string to = basic::Left(basic::Mid(l, 4, 9), 3);
      if (to == "BLN" || to == "LOG" || to == "REP") Check(basic::Mid(l, 13, 6) != "*ACK* ");
    }
  }
  fuzzsupport::CheckTncLines(port.bytes);
  return 0;
}
