// The throws of skills 55 to 59, each a pair of moves: the swing and fling,
// the giant swing whose victim's body strikes whoever it meets, the launch
// with its cheer, the rolling charge that flings its victim into a wall, and
// the ride that pummels the victim from on top of it.

#include "actions/Moves.h"
#include "actions/PairMoves.h"
#include "actions/SpecialMoves.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/ThrowTables.h"
#include "game/Effect.h"

namespace {

using E = FrameEvent;

// ---- the swing and fling -------------------------------------------------------------------
// The thrower holds the victim at 1/100 pixel from it (x behind it, against
// its facing: negative in front), one below it in draw order, facing it or
// turned away, with the victim's common pose; it lets go on frame 16. Let go
// before, the thrower stands.
constexpr int16_t SWING_LET_GO = 16;
constexpr PoseWindow SWING_POSES[] = {{1, 249, COMMON}, {6, 250, COMMON}, {12, 251, COMMON}, {14, 252, COMMON}, {16, 6, COMMON}};
constexpr auto SWING_EVENTS = Rows(
    E{1, Do::ClearHits}, E{1, Do::ThrowDamage, 0}, E{12, Do::Sound, SND_KARABURI},
    E{SWING_LET_GO, Do::TurnAround},
    WhenLost(2, SWING_LET_GO - 1, {{Do::Next, ACT_STAND}}),
    E{SWING_LET_GO, Do::LetGo},
    AtPartner(1, 5, Do::PlacePartner, 15 | FACING_ME, -1300, 0, -800),
    AtPartner(6, 11, Do::PlacePartner, 15 | FACING_ME, -1400, 0, -900),
    AtPartner(12, 15, Do::PlacePartner, 17, 1100, 0, -1200));
constexpr Variant SWING_ROW{.poses = SWING_POSES, .events = SWING_EVENTS, .end = {20, EndBy::Fixed, ACT_LAND}};

// The victim takes the damage as it is let go, and flies off backward.
constexpr Start UNLOCKED{.lock = 0};
constexpr E SWUNG_EVENTS[] = {
    EveryFrame(2, SWING_LET_GO - 1, Do::ReleaseHeld, 0, If::Unlinked),
    OnlyIf(If::Partnered, SWING_LET_GO, Do::TakePending, SND_HIT02), OnlyIf(If::Partnered, SWING_LET_GO, SetAhead(Field::Ax), -150),
    OnlyIf(If::Partnered, SWING_LET_GO, Set(Field::Vz), -300), OnlyIf(If::Partnered, SWING_LET_GO, Set(Field::Gravity), FALL_GRAVITY),
    {SWING_LET_GO, Do::LetGo},
};
constexpr Variant SWUNG_ROW{.events = SWUNG_EVENTS};

// ---- the giant swing -----------------------------------------------------------------------
// The thrower runs round with the victim, each fifth of a turn (frame / 5
// mod 4) somewhere else: in front low, behind low, behind high, in front
// high. Let go before frame 61, it falls or lands.
constexpr int16_t GIANT_SWING_LET_GO = 61, GIANT_TURN = 20, GIANT_QUARTER = 5;
constexpr FrameEvent GiantPlace(int16_t quarter, int16_t dx, int16_t dz) {
  FrameEvent e = Spans(GIANT_TURN, GIANT_QUARTER, static_cast<int16_t>(quarter * GIANT_QUARTER), GIANT_SWING_LET_GO - 1, Do::PlacePartner,
                       63 + quarter, If::Partnered);
  e.x = dx;
  e.z = dz;
  return e;
}
constexpr PoseWindow GIANT_SWING_POSES[] = {Cycle(1, 253, 5, 4, 0, COMMON), {61, 6, COMMON}, {65, 25, COMMON}};
constexpr auto GIANT_SWING_EVENTS = Rows(
    E{1, Do::FaceByStick}, E{1, Do::Sound, SND_SPECIAL01}, E{1, Do::ThrowDamage, 0},
    OnlyIf(If::Partnered, 1, Do::ArmPartner, static_cast<int32_t>(Stat::DefenceAndLevel)),
    E{GIANT_SWING_LET_GO, Do::Sound, SND_HIT02}, E{GIANT_SWING_LET_GO, Set(Field::Vx), 0},
    E{GIANT_SWING_LET_GO, Set(Field::DragX), 0}, E{GIANT_SWING_LET_GO, Set(Field::Vz), -400},
    E{GIANT_SWING_LET_GO, Set(Field::Gravity), FALL_GRAVITY}, E{GIANT_SWING_LET_GO, Set(Field::Airborne), 1},
    WhenLost(3, GIANT_SWING_LET_GO - 1, {{Do::NextOrFall, ACT_LAND}}),
    E{GIANT_SWING_LET_GO, Do::LetGo}, E{GIANT_SWING_LET_GO, SetAhead(Field::Ax), -150},
    EveryFrame(1, GIANT_SWING_LET_GO - 1, SetAhead(Field::Ax), 300, If::Partnered),
    EveryFrame(1, GIANT_SWING_LET_GO - 1, SetAhead(Field::CapX), 300, If::Partnered),
    GiantPlace(0, -400, 0), GiantPlace(1, 400, 0), GiantPlace(2, 400, -800), GiantPlace(3, -400, -800));
constexpr Variant GIANT_SWING_ROW{.poses = GIANT_SWING_POSES, .events = GIANT_SWING_EVENTS};

// The victim's body strikes whoever it meets but its thrower, teammates too,
// until it is let go.
constexpr Start GIANT_SWUNG_START{.airborne = 1, .reaction = 2, .friendlyFire = 1, .phase = 1, .lock = 0};
constexpr E GIANT_SWUNG_EVENTS[] = {
    {1, Do::ClearHits}, {1, Do::Mark, 255},
    EveryFrame(3, GIANT_SWING_LET_GO - 1, Do::ReleaseHeld, 0, If::Unlinked),
    {GIANT_SWING_LET_GO, Set(Field::Phase), 0}, {GIANT_SWING_LET_GO, Do::TakePending, -1}, {GIANT_SWING_LET_GO, Do::LetGo},
    {GIANT_SWING_LET_GO, Set(Field::Vx), 0}, {GIANT_SWING_LET_GO, Set(Field::DragX), 0}, {GIANT_SWING_LET_GO, SetAhead(Field::Ax), 150},
    {GIANT_SWING_LET_GO, Set(Field::Vz), -400}, {GIANT_SWING_LET_GO, Set(Field::Gravity), FALL_GRAVITY},
    {GIANT_SWING_LET_GO, Set(Field::Airborne), 1},
    {GIANT_SWING_LET_GO, Do::ShowPose, 17},
};
constexpr Variant GIANT_SWUNG_ROW{.events = GIANT_SWUNG_EVENTS};

// ---- the launch ----------------------------------------------------------------------------
// Let go before the hit, the thrower idles.
constexpr int16_t LAUNCHED_HIT = 57, LAUNCH_LET_GO = 58, LAUNCHED_OFF = 59;
constexpr PoseWindow LAUNCH_POSES[] = {{1, 31, COMMON},   {6, 121, COMMON},  {30, 4, COMMON},   {48, 208, COMMON},
                                       {52, 209, COMMON}, {56, 210, COMMON}, {60, 211, COMMON}};
constexpr auto LAUNCH_EVENTS = Rows(E{1, Do::ThrowDamage, 0}, E{6, Do::Sound, SND_TSUKITOBASI},
                                    WhenLost(3, LAUNCHED_HIT, {{Do::Next, ACT_IDLE_A}}), E{LAUNCH_LET_GO, Do::LetGo});
constexpr Start HARMLESS{.live = 0};
constexpr Variant LAUNCH_ROW{.poses = LAUNCH_POSES, .events = LAUNCH_EVENTS, .end = {90, EndBy::Fixed, ACT_IDLE_A}};

// The victim rises locked on its thrower, is hit on frame 57 and sent off
// with a cheer and, every tenth frame from 60, the cheer's effect. Let go
// before the hit, it flies on alone (the parameter 5) and tumbles.
constexpr int32_t LAUNCH_LOST = 5;
constexpr Start LAUNCHED_START{.still = true, .gravity = 0, .param = 0, .lock = LOCK_XY};
constexpr E LAUNCHED_EVENTS[] = {
    {6, Set(Field::Airborne), 1},        {6, Set(Field::Vz), -800}, {6, Set(Field::Gravity), FALL_GRAVITY},
    WhileBoth(3, LAUNCHED_HIT, If::Unlinked, If::ParamZero, Set(Field::Vx), 0),
    WhileBoth(3, LAUNCHED_HIT, If::Unlinked, If::ParamZero, Set(Field::Vy), 0),
    WhileBoth(3, LAUNCHED_HIT, If::Unlinked, If::ParamZero, Do::Lock, 0),  WhileBoth(3, LAUNCHED_HIT, If::Unlinked, If::ParamZero, Do::LetGo),
    WhileBoth(3, LAUNCHED_HIT, If::Unlinked, If::ParamZero, Set(Field::Param), LAUNCH_LOST),
    OnlyIf(If::ParamZero, LAUNCHED_HIT, Do::TakePending, SND_HIT02), OnlyIf(If::ParamZero, LAUNCHED_HIT, Do::FaceByPartner, 0),
    OnlyIf(If::ParamZero, LAUNCHED_HIT, Do::KeepThrower),           OnlyIf(If::ParamZero, LAUNCHED_HIT, Do::Lock, 0),
    OnlyIf(If::ParamZero, LAUNCHED_HIT, Do::LetGo),                 OnlyIf(If::ParamZero, LAUNCHED_HIT, Set(Field::Vz), 0),
    OnlyIf(If::ParamZero, LAUNCHED_HIT, Set(Field::Gravity), 0),
    OnlyIf(If::ParamZero, LAUNCHED_OFF, Do::Sound, SND_CHEER),       OnlyIf(If::ParamZero, LAUNCHED_OFF, SetAhead(Field::Ax), -300),
    OnlyIf(If::ParamZero, LAUNCHED_OFF, Set(Field::Vz), -800),            OnlyIf(If::ParamZero, LAUNCHED_OFF, Set(Field::Gravity), FALL_GRAVITY),
    {60, Do::Effect, EFFECT_THROW, 0, 0, EFFECT_STAYS, If::ParamZero, 10, TO_THE_END},
    // The pose of the frame it is let go on.
    EveryFrame(3, 5, Do::ShowPose, 20, If::ParamFive), OnlyIf(If::ParamFive, LAUNCHED_HIT, Do::ShowPose, 22),
};
constexpr PoseWindow LAUNCHED_POSES[] = {{1, 16, COMMON}, Cycle(6, 20, 5, 4, 6, COMMON), {57, 16, COMMON}, {80, 17, COMMON}, {90, 19, COMMON}};
constexpr Variant LAUNCHED_ROW{.poses = LAUNCHED_POSES};
constexpr PoseWindow ADRIFT_POSES[] = {Cycle(1, 20, 5, 4, 6, COMMON)};
constexpr Variant ADRIFT{.poses = ADRIFT_POSES};

// ---- the rolling charge --------------------------------------------------------------------
// Running with the victim ahead, two poses by turns, then the uppercut that
// flings it. Let go before, the thrower idles.
constexpr PoseWindow ROLLING_CHARGE_POSES[] = {
    {1, 30, COMMON},  {6, 43, COMMON},  {11, 30, COMMON}, {16, 43, COMMON},  {21, 30, COMMON},  {26, 43, COMMON},  {31, 30, COMMON},
    {36, 43, COMMON}, {41, 30, COMMON}, {46, 43, COMMON}, {50, 209, COMMON}, {54, 210, COMMON}, {58, 211, COMMON},
};
constexpr int16_t ROLLING_RUN_TO = 49, ROLLING_FLING = 54;
constexpr Start ROLLING_CHARGE_BEGIN{.still = true, .param = 0, .live = 0};
constexpr E ROLLING_CHARGE_START[] = {
    {1, Do::Sound, SND_SLIDING}, {1, Do::FaceByStick}, {1, Do::ThrowDamage, 0},
    OnlyIf(If::Partnered, 1, Do::ArmPartner, static_cast<int32_t>(Stat::Throw)),
    {50, Do::Sound, SND_TSUKITOBASI}, {ROLLING_FLING, Set(Field::Param), 1}, {ROLLING_FLING, Do::Sound, SND_SPECIAL01},
};
constexpr E ROLLING_CHARGE_EVENTS[] = {
    EveryFrame(1, ROLLING_RUN_TO, SetAhead(Field::Ax), 200), EveryFrame(1, ROLLING_RUN_TO, SetAhead(Field::CapX), 200), {ROLLING_FLING, Do::LetGo},
};
constexpr Variant ROLLING_CHARGE_ROW{.poses = ROLLING_CHARGE_POSES, .events = ROLLING_CHARGE_EVENTS, .end = {88, EndBy::Fixed, ACT_IDLE_A}};
constexpr E ROLLING_LOST_EVENTS[] = {EveryFrame(1, TO_THE_END, Do::Next, ACT_IDLE_A), EveryFrame(1, TO_THE_END, Do::LetGo)};
constexpr Variant ROLLING_LOST{.poses = ROLLING_CHARGE_POSES, .events = ROLLING_LOST_EVENTS, .end = {88, EndBy::Fixed, ACT_IDLE_A}};

// The victim pushed ahead, one below its thrower and facing as it faces, its
// body striking whoever it meets but its thrower; the parameter starts at 0
// for the hold and marks the fling, when the thrower's parameter says so.
// Let go while held, it is released.
constexpr Start ROLLED_START{.still = true, .gravity = 0, .param = 0, .reaction = 2, .friendlyFire = 1, .phase = 1,
                             .lock = LOCK_XY, .lockX = -16};
constexpr E ROLLED_EVENTS[] = {
    {1, Do::ClearHits},
    OnlyIf(If::Partnered, 1, Do::Mark, 255), OnlyIf(If::Partnered, 1, Do::FaceByPartner, 1), OnlyIf(If::Partnered, 1, Do::DrawByPartner, -1),
    WhileBoth(2, TO_THE_END, If::ParamZero, If::PartnerParamSet, Do::KeepThrower),
    WhileBoth(2, TO_THE_END, If::ParamZero, If::PartnerParamSet, Do::Lock, 0),
    WhileBoth(2, TO_THE_END, If::ParamZero, If::PartnerParamSet, Set(Field::Param), 1),
    EveryFrame(2, TO_THE_END, Do::LetGo, 0, If::PartnerParamSet),
};
constexpr PoseWindow ROLLED_POSES[] = {Cycle(1, 234, 5, 4, 1, COMMON)};
constexpr Variant ROLLED_ROW{.poses = ROLLED_POSES};
constexpr PoseWindow FLUNG_POSES[] = {Cycle(1, 234, 3, 4, 1, COMMON)};
constexpr E FLUNG_EVENTS[] = {EveryFrame(1, TO_THE_END, SetAhead(Field::Ax), 400), EveryFrame(1, TO_THE_END, SetAhead(Field::CapX), 400)};
constexpr Variant FLUNG{.poses = FLUNG_POSES, .events = FLUNG_EVENTS};
constexpr E ROLLED_LOST_EVENTS[] = {EveryFrame(1, TO_THE_END, Do::ReleaseHeld), EveryFrame(1, TO_THE_END, Do::Lock, 0)};
constexpr Variant ROLLED_LOST{.events = ROLLED_LOST_EVENTS};

// ---- the ride and pummel -------------------------------------------------------------------
// Sitting 20 pixels over the victim, six blows of a sixth of the damage (at
// least 1) and the full one; thrown off, or after the last blow, a hop back
// and down.
constexpr int16_t RIDE_LAST_BLOW = 86, RIDE_JUMP_OFF = 96;
constexpr PoseWindow RIDE_POSES[] = {{1, 257, COMMON}, Cycle(6, 258, 10, 2, 6, COMMON), {66, 259, COMMON}, {86, 258, COMMON}, {96, 25, COMMON}};
constexpr auto RIDE_EVENTS = Rows(
    E{1, Do::ThrowDamage, 0},
    WhenLost(2, RIDE_LAST_BLOW - 1, {{Do::Lock, 0}, {Do::Still}, {SetAhead(Field::Ax), -200}, {Set(Field::Vz), -300},
                                     {Set(Field::Gravity), FALL_GRAVITY}, {Do::Next, ACT_FALL}}),
    AtPartner(1, RIDE_LAST_BLOW - 1, Do::Lock, LOCK_XYZ, 0, 0, -20),
    OnlyIf(If::Partnered, 6, Do::FaceByPartner, 1),
    E{6, Do::DealPending, SND_HIT08, 6, 0, 0, If::Partnered, 10, 56},
    OnlyIf(If::Partnered, RIDE_LAST_BLOW, Do::DealPending, SND_HIT02), OnlyIf(If::Partnered, RIDE_LAST_BLOW, Do::Lock, 0),
    E{RIDE_LAST_BLOW, Do::LetGo},
    E{RIDE_JUMP_OFF, Do::Still}, E{RIDE_JUMP_OFF, SetAhead(Field::Ax), -200}, E{RIDE_JUMP_OFF, Set(Field::Vz), -300},
    E{RIDE_JUMP_OFF, Set(Field::Gravity), FALL_GRAVITY});
constexpr Start RIDE_START{.airborne = 1, .param = 0, .live = 0};
constexpr Variant RIDE_ROW{.poses = RIDE_POSES, .events = RIDE_EVENTS};

// The victim, one below its rider; thrown off, it is released.
constexpr int16_t RIDDEN_END = 108;
constexpr PoseWindow RIDDEN_POSES[] = {{1, 15, COMMON},  Cycle(6, 13, 10, 2, 6, COMMON), {66, 15, COMMON},
                                       {86, 13, COMMON}, {96, 16, COMMON},               {100, 17, COMMON}};
constexpr E RIDDEN_EVENTS[] = {
    OnlyIf(If::Partnered, 1, Do::DrawByPartner, -1),
    EveryFrame(2, RIDE_LAST_BLOW - 1, Do::ReleaseHeld, 0, If::Unlinked), {RIDDEN_END, Do::LetGo},
};
constexpr Start STILL_UNLOCKED{.still = true, .lock = 0};
constexpr Variant RIDDEN_ROW{.poses = RIDDEN_POSES, .events = RIDDEN_EVENTS, .end = {RIDDEN_END, EndBy::Fixed, ACT_LYING_FACE_UP}};

}  // namespace

const Move SWING_THROW{.attack = NO_ATTACK, .variants = Every(SWING_ROW), .start = &THROW_STANDSTILL, .pairedWith = ACT_SONIC_THROWN};
const Move SWUNG{.attack = NO_ATTACK, .variants = Every(SWUNG_ROW), .start = &UNLOCKED, .pairedWith = ACT_SONIC_THROW};
const Move GIANT_SWING{.attack = NO_ATTACK, .variants = Every(GIANT_SWING_ROW), .pairedWith = ACT_DOUBLE_SCREW_THROWN};
const Move GIANT_SWUNG{.attack = NO_ATTACK, .variants = Every(GIANT_SWUNG_ROW), .start = &GIANT_SWUNG_START, .pairedWith = ACT_DOUBLE_SCREW};
const Move LAUNCH_THROW{.attack = NO_ATTACK, .variants = Every(LAUNCH_ROW), .start = &HARMLESS, .pairedWith = ACT_GORGEOUS_PUNCH_THROWN};
const Move LAUNCHED{.attack = NO_ATTACK,
                    .variants = {.picks = {{{If::ParamFive, If::Always, &ADRIFT, 3}}}, .styles = EveryStyle(LAUNCHED_ROW)},
                    .events = LAUNCHED_EVENTS,
                    .start = &LAUNCHED_START,
                    .pairedWith = ACT_GORGEOUS_PUNCH};
const Move ROLLING_CHARGE{.attack = NO_ATTACK,
                          .variants = {.picks = {{{If::Unlinked, If::ParamZero, &ROLLING_LOST, 2, ROLLING_FLING - 1}}},
                                       .styles = EveryStyle(ROLLING_CHARGE_ROW)},
                          .events = ROLLING_CHARGE_START,
                          .start = &ROLLING_CHARGE_BEGIN,
                          .pairedWith = ACT_ROLLING_SLAM_THROWN};
const Move ROLLED{.attack = NO_ATTACK,
                  .variants = {.picks = {{{If::Unlinked, If::ParamZero, &ROLLED_LOST, 2},
                                          {If::ParamSet, If::Always, &FLUNG, 2},
                                          {If::PartnerParamSet, If::ParamZero, &FLUNG, 2}}},
                               .styles = EveryStyle(ROLLED_ROW)},
                  .events = ROLLED_EVENTS,
                  .start = &ROLLED_START,
                  .pairedWith = ACT_ROLLING_SLAM};
const Move RIDE_THROW{.attack = NO_ATTACK, .variants = Every(RIDE_ROW), .start = &RIDE_START, .pairedWith = ACT_SUPER_FIST_THROWN};
const Move RIDDEN{.attack = NO_ATTACK, .variants = Every(RIDDEN_ROW), .start = &STILL_UNLOCKED, .pairedWith = ACT_SUPER_FIST};
