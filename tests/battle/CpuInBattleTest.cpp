// Computer players through the battle step on a small map, their brains
// steering them: beyond the view past a wall or a pit in the straight way to
// their target.
#include "battle/BattleFixture.h"
#include "battle/CpuWorldBattle.h"
#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "platform/Random.h"

#include <string>

namespace {

using battletest::SpecialActionsBattle;

constexpr uint8_t PIT_KIND = 7, PIT_HEIGHT = 255;
constexpr uint8_t WALL_HEIGHT = 255;

class CpuInBattle : public SpecialActionsBattle {
 protected:
  void SetUp() override {
    SpecialActionsBattle::SetUp();
    SetCpuControlSource(&g_CpuBrains);
    InstallCpuWorldBattle();
  }
  void TearDown() override {
    SetCpuControlSource(nullptr);
    SetCpuWorld(nullptr);
  }
  // Cells of columns first to last and rows top to bottom made walls or pits.
  static void Block(int first, int last, int top, int bottom, bool pit) {
    for (int c = first; c <= last; ++c)
      for (int r = top; r <= bottom; ++r) {
        MapCell* cell = g_Game.stage.GetMap().GetCell(c, r);
        cell->SetKind(pit ? PIT_KIND : 0);
        cell->SetHeight(pit ? PIT_HEIGHT : WALL_HEIGHT);
      }
  }
};

// ---- beyond the view ---------------------------------------------------------------------------

// Survival's opponents roam beyond the view, where no path is followed and
// a target far off asks for a run every step. With a wall or a pit in the
// straight way the run is refused every step; the fighter once stood there
// with the stick at rest until the view came to it (2,800 steps before a
// castle pillar). It walks round the block instead, as a path would, where
// some row of its column leads on; it keeps out of a pit across every row.
TEST_F(CpuInBattle, BeyondTheViewAFighterWalksRoundAWallInTheStraightWayToItsTarget) {
  struct Case {
    const char* what;
    int top, bottom;  // the rows of column 16 blocked
    bool pit;         // a pit of columns 16 to 40 instead of a wall of column 16
    int targetY;      // the target's depth; the fighter stands at 63.64 pixels, in row 7
    bool passes;
  };
  const Case cases[] = {
      {"a pillar, the target 4 pixels up", 7, 9, false, 5944, true},
      {"a pillar, the target level", 7, 9, false, 6364, true},
      {"a wall open only 8 rows down", 0, 14, false, 6364, true},
      {"a wall open only 6 rows up, at the map's top", 2, 19, false, 6364, true},
      {"a wall across every row", 0, 19, false, 6364, false},
      {"a pit too wide to jump across every row", 0, 19, true, 6364, false},
  };
  constexpr int BLOCK = 16;
  constexpr int STEPS = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g_Game.playMode = PLAY_MODE_SURVIVAL;
    if (c.pit)
      Block(BLOCK, 40, c.top, c.bottom, true);
    else
      Block(BLOCK, BLOCK, c.top, c.bottom, false);
    LineUp({1, 1});
    Fighter& human = g_Fighters[0];
    Fighter& cpu = g_Fighters[1];
    human.SetCpu(0);
    human.SetPosition(650 * 100, c.targetY);
    cpu.SetPosition(11333, 6364);
    cpu.SetZ(0);
    human.SetZ(0);
    cpu.SetControlOn(1);
    g_CpuBrains.StartBattle();  // as the preparation gives them their grids
    g_Game.stage.SetScroll(650, 1);
    ASSERT_GE(g_Game.stage.GetScrollX() * 100, cpu.GetX() + 32000) << "the fighter stands beyond the view";
    int passedAt = -1;
    for (int step = 0; step < STEPS && passedAt < 0; ++step) {
      g_Battle.RunBattleStep(g_Game);
      ASSERT_NE(cpu.GetAction(), ACT_OUT) << "it went into the pit at step " << step;
      ASSERT_LE(cpu.GetZ(), 0) << "below the floor at step " << step;
      if (cpu.GetX() / 800 > BLOCK) passedAt = step;
    }
    if (c.passes) {
      EXPECT_GE(passedAt, 0) << "still short of the block at " << cpu.GetX() << "," << cpu.GetY();
    } else {
      EXPECT_LT(passedAt, 0);
      EXPECT_EQ(cpu.GetX() / 800, BLOCK - 1) << "it came up to the block and stayed beside it";
    }
  }
}

}  // namespace
