// QXTOmax: the main program with the large-capacity edition's tables and
// extras, whose hooks only this main fills.
#include "engine/program.h"
#include "maxedition/install.h"
#include "programs/main_common.h"

int main(int argc, char** argv) {
  return programs::RunWithPlatform(argc, argv, [](pc::Platform& pf, const std::string& cmd) {
    qxto::Program prog(pf, qxto::LargeEdition());
    qxto::InstallMaxEdition(prog);
    return qxto::RunProgram(prog, cmd);
  });
}
