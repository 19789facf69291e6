#include "console/statusbar.h"

#include <cmath>
#include <string>

#include "engine/program.h"

namespace qxto {

using basic::IsSet;

namespace {

const char* ByFlag(basic::Single flag, const char* on, const char* off) { return IsSet(flag) ? on : off; }

// The filter field: the war mode, the filters that let other programs'
// packets in, the special mode, or the plain setting.
std::string FilterField(const Engine& e) {
  if (IsSet(e.WarMode)) return "| WAR! ";
  if (e.OtherFilter == 0 || IsSet(e.SpaceMode) || IsSet(e.MeteorScatter)) return "| OTHR ";
  if (IsSet(e.SpecialMode)) return "|*SPCL*";
  return "| QXTO ";
}

}  // namespace

void DrawStatusBar(Program& prog) {
  Engine& e = prog.eng;
  // Without a TNC nothing can go out, whatever XMT says.
  if (e.TncPortOn == 0) e.XmtOn = 0;
  std::string t = ByFlag(e.XmtOn, " XMT ", " xmt ");
  t += IsSet(prog.con.QrtOn) ? "| QRT " : ByFlag(e.LogOn, "| LOG ", "| log ");
  t += ByFlag(e.sched.UplinkOn, "|UP", "|up");
  t += e.PositionFormat == -1 ? "|CMP" : e.PositionFormat == 3 ? "|3rd" : "|...";
  t += ByFlag(e.DrOn, "|DR", "|dr");
  t += IsSet(e.FreqOn) ? "|FREQ" : ByFlag(prog.con.morse.CwOn, "| CW ", "| cw ");
  // Upper case here means the 80-yard position filter is working.
  t += ByFlag(e.PosFilter, "|pfl", "|PFL");
  t += FilterField(e);
  t += ByFlag(e.TwoPort, "| 2*", "|   ");
  t += ByFlag(e.HfBand, "HF  ", "VHF ");
  t += ByFlag(e.FadeTime, "|FADE", "|fade");
  const std::string path = e.ZipLan == -1 ? std::string(" ON ZIPLAN") : e.UnprotoPath + basic::Space(28);
  t += "|" + basic::Mid(path, 2, 28);

  pc::Screen& s = prog.pf.screen;
  const int r = static_cast<int>(e.TextRows);
  s.Locate(r - 1, 1);
  s.Print(basic::Left(t, 80));
  const int h = static_cast<int>(std::lround(e.RowHeight));
  s.Box(0, (r - 2) * h, 639, (r - 1) * h - 1, 12);
}

}  // namespace qxto
