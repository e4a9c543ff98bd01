// The skill throws, each a pair of moves: the thrower's and its victim's,
// each stepped by its own fighter and held together by their partner links.
// The thrower gives the damage on its first frame; the victim (or its
// landing) takes it.

#include "actions/Moves.h"
#include "actions/PairMoves.h"
#include "actions/SpecialMoves.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/ThrowTables.h"

namespace {

using E = FrameEvent;

// ---- the jumping spin throw: both rise together, the victim circling the thrower ----------
constexpr int32_t SPIN_LIFT = -1200;

// Both rise together, untouchable, from a standstill.
constexpr Start SPIN_RISE = {.still = true, .vz = SPIN_LIFT, .gravity = FALL_GRAVITY, .param = 0, .invulnerable = 1};
constexpr E SPIN_START[] = {
    {1, Do::ThrowDamage, 0}, {1, Do::Sound, SND_SPECIAL04}, EveryFrame(1, TO_THE_END, Set(Field::HitSound), 255),
};
// The spin, common frames 90 to 94, until the first landing lets the victim go.
constexpr PoseWindow SPIN_POSES[] = {Cycle(1, 90, 4, 5, 0, COMMON)};
constexpr Variant SPIN{.poses = SPIN_POSES};
constexpr PoseWindow SPIN_DOWN_POSES[] = {{1, 25, COMMON}};
constexpr E LET_GO[] = {EveryFrame(1, TO_THE_END, Do::LetGo)};
constexpr Variant SPIN_DOWN{.poses = SPIN_DOWN_POSES, .events = LET_GO};
// A victim that left the spin: the thrower falls.
constexpr E SPIN_LOST_EVENTS[] = {EveryFrame(1, TO_THE_END, Do::Next, ACT_FALL), EveryFrame(1, TO_THE_END, Set(Field::Invulnerable), 0),
                                  EveryFrame(1, TO_THE_END, Do::LetGo)};
constexpr Variant SPIN_LOST{.events = SPIN_LOST_EVENTS};
constexpr Variants SPIN_ROWS{.picks = {{{If::ParamSet, If::Always, &SPIN_DOWN, 2}, {If::PartnerLeft, If::Always, &SPIN_LOST, 2}}},
                             .styles = EveryStyle(SPIN)};

// The victim: where it is on each fifth of the spin (four frames each):
// pixels ahead of the thrower, which way it faces, and whether it is drawn
// over the thrower.
constexpr int16_t SPIN_TURN = 20, SPIN_FIFTH = 4;
constexpr int32_t AS_IT = 1, AGAINST_IT = 0;
constexpr FrameEvent SpinPlace(int16_t fifth, Word what, int32_t value, int16_t ahead = 0) {
  FrameEvent e = Spans(SPIN_TURN, SPIN_FIFTH, static_cast<int16_t>(fifth * SPIN_FIFTH), TO_THE_END, what, value);
  e.x = static_cast<int16_t>(-ahead * 100);
  return e;
}
constexpr PoseWindow SPUN_POSES[] = {{1, 33, COMMON}};
constexpr Start SPUN_RISE = Unlocked(SPIN_RISE);
constexpr E SPUN_EVENTS[] = {
    SpinPlace(0, Do::FaceByPartner, AGAINST_IT), SpinPlace(0, Do::DrawByPartner, -1),  // in front, facing the thrower
    SpinPlace(1, Do::FaceByPartner, AGAINST_IT), SpinPlace(1, Do::DrawByPartner, 1),   // over it, turned away
    SpinPlace(2, Do::FaceByPartner, AS_IT),      SpinPlace(2, Do::DrawByPartner, 1),   // over it, turned round
    SpinPlace(3, Do::FaceByPartner, AS_IT),      SpinPlace(3, Do::DrawByPartner, -1),  // behind it
    SpinPlace(4, Do::DrawByPartner, -1),
    SpinPlace(0, Do::ReachPartner, LOCK_X | BY_PARTNER, 8), SpinPlace(1, Do::ReachPartner, LOCK_X | BY_PARTNER),
    SpinPlace(2, Do::ReachPartner, LOCK_X | BY_PARTNER),    SpinPlace(3, Do::ReachPartner, LOCK_X | BY_PARTNER, -8),
    SpinPlace(4, Do::ReachPartner, LOCK_X | BY_PARTNER),
};
constexpr Variant SPUN{.poses = SPUN_POSES, .events = SPUN_EVENTS};
constexpr PoseWindow SPUN_DOWN_POSES[] = {{1, 17, COMMON}};
constexpr Variant SPUN_DOWN{.poses = SPUN_DOWN_POSES};
// A thrower that left the spin before the landing lets its victim go (from
// frame 2: on the first the thrower may not have begun yet).
constexpr E SPUN_LOST_EVENTS[] = {EveryFrame(1, TO_THE_END, Set(Field::Invulnerable), 0), EveryFrame(1, TO_THE_END, Set(Field::Vx), 0),
                                  EveryFrame(1, TO_THE_END, Do::ReleaseHeld)};
constexpr Variant SPUN_LOST{.poses = SPUN_POSES, .events = SPUN_LOST_EVENTS};
constexpr Variants SPUN_ROWS{.picks = {{{If::NoPartner, If::Always, &SPUN_LOST},
                                        {If::ParamSet, If::Always, &SPUN_DOWN, 2},
                                        {If::PartnerLeft, If::Always, &SPUN_LOST, 2}}},
                             .styles = EveryStyle(SPUN)};

// ---- the jumping throws: the victim goes up ahead, the thrower after it, and sends it down -------
constexpr PoseWindow SPIKE_POSES[] = {{1, 31, COMMON},  {6, 121, COMMON}, {12, 6, COMMON},  {16, 25, COMMON}, {28, 121, COMMON},
                                      {36, 122, COMMON}, {40, 23, COMMON}, {44, 20, COMMON}, {48, 25, COMMON}};
constexpr PoseWindow OVERHEAD_POSES[] = {{1, 31, COMMON},   {6, 121, COMMON},  {12, 6, COMMON},   {16, 25, COMMON},
                                         {26, 267, COMMON}, {30, 268, COMMON}, {32, 269, COMMON}, {34, 270, COMMON},
                                         {36, 271, COMMON}, {46, 272, COMMON}, {50, 25, COMMON}};
// The victim waits on frame 36's parameter to be sent flying; the victim has
// read it by then, or reads it on its own step. Let go before, the thrower
// stands or falls.
constexpr E JUMPING_THROW_EVENTS[] = {
    {1, Do::ClearHits},          {1, Do::ThrowDamage, 0},
    {16, Set(Field::Vz), -700},  {16, Set(Field::Gravity), FALL_GRAVITY}, {16, Set(Field::Airborne), 1}, {16, Do::Sound, SND_JUMP},
    {36, Set(Field::Param), 1},  {36, Do::Sound, SND_SPECIAL11},
};
constexpr E SPIKE_LINK[] = {EveryFrame(2, TO_THE_END, Do::LetGo, 0, If::PartnerLeft), {36, Do::LetGo},
                            EveryFrame(1, 35, Do::NextOrFall, ACT_IDLE_A, If::NoPartner)};
constexpr E OVERHEAD_EVENTS[] = {{12, Do::TurnAround}, EveryFrame(2, TO_THE_END, Do::LetGo, 0, If::PartnerLeft), {36, Do::LetGo},
                                 EveryFrame(1, 35, Do::NextOrFall, ACT_IDLE_A, If::NoPartner)};
constexpr Variant SPIKE{.poses = SPIKE_POSES, .events = SPIKE_LINK};
constexpr Variant OVERHEAD{.poses = OVERHEAD_POSES, .events = OVERHEAD_EVENTS};

// The victim: sent flying on its thrower's word; let go before its own
// jump, it would hang in the air with nothing to bring it down.
constexpr PoseWindow JUMPING_THROWN_POSES[] = {{1, 16, COMMON}, Cycle(6, 20, 4, 4, 6, COMMON)};
// Held still off the ground, ahead of the thrower.
constexpr Start JUMPING_THROWN_HOLD = {.still = true, .airborne = 1, .lock = LOCK_XY, .lockX = -16};
constexpr E JUMPING_THROWN_START[] = {
    {1, Do::ClearHits},
    {6, Set(Field::Vz), -700}, {6, Set(Field::Gravity), FALL_GRAVITY}, {6, Set(Field::Airborne), 1},
};
// Turned round with its thrower, it keeps its place: behind the thrower now.
constexpr E OVERHEAD_THROWN_START[] = {
    {1, Do::ClearHits},
    {6, Set(Field::Vz), -700}, {6, Set(Field::Gravity), FALL_GRAVITY}, {6, Set(Field::Airborne), 1}, {12, Do::Lock, LOCK_XY, 16, 0},
};
constexpr E SPIKED_EVENTS[] = {
    EveryFrame(1, TO_THE_END, Do::Next, ACT_THROWN_FLIGHT, If::PartnerParamSet),
    EveryFrame(1, TO_THE_END, Do::Lock, 0, If::PartnerParamSet),
    EveryFrame(2, TO_THE_END, Do::LetGo, 0, If::PartnerLeft),
    EveryFrame(1, TO_THE_END, Do::Lock, 0, If::NoPartner),
    WhileBoth(1, TO_THE_END, If::NoPartner, If::Weightless, Set(Field::Gravity), FALL_GRAVITY),
};
constexpr Variant SPIKED{.poses = JUMPING_THROWN_POSES, .events = SPIKED_EVENTS};
constexpr Variant OVERHEADED{.poses = JUMPING_THROWN_POSES, .events = SPIKED_EVENTS};

// ---- the thrown body: down across the stage, harder the longer it flies ---------------------
// It never hits its thrower, and hits the thrower's teammates too.
constexpr PoseWindow THROWN_FLIGHT_POSES[] = {{1, 123, COMMON}};
constexpr Start THROWN_FLIGHT_BEGIN = {.vx = -700, .vy = 0, .vz = 700, .ax = 0, .ay = 0, .dragX = 0, .dragY = 0,
                                       .gravity = 0, .airborne = 1, .param = 0, .reach = 10, .hitSound = SND_HIT02,
                                       .friendlyFire = 1, .damageMode = 1, .facing = 0};
constexpr E THROWN_FLIGHT_START[] = {{1, Do::KeepThrower}, OnlyIf(If::Partnered, 1, Do::Mark, 255)};
constexpr E THROWN_FLIGHT_EVENTS[] = {
    {1, Do::LetGo},
    Every(3, 3, TO_THE_END, Add(Field::Pending), 1, If::ParamZero),
    EveryFrame(1, TO_THE_END, Add(Field::Power), 1, If::ParamZero),
};
constexpr Variant THROWN_FLIGHT_ROW{.poses = THROWN_FLIGHT_POSES, .events = THROWN_FLIGHT_EVENTS, .hook = SpecialMoves::ThrownFlightFrame};
// Landed once, it tumbles.
constexpr PoseWindow THROWN_DOWN_POSES[] = {{1, 17, COMMON}};
constexpr Variant THROWN_DOWN{.poses = THROWN_DOWN_POSES};

// ---- the triple punch: two quick blows held at arm's length, then the one that sends ---------
constexpr PoseWindow TRIPLE_PUNCH_POSES[] = {
    {1, 200, COMMON},  {5, 201, COMMON},  {9, 202, COMMON},  {13, 201, COMMON}, {17, 200, COMMON}, {21, 201, COMMON},
    {25, 202, COMMON}, {29, 201, COMMON}, {33, 203, COMMON}, {37, 204, COMMON}, {41, 205, COMMON}, {45, 206, COMMON},
    {57, 207, COMMON},
};
// Let go before the last blow, the thrower stands; the last blow sends the victim off.
constexpr int16_t TRIPLE_SEND = 41;
// On frame 1 the victim may not have begun yet: a partner counts as lost there only when there is none.
constexpr auto TRIPLE_PUNCH_EVENTS = Rows(E{1, Do::ThrowDamage, 0}, E{40, Do::ThrowDamage, 1},
                                          WhenLost(1, TRIPLE_SEND, {{Do::Next, ACT_STAND}}, If::NoPartner),
                                          E{TRIPLE_SEND, Do::LetGo});
constexpr Variant TRIPLE_PUNCH_ROW{.poses = TRIPLE_PUNCH_POSES, .events = TRIPLE_PUNCH_EVENTS, .end = {61, EndBy::Fixed, ACT_STAND}};

// The victim faces the thrower one below it, held still at arm's length
// through the quick blows; let go before the last, it bounces. On frame 1
// the thrower may not have begun yet, as above.
constexpr PoseWindow TRIPLE_PUNCHED_POSES[] = {{1, 15, COMMON},  {9, 13, COMMON},  {13, 14, COMMON}, {17, 15, COMMON},
                                               {25, 13, COMMON}, {29, 14, COMMON}, {33, 15, COMMON}, {43, 13, COMMON}};
constexpr Start AT_ARMS_LENGTH{.lock = LOCK_XY, .lockX = -16};
constexpr auto TRIPLE_PUNCHED_EVENTS = Rows(
    E{9, Do::TakePending, SND_HIT01},
    E{25, Do::TakePending, SND_HIT01},
    E{41, Do::TakePending, SND_HIT02},
    E{41, Set(Field::Airborne), 1},
    E{41, Set(Field::Vz), -650},
    E{41, Set(Field::Gravity), 25},
    E{41, Do::Lock, 0},
    WhenLost(1, TRIPLE_SEND, {{Do::Next, ACT_BOUNCE}, {Do::Still}, {Do::Lock, 0}}, If::NoPartner),
    OnlyIf(If::Partnered, 1, Do::FaceByPartner, 0),
    OnlyIf(If::Partnered, 1, Do::DrawByPartner, -1),
    EveryFrame(1, 32, Do::Still),
    OnlyIf(If::Partnered, TRIPLE_SEND, SetAhead(Field::Vx), -70),
    E{TRIPLE_SEND, Do::LetGo});
constexpr Variant TRIPLE_PUNCHED_ROW{.poses = TRIPLE_PUNCHED_POSES,
                                     .events = TRIPLE_PUNCHED_EVENTS,
                                     .end = {45, EndBy::Fixed, ACT_HIT_IN_AIR}};

constexpr AttackRule FLYING_BODY{.stat = Stat::Pending, .reaction = 1};

}  // namespace

const Move SCREW_THROW{.attack = NO_ATTACK, .variants = SPIN_ROWS, .events = SPIN_START, .start = &SPIN_RISE,
                       .pairedWith = ACT_SCREW_THROWN};
const Move SCREW_THROWN{.attack = NO_ATTACK, .variants = SPUN_ROWS, .start = &SPUN_RISE,
                        .pairedWith = ACT_SCREW_THROW};
const Move SPIKE_THROW{.attack = NO_ATTACK, .variants = Every(SPIKE), .events = JUMPING_THROW_EVENTS,
                       .start = &THROW_STANDSTILL, .pairedWith = ACT_FIREBALL_SPIKE_THROWN};
const Move SPIKE_THROWN{.attack = NO_ATTACK, .variants = Every(SPIKED), .events = JUMPING_THROWN_START,
                        .start = &JUMPING_THROWN_HOLD, .pairedWith = ACT_FIREBALL_SPIKE};
const Move OVERHEAD_THROW{.attack = NO_ATTACK, .variants = Every(OVERHEAD), .events = JUMPING_THROW_EVENTS,
                          .start = &THROW_STANDSTILL, .pairedWith = ACT_OVERHEAD_KICK_THROWN};
const Move OVERHEAD_THROWN{.attack = NO_ATTACK, .variants = Every(OVERHEADED), .events = OVERHEAD_THROWN_START,
                           .start = &JUMPING_THROWN_HOLD, .pairedWith = ACT_OVERHEAD_KICK};
const Move TRIPLE_PUNCH{.attack = NO_ATTACK, .variants = Every(TRIPLE_PUNCH_ROW), .pairedWith = ACT_TRIPLE_PUNCH_THROWN};
const Move TRIPLE_PUNCHED{.attack = NO_ATTACK, .variants = Every(TRIPLE_PUNCHED_ROW), .start = &AT_ARMS_LENGTH, .pairedWith = ACT_TRIPLE_PUNCH};
const Move THROWN_FLIGHT{.attack = FLYING_BODY,
                         .variants = {.picks = {{{If::ParamSet, If::Always, &THROWN_DOWN, 2}}}, .styles = EveryStyle(THROWN_FLIGHT_ROW)},
                         .events = THROWN_FLIGHT_START,
                         .start = &THROWN_FLIGHT_BEGIN};


// The body leaves from the side of its thrower it was held on: a victim of
// the spike held in front of a thrower facing +x, or of the overhead throw
// held behind one facing -x, flies toward +x.
void SpecialMoves::ThrownFlightFrame(Game&, Fighter& f) {
  const Fighter* t = f.thrower_;
  if (f.frameCounter_ != 1 || !t) return;
  if ((t->facing_ == 1 && t->action_ == ACT_FIREBALL_SPIKE) || (t->facing_ == 0 && t->action_ == ACT_OVERHEAD_KICK)) {
    f.vx_ = 700;
    f.facing_ = 1;
  }
}
