// One contact between an attack and a fighter, for both sides: guard, chip
// damage, damage, the breaking of grips and links, the victim's reaction,
// the hit sound, the attacker's follow-ups and the hit-stop; and the forced
// falls that come from no contact.
#include "fighter/HitContact.h"

#include "data/BattleSetup.h"
#include "data/HitInfo.h"
#include "data/Stage.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

static_assert(HIT_REACTION_BY_RULES == ACT_BY_RULES && HIT_ATTACKER_STANDING == ACT_STAND,
              "a contact starts with the fighters' own action ids");

namespace {

constexpr int32_t INPUT_C_HOLD = 2;  // the C entry of the hold counters
constexpr int32_t PARRY_WINDOW = 7;
constexpr int32_t GUARD_SKILL = 10;
constexpr int32_t PARRY_SKILL = 26;
// A guard count at this value is never raised, so that guard cannot be worn down.
constexpr uint8_t GUARD_COUNT_UNLIMITED = 255;
constexpr uint8_t GUARD_BREAK_HIT_STOP = 6;
constexpr uint8_t COMBO_TIMER_START = 180;
constexpr int32_t COMBO_MIN_DAMAGE = 3;
constexpr int32_t CAUGHT_BY_THROW = ACT_RUNNING_CATCH_THROWN;  // 112
constexpr uint8_t KIND_NOT_GUARDABLE = 4;
constexpr uint8_t KIND_REVERSING = 12;
// Marks a contact by a special character in ApplyHitStop; such a contact has no ordinary hit-stop.
constexpr uint8_t KIND_BY_RULES = 255;
constexpr int32_t REACTION_SOUND_HIT02 = 5;
constexpr int32_t WEAPON_HIT_MARK = 10;
constexpr int32_t SUPER_RUSH_EARLY = 10;
constexpr uint8_t SUPER_RUSH_HIT_STOP = 10;
constexpr uint8_t ARMOURED_HIT_STOP = 7;
constexpr uint8_t KIND1_ARMOURED_HIT_STOP = 11;
// After 20 additions the share in AddDownTime has fallen to 0 %, and each further one adds the
// minimum of 1.
constexpr int32_t MAX_DOWN_TIME_ADDS = 20;
constexpr int32_t PENDING_PLAIN_LIMIT = 32;
constexpr int32_t SCREEN_MIDDLE_X = 160;

// Reaction kinds 1 to 17 and the action each asks for.
constexpr int32_t REACTION_BY_KIND[18] = {
    0,                       ACT_BOUNCING_LAUNCH,     ACT_LAUNCH_B,           ACT_LAUNCH_C,
    ACT_SPREADING_ELEMENT_A, ACT_HIGH_LAUNCH,         ACT_ELEMENT_REACTION_A, ACT_SPIN_REACTION,
    ACT_ELEMENT_REACTION_B,  ACT_ELEMENT_REACTION_C,  ACT_ELEMENT_REACTION_D, ACT_BLOWN_OFF_SCREEN,
    ACT_LOW_LAUNCH,          ACT_LAUNCH_A,            ACT_SPREADING_ELEMENT_B, ACT_ELEMENT_REACTION_B,
    ACT_ELEMENT_REACTION_C,  ACT_SLAMMED_DOWN,
};

// These reactions get their motion from a trap record built in StartReaction, not from the action
// change alone.
bool IsElementReaction(int32_t r) {
  return (r >= ACT_SPREADING_ELEMENT_A && r <= ACT_SPREADING_ELEMENT_D) || r == ACT_BLOWN_AWAY;
}

// The reactions whose body strikes whoever it touches.
bool IsSpreadingReaction(int32_t r) {
  return r == ACT_SPREADING_ELEMENT_A || (r >= ACT_SPREADING_ELEMENT_B && r <= ACT_SPREADING_ELEMENT_D);
}

// Pixels across the view, for telling which half of the screen a fighter is in.
int32_t ScreenX(const Game& g, const Fighter& f) { return g.stage.WorldToScreen(f.GetX(), f.GetY(), f.GetZ()).x; }

// The sign of a stick towards the facing: 1 towards, -1 away, 0 neither.
int32_t StickAlongFacing(int8_t stickX, int32_t facing) {
  if (stickX == 0) return 0;
  return (stickX > 0) == (facing == 1) ? 1 : -1;
}

}  // namespace

// Kind 0 and kinds past the table give 0, which leaves the choice to the damage rules in
// ReactionByRules.
int32_t ReactionOfKind(uint8_t kind) { return kind < 18 ? REACTION_BY_KIND[kind] : 0; }

// Fills in everything but the mode of the sideways speed. The caller sets that one and turns the
// speed to the hit's direction.
void BuildReactionTrap(int32_t id, TrapRecord& record) {
  const bool spin = id == ACT_SPIN_REACTION;
  record.axisModes[TRAP_VZ] = 11;
  // Negative z is up: the spin rises faster than the others, 800 against 550, but drifts sideways
  // at 100 instead of 300.
  record.axisValues[TRAP_VZ] = spin ? -800 : -550;
  record.axisModes[TRAP_DAX] = 11;
  record.axisValues[TRAP_DAX] = 0;
  record.axisModes[TRAP_GRAVITY] = 11;
  record.axisValues[TRAP_GRAVITY] = FALL_GRAVITY;
  record.axisValues[TRAP_VX] = spin ? 100 : 300;
  record.soundBank = 0;
  record.soundIndex = SND_DOWN02;
  // The others keep kind 0: the trap then turns a grounded victim into a
  // fall and leaves an airborne one in the reaction it was given.
  switch (id) {
    case ACT_SPREADING_ELEMENT_A: record.reactionKind = 2; break;
    case ACT_ELEMENT_REACTION_A: record.reactionKind = 5; break;
    case ACT_SPIN_REACTION: record.reactionKind = 10; break;
    case ACT_ELEMENT_REACTION_B: record.reactionKind = 7; break;
    case ACT_ELEMENT_REACTION_C: record.reactionKind = 9; break;
    case ACT_ELEMENT_REACTION_D: record.reactionKind = 3; break;
    default: break;
  }
}

void Fighter::SetAttackPower(int32_t power) {
  // Held at the ends of 16 bits instead of wrapping.
  attackPower_ = static_cast<uint16_t>(power < 0 ? 0 : power > 65535 ? 65535 : power);
}

void Fighter::AddDownTime(int32_t n) {
  if (n > 0) {
    // Each earlier addition takes 5 % off: an addition of 40 counts in full at first and as 32
    // after four others. Negative amounts are neither reduced nor counted.
    n = n * (100 - 5 * downTimeAdds_) / 100;
    if (n < 1) n = 1;
    if (downTimeAdds_ < MAX_DOWN_TIME_ADDS) ++downTimeAdds_;
  }
  int32_t t = downTime_ + n;
  downTime_ = static_cast<uint8_t>(t < 0 ? 0 : t > 255 ? 255 : t);
}

// Stores a catch's damage, plain up to 32 and with shrinking returns above. At least 1 is stored,
// even for a damage of 0.
void Fighter::SetPendingDamage(int32_t d) {
  if (d < 0) d = 0;
  if (d > 65535) d = 65535;
  if (d <= PENDING_PLAIN_LIMIT) {
    pendingThrowDamage_ = static_cast<uint16_t>(d == 0 ? 1 : d);
    return;
  }
  // Every further 8 points count for less than the 8 before them.
  const int32_t e = d - PENDING_PLAIN_LIMIT;
  const int32_t n = e / 8, r = e % 8;
  int32_t sum = PENDING_PLAIN_LIMIT * 100;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t part = 800 / (i + 2);
    sum += part < 1 ? 1 : part;
  }
  const int32_t rest = r * 100 / (n + 2);
  sum += rest < 1 ? 1 : rest;
  const int32_t stored = sum / 100;
  pendingThrowDamage_ = static_cast<uint16_t>(stored < 1 ? 1 : stored);
}

// ---- the contact ------------------------------------------------------------------------

void Fighter::ApplyHit(Game& g, int32_t victimSide, HitInfo& hit, int32_t weaponContact) {
  // Each call handles one side. Both sides may write to hit (its hit-stop, its direction), so a
  // second call with the same record sees what the first changed.
  if (victimSide == 1) {
    ++hitsTaken_;
    TakeHitAsVictim(g, hit);
  } else {
    ++hitsDealt_;
    FollowUpAsAttacker(hit, weaponContact);
  }
  // Has to come last: a broken guard or a neck-hunt throw may just have changed hit.hitStop, and
  // armour may just have run out.
  ApplyHitStop(victimSide, hit);
}

void Fighter::TakeHitAsVictim(Game& g, HitInfo& hit) {
  // Armour wears by hits and by points; either running out ends it.
  if (armourHits_ != 0) --armourHits_;
  if (armourPoints_ > 0) armourPoints_ -= hit.damage;
  // With 3 hits and 20 points left, a single hit of 25 damage clears both counters.
  if (armourHits_ == 0 || armourPoints_ < 1) armourHits_ = 0, armourPoints_ = 0;
  // Taken after the wear, so the hit that uses up the armour meets the victim without it.
  const bool armoured = IsArmoured() != 0;

  // Shamming a lying pose with C held turns into a guard.
  if (feignPose_ > 0 && holdCounters_[INPUT_C_HOLD] > 0) {
    // Must precede GuardAgainst, which looks at nextAction_ and so lets this very hit be guarded.
    nextAction_ = ACT_GUARD;
    feignPose_ = 0;
  }

  hit.guarded = GuardAgainst(hit);
  if (hit.guarded) TakeGuardedHit(hit);
  else TakeCleanHit(g, hit, armoured);

  if (cpu_) GetFighterServices().ConsiderAttacker(*this, hit.attacker);
}

// Decides whether the guard holds. When the guard breaks it answers 0, and the same hit goes on to
// TakeCleanHit at full effect.
int32_t Fighter::GuardAgainst(HitInfo& hit) {
  Fighter* attacker = hit.attacker;
  int32_t guarded = hit.guardable && hit.reactionKind != KIND_NOT_GUARDABLE && nextAction_ == ACT_GUARD;
  if (guarded) {
    // A parry needs a guard no older than the window and both feet on the ground. It is tested
    // before the count, so it does not wear the guard.
    if (!airborne_ && frameCounter_ <= PARRY_WINDOW && HasSkill(PARRY_SKILL) && attacker &&
        attacker->action_ != ACT_HYPER_GUARD) {
      nextAction_ = ACT_HYPER_GUARD;
    } else if (guardCount_ != GUARD_COUNT_UNLIMITED) {
      ++guardCount_;
      // A defence value of 100 gives 12 + 5 = 17 guarded hits, or 22 with the guard skill; the
      // next one breaks through.
      int32_t limit = GetDefence(ACT_STAND, 1) / 8 + 5;
      if (HasSkill(GUARD_SKILL)) limit += 5;
      if (guardCount_ > limit) {
        guarded = 0;
        // Set on the fighter as well as in the hit, so that the pause remains when ApplyHitStop
        // returns early with hit-stop switched off.
        hitStop_ = GUARD_BREAK_HIT_STOP;
        hit.hitStop = GUARD_BREAK_HIT_STOP;
        shake_ = 1;
      }
    }
  }
  return guarded;
}

void Fighter::TakeGuardedHit(const HitInfo& hit) {
  const int32_t toward = hit.direction ? 1 : -1;
  const bool strongPush = In(hit.reactionKind, {1, 3, 5});
  // One past the parry window: while the counter runs on, the next hit on this guard is no parry.
  frameCounter_ = 8;
  if (!airborne_) {
    ax_ = 100 * toward;
    // Taken before the tripling, so a strong push has 300 against an opposing 20, not 60.
    dax_ = -ax_ / 5;
    if (strongPush) ax_ *= 3;
  } else {
    vx_ /= 2;
    ax_ = 50 * toward;
    vz_ = -60;
    if (strongPush) ax_ *= 2;
  }
  if (!HasSkill(GUARD_SKILL) && !HasSkill(PARRY_SKILL)) {
    // A quarter of the damage, rounded down but at least 1: 30 costs 7 HP. It can take the last
    // HP, and either of the two skills spares it.
    int32_t chip = hit.damage / 4;
    if (chip < 1) chip = 1;
    const int32_t left = hp_ - chip;
    hp_ = static_cast<uint16_t>(left < 0 ? 0 : left);
  }
  GetFighterServices().PlaySound(SND_GUARD01);
}

void Fighter::TakeCleanHit(Game& g, HitInfo& hit, bool armoured) {
  FighterServices& s = GetFighterServices();
  if (hit.reactionAction == CAUGHT_BY_THROW) {
    // A catch hurts later, when the throw ends, so the damage is put aside. The attack power is
    // read from the stored value, after its reduction.
    SetPendingDamage(hit.damage);
    SetAttackPower(pendingThrowDamage_);
  } else {
    TakeDamage(hit.damage, hit.attacker, 1);
  }
  if (!armoured) {
    // Weak hits count as 3, so even hits of 1 damage add up to 33 after eleven and reach the
    // launch at 31.
    comboDamage_ += hit.damage < COMBO_MIN_DAMAGE ? COMBO_MIN_DAMAGE : hit.damage;
    // Started by the first hit alone; later hits do not extend it.
    if (comboTimer_ == 0) comboTimer_ = COMBO_TIMER_START;
  }
  // Tells this fighter's own attacking side, in the same frame, to leave out its follow-ups.
  hitThisFrame_ = 1;
  // Comes before the reaction is chosen, because it clears partner_, and a running catch then
  // names the thrower there.
  BreakLinks(hit.attacker);

  int32_t sound = -1;
  int32_t r = ReactionByRules(hit, sound);
  const bool apply = ReactionTakesOver(hit, armoured, r);
  const bool trapApplied = apply && StartReaction(g, hit, r);

  if (!armoured) {
    // A flinch is the one reaction that keeps the weapon in hand.
    if (heldWeapon_ && r != ACT_FLINCH) s.DropWeapon(*this);
    if (action_ == ACT_WEAPON_LIFT) s.CommandWeapons(WEAPON_COMMAND_LET_GO, *this);
  }
  // A trap brings its own sound; playing the hit's as well would double it.
  if (!trapApplied) PlayHitSound(hit, sound);
}

int32_t Fighter::ReactionByRules(HitInfo& hit, int32_t& sound) {
  // The first rule that fits wins: lying poses, then the hit's own kind, then a pending bounce,
  // then the combo damage, which already includes this hit.
  if (hit.level != 3 && In(action_, {ACT_LYING_FACE_UP, ACT_HIT_LYING_FACE_UP, ACT_KNOCKED_OUT_A}))
    return ACT_HIT_LYING_FACE_UP;
  if (hit.level != 3 && In(action_, {ACT_LYING_FACE_DOWN, ACT_HIT_LYING_FACE_DOWN, ACT_KNOCKED_OUT_B}))
    return ACT_HIT_LYING_FACE_DOWN;
  if (ReactionOfKind(hit.reactionKind) != 0) {
    const int32_t r = ReactionOfKind(hit.reactionKind);
    if (hit.reactionKind == KIND_REVERSING) {
      // Turns the victim and the hit together. StartReaction reads the direction afterwards, so
      // the flight goes the other way too.
      facing_ = facing_ ? 0 : 1;
      hit.direction = hit.direction ? 0 : 1;
    }
    return r;
  }
  if (nextAction_ == ACT_BOUNCE && frameCounter_ == 0) return ACT_BOUNCE;  // asked to bounce: the bounce stays
  if (comboDamage_ >= 31) return ACT_LAUNCH_C;
  if (airborne_) {
    if (comboDamage_ < 21) return ACT_POP_UP;
    sound = REACTION_SOUND_HIT02;
    return ACT_LAUNCH_B;
  }
  // On the ground a combo damage of 12 flinches, 13 makes dizzy, 27 launches and 31 launches
  // harder. In the air the step from popping up to a launch is at 21.
  if (comboDamage_ < 27 && action_ != ACT_SENT_SPINNING && action_ != ACT_SENT_STAGGERING)
    return comboDamage_ < 13 ? ACT_FLINCH : ACT_DIZZY;
  sound = REACTION_SOUND_HIT02;
  return ACT_LAUNCH_B;
}

// Later tests override earlier ones: armour and certain actions refuse the reaction, but a
// reversing hit or one that names its own action gets through regardless.
bool Fighter::ReactionTakesOver(const HitInfo& hit, bool armoured, int32_t& r) {
  bool apply = !armoured && !In(action_, {ACT_RIDER_SLAMMED_FACE_UP, ACT_RIDER_SLAMMED_FACE_DOWN, ACT_RIDER_TOSSED, ACT_HELD_BEHIND, ACT_THROWN_BODY, ACT_KNOCKED_OUT_A, ACT_KNOCKED_OUT_B});
  // Action ids in this range serve as a measure of hardness. Level 0 needs a higher id than the
  // current one, level 1 accepts the same again, level 2 replaces any and level 3 none.
  if (apply && action_ >= ACT_KNOCK_BACK_FIRST && action_ <= ACT_KNOCK_BACK_LAST) {
    // A knock-back is only replaced by a harder one, as the level allows.
    if ((hit.level == 0 && r <= action_) || (hit.level == 1 && r < action_) || hit.level == 3) apply = false;
  }
  if (hit.reactionKind == KIND_REVERSING) apply = true;
  if (hit.reactionAction != ACT_BY_RULES) {
    // r is the caller's variable, so the weapon drop after the reaction also goes by the named
    // action.
    r = hit.reactionAction;
    apply = true;
    if (r == CAUGHT_BY_THROW && hit.attacker) {
      partner_ = hit.attacker;
      actionParam2_ = hit.attacker->slot_;
    }
  }
  return apply;
}

bool Fighter::StartReaction(Game& g, const HitInfo& hit, int32_t r) {
  Fighter* attacker = hit.attacker;
  // Two bodies of a spreading reaction that touch strike each other and
  // start their reactions again. Were the new reaction to forget whom
  // the flight had struck, they would strike each other again at once,
  // and two of them at one spot, pressed together against the view's
  // edge or moving off it side by side, would launch each other higher
  // every step for good. Each strikes the other once in a flight.
  keepHitLists_ = IsSpreadingReaction(action_) && IsSpreadingReaction(r);
  nextAction_ = r;
  // Keeps the largest stun of the launches so far; a weaker hit does not lower it.
  if (r >= ACT_LAUNCHES_FIRST && r <= ACT_LAUNCHES_LAST && hit.stun > stunTaken_)
    stunTaken_ = static_cast<int16_t>(hit.stun > 32767 ? 32767 : hit.stun);
  if ((r == ACT_HIT_LYING_FACE_UP || r == ACT_HIT_LYING_FACE_DOWN) && attacker) {
    if (attacker->action_ == ACT_STOMP || attacker->action_ == ACT_DOWN_PUNCH) AddDownTime(18);
    if (attacker->action_ == ACT_MACH_STOMP) AddDownTime(8);
  }
  actionParam_ = hit.direction;
  bool trapApplied = false;
  if (IsElementReaction(r)) {
    TrapRecord trap;
    BuildReactionTrap(r, trap);
    trap.axisModes[TRAP_VX] = 11;
    if (hit.direction == 0) trap.axisValues[TRAP_VX] = -trap.axisValues[TRAP_VX];
    if (hit.soundIndex >= 0) {
      trap.soundBank = hit.soundSource;
      trap.soundIndex = static_cast<uint16_t>(hit.soundIndex);
    }
    // nextAction_ has to be set by now: a trap of kind 0 leaves an airborne victim in the reaction
    // already asked for.
    ApplyTrap(g, trap);
    trapApplied = true;
  }
  // The reaction starts at its first frame, and the victim can neither move nor attack until its
  // action allows it again.
  frameCounter_ = 0;
  canMove_ = 0;
  canAttack_ = 0;
  return trapApplied;
}

void Fighter::PlayHitSound(const HitInfo& hit, int32_t fallback) {
  FighterServices& s = GetFighterServices();
  if (hit.soundSource != 0) {
    s.PlayEffectSound(hit.soundSource, hit.soundIndex);
    return;
  }
  // The hit's own index comes first; the sound picked by the damage rules fills in just for -1.
  const int32_t i = hit.soundIndex != -1 ? hit.soundIndex : fallback;
  // This index stands for the second hit sound and is not looked up as an entry of the system
  // table.
  if (i == REACTION_SOUND_HIT02) {
    s.PlaySound(SND_HIT02);
  } else if (i >= 0 && i < SYSTEM_SOUND_COUNT) {
    s.PlaySound(i);
  } else {
    // -1, and indices the table does not hold (a stage's or a weapon's
    // byte may name any), give the default sound.
    s.PlaySound(hit.reactionKind == 1 ? SND_HIT02 : SND_HIT01);
  }
}

void Fighter::BreakLinks(const Fighter* attacker) {
  // Read before any release runs, so that both ends of a link can be let go even if one release
  // clears partner_.
  Fighter* p = partner_;
  const int32_t a = action_;
  if (In(a, {ACT_HOLD, ACT_HOLD_B, ACT_WALK_HOLDING})) {
    // If the held fighter is itself the attacker, just the holder's side ends here and the
    // attacker's action is left alone.
    if (p && p != attacker) p->EndGrabbed();
    ReleaseGrab();
  } else if (In(a, {ACT_HELD, ACT_HELD_BEHIND})) {
    if (p) p->ReleaseGrab();
    EndGrabbed();
  } else if (In(a, {ACT_FRONT_THROW, ACT_BACK_THROW, ACT_KIND1_THROW})) {
    if (p) p->ReleaseHeld();
    ReleaseGrip();
  } else if (In(a, {ACT_FRONT_THROWN, ACT_BACK_THROWN, ACT_KIND1_HELD})) {
    if (p) p->ReleaseGrip();
    ReleaseHeld();
  } else if (a == ACT_JOINT_STANCE) {
    if (linkedTeammate_) linkedTeammate_->Unlink();
    Unlink();
  } else if (In(a, {ACT_MOUNT, ACT_MOUNT_STRIKE, ACT_MOUNT_KICK})) {
    if (p) p->EndMounted();
    EndMount();
  }
  // Tested apart from the actions above, because carrying is a flag and not an action of its own.
  if (carrying_) {
    if (partner_) partner_->EndRiding();
    DropRider();
  } else if (riding_) {
    if (partner_) partner_->DropRider();
    EndRiding();
  } else {
    partner_ = nullptr;
  }
  // Cleared in every case, so that no old lock acts on the next partner.
  partnerLock_ = PartnerLock{};
}

void Fighter::FollowUpAsAttacker(HitInfo& hit, int32_t weaponContact) {
  FighterServices& s = GetFighterServices();
  if (weaponContact) {
    // A weapon's hit marks the victim and goes no further: the moves below belong to the fighter's
    // own body.
    if (hit.victimIndex < 8) weaponsHit_[hit.victimIndex] = WEAPON_HIT_MARK;
    return;
  }
  if (hit.victimIndex < 8) fightersHit_[hit.victimIndex] = hit.reHitInterval;

  const int32_t along = StickAlongFacing(stickXRepeat_, facing_);
  // Pushing towards an opponent with empty hands, on the ground and with a plain hit, asks for a
  // grab of the fighter just struck.
  if (!heldWeapon_ && !airborne_ && grabRequest_ == 0 && hit.reactionKind == 0 && along > 0) {
    grabRequest_ = 1;
    partner_ = hit.victim;
  }
  if (action_ == ACT_SENT_SPINNING) {
    // A fighter sent spinning into somebody is hurt itself by 1 to 10 and launched against the
    // direction of the hit.
    TakeDamage(Random() % 10 + 1, nullptr, 1);
    nextAction_ = ACT_LAUNCH_B;
    actionParam_ = hit.direction ? 0 : 1;
    frameCounter_ = 0;
    return;
  }
  // Both sides may strike in one frame. The reaction just given to this fighter must not be
  // replaced by a follow-up.
  if (hitThisFrame_) return;

  const bool up = stickYRepeat_ < 0;
  const int32_t a = action_;
  if (style_ == 3 && a == ACT_RUNNING_KICK && actionParam_ == 0) {
    // The non-zero parameter makes the rebound happen once per kick: back at half speed and up at
    // 300.
    actionParam_ = frameCounter_;
    vx_ = -vx_ / 2;
    vz_ = -300;
  } else if (a == ACT_BURST_KICK && actionParam_ == 0) {
    actionParam_ = 1;
    vx_ /= 2;
  } else if (a == ACT_SPIN_ATTACK && actionParam_ == 0) {
    actionParam_ = 1;
    // Speed is halved in each case; the stick then picks the rebound. Towards keeps the direction,
    // away reverses it, and up leaves a quarter of the speed with a higher rise of 500.
    vx_ /= 2;
    ay_ = 0;
    gravity_ = 20;
    if (along > 0) {
      vy_ = 0;
      vz_ = -400;
    } else if (along < 0) {
      vx_ = -vx_;
      vy_ = 0;
      vz_ = -400;
    } else if (up) {
      vx_ /= 2;
      vy_ = 0;
      vz_ = -500;
    }
  } else if (a == ACT_RUNNING_JUMP_KICK) {
    // A computer fighter has no stick to read here and tosses a coin instead.
    const bool wants = cpu_ ? Random() % 2 == 0 : (along != 0 || up);
    if (wants && HasSkill(SKILL_TORNADO_ATTACK)) {
      actionParam_ = 1;
      nextAction_ = ACT_TORNADO_ATTACK;
      // The attack starts from a fixed speed, whatever the kick's was: 200 ahead, 200 back with
      // the stick away, or 100 with it up.
      vx_ = facing_ == 1 ? 200 : -200;
      vy_ = 0;
      gravity_ = 20;
      if (along > 0) {
        vz_ = -400;
      } else if (along < 0) {
        vx_ = -vx_;
        vz_ = -400;
      } else if (up) {
        vx_ /= 2;
        vz_ = -400;
      }
    }
  } else if (a == ACT_RUNNING_CATCH && hit.reactionAction != ACT_BY_RULES) {
    facing_ = hit.direction;
    nextAction_ = ACT_RUNNING_CATCH_THROW;
    partner_ = hit.victim;
    // Marks all eight fighters as struck, so that the catch takes hold of this one victim and no
    // second.
    for (uint8_t& e : fightersHit_) e = 255;
  } else if (a == ACT_RUNNING_JUMP_PUNCH) {
    const bool wants = cpu_ ? Random() % 2 == 0 : along > 0;
    Fighter* v = hit.victim;
    const auto unthrowable = [](int32_t id) {
      return In(id, {ACT_GUARD, ACT_TEAM_THROWN_A, ACT_TEAM_THROWN_B, ACT_EMPTY_153});
    };
    // The order matters: IsOpenToCounter may draw a random number, and the tests before it keep
    // that draw from happening when the throw is ruled out anyway.
    if (wants && HasSkill(SKILL_NECK_HUNT_THROW) && v && !unthrowable(v->action_) && !unthrowable(v->nextAction_) &&
        v->IsOpenToCounter() && v->downTime_ == 0 && v->downArmed_) {
      nextAction_ = ACT_TEAM_THROW;
      partner_ = v;
      throwRequest_ = 1;
      // Lets the throw begin without the pause that ApplyHitStop would otherwise copy from the
      // hit.
      hit.hitStop = 0;
    }
  } else if (a == ACT_TOSSED_HOMING) {
    nextAction_ = airborne_ ? ACT_AIRBORNE_FALL : ACT_LAND_B;
  } else if (a == ACT_JOINT_MOVE && jointLeader_) {
    // Those already marked as struck are excluded, so the joint move goes on to a fresh opponent.
    linkedTeammate_ = s.PickRandomOpponentExcept(*this, fightersHit_);
  } else if (a == ACT_UPPERCUT_RUSH && frameCounter_ < SUPER_RUSH_EARLY) {
    nextAction_ = ACT_UPPERCUT_FOLLOW_UP;
  }
}

void Fighter::ApplyHitStop(int32_t victimSide, HitInfo& hit) {
  const Fighter* attacker = hit.attacker;
  const bool kind1Attacker = attacker && attacker->kind_ == KIND_SPECIAL_CHARACTER;
  bool armoured;
  if (victimSide == 0)
    armoured = hit.victim && hit.victim->IsArmoured();
  else
    armoured = IsArmoured() || kind1Attacker;
  // A special character's victim counts as armoured and stops for 7 frames, while the attacker's
  // own side returns below without a stop unless the victim has armour.
  const uint8_t kind = kind1Attacker ? KIND_BY_RULES : hit.reactionKind;

  const bool earlyRush = victimSide == 0 ? action_ == ACT_UPPERCUT_RUSH && frameCounter_ < SUPER_RUSH_EARLY
                                         : attacker && attacker->action_ == ACT_UPPERCUT_RUSH &&
                                               attacker->frameCounter_ < SUPER_RUSH_EARLY;
  // Done before the early return, so the pause of a rush's first frames holds even with hit-stop
  // switched off. An armoured contact still replaces it.
  if (earlyRush) {
    hitStop_ = SUPER_RUSH_HIT_STOP;
    hit.hitStop = SUPER_RUSH_HIT_STOP;
  }
  // The setting governs ordinary contacts; armoured ones stop regardless.
  if (!armoured && (!g_BattleSetup.HitStop || kind == KIND_BY_RULES)) return;
  if (victimSide == 1 && kind_ == KIND_SPECIAL_CHARACTER && IsArmoured() && kind != KIND_BY_RULES)
    hitStop_ = KIND1_ARMOURED_HIT_STOP;
  else if (armoured)
    hitStop_ = ARMOURED_HIT_STOP;
  else
    hitStop_ = hit.hitStop;
  // The victim shakes during the stop. An attacker stops shaking unless it was struck itself in
  // this frame.
  if (victimSide == 1)
    shake_ = 1;
  else if (!hitThisFrame_)
    shake_ = 0;
}

// ---- the forced falls ------------------------------------------------------------------

void Fighter::BreakGripsForFall() {
  // Ends holds and carries alone; throws, mounts and the partner lock are left to the callers.
  if (In(action_, {ACT_HOLD, ACT_HOLD_B, ACT_WALK_HOLDING})) {
    if (partner_) partner_->EndGrabbed();
    ReleaseGrab();
  } else if (In(action_, {ACT_HELD, ACT_HELD_BEHIND})) {
    if (partner_) partner_->ReleaseGrab();
    ReleaseGrab();
  } else if (carrying_) {
    if (partner_) partner_->EndRiding();
    DropRider();
  } else {
    partner_ = nullptr;
  }
}

void Fighter::FallIntoWarp() {
  // Every link ends, a throw's too: a thrower that kept its victim would
  // lock it from across the stage, and a lock left behind would act on
  // whoever became its partner next.
  BreakLinks(nullptr);
  const WarpExit* exit = GetFighterServices().FindStageWarp(*this);
  // With no exit under the fighter its links are already broken, but place and motion stay as they
  // are.
  if (!exit) return;
  int32_t arrival = exit->arrival;
  // An arrival of 0 picks one of the two warp shots at random.
  if (arrival == 0) arrival = Random() % 2 + 1;
  nextAction_ = arrival == 1 ? ACT_WARP_SHOT_A : ACT_WARP_SHOT_B;
  // The exit is in pixels, the fighter in 1/100 pixel.
  x_ = exit->x * 100;
  y_ = exit->y * 100;
  z_ = exit->z * 100;
  facing_ = exit->facing == 1 ? 1 : 0;
  blink_ = 0;
  invulnerable_ = 0;
  controlOn_ = 1;
  // Speeds, pushes and gravity all go, so that nothing of the fall carries on at the exit.
  vx_ = vy_ = vz_ = 0;
  ax_ = ay_ = dax_ = day_ = 0;
  pushX_ = pushY_ = 0;
  gravity_ = 0;
}

void Fighter::ForceFall(Game& g) {
  // A partner in a hold or a carry goes down first, by the same fall; the
  // guard keeps the two from knocking each other down for ever.
  static bool s_falling = false;
  FighterServices& s = GetFighterServices();
  if (heldWeapon_) s.DropWeapon(*this);
  // Remembered before the grips are broken, since partner_ is cleared on the way.
  Fighter* linked = nullptr;
  if (In(action_, {ACT_HOLD, ACT_HOLD_B, ACT_WALK_HOLDING, ACT_HELD, ACT_HELD_BEHIND}) || carrying_)
    linked = partner_;
  if (In(action_, {ACT_HOLD, ACT_HOLD_B, ACT_WALK_HOLDING, ACT_HELD, ACT_HELD_BEHIND}) || carrying_) {
    BreakGripsForFall();
  } else {
    if (partner_) partner_->ReleaseGrip();
  }
  partner_ = nullptr;
  partnerLock_ = PartnerLock{};
  if (linked && !s_falling) {
    // Shared by all fighters: while one linked partner falls, its own fall does not start another.
    s_falling = true;
    linked->ForceFall(g);
    s_falling = false;
  }
  nextAction_ = ACT_SPREADING_ELEMENT_A;
  actionParam_ = ScreenX(g, *this) < SCREEN_MIDDLE_X ? 0 : 1;
  // 13 to 16 points with no attacker named, so nobody is credited.
  TakeDamage(13 + Random() % 4, nullptr, 1);
  frameCounter_ = 0;
  dax_ = 0;
  pushX_ = 0;
  blink_ = 0;
  invulnerable_ = 0;
  controlOn_ = 1;
  s.PlaySound(SND_DOWN02);
}

void Fighter::ForceBlowAway(Game& g, int32_t variant) {
  FighterServices& s = GetFighterServices();
  if (heldWeapon_) s.DropWeapon(*this);
  // The partner is set free but, unlike in ForceFall, does not go down too.
  BreakGripsForFall();
  partnerLock_ = PartnerLock{};
  nextAction_ = ACT_BLOWN_AWAY;
  capX_ = 0;
  ax_ = 0;
  dax_ = 0;
  frameCounter_ = 0;
  airborne_ = 1;
  blink_ = 0;
  invulnerable_ = 0;
  controlOn_ = 1;
  // Sends the fighter inwards: at screen x 100 the direction is 1, to the right.
  const int32_t towardsMiddle = ScreenX(g, *this) < SCREEN_MIDDLE_X ? 1 : -1;
  // Each variant sets its own launch; 14 moves along y instead of x. Any other value keeps the
  // present speed and gravity and still takes the damage below.
  if (variant == 9) {
    vx_ = 400 * towardsMiddle;
    pushX_ = 0;
    vz_ = -700;
    gravity_ = FALL_GRAVITY;
  } else if (variant == 14) {
    vy_ = 100;
    pushY_ = 0;
    vz_ = -500;
    gravity_ = FALL_GRAVITY;
  } else if (variant == 15) {
    vx_ = 200 * towardsMiddle;
    pushX_ = 0;
    vz_ = -500;
    gravity_ = FALL_GRAVITY;
  }
  TakeDamage(7 + Random() % 4, nullptr, 1);
  s.PlaySound(SND_DOWN02);
}
