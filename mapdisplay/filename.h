// Completion of typed file names and map names: the kind's extension when
// the name has none, the kind's directory when the name is relative.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Completes FileName in place with a directory and an extension (both
// given without "\" and ".").
void CompleteFileName(Program& prog, const std::string& directory, const std::string& extension);
// The same on any text.
std::string CompletedName(std::string name, const std::string& directory, const std::string& extension);
// The FILES listing of a pattern ("HSTS\*.*") from a text row on, above
// the prompt rows; the text cursor ends on the row after it.
void ListFiles(Program& prog, const std::string& pattern, int fromRow);

}  // namespace qxto
