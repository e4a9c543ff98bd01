// Bodies sent flying at the end of the map, through the battle step. Outside
// the map is a wall, though nobody ever stands next to it: the clamp keeps
// every fighter a cell inside. A body that only a wall or the floor stops
// meets that wall at the clamp, as at any wall of the map: the special
// character's thrown body flying level at every edge and into every corner,
// and at either end of every generated stage, over a pit there too, where
// one coming down slowly must not hang over it; and the self torpedo
// sliding into either end of the generated stages.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "data/Stage.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "support/NotedServices.h"
#include "support/TestHost.h"

namespace {

constexpr int32_t CELL = 800;
constexpr int32_t PENDING = 23;  // the thrown body's damage, taken where it meets a wall

class MapEnd : public battletest::SpecialActionsBattle {
 protected:
  MapEnd() { SetFighterServices(&noted); }
  ~MapEnd() override { SetFighterServices(nullptr); }
  // Steps the battle while `f` stays in `action`, at most `limit` times.
  static void StepWhile(const Fighter& f, int32_t action, int limit) {
    for (int n = 0; n < limit && f.GetAction() == action; ++n) g_Battle.RunBattleStep(g_Game);
  }

  // Where the throw lets the special character's body go, and how it flies.
  struct Throw {
    int32_t scrollPx;
    int32_t throwerPx, throwerPy;  // the thrower, its partner
    bool throwerOnFloor;           // else at the height the line-up left it
    int32_t x, y, z;               // the body, in 1/100 pixel
    int32_t vx, vy;                // no climb and no gravity
    bool checkAirborne;            // that the flight's first step has it in the air
    int32_t vz = 0;                // coming down this fast: level unless given
  };
  // Lines up the body (fighter 0) and its thrower (fighter 1) as the throw
  // lets the body go: it enters the flight at once, and is given its speed.
  void LetTheBodyGo(const Throw& t) {
    LineUp({1, 1});
    Fighter& body = g_Fighters[0];
    Fighter& thrower = g_Fighters[1];
    for (Fighter* f : {&body, &thrower}) f->SetCpu(0);
    g_Game.stage.SetScroll(t.scrollPx, 1);
    thrower.SetPosition(t.throwerPx * 100, t.throwerPy * 100);
    if (t.throwerOnFloor) thrower.SetZ(-std::max(0, g_Game.stage.GetGroundHeight(t.throwerPx, t.throwerPy)) * 100);
    body.SetPosition(t.x, t.y);
    body.SetZ(t.z);
    body.SetPendingDamage(PENDING);
    body.SetPartner(&thrower);
    body.SetNextAction(ACT_KIND1_THROWN_BODY);
    body.StepAction(g_Game, 0);
    ASSERT_EQ(body.GetAction(), ACT_KIND1_THROWN_BODY);
    if (t.checkAirborne) {
      ASSERT_EQ(body.IsAirborne(), 1);
    }
    body.SetVx(t.vx);
    body.SetVy(t.vy);
    body.SetVz(t.vz);
    body.SetGravity(0);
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
// Steps enough to cross the 12 pixels to the clamp at the slowest, and to
// come down from the knock-back's arc.
constexpr int FLIGHT_STEPS = 40, FALL_STEPS = 120;

TEST_F(MapEnd, TheThrownBodyIsKnockedBackByEveryEdgeAndCornerAndLandsLyingDown) {
  for (const BodyCase& c : BODY_CASES) {
    SCOPED_TRACE(c.where);
    // The thrower stands well away towards the middle of the map.
    ASSERT_NO_FATAL_FAILURE(LetTheBodyGo({.scrollPx = c.px,
                                          .throwerPx = c.px + (c.px < 400 ? 120 : -120),
                                          .throwerPy = 80,
                                          .throwerOnFloor = false,
                                          .x = c.px * 100,
                                          .y = c.py * 100,
                                          .z = BODY_HEIGHT,
                                          .vx = c.vx,
                                          .vy = c.vy,
                                          .checkAirborne = true}));
    Fighter& body = g_Fighters[0];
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
    EXPECT_TRUE(body.GetAction() == ACT_LYING_FACE_UP || body.GetAction() == ACT_LYING_FACE_DOWN) << body.GetAction();
    EXPECT_EQ(body.IsAirborne(), 0);
    EXPECT_EQ(body.GetZ(), 0);
  }
}

// ---- the self torpedo ------------------------------------------------------------------------

// The generated stages: the map of each, its objects and all.
class OnGeneratedStages : public MapEnd {
 protected:
  void SetUp() override {
    MapEnd::SetUp();
    data_ = std::make_unique<qvtest::InGeneratedData>();
  }
  void TearDown() override {
    MapEnd::TearDown();
    data_.reset();
  }

  std::unique_ptr<qvtest::InGeneratedData> data_;
};

// The stages the computer players' torpedoes stuck at, at either end.
class TorpedoAtTheEnd : public OnGeneratedStages {
 protected:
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
    f.SetSkill(0, SKILL_SELF_TORPEDO);
    f.SetNextAction(ACT_SELF_TORPEDO);
    g_Battle.RunBattleStep(g_Game);
    ASSERT_EQ(f.GetAction(), ACT_SELF_TORPEDO);

    StepWhile(f, ACT_SELF_TORPEDO, SLIDE_STEPS);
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

// ---- the thrown body on every stage ---------------------------------------------------------

// The special character's thrown body flung level at either end of every
// generated stage: across at the back, in the middle and at the front of the
// depth, low and high over the floor, and along the end's column into
// either end of the depth. Where the last column the clamp holds a fighter
// in is a pit (the harbour's right end, the rooftop's left), a body that
// falls drops into it; this one would hang over it for good.
class ThrownBodyAtTheEnd : public OnGeneratedStages {};

struct Flight {
  const char* what;
  int row;  // 1 the back, 0 the middle, -1 the front; across the depth: 0
  int32_t heightPx;  // over the floor where it starts
  bool alongTheEnd;  // flung in depth down the end's column, towards `row`
};
constexpr Flight FLIGHTS[] = {
    {"across at the back, low", 1, 17, false},       {"across at the back, high", 1, 60, false},
    {"across in the middle, low", 0, 17, false},     {"across in the middle, high", 0, 60, false},
    {"across at the front, low", -1, 17, false},     {"across at the front, high", -1, 60, false},
    {"along the end to the back", 1, 17, true},      {"along the end to the front", -1, 17, true},
};

TEST_F(ThrownBodyAtTheEnd, IsKnockedBackAtEitherEndOfEveryStageAndComesDown) {
  constexpr int32_t START_CELLS = 3;  // the flight across starts this far from the end
  int stages = 0;
  for (int n = 1; g_Game.stage.LoadBattleStage(n, nullptr) == 1; ++n, ++stages) {
    const Stage& stage = g_Game.stage;
    const int32_t columns = stage.GetMap().GetWidth(), rows = stage.GetRowCount();
    for (const bool right : {false, true}) {
      // The last column the clamp lets a fighter into, and where in it.
      const int32_t endColumn = right ? columns - 2 : 1;
      const int32_t endX = right ? (columns - 1) * CELL - 1 : CELL;
      for (const Flight& c : FLIGHTS) {
        SCOPED_TRACE("stage " + std::to_string(n) + (right ? ", the right end, " : ", the left end, ") + c.what);
        const int32_t row = c.alongTheEnd ? rows / 2 : c.row > 0 ? 1 : c.row == 0 ? rows / 2 : rows - 1;
        const int32_t px = c.alongTheEnd ? endX / 100 : right ? (columns - START_CELLS) * 8 + 4 : START_CELLS * 8 + 4;
        const int32_t py = row * 8 + 4;
        const int32_t floor = std::max(0, stage.GetGroundHeight(px, py));
        const int32_t z = -(floor + c.heightPx) * 100;
        // Whether every cell on the way lies below the flight, the end's own included.
        bool clear = true;
        if (c.alongTheEnd) {
          for (int32_t r = 1; r < rows; ++r) clear = clear && stage.GetGroundHeight(px, r * 8 + 4) * 100 < -z;
        } else {
          for (int32_t cx = std::min(px / 8, endColumn); cx <= std::max(px / 8, endColumn); ++cx)
            clear = clear && stage.GetGroundHeight(cx * 8 + 4, py) * 100 < -z;
        }

        ASSERT_NO_FATAL_FAILURE(LetTheBodyGo({.scrollPx = px,
                                              .throwerPx = px + (right ? -120 : 120),
                                              .throwerPy = rows * 4,
                                              .throwerOnFloor = true,
                                              .x = c.alongTheEnd ? endX : px * 100,
                                              .y = py * 100,
                                              .z = z,
                                              .vx = c.alongTheEnd ? 0 : right ? 800 : -800,
                                              .vy = !c.alongTheEnd ? 0 : c.row > 0 ? -800 : 800,
                                              .checkAirborne = false}));
        Fighter& body = g_Fighters[0];

        StepWhile(body, ACT_KIND1_THROWN_BODY, FLIGHT_STEPS);
        if (body.GetAction() != ACT_LAUNCH_B) {
          ADD_FAILURE() << "in action " << body.GetAction() << " at " << body.GetX() << "," << body.GetY() << ","
                        << body.GetZ();
          continue;
        }
        if (clear && c.alongTheEnd) {
          EXPECT_EQ(body.GetY(), c.row > 0 ? CELL : rows * CELL - 1) << "the end of the depth";
        } else if (clear) {
          EXPECT_EQ(body.GetX(), endX) << "the end of the map";
        }
        // Down on the floor, or gone into the pit beyond the end.
        StepWhile(body, ACT_LAUNCH_B, FALL_STEPS);
        const int32_t a = body.GetAction();
        if (a != ACT_OUT) {
          EXPECT_TRUE(a == ACT_LYING_FACE_UP || a == ACT_LYING_FACE_DOWN) << a;
          EXPECT_EQ(body.IsAirborne(), 0);
          EXPECT_EQ(body.GetZ(), -std::max(0, stage.GetGroundHeight(body.GetX() / 100, body.GetY() / 100)) * 100);
        }
      }
    }
    g_Game.stage.Clear();
  }
  EXPECT_GE(stages, 12);
}

// The special character's throw sends its body down at no more than its
// aim's slope and pulls it no further: flung into the pit of a map's end
// coming down slowly, the clamp holds it over the pit as it sinks. Whatever
// its pace, it must meet the end or go through the pit as quickly as a
// plain fall does: never longer below the floor than such a fall takes.
TEST_F(ThrownBodyAtTheEnd, ComingDownSlowlyOverTheEndsPitItLandsOrLeavesAsAFallWould) {
  constexpr int32_t START_CELLS = 3;
  constexpr int32_t HEIGHT_PX = 17;  // where the throw lets it go
  // Down to the pit's depth in 16 steps from level 0, and gone on the next.
  constexpr int FALL_STEPS_BELOW = 17;
  // Across to the end, up and down the knock-back's arc or down through the pit.
  constexpr int LANDED_WITHIN = 80;
  constexpr int32_t PACES[] = {1, 4, 50, 150, 200, 201, 300, 800};  // vz, 1/100 pixel a step
  int ends = 0;
  for (int n = 1; g_Game.stage.LoadBattleStage(n, nullptr) == 1; ++n) {
    const Stage& stage = g_Game.stage;
    const int32_t columns = stage.GetMap().GetWidth(), rows = stage.GetRowCount();
    for (const bool right : {false, true}) {
      const int32_t endColumn = right ? columns - 2 : 1;
      const int32_t row = rows / 2;
      const MapCell* end = stage.GetMap().GetCell(endColumn, row);
      if (!end || end->GetKind() != 7) continue;
      ++ends;
      const int32_t px = right ? (columns - START_CELLS) * 8 + 4 : START_CELLS * 8 + 4;
      const int32_t py = row * 8 + 4;
      const int32_t z = -(std::max(0, stage.GetGroundHeight(px, py)) + HEIGHT_PX) * 100;
      for (const int32_t vz : PACES) {
        SCOPED_TRACE("stage " + std::to_string(n) + (right ? ", the right end" : ", the left end") + ", vz " +
                     std::to_string(vz));
        ASSERT_NO_FATAL_FAILURE(LetTheBodyGo({.scrollPx = px,
                                              .throwerPx = px + (right ? -120 : 120),
                                              .throwerPy = rows * 4,
                                              .throwerOnFloor = true,
                                              .x = px * 100,
                                              .y = py * 100,
                                              .z = z,
                                              .vx = right ? 800 : -800,
                                              .vy = 0,
                                              .checkAirborne = false,
                                              .vz = vz}));
        const Fighter& body = g_Fighters[0];
        int below = 0, longestBelow = 0, steps = 0;
        const auto done = [](const Fighter& f) {
          const int32_t a = f.GetAction();
          return a == ACT_OUT || ((a == ACT_LYING_FACE_UP || a == ACT_LYING_FACE_DOWN) && !f.IsAirborne());
        };
        for (; steps < LANDED_WITHIN && !done(body); ++steps) {
          g_Battle.RunBattleStep(g_Game);
          below = body.GetZ() > 0 && body.GetAction() != ACT_OUT ? below + 1 : 0;
          longestBelow = std::max(longestBelow, below);
        }
        EXPECT_TRUE(done(body)) << "in action " << body.GetAction() << " at " << body.GetX() << "," << body.GetY()
                            << "," << body.GetZ() << " after " << steps << " steps";
        EXPECT_LE(longestBelow, FALL_STEPS_BELOW) << "steps below the floor";
      }
    }
    g_Game.stage.Clear();
  }
  EXPECT_GE(ends, 2) << "the harbour's right end and the rooftop's left are pits";
}

}  // namespace
