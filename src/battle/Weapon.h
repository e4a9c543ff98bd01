// One of the battle's eight weapons: it lies on the stage, is taken, carried
// and swung, thrown, knocked away by attacks, lifted by skill moves, bursts
// (the two fused kinds) and, when nobody can reach any weapon any more,
// blinks away and drops in somewhere else. The record is rewritten, never
// created or freed, during a battle.
//
// Positions are in 1/100 pixel (x across, y depth, z height with negative
// values upward); the offsets of the extra parts are whole pixels.
#pragma once

#include <cstdint>

#include "data/StageMap.h"
#include "data/WeaponKinds.h"
#include "fighter/ActionIds.h"
#include "platform/Surface.h"

class Fighter;
class Game;
struct HitInfo;

// What SpawnWeapon hands a weapon to bring it into play.
struct WeaponSpawnDesc {
  uint8_t kindPlusOne = 0;  // 0: no weapon (parked off the map)
  int32_t x = 0, y = 0, z = 0;
  int32_t onGround = 0;  // take z from the ground and lie there
  int16_t power = 0;
  int32_t rollPower = 0;  // draw the base power by kind instead
};

// Where a holder's current frame puts its weapon: the position, the facing
// and the frame (-1: the frame shows no weapon pose and keeps the weapon's).
struct WeaponHandPlace {
  int32_t x = 0, y = 0, z = 0;
  int32_t facing = 0;
  int32_t frame = -1;
};

// A further copy of the weapon, drawn and hit like the main one.
struct WeaponPart {
  int16_t frame = -2;  // WEAPON_PART_MAIN or WEAPON_PART_NONE, or a frame
  int32_t x = 0, y = 0, z = 0;
};

constexpr int16_t WEAPON_PART_MAIN = -1;  // the copy shows the main frame
constexpr int16_t WEAPON_PART_NONE = -2;

constexpr int32_t WEAPON_PARKED_X = -32000;
constexpr int32_t WEAPON_PARKED_Y = -24000;
// After any rebound, landing or depth block: an id that is no throw.
constexpr int32_t WEAPON_NO_TECHNIQUE = ACT_BY_RULES;
constexpr int32_t WEAPON_NOT_SUNK = -1000;
constexpr int32_t WEAPON_POOL_SIZE = 8;

// The battle's opponent and floor queries as the weapons use them. The battle
// fills them in at start-up; until it does no target is ever found and a
// returning weapon drops at the middle of the map.
struct WeaponQueries {
  // A random fighter in play other than `f` (and `except`); with strictTeams
  // 1 an opponent only, with 0 a teammate too while the rules let teammates
  // be hit. A weapon never picks a teammate, so the weapons pass 1.
  Fighter* (*pickRandomTarget)(Fighter* f, Fighter* except, int32_t strictTeams) = nullptr;
  // The nearest opponent in front of `f` within the aim.
  Fighter* (*findNearestOpponentAhead)(Fighter* f, int32_t aim) = nullptr;
  // A free floor spot, in 1/100 pixel.
  void (*findRandomFloorSpot)(int32_t* x, int32_t* y) = nullptr;
};
void SetWeaponQueries(const WeaponQueries& queries);
const WeaponQueries& GetWeaponQueries();

class Weapon {
 public:
  Weapon() = default;
  Weapon(const Weapon&) = delete;
  Weapon& operator=(const Weapon&) = delete;

  // ---- life cycle (Weapon.cpp) -------------------------------------------------
  void Reset();
  void Spawn(Game& g, const WeaponSpawnDesc* d);
  void Hold(Fighter* f);
  // The holder's hand, as its current frame places it.
  WeaponHandPlace HandOf(const Fighter& holder) const;
  // Puts the weapon into its holder's hand and finds how deep it sits in
  // water there.
  void FollowOwner(Game& g);
  void Drop();
  // A WeaponCommand from `f`.
  void Command(uint8_t command, Fighter* f, int32_t power);
  // struck 1: an attack hit the weapon; struck 0: the flying weapon hit a
  // fighter; (0, null, 1) once after the fighters when it hit any.
  void OnHit(int32_t struck, const HitInfo* hit, int32_t bounce);
  void Bounce();
  int32_t IsDangerous() const;
  int32_t HasKindProperty(int32_t test) const;
  void RollPower();
  // The attack box of the main frame (0) or of extra part 1 or 2, and the
  // body box of the main frame, for the weapon's facing; empty when the frame
  // is not loaded.
  Rect GetAttackRect(int32_t i) const;
  Rect GetBodyRect() const;
  // Drawing changes nothing: where a weapon is, and how it sits in the hand,
  // are the battle's to decide, the same however many steps a frame runs or
  // whether it is drawn at all.
  void Draw(Game& g) const;
  // A held weapon in the hand of `holder` as it is drawn (shaking in a hit
  // stop with it).
  void DrawInHand(Game& g, const Fighter& holder) const;

  // ---- motion and terrain (WeaponMotion.cpp) -----------------------------------
  void StepPhysics(Game& game);
  void NormalizeMotion();
  void ClearPartRecords();
  void CheckGround(Game& g);

  // ---- the state machine (WeaponStates.cpp) ------------------------------------
  void Update(Game& g);
  void Step(Game& g);
  void Vanish(Game& g);

  // ---- the throw (WeaponThrow.cpp) ---------------------------------------------
  void Throw(Game& g, int32_t power, int32_t running, int32_t airborne, Fighter* target);

  // ---- accessors ----------------------------------------------------------------
  int32_t IsActive() const { return active_; }
  int32_t GetState() const { return state_; }
  int32_t GetSubState() const { return subState_; }
  uint8_t GetKind() const { return kind_; }
  void SetKind(uint8_t k) { kind_ = k; }
  Fighter* GetOwner() const { return owner_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetZ() const { return z_; }
  int32_t GetOffsetX() const { return offsetX_; }
  int32_t GetOffsetY() const { return offsetY_; }
  int32_t GetOffsetZ() const { return offsetZ_; }
  int32_t GetVx() const { return vx_; }
  int32_t GetVy() const { return vy_; }
  int32_t GetVz() const { return vz_; }
  int32_t GetFacing() const { return facing_; }
  int32_t IsLoose() const { return loose_; }
  uint8_t IsGuardable() const { return guardable_; }
  uint8_t GetHitSound() const { return hitSound_; }
  uint8_t GetHitFlag(int32_t i) const { return i >= 0 && i < 8 ? hitFlags_[i] : 0; }
  uint16_t GetBasePower() const { return basePower_; }
  uint16_t GetDamage() const { return damage_; }
  uint8_t GetHitKind() const { return hitKind_; }
  uint8_t GetDepthReach() const { return depthReach_; }
  const WeaponPart* GetPartRecord(int32_t i) const { return i >= 1 && i <= 2 ? &parts_[i - 1] : nullptr; }
  // Pixel offsets of the main part (i 0) from the position, or of extra part
  // i (1, 2) from the main part; zero for any other i.
  void GetPartOffset(int32_t i, int32_t& x, int32_t& y, int32_t& z) const {
    x = y = z = 0;
    if (i == 0) {
      x = offsetX_, y = offsetY_, z = offsetZ_;
    } else if (const WeaponPart* p = GetPartRecord(i)) {
      x = p->x, y = p->y, z = p->z;
    }
  }

  // ---- the record ------------------------------------------------------------------
  int32_t active_ = 0;
  int32_t technique_ = 3;
  int32_t state_ = 0;
  int32_t nextState_ = 0;
  uint16_t frame_ = 0;
  int8_t frameOffset_ = 0;
  WeaponPart parts_[2];
  Fighter* owner_ = nullptr;
  Fighter* target_ = nullptr;
  int32_t submersion_ = 0;
  uint8_t piercing_ = 0;
  uint8_t guardable_ = 1;
  uint8_t hitSound_ = 255;
  uint8_t glow_ = 0;
  uint8_t kind_ = 0;
  int32_t subState_ = 0;
  int32_t spin_ = 0;
  int32_t fuse_ = 0;
  int32_t auxA_ = 0, auxB_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
  int32_t offsetX_ = 0, offsetY_ = 0, offsetZ_ = 0;
  int32_t vx_ = 0, vy_ = 0, vz_ = 0;
  int32_t divX_ = 1, divY_ = 1, divZ_ = 1;
  int32_t ax_ = 0, ay_ = 0, az_ = 0;
  int32_t stateFrames_ = 0;
  int32_t flightCounter_ = 0;
  int32_t facing_ = 0;
  int32_t dangerous_ = 0;
  int32_t loose_ = 0;
  int32_t hidden_ = 0;
  uint8_t bounces_ = 0;
  uint8_t hitFlags_[8] = {};
  uint16_t basePower_ = 0;
  uint16_t damage_ = 0;
  uint8_t hitKind_ = 0;
  uint8_t depthReach_ = 5;

 private:
  bool IsFused() const { return kind_ == WEAPON_KIND_BOMB || kind_ == WEAPON_KIND_BIG_BOMB; }
  void ClearHitFlags();
  void TakeHandPlace(const WeaponHandPlace& place);
  void DrawAt(Game& g, const WeaponHandPlace& place) const;
  void StepLying(Game& g);
  void StepHeld();
  void StepFlying(Game& g);
  void StepFlightPath(int32_t slope);
  // The skill throws' own paths (WeaponStates.cpp).
  void FlyBoomerang();
  void FlyJerk();
  void FlyLightning();
  void FlyScrewOrSnake();
  void FlyRing();
  void FlyHaphazard();
  void StepKindAnimation(int32_t slope);
  // The kinds' own frames, rolls and slides (WeaponStates.cpp).
  void SlideToRest(int32_t percent);
  void AnimateRoller(int32_t frames, int32_t slope);
  void AnimateSpinner(int32_t frames, int32_t slope);
  void AnimateBall(int32_t frames, int32_t slope);
  void ShowBallTechnique(int32_t frames);
  void StepHoming();
  void StepLifted();
  void StepVanishing(Game& g);
  void StepKnocked(Game& g);
  void StepExploding();
  // The parts of the physics step (WeaponMotion.cpp).
  struct WallSweep {
    bool wall = false;
    bool parked = false;  // swept off the map
    int32_t wallX = 0;
  };
  bool KnockedFlightEnds(Game& game);
  bool MoveAcross(Game& game, int32_t nx);
  WallSweep SweepCells(Game& game, int32_t nx);
  void MoveInDepth(Game& game, int32_t ny);
  bool ParkWhenOffMap(Game& game);
  bool LandsToRest(Game& game, int32_t floor);
  void ReboundOffFloor();
  void FollowFloor(int32_t floor, int32_t slope);
  void Ricochet(Game& g);
  // The parts of the throw (WeaponThrow.cpp).
  struct StraightShot;
  static const StraightShot* FindStraightShot(int32_t technique);
  uint16_t ThrowDamage(Fighter& o, int32_t a, int32_t running, int32_t airborne) const;
  void ReadyForFlight(Game& g, const Fighter& o);
  void LaunchByTechnique(Game& g, int32_t a, int32_t airborne, Fighter* target);
  void LaunchStraight(const StraightShot& shot, int32_t a, Fighter* target);
  void LaunchWarpDrop(int32_t a, int32_t airborne, Fighter* target);
  void LaunchShrikeDrop(int32_t a, int32_t airborne, Fighter* target);
  void LaunchBoomerang(int32_t a, Fighter* target);
  void LaunchJerk(int32_t a, int32_t airborne, Fighter* target);
  void LaunchAccelerating(Game& g, Fighter* target);
  void LaunchDreamy(int32_t a, int32_t airborne, Fighter* target);
  void PlainLaunch(int32_t a, int32_t airborne, Fighter* target);
  void AimAt(const Fighter& t, bool withHeight);
  // The weapon frame `n` when the loaded frames hold it, else null.
  static const class WeaponFrame* FrameAt(int32_t n);
};

// The battle's pool: every weapon emptied, and a spawn into the first weapon
// in use (below the setup's weapon count) that is not active, which it
// returns; null when every weapon in use is taken.
void ResetWeapons();
Weapon* SpawnWeapon(Game& g, const WeaponSpawnDesc* d);
// The floor level in world units under a pixel (negative upward): -(ground
// height) x 100; a wall is WEAPON_WALL_FLOOR, a pit +102000.
int32_t WeaponFloorAt(Game& g, int32_t px, int32_t py);
constexpr int32_t WEAPON_WALL_FLOOR = -GROUND_WALL * 100;
// A float result as the integer the weapon arithmetic takes: truncated, NaN
// as 0, beyond the 32-bit range at its ends.
int32_t TruncToInt(double v);
