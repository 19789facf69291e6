// Fills the large-capacity edition's hooks of a program.
#pragma once

namespace qxto {
struct Program;
void InstallMaxEdition(Program& prog);
}  // namespace qxto
