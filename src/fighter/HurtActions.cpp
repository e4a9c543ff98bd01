// What a fighter does after it has been hit and until it stands again or
// leaves the battle: flinch, dizzy, the launches and knock-backs, the element
// reactions, the stagger, the downs, getting up, the knock-out and the out
// state with its item drop; and the damage routine itself.
#include "data/BattleSetup.h"
#include "data/Stage.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr int32_t INPUT_C_HOLD = 2;
constexpr int32_t FEIGN_SKILL = 139;
// The view is 320 pixels wide, so -32 and 352 put the limit 32 pixels beyond either edge.
constexpr int32_t OFF_SCREEN_LEFT = -32;
constexpr int32_t OFF_SCREEN_RIGHT = 352;
constexpr int32_t OFF_SCREEN_FRAMES = 60;  // frames away before coming back
constexpr int32_t COMEBACK_Z = -48000;     // 480 pixels up
constexpr int32_t VIEW_WIDTH = 320;
// Kinds are numbered from 1 to this count.
constexpr int32_t ITEM_KIND_COUNT = 22;

// A push of `amount` towards the direction parameter (0 is towards -x).
int32_t Toward(int32_t parameter, int32_t amount) { return parameter ? amount : -amount; }

// What sets the launches apart beyond their numbers.
constexpr int32_t LAUNCH_ENDS_DIRECTION = 1;  // the direction parameter is used up
// The launch traits are separate bits, so one launch can combine them with |.
constexpr int32_t LAUNCH_STOPS_SLIDE = 2;     // a slide under way stops
constexpr int32_t LAUNCH_SIDED_ONLY = 4;      // only parameters 0 and 1 push sideways

int32_t ScreenX(const Game& g, const Fighter& f) { return g.stage.WorldToScreen(f.GetX(), f.GetY(), f.GetZ()).x; }

}  // namespace

// Takes hp away and books the hit on both sides: the victim loses the damage points the attacker
// gains, while both gain gauge. An amount of 30 gives each 30 / 5 + 1 = 7. The attacker may be
// null, and then the victim's side alone is booked.
void Fighter::TakeDamage(int32_t amount, Fighter* attacker, int show) {
  if (amount >= hp_) {
    hp_ = 0;
  } else {
    const int32_t left = hp_ - amount;  // a negative amount heals
    // hp_ is 16 bits wide, so a large heal stops at 65535 instead of wrapping round to a small
    // value.
    hp_ = static_cast<uint16_t>(left > 65535 ? 65535 : left);
  }
  AddDamagePoints(-amount);
  AddSpecialGauge(amount / 5 + 1);
  if (attacker) {
    attacker->AddDamagePoints(amount);
    attacker->AddSpecialGauge(amount / 5 + 1);
  }
  if (show && amount != 0) GetFighterServices().ShowDamagePopup(static_cast<uint16_t>(amount), *this);
}

// Runs one frame of the current reaction. False means that action_ is none of these and that
// nothing was changed.
bool Fighter::TickHitReaction(Game& g) {
  switch (action_) {
    case ACT_FLINCH: TickFlinch(); return true;
    case ACT_DIZZY: TickDizzy(); return true;
    case ACT_POP_UP: TickPopUp(); return true;
    // The spreading reactions make the victim an attack of its own.
    case ACT_SPREADING_ELEMENT_A: TickElementReaction(4, 72, 4, 2); return true;
    case ACT_SPREADING_ELEMENT_B: TickElementReaction(14, 174, 8, 2); return true;
    case ACT_SPREADING_ELEMENT_C: TickElementReaction(15, 176, 4, 2); return true;
    case ACT_SPREADING_ELEMENT_D: TickElementReaction(16, 178, 4, 3); return true;
    case ACT_ELEMENT_REACTION_A: TickElementReaction(0, 174, 8, 2); return true;
    case ACT_ELEMENT_REACTION_B: TickElementReaction(0, 176, 4, 2); return true;
    case ACT_ELEMENT_REACTION_C: TickElementReaction(0, 178, 4, 3); return true;
    case ACT_ELEMENT_REACTION_D: TickElementReaction(0, 185, 4, 2); return true;
    case ACT_SPIN_REACTION: TickSpinReaction(); return true;
    case ACT_HIT_IN_AIR: TickHitInAir(); return true;
    // The launches: the push away, the lift and the weight of each.
    case ACT_LOW_LAUNCH: TickLaunch(400, -150, 30, LAUNCH_STOPS_SLIDE); return true;
    case ACT_LAUNCH_A: TickLaunch(200, -250, 40, LAUNCH_ENDS_DIRECTION); return true;
    case ACT_LAUNCH_B: TickLaunch(200, -500, 40, LAUNCH_ENDS_DIRECTION | LAUNCH_SIDED_ONLY); return true;
    case ACT_HIGH_LAUNCH: TickLaunch(100, -700, 30, LAUNCH_ENDS_DIRECTION | LAUNCH_STOPS_SLIDE); return true;
    case ACT_LAUNCH_C: TickLaunch(400, -300, 30, LAUNCH_STOPS_SLIDE); return true;
    case ACT_BOUNCING_LAUNCH: TickBouncingLaunch(); return true;
    case ACT_BLOWN_AWAY: TickBlownAway(); return true;
    case ACT_BLOWN_OFF_SCREEN: TickBlownOffScreen(g); return true;
    case ACT_SLAMMED_DOWN: TickSlammedDown(); return true;
    case ACT_STAGGER: TickStagger(); return true;
    case ACT_LYING_FACE_UP:
    case ACT_LYING_FACE_DOWN:
    case ACT_HIT_LYING_FACE_UP:
    case ACT_HIT_LYING_FACE_DOWN: TickDown(); return true;
    case ACT_GET_UP: TickGetUp(); return true;
    case ACT_ROLL: TickRoll(); return true;
    case ACT_DAZED: TickDazed(); return true;
    case ACT_BOUNCE: TickBounce(); return true;
    case ACT_KNOCKED_OUT_A:
    case ACT_KNOCKED_OUT_B: TickKnockedOut(); return true;
    case ACT_OUT: TickOut(g); return true;
    default: return false;
  }
}

// The direction parameter is turned into speed on frame 1 and then cleared. The braking term is a
// fifth of the push with the opposite sign: a push of 100 gives -20.
void Fighter::TickFlinch() {
  const int32_t f = frameCounter_;
  if (f == 1) {
    vx_ = Toward(actionParam_, 100);
    vy_ = 0;
    actionParam_ = 0;
    ay_ = 0;
    dax_ = -vx_ / 5;
    day_ = 0;
    vz_ = 0;
    gravity_ = 0;
  }
  SetPose(0, heldWeapon_ ? 158 : 13);
  if (f >= 16) nextAction_ = ACT_STAND;
}

void Fighter::TickDizzy() {
  const int32_t f = frameCounter_;
  if (f == 1) vx_ = vy_ = vz_ = ax_ = ay_ = dax_ = day_ = gravity_ = 0;
  SetPose(0, f <= 9 ? 14 : 15);
  if (f >= 121) nextAction_ = ACT_STAND;
}

// Negative z is up, so -180 lifts and gravity brings the fighter down again. No next action is
// chosen here; the pop-up has no time limit of its own.
void Fighter::TickPopUp() {
  const int32_t f = frameCounter_;
  if (f == 1) {
    vx_ = Toward(actionParam_, 100);
    ax_ = ay_ = dax_ = day_ = 0;
    actionParam_ = 0;
    vz_ = -180;
    gravity_ = FALL_GRAVITY;
  }
  SetPose(0, f <= 4 ? 13 : 16);
}

void Fighter::TickSpinReaction() {
  const int32_t f = frameCounter_;
  if (f == 1) ClearHitLists();
  // Turns round on frames 1, 5, 9 and so on.
  if ((f - 1) % 4 == 0) facing_ = facing_ ? 0 : 1;
  SetPose(0, vz_ < 0 ? 16 : 19);
}

// Leaves vx_ and vz_ as they are, so the fighter keeps the flight it already had when it was hit.
void Fighter::TickHitInAir() {
  if (frameCounter_ == 1) {
    airborne_ = 1;
    dax_ = day_ = 0;
  }
  capX_ = 0;
  SetPushRulePose();
}

// Shared body of the plain launches. Everything is set on frame 1 and later frames choose the pose
// alone. Without LAUNCH_ENDS_DIRECTION the parameter keeps its value after the launch has begun.
void Fighter::TickLaunch(int32_t speed, int32_t lift, int32_t gravity, int32_t traits) {
  if (frameCounter_ == 1) {
    capX_ = 0;
    // A sided-only launch with a direction parameter other than 0 or 1 goes straight up.
    const bool sided = actionParam_ == 0 || actionParam_ == 1;
    // With parameter 2, ACT_LAUNCH_B gets vx_ 0, while a launch without the sided-only bit would
    // still push towards +x, since Toward treats any value but 0 as that side.
    vx_ = (traits & LAUNCH_SIDED_ONLY) && !sided ? 0 : Toward(actionParam_, speed);
    if (traits & LAUNCH_ENDS_DIRECTION) actionParam_ = 0;
    dax_ = day_ = 0;
    if (traits & LAUNCH_STOPS_SLIDE) ax_ = 0;
    ay_ = 0;
    vz_ = lift;
    gravity_ = gravity;
  }
  SetPushRulePose();
}

void Fighter::TickBouncingLaunch() {
  const int32_t f = frameCounter_;
  if (f == 1) {
    vx_ = capX_ = 0;
    // Has to come before actionParam_ is cleared, because the direction is read from it.
    vx_ = Toward(actionParam_, 400);
    actionParam_ = 0;  // counts the landings from here
    ax_ = dax_ = day_ = ay_ = 0;
    vz_ = -620;
    gravity_ = 40;
  }
  if (f >= 21)
    SetPose(0, 19);
  else if (IsPushedForward())
    SetPose(0, f <= 13 ? 26 : 28);
  else
    SetPose(0, f <= 13 ? 16 : 17);
}

// Sets no speed, lift or gravity of its own: the flight comes from the values already in place
// when the action starts.
void Fighter::TickBlownAway() {
  if (frameCounter_ == 1) capX_ = dax_ = day_ = 0;
  SetPose(0, 16);
}

void Fighter::TickSlammedDown() {
  const int32_t f = frameCounter_;
  if (f == 1) actionParam_ = 0;
  if (f == 8) actionParam_ = 1;  // from here a landing lies it down
  SetPose(0, f <= 7 ? 16 : 17);
  // Set anew on every frame, so the fall keeps one speed whatever gravity has added in between.
  // Positive z is down.
  vz_ = 800;
}

// The push is worked out from actionParam_ on every frame, so the parameter must keep its value
// until the stagger ends.
void Fighter::TickStagger() {
  const int32_t f = frameCounter_;
  const int32_t push = Toward(actionParam_, 120);
  if (f == 1) capX_ = push;
  ax_ = push;
  static constexpr uint16_t POSES[4] = {23, 22, 21, 20};
  SetPose(0, POSES[(f / 8) % 4]);
  if (f >= 33) {
    // A push towards the side the fighter faces drops it on its face, one from the front on its
    // back. Pushed to +x with facing_ 1, it ends face down.
    nextAction_ = (ax_ > 0) == (facing_ == 1) ? ACT_LYING_FACE_DOWN : ACT_LYING_FACE_UP;
    frameCounter_ = 0;
  }
}

void Fighter::TickDazed() {
  const int32_t f = frameCounter_;
  SetPose(0, static_cast<uint16_t>(59 + (f / 20) % 2));
  if (f >= 121) {
    nextAction_ = ACT_STAND;
    frameCounter_ = 0;
  }
}

// ReleaseHeld sends a thrown victim here with its speeds and gravity zeroed; the small hop and the
// gravity set on frame 1 bring it back to the ground.
void Fighter::TickBounce() {
  if (frameCounter_ == 1) {
    vx_ = vy_ = ax_ = ay_ = 0;
    vz_ = -300;
    dax_ = day_ = 0;
    gravity_ = FALL_GRAVITY;
    partner_ = nullptr;
  }
  SetPose(0, 16);
}

// A spreadKind of 0 is a plain reaction, which switches the victim's own attack off. keepHitLists_
// lets the old hit lists survive the start. The pose moves on every `period` frames: base 178,
// period 4 and 3 poses show 178 on frames 1 to 3, 179 from 4, 180 from 8, then 178 again from 12.
void Fighter::TickElementReaction(int32_t spreadKind, uint16_t poseBase, int32_t period, int32_t poses) {
  const int32_t f = frameCounter_;
  if (f == 1) {
    if (spreadKind == 0) attackLive_ = 0;
    if (!keepHitLists_) ClearHitLists();
  }
  if (spreadKind != 0) {
    // Live, unguardable and hitting teammates too, it passes its kind on.
    reactionKind_ = static_cast<uint8_t>(spreadKind);
    guardable_ = 0;
    friendlyFireMode_ = 1;
    attackPower_ = 30;
    hitSound_ = 255;
  }
  SetPose(0, static_cast<uint16_t>(poseBase + (f / period) % poses));
}

// Flies out of view, waits, and drops back in from the opposite edge. actionParam2_ is 0 during
// the flight out and then holds the frame on which the fighter left: gone on frame 25, it returns
// on frame 85.
void Fighter::TickBlownOffScreen(const Game& g) {
  const int32_t f = frameCounter_;
  if (f == 1) {
    freeFlight_ = 1;
    invulnerable_ = 1;
    capX_ = 0;
    vx_ = Toward(actionParam_, 600);
    ax_ = dax_ = day_ = ay_ = vy_ = 0;
    vz_ = -600;
    gravity_ = 0;
    actionParam2_ = 0;
  }
  if (actionParam2_ == 0) {
    const int32_t sx = ScreenX(g, *this);
    if (sx < OFF_SCREEN_LEFT || sx > OFF_SCREEN_RIGHT) actionParam2_ = f;
  } else if (f == actionParam2_ + OFF_SCREEN_FRAMES) {
    FighterGround& ground = GetFighterGround();
    const int32_t depth = ground.GetMapRows() * WORLD_CELL;
    // The depth is brought back onto the map before the wall search below, which looks up ground
    // at this y_. At the far side it ends one pixel, 100 units, inside.
    if (y_ < 0) y_ = 0;
    if (y_ >= depth) y_ = depth - 100;
    const int32_t scroll = ground.GetScrollX();
    int32_t step;
    if (ScreenX(g, *this) < OFF_SCREEN_LEFT) {
      x_ = (scroll + VIEW_WIDTH) * 100;  // back from the right edge
      step = -WORLD_CELL;
    } else {
      x_ = scroll * 100;
      step = WORLD_CELL;
    }
    // Past the first wall column of the view; a view of walls only ends the
    // search at its far side.
    for (int32_t i = 0; i <= VIEW_WIDTH / MAP_CELL_PIXELS; ++i) {
      x_ += step;
      if (ground.GetGroundHeight(x_ / 100, y_ / 100) != GROUND_WALL) break;
    }
    // The sign is kept, so a fighter that left on the left comes in from the right still moving
    // left, into the view, at half speed.
    vx_ /= 2;
    z_ = COMEBACK_Z;
    vz_ = 0;
    gravity_ = FALL_GRAVITY;
    freeFlight_ = 0;
    invulnerable_ = 0;
  }
  SetPushRulePose();
}

// Counts the time on the ground down. Running out of it comes before the return from a
// hit-while-lying pose, so a fighter struck late in its down gets up without lying still again.
void Fighter::TickDown() {
  // Indexed by the action number, so the order must follow that of the four down actions.
  static constexpr uint16_t POSES[4] = {18, 27, 17, 28};  // 44 to 47
  const int32_t a = action_;
  SetPose(0, POSES[a - ACT_DOWN_FIRST]);
  if (downTime_ > 0) --downTime_;
  if (downTime_ == 0) {
    if (a == ACT_LYING_FACE_UP || a == ACT_LYING_FACE_DOWN) feignPose_ = 0;
    nextAction_ = ACT_GET_UP;
    // Restarts the count so that TickGetUp sees its frame 1, where its choices are made.
    frameCounter_ = 0;
  } else if ((a == ACT_HIT_LYING_FACE_UP || a == ACT_HIT_LYING_FACE_DOWN) && frameCounter_ >= 13) {
    nextAction_ = a == ACT_HIT_LYING_FACE_UP ? ACT_LYING_FACE_UP : ACT_LYING_FACE_DOWN;
    frameCounter_ = 0;
  }
}

// Frame 1 decides how the fighter rises: a reversal, breaking free of a carrier, a roll, or
// plainly standing up by frame 11. The reversal and the break return at once, so neither can be
// replaced by a later choice in this function.
void Fighter::TickGetUp() {
  const int32_t f = frameCounter_;
  FighterServices& s = GetFighterServices();
  feignPose_ = 0;
  if (f == 1 && HasSkill(FEIGN_SKILL) && holdCounters_[INPUT_C_HOLD] > 0)
    feignPose_ = static_cast<int8_t>(pose_);  // the lying pose shown until now
  // Must follow the reading of pose_ above, which this overwrites.
  SetPose(0, 24);
  int32_t sx = Sign(stickXRepeat_), sy = Sign(stickYRepeat_);
  if (f == 1) {
    counterCredit_ = 1;
    comboDamage_ = 0;
    comboTimer_ = 1;
    downArmed_ = 1;
    if (HasSkill(FEIGN_SKILL) && mounted_) {
      nextAction_ = ACT_REVERSAL;
      mounted_ = 0;
      mountBonusGiven_ = 0;
      return;
    }
    if (mounted_) EndMounted();
    if (riding_ && partner_) {
      // Carried by an enemy, both break free. Carried by a teammate, the ride goes on, with a
      // timing gauge if combined moves are enabled.
      if (partner_->team_ != team_) {
        partner_->nextAction_ = ACT_BREAK_FREE_CARRIER;
        nextAction_ = ACT_BREAK_FREE_RIDER;
        return;
      }
      if (g_BattleSetup.UseCombineMove) partner_->AttachTimingGauge();
    }
    if (cpu_) {
      // The computer's direction replaces the stick. Directions run from 1 to 8 in a circle
      // starting at -y: 3 is +x, 5 is +y, 7 is -x, and 4 gives the diagonal (1, 1). 0 means no
      // roll.
      const int32_t d = s.PickOpenDirectionNear(*this);
      sx = d >= 2 && d <= 4 ? 1 : d >= 6 && d <= 8 ? -1 : 0;
      sy = d >= 4 && d <= 6 ? 1 : (d == 1 || d == 2 || d == 8) ? -1 : 0;
    }
    if (sx != 0 || sy != 0) {
      nextAction_ = ACT_ROLL;
      actionParam_ = sx;
      actionParam2_ = sy;
    }
  }
  if (f >= 11) {
    nextAction_ = ACT_STAND;
    frameCounter_ = 0;
    mounted_ = 0;
  }
  if (feignPose_ > 0) {
    // Up at once, still showing the lying pose until something clears it.
    SetPose(0, static_cast<uint16_t>(feignPose_));
    // Comes last so that feigning wins over a roll chosen above on the same frame.
    nextAction_ = ACT_STAND;
    frameCounter_ = 0;
    mounted_ = 0;
  }
}

// actionParam_ and actionParam2_ hold -1, 0 or 1 from TickGetUp, so a diagonal roll moves at 350
// by 180. The caps are set to the same values on each frame.
void Fighter::TickRoll() {
  SetPose(0, 24);
  dax_ = day_ = 0;
  ax_ = actionParam_ * 350;
  ay_ = actionParam2_ * 180;
  capX_ = ax_;
  capY_ = ay_;
  if (frameCounter_ >= 11) {
    nextAction_ = ACT_STAND;
    frameCounter_ = 0;
    comboDamage_ = 0;
    comboTimer_ = 1;
    downArmed_ = 1;
    mounted_ = 0;
  }
}

// Every 10 frames the pose alternates, 18 and 17 or 27 and 28 by the side it lies on, and the
// blink changes every 5. From frame 80 the fighter is out and loses control.
void Fighter::TickKnockedOut() {
  const int32_t f = frameCounter_;
  const int32_t flip = (f / 10) % 2;
  SetPose(0, static_cast<uint16_t>(action_ == ACT_KNOCKED_OUT_A ? 18 - flip : 27 + flip));
  blink_ = static_cast<uint8_t>((f / 5) % 2);
  if (f == 3) {
    GetFighterServices().PlaySound(SND_GOODBY);
    invulnerable_ = 1;
  }
  if (f >= 80) {
    nextAction_ = ACT_OUT;
    blink_ = 1;
    controlOn_ = 0;
  }
}

void Fighter::TickOut(const Game& g) {
  // Everything below happens once, so the knock-out is noted and an item dropped a single time
  // however long the fighter stays out.
  if (frameCounter_ != 1) return;
  SetPose(0, 27);
  invulnerable_ = 1;
  blink_ = 1;
  combineCall_ = 0;
  callTimer_ = 0;
  invincibilityTimer_ = 0;
  GetFighterServices().NoteFighterKnockedOut(*this);
  DropItemOnLeaving(g);
}

// Draws one item kind evenly from those still allowed. n must equal the number of true entries
// from 1 to 22, so whatever rules a kind out must lower n as well. The groups ruled out below do
// not overlap, so no kind is subtracted twice.
void Fighter::DropItemOnLeaving(const Game& g) {
  const PlayMode mode = g.GetPlayMode();
  const bool dropsItems = mode == PLAY_MODE_STORY || mode == PLAY_MODE_BATTLE || mode == PLAY_MODE_TOURNAMENT;
  if (!dropsItems || !g_BattleSetup.UseItem || airborne_) return;
  FighterServices& s = GetFighterServices();
  bool candidate[ITEM_KIND_COUNT + 1];
  for (bool& c : candidate) c = true;
  int32_t n = ITEM_KIND_COUNT;
  bool multiMemberTeam = true;
  bool askTeam = true;
  // Half of the tournament drops leave out 8 to 14, and 21 too, without asking about the teams.
  // That leaves 22 - 7 - 1 = 14 kinds, or 12 if there are no weapons either.
  if (mode == PLAY_MODE_TOURNAMENT && Random() % 2 == 0) {
    for (int32_t k = 8; k <= 14; ++k) candidate[k] = false;
    n -= 7;
    multiMemberTeam = false;
    askTeam = false;
  }
  if (g_BattleSetup.weaponCount == 0) {
    candidate[16] = candidate[17] = false;
    n -= 2;
  }
  if (askTeam) multiMemberTeam = s.HasMultiMemberTeam(*this);
  if (!multiMemberTeam) {
    candidate[21] = false;
    n -= 1;
  }
  int32_t r = Random() % n;
  int32_t kind = 1;
  for (; kind <= ITEM_KIND_COUNT; ++kind) {
    if (!candidate[kind]) continue;
    // r counts allowed kinds only. With 8 to 14 ruled out and r = 7, kinds 1 to 7 use it up and 15
    // is chosen.
    if (r-- == 0) break;
  }
  const int32_t px = x_ / 100, py = y_ / 100;
  s.SpawnItemSlot(px, py, GetFighterGround().GetGroundHeight(px, py), kind);
}
