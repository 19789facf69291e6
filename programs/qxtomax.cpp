// QXTOmax: the main program with the large-capacity edition's tables and extras.
#include "engine/program.h"
#include "programs/main_common.h"

int main(int argc, char** argv) {
  return programs::RunWithPlatform(argc, argv, [](pc::Platform& pf, const std::string& cmd) {
    return qxto::RunMainProgram(pf, qxto::LargeEdition(), cmd);
  });
}
