// Stand-in until the weather displays are built.
#include "console/pending_plotter.h"

namespace qxto {

void FormatWxReport(Program&, const std::string&, std::string& wind, std::string& temperature, std::string& rain,
                    std::string& pressure) {
  wind.clear();
  temperature.clear();
  rain = std::string(8, ' ');
  pressure.clear();
}

}  // namespace qxto
