// Throwing a held enemy: the choice of the throw, the victim's side of it,
// the front and back throws of every style with their victims, and the
// body that flies off a throw and strikes whoever it meets.
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/ThrowTables.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

// Thrower and victim each count their own frames but share these limits, so a change here moves
// both sides of the throw together.
constexpr int32_t KIND1_HOLD_END = 45;   // the special character's throw: its blows...
constexpr int32_t KIND1_HURL_FROM = 46;  // ...then the hurl
constexpr int32_t KIND1_LET_GO = 51;
constexpr int32_t KIND1_CUT_SHORT_UNTIL = 50;
// A blow falls where (frame - 1) % 15 is 5: on frames 6, 21 and 36 of the hold.
constexpr int32_t KIND1_BLOW_PERIOD = 15;
constexpr int32_t KIND1_BLOW_PHASE = 5;
// Positions are in hundredths of the stage's units, so this is 12 units.
constexpr int32_t KIND1_NEAR = 1200;  // in front of the thrower while held up
constexpr int32_t KIND1_HIGH = 1300;
constexpr int32_t KIND1_CLOSE = 200;
constexpr int32_t KIND1_HURL_SPEED = 350;
constexpr int32_t THROWN_BODY_SETTLE = 11;
constexpr uint8_t THROWN_BODY_HIT_SOUND = SND_HIT02;
// Ends the slam victim's action if its landing hasn't done so by then.
constexpr int32_t FRONT_THROWN_GIVE_UP = 101;

// Splits the axis bits into one flag per axis: LOCK_XY gives 1, 1, 0, which leaves the height
// free, and no bits at all turn the lock off.
void ApplyLock(Fighter& victim, const ThrowLockStep& l) {
  victim.SetPartnerLock(l.axes & LOCK_X ? 1 : 0, l.x, l.axes & LOCK_Y ? 1 : 0, l.y, l.axes & LOCK_Z ? 1 : 0, l.z);
}

// Before the first window, or with an empty script, the pose stays as it was. Steps that want
// another pose must set it after this call.
void ShowScriptPose(Fighter& f, const ThrowScript& script, int32_t frame) {
  if (const PoseWindow* w = PoseAt(script.poses, frame)) f.SetPose(OwnSetFlag(*w), PoseOf(*w, frame));
}

}  // namespace

// Turns the request in nextAction_ into a pair of actions, one for each side, and starts the
// victim's at once. Without a partner nothing changes.
void Fighter::StartThrow() {
  if (!partner_) return;
  int32_t request = nextAction_;
  // Half of the special character's throws ask for its own one, but ChooseThrow tries the hold
  // throw skills before it looks at that request.
  if (kind_ == KIND_SPECIAL_CHARACTER && Random() % 2 != 0) request = ACT_KIND1_THROW;
  const ThrowChoice c = ChooseThrow(kind_, request, [this](uint8_t skill) { return HasSkill(skill) != 0; });
  nextAction_ = c.holder;
  partner_->BeThrown(*this, c.victim);
}

// Puts the victim under the thrower's control. Its frame counter goes to 0 so that its step starts
// at frame 1, where FollowThrower copies what it needs from the thrower.
void Fighter::BeThrown(Fighter& thrower, int32_t action) {
  nextAction_ = action;
  partner_ = &thrower;
  holdState_ = 0;
  throwRequest_ = 0;
  frameCounter_ = 0;
  ax_ = ay_ = dax_ = 0;
  if (action != ACT_TEAM_THROWN_A) hitStop_ = shake_ = 0;  // which keeps its hit-stop and shake
  // action_ still holds what the victim was doing before, which tells whether it lay face up.
  if (action == ACT_MASSAGED) actionParam_ = action_ == ACT_LYING_FACE_UP ? 0 : 1;
  DropWeapon();
}

// Uses the thrower's own stat, style and grip, so it must be called on the thrower, not on the
// victim.
int32_t Fighter::ReckonThrowDamage(const ThrowDamageRow& row) const {
  const int32_t stat = row.stat == ThrowStat::Punch ? GetPunchPower(1) : row.stat == ThrowStat::Kick ? GetKickPower(1) : GetThrowPower(1);
  return ThrowDamage(row, stat, style_, grabKind_);
}

// Needs a partner; both callers check for one. The amount is only stored on the victim here, and
// the victim's own step takes it later, whole or in parts.
void Fighter::SetThrowDamage(int back) {
  const ThrowDamageRow& row = *ThrowDamageOf(back ? ACT_BACK_THROW : ACT_FRONT_THROW);
  partner_->SetPendingDamage(ReckonThrowDamage(row));
  if (back) vx_ = vy_ = 0;
  ax_ = ay_ = dax_ = day_ = 0;
}

void Fighter::TakeThrowDamage(int32_t amount) {
  // Credits thrower_ rather than partner_, so the blow still counts for the thrower after the two
  // have let go of each other.
  GetFighterServices().TakeDamage(*this, amount, thrower_, 1);
}

// Up is negative: a ground height of 30 puts z_ at -3000.
void Fighter::SnapToFloor(const Game& g) { z_ = -g.stage.GetGroundHeight(x_ / 100, y_ / 100) * 100; }

// ---- the thrower ---------------------------------------------------------------------------

void Fighter::TickThrow(int back) {
  const int32_t f = frameCounter_;
  const ThrowScript& script = back ? BackThrowScript(style_) : FrontThrowScript(style_);
  // Must happen on the first frame, before any event of the victim's script draws on the pending
  // amount.
  if (f == 1 && partner_) SetThrowDamage(back);
  if (partner_)
    if (const ThrowLockStep* lock = ThrowLockAt(script, f)) ApplyLock(*partner_, *lock);
  ShowScriptPose(*this, script, f);
  FighterServices& s = GetFighterServices();
  if (!back) {
    switch (style_) {
      case 1:
        // The landing marks the parameter; a stale one must not count.
        if (f == 1) actionParam_ = 0;
        // One frame of rise at -300, then the speed is cut to 0 and gravity brings the thrower
        // down.
        if (f == 15) {
          vz_ = -300;
          airborne_ = 1;
        } else if (f == 16) {
          vz_ = 0;
          gravity_ = 15;
        }
        // Runs after the script's pose so that it can cover it. After the landing, pose 14 shows
        // on frames 20, 24 to 26, 30 and 31, and the script's pose 13 on the others.
        if (f >= 20 && f <= 31 && actionParam_ == 1 && f % 6 < 3) SetPose(1, 14);
        break;
      case 2:
        if (f == 1) {
          actionParam_ = 0;
          ax_ = ay_ = 0;
        }
        if (f == 8) {
          airborne_ = 1;
          vz_ = -380;
          gravity_ = 20;
        }
        // The landing sets the parameter. This drops only the thrower's own pointer; the victim
        // keeps its own and sees the landing through it.
        if (actionParam_ != 0) {
          SetPose(1, 5);
          partner_ = nullptr;
        }
        break;
      case 3:
        // Turns round on the first frame only; without that test it would flip on every frame.
        if (f == 1) facing_ = facing_ ? 0 : 1;
        break;
      default: break;
    }
  } else {
    switch (style_) {
      case 2:
        if (f == 1) {
          actionParam_ = 0;
          ax_ = ay_ = 0;
          vz_ = -350;
          gravity_ = 20;
          airborne_ = 1;
        } else if (f == 20) {
          // Cuts the leap short and drives the thrower down.
          vz_ = 300;
        }
        break;
      case 3:
        if (f == 16) {
          // The victim flies off alone.
          s.PlaySound(SND_SLIDING);
          partner_ = nullptr;
        }
        break;
      default: break;
    }
  }
  // An end frame of 0 means the script has no end of its own. Testing for at least that frame
  // still ends the throw if the exact one was missed.
  if (script.endFrom != 0 && f >= script.endFrom) {
    nextAction_ = script.endNext;
    partner_ = nullptr;
    if (script.endZeroesFrame) frameCounter_ = 0;
  }
}

void Fighter::TickKind1FrontThrow() {
  const int32_t f = frameCounter_;
  FighterServices& s = GetFighterServices();
  if (f == 1 && partner_) {
    SetThrowDamage(0);
    // The victim sets its own speed to follow the thrower, so a lock left from the hold must not
    // pull on it as well.
    partner_->partnerLock_ = PartnerLock{};
  }
  // Poses 53, 54 and 55 last five frames each: frames 1 to 5 show 53, 6 to 10 show 54, and frame
  // 16 starts over. The blow on frame 6 thus falls on the first frame of pose 54.
  if (f <= KIND1_HOLD_END)
    SetPose(1, static_cast<uint16_t>(53 + ((f - 1) / 5) % 3));
  else
    ShowScriptPose(*this, Kind1FrontThrowScript(), f);
  // Not limited to the hold: besides 6, 21 and 36 it also matches frames 51 and 66.
  if ((f - 1) % KIND1_BLOW_PERIOD == KIND1_BLOW_PHASE) s.PlaySound(SND_HIT04);
  if (f == KIND1_HURL_FROM) s.PlaySound(SND_TSUKITOBASI);
  if (f == KIND1_LET_GO) partner_ = nullptr;
  // A partner lost by frame 50 ends the throw early. The test stops there because the thrower
  // itself lets go on frame 51, which must not count as a loss.
  if (f >= Kind1FrontThrowScript().endFrom || (f <= KIND1_CUT_SHORT_UNTIL && !partner_)) {
    facing_ = facing_ ? 0 : 1;
    nextAction_ = Kind1FrontThrowScript().endNext;
  }
}

// ---- the victims -----------------------------------------------------------------------------

void Fighter::TakeScriptEvent(const ThrowScript& script, int32_t frame) {
  const ThrowVictimEvent* e = ThrowEventAt(script, frame);
  if (!e) return;
  if (e->sound >= 0) GetFighterServices().PlaySound(e->sound);
  if (e->numerator == 0) return;
  // Multiplies before dividing: 10 * 2 / 3 is 6, while 2 / 3 alone would round to 0. At least one
  // point is taken.
  const int32_t d = pendingThrowDamage_ * e->numerator / e->denominator;
  TakeThrowDamage(d < 1 ? 1 : d);
}

// Tells the victim's step whether it still has a thrower; if not, the victim is released and the
// step must stop. The style and thrower copied on frame 1 stay usable after partner_ is cleared.
bool Fighter::FollowThrower(bool takeFacing) {
  if (frameCounter_ == 1 && partner_) {
    if (takeFacing) facing_ = partner_->facing_;
    throwerStyle_ = partner_->style_;
    thrower_ = partner_;
    vx_ = vy_ = ax_ = ay_ = dax_ = day_ = 0;
  }
  if (partner_) return true;
  ReleaseHeld();
  return false;
}

void Fighter::TickFrontThrown(const Game& g) {
  const int32_t f = frameCounter_;
  if (!FollowThrower(false)) return;
  const Fighter& t = *partner_;
  // The special character's throw has its own victim step, which needs the partner just checked.
  if (t.kind_ == KIND_SPECIAL_CHARACTER) {
    TickKind1FrontThrown();
    return;
  }
  const ThrowScript& script = FrontThrownScript(throwerStyle_);
  ShowScriptPose(*this, script, f);
  TakeScriptEvent(script, f);
  const uint8_t behind = static_cast<uint8_t>(t.drawOrder_ - 1);
  switch (throwerStyle_) {
    case 0:
      drawOrder_ = behind;
      if (f < 49) {
        airborne_ = 1;
      } else if (f <= 55) {
        // Judged by the thrower's height over the ground under the victim, as the lock still ties
        // the two together.
        airborne_ = -t.z_ > g.stage.GetGroundHeight(x_ / 100, y_ / 100) * 100 ? 1 : 0;
      } else if (f == 56) {
        // The bounce off the slam; its landing is the down.
        partnerLock_ = PartnerLock{};
        // Facing 1 looks towards larger x, so this pushes the body backwards.
        ax_ = facing_ == 1 ? -100 : 100;
        vz_ = -250;
        gravity_ = FALL_GRAVITY;
        airborne_ = 1;
      }
      if (f >= FRONT_THROWN_GIVE_UP) nextAction_ = ACT_STAND;
      break;
    case 1:
      drawOrder_ = behind;
      // Cleared on each frame so that the lock alone decides the height until the release on frame
      // 28.
      gravity_ = vz_ = 0;
      if (f == 5) facing_ = facing_ ? 0 : 1;
      if (f == 28) {
        partnerLock_ = PartnerLock{};
        nextAction_ = ACT_LYING_FACE_UP;
        partner_ = nullptr;
      }
      break;
    case 2:
      drawOrder_ = behind;
      if (f <= 7) {
        SetPose(0, 14);
        actionParam_ = 0;
        break;
      }
      // actionParam_ counts the stages, one a frame: 0 hangs on the thrower until it lands, 1 is
      // put on the floor and takes the whole damage, 2 bounces up, and 3 leaves the flight alone.
      // Since each stage moves the count on, the damage is taken once.
      if (actionParam_ == 0) {
        airborne_ = 1;
        facing_ = t.facing_;
        SetPose(0, f <= 23 ? 22 : 33);
        if (t.actionParam_ == 1) {
          partnerLock_ = PartnerLock{};
          actionParam_ = 1;
        }
      } else if (actionParam_ == 1) {
        actionParam_ = 2;
        airborne_ = 0;
        SnapToFloor(g);
        TakeThrowDamage(pendingThrowDamage_);
      } else if (actionParam_ == 2) {
        actionParam_ = 3;
        airborne_ = 1;
        vz_ = -200;
        gravity_ = 20;
        vx_ = facing_ == 1 ? 100 : -100;
        SetPose(0, 18);
      }
      break;
    case 3:
      drawOrder_ = behind;
      if (f == 8) airborne_ = 1;
      // The script's event on this same frame has already dealt the damage; the body then lies
      // where it fell until frame 40.
      if (f == 16) {
        partnerLock_ = PartnerLock{};
        airborne_ = 0;
        SnapToFloor(g);
      }
      if (f >= 40) {
        nextAction_ = ACT_LYING_FACE_UP;
        partner_ = nullptr;
      }
      break;
    default: break;  // style 4: held as it is until something else happens
  }
}

void Fighter::TickKind1FrontThrown() {
  const int32_t f = frameCounter_;
  const Fighter& t = *partner_;
  const int32_t d = t.FacingSign();
  airborne_ = 1;
  // Any acceleration or gravity would add to the speeds set below and carry the body past its
  // target.
  ax_ = dax_ = ay_ = day_ = gravity_ = 0;
  if (f == 1) facing_ = t.x_ > x_ ? 1 : 0;
  int32_t targetX = 0;
  if (f <= KIND1_HOLD_END) {
    targetX = t.x_ + KIND1_NEAR * d;
    drawOrder_ = static_cast<uint8_t>(t.drawOrder_ - 1);
    SetPose(0, ((f - 1) / 5) % 3 == 0 ? 198 : 197);
    // Each of the three blows takes three quarters of the pending amount: with 20 pending that is
    // 15 a blow. No thrower is passed on here.
    if ((f - 1) % KIND1_BLOW_PERIOD == KIND1_BLOW_PHASE) GetFighterServices().TakeDamage(*this, pendingThrowDamage_ * 3 / 4, nullptr, 1);
  } else if (f < KIND1_CUT_SHORT_UNTIL) {
    targetX = t.x_ + KIND1_CLOSE * d;
    drawOrder_ = static_cast<uint8_t>(t.drawOrder_ + 1);
    SetPose(0, 199);
  } else if (f == KIND1_CUT_SHORT_UNTIL) {
    // The last frame of the grip swings the body over to the thrower's other side, ready for the
    // hurl.
    targetX = t.x_ - KIND1_NEAR * d;
    facing_ = facing_ ? 0 : 1;
    SetPose(0, 197);
  } else {
    // Hurled behind the thrower. The return matters, because the steering below would replace
    // these speeds.
    partner_ = nullptr;
    nextAction_ = ACT_BLOWN_AWAY;
    vx_ = -KIND1_HURL_SPEED * d;
    vy_ = 0;
    vz_ = -500;
    gravity_ = FALL_GRAVITY;
    return;
  }
  // The speed is the whole distance left, so one frame's movement closes it: a body at x 10000
  // with its target at 11200 gets 1200. The height aimed at is 1300 above the thrower.
  vx_ = targetX - x_;
  vy_ = t.y_ - y_;
  vz_ = (t.z_ - KIND1_HIGH) - z_;
}

void Fighter::TickBackThrown(const Game& g) {
  const int32_t f = frameCounter_;
  if (!FollowThrower(true)) return;
  const Fighter& t = *partner_;
  const ThrowScript& script = BackThrownScript(throwerStyle_);
  ShowScriptPose(*this, script, f);
  TakeScriptEvent(script, f);
  const uint8_t behind = static_cast<uint8_t>(t.drawOrder_ - 1);
  const uint8_t before = static_cast<uint8_t>(t.drawOrder_ + 1);
  switch (throwerStyle_) {
    case 0:
      drawOrder_ = behind;
      airborne_ = 1;
      if (f >= 54) {
        partnerLock_ = PartnerLock{};
        airborne_ = 0;
        nextAction_ = ACT_LYING_FACE_UP;
        partner_ = nullptr;
        // Hands the lying action a fresh frame count and parameter.
        frameCounter_ = 0;
        actionParam_ = 0;
      }
      break;
    case 1:
      drawOrder_ = before;
      airborne_ = 1;
      // Held level up to frame 9, falling from 10, stopped on 24 as the script's blow lands, and
      // freed from the lock on 35 with a small hop.
      if (f <= 9) vz_ = 0;
      if (f == 10) gravity_ = 16;
      if (f == 24) vz_ = gravity_ = 0;
      if (f == 35) {
        vz_ = -16;
        gravity_ = 16;
        partnerLock_ = PartnerLock{};
      }
      break;
    case 2:
      SetPose(0, 18);
      if (f == 1) {
        actionParam_ = 0;
        airborne_ = 1;
      }
      if (f <= 19) {
        drawOrder_ = before;
      } else if (t.actionParam_ == 0) {
        drawOrder_ = behind;
      } else if (t.actionParam_ == 1 && actionParam_ == 0) {
        partnerLock_ = PartnerLock{};
        TakeThrowDamage(pendingThrowDamage_);
        actionParam_ = 1;
        airborne_ = 0;
        SnapToFloor(g);
      }
      if (actionParam_ == 1) SetPose(0, 17);
      if (f >= 35) {
        airborne_ = 0;
        partner_ = nullptr;
        nextAction_ = ACT_LYING_FACE_UP;
      }
      break;
    case 3:
      if (f == 1) {
        drawOrder_ = behind;
        actionParam_ = 0;
      }
      if (f >= 12) airborne_ = 1;
      if (f == 16) {
        partnerLock_ = PartnerLock{};
        // Flies off behind the thrower. partner_ is left set on purpose, since TickThrownBody
        // reads it on its first frame to spare the thrower.
        ax_ = -600 * t.FacingSign();
        vz_ = -50;
        gravity_ = 10;
        nextAction_ = ACT_THROWN_BODY;
      }
      break;
    default: break;
  }
}

void Fighter::TickThrownBody() {
  if (frameCounter_ == 1) {
    actionParam_ = 0;
    SetPose(0, 49);
    reactionKind_ = 2;
    friendlyFireMode_ = 1;
    // Whoever the body meets is struck with twice the pending amount; the body itself takes it
    // once when it lands.
    SetAttackPower(pendingThrowDamage_ * 2);
    hitSound_ = THROWN_BODY_HIT_SOUND;
    ClearHitLists();
    attackPhase_ = 1;
    if (partner_) {
      // Has to follow ClearHitLists, which would wipe the mark. The mask keeps the index within 0
      // to 7.
      fightersHit_[partner_->slot_ & 7] = 255;  // the thrower is never struck
      thrower_ = partner_;
      partner_ = nullptr;
    }
  }
  if (actionParam_ == 1) {
    // Landed or thrown back by a wall or the edge of the view.
    frameCounter_ = 2;
    // Moving on from 1 makes the landing run once. The counter, put back to 2, avoids the
    // first-frame setup above and times the rest until frame 11.
    actionParam_ = 2;
    attackPhase_ = 2;
    // Pushes against the flight at half its speed: a vx_ of 600 gives -300.
    ax_ = -vx_ / 2;
    SetPose(0, 28);
    GetFighterServices().PlaySound(SND_HIT02);
    TakeThrowDamage(pendingThrowDamage_);
    // A body stopped in mid-air, as by a wall, goes on as a hit in the air instead of lying down.
    if (airborne_) nextAction_ = ACT_HIT_IN_AIR;
  } else if (actionParam_ == 2 && frameCounter_ >= THROWN_BODY_SETTLE) {
    nextAction_ = ACT_LYING_FACE_DOWN;
  }
}
