// QXTOdos: the main program in its standard edition.
#include "engine/program.h"
#include "programs/main_common.h"

int main(int argc, char** argv) {
  return programs::RunWithPlatform(argc, argv, [](pc::Platform& pf, const std::string& cmd) {
    return qxto::RunMainProgram(pf, qxto::StandardEdition(), cmd);
  });
}
