// Drawing a fighter, pixel by pixel: every sheet pixel tells its sheet, its
// cell, its column and its row within the cell, so a test reads back which
// part of which sheet landed where, and which way round. Frames and grids
// are built in memory in place of the game data.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/Weapon.h"
#include "data/CharFrameDraw.h"
#include "data/DataDir.h"
#include "data/GraphicFixtures.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"
#include "platform/FrameLoop.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"
#include "support/TestHost.h"

namespace {

// BODY is the fighter's own sheet, BODY + n the n-th sheet after it.
enum Sheet : uint16_t { BODY = 1, HEAD = 8, SHADOW, MARK, WEAPON };
constexpr int BODY_SHEETS = 6;
constexpr uint16_t Px(int sheet, int cell, int x, int row) {
  return static_cast<uint16_t>(sheet << 12 | cell << 6 | x << 3 | row);
}
constexpr int SX = 100, SY = 100;  // the fighter's screen place
constexpr int HEADS = 8, SKINS = 3;

// The frames of the common set, by pose.
enum Pose : uint16_t {
  STANDING,       // a 2 x 2 grid, 4 left of the anchor (12 facing +x), 16 up; the head above
  NO_PARTS,       // nowhere to hang the head
  MISSING_GRID,   // a part naming a grid the set does not hold
  BOXES,          // STANDING with a body box and an attack box
  HEAD_MIRRORED,  // STANDING with the head turned the other way
  HEAD_FLIPPED,   // STANDING with the head upside down
  PART_TURNED,    // the grid mirrored against the facing and upside down; no head
  TWO_PARTS,      // two grids side by side and a held weapon's layer between them; no head
  POSES
};

Surface& Buffer() { return g_Screen.DrawBuffer(); }
uint16_t At(int x, int y) { return Buffer().At(x, y); }
void Clear() {
  Surface& b = Buffer();
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.At(x, y) = 0;
}
// Pixels drawn from one sheet, anywhere.
int Count(int sheet) {
  int n = 0;
  const Surface& b = Buffer();
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.At(x, y) != 0 && (b.At(x, y) >> 12) == sheet;
  return n;
}
// Screen rows that show something of the sheet in column x.
int RowsOf(int sheet, int x) {
  int n = 0;
  for (int y = 0; y < 240; ++y) n += At(x, y) != 0 && (At(x, y) >> 12) == sheet;
  return n;
}

// The battle's drawing of a held weapon, standing in: the weapon sheet
// across both grids of TWO_PARTS.
class WeaponDrawer final : public FighterServices {
 public:
  void DrawHeldWeapon(Fighter&, const GraphicFrame& frame) override {
    ++calls;
    drawnFrame = &frame;
    DrawPatInfo w;
    w.PatNum = pattern;
    w.x = SX - 16;
    w.y = SY - 8;
    g_Screen.DrawPat(w);
  }
  int calls = 0;
  const GraphicFrame* drawnFrame = nullptr;
  int32_t pattern = -1;
};

class FighterDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Screen.SetDrawFrame(1);
    base_ = g_Screen.GetPatternCount();
    // Slots 0 and 1 are never a built head: keep the test's sheets above them.
    while (g_Screen.GetPatternCount() < FIRST_HEAD_PATTERN_SLOT) g_Screen.CreatePat(-1, 8, 8, 0, 0);
    body_ = Sheet8(BODY, 4);
    for (int n = 1; n < BODY_SHEETS; ++n) Sheet8(BODY + n, 4);
    head_ = Sheet8(HEAD, 4);
    shadow_ = g_Screen.CreatePat(-1, 16, 4, 0, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 16; ++x) Pixel(shadow_, x, y) = Px(SHADOW, x / 8, x % 8, y);
    marks_ = g_Screen.GetPatternCount();
    for (int k = 0; k < 8; ++k) {
      const int32_t n = g_Screen.CreatePat(-1, 8, 8, 0, 0);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) Pixel(n, x, y) = Px(MARK, k, x, y);
    }
    weapons_.pattern = Sheet8(WEAPON, 4);
    g_ShadowPat = shadow_;
    g_BoxMarkPat = marks_;
    g_HeadCount = HEADS;
    g_SkinCount = SKINS;
    g_HeadSkinPat = std::make_unique<std::unique_ptr<int32_t[]>[]>(HEADS);
    for (int h = 0; h < HEADS; ++h) g_HeadSkinPat[h] = std::make_unique<int32_t[]>(SKINS);
    g_HeadSkinPat[0][0] = head_;
    // The transformation's numbers and survival's numbers of style 1, by
    // skin; each names the sheet it picks.
    g_BattleSkin = SkinTable({0, -1, 3});
    for (auto& t : g_StyleBodySkin) t = SkinTable({-1, -1, -1});
    g_StyleBodySkin[1] = SkinTable({0, -1, 2});
    g_Game.playMode = PLAY_MODE_BATTLE;

    // Grid 0: two columns of two cells, sheet cells 0 and 1 above 2 and 3.
    g_TileSets[0] = std::make_unique<TilePat[]>(1);
    const uint16_t cells[] = {1, 2, 3, 4};
    g_TileSets[0][0].Create(2, 2, cells);
    g_TileSetCounts[0] = 1;
    g_FrameSets[0] = std::make_unique<GraphicFrame[]>(POSES);
    g_FrameSetCounts[0] = POSES;
    for (uint16_t i = 0; i < POSES; ++i) {
      GraphicFrame& fr = g_FrameSets[0][i];
      const bool headless = i == PART_TURNED || i == TWO_PARTS;
      fr.SetHead(headless ? 0 : HEAD_KIND_FIRST_PATTERN, 2, -16, 1, i == HEAD_MIRRORED, i == HEAD_FLIPPED);
      if (i == NO_PARTS) continue;
      if (i == TWO_PARTS) {
        fr.parts.Allocate(2);
        fr.parts.GetParts()[0] = FramePart{0, {-16, -16}, -16, 0, 0};
        fr.parts.GetParts()[1] = FramePart{0, {0, 0}, -16, 0, 0};
        continue;
      }
      fr.parts.Allocate(1);
      const uint8_t turned = i == PART_TURNED;
      fr.parts.GetParts()[0] = FramePart{static_cast<uint16_t>(i == MISSING_GRID ? 5 : 0), {-4, -12}, -16, turned, turned};
    }
    g_FrameSets[0][BOXES].SetBodyBox(-8, -16, 8, 0, 0);
    g_FrameSets[0][BOXES].SetAttackBox(40, -8, 24, -24, 0);  // out of order on purpose
    ASSERT_EQ(g_Game.stage.GetMap().Create(40, 20), 1);
    g_Game.stage.SetScroll(0, 1);

    f.ResetState();
    f.SetActive(1);
    f.SetAction(ACT_STAND);
    f.SetBodyPattern(body_);
    f.SetX(SX * 100);
    f.SetY(SY * 100);
    f.SetZ(0);
    Clear();
  }
  void TearDown() override {
    f.SetHeldWeapon(nullptr);
    f.SetDelegate(nullptr);
    g_Screen.ReleasePat(base_);
  }

  static uint16_t& Pixel(int32_t pattern, int x, int y) {
    return g_Screen.GetPattern(pattern)->GetSurface()->At(x, y);
  }
  static int32_t Sheet8(int sheet, int cells) {
    const int32_t n = g_Screen.CreatePat(-1, cells * 8, 8, 0, 0);
    for (int c = 0; c < cells; ++c)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) Pixel(n, c * 8 + x, y) = Px(sheet, c, x, y);
    return n;
  }
  static std::unique_ptr<int16_t[]> SkinTable(std::initializer_list<int16_t> values) {
    auto t = std::make_unique<int16_t[]>(SKINS);
    int s = 0;
    for (int16_t v : values) t[s++] = v;
    return t;
  }
  void Draw(uint16_t pose) {
    f.SetPose(0, pose);
    Clear();
    f.Draw(g_Game);
  }

  int32_t base_ = 0, body_ = 0, head_ = 0, shadow_ = 0, marks_ = 0;
  WeaponDrawer weapons_;
  Fighter f;
};

struct Point {
  int x, y;
  uint16_t want;
};

// Where the grid's cells and the head's go, and which way round, for both
// facings: facing +x the part takes its second x offset and is mirrored,
// and the head starts at the part's x + the grid's width - the head's x - 8
// and steps leftwards; a part's own mirror turns it against the facing, its
// flip turns it upside down; the head's mirror flag turns it and moves it
// by one step; its flip turns it upside down and moves it down 8.
TEST_F(FighterDraw, BodyAndHeadSitAtTheirAnchors) {
  struct Case {
    const char* name;
    uint16_t pose;
    int32_t facing;
    std::vector<Point> points;
  } const cases[] = {
      {"facing -x", STANDING, 0,
       {{SX - 4, SY - 16, Px(BODY, 0, 0, 0)},
        {SX + 4, SY - 16, Px(BODY, 1, 0, 0)},
        {SX + 11, SY - 1, Px(BODY, 3, 7, 7)},
        {SX - 2, SY - 32, Px(HEAD, 0, 0, 0)},
        {SX + 13, SY - 17, Px(HEAD, 3, 7, 7)}}},
      {"facing +x", STANDING, 1,
       {{SX + 3, SY - 16, Px(BODY, 0, 0, 0)},
        {SX - 4, SY - 16, Px(BODY, 0, 7, 0)},
        {SX - 5, SY - 16, Px(BODY, 1, 0, 0)},
        {SX - 12, SY - 1, Px(BODY, 3, 7, 7)},
        {SX + 1, SY - 32, Px(HEAD, 0, 0, 0)},
        {SX - 14, SY - 17, Px(HEAD, 3, 7, 7)}}},
      {"head mirrored, facing -x", HEAD_MIRRORED, 0,
       {{SX + 13, SY - 32, Px(HEAD, 0, 0, 0)}, {SX - 2, SY - 17, Px(HEAD, 3, 7, 7)}, {SX - 4, SY - 16, Px(BODY, 0, 0, 0)}}},
      {"head mirrored, facing +x", HEAD_MIRRORED, 1,
       {{SX - 14, SY - 32, Px(HEAD, 0, 0, 0)}, {SX + 1, SY - 17, Px(HEAD, 3, 7, 7)}}},
      {"head flipped, facing -x", HEAD_FLIPPED, 0,
       {{SX - 2, SY - 17, Px(HEAD, 0, 0, 0)}, {SX + 13, SY - 32, Px(HEAD, 3, 7, 7)}, {SX - 2, SY - 24, Px(HEAD, 0, 0, 7)}}},
      {"head flipped, facing +x", HEAD_FLIPPED, 1,
       {{SX + 1, SY - 17, Px(HEAD, 0, 0, 0)}, {SX - 14, SY - 32, Px(HEAD, 3, 7, 7)}}},
      {"part turned, facing -x", PART_TURNED, 0,
       {{SX + 11, SY - 1, Px(BODY, 0, 0, 0)}, {SX - 4, SY - 16, Px(BODY, 3, 7, 7)}, {SX + 4, SY - 8, Px(BODY, 0, 7, 7)}}},
      {"part turned, facing +x", PART_TURNED, 1,
       {{SX - 12, SY - 1, Px(BODY, 0, 0, 0)}, {SX + 3, SY - 16, Px(BODY, 3, 7, 7)}, {SX - 12, SY - 9, Px(BODY, 2, 0, 0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.SetFacing(c.facing);
    Draw(c.pose);
    for (const Point& p : c.points) EXPECT_EQ(At(p.x, p.y), p.want) << "at " << p.x - SX << ", " << p.y - SY;
    EXPECT_EQ(Count(BODY), 16 * 16) << "every pixel of the grid once";
    EXPECT_EQ(Count(HEAD), c.pose == PART_TURNED ? 0 : 16 * 16);
  }
}

TEST_F(FighterDraw, PosesAndPartsBeyondTheTablesDrawNothing) {
  struct Case {
    uint8_t kind, styleFlag;
    uint16_t pose;
  };
  for (const Case c : {Case{KIND_NORMAL, 0, POSES}, Case{KIND_NORMAL, 0, 60000}, Case{KIND_NORMAL, 1, 0},
                       Case{KIND_SPECIAL_CHARACTER, 1, 0}, Case{KIND_SPECIAL_CHARACTER, 0, 0}}) {
    SCOPED_TRACE(c.pose);
    f.SetKind(c.kind);
    f.SetPose(c.styleFlag, c.pose);
    EXPECT_EQ(f.GetCurrentFrame(), nullptr);
    Clear();
    f.Draw(g_Game);
    EXPECT_EQ(Count(BODY) + Count(HEAD), 0);
  }
  f.SetKind(KIND_NORMAL);
  Draw(NO_PARTS);
  EXPECT_EQ(Count(HEAD), 0);
  // A part naming a grid the set does not hold is left out, the head too.
  Draw(MISSING_GRID);
  EXPECT_EQ(Count(BODY), 0);
  EXPECT_EQ(f.GetFramePart(f.GetCurrentFrame(), 0), nullptr);
  EXPECT_EQ(Count(HEAD), 0);
}

TEST_F(FighterDraw, WaterCutsThePartsAndTheHeadBelowItsLine) {
  struct Case {
    int32_t depth;
    int bodyRows, headRows;
  };
  // The body reaches 16 pixels up, the head from 16 to 32.
  for (const Case c : {Case{0, 16, 16}, Case{10, 6, 16}, Case{24, 0, 8}, Case{40, 0, 0}}) {
    SCOPED_TRACE(c.depth);
    f.SetWaterDepth(c.depth);
    Draw(STANDING);
    EXPECT_EQ(RowsOf(BODY, SX), c.bodyRows);
    EXPECT_EQ(RowsOf(HEAD, SX), c.headRows);
  }
}

// The sheet a fighter is drawn from: its own; with the transformation, or
// transformed, the copy of its skin's battle number; a survival computer
// player the copy of its skin's number in its style, the style-4 sheet's
// copies by battle number; the humans of survival their own.
TEST_F(FighterDraw, TheSheetFollowsTheModeTheTransformationAndTheStyle) {
  Fighter other;
  other.ResetState();
  struct Case {
    const char* name;
    PlayMode mode;
    bool cpu;
    uint8_t style, skill;
    bool delegate;
    uint16_t skin;
    int sheet;
  } const cases[] = {
      {"its own", PLAY_MODE_BATTLE, true, 1, 0, false, 2, BODY},
      {"with the transformation", PLAY_MODE_BATTLE, false, 1, 38, false, 2, BODY + 3},
      {"transformed", PLAY_MODE_BATTLE, false, 1, 0, true, 2, BODY + 3},
      {"style 4 has no transformation", PLAY_MODE_BATTLE, false, 4, 38, true, 2, BODY},
      {"a survival computer player", PLAY_MODE_SURVIVAL, true, 1, 0, false, 2, BODY + 2},
      {"a survival computer player in a skin of no number", PLAY_MODE_SURVIVAL, true, 1, 0, false, 1, BODY},
      {"a survival computer player of style 4", PLAY_MODE_SURVIVAL, true, 4, 0, false, 2, BODY + 3},
      {"a human in survival", PLAY_MODE_SURVIVAL, false, 1, 0, false, 2, BODY},
      {"a transformed survival computer player", PLAY_MODE_SURVIVAL, true, 1, 0, true, 2, BODY + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Game.playMode = c.mode;
    f.SetCpu(c.cpu);
    f.SetStyle(c.style);
    f.SetSkill(0, c.skill);
    f.SetDelegate(c.delegate ? &other : nullptr);
    f.SetSkinIndex(c.skin);
    Draw(STANDING);
    EXPECT_EQ(At(SX - 4, SY - 16), Px(c.sheet, 0, 0, 0));
    EXPECT_EQ(Count(c.sheet), 16 * 16);
  }
}

// In the bout entry the fighter stands in the entry's own body picture of
// its style, drawn through the player colour table of its team.
TEST_F(FighterDraw, TheBoutEntryDrawsItsOwnSheetInTheTeamsColours) {
  for (int t = 0; t < TEAM_COLOR_TABLES; ++t) {
    RgbQuad quads[BMP_PALETTE_SIZE] = {};
    for (int i = 0; i < BMP_PALETTE_SIZE; ++i)
      quads[i] = RgbQuad{static_cast<uint8_t>((i >> 6) << 6), static_cast<uint8_t>((i & 63) << 2),
                         static_cast<uint8_t>(t << 5), 0};
    g_PlayerColorTables[t].CreateFromRGBQuad(quads, BMP_PALETTE_SIZE);
  }
  // Index 1 + style x 32 + cell x 8 + row: a picture per style, 8-bit,
  // cut as the entry cuts them, through a colour table of their own.
  const auto index = [](int style, int cell, int row) { return 1 + style * 32 + cell * 8 + row; };
  ColorTable own;
  own.Create(BMP_PALETTE_SIZE);
  g_CharSelBodyPat = g_Screen.GetPatternCount();
  for (int style = 0; style < 3; ++style) {
    std::vector<uint8_t> pixels(32 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 32; ++x) pixels[static_cast<size_t>(y * 32 + x)] = static_cast<uint8_t>(index(style, x / 8, y));
    RgbQuad palette[BMP_PALETTE_SIZE] = {};
    const std::vector<uint8_t> bmp = EncodeBmp8(32, 8, palette, pixels.data());
    BitMap picture;
    ASSERT_EQ(picture.LoadBmpFromMemory(bmp.data(), bmp.size()), 1);
    EntryPatParam param;
    param.bitmap = &picture;
    param.count = 1;
    param.colorTable = &own;
    ASSERT_EQ(g_Screen.EntryPat(param), 1);
  }
  g_Game.scene = SCENE_BOUT_ENTRY;
  f.SetStyle(2);
  f.SetTeam(3);
  f.SetSkill(0, SKILL_TRANSFORMATION);  // the entry's picture whatever else would pick another
  Draw(STANDING);
  const uint16_t* team = g_PlayerColorTables[3].GetEntries();
  EXPECT_EQ(At(SX - 4, SY - 16), team[index(2, 0, 0)]);
  EXPECT_EQ(At(SX + 11, SY - 1), team[index(2, 3, 7)]);
  EXPECT_NE(team[index(2, 0, 0)], g_PlayerColorTables[2].GetEntries()[index(2, 0, 0)]) << "the tables differ";
  EXPECT_EQ(Count(BODY), 0);
  g_Screen.ReleasePat(g_CharSelBodyPat);  // before their own table goes
}

// A held weapon is drawn at the frame's weapon layer: before the part of
// that number, so that later parts cover it; not at all without a weapon
// pose or without a weapon.
TEST_F(FighterDraw, AHeldWeaponIsDrawnAtItsLayerAmongTheParts) {
  Weapon weapon;
  SetFighterServices(&weapons_);
  struct Case {
    const char* name;
    bool held;
    uint8_t pose, layer;
    int calls;
    uint16_t overLeft, overRight;  // the sheets seen where the weapon crosses each grid
  } const cases[] = {
      {"before both parts", true, 1, 0, 1, BODY, BODY},
      {"between them", true, 1, 1, 1, WEAPON, BODY},
      {"after both", true, 1, 2, 1, WEAPON, WEAPON},
      {"no weapon pose", true, 0, 1, 0, BODY, BODY},
      {"no weapon", false, 1, 1, 0, BODY, BODY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_FrameSets[0][TWO_PARTS].SetWeapon(c.pose, 0, 0, c.layer);
    f.SetHeldWeapon(c.held ? &weapon : nullptr);
    weapons_.calls = 0;
    weapons_.drawnFrame = nullptr;
    Draw(TWO_PARTS);
    EXPECT_EQ(weapons_.calls, c.calls);
    if (c.calls) {
      EXPECT_EQ(weapons_.drawnFrame, &g_FrameSets[0][TWO_PARTS]);
    }
    EXPECT_EQ(At(SX - 8, SY - 4) >> 12, c.overLeft);
    EXPECT_EQ(At(SX + 8, SY - 4) >> 12, c.overRight);
  }
}

// The shadow lies on the ground under the fighter, 8 left of it and 2 above
// the ground line, less the cell's sinking; a flat-shadow cell puts it at
// the cell's height whatever the slope.
TEST_F(FighterDraw, TheShadowLiesOnTheGroundUnderTheFighter) {
  MapCell* cell = g_Game.stage.GetMap().GetCell(SX / 8, SY / 8);
  cell->SetShadowMode(1);
  f.SetAirborne(1);
  struct Case {
    const char* name;
    int32_t z;
    uint8_t height, slope, sink;
    bool flat;
    int top;  // the shadow's top row, from SY: where the fighter would stand without its height
  } const cases[] = {
      {"over level ground", -4000, 0, 0, 0, false, -2},
      {"higher", -8000, 0, 0, 0, false, -2},
      {"over a sinking cell", -4000, 0, 0, 3, false, -5},
      {"over a raised cell", -4000, 2, 0, 0, false, -10},
      {"flat over a slope", -4000, 2, 1, 0, true, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cell->SetHeight(c.height);
    cell->SetSlope(c.slope);
    cell->SetSinkPixels(c.sink);
    cell->SetFlatShadow(c.flat);
    f.SetZ(c.z);
    Draw(STANDING);
    EXPECT_EQ(At(SX - 8, SY + c.top), Px(SHADOW, 0, 0, 0));
    EXPECT_EQ(At(SX + 7, SY + c.top + 3), Px(SHADOW, 1, 7, 3));
    EXPECT_EQ(Count(SHADOW), 16 * 4);
  }
  // Without the flag a slope raises the ground where the fighter stands.
  cell->SetFlatShadow(false);
  Draw(STANDING);
  const int ground = g_Game.stage.GetGroundHeight(SX, SY);
  ASSERT_GT(ground, 8);
  EXPECT_EQ(At(SX - 8, SY - 2 - ground), Px(SHADOW, 0, 0, 0));
}

TEST_F(FighterDraw, ABlinkingFighterShowsOnlyItsShadow) {
  g_Game.stage.GetMap().GetCell(SX / 8, SY / 8)->SetShadowMode(1);
  f.SetAirborne(1);
  f.SetBlink(1);
  Draw(STANDING);
  EXPECT_GT(Count(SHADOW), 0);
  EXPECT_EQ(Count(BODY) + Count(HEAD), 0);
  f.SetBlink(0);
  Draw(STANDING);
  EXPECT_GT(Count(BODY), 0);
  // On the ground, without the deep flag, no shadow.
  f.SetAirborne(0);
  Draw(STANDING);
  EXPECT_EQ(Count(SHADOW), 0);
}

TEST_F(FighterDraw, ShadowModeTwoFlickersBySlotParity) {
  g_Game.stage.GetMap().GetCell(SX / 8, SY / 8)->SetShadowMode(2);
  f.SetAirborne(1);
  f.SetPlayerSlot(3);
  for (uint32_t frame : {10u, 11u, 12u, 13u}) {
    g_FrameCount = frame;
    Draw(STANDING);
    EXPECT_EQ(Count(SHADOW) > 0, frame % 2 == 1) << frame;
  }
}

TEST_F(FighterDraw, BoxMarksShowTheCornersOfBothBoxes) {
  g_ShowHitBoxes = 1;
  Draw(BOXES);
  // Body box (-8, -16) to (8, 0): marks 0 to 3.
  EXPECT_EQ(At(SX - 8, SY - 16), Px(MARK, 0, 0, 0));
  EXPECT_EQ(At(SX, SY - 16), Px(MARK, 1, 0, 0));
  EXPECT_EQ(At(SX - 8, SY - 8), Px(MARK, 2, 0, 0));
  EXPECT_EQ(At(SX, SY - 8), Px(MARK, 3, 0, 0));
  // Attack box given as (40, -8, 24, -24): put in order, marks 4 to 7.
  EXPECT_EQ(At(SX + 24, SY - 24), Px(MARK, 4, 0, 0));
  EXPECT_EQ(At(SX + 32, SY - 24), Px(MARK, 5, 0, 0));
  EXPECT_EQ(At(SX + 24, SY - 16), Px(MARK, 6, 0, 0));
  EXPECT_EQ(At(SX + 32, SY - 16), Px(MARK, 7, 0, 0));
  g_ShowHitBoxes = 0;
  Draw(BOXES);
  EXPECT_EQ(Count(MARK), 0);
}

TEST_F(FighterDraw, AFighterOutOfPlayIsNotDrawn) {
  f.SetAction(ACT_OUT);
  Draw(STANDING);
  EXPECT_EQ(Count(BODY) + Count(HEAD) + Count(SHADOW), 0);
}

TEST_F(FighterDraw, ShakeMovesThePictureOnEvenHitStopOnly) {
  f.SetShake(1);
  struct Case {
    int32_t facing, frozen;
    int x;  // where the grid's first pixel lands
  } const cases[] = {
      {1, 2, SX + 4},  // one pixel towards the facing
      {1, 3, SX + 3},
      {0, 2, SX - 5},
      {0, 3, SX - 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing * 10 + c.frozen);
    f.SetFacing(c.facing);
    f.SetFrozenFrames(c.frozen);
    Draw(STANDING);
    EXPECT_EQ(At(c.x, SY - 16), Px(BODY, 0, 0, 0));
    EXPECT_EQ(f.GetX(), SX * 100) << "the real place is kept";
  }
}

// ---- loading the sheet -------------------------------------------------------------

// Without a data directory no sheet loads; the palette file is chosen first.
TEST(FighterGraphics, PaletteFileFollowsStyleArgumentAndTeam) {
  const qvtest::ScratchDir empty("fighter-graphics");
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(empty.Path());
  struct Case {
    uint8_t style;
    int32_t argument;
    uint8_t before, expected;
  };
  const Case cases[] = {
      {0, -1, 9, 4},  // team 3 + 1
      {2, 6, 9, 6},   // as given
      {1, -5, 9, 9},  // other negatives keep the stored number
      {4, 6, 9, 1},   // style 4 always 1
  };
  for (const Case& c : cases) {
    Fighter f;
    f.ResetState();
    f.SetTeam(3);
    f.SetStyle(c.style);
    f.SetPaletteFile(c.before);
    EXPECT_EQ(f.LoadGraphics(g_Game, c.argument), 0) << "no sheet here";
    EXPECT_EQ(f.GetPaletteFile(), c.expected) << "style " << int(c.style) << " argument " << c.argument;
  }
  Fighter special;
  special.ResetState();
  special.SetKind(KIND_SPECIAL_CHARACTER);
  special.SetPaletteFile(5);
  EXPECT_EQ(special.LoadGraphics(g_Game, -1), 0);
  EXPECT_EQ(special.GetPaletteFile(), 5) << "the special sheets keep their own colours";
  std::filesystem::current_path(back);
}

// The sheets of styles 0 and 4 in a data directory of their own: one colour
// index, which the team palette and then each skin set colour.
class FighterSheets : public ::testing::Test {
 protected:
  static constexpr uint8_t INK = 10;

  void SetUp() override {
    qvtest::HeadlessScreen();
    base_ = g_Screen.GetPatternCount();
    dir_.Write("stage\\hitwav01.wav", qvtest::FlatBmp(16, 8, INK));
    dir_.Write("stage\\hitwav05.wav", qvtest::FlatBmp(16, 8, INK));
    dir_.Write(qvtest::PalettePath(1), qvtest::PaletteFile(1));
    g_SkinCount = SKINS;
    g_HeadCount = HEADS;
    g_RosterCount = 2;
    // Skin set s colours the ink (40 s + 20, 100, 200 - 40 s).
    g_Skins = std::make_unique<SkinColorSet[]>(SKINS);
    for (int s = 0; s < SKINS; ++s) {
      const std::string line = std::to_string(s) + " 1 " + std::to_string(INK) + " " + std::to_string(40 * s + 20) +
                               " 100 " + std::to_string(200 - 40 * s) + "\r\n";
      TextReader r;
      ASSERT_EQ(r.OpenMemory(line.data(), line.size()), 1);
      ASSERT_EQ(g_Skins[s].Read(r), 1);
    }
    g_BattleSkin = std::make_unique<int16_t[]>(SKINS);
    for (int s = 0; s < SKINS; ++s) g_BattleSkin[s] = -1;
    g_HeadSkinPat = std::make_unique<std::unique_ptr<int32_t[]>[]>(HEADS);
    for (int h = 0; h < HEADS; ++h) g_HeadSkinPat[h] = std::make_unique<int32_t[]>(SKINS);
    g_Roster = std::make_unique<CharProfile[]>(2);
    f.ResetState();
  }
  void TearDown() override {
    g_Screen.ReleasePat(base_);
  }
  // The colour the ink takes in skin s, or in the palette alone for -1.
  static uint16_t Ink(int s) {
    return s < 0 ? RGB16(255 - INK, 1, INK) : RGB16(static_cast<uint8_t>(40 * s + 20), 100, static_cast<uint8_t>(200 - 40 * s));
  }
  static uint16_t InkOf(int32_t pattern) { return g_Screen.GetPattern(pattern)->GetSurface()->At(3, 3); }
  // The (head, skin) entries that hold 1.
  static std::vector<std::pair<int, int>> Marked() {
    std::vector<std::pair<int, int>> out;
    for (int h = 0; h < HEADS; ++h)
      for (int s = 0; s < SKINS; ++s)
        if (g_HeadSkinPat[h][s] == 1) out.emplace_back(h, s);
    return out;
  }

  qvtest::DataDir dir_;
  int32_t base_ = 0;
  Fighter f;
};

// The sheet is loaded in the fighter's skin; with the transformation once
// for every skin of the battle, in skin order, the first becoming the body
// pattern, or in its own skin while the battle numbers none.
TEST_F(FighterSheets, TheSheetIsLoadedPerSkinWithTheTransformation) {
  struct Case {
    const char* name;
    uint8_t skill;
    std::vector<int16_t> battleSkins;
    std::vector<int> loadedSkins;
  } const cases[] = {
      {"in its own skin", 0, {0, -1, 1}, {1}},
      {"with the transformation: every skin of the battle", 38, {0, -1, 1}, {0, 2}},
      {"with the transformation in a battle that numbers no skin", 38, {-1, -1, -1}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s = 0; s < SKINS; ++s) g_BattleSkin[s] = c.battleSkins[static_cast<size_t>(s)];
    f.SetStyle(0);
    f.SetSkill(0, c.skill);
    f.SetSkinIndex(1);
    const int32_t first = g_Screen.GetPatternCount();
    ASSERT_EQ(f.LoadGraphics(g_Game, -1), 1);
    EXPECT_EQ(f.GetBodyPattern(), first);
    ASSERT_EQ(g_Screen.GetPatternCount(), first + static_cast<int32_t>(c.loadedSkins.size()));
    for (size_t i = 0; i < c.loadedSkins.size(); ++i)
      EXPECT_EQ(InkOf(first + static_cast<int32_t>(i)), Ink(c.loadedSkins[i])) << "sheet " << i;
    g_Screen.ReleasePat(first);
  }
}

// Loading marks the fighter's (head, skin) pair wanted, leaving a built icon
// as it is; a style-4 fighter also wants the pair of its roster entry, or of
// its story character when it plays one.
TEST_F(FighterSheets, LoadingMarksTheHeadsTheFighterNeeds) {
  g_Roster[1].SetHead(5);
  g_Roster[1].SetSkinIndex(2);
  g_Game.cast.chars[1].SetHead(6);
  g_Game.cast.chars[1].SetSkinIndex(0);
  using Pairs = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    uint8_t style;
    bool story;
    int32_t built;  // a pattern already in the fighter's own entry, 0 for none
    Pairs marked;
  } const cases[] = {
      {"its own pair", PLAY_MODE_STORY, false, 0, {{3, 1}}},
      {"a built icon stays", PLAY_MODE_STORY, false, 77, {}},
      {"style 4: its roster entry's too", PLAY_MODE_TOURNAMENT, false, 0, {{3, 1}, {5, 2}}},
      {"style 4 playing a story character: the story character's", PLAY_MODE_TOURNAMENT, true, 0, {{3, 1}, {6, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int h = 0; h < HEADS; ++h)
      for (int s = 0; s < SKINS; ++s) g_HeadSkinPat[h][s] = 0;
    g_HeadSkinPat[3][1] = c.built;
    f.SetStyle(c.style);
    f.SetHead(3);
    f.SetSkinIndex(1);
    f.SetCharacterNo(1);
    f.SetUsesStoryChar(c.story);
    const int32_t first = g_Screen.GetPatternCount();
    ASSERT_EQ(f.LoadGraphics(g_Game, -1), 1);
    EXPECT_EQ(Marked(), c.marked);
    if (c.built) {
      EXPECT_EQ(g_HeadSkinPat[3][1], c.built);
    }
    g_Screen.ReleasePat(first);
  }
}

}  // namespace
