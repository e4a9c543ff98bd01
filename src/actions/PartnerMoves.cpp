// The moves in which two fighters act together or one sends another flying:
// the teammate launched off a carrier that homes on an opponent, the joint
// move of two teammates, the special character's throw with its held enemy
// and the body it throws, and the held enemy a holder sends spinning or
// staggering away. None starts from the fighter's own buttons; the requester
// has set up part of the state each relies on.
#include <cmath>
#include <cstdlib>

#include "actions/Moves.h"
#include "actions/PairMoves.h"
#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"
#include "platform/IntOps.h"

namespace {

using E = FrameEvent;

constexpr int32_t HOMING_FRAMES = 300;  // both homing moves give up on this frame
constexpr int32_t HOMING_ABOVE = 400;   // they aim 4 pixels above the target's feet
constexpr int16_t HOMING_SOUND_EVERY = 6;

// ---- the launched teammate -------------------------------------------------------------
constexpr int32_t TOSSED_DRIVE = 400;  // driven down on its first frame
constexpr int32_t TOSSED_CAP_X = 300, TOSSED_CAP_Y = 60;
constexpr int32_t TOSSED_VZ_FROM = 6;
constexpr PoseWindow TOSSED_POSES[] = {Cycle(1, 169, 4, 4, 0, COMMON)};
// After the hit lists are cleared anyone may be the first target. The
// whistle repeats on the channel it got the first time.
constexpr E TOSSED_EVENTS[] = {{1, Do::PickOpponent}, {1, Add(Field::Joints), 1},
                               Every(HOMING_SOUND_EVERY, 1, TO_THE_END, Do::SoundOnOwnChannel, SND_SPECIAL04)};
// The strike by style: the punch, kick and throw summed, or one of them
// tripled.
constexpr AttackRule TOSSED_SUM{.stat = Stat::Punch, .plus = {Plus(By::KickAlone, 1), Plus(By::ThrowAlone, 1)},
                                .reaction = 1, .threatens = false};
constexpr AttackRule TOSSED_PUNCH{.stat = Stat::Punch, .factor = 3, .reaction = 1, .threatens = false};
constexpr AttackRule TOSSED_KICK{.stat = Stat::Kick, .factor = 3, .reaction = 1, .threatens = false};
constexpr AttackRule TOSSED_THROW{.stat = Stat::Throw, .factor = 3, .reaction = 1, .threatens = false};
constexpr Variant TossedRow(const AttackRule& attack) {
  return {.poses = TOSSED_POSES, .events = TOSSED_EVENTS, .attack = &attack, .hook = SpecialMoves::TossedHomingFrame};
}
constexpr Variant TOSSED_ROWS[STYLE_COUNT] = {TossedRow(TOSSED_SUM), TossedRow(TOSSED_PUNCH), TossedRow(TOSSED_KICK),
                                              TossedRow(TOSSED_THROW), TossedRow(TOSSED_SUM)};

// ---- the joint move --------------------------------------------------------------------
constexpr int16_t DANCE_FRAMES = 60;
constexpr int32_t DANCE_STEP = 700;
constexpr int32_t JOINT_LEAP = -1200;
constexpr int32_t JOINT_CAP_X = 150, JOINT_CAP_Y = 60;
// Both teammates dance in place for sixty frames, untouchable, stepping
// back, ahead and turning about every four frames; each blinks on two beats
// of six, the follower half a round after the leader. With its partner
// still there each leaps on frame 61.
constexpr int16_t DANCE_BEAT = 4, DANCE_ROUND = 3 * DANCE_BEAT;
constexpr Start JOINT_START{.param = 0, .invulnerable = 1};
// On frame 61, by the leader with its partner still there.
constexpr FrameEvent JointStrike(Word what, int32_t value = 0) {
  return Also(OnlyIf(If::Leader, DANCE_FRAMES + 1, what, value), If::Partnered);
}
constexpr E JOINT_EVENTS[] = {
    OnlyIf(If::Leader, 1, Do::Sound, SND_SLIDING),
    {1, Add(Field::Joints), 1},
    Every(DANCE_ROUND, 1, DANCE_FRAMES, Do::ShowPose, 29),
    Every(DANCE_ROUND, 1 + DANCE_BEAT, DANCE_FRAMES, Do::ShowPose, 173),
    EveryFrame(1, DANCE_FRAMES, Set(Field::Blink), 0),
    EveryFrame(17, 24, Set(Field::Blink), 1, If::Leader),
    EveryFrame(41, 48, Set(Field::Blink), 1, If::Leader),
    EveryFrame(5, 12, Set(Field::Blink), 1, If::Follower),
    EveryFrame(29, 36, Set(Field::Blink), 1, If::Follower),
    EveryFrame(53, 60, Set(Field::Blink), 1, If::Follower),
    EveryFrame(1, DANCE_FRAMES, Set(Field::Vx), 0),
    Every(DANCE_ROUND, 1, DANCE_FRAMES, SetAhead(Field::Vx), -DANCE_STEP),
    Every(DANCE_ROUND, 1 + DANCE_BEAT, DANCE_FRAMES, SetAhead(Field::Vx), DANCE_STEP),
    Every(DANCE_ROUND, 1 + 2 * DANCE_BEAT, DANCE_FRAMES, Do::TurnAround),
    OnlyIf(If::Partnered, DANCE_FRAMES + 1, Set(Field::Vz), JOINT_LEAP),
    OnlyIf(If::Partnered, DANCE_FRAMES + 1, Set(Field::Gravity), FALL_GRAVITY),
    OnlyIf(If::Partnered, DANCE_FRAMES + 1, Set(Field::Airborne), 1),
    // The leader's strike: a blow no guard stops, at half the defence, at a
    // first opponent picked afresh.
    JointStrike(Set(Field::HitSound), 255), JointStrike(Set(Field::Guardable), 0), JointStrike(Set(Field::DamageMode), 1),
    JointStrike(Do::ClearHits), JointStrike(Do::PickOpponent),
};
constexpr Variant JOINT_ROW{.events = JOINT_EVENTS, .hook = SpecialMoves::JointMoveFrame, .start = &JOINT_START};

// ---- the special character's throw -----------------------------------------------------
constexpr int32_t KIND1_LAUNCH = 21;
constexpr int16_t KIND1_LAST = 40;
constexpr int32_t KIND1_THROW_SPEED = 800;
constexpr int32_t KIND1_AIM_BELOW = 1700;  // the body is aimed from where it was let go
constexpr PoseWindow KIND1_THROW_POSES[] = {{1, 62}, {16, 63}, {20, 64}, {24, 65}};
// After frame 40 the thrower lets go, whether the body flew or not.
constexpr E KIND1_THROW_EVENTS[] = {{1, Do::Sound, SND_TSUKAMI}, {16, Do::Sound, SND_TSUKITOBASI}, {KIND1_LAST + 1, Do::LetGo}};
constexpr Variant KIND1_THROW_ROW{.poses = KIND1_THROW_POSES, .events = KIND1_THROW_EVENTS,
                                  .end = EndAfter(KIND1_LAST, ACT_STAND), .hook = SpecialMoves::Kind1ThrowFrame};
// The thrower places the held enemy every frame; once the thrower is gone it
// drops, still.
constexpr auto KIND1_HELD_EVENTS = Rows(EveryFrame(1, TO_THE_END, Set(Field::Airborne), 1),
                                        WhenLost(2, TO_THE_END, {{Set(Field::Vx), 0}, {Set(Field::Vy), 0}, {Set(Field::Ax), 0},
                                                                 {Set(Field::Ay), 0}, {Set(Field::Vz), 0}}));
constexpr Variant KIND1_HELD_ROW{.events = KIND1_HELD_EVENTS, .end = {2, EndBy::From, ACT_FALL, If::Unlinked}};

// The thrower carries the body behind it, then over its head, then flings it:
// the frames of each place, the place (1/100 pixel, x along the thrower's
// facing, z up negative) and the body's pose there.
struct CarryPlace {
  int16_t to;
  int16_t ahead, up;
  uint16_t pose;
};
constexpr CarryPlace KIND1_CARRY[] = {{15, -2400, -1300, 15}, {19, -800, -2500, 16}, {20, 3500, -1700, 19}};

constexpr PoseWindow THROWN_BODY_POSES[] = {{1, 214, COMMON}};
// It strikes with the damage it is to take. Its landings and walls end it;
// what it hits on the way takes its damage whole, teammates too.
constexpr AttackRule THROWN_BODY_ATTACK{.stat = Stat::Pending, .reaction = 0, .threatens = false};
constexpr Start THROWN_BODY_START{.airborne = 1, .param = 0, .friendlyFire = 1, .damageMode = 2, .guardable = 0};
constexpr E THROWN_BODY_EVENTS[] = {{1, Do::KeepThrower}, {1, Do::LetGo}};
constexpr Variant THROWN_BODY_ROW{.poses = THROWN_BODY_POSES, .events = THROWN_BODY_EVENTS};

// ---- the held enemy sent away ----------------------------------------------------------
// Off along its own facing, free of its holder, turning every other ten
// frames, until it staggers on with its facing as its direction.
constexpr int32_t SENT_SPEED = 180;
constexpr int32_t SENT_SPIN_POWER = 10;
constexpr int16_t SENT_SPIN_LAST = 240, SENT_STAGGER_LAST = 120;
constexpr uint16_t SENT_POSE = 36, SENT_SPIN_TURN = 37, SENT_STAGGER_TURN = 38;
constexpr AttackRule SENT_SPIN_ATTACK{.stat = Stat::One, .factor = SENT_SPIN_POWER, .reaction = 2};
constexpr Start SENT_SPIN_START{.friendlyFire = 1};
// The special character's hold keeps its enemy up in the air by giving it,
// each step, the whole rise to its place as vertical speed. A blow on the
// step after the hold took it (or while the grab's hit-stop kept it from
// moving) finds that rise still in the speed; the body sent away drops from
// where it is instead of being launched by it.
constexpr E SENT_EVENTS[] = {{1, Set(Field::Vz), 0}, EveryFrame(1, TO_THE_END, SetAhead(Field::Vx), SENT_SPEED),
                             EveryFrame(1, TO_THE_END, Do::Lock), EveryFrame(1, TO_THE_END, Do::LetGo)};
constexpr E SENT_SPIN_EVENTS[] = {{SENT_SPIN_LAST + 1, Do::ParamIsFacing}};
constexpr E SENT_STAGGER_EVENTS[] = {{SENT_STAGGER_LAST + 1, Do::ParamIsFacing}};
constexpr PoseWindow SENT_SPIN_POSES[] = {Alternate(1, SENT_POSE, SENT_SPIN_TURN, 10, COMMON)};
constexpr PoseWindow SENT_STAGGER_POSES[] = {Alternate(1, SENT_POSE, SENT_STAGGER_TURN, 10, COMMON)};
constexpr Variant SENT_SPIN_ROW{SENT_SPIN_POSES, SENT_SPIN_EVENTS, EndAfter(SENT_SPIN_LAST, ACT_STAGGER)};
constexpr Variant SENT_STAGGER_ROW{SENT_STAGGER_POSES, SENT_STAGGER_EVENTS, EndAfter(SENT_STAGGER_LAST, ACT_STAGGER)};

// ---- the joint strike's rows by style -------------------------------------------------
// The power is read from three stats, summed or one of them tripled.
enum class Power : uint8_t { Sum, Punch, Kick, Throw };
struct JointStyle {
  Power power;
  int sound;
  uint8_t reaction;
  uint16_t poses[3];  // by m mod 3
};
constexpr JointStyle JOINT_STYLES[STYLE_COUNT] = {
    {Power::Sum, SND_SPECIAL19, 6, {14, 15, 15}},
    {Power::Punch, SND_SPECIAL20, 10, {18, 19, 19}},
    {Power::Kick, SND_SPECIAL08, 7, {18, 19, 19}},
    {Power::Throw, SND_SPECIAL04, 8, {20, 21, 21}},
    {Power::Sum, SND_SPECIAL04, 9, {14, 15, 16}},
};

const JointStyle& JointStyleOf(const Fighter& f) {
  const uint8_t s = f.GetStyle();
  return JOINT_STYLES[s < STYLE_COUNT ? s : STYLE_COUNT - 1];
}

int32_t StylePower(const Fighter& f, int32_t punch, int32_t kick, int32_t thrown) {
  switch (JointStyleOf(f).power) {
    case Power::Sum: return punch + kick + thrown;
    case Power::Punch: return 3 * punch;
    case Power::Kick: return 3 * kick;
    case Power::Throw: return 3 * thrown;
  }
  return 0;
}

// Launched off a teammate's head: driven down at first, and never at its own
// team; the parameter keeps the whistle's channel, none yet.
constexpr Start TOSSED_START{.still = true, .vz = TOSSED_DRIVE, .gravity = 0, .airborne = 1, .param = -1,
                             .friendlyFire = 2, .guardable = 0};

}  // namespace

const Move TOSSED_HOMING{.variants = {.styles = Styles(TOSSED_ROWS)}, .start = &TOSSED_START};
const Move JOINT_MOVE{.attack = NO_ATTACK, .variants = Every(JOINT_ROW)};
const Move KIND1_THROW{.attack = NO_ATTACK, .variants = Every(KIND1_THROW_ROW)};
const Move KIND1_HELD{.attack = NO_ATTACK, .variants = Every(KIND1_HELD_ROW), .pairedWith = ACT_KIND1_THROW};
const Move KIND1_THROWN_BODY{.attack = THROWN_BODY_ATTACK, .variants = Every(THROWN_BODY_ROW), .start = &THROWN_BODY_START};
const Move SENT_SPINNING{.attack = SENT_SPIN_ATTACK, .variants = Every(SENT_SPIN_ROW), .events = SENT_EVENTS,
                         .start = &SENT_SPIN_START};
const Move SENT_STAGGERING{.attack = NO_ATTACK, .variants = Every(SENT_STAGGER_ROW), .events = SENT_EVENTS};

// ---- homing ---------------------------------------------------------------------------------

// The larger of the two distances across the floor is covered at up to its
// cap, the other in the same ratio k (thousandths), so the path is straight;
// the height follows in that ratio too once `climbs` says so.
void SpecialMoves::HomeOn(Fighter& f, const Fighter& t, int32_t capX, int32_t capY, bool climbs) {
  const int32_t dx = t.x_ - f.x_;
  const int32_t dy = t.y_ - f.y_;
  const int32_t dz = t.z_ - f.z_ - HOMING_ABOVE;
  int32_t k = 0;
  if (std::abs(dx) > std::abs(dy)) {
    f.vx_ = std::abs(dx) < capX ? dx : capX * Sign(dx);
    if (dx != 0) k = std::abs(f.vx_) * 1000 / std::abs(dx);
    f.vy_ = dy * k / 1000;
  } else {
    f.vy_ = std::abs(dy) < capY ? dy : capY * Sign(dy);
    if (dy != 0) k = std::abs(f.vy_) * 1000 / std::abs(dy);
    f.vx_ = dx * k / 1000;
  }
  if (!climbs) return;
  f.vz_ = dz * k / 1000;
  if (f.vz_ == 0) f.vz_ = dz;
  // A target far above (blown off the screen, say) is climbed toward no
  // faster than the joint move's leap: the speed outlives the homing, and a
  // whole climb taken in one step would send the mover up for good.
  if (f.vz_ < JOINT_LEAP) f.vz_ = JOINT_LEAP;
  if (f.vz_ < 0) f.airborne_ = 1;
}

// ---- the launched teammate -----------------------------------------------------------------

void SpecialMoves::TossedHomingFrame(Game&, Fighter& f) {
  const int32_t fr = f.frameCounter_;
  const Fighter* t = f.linkedTeammate_;
  if (fr < HOMING_FRAMES && t && t->action_ != ACT_OUT) {
    HomeOn(f, *t, TOSSED_CAP_X, TOSSED_CAP_Y, fr >= TOSSED_VZ_FROM);
    return;
  }
  f.nextAction_ = f.airborne_ ? ACT_AIRBORNE_FALL : ACT_LAND;
}

// ---- the joint move ------------------------------------------------------------------------

// After the dance the leader strikes each opponent in turn, the follower
// riding along with it. Either ends as soon as the other leaves.
void SpecialMoves::JointMoveFrame(Game&, Fighter& f) {
  const int32_t fr = f.frameCounter_;
  const bool leader = f.jointLeader_ != 0;
  // The dance starts a step ahead, moved at once after the first frame's rows.
  if (fr == 1) f.x_ += f.FacingSign() * DANCE_STEP;
  if (fr <= DANCE_FRAMES) return;
  Fighter* mate = f.partner_;
  if (fr == DANCE_FRAMES + 1 && mate && leader) JointStrikeStart(f, *mate);
  // The follower's target is its leader, kept from the stance.
  Fighter*& target = f.linkedTeammate_;
  if (leader && target && (target->IsInvulnerable() || target->IsDefeated()))
    target = GetFighterServices().PickRandomOpponentExcept(f, f.fightersHit_);
  if (!target || !mate || fr >= HOMING_FRAMES || mate->action_ != ACT_JOINT_MOVE) {
    f.vz_ = 0;
    f.blink_ = 0;
    f.invulnerable_ = 0;
    f.partner_ = nullptr;
    f.nextAction_ = f.airborne_ ? ACT_AIRBORNE_FALL : ACT_LAND;
    return;
  }
  if (!leader) {
    f.blink_ = 1;
    f.x_ = mate->x_;
    f.y_ = mate->y_;
    f.z_ = mate->z_;
    return;
  }
  // The leader's beat of the six-beat turn, four frames a beat.
  const int32_t m = ((fr - 1) / 4) % 6;
  if ((fr - 1) % 4 == 0 && (m == 2 || m == 5)) f.facing_ = f.facing_ == 1 ? 0 : 1;
  ShowPose(f, JointStyleOf(f).poses[m % 3], OWN);
  // Up and away first; it homes in height only after touching down once.
  HomeOn(f, *target, JOINT_CAP_X, JOINT_CAP_Y, f.actionParam_ > 0);
}

// The strike's sound and reaction by style; its power takes the two
// teammates' stats half each.
void SpecialMoves::JointStrikeStart(Fighter& f, const Fighter& mate) {
  const JointStyle& style = JointStyleOf(f);
  GetFighterServices().PlaySound(style.sound);
  f.reactionKind_ = style.reaction;
  const int32_t punch = (mate.GetPunchPower(1) + f.GetPunchPower(1)) / 2;
  const int32_t kick = (mate.GetKickPower(1) + f.GetKickPower(1)) / 2;
  const int32_t thrown = (mate.GetThrowPower(1) + f.GetThrowPower(1)) / 2;
  f.SetAttackPower(StylePower(f, punch, kick, thrown));
}

// ---- the special character's throw ----------------------------------------------------------

void SpecialMoves::Kind1ThrowFrame(Game& g, Fighter& f) {
  const int32_t fr = f.frameCounter_;
  Fighter* body = f.partner_;
  if (fr == 1) {
    if (body) {
      body->SetPendingDamage(f.GetThrowPower(1));
      body->partnerLock_ = PartnerLock{};
    }
    // It turns to whoever it will throw at and notes from which side.
    const Fighter* t = g_Battle.PickRandomTarget(f, body, 0);
    if (!t) {
      f.actionParam_ = 0;
    } else {
      const int32_t dx = f.x_ - t->x_;
      const int32_t dy = f.y_ - t->y_;
      f.actionParam_ = std::abs(dx) > std::abs(dy) ? 0 : dy > 0 ? 1 : 2;
      f.facing_ = dx < 0 ? 1 : 0;
    }
  }
  // With nobody to carry, the throw stops.
  if ((fr < KIND1_LAUNCH && !body) || (fr >= 2 && fr < KIND1_LAUNCH && body->action_ != ACT_KIND1_HELD)) {
    f.partner_ = nullptr;
    f.nextAction_ = ACT_STAND;
    return;
  }
  if (!body) return;
  const int32_t d = f.FacingSign();
  for (const CarryPlace& c : KIND1_CARRY) {
    if (fr > c.to) continue;
    body->StartFlightTo(f.x_ + d * c.ahead, f.y_, f.z_ + c.up, f.facing_, c.pose, static_cast<uint8_t>(f.drawOrder_ - 1));
    return;
  }
  if (fr == KIND1_LAUNCH) Kind1Launch(g, f, *body);
}

// The body becomes a flying body at once and is sent at a target picked
// afresh, never upward; with nobody to aim at, straight ahead.
void SpecialMoves::Kind1Launch(Game& g, Fighter& f, Fighter& body) {
  body.nextAction_ = ACT_KIND1_THROWN_BODY;
  body.StepAction(g, 0);
  const Fighter* t = g_Battle.PickRandomTarget(f, &body, 0);
  if (!t || t == &body) {
    body.vx_ = f.FacingSign() * KIND1_THROW_SPEED;
    body.vy_ = body.vz_ = 0;
    return;
  }
  const double dx = t->x_ - body.x_;
  const double dy = t->y_ - body.y_;
  const double dz = t->z_ - (body.z_ + KIND1_AIM_BELOW);
  const double across = std::atan2(dy, dx);
  const double down = std::atan2(dz, dx);
  body.vx_ = static_cast<int32_t>(std::cos(across) * KIND1_THROW_SPEED);
  body.vy_ = static_cast<int32_t>(std::sin(across) * KIND1_THROW_SPEED);
  body.vz_ = static_cast<int32_t>(std::sin(down) * KIND1_THROW_SPEED);
  if (body.vz_ < 0) body.vz_ = 0;
  f.partner_ = nullptr;
}

