// The skill moves of the first table: the kick and punch flurries, the
// leaps and spins, the falling kick and elbow, the special team's forms, the
// chops, the charge punch and the stock punch with their releases, the
// head-butt, the lariat, the slaps, the dash and the guard counter.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "battle/Weapon.h"
#include "data/SystemResources.h"
#include "fighter/ControlSources.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Effect.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

constexpr int32_t HOLD_FRESH_LAST = 4;  // a hold counter of 1 to 4 is a fresh press
constexpr int32_t AURA_LEVEL_FRAMES[] = {37, 75, 113};
constexpr int32_t AIM_WALL = 1020, AIM_PIT = -1020;

int32_t Ahead(const Fighter& f, int32_t v) { return f.GetFacing() == 1 ? v : -v; }

// ---- the kick flurry and the punch flurry, by style ---------------------------------------------
// The strikes of style 0's rhythm: a clear on every frame divisible by four,
// the whoosh on the first, third and fifth strike, the last strike pushing
// the victim away.
template <int16_t LAST>
constexpr E FOUR_BEAT[] = {Every(4, 4, TO_THE_END, Do::ClearHits), Every(8, 4, 20, Do::Sound, SND_KARABURI),
                           {20, Do::SetReaction, 0}, {LAST, Do::PhaseOver}};
template <uint16_t A, uint16_t B>
constexpr W FOUR_BEAT_POSES[] = {{1, A}, {4, B}, {8, A}, {12, B}, {16, A}, {20, B}, {24, A}};

constexpr E KICKS_2[] = {Every(7, 4, 18, Do::ClearHits), Every(7, 4, 18, Do::Sound, SND_KARABURI),
                         {18, Do::SetReaction, 0}, {21, Do::PhaseOver}};
constexpr W KICKS_2_POSES[] = {{1, 3}, {4, 4}, {7, 3}, {11, 4}, {14, 3}, {18, 4}, {21, 3}};
constexpr E KICKS_4[] = {{4, Do::ClearHits},  {10, Do::ClearHits}, {14, Do::ClearHits},
                         Every(6, 1, 13, Do::Sound, SND_KARABURI), {14, Do::SetReaction, 0}, {17, Do::PhaseOver}};
constexpr W KICKS_4_POSES[] = {{1, 4}, {4, 5}, {7, 4}, {10, 5}, {13, 4}, {14, 5}, {17, 4}};

constexpr Variant KICK_FLURRY_ROWS[STYLE_COUNT] = {
    {FOUR_BEAT_POSES<0, 1>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<2, 3>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {KICKS_2_POSES, KICKS_2, StandOrFallAfter(25, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<3, 4>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {KICKS_4_POSES, KICKS_4, StandOrFallAfter(20, ACT_IDLE_A)},
};

constexpr E PUNCHES_1[] = {Every(7, 4, 18, Do::ClearHits), Every(7, 4, 18, Do::Sound, SND_KARABURI),
                           {18, Do::SetReaction, 0}, {21, Do::PhaseOver}};
constexpr W PUNCHES_1_POSES[] = {{1, 0}, {4, 1}, {7, 0}, {11, 1}, {14, 0}, {18, 1}, {21, 0}};
constexpr E PUNCHES_4[] = {Every(6, 4, 16, Do::ClearHits), Every(6, 4, 16, Do::Sound, SND_KARABURI),
                           {16, Do::SetReaction, 0}, {19, Do::PhaseOver}};
constexpr W PUNCHES_4_POSES[] = {{1, 2}, {4, 1}, {7, 2}, {10, 1}, {13, 2}, {16, 1}, {19, 2}};
// The knife's flurry: a stab in six frames.
constexpr E KNIFE_STABS[] = {Every(6, 4, TO_THE_END, Do::ClearHits), Every(6, 2, 14, Do::Sound, SND_KARABURI),
                             {16, Do::SetReaction, 0}, {19, Do::PhaseOver}};
constexpr W KNIFE_STAB_POSES[] = {{1, 194, COMMON},  {2, 195, COMMON},  {4, 196, COMMON},  {7, 195, COMMON}, {10, 196, COMMON},
                                  {13, 195, COMMON}, {16, 196, COMMON}, {19, 195, COMMON}, {22, 194, COMMON}};

constexpr AttackRule KNIFE_FLURRY_RULE = {.formula = SpecialMoves::KnifeFlurryPower, .reaction = 255};
constexpr Variant KNIFE_FLURRY = {KNIFE_STAB_POSES, KNIFE_STABS, StandOrFallAfter(25, ACT_STAND), &KNIFE_FLURRY_RULE,
                                  SpecialMoves::PunchFlurryFrame};
constexpr Variant PUNCH_FLURRY_ROWS[STYLE_COUNT] = {
    {FOUR_BEAT_POSES<2, 3>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {PUNCHES_1_POSES, PUNCHES_1, StandOrFallAfter(24, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {FOUR_BEAT_POSES<1, 2>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {FOUR_BEAT_POSES<1, 2>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {PUNCHES_4_POSES, PUNCHES_4, StandOrFall(22, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
};
constexpr E FLURRY_WINDOWS[] = {Window(Do::JumpWindow, 1, 5), {5, Do::ShutGrab}};

// ---- the leaps and spins ----------------------------------------------------------------------------
constexpr W DROP_KICK_POSES[] = {{1, 62, COMMON}};
constexpr Start DROP_KICK_START = {.vx = 0, .vz = -220, .dragX = 0, .gravity = 20, .param = 0};
constexpr E DROP_KICK[] = {{1, Do::AxAhead, 500}, {1, Do::Sound, SND_SLIDING}};
constexpr Variant DROP_KICK_ROW = {DROP_KICK_POSES, DROP_KICK};

constexpr W SPIN_POSES[] = {Cycle(1, 63, 6, 4, 0, COMMON)};
constexpr Start SPIN_START = {.vx = 0, .vz = -300, .dragX = 0, .gravity = 20, .param = 0, .stun = -60, .rehit = 12};
constexpr E SPIN[] = {{1, Do::AxAhead, 450}, {1, Do::Sound, SND_SLIDING}};
constexpr Variant SPIN_ROW = {SPIN_POSES, SPIN};

// Stamps on the spot, turning round every eighth frame but the last.
constexpr W STAMP_POSES[] = {Alternate(1, 55, 61, 4, COMMON)};
constexpr Start STAMP_START = {.vz = 0, .ax = 0, .ay = 0, .dragX = 0, .gravity = 0, .param = 0};
constexpr E STAMPS[] = {Window(Do::JumpWindow, 1, 5), Every(8, 8, TO_THE_END, Do::ClearHits),
                        Every(8, 8, 32, Do::TurnAround)};
constexpr Variant STAMP_ROW = {STAMP_POSES, STAMPS, EndWith(40, ACT_STAND)};

constexpr W TORNADO_POSES[] = {Cycle(1, 63, 6, 4, 1, COMMON)};
constexpr Start TORNADO_START = {.ay = 0, .gravity = 20, .param = 0};
constexpr E TORNADO[] = {Every(12, 1, TO_THE_END, Do::ClearHits)};
constexpr Variant TORNADO_ROW = {TORNADO_POSES, TORNADO};

// The rising spin, then the dive in the style's own kick: the push up adds
// to the fighter's own rise.
constexpr Start HIGH_SPIN_START = {.gravity = 70, .param = 0};
constexpr E HIGH_SPIN[] = {{1, Do::AddVz, -700},   {1, Do::Sound, SND_SLIDING}, Every(4, 4, 12, Do::ClearHits),
                           {12, Do::SetGravity, 0}, {12, Do::SetStun, 30},       {12, Do::SetVz, 800},
                           {12, Do::VxAhead, 700}};
template <uint16_t DIVE>
constexpr W HIGH_SPIN_POSES[] = {Cycle(1, 63, 3, 4, 0, COMMON), {12, DIVE}};
constexpr Variant HIGH_SPIN_ROWS[STYLE_COUNT] = {
    {HIGH_SPIN_POSES<7>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<3>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<16>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<4>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<12>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
};

// The falling kick and elbow: the bounce their landing makes sets the
// parameter, and from then on they show the landing and threaten no more.
template <uint16_t FALLING>
constexpr E BOUNCING_DROP[] = {EveryFrame(1, TO_THE_END, Do::ShowCommonPose, FALLING, If::ParamZero),
                               EveryFrame(1, TO_THE_END, Do::ShowCommonPose, 6, If::ParamSet),
                               EveryFrame(1, TO_THE_END, Do::PhaseOver, 0, If::ParamSet)};
constexpr Start GUILLOTINE_START = {.param = 0, .stun = 30, .reach = 10};
constexpr Start ELBOW_START = {.param = 0, .stun = 90};
constexpr Variant GUILLOTINE_ROW = {{}, BOUNCING_DROP<67>, {}, nullptr, nullptr, &GUILLOTINE_START};
constexpr Variant ELBOW_ROW = {{}, BOUNCING_DROP<54>, {}, nullptr, nullptr, &ELBOW_START};

// ---- the hovering kick storm, the leaping kick and the rising punch -------------------------------
constexpr Start STORM_START = {.vx = 0, .vy = 0, .vz = -100, .ax = 0, .ay = 0, .dragX = 0, .gravity = 5, .param = 0,
                               .reach = 12};
constexpr E STORM[] = {{1, Do::Sound, SND_SPECIAL01}, Window(Do::AirJumpWindow, 1, 5), {40, Do::PhaseOver},
                       {40, Do::SetGravity, 30}};
constexpr Start TEAM_STORM_START = {.rehit = 8};
constexpr E TEAM_STORM_EVENTS[] = {{1, Do::AddGauge, 5}, {1, Do::Sound, SND_SPECIAL01}, Window(Do::AirJumpWindow, 1, 5),
                                   {40, Do::PhaseOver}, {40, Do::SetGravity, 30}};
constexpr W STORM_POSES[] = {Cycle(1, 78, 4, 4, 0, COMMON), {40, 5, COMMON}};
constexpr W TEAM_STORM_POSES[] = {Cycle(1, 68, 4, 4, 0), {40, 4}};
// The special team's forms hit more often at a share of the power.
constexpr AttackRule TEAM_STORM_RULE = {.stat = Stat::Kick, .factor = 1.25, .plus = {Plus(By::Jump, 200)}, .over = 3,
                                        .reaction = 12};
constexpr Variant STORM_ROW = {STORM_POSES, STORM};
constexpr Variant TEAM_STORM = {TEAM_STORM_POSES, TEAM_STORM_EVENTS, {}, &TEAM_STORM_RULE, nullptr, &TEAM_STORM_START};

constexpr Start LEAP_START = {.vx = 0, .vy = 0, .ay = 0, .dragX = 0, .gravity = 30, .capX = 0};
constexpr Start DRAGON_KICK_START = {.vz = -420};
constexpr E DRAGON_KICK[] = {{1, Do::AxAhead, 350}, {1, Do::Sound, SND_SPECIAL02}};
// The special team leaps twice as hard against a drag of a twentieth, and
// eases off on frame 20.
constexpr Start TEAM_DRAGON_KICK_START = {.vz = -420, .rehit = 5};
constexpr E TEAM_DRAGON_KICK_EVENTS[] = {{1, Do::AxAhead, 700}, {1, Do::DragXAhead, -35}, {1, Do::AddGauge, 5},
                                         {1, Do::Sound, SND_SPECIAL02}, {20, Do::SetDragX, 0}, {20, Do::HalveAx}};
constexpr W DRAGON_KICK_POSES[] = {{1, 82, COMMON}, {5, 83, COMMON}};
constexpr W TEAM_DRAGON_KICK_POSES[] = {{1, 72}, {3, 73}, {21, 4}};
constexpr AttackRule TEAM_DRAGON_KICK_RULE = {.stat = Stat::Kick, .factor = 1.5, .plus = {Plus(By::Jump, 200)}, .over = 2,
                                              .reaction = 3};
constexpr Variant DRAGON_KICK_ROW = {DRAGON_KICK_POSES, DRAGON_KICK, {}, nullptr, nullptr, &DRAGON_KICK_START};
constexpr Variant TEAM_DRAGON_KICK = {TEAM_DRAGON_KICK_POSES, TEAM_DRAGON_KICK_EVENTS, {}, &TEAM_DRAGON_KICK_RULE, nullptr,
                                      &TEAM_DRAGON_KICK_START};

constexpr Start DRAGON_PUNCH_START = {.vz = -280};
constexpr E DRAGON_PUNCH[] = {{1, Do::AxAhead, 50}, {1, Do::Sound, SND_SPECIAL03}};
constexpr Start TEAM_DRAGON_PUNCH_START = {.vz = -500, .rehit = 10};
constexpr E TEAM_DRAGON_PUNCH_EVENTS[] = {{1, Do::AxAhead, 200}, {1, Do::DragXAhead, -12}, {1, Do::AddGauge, 5},
                                          {1, Do::Sound, SND_SPECIAL03}, {16, Do::SetVx, 0}, {16, Do::SetAx, 0},
                                          {16, Do::SetDragX, 0}};
constexpr W DRAGON_PUNCH_POSES[] = {{1, 84, COMMON}, {5, 85, COMMON}, {9, 86, COMMON}};
constexpr W TEAM_DRAGON_PUNCH_POSES[] = {{1, 87},   {2, 88},   {4, 89},   {6, 102}, {16, 104},
                                         {19, 99},  {22, 100}, {25, 105}, {28, 4}};
constexpr Variant DRAGON_PUNCH_ROW = {DRAGON_PUNCH_POSES, DRAGON_PUNCH, {}, nullptr, nullptr, &DRAGON_PUNCH_START};
constexpr Variant TEAM_DRAGON_PUNCH = {TEAM_DRAGON_PUNCH_POSES, TEAM_DRAGON_PUNCH_EVENTS, {}, nullptr, nullptr,
                                       &TEAM_DRAGON_PUNCH_START};

// ---- the air whirlwind kick, the leaping punch and the chops --------------------------------------
// A spin of four poses, three frames each; the whoosh on every frame of the
// first, a new hit with every pose.
constexpr W WHIRLWIND_POSES[] = {{1, 0, COMMON},   {4, 87, COMMON},  {7, 88, COMMON},  {10, 80, COMMON},
                                 {13, 0, COMMON},  {16, 87, COMMON}, {19, 88, COMMON}, {22, 80, COMMON},
                                 {25, 0, COMMON},  {28, 87, COMMON}};
constexpr Start WHIRLWIND_START = {.vz = -100, .gravity = 10};
constexpr E WHIRLWIND[] = {EveryFrame(1, 3, Do::Sound, SND_TSUKITOBASI), EveryFrame(13, 15, Do::Sound, SND_TSUKITOBASI),
                           EveryFrame(25, 27, Do::Sound, SND_TSUKITOBASI), Every(3, 1, TO_THE_END, Do::ClearHits),
                           {30, Do::SetGravity, 30}};
constexpr Variant WHIRLWIND_ROW = {WHIRLWIND_POSES, WHIRLWIND, EndWith(30, ACT_FALL), nullptr, nullptr, &WHIRLWIND_START};

constexpr Start BOMB_PUNCH_START = {.vx = 0, .vy = 0, .vz = -350, .ay = 0, .dragX = 0, .gravity = 30};
constexpr E BOMB_PUNCH[] = {{1, Do::AxAhead, 460}, {1, Do::Sound, SND_SPECIAL02}};
constexpr W BOMB_PUNCH_POSES[] = {{1, 6, COMMON}, {6, 89, COMMON}};
constexpr Variant BOMB_PUNCH_ROW = {BOMB_PUNCH_POSES, BOMB_PUNCH, {}, nullptr, nullptr, &BOMB_PUNCH_START};

// Out of a run the two chops knock the victim down.
constexpr Start CHOP_START = {.hitSound = SND_HIT04};
constexpr E DOUBLE_CHOP[] = {{1, Do::Sound, SND_SPECIAL02}, OnlyIf(If::RunJump, 1, Do::SetReaction, 3)};
constexpr W DOUBLE_CHOP_POSES[] = {{1, 95, COMMON}, {9, 96, COMMON}};
constexpr Variant DOUBLE_CHOP_ROW = {DOUBLE_CHOP_POSES, DOUBLE_CHOP, {}, nullptr, nullptr, &CHOP_START};

constexpr Start CHOP_FLURRY_START = {.stun = -120, .hitSound = SND_HIT04};
constexpr E CHOP_FLURRY[] = {Window(Do::JumpWindow, 1, 5), Window(Do::GrabWindow, 1, 5),
                             Every(4, 5, 13, Do::ClearHits), Every(4, 4, 12, Do::Sound, SND_KARABURI)};
constexpr W CHOP_FLURRY_POSES[] = {Cycle(1, 97, 2, 2, 1, COMMON)};
constexpr Variant CHOP_FLURRY_ROW = {CHOP_FLURRY_POSES, CHOP_FLURRY, StandOrFall(13, ACT_STAND), nullptr, nullptr,
                                     &CHOP_FLURRY_START};

constexpr Start CROWN_CHOP_START = {.stun = 120, .reach = 10, .hitSound = SND_HIT04};
constexpr E CROWN_CHOP[] = {{1, Do::Sound, SND_SPECIAL02}};
constexpr W CROWN_CHOP_POSES[] = {{1, 97, COMMON}, {7, 98, COMMON}};
constexpr Variant CROWN_CHOP_ROW = {CROWN_CHOP_POSES, CROWN_CHOP, {}, nullptr, nullptr, &CROWN_CHOP_START};

// ---- the charge punch and the stock punch ------------------------------------------------------------
constexpr W CHARGE_POSES[] = {{1, 99, COMMON}};
constexpr Start CHARGE_START = {.hitSound = SND_HIT02};
constexpr E CHARGE[] = {{1, Do::Sound, SND_SPECIAL05}};
constexpr Variant CHARGE_ROW = {CHARGE_POSES, CHARGE, {}, nullptr, SpecialMoves::ChargePunchFrame, &CHARGE_START};

// The release carries the level the charge reached; only the full charge
// reaches everyone at once.
constexpr E AURA_RELEASE_START[] = {{1, Do::SetStun, -120}, {1, Do::Threaten},
                                    OnlyIf(If::FullCharge, 1, Do::SetHitAll, 1)};
constexpr W AURA_RELEASE_POSES[] = {{1, 100, COMMON}, {4, 166, COMMON}, {8, 167, COMMON}, {24, 103, COMMON}};
constexpr E AURA_RELEASE[] = {EveryFrame(1, TO_THE_END, Do::MayTurn), {4, Do::Sound, SND_KARABURI}, {24, Do::PhaseOver}};
constexpr W FULL_AURA_RELEASE_POSES[] = {{1, 4}, {4, 5}, {8, 6}, {10, 7}, {21, 8}};
constexpr E FULL_AURA_RELEASE[] = {EveryFrame(1, TO_THE_END, Do::MayTurn), {4, Do::Sound, SND_KARABURI},
                                   {10, Do::PhaseOver}};
constexpr Variant AURA_RELEASE_ROW = {AURA_RELEASE_POSES, AURA_RELEASE, EndWith(28, ACT_IDLE_A)};
constexpr Variant FULL_AURA_RELEASE_ROW = {FULL_AURA_RELEASE_POSES, FULL_AURA_RELEASE, EndAfter(24, ACT_IDLE_A)};

constexpr W STOCK_POSES[] = {{1, 100, COMMON}};
constexpr E STOCK[] = {{1, Do::Sound, SND_SPECIAL06}};
constexpr Variant STOCK_ROW = {STOCK_POSES, STOCK, {}, nullptr, SpecialMoves::StockPunchFrame};

// The power was reckoned from the stock; the release spends it, and a full
// stock goes through a guard.
constexpr W STOCK_RELEASE_POSES[] = {{1, 101, COMMON}, {5, 102, COMMON}, {25, 103, COMMON}};
constexpr Start STOCK_RELEASE_START = {.stun = 60, .reach = 10};
constexpr E STOCK_RELEASE[] = {{1, Do::Sound, SND_SPECIAL07}, OnlyIf(If::FullStock, 1, Do::SetGuardable, 0),
                               {1, Do::SpendCharge}, {1, Do::MayTurn}, {25, Do::PhaseOver}};
constexpr Variant STOCK_RELEASE_ROW = {STOCK_RELEASE_POSES, STOCK_RELEASE, StandOrFall(33, ACT_IDLE_A), nullptr, nullptr,
                                       &STOCK_RELEASE_START};

// ---- the head-butt, the lariat, the slaps, the dash and the guard counter -------------------------
// Out of a run the head-butt knocks the victim down.
constexpr W HEADBUTT_POSES[] = {{1, 104, COMMON}, {4, 105, COMMON}, {8, 106, COMMON}};
constexpr Start HEADBUTT_START = {.reach = 6};
constexpr E HEADBUTT[] = {OnlyIf(If::OutOfRun, 1, Do::SetReaction, 3), {8, Do::Sound, SND_KARABURI}};
constexpr Variant HEADBUTT_ROW = {HEADBUTT_POSES, HEADBUTT, StandOrFall(28, ACT_IDLE_A), nullptr, nullptr,
                                  &HEADBUTT_START};

// Round and round: it turns about on frame 1 and every tenth frame from 7.
constexpr Start LARIAT_START = {.reach = 9};
constexpr E LARIAT[] = {{1, Do::TurnAround}, {1, Do::Sound, SND_SPECIAL08}, Every(10, 7, 27, Do::TurnAround)};
constexpr W LARIAT_POSES[] = {{1, 107, COMMON},  {5, 108, COMMON},  {11, 107, COMMON}, {15, 109, COMMON},
                              {21, 107, COMMON}, {25, 108, COMMON}, {31, 107, COMMON}};
constexpr W STYLE4_LARIAT_POSES[] = {{1, 17}, {5, 18}, {11, 17}, {15, 19}, {21, 17}, {25, 18}, {31, 17}};
constexpr Variant LARIAT_ROW = {LARIAT_POSES, LARIAT, StandOrFall(35, ACT_IDLE_A), nullptr, nullptr, &LARIAT_START};
constexpr Variant STYLE4_LARIAT_ROW = {STYLE4_LARIAT_POSES, LARIAT, StandOrFall(35, ACT_IDLE_A), nullptr, nullptr,
                                       &LARIAT_START};

constexpr W SLAP_POSES[] = {Cycle(1, 110, 2, 7, 1, COMMON)};
constexpr Start SLAP_START = {.hitSound = SND_HIT05};
constexpr E SLAPS[] = {{1, Do::OpenJump},
                       {2, Do::ClearHits},   {2, Do::Sound, SND_KARABURI},  {8, Do::ClearHits},  {8, Do::Sound, SND_KARABURI},
                       {16, Do::ClearHits},  {16, Do::Sound, SND_KARABURI}, {22, Do::ClearHits}, {22, Do::Sound, SND_KARABURI},
                       {22, Do::SetReaction, 2}, {14, Do::TurnAround},      {26, Do::TurnAround}};
constexpr Variant SLAP_ROW = {SLAP_POSES, SLAPS, EndWith(26, ACT_IDLE_A), nullptr, nullptr, &SLAP_START};

constexpr W NITRO_POSES[] = {{1, 168, COMMON}, {4, 117, COMMON}, {26, 82, COMMON}};
constexpr E NITRO[] = {{1, Do::Sound, SND_SPECIAL09}, {26, Do::PhaseOver}};
constexpr Variant NITRO_ROW = {NITRO_POSES, NITRO, EndWith(30, ACT_IDLE_A), nullptr, SpecialMoves::NitroFrame};

constexpr W COUNTER_POSES[] = {Cycle(1, 118, 4, 3, 1, COMMON)};
constexpr E COUNTER[] = {{1, Do::Sound, SND_SPECIAL10}, Every(4, 5, 21, Do::ClearHits), Every(12, 12, 24, Do::TurnAround)};
constexpr Variant COUNTER_ROW = {COUNTER_POSES, COUNTER, EndWith(24, ACT_GUARD)};

// Both halves of a punch with the stat's share of the jump: stat x jump / 100.
int32_t FullJumpShare(Fighter& f, int32_t stat) { return stat * f.GetJumpPower(1) / 100; }

// Whether the release of the charge punch comes at its full charge.
const Variant& AuraReleaseFor(Fighter& f) {
  return f.GetReactionKind() == 1 && f.GetStyle() == 1 ? FULL_AURA_RELEASE_ROW : AURA_RELEASE_ROW;
}

}  // namespace

constexpr Move KICK_FLURRY = {
    .attack = {.stat = Stat::Kick, .factor = 0.5, .plus = {Plus(By::Jump, 200, If::Airborne)}, .reaction = 255},
    .variants = {.styles = Styles(KICK_FLURRY_ROWS)},
    .events = JUMP_WINDOW,
};
constexpr Move PUNCH_FLURRY = {
    .attack = {.stat = Stat::Punch, .factor = 0.5, .plus = {Plus(By::Jump, 200, If::Airborne)}, .reaction = 255},
    .variants = {.weapon = &KNIFE_FLURRY, .styles = Styles(PUNCH_FLURRY_ROWS)},
    .events = FLURRY_WINDOWS,
};
constexpr Move DROP_KICK_MOVE = {
    .attack = {.stat = Stat::Kick, .plus = {Plus(By::One, 10)}, .when = When::EveryFrame, .reaction = 1},
    .variants = {.styles = EveryStyle(DROP_KICK_ROW)},
    .start = &DROP_KICK_START,
};
constexpr Move SPIN_ATTACK = {
    .attack = {.stat = Stat::Punch, .when = When::EveryFrame, .reaction = 1},
    .variants = {.styles = EveryStyle(SPIN_ROW)},
    .start = &SPIN_START,
};
constexpr Move STAMP_FLURRY = {
    .attack = {.stat = Stat::Kick, .reaction = 255},
    .variants = {.styles = EveryStyle(STAMP_ROW)},
    .start = &STAMP_START,
};
constexpr Move TORNADO_ATTACK = {
    .attack = {.when = When::EveryFrame, .formula = SpecialMoves::TornadoPower, .reaction = 1},
    .variants = {.styles = EveryStyle(TORNADO_ROW)},
    .start = &TORNADO_START,
};
constexpr Move HIGH_SPIN_KICK = {
    .attack = {.stat = Stat::Kick, .factor = 0.5, .plus = {Plus(By::Jump, 200)}, .reaction = 1},
    .variants = {.styles = Styles(HIGH_SPIN_ROWS)},
    .start = &HIGH_SPIN_START,
};
constexpr Move JUMP_GUILLOTINE = {
    .attack = {.stat = Stat::Kick, .plus = {Plus(By::Jump, 200)}, .when = When::EveryFrame, .reaction = 1},
    .variants = {.styles = EveryStyle(GUILLOTINE_ROW)},
};
constexpr Move JUMP_ELBOW = {
    .attack = {.stat = Stat::Punch, .plus = {Plus(By::Jump, 100), Plus(By::One, 5)}, .when = When::EveryFrame,
               .reaction = 17},
    .variants = {.styles = EveryStyle(ELBOW_ROW)},
};
constexpr Move KICK_STORM = {
    .attack = {.stat = Stat::Kick, .factor = 1.25, .plus = {Plus(By::Jump, 200)}, .reaction = 1},
    .variants = {.team = &TEAM_STORM, .styles = EveryStyle(STORM_ROW)},
    .start = &STORM_START,
};
constexpr Move DRAGON_KICK = {
    .attack = {.stat = Stat::Kick, .factor = 1.5, .plus = {Plus(By::Jump, 200)}, .reaction = 3},
    .variants = {.team = &TEAM_DRAGON_KICK, .styles = EveryStyle(DRAGON_KICK_ROW)},
    .start = &LEAP_START,
};
constexpr Move DRAGON_PUNCH = {
    .attack = {.stat = Stat::Punch, .factor = 1.5, .plus = {Plus(By::Jump, 200)}, .reaction = 5},
    .variants = {.team = &TEAM_DRAGON_PUNCH, .styles = EveryStyle(DRAGON_PUNCH_ROW)},
    .start = &LEAP_START,
};
// Out of a run the whirlwind adds the run's speed.
constexpr Move WHIRLWIND_KICK = {
    .attack = {.stat = Stat::Kick, .factor = 0.5, .plus = {Plus(By::Jump, 200), Plus(By::Speed, 200, If::RunJump)},
               .reaction = 0},
    .variants = {.styles = EveryStyle(WHIRLWIND_ROW)},
    .events = AIR_JUMP_WINDOW,
};
constexpr Move BOMB_PUNCH = {
    .attack = {.formula = SpecialMoves::BombPunchPower, .reaction = 3},
    .variants = {.styles = EveryStyle(BOMB_PUNCH_ROW)},
};
constexpr Move DOUBLE_CHOP = {
    .attack = {.stat = Stat::Punch, .factor = 1.7, .plus = {Plus(By::Jump, 100), Plus(By::Speed, 100, If::RunJump)},
               .truncatesSum = true, .reaction = 2},
    .variants = {.styles = EveryStyle(DOUBLE_CHOP_ROW)},
    .events = AIR_JUMP_WINDOW,
};
constexpr Move CHOP_FLURRY = {
    .attack = {.stat = Stat::Punch, .factor = 0, .plus = {Plus(By::One, 3)}, .reaction = 255},
    .variants = {.styles = EveryStyle(CHOP_FLURRY_ROW)},
};
constexpr Move CROWN_CHOP = {
    .attack = {.stat = Stat::Punch, .factor = 1.5, .plus = {Plus(By::Jump, 100)}, .truncatesSum = true, .reaction = 2},
    .variants = {.styles = EveryStyle(CROWN_CHOP_ROW)},
    .events = AIR_JUMP_WINDOW,
};
// The charge threatens nothing and keeps the last move's power and reaction
// until its first level.
constexpr Move AURA_PUNCH = {
    .attack = {.reaction = -1, .threatens = false},
    .variants = {.styles = EveryStyle(CHARGE_ROW)},
    .events = JUMP_WINDOW,
};
constexpr Move AURA_PUNCH_RELEASE = {
    .attack = {.starts = false},
    .events = AURA_RELEASE_START,
    .choose = AuraReleaseFor,
};
constexpr Move STOCK_PUNCH = {
    .attack = {.starts = false},
    .variants = {.styles = EveryStyle(STOCK_ROW)},
    .events = JUMP_WINDOW,
};
constexpr Move STOCK_PUNCH_RELEASE = {
    .attack = {.formula = SpecialMoves::StockReleasePower, .reaction = 1},
    .variants = {.styles = EveryStyle(STOCK_RELEASE_ROW)},
};
constexpr Move HEADBUTT_SPECIAL = {
    .attack = {.formula = SpecialMoves::HeadbuttPower, .reaction = 2},
    .variants = {.styles = EveryStyle(HEADBUTT_ROW)},
    .events = JUMP_WINDOW,
};
constexpr Move DOUBLE_LARIAT = {
    .attack = {.stat = Stat::Punch, .factor = 1.4, .plus = {Plus(By::Speed, 200), Plus(By::Jump, 100, If::Airborne)},
               .truncatesSum = true, .reaction = 3},
    .variants = {.styles = {&LARIAT_ROW, &LARIAT_ROW, &LARIAT_ROW, &LARIAT_ROW, &STYLE4_LARIAT_ROW}},
};
constexpr Move SLAP_SPECIAL = {
    .attack = {.stat = Stat::Punch, .factor = 0, .plus = {Plus(By::One, 3), Plus(By::Speed, 200)}, .reaction = 255},
    .variants = {.styles = EveryStyle(SLAP_ROW)},
};
constexpr Move NITRO_ATTACK = {
    .attack = {.formula = SpecialMoves::NitroPower, .reaction = 1},
    .variants = {.styles = EveryStyle(NITRO_ROW)},
};
constexpr Move HYPER_GUARD = {
    .attack = {.stat = Stat::One, .reaction = 255},
    .variants = {.styles = EveryStyle(COUNTER_ROW)},
};

// ---- powers ------------------------------------------------------------------------------------------

int32_t SpecialMoves::KnifeFlurryPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  const int32_t base = f.heldWeapon_ ? f.heldWeapon_->GetBasePower() : 0;
  return punch * base / 200 + (f.airborne_ ? punch * f.GetJumpPower(1) / 200 : 0);
}

// From 75% on the first frame, 1.3 points more every frame.
int32_t SpecialMoves::TornadoPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  const int32_t percent = static_cast<int32_t>((f.frameCounter_ - 1) * 1.3) + 75;
  return (punch + FullJumpShare(f, punch)) * percent / 100;
}

// The elbow's power and the held weapon's share.
int32_t SpecialMoves::BombPunchPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  int32_t power = punch + FullJumpShare(f, punch) + punch / 5;
  if (const Weapon* w = f.heldWeapon_) power += w->GetBasePower() * f.GetWeaponPower(1) / 250;
  return power;
}

int32_t SpecialMoves::StockReleasePower(Fighter& f) {
  const int32_t level = f.chargeLevel_;
  return f.GetPunchPower(1) * (level * 6 + 10) / 10 + level * 2;
}

// Each step builds on the power as it was kept, clamped; a kept power times
// a stat can pass 32 bits.
int32_t SpecialMoves::HeadbuttPower(Fighter& f) {
  auto raise = [&f](int64_t stat) {
    const int64_t p = f.attackPower_;
    f.SetAttackPower(static_cast<int32_t>(std::min<int64_t>(p + p * stat / 200, INT32_MAX)));
  };
  f.SetAttackPower((f.GetPunchPower(1) + f.GetKickPower(1) + f.GetDefence(ACT_STAND, 1)) * 3 / 5);
  if (f.airborne_) raise(f.GetJumpPower(1));
  if (Holds(f, If::OutOfRun)) raise(f.GetSpeed(1));
  return f.attackPower_;
}

// The dash's power is the fighter's own speed above 80, whatever lifts it.
int32_t SpecialMoves::NitroPower(Fighter& f) {
  const int32_t power = (f.GetSpeed(0) - 80) * 6 + f.GetSpeed(1) / 3 + f.level_;
  return power < 1 ? 1 : power;
}

// ---- frames ------------------------------------------------------------------------------------------

// In the air the punch flurry's jump window opens the grab window with it.
void SpecialMoves::PunchFlurryFrame(Fighter& f) {
  if (f.frameCounter_ == 1 && f.airborne_ && f.canJump_) f.canGrab_ = 1;
}

// The dive has its own power.
void SpecialMoves::HighSpinFrame(Fighter& f) {
  if (f.frameCounter_ != 12) return;
  const int32_t kick = f.GetKickPower(1);
  f.SetAttackPower(kick * 9 / 10 + kick * f.GetJumpPower(1) / 200);
}

// The charge: three levels, the aura around the fist, and the release.
void SpecialMoves::ChargePunchFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  f.canTurn_ = 1;
  const int32_t punch = f.GetPunchPower(1);
  if (fr == AURA_LEVEL_FRAMES[0]) {
    f.reactionKind_ = 2;
    f.SetAttackPower(punch);
  } else if (fr == AURA_LEVEL_FRAMES[1]) {
    f.reactionKind_ = 3;
    f.depthReach_ = 7;
    f.SetAttackPower(punch * 2);
  } else if (fr == AURA_LEVEL_FRAMES[2]) {
    f.reactionKind_ = 1;
    f.depthReach_ = 10;
    f.SetAttackPower(static_cast<int32_t>(punch * 2.5));
  }
  static constexpr int8_t AURA[][3] = {{0, -6, -32}, {2, -11, -27}, {6, -13, -20}, {8, -11, -13}};
  for (const auto& a : AURA)
    if (fr % 38 == a[0]) SpawnAura(f, a[1], a[2]);
  if (f.holdCounters_[INPUT_A] > 0) {
    if (fr >= AURA_LEVEL_FRAMES[2]) f.nextAction_ = ACT_AURA_PUNCH_RELEASE;
  } else if (fr >= AURA_LEVEL_FRAMES[0]) {
    f.nextAction_ = ACT_AURA_PUNCH_RELEASE;
  } else {
    f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_IDLE_A;
  }
}

// The effect starts on the side the fighter faces away from, mirrored with it.
void SpecialMoves::SpawnAura(Fighter& f, int32_t x, int32_t y) {
  EffectDesc effect;
  effect.x = f.facing_ == 1 ? -x : x;
  effect.y = y;
  effect.kind = EFFECT_SPARKLE;
  effect.flip = f.facing_;
  effect.owner = &f;
  g_Game.SpawnEffect(&effect);
}

// The stock rises every thirty frames up to five and stays with the fighter.
void SpecialMoves::StockPunchFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  f.canTurn_ = 1;
  if (f.chargeLevel_ < STOCK_MAX && fr >= 31 && (fr - 1) % 30 == 0) ++f.chargeLevel_;
  if (f.chargeLevel_ < STOCK_MAX && (fr - 1) % 5 == 0) {
    const int32_t i = (fr - 1) % 30 / 6;
    static constexpr int8_t UPPER_Y[] = {-26, -26, -25, -25, -24};
    static constexpr int8_t LOWER_Y[] = {-15, -15, -16, -16, -17};
    SpawnAura(f, -8 + i, UPPER_Y[i]);
    SpawnAura(f, -8 + i, LOWER_Y[i]);
  }
  if (f.holdCounters_[INPUT_A] <= 0)
    f.nextAction_ = f.chargeLevel_ > 0 ? ACT_STOCK_PUNCH_RELEASE : f.airborne_ ? ACT_FALL : ACT_IDLE_A;
  // A guard pressed anew wins over the release: the stock is kept for later.
  const int8_t c = f.holdCounters_[INPUT_C];
  if (c >= 1 && c <= HOLD_FRESH_LAST) f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_GUARD;
}

// The dash covers the whole way to just short of the target in one step,
// onto the ground there, then slides on at a pixel a frame.
void SpecialMoves::NitroFrame(Fighter& f) {
  if (f.frameCounter_ == 1) {
    Fighter* t = f.rushTarget_;
    if (!t) return;
    const int32_t tx = t->GetX() - Ahead(f, 50);
    const int32_t ty = t->GetY();
    f.vx_ = tx - f.x_;
    f.vy_ = ty - f.y_;
    f.ax_ = f.ay_ = 0;
    const int32_t h = GetFighterGround().GetGroundHeight(tx / 100, ty / 100);
    // A wall or a pit at the aim point is no floor to follow.
    if (h == AIM_WALL || h == AIM_PIT) return;
    const int32_t g = -100 * h;
    if (g < f.z_) {
      f.vz_ = 0;
      f.z_ = g;
    } else if (g > f.z_) {
      f.vz_ = g - f.z_;
    }
  } else if (f.frameCounter_ == 2) {
    f.vx_ = 100 * Sign(f.vx_);
    f.vy_ = f.vz_ = 0;
  }
}
