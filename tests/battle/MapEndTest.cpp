// Bodies sent flying at the end of the map, through the battle step. Outside
// the map is a wall, though nobody ever stands next to it: the clamp keeps
// every fighter a cell inside. A body that only a wall or the floor stops
// meets that wall at the clamp, as at any wall of the map: the special
// character's thrown body flying level at every edge and into every corner,
// and the self torpedo sliding into either end of the generated stages.
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "data/Stage.h"
#include "data/SystemResources.h"
#include "support/NotedServices.h"
#include "support/TestHost.h"

namespace {

constexpr int32_t CELL = 800;
constexpr int32_t ACT_LYING_UP = 44, ACT_LYING_DOWN = 45;

class MapEnd : public battletest::SpecialActionsBattle {
 protected:
  MapEnd() { SetFighterServices(&noted); }
  ~MapEnd() override { SetFighterServices(nullptr); }
  // Steps the battle while `f` stays in `action`, at most `limit` times.
  static void StepWhile(const Fighter& f, int32_t action, int limit) {
    for (int n = 0; n < limit && f.GetAction() == action; ++n) g_Battle.RunBattleStep(g_Game);
  }

  qvtest::NotedServices noted;
};

// ---- the thrown body ----------------------------------------------------------------------------

// The map of the fixture: 100 cells (800 pixels) across, 20 rows (160
// pixels) deep. The body starts 12 pixels short of the clamp's line (pixel
// 8 from each end, row 1 in depth, the last row at the front) and flies
// level, as a throw at nobody sends it.
struct BodyCase {
  const char* where;
  int32_t px, py;  // the start, in pixels
  int32_t vx, vy;
};
constexpr BodyCase BODY_CASES[] = {
    {"the left end", 20, 80, -800, 0},
    {"the right end", 780, 80, 800, 0},
    {"the back edge", 400, 20, 0, -800},
    {"the front edge", 400, 148, 0, 800},
    {"the back-left corner", 20, 20, -565, -565},
    {"the back-right corner", 780, 20, 565, -565},
    {"the front-left corner", 20, 148, -565, 565},
    {"the front-right corner", 780, 148, 565, 565},
};
constexpr int32_t BODY_HEIGHT = -1700;  // where the throw lets it go, 17 pixels up
constexpr int32_t PENDING = 23;
// Steps enough to cross the 12 pixels to the clamp at the slowest, and to
// come down from the knock-back's arc.
constexpr int FLIGHT_STEPS = 40, FALL_STEPS = 120;

TEST_F(MapEnd, TheThrownBodyIsKnockedBackByEveryEdgeAndCornerAndLandsLyingDown) {
  for (const BodyCase& c : BODY_CASES) {
    SCOPED_TRACE(c.where);
    LineUp({1, 1});
    Fighter& body = g_Fighters[0];
    Fighter& thrower = g_Fighters[1];
    for (Fighter* f : {&body, &thrower}) f->SetCpu(0);
    g_Game.stage.SetScroll(c.px, 1);
    // The thrower stands well away towards the middle of the map.
    thrower.SetPosition((c.px + (c.px < 400 ? 120 : -120)) * 100, 80 * 100);
    body.SetPosition(c.px * 100, c.py * 100);
    body.SetZ(BODY_HEIGHT);
    body.SetPendingDamage(PENDING);
    body.SetPartner(&thrower);
    // As the throw lets it go: it enters the flight at once, and is given
    // its speed.
    body.SetNextAction(ACT_KIND1_THROWN_BODY);
    body.StepAction(0);
    ASSERT_EQ(body.GetAction(), ACT_KIND1_THROWN_BODY);
    ASSERT_EQ(body.IsAirborne(), 1);
    body.SetVx(c.vx);
    body.SetVy(c.vy);
    body.SetVz(0);
    body.SetGravity(0);
    noted.sounds.clear();
    noted.damage.clear();
    const int32_t hp = body.GetHp();

    StepWhile(body, ACT_KIND1_THROWN_BODY, FLIGHT_STEPS);
    ASSERT_EQ(body.GetAction(), ACT_LAUNCH_B) << "still flying at " << body.GetX() << "," << body.GetY() << ","
                                              << body.GetZ();
    // It met the wall where the clamp holds it, short of the map's end.
    if (c.vx < 0) { EXPECT_EQ(body.GetX(), CELL); }
    if (c.vx > 0) { EXPECT_EQ(body.GetX(), 99 * CELL - 1); }
    if (c.vy < 0) { EXPECT_EQ(body.GetY(), CELL); }
    if (c.vy > 0) { EXPECT_EQ(body.GetY(), 20 * CELL - 1); }
    EXPECT_EQ(noted.Count(SND_HIT02), 1);
    ASSERT_EQ(noted.damage.size(), 1u);
    EXPECT_EQ(noted.damage[0].victim, &body);
    EXPECT_EQ(noted.damage[0].amount, PENDING);
    EXPECT_EQ(noted.damage[0].attacker, nullptr);
    EXPECT_LT(body.GetHp(), hp);
    // Knocked back off the end it met across.
    if (c.vx < 0) { EXPECT_GT(body.GetVx(), 0); }
    if (c.vx > 0) { EXPECT_LT(body.GetVx(), 0); }

    StepWhile(body, ACT_LAUNCH_B, FALL_STEPS);
    EXPECT_TRUE(body.GetAction() == ACT_LYING_UP || body.GetAction() == ACT_LYING_DOWN) << body.GetAction();
    EXPECT_EQ(body.IsAirborne(), 0);
    EXPECT_EQ(body.GetZ(), 0);
  }
}

// ---- the self torpedo ------------------------------------------------------------------------

// The generated stages the computer players' torpedoes stuck at, at either
// end: the map of each, its objects and all.
class TorpedoAtTheEnd : public MapEnd {
 protected:
  void SetUp() override {
    MapEnd::SetUp();
    data_ = std::make_unique<qvtest::InGeneratedData>();
  }
  void TearDown() override {
    MapEnd::TearDown();
    data_.reset();
  }
  // A row whose `cells` cells at the left (or right) end are floor of one
  // height the torpedo slides along; -1 when there is none.
  static int32_t FlatRowAtEnd(bool right, int32_t cells) {
    const Stage& stage = g_Game.stage;
    const int32_t columns = stage.GetMap().GetWidth();
    for (int32_t r = 1; r < stage.GetRowCount(); ++r) {
      bool flat = true;
      const int32_t first = right ? columns - cells : 0;
      const int32_t h = stage.GetGroundHeight(first * 8, r * 8 + 4);
      for (int32_t c = first; c < first + cells && flat; ++c) {
        const MapCell* cell = stage.GetMap().GetCell(c, r);
        flat = cell && cell->GetKind() == 0 && cell->GetTrapNo() == 0 && cell->GetSlope() == 0 &&
               stage.GetGroundHeight(c * 8 + 4, r * 8 + 4) == h && h < 255;
      }
      if (flat) return r;
    }
    return -1;
  }

  std::unique_ptr<qvtest::InGeneratedData> data_;
};

TEST_F(TorpedoAtTheEnd, TheSelfTorpedoIsKnockedBackByEitherEndOfTheStage) {
  struct End {
    int stage;
    bool right;
  };
  // The fourth stage's left end is a pit, which the torpedo falls into.
  constexpr End ENDS[] = {{1, false}, {1, true}, {3, false}, {3, true}, {4, true}, {10, false}, {10, true}};
  constexpr int32_t START_CELLS = 6;  // the torpedo starts this far from the end
  constexpr int SLIDE_STEPS = 120;
  for (const auto [n, right] : ENDS) {
    SCOPED_TRACE("stage " + std::to_string(n) + (right ? ", the right end" : ", the left end"));
    ASSERT_EQ(g_Game.stage.LoadBattleStage(n, nullptr), 1);
    const int32_t columns = g_Game.stage.GetMap().GetWidth();
    const int32_t row = FlatRowAtEnd(right, START_CELLS + 2);
    ASSERT_GE(row, 0);
    LineUp({1, 1});
    Fighter& f = g_Fighters[0];
    Fighter& other = g_Fighters[1];
    for (Fighter* g : {&f, &other}) g->SetCpu(0);
    const int32_t px = right ? (columns - START_CELLS) * 8 : START_CELLS * 8;
    g_Game.stage.SetScroll(px, 1);
    const int32_t py = row * 8 + 4;
    const int32_t floor = -g_Game.stage.GetGroundHeight(px, py) * 100;
    // The other stands behind it, towards the middle of the stage.
    other.SetPosition((px + (right ? -150 : 150)) * 100, py * 100);
    other.SetZ(-g_Game.stage.GetGroundHeight(other.GetX() / 100, py) * 100);
    f.SetPosition(px * 100, py * 100);
    f.SetZ(floor);
    f.SetFacing(right ? 1 : 0);
    f.SetSkill(0, 37);
    f.SetNextAction(ACT_SKILL37_MOVE);
    g_Battle.RunBattleStep(g_Game);
    ASSERT_EQ(f.GetAction(), ACT_SKILL37_MOVE);

    StepWhile(f, ACT_SKILL37_MOVE, SLIDE_STEPS);
    ASSERT_EQ(f.GetAction(), ACT_LAUNCH_B) << "still sliding at " << f.GetX();
    EXPECT_EQ(f.GetX(), right ? (columns - 1) * CELL - 1 : CELL);
    // Knocked back, off the end it ran into.
    if (right) {
      EXPECT_LT(f.GetVx(), 0);
    } else {
      EXPECT_GT(f.GetVx(), 0);
    }
    EXPECT_EQ(noted.damage.size(), 0u) << "only a rider's torpedo takes damage at a wall";
    g_Game.stage.Clear();
  }
}

}  // namespace
