// A hit fighter frame by frame on a flat stage: golden traces from the
// contact to standing again or leaving play, the damage routine, the
// stagger's landing side, the return from off the screen, the feigned
// get-up, the roll, and the item dropped on leaving.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "data/HitInfo.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/Random.h"
#include "support/RunLengths.h"

namespace {

// Runs a hit fighter through its hurt actions and checks the state after chosen frames. The
// fixture puts two fighters on a flat map, registers a recorder for what they ask of the battle,
// and resets the globals g_Game and g_BattleSetup. A test then applies a hit or requests an
// action, steps the victim, and reads its speeds, flags and next action or the recorder's lists.
// Random drops are made repeatable by seeding the generator first.
constexpr int32_t COLUMNS = 120, ROWS = 6;
constexpr int32_t ROW_Y = 3 * 800 + 400;

// Stands in for the battle: requests are recorded, while the answers about the team and the open
// direction come from fields a test sets. Copying is deleted because the registered pointer is to
// this very object.
class ReactionServices final : public FighterServices {
 public:
  ReactionServices() { SetFighterServices(this); }
  ~ReactionServices() override { SetFighterServices(nullptr); }
  ReactionServices(const ReactionServices&) = delete;
  ReactionServices& operator=(const ReactionServices&) = delete;

  void PlaySound(int entry) override { sounds.push_back(entry); }
  void ShowDamagePopup(uint16_t amount, Fighter&) override { popups.push_back(amount); }
  void NoteFighterKnockedOut(Fighter&) override { ++knockedOut; }
  bool HasMultiMemberTeam(Fighter&) override { return multiMemberTeam; }
  void SpawnItemSlot(int32_t x, int32_t y, int32_t, int32_t kind) override {
    items.push_back(kind);
    itemX = x;
    itemY = y;
  }
  int32_t PickOpenDirectionNear(Fighter&) override { return direction; }

  std::vector<int> sounds, popups, items;
  int knockedOut = 0;
  bool multiMemberTeam = true;
  int32_t itemX = 0, itemY = 0;
  int32_t direction = 0;
};

// One frame as the battle steps it: the control, the action, the movement.
void Step(Fighter& f) {
  // Tests that check values an action has just set call StepAction alone, since the movement step
  // that follows here may change them.
  f.UpdateControl(g_Game);
  f.StepAction(g_Game, 0);
  f.UpdatePhysics(g_Game);
}

class Reactions : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the recorder is registered before either
  // fighter is set up. Mode, rules and effects are program-wide and would otherwise carry over
  // from the test before.
  Reactions() {
    g_Game.stage.GetMap().Create(COLUMNS, ROWS);
    g_Game.stage.SetScroll(0, 1);
    g_Game.playMode = PLAY_MODE_BATTLE;
    g_BattleSetup = BattleSetup{};
    for (Effect& e : g_Game.effects) e.Reset();
    Stand(victim, 100, 2);
    Stand(attacker, 80, 0);
  }

  // Positions are given in pixels and stored in hundredths, so 100 px becomes 10000. Action and
  // next action are both set to standing so that no earlier request starts on the first step.
  static void Stand(Fighter& f, int32_t px, uint8_t slot) {
    f.ResetState();
    f.SetActive(1);
    f.SetPlayerSlot(slot);
    f.SetStat(STAT_MAX_HP, 100);
    f.SetHp(100);
    f.SetAction(ACT_STAND);
    f.SetNextAction(ACT_STAND);
    f.SetFacing(0);
    f.SetX(px * 100);
    f.SetY(ROW_Y);
    f.SetZ(0);
  }
  void Hit(int32_t damage, uint8_t kind, int32_t direction = 1) {
    HitInfo hit;
    hit.attacker = &attacker;
    hit.victim = &victim;
    hit.damage = damage;
    hit.reactionKind = kind;
    hit.direction = direction;
    hit.victimIndex = 2;
    victim.ApplyHit(g_Game, 1, hit);
  }
  // "action.pose" per frame, repeats written "*N", a blinking frame marked "b".
  std::string Trace(int frames) {
    // Action and pose are read after the step, so a frame that changes the action is written with
    // the new one. A blinking frame has its own token and breaks a run: 44.5, 44.5, 44.5b becomes
    // 44.5*2 and then 44.5b.
    std::vector<std::string> tokens;
    for (int i = 0; i < frames; ++i) {
      Step(victim);
      std::string t = std::to_string(victim.GetAction()) + "." + std::to_string(victim.GetPose());
      if (victim.GetBlink()) t += "b";
      tokens.push_back(t);
    }
    return qvtest::RunLengths(tokens);
  }

  ReactionServices services;
  Fighter attacker, victim;
};

struct TraceCase {
  const char* name;
  int32_t damage;
  uint8_t kind;
  int32_t direction;
  int32_t hp;
  int frames;
  const char* trace;
};
const TraceCase TRACES[] = {
#include "fighter/ReactionTraces.inc"
};

TEST_F(Reactions, GoldenTracesFromTheContactOn) {
  for (const TraceCase& c : TRACES) {
    // Each row starts from a fresh stance. The HP is set after it because Stand writes 100, and
    // before the hit because the hit takes from it.
    Stand(victim, 100, 2);
    victim.SetHp(static_cast<uint16_t>(c.hp));
    Hit(c.damage, c.kind, c.direction);
    EXPECT_EQ(Trace(c.frames), c.trace) << c.name;
  }
}

TEST_F(Reactions, AFlinchSlidesBackAndStops) {
  Hit(5, 0, 1);
  victim.StepAction(g_Game, 0);
  EXPECT_EQ(victim.GetVx(), 100);
  EXPECT_EQ(victim.GetDax(), -20);
  EXPECT_EQ(victim.GetActionParam(), 0);
  for (int i = 0; i < 20; ++i) Step(victim);
  EXPECT_GT(victim.GetX(), 100 * 100) << "pushed towards +x";
  EXPECT_EQ(victim.GetVx(), 0) << "the braking stops at rest";
}

TEST_F(Reactions, ALaunchSetsItsFlightOnTheFirstFrame) {
  struct Case {
    int32_t action, param;
    int32_t vx, vz, gravity;
  };
  // The parameter picks the sign of the sideways speed: 1 gives +x, 0 gives -x, and 2, tried with
  // action 34, gives none. Upward is negative z, so a vz of -500 climbs while a gravity of 40
  // pulls it back.
  const Case cases[] = {{16, 1, 100, -180, 30}, {30, 0, -400, -150, 30}, {33, 1, 200, -250, 40},
                        {34, 1, 200, -500, 40}, {34, 0, -200, -500, 40}, {34, 2, 0, -500, 40},
                        {35, 0, -100, -700, 30}, {36, 1, 400, -300, 30}, {37, 0, -400, -620, 40},
                        {39, 1, 600, -600, 0}};
  for (const Case& c : cases) {
    Stand(victim, 100, 2);
    victim.SetNextAction(c.action);
    victim.SetActionParam(c.param);
    victim.StepAction(g_Game, 0);
    EXPECT_EQ(victim.GetVx(), c.vx) << c.action << "/" << c.param;
    EXPECT_EQ(victim.GetVz(), c.vz) << c.action;
    EXPECT_EQ(victim.GetGravity(), c.gravity) << c.action;
    EXPECT_TRUE(victim.IsAirborne()) << c.action;
  }
}

// Some launches spend the direction parameter, some stop a slide under way.
TEST_F(Reactions, ALaunchKeepsOrSpendsItsDirectionAndSlideByItsKind) {
  struct Case {
    int32_t action, paramAfter, axAfter;
  };
  // The two effects are independent. The high launch clears both values, the low launch and launch
  // C keep the direction but stop the slide, and launches A and B do the reverse.
  const Case cases[] = {{ACT_LOW_LAUNCH, 1, 0}, {ACT_LAUNCH_A, 0, 250}, {ACT_LAUNCH_B, 0, 250},
                        {ACT_HIGH_LAUNCH, 0, 0}, {ACT_LAUNCH_C, 1, 0}};
  for (const Case& c : cases) {
    Stand(victim, 100, 2);
    victim.SetNextAction(c.action);
    victim.SetActionParam(1);
    victim.SetAx(250);
    victim.StepAction(g_Game, 0);
    EXPECT_EQ(victim.GetActionParam(), c.paramAfter) << c.action;
    EXPECT_EQ(victim.GetAx(), c.axAfter) << c.action;
  }
}

TEST_F(Reactions, TheStaggerLandsOnTheSideItIsPushedTo) {
  struct Case {
    int32_t facing, param, down;
  };
  // Facing and push direction decide together: equal values end in 45, different ones in 44, so
  // facing 1 pushed with 0 gives 44.
  const Case cases[] = {{1, 1, 45}, {0, 0, 45}, {1, 0, 44}, {0, 1, 44}};
  for (const Case& c : cases) {
    Stand(victim, 100, 2);
    victim.SetFacing(c.facing);
    victim.SetNextAction(ACT_STAGGER);
    victim.SetActionParam(c.param);
    for (int i = 0; i < 33; ++i) victim.StepAction(g_Game, 0);
    EXPECT_EQ(victim.GetAction(), c.down) << c.facing << "/" << c.param;
  }
}

TEST_F(Reactions, ALyingFighterWithNoHpLeftIsKnockedOutWhateverItsDownTime) {
  Stand(victim, 100, 2);
  victim.SetNextAction(ACT_LYING_FACE_DOWN);
  victim.StepAction(g_Game, 0);
  // The first lying frame sets the down time. With more than 100 of it left, the knock-out on the
  // very next step must come from the missing HP and not from the time running out.
  ASSERT_GT(victim.GetDownTime(), 100);
  victim.SetHp(0);
  victim.StepAction(g_Game, 0);
  EXPECT_EQ(victim.GetAction(), ACT_KNOCKED_OUT_B);
}

TEST_F(Reactions, KnockedOffTheScreenToTheLeftItComesBackFromTheRight) {
  // A wall column at the right edge of the view: the return is at the first
  // column inside it.
  for (int32_t r = 0; r < ROWS; ++r) g_Game.stage.GetMap().GetCell(39, r)->SetHeight(255);
  Stand(victim, 40, 2);
  victim.SetNextAction(ACT_BLOWN_OFF_SCREEN);
  victim.SetActionParam(0);
  int left = 0;
  // Ends on the step that first makes the second parameter non-zero. Counting starts at 1, so left
  // can double as the not-yet-found flag and be compared with the parameter, which holds the
  // number of the frame the fighter left on.
  for (int i = 1; i <= 200 && !left; ++i) {
    Step(victim);
    if (victim.GetActionParam2() != 0) left = i;
  }
  ASSERT_NE(left, 0);
  EXPECT_EQ(victim.GetActionParam2(), left);
  EXPECT_TRUE(victim.IsInvulnerable());
  // The return comes on the 60th step after leaving: 59 whole frames pass with the fighter beyond
  // the left edge, then the action is stepped without movement so that the new position and speed
  // are read as set.
  for (int i = 0; i < 59; ++i) Step(victim);
  ASSERT_LT(victim.GetX(), 0) << "still away";
  victim.StepAction(g_Game, 0);
  // A cell is 800 units wide, so the wall column 39 starts at 31200; 32000 - 1600 = 30400 is the
  // left edge of column 38, the first open one.
  EXPECT_EQ(victim.GetX(), 320 * 100 - 2 * 800) << "past the wall column";
  EXPECT_EQ(victim.GetZ(), -48000);
  EXPECT_EQ(victim.GetVx(), -300);
  EXPECT_EQ(victim.GetVz(), 0);
  EXPECT_FALSE(victim.IsInvulnerable());
  EXPECT_FALSE(victim.IsFreeFlying());
  for (int i = 0; i < 200 && victim.GetAction() == ACT_BLOWN_OFF_SCREEN; ++i) Step(victim);
  EXPECT_EQ(victim.GetAction(), ACT_STAGGER) << "the fall ends on the floor";
}

TEST_F(Reactions, AFeignerHoldingCStandsUpAtOnceShowingTheLyingPose) {
  victim.SetSkill(0, SKILL_PLAY_DEAD);
  victim.SetNextAction(ACT_LYING_FACE_DOWN);
  victim.StepAction(g_Game, 0);
  // Set after the first lying frame, because that frame writes its own, much longer down time.
  // With 1 left, the next step ends the lying.
  victim.SetDownTime(1);
  victim.SetHoldCounter(2, 4);
  victim.StepAction(g_Game, 0);
  EXPECT_EQ(victim.GetAction(), ACT_STAND);
  EXPECT_EQ(victim.GetFeignPose(), 27);
  EXPECT_EQ(victim.GetPose(), 27);
  EXPECT_EQ(victim.GetCounterCredit(), 1);
  EXPECT_EQ(victim.IsDownArmed(), 1);
}

TEST_F(Reactions, AComputerFighterRollsWhereItsBrainPoints) {
  struct Case {
    int32_t direction;
    int32_t next, px, py;
  };
  // Direction codes are skill numbers, mapped to a step of -1, 0 or 1 on each axis. With 0 no way
  // is chosen and the fighter goes on getting up.
  const Case cases[] = {{0, ACT_GET_UP, 0, 0}, {SKILL_MACH_KICK, ACT_ROLL, 0, -1}, {SKILL_BURST_KICK, ACT_ROLL, 1, 0}, {SKILL_SPIN_ATTACK, ACT_ROLL, 1, 1},
                        {SKILL_TORNADO_ATTACK, ACT_ROLL, -1, 1}, {SKILL_JUMP_GUILLOTINE, ACT_ROLL, -1, -1}};
  for (const Case& c : cases) {
    Stand(victim, 100, 2);
    victim.SetCpu(1);
    services.direction = c.direction;
    victim.SetNextAction(ACT_GET_UP);
    victim.StepAction(g_Game, 0);
    // The get-up's first frame picks the way; the roll starts with the next step.
    EXPECT_EQ(victim.GetAction(), ACT_GET_UP) << c.direction;
    EXPECT_EQ(victim.GetNextAction(), c.next) << c.direction;
    if (c.next != ACT_ROLL) continue;
    EXPECT_EQ(victim.GetActionParam(), c.px) << c.direction;
    EXPECT_EQ(victim.GetActionParam2(), c.py) << c.direction;
    victim.StepAction(g_Game, 0);
    EXPECT_EQ(victim.GetAction(), ACT_ROLL) << c.direction;
    EXPECT_EQ(victim.GetFrameCounter(), 1) << c.direction;
    EXPECT_EQ(victim.GetAx(), c.px * 350);
    EXPECT_EQ(victim.GetCapY(), c.py * 180);
  }
}

TEST_F(Reactions, TakeDamageFloorsTheHpAndFeedsBothGauges) {
  victim.SetKind(KIND_SPECIAL_TEAM_A);  // the kinds that have a gauge
  attacker.SetKind(KIND_SPECIAL_TEAM_A);
  // Starting values are kept because the checks are differences that add up over the calls: 21 for
  // the hit of 100, then 22 once the hit of 0 has added 1.
  const int32_t victimGauge = victim.GetSpecialGauge(), attackerGauge = attacker.GetSpecialGauge();
  victim.TakeDamage(100, &attacker, 1);
  EXPECT_EQ(victim.GetHp(), 0) << "an amount equal to the HP leaves exactly 0";
  EXPECT_EQ(victim.GetSpecialGauge() - victimGauge, 21);
  EXPECT_EQ(attacker.GetSpecialGauge() - attackerGauge, 21);
  EXPECT_EQ(services.popups, std::vector<int>{100});

  victim.SetHp(100);
  victim.TakeDamage(0, &attacker, 1);
  EXPECT_EQ(victim.GetHp(), 100);
  EXPECT_EQ(victim.GetSpecialGauge() - victimGauge, 22);
  EXPECT_EQ(attacker.GetSpecialGauge() - attackerGauge, 22);
  EXPECT_EQ(services.popups.size(), 1u) << "no number for nothing";

  victim.TakeDamage(150, nullptr, 0);
  EXPECT_EQ(victim.GetHp(), 0);
  EXPECT_EQ(attacker.GetSpecialGauge() - attackerGauge, 22) << "no attacker, no gain";
  EXPECT_EQ(services.popups.size(), 1u);
}

TEST_F(Reactions, TheOutStateTellsTheGameOnceAndDropsAnItem) {
  g_BattleSetup.UseItem = 1;
  g_BattleSetup.weaponCount = 2;
  victim.SetNextAction(ACT_OUT);
  victim.StepAction(g_Game, 0);
  victim.StepAction(g_Game, 0);
  EXPECT_EQ(services.knockedOut, 1);
  ASSERT_EQ(services.items.size(), 1u);
  EXPECT_GE(services.items[0], 1);
  EXPECT_LE(services.items[0], 22);
  EXPECT_EQ(services.itemX, 100);
  EXPECT_EQ(services.itemY, ROW_Y / 100);
  EXPECT_TRUE(victim.IsInvulnerable());
}

TEST_F(Reactions, NoItemFallsFromTheAirOrWithoutTheRuleOrInTheStory) {
  struct Case {
    PlayMode mode;
    uint8_t rule;
    int32_t airborne;
  };
  // Each row breaks one condition: the rule off, the fighter in the air, or one of two modes
  // without drops. PLAY_MODE_STORY isn't among them; the next test does draw items in it.
  const Case cases[] = {
      {PLAY_MODE_BATTLE, 0, 0}, {PLAY_MODE_BATTLE, 1, 1}, {PLAY_MODE_BATTLE_VS_CPU, 1, 0}, {PLAY_MODE_SURVIVAL, 1, 0}};
  for (const Case& c : cases) {
    services.items.clear();
    Stand(victim, 100, 2);
    g_Game.playMode = c.mode;
    g_BattleSetup.UseItem = c.rule;
    victim.SetNextAction(ACT_OUT);
    victim.SetAction(ACT_OUT);
    victim.SetAirborne(c.airborne);
    // Puts the fighter straight on the frame that drops the item; the draws in the next test use
    // the same setting and do get one.
    victim.SetFrameCounter(1);
    victim.TickAction(g_Game);
    EXPECT_TRUE(services.items.empty()) << c.mode << "/" << int(c.rule) << "/" << c.airborne;
  }
}

TEST_F(Reactions, TheDroppedItemIsDrawnFromTheCandidatesLeft) {
  struct Case {
    const char* name;
    PlayMode mode;
    uint8_t weapons;
    bool multi;
    std::set<int> kinds;
  };
  std::set<int> all;
  for (int k = 1; k <= 22; ++k) all.insert(k);
  std::set<int> noWeapons = all, solo = all;
  noWeapons.erase(16);
  noWeapons.erase(17);
  solo.erase(21);
  // A coin flip of the tournament also removes 8 to 14 and counts the
  // fighter as alone; the other side of the coin leaves them.
  const std::set<int> flipped = {1, 2, 3, 4, 5, 6, 7, 15, 18, 19, 20, 22};
  const Case cases[] = {
      {"battle", PLAY_MODE_BATTLE, 2, true, all},
      {"no weapons", PLAY_MODE_BATTLE, 0, true, noWeapons},
      {"alone", PLAY_MODE_STORY, 2, false, solo},
  };
  g_BattleSetup.UseItem = 1;
  auto draw = [&](PlayMode mode, uint8_t weapons, bool multi) {
    g_Game.playMode = mode;
    g_BattleSetup.weaponCount = weapons;
    services.multiMemberTeam = multi;
    services.items.clear();
    // With 22 candidates, 600 seeds give about 27 draws each, enough for each kind to turn up.
    // Comparing whole sets then catches a missing kind as well as a forbidden one.
    for (uint32_t seed = 1; seed <= 600; ++seed) {
      SeedRandom(seed);
      victim.SetAction(ACT_OUT);
      victim.SetFrameCounter(1);
      victim.TickAction(g_Game);
    }
    return std::set<int>(services.items.begin(), services.items.end());
  };
  for (const Case& c : cases) EXPECT_EQ(draw(c.mode, c.weapons, c.multi), c.kinds) << c.name;

  // The tournament without weapons: per seed, either the flipped twelve or
  // all but 16 and 17 when the coin said keep.
  std::set<int> seen;
  int flippedDraws = 0;
  g_Game.playMode = PLAY_MODE_TOURNAMENT;
  g_BattleSetup.weaponCount = 0;
  services.multiMemberTeam = true;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    SeedRandom(seed);
    // The coin is predicted by drawing one number and seeding again, so the tick meets the same
    // sequence. This holds as long as the coin is the first number the drop takes.
    const bool flip = Random() % 2 == 0;
    SeedRandom(seed);
    services.items.clear();
    victim.SetAction(ACT_OUT);
    victim.SetFrameCounter(1);
    victim.TickAction(g_Game);
    ASSERT_EQ(services.items.size(), 1u);
    const int k = services.items[0];
    if (flip) {
      ++flippedDraws;
      EXPECT_TRUE(flipped.count(k)) << "seed " << seed << " gave " << k;
      seen.insert(k);
    } else {
      EXPECT_TRUE(noWeapons.count(k)) << "seed " << seed << " gave " << k;
    }
  }
  EXPECT_GT(flippedDraws, 0);
  EXPECT_EQ(seen, flipped) << "every one of the twelve can fall";
}

}  // namespace
