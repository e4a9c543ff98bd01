// The punch and kick trees, the skill weapon throws, and a per-step trace of
// a fighter played from a script.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleObjects.h"
#include "fighter/ControlFixture.h"
#include "game/Game.h"

namespace {

using controltest::ControlFixture;
using controltest::PadStep;
using A = ControlTestAccess;

// A fighter state for one press: the action, the skills, and what else holds.
struct MoveCase {
  // Added to the failure messages of the checks RunCases makes itself; the checks inside `then`
  // don't carry it.
  const char* what;
  // Put sets this as both the current and the next action, so a case that expects the same value
  // back means that the press started no new action.
  int32_t action;
  // Filled into the skill slots from slot 0 in this order; the slots left over keep the
  // SKILL_RANDOM_IN_BATTLE that Reset gave them.
  std::vector<int> skills;
  // Runs after the permissions are set and before the world's log is cleared, so it may override
  // the first and leaves no trace in the second.
  std::function<void(ControlFixture&, Fighter&)> setup;
  // The fighter's next action right after the one control step, not the action it is in.
  int32_t expected;
  // Compared whole, so a case that leaves it empty also demands that the control started no hold
  // and took no weapon or item.
  std::vector<std::string> log = {};
  int32_t stickX = 0;
  // What the press did to the other fighters.
  std::function<void(Fighter&)> then = {};
};

// RunCases calls `setup` without testing it, and calling an empty std::function throws, so a case
// with nothing to prepare needs this one. `then` is tested first and may stay empty.
void NoSetup(ControlFixture&, Fighter&) {}

// A failed ASSERT returns from this helper only, which is enough to keep the line after it from
// following a null partner.
void ExpectPartnerNext(Fighter& f, int32_t next) {
  ASSERT_NE(f.GetPartner(), nullptr);
  EXPECT_EQ(f.GetPartner()->GetNextAction(), next);
}
// `next` is captured by value because the returned function is run long after this call has ended.
std::function<void(Fighter&)> PartnerNext(int32_t next) {
  return [next](Fighter& f) { ExpectPartnerNext(f, next); };
}

// Runs tables of single presses: each case starts from a full Reset, so no case depends on the
// ones before it.
class ControlMoves : public ControlFixture {
 public:
  // Only its address matters here: Arm puts it in the fighter's hand, while the fake world answers
  // for its kind and state.
  Weapon weapon;

  // Runs the cases with A or B pressed once from a fighter at (100, 100) px.
  void RunCases(const std::vector<MoveCase>& cases, const char* button) {
    for (const MoveCase& c : cases) {
      Reset();
      Fighter& f = Put(0, c.action);
      // Slot order follows the case's list, which lets a case put the skill that should lose into
      // an earlier slot than the one that should win.
      for (size_t i = 0; i < c.skills.size(); ++i) f.SetSkill(static_cast<int>(i), static_cast<uint8_t>(c.skills[i]));
      // Attack is forced to 1 and the other four are written back as they were. This gives the
      // check for 0 after the step its meaning: the press itself must have used the permission up.
      A::SetPermissions(f, f.IsFree(), f.CanJump(), 1, f.CanGrab(), f.CanTurn());
      c.setup(*this, f);
      // Drops whatever the setup made the world note, so the comparison covers the press alone.
      world.log.clear();
      // Reset left the hold counters at 0, so a single step with the button down is a fresh press.
      EXPECT_EQ(Step(f, {c.stickX, 0, button}), c.expected) << c.what;
      EXPECT_EQ(world.log, c.log) << c.what;
      if (c.then) c.then(f);
      // These last two checks also apply to the cases that expect ACT_STAND, such as a weapon
      // still recovering: the press is spent and the frame counter restarts although no move
      // begins.
      EXPECT_EQ(f.CanAttack(), 0) << c.what;
      // Put set the counter to 5, so 0 can't be a leftover.
      EXPECT_EQ(f.GetFrameCounter(), 0) << c.what;
    }
  }
};

// Every call uses the fighter in slot 1, so a case can have one neighbour at a time. With `team`
// left at -1 it keeps team 1, an opponent of the fighter in slot 0; passing 0 makes it a teammate.
Fighter& Near(Fighter& f, int32_t dx, int32_t action, int team = -1) {
  return controltest::FighterInFront(f, dx, action, team);
}

// A negative vz rises and a positive one falls, so the default of -10 is a rising fighter. The
// cases use jump kind 1 for a straight jump, 2 for a side jump and 3 for a running jump. Height
// stays 0; only the airborne flag lifts the fighter.
void Air(Fighter& f, int32_t vz = -10, uint8_t jumpKind = 0) {
  f.SetAirborne(1);
  f.SetVz(vz);
  A::SetJumpKind(f, jumpKind);
}

// Sets the flag without touching the action, so a fighter can count as running while its action is
// still ACT_STAND.
void Running(Fighter& f) { A::SetRunning(f, 1); }

// The kind is kept in the world, which gives the same answer for any weapon. Call this after
// Reset, since Reset replaces the world and puts the kind back to 0.
void Arm(ControlMoves& fx, Fighter& f, uint8_t kind) {
  A::SetHeldWeapon(f, &fx.weapon);
  fx.world.weaponKind = kind;
}

// The downcast holds because RunCases, which passes itself as the fixture, belongs to
// ControlMoves. Using this from a fixture not derived from it would be undefined behaviour.
std::function<void(ControlFixture&, Fighter&)> Armed(uint8_t kind) {
  return [kind](ControlFixture& fx, Fighter& f) { Arm(static_cast<ControlMoves&>(fx), f, kind); };
}

// Rows with several skills fix which one wins whatever its slot: {18, 47, 2} gives skill 2's 145
// though 2 sits last, and {18, 47} gives 182. Pairs of rows mark limits: a runner at 20 px is
// grabbed, one at 25 px is punched at.
TEST_F(ControlMoves, PunchTree) {
  const std::vector<MoveCase> cases = {
      {"holding in front throws", ACT_HOLD, {},
       [](ControlFixture&, Fighter& f) { f.SetPartner(&Near(f, 8, ACT_HELD)); }, ACT_FRONT_THROW, {}, 0,
       PartnerNext(ACT_FRONT_THROWN)},
      {"holding with the partner gone lets go", ACT_HOLD, {}, NoSetup, ACT_IDLE_A},
      {"holding from behind", ACT_HOLD_B, {},
       [](ControlFixture&, Fighter& f) { f.SetPartner(&Near(f, 8, ACT_HELD_BEHIND)); }, ACT_BACK_THROW,
       {}, 0, PartnerNext(ACT_BACK_THROWN)},
      {"walking with a held fighter", ACT_WALK_HOLDING, {},
       [](ControlFixture&, Fighter& f) { f.SetPartner(&Near(f, 8, ACT_HELD_BEHIND)); }, ACT_BACK_THROW,
       {}, 1, PartnerNext(ACT_BACK_THROWN)},
      {"joint stance on time", ACT_JOINT_STANCE, {},
       [](ControlFixture& fx, Fighter& f) {
         // Static because the fighter keeps the pointer after this function returns, and the
         // control step reads it later.
         static TimingGauge gauge;
         A::SetTimingGauge(f, &gauge);
         // Together with the gauge this makes the press on time. Reset turns it off again, so it
         // can't leak into the late case.
         fx.services.gaugeInWindow = true;
         f.SetLinkedTeammate(&Near(f, 8, ACT_JOINT_STANCE, 0));
         // Both sides are linked, as the on-time press moves the pair together: this fighter goes
         // to 85 as the leader and the mate to ACT_JOINT_MOVE.
         f.GetLinkedTeammate()->SetLinkedTeammate(&f);
       },
       85, {}, 0, [](Fighter& f) {
         Fighter& mate = *f.GetLinkedTeammate();
         EXPECT_EQ(mate.GetNextAction(), ACT_JOINT_MOVE);
         EXPECT_EQ(mate.GetPartner(), &f);
         EXPECT_EQ(f.IsJointLeader(), 1);
       }},
      {"joint stance late throws the teammate", ACT_JOINT_STANCE, {},
       [](ControlFixture&, Fighter& f) {
         // The gauge is there but its marker stays out of the window, as Reset left it. That alone
         // turns the joint move into a throw of the teammate.
         static TimingGauge gauge;
         A::SetTimingGauge(f, &gauge);
         f.SetLinkedTeammate(&Near(f, 8, ACT_JOINT_STANCE, 0));
       },
       ACT_FRONT_THROW, {}, 0, [](Fighter& f) {
         ExpectPartnerNext(f, ACT_FRONT_THROWN);
         EXPECT_EQ(f.GetPartner()->GetLinkedTeammate(), nullptr);
         // Slot 1 is where Near put the teammate, so the one thrown must be the fighter that was
         // linked, now turned into the partner.
         EXPECT_EQ(f.GetPartner()->GetPlayerSlot(), 1);
       }},
      {"mounted", ACT_MOUNT, {}, NoSetup, ACT_MOUNT_STRIKE},
      {"carrying slams the rider", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) {
         A::SetCarrying(f, 1);
         // At a distance of 0 the rider shares the carrier's position. Its action, 44 here, goes
         // with the face-up slam that is expected.
         f.SetPartner(&Near(f, 0, 44));
       },
       65, {}, 0, [](Fighter& f) {
         EXPECT_EQ(f.GetPartner()->GetNextAction(), ACT_RIDER_SLAMMED_FACE_UP);
         EXPECT_EQ(f.GetPartner()->GetThrower(), &f);
       }},
      {"carrying in the air", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) {
         A::SetCarrying(f, 1);
         f.SetPartner(&Near(f, 0, 72));
         // The airborne flag changes both halves of the outcome: the carrier goes to 66 instead of
         // 65, and the rider to ACT_FALL instead of a slam.
         f.SetAirborne(1);
       },
       66, {}, 0, [](Fighter& f) { EXPECT_EQ(f.GetPartner()->GetNextAction(), ACT_FALL); }},
      {"a runner coming in is grabbed", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) { Near(f, 20, ACT_RUN); }, ACT_FRONT_THROW, {"hold1:1"}},
      {"a runner beyond the style's reach is not", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) { Near(f, 25, ACT_RUN); }, ACT_BASIC_PUNCH},
      {"running, skill 23", ACT_RUN, {23}, NoSetup, 165},
      {"running, skill 24", ACT_RUN, {24}, NoSetup, 166},
      {"running, skill 40", ACT_RUN, {40}, NoSetup, 97},
      {"running, skill 40 before 23", ACT_RUN, {40, 23}, NoSetup, 165},
      {"running, skill 53", ACT_RUN, {53}, NoSetup, 187},
      {"running", ACT_RUN, {}, NoSetup, 126},
      {"the skill run counts as running", ACT_SCREW_DASH, {}, NoSetup, 126},
      {"falling, skill 9", ACT_JUMP, {9}, [](ControlFixture&, Fighter& f) { Air(f, 5, 1); }, 152},
      {"rising, skill 9 does nothing", ACT_JUMP, {9}, [](ControlFixture&, Fighter& f) { Air(f, -5, 1); }, 128},
      {"side jump, skill 17", ACT_JUMP, {17}, [](ControlFixture&, Fighter& f) { Air(f, -5, 2); }, 159},
      {"running jump, skill 17", ACT_RUNNING_JUMP, {17}, [](ControlFixture&, Fighter& f) { Air(f, -5, 3); }, 159},
      {"straight jump, skill 19", ACT_JUMP, {19}, [](ControlFixture&, Fighter& f) { Air(f, -5, 1); }, 161},
      {"running jump, skill 23", ACT_RUNNING_JUMP, {23}, [](ControlFixture&, Fighter& f) { Air(f); }, 165},
      {"running jump, skill 40", ACT_RUNNING_JUMP, {40}, [](ControlFixture&, Fighter& f) { Air(f); }, 97},
      {"running jump, skills 40 and 41", ACT_RUNNING_JUMP, {40, 41}, [](ControlFixture&, Fighter& f) { Air(f); },
       130},
      {"running jump", ACT_RUNNING_JUMP, {}, [](ControlFixture&, Fighter& f) { Air(f); }, 130},
      {"jump", ACT_JUMP, {}, [](ControlFixture&, Fighter& f) { Air(f); }, 128},
      {"falling", ACT_FALL, {}, [](ControlFixture&, Fighter& f) { Air(f); }, 128},
      {"airborne fall", ACT_AIRBORNE_FALL, {}, [](ControlFixture&, Fighter& f) { Air(f); }, 128},
      {"a fighter lying close is lifted", ACT_STAND, {}, [](ControlFixture&, Fighter& f) { Near(f, 6, 44, 0); },
       ACT_LIFT},
      {"one still turning over is stomped instead", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) { Near(f, 6, 44).SetNextAction(ACT_LYING_FACE_DOWN); }, 133},
      {"an opponent lying further is stomped", ACT_STAND, {}, [](ControlFixture&, Fighter& f) { Near(f, 16, 46); },
       133},
      {"a dizzy opponent near", ACT_STAND, {}, [](ControlFixture&, Fighter& f) { Near(f, 20, ACT_DIZZY); }, 134},
      {"a dizzy opponent near, in the air", ACT_JUMP, {},
       [](ControlFixture&, Fighter& f) {
         // The same dizzy opponent at 20 px gives 134 on the ground. In the air it is ignored and
         // the plain jump punch, 128, comes out.
         Near(f, 20, ACT_DIZZY);
         Air(f);
       },
       128},
      {"a punch", ACT_STAND, {}, NoSetup, ACT_BASIC_PUNCH},
      {"charged", ACT_STAND, {2}, [](ControlFixture&, Fighter& f) { A::SetChargeLevel(f, 1); }, 163},
      {"skill 2 before 47 and 18", ACT_STAND, {18, 47, 2}, NoSetup, 145},
      {"skill 47 before 18", ACT_STAND, {18, 47}, NoSetup, 182},
      {"skill 18", ACT_STAND, {18}, NoSetup, 160},
      {"skill 18 in the air", ACT_JUMP, {18}, [](ControlFixture&, Fighter& f) { Air(f); }, 160},
      {"skill 18 does not touch a stomp", ACT_STAND, {18}, [](ControlFixture&, Fighter& f) { Near(f, 16, 46); },
       133},
      {"weapon kind 12 is thrown", ACT_STAND, {32, 28}, Armed(12), 143},
      {"skill 32, a weapon of property 1", ACT_STAND, {32}, Armed(6), 174},
      {"skill 33, a weapon of property 1", ACT_STAND, {33}, Armed(0), 175},
      {"skill 33 needs property 1", ACT_STAND, {33}, Armed(2), 142},
      {"skill 2 with weapon kind 1", ACT_STAND, {2}, Armed(1), 145},
      {"skill 47 with weapon kind 1", ACT_STAND, {47}, Armed(1), 182},
      {"skill 28", ACT_STAND, {28}, Armed(4), 170},
      {"weapon kind 1 with a dizzy opponent near", ACT_STAND, {},
       [](ControlFixture& fx, Fighter& f) {
         // With weapon kind 1 in hand a dizzy opponent still leads to 134, the move of an
         // empty-handed fighter.
         Arm(static_cast<ControlMoves&>(fx), f, 1);
         Near(f, 10, ACT_DIZZY);
       },
       134},
      {"a weapon", ACT_STAND, {}, Armed(4), 142},
      {"a weapon still recovering", ACT_STAND, {},
       [](ControlFixture& fx, Fighter& f) {
         Arm(static_cast<ControlMoves&>(fx), f, 4);
         // Any delay left blocks the attack: 2 here and 1 in the kick tree both keep the fighter
         // standing.
         A::SetWeaponAttackDelay(f, 2);
       },
       ACT_STAND},
  };
  RunCases(cases, "A");
}

TEST_F(ControlMoves, KickTree) {
  // Shared by the rows that differ only in skill: 102 with skill 48, 132 with none, 148 with skill
  // 5. At 10 px it lies beyond the 8 px that skill 48 needs; the row at 7 px falls back to 132.
  auto downedInFront = [](ControlFixture&, Fighter& f) { Near(f, 10, 44); };
  const std::vector<MoveCase> cases = {
      {"holding in front", ACT_HOLD, {}, NoSetup, ACT_HOLD_BLOW_A},
      {"holding from behind", ACT_HOLD_B, {}, NoSetup, ACT_HOLD_BLOW_B},
      {"walking with a held fighter", ACT_WALK_HOLDING, {}, NoSetup, ACT_HOLD_BLOW_B, {}, -1},
      {"the joint stance is let go", ACT_JOINT_STANCE, {},
       [](ControlFixture&, Fighter& f) { f.SetLinkedTeammate(&Near(f, 8, ACT_JOINT_STANCE, 0)); },
       ACT_STAND, {}, 0, [](Fighter& f) {
         EXPECT_EQ(f.GetLinkedTeammate(), nullptr);
         // The link must be cleared at both ends, or the teammate would still point at a fighter
         // that has left the stance.
         EXPECT_EQ(g_Fighters[1].GetLinkedTeammate(), nullptr);
       }},
      {"mounted, skill 42", ACT_MOUNT, {42}, NoSetup, 100},
      {"mounted", ACT_MOUNT, {}, NoSetup, 139},
      {"carrying tosses the rider", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) {
         A::SetCarrying(f, 1);
         // The rider's action is 45 here, and the result is a toss; only the partner's next action
         // and its thrower show it.
         f.SetPartner(&Near(f, 0, 45));
       },
       67, {}, 0, [](Fighter& f) {
         EXPECT_EQ(f.GetPartner()->GetNextAction(), ACT_RIDER_TOSSED);
         EXPECT_EQ(f.GetPartner()->GetThrower(), &f);
       }},
      {"carrying in the air", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) {
         A::SetCarrying(f, 1);
         f.SetPartner(&Near(f, 0, 72));
         f.SetAirborne(1);
       },
       68, {}, 0, [](Fighter& f) { EXPECT_EQ(f.GetPartner()->GetNextAction(), ACT_FALL); }},
      {"a carrier whose rider is gone kicks", ACT_STAND, {}, [](ControlFixture&, Fighter& f) { A::SetCarrying(f, 1); },
       123},
      {"running", ACT_RUN, {}, NoSetup, 125},
      {"running, skill 22", ACT_RUN, {22}, NoSetup, 164},
      {"skill 48 on a lying opponent in front", ACT_STAND, {48}, downedInFront, 102},
      {"skill 48, face down seen from its feet", ACT_STAND, {48, 5},
       [](ControlFixture&, Fighter& f) { Near(f, 10, 44).SetFacing(f.GetFacing()); }, 148},
      {"skill 48 needs 8 px", ACT_STAND, {48}, [](ControlFixture&, Fighter& f) { Near(f, 7, 44); }, 132},
      {"a lying opponent is stomped", ACT_STAND, {}, downedInFront, 132},
      {"with skill 5", ACT_STAND, {5}, downedInFront, 148},
      {"skill 22", ACT_STAND, {22}, NoSetup, 164},
      {"running jump, skill 14", ACT_RUNNING_JUMP, {14}, [](ControlFixture&, Fighter& f) { Air(f); }, 157},
      {"running jump", ACT_RUNNING_JUMP, {}, [](ControlFixture&, Fighter& f) { Air(f); }, 129},
      {"falling, skill 8", ACT_JUMP, {8}, [](ControlFixture&, Fighter& f) { Air(f, 3); }, 151},
      {"rising, skill 8 does nothing", ACT_JUMP, {8}, [](ControlFixture&, Fighter& f) { Air(f, -3); }, 127},
      {"jump, skill 11 before 14", ACT_JUMP, {14, 11}, [](ControlFixture&, Fighter& f) { Air(f); }, 154},
      {"jump, skill 14", ACT_JUMP, {14}, [](ControlFixture&, Fighter& f) { Air(f); }, 157},
      {"falling", ACT_FALL, {}, [](ControlFixture&, Fighter& f) { Air(f); }, 127},
      {"a kick", ACT_STAND, {}, NoSetup, 123},
      {"a dizzy opponent near", ACT_STAND, {}, [](ControlFixture&, Fighter& f) { Near(f, 31, ACT_DIZZY); }, 134},
      {"a dizzy teammate does not count", ACT_STAND, {},
       [](ControlFixture&, Fighter& f) { Near(f, 31, ACT_DIZZY, 0); }, 123},
      {"skill 46 before 1", ACT_STAND, {1, 46}, NoSetup, 181},
      {"skill 1", ACT_STAND, {1}, NoSetup, 144},
      {"skill 1 in the air", ACT_FALL, {1}, [](ControlFixture&, Fighter& f) { Air(f); }, 144},
      {"a weapon is thrown", ACT_STAND, {29}, Armed(4), 143},
      {"a weapon still recovering", ACT_STAND, {},
       [](ControlFixture& fx, Fighter& f) {
         Arm(static_cast<ControlMoves&>(fx), f, 4);
         A::SetWeaponAttackDelay(f, 1);
       },
       ACT_STAND},
  };
  RunCases(cases, "B");
  // The dizzy case gives the move its kick parameter.
  Reset();
  Fighter& f = Put(0);
  Near(f, 10, ACT_DIZZY);
  Step(f, {0, 0, "B"});
  // The punch and the kick at a dizzy opponent share action 134, so the next action can't tell
  // them apart; the parameter of 1 marks the kick.
  EXPECT_EQ(f.GetActionParam(), 1);
}

// The weapon throws of the skills as the design lists them, in the order
// they are tried.
struct ThrowRow {
  int skill;
  // The ground the skill works on. On the other one the press gives the plain throw, 143.
  bool inAir;
  int32_t action;
};
// The order of the rows is part of what is tested: where two skills fit the same ground, the upper
// row must win. Nine rows are for the ground and nine for the air, each with an action of its own.
const ThrowRow THROWS[] = {
    {29, false, 171}, {30, true, 172},  {31, false, 173}, {44, false, 180}, {49, false, 183}, {50, true, 184},
    {51, false, 185}, {52, true, 186},  {60, true, 189},  {61, false, 190}, {62, true, 191},  {63, false, 192},
    {64, true, 193},  {65, false, 194}, {66, true, 195},  {67, false, 196}, {68, true, 197},  {69, true, 198},
};

class ControlThrows : public ControlMoves {
 public:
  // Makes one B press from a fresh Reset and returns the next action. The fighter's action is
  // ACT_STAND throughout; running and airborne are given by their flags alone.
  int32_t Throw(std::initializer_list<int> skills, bool inAir, bool running = true) {
    Reset();
    Fighter& f = Put(0);
    int i = 0;
    for (int s : skills) f.SetSkill(i++, static_cast<uint8_t>(s));
    Arm(*this, f, 4);
    if (running) Running(f);
    if (inAir) f.SetAirborne(1);
    // Fixed by hand so that every throw starts with the same permissions on the ground and in the
    // air.
    A::SetPermissions(f, 1, 0, 1, 0, 1);
    return Step(f, {0, 0, "B"});
  }
};

TEST_F(ControlThrows, EachSkillThrowsOnItsOwnGround) {
  for (const ThrowRow& t : THROWS) {
    // For skill 29 the three calls expect 171 on the ground, 143 in the air, and 143 on the ground
    // without running.
    EXPECT_EQ(Throw({t.skill}, t.inAir), t.action) << t.skill;
    EXPECT_EQ(Throw({t.skill}, !t.inAir), 143) << t.skill << " on the other ground";
    EXPECT_EQ(Throw({t.skill}, t.inAir, false), 143) << t.skill << " without running";
  }
}

TEST_F(ControlThrows, TheEarlierSkillInTheListWins) {
  for (size_t i = 0; i < std::size(THROWS); ++i)
    for (size_t j = i + 1; j < std::size(THROWS); ++j) {
      // Skills for different grounds never compete, so such a pair has no winner to check. In the
      // pairs that remain, skill 70 fills a third slot, which shows that its random draw gives way
      // to a listed skill. Skills 31, 29 and 70 in that order must give 171.
      if (THROWS[i].inAir != THROWS[j].inAir) continue;
      // The later one sits in the first skill slot: the list decides, not the slots.
      EXPECT_EQ(Throw({THROWS[j].skill, THROWS[i].skill, 70}, THROWS[i].inAir), THROWS[i].action)
          << THROWS[i].skill << " " << THROWS[j].skill;
    }
}

TEST_F(ControlThrows, SkillSeventyDrawsEveryThrowAlike) {
  std::map<int32_t, int> counts;
  constexpr int DRAWS = 18 * 1000;
  // A fixed seed makes the counts the same on every run.
  SeedRandom(12345);
  // The fighter is set up once, outside the loop. Calling Throw for each draw would go through
  // Reset, which seeds the generator with 1 again and would repeat the same draw.
  Fighter& f = Put(0);
  Skills(f, {70});
  Arm(*this, f, 4);
  Running(f);
  for (int i = 0; i < DRAWS; ++i) {
    // The previous draw left a throw as the next action, so both actions go back to standing.
    f.SetAction(ACT_STAND);
    f.SetNextAction(ACT_STAND);
    // Without this, B would count as still held from the draw before, not as a new press.
    A::SetHold(f, INPUT_B, 0);
    // Even draws are on the ground and odd ones in the air, 9000 of each.
    f.SetAirborne(i % 2);
    // The previous press used up the attack permission, so it is given again.
    A::SetPermissions(f, 1, 0, 1, 0, 1);
    ++counts[Step(f, {0, 0, "B"})];
  }
  std::map<int32_t, int> expectedIds;
  // Only the keys are used. Equal sizes here and the lookup of each id below together prove that
  // the two sets of actions are the same.
  for (const ThrowRow& t : THROWS) expectedIds[t.action] = 0;
  ASSERT_EQ(counts.size(), expectedIds.size());
  for (const auto& [id, n] : counts) {
    EXPECT_TRUE(expectedIds.count(id)) << id;
    // 1000 expected; five standard deviations either side.
    EXPECT_GT(n, 850) << id;
    // The deviation is the root of 18000 x 1/18 x 17/18, about 30.7, so 150 is close to five of
    // them. Both bounds are strict: 851 to 1149 pass.
    EXPECT_LT(n, 1150) << id;
  }
  // Not running: the plain throw.
  EXPECT_EQ(Throw({70}, false, false), 143);
}

// ---- a scripted fighter, step by step -------------------------------------------------------

TEST_F(ControlMoves, ScriptedTrace) {
  // Walk right, tap again into a run, run down and up the screen, pull back
  // to brake, punch out of the brake and jump with the A+B key. Run speed
  // 30 x 3 + 20 = 110; the depth slowdown 36 / -30 rounds away from zero.
  std::vector<PadStep> script;
  auto add = [&](int n, PadStep s) { script.insert(script.end(), n, s); };
  add(2, {1, 0, ""});
  // The stick must be let go between the two pushes, or the second would be no new tap. The side
  // tap state reads 2 in the trace when the second push comes, and that push starts the run.
  add(3, {});
  add(3, {1, 0, ""});
  add(2, {1, 1, ""});
  add(1, {1, -1, ""});
  // The first of these steps asks for the brake, action 11, and the second is spent in it, so the
  // punch that follows starts from the brake.
  add(2, {-1, 0, ""});
  add(2, {0, 0, "A"});
  // Long enough for the punch to end and three standing steps to follow, in which the side tap
  // state falls back to 0 before the jump.
  add(10, {});
  // The A counter shows 1 on this step: the combined key counts as a press of A, yet the result is
  // the jump and not a punch.
  add(1, {0, 0, "D"});
  add(1, {});
  Fighter& f = Put(0);
  f.SetStat(STAT_SPEED, 30);
  f.SetStat(STAT_JUMP, 100);
  // Replaces the 5 that Put sets, so the count starts from zero.
  f.SetFrameCounter(0);
  // While the script isn't empty the pad takes its steps from here and ignores `now`, so the loop
  // calls UpdateControl directly. Each call is expected to read the pad once.
  pad.script = script;
  std::string trace;
  for (size_t step = 0; step < script.size(); ++step) {
    f.UpdateControl(g_Game);
    char line[160];
    // Written after the control step but before the action switch below, so a new action appears
    // under n one row before it appears under a. The column widths are part of the golden text.
    std::snprintf(line, sizeof line, "%2zu a%-3d n%-3d ax%-4d ay%-3d dax%-3d day%-3d vz%-5d A%-2d side%d\n", step,
                  f.GetAction(), f.GetNextAction(), A::GetAx(f), A::GetAy(f), A::GetDax(f), A::GetDay(f), f.GetVz(),
                  f.GetHoldCounter(INPUT_A), f.GetSideTapState());
    trace += line;
    // The switch of the action stepping, without the actions' own frames, so
    // that the trace shows the control alone; the punch is let end after 8.
    if (f.GetAction() == ACT_BASIC_PUNCH && f.GetFrameCounter() >= 8) f.SetNextAction(ACT_STAND);
    // A new action starts with frame 1. The punch is asked for at step 13, so its counter reads 8
    // at step 21; the line above then ends it, and step 22 is the first row back in action 3.
    if (f.GetNextAction() != f.GetAction()) {
      f.SetAction(f.GetNextAction());
      f.SetFrameCounter(1);
    } else {
      f.SetFrameCounter(f.GetFrameCounter() + 1);
    }
  }
  // The text starts right after the opening bracket and ends with a line break, as the built trace
  // does. The A counter falls by one for each released step and stops at -5; a press sets it to 1
  // and letting go to 0.
  const char* golden = R"( 0 a3   n6   ax50   ay0   dax0   day0   vz0     A-1 side1
 1 a6   n6   ax50   ay0   dax0   day0   vz0     A-2 side1
 2 a6   n3   ax0    ay0   dax0   day0   vz0     A-3 side2
 3 a3   n3   ax0    ay0   dax0   day0   vz0     A-4 side2
 4 a3   n3   ax0    ay0   dax0   day0   vz0     A-5 side2
 5 a3   n10  ax110  ay0   dax-10 day0   vz0     A-5 side-1
 6 a10  n10  ax110  ay0   dax-3  day0   vz0     A-5 side1
 7 a10  n10  ax110  ay0   dax-3  day0   vz0     A-5 side1
 8 a10  n10  ax110  ay36  dax-3  day-2  vz0     A-5 side1
 9 a10  n10  ax110  ay36  dax-3  day-2  vz0     A-5 side1
10 a10  n10  ax110  ay-36 dax-3  day2   vz0     A-5 side1
11 a10  n11  ax0    ay0   dax-3  day2   vz0     A-5 side1
12 a11  n11  ax0    ay0   dax-3  day2   vz0     A-5 side1
13 a11  n124 ax0    ay0   dax-3  day2   vz0     A1  side2
14 a124 n124 ax0    ay0   dax-3  day2   vz0     A2  side2
15 a124 n124 ax0    ay0   dax-3  day2   vz0     A0  side2
16 a124 n124 ax0    ay0   dax-3  day2   vz0     A-1 side2
17 a124 n124 ax0    ay0   dax-3  day2   vz0     A-2 side2
18 a124 n124 ax0    ay0   dax-3  day2   vz0     A-3 side2
19 a124 n124 ax0    ay0   dax-3  day2   vz0     A-4 side2
20 a124 n124 ax0    ay0   dax-3  day2   vz0     A-5 side2
21 a124 n124 ax0    ay0   dax-3  day2   vz0     A-5 side2
22 a3   n3   ax0    ay0   dax-3  day2   vz0     A-5 side2
23 a3   n3   ax0    ay0   dax-3  day2   vz0     A-5 side0
24 a3   n3   ax0    ay0   dax-3  day2   vz0     A-5 side0
25 a3   n7   ax0    ay0   dax0   day0   vz-555  A1  side0
26 a7   n7   ax0    ay0   dax0   day0   vz-555  A0  side0
)";
  EXPECT_EQ(trace, golden);
  // Prints the whole trace with its real line breaks, so that it can be laid beside the golden
  // text row by row.
  if (trace != golden) std::fputs(trace.c_str(), stderr);
}

}  // namespace
