// Stand-in until the weather parser is built.
#include "console/pending_decoders.h"

namespace qxto {

void ParseWxRecord(Program&, basic::Single, const std::string&, std::string& result, basic::Single, int) {
  result.clear();
}

}  // namespace qxto
