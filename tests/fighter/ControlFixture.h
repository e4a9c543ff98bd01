// What the control's tests drive a fighter with: a scripted pad, a fake
// battle world that records what the control asked of it, a fake brain, and
// access to the record's fields that no game code sets from outside yet.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "fighter/ControlSources.h"
#include "fighter/ControlWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/Random.h"

struct ControlTestAccess {
  static void SetHeldWeapon(Fighter& f, Weapon* w) { f.heldWeapon_ = w; }
  static void SetCarrying(Fighter& f, int32_t v) { f.carrying_ = v; }
  static void SetRiding(Fighter& f, int32_t v) { f.riding_ = v; }
  static void SetRunning(Fighter& f, uint8_t v) { f.running_ = v; }
  static void SetSideTapState(Fighter& f, int8_t v) { f.sideTapState_ = v; }
  static uint8_t GetRunningFlag(const Fighter& f) { return f.running_; }
  static void SetJumpKind(Fighter& f, uint8_t v) { f.jumpKind_ = v; }
  static uint8_t GetJumpKind(const Fighter& f) { return f.jumpKind_; }
  static void SetHold(Fighter& f, int i, int8_t v) { f.holdCounters_[i] = v; }
  static void SetInvincibility(Fighter& f, int32_t t) { f.invincibilityTimer_ = t; }
  static int32_t GetInvincibility(const Fighter& f) { return f.invincibilityTimer_; }
  static uint8_t GetBlink(const Fighter& f) { return f.blink_; }
  static void SetComboTimer(Fighter& f, uint8_t v) { f.comboTimer_ = v; }
  static void SetCallTimer(Fighter& f, uint8_t v) { f.callTimer_ = v; }
  static uint8_t GetCallTimer(const Fighter& f) { return f.callTimer_; }
  static void SetCombineCall(Fighter& f, uint8_t v) { f.combineCall_ = v; }
  static void SetSpecialGauge(Fighter& f, int16_t v) { f.specialGauge_ = v; }
  static void SetChargeLevel(Fighter& f, uint8_t v) { f.chargeLevel_ = v; }
  static void SetGuardCount(Fighter& f, uint8_t v) { f.guardCount_ = v; }
  static uint8_t GetGuardCount(const Fighter& f) { return f.guardCount_; }
  static void SetAttackPhase(Fighter& f, uint8_t v) { f.attackPhase_ = v; }
  static void SetDepthReach(Fighter& f, uint8_t v) { f.depthReach_ = v; }
  static void SetFriendlyFireMode(Fighter& f, uint8_t v) { f.friendlyFireMode_ = v; }
  static void SetFighterHit(Fighter& f, int i, uint8_t v) { f.fightersHit_[i] = v; }
  static void SetTimingGauge(Fighter& f, TimingGauge* g) { f.timingGauge_ = g; }
  static void SetWeaponAttackDelay(Fighter& f, uint8_t v) { f.weaponAttackDelay_ = v; }
  static void SetPermissions(Fighter& f, int32_t move, int32_t jump, int32_t attack, int32_t grab, int32_t turn) {
    f.canMove_ = move, f.canJump_ = jump, f.canAttack_ = attack, f.canGrab_ = grab, f.canTurn_ = turn;
  }
  static void SetPush(Fighter& f, int32_t x, int32_t y) { f.pushX_ = x, f.pushY_ = y; }
  static int32_t GetAx(const Fighter& f) { return f.ax_; }
  static int32_t GetAy(const Fighter& f) { return f.ay_; }
  static int32_t GetCapX(const Fighter& f) { return f.capX_; }
  static int32_t GetCapY(const Fighter& f) { return f.capY_; }
  static int32_t GetDax(const Fighter& f) { return f.dax_; }
  static int32_t GetDay(const Fighter& f) { return f.day_; }
  static int32_t GetActionParam2(const Fighter& f) { return f.actionParam2_; }
  static uint8_t GetGrabKind(const Fighter& f) { return f.grabKind_; }
  static int32_t GetComboDamage(const Fighter& f) { return f.comboDamage_; }
  static void SetComboDamage(Fighter& f, int32_t v) { f.comboDamage_ = v; }
  static int32_t GetArmourPoints(const Fighter& f) { return f.armourPoints_; }
  static void SetPointsThisStep(Fighter& f, int32_t v) { f.pointsThisStep_ = v; }
  static void SetBattleCounts(Fighter& f, int32_t dealt, int32_t taken, int32_t run, int32_t air) {
    f.hitsDealt_ = dealt, f.hitsTaken_ = taken, f.runAttackBalance_ = run, f.airAttackBalance_ = air;
  }
  static void SetPoints(Fighter& f, int32_t v) { f.points_ = v; }
  static void SetItemsTaken(Fighter& f, uint8_t v) { f.itemsTaken_ = v; }
  // A live attack as the battle step reads it.
  static void SetAttack(Fighter& f, uint16_t power, uint8_t damageMode, uint8_t directionMode) {
    f.attackLive_ = 1, f.attackPower_ = power, f.damageMode_ = damageMode, f.directionMode_ = directionMode;
  }
  static void SetGuardable(Fighter& f, uint8_t v) { f.guardable_ = v; }
  static void SetHittable(Fighter& f, uint8_t v) { f.hittable_ = v; }
  static void SetHitAll(Fighter& f, uint8_t v) { f.hitAll_ = v; }
  static void SetStepDx(Fighter& f, int32_t v) { f.stepDx_ = v; }
  // What the special moves read and write.
  static void ResetAttackDescription(Fighter& f) { f.ResetAttackDescription(); }
  static void SetReactionKind(Fighter& f, uint8_t v) { f.reactionKind_ = v; }
  static void SetRushTarget(Fighter& f, Fighter* t) { f.rushTarget_ = t; }
  static void SetWeaponHit(Fighter& f, int slot, uint8_t v) { f.weaponsHit_[slot] = v; }
  static int32_t GetLookExtra(const Fighter& f) { return f.lookExtra_; }
  static void SetLookExtra(Fighter& f, int32_t v) { f.lookExtra_ = v; }
  // The face and head shown, the delegate's while transformed.
  static uint16_t GetShownFace(const Fighter& f) { return f.face_; }
  static uint8_t GetShownHead(const Fighter& f) { return f.head_; }
};

namespace controltest {

// One step of a pad: the stick and the held inputs, by letters: "A", "B",
// "C", "D" (the A+B key), "E" (the A+C key) and "S" (Select).
struct PadStep {
  int32_t x = 0, y = 0;
  std::string held;
};

// Plays the same step every time unless a script is given; a finished
// script plays released pads.
class ScriptedPad : public InputSource {
 public:
  PadStep now;
  std::vector<PadStep> script;
  size_t next = 0;
  int reads = 0;

  void Read(Fighter&, ControlReading& r) override {
    ++reads;
    PadStep s = now;
    if (!script.empty()) s = next < script.size() ? script[next++] : PadStep{};
    r.stickX = s.x;
    r.stickY = s.y;
    const char* letters = "ABCDES";
    for (int i = 0; i < CONTROL_INPUT_COUNT; ++i) r.down[i] = s.held.find(letters[i]) != std::string::npos;
  }
};

class FakeBrain : public CpuControlSource {
 public:
  ControlReading reading;
  int32_t direction = 3;
  struct Goal {
    int32_t goal, frames;
    Fighter* target;
  };
  std::vector<Goal> goals;

  // Per slot: the brain's mode and target, and the calls it was given.
  uint8_t modes[8] = {};
  Fighter* targets[8] = {};
  struct Assignment {
    int slot;
    Fighter* caller;
    int32_t call;
  };
  std::vector<Assignment> assignments;

  void Read(Fighter&, ControlReading& r) override { r = reading; }
  void SetGoal(Fighter&, int32_t goal, int32_t frames, Fighter* target) override {
    goals.push_back({goal, frames, target});
  }
  int32_t PickOpenDirectionFar(Fighter&) override { return direction; }
  uint8_t GetMode(const Fighter& f) override { return modes[f.GetPlayerSlot() % 8]; }
  Fighter* GetTarget(const Fighter& f) override { return targets[f.GetPlayerSlot() % 8]; }
  void SetTarget(Fighter& f, Fighter& caller, int32_t call) override {
    const int slot = f.GetPlayerSlot() % 8;
    assignments.push_back({slot, &caller, call});
    targets[slot] = call == 3 ? nullptr : &caller;
    modes[slot] = call == 1 ? 6 : call == 2 ? 7 : 0;
  }
};

// A battle world with at most one item and one weapon, and a log
// of every item, weapon and throw link the control started.
class FakeWorld : public ControlWorld {
 public:
  ItemSlot* item = nullptr;
  Weapon* weapon = nullptr;
  uint8_t weaponKind = 0;
  uint8_t weaponState = 0;
  uint8_t slope = 0;
  std::vector<std::string> log;

  ItemSlot* FindNearestItemSlot(Fighter&, int32_t reach) override { return reach == 1 ? item : nullptr; }
  Weapon* FindPickupWeapon(Fighter&) override { return weapon; }
  uint8_t GetWeaponKind(const Weapon&) override { return weaponKind; }
  uint8_t GetWeaponState(const Weapon&) override { return weaponState; }
  uint8_t GetSlope(int32_t, int32_t) override { return slope; }

  void TakeWeapon(Fighter& f, Weapon&) override { Note("take-weapon", f); }
  void SetHoldState(Fighter& t, Fighter& h, int32_t state) override {
    Note("hold" + std::to_string(state), t);
    ControlWorld::SetHoldState(t, h, state);
  }

  // "what:slot"
  void Note(const std::string& what, Fighter& f) { log.push_back(what + ":" + std::to_string(f.GetPlayerSlot())); }
};

// The fighter's own item step ends in the battle's services: the item it
// used up is noted in the world's log. The joint gauge's marker is in its
// window when the test says so.
class NotingItemServices : public FighterServices {
 public:
  std::vector<std::string>* log = nullptr;
  bool gaugeInWindow = false;
  bool IsTimingInWindow(const Fighter&) override { return gaugeInWindow; }
  void ConsumeItem(ItemSlot&) override {
    if (log) log->push_back("item-used");
  }
};

// Eight fighters reset, all on team = slot, none active; the pad, brain and
// world installed for the test.
class ControlFixture : public ::testing::Test {
 public:
  ScriptedPad pad;
  FakeBrain brain;
  FakeWorld world;
  NotingItemServices services;

 protected:
  void SetUp() override { Reset(); }
  // Everything back as SetUp leaves it, for a test that runs a table of cases.
  void Reset() {
    g_BattleSetup = BattleSetup{};
    pad = ScriptedPad{};
    brain = FakeBrain{};
    world = FakeWorld{};
    g_BattleSetup.fighterCount = 8;
    for (int i = 0; i < 8; ++i) {
      Fighter& f = g_Fighters[i];
      f.ResetState();
      f.SetActive(0);
      f.SetCpu(0);
      f.SetPlayerSlot(static_cast<uint8_t>(i));
      f.SetTeam(static_cast<uint8_t>(i));
      f.SetKind(KIND_NORMAL);
      f.SetStyle(0);
      f.SetHp(100);
      for (int s = 0; s < FIGHTER_SKILL_SLOTS; ++s) f.SetSkill(s, SKILL_RANDOM_IN_BATTLE);
      for (int k = 0; k < CONTROL_INPUT_COUNT; ++k) ControlTestAccess::SetHold(f, k, 0);
      for (int k = 0; k < 8; ++k) ControlTestAccess::SetFighterHit(f, k, 0);
      ControlTestAccess::SetComboTimer(f, 0);
      ControlTestAccess::SetInvincibility(f, 0);
      f.SetInvulnerable(0);
      f.SetFrozenFrames(0);
      f.SetStickRepeat(0, 0);  // a stick held in another test is let go
      f.SetX(0), f.SetY(0), f.SetZ(0);
    }
    SetHumanInputSource(&pad);
    SetCpuControlSource(&brain);
    SetReplayTrackSource(nullptr);
    SetControlWorld(&world);
    services.log = &world.log;
    services.gaugeInWindow = false;
    SetFighterServices(&services);
    SeedRandom(1);
  }

  // An active, controlled fighter standing in the given action.
  Fighter& Put(int slot, int32_t action = ACT_STAND, int32_t x = 10000, int32_t y = 10000, int32_t facing = 1) {
    Fighter& f = g_Fighters[slot];
    f.SetActive(1);
    f.SetControlOn(1);
    f.SetX(x), f.SetY(y), f.SetZ(0);
    f.SetFacing(facing);
    f.SetAction(action);
    f.SetNextAction(action);
    f.SetFrameCounter(5);
    return f;
  }
  static void Skills(Fighter& f, std::initializer_list<int> ids) {
    int i = 0;
    for (int id : ids) f.SetSkill(i++, static_cast<uint8_t>(id));
  }
  // One control step on the given pad.
  int32_t Step(Fighter& f, const PadStep& s) {
    pad.now = s;
    f.UpdateControl(g_Game);
    return f.GetNextAction();
  }
};

// Fighter 1 at dx pixels in front of f, facing it, in the action given; of
// another team unless team is given.
inline Fighter& FighterInFront(Fighter& f, int32_t dx, int32_t action, int team = -1) {
  Fighter& o = g_Fighters[1];
  o.SetActive(1);
  o.SetX(f.GetX() + (f.GetFacing() == 1 ? dx : -dx) * 100);
  o.SetY(f.GetY());
  o.SetZ(f.GetZ());
  o.SetFacing(1 - f.GetFacing());
  o.SetAction(action);
  o.SetNextAction(action);
  if (team >= 0) o.SetTeam(static_cast<uint8_t>(team));
  return o;
}

}  // namespace controltest
