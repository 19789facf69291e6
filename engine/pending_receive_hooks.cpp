// Stand-ins for the format decoders until they are built.
#include "engine/decoders_pending.h"

#include "engine/program.h"

namespace qxto {

void DecodeCompressed(Program&, char, std::string&, int) {}
void DecodeZor(Program&, const std::string&, std::string&, int&, std::string&, std::string&,
               const std::string&, bool&) {}
void parseGdSq(Program&, const std::string&, int, const std::string&, std::string& posText,
               std::string& comment) {
  posText.clear();
  comment.clear();
}
void rawuii(Program&, const std::string&, const std::string&, int, int, std::string&, int&) {}

}  // namespace qxto
