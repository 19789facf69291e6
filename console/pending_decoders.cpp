// Stand-ins until the weather parser and the Morse output are built.
#include "console/pending_decoders.h"

namespace qxto {

void ParseWxRecord(Program&, basic::Single, const std::string&, std::string& result, basic::Single, int) {
  result.clear();
}
void SendMorse(Program&, const std::string&) {}

}  // namespace qxto
