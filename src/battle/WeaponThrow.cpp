// The launch of a held weapon: the plain throw and the skill throws. The
// weapon reads which throw it is from its thrower's current action and keeps
// it as its technique; the state machine steers the flight from there.
// Stats reach 16 bits, so the products are taken in 64 bits before the caps.
#include <cmath>
#include <cstdlib>

#include "battle/Weapon.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr double AIM_SPREAD = 0.2053981633;

int32_t ByFacing(int32_t v, int32_t facing) { return facing == 1 ? v : -v; }

// The common launch speed: 2a + base, at least `floor`, plus the thrower's
// own speed, at most `cap`.
int32_t LaunchSpeed(int64_t a, int32_t base, int32_t floor, int32_t added, int32_t cap) {
  int64_t v = 2 * a + base;
  if (v < floor) v = floor;
  v += added;
  if (v > cap) v = cap;
  return static_cast<int32_t>(v);
}

// The skill throws' own base power before the thrower's strength scales it.
int64_t SkillBasePower(int64_t b, int32_t technique) {
  switch (technique) {
    case ACT_COMPRESSED_SHOT: b += 25; break;
    case ACT_NUTS_SHOT: b += 15; break;
    case ACT_LIGHTNING_SHOT: b += 10; break;
    case ACT_SCREW_SHOT: b += 20; break;
    case ACT_SNAKE_SHOT: b += 10; break;
    case ACT_DREAMY_SHOT: b /= 2; break;
    case ACT_WARP_DROP_SHOT: b /= 2; break;
    case ACT_SHRIKE_DROP_SHOT: b = b * 3 / 4; break;
    case ACT_HAPHAZARD_SHOT: b = b * (50 + 10 * (Random() % 16)) / 100; break;
    default: break;
  }
  return b;
}

Fighter* PickRandomTarget(Fighter& o) {
  const WeaponQueries& q = GetWeaponQueries();
  return q.pickRandomTarget ? q.pickRandomTarget(&o, nullptr, 1) : nullptr;
}

// How much of the thrower's own run a straight shot takes along.
enum class OwnSpeed { WHOLE, HALF, NONE };

}  // namespace

// The skill shots that leave in a straight line at the common launch speed:
// how they hit, how fast they go, and whether they arc towards the target's
// height (from the air) or keep to the floor plane.
struct Weapon::StraightShot {
  int32_t technique;
  uint8_t piercing;
  uint8_t hitKind;
  uint8_t hitSound;  // 255: the weapon's own
  int32_t base, floor;
  OwnSpeed ownSpeed;
  int32_t cap;
  int32_t halvesOfSpeed;  // the launch speed times this / 2
  bool arcs;
  bool keepsLaunchSpeed;  // the thrower's stick steers it about its launch speed
};

const Weapon::StraightShot* Weapon::FindStraightShot(int32_t technique) {
  static constexpr StraightShot STRAIGHT_SHOTS[] = {
      {ACT_NUTS_SHOT, 0, 3, SND_HIT02, 320, 440, OwnSpeed::WHOLE, 1000, 3, true, false},
      {ACT_UPPER_SHOT, 1, 5, SND_HIT02, 200, 440, OwnSpeed::WHOLE, 500, 2, false, false},
      {ACT_LIGHTNING_SHOT, 0, 3, SND_HIT02, 320, 440, OwnSpeed::WHOLE, 800, 2, true, false},
      {ACT_SCREW_SHOT, 0, 3, SND_HIT02, 150, 200, OwnSpeed::HALF, 500, 2, false, false},
      {ACT_SNAKE_SHOT, 0, 3, SND_HIT02, 150, 200, OwnSpeed::HALF, 500, 2, false, false},
      {ACT_RING_SHOT, 1, 2, 255, 150, 200, OwnSpeed::HALF, 500, 2, false, false},
      {ACT_SQUISHY_SHOT, 0, 3, SND_HIT02, 320, 440, OwnSpeed::NONE, 1000, 2, true, true},
  };
  for (const StraightShot& shot : STRAIGHT_SHOTS)
    if (shot.technique == technique) return &shot;
  return nullptr;
}

void Weapon::PlainLaunch(int32_t a, int32_t airborne, Fighter* target) {
  switch (kind_) {
    case WEAPON_KIND_SWORD:
      vx_ = ByFacing(150, facing_);
      x_ = owner_->GetX() + vx_;
      vy_ = 0;
      vz_ = -860;
      ax_ = ay_ = 0;
      az_ = FALL_GRAVITY;
      return;
    case WEAPON_KIND_CRATE:
      vx_ = ByFacing(250, facing_);
      vy_ = 0;
      vz_ = -300;
      ax_ = ay_ = 0;
      az_ = FALL_GRAVITY;
      return;
    case WEAPON_KIND_BARREL:
    case WEAPON_KIND_ROCK:
    case WEAPON_KIND_DRUM:
    case WEAPON_KIND_BIG_BOMB:
      vx_ = ByFacing(300, facing_);
      vy_ = 0;
      vz_ = -180;
      ax_ = ay_ = 0;
      az_ = FALL_GRAVITY;
      return;
    default:
      break;
  }
  vx_ = ByFacing(LaunchSpeed(a, 320, 440, std::abs(owner_->GetVx()), 1000), facing_);
  if (technique_ == ACT_WOBBLE_SHOT) vx_ /= 4;
  if (technique_ == ACT_SPLIT_SHOT) vx_ /= 2;
  vy_ = 0;
  vz_ = airborne ? std::abs(vx_) / 2 : 0;
  az_ = ax_ = ay_ = 0;
  if (target) AimAt(*target, true);
}

// Launched from the thrower's hand: the technique and damage it carries, a
// clean record for the flight, then the path its technique gives it.
void Weapon::Throw(Game& g, int32_t power, int32_t running, int32_t airborne, Fighter* target) {
  if (!owner_) return;
  Fighter& o = *owner_;
  nextState_ = state_ = WEAPON_FLYING;
  technique_ = o.GetAction();
  int32_t a = power;
  if (o.HasSkill(SKILL_WEAPON_THROW_BOOST) && Random() % 2 == 1) a += 50;
  damage_ = ThrowDamage(o, a, running, airborne);
  ReadyForFlight(g, o);
  LaunchByTechnique(g, a, airborne, target);
}

// A run-up and a jump add to the throw's strength, the base power by kind
// and technique to what it deals.
uint16_t Weapon::ThrowDamage(Fighter& o, int32_t a, int32_t running, int32_t airborne) const {
  int64_t p = a;
  if (running) p += static_cast<int64_t>(a) * o.GetSpeed(1) / 250;
  if (airborne) p += static_cast<int64_t>(a) * o.GetJumpPower(1) / 250;
  int64_t b = basePower_;
  if (o.HasSkill(SKILL_DODGEBALL_TECH) && kind_ == WEAPON_KIND_BALL) b += 50;
  b = SkillBasePower(b, technique_);
  int64_t damage = b * p / 100 + 50;
  return static_cast<uint16_t>(damage > 65535 ? 65535 : damage < 0 ? 0 : damage);
}

// Out of the hand, dangerous to all but its thrower, the fused kinds lit.
void Weapon::ReadyForFlight(Game& g, const Fighter& o) {
  depthReach_ = 5;
  hitKind_ = 0;
  guardable_ = 1;
  stateFrames_ = 0;
  flightCounter_ = 0;
  auxA_ = 0;
  bounces_ = 0;
  z_ -= 400;
  loose_ = 1;
  dangerous_ = 1;
  divX_ = divY_ = divZ_ = 1;
  subState_ = 0;
  if (!IsFused()) spin_ = 0;
  CheckGround(g);
  ClearHitFlags();
  if (o.GetPlayerSlot() < 8) hitFlags_[o.GetPlayerSlot()] = 1;
  piercing_ = 0;
  glow_ = 0;
  hitSound_ = 255;
  if (IsFused() && fuse_ < 0) fuse_ = spin_ = 300 + Random() % 300;
}

void Weapon::LaunchByTechnique(Game& g, int32_t a, int32_t airborne, Fighter* target) {
  if (const StraightShot* shot = FindStraightShot(technique_)) {
    LaunchStraight(*shot, a, target);
    return;
  }
  switch (technique_) {
    case ACT_WARP_DROP_SHOT: LaunchWarpDrop(a, airborne, target); break;
    case ACT_SHRIKE_DROP_SHOT: LaunchShrikeDrop(a, airborne, target); break;
    case ACT_PIERCING_SHOT:
      piercing_ = 1;
      glow_ = 1;
      guardable_ = 0;
      hitKind_ = 3;
      PlainLaunch(a, airborne, target);
      break;
    case ACT_BOOMERANG_SHOT: LaunchBoomerang(a, target); break;
    case ACT_JERK_SHOT: LaunchJerk(a, airborne, target); break;
    case ACT_COMPRESSED_SHOT:
    case ACT_WOBBLE_SHOT:
    case ACT_SPLIT_SHOT:
      glow_ = 1;
      hitKind_ = technique_ == ACT_COMPRESSED_SHOT ? 11 : 3;
      hitSound_ = SND_HIT02;
      PlainLaunch(a, airborne, target);
      break;
    case ACT_ACCELERATING_SHOT: LaunchAccelerating(g, target); break;
    case ACT_DREAMY_SHOT: LaunchDreamy(a, airborne, target); break;
    case ACT_HAPHAZARD_SHOT:
      glow_ = 1;
      piercing_ = Random() % 3 == 0 ? 1 : 0;
      hitKind_ = static_cast<uint8_t>(Random() % 14);
      vx_ = ByFacing(10, facing_);
      break;
    default:
      PlainLaunch(a, airborne, target);
      break;
  }
}

void Weapon::LaunchStraight(const StraightShot& shot, int32_t a, Fighter* target) {
  const Fighter& o = *owner_;
  glow_ = 1;
  piercing_ = shot.piercing;
  hitKind_ = shot.hitKind;
  hitSound_ = shot.hitSound;
  const int32_t added = shot.ownSpeed == OwnSpeed::WHOLE  ? std::abs(o.GetVx())
                        : shot.ownSpeed == OwnSpeed::HALF ? std::abs(o.GetVx() / 2)
                                                          : 0;
  vx_ = ByFacing(LaunchSpeed(a, shot.base, shot.floor, added, shot.cap), facing_);
  vy_ = 0;
  vx_ = vx_ * shot.halvesOfSpeed / 2;
  vz_ = shot.arcs && o.IsAirborne() ? std::abs(vx_) / 2 : 0;
  ax_ = ay_ = az_ = 0;
  if (target) AimAt(*target, shot.arcs);
  if (shot.keepsLaunchSpeed) {
    auxA_ = vx_;
    auxB_ = vy_;
  }
}

// Falls from high above a random opponent.
void Weapon::LaunchWarpDrop(int32_t a, int32_t airborne, Fighter* target) {
  Fighter* t = PickRandomTarget(*owner_);
  if (!t) {
    PlainLaunch(a, airborne, target);
    return;
  }
  x_ = t->GetX();
  y_ = t->GetY();
  z_ = t->GetZ() - 800;
  az_ = FALL_GRAVITY;
}

// Climbs, hunts a random opponent from above for a while, then dives.
void Weapon::LaunchShrikeDrop(int32_t a, int32_t airborne, Fighter* target) {
  Fighter* t = PickRandomTarget(*owner_);
  if (!t) {
    PlainLaunch(a, airborne, target);
    return;
  }
  nextState_ = state_ = WEAPON_HOMING;
  target_ = t;
  subState_ = 120 + Random() % 60;
  vz_ = -1500;
}

// Speeds in thousandths, so that the flight path can turn it back smoothly.
void Weapon::LaunchBoomerang(int32_t a, Fighter* target) {
  hitKind_ = 11;
  glow_ = 1;
  vx_ = ByFacing(LaunchSpeed(a, 320, 440, std::abs(owner_->GetVx()), 1000), facing_);
  vy_ = 0;
  vx_ *= 1000;
  divX_ = divY_ = divZ_ = 1000;
  if (target) AimAt(*target, false);
  ax_ = ay_ = 0;
  vz_ = -std::abs(vx_ * 3 / 4);
  az_ = -vz_ / 30;
}

// Leaves slowly at an angle off the line to its target, always forward and
// up, before the flight path stops it and darts it at the target.
void Weapon::LaunchJerk(int32_t a, int32_t airborne, Fighter* target) {
  Fighter& o = *owner_;
  const WeaponQueries& q = GetWeaponQueries();
  Fighter* t = target ? target : (q.findNearestOpponentAhead ? q.findNearestOpponentAhead(&o, 0) : nullptr);
  if (!t) {
    PlainLaunch(a, airborne, target);
    return;
  }
  hitSound_ = SND_HIT02;
  hitKind_ = 3;
  glow_ = 1;
  target_ = t;
  int32_t dx = t->GetX() - x_;
  const int32_t dy = t->GetY() - y_;
  if (dx == 0) dx = o.GetFacing() == 1 ? std::abs(dy) : -std::abs(dy);
  const double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) +
                       (Random() % 2 == 1 ? AIM_SPREAD : -AIM_SPREAD);
  vx_ = TruncToInt(std::cos(angle) * 160);
  vy_ = TruncToInt(std::sin(angle) * 160);
  if (std::abs(vx_) < std::abs(vy_)) {
    const int32_t sx = Sign(vx_), sy = Sign(vy_);
    const int32_t mx = std::abs(vx_), my = std::abs(vy_);
    vx_ = sx * my;
    vy_ = sy * mx;
  }
  if (Sign(vx_) != (o.GetFacing() == 1 ? 1 : -1)) vx_ = -vx_;
  const int64_t dz = (static_cast<int64_t>((t->GetZ() - 1500) / 100) - z_ / 100) * 100;
  vz_ = TruncToInt(std::sin(std::atan2(static_cast<double>(dz), static_cast<double>(dx))) * 160);
  if (vz_ > 0) vz_ = 0;
  vy_ = 0;
}

// Starts at rest, rises to a fixed height over the floor and gathers speed
// (in thousandths) and damage as it goes.
void Weapon::LaunchAccelerating(Game& g, Fighter* target) {
  glow_ = 1;
  hitKind_ = 3;
  hitSound_ = SND_HIT02;
  auxA_ = damage_ / 85 < 1 ? 1 : damage_ / 85;
  divX_ = divY_ = 1000;
  divZ_ = 1;
  const int32_t ground = WeaponFloorAt(g, x_ / 100, y_ / 100);
  vz_ = ground == WEAPON_WALL_FLOOR ? -200 : (ground - 1200 - z_) / 30;
  vx_ = 0;
  ax_ = ByFacing(10000, facing_);
  if (target) {
    const double t = std::atan2(static_cast<double>(target->GetY() - y_), static_cast<double>(target->GetX() - x_));
    vx_ = vy_ = 0;
    ax_ = TruncToInt(std::cos(t) * 150000 / 15);
    ay_ = TruncToInt(std::sin(t) * 150000 / 15);
  }
}

// Drifts slowly after a random opponent.
void Weapon::LaunchDreamy(int32_t a, int32_t airborne, Fighter* target) {
  target_ = PickRandomTarget(*owner_);
  if (!target_) {
    PlainLaunch(a, airborne, target);
    return;
  }
  glow_ = 1;
  hitKind_ = 11;
  hitSound_ = SND_HIT02;
  vx_ = ByFacing(10, facing_);
  vz_ = owner_->IsAirborne() ? 5 : 1;
  az_ = 0;
}
