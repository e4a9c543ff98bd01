// The graphics of the default data set, read back through the game's own
// readers: what every set must hold for the fighters, weapons and menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "data/WeaponFrameTable.h"
#include "data/WeaponKinds.h"
#include "mkdata/GeneratedSet.h"
#include "battle/Battle.h"
#include "platform/BitMap.h"
#include "platform/TextReader.h"

namespace {

using qvtest::DataPath;
using qvtest::Load;
using qvtest::LoadedSet;

bool Empty(const Rect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

std::set<int> Frames(std::initializer_list<std::pair<int, int>> spans) {
  std::set<int> out;
  for (const auto& s : spans)
    for (int n = s.first; n <= s.second; ++n) out.insert(n);
  return out;
}

// The number of 8x8 cells of a sheet, and that its width is the one every
// fighter sheet shares.
int SheetCells(const std::string& gamePath, int* width = nullptr) {
  BitMap b;
  if (!b.LoadBmp(DataPath(gamePath).c_str())) return -1;
  if (width) *width = b.GetWidth();
  return (b.GetWidth() / 8) * (b.GetHeight() / 8);
}

uint16_t HighestCell(const LoadedSet& set, uint16_t firstGrid, uint16_t endGrid) {
  uint16_t high = 0;
  for (uint16_t g = firstGrid; g < endGrid; ++g)
    for (int r = 0; r < set.grids[g].GetHeight(); ++r)
      for (int c = 0; c < set.grids[g].GetWidth(); ++c) high = std::max(high, set.grids[g].GetCell(c, r));
  return high;
}

// Every frame: a part 0, a body box, head and weapon layers within its parts,
// a held-weapon column other than the lying one; an attack box exactly in
// the frames listed.
void CheckFrames(const LoadedSet& set, const std::set<int>& attack, int attackEnd) {
  for (int n = 0; n < set.frameCount; ++n) {
    SCOPED_TRACE(n);
    const GraphicFrame& f = set.frames[n];
    ASSERT_GE(f.GetPartCount(), 1);
    const Rect body = f.GetBodyBox(0);
    EXPECT_LT(body.left, body.right);
    EXPECT_LT(body.top, body.bottom);
    EXPECT_LE(f.GetHeadLayer(), f.GetPartCount());
    EXPECT_NE(f.GetHeadKind(), 0);
    if (f.GetWeaponPose() != 0) {
      EXPECT_LE(f.GetWeaponPose(), 11);
      EXPECT_NE(f.GetWeaponPose(), 7);
      EXPECT_LE(f.GetWeaponLayer(), f.GetPartCount());
    }
    if (n < attackEnd) {
      EXPECT_EQ(!Empty(f.GetAttackBox(0)), attack.count(n) == 1);
    }
    // A forward attack lies on the -x side of the anchor.
    if (!Empty(f.GetAttackBox(0))) {
      EXPECT_LT(f.GetAttackBox(0).left, f.GetAttackBox(0).right);
    }
  }
}

const std::set<int> COMMON_ATTACK = Frames({{37, 37},   {49, 51},   {54, 55},   {62, 67},   {72, 73},   {78, 81},
                                            {83, 83},   {85, 89},   {95, 98},   {102, 102}, {106, 120}, {123, 123},
                                            {131, 131}, {141, 141}, {145, 153}, {159, 167}, {169, 172}, {174, 180},
                                            {190, 193}, {196, 196}, {209, 211}, {214, 214}, {234, 237},
                                            {239, 248}});  // 238, the guard in the air, hits nothing

TEST(GraphicsData, TheCommonSetAndItsSheets) {
  LoadedSet common;
  ASSERT_TRUE(Load("Data\\TilePat00.dat", "Data\\CharGraphic00.dat", common));
  EXPECT_GE(common.frameCount, 275);
  CheckFrames(common, COMMON_ATTACK, common.frameCount);
  // Frames that show a held weapon say where it goes.
  for (int n : {0, 1, 2, 3, 4, 5, 6, 25, 135, 139, 156, 157, 158, 215, 222}) EXPECT_NE(common.frames[n].GetWeaponPose(), 0) << n;
  // A long weapon swung with one hand is raised in the wind-up, forward at the
  // hit and low in the follow-through: three different weapon frames.
  for (int kind : {0, 4, 6}) {
    SCOPED_TRACE(kind);
    const int32_t wind = WeaponFrameOf(kind, common.frames[130].GetWeaponPose());
    const int32_t hit = WeaponFrameOf(kind, common.frames[131].GetWeaponPose());
    const int32_t follow = WeaponFrameOf(kind, common.frames[132].GetWeaponPose());
    EXPECT_NE(wind, hit);
    EXPECT_NE(hit, follow);
    EXPECT_NE(wind, follow);
  }
  // The common cells are the same numbers in every style's sheet.
  const uint16_t high = HighestCell(common, 0, common.gridCount);
  int firstWidth = 0;
  for (int s = 1; s <= 5; ++s) {
    int width = 0;
    const int cells = SheetCells("stage\\hitwav0" + std::to_string(s) + ".wav", &width);
    EXPECT_GE(cells, high) << s;
    if (s == 1) firstWidth = width;
    EXPECT_EQ(width, firstWidth);
  }
}

struct StyleCase {
  int style;
  int minFrames;
  std::set<int> attack;
};

TEST(GraphicsData, TheStyleSets) {
  const StyleCase styles[] = {
      {0, 40, {1, 3, 5, 6, 7, 8, 9, 10, 14, 15, 17, 18, 21, 22, 25, 26, 29, 30, 32, 33, 34, 36, 37, 38}},
      {1, 40, {1, 3, 5, 6, 8, 9, 18, 19, 21, 22, 25, 26, 28, 31, 32, 33, 34, 37, 38}},
      {2, 40, {2, 4, 6, 7, 8, 9, 13, 15, 16, 18, 19, 21, 22, 25, 26, 29, 30, 31, 32, 34, 35, 36, 37}},
      {3, 40, {2, 4, 7, 8, 9, 10, 11, 12, 13, 20, 21, 24, 25, 28, 29, 31, 32, 33, 37, 38, 39}},
      {4, 40, {1, 5, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 25, 26, 28, 29, 30, 31, 32, 33, 37, 38}},
  };
  for (const StyleCase& c : styles) {
    SCOPED_TRACE(c.style);
    const std::string n = std::to_string(c.style + 1);
    LoadedSet set;
    ASSERT_TRUE(Load(("Data\\TilePat0" + n + ".dat").c_str(), ("Data\\CharGraphic0" + n + ".dat").c_str(), set));
    EXPECT_GE(set.frameCount, c.minFrames);
    CheckFrames(set, c.attack, set.frameCount);
    EXPECT_LE(HighestCell(set, 0, set.gridCount), SheetCells("stage\\hitwav0" + n + ".wav"));
  }
}

TEST(GraphicsData, TheSpecialSetsAndTheirRemaps) {
  struct Case {
    const char *tp, *cg, *sheet, *remap;
    int own;
    std::set<int> attack;
  };
  const Case cases[] = {
      // The special character's own strikes, then style 0's, which its style rows read from frame 10.
      {"Data\\norube_tp.dat", "Data\\norube_cg.dat", "Graphic\\norube.bmp", "Graphic\\SpCharGraphic01.txt", 66,
       {5, 7, 8, 9, 10, 14, 15, 17, 18, 21, 22, 25, 26, 29, 30, 32, 33, 34, 36, 37, 38, 61}},
      {"Data\\Pelgrath_TP.dat", "Data\\Pelgrath_CG.dat", "stage\\sodoku.wav", "Graphic\\SpCharGraphic02.txt", 120,
       {8,  11, 13, 14, 17, 18, 19, 20, 68, 69, 70, 71, 73, 88, 89, 90, 91, 92, 93, 94, 95, 96, 102, 108, 113, 114}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cg);
    LoadedSet set;
    ASSERT_TRUE(Load(c.tp, c.cg, set));
    ASSERT_GE(set.frameCount, c.own + 275);
    CheckFrames(set, c.attack, c.own);
    // The copies of the common frames hit where the common frames do.
    for (int a = 0; a < 275; ++a)
      EXPECT_EQ(!Empty(set.frames[c.own + a].GetAttackBox(0)), COMMON_ATTACK.count(a) == 1) << a;
    EXPECT_LE(HighestCell(set, 0, set.gridCount), SheetCells(c.sheet));

    TextReader reader;
    ASSERT_EQ(reader.Open(DataPath(c.remap).c_str()), 1);
    ASSERT_EQ(reader.FindTag("#GRAPHICSTART"), 1);
    reader.SkipLine();
    char a[256], b[256], end[256];
    int lines = 0;
    while (reader.GetToken(a) && std::string(a) != "#GRAPHICEND") {
      ASSERT_EQ(reader.GetToken(b), 1);
      ASSERT_EQ(reader.GetToken(end), 1);
      EXPECT_STREQ(end, "n");  // two numbers a line, never one
      EXPECT_EQ(std::atoi(b), c.own + std::atoi(a));
      EXPECT_LT(std::atoi(b), set.frameCount);
      ++lines;
    }
    EXPECT_EQ(lines, 275);
  }
}

TEST(GraphicsData, TheWeaponGraphics) {
  std::unique_ptr<TilePat[]> grids;
  uint16_t gridCount = 0;
  std::unique_ptr<WeaponFrame[]> frames;
  uint16_t count = 0;
  ASSERT_EQ(ReadTilePatFile(DataPath("Data\\WeaponTP.dat"), grids, gridCount), 1);
  ASSERT_EQ(ReadWeaponGraphicFile(DataPath("Data\\WeaponCG.dat"), frames, count), 1);
  ASSERT_GE(count, 186);
  EXPECT_TRUE(CheckWeaponFrames(frames.get(), count, grids.get(), gridCount));
  // The frames of the held-weapon table (held poses and lying) hit only
  // through their holder; the rest of each kind's frames fly and hit. A
  // frame only ever held has no body to be struck (the holder's own swing
  // reaches it); every frame a weapon lies or flies in has one.
  std::set<int> lying;
  for (int k = 0; k < WEAPON_KIND_COUNT; ++k) lying.insert(WeaponFrameOf(k, WEAPON_POSE_LYING));
  const std::set<int> heldOnly = {0,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 24, 25, 26, 34, 35, 37, 38, 39, 48,
                                  49, 50, 51, 52, 57, 58, 60, 61, 62, 65, 66, 69, 70, 71, 80, 81, 82, 83, 96, 97,
                                  98, 111, 117, 173, 180, 181, 182};
  const std::set<int> table = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 21, 22, 23, 24, 25, 26, 34, 35,
                               36, 37, 38, 39, 48, 49, 50, 51, 52, 53, 57, 58, 59, 60, 61, 62, 65, 66, 67, 69, 70,
                               71, 72, 80, 81, 82, 83, 84, 96, 97, 98, 99, 111, 117, 123, 157, 173, 180, 181, 182, 183};
  for (int n = 0; n < count; ++n) {
    SCOPED_TRACE(n);
    ASSERT_GE(frames[n].GetParts().GetCount(), 1);
    const Rect body = frames[n].GetBodyBox(0);
    if (heldOnly.count(n)) {
      EXPECT_TRUE(Empty(body));
      EXPECT_EQ(lying.count(n), 0u);
    } else {
      EXPECT_LT(body.left, body.right);
      EXPECT_LT(body.top, body.bottom);
    }
    EXPECT_EQ(Empty(frames[n].GetAttackBox(0)), table.count(n) == 1);
  }
  // The burst of the fused kinds grows over its three frames.
  ASSERT_GT(count, 155);
  for (int n = 153; n < 155; ++n) {
    const Rect a = frames[n].GetAttackBox(0), b = frames[n + 1].GetAttackBox(0);
    EXPECT_GT(b.right - b.left, a.right - a.left) << n;
  }
  EXPECT_GT(frames[153].GetAttackBox(0).right - frames[153].GetAttackBox(0).left,
            frames[152].GetAttackBox(0).right - frames[152].GetAttackBox(0).left);
  uint16_t high = 0;
  for (uint16_t g = 0; g < gridCount; ++g)
    for (int r = 0; r < grids[g].GetHeight(); ++r)
      for (int c = 0; c < grids[g].GetWidth(); ++c) high = std::max(high, grids[g].GetCell(c, r));
  EXPECT_LE(high, SheetCells("Graphic\\Weapon.bmp"));
}

// The system pictures at the sizes their cutting needs, index 0 transparent
// and no other palette entry of the same colour once reduced to 5-6-5.
TEST(GraphicsData, TheSystemPictures) {
  struct Case {
    const char* file;
    int width, height;  // 0: any multiple of 8
  };
  const Case cases[] = {
      {"Graphic\\DamageFont.bmp", 80, 8},  {"Graphic\\System04.bmp", 80, 24},  {"Graphic\\Effect01.bmp", 416, 56},
      {"Graphic\\System01_S.bmp", 320, 64}, {"Graphic\\System01.bmp", 320, 64}, {"Graphic\\System02.bmp", 144, 40},
      {"Graphic\\Shadow.bmp", 16, 4},       {"Graphic\\Rect.bmp", 64, 8},       {"Graphic\\System03.bmp", 144, 40},
      {"Graphic\\StageSelect.bmp", 64, 32}, {"Graphic\\Item.bmp", 352, 16},     {"Graphic\\Weapon.bmp", 0, 0},
      {"stage\\kickass.wav", 128, 0},       {"stage\\hitwav01.wav", 0, 0},      {"Graphic\\norube.bmp", 0, 0},
      {"stage\\sodoku.wav", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BitMap b;
    ASSERT_EQ(b.LoadBmp(DataPath(c.file).c_str()), 1);
    EXPECT_EQ(b.GetWidth(), c.width ? c.width : b.GetWidth() / 8 * 8);
    EXPECT_EQ(b.GetHeight(), c.height ? c.height : b.GetHeight() / 8 * 8);
    auto rgb565 = [](const RgbQuad& q) { return (q.red >> 3) << 11 | (q.green >> 2) << 5 | q.blue >> 3; };
    const RgbQuad* pal = b.GetPalette();
    EXPECT_EQ(pal[0].red, 255);
    EXPECT_EQ(pal[0].green, 0);
    EXPECT_EQ(pal[0].blue, 255);
    for (int i = 1; i < 256; ++i) EXPECT_NE(rgb565(pal[i]), rgb565(pal[0])) << i;
  }
  // At least 25 faces, one per 8-pixel row.
  BitMap faces;
  ASSERT_EQ(faces.LoadBmp(DataPath("stage\\kickass.wav").c_str()), 1);
  EXPECT_GE(faces.GetHeight() / 8, 25);
}

// ---- the art: what the frames show ----------------------------------------------------

// A sheet's 8-bit pixels, by cell number and place.
class SheetPixels {
 public:
  explicit SheetPixels(const std::string& gamePath) { loaded_ = bmp_.LoadBmp(DataPath(gamePath).c_str()) == 1; }
  bool Loaded() const { return loaded_; }
  uint8_t At(int cell, int x, int y) const {
    const int perRow = bmp_.GetWidth() / 8;
    const int sx = cell % perRow * 8 + x, sy = cell / perRow * 8 + y;
    if (cell < 0 || sy >= bmp_.GetHeight()) return 0;
    return bmp_.Pixels()[static_cast<size_t>(bmp_.GetHeight() - 1 - sy) * bmp_.GetStride() + sx];
  }
  const RgbQuad* Palette() const { return bmp_.GetPalette(); }
  int Width() const { return bmp_.GetWidth(); }
  int Height() const { return bmp_.GetHeight(); }

 private:
  BitMap bmp_;
  bool loaded_ = false;
};

// The opaque pixels of a frame's parts in facing 0, relative to its anchor,
// with the palette index each shows; of one part only when `only` is not -1.
using Picture = std::map<std::pair<int, int>, uint8_t>;
Picture InkOfParts(const FramePartList& parts, const TilePat* grids, const SheetPixels& sheet, int only = -1) {
  Picture ink;
  for (int i = 0; i < parts.GetCount(); ++i) {
    if (only >= 0 && i != only) continue;
    const FramePart& p = parts.GetParts()[i];
    const TilePat& g = grids[p.tile];
    const int w = g.GetWidth() * 8, h = g.GetHeight() * 8;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint16_t v = g.GetCell(x / 8, y / 8);
        if (v == 0) continue;
        const uint8_t px = sheet.At(v - 1, x % 8, y % 8);
        if (px == 0) continue;
        const int sx = p.mirror ? w - 1 - x : x, sy = p.flip ? h - 1 - y : y;
        ink[{p.x[0] + sx, p.y + sy}] = px;
      }
  }
  return ink;
}
Picture Ink(const LoadedSet& set, int n, const SheetPixels& sheet, int only = -1) {
  return InkOfParts(set.frames[n].GetParts(), set.grids.get(), sheet, only);
}

// The rows of cells a frame's head shows: one for a head lying on its side.
int HeadRows(const GraphicFrame& f) {
  const uint8_t k = f.GetHeadKind();
  return k == 0x81 || k == 0x82 || k == 0x86 || k == 0x88 ? 1 : 2;
}

bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

struct ArtSet {
  std::string tp, cg;
  std::vector<std::string> sheets;  // every sheet the set is drawn from
};

std::vector<ArtSet> ArtSets() {
  std::vector<ArtSet> sets;
  ArtSet common{"Data\\TilePat00.dat", "Data\\CharGraphic00.dat", {}};
  for (int s = 1; s <= 5; ++s) common.sheets.push_back("stage\\hitwav0" + std::to_string(s) + ".wav");
  sets.push_back(common);
  for (int s = 1; s <= 5; ++s) {
    const std::string n = std::to_string(s);
    sets.push_back({"Data\\TilePat0" + n + ".dat", "Data\\CharGraphic0" + n + ".dat", {"stage\\hitwav0" + n + ".wav"}});
  }
  sets.push_back({"Data\\norube_tp.dat", "Data\\norube_cg.dat", {"Graphic\\norube.bmp"}});
  sets.push_back({"Data\\Pelgrath_TP.dat", "Data\\Pelgrath_CG.dat", {"stage\\sodoku.wav"}});
  return sets;
}

// In every look of every set: the body box holds the whole drawing, an
// attack box lies on the striking limb (some of the drawing inside it), the
// head rests on the drawing, and a held weapon's anchor is at a hand.
TEST(FrameArt, BoxesHeadsAndAnchorsFitTheDrawing) {
  for (const ArtSet& a : ArtSets()) {
    SCOPED_TRACE(a.cg);
    LoadedSet set;
    ASSERT_TRUE(Load(a.tp.c_str(), a.cg.c_str(), set));
    for (const std::string& sheetPath : a.sheets) {
      SCOPED_TRACE(sheetPath);
      const SheetPixels sheet(sheetPath);
      ASSERT_TRUE(sheet.Loaded());
      for (int n = 0; n < set.frameCount; ++n) {
        SCOPED_TRACE(n);
        const GraphicFrame& f = set.frames[n];
        const auto ink = Ink(set, n, sheet);
        ASSERT_FALSE(ink.empty());
        const Rect body = f.GetBodyBox(0), attack = f.GetAttackBox(0);
        int outside = 0, lowest = -1000;
        for (const auto& [at, v] : ink) {
          outside += !Inside(body, at.first, at.second);
          lowest = std::max(lowest, at.second);
        }
        EXPECT_EQ(outside, 0);
        const FramePart& p0 = f.GetParts().GetParts()[0];
        const int hx = p0.x[0] + f.GetHeadX(), hy = p0.y + f.GetHeadY();
        const int rows = HeadRows(f);
        if (!Empty(attack)) {
          // The head is drawn too (a head-butt hits with it): its face counts.
          const Rect face{hx + 3, hy + 1, hx + 13, hy + rows * 8 - 1};
          int hits = 0;
          for (const auto& [at, v] : ink) hits += Inside(attack, at.first, at.second);
          for (int y = face.top; y < face.bottom; ++y)
            for (int x = face.left; x < face.right; ++x) hits += Inside(attack, x, y) && !ink.count({x, y});
          EXPECT_GE(hits, 6) << "the attack box misses the drawing";
        }
        // Every figure rests on the ground line at its anchor, the head
        // counted (upside down or lying it can be the lowest part); none sinks
        // into the ground. The styles share their frames, so a slim look lies
        // a little above the line that the broadest sets.
        lowest = std::max(lowest, hy + rows * 8 - 1);
        EXPECT_GE(lowest, -3);
        EXPECT_LE(lowest, 0);
        // The head's lowest row of cells overlaps the drawing or lies at most
        // two pixels off it.
        const Rect near{hx - 2, hy - 2, hx + 18, hy + rows * 8 + 2};
        bool joined = false;
        for (const auto& [at, v] : ink) joined |= Inside(near, at.first, at.second);
        EXPECT_TRUE(joined) << "the head floats";
        if (f.GetWeaponPose()) {
          const Rect hand{f.GetWeaponX(0) - 3, f.GetWeaponY(0) - 3, f.GetWeaponX(0) + 4, f.GetWeaponY(0) + 4};
          bool held = false;
          for (const auto& [at, v] : ink) held |= Inside(hand, at.first, at.second);
          EXPECT_TRUE(held) << "the weapon anchor is off the figure";
        }
      }
    }
  }
}

// Frames that the moves show in harmless moments never hit, whatever set
// draws them: standing, walking, running, jumping, guarding (on the ground
// and in the air), lying, getting up, the throwers and their victims, the
// charges and wind-ups.
TEST(FrameArt, HarmlessCommonFramesHaveNoAttackBox) {
  const std::set<int> harmless =
      Frames({{0, 36},    {38, 48},   {52, 53},   {56, 61},   {68, 71},   {74, 77},   {82, 82},   {84, 84},
              {90, 94},   {99, 101},  {103, 105}, {121, 122}, {124, 130}, {132, 140}, {142, 144}, {154, 158},
              {168, 168}, {173, 173}, {181, 189}, {194, 195}, {197, 208}, {212, 213}, {215, 233}, {238, 238},
              {249, 274}});
  for (const char* cg : {"Data\\CharGraphic00.dat", "Data\\norube_cg.dat", "Data\\Pelgrath_CG.dat"}) {
    SCOPED_TRACE(cg);
    const std::string tp = std::string(cg) == "Data\\CharGraphic00.dat" ? "Data\\TilePat00.dat"
                           : std::string(cg) == "Data\\norube_cg.dat"   ? "Data\\norube_tp.dat"
                                                                        : "Data\\Pelgrath_TP.dat";
    LoadedSet set;
    ASSERT_TRUE(Load(tp.c_str(), cg, set));
    const int base = set.frameCount - 275;  // the copies of the common frames come last
    ASSERT_GE(base, 0);
    for (int n : harmless) EXPECT_TRUE(Empty(set.frames[base + n].GetAttackBox(0))) << n;
  }
}

// The throws' two sides are separate fighters drawn from separate frames: a
// thrower's near arm (the frame's second part) must reach the body it holds
// where the moves put the victim, or the grip shows as two figures standing
// apart or an arm held up in the air beside them. Each row is one
// moment: the thrower's frame at (0, 0) looking towards -x, the victim's
// frame at (dx, dz) in pixels (negative dx ahead of the thrower, negative dz
// above), facing the thrower or the same way.
TEST(FrameArt, ThrowersReachTheBodiesTheyHold) {
  struct Moment {
    const char* what;
    int thrower, victim;
    bool facesThrower;
    int dx, dz;
    bool wholeBody = false;  // the thrower reaches with all of itself (a kick), not the near arm
  };
  const Moment moments[] = {
      // the jumping spin throw: the victim upside down, circling round
      {"spin, ahead", 90, 33, true, -8, 0},
      {"spin, towards the viewer", 91, 33, true, 0, 0},
      {"spin, turning", 92, 33, false, 0, 0},
      {"spin, behind", 93, 33, false, 8, 0},
      {"spin, away", 94, 33, false, 0, 0},
      // the jumping throws: lifting the victim that rises ahead of it
      {"jumping throw, lift", 121, 20, true, -16, -14},
      // the vault over the victim's head
      {"vault, take-off", 181, 15, true, -12, 24},
      {"vault, handstand", 182, 13, true, 0, 30},
      {"vault, over", 183, 13, true, 12, 24},
      // the triple punch into the victim held ahead
      {"triple punch 1", 200, 13, true, -16, 0},
      {"triple punch 2", 201, 14, true, -16, 0},
      {"triple punch 3", 202, 15, true, -16, 0},
      {"triple punch, upper", 204, 15, true, -16, 0},
      // lift and beat, the victim lying ahead just off the floor
      {"beat, face down", 212, 27, true, -16, -4},
      {"beat, face down struck", 213, 28, true, -16, -4},
      {"beat, face up", 212, 18, true, -16, -4},
      {"beat, face up struck", 213, 17, true, -16, -4},
      // swing and fling: gripped ahead, swung over to behind
      {"swing, grip", 249, 15, true, -13, -8},
      {"swing, lift", 250, 15, true, -14, -9},
      {"swing, over", 251, 17, false, 11, -12},
      {"swing, behind", 252, 17, false, 11, -12},
      // the giant swing
      {"giant swing 0", 253, 63, false, -4, 0},
      {"giant swing 1", 254, 64, false, 4, 0},
      {"giant swing 2", 255, 65, false, 4, -8},
      {"giant swing 3", 256, 66, false, -4, -8},
      // riding the victim's shoulders, 20 pixels above it
      {"ride, leap", 257, 15, false, 0, 20},
      {"ride, strike", 258, 13, false, 0, 20},
      {"ride, fist raised", 259, 15, false, 0, 20},
      // the overhead kick meets the body held behind
      {"overhead kick", 271, 23, false, 16, 3, true},
  };
  // The special team vaults in frames of its own over a victim drawn from
  // the common set.
  const Moment teamMoments[] = {
      {"team vault, take-off", 74, 15, true, -12, 24},
      {"team vault, handstand", 75, 13, true, 0, 30},
      {"team vault, over", 76, 13, true, 12, 24},
  };
  LoadedSet common, team;
  ASSERT_TRUE(Load("Data\\TilePat00.dat", "Data\\CharGraphic00.dat", common));
  ASSERT_TRUE(Load("Data\\Pelgrath_TP.dat", "Data\\Pelgrath_CG.dat", team));
  const SheetPixels sheet("stage\\hitwav01.wav"), teamSheet("stage\\sodoku.wav");
  ASSERT_TRUE(sheet.Loaded());
  ASSERT_TRUE(teamSheet.Loaded());
  std::vector<std::pair<const Moment*, bool>> all;
  for (const Moment& m : moments) all.push_back({&m, false});
  for (const Moment& m : teamMoments) all.push_back({&m, true});
  for (const auto& [mp, ownSet] : all) {
    const Moment& m = *mp;
    const LoadedSet& throwers = ownSet ? team : common;
    SCOPED_TRACE(m.what);
    ASSERT_LT(m.thrower, throwers.frameCount);
    ASSERT_LT(m.victim, common.frameCount);
    // The boxes the battle tests meet, as it places them.
    const Rect thrower = throwers.frames[m.thrower].GetBodyBox(0);
    const Rect v = common.frames[m.victim].GetBodyBox(m.facesThrower ? 1 : 0);
    const Rect victim{v.left + m.dx, v.top + m.dz, v.right + m.dx, v.bottom + m.dz};
    EXPECT_TRUE(BoxesOverlap(thrower, victim));
    // The drawings: the victim's pixels where they land (a frame looking
    // the other way is the facing-0 drawing reflected, x to -1 - x), and how
    // many of the near arm's pixels lie on them or next to them.
    ASSERT_GE(throwers.frames[m.thrower].GetPartCount(), 2);
    std::set<std::pair<int, int>> body;
    auto place = [&](int x, int y) { body.insert({(m.facesThrower ? -1 - x : x) + m.dx, y + m.dz}); };
    for (const auto& [at, px] : Ink(common, m.victim, sheet)) place(at.first, at.second);
    // The head is drawn from the head picture, not the frame's grids: its
    // face counts as the victim's.
    const GraphicFrame& vf = common.frames[m.victim];
    const FramePart& p0 = vf.GetParts().GetParts()[0];
    const int hx = p0.x[0] + vf.GetHeadX(), hy = p0.y + vf.GetHeadY();
    for (int y = hy + 1; y < hy + HeadRows(vf) * 8 - 1; ++y)
      for (int x = hx + 3; x < hx + 13; ++x) place(x, y);
    int touching = 0;
    for (const auto& [at, px] : Ink(throwers, m.thrower, ownSet ? teamSheet : sheet, m.wholeBody ? -1 : 1)) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = body.count({at.first + dx, at.second + dy}) == 1;
      touching += near;
    }
    EXPECT_GE(touching, 4) << "the arm misses the held body";
  }
}

// Bodies thrown as missiles hit with all of themselves: the attack box
// covers the body box's middle and most of it. The throws' frames show
// their figures whole, none cut off at the edge of the picture they were
// drawn on.
TEST(FrameArt, ThrownBodiesHitAndThrowFramesAreWhole) {
  LoadedSet common;
  ASSERT_TRUE(Load("Data\\TilePat00.dat", "Data\\CharGraphic00.dat", common));
  ASSERT_GE(common.frameCount, 275);
  for (int n : {49, 63, 64, 65, 66, 123, 234, 235, 236, 237}) {
    SCOPED_TRACE(n);
    const Rect body = common.frames[n].GetBodyBox(0), attack = common.frames[n].GetAttackBox(0);
    ASSERT_FALSE(Empty(attack));
    const int cx = (body.left + body.right) / 2, cy = (body.top + body.bottom) / 2;
    EXPECT_TRUE(Inside(attack, cx, cy));
    const int covered = (std::min(attack.right, body.right) - std::max(attack.left, body.left)) *
                        (std::min(attack.bottom, body.bottom) - std::max(attack.top, body.top));
    EXPECT_GE(covered * 2, (body.right - body.left) * (body.bottom - body.top));
  }
  const std::set<int> throwFrames = Frames({{49, 49},   {63, 66},   {90, 94},   {121, 123}, {181, 184}, {200, 207},
                                            {212, 213}, {234, 237}, {249, 259}, {267, 272}});
  for (int n : throwFrames) {
    SCOPED_TRACE(n);
    const FramePartList& parts = common.frames[n].GetParts();
    for (uint8_t i = 0; i < parts.GetCount(); ++i) {
      const FramePart& p = parts.GetParts()[i];
      ASSERT_LT(p.tile, common.gridCount);
      // The figure is drawn on a picture reaching 56 pixels to either side
      // of the anchor; a grid touching its edge column was cut there.
      EXPECT_GT(p.x[0], -56);
      EXPECT_LT(p.x[0] + 8 * common.grids[p.tile].GetWidth(), 56);
    }
  }
}

// The five style sheets share the common cells' numbers yet draw them each in
// their own look; the bodies of the bout entry are the same pictures; skin and
// clothes use the palette ranges that skin sets and team palettes recolour.
TEST(FrameArt, StylesLookApartAndRecolour) {
  LoadedSet common;
  ASSERT_TRUE(Load("Data\\TilePat00.dat", "Data\\CharGraphic00.dat", common));
  std::vector<std::map<std::pair<int, int>, uint8_t>> standing;
  for (int s = 1; s <= 5; ++s) {
    SCOPED_TRACE(s);
    const std::string n = std::to_string(s);
    const SheetPixels sheet("stage\\hitwav0" + n + ".wav"), body("Graphic\\Body0" + n + ".bmp");
    ASSERT_TRUE(sheet.Loaded());
    ASSERT_TRUE(body.Loaded());
    EXPECT_EQ(body.Width(), sheet.Width());
    EXPECT_EQ(body.Height(), sheet.Height());
    int skin = 0, team = 0, other = 0;
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < sheet.Width(); ++x) {
        const uint8_t v = sheet.At(y / 8 * (sheet.Width() / 8) + x / 8, x % 8, y % 8);
        EXPECT_EQ(v, body.At(y / 8 * (body.Width() / 8) + x / 8, x % 8, y % 8));
        if (v >= 32 && v < 48) ++skin;       // skin and hair
        else if (v >= 16 && v < 32) ++team;  // the two team colours
        else if (v != 0) ++other;
      }
    EXPECT_GT(skin, 1000);
    EXPECT_GT(team, 1000);
    standing.push_back(Ink(common, 0, sheet));
  }
  for (size_t a = 0; a < standing.size(); ++a)
    for (size_t b = a + 1; b < standing.size(); ++b) EXPECT_NE(standing[a], standing[b]) << a << " " << b;
}

// ---- the weapons' pictures --------------------------------------------------------------

struct WeaponPictures {
  std::unique_ptr<TilePat[]> grids;
  uint16_t gridCount = 0;
  std::unique_ptr<WeaponFrame[]> frames;
  uint16_t count = 0;
  SheetPixels sheet{"Graphic\\Weapon.bmp"};

  bool Load() {
    return ReadTilePatFile(DataPath("Data\\WeaponTP.dat"), grids, gridCount) == 1 &&
           ReadWeaponGraphicFile(DataPath("Data\\WeaponCG.dat"), frames, count) == 1 && sheet.Loaded() && count >= 186;
  }
  Picture Of(int n) const { return InkOfParts(frames[n].GetParts(), grids.get(), sheet); }
};

struct Extent {
  int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);  // last column and row included
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Extent ExtentOf(const Picture& p) {
  Extent e;
  for (const auto& [at, px] : p) {
    e.left = std::min(e.left, at.first), e.right = std::max(e.right, at.first);
    e.top = std::min(e.top, at.second), e.bottom = std::max(e.bottom, at.second);
  }
  return e;
}

// The colour ramp most of a picture is filled from (the outline left out):
// 2 for the greys, else the first index of the eight-shade ramp.
int MainRamp(const Picture& p) {
  std::map<int, int> count;
  for (const auto& [at, px] : p)
    if (px > 1) ++count[px < 10 ? 2 : px / 8 * 8];
  int best = -1, most = 0;
  for (const auto& [ramp, n] : count)
    if (n > most) best = ramp, most = n;
  return best;
}

// The weapon rates show each kind as it lies on the ground, anchored at
// (12, 20) of a 24x24 box: the whole weapon must lie inside the box.
TEST(GraphicsData, EveryLyingWeaponFitsItsBox) {
  WeaponPictures w;
  ASSERT_TRUE(w.Load());
  for (int kind = 0; kind < WEAPON_KIND_COUNT; ++kind) {
    SCOPED_TRACE(kind);
    const int32_t n = WeaponFrameOf(kind, WEAPON_POSE_LYING);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, w.count);
    const Picture p = w.Of(n);
    ASSERT_FALSE(p.empty());
    const Extent inked = ExtentOf(p);
    EXPECT_GE(inked.left, -12);
    EXPECT_LE(inked.right, 11);
    EXPECT_GE(inked.top, -20);
    EXPECT_LE(inked.bottom, 3);
  }
}

// The ball (kind 12) is a whole ball wherever it shows round: in the hand,
// lying, and in the eight frames it turns through as it rolls and flies
// (165 + spin / 500), each of them turned another way. The frame its split
// throw shows (185) is the ball too, not a picture of another kind.
TEST(WeaponArt, TheBallIsAWholeBallThatTurnsAsItRolls) {
  WeaponPictures w;
  ASSERT_TRUE(w.Load());
  const int lying = WeaponFrameOf(WEAPON_KIND_BALL, WEAPON_POSE_LYING);
  const int inHand = WeaponFrameOf(WEAPON_KIND_BALL, 1);
  std::set<Picture> turns;
  std::vector<int> round = {lying, inHand};
  for (int n = 165; n < 173; ++n) round.push_back(n);
  for (int n : round) {
    SCOPED_TRACE(n);
    const Picture p = w.Of(n);
    const Extent e = ExtentOf(p);
    EXPECT_GE(e.Width(), 10);
    EXPECT_EQ(e.Width(), e.Height());
    const int ramp = MainRamp(p);
    EXPECT_EQ(ramp, MainRamp(w.Of(lying)));
    const double cx = (e.left + e.right + 1) / 2.0, cy = (e.top + e.bottom + 1) / 2.0, r = e.Width() / 2.0;
    int holes = 0;
    for (int y = e.top; y <= e.bottom; ++y)
      for (int x = e.left; x <= e.right; ++x) {
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) >= r - 1.5) continue;
        const auto at = p.find({x, y});
        if (at == p.end() || at->second / 8 * 8 != ramp) ++holes;
      }
    EXPECT_EQ(holes, 0) << "the ball is not of one piece inside its rim";
    if (n >= 165 && n < 173) turns.insert(p);
  }
  EXPECT_EQ(turns.size(), 8u) << "the rolling ball does not turn";
  EXPECT_EQ(MainRamp(w.Of(185)), MainRamp(w.Of(lying))) << "the split throw shows another weapon";
}

// The club (kind 5) is a long weapon of one hand like the stick and the bat:
// it lies longer than it is high, and its pictures follow the hand that
// swings it (held poses 1 and 8 to 11) and the tumble of its flight (frames
// 54 to 56), each another way.
TEST(WeaponArt, TheClubIsLongAndTurnsAsItIsSwungAndThrown) {
  WeaponPictures w;
  ASSERT_TRUE(w.Load());
  const Extent lying = ExtentOf(w.Of(WeaponFrameOf(WEAPON_KIND_CLUB, WEAPON_POSE_LYING)));
  EXPECT_GE(lying.Width(), 2 * lying.Height());
  std::set<Picture> swung, tumbling;
  for (int pose : {1, 8, 9, 10, 11}) swung.insert(w.Of(WeaponFrameOf(WEAPON_KIND_CLUB, pose)));
  EXPECT_EQ(swung.size(), 5u);
  for (int n = 54; n <= 56; ++n) tumbling.insert(w.Of(n));
  EXPECT_EQ(tumbling.size(), 3u);
}

}  // namespace
