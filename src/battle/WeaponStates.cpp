// The weapon's state machine: the fuse of the two fused kinds, then one step
// of the state it is in, with the flight paths of the skill throws, the
// kinds' own frames and rolls, homing, lifting, vanishing, being knocked away
// and bursting. The random draws run in a fixed order so that a replay
// repeats every flight.
#include <cmath>
#include <cstdlib>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/GraphicFrame.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "data/WeaponFrameTable.h"
#include "data/WeaponKinds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr int SOUND_EXPLOSION01 = 14;
constexpr int SOUND_EXPLOSION02 = 50;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
// The product is taken in 64 bits and the quotient is cut towards zero, so repeated braking does
// reach 0: 95 percent of 10 is 9, and of 1 is 0. The rolling kinds wait for exactly 0 before they
// stop.
int32_t Scale(int32_t v, int32_t percent) { return static_cast<int32_t>(static_cast<int64_t>(v) * percent / 100); }

}  // namespace

void Weapon::Update(Game& g) {
  Step(g);
  // A state asked for during the step is entered at once, and its first step runs in the same
  // update with stateFrames_ at 0. If that step asks for yet another state, the change waits for
  // the next update.
  if (state_ != nextState_) {
    state_ = nextState_;
    stateFrames_ = 0;
    Step(g);
  }
  if (kind_ == WEAPON_KIND_BOMB) {
    const int32_t flicker = (fuse_ / 3) % 2;
    // The bomb has three pairs of frames, chosen by the fuse left, and swaps within a pair every
    // three steps. At 200 the offset is 0 (66 is even), at 100 it is 3 and at 59 it is 5.
    frameOffset_ = static_cast<int8_t>(fuse_ <= 0 ? 0 : fuse_ < 60 ? 4 + flicker : fuse_ < 180 ? 2 + flicker : flicker);
  } else if (kind_ == WEAPON_KIND_BIG_BOMB) {
    if (fuse_ <= 0) glow_ = 0;
    else if (fuse_ < 60) glow_ = fuse_ % 2 == 1 ? 2 : 0;
    else glow_ = fuse_ % (fuse_ / 60 + 2) < 2 ? 2 : 0;
  }
  if (state_ != WEAPON_HELD) CheckGround(g);
}

void Weapon::Vanish(Game& g) {
  // Both fields are set so that Update sees no pending change, and the first vanishing step is
  // taken here instead.
  nextState_ = state_ = WEAPON_VANISHING;
  stateFrames_ = 0;
  Step(g);
}

void Weapon::Step(Game& g) {
  if (IsFused()) {
    if (fuse_ > 0) --fuse_;
    // The state test lets the burst begin: on the step after the change the fuse is still 0, and
    // without the test this branch would return again before reaching StepExploding, which sets
    // the fuse to -1.
    if (fuse_ == 0 && state_ != WEAPON_EXPLODING) {
      if (state_ == WEAPON_HELD && owner_) {
        // The holder is kept aside because DropWeapon may change owner_. Comparing the two
        // afterwards shows whether the weapon still has to be dropped.
        Fighter* holder = owner_;
        holder->DropWeapon();
        // Without the battle's services the fighter only lets go of the
        // pointer; the weapon falls all the same.
        if (owner_ == holder && state_ == WEAPON_HELD) Drop();
      }
      // This comes after the drop so that the burst overrides any state the drop asked for.
      nextState_ = WEAPON_EXPLODING;
      return;
    }
  }
  switch (state_) {
    case WEAPON_LYING: StepLying(g); break;
    case WEAPON_HELD: StepHeld(); break;
    case WEAPON_FLYING:
    case WEAPON_FALLING: StepFlying(g); break;
    case WEAPON_HOMING: StepHoming(); break;
    case WEAPON_LIFTED: StepLifted(); break;
    case WEAPON_VANISHING: StepVanishing(g); break;
    case WEAPON_KNOCKED: StepKnocked(g); break;
    case WEAPON_EXPLODING: StepExploding(); break;
    default: break;
  }
}

void Weapon::StepLying(Game& g) {
  vx_ = vy_ = vz_ = 0;
  ax_ = ay_ = az_ = 0;
  dangerous_ = 0;
  piercing_ = 0;
  glow_ = 0;
  const int32_t n = WeaponFrameOf(kind_, WEAPON_POSE_LYING);
  if (n >= 0) frame_ = static_cast<uint16_t>(n);
  loose_ = 0;
  if (x_ < 0 || y_ < 0) {
    ++g_StrandedWeapons;
    return;
  }
  const int32_t f = WeaponFloorAt(g, x_ / 100, y_ / 100);
  // Heights grow downwards, so a floor value above z_ means a gap under the weapon: with the floor
  // at 0 and z_ at -500 it starts to fall.
  if (f > z_) {
    nextState_ = WEAPON_FALLING;
    az_ = FALL_GRAVITY;
  } else if (!IsCellFreeOn(g, x_ / WORLD_CELL, y_ / WORLD_CELL) || z_ > f) {
    ++g_StrandedWeapons;
  }
}

void Weapon::StepHeld() {
  frameOffset_ = 0;
  if (owner_) TakeHandPlace(HandOf(*owner_));
}

void Weapon::StepFlying(Game& g) {
  StepPhysics(g);
  const int32_t s = g.GetSlope(x_ / WORLD_CELL, y_ / WORLD_CELL);
  ++stateFrames_;
  // Skill 49's throw ends its step when it turns to dart at its target.
  if (technique_ == ACT_JERK_SHOT && flightCounter_ + 1 == 80) {
    StepFlightPath(s);
    return;
  }
  StepFlightPath(s);
  StepKindAnimation(s);
}

// Turns the present x speed towards the target, so vx_ must be set before the call and its sign
// does not matter. With vx_ at 500 and a target 300 away in x and 400 in y, the new speeds are
// about 300 and 400.
void Weapon::AimAt(const Fighter& t, bool withHeight) {
  const double speed = std::abs(static_cast<double>(vx_));
  const double a = std::atan2(static_cast<double>(t.GetY() - y_), static_cast<double>(t.GetX() - x_));
  vx_ = TruncToInt(std::cos(a) * speed);
  vy_ = TruncToInt(std::sin(a) * speed);
  if (withHeight) {
    // Aims 15 pixels above the target's z. Both heights are cut to whole pixels before they are
    // subtracted, and the slope is taken over the x distance alone.
    const int64_t dz = (static_cast<int64_t>((t.GetZ() - 1500) / 100) - z_ / 100) * 100;
    vz_ = TruncToInt(std::sin(std::atan2(static_cast<double>(dz), static_cast<double>(t.GetX() - x_))) * speed);
  }
}

// The skill throws' own paths, one step each, on top of the plain physics.
void Weapon::StepFlightPath(int32_t) {
  int32_t& c = flightCounter_;
  switch (technique_) {
    case ACT_BOOMERANG_SHOT: FlyBoomerang(); break;
    case ACT_JERK_SHOT: FlyJerk(); break;
    case ACT_WOBBLE_SHOT:
      ++c;
      if (owner_ && c % 2 == 0) {
        vx_ += owner_->GetStickXRepeat();
        vy_ += owner_->GetStickYRepeat();
      }
      break;
    case ACT_ACCELERATING_SHOT:
      // LaunchAccelerating set auxA_ to the launch damage over 85, at least 1, so a throw that
      // starts at 850 gains 10 a step.
      damage_ = static_cast<uint16_t>(damage_ + auxA_);
      ++c;
      // The launch set the climb to a thirtieth of the height to gain when it found a floor, so
      // the rise stops here.
      if (c == 30) vz_ = 0;
      break;
    case ACT_UPPER_SHOT:
      ++c;
      // auxA_ is the phase of this throw. In phase 1, passing 240 pixels up stops the weapon dead
      // and restarts the counter for phase 2; 40 steps later it comes down at 1200.
      if (z_ < -24000 && auxA_ == 1) {
        auxA_ = 2;
        vx_ = ax_ = az_ = vz_ = 0;
        c = 0;
      }
      if (c == 40 && auxA_ == 2) vz_ = 1200;
      break;
    case ACT_LIGHTNING_SHOT: FlyLightning(); break;
    case ACT_SCREW_SHOT:
    case ACT_SNAKE_SHOT: FlyScrewOrSnake(); break;
    case ACT_SPLIT_SHOT: {
      const int32_t m = c % 16;
      // The two images part and meet over 16 steps: the spread is 0 at m 0, 8 at m 4, 16 at m 8
      // and 8 again at m 12.
      const int32_t spread = m < 8 ? 2 * m : 2 * (16 - m);
      parts_[0] = WeaponPart{WEAPON_PART_MAIN, 0, 0, -spread};
      parts_[1] = WeaponPart{WEAPON_PART_MAIN, 0, 0, spread};
      ++c;
      break;
    }
    case ACT_DREAMY_SHOT:
      if (target_) {
        vx_ = Clamp(target_->GetX() - x_, -10, 10);
        vy_ = Clamp(target_->GetY() - y_, -10, 10);
      }
      break;
    case ACT_RING_SHOT: FlyRing(); break;
    case ACT_SQUISHY_SHOT:
      ++c;
      if (owner_) {
        // The stick shifts the speed from the launch values kept in auxA_ and auxB_ and does not
        // add up over the steps, as it does for the wobble shot.
        vx_ = auxA_ + owner_->GetStickXRepeat() * 30;
        vy_ = auxB_ + owner_->GetStickYRepeat() * 30;
      }
      break;
    case ACT_HAPHAZARD_SHOT: FlyHaphazard(); break;
    default:
      break;
  }
}

// Out, braking, and back along the way it came, eased in and out.
void Weapon::FlyBoomerang() {
  int32_t& c = flightCounter_;
  ++c;
  // The launch speed is saved before braking starts, since the way back is built from it. With ax_
  // added once a step, 600000 thousandths lose 50000 a step down to 100000 at step 30, then 5000 a
  // step to 0 at step 50, and return at 660000 by step 61.
  if (c == 20) {
    auxA_ = vx_;
    auxB_ = vy_;
    ax_ = -vx_ / 12;
    ay_ = -vy_ / 12;
  } else if (c == 30) {
    ax_ /= 10;
    ay_ /= 10;
    vz_ /= 2;
    az_ /= 4;
  } else if (c == 50) {
    ax_ = -auxA_ / 10;
    ay_ = -auxB_ / 10;
    az_ *= 4;
  } else if (c == 61) {
    ax_ = ay_ = az_ = 0;
  }
}

// Stops dead in the air, then darts at its target, or drops without one.
void Weapon::FlyJerk() {
  int32_t& c = flightCounter_;
  ++c;
  if (c == 60) {
    vx_ = vy_ = vz_ = 0;
  } else if (c == 80) {
    if (!target_) {
      az_ = FALL_GRAVITY;
    } else {
      const double t = std::atan2(static_cast<double>(target_->GetY() - y_), static_cast<double>(target_->GetX() - x_));
      vx_ = TruncToInt(std::cos(t) * 500);
      vy_ = TruncToInt(std::sin(t) * 500);
      const int64_t dz = (static_cast<int64_t>((target_->GetZ() - 1500) / 100) - z_ / 100) * 100;
      vz_ = TruncToInt(
          std::sin(std::atan2(static_cast<double>(dz), static_cast<double>(target_->GetX() - x_))) * 500);
    }
  }
}

// Zigzags up and down by a random height every six steps.
void Weapon::FlyLightning() {
  int32_t& c = flightCounter_;
  if (c % 6 == 0) {
    // The last swing is taken back before a new height is drawn, or the vertical speed would
    // drift. With 800 drawn, vz_ goes to -800, three steps later to +800, and here to 0 before the
    // next draw.
    vz_ -= auxA_;
    auxA_ = 800 + 400 * (Random() % 3);
    vz_ -= auxA_;
  } else if (c % 6 == 3) {
    vz_ += 2 * auxA_;
  }
  ++c;
}

// Waves up and down (the screw) or in depth (the snake), surging and
// checking its speed between the crests.
void Weapon::FlyScrewOrSnake() {
  int32_t& c = flightCounter_;
  const bool depth = technique_ == ACT_SNAKE_SHOT;
  // The starting push makes the wave even about zero: 150 a step for eight steps turns -600 into
  // 600, and the next eight turn it back. The snake adds its push to vy_ so that an aimed course
  // is kept.
  if (c == 0) {
    if (depth) vy_ -= 600;
    else vz_ = -600;
  }
  int32_t& wave = depth ? ay_ : az_;
  switch (c % 16) {
    case 0: wave = 150; break;
    case 4: ax_ = -10 * Sign(vx_); break;
    case 8: wave = -150; break;
    case 12: ax_ = 10 * Sign(vx_); break;
    default: break;
  }
  ++c;
}

// Circles on the floor plane as it goes forward.
void Weapon::FlyRing() {
  int32_t& c = flightCounter_;
  if (c == 0) {
    auxA_ = vx_ / 5;
    vx_ /= 2;
    ax_ = auxA_;
    vy_ += std::abs(auxA_) * 8;
    // The counter joins the cycle a quarter of the way in, where the sideways speed is at its
    // peak. A launch speed of 500 gives a turn of 100 a step, so vy_ starts 800 up and swings to
    // 800 the other way in 16 steps, while half the launch speed carries the circle forward.
    c = 8;
  }
  switch (c % 32) {
    case 0: ax_ = auxA_; break;
    case 8: ay_ = -std::abs(auxA_); break;
    case 16: ax_ = -auxA_; break;
    case 24: ay_ = std::abs(auxA_); break;
    default: break;
  }
  ++c;
}

// A new random course every few steps.
void Weapon::FlyHaphazard() {
  int32_t& c = flightCounter_;
  if (c == 0) {
    // Here the counter runs down: a course lasts 4 to 24 steps, and a new one is drawn at 0. The x
    // speed lies between -400 and 100 and is mirrored for facing 1, so it mostly leads forward.
    // The number of draws depends on the results, so their order must stay as it is.
    c = 4 + 4 * (Random() % 6);
    vx_ = 50 * (Random() % 11) - 400;
    if (facing_ == 1) vx_ = -vx_;
    vy_ = 25 * (Random() % 11) - 125;
    vz_ = 25 * (Random() % 11) - 100;
    ax_ = ay_ = az_ = 0;
    if (Random() % 5 == 0) ax_ = 10 * (Random() % 11) - 80;
    if (Random() % 5 == 0) ay_ = (Random() % 11) - 5;
    if (Random() % 5 == 0) az_ = 5 * (Random() % 11) - 20;
  }
  --c;
}

// Each kind's own frames in flight, and the rolls and slides it ends in.
void Weapon::StepKindAnimation(int32_t s) {
  const int32_t f = stateFrames_;
  switch (kind_) {
    case WEAPON_KIND_STICK:
    case WEAPON_KIND_SPEAR:
      // Two frames and a turn of facing every eight steps make the tumble. A stick shows 14 for
      // steps 1 to 4, 15 for 5 to 12 and 14 for 13 to 20, with the facing turned at 1, 9 and 17.
      frame_ = static_cast<uint16_t>((kind_ == WEAPON_KIND_STICK ? 14 : 63) + (((f - 1) / 4 % 8 + 1) / 2 % 2));
      if ((f - 1) % 8 == 0) facing_ = facing_ ? 0 : 1;
      break;
    case WEAPON_KIND_KNIFE: frame_ = 16; break;
    case WEAPON_KIND_SWORD:
    case WEAPON_KIND_BIG_BOMB: AnimateRoller(f, s); break;
    case WEAPON_KIND_CRATE: AnimateSpinner(f, s); break;
    case WEAPON_KIND_BAT:
      frame_ = static_cast<uint16_t>(40 + (f / 2 % 8));
      // PlainLaunch gives the bat no gravity, so a plain throw flies level or along its aim until
      // this step.
      if (f == 40 && technique_ == ACT_WEAPON_THROW) az_ = FALL_GRAVITY;
      break;
    case WEAPON_KIND_CLUB: frame_ = static_cast<uint16_t>(54 + (f / 4 % 3)); break;
    case WEAPON_KIND_CHAIN: frame_ = 68; break;
    case WEAPON_KIND_BARREL:
      frame_ = static_cast<uint16_t>(74 + (f / 8 % 6));
      // A throw sets loose_, so the braking waits until the flag has been cleared.
      if (!loose_) SlideToRest(95);
      break;
    case WEAPON_KIND_ROCK:
      frame_ = 92;
      frameOffset_ = static_cast<int8_t>(f / 10 % 4);
      if (!loose_) SlideToRest(95);
      break;
    case WEAPON_KIND_DRUM:
      frame_ = 107;
      frameOffset_ = static_cast<int8_t>(f / 4 % 4);
      if (!loose_) SlideToRest(90);
      break;
    case WEAPON_KIND_BOMB: frame_ = static_cast<uint16_t>(129 + 6 * (f / 4 % 4)); break;
    case WEAPON_KIND_BALL: AnimateBall(f, s); break;
    default: break;
  }
}

// On the floor the sliding kinds lose `percent` of their speed a step and
// lie still once it is slow.
void Weapon::SlideToRest(int32_t percent) {
  vx_ = Scale(vx_, percent);
  vy_ = Scale(vy_, percent);
  // Both axes must be slow before it lies down: at 95 percent a speed of 52 becomes 49 and counts
  // as stopped.
  if (vx_ >= -50 && vx_ <= 50 && vy_ >= -50 && vy_ <= 50) {
    vx_ = vy_ = 0;
    nextState_ = WEAPON_LYING;
  }
}

// Kinds 2 and 13 roll after landing, slow down on flat floor, and hop once
// when they stop.
void Weapon::AnimateRoller(int32_t f, int32_t s) {
  frame_ = kind_ == WEAPON_KIND_SWORD ? 20 : 184;
  if (subState_ == 0) {
    // Holding the count at 1 in sub-state 0 makes the 160 steps of free rolling below run from the
    // change to sub-state 1, not from the throw.
    stateFrames_ = 1;
  } else if (subState_ == 1) {
    if (f > 160 && s == 0) {
      vx_ = Scale(vx_, 95);
      vy_ = Scale(vy_, 95);
    }
    if (vx_ == 0 && vy_ == 0 && !loose_ && s == 0) subState_ = 2;
  } else if (subState_ == 2) {
    subState_ = 3;
    bounces_ = 0;
    loose_ = 1;
    dangerous_ = 0;
    vx_ = 0;
    vz_ = -300;
    az_ = FALL_GRAVITY;
  }
}

// Kind 3 spins with its speed, lands spinning, wobbles to a stop and falls
// over with a hop.
void Weapon::AnimateSpinner(int32_t f, int32_t s) {
  if (subState_ != 3 && subState_ != 4) {
    facing_ = vx_ > 0 ? 1 : 0;
    // The spin grows by one and a half times the speed, and each thousand is one frame: at speed
    // 250 it gains 375 a step and shows the second frame on the third step. Starting over at 4000
    // keeps the frame between 27 and 30.
    spin_ = TruncToInt(spin_ + std::abs(static_cast<double>(vx_)) * 1.5);
    if (spin_ >= 4000) spin_ = 0;
    frame_ = static_cast<uint16_t>(27 + spin_ / 1000);
  }
  if (subState_ == 1) {
    if (f > 160 && s == 0) {
      vx_ = Scale(vx_, 95);
      vy_ = Scale(vy_, 95);
    }
    if (vx_ == 0 && vy_ == 0 && !loose_ && s == 0) {
      piercing_ = 0;
      glow_ = 0;
      subState_ = 2;
      // The wobble reads its timing from this count: the frames change every 6 steps until 184,
      // every 4 until 200, then every 3, and at 213 the weapon lies down.
      stateFrames_ = 160;
    }
  } else if (subState_ == 2) {
    vx_ = vy_ = 0;
    const int32_t period = f < 184 ? 6 : f < 200 ? 4 : 3;
    const int32_t m = (f / period) % 4;
    frame_ = static_cast<uint16_t>(m < 3 ? 31 + m : 32);
    if (f > 212) {
      vx_ = vy_ = vz_ = az_ = 0;
      nextState_ = WEAPON_LYING;
    }
  } else if (subState_ == 3) {
    subState_ = 4;
    bounces_ = 0;
    loose_ = 1;
    dangerous_ = 0;
    vx_ = vy_ = 0;
    vz_ = -300;
    az_ = FALL_GRAVITY;
  }
}

// The ball: in the air its frames show the technique; once it rolls it
// spins with its speed and slows on flat floor to a stop.
void Weapon::AnimateBall(int32_t f, int32_t s) {
  // A ball that is loose again goes back to its technique's frames, even if it had been rolling.
  if (loose_) subState_ = 0;
  facing_ = vx_ > 0 ? 1 : 0;
  if (subState_ == 0) {
    ShowBallTechnique(f);
  } else if (subState_ == 1) {
    spin_ = TruncToInt(spin_ + std::abs(static_cast<double>(vx_)) * 1.5);
    if (spin_ >= 4000) spin_ = 0;
    frame_ = static_cast<uint16_t>(165 + spin_ / 500);
    if (s == 0) {
      vx_ = Scale(vx_, 98);
      vy_ = Scale(vy_, 98);
      if (vx_ == 0 && vy_ == 0 && !loose_) nextState_ = WEAPON_LYING;
    }
  }
}

void Weapon::ShowBallTechnique(int32_t f) {
  switch (technique_) {
    case ACT_PIERCING_SHOT: frame_ = 174; break;
    case ACT_COMPRESSED_SHOT: frame_ = f < 2 ? 176 : f < 4 ? 177 : 175; break;
    case ACT_WOBBLE_SHOT: frame_ = static_cast<uint16_t>(178 + (f / 5 % 2)); break;
    case ACT_NUTS_SHOT: frame_ = 178; break;
    case ACT_SPLIT_SHOT: {
      const int32_t m = flightCounter_ % 16;
      // StepFlightPath has already raised the counter, so m is one ahead of the value that set the
      // spread. The plain ball frames show at m 0 and 1, where the two images are at most 2 off
      // centre.
      frame_ = static_cast<uint16_t>(m < 2 ? 165 + (f / 4 % 8) : m < 4 ? 185 : m < 14 ? 175 : 185);
      break;
    }
    case ACT_SQUISHY_SHOT: {
      static constexpr uint16_t FRAMES[3] = {175, 165, 177};
      frame_ = FRAMES[(f / 4) % 3];
      break;
    }
    case ACT_HAPHAZARD_SHOT:
      // One step in three draws a new look, and the steps between keep the last one. A draw added
      // or left out here would shift the later ones.
      if (f % 3 == 2) {
        switch (Random() % 6) {
          case 0: frame_ = static_cast<uint16_t>(165 + (f / 4 % 8)); break;
          case 1: frame_ = 174; break;
          case 2: frame_ = 175; break;
          case 3: frame_ = static_cast<uint16_t>(176 + (f / 4 % 2)); break;
          case 4: frame_ = static_cast<uint16_t>(178 + (f / 4 % 2)); break;
          default: frame_ = 185; break;
        }
      }
      break;
    default: frame_ = static_cast<uint16_t>(165 + (f / 4 % 8)); break;
  }
}

void Weapon::StepHoming() {
  ++stateFrames_;
  const int32_t dx = target_ ? target_->GetX() - x_ : 0;
  const int32_t dy = target_ ? target_->GetY() - y_ : 0;
  // Once 200 pixels up, the weapon closes a quarter of the gap each step, so 800 away becomes 600
  // and then 450. Without a target the gap counts as 0 and it hangs in place.
  if (z_ <= -20000) {
    vx_ = dx / 4;
    vy_ = dy / 4;
    x_ += vx_;
    y_ += vy_;
  }
  z_ += vz_;
  if (z_ < -20000) {
    vz_ = 0;
    z_ = -20000;
  }
  // LaunchShrikeDrop stored the length of the hunt, 120 to 179 steps, in subState_. It is cleared
  // for the dive because the flying kinds read the same field as their phase.
  if (stateFrames_ >= subState_) {
    nextState_ = WEAPON_FLYING;
    vz_ = 1500;
    az_ = FALL_GRAVITY;
    subState_ = 0;
    stateFrames_ = 0;
  }
}

void Weapon::StepLifted() {
  if (stateFrames_ == 0) subState_ = 25 + Random() % 10;
  vz_ += az_;
  z_ += vz_;
  loose_ = 1;
  ++stateFrames_;
  const int32_t n = WeaponFrameOf(kind_, WEAPON_POSE_LYING);
  if (n >= 0) frame_ = static_cast<uint16_t>(n);
  // The lift lasts while the owner stays in one of the two lifting actions; any other action, or
  // no owner, lets the weapon go.
  if (!owner_ || (owner_->GetAction() != ACT_WEAPON_LIFT && owner_->GetAction() != ACT_WEAPON_HURL)) {
    Command(WEAPON_COMMAND_LET_GO, owner_, 0);
    return;
  }
  // It rises at 150 a step for the 25 to 34 steps drawn on entry, then bobs: from -70, a pull of 5
  // that changes sign every 30 steps swings vz_ between about 75 down and 75 up.
  if (stateFrames_ < subState_) vz_ = -150;
  else if (stateFrames_ == subState_) vz_ = -70;
  else az_ = ((stateFrames_ - subState_) / 30) % 2 == 1 ? -5 : 5;
}

void Weapon::StepVanishing(Game& g) {
  ++stateFrames_;
  hidden_ = ((stateFrames_ - 1) / 5) % 2;
  // The limit is drawn anew each step, so the end may come from step 100, when the draw is 0, and
  // comes at 159 at the latest.
  if (stateFrames_ < 100 + Random() % 60) return;
  owner_ = nullptr;
  ClearPartRecords();
  // The pick is one higher than the kind, which leaves 0 to mean no weapon. That, or a number past
  // the last kind, parks the weapon; otherwise it falls in again as the new kind from 240 pixels
  // up.
  const uint8_t kindPlusOne = PickWeaponKind();
  az_ = FALL_GRAVITY;
  bounces_ = 0;
  hidden_ = 0;
  loose_ = 1;
  stateFrames_ = 0;
  subState_ = 255;
  fuse_ = -1;
  frameOffset_ = 0;
  nextState_ = WEAPON_FLYING;
  offsetX_ = offsetY_ = offsetZ_ = 0;
  // A boomerang or accelerating throw sets divisors of 1000, while the fall that follows is in
  // plain units.
  divX_ = divY_ = divZ_ = 1;
  vx_ = ax_ = vy_ = ay_ = vz_ = 0;
  if (kindPlusOne == 0 || kindPlusOne > WEAPON_KIND_COUNT) {
    x_ = WEAPON_PARKED_X;
    y_ = WEAPON_PARKED_Y;
    z_ = 0;
    nextState_ = WEAPON_LYING;
    return;
  }
  kind_ = static_cast<uint8_t>(kindPlusOne - 1);
  const WeaponQueries& q = GetWeaponQueries();
  if (q.findRandomFloorSpot) {
    q.findRandomFloorSpot(&x_, &y_);
  } else {
    x_ = g.stage.GetWidth() * 50;
    y_ = g.GetMapRows() * 400;
  }
  z_ = -24000;
  RollPower();
}

void Weapon::StepKnocked(Game& g) {
  StepPhysics(g);
  ++stateFrames_;
  if (stateFrames_ == 12) {
    // In this state subState_ holds a fighter slot. Clearing its flag after 12 steps lets the
    // weapon hit that fighter again, and the range test keeps other values out of the eight flags.
    if (subState_ >= 0 && subState_ < 8) hitFlags_[subState_] = 0;
    dangerous_ = 1;
  }
  if (kind_ == WEAPON_KIND_DRUM && !loose_) {
    vx_ = Scale(vx_, 85);
    // The drum brakes as soon as it is not loose: from 100 it goes to 85, 72, 61, 51 and 43, which
    // is below 50 and ends the slide. The other kinds wait until step 9.
    if (std::abs(vx_) < 50) {
      vx_ = 0;
      nextState_ = WEAPON_LYING;
    }
  } else if (kind_ != WEAPON_KIND_DRUM && stateFrames_ > 8 && !loose_) {
    vx_ = Scale(vx_, kind_ == WEAPON_KIND_BIG_BOMB ? 95 : 90);
    if (std::abs(vx_) < (kind_ == WEAPON_KIND_BIG_BOMB ? 10 : 50)) {
      vx_ = 0;
      nextState_ = WEAPON_LYING;
    }
  }
  if (loose_) az_ = FALL_GRAVITY;
  if (kind_ == WEAPON_KIND_BARREL) frame_ = 73;
  else if (kind_ == WEAPON_KIND_ROCK) frame_ = 88;
  else if (kind_ == WEAPON_KIND_DRUM) {
    frame_ = 103;
    if (stateFrames_ % 4 == 0) frameOffset_ = static_cast<int8_t>((frameOffset_ + 1) % 4);
  }
}

void Weapon::StepExploding() {
  if (stateFrames_ < 12) {
    const int32_t f = stateFrames_;
    if (f == 0) {
      owner_ = nullptr;
      if (spin_ < 300) spin_ = 300;
      // ReadyForFlight stored the full fuse length in spin_, so a longer fuse hits harder: base
      // power 800 with a spin of 500 gives 100 + 20. Raising spin_ to 300 first keeps the second
      // part from going negative.
      damage_ = static_cast<uint16_t>(basePower_ / 8 + (spin_ - 300) / 10);
      depthReach_ = kind_ == WEAPON_KIND_BIG_BOMB ? 24 : 16;
      hitKind_ = 3;
      dangerous_ = 1;
      ClearHitFlags();
      PlaySystemSound(kind_ == WEAPON_KIND_BOMB ? SOUND_EXPLOSION02 : SOUND_EXPLOSION01);
    }
    fuse_ = -1;
    frame_ = static_cast<uint16_t>(f < 8 ? 153 + (f / 2 % 4) : f < 10 ? 155 : 154);
    if (kind_ == WEAPON_KIND_BIG_BOMB) {
      const int16_t pf = static_cast<int16_t>(153 + f % 4);
      if (f < 4) {
        parts_[0] = WeaponPart{pf, -32, 0, 0};
        parts_[1] = WeaponPart{pf, 32, 0, 0};
      } else if (f < 8) {
        parts_[0] = WeaponPart{pf, -24, 0, -24};
        parts_[1] = WeaponPart{pf, 24, 0, 24};
      } else {
        parts_[0] = WeaponPart{pf, 24, 0, -24};
        parts_[1] = WeaponPart{pf, -24, 0, 24};
      }
    }
    ++stateFrames_;
    return;
  }
  // After 12 steps of blast the weapon is hidden, made harmless and parked.
  frame_ = 0;
  hidden_ = 1;
  dangerous_ = 0;
  x_ = WEAPON_PARKED_X;
  y_ = WEAPON_PARKED_Y;
  offsetX_ = offsetY_ = offsetZ_ = 0;
  nextState_ = WEAPON_LYING;
}
