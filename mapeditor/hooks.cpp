// Entry points of the whole-map tasks, the GPS track and the tablet that
// other modules fill in; the edit loop and the menus already call them.
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

void NotBuiltYet(Editor& ed, const std::string& what) {
  ShowLine(ed, 43, what + " is not available in this version of GRIDLY", 12);
}

void DrawGpsTrack(Editor& ed) {
  if (!ed.track.shown) return;
  const double r = ed.view.Zoom < 2 ? 6 / ed.view.Zoom : 3;
  const double dpd = ed.map.H().DotsPerDegree();
  for (size_t i = 1; i < ed.track.lat.size() && i < ed.track.lon.size(); ++i) {
    const double x = (ed.view.ViewCentreLong - ed.track.lon[i]) * dpd * ed.view.XPerUnit + kScreenCentreX;
    const double y = (ed.view.ViewCentreLat - ed.track.lat[i]) * dpd * ed.view.YPerUnit + kScreenCentreY;
    ed.pf.screen.Circle(x, y, r, 13);
  }
}

void LoadGpsTrack(Editor& ed) { NotBuiltYet(ed, "TASKS-GPStrack"); }

void OpenDigitizer(Editor& ed) { NotBuiltYet(ed, "FILES-OpenDgtzrCom"); }

bool PollDigitizer(Editor&) { return false; }

}  // namespace gridly
