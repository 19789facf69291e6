#include <gtest/gtest.h>

#include "mapdisplay/maplist.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/mapslots.h"
#include "mapeditor/mapfile/mapfile.h"
#include "tests/mapdisplay_maps/rig.h"

namespace {

using maptest::Rig;

const char* kHeader =
    " 39 ,Origin LAT\r\n 95 ,Origin LON\r\n 100 ,Pixels per degree\r\n 38.5 ,LAT of CENTER\r\n"
    " 94.5 ,LON of CENTER\r\n 30 ,Map range\r\n 1 ,Reserved\r\n";

std::string NormalMap() {
  return std::string(kHeader) +
         "ASCII\r\n0,0\r\n12,road\r\n10,7\r\n20,35\r\n0,0\r\n3,river\r\n30,9\r\n 0,-1\r\n0,end\r\n"
         "TOWN,38.6,94.6,20\r\n";
}
std::string CompressedMap() {
  return std::string(kHeader) + "Compressed\r\n 0,0\r\n14,feature\r\n" + mapfile::PointCode(5, 9) +
         "\r\n" + mapfile::PointCode(1, 9) + "\r\n 0,-1\r\n0,end\r\n";
}
std::string LineFormatMap() {
  return std::string(kHeader) + "LineFormat\r\n10," + mapfile::PointCode(1, 2) + mapfile::PointCode(3, 4) +
         "\r\n-1,Labels\r\nA,1,2,3\r\n_B_bridge,4,5,6\r\n";
}

// A list of the three test maps and one missing file, with the shipped
// maps' directory.
void WriteMaps(Rig& r) {
  r.hp.WriteProgramFile("MAPS/NORM.MAP", NormalMap());
  r.hp.WriteProgramFile("MAPS/COMP.MAP", CompressedMap());
  r.hp.WriteProgramFile("MAPS/LINE.MAP", LineFormatMap());
  r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT",
                        " 38.9 ,x\r\n 94.6 ,x\r\n 64 ,x\r\n 0 ,x\r\n* BEGIN *\r\n"
                        "NORM.MAP,39,94,80,n\r\nCOMP,39,94,80,c\r\nLINE.MAP,39,94,80,l\r\nNOFILE.MAP,39,94,80,gone\r\n");
  r.View(38.9f, 94.6f, 64);
  qxto::LoadMapList(*r.prog);
}

void Load(Rig& r, int entry) {
  r.map().CurrentMapIndex = entry;
  qxto::LoadMapSlot(*r.prog);
}

struct Rec {
  int x, y;
};
std::vector<Rec> Points(Rig& r, int slot) {
  std::vector<Rec> v;
  const auto s = static_cast<size_t>(slot);
  for (int i = 1; i <= r.map().MapSlotPoints[s]; ++i)
    v.push_back({r.map().MapPointX[s][static_cast<size_t>(i)], r.map().MapPointY[s][static_cast<size_t>(i)]});
  return v;
}

TEST(MapSlots, ReadsTheThreeCodings) {
  Rig r;
  WriteMaps(r);
  Load(r, 1);
  auto& m = r.map();
  EXPECT_EQ(m.CurrentSlot, 0);
  EXPECT_EQ(m.NextSlot, 1);
  EXPECT_EQ(m.MapsFound, -1);
  EXPECT_EQ(m.MapSlotName[0], "NORM.MAP");
  EXPECT_FLOAT_EQ(m.MapSlotOriginLat[0], 39);
  EXPECT_FLOAT_EQ(m.MapSlotOriginLon[0], 95);
  EXPECT_FLOAT_EQ(m.MapSlotScale[0], 100);
  EXPECT_EQ(m.MapFileFormat, 0);
  auto n = Points(r, 0);
  ASSERT_EQ(n.size(), 6u);
  EXPECT_EQ(n[0].x, 0);
  EXPECT_EQ(n[0].y, 12);
  EXPECT_EQ(n[2].y, 35);
  EXPECT_EQ(n[3].y, 3);
  EXPECT_EQ(n[5].x, 0);
  EXPECT_EQ(m.MapSlotLabels[0], 1);
  EXPECT_EQ(basic::RTrim(m.MapLabelText[0][1]), "TOWN");
  EXPECT_FLOAT_EQ(m.MapLabelRange[0][1], 20);

  Load(r, 2);  // "COMP" gets ".MAP" and "MAPS\"; the slot keeps the list's name
  EXPECT_EQ(m.CurrentSlot, 1);
  EXPECT_EQ(r.eng().FileName, "MAPS\\COMP.MAP");
  EXPECT_EQ(m.MapSlotName[1], "COMP");
  EXPECT_EQ(m.MapFileFormat, -1);
  auto c = Points(r, 1);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].x, 0);
  EXPECT_EQ(c[0].y, 14);
  EXPECT_EQ(c[1].x, 5);
  EXPECT_EQ(c[1].y, 9);
  EXPECT_EQ(c[2].x, 1);
  EXPECT_EQ(c[2].y, 9);
  EXPECT_EQ(c[3].x, 0);
  EXPECT_EQ(m.MapSlotLabels[1], 0);

  Load(r, 3);
  EXPECT_EQ(m.CurrentSlot, 2);
  EXPECT_EQ(m.MapFileFormat, 9);
  auto l = Points(r, 2);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].y, 10);
  EXPECT_EQ(l[1].x, 1);
  EXPECT_EQ(l[1].y, 2);
  EXPECT_EQ(l[2].x, 3);
  EXPECT_EQ(l[2].y, 4);
  EXPECT_EQ(m.MapSlotLabels[2], 2);
  EXPECT_EQ(basic::RTrim(m.MapLabelText[2][2]), "_B_bridge");
}

TEST(MapSlots, TwoHundredLineModeScalesPointsNotColours) {
  Rig r(pc::Adapter::Cga16);
  ASSERT_FLOAT_EQ(r.eng().MapYFactor, 0.5714286f);
  WriteMaps(r);
  Load(r, 1);
  auto n = Points(r, 0);
  ASSERT_EQ(n.size(), 6u);
  EXPECT_EQ(n[0].y, 12);  // header colour unscaled
  EXPECT_EQ(n[1].y, 4);   // 7 x 0.5714286 = 4.0
  EXPECT_EQ(n[2].y, 20);  // 35 x 0.5714286 = 20.0
  EXPECT_EQ(n[3].y, 3);
  EXPECT_EQ(n[4].y, 5);   // 9 x 0.5714286 = 5.14
  basic::Integer x = 0, y = 0;
  qxto::UnpackMapCoord(*r.prog, mapfile::PointCode(100, 35), x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 20);
}

TEST(MapSlots, SlotsFillInTurnThenTheLeastUsed) {
  Rig r;
  WriteMaps(r);
  auto& m = r.map();
  for (int k : {1, 2, 3}) Load(r, k);
  EXPECT_EQ(m.NextSlot, 3);
  m.MapSlotUse = {5, 2, 2};
  Load(r, 1);
  EXPECT_EQ(m.CurrentSlot, 1);  // the lowest of the least used
  EXPECT_EQ(m.MapSlotUse, (std::vector<float>{1, 1, 1}));
  Load(r, 2);
  EXPECT_EQ(m.CurrentSlot, 2);  // upwards from the chosen slot
  Load(r, 3);
  EXPECT_EQ(m.CurrentSlot, 0);  // all equal: slot 0
  EXPECT_EQ(m.MapSlotName, (std::vector<std::string>{"LINE.MAP", "NORM.MAP", "COMP"}));
}

TEST(MapSlots, MissingFileShowsSlotZero) {
  Rig r;
  WriteMaps(r);
  r.map().CurrentSlot = 2;
  const double before = r.hp.Clock().Elapsed();
  Load(r, 4);
  EXPECT_EQ(r.map().CurrentSlot, 0);
  EXPECT_GE(r.hp.Clock().Elapsed() - before, 1);
  EXPECT_EQ(r.map().MapsFound, 0);
  EXPECT_EQ(r.map().NextSlot, 0);
  // No map file of the list can be opened: the redraw ends the program.
  for (const char* f : {"MAPS/NORM.MAP", "MAPS/COMP.MAP", "MAPS/LINE.MAP"})
    std::filesystem::remove(r.hp.ProgramPath(f));
  r.map().CurrentMapIndex = 4;
  EXPECT_THROW(qxto::ShowMap(*r.prog), pc::EndProgram);
  EXPECT_NE(r.screen().TextDump().find("Can't find MAPS!  Did you use PKUNZIP"), std::string::npos);
}

TEST(MapSlots, AMissingWinnerGoesOnWithTheNextMapThatLoads) {
  Rig r;
  WriteMaps(r);
  // The last entry covering the view wins; its file is not there, nor is
  // the one before it: the next covering map that loads is shown.
  std::filesystem::remove(r.hp.ProgramPath("MAPS/LINE.MAP"));
  r.View(38.9f, 94.6f, 16);
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.map().CurrentMapIndex, 2);
  EXPECT_EQ(r.map().MapsFound, -1);
  EXPECT_EQ(r.map().MapSlotName[static_cast<size_t>(r.map().CurrentSlot)], "COMP");
  // Later redraws pass the missing entries by without a new wait.
  const double before = r.hp.Clock().Elapsed();
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.map().CurrentMapIndex, 2);
  EXPECT_LT(r.hp.Clock().Elapsed() - before, 1);
  // Reading the list again tries every entry again.
  qxto::LoadMapList(*r.prog);
  qxto::ChooseMapIndex(*r.prog);
  EXPECT_EQ(r.map().CurrentMapIndex, 4);
}

TEST(MapSlots, OversizedMapIsCut) {
  Rig r;
  std::string text = std::string(kHeader) + "ASCII\r\n0,0\r\n7,long\r\n";
  for (int i = 0; i < 3200; ++i) text += std::to_string(1 + i % 500) + ",5\r\n";
  text += " 0,-1\r\n0,end\r\n";
  for (int i = 0; i < 230; ++i) text += "L" + std::to_string(i) + ",38,94,5\r\n";
  r.hp.WriteProgramFile("MAPS/BIG.MAP", text);
  r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT", " 38.9 ,x\r\n 94.6 ,x\r\n 64 ,x\r\n 0 ,x\r\n* BEGIN *\r\nBIG.MAP,39,94,80,n\r\n");
  r.View(38.9f, 94.6f, 64);
  qxto::LoadMapList(*r.prog);
  Load(r, 1);
  EXPECT_EQ(r.map().MapSlotPoints[0], 3000);
  EXPECT_LE(r.map().MapSlotLabels[0], 210);
  EXPECT_EQ(r.map().MapPointX[0][3000], 0);  // still ends on a header
  EXPECT_NE(r.screen().TextDump().find("excess was dropped"), std::string::npos);
}

}  // namespace

namespace {

// Files from outside: odd headers and points load and draw without harm.
TEST(MapSlots, HostileMapsLoadAndDraw) {
  const std::string bodies[] = {
      // scale 0, extreme points
      " 1e30 ,o\r\n -1e30 ,o\r\n 0 ,dpd\r\n0\r\n0\r\n0\r\n0\r\nASCII\r\n0,0\r\n15,x\r\n32767,32767\r\n-32768,-99999\r\n",
      // negative scale, header cut short
      " 39 ,o\r\n 95 ,o\r\n -5 ,dpd\r\n",
      // Compressed with junk lines and control bytes
      std::string(kHeader) + "Compressed\r\n 0,0\r\n7,x\r\n\x01\x02\x03\r\nzz\r\n\xff\xff\xff\r\n",
      // LineFormat with an odd tail and no terminator
      std::string(kHeader) + "LineFormat\r\n12,abcdefg\r\n-5,\xfe\xfe\xfe\r\n",
      // nothing at all
      "",
  };
  for (const std::string& body : bodies) {
    Rig r;
    r.hp.WriteProgramFile("MAPS/ODD.MAP", body);
    r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT",
                          " 1e38 ,x\r\n nan ,x\r\n -4 ,x\r\n 0 ,x\r\n* BEGIN *\r\nODD.MAP,1e38,-1e38,1e38,n\r\n");
    r.View(39, 95, 32);
    qxto::LoadMapList(*r.prog);
    r.View(39, 95, 32);
    EXPECT_NO_THROW(qxto::ChooseMap(*r.prog));
    EXPECT_EQ(r.map().MapSlotName[0], "ODD.MAP");
    EXPECT_GE(r.eng().MapRange, 0.03125f);
    r.View(1e30f, -1e30f, 1e-30f);  // a centre and range from a broken file
    r.map().proj.AltitudeView = -1;
    EXPECT_NO_THROW(qxto::ChooseMap(*r.prog));
  }
}

}  // namespace
