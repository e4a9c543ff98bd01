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
// The strikes of style 0's rhythm: a clear every fourth frame, the whoosh on
// the first, third and fifth strike, the last strike pushing the victim away.
template <int16_t LAST>
constexpr E FOUR_BEAT[] = {{4, Do::ClearHits},  {8, Do::ClearHits},  {12, Do::ClearHits}, {16, Do::ClearHits},
                           {20, Do::ClearHits}, {24, Do::ClearHits}, {28, Do::ClearHits}, {4, Do::Sound, SND_KARABURI},
                           {12, Do::Sound, SND_KARABURI}, {20, Do::Sound, SND_KARABURI}, {20, Do::SetReaction, 0},
                           {LAST, Do::PhaseOver}};
template <uint16_t A, uint16_t B>
constexpr W FOUR_BEAT_POSES[] = {{1, A}, {4, B}, {8, A}, {12, B}, {16, A}, {20, B}, {24, A}};

constexpr E KICKS_2[] = {{4, Do::ClearHits},  {11, Do::ClearHits}, {18, Do::ClearHits}, {4, Do::Sound, SND_KARABURI},
                         {11, Do::Sound, SND_KARABURI}, {18, Do::Sound, SND_KARABURI}, {18, Do::SetReaction, 0},
                         {21, Do::PhaseOver}};
constexpr W KICKS_2_POSES[] = {{1, 3}, {4, 4}, {7, 3}, {11, 4}, {14, 3}, {18, 4}, {21, 3}};
constexpr E KICKS_4[] = {{4, Do::ClearHits},  {10, Do::ClearHits}, {14, Do::ClearHits}, {1, Do::Sound, SND_KARABURI},
                         {7, Do::Sound, SND_KARABURI}, {13, Do::Sound, SND_KARABURI}, {14, Do::SetReaction, 0},
                         {17, Do::PhaseOver}};
constexpr W KICKS_4_POSES[] = {{1, 4}, {4, 5}, {7, 4}, {10, 5}, {13, 4}, {14, 5}, {17, 4}};

constexpr Variant KICK_FLURRY_ROWS[STYLE_COUNT] = {
    {FOUR_BEAT_POSES<0, 1>, FOUR_BEAT<24>, StandOrFall(29, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<2, 3>, FOUR_BEAT<24>, StandOrFall(29, ACT_IDLE_A)},
    {KICKS_2_POSES, KICKS_2, StandOrFall(26, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<3, 4>, FOUR_BEAT<24>, StandOrFall(29, ACT_IDLE_A)},
    {KICKS_4_POSES, KICKS_4, StandOrFall(21, ACT_IDLE_A)},
};

constexpr E PUNCHES_1[] = {{4, Do::ClearHits},  {11, Do::ClearHits}, {18, Do::ClearHits}, {4, Do::Sound, SND_KARABURI},
                           {11, Do::Sound, SND_KARABURI}, {18, Do::Sound, SND_KARABURI}, {18, Do::SetReaction, 0},
                           {21, Do::PhaseOver}};
constexpr W PUNCHES_1_POSES[] = {{1, 0}, {4, 1}, {7, 0}, {11, 1}, {14, 0}, {18, 1}, {21, 0}};
constexpr E PUNCHES_4[] = {{4, Do::ClearHits},  {10, Do::ClearHits}, {16, Do::ClearHits}, {4, Do::Sound, SND_KARABURI},
                           {10, Do::Sound, SND_KARABURI}, {16, Do::Sound, SND_KARABURI}, {16, Do::SetReaction, 0},
                           {19, Do::PhaseOver}};
constexpr W PUNCHES_4_POSES[] = {{1, 2}, {4, 1}, {7, 2}, {10, 1}, {13, 2}, {16, 1}, {19, 2}};
// The knife's flurry: a stab in six frames.
constexpr E KNIFE_STABS[] = {{4, Do::ClearHits},  {10, Do::ClearHits}, {16, Do::ClearHits}, {22, Do::ClearHits},
                             {2, Do::Sound, SND_KARABURI}, {8, Do::Sound, SND_KARABURI}, {14, Do::Sound, SND_KARABURI},
                             {16, Do::SetReaction, 0}, {19, Do::PhaseOver}};
constexpr W KNIFE_STAB_POSES[] = {{1, 194, COMMON},  {2, 195, COMMON},  {4, 196, COMMON},  {7, 195, COMMON}, {10, 196, COMMON},
                                  {13, 195, COMMON}, {16, 196, COMMON}, {19, 195, COMMON}, {22, 194, COMMON}};

constexpr AttackRule KNIFE_FLURRY_RULE = {.formula = SpecialMoves::KnifeFlurryPower, .reaction = 255};
constexpr Variant KNIFE_FLURRY = {KNIFE_STAB_POSES, KNIFE_STABS, StandOrFall(26, ACT_STAND), &KNIFE_FLURRY_RULE,
                                  SpecialMoves::PunchFlurryFrame};
constexpr Variant PUNCH_FLURRY_ROWS[STYLE_COUNT] = {
    {FOUR_BEAT_POSES<2, 3>, FOUR_BEAT<24>, StandOrFall(29, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {PUNCHES_1_POSES, PUNCHES_1, StandOrFall(25, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {FOUR_BEAT_POSES<1, 2>, FOUR_BEAT<24>, StandOrFall(29, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {FOUR_BEAT_POSES<1, 2>, FOUR_BEAT<24>, StandOrFall(29, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
    {PUNCHES_4_POSES, PUNCHES_4, StandOrFall(22, ACT_IDLE_A), nullptr, SpecialMoves::PunchFlurryFrame},
};
constexpr E FLURRY_WINDOWS[] = {{1, Do::OpenJump}, {5, Do::ShutJump}, {5, Do::ShutGrab}};

// ---- the leaps and spins ----------------------------------------------------------------------------
constexpr W DROP_KICK_POSES[] = {{1, 62, COMMON}};
constexpr E DROP_KICK[] = {{1, Do::SetParam, 0}, {1, Do::SetVx, 0},       {1, Do::AxAhead, 500},
                           {1, Do::SetDragX, 0}, {1, Do::SetVz, -220},    {1, Do::SetGravity, 20},
                           {1, Do::Sound, SND_SLIDING}};
constexpr Variant DROP_KICK_ROW = {DROP_KICK_POSES, DROP_KICK};

constexpr W SPIN_POSES[] = {Cycle(1, 63, 6, 4, 0, COMMON)};
constexpr E SPIN[] = {{1, Do::SetParam, 0},  {1, Do::SetVx, 0},        {1, Do::AxAhead, 450},   {1, Do::SetDragX, 0},
                      {1, Do::SetVz, -300},  {1, Do::SetGravity, 20},  {1, Do::SetStun, -60},   {1, Do::SetRehit, 12},
                      {1, Do::Sound, SND_SLIDING}};
constexpr Variant SPIN_ROW = {SPIN_POSES, SPIN};

// Stamps on the spot, turning round every eighth frame but the last.
constexpr W STAMP_POSES[] = {{1, 55, COMMON},  {4, 61, COMMON},  {8, 55, COMMON},  {12, 61, COMMON},
                             {16, 55, COMMON}, {20, 61, COMMON}, {24, 55, COMMON}, {28, 61, COMMON},
                             {32, 55, COMMON}, {36, 61, COMMON}, {40, 55, COMMON}};
constexpr E STAMPS[] = {{1, Do::SetParam, 0},  {1, Do::SetAx, 0},       {1, Do::SetAy, 0},      {1, Do::SetVz, 0},
                        {1, Do::SetDragX, 0},  {1, Do::SetGravity, 0},  {1, Do::OpenJump},      {5, Do::ShutJump},
                        {8, Do::ClearHits},    {8, Do::TurnAround},     {16, Do::ClearHits},    {16, Do::TurnAround},
                        {24, Do::ClearHits},   {24, Do::TurnAround},    {32, Do::ClearHits},    {32, Do::TurnAround},
                        {40, Do::ClearHits}};
constexpr Variant STAMP_ROW = {STAMP_POSES, STAMPS, EndWith(40, ACT_STAND)};

constexpr W TORNADO_POSES[] = {Cycle(1, 63, 6, 4, 1, COMMON)};
constexpr E TORNADO[] = {{1, Do::SetParam, 0}, {1, Do::SetAy, 0}, {1, Do::SetGravity, 20}};
constexpr Variant TORNADO_ROW = {TORNADO_POSES, TORNADO, {}, nullptr, SpecialMoves::TornadoFrame};

// The rising spin, then the dive in the style's own kick.
constexpr E HIGH_SPIN[] = {{1, Do::SetParam, 0},     {1, Do::SetGravity, 70}, {1, Do::Sound, SND_SLIDING},
                           {4, Do::ClearHits},       {8, Do::ClearHits},      {12, Do::SetGravity, 0},
                           {12, Do::SetStun, 30},    {12, Do::ClearHits},     {12, Do::SetVz, 800}};
template <uint16_t DIVE>
constexpr W HIGH_SPIN_POSES[] = {Cycle(1, 63, 3, 4, 0, COMMON), {12, DIVE}};
constexpr Variant HIGH_SPIN_ROWS[STYLE_COUNT] = {
    {HIGH_SPIN_POSES<7>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<3>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<16>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<4>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
    {HIGH_SPIN_POSES<12>, HIGH_SPIN, {}, nullptr, SpecialMoves::HighSpinFrame},
};

// The falling kick and elbow: their pose changes on the bounce their landing makes.
constexpr E GUILLOTINE[] = {{1, Do::SetReach, 10}, {1, Do::SetParam, 0}, {1, Do::SetStun, 30}};
constexpr E ELBOW[] = {{1, Do::SetParam, 0}, {1, Do::SetStun, 90}};
constexpr Variant GUILLOTINE_ROW = {{}, GUILLOTINE, {}, nullptr, SpecialMoves::BouncingDropFrame};
constexpr Variant ELBOW_ROW = {{}, ELBOW, {}, nullptr, SpecialMoves::BouncingDropFrame};

// ---- the hovering kick storm, the leaping kick and the rising punch -------------------------------
constexpr E STORM_START[] = {{1, Do::SetParam, 0}, {1, Do::SetVx, 0},     {1, Do::SetVy, 0},        {1, Do::SetAx, 0},
                             {1, Do::SetAy, 0},    {1, Do::SetDragX, 0},  {1, Do::SetVz, -100},     {1, Do::SetGravity, 5},
                             {1, Do::SetReach, 12}};
constexpr E STORM[] = {{1, Do::Sound, SND_SPECIAL01}, {1, Do::OpenAirJump}, {5, Do::ShutJump},
                       {40, Do::PhaseOver},          {40, Do::SetGravity, 30}};
constexpr E TEAM_STORM_EVENTS[] = {{1, Do::SetRehit, 8}, {1, Do::AddGauge, 5}, {1, Do::Sound, SND_SPECIAL01},
                            {1, Do::OpenAirJump}, {5, Do::ShutJump},    {40, Do::PhaseOver},
                            {40, Do::SetGravity, 30}};
constexpr W STORM_POSES[] = {Cycle(1, 78, 4, 4, 0, COMMON), {40, 5, COMMON}};
constexpr W TEAM_STORM_POSES[] = {Cycle(1, 68, 4, 4, 0), {40, 4}};
constexpr AttackRule TEAM_STORM_RULE = {.formula = SpecialMoves::TeamStormPower, .reaction = 12};
constexpr Variant STORM_ROW = {STORM_POSES, STORM};
constexpr Variant TEAM_STORM = {TEAM_STORM_POSES, TEAM_STORM_EVENTS, {}, &TEAM_STORM_RULE};

constexpr E LEAP_START[] = {{1, Do::SetCapX, 0}, {1, Do::SetVx, 0},      {1, Do::SetVy, 0}, {1, Do::SetAy, 0},
                            {1, Do::SetDragX, 0}, {1, Do::SetGravity, 30}};
constexpr E DRAGON_KICK[] = {{1, Do::AxAhead, 350}, {1, Do::SetVz, -420}, {1, Do::Sound, SND_SPECIAL02}};
// The special team leaps twice as hard against a drag of a twentieth, and
// eases off on frame 20.
constexpr E TEAM_DRAGON_KICK_EVENTS[] = {{1, Do::AxAhead, 700}, {1, Do::DragXAhead, -35}, {1, Do::SetVz, -420},
                                  {1, Do::SetRehit, 5},  {1, Do::AddGauge, 5},     {1, Do::Sound, SND_SPECIAL02}};
constexpr W DRAGON_KICK_POSES[] = {{1, 82, COMMON}, {5, 83, COMMON}};
constexpr W TEAM_DRAGON_KICK_POSES[] = {{1, 72}, {3, 73}, {21, 4}};
constexpr AttackRule TEAM_DRAGON_KICK_RULE = {.formula = SpecialMoves::TeamDragonKickPower, .reaction = 3};
constexpr Variant DRAGON_KICK_ROW = {DRAGON_KICK_POSES, DRAGON_KICK};
constexpr Variant TEAM_DRAGON_KICK = {TEAM_DRAGON_KICK_POSES, TEAM_DRAGON_KICK_EVENTS, {}, &TEAM_DRAGON_KICK_RULE,
                                      SpecialMoves::TeamDragonKickFrame};

constexpr E DRAGON_PUNCH[] = {{1, Do::AxAhead, 50}, {1, Do::SetVz, -280}, {1, Do::Sound, SND_SPECIAL03}};
constexpr E TEAM_DRAGON_PUNCH_EVENTS[] = {{1, Do::AxAhead, 200}, {1, Do::DragXAhead, -12}, {1, Do::SetVz, -500},
                                   {1, Do::SetRehit, 10},  {1, Do::AddGauge, 5},     {1, Do::Sound, SND_SPECIAL03},
                                   {16, Do::SetVx, 0},     {16, Do::SetAx, 0},       {16, Do::SetDragX, 0}};
constexpr W DRAGON_PUNCH_POSES[] = {{1, 84, COMMON}, {5, 85, COMMON}, {9, 86, COMMON}};
constexpr W TEAM_DRAGON_PUNCH_POSES[] = {{1, 87},   {2, 88},   {4, 89},   {6, 102}, {16, 104},
                                         {19, 99},  {22, 100}, {25, 105}, {28, 4}};
constexpr Variant DRAGON_PUNCH_ROW = {DRAGON_PUNCH_POSES, DRAGON_PUNCH};
constexpr Variant TEAM_DRAGON_PUNCH = {TEAM_DRAGON_PUNCH_POSES, TEAM_DRAGON_PUNCH_EVENTS};

// ---- the air whirlwind kick, the leaping punch and the chops --------------------------------------
constexpr E WHIRLWIND[] = {{1, Do::SetVz, -100}, {1, Do::SetGravity, 10}, {30, Do::SetGravity, 30}};
constexpr Variant WHIRLWIND_ROW = {{}, WHIRLWIND, EndWith(30, ACT_FALL), nullptr, SpecialMoves::WhirlwindFrame};

constexpr E BOMB_PUNCH[] = {{1, Do::SetVx, 0},     {1, Do::SetVy, 0},       {1, Do::AxAhead, 460},
                            {1, Do::SetAy, 0},     {1, Do::SetDragX, 0},    {1, Do::SetVz, -350},
                            {1, Do::SetGravity, 30}, {1, Do::Sound, SND_SPECIAL02}};
constexpr W BOMB_PUNCH_POSES[] = {{1, 6, COMMON}, {6, 89, COMMON}};
constexpr Variant BOMB_PUNCH_ROW = {BOMB_PUNCH_POSES, BOMB_PUNCH};

constexpr E DOUBLE_CHOP[] = {{1, Do::SetHitSound, SND_HIT04}, {1, Do::Sound, SND_SPECIAL02}};
constexpr W DOUBLE_CHOP_POSES[] = {{1, 95, COMMON}, {9, 96, COMMON}};
constexpr Variant DOUBLE_CHOP_ROW = {DOUBLE_CHOP_POSES, DOUBLE_CHOP, {}, nullptr, SpecialMoves::DoubleChopFrame};

constexpr E CHOP_FLURRY[] = {{1, Do::SetStun, -120},   {1, Do::SetHitSound, SND_HIT04},
                             {1, Do::OpenJump},        {1, Do::OpenGrab},
                             {5, Do::ShutJump},        {5, Do::ShutGrab},
                             {5, Do::ClearHits},       {9, Do::ClearHits},    {13, Do::ClearHits},
                             {4, Do::Sound, SND_KARABURI}, {8, Do::Sound, SND_KARABURI}, {12, Do::Sound, SND_KARABURI}};
constexpr W CHOP_FLURRY_POSES[] = {Cycle(1, 97, 2, 2, 1, COMMON)};
constexpr Variant CHOP_FLURRY_ROW = {CHOP_FLURRY_POSES, CHOP_FLURRY, StandOrFall(13, ACT_STAND)};

constexpr E CROWN_CHOP[] = {{1, Do::SetReach, 10}, {1, Do::Sound, SND_SPECIAL02}, {1, Do::SetStun, 120},
                            {1, Do::SetHitSound, SND_HIT04}};
constexpr W CROWN_CHOP_POSES[] = {{1, 97, COMMON}, {7, 98, COMMON}};
constexpr Variant CROWN_CHOP_ROW = {CROWN_CHOP_POSES, CROWN_CHOP};

// ---- the charge punch and the stock punch ------------------------------------------------------------
constexpr W CHARGE_POSES[] = {{1, 99, COMMON}};
constexpr E CHARGE[] = {{1, Do::Sound, SND_SPECIAL05}, {1, Do::SetHitSound, SND_HIT02}};
constexpr Variant CHARGE_ROW = {CHARGE_POSES, CHARGE, {}, nullptr, SpecialMoves::ChargePunchFrame};

constexpr W AURA_RELEASE_POSES[] = {{1, 100, COMMON}, {4, 166, COMMON}, {8, 167, COMMON}, {24, 103, COMMON}};
constexpr E AURA_RELEASE[] = {{4, Do::Sound, SND_KARABURI}, {24, Do::PhaseOver}};
constexpr W FULL_AURA_RELEASE_POSES[] = {{1, 4}, {4, 5}, {8, 6}, {10, 7}, {21, 8}};
constexpr E FULL_AURA_RELEASE[] = {{4, Do::Sound, SND_KARABURI}, {10, Do::PhaseOver}};
constexpr Variant AURA_RELEASE_ROW = {AURA_RELEASE_POSES, AURA_RELEASE, EndWith(28, ACT_IDLE_A), nullptr,
                                      SpecialMoves::MayTurnFrame};
constexpr Variant FULL_AURA_RELEASE_ROW = {FULL_AURA_RELEASE_POSES, FULL_AURA_RELEASE, EndWith(25, ACT_IDLE_A), nullptr,
                                           SpecialMoves::MayTurnFrame};

constexpr W STOCK_POSES[] = {{1, 100, COMMON}};
constexpr E STOCK[] = {{1, Do::Sound, SND_SPECIAL06}};
constexpr Variant STOCK_ROW = {STOCK_POSES, STOCK, {}, nullptr, SpecialMoves::StockPunchFrame};

constexpr W STOCK_RELEASE_POSES[] = {{1, 101, COMMON}, {5, 102, COMMON}, {25, 103, COMMON}};
constexpr E STOCK_RELEASE[] = {{1, Do::SetReach, 10}, {1, Do::SetStun, 60}, {1, Do::Sound, SND_SPECIAL07},
                               {25, Do::PhaseOver}};
constexpr Variant STOCK_RELEASE_ROW = {STOCK_RELEASE_POSES, STOCK_RELEASE, StandOrFall(33, ACT_IDLE_A), nullptr,
                                       SpecialMoves::StockReleaseFrame};

// ---- the head-butt, the lariat, the slaps, the dash and the guard counter -------------------------
constexpr W HEADBUTT_POSES[] = {{1, 104, COMMON}, {4, 105, COMMON}, {8, 106, COMMON}};
constexpr E HEADBUTT[] = {{1, Do::SetReach, 6}, {8, Do::Sound, SND_KARABURI}};
constexpr Variant HEADBUTT_ROW = {HEADBUTT_POSES, HEADBUTT, StandOrFall(28, ACT_IDLE_A), nullptr,
                                  SpecialMoves::HeadbuttFrame};

// Round and round: it turns about on frame 1 and every tenth frame from 7.
constexpr E LARIAT[] = {{1, Do::TurnAround}, {1, Do::SetReach, 9},  {1, Do::Sound, SND_SPECIAL08},
                        {7, Do::TurnAround}, {17, Do::TurnAround}, {27, Do::TurnAround}};
constexpr W LARIAT_POSES[] = {{1, 107, COMMON},  {5, 108, COMMON},  {11, 107, COMMON}, {15, 109, COMMON},
                              {21, 107, COMMON}, {25, 108, COMMON}, {31, 107, COMMON}};
constexpr W STYLE4_LARIAT_POSES[] = {{1, 17}, {5, 18}, {11, 17}, {15, 19}, {21, 17}, {25, 18}, {31, 17}};
constexpr Variant LARIAT_ROW = {LARIAT_POSES, LARIAT, StandOrFall(35, ACT_IDLE_A)};
constexpr Variant STYLE4_LARIAT_ROW = {STYLE4_LARIAT_POSES, LARIAT, StandOrFall(35, ACT_IDLE_A)};

constexpr W SLAP_POSES[] = {Cycle(1, 110, 2, 7, 1, COMMON)};
constexpr E SLAPS[] = {{1, Do::SetHitSound, SND_HIT05}, {1, Do::OpenJump},
                       {2, Do::ClearHits},   {2, Do::Sound, SND_KARABURI},  {8, Do::ClearHits},  {8, Do::Sound, SND_KARABURI},
                       {16, Do::ClearHits},  {16, Do::Sound, SND_KARABURI}, {22, Do::ClearHits}, {22, Do::Sound, SND_KARABURI},
                       {22, Do::SetReaction, 2}, {14, Do::TurnAround},      {26, Do::TurnAround}};
constexpr Variant SLAP_ROW = {SLAP_POSES, SLAPS, EndWith(26, ACT_IDLE_A)};

constexpr W NITRO_POSES[] = {{1, 168, COMMON}, {4, 117, COMMON}, {26, 82, COMMON}};
constexpr E NITRO[] = {{1, Do::Sound, SND_SPECIAL09}, {26, Do::PhaseOver}};
constexpr Variant NITRO_ROW = {NITRO_POSES, NITRO, EndWith(30, ACT_IDLE_A), nullptr, SpecialMoves::NitroFrame};

constexpr W COUNTER_POSES[] = {Cycle(1, 118, 4, 3, 1, COMMON)};
constexpr E COUNTER[] = {{1, Do::Sound, SND_SPECIAL10}, {5, Do::ClearHits},  {9, Do::ClearHits},  {13, Do::ClearHits},
                         {17, Do::ClearHits},          {21, Do::ClearHits}, {12, Do::TurnAround}, {24, Do::TurnAround}};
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
    .attack = {.when = When::EveryFrame, .formula = SpecialMoves::DropKickPower, .reaction = 1},
    .variants = {.styles = EveryStyle(DROP_KICK_ROW)},
};
constexpr Move SPIN_ATTACK = {
    .attack = {.stat = Stat::Punch, .when = When::EveryFrame, .reaction = 1},
    .variants = {.styles = EveryStyle(SPIN_ROW)},
};
constexpr Move STAMP_FLURRY = {
    .attack = {.stat = Stat::Kick, .reaction = 255},
    .variants = {.styles = EveryStyle(STAMP_ROW)},
};
constexpr Move TORNADO_ATTACK = {
    .attack = {.when = When::EveryFrame, .formula = SpecialMoves::TornadoPower, .reaction = 1},
    .variants = {.styles = EveryStyle(TORNADO_ROW)},
};
constexpr Move HIGH_SPIN_KICK = {
    .attack = {.stat = Stat::Kick, .factor = 0.5, .plus = {Plus(By::Jump, 200)}, .reaction = 1},
    .variants = {.styles = Styles(HIGH_SPIN_ROWS)},
};
constexpr Move JUMP_GUILLOTINE = {
    .attack = {.stat = Stat::Kick, .plus = {Plus(By::Jump, 200)}, .when = When::EveryFrame, .reaction = 1},
    .variants = {.styles = EveryStyle(GUILLOTINE_ROW)},
};
constexpr Move JUMP_ELBOW = {
    .attack = {.when = When::EveryFrame, .formula = SpecialMoves::ElbowPower, .reaction = 17},
    .variants = {.styles = EveryStyle(ELBOW_ROW)},
};
constexpr Move KICK_STORM = {
    .attack = {.stat = Stat::Kick, .factor = 1.25, .plus = {Plus(By::Jump, 200)}, .reaction = 1},
    .variants = {.team = &TEAM_STORM, .styles = EveryStyle(STORM_ROW)},
    .events = STORM_START,
};
constexpr Move DRAGON_KICK = {
    .attack = {.stat = Stat::Kick, .factor = 1.5, .plus = {Plus(By::Jump, 200)}, .reaction = 3},
    .variants = {.team = &TEAM_DRAGON_KICK, .styles = EveryStyle(DRAGON_KICK_ROW)},
    .events = LEAP_START,
};
constexpr Move DRAGON_PUNCH = {
    .attack = {.stat = Stat::Punch, .factor = 1.5, .plus = {Plus(By::Jump, 200)}, .reaction = 5},
    .variants = {.team = &TEAM_DRAGON_PUNCH, .styles = EveryStyle(DRAGON_PUNCH_ROW)},
    .events = LEAP_START,
};
constexpr Move WHIRLWIND_KICK = {
    .attack = {.formula = SpecialMoves::WhirlwindPower, .reaction = 0},
    .variants = {.styles = EveryStyle(WHIRLWIND_ROW)},
    .events = AIR_JUMP_WINDOW,
};
constexpr Move BOMB_PUNCH = {
    .attack = {.formula = SpecialMoves::BombPunchPower, .reaction = 3},
    .variants = {.styles = EveryStyle(BOMB_PUNCH_ROW)},
};
constexpr Move DOUBLE_CHOP = {
    .attack = {.formula = SpecialMoves::DoubleChopPower, .reaction = 2},
    .variants = {.styles = EveryStyle(DOUBLE_CHOP_ROW)},
    .events = AIR_JUMP_WINDOW,
};
constexpr Move CHOP_FLURRY = {
    .attack = {.formula = SpecialMoves::ChopFlurryPower, .reaction = 255},
    .variants = {.styles = EveryStyle(CHOP_FLURRY_ROW)},
};
constexpr Move CROWN_CHOP = {
    .attack = {.formula = SpecialMoves::CrownChopPower, .reaction = 2},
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
// The release carries the level the charge reached.
constexpr Move AURA_PUNCH_RELEASE = {
    .attack = {.starts = false},
    .setUp = SpecialMoves::AuraReleaseStart,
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
    .attack = {.formula = SpecialMoves::LariatPower, .reaction = 3},
    .variants = {.styles = {&LARIAT_ROW, &LARIAT_ROW, &LARIAT_ROW, &LARIAT_ROW, &STYLE4_LARIAT_ROW}},
};
constexpr Move SLAP_SPECIAL = {
    .attack = {.formula = SpecialMoves::SlapPower, .reaction = 255},
    .variants = {.styles = EveryStyle(SLAP_ROW)},
};
constexpr Move NITRO_ATTACK = {
    .attack = {.formula = SpecialMoves::NitroPower, .reaction = 1},
    .variants = {.styles = EveryStyle(NITRO_ROW)},
};
constexpr Move HYPER_GUARD = {
    .attack = {.formula = SpecialMoves::OnePower, .reaction = 255},
    .variants = {.styles = EveryStyle(COUNTER_ROW)},
};

// ---- powers ------------------------------------------------------------------------------------------

int32_t SpecialMoves::KnifeFlurryPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  const int32_t base = f.heldWeapon_ ? f.heldWeapon_->GetBasePower() : 0;
  return punch * base / 200 + (f.airborne_ ? punch * f.GetJumpPower(1) / 200 : 0);
}

int32_t SpecialMoves::DropKickPower(Fighter& f) {
  const int32_t kick = f.GetKickPower(1);
  return kick + kick / 10;
}

// From 75% on the first frame, 1.3 points more every frame.
int32_t SpecialMoves::TornadoPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  const int32_t percent = static_cast<int32_t>((f.frameCounter_ - 1) * 1.3) + 75;
  return (punch + FullJumpShare(f, punch)) * percent / 100;
}

int32_t SpecialMoves::ElbowPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  return punch + FullJumpShare(f, punch) + punch / 5;
}

// The special team's forms hit more often at a share of the power.
int32_t SpecialMoves::TeamStormPower(Fighter& f) {
  const int32_t kick = f.GetKickPower(1);
  return static_cast<int32_t>((kick * 1.25 + kick * f.GetJumpPower(1) / 200) / 3);
}

int32_t SpecialMoves::TeamDragonKickPower(Fighter& f) {
  const int32_t kick = f.GetKickPower(1);
  return static_cast<int32_t>((kick * 1.5 + kick * f.GetJumpPower(1) / 200) / 2);
}

// A whirlwind out of a run adds the run's speed.
int32_t SpecialMoves::WhirlwindPower(Fighter& f) {
  const int32_t kick = f.GetKickPower(1);
  int32_t power = kick / 2 + kick * f.GetJumpPower(1) / 200;
  if (f.jumpKind_ == JUMP_KIND_RUN) power += kick * f.GetSpeed(1) / 200;
  return power;
}

int32_t SpecialMoves::BombPunchPower(Fighter& f) {
  int32_t power = ElbowPower(f);
  if (const Weapon* w = f.heldWeapon_) power += w->GetBasePower() * f.GetWeaponPower(1) / 250;
  return power;
}

int32_t SpecialMoves::DoubleChopPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  int32_t power = static_cast<int32_t>(punch * 1.7 + FullJumpShare(f, punch));
  if (f.jumpKind_ == JUMP_KIND_RUN) power += punch * f.GetSpeed(1) / 100;
  return power;
}

int32_t SpecialMoves::ChopFlurryPower(Fighter& f) { return f.GetPunchPower(1) / 3; }

int32_t SpecialMoves::CrownChopPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  return static_cast<int32_t>(punch * 1.5 + FullJumpShare(f, punch));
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
  if (HeadbuttCharges(f)) raise(f.GetSpeed(1));
  return f.attackPower_;
}

int32_t SpecialMoves::LariatPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  int32_t power = static_cast<int32_t>(punch * 1.4 + punch * f.GetSpeed(1) / 200);
  if (f.airborne_) power += FullJumpShare(f, punch);
  return power;
}

int32_t SpecialMoves::SlapPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  return punch / 3 + punch * f.GetSpeed(1) / 200;
}

// The dash's power is the fighter's own speed above 80, whatever lifts it.
int32_t SpecialMoves::NitroPower(Fighter& f) {
  const int32_t power = (f.GetSpeed(0) - 80) * 6 + f.GetSpeed(1) / 3 + f.level_;
  return power < 1 ? 1 : power;
}

int32_t SpecialMoves::OnePower(Fighter&) { return 1; }

// ---- frames ------------------------------------------------------------------------------------------

// In the air the punch flurry's jump window opens the grab window with it.
void SpecialMoves::PunchFlurryFrame(Fighter& f) {
  if (f.frameCounter_ == 1 && f.airborne_ && f.canJump_) f.canGrab_ = 1;
}

void SpecialMoves::TornadoFrame(Fighter& f) {
  if ((f.frameCounter_ - 1) % 12 == 0) f.ClearHitLists();
}

// The push up adds to the fighter's own rise; the dive has its own power.
void SpecialMoves::HighSpinFrame(Fighter& f) {
  if (f.frameCounter_ == 1) f.vz_ -= 700;
  if (f.frameCounter_ == 12) {
    const int32_t kick = f.GetKickPower(1);
    f.SetAttackPower(kick * 9 / 10 + kick * f.GetJumpPower(1) / 200);
    f.vx_ = Ahead(f, 700);
  }
}

// The landing's bounce sets the parameter; the move is over from then on.
void SpecialMoves::BouncingDropFrame(Fighter& f) {
  const uint16_t falling = f.action_ == ACT_JUMP_GUILLOTINE ? 67 : 54;
  if (f.actionParam_ == 0) {
    ShowPose(f, falling, COMMON);
  } else {
    ShowPose(f, 6, COMMON);
    f.attackPhase_ = 2;
  }
}

void SpecialMoves::TeamDragonKickFrame(Fighter& f) {
  if (f.frameCounter_ != 20) return;
  f.dax_ = 0;
  f.ax_ /= 2;
}

// A spin of four poses, three frames each; the whoosh every frame of the first.
void SpecialMoves::WhirlwindFrame(Fighter& f) {
  static constexpr uint16_t POSES[] = {0, 87, 88, 80};
  const int32_t k = (f.frameCounter_ - 1) / 3 % 4;
  ShowPose(f, POSES[k], COMMON);
  if (k == 0) GetFighterServices().PlaySound(SND_TSUKITOBASI);
  if ((f.frameCounter_ - 1) % 3 == 0) f.ClearHitLists();
}

// Out of a run the two chops knock the victim down.
void SpecialMoves::DoubleChopFrame(Fighter& f) {
  if (f.frameCounter_ == 1 && f.jumpKind_ == JUMP_KIND_RUN) f.reactionKind_ = 3;
}

void SpecialMoves::MayTurnFrame(Fighter& f) { f.canTurn_ = 1; }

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

// Only the full charge reaches everyone at once.
void SpecialMoves::AuraReleaseStart(Fighter& f) {
  f.stun_ = -120;
  f.attackPhase_ = 1;
  if (f.reactionKind_ == 1) f.hitAll_ = 1;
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

// The power was reckoned from the stock; the release spends it.
void SpecialMoves::StockReleaseFrame(Fighter& f) {
  if (f.frameCounter_ != 1) return;
  if (f.chargeLevel_ == STOCK_MAX) f.guardable_ = 0;
  f.chargeLevel_ = 0;
  f.canTurn_ = 1;
}

bool SpecialMoves::HeadbuttCharges(const Fighter& f) {
  return f.running_ != 0 || (f.jumpKind_ == JUMP_KIND_RUN && f.airborne_);
}

void SpecialMoves::HeadbuttFrame(Fighter& f) {
  if (f.frameCounter_ == 1 && HeadbuttCharges(f)) f.reactionKind_ = 3;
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
