// The computer player: the brain that steers one fighter. Each battle step
// in which the fighter's control reads it, Think settles the mode, target
// and goal, plans a path on the navigation grid and leaves a stick direction
// and button counters; the control turns them into actions like a pad's.
//
// Chances: "x % chance" is Random() % 100 < x and "a in b" is
// Random() % b < a. Each is drawn only when its rule is reached, and the
// rules are reached in the order they are listed below, so that a replay
// draws the same numbers as the battle it recorded.
#pragma once

#include <cstdint>

#include "fighter/ControlSources.h"
#include "fighter/NavGrid.h"

class Fighter;
class ItemSlot;
class Weapon;

enum CpuMode : int32_t {
  CPU_MODE_ATTACK = 0,
  CPU_MODE_EVADE = 2,
  CPU_MODE_FETCH_WEAPON = 3,
  CPU_MODE_FETCH_ITEM = 4,
  CPU_MODE_ASSIST = 6,   // answers call 1 of a teammate: jump onto it
  CPU_MODE_TEAM_UP = 7,  // answers call 2, or made call 2
  CPU_MODE_CARRY = 8,    // made call 1: wait for the teammate to get on
};

enum CpuJumpKind : uint8_t { CPU_JUMP_NONE = 0, CPU_JUMP_SHORT = 1, CPU_JUMP_LONG = 2 };

class CpuBrain {
 public:
  CpuBrain() = default;
  CpuBrain(const CpuBrain&) = delete;
  CpuBrain& operator=(const CpuBrain&) = delete;

  // Clears the decisions and derives the preferences from the owner's
  // skills and stats.
  void Reset();
  void Think();
  Fighter* PickTarget();
  bool IsInDanger();
  void ConsiderAttacker(Fighter& attacker);
  void SetTarget(Fighter& caller, int32_t call);
  void SetGoal(int32_t mode, int32_t timer, Fighter* target);
  Weapon* FindNearestWeapon();
  int32_t CountFreeWeapons();

  // ---- navigation grid ----------------------------------------------------------------
  void InitNavGrid(int32_t width, int32_t height);
  void RebuildWalkBits();
  void RebuildJumpLinks();
  void RebuildWalkBitsAround(int32_t column, int32_t row);
  // Right and bottom exclusive; clipped to the grid.
  void BuildWalkBits(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void BuildJumpLinks(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // Asks the grid for the distances from the fighter's cell; they are filled when read.
  void FloodFill();
  void FollowPath();
  void UpdateGoalPosition();
  bool HasLineOfSight(int32_t dx, int32_t dy);
  bool IsWalkableAt(int32_t dx, int32_t dy);
  // As IsWalkableAt, but false past the map's end, where no fighter stands.
  bool CanStandAt(int32_t dx, int32_t dy);
  int32_t PickOpenDirectionNear();
  int32_t PickOpenDirectionFar();
  void BuildDangerMap();
  void PickSafeSpot();
  JumpFigures GetJumpFigures();

  // ---- steering ------------------------------------------------------------------------
  void Steer();  // the second half of Think
  void DecideActions();

  // The reading the control takes this step.
  void FillReading(ControlReading& reading) const;

  // ---- the record ------------------------------------------------------------------------
  int32_t mode_ = CPU_MODE_ATTACK;
  int32_t navigating_ = 1;
  int32_t specialRequest_ = 0;
  int32_t lastX_ = 0, lastY_ = 0;  // whole pixels one frame ago
  int16_t stickXRun_ = 0, stickYRun_ = 0;
  int32_t goalX_ = 0, goalY_ = 0, goalZ_ = 0;
  int32_t wayColumn_ = 0, wayRow_ = 0;
  int32_t floodColumn_ = 0, floodRow_ = 0;
  NavGrid grid_;
  Weapon* targetWeapon_ = nullptr;
  ItemSlot* targetItem_ = nullptr;
  int32_t pressFrame_ = 0;
  uint8_t runRequest_ = 0;
  uint8_t tapRequest_ = 0;  // 1 second tap up, 2 second tap down
  uint8_t weaponChance_ = 0;
  uint8_t stickWeaponSkill_ = 0;
  uint8_t throwSkills_ = 0;  // bit 0 running throws, bit 1 jump throws
  uint8_t chargePunch_ = 0;
  uint8_t upUpSkill_ = 0;
  uint8_t landingPunch_ = 0;
  uint8_t landingKick_ = 0;
  uint8_t teleportSkill_ = 0;
  uint8_t punchShare_ = 0, kickShare_ = 0;
  uint8_t swingShare_ = 0, throwShare_ = 0;
  uint8_t itemChance_ = 0;
  uint8_t danger_[16] = {};
  int32_t zoneWidth_ = 0, zoneHeight_ = 0;
  Fighter* owner_ = nullptr;
  Fighter* target_ = nullptr;
  int32_t timer_ = 0;  // -1 never
  int32_t guardCount_ = 0;
  int8_t stickX_ = 0, stickY_ = 0;
  uint8_t punch_ = 0, kick_ = 0, guard_ = 0, call_ = 0;
  uint8_t jumpKind_ = CPU_JUMP_NONE;
  uint8_t jumpFrames_ = 0;

 private:
  // What the last walk back from the goal found, and from what.
  struct WayPointWalk {
    uint64_t fill = 0;  // the grid's FillSerial
    int32_t goalColumn = 0, goalRow = 0;
    bool found = false;  // it set the way-point
    int32_t column = 0, row = 0;
  };

  // What Steer reads once of the fighter and its goal, for all its steps.
  struct Course {
    int32_t action = 0;
    bool standing = false;
    bool combining = false;  // assisting, teaming up or carrying
    int32_t x = 0, y = 0;
    int32_t dx = 0, dy = 0;  // to the goal
    int32_t scroll = 0;
    // The steering offsets: to the way-point along a path, else to the goal
    // in whole pixels.
    int32_t tx = 0, ty = 0, dz = 0;
    int32_t airTime = 0;
    int32_t brake = 0, brakeDepth = 0;  // a run's skid across and in depth
    int32_t vx = 0, vy = 0;
  };

  bool ThinkPartOne();
  // The steps of ThinkPartOne. The struggle, the jump off, the combination
  // and the reach for an item return true when they end the frame's thinking.
  bool StruggleWhileDown(int32_t a);
  bool JumpOffForeignCarrier(const Fighter& f, bool combine);
  void EndLostCombination(const Fighter& f);
  bool ActInCombination(const Fighter& f, int32_t a);
  bool ReachForItems(Fighter& f, int32_t a);
  void ReviewGoals(const Fighter& f);
  void EndLostFetches();
  bool NeedsNewGoal(const Fighter& f) const;
  bool ChooseNewGoal(const Fighter& f, bool combine);  // false when no target is left
  void CallTeammate(const Fighter& f);
  void GuardAgainstDanger(const Fighter& f, int32_t a);
  void PlanEvasion(const Fighter& f);

  void RequestJump(uint8_t kind);

  // The steps of Steer, in the order it takes them.
  Course ReadCourse(const Fighter& f) const;
  bool TeleportTowardGoal(const Fighter& f, const Course& c);
  void MeasureWay(Fighter& f, Course& c);
  void StrikeHeldOpponent(const Fighter& f, int32_t action);
  void MoveTowardGoal(const Fighter& f, const Course& c);
  void SteerToTeammate(const Fighter& f, const Course& c);
  void SteerOnFoot(const Fighter& f, const Course& c);
  void CloseInWithoutPath(const Fighter& f, const Course& c);
  void JumpGapOnPath(const Course& c);
  // The way-point is the landing of a jump link from the fighter's cell.
  bool WayPointAcrossGap(const Course& c);
  void WalkOrRunToGoal(const Fighter& f, const Course& c);
  bool RequestRunToGoal(const Course& c);
  void AimStickX(const Course& c);
  void AimStickY(const Course& c);
  void HopAtTarget(const Fighter& f, const Course& c);
  void SteerInAir(const Fighter& f, const Course& c);
  void HoldJumpButtons(bool standing);
  void JumpOntoLedge(const Fighter& f, const Course& c);
  void CancelJumpOntoNothing(const Fighter& f, const Course& c);
  void KeepOutOfChargedAura(const Fighter& f, const Course& c);
  void TapToRun(const Fighter& f, const Course& c);
  void GiveUpBlockedRun(const Fighter& f, const Course& c);
  void WalkRoundBlock(const Course& c);
  void TapUpOrDown(const Fighter& f);
  void CorrectRun(const Course& c);
  void GiveUpStuckFetch(const Course& c);
  void SteadyStick();

  // The steps of DecideActions.
  bool UseHeldWeapon(const Fighter& f, bool standing);
  void UseSkillsOnFoot(const Fighter& f, int32_t a);
  void UseSkillsInAir(const Fighter& f, int32_t a);
  void SlideDownhillAtTarget(const Fighter& f, int32_t adx, int32_t ady, bool armed, bool standing);
  void StrikeTargetInReach(const Fighter& f, int32_t adx, int32_t ady, int32_t adz, bool armed, int32_t a);
  void UseTeamSpecial(const Fighter& f, int32_t adx, int32_t ady, bool standing);
  // The columns the distance fill walks and lands in, the start aside.
  NavFillStart FloodWindow() const;
  void NoteHeldView();
  int32_t WayPastView() const;
  // The edge of the view (-1 left, 1 right, 0 none) the fighter was found
  // pushing against with the view not following, and the view's place then;
  // the fill keeps off the cells past it until the view moves.
  int8_t heldViewEdge_ = 0;
  int32_t heldViewScroll_ = 0;
  WayPointWalk lastWalk_;
};

// The brains of the eight fighter slots, one per g_Fighters entry, as the
// control's computer source.
class CpuBrains final : public CpuControlSource {
 public:
  CpuBrains();
  CpuBrain& Of(const Fighter& fighter);
  CpuBrain& At(int32_t slot) { return brains_[slot & 7]; }

  // At a battle's start: every computer fighter's brain is reset and its
  // grid built over the stage map.
  void StartBattle();
  // Cells of the map changed: each brain rebuilds that rectangle (right and
  // bottom exclusive), widened by one cell on every side.
  void UpdateMapRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // One fighter's brain rebuilds a rectangle its caller has already widened.
  void RebuildRect(const Fighter& fighter, int32_t left, int32_t top, int32_t right, int32_t bottom);

  void Read(Fighter& fighter, ControlReading& reading) override;
  void SetGoal(Fighter& fighter, int32_t goal, int32_t frames, Fighter* target) override;
  int32_t PickOpenDirectionFar(Fighter& fighter) override;
  uint8_t GetMode(const Fighter& fighter) override;
  Fighter* GetTarget(const Fighter& fighter) override;
  void SetTarget(Fighter& fighter, Fighter& caller, int32_t call) override;
  void ConsiderAttacker(Fighter& fighter, Fighter& attacker) override;
  void ResetBrain(Fighter& fighter) override;

 private:
  CpuBrain brains_[8];
};

// The program-wide brains (defined in Globals.cpp).
extern CpuBrains g_CpuBrains;
