// One contact given to both sides: the guard and its limit, chip damage, the
// reaction tables and their exclusions, the element reactions' trap, the hit
// sounds, the grips a hit breaks, the attacker's follow-ups, the hit-stop,
// and the down-time and pending-damage helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleObjects.h"
#include "data/BattleSetup.h"
#include "data/HitInfo.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/HitContact.h"
#include "game/Game.h"

namespace {

// Stands in for the battle: records what the contact asks of it.
class ContactServices final : public FighterServices {
 public:
  // Fighters reach the battle through one global pointer, so the recorder installs itself for as
  // long as it lives and takes itself out at the end. A copy would clear the pointer while the
  // first one is still in use, which is why copying is off.
  ContactServices() { SetFighterServices(this); }
  ~ContactServices() override { SetFighterServices(nullptr); }
  ContactServices(const ContactServices&) = delete;
  ContactServices& operator=(const ContactServices&) = delete;

  void PlaySound(int entry) override { sounds.push_back(entry); }
  // Source and index are packed into one number, so source 1 with index 7 reads 1007, and a sound
  // from source 0 reads as its plain index.
  void PlayEffectSound(int32_t source, int32_t index) override { effectSounds.push_back(source * 1000 + index); }
  // The request is noted and then passed on to the base class, because the weapon test looks at
  // the victim's hands afterwards as well as at the record.
  void DropWeapon(Fighter& f) override {
    calls.push_back("DropWeapon");
    FighterServices::DropWeapon(f);
  }
  void CommandWeapons(int32_t command, Fighter&) override { calls.push_back("CommandWeapons" + std::to_string(command)); }
  void ShowDamagePopup(uint16_t amount, Fighter&) override { popups.push_back(amount); }
  void ConsiderAttacker(Fighter&, Fighter* attacker) override { considered = attacker; }
  Fighter* PickRandomOpponentExcept(Fighter&, const uint8_t*) override { return picked; }

  void Note(const char* what, Fighter& f) { calls.push_back(std::string(what) + ":" + std::to_string(f.GetPlayerSlot())); }
  // Joins the notes in the order they came, with one space between them. No calls give an empty
  // string, which the grip table compares against.
  std::string Calls() const {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }

  std::vector<int> sounds, effectSounds, popups;
  std::vector<std::string> calls;
  Fighter* considered = nullptr;
  Fighter* picked = nullptr;
};

class Contact : public ::testing::Test {
 protected:
  // The battle setup and the game are globals, so they are put back before each test; the hit-stop
  // rule set by one test would otherwise reach the next. Frame 5 lies inside the parry window, and
  // a damage of 5 on an empty combo stays a light flinch, so a test that needs anything else sets
  // it itself.
  Contact() {
    g_BattleSetup = BattleSetup{};
    g_Game.playMode = PLAY_MODE_BATTLE;
    for (Fighter* x : {&attacker, &victim, &third}) {
      x->ResetState();
      x->SetAction(ACT_STAND);
      x->SetNextAction(ACT_STAND);
      x->SetFrameCounter(5);
      x->SetHp(100);
      x->SetStat(STAT_MAX_HP, 100);
    }
    attacker.SetPlayerSlot(0);
    victim.SetPlayerSlot(1);
    third.SetPlayerSlot(2);
    attacker.SetFacing(1);
    hit.attacker = &attacker;
    hit.victim = &victim;
    hit.victimIndex = 1;
    hit.damage = 5;
    hit.guardable = 1;
    hit.hitStop = 6;
    hit.direction = 1;
  }
  // One contact is applied twice with the same record: role 0 is the side that struck, role 1 the
  // side that was struck. The record is also an output, since the victim's call writes hit.guarded
  // into it.
  void Contact2() {
    attacker.ApplyHit(g_Game, 0, hit);
    victim.ApplyHit(g_Game, 1, hit);
  }
  // Both actions are set because no step runs here to turn the next action into the current one. A
  // reaction likewise shows up in the next action, so a test has to call this again after each hit
  // that got through.
  void Guarding() {
    victim.SetAction(ACT_GUARD);
    victim.SetNextAction(ACT_GUARD);
  }

  ContactServices services;
  Fighter attacker, victim, third;
  HitInfo hit;
};

// These defaults mean that the move asks for nothing special: a sound index of -1 leaves the
// choice to the reaction, and with reactionAction at 83 the reaction comes from the kind and the
// combo. The forced reaction test puts 112 there instead.
TEST(HitInfoRecord, StartsAsTheRulesChoose) {
  const HitInfo h;
  EXPECT_EQ(h.soundIndex, -1);
  EXPECT_EQ(h.attackerAction, 3);
  EXPECT_EQ(h.reactionAction, 83);
  EXPECT_EQ(h.attacker, nullptr);
}

TEST_F(Contact, BothSidesCountTheContact) {
  Contact2();
  EXPECT_EQ(attacker.GetHitsDealt(), 1);
  EXPECT_EQ(victim.GetHitsTaken(), 1);
  EXPECT_EQ(attacker.GetHitsTaken(), 0);
}

// Defence 40 allows ten guarded hits. Each costs 1 HP as chip damage, and the eleventh lands in
// full: 100 - 10 - 5 = 85. The defence is asserted first, so that a change in how GetDefence works
// it out is not mistaken for a change of the guard limit.
TEST_F(Contact, TheEleventhHitOfOneGuardBreaksItAtDefenceForty) {
  victim.SetStat(STAT_DEFENCE, 40);
  ASSERT_EQ(victim.GetDefence(3, 1), 40);
  Guarding();
  for (int i = 1; i <= 10; ++i) {
    victim.ApplyHit(g_Game, 1, hit);
    ASSERT_EQ(hit.guarded, 1) << "hit " << i;
    ASSERT_EQ(victim.GetNextAction(), ACT_GUARD);
  }
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 0);
  EXPECT_EQ(victim.GetFrozenFrames(), 6);
  EXPECT_EQ(victim.GetShake(), 1);
  EXPECT_EQ(victim.GetNextAction(), ACT_FLINCH) << "the full reaction";
  EXPECT_EQ(victim.GetHp(), 100 - 10 * 1 - 5) << "ten chips of 1, then the whole damage";
}

// With the same defence of 40 the limit goes from 10 to 15, so the fifteenth hit is still guarded
// and the sixteenth breaks through. The loop leaves hit.guarded as the fifteenth hit wrote it.
TEST_F(Contact, SkillTenRaisesTheGuardLimitByFive) {
  victim.SetStat(STAT_DEFENCE, 40);
  victim.SetSkill(0, SKILL_STONE_GUARD);
  Guarding();
  for (int i = 1; i <= 15; ++i) victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 1);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 0);
}

// A guard count of 255 is a marker and not a number of hits: it is neither raised nor compared
// with the limit. Code that counts guarded hits has to leave it alone, or the unlimited guard
// would turn into an ordinary one.
TEST_F(Contact, AnUnlimitedGuardNeverBreaks) {
  Guarding();
  victim.SetGuardCount(255);
  for (int i = 0; i < 40; ++i) victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 1);
  EXPECT_EQ(victim.GetGuardCount(), 255);
}

TEST_F(Contact, GuardedHitsTakeChipDamageUnlessTheGuardSkillsHoldIt) {
  struct Case {
    int32_t damage;
    uint8_t skill;
    int32_t hpLost;
  };
  // The rows without a skill fit a quarter of the damage, rounded down but at least 1: 3 and 0
  // both cost 1, and 20 costs 5. A quarter of 500 would be 125, but the loss ends at the 100 HP
  // there are. Skills 10 and 26 bring the cost to 0 in their rows, even for 40 damage.
  const Case cases[] = {{3, 0, 1}, {0, 0, 1}, {20, 0, 5}, {3, 10, 0}, {40, 26, 0}, {500, 0, 100}};
  for (const Case& c : cases) {
    victim.SetHp(100);
    victim.SetSkill(0, c.skill);
    Guarding();
    victim.SetGuardCount(0);
    // Skill 26 would turn a guard this young into a parry. A late frame keeps its row on the plain
    // guard, which is the path whose chip damage is measured here.
    victim.SetFrameCounter(20);  // past the parry window
    hit.damage = c.damage;
    services.sounds.clear();
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(hit.guarded, 1);
    EXPECT_EQ(100 - victim.GetHp(), c.hpLost) << c.damage << " with skill " << int(c.skill);
    EXPECT_EQ(services.sounds, std::vector<int>{SND_GUARD01});
    EXPECT_EQ(victim.GetComboDamage(), 0) << "a guarded hit is no combo";
    EXPECT_TRUE(services.popups.empty()) << "chip damage shows no number";
  }
}

TEST_F(Contact, AGuardedHitPushesTheGuardAway) {
  struct Case {
    uint8_t kind;
    int32_t direction, airborne;
    int32_t ax, dax, vx, vz;
  };
  // On the ground the push is an acceleration along the hit's direction, 100 or 300 for kind 3,
  // with a dax of 20 against it, and the speed of 80 is left as it was. In the air the speed is
  // halved to 40, the guard is lifted by a vz of -60, and nothing works against the push: 50 for
  // kind 0, 100 for kind 5.
  const Case cases[] = {
      {0, 1, 0, 100, -20, 80, 0},  {0, 0, 0, -100, 20, 80, 0}, {3, 1, 0, 300, -20, 80, 0},
      {0, 1, 1, 50, 0, 40, -60},   {5, 0, 1, -100, 0, 40, -60},
  };
  for (const Case& c : cases) {
    Guarding();
    victim.SetGuardCount(0);
    victim.SetAirborne(c.airborne);
    victim.SetVx(80);
    victim.SetVz(0);
    victim.SetDax(0);
    hit.reactionKind = c.kind;
    hit.direction = c.direction;
    victim.ApplyHit(g_Game, 1, hit);
    ASSERT_EQ(hit.guarded, 1);
    // A struck guard is moved on to frame 8, the first frame that is too late for a parry, so one
    // early guard cannot parry a whole series of hits.
    EXPECT_EQ(victim.GetFrameCounter(), 8);
    EXPECT_EQ(victim.GetAx(), c.ax) << int(c.kind) << "/" << c.direction << "/" << c.airborne;
    EXPECT_EQ(victim.GetDax(), c.dax);
    EXPECT_EQ(victim.GetVx(), c.vx);
    EXPECT_EQ(victim.GetVz(), c.vz);
  }
}

// Two separate rules pass the guard. The first hit is marked as not guardable; the second is
// guardable again and gets through by its kind 4 alone. The guard is set up anew in between
// because the first hit replaced it with a reaction.
TEST_F(Contact, UnguardableMovesAndKindFourGoThroughTheGuard) {
  Guarding();
  hit.guardable = 0;
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 0);
  Guarding();
  hit.guardable = 1;
  hit.reactionKind = 4;
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 0);
  EXPECT_EQ(victim.GetNextAction(), ACT_SPREADING_ELEMENT_A);
}

// The parry window closes between frames 7 and 8. A parry counts as guarded but leaves the guard
// count at 0, so it does not bring the break any closer.
TEST_F(Contact, AnEarlyGuardWithSkillTwentySixParries) {
  Guarding();
  victim.SetSkill(0, SKILL_HYPER_GUARD);
  victim.SetFrameCounter(7);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 1);
  EXPECT_EQ(victim.GetNextAction(), ACT_HYPER_GUARD);
  EXPECT_EQ(victim.GetGuardCount(), 0) << "a parry does not count against the limit";
  EXPECT_EQ(victim.GetHp(), 100) << "no chip with the parry skill";

  Guarding();
  victim.SetFrameCounter(8);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetNextAction(), ACT_GUARD) << "too late for a parry";
}

// The victim is standing, not guarding, so the guard comes from the feign pose together with the
// held key, counter 2. The pose is used up by the hit, and a second hit would need a new feign.
TEST_F(Contact, AFeignWithCHeldTurnsTheHitIntoAGuard) {
  victim.SetFeignPose(18);
  victim.SetHoldCounter(2, 3);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(hit.guarded, 1);
  EXPECT_EQ(victim.GetFeignPose(), 0);
}

TEST_F(Contact, DefaultReactionsFollowTheComboDamage) {
  struct Case {
    int32_t comboBefore, damage, airborne, action;
    int32_t reaction;
  };
  // The choice goes by the combo after the hit. On the ground 7 + 5 = 12 is still 14, 13 is 15, 27
  // is 34 and 31 is 36; in the air 20 is 16 and 21 is 34. A damage of 1 counts as 3, so 9 before
  // gives 12 and 10 before gives 13, on either side of the same border. A fighter already sent off
  // is launched with 34 even at 12.
  const Case cases[] = {
      {7, 5, 0, ACT_STAND, 14},  {8, 5, 0, ACT_STAND, 15}, {22, 5, 0, ACT_STAND, 34},
      {15, 5, 1, ACT_FALL, 16},  {16, 5, 1, ACT_FALL, 34}, {26, 5, 0, ACT_STAND, 36},
      {26, 5, 1, ACT_FALL, 36},  {9, 1, 0, ACT_STAND, 14}, {10, 1, 0, ACT_STAND, 15},  // below 3 counts 3
      {7, 5, 0, ACT_SENT_SPINNING, 34}, {7, 5, 0, ACT_SENT_STAGGERING, 34},
  };
  for (const Case& c : cases) {
    victim.SetAction(c.action);
    victim.SetNextAction(c.action);
    victim.SetAirborne(c.airborne);
    victim.SetComboDamage(c.comboBefore);
    hit.damage = c.damage;
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(victim.GetNextAction(), c.reaction)
        << "combo " << c.comboBefore << "+" << c.damage << (c.airborne ? " in the air" : " on the ground");
  }
}

// A combo timer of 0 means stopped, and that is the one state in which a hit sets it to 180. At 1
// it still counts as running and is not extended. Armour takes the third hit by itself: 3 hits
// become 2, 50 points become 45, and the combo stays at 5.
TEST_F(Contact, TheComboTimerStartsOnceAndTheArmourKeepsTheComboDown) {
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetComboTimer(), 1) << "a running timer is left to run";
  victim.SetComboTimer(0);
  victim.SetComboDamage(0);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetComboTimer(), 180) << "a stopped one starts";
  EXPECT_EQ(victim.GetComboDamage(), 5);

  victim.SetArmour(3, 50);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetComboDamage(), 5) << "absorbed";
  EXPECT_EQ(victim.GetArmourHits(), 2);
  EXPECT_EQ(victim.GetArmourPoints(), 45);
  EXPECT_EQ(victim.GetNextAction(), ACT_FLINCH) << "the first hit's reaction stays, the armoured one adds none";
}

TEST_F(Contact, ArmourEndsWhenItsHitsOrPointsRunOut) {
  struct Case {
    uint8_t hits;
    int32_t points, damage;
    uint8_t hitsAfter;
    int32_t pointsAfter;
  };
  // Each hit takes one from the hits and its damage from the points. As soon as either is used up
  // both go to 0: one hit left with 50 points ends the armour, and so do four hits with 5 points
  // against a damage of 5. With 6 points, 3 hits and 1 point remain.
  const Case cases[] = {{1, 50, 5, 0, 0}, {4, 5, 5, 0, 0}, {4, 6, 5, 3, 1}, {4, 0, 5, 0, 0}};
  for (const Case& c : cases) {
    victim.SetArmour(c.hits, c.points);
    hit.damage = c.damage;
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(victim.GetArmourHits(), c.hitsAfter) << int(c.hits) << "/" << c.points;
    EXPECT_EQ(victim.GetArmourPoints(), c.pointsAfter);
  }
}

TEST_F(Contact, EachReactionKindAsksForItsAction) {
  // Indexed by reaction kind. Entry 0 stands for no reaction of its own, where the combo decides,
  // so the loop starts at 1. ReactionOfKind answers 0 for 255 too, which keeps a kind beyond the
  // table from reading past its end.
  const int32_t expected[18] = {0, 37, 34, 36, 17, 35, 18, 19, 20, 21, 22, 39, 30, 33, 23, 20, 21, 40};
  for (uint8_t kind = 1; kind <= 17; ++kind) {
    victim.SetAction(ACT_STAND);
    victim.SetNextAction(ACT_STAND);
    victim.SetFacing(0);
    hit.direction = 1;
    hit.reactionKind = kind;
    victim.ApplyHit(g_Game, 1, hit);
    // The trap of reaction 23 launches without a reaction of its own: a
    // victim on the ground falls instead.
    EXPECT_EQ(victim.GetNextAction(), kind == 14 ? ACT_FALL : expected[kind]) << "kind " << int(kind);
    EXPECT_EQ(ReactionOfKind(kind), expected[kind]);
    // Kind 12 turns the victim round to face along the push, and its parameter becomes 0. With the
    // other kinds it keeps facing 0 against a push in direction 1, and the parameter is 1.
    const bool reversing = kind == 12;
    EXPECT_EQ(victim.GetFacing(), reversing ? 1 : 0) << "kind " << int(kind);
    EXPECT_EQ(victim.GetActionParam(), reversing ? 0 : 1) << "kind " << int(kind);
  }
  EXPECT_EQ(ReactionOfKind(0), 0);
  EXPECT_EQ(ReactionOfKind(255), 0);
}

TEST_F(Contact, LaunchesRaiseTheStunTakenToTheMovesStun) {
  struct Case {
    uint8_t kind;
    int32_t stun;
    int16_t before, after;
  };
  // Stun is raised to the move's value and not added to it: 10 against 30 gives 30, while 10
  // against 5 stays 10. Kind 0 is no launch here and leaves it at 0. The field holds 16 signed
  // bits, so 65535 is cut to 32767 and does not turn negative.
  const Case cases[] = {{2, 30, 10, 30}, {2, 5, 10, 10}, {0, 30, 0, 0}, {17, 40, 0, 40}, {2, 65535, 0, 32767}};
  for (const Case& c : cases) {
    victim.SetAction(ACT_STAND);
    victim.SetStunTaken(c.before);
    hit.reactionKind = c.kind;
    hit.stun = c.stun;
    // With the combo left to grow, the kind 0 row could reach a launch through its combo damage
    // and take the stun after all.
    victim.SetComboDamage(0);
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(victim.GetStunTaken(), c.after) << int(c.kind);
  }
}

TEST_F(Contact, KnockBacksAreReplacedOnlyAsTheHitLevelAllows) {
  struct Case {
    int32_t current;
    uint8_t level, kind;
    int32_t next;
  };
  // Kinds 1, 2, 3 and 12 ask for 37, 34, 36 and 30. From 36, level 0 takes 37 but refuses 34,
  // level 2 takes 34 as well, and level 3 refuses even 37. Kind 12 gets its 30 at level 0 although
  // the id is lower. The row from 43 is the one that shows where the rule ends: 34 is lower and is
  // still taken.
  const Case cases[] = {
      {36, 0, 2, 36}, {36, 0, 1, 37}, {36, 0, 3, 36},  // level 0: only a higher id
      {36, 1, 3, 36 + 0}, {36, 1, 2, 36}, {36, 1, 1, 37},  // level 1: not a lower id
      {36, 2, 2, 34},                                  // level 2: anything
      {36, 3, 1, 36},                                  // level 3: nothing
      {36, 0, 12, 30},                                 // the reversing kind always
      {31, 0, 2, 34}, {43, 0, 2, 34},                  // outside 32 to 42
  };
  for (const Case& c : cases) {
    victim.SetAction(c.current);
    victim.SetNextAction(c.current);
    hit.level = c.level;
    hit.reactionKind = c.kind;
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(victim.GetNextAction(), c.next) << "in " << c.current << ", level " << int(c.level) << ", kind "
                                              << int(c.kind);
  }
}

// Kind 2 asks for 34 in each row. A lying fighter goes from 44 to 46 or from 45 to 47, its own way
// of being hit, and stays there when struck again. Level 3 lifts it out of 44 into 34, although
// the same level blocks a change between knock-backs.
TEST_F(Contact, LyingFightersAndTheUntouchableActionsKeepTheirAction) {
  struct Case {
    int32_t current;
    uint8_t level;
    int32_t next;
  };
  // A fighter held from behind is let go by the hit and stays dazed.
  const Case cases[] = {{44, 0, 46}, {46, 2, 46}, {45, 0, 47}, {47, 1, 47}, {44, 3, 34},
                        {SKILL_SONIC_THROW, 0, ACT_DAZED}, {61, 0, 61}, {78, 0, 78}, {79, 2, 79}, {136, 0, 136}, {138, 0, 138}};
  for (const Case& c : cases) {
    victim.SetAction(c.current);
    victim.SetNextAction(c.current);
    hit.level = c.level;
    hit.reactionKind = 2;
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(victim.GetNextAction(), c.next) << "in " << c.current << ", level " << int(c.level);
  }
}

// The victim's side looks at the attacker's current action through the hit record, so the stomp
// has to be set on the attacker; nothing in the record itself tells it apart from another hit. The
// down time goes from 10 to 28.
TEST_F(Contact, AStompOnALyingFighterKeepsItDownLonger) {
  victim.SetAction(ACT_LYING_FACE_UP);
  victim.SetNextAction(ACT_LYING_FACE_UP);
  victim.SetDownTime(10);
  attacker.SetAction(ACT_STOMP);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetNextAction(), ACT_HIT_LYING_FACE_UP);
  EXPECT_EQ(victim.GetDownTime(), 28);
}

// A reactionAction of 112 passes over the exclusions that protect a thrown body. The damage is
// kept for later instead of being taken from the HP, and is diminished on the way: 64 is stored as
// 42, as in the pending damage table below. The catch also links the victim to its attacker.
TEST_F(Contact, AForcedReactionAlwaysWinsAndACatchTakesNoHp) {
  victim.SetAction(ACT_THROWN_BODY);  // untouchable by the rules
  hit.reactionAction = 112;
  hit.damage = 64;
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetNextAction(), ACT_RUNNING_CATCH_THROWN);
  EXPECT_EQ(victim.GetHp(), 100);
  EXPECT_EQ(victim.GetPendingThrowDamage(), 42);
  EXPECT_EQ(victim.GetAttackPower(), 42);
  EXPECT_EQ(victim.GetPartner(), &attacker);
  EXPECT_EQ(victim.GetActionParam2(), 0);

  hit.damage = 0;
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetPendingThrowDamage(), 1) << "at least 1";
}

TEST_F(Contact, ElementReactionsLaunchThroughATrapOfTheirOwn) {
  struct Case {
    uint8_t kind;
    int32_t direction;
    int8_t sound;
    int32_t airborne;
    int32_t next;  // after the trap: a grounded victim of kind 0's traps falls
    int32_t vx, vz;
    int trapSound;
  };
  // The direction gives the sign of vx, and kind 7 rises steeply with 100 and -800 where the
  // others have 300 and -550. A negative sound index falls back to SND_DOWN02, but 0 is a real
  // index and is played as it is. Kind 14 gives 23 in the air and a fall on the ground, with the
  // same speeds.
  const Case cases[] = {
      {4, 1, -1, 0, 17, 300, -550, SND_DOWN02},       {6, 0, -1, 0, 18, -300, -550, SND_DOWN02},
      {7, 1, 9, 0, 19, 100, -800, 9},                 {3 + 11, 0, -1, 0, ACT_FALL, -300, -550, SND_DOWN02},
      {3 + 11, 1, -1, 1, 23, 300, -550, SND_DOWN02}, {15, 1, 0, 0, 20, 300, -550, 0},
      {16, 1, -1, 0, 21, 300, -550, SND_DOWN02},
  };
  for (const Case& c : cases) {
    services.sounds.clear();
    services.effectSounds.clear();
    victim.SetAction(ACT_STAND);
    victim.SetNextAction(ACT_STAND);
    victim.SetAirborne(c.airborne);
    // Odd starting values show that the trap sets the motion and does not add to it: -77 must be
    // gone from vx, 55 from dax, and a gravity of 0 must become 30.
    victim.SetVx(-77);
    victim.SetDax(55);
    victim.SetGravity(0);
    hit.reactionKind = c.kind;
    hit.direction = c.direction;
    hit.soundIndex = c.sound;
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(victim.GetNextAction(), c.next) << int(c.kind);
    EXPECT_EQ(victim.GetVx(), c.vx) << int(c.kind);
    EXPECT_EQ(victim.GetVz(), c.vz) << int(c.kind);
    EXPECT_EQ(victim.GetDax(), 0) << int(c.kind);
    EXPECT_EQ(victim.GetGravity(), 30) << int(c.kind);
    EXPECT_EQ(services.effectSounds, std::vector<int>{c.trapSound}) << int(c.kind);
    EXPECT_TRUE(services.sounds.empty()) << "the trap plays the sound";
  }
}

TEST_F(Contact, AGroundedVictimOfTheSpreadingReactionsIsLeftToFall) {
  // Kinds 14 to 16 and the blow-away build a trap of reaction kind 0 with an
  // upward launch, which turns a fighter on the ground into a fall rather
  // than the reaction: kept as the game has it.
  for (int32_t id : {23, 24, 25, 38}) {
    TrapRecord t;
    // The argument is the reaction's id and not its kind; 23, for example, is what ReactionOfKind
    // gives for kind 14. An axis takes effect through its mode as well as its value, so both are
    // checked, and a negative vz points upwards.
    BuildReactionTrap(id, t);
    EXPECT_EQ(t.reactionKind, 0) << id;
    EXPECT_NE(t.axisModes[TRAP_VZ], 0) << id;
    EXPECT_LT(t.axisValues[TRAP_VZ], 0) << id;
  }
}

TEST_F(Contact, HitSoundsComeFromTheTableOnlyForIndicesItHolds) {
  struct Case {
    int8_t index;
    uint8_t kind;
    int sound;
  };
  // Indices 0 and 59 are the ends of the table and are played as given. From 60 up and below 0 the
  // reaction chooses: SND_HIT01 for kind 0 and SND_HIT02 for kind 1. The index is signed, so both
  // ends need the check; -128 and 127 are its extremes.
  const Case cases[] = {{-1, 0, SND_HIT01}, {-1, 1, SND_HIT02}, {0, 0, 0},         {59, 0, 59},
                        {60, 0, SND_HIT01}, {-5, 0, SND_HIT01}, {-128, 1, SND_HIT02}, {5, 0, SND_HIT02},
                        {127, 0, SND_HIT01}};
  for (const Case& c : cases) {
    services.sounds.clear();
    victim.SetAction(ACT_STAND);
    victim.SetNextAction(ACT_STAND);
    hit.soundIndex = c.index;
    hit.reactionKind = c.kind;
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(services.sounds, std::vector<int>{c.sound}) << "index " << int(c.index) << ", kind " << int(c.kind);
  }
}

// Kind 0 normally sounds light, but 25 + 5 = 30 combo damage makes it as heavy as a launch. With a
// sound source of 1 the index belongs to the stage, so it goes out as an effect sound and the
// ordinary hit sound stays silent.
TEST_F(Contact, AHardComboHitSoundsLikeALaunchAndAStageSoundGoesToTheStage) {
  victim.SetComboDamage(25);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(services.sounds, std::vector<int>{SND_HIT02});

  services.sounds.clear();
  hit.soundSource = 1;
  hit.soundIndex = 7;
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_TRUE(services.sounds.empty());
  EXPECT_EQ(services.effectSounds, std::vector<int>{1007});
}

TEST_F(Contact, AHitBreaksTheGripsOfTheVictimsAction) {
  // The partner is in the matching action (its next action before); each
  // side lets go by its own rule, seen in the partner's next action after.
  struct Case {
    int32_t action;
    bool partnerIsAttacker;
    int32_t partnerBefore, partnerAfter;
    const char* calls;
  };
  const Case cases[] = {
      {ACT_HOLD, false, ACT_HELD, ACT_DAZED, ""},
      {ACT_HOLD, true, ACT_HELD, ACT_HELD, ""},  // the striker is left alone
      {ACT_HELD, false, ACT_HOLD, ACT_IDLE_A, ""},
      {ACT_FRONT_THROW, false, ACT_FRONT_THROWN, 76, ""},
      {87, false, ACT_FRONT_THROW, ACT_IDLE_A, ""},
      {ACT_MOUNT_KICK, false, ACT_STAND, ACT_STAND, ""},
      {ACT_STAND, false, ACT_STAND, ACT_STAND, ""},
  };
  for (const Case& c : cases) {
    services.calls.clear();
    Fighter& partner = c.partnerIsAttacker ? attacker : third;
    partner.SetNextAction(c.partnerBefore);
    partner.SetPartner(&victim);
    victim.SetAction(c.action);
    victim.SetNextAction(c.action);
    victim.SetPartner(&partner);
    // The victim's own link and lock end whatever the partner does, so both are put in place for
    // each row. The mount kick row leaves the partner's link alone because that partner is not
    // marked as mounted; the next test sets the mark and sees the link go.
    victim.SetPartnerLock(1, -16, 1, 0, 0, 0);
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(services.Calls(), c.calls) << c.action;
    EXPECT_EQ(victim.GetPartner(), nullptr) << c.action;
    EXPECT_EQ(partner.GetNextAction(), c.partnerAfter) << c.action;
    const bool partnerLetGo = c.partnerAfter != c.partnerBefore;
    EXPECT_EQ(partner.GetPartner() == nullptr, partnerLetGo) << c.action;
    if (c.action != ACT_STAND) {
      EXPECT_FALSE(victim.HasPartnerLock()) << c.action;
    }
    // In some rows the partner keeps its link, and the same fighters serve the following rows, so
    // the leftover is removed by hand.
    partner.SetPartner(nullptr);
  }
}

TEST_F(Contact, AHitMounterLetsTheFighterUnderItGo) {
  for (int32_t action : {ACT_MOUNT, ACT_MOUNT_STRIKE, ACT_MOUNT_KICK}) {
    victim.SetAction(action);
    victim.SetNextAction(action);
    victim.SetPartner(&third);
    third.SetMounted(1);
    third.SetPartner(&victim);
    victim.ApplyHit(g_Game, 1, hit);
    EXPECT_EQ(third.GetMounted(), 0) << action;
    EXPECT_EQ(third.GetPartner(), nullptr) << action;
    EXPECT_EQ(victim.GetPartner(), nullptr) << action;
  }
}

// The same pair is tested in both roles. The first hit clears the link on both sides, so it is
// built again before the victim becomes the rider. The carried fighter was lying on the head and
// has to be given a fall, or it would go on lying in the air.
TEST_F(Contact, AHitCarrierAndAHitRiderLetEachOtherGo) {
  victim.SetCarrying(1);
  victim.SetPartner(&third);
  third.SetRiding(1);
  third.SetPartner(&victim);
  third.SetAction(ACT_LYING_FACE_UP);
  third.SetNextAction(ACT_LYING_FACE_UP);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.IsCarrying(), 0);
  EXPECT_EQ(third.IsRiding(), 0);
  EXPECT_EQ(third.GetPartner(), nullptr);
  EXPECT_EQ(third.GetNextAction(), ACT_FALL) << "the rider drops off the head";
  EXPECT_EQ(third.IsDownArmed(), 1);

  victim.SetCarrying(0);
  victim.SetRiding(1);
  victim.SetPartner(&third);
  third.SetCarrying(1);
  third.SetPartner(&victim);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(third.IsCarrying(), 0);
  EXPECT_EQ(third.GetPartner(), nullptr);
  EXPECT_EQ(victim.IsRiding(), 0);
  EXPECT_EQ(victim.GetPartner(), nullptr);
}

// The teammate link is separate from the partner link and has to be cleared on both fighters,
// otherwise one of them would keep pointing at a stance that has ended. The teammate was not
// struck, so it stands up instead of taking a reaction.
TEST_F(Contact, AJointStanceIsUnlinkedOnBothSides) {
  victim.SetAction(ACT_JOINT_STANCE);
  victim.SetLinkedTeammate(&third);
  third.SetLinkedTeammate(&victim);
  third.SetAction(ACT_JOINT_STANCE);
  third.SetNextAction(ACT_JOINT_STANCE);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(victim.GetLinkedTeammate(), nullptr);
  EXPECT_EQ(third.GetLinkedTeammate(), nullptr);
  EXPECT_EQ(third.GetNextAction(), ACT_STAND) << "the teammate's stance is called off";
}

// A combo of 5 keeps the weapon in hand, while 20 + 5 = 25 is past the light flinch and drops it.
// During a lift the hands are still empty, so the weapons are sent command 2 instead; the recorder
// appends the number to the name.
TEST_F(Contact, TheWeaponIsDroppedExceptInALightFlinch) {
  Weapon weapon;
  victim.SetHeldWeapon(&weapon);
  victim.ApplyHit(g_Game, 1, hit);  // combo 5: a light flinch
  EXPECT_TRUE(victim.HoldsWeapon());
  victim.SetComboDamage(20);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_FALSE(victim.HoldsWeapon());
  EXPECT_EQ(services.Calls(), "DropWeapon");

  services.calls.clear();
  victim.SetAction(ACT_WEAPON_LIFT);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(services.Calls(), "CommandWeapons2");
}

TEST_F(Contact, AComputerVictimConsidersItsAttacker) {
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(services.considered, nullptr);
  victim.SetCpu(1);
  victim.ApplyHit(g_Game, 1, hit);
  EXPECT_EQ(services.considered, &attacker);
}

// The mark is kept under the victim's index and holds the move's interval of 12, not just a yes.
// The same contact made against a weapon is marked in the separate weapon list with 10, whatever
// interval the move asks for.
TEST_F(Contact, TheAttackerMarksWhatItStruck) {
  hit.reHitInterval = 12;
  attacker.ApplyHit(g_Game, 0, hit);
  EXPECT_EQ(attacker.HasHitFighter(1), 12);
  attacker.ApplyHit(g_Game, 0, hit, 1);
  EXPECT_EQ(attacker.HasHitWeapon(1), 10);
}

TEST_F(Contact, PushingTowardsTheVictimAsksForAGrab) {
  struct Case {
    int32_t facing;
    int8_t stick;
    uint8_t kind;
    int32_t airborne;
    uint8_t request;
  };
  // The stick must point the way the attacker faces, 1 with facing 1 or -1 with facing 0, the hit
  // must be of kind 0, and the attacker must be on the ground. The request and the partner are set
  // together, which is the state TryGrab starts from.
  const Case cases[] = {{1, 1, 0, 0, 1}, {0, -1, 0, 0, 1}, {1, -1, 0, 0, 0},
                        {1, 0, 0, 0, 0}, {1, 1, 2, 0, 0},  {1, 1, 0, 1, 0}};
  for (const Case& c : cases) {
    attacker.SetGrabRequest(0);
    attacker.SetPartner(nullptr);
    attacker.SetFacing(c.facing);
    attacker.SetStickRepeat(c.stick, 0);
    attacker.SetAirborne(c.airborne);
    hit.reactionKind = c.kind;
    attacker.ApplyHit(g_Game, 0, hit);
    EXPECT_EQ(attacker.GetGrabRequest(), c.request) << c.facing << "/" << int(c.stick) << "/" << int(c.kind);
    EXPECT_EQ(attacker.GetPartner(), c.request ? &victim : nullptr);
  }
}

// The attacker's side takes damage here too. The loss is checked as a range of 1 to 10 HP, so the
// test does not depend on the exact amount.
TEST_F(Contact, AHurledFighterHurtsItselfOnWhomItHits) {
  attacker.SetAction(ACT_SENT_SPINNING);
  attacker.SetNextAction(ACT_SENT_SPINNING);
  hit.direction = 1;
  attacker.ApplyHit(g_Game, 0, hit);
  EXPECT_EQ(attacker.GetNextAction(), ACT_LAUNCH_B);
  EXPECT_EQ(attacker.GetActionParam(), 0) << "away from the push";
  EXPECT_GE(attacker.GetHp(), 90);
  EXPECT_LE(attacker.GetHp(), 99);
}

TEST_F(Contact, MovesThatConnectFollowUp) {
  struct Case {
    int32_t action;
    int32_t airborne, frame;
    int32_t next;
  };
  // The homing toss ends by where the fighter is: it lands on the ground and falls in the air.
  // Action 206 goes on to 201 up to frame 9 and carries on from frame 10, the same border that the
  // early rush has in the hit-stop table.
  const Case cases[] = {{ACT_TOSSED_HOMING, 0, 3, ACT_LAND_B},
                        {ACT_TOSSED_HOMING, 1, 3, ACT_AIRBORNE_FALL},
                        {206, 0, 9, 201},
                        {206, 0, 10, 206}};
  for (const Case& c : cases) {
    attacker.SetAction(c.action);
    attacker.SetNextAction(c.action);
    attacker.SetAirborne(c.airborne);
    attacker.SetFrameCounter(c.frame);
    attacker.ApplyHit(g_Game, 0, hit);
    EXPECT_EQ(attacker.GetNextAction(), c.next) << c.action << " at frame " << c.frame;
  }
}

TEST_F(Contact, TheLeapingSpinBouncesOffByTheStick) {
  struct Case {
    int8_t sx, sy;
    int32_t vx, vy, vz;
  };
  // Without a stick vx is halved from 400 to 200 and the rest is kept. A stick direction takes
  // over the whole motion: vy drops to 0, and the fighter rises with -400 sideways or -500 with
  // the stick up, where less of vx is left.
  const Case cases[] = {{1, 0, 200, 0, -400}, {-1, 0, -200, 0, -400}, {0, -1, 100, 0, -500}, {0, 0, 200, 50, 10}};
  for (const Case& c : cases) {
    attacker.SetAction(ACT_SPIN_ATTACK);
    attacker.SetActionParam(0);
    attacker.SetVx(400);
    attacker.SetVy(50);
    attacker.SetVz(10);
    attacker.SetStickRepeat(c.sx, c.sy);
    attacker.ApplyHit(g_Game, 0, hit);
    EXPECT_EQ(attacker.GetActionParam(), 1);
    EXPECT_EQ(attacker.GetVx(), c.vx) << int(c.sx) << "/" << int(c.sy);
    EXPECT_EQ(attacker.GetVy(), c.vy);
    EXPECT_EQ(attacker.GetVz(), c.vz);
    EXPECT_EQ(attacker.GetGravity(), 20);
  }
}

// No step runs between the two calls, so the victim still counts as struck when it becomes the
// attacker. The same toss would otherwise go on to ACT_LAND_B; here the reaction to the blow must
// not be overwritten by a follow-up.
TEST_F(Contact, AnAttackerHitInTheSameStepMakesNoFollowUp) {
  victim.ApplyHit(g_Game, 1, hit);  // the attacker of another contact, struck first
  victim.SetAction(ACT_TOSSED_HOMING);
  victim.SetNextAction(ACT_TOSSED_HOMING);
  HitInfo other = hit;
  other.attacker = &victim;
  other.victim = &attacker;
  victim.ApplyHit(g_Game, 0, other);
  EXPECT_EQ(victim.GetNextAction(), ACT_TOSSED_HOMING);
}

TEST_F(Contact, HitStopFollowsTheRuleTheArmourAndTheKinds) {
  struct Case {
    const char* name;
    uint8_t rule;
    uint8_t moveStop, kind;
    int32_t victimArmour;
    uint8_t attackerKind, victimKind;
    int32_t attackerAction, attackerFrame;
    uint8_t attackerStop, victimStop, victimShake;
  };
  // The rule switches the move's own stop of 9 on or off, and kind 255 has none even with the rule
  // on. Armour gives 7 without the rule. A kind-1 attacker does not freeze itself, and an armoured
  // kind-1 victim freezes for 11. The early rush puts 10 in place of the 9, but the shake still
  // follows the rule.
  const Case cases[] = {
      {"rule off", 0, 9, 0, 0, 0, 0, ACT_STAND, 5, 0, 0, 0},
      {"rule on", 1, 9, 0, 0, 0, 0, ACT_STAND, 5, 9, 9, 1},
      {"rule on, kind 255", 1, 9, 255, 0, 0, 0, ACT_STAND, 5, 0, 0, 0},
      {"armoured victim, rule off", 0, 9, 0, 1, 0, 0, ACT_STAND, 5, 7, 7, 1},
      {"kind-1 attacker", 1, 9, 0, 0, 1, 0, ACT_STAND, 5, 0, 7, 1},
      {"armoured kind-1 victim", 0, 9, 2, 1, 0, 1, ACT_STAND, 5, 7, 11, 1},
      {"early rush", 0, 9, 0, 0, 0, 0, 206, 9, 10, 10, 0},
      {"early rush, rule on", 1, 9, 0, 0, 0, 0, 206, 9, 10, 10, 1},
      {"late rush", 1, 9, 0, 0, 0, 0, 206, 10, 9, 9, 1},
  };
  for (const Case& c : cases) {
    g_BattleSetup.HitStop = c.rule;
    for (Fighter* x : {&attacker, &victim}) {
      x->SetFrozenFrames(0);
      x->SetShake(0);
      x->SetArmour(0, 0);
    }
    victim.SetAction(ACT_STAND);
    victim.SetNextAction(ACT_STAND);
    if (c.victimArmour) victim.SetArmour(5, 100);
    attacker.SetKind(c.attackerKind);
    victim.SetKind(c.victimKind);
    attacker.SetAction(c.attackerAction);
    attacker.SetNextAction(c.attackerAction);
    attacker.SetFrameCounter(c.attackerFrame);
    hit.hitStop = c.moveStop;
    hit.reactionKind = c.kind;
    Contact2();
    EXPECT_EQ(attacker.GetFrozenFrames(), c.attackerStop) << c.name;
    EXPECT_EQ(victim.GetFrozenFrames(), c.victimStop) << c.name;
    EXPECT_EQ(victim.GetShake(), c.victimShake) << c.name;
    EXPECT_EQ(attacker.GetShake(), 0) << c.name;
  }
}

TEST(PendingDamage, DiminishesAboveThirtyTwo) {
  struct Case {
    int32_t d;
    uint16_t stored;
  };
  // Up to 32 the damage is kept, with at least 1. The rows above fit half of what exceeds 32 and,
  // past 40, a quarter of the rest: 39 gives 32 + 3 = 35, and 64 gives 32 + 4 + 6 = 42.
  const Case cases[] = {{-5, 1}, {0, 1}, {1, 1}, {32, 32}, {33, 32}, {39, 35}, {40, 36}, {48, 38}, {64, 42}};
  Fighter f;
  for (const Case& c : cases) {
    f.SetPendingDamage(c.d);
    EXPECT_EQ(f.GetPendingThrowDamage(), c.stored) << c.d;
  }
  f.SetPendingDamage(65535);
  const uint16_t most = f.GetPendingThrowDamage();
  EXPECT_GT(most, 64);
  f.SetPendingDamage(1000000);
  EXPECT_EQ(f.GetPendingThrowDamage(), most) << "clamped to 65535 first";
}

TEST(DownTime, EachAdditionSinceTheLastDownCountsLess) {
  Fighter f;
  f.ResetState();
  f.SetDownTime(0);
  // Four earlier additions take four twentieths off the next one, so 20 counts as 16. After twenty
  // additions nothing would be left, and the least of 1 applies. The counter stops at 20, and a
  // negative amount still brings the time down to 0.
  for (int i = 0; i < 4; ++i) f.AddDownTime(1);
  const uint8_t before = f.GetDownTime();
  f.AddDownTime(20);
  EXPECT_EQ(f.GetDownTime() - before, 16);
  while (f.GetDownTimeAdds() < 20) f.AddDownTime(1);
  const uint8_t t = f.GetDownTime();
  f.AddDownTime(20);
  EXPECT_EQ(f.GetDownTime() - t, 1) << "nothing left of it but the least";
  EXPECT_EQ(f.GetDownTimeAdds(), 20);
  f.AddDownTime(-200);
  EXPECT_EQ(f.GetDownTime(), 0) << "floored";
  // A reset fighter is needed to reach the cap. The first one has twenty additions behind it, so
  // 100 would count as 1 and end at 251.
  Fighter fresh;
  fresh.ResetState();
  fresh.SetDownTime(250);
  fresh.AddDownTime(100);
  EXPECT_EQ(fresh.GetDownTime(), 255) << "capped";
}

// Values outside the range are held at its ends. Cut to 16 bits instead, -3 would become 65533 and
// 70000 would become 4464.
TEST(AttackPower, IsKeptToSixteenBits) {
  Fighter f;
  f.SetAttackPower(-3);
  EXPECT_EQ(f.GetAttackPower(), 0);
  f.SetAttackPower(70000);
  EXPECT_EQ(f.GetAttackPower(), 65535);
  f.SetAttackPower(300);
  EXPECT_EQ(f.GetAttackPower(), 300);
}

}  // namespace
