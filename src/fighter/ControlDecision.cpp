// The control's decision: the rules in their priority, from leaving a mount
// to walking, each applying itself when it holds; the first that applies
// sets the next action and ends the decision.
#include "fighter/ControlStep.h"

#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"
#include "fighter/FighterQueries.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

// SlopeSlide starts at this speed and derives its slowing from it: 300 / 30 gives a dax_ of 10
// against the motion.
constexpr int32_t SLIDE_SPEED = 300;

// Truncation everywhere else; this one value is rounded away from zero.
int32_t DivideAwayFromZero(int32_t n, int32_t d) {
  // The quotient is already truncated toward zero, so any remainder moves it one further out, with
  // the sign the true quotient has. 100 / -30 truncates to -3, 90 is not 100 and the signs differ,
  // so the result is -4. Exact divisions, zero included, pass unchanged; d must not be zero.
  const int32_t q = n / d;
  return q * d == n ? q : q + ((n < 0) == (d < 0) ? 1 : -1);
}

}  // namespace

using Rule = bool (*)(ControlStep& s);

bool ControlStep::LeaveMount(ControlStep& s) {
  if (!(s.sy < 0 && s.f.action_ == ACT_MOUNT)) return false;
  if (s.f.partner_) s.f.partner_->EndMounted();
  s.f.EndMount();
  s.Next(ACT_WALK);
  return true;
}

// A nonzero special is itself the action number handed to Next; zero means there is none and the
// later rules get their turn.
bool ControlStep::CpuSpecial(ControlStep& s) {
  if (s.special == 0) return false;
  s.Next(s.special);
  return true;
}

// Only the two walking actions are stopped here; in any other action a neutral stick falls
// through. Since this stands above the button rules, the step that ends a walk looks at none of
// them.
bool ControlStep::StopOnNeutral(ControlStep& s) {
  if (!s.Neutral()) return false;
  if (s.f.action_ == ACT_WALK) {
    s.Restart(ACT_STAND);
    return true;
  }
  if (s.f.action_ == ACT_WALK_HOLDING) {
    s.Restart(ACT_HOLD_B);
    return true;
  }
  return false;
}

bool ControlStep::AirDive(ControlStep& s) {
  Fighter& f = s.f;
  // An air kick or punch in frames 0 to 3 still lets the dive through although canAttack_ may be
  // off, so an attack that has just begun can turn into it.
  const bool permitted = f.canAttack_ || (In(f.action_, {ACT_JUMP_KICK, ACT_JUMP_PUNCH}) && f.frameCounter_ < 4);
  if (!(f.airborne_ && s.sy > 0 && s.aFresh && s.bFresh && permitted && s.NoWeapon() && !f.partner_ &&
        (f.delegate_ || s.Has(SKILL_TRANSFORMATION))))
    return false;
  s.Next(ACT_TRANSFORM);
  return true;
}

bool ControlStep::Jump(ControlStep& s) {
  Fighter& f = s.f;
  if (!(s.aFresh && s.bFresh && f.canJump_)) return false;
  f.frameCounter_ = 0;
  f.canMove_ = f.canAttack_ = f.canJump_ = 0;
  const int32_t power = f.GetJumpPower(0);
  // Negative vz_ is upward. The product is halved with truncation before the constant is added: a
  // power of 101 gives 303 / 2 = 151, so vz_ becomes -556.
  f.vz_ = -(power * 3 / 2 + 405);
  // Read before the action changes, because the sideways speed and the push below are given only
  // to a jump that leaves the ground.
  const bool fromGround = !f.airborne_;
  if ((f.running_ && f.airborne_) || In(s.c, {8, 10, 97, 125, 126, 131, 166})) {
    s.Next(ACT_RUNNING_JUMP);
    f.ay_ = s.sy * 50;
    f.jumpKind_ = 3;
  } else {
    s.Next(ACT_JUMP);
    if (fromGround) {
      f.ax_ = s.sx * 150;
      f.ay_ = s.sy * 50;
    }
    // jumpKind_ is 1 for a jump with no sideways stick, 2 for one with it and 3 for the running
    // jump above.
    f.jumpKind_ = s.sx != 0 ? 2 : 1;
  }
  if (fromGround) {
    f.vx_ += f.pushX_;
    f.vy_ += f.pushY_;
  }
  f.gravity_ = FALL_GRAVITY;
  f.dax_ = f.day_ = 0;
  // The carrier is looked up and told to drop its rider before partner_ and riding_ are cleared on
  // this side.
  if (f.riding_) {
    if (Fighter* carrier = s.RideLink()) carrier->DropRider();
    f.partner_ = nullptr;
    f.riding_ = 0;
  }
  return true;
}

// Either attack button can guard when the setting is on and an attacker threatens. Standing above
// the punch and kick rules, it takes the press before they see it; standing below Jump, it leaves
// both buttons together to the jump when canJump_ is set.
bool ControlStep::AttackButtonGuard(ControlStep& s) {
  Fighter& f = s.f;
  if (!(f.kind_ != KIND_SPECIAL_CHARACTER && g_BattleSetup.AttackButtonGuard && (s.aFresh || s.bFresh) &&
        s.canGuard && IsThreatenedByAttacker(f)))
    return false;
  s.Restart(ACT_GUARD);
  f.guardCount_ = 0;
  return true;
}

bool ControlStep::TakeItem(ControlStep& s) {
  if (!s.item) return false;
  s.Next(ACT_TAKE_ITEM);
  s.f.ApplyItemEffect(s.game, s.item);
  return true;
}

bool ControlStep::TakeWeapon(ControlStep& s) {
  if (!s.weapon) return false;
  const uint8_t state = s.world.GetWeaponState(*s.weapon);
  if (s.f.airborne_ || state == WEAPON_FLYING || state == WEAPON_LIFTED) {
    // Caught out of the air: the hands close on it without an action.
    PlaySystemSound(SND_TSUKAMI);
    s.SpendPresses();
  } else {
    PlaySystemSound(SND_WEAPONGET);
    s.Next(ACT_TAKE_WEAPON);
  }
  s.world.TakeWeapon(s.f, *s.weapon);
  return true;
}

bool ControlStep::Grab(ControlStep& s) {
  Fighter* t = s.grabTarget;
  if (!t) return false;
  Fighter& f = s.f;
  f.throwRequest_ = 1;
  f.partner_ = t;
  // Equal facings mean the target has its back turned, which selects the back throw; opposite
  // facings select the front throw.
  s.Next(t->GetFacing() == f.facing_ ? ACT_BACK_THROW : ACT_FRONT_THROW);
  s.world.SetHoldState(*t, f, 1);
  f.grabKind_ = 2;
  return true;
}

bool ControlStep::DizzyEscape(ControlStep& s) {
  if (!(s.f.action_ == ACT_DIZZY && s.f.upTapState_ == -1 && s.Has(SKILL_BIG_BANG))) return false;
  s.Next(ACT_DIZZY_BURST);
  return true;
}

bool ControlStep::SlopeSlide(ControlStep& s) {
  Fighter& f = s.f;
  if (!(f.downTapState_ == -1 && !f.airborne_ && f.canAttack_ && !f.partner_ && !f.riding_ && s.NoWeapon() &&
        f.action_ != ACT_MOUNT))
    return false;
  // Positions are divided by 100 and then by 8 to reach a map cell: an x_ of 2450 becomes 24, then
  // cell 3.
  const uint8_t slope = s.world.GetSlope(f.x_ / 100 / 8, f.y_ / 100 / 8);
  // Facing 0 looks toward negative x, as the speed below shows, so each facing accepts its own
  // three slope values; any other value refuses the slide.
  const bool downhill = f.facing_ == 0 ? In(slope, {1, 3, 5}) : In(slope, {2, 4, 6});
  if (!downhill) return false;
  s.Restart(ACT_SLOPE_SLIDE);
  f.vx_ = f.facing_ == 1 ? SLIDE_SPEED : -SLIDE_SPEED;
  f.dax_ = -f.vx_ / 30;
  return true;
}

// A set partner_ blocks a move unless the fighter is in one of the three resting actions.
bool ControlStep::FreeOrStanding(const Fighter& f) { return !f.partner_ || In(f.action_, {ACT_STAND, ACT_IDLE_A, ACT_IDLE_B}); }

bool ControlStep::DownTapMove(ControlStep& s) {
  Fighter& f = s.f;
  if (!(FreeOrStanding(f) && f.downTapState_ == -1 && s.Has(SKILL_HUMAN_DRILL) && f.canAttack_ && !f.carrying_ && s.NoWeapon()))
    return false;
  s.Next(ACT_HUMAN_DRILL);
  return true;
}

bool ControlStep::SkillRun(ControlStep& s) {
  if (!(s.NoWeapon() && s.f.sideTapState_ == -1 && s.f.action_ == ACT_RUN && s.Has(SKILL_SCREW_DASH) && !s.f.carrying_))
    return false;
  s.Next(ACT_SCREW_DASH);
  return true;
}

bool ControlStep::RushAtOpponent(ControlStep& s) {
  if (!s.f.rushTarget_) return false;
  s.Next(ACT_NITRO_ATTACK);
  return true;
}

// The downward count must be exactly 1 here, whereas DiveFromAbove accepts any positive count.
bool ControlStep::RunningJumpDrop(ControlStep& s) {
  Fighter& f = s.f;
  if (!(s.NoWeapon() && !f.carrying_ && f.stickYRepeat_ == 1 && f.action_ == ACT_RUNNING_JUMP && s.Has(SKILL_HIGH_SPIN_KICK)))
    return false;
  s.Next(ACT_HIGH_SPIN_KICK);
  return true;
}

bool ControlStep::ChargeMove(ControlStep& s) {
  Fighter& f = s.f;
  const int8_t* hold = f.holdCounters_;
  if (!(hold[INPUT_A] == HOLD_COUNTER_MAX && hold[INPUT_B] <= -2 && hold[INPUT_C] <= -2 && !f.carrying_ && f.canAttack_ &&
        s.NoWeapon()))
    return false;
  // With a partner_ set, this punch needs one of the two idle actions, while the stock punch below
  // also accepts ACT_STAND. A fighter who has both skills and a partner_ therefore gets the stock
  // punch when standing.
  if (s.Has(SKILL_AURA_PUNCH) && (!f.partner_ || In(f.action_, {ACT_IDLE_A, ACT_IDLE_B}))) {
    s.Next(ACT_AURA_PUNCH);
    return true;
  }
  if (s.Has(SKILL_STOCK_PUNCH) && FreeOrStanding(f)) {
    s.Next(ACT_STOCK_PUNCH);
    return true;
  }
  return false;
}

// The order of the branches is the priority among the skills a fighter owns. Teleport comes last
// and is the one that ignores what the hands hold. With no matching skill it returns false, so the
// same press can still become an ordinary punch.
bool ControlStep::RisingPunch(ControlStep& s) {
  if (!(s.aFresh && s.rising && !s.f.carrying_)) return false;
  if (s.Has(SKILL_SPIN_ATTACK) && s.NoWeapon()) {
    s.Next(ACT_SPIN_ATTACK);
  } else if (s.Has(SKILL_RISING_DRAGON_FIST) && s.NoWeapon()) {
    s.Next(ACT_RISING_DRAGON_FIST);
  } else if (s.Has(SKILL_BOMB_PUNCH) && (s.NoWeapon() || s.HeldHasProperty(WEAPON_CLASS_BOMB_PUNCH))) {
    s.Next(ACT_BOMB_PUNCH);
  } else if (s.Has(SKILL_TELEPORT)) {
    // Teleport is shared with RisingKick, which stores 1, so the parameter keeps which button
    // started it.
    s.f.actionParam_ = 0;
    s.Next(ACT_TELEPORT);
  } else {
    return false;
  }
  return true;
}

bool ControlStep::DiveFromAbove(ControlStep& s) {
  Fighter& f = s.f;
  if (!(s.NoWeapon() && !f.carrying_ && s.aFresh && f.stickYRepeat_ > 0 && f.canAttack_ && f.airborne_ && s.Has(SKILL_SELF_TORPEDO)))
    return false;
  s.Next(ACT_SELF_TORPEDO);
  return true;
}

bool ControlStep::PunchRule(ControlStep& s) {
  if (!(s.aFresh && s.f.canAttack_)) return false;
  s.Punch();
  return true;
}

bool ControlStep::RisingKick(ControlStep& s) {
  if (!(s.bFresh && s.rising && !s.f.carrying_)) return false;
  if (s.Has(SKILL_BURST_KICK) && s.NoWeapon()) {
    s.Next(ACT_BURST_KICK);
  } else if (s.Has(SKILL_LEAPING_DRAGON_KICK) && s.NoWeapon()) {
    s.Next(ACT_LEAPING_DRAGON_KICK);
  } else if (s.Has(SKILL_TELEPORT)) {
    s.f.actionParam_ = 1;
    s.Next(ACT_TELEPORT);
  } else {
    return false;
  }
  return true;
}

bool ControlStep::KickRule(ControlStep& s) {
  if (!(s.bFresh && s.f.canAttack_)) return false;
  s.Kick();
  return true;
}

bool ControlStep::Lift(ControlStep& s) {
  if (!s.liftTarget) return false;
  s.Next(ACT_LIFT);
  s.f.carrying_ = 1;
  s.f.partner_ = s.liftTarget;
  return true;
}

bool ControlStep::Guard(ControlStep& s) {
  Fighter& f = s.f;
  if (!(f.kind_ != KIND_SPECIAL_CHARACTER && s.cHeld && s.canGuard && f.feignPose_ == 0)) return false;
  s.Restart(ACT_GUARD);
  f.guardCount_ = 0;
  return true;
}

// Must be tried before WalkRule: RunOrWalk sees ACT_RUN and renews the forward speed whatever the
// sideways stick says.
bool ControlStep::Brake(ControlStep& s) {
  Fighter& f = s.f;
  const bool against = f.facing_ == 1 ? s.sx < 0 : s.sx > 0;
  if (!(f.action_ == ACT_RUN && against)) return false;
  s.Restart(ACT_BRAKE);
  f.running_ = 0;
  return true;
}

bool ControlStep::WalkRule(ControlStep& s) { return s.RunOrWalk(); }

// The order is the behaviour. AirDive precedes Jump because both want the two buttons fresh, and
// the rising moves precede the plain punch and kick for the same reason. A rule must return false
// before changing any state, since the next one then runs on the same step.
static constexpr Rule DECISION_RULES[] = {
    ControlStep::LeaveMount,           // 1
    ControlStep::CpuSpecial,           // 2
    ControlStep::StopOnNeutral,        // 3
    ControlStep::AirDive,              // 4
    ControlStep::Jump,                 // 5
    ControlStep::AttackButtonGuard,    // 6
    ControlStep::TakeItem,             // 7
    ControlStep::TakeWeapon,           // 8
    ControlStep::Grab,                 // 9
    ControlStep::DizzyEscape,          // 10
    ControlStep::SlopeSlide,           // 11
    ControlStep::DownTapMove,          // 12
    ControlStep::SkillRun,             // 13
    ControlStep::RushAtOpponent,       // 14
    ControlStep::RunningJumpDrop,      // 15
    ControlStep::ChargeMove,           // 16
    ControlStep::RisingPunch,          // 17
    ControlStep::DiveFromAbove,        // 18
    ControlStep::PunchRule,            // 19
    ControlStep::RisingKick,           // 20
    ControlStep::KickRule,             // 21
    ControlStep::Lift,                 // 22
    ControlStep::Guard,                // 23
    ControlStep::Brake,                // 24
    ControlStep::WalkRule,             // 25
};

// When no rule applies, the current action simply carries on.
void ControlStep::Decide() {
  for (Rule rule : DECISION_RULES)
    if (rule(*this)) return;
}

bool ControlStep::RunOrWalk() {
  const int32_t a = f.action_;
  if (a == ACT_BRAKE || a == ACT_SCREW_DASH) return false;
  if (a == ACT_RUN) {
    // A run continues without the stick: facing_ gives the direction and sy only bends it by a
    // third of the speed. With r = 400 and sy = 1, ay_ is 133.
    const int32_t r = RunSpeed();
    f.ax_ = f.facing_ == 1 ? r : -r;
    f.capX_ = f.ax_;
    f.ay_ = sy * r / 3;
    f.capY_ = f.ay_;
    f.dax_ = f.ax_ / -30;
    // Rounding outward keeps some slowing for small speeds: an ay_ of 20 gives -1 where truncation
    // would give 0.
    f.day_ = DivideAwayFromZero(f.ay_, -30);
    return true;
  }
  // A run starts when the side tap agrees in sign with sidePressRun_. The fixed slowing set here
  // lasts until the ACT_RUN branch above recomputes it on a later step.
  if (sx != 0 && Sign(f.sidePressRun_) == sx && f.sideTapState_ == -1 && f.canMove_ && !f.riding_) {
    Restart(ACT_RUN);
    const int32_t r = RunSpeed();
    f.ax_ = sx * r;
    f.capX_ = f.ax_;
    f.ay_ = sy * r / 3;
    f.capY_ = f.ay_;
    f.dax_ = sx * -10;
    f.day_ = sy * -3;
    f.canMove_ = 0;
    f.running_ = 1;
    return true;
  }
  // After frame 60 the hurl waits for a fresh A, or comes by itself when controlOn_ is off.
  if (a == ACT_WEAPON_LIFT && f.frameCounter_ > 60 && (!f.controlOn_ || aFresh)) {
    Next(ACT_WEAPON_HURL);
    return true;
  }
  if (FreeOrStanding(f) && f.upTapState_ == -1 && Has(SKILL_PISTOL_ART) && f.canAttack_ && !f.carrying_ && NoWeapon()) {
    Next(ACT_WEAPON_LIFT);
    return true;
  }
  if (Neutral()) return false;
  if (a == ACT_JUMP || a == ACT_RUNNING_JUMP) {
    f.vx_ += sx * 3;
    f.vy_ += sy * 3;
    return true;
  }
  if (a == ACT_HOLD_B || a == ACT_WALK_HOLDING) {
    // The counter restarts only on entering the walk, so continued walking does not reset it each
    // step.
    if (a != ACT_WALK_HOLDING) f.frameCounter_ = 0;
    Next(ACT_WALK_HOLDING);
    const int32_t w = f.GetWalkSpeed();
    f.vx_ = sx * w;
    // Vertical walking is seven tenths of the sideways speed, multiplied first to keep precision:
    // 150 gives 1050 / 10 = 105.
    f.vy_ = sy * w * 7 / 10;
    if (sx > 0) f.facing_ = 1;
    if (sx < 0) f.facing_ = 0;
    return true;
  }
  if (!f.airborne_ && NoWeapon() &&
      ((a == ACT_GUARD && f.guardCount_ > 4) || (f.feignPose_ > 0 && !cHeld))) {
    CpuControlSource* brain = GetCpuControlSource();
    if (cpu && brain) {
      const int32_t d = brain->PickOpenDirectionFar(f);
      // Directions run clockwise from 1 for up: 3 is right, 5 down, 7 left, with the diagonals
      // between. So 4 gives sx = 1 and sy = 1, and a value outside 1 to 8 gives a dodge with no
      // direction.
      sx = d >= 2 && d <= 4 ? 1 : d >= 6 && d <= 8 ? -1 : 0;
      sy = d >= 4 && d <= 6 ? 1 : (d == 1 || d == 2 || d == 8) ? -1 : 0;
      f.stickXRepeat_ = static_cast<int8_t>(sx);
      f.stickYRepeat_ = static_cast<int8_t>(sy);
    }
    f.actionParam_ = sx;
    f.actionParam2_ = sy;
    Restart(ACT_DODGE);
    return true;
  }
  if (f.canMove_ && !f.riding_) {
    if (a != ACT_WALK) f.frameCounter_ = 0;
    Next(ACT_WALK);
    const int32_t w = f.GetWalkSpeed();
    f.ax_ = sx * w;
    f.capX_ = f.ax_;
    f.ay_ = sy * w * 7 / 10;
    f.capY_ = f.ay_;
    f.dax_ = f.day_ = 0;
    // Comes last because it may replace the walk just set with ACT_MOUNT and cancel its vertical
    // motion.
    WalkLinks();
    return true;
  }
  return false;
}

// Walking into a teammate or a dizzy fighter links up with it; walking down
// onto a lying opponent sits on it.
void ControlStep::WalkLinks() {
  if (sx != 0 && NoWeapon()) {
    // A teammate takes precedence over a dizzy fighter. That link is written on both sides with
    // request 2; the dizzy one sets only this fighter's partner_, with request 1.
    Fighter* mate = f.kind_ == KIND_NORMAL ? FindCombineMovePartner(&f) : nullptr;
    if (mate) {
      f.grabRequest_ = 2;
      f.linkedTeammate_ = mate;
      mate->SetLinkedTeammate(&f);
    } else {
      const int32_t slot = FindFighterInAction(f.slot_, ACT_DIZZY, 1, 16, 0);
      if (slot >= 0) {
        f.grabRequest_ = 1;
        f.partner_ = GetFighter(slot);
      }
    }
  }
  // A link made just above leaves grabRequest_ nonzero, so one step cannot both link and mount.
  if (f.kind_ == KIND_NORMAL && sy == 1 && f.grabRequest_ == 0 && !f.carrying_ && !f.riding_ && NoWeapon()) {
    int32_t slot = FindFighterInAction(f.slot_, ACT_LYING_FACE_UP, 0, 6, 2);
    // Face up is searched first. If both searches fail, the negative slot goes to GetFighter and
    // the null check below covers the result.
    if (slot < 0) slot = FindFighterInAction(f.slot_, ACT_LYING_FACE_DOWN, 0, 6, 2);
    Fighter* lying = GetFighter(slot);
    f.partner_ = lying;
    if (lying && lying->CanBeMounted()) {
      lying->BeMounted(f);
      Next(ACT_MOUNT);
      // The walk has already set a downward speed, which would otherwise carry on into the mount.
      f.vy_ = f.ay_ = f.day_ = 0;
    } else {
      f.partner_ = nullptr;
    }
  }
}
