// The special-action step: one frame of an action from 84 to 206. Most moves
// are written in the move format (MoveFormat.h) and stepped by one runner;
// the step itself only looks the id up in the action table.
#pragma once

#include <cstdint>

#include "actions/MoveFormat.h"
#include "fighter/Fighter.h"

constexpr uint8_t JUMP_KIND_RUN = 3;  // a jump out of a run
constexpr uint8_t STOCK_MAX = 5;      // the stock punch's most

// A friend of the fighter: the runner and the hooks read and write the
// fighter's own fields directly, as its member functions do.
struct SpecialMoves {
  static void Tick(Game& g, Fighter& f);
  static void Run(Game& g, const Move& move, Fighter& f);
  static const Variant& Choose(const Move& move, const Fighter& f);
  // The fighter's move, as it performs it now, sets its own speed on every
  // frame to its end.
  static bool DrivesItselfOn(const Fighter& f);

  // ---- the shared steps ------------------------------------------------------------
  static void StartAttack(Fighter& f, const AttackRule& rule);
  static void SetPower(Fighter& f, const AttackRule& rule);
  static void Begin(Fighter& f, const Start& start);
  static bool Holds(const Fighter& f, If when);
  // Both of an event's conditions hold.
  static bool Happens(const Fighter& f, const FrameEvent& e) { return Holds(f, e.when) && Holds(f, e.also); }
  static void Apply(Game& g, Fighter& f, const Move& move, const FrameEvent& e);
  static void SetField(Fighter& f, Field field, int32_t v);
  static void AddTo(Fighter& f, Field field, int32_t v);
  static void ScaleBy(Fighter& f, Field field, int32_t tenths);
  static int32_t ValueOf(const Fighter& f, const FrameEvent& e);
  static void ShowPose(Fighter& f, std::span<const PoseWindow> windows);
  static void ShowPose(Fighter& f, std::span<const PoseWindow> windows, int32_t frame);
  static void SpawnEffect(Game& g, Fighter& f, const FrameEvent& e);
  static void ShowPose(Fighter& f, uint16_t pose, PoseSet set = OWN);
  static bool MayAirJump(Fighter& f);
  static void End(Fighter& f, const MoveEnd& end);
  static void GiveThrowDamage(Fighter& f, int blow);
  static void ApplyPairs(Fighter& f, const FrameEvent& e);  // the partner words
  static int32_t StatOf(Fighter& f, Stat stat);  // the value of a power's stat
  static void NoteFirst(Game& g, Fighter& f, const Move& move);
  static std::optional<int32_t> Reckon(Fighter& f, const AttackRule& rule);  // the rule's number; none keeps the power
  static void AimInDepth(Fighter& f);
  static Fighter* AimedAt(Fighter& f);

  // ---- the hooks of the throw pairs ---------------------------------------------------
  static void ThrownFlightFrame(Game& g, Fighter& f);   // the side of its thrower the thrown body leaves from
  // ---- the hooks of the skill moves -------------------------------------------------
  static void NitroFrame(Game& g, Fighter& f);         // the dash onto the target
  static void ShurikenLeapFrame(Game& g, Fighter& f);  // the leap out of the run kept to its slope

  // ---- the transformation, the burst and the special team's gauge moves ---------------
  static void Transform(Game& g, Fighter& f);            // takes on another fighter, or turns back
  static void CopyLook(Game& g, Fighter& f, Fighter& delegate);
  static void CopyStats(Fighter& f, Fighter& delegate);
  static void RestoreOwn(Fighter& f);

  // ---- the partner and joint moves and the special character's throw -----------------
  static void HomeOn(Fighter& f, const Fighter& t, int32_t capX, int32_t capY, bool climbs);
  static void TossedHomingFrame(Game& g, Fighter& f);    // 84: launched off a teammate's head
  static void JointMoveFrame(Game& g, Fighter& f);       // 85: both teammates, leader and follower
  static void JointStrikeStart(Fighter& f, const Fighter& mate);
  static void Kind1ThrowFrame(Game& g, Fighter& f);      // 86: the body carried round and flung
  static void Kind1Launch(Game& g, Fighter& f, Fighter& body);
  static void SetHitMark(Fighter& f, const Fighter* other, int32_t value);  // other's entry in f's hit list

  // ---- the end of the throw nobody knows --------------
  static void TickUnknownThrowVictim(Fighter& f);
};

// The step as the fighter engine calls it.
void TickSpecialAction(Game& g, Fighter& fighter);
// Puts the step in place; the program entry does it once at start-up.
void InstallSpecialActions();
