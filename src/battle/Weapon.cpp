/*
 * Moves a weapon's record between lying, held, falling, lifted, flying and knocked, and draws it
 * from that record. Spawn fills a free pool slot; Hold, Drop, Command and OnHit then rewrite
 * owner, speed, flags and state in place. Most of these set state_ and nextState_ together, while
 * Bounce writes nextState_ alone. Speeds are stored multiplied by their divisors, so code that
 * replaces or scales a flying weapon's speed calls NormalizeMotion first. HandOf works out the
 * hand position without changing anything, so FollowOwner can store it and DrawInHand can merely
 * draw it.
 */
#include "battle/Weapon.h"

#include <cmath>
#include <cstdlib>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HitInfo.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "data/WeaponFrameTable.h"
#include "data/WeaponKinds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

WeaponQueries g_Queries;

constexpr int SOUND_DOWN01 = 6;
constexpr int SOUND_HIT06 = 48;
constexpr int SOUND_HIT07 = 49;

// The two bombs keep their fuse length in the spin field.
bool KeepsSpin(uint8_t kind) { return kind == WEAPON_KIND_BOMB || kind == WEAPON_KIND_BIG_BOMB; }

// Caps the size and keeps the sign: -700 with limit 500 gives -500. The limit must not be
// negative.
int32_t LimitMagnitude(int32_t v, int32_t limit) { return v > limit ? limit : v < -limit ? -limit : v; }

// The base power of each kind: lowest value, step and count of values.
struct PowerRoll {
  int32_t low, step, count;
};
// Indexed by kind, so the rows must stay in the order of the kind values. The first row can give
// 175, 185, 195, 205 or 215.
constexpr PowerRoll POWER_ROLLS[WEAPON_KIND_COUNT] = {
    {175, 10, 5}, {155, 10, 10}, {195, 10, 5}, {225, 10, 3}, {200, 10, 5}, {185, 10, 5}, {190, 10, 5},
    {150, 5, 5},  {225, 5, 7},   {225, 5, 7},  {225, 10, 4}, {195, 10, 5}, {125, 5, 5},  {225, 5, 7},
};

}  // namespace

void SetWeaponQueries(const WeaponQueries& queries) { g_Queries = queries; }
const WeaponQueries& GetWeaponQueries() { return g_Queries; }

int32_t TruncToInt(double v) {
  // NaN fails both comparisons below, and casting it or an out-of-range double to an integer is
  // undefined, so all three tests must come before the cast.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t WeaponFloorAt(Game& g, int32_t px, int32_t py) { return -g.GetGroundHeight(px, py) * 100; }

const WeaponFrame* Weapon::FrameAt(int32_t n) {
  // Callers rely on the null: the box getters return an empty rectangle and DrawAt skips the copy,
  // whose frame number plus frameOffset_ may fall outside the table.
  if (!g_WeaponFrames || n < 0 || n >= g_WeaponFrameCount) return nullptr;
  return &g_WeaponFrames[n];
}

void Weapon::ClearHitFlags() {
  for (uint8_t& h : hitFlags_) h = 0;
}

void Weapon::Reset() {
  facing_ = 0;
  loose_ = 0;
  dangerous_ = 0;
  hidden_ = 0;
  active_ = 0;
  depthReach_ = 5;
  hitKind_ = 0;
  bounces_ = 0;
  ClearHitFlags();
  guardable_ = 1;
  piercing_ = 0;
  glow_ = 0;
  kind_ = 0;
  frameOffset_ = 0;
  technique_ = 3;
  hitSound_ = 255;
  // A default part has frame -2, which is WEAPON_PART_NONE, so no extra copies are drawn or hit.
  parts_[0] = WeaponPart{};
  parts_[1] = WeaponPart{};
  stateFrames_ = 0;
  submersion_ = 0;
  ax_ = ay_ = az_ = 0;
  offsetX_ = offsetY_ = offsetZ_ = 0;
  x_ = y_ = z_ = 0;
  flightCounter_ = 0;
  auxA_ = auxB_ = 0;
  subState_ = 0;
  spin_ = 0;
  fuse_ = 0;
  vx_ = vy_ = vz_ = 0;
  // The divisors start at 1 because the physics step divides speeds by them.
  divX_ = divY_ = divZ_ = 1;
  nextState_ = WEAPON_LYING;
  state_ = WEAPON_LYING;
  owner_ = nullptr;
  target_ = nullptr;
  basePower_ = 0;
  frame_ = 0;
  damage_ = 0;
}

void Weapon::Spawn(Game& g, const WeaponSpawnDesc* d) {
  if (!d) return;
  // A kind beyond the table (a damaged save or replay) brings no weapon.
  const uint8_t kindPlusOne = d->kindPlusOne <= WEAPON_KIND_COUNT ? d->kindPlusOne : 0;
  x_ = d->x;
  y_ = d->y;
  if (d->onGround) {
    z_ = -g.GetGroundHeight(x_ / 100, y_ / 100) * 100;
    nextState_ = state_ = WEAPON_LYING;
  } else {
    z_ = d->z;
  }
  // Kind 0 only parks the weapon: kind_ keeps its old value and active_ is still set below, so the
  // slot counts as taken.
  if (kindPlusOne == 0) {
    x_ = WEAPON_PARKED_X;
    y_ = WEAPON_PARKED_Y;
  } else {
    kind_ = static_cast<uint8_t>(kindPlusOne - 1);
  }
  // RollPower picks its row by kind_, so the kind has to be stored before this.
  if (d->rollPower) RollPower();
  else basePower_ = static_cast<uint16_t>(d->power);
  active_ = 1;
  ClearHitFlags();
  offsetX_ = offsetY_ = offsetZ_ = 0;
  stateFrames_ = 0;
  flightCounter_ = 0;
  frameOffset_ = 0;
  // -1 marks an unlit fuse. The hurl command lights only a negative fuse, and hits shorten only a
  // positive one.
  fuse_ = -1;
  Update(g);
}

// Stops all motion and makes the weapon harmless in the hand. fuse_ is left alone, so a lit bomb
// goes on from the count it had when it was picked up.
void Weapon::Hold(Fighter* f) {
  nextState_ = state_ = WEAPON_HELD;
  owner_ = f;
  loose_ = 0;
  dangerous_ = 0;
  piercing_ = 0;
  glow_ = 0;
  subState_ = 0;
  if (!KeepsSpin(kind_)) spin_ = 0;
  vx_ = vy_ = vz_ = 0;
  ax_ = ay_ = az_ = 0;
  ClearPartRecords();
}

// The frame's hand offsets are whole pixels, hence the factor 100; depth is the holder's own.
// Without a current frame the place is the holder's position, and without a weapon pose
// place.frame stays -1.
WeaponHandPlace Weapon::HandOf(const Fighter& holder) const {
  WeaponHandPlace place;
  const GraphicFrame* f = holder.GetCurrentFrame();
  place.facing = holder.GetFacing();
  place.x = holder.GetX() + (f ? f->GetWeaponX(place.facing) : 0) * 100;
  place.y = holder.GetY();
  place.z = holder.GetZ() + (f ? f->GetWeaponY(0) : 0) * 100;
  if (f && f->GetWeaponPose() != 0) place.frame = WeaponFrameOf(kind_, f->GetWeaponPose());
  return place;
}

void Weapon::TakeHandPlace(const WeaponHandPlace& place) {
  facing_ = place.facing;
  x_ = place.x;
  y_ = place.y;
  z_ = place.z;
  if (place.frame >= 0) frame_ = static_cast<uint16_t>(place.frame);
}

void Weapon::FollowOwner(Game& g) {
  if (!owner_) return;
  frameOffset_ = 0;
  TakeHandPlace(HandOf(*owner_));
  // Must follow the new hand place, because the depth in water is measured from z_. In a cell that
  // sinks 6 pixels, a hand 20 pixels above the floor gives 6 - 20 = -14.
  CheckGround(g);
}

void Weapon::Drop() {
  if (state_ == WEAPON_EXPLODING) return;
  nextState_ = state_ = WEAPON_FALLING;
  // The hand offset is given up across and in depth, but z_ stays, so the weapon falls from hand
  // height at the fighter's own spot. The owner has to be read before it is cleared below.
  if (owner_) {
    x_ = owner_->GetX();
    y_ = owner_->GetY();
  }
  owner_ = nullptr;
  dangerous_ = 0;
  loose_ = 1;
  bounces_ = 0;
  subState_ = 0;
  if (!KeepsSpin(kind_)) spin_ = 0;
  vx_ = vy_ = vz_ = 0;
  ax_ = ay_ = 0;
  az_ = FALL_GRAVITY;
  // These are the same sub-states that Bounce gives the two kinds when they were in sub-state 0.
  if (kind_ == WEAPON_KIND_SWORD) subState_ = 3;
  if (kind_ == WEAPON_KIND_CRATE) subState_ = 4;
}

int32_t Weapon::IsDangerous() const {
  return active_ && (state_ == WEAPON_FLYING || state_ == WEAPON_KNOCKED || state_ == WEAPON_EXPLODING) && dangerous_
             ? 1
             : 0;
}

int32_t Weapon::HasKindProperty(int32_t test) const { return WeaponKindHasProperty(test, kind_); }

void Weapon::RollPower() {
  const int32_t r = Random();
  const PowerRoll& p = POWER_ROLLS[kind_ < WEAPON_KIND_COUNT ? kind_ : 0];
  // With the row {225, 10, 3} a draw of 7 gives 7 % 3 = 1, so the power is 235.
  basePower_ = static_cast<uint16_t>(p.low + p.step * (r % p.count));
}

void Weapon::OnHit(int32_t struck, const HitInfo* hit, int32_t bounce) {
  // Brings the speeds to plain values before they are halved or replaced: vx_ 900 with divisor 3
  // becomes 300 with divisor 1.
  NormalizeMotion();
  ClearPartRecords();
  if (state_ == WEAPON_EXPLODING) {
    if (hit && hit->victimIndex < 8) hitFlags_[hit->victimIndex] = 1;
    return;
  }
  if (struck == 0 || bounce == 1) {
    // auxA_ lets this happen once per throw: the first contact halves the speed across and turns
    // the pull upward, since negative z is up.
    if (technique_ == ACT_UPPER_SHOT && auxA_ == 0) {
      auxA_ = 1;
      vx_ /= 2;
      az_ = -60;
    }
    // A call with bounce 0 changes no speed here. On the closing call a weapon that does not
    // pierce rebounds, while a piercing one flies on with half its damage, at least 1, unless it
    // is an upper shot.
    if (!piercing_ || bounce == 0) {
      if (bounce == 1) {
        const bool knocked = state_ == WEAPON_KNOCKED;
        Bounce();
        vx_ /= 2;
        vy_ /= 2;
        // For a knocked weapon Bounce only reverses vx_, so 800 becomes -800, then -400 by the
        // halving and -100 by this cap. It then hops up and falls as a loose flying weapon.
        if (knocked) {
          vx_ = LimitMagnitude(vx_, 100);
          vz_ = -300;
          az_ = FALL_GRAVITY;
          loose_ = 1;
          nextState_ = state_ = WEAPON_FLYING;
          bounces_ = 0;
        }
      }
    } else if (technique_ != ACT_UPPER_SHOT) {
      damage_ = static_cast<uint16_t>(damage_ / 2 < 1 ? 1 : damage_ / 2);
    }
    if (bounce == 0 && hit && hit->victimIndex < 8) hitFlags_[hit->victimIndex] = 1;
    // Runs on the closing call as well as on each fighter's hit, so one hit followed by the
    // closing call takes a fuse from 300 to 240 to 180. An owner with the bomber skill brings it
    // to 0 at once.
    if (IsFused()) {
      if (owner_ && owner_->HasSkill(SKILL_BOMBER)) fuse_ = 0;
      else if (fuse_ > 0) fuse_ = fuse_ > 60 ? fuse_ - 60 : 0;
    }
    return;
  }
  if (!hit) return;
  // An attack struck the weapon.
  owner_ = hit->attacker;
  nextState_ = state_ = WEAPON_KNOCKED;
  const int32_t slot = owner_ ? owner_->GetPlayerSlot() : 0;
  subState_ = slot;
  // The old marks go first, then the striker's own slot is marked, as the hurl command does for
  // the fighter who hurls.
  ClearHitFlags();
  if (slot >= 0 && slot < 8) hitFlags_[slot] = 1;
  stateFrames_ = 0;
  // Widened so that the product cannot overflow, then held between 100 and 2000: damage 45 gives
  // 450, 5 gives 100 and 300 gives 2000.
  const int64_t push = static_cast<int64_t>(hit->damage) * 10;
  vx_ = static_cast<int32_t>(push < 100 ? 100 : push > 2000 ? 2000 : push);
  // The rise is taken from the full speed before that is cut to a fifth: 450 gives vz_ -300 and
  // vx_ 90, or -200 and 60 for the two heavy kinds. It must precede the change of sign below, or
  // the weapon would be driven downward.
  if (hit->reactionKind == 5) {
    loose_ = 1;
    vz_ = -(vx_ * 2 / 3);
    az_ = FALL_GRAVITY;
    vx_ /= 5;
    if (kind_ == WEAPON_KIND_DRUM || kind_ == WEAPON_KIND_BIG_BOMB) {
      vz_ = vz_ * 2 / 3;
      vx_ = vx_ * 2 / 3;
    }
  }
  if (hit->direction == 0) vx_ = -vx_;
  vy_ = 0;
  // The attack's damage plus a fifth of the weapon's power: 45 with base power 195 gives 84.
  damage_ = static_cast<uint16_t>(static_cast<int64_t>(hit->damage) + basePower_ / 5);
  hitKind_ = 0;
  guardable_ = 1;
  // Steps the drum through picture offsets 0 to 3 and round again; DrawAt adds the offset to the
  // frame number.
  if (kind_ == WEAPON_KIND_DRUM) frameOffset_ = static_cast<int8_t>((frameOffset_ + 1) % 4);
  if (kind_ == WEAPON_KIND_BIG_BOMB) {
    vx_ /= 2;
    if (fuse_ > 0) fuse_ = fuse_ > 60 ? fuse_ - 60 : 0;
  }
  if (kind_ == WEAPON_KIND_BARREL) PlaySystemSound(SOUND_HIT06);
  else if (kind_ == WEAPON_KIND_ROCK) PlaySystemSound(SOUND_HIT07);
  else if (kind_ == WEAPON_KIND_DRUM || kind_ == WEAPON_KIND_BIG_BOMB) PlaySystemSound(SOUND_DOWN01);
}

void Weapon::Bounce() {
  NormalizeMotion();
  ClearPartRecords();
  if (state_ == WEAPON_KNOCKED) {
    vx_ = -vx_;
    return;
  }
  // The cap comes before the halving, so 800 becomes 500 and then -250. vz_ is halved without a
  // cap.
  vx_ = LimitMagnitude(vx_, 500);
  vy_ = LimitMagnitude(vy_, 500);
  nextState_ = WEAPON_FALLING;
  technique_ = WEAPON_NO_TECHNIQUE;
  vx_ = -vx_ / 2;
  vy_ /= 2;
  vz_ /= 2;
  ax_ = ay_ = 0;
  dangerous_ = 0;
  bounces_ = 0;
  // A weapon that slides on the floor is not loose and gets no gravity.
  if (loose_) az_ = FALL_GRAVITY;
  if (kind_ == WEAPON_KIND_SWORD) {
    if (subState_ == 0) subState_ = 3;
    else if (subState_ == 1) subState_ = 2;
  }
  if (kind_ == WEAPON_KIND_CRATE) {
    if (subState_ == 0) subState_ = 4;
    else if (subState_ == 1) subState_ = 3;
  }
  if (kind_ == WEAPON_KIND_BALL) {
    glow_ = 0;
    piercing_ = 0;
    dangerous_ = 0;
  }
}

void Weapon::Command(uint8_t command, Fighter* f, int32_t power) {
  switch (command) {
    case WEAPON_COMMAND_LIFT:
      // A parked weapon has negative coordinates and cannot be lifted.
      if (state_ != WEAPON_LYING || x_ < 0 || y_ < 0) return;
      owner_ = f;
      nextState_ = state_ = WEAPON_LIFTED;
      stateFrames_ = 0;
      subState_ = 0;
      if (!KeepsSpin(kind_)) spin_ = 0;
      vz_ = 0;
      az_ = 0;
      return;
    case WEAPON_COMMAND_HURL: {
      if (state_ != WEAPON_LIFTED || owner_ != f || !f) return;
      // A hurled weapon is a weapon like a thrown one: it flies at an
      // opponent only, whatever the rules say about teammates.
      Fighter* t = g_Queries.pickRandomTarget ? g_Queries.pickRandomTarget(f, nullptr, 1) : nullptr;
      // Without a target the weapon is simply let go, so the lift still ends.
      if (!t) {
        Command(WEAPON_COMMAND_LET_GO, f, power);
        return;
      }
      // n is the number of steps to the target: 3000 units away with n 10 gives a speed of 300.
      // The height aims 800 units, or 8 pixels, above the target's position.
      const int32_t n = 5 + Random() % 10;
      vx_ = (t->GetX() - x_) / n;
      vy_ = (t->GetY() - y_) / n;
      vz_ = (t->GetZ() - z_ - 800) / n;
      ax_ = ay_ = az_ = 0;
      nextState_ = state_ = WEAPON_FLYING;
      // Base power 200 at power 150 gives 300 + 50 = 350. With eight weapons in the setup this is
      // divided by 2 to 175; with four to seven the divisor is 1.
      int64_t damage = static_cast<int64_t>(basePower_) * power / 100 + 50;
      const int32_t count = g_BattleSetup.weaponCount;
      if (count >= 4) damage /= count / 4;
      damage_ = static_cast<uint16_t>(damage > 65535 ? 65535 : damage < 0 ? 0 : damage);
      hitKind_ = 0;
      depthReach_ = 5;
      stateFrames_ = 0;
      bounces_ = 0;
      loose_ = 1;
      dangerous_ = 1;
      subState_ = 0;
      if (KeepsSpin(kind_)) {
        // Only an unlit fuse is drawn, and spin_ keeps its full length; a lit one runs on.
        if (fuse_ < 0) fuse_ = spin_ = 300 + Random() % 300;
      } else {
        spin_ = 0;
      }
      ClearHitFlags();
      if (f->GetPlayerSlot() < 8) hitFlags_[f->GetPlayerSlot()] = 1;
      piercing_ = 0;
      glow_ = 0;
      return;
    }
    case WEAPON_COMMAND_LET_GO:
      if (state_ != WEAPON_LIFTED || owner_ != f) return;
      nextState_ = state_ = WEAPON_FLYING;
      stateFrames_ = 0;
      subState_ = 255;
      az_ = FALL_GRAVITY;
      // The state is flying, but with this cleared IsDangerous reports 0. The owner is kept.
      dangerous_ = 0;
      bounces_ = 0;
      return;
    default:
      return;
  }
}

Rect Weapon::GetAttackRect(int32_t i) const {
  int32_t n = frame_;
  // An extra part marked WEAPON_PART_MAIN takes the main frame's box, and an absent one has none.
  if (i == 1 || i == 2) {
    const int16_t pf = parts_[i - 1].frame;
    if (pf == WEAPON_PART_NONE) return Rect{};
    if (pf != WEAPON_PART_MAIN) n = pf;
  } else if (i != 0) {
    return Rect{};
  }
  const WeaponFrame* f = FrameAt(n);
  return f ? f->GetAttackBox(facing_ == 1 ? 1 : 0) : Rect{};
}

Rect Weapon::GetBodyRect() const {
  const WeaponFrame* f = FrameAt(frame_);
  return f ? f->GetBodyBox(facing_ == 1 ? 1 : 0) : Rect{};
}

void Weapon::Draw(Game& g) const { DrawAt(g, {x_, y_, z_, facing_, frame_}); }

void Weapon::DrawInHand(Game& g, const Fighter& holder) const {
  WeaponHandPlace place = HandOf(holder);
  // Frame -1 would find no picture, so the weapon's own frame stands in, in the local copy only.
  if (place.frame < 0) place.frame = frame_;
  DrawAt(g, place);
}

void Weapon::DrawAt(Game& g, const WeaponHandPlace& place) const {
  if (hidden_) return;
  const int32_t x = place.x, y = place.y, z = place.z;
  Stage& stage = g.stage;
  const ScreenPoint sp = stage.WorldToScreen(x, y, z);
  int32_t ground = stage.GetGroundHeight(x / 100, y / 100);
  const MapCell* cell = stage.GetCell(x / WORLD_CELL, y / WORLD_CELL);
  if (cell && cell->HasFlatShadow()) ground = cell->GetHeight() * 4;
  const int32_t sink = cell ? cell->GetSinkPixels() : 0;
  const int32_t shadowMode = cell ? cell->GetShadowMode() : 0;
  const bool deep = cell && cell->HasDeepFlag();
  // A loose weapon casts a shadow only while above the ground; a deep cell shows it regardless,
  // and a held weapon has none. Shadow modes other than 1 draw on every second frame, which makes
  // them flicker.
  if (shadowMode != 0 && state_ != WEAPON_HELD && ((loose_ && ground < z / -100) || deep) &&
      (shadowMode == 1 || g_FrameCount % 2 == 0)) {
    DrawPatInfo shadow;
    shadow.PatNum = g_ShadowPat;
    shadow.x = sp.x - 8;
    shadow.y = y / 100 - ground + stage.GetScrollY() - 2 - sink;
    g_Screen.DrawPat(shadow);
  }
  DrawPatInfo info;
  info.PatNum = g_WeaponSheetPat;
  info.red = 31;
  info.green = 15;
  info.blue = 0;
  if (glow_ == 1) {
    static constexpr int8_t FLASH[4] = {0, 4, 1, 3};  // plain, silhouette, add, add and halve
    // Each effect lasts two battle frames, so the cycle repeats after eight.
    info.effect = FLASH[(g_BattleFrame / 2) % 4];
  } else if (glow_ == 2) {
    info.effect = 4;
  }
  const int32_t m = place.facing == 1 ? 1 : 0;
  // Copy 0 is the weapon itself; copies 1 and 2 add their offsets to the main one's. Height goes
  // straight into the screen's y because both grow downward.
  for (int copy = 0; copy < 3; ++copy) {
    int32_t n = place.frame;
    int32_t px = sp.x + offsetX_, py = sp.y + offsetY_ + offsetZ_, partZ = 0;
    if (copy > 0) {
      const WeaponPart& part = parts_[copy - 1];
      if (part.frame == WEAPON_PART_NONE) continue;
      if (part.frame != WEAPON_PART_MAIN) n = part.frame;
      px += part.x;
      py += part.y + part.z;
      partZ = part.z;
    }
    const WeaponFrame* frame = FrameAt(n + frameOffset_);
    if (!frame) continue;
    const FramePartList& list = frame->GetParts();
    for (uint8_t i = 0; i < list.GetCount(); ++i) {
      const FramePart& part = list.GetParts()[i];
      if (!g_WeaponTiles || part.tile >= g_WeaponTileCount) continue;
      const TilePat& grid = g_WeaponTiles[part.tile];
      DrawPatInfo p = info;
      p.x = px + part.x[m];
      p.y = py + part.y;
      p.mirrorX = part.mirror ? !m : m;
      p.mirrorY = part.flip ? 1 : 0;
      int32_t cut = 0;
      // How far the part's lower edge lies under the surface: submersion -6, part.y -8 and a
      // height of 2 give -6 - 8 + 16 = 2. A negative result means the part is clear of the water.
      if (submersion_ > WEAPON_NOT_SUNK) cut = submersion_ + part.y + grid.GetHeight() * 8 + partZ;
      if (cut < 0) cut = 0;
      grid.Draw(&g_Screen, &p, cut);
    }
    if (g_ShowHitBoxes) {
      DrawBoxMarks(frame->GetBodyBox(m), px, py, 0);
      DrawBoxMarks(frame->GetAttackBox(m), px, py, 4);
    }
  }
}

void ResetWeapons() {
  for (Weapon& w : g_Battle.weapons) w.Reset();
}

Weapon* SpawnWeapon(Game& g, const WeaponSpawnDesc* d) {
  // Capped because the setup's count could exceed the pool array.
  const int32_t count = g_BattleSetup.weaponCount < WEAPON_POOL_SIZE ? g_BattleSetup.weaponCount : WEAPON_POOL_SIZE;
  for (int32_t i = 0; i < count; ++i) {
    Weapon& w = g_Battle.weapons[i];
    if (w.IsActive()) continue;
    w.Spawn(g, d);
    return &w;
  }
  return nullptr;
}
