// The downed rider its carrier slams down (136, 137), tosses off (138) or
// hurls as a torpedo (178), and the fighter a warp shoots out in an arc
// (140) or straight ahead (141). None of them is the fighter's own doing:
// the carrier's or the warp's code has already set the flight up, and each
// move only makes the body a danger to whoever it meets. Their landings and
// walls belong to the physics.
#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

constexpr int32_t RIDER_DOWN_TIME_CUT = -30;  // the flight counts towards the time it lies
constexpr int32_t CARRIER_SPARED_UNTIL = 8;   // the tossed body's first frame that may hit its carrier
constexpr int32_t TORPEDO_GROUND_DRIVE = 4;
constexpr int32_t TORPEDO_REHIT_EVERY = 8;
constexpr int32_t WARP_SHOT_POWER = 16;
constexpr int32_t WARP_ARC_SPEED = 450, WARP_SHOT_SPEED = 600;
constexpr int32_t WARP_SHOT_BRAKE = 90;  // the straight shot loses its speed over this many frames
constexpr int32_t WARP_SHOT_FRAMES = 40;

// The body is already on its way; it threatens nothing the computer players
// watch for, and its power is what the carrier's code gave it.
constexpr AttackRule BODY = {.starts = false};

// ---- the slammed rider: face up (136) or face down (137), another pose once it bounced ----------
// The bounce is noted in the action's parameter.
constexpr W SLAMMED_UP_POSES[] = {{1, 50, COMMON}};
constexpr W SLAMMED_UP_BOUNCED_POSES[] = {{1, 17, COMMON}};
constexpr W SLAMMED_DOWN_POSES[] = {{1, 51, COMMON}};
constexpr W SLAMMED_DOWN_BOUNCED_POSES[] = {{1, 28, COMMON}};
constexpr Variant SLAMMED_UP = {.poses = SLAMMED_UP_POSES};
constexpr Variant SLAMMED_UP_BOUNCED = {.poses = SLAMMED_UP_BOUNCED_POSES};
constexpr Variant SLAMMED_DOWN = {.poses = SLAMMED_DOWN_POSES};
constexpr Variant SLAMMED_DOWN_BOUNCED = {.poses = SLAMMED_DOWN_BOUNCED_POSES};
// The body strikes everyone it falls on, teammates too, but never the one
// who slammed it; the flight counts towards the time it lies.
constexpr Start SLAMMED_START = {.friendlyFire = 1};
constexpr E SLAMMED_EVENTS[] = {{1, Do::ClearFighterHits}, {1, Do::Mark, 255}, {1, Do::LetGo},
                                {1, Add(Field::DownTime), RIDER_DOWN_TIME_CUT}};

// ---- the tossed rider -----------------------------------------------------------------------------
// Spared at first, so that the body does not strike its carrier as it
// leaves the carrier's head.
constexpr W TOSSED_POSES[] = {{1, 49, COMMON}};
constexpr Start TOSSED_START = {.reaction = 2, .friendlyFire = 1};
constexpr E TOSSED_EVENTS[] = {{1, Do::ClearHits},
                               {1, Do::Mark, 255, MARK_THROWER},
                               {1, Add(Field::DownTime), RIDER_DOWN_TIME_CUT},
                               {1, Do::LetGo},
                               {CARRIER_SPARED_UNTIL, Do::Mark, 0, MARK_THROWER}};
constexpr Variant TOSSED = {.poses = TOSSED_POSES, .events = TOSSED_EVENTS, .start = &TOSSED_START};

// ---- the torpedo ------------------------------------------------------------------------------------
// The carrier's code cleared the hit lists and spared itself; they stay so.
// Along the floor it keeps speeding up, and strikes anew every eighth frame.
constexpr W TORPEDO_POSES[] = {Cycle(1, 162, 4, 2, 1, COMMON)};
constexpr Start TORPEDO_START = {.reaction = 255, .hitSound = 255, .friendlyFire = 1, .phase = 1};
constexpr E TORPEDO_EVENTS[] = {{1, Do::LetGo},
                                EveryFrame(1, TO_THE_END, SetAhead(Field::Ax), TORPEDO_GROUND_DRIVE, If::OnGround),
                                Every(TORPEDO_REHIT_EVERY, 2 * TORPEDO_REHIT_EVERY, TO_THE_END, Do::ClearHits)};
constexpr Variant TORPEDO = {TORPEDO_POSES, TORPEDO_EVENTS, {}, nullptr, nullptr, &TORPEDO_START};

// ---- out of a warp ------------------------------------------------------------------------------------
// Both shots are a blow nobody guards, at a power no defence lessens.
constexpr AttackRule WARP_SHOT = {.stat = Stat::One, .factor = WARP_SHOT_POWER, .reaction = 1};
constexpr Start WARP_SHOT_START = {.vy = 0, .ay = 0, .dragY = 0, .friendlyFire = 1, .damageMode = 2, .guardable = 0};
constexpr E WARP_SHOT_EVENTS[] = {{1, Do::Sound, SND_TAIHOU}};
constexpr W WARP_FLIGHT_POSES[] = {Cycle(1, 234, 4, 4, 0, COMMON)};
constexpr Start WARP_ARC_START = {.vz = -350, .dragX = 0, .gravity = FALL_GRAVITY, .vxAhead = WARP_ARC_SPEED};
// A cap left from the walk into the circle would hold the shot at its full
// speed, the drag never taking hold: it goes.
// The drag brings the shot down towards a stop, truncated as integers do.
constexpr Start WARP_STRAIGHT_START = {.vz = 0, .gravity = 0, .capX = 0, .vxAhead = WARP_SHOT_SPEED,
                                       .dragXAhead = -(WARP_SHOT_SPEED / WARP_SHOT_BRAKE)};
constexpr E WARP_STRAIGHT_EVENTS[] = {{WARP_SHOT_FRAMES, Set(Field::DragX), 0}};
// The arc ends on its landing.
constexpr Variant WARP_ARC = {.poses = WARP_FLIGHT_POSES, .start = &WARP_ARC_START};
constexpr Variant WARP_STRAIGHT = {WARP_FLIGHT_POSES, WARP_STRAIGHT_EVENTS, EndWith(WARP_SHOT_FRAMES, ACT_LAND), nullptr,
                                   nullptr, &WARP_STRAIGHT_START};

}  // namespace

constexpr Move SLAMMED_RIDER_FACE_UP = {
    .attack = BODY, .variants = {.picks = {{{If::ParamSet, If::Always, &SLAMMED_UP_BOUNCED}}}, .styles = EveryStyle(SLAMMED_UP)},
    .events = SLAMMED_EVENTS, .start = &SLAMMED_START,
};
constexpr Move SLAMMED_RIDER_FACE_DOWN = {
    .attack = BODY, .variants = {.picks = {{{If::ParamSet, If::Always, &SLAMMED_DOWN_BOUNCED}}}, .styles = EveryStyle(SLAMMED_DOWN)},
    .events = SLAMMED_EVENTS, .start = &SLAMMED_START,
};
constexpr Move TOSSED_RIDER = {
    .attack = BODY, .variants = {.styles = EveryStyle(TOSSED)},
};
constexpr Move RIDER_TORPEDO = {
    .attack = BODY, .variants = {.styles = EveryStyle(TORPEDO)},
};
constexpr Move WARP_ARC_SHOT = {
    .attack = WARP_SHOT, .variants = {.styles = EveryStyle(WARP_ARC)}, .events = WARP_SHOT_EVENTS,
    .start = &WARP_SHOT_START,
};
constexpr Move WARP_STRAIGHT_SHOT = {
    .attack = WARP_SHOT, .variants = {.styles = EveryStyle(WARP_STRAIGHT)}, .events = WARP_SHOT_EVENTS,
    .start = &WARP_SHOT_START,
};
