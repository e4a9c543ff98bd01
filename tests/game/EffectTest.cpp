// The effect kinds: how each moves and changes its cell step by step, when it
// ends, and where its pieces are drawn.
#include <gtest/gtest.h>

#include <vector>

#include "data/Stage.h"
#include "fighter/Fighter.h"
#include "game/Game.h"

namespace {

constexpr int32_t OWNER_SX = 100, OWNER_SY = 80;  // the owner's screen position
int32_t g_ownerAction = EFFECT_GLOW_ACTION;

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetStageHooks();
    StageHooks hooks = saved_;
    hooks.getFighterPos = [](const Fighter*, int32_t& x, int32_t& y, int32_t& z) {
      x = (OWNER_SX + g_Game.stage.GetScrollX()) * 100;
      y = (OWNER_SY - g_Game.stage.GetScrollY()) * 100;
      z = 0;
      return true;
    };
    SetStageHooks(hooks);
    SetEffectOwnerAction([](const Fighter&) { return g_ownerAction; });
    g_ownerAction = EFFECT_GLOW_ACTION;
  }
  void TearDown() override {
    SetStageHooks(saved_);
    SetEffectOwnerAction(nullptr);
    g_Game.ResetEffects();
  }

  static Effect Started(int32_t kind, int32_t x, int32_t y, int32_t flip, Fighter* owner) {
    EffectDesc d;
    d.kind = kind;
    d.x = x;
    d.y = y;
    d.flip = flip;
    d.owner = owner;
    Effect e;
    e.Start(&d);
    return e;
  }

  static std::vector<EffectSprite> Sprites(const Effect& e, uint32_t frameCount = 0) {
    EffectSprite s[EFFECT_MAX_SPRITES];
    const int32_t n = e.GetSprites(g_Game, s, frameCount);
    return std::vector<EffectSprite>(s, s + n);
  }

  StageHooks saved_;
};

// One row: an effect started at (x, y), then stepped `steps` times.
struct TimelineCase {
  int32_t kind, x, y, flip;
  bool owned;
  int32_t steps;
  bool alive;
  int32_t wantX, wantY, wantSprite, wantHidden;
};

TEST_F(EffectTest, EachKindMovesChangesCellAndEndsOnItsFrame) {
  const TimelineCase cases[] = {
      // sparkle: centred once at the start, cells 0 0 0 1 1 2, gone at frame 6
      {1, 50, 60, 0, true, 0, true, 46, 56, 0, 0},
      {1, 50, 60, 0, true, 2, true, 46, 56, 0, 0},
      {1, 50, 60, 0, true, 3, true, 46, 56, 1, 0},
      {1, 50, 60, 0, true, 5, true, 46, 56, 2, 0},
      {1, 50, 60, 0, true, 6, false, 0, 0, 0, 0},
      // banner: up one pixel at the start and on every third step, shown through frame 59
      {2, 0, -24, 0, true, 0, true, 0, -25, 0, 0},
      {2, 0, -24, 0, true, 2, true, 0, -25, 0, 0},
      {2, 0, -24, 0, true, 3, true, 0, -26, 0, 0},
      {2, 0, -24, 0, true, 59, true, 0, -44, 0, 0},
      {2, 0, -24, 0, true, 60, false, 0, 0, 0, 0},
      {16, 0, -24, 0, true, 59, true, 0, -44, 0, 0},
      {10, 0, -24, 0, true, 0, true, 0, -25, 6, 0},
      // glow: the offset mirrored once when flipped, then centred; hidden on even frames
      {17, 8, -6, 1, true, 0, true, -12, -10, 3, 1},
      {17, 8, -6, 1, true, 1, true, -12, -10, 3, 0},
      {17, 8, -6, 0, true, 1, true, 4, -10, 3, 0},
      {17, 8, -6, 0, true, 74, true, 4, -10, 3, 1},
      {17, 8, -6, 0, true, 75, false, 0, 0, 0, 0},
      {17, 8, -6, 0, false, 0, false, 0, 0, 0, 0},  // no owner: out at once
      // throw sprite: cells 4, 5, 6 for eight steps each
      {18, 30, 90, 0, false, 0, true, 30, 90, 4, 0},
      {18, 30, 90, 0, false, 8, true, 30, 90, 5, 0},
      {18, 30, 90, 0, false, 23, true, 30, 90, 6, 0},
      {18, 30, 90, 0, false, 24, false, 0, 0, 0, 0},
      // super star: the ring through frame 14, then cells 1 to 4, gone at 31
      {19, 0, -16, 0, true, 14, true, 0, -16, 0, 0},
      {19, 0, -16, 0, true, 15, true, 0, -16, 1, 0},
      {19, 0, -16, 0, true, 19, true, 0, -16, 2, 0},
      {19, 0, -16, 0, true, 23, true, 0, -16, 3, 0},
      {19, 0, -16, 0, true, 30, true, 0, -16, 4, 0},
      {19, 0, -16, 0, true, 31, false, 0, 0, 0, 0},
      // splash
      {20, 40, 70, 0, false, 19, true, 40, 70, 0, 0},
      {20, 40, 70, 0, false, 20, false, 0, 0, 0, 0},
  };
  for (const TimelineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flip " << c.flip << " after " << c.steps);
    Effect e = Started(c.kind, c.x, c.y, c.flip, c.owned ? &g_Fighters[0] : nullptr);
    for (int32_t i = 0; i < c.steps; ++i) e.Update();
    if (!c.alive) {
      EXPECT_EQ(e.GetKind(), 0);
      continue;
    }
    ASSERT_EQ(e.GetKind(), c.kind);
    EXPECT_EQ(e.GetFrames(), c.steps);
    EXPECT_EQ(e.GetX(), c.wantX);
    EXPECT_EQ(e.GetY(), c.wantY);
    EXPECT_EQ(e.GetSprite(), c.wantSprite);
    EXPECT_EQ(e.IsHidden(), c.wantHidden);
  }
}

TEST_F(EffectTest, AGlowGoesOutTheStepItsOwnerLeavesTheMove) {
  Effect e = Started(17, 8, -6, 0, &g_Fighters[0]);
  e.Update();
  ASSERT_EQ(e.GetKind(), 17);
  g_ownerAction = 3;
  e.Update();
  EXPECT_EQ(e.GetKind(), 0);
}

TEST_F(EffectTest, KindsOutsideOneToTwentyLeaveTheSlotFree) {
  for (int32_t kind : {0, 21, 255, 0x100, 0x115}) {
    SCOPED_TRACE(kind);
    EffectDesc d;
    d.kind = kind;
    g_Game.SpawnEffect(&d);
    for (const Effect& e : g_Game.effects) EXPECT_EQ(e.GetKind(), 0);
  }
  EffectDesc d;
  d.kind = 0x112;  // the low byte: 18
  g_Game.SpawnEffect(&d);
  EXPECT_EQ(g_Game.effects[0].GetKind(), 18);
}

struct Piece {
  int32_t pattern, x, y, mirrorX, mirrorY;
};

void ExpectPieces(const std::vector<EffectSprite>& got, const std::vector<Piece>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].pattern, want[i].pattern);
    EXPECT_EQ(got[i].x, want[i].x);
    EXPECT_EQ(got[i].y, want[i].y);
    EXPECT_EQ(got[i].mirrorX, want[i].mirrorX);
    EXPECT_EQ(got[i].mirrorY, want[i].mirrorY);
  }
}

TEST_F(EffectTest, BannersLayTheirWordsOutFromTheOwnersHead) {
  const int32_t ay = OWNER_SY - 25;
  struct Case {
    int32_t kind;
    std::vector<Piece> want;
  };
  const Case cases[] = {
      {2, {{20, 76, ay, 0, 0}, {15, 100, ay, 0, 0}}},
      // two rows: speed down over kick up
      {4, {{21, 76, ay, 0, 0}, {16, 100, ay, 0, 0}, {18, 76, ay - 8, 0, 0}, {15, 100, ay - 8, 0, 0}}},
      {10, {{23, 84, ay, 0, 0}}},
      // the wide weapon word pushes the next one 32 on
      {11, {{24, 76, ay, 0, 0}, {15, 108, ay, 0, 0}}},
      {12, {{24, 64, ay, 0, 0}, {19, 96, ay, 0, 0}, {15, 120, ay, 0, 0}}},
      {13, {{25, 64, ay, 0, 0}, {26, 88, ay, 0, 0}, {15, 112, ay, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ExpectPieces(Sprites(Started(c.kind, 0, -24, 0, &g_Fighters[0])), c.want);
  }
}

TEST_F(EffectTest, TheSuperStarRingClosesThenTheStarGrows) {
  const int32_t ax = OWNER_SX, ay = OWNER_SY - 16;
  Effect e = Started(19, 0, -16, 0, &g_Fighters[0]);
  std::vector<EffectSprite> ring = Sprites(e);
  ASSERT_EQ(ring.size(), 8u);
  // 32 pixels out: left piece across, the upper right slanted and mirrored,
  // the bottom one upright and mirrored downwards.
  ExpectPieces({ring[0], ring[3], ring[6]},
               {{10, ax - 36, ay - 4, 0, 0}, {12, ax - 4 + 22, ay - 4 - 22, 1, 0}, {11, ax - 4, ay + 28, 0, 1}});
  for (int i = 0; i < 14; ++i) e.Update();
  ring = Sprites(e);
  ASSERT_EQ(ring.size(), 8u);
  EXPECT_EQ(ring[0].x, ax - 8);  // 4 pixels out at frame 14
  e.Update();
  ExpectPieces(Sprites(e), {{3, ax - 4, ay - 4, 0, 0}});
  for (int i = 0; i < 4; ++i) e.Update();
  ExpectPieces(Sprites(e), {{7, ax - 8, ay - 8, 0, 0}, {7, ax, ay - 8, 1, 0}, {7, ax - 8, ay, 0, 1}, {7, ax, ay, 1, 1}});
  for (int i = 0; i < 8; ++i) e.Update();
  ExpectPieces(Sprites(e),
               {{9, ax - 16, ay - 16, 0, 0}, {9, ax, ay - 16, 1, 0}, {9, ax - 16, ay, 0, 1}, {9, ax, ay, 1, 1}});
}

TEST_F(EffectTest, AGlowBurstsFromFrame56AndSlowsFrom65) {
  Effect e = Started(17, 8, -6, 0, &g_Fighters[0]);
  const int32_t ax = OWNER_SX + 4, ay = OWNER_SY - 10;
  for (int i = 0; i < 55; ++i) e.Update();
  ASSERT_EQ(e.IsHidden(), 0);
  EXPECT_EQ(Sprites(e).size(), 1u);
  e.Update();  // 56, even: hidden
  EXPECT_TRUE(Sprites(e).empty());
  e.Update();  // 57
  std::vector<EffectSprite> s = Sprites(e);
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[3].x, ax + 7 * 100 / 150);  // to the right
  EXPECT_EQ(s[1].y, ay - 7 * 100 / 150);  // upwards
  for (int i = 0; i < 10; ++i) e.Update();  // 67
  s = Sprites(e);
  ASSERT_EQ(s.size(), 9u);
  EXPECT_EQ(s[3].x, ax + 10 + 2 * 100 / 400);
  EXPECT_EQ(s[7].x, ax - 10 - 2 * 100 / 400);
}

TEST_F(EffectTest, ASplashThrowsTwoWavesOfDropsAndItsLateDropsBlink) {
  Effect e = Started(20, 40, 70, 0, nullptr);
  // Frame 0: both waves, small drops; the right ones mirrored.
  ExpectPieces(Sprites(e), {{13, 40 - 2 - 4, 70 - 4, 0, 0},
                            {13, 40 + 2 - 4, 70 - 4, 1, 0},
                            {13, 40 - (5 / 2 + 2) - 4, 70 + (25 - 100) * 5 / 100 - 8, 0, 0},
                            {13, 40 + (5 / 2 + 2) - 4, 70 + (25 - 100) * 5 / 100 - 8, 1, 0}});
  for (int i = 0; i < 12; ++i) e.Update();
  // Frame 12: the second wave is past 10 (large drops).
  std::vector<EffectSprite> s = Sprites(e, 1);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].pattern, 14);
  EXPECT_EQ(s[2].pattern, 14);
  e.Update();
  EXPECT_TRUE(Sprites(e, 1).empty());  // odd frame count after frame 12
  EXPECT_EQ(Sprites(e, 2).size(), 4u);
  for (int i = 0; i < 3; ++i) e.Update();
  EXPECT_EQ(Sprites(e, 2).size(), 2u);  // frame 16: the second wave is done
}

TEST_F(EffectTest, PlainKindsDrawTheirCellAtTheAnchorMirroredWhenFlipped) {
  g_Game.stage.SetScroll(190, 0);  // scroll x 30
  ExpectPieces(Sprites(Started(18, 130, 90, 1, nullptr)), {{4, 100, 90, 1, 0}});
  g_Game.stage.SetScroll(160, 0);
  ExpectPieces(Sprites(Started(1, 0, 0, 0, &g_Fighters[0])), {{0, OWNER_SX - 4, OWNER_SY - 4, 0, 0}});
}

}  // namespace
