/*
 * Runs the one-key menus that set the program's switches. Each menu asks for a key with AskKey and
 * changes the shared engine or plotter state directly, where -1 is on and 0 is off. ControlsMenu
 * hands its answer by reference to the bands and filters submenus, which overwrite it with their
 * own key, so the caller acts on the last choice. FeaturesMenu draws no map itself but returns a
 * code for what has to be drawn again.
 */
#include "console/controls.h"

#include "console/morse.h"
#include "console/textpages.h"
#include "console/statusbar.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"
#include "mapdisplay/mapsmenu.h"

namespace qxto {

using basic::IsSet;
using basic::Single;
using basic::Toggle;

namespace {

// The key typed here stays local, so after this submenu the caller of ControlsMenu still sees "C".
void CwMenu(Program& prog) {
  Engine& e = prog.eng;
  const std::string a = AskKey(prog, "CW COMMANDS:  Enable,  Disable,   Setspeed, Test");
  if (a == "E") {
    prog.con.morse.CwOn = -1;
  } else if (a == "D") {
    prog.con.morse.CwOn = 0;
  } else if (a == "T") {
    // Row 0 of the station table holds the own call in its first nine characters, padded with
    // blanks that are trimmed before sending. An empty table gives an empty call.
    const std::string own = e.StationLine.empty() ? std::string() : e.StationLine[0].str();
    SendMorse(prog, "test de " + basic::RTrim(basic::Left(own, 9)));
  } else if (a == "S") {
    StatusLine(prog);
    AskNumber(prog, e.CwWpm, "Speed in WPM");
    StatusLine(prog);
  }
}

// Changes the band and, where needed, the default path, then sets up the TNC again. The 2PORT
// switch and unknown keys return before that step.
void BandsMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  answer = AskKey(prog, "BANDS:  2PORT,  HF,  VHF");
  bool pathChanged = false;
  if (answer == "H") {
    e.HfBand = -1;
    // The VHF relay path means nothing on HF.
    if (basic::Mid(e.UnprotoPath, 6, 5) == "RELAY") {
      e.UnprotoPath.clear();
      pathChanged = true;
    }
  } else if (answer == "V") {
    e.HfBand = 0;
    if (e.UnprotoPath.empty()) {
      // RELAY stands at characters 6 to 10 of this text, which is where the HF choice looks for
      // it. A path the operator has set is kept, as only an empty one is replaced.
      e.UnprotoPath = " VIA RELAY";
      pathChanged = true;
    }
  } else if (answer == "2") {
    e.TwoPort = Toggle(e.TwoPort);
    return;
  } else {
    return;
  }
  // A dual-band or AEA TNC switches bands by its commands; the others only
  // need the new path.
  if (e.DualBandTnc != 0 || e.TncModel == -1 || pathChanged) InitTnc(prog, 0);
}

void FiltersMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  // The key goes back through answer, so a "P" or "F" typed here reaches the dispatcher as if it
  // were typed in the main menu.
  answer = AskKey(prog, "FILTERS:  Fade-gray, HFgate, Ignore, Junk, Limit, PosFltr, Other/QXTO, WayPTS");
  if (answer == "A") {
    e.OtherFilter = -1;  // only packets of this program's kind
  } else if (answer == "O") {
    e.OtherFilter = Toggle(e.OtherFilter);
  } else if (answer == "I") {
    e.IgnoreFilter = -1;
  } else if (answer == "J") {
    e.JunkFilter = Toggle(e.JunkFilter);
    // The warning appears only when the filter has just been switched on.
    if (IsSet(e.JunkFilter))
      ShowFieldPrompt(prog, "The JUNK filter will slow packet processing.  May be a problem on slow PC's...", 14);
  } else if (answer == "L") {
    AskNumberIn(prog, e.DigiPathLimit, "LIMIT Digi Path length (4 to 62, but 21-40 Auto-adjusts))", 4, 62);
    // The large edition's page is a hook that may be unset, so it is tested before the call;
    // otherwise the standard page is shown.
    if (prog.edition.IsMax && prog.max.ShowDigiPathsMax) prog.max.ShowDigiPathsMax(prog, "");
    else ShowDigiPaths(prog, "");
  } else if (answer == "F") {
    AskNumber(prog, e.FadeTime, "Enter Fade time (80 minutes is standard)");
    // The housekeeping tick brings fading back two hours later.
    if (e.FadeTime == 0) e.FadeOffTime = static_cast<Single>(prog.pf.clock->Timer());
  } else if (answer == "P") {
    e.PosFilter = Toggle(e.PosFilter);
  } else if (answer == "H") {
    e.GateFilter = Toggle(e.GateFilter);
    StatusLine(prog);
  } else if (answer == "W") {
    e.WaypointsOn = Toggle(e.WaypointsOn);
  }
  StatusLine(prog);
}

}  // namespace

void ControlsMenu(Program& prog, std::string& answer) {
  Engine& e = prog.eng;
  DrawStatusBar(prog);  // the switches as they stand
  answer = AskKey(prog, "CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Uplnks, War!");
  if (answer == "W") e.WarMode = Toggle(e.WarMode);
  else if (answer == "M") e.MetricOn = Toggle(e.MetricOn);
  else if (answer == "D") e.DrOn = Toggle(e.DrOn);
  else if (answer == "L") e.LogOn = Toggle(e.LogOn);
  else if (answer == "U") e.sched.UplinkOn = Toggle(e.sched.UplinkOn);
  else if (answer == "X") e.XmtOn = Toggle(e.XmtOn);
  else if (answer == "C") CwMenu(prog);
  else if (answer == "B") BandsMenu(prog, answer);
  else if (answer == "F") FiltersMenu(prog, answer);
  // Drawn whatever the key was, so the line shows the new switches also after a submenu.
  StatusLine(prog);
}

void FeaturesMenu(Program& prog, int& option) {
  Engine& e = prog.eng;
  Plotter& p = prog.map.plot;
  const std::string a = AskKey(prog, "FEATURES: All, Brdrs, Calls, Dim, Headings, Labels, Roads, *RR, Water");
  ShowFieldTop(prog, "", 0);
  // The default for every key but the empty one: even a key that matches nothing asks for the map
  // again.
  option = 1;
  if (a.empty()) {
    option = 0;
  } else if (a == "D") {
    p.DimOn = Toggle(p.DimOn);
  } else if (a == "W") {
    e.FeatureWater = Toggle(e.FeatureWater);
  } else if (a == "R") {
    e.FeatureRoads = Toggle(e.FeatureRoads);
  } else if (a == "*") {
    e.FeatureRail = Toggle(e.FeatureRail);
  } else if (a == "B") {
    e.FeatureBorders = Toggle(e.FeatureBorders);
  } else if (a == "C") {
    LabelFormatMenu(prog);
    // Calls switched on need only the stations drawn; switched off, the whole map is asked for.
    // Headings below follow the same rule.
    option = IsSet(p.CallsOn) ? 2 : 1;
  } else if (a == "L") {
    // One key of the colours offered; 0 hides the labels.
    const std::string c = AskKey(prog, "Enter Color (0-7)");
    // The digit's distance from '0' is the colour, so '5' gives 5. Any other key keeps the old
    // colour, though the labels are still drawn again.
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '7') e.LabelColor = static_cast<Single>(c[0] - '0');
    option = 3;
  } else if (a == "H") {
    p.HeadingsOn = Toggle(p.HeadingsOn);
    option = IsSet(p.HeadingsOn) ? 2 : 1;
  } else if (a == "A") {
    e.MapLinesOn = Toggle(e.MapLinesOn);
    if (IsSet(e.MapLinesOn)) {
      // Switching all on also brings back calls, headings and labels and ends dimming. Switching
      // off clears only water and roads, and borders, calls, headings and label colour keep their
      // settings. Rail is touched by neither.
      e.FeatureWater = e.FeatureRoads = e.FeatureBorders = p.CallsOn = p.HeadingsOn = -1;
      e.LabelColor = 1;
      p.DimOn = 0;
    } else {
      e.FeatureWater = e.FeatureRoads = 0;
    }
  }
}

}  // namespace qxto
