// The skill moves of the first table: the kick and punch flurries, the
// leaps and spins, the falling kick and elbow, the special team's forms, the
// chops, the charge punch and the stock punch with their releases, the
// head-butt, the lariat, the slaps, the dash and the guard counter.
#include <cstdint>

#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"
#include "fighter/FighterWorld.h"
#include "game/Effect.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

int32_t Ahead(const Fighter& f, int32_t v) { return f.GetFacing() == 1 ? v : -v; }

// ---- the kick flurry and the punch flurry, by style ---------------------------------------------
// The strikes of style 0's rhythm: a clear on every frame divisible by four,
// the whoosh on the first, third and fifth strike, the last strike pushing
// the victim away.
template <int16_t LAST>
constexpr E FOUR_BEAT[] = {Every(4, 4, TO_THE_END, Do::ClearHits), Every(8, 4, 20, Do::Sound, SND_KARABURI),
                           {20, Set(Field::Reaction), 0}, ActiveEnds(LAST)};
template <uint16_t A, uint16_t B>
constexpr W FOUR_BEAT_POSES[] = {{1, A}, {4, B}, {8, A}, {12, B}, {16, A}, {20, B}, {24, A}};

constexpr E KICKS_2[] = {Every(7, 4, 18, Do::ClearHits), Every(7, 4, 18, Do::Sound, SND_KARABURI),
                         {18, Set(Field::Reaction), 0}, ActiveEnds(21)};
constexpr W KICKS_2_POSES[] = {{1, 3}, {4, 4}, {7, 3}, {11, 4}, {14, 3}, {18, 4}, {21, 3}};
constexpr E KICKS_4[] = {{4, Do::ClearHits},  {10, Do::ClearHits}, {14, Do::ClearHits},
                         Every(6, 1, 13, Do::Sound, SND_KARABURI), {14, Set(Field::Reaction), 0}, ActiveEnds(17)};
constexpr W KICKS_4_POSES[] = {{1, 4}, {4, 5}, {7, 4}, {10, 5}, {13, 4}, {14, 5}, {17, 4}};

constexpr Variant KICK_FLURRY_ROWS[STYLE_COUNT] = {
    {FOUR_BEAT_POSES<0, 1>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<2, 3>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {KICKS_2_POSES, KICKS_2, StandOrFallAfter(25, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<3, 4>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {KICKS_4_POSES, KICKS_4, StandOrFallAfter(20, ACT_IDLE_A)},
};

constexpr E PUNCHES_1[] = {Every(7, 4, 18, Do::ClearHits), Every(7, 4, 18, Do::Sound, SND_KARABURI),
                           {18, Set(Field::Reaction), 0}, ActiveEnds(21)};
constexpr W PUNCHES_1_POSES[] = {{1, 0}, {4, 1}, {7, 0}, {11, 1}, {14, 0}, {18, 1}, {21, 0}};
constexpr E PUNCHES_4[] = {Every(6, 4, 16, Do::ClearHits), Every(6, 4, 16, Do::Sound, SND_KARABURI),
                           {16, Set(Field::Reaction), 0}, ActiveEnds(19)};
constexpr W PUNCHES_4_POSES[] = {{1, 2}, {4, 1}, {7, 2}, {10, 1}, {13, 2}, {16, 1}, {19, 2}};
// The knife's flurry: a stab in six frames.
constexpr E KNIFE_STABS[] = {Every(6, 4, TO_THE_END, Do::ClearHits), Every(6, 2, 14, Do::Sound, SND_KARABURI),
                             {16, Set(Field::Reaction), 0}, ActiveEnds(19)};
constexpr W KNIFE_STAB_POSES[] = {{1, 194, COMMON},  {2, 195, COMMON},  {4, 196, COMMON},  {7, 195, COMMON}, {10, 196, COMMON},
                                  {13, 195, COMMON}, {16, 196, COMMON}, {19, 195, COMMON}, {22, 194, COMMON}};

// The knife stabs with the punch at half the weapon's base power.
constexpr AttackRule KNIFE_FLURRY_RULE = {.stat = Stat::Punch,
                                          .factor = 0,
                                          .plus = {Plus(By::WeaponBase, 200), Plus(By::Jump, 200, If::Airborne)},
                                          .reaction = 255};
constexpr Variant KNIFE_FLURRY = {KNIFE_STAB_POSES, KNIFE_STABS, StandOrFallAfter(25, ACT_STAND), &KNIFE_FLURRY_RULE};
constexpr Variant PUNCH_FLURRY_ROWS[STYLE_COUNT] = {
    {FOUR_BEAT_POSES<2, 3>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {PUNCHES_1_POSES, PUNCHES_1, StandOrFallAfter(24, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<1, 2>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {FOUR_BEAT_POSES<1, 2>, FOUR_BEAT<24>, StandOrFallAfter(28, ACT_IDLE_A)},
    {PUNCHES_4_POSES, PUNCHES_4, StandOrFall(22, ACT_IDLE_A)},
};
// In the air the jump window opens the grab window with it.
constexpr E FLURRY_WINDOWS[] = {JumpWindow(1, 5), Also(OnlyIf(If::Airborne, 1, Set(Field::CanGrab), 1), If::JumpOpen),
                                {5, Set(Field::CanGrab), 0}};

// ---- the leaps and spins ----------------------------------------------------------------------------
constexpr W DROP_KICK_POSES[] = {{1, 62, COMMON}};
constexpr Start DROP_KICK_START = {.vx = 0, .vz = -220, .dragX = 0, .gravity = 20, .param = 0, .axAhead = 500};
constexpr E DROP_KICK[] = {{1, Do::Sound, SND_SLIDING}};
constexpr Variant DROP_KICK_ROW = {DROP_KICK_POSES, DROP_KICK};

constexpr W SPIN_POSES[] = {Cycle(1, 63, 6, 4, 0, COMMON)};
constexpr Start SPIN_START = {.vx = 0, .vz = -300, .dragX = 0, .gravity = 20, .param = 0, .stun = -60, .rehit = 12,
                              .axAhead = 450};
constexpr E SPIN[] = {{1, Do::Sound, SND_SLIDING}};
constexpr Variant SPIN_ROW = {SPIN_POSES, SPIN};

// Stamps on the spot, turning round every eighth frame but the last.
constexpr W STAMP_POSES[] = {Alternate(1, 55, 61, 4, COMMON)};
constexpr Start STAMP_START = {.vz = 0, .ax = 0, .ay = 0, .dragX = 0, .gravity = 0, .param = 0};
constexpr E STAMPS[] = {JumpWindow(1, 5), Every(8, 8, TO_THE_END, Do::ClearHits),
                        Every(8, 8, 32, Do::TurnAround)};
constexpr Variant STAMP_ROW = {STAMP_POSES, STAMPS, EndWith(40, ACT_STAND)};

constexpr W TORNADO_POSES[] = {Cycle(1, 63, 6, 4, 1, COMMON)};
constexpr Start TORNADO_START = {.ay = 0, .gravity = 20, .param = 0};
constexpr E TORNADO[] = {Every(12, 1, TO_THE_END, Do::ClearHits)};
constexpr Variant TORNADO_ROW = {TORNADO_POSES, TORNADO};

// The rising spin, then the dive in the style's own kick: the push up adds
// to the fighter's own rise; the dive has its own power.
constexpr Start HIGH_SPIN_START = {.gravity = 70, .param = 0};
constexpr AttackRule DIVE_RULE = {.stat = Stat::Kick, .factor = 0,
                                  .plus = {Of(Stat::Kick, 9, By::One, 10), Plus(By::Jump, 200)}};
constexpr E HIGH_SPIN[] = {{1, Add(Field::Vz), -700},   {1, Do::Sound, SND_SLIDING}, Every(4, 4, 12, Do::ClearHits),
                           {12, Set(Field::Gravity), 0}, {12, Set(Field::Stun), 30},       {12, Set(Field::Vz), 800},
                           {12, SetAhead(Field::Vx), 700},  StrikeWith(12, DIVE_RULE)};
template <uint16_t DIVE>
constexpr W HIGH_SPIN_POSES[] = {Cycle(1, 63, 3, 4, 0, COMMON), {12, DIVE}};
constexpr Variant HIGH_SPIN_ROWS[STYLE_COUNT] = {
    {HIGH_SPIN_POSES<7>, HIGH_SPIN},  {HIGH_SPIN_POSES<3>, HIGH_SPIN},  {HIGH_SPIN_POSES<16>, HIGH_SPIN},
    {HIGH_SPIN_POSES<4>, HIGH_SPIN},  {HIGH_SPIN_POSES<12>, HIGH_SPIN},
};

// The falling kick and elbow: the bounce their landing makes sets the
// parameter, and from then on they show the landing and threaten no more.
template <uint16_t FALLING>
constexpr E BOUNCING_DROP[] = {EveryFrame(1, TO_THE_END, Do::ShowPose, FALLING, If::ParamZero),
                               EveryFrame(1, TO_THE_END, Do::ShowPose, 6, If::ParamSet),
                               EveryFrame(1, TO_THE_END, Set(Field::Phase), 2, If::ParamSet)};
constexpr Start GUILLOTINE_START = {.param = 0, .stun = 30, .reach = 10};
constexpr Start ELBOW_START = {.param = 0, .stun = 90};
constexpr Variant GUILLOTINE_ROW = {{}, BOUNCING_DROP<67>, {}, nullptr, nullptr, &GUILLOTINE_START};
constexpr Variant ELBOW_ROW = {{}, BOUNCING_DROP<54>, {}, nullptr, nullptr, &ELBOW_START};

// ---- the hovering kick storm, the leaping kick and the rising punch -------------------------------
constexpr Start STORM_START = {.vx = 0, .vy = 0, .vz = -100, .ax = 0, .ay = 0, .dragX = 0, .gravity = 5, .param = 0,
                               .reach = 12};
constexpr E STORM[] = {{1, Do::Sound, SND_SPECIAL01}, AirJumpWindow(1, 5), ActiveEnds(40),
                       {40, Set(Field::Gravity), FALL_GRAVITY}};
constexpr Start TEAM_STORM_START = {.rehit = 8};
constexpr E TEAM_STORM_EVENTS[] = {{1, Add(Field::Gauge), 5}, {1, Do::Sound, SND_SPECIAL01}, AirJumpWindow(1, 5),
                                   ActiveEnds(40), {40, Set(Field::Gravity), FALL_GRAVITY}};
constexpr W STORM_POSES[] = {Cycle(1, 78, 4, 4, 0, COMMON), {40, 5, COMMON}};
constexpr W TEAM_STORM_POSES[] = {Cycle(1, 68, 4, 4, 0), {40, 4}};
// The special team's forms hit more often at a share of the power.
constexpr AttackRule TEAM_STORM_RULE = {.stat = Stat::Kick, .factor = 1.25, .plus = {Plus(By::Jump, 200)}, .over = 3,
                                        .reaction = 12};
constexpr Variant STORM_ROW = {STORM_POSES, STORM};
constexpr Variant TEAM_STORM = {TEAM_STORM_POSES, TEAM_STORM_EVENTS, {}, &TEAM_STORM_RULE, nullptr, &TEAM_STORM_START};

constexpr Start LEAP_START = {.vx = 0, .vy = 0, .ay = 0, .dragX = 0, .gravity = FALL_GRAVITY, .capX = 0};
constexpr Start DRAGON_KICK_START = {.vz = -420, .axAhead = 350};
constexpr E DRAGON_KICK[] = {{1, Do::Sound, SND_SPECIAL02}};
// The special team leaps twice as hard against a drag of a twentieth, and
// eases off on frame 20.
constexpr Start TEAM_DRAGON_KICK_START = {.vz = -420, .rehit = 5, .axAhead = 700, .dragXAhead = -35};
constexpr E TEAM_DRAGON_KICK_EVENTS[] = {{1, Add(Field::Gauge), 5}, {1, Do::Sound, SND_SPECIAL02}, {20, Set(Field::DragX), 0},
                                         {20, Scale(Field::Ax), 5}};
constexpr W DRAGON_KICK_POSES[] = {{1, 82, COMMON}, {5, 83, COMMON}};
constexpr W TEAM_DRAGON_KICK_POSES[] = {{1, 72}, {3, 73}, {21, 4}};
constexpr AttackRule TEAM_DRAGON_KICK_RULE = {.stat = Stat::Kick, .factor = 1.5, .plus = {Plus(By::Jump, 200)}, .over = 2,
                                              .reaction = 3};
constexpr Variant DRAGON_KICK_ROW = {DRAGON_KICK_POSES, DRAGON_KICK, {}, nullptr, nullptr, &DRAGON_KICK_START};
constexpr Variant TEAM_DRAGON_KICK = {TEAM_DRAGON_KICK_POSES, TEAM_DRAGON_KICK_EVENTS, {}, &TEAM_DRAGON_KICK_RULE, nullptr,
                                      &TEAM_DRAGON_KICK_START};

constexpr Start DRAGON_PUNCH_START = {.vz = -280, .axAhead = 50};
constexpr E DRAGON_PUNCH[] = {{1, Do::Sound, SND_SPECIAL03}};
constexpr Start TEAM_DRAGON_PUNCH_START = {.vz = -500, .rehit = 10, .axAhead = 200, .dragXAhead = -12};
constexpr E TEAM_DRAGON_PUNCH_EVENTS[] = {{1, Add(Field::Gauge), 5}, {1, Do::Sound, SND_SPECIAL03}, {16, Set(Field::Vx), 0},
                                          {16, Set(Field::Ax), 0}, {16, Set(Field::DragX), 0}};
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
                           {30, Set(Field::Gravity), FALL_GRAVITY}};
constexpr Variant WHIRLWIND_ROW = {WHIRLWIND_POSES, WHIRLWIND, EndWith(30, ACT_FALL), nullptr, nullptr, &WHIRLWIND_START};

constexpr Start BOMB_PUNCH_START = {.vx = 0, .vy = 0, .vz = -350, .ay = 0, .dragX = 0, .gravity = FALL_GRAVITY, .axAhead = 460};
constexpr E BOMB_PUNCH[] = {{1, Do::Sound, SND_SPECIAL02}};
constexpr W BOMB_PUNCH_POSES[] = {{1, 6, COMMON}, {6, 89, COMMON}};
constexpr Variant BOMB_PUNCH_ROW = {BOMB_PUNCH_POSES, BOMB_PUNCH, {}, nullptr, nullptr, &BOMB_PUNCH_START};

// Out of a run the two chops knock the victim down.
constexpr Start CHOP_START = {.hitSound = SND_HIT04};
constexpr E DOUBLE_CHOP[] = {{1, Do::Sound, SND_SPECIAL02}, OnlyIf(If::RunJump, 1, Set(Field::Reaction), 3)};
constexpr W DOUBLE_CHOP_POSES[] = {{1, 95, COMMON}, {9, 96, COMMON}};
constexpr Variant DOUBLE_CHOP_ROW = {DOUBLE_CHOP_POSES, DOUBLE_CHOP, {}, nullptr, nullptr, &CHOP_START};

constexpr Start CHOP_FLURRY_START = {.stun = -120, .hitSound = SND_HIT04};
constexpr E CHOP_FLURRY[] = {JumpWindow(1, 5), GrabWindow(1, 5),
                             Every(4, 5, 13, Do::ClearHits), Every(4, 4, 12, Do::Sound, SND_KARABURI)};
constexpr W CHOP_FLURRY_POSES[] = {Cycle(1, 97, 2, 2, 1, COMMON)};
constexpr Variant CHOP_FLURRY_ROW = {CHOP_FLURRY_POSES, CHOP_FLURRY, StandOrFall(13, ACT_STAND), nullptr, nullptr,
                                     &CHOP_FLURRY_START};

constexpr Start CROWN_CHOP_START = {.stun = 120, .reach = 10, .hitSound = SND_HIT04};
constexpr E CROWN_CHOP[] = {{1, Do::Sound, SND_SPECIAL02}};
constexpr W CROWN_CHOP_POSES[] = {{1, 97, COMMON}, {7, 98, COMMON}};
constexpr Variant CROWN_CHOP_ROW = {CROWN_CHOP_POSES, CROWN_CHOP, {}, nullptr, nullptr, &CROWN_CHOP_START};

// ---- the charge punch and the stock punch ------------------------------------------------------------
// Three levels, each a harder punch; the aura circles the fist every 38
// frames. Held, the charge goes off at its full level; let go, at the level
// it reached, or before the first it is dropped.
constexpr int16_t CHARGE_LEVEL_1 = 37, CHARGE_LEVEL_2 = 75, CHARGE_LEVEL_3 = 113;
constexpr AttackRule CHARGE_1_RULE = {.stat = Stat::Punch};
constexpr AttackRule CHARGE_2_RULE = {.stat = Stat::Punch, .factor = 2};
constexpr AttackRule CHARGE_3_RULE = {.stat = Stat::Punch, .factor = 2.5};
constexpr int16_t AURA_ROUND = 38;
constexpr E AuraAt(int16_t frame, int16_t x, int16_t y) {
  return Placed(Every(AURA_ROUND, frame, TO_THE_END, Do::Effect, EFFECT_SPARKLE), x, y);
}
constexpr W CHARGE_POSES[] = {{1, 99, COMMON}};
constexpr Start CHARGE_START = {.hitSound = SND_HIT02};
constexpr E CHARGE[] = {{1, Do::Sound, SND_SPECIAL05},
                        EveryFrame(1, TO_THE_END, Set(Field::CanTurn), 1),
                        {CHARGE_LEVEL_1, Set(Field::Reaction), 2},
                        StrikeWith(CHARGE_LEVEL_1, CHARGE_1_RULE),
                        {CHARGE_LEVEL_2, Set(Field::Reaction), 3},
                        {CHARGE_LEVEL_2, Set(Field::Reach), 7},
                        StrikeWith(CHARGE_LEVEL_2, CHARGE_2_RULE),
                        {CHARGE_LEVEL_3, Set(Field::Reaction), 1},
                        {CHARGE_LEVEL_3, Set(Field::Reach), 10},
                        StrikeWith(CHARGE_LEVEL_3, CHARGE_3_RULE),
                        AuraAt(AURA_ROUND, -6, -32),
                        AuraAt(2, -11, -27),
                        AuraAt(6, -13, -20),
                        AuraAt(8, -11, -13),
                        EveryFrame(CHARGE_LEVEL_3, TO_THE_END, Do::Next, ACT_AURA_PUNCH_RELEASE, If::HoldingA),
                        EveryFrame(CHARGE_LEVEL_1, TO_THE_END, Do::Next, ACT_AURA_PUNCH_RELEASE, If::LetGoA),
                        EveryFrame(1, CHARGE_LEVEL_1 - 1, Do::NextOrFall, ACT_IDLE_A, If::LetGoA)};
constexpr Variant CHARGE_ROW = {CHARGE_POSES, CHARGE, {}, nullptr, nullptr, &CHARGE_START};

// The release carries the level the charge reached; only the full charge
// reaches everyone at once.
constexpr Start AURA_RELEASE_START = {.stun = -120, .phase = 1};
constexpr E AURA_RELEASE_FULL[] = {OnlyIf(If::FullCharge, 1, Set(Field::HitAll), 1)};
constexpr W AURA_RELEASE_POSES[] = {{1, 100, COMMON}, {4, 166, COMMON}, {8, 167, COMMON}, {24, 103, COMMON}};
constexpr E AURA_RELEASE[] = {EveryFrame(1, TO_THE_END, Set(Field::CanTurn), 1), {4, Do::Sound, SND_KARABURI}, ActiveEnds(24)};
constexpr W FULL_AURA_RELEASE_POSES[] = {{1, 4}, {4, 5}, {8, 6}, {10, 7}, {21, 8}};
constexpr E FULL_AURA_RELEASE[] = {EveryFrame(1, TO_THE_END, Set(Field::CanTurn), 1), {4, Do::Sound, SND_KARABURI},
                                   ActiveEnds(10)};
constexpr Variant AURA_RELEASE_ROW = {AURA_RELEASE_POSES, AURA_RELEASE, EndWith(28, ACT_IDLE_A)};
constexpr Variant FULL_AURA_RELEASE_ROW = {FULL_AURA_RELEASE_POSES, FULL_AURA_RELEASE, EndAfter(24, ACT_IDLE_A)};

// The stock rises every thirty frames up to five and stays with the fighter;
// below its most two auras rise by the fist every five frames. Let go, the
// stock goes off, or with none the charge is dropped; a guard pressed anew
// wins over the release, and the stock is kept for later.
constexpr int16_t STOCK_ROUND = 30;
constexpr E StockAuraAt(int16_t frame, int16_t x, int16_t y) {
  return Placed(Every(STOCK_ROUND, frame, TO_THE_END, Do::Effect, EFFECT_SPARKLE, If::StockBelowFull), x, y);
}
constexpr W STOCK_POSES[] = {{1, 100, COMMON}};
constexpr E STOCK[] = {{1, Do::Sound, SND_SPECIAL06},
                       EveryFrame(1, TO_THE_END, Set(Field::CanTurn), 1),
                       Every(STOCK_ROUND, 31, TO_THE_END, Add(Field::Charge), 1, If::StockBelowFull),
                       StockAuraAt(1, -8, -26),  StockAuraAt(1, -8, -15),
                       StockAuraAt(6, -8, -26),  StockAuraAt(6, -8, -15),
                       StockAuraAt(11, -7, -26), StockAuraAt(11, -7, -15),
                       StockAuraAt(16, -6, -25), StockAuraAt(16, -6, -16),
                       StockAuraAt(21, -5, -25), StockAuraAt(21, -5, -16),
                       StockAuraAt(26, -4, -24), StockAuraAt(26, -4, -17),
                       EveryFrame(1, TO_THE_END, Do::NextOrFall, ACT_IDLE_A, If::LetGoA),
                       Also(EveryFrame(1, TO_THE_END, Do::Next, ACT_STOCK_PUNCH_RELEASE, If::LetGoA), If::Stocked),
                       EveryFrame(1, TO_THE_END, Do::NextOrFall, ACT_GUARD, If::FreshC)};
constexpr Variant STOCK_ROW = {STOCK_POSES, STOCK};

// The power was reckoned from the stock; the release spends it, and a full
// stock goes through a guard.
constexpr W STOCK_RELEASE_POSES[] = {{1, 101, COMMON}, {5, 102, COMMON}, {25, 103, COMMON}};
constexpr Start STOCK_RELEASE_START = {.stun = 60, .reach = 10};
constexpr E STOCK_RELEASE[] = {{1, Do::Sound, SND_SPECIAL07}, OnlyIf(If::FullStock, 1, Set(Field::Guardable), 0),
                               {1, Set(Field::Charge), 0}, {1, Set(Field::CanTurn), 1}, ActiveEnds(25)};
constexpr Variant STOCK_RELEASE_ROW = {STOCK_RELEASE_POSES, STOCK_RELEASE, StandOrFall(33, ACT_IDLE_A), nullptr, nullptr,
                                       &STOCK_RELEASE_START};

// ---- the head-butt, the lariat, the slaps, the dash and the guard counter -------------------------
// Out of a run the head-butt knocks the victim down.
constexpr W HEADBUTT_POSES[] = {{1, 104, COMMON}, {4, 105, COMMON}, {8, 106, COMMON}};
constexpr Start HEADBUTT_START = {.reach = 6};
constexpr E HEADBUTT[] = {OnlyIf(If::OutOfRun, 1, Set(Field::Reaction), 3), {8, Do::Sound, SND_KARABURI}};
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
                       {22, Set(Field::Reaction), 2}, {14, Do::TurnAround},      {26, Do::TurnAround}};
constexpr Variant SLAP_ROW = {SLAP_POSES, SLAPS, EndWith(26, ACT_IDLE_A), nullptr, nullptr, &SLAP_START};

constexpr W NITRO_POSES[] = {{1, 168, COMMON}, {4, 117, COMMON}, {26, 82, COMMON}};
// With a target the dash stops accelerating; from frame 2 it slides on at a
// pixel a frame.
constexpr E NITRO[] = {{1, Do::Sound, SND_SPECIAL09}, OnlyIf(If::Targeted, 1, Set(Field::Ax), 0),
                       OnlyIf(If::Targeted, 1, Set(Field::Ay), 0), {2, Do::VxAlong, NITRO_SLIDE_SPEED},
                       {2, Set(Field::Vy), 0}, {2, Set(Field::Vz), 0}, ActiveEnds(26)};
constexpr Variant NITRO_ROW = {NITRO_POSES, NITRO, EndWith(30, ACT_IDLE_A), nullptr, SpecialMoves::NitroFrame};

constexpr W COUNTER_POSES[] = {Cycle(1, 118, 4, 3, 1, COMMON)};
constexpr E COUNTER[] = {{1, Do::Sound, SND_SPECIAL10}, Every(4, 5, 21, Do::ClearHits), Every(12, 12, 24, Do::TurnAround)};
constexpr Variant COUNTER_ROW = {COUNTER_POSES, COUNTER, EndWith(24, ACT_GUARD)};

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
// From 75% on the first frame, 1.3 points more every frame.
constexpr Move TORNADO_ATTACK = {
    .attack = {.stat = Stat::Punch, .plus = {Plus(By::Jump, 100)}, .when = When::EveryFrame, .reaction = 1,
               .percent = 75, .percentPerFrame = 1.3},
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
// The elbow's power and the held weapon's share.
constexpr Move BOMB_PUNCH = {
    .attack = {.stat = Stat::Punch, .plus = {Plus(By::Jump, 100), Plus(By::One, 5)}, .reaction = 3,
               .more = {Of(Stat::Weapon, 1, By::WeaponBase, 250, If::Armed)}},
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
    // At its full charge the release of style 1 is another.
    .variants = {.picks = {{{If::FullCharge, If::StyleOne, &FULL_AURA_RELEASE_ROW}}}, .styles = EveryStyle(AURA_RELEASE_ROW)},
    .events = AURA_RELEASE_FULL,
    .start = &AURA_RELEASE_START,
};
constexpr Move STOCK_PUNCH = {
    .attack = {.starts = false},
    .variants = {.styles = EveryStyle(STOCK_ROW)},
    .events = JUMP_WINDOW,
};
// punch x (stock x 6 + 10) / 10 + stock x 2: the punch itself and six
// tenths of it and two points for every stock.
constexpr Move STOCK_PUNCH_RELEASE = {
    .attack = {.stat = Stat::Punch, .plus = {Of(Stat::None, 6, By::Stock, 10), Of(Stat::One, 2, By::Stock, 1)},
               .reaction = 1},
    .variants = {.styles = EveryStyle(STOCK_RELEASE_ROW)},
};
// (punch + kick + defence) x 3 / 5, raised by its jump's share in the air and
// its speed's out of a run: each raise builds on the power as it was kept.
constexpr Move HEADBUTT_SPECIAL = {
    .attack = {.stat = Stat::Punch,
               .factor = 3,
               .plus = {Of(Stat::Kick, 3, By::One, 1), Of(Stat::Defence, 3, By::One, 1)},
               .over = 5,
               .reaction = 2,
               .raises = {Plus(By::Jump, 200, If::Airborne), Plus(By::Speed, 200, If::OutOfRun)}},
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
// The dash's power is the fighter's own speed above 80, whatever lifts it:
// (bare speed - 80) x 6 + speed / 3 + the level, at least 1.
constexpr Move NITRO_ATTACK = {
    .attack = {.stat = Stat::BareSpeed, .factor = 6, .plus = {Of(Stat::One, -480, By::One, 1), Plus(By::SpeedAlone, 3)},
               .reaction = 1, .least = 1, .more = {Of(Stat::Level, 1, By::One, 1)}},
    .variants = {.styles = EveryStyle(NITRO_ROW)},
};
constexpr Move HYPER_GUARD = {
    .attack = {.stat = Stat::One, .reaction = 255},
    .variants = {.styles = EveryStyle(COUNTER_ROW)},
};

// ---- the dash's aim ---------------------------------------------------------------------------------

// The dash covers the whole way to just short of the target in one step,
// onto the ground there.
void SpecialMoves::NitroFrame(Game&, Fighter& f) {
  Fighter* t = f.rushTarget_;
  if (f.frameCounter_ != 1 || !t) return;
  const int32_t tx = t->GetX() - Ahead(f, 50);
  const int32_t ty = t->GetY();
  f.vx_ = tx - f.x_;
  f.vy_ = ty - f.y_;
  const int32_t h = GetFighterGround().GetGroundHeight(tx / 100, ty / 100);
  // A wall or a pit at the aim point is no floor to follow.
  if (h == GROUND_WALL || h == GROUND_PIT) return;
  const int32_t g = -100 * h;
  if (g < f.z_) {
    f.vz_ = 0;
    f.z_ = g;
  } else if (g > f.z_) {
    f.vz_ = g - f.z_;
  }
}
