// Callsign aliases from SYSTEM\aliases.dat and the MARS emblem.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/pages.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "maxedition/aliases.h"
#include "platform/presenter.h"
#include "rig.h"

namespace {

using maxtest::Rig;

// Columns 1-6 the call without SSID, 7 a separator, 8-16 the alias.
const char* const kFile =
    "K0HEAD demo net aliases\r\n"
    "K0ABC  NETCTL\r\n"
    "KB0ZRT:SHELTER-2\r\n"
    "N0Q    ROVER\r\n";

TEST(Aliases, LookupByTheCallWithoutItsSsid) {
  const struct {
    const char* call;
    const char* alias;
  } rows[] = {
      {"K0ABC    ", "NETCTL   "},  // the call as it stands
      {"K0ABC-7  ", "NETCTL   "},  // an SSID finds the base call's entry
      {"KB0ZRTX  ", "SHELTER-2"},  // 7 characters: matched on the first 6
      {"KB0ZRT-12", "SHELTER-2"},
      {"N0Q-1    ", "ROVER    "},  // a short call, padded to 6
      {"N0QX     ", "         "},
      {"K0HEAD   ", "         "},  // the heading is never an entry
      {"W0NONE   ", "         "},
      {"         ", "         "},
  };
  Rig rig;
  rig.WriteAliases(kFile);
  qxto::LoadAliases(rig.prog);
  for (const auto& r : rows) EXPECT_EQ(qxto::LookupAlias(rig.prog, r.call), r.alias) << r.call;
  EXPECT_EQ(rig.prog.max.MarsMode, 0);
  EXPECT_EQ(rig.prog.max.AliasLookupBusy, 0);
}

TEST(Aliases, TheFileIsReadOnceAndAMarsHeadingSetsMarsMode) {
  Rig rig;
  rig.WriteAliases("MARS region 5 aliases\r\nK0ABC  AAR5XY\r\n");
  rig.prog.max.AliasesOn = -1;
  qxto::LoadAliases(rig.prog);
  EXPECT_EQ(rig.prog.max.MarsMode, -1);
  // From memory: the file is not opened again for each new station.
  std::filesystem::remove(rig.hp.ProgramPath("SYSTEM/aliases.dat"));
  qxto::AddStation(rig.prog, "K0ABC-9  ");
  EXPECT_EQ(rig.e().HeardPath[1], basic::Fixed("  K0ABC-9   AAR5XY", 60));
  // Switched on again, it is read again: now it is gone, so no aliases, but
  // MARS mode stays for the run.
  qxto::LoadAliases(rig.prog);
  EXPECT_EQ(qxto::LookupAlias(rig.prog, "K0ABC    "), "         ");
  EXPECT_EQ(rig.prog.max.MarsMode, -1);
}

TEST(Aliases, AMissingFileIsReportedOnceAndTheLookupsGoOn) {
  Rig rig;
  int reports = 0;
  rig.hp.pf->trap.Install([&](int) {
    ++reports;
    return pc::Resume::Next;
  });
  rig.prog.max.AliasesOn = -1;
  for (const char* call : {"K0ABC    ", "K0DEF    ", "K0GHI    "}) qxto::AddStation(rig.prog, call);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(rig.e().StationCount, 3);
  EXPECT_EQ(rig.e().HeardPath[3], basic::Fixed("  K0GHI", 60));
  EXPECT_EQ(rig.prog.max.AliasFileState, -1);
  EXPECT_EQ(rig.prog.max.AliasLookupBusy, 0);
}

TEST(Aliases, TheLookupFlagIsClearedWhenTheTrapLeavesForTheMainLoop) {
  Rig rig;
  rig.hp.pf->trap.Install([](int) { return pc::Resume::MainLoop; });
  EXPECT_THROW(qxto::LoadAliases(rig.prog), pc::RestartMainLoop);
  EXPECT_EQ(rig.prog.max.AliasLookupBusy, 0);
  EXPECT_THROW(qxto::LookupAlias(rig.prog, "K0ABC"), pc::RestartMainLoop);
  EXPECT_EQ(rig.prog.max.AliasLookupBusy, 0);
  // A look-up that finds the flag set gives blanks at once.
  rig.WriteAliases(kFile);
  rig.prog.max.AliasLookupBusy = -1;
  EXPECT_EQ(qxto::LookupAlias(rig.prog, "K0ABC"), "         ");
}

TEST(Aliases, StationsAddedWithAliasesOffKeepTheirCallForALaterGrouping) {
  Rig rig;
  rig.WriteAliases(kFile);
  qxto::AddStation(rig.prog, "K0ABC-7  ");
  qxto::AddStation(rig.prog, "W0NONE   ");
  EXPECT_EQ(rig.e().HeardPath[1], basic::Fixed("  K0ABC-7", 60));
  basic::MidAssign(rig.e().HeardPath[2], 13, "OLDALIAS ");
  // OPS-Group(aliases) switching them on.
  rig.prog.max.AliasesOn = -1;
  qxto::LoadAliases(rig.prog);
  qxto::GroupAliases(rig.prog);
  EXPECT_EQ(rig.e().HeardPath[1].substr(12, 9), "NETCTL   ");
  EXPECT_EQ(rig.e().HeardPath[2].substr(12, 9), "OLDALIAS ");  // a blank result keeps it
  // A path in the short layout: the call is cut at its ">".
  rig.e().HeardPath[2] = basic::Fixed("  N0Q>QXT874:", 60);
  qxto::GroupAliases(rig.prog);
  EXPECT_EQ(rig.e().HeardPath[2].substr(12, 9), "ROVER    ");
}

TEST(Aliases, TheMarsEmblemNeedsBothTheAliasesAndMarsMode) {
  for (int aliases : {0, -1})
    for (int mars : {0, -1}) {
      Rig rig;
      rig.prog.max.AliasesOn = static_cast<basic::Single>(aliases);
      rig.prog.max.MarsMode = static_cast<basic::Single>(mars);
      const bool drawn = qxto::DrawMarsEmblem(rig.prog, 20, 40);
      EXPECT_EQ(drawn, aliases && mars);
      // The emblem's centre is at 8 x (column + 1), 14 x row - 3.
      const int x = 328, y = 277;
      if (drawn) {
        pc::SavePng(rig.s(), maxtest::PicturePath("mars"));
        EXPECT_EQ(rig.s().Point(x + 21, y), 4);   // the red ring
        EXPECT_EQ(rig.s().Point(x - 8, y + 10), 15);  // white inside the blue ring
        EXPECT_EQ(rig.Text(20, 40, 4), "MARS");
        EXPECT_GT(rig.Count(x - 12, y + 4, x + 12, y + 12, 12) + rig.Count(x - 12, y - 8, x + 12, y + 12, 9), 0);
      } else {
        EXPECT_EQ(rig.s().Point(x + 21, y), 0);
      }
    }
}

}  // namespace

namespace {

// The shipped program directory with its configuration, the alias switch
// (the fifth number of line 19) on.
TEST(Aliases, ASwitchRestoredFromTheConfigurationReadsTheFileAtStartUp) {
  testsupport::HeadlessPlatform hp;
  hp.CopyIntoProgramDir(std::filesystem::path(QXTO_SOURCE_DIR) / "data");
  std::string cfg = testsupport::ReadHostFile(std::filesystem::path(QXTO_SOURCE_DIR) / "data" / "CFIG860.QXT");
  const size_t line19 = cfg.find("0,0,0,0,0\r\n");
  ASSERT_NE(line19, std::string::npos);
  cfg.replace(line19, 9, "0,0,0,0,-1");
  testsupport::WriteHostFile(hp.RootPath("CFIG860.QXT"), cfg);
  qxto::Program prog(*hp.pf, qxto::LargeEdition());
  qxto::InstallMaxEdition(prog);
  qxto::Startup(prog, "");
  EXPECT_EQ(prog.max.AliasesOn, -1);
  EXPECT_EQ(prog.max.AliasFileState, 1);
  EXPECT_EQ(qxto::LookupAlias(prog, "KF0RLM-1 "), "DIGI-SOUT");
  EXPECT_EQ(prog.max.MarsMode, 0);
  // The status box says so.
  qxto::StatusBox(prog);
  EXPECT_NE(hp.pf->screen.TextRow(1).find("ALIASES/GROUPS enabled"), std::string::npos) << hp.pf->screen.TextDump();
}

}  // namespace

namespace {

TEST(Aliases, TheListPagesCarryTheMarsEmblem) {
  for (bool mars : {false, true}) {
    Rig rig;
    rig.Add("KF0RLM-1", 38.82, 94.43, "/#", ">BEACON:");
    rig.prog.max.AliasesOn = -1;
    rig.prog.max.MarsMode = mars ? -1 : 0;
    qxto::DigiPathPage(rig.prog);
    EXPECT_EQ(rig.Text(3, 76, 4) == "MARS", mars);
  }
}

}  // namespace
