// The punches and kicks every fighter has without a skill: standing and
// jumping, running, running-jump, the slide down a slope, the attacks on a
// fighter that is down and the rush on a dizzy one.
#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "battle/Weapon.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

// The swing's sound, the chain window and the end of the threat.
template <int16_t SOUND_FRAME, int SOUND, int16_t CHAIN, int16_t PHASE_OVER>
constexpr E STRIKE[] = {{SOUND_FRAME, Do::Sound, SOUND}, CancelFrom(CHAIN), ActiveEnds(PHASE_OVER)};
template <int16_t SOUND_FRAME, int SOUND, int16_t PHASE_OVER>
constexpr E UNCHAINED[] = {{SOUND_FRAME, Do::Sound, SOUND}, ActiveEnds(PHASE_OVER)};

// ---- the standing and jumping punch and kick -------------------------------------------------
constexpr E PUNCH_WINDOWS[] = {OnlyIf(If::OnGround, 1, Do::FaceByStick), JumpWindow(1, 5), GrabWindow(1, 5)};
constexpr E KICK_WINDOWS[] = {OnlyIf(If::OnGround, 1, Do::FaceByStick), JumpWindow(1, 5)};

constexpr W KIND1_PUNCH_POSES[] = {{1, 3}, {4, 4}, {8, 5}, {12, 4}, {16, 3}};
constexpr W TEAM_PUNCH_POSES[] = {{1, 6}, {4, 7}, {8, 8}, {14, 0}};
constexpr W TEAM_KICK_POSES[] = {{1, 9}, {4, 10}, {8, 11}, {14, 0}};
constexpr W PUNCH_POSES_0[] = {{1, 4, COMMON}, {4, 2}, {8, 3}, {12, 2}};
constexpr W PUNCH_POSES_1[] = {{1, 4, COMMON}, {4, 0}, {8, 1}, {12, 0}};
constexpr W PUNCH_POSES_2[] = {{1, 0}, {4, 1}, {8, 2}, {12, 1}, {16, 0}};  // style 3's too
constexpr W PUNCH_POSES_4[] = {{1, 0}, {4, 1}, {8, 2}, {12, 3}};
constexpr W KICK_POSES_0[] = {{1, 0}, {5, 1}, {10, 0}};
constexpr W KICK_POSES_1[] = {{1, 2}, {5, 3}, {10, 2}};
constexpr W KICK_POSES_2[] = {{1, 3}, {4, 4}, {12, 3}, {16, 0}};
constexpr W KICK_POSES_3[] = {{1, 3}, {4, 4}, {12, 3}, {16, 5}, {20, 0}};
constexpr W KICK_POSES_4[] = {{1, 4}, {4, 5}, {8, 4}, {12, 3}};

constexpr auto& TEAM_STRIKE = STRIKE<4, SND_KARABURI, 12, 14>;

constexpr Variant KIND1_PUNCH = {KIND1_PUNCH_POSES, UNCHAINED<4, SND_TSUKITOBASI, 12>, EndWith(20, ACT_STAND)};
constexpr Variant TEAM_PUNCH = {TEAM_PUNCH_POSES, TEAM_STRIKE, StandOrFall(18, ACT_IDLE_A)};
constexpr Variant PUNCH_ROWS[STYLE_COUNT] = {
    {PUNCH_POSES_0, STRIKE<7, SND_KARABURI, 14, 12>, StandOrFall(17, ACT_IDLE_A)},
    {PUNCH_POSES_1, STRIKE<7, SND_KARABURI, 12, 12>, StandOrFall(17, ACT_IDLE_A)},
    {PUNCH_POSES_2, STRIKE<7, SND_KARABURI, 16, 12>, StandOrFall(20, ACT_IDLE_A)},
    {PUNCH_POSES_2, STRIKE<7, SND_KARABURI, 16, 12>, StandOrFall(20, ACT_IDLE_A)},
    {PUNCH_POSES_4, STRIKE<2, SND_KARABURI, 8, 8>, StandOrFall(16, ACT_IDLE_A)},
};

constexpr Variant TEAM_KICK = {TEAM_KICK_POSES, TEAM_STRIKE, StandOrFall(18, ACT_IDLE_A)};
constexpr Variant KICK_ROWS[STYLE_COUNT] = {
    {KICK_POSES_0, STRIKE<5, SND_KARABURI, 12, 10>, StandOrFall(16, ACT_IDLE_A)},
    {KICK_POSES_1, STRIKE<5, SND_KARABURI, 14, 10>, StandOrFall(16, ACT_IDLE_A)},
    {KICK_POSES_2, STRIKE<4, SND_KARABURI, 12, 12>, StandOrFall(20, ACT_IDLE_A)},
    {KICK_POSES_3, STRIKE<4, SND_KARABURI, 20, 12>, StandOrFall(24, ACT_IDLE_A)},
    {KICK_POSES_4, STRIKE<2, SND_KARABURI, 7, 8>, StandOrFall(16, ACT_IDLE_A)},
};

// ---- the running kick and punch ---------------------------------------------------------------
// The fighter keeps the velocity of its run and slows by its drag; the
// special team strikes as it does standing, at twice its drag.
constexpr E TEAM_RUNNING_STRIKE[] = {{1, Scale(Field::DragX), 20}, {1, Scale(Field::DragY), 20},  // twice the drag
                                     TEAM_STRIKE[0], TEAM_STRIKE[1], TEAM_STRIKE[2]};
constexpr E SLIDE_START[] = {{1, Do::Sound, SND_SLIDING}};
constexpr E STYLE1_PUNCH_TWICE[] = {{1, Do::Sound, SND_SLIDING}, {10, Do::ClearHits}};
constexpr W KIND1_RUNNING_PUNCH_POSES[] = {{1, 61}, {30, 4}, {38, 3}};
constexpr W STYLE3_RUNNING_PUNCH_POSES[] = {Cycle(1, 10, 5, 4, 0), {26, 6, COMMON}};

constexpr AttackRule RUNNING_KICK_RULE = {.stat = Stat::Kick, .plus = {Plus(By::Speed, 200)}, .reaction = 3};
// Style 1 runs into its punch at half the power, whatever its kind.
// The running punch strikes at half weight in style 1, whatever the row.
constexpr AttackRule RUNNING_PUNCH_RULE = {.stat = Stat::Punch, .plus = {Plus(By::Speed, 200)}, .halves = If::StyleOne, .reaction = 3};
constexpr AttackRule TEAM_RUNNING_KICK_RULE = {.stat = Stat::Kick, .plus = {Plus(By::Speed, 200)}, .reaction = 0};
constexpr AttackRule TEAM_RUNNING_PUNCH_RULE = {.stat = Stat::Punch, .plus = {Plus(By::Speed, 200)}, .halves = If::StyleOne, .reaction = 0};

constexpr MoveEnd RUNNING_END = EndWith(31, ACT_IDLE_A);
constexpr Variant TEAM_RUNNING_KICK = {TEAM_KICK_POSES, TEAM_RUNNING_STRIKE, EndWith(18, ACT_IDLE_A), &TEAM_RUNNING_KICK_RULE};
constexpr Variant TEAM_RUNNING_PUNCH = {TEAM_PUNCH_POSES, TEAM_RUNNING_STRIKE, EndWith(18, ACT_IDLE_A), &TEAM_RUNNING_PUNCH_RULE};
constexpr Variant KIND1_RUNNING_PUNCH = {KIND1_RUNNING_PUNCH_POSES, UNCHAINED<1, SND_SLIDING, 30>, EndWith(46, ACT_STAND)};
constexpr W RK_POSES_0[] = {{1, 9}};
constexpr W RK_POSES_1[] = {{1, 3}};
constexpr W RK_POSES_2[] = {{1, 14}, {4, 15}};
constexpr W RK_POSES_4[] = {{1, 13}};
constexpr W RP_POSES_0[] = {{1, 10}};
constexpr W RP_POSES_1[] = {{1, 8}, {10, 9}};
constexpr W RP_POSES_2[] = {{1, 12}, {4, 13}};
// Style 3's running kick is a jump: it bounces off what it hits and ends only
// by landing. The contact notes the frame of the hit in the parameter; the
// bounce shows for the 7 frames after it.
constexpr Start KICK_JUMP_START = {.vz = -400, .dragX = 0, .dragY = 0, .gravity = FALL_GRAVITY, .airborne = 1, .param = 0};
constexpr E KICK_JUMP[] = {{1, Do::Sound, SND_KARABURI}, {1, Set(Field::CanJump), 0}, {1, Add(Field::Jumps), 1}, {1, Do::OpenAirJump}};
constexpr W KICK_JUMP_POSES[] = {{1, 32}, {5, 33}};
constexpr W KICK_BOUNCE_POSES[] = {{1, 34}, {8, 35}};
constexpr Variant RUNNING_KICK_ROWS[STYLE_COUNT] = {
    {RK_POSES_0, SLIDE_START, RUNNING_END},
    {RK_POSES_1, SLIDE_START, RUNNING_END},
    {RK_POSES_2, SLIDE_START, RUNNING_END},
    {.poses = KICK_JUMP_POSES, .events = KICK_JUMP, .start = &KICK_JUMP_START, .sinceParam = KICK_BOUNCE_POSES},
    {RK_POSES_4, SLIDE_START, RUNNING_END},
};
constexpr Variant RUNNING_PUNCH_ROWS[STYLE_COUNT] = {
    {RP_POSES_0, SLIDE_START, RUNNING_END},
    {RP_POSES_1, STYLE1_PUNCH_TWICE, RUNNING_END},
    {RP_POSES_2, SLIDE_START, RUNNING_END},
    {STYLE3_RUNNING_PUNCH_POSES, SLIDE_START, RUNNING_END},
    {RK_POSES_4, SLIDE_START, RUNNING_END},  // style 4 strikes alike with fist and foot
};

// ---- the running-jump kick and punch: one pose, ended by landing ------------------------------
constexpr E LEAP[] = {JumpWindow(1, 5), {1, Do::Sound, SND_KARABURI}};
constexpr W POSE_1[] = {{1, 1}};
constexpr W POSE_2[] = {{1, 2}};
constexpr W POSE_3[] = {{1, 3}};
constexpr W POSE_7[] = {{1, 7}};
constexpr W POSE_8[] = {{1, 8}};
constexpr W POSE_12[] = {{1, 12}};
constexpr W POSE_16[] = {{1, 16}};
constexpr W POSE_20[] = {{1, 20}};
constexpr W POSE_28[] = {{1, 28}};
constexpr W POSE_31[] = {{1, 31}};
constexpr W POSES_1_THEN_2[] = {{1, 1}, {4, 2}};
constexpr Variant TEAM_RUNNING_JUMP_KICK = {POSE_20};
constexpr Variant RUNNING_JUMP_KICK_ROWS[STYLE_COUNT] = {{POSE_7}, {POSE_3}, {POSE_16}, {POSE_31}, {POSE_12}};
constexpr Variant TEAM_RUNNING_JUMP_PUNCH = {POSE_8};
constexpr Variant RUNNING_JUMP_PUNCH_ROWS[STYLE_COUNT] = {{POSE_8}, {POSE_28}, {POSES_1_THEN_2}, {POSE_2}, {POSE_1}};

// ---- the slide down a slope ---------------------------------------------------------------------
constexpr W SLIDE_POSES[] = {{1, 54, COMMON}};
constexpr Variant SLIDE = {SLIDE_POSES, SLIDE_START, EndWith(31, ACT_IDLE_A)};

// ---- the attacks on a downed enemy: a short hop onto it ------------------------------------------
// The hop leaves the ground so that its landing ends it (the kick from the
// mount starts on the ground); it rises in one pose and comes down in the
// stomp's or the punch's.
constexpr Start HOP_START = {.vx = 0, .vy = 0, .vz = -420, .ax = 0, .ay = 0, .dragX = 0, .gravity = FALL_GRAVITY, .airborne = 1};
template <uint16_t LANDING>
constexpr E HOP[] = {{1, Do::Sound, SND_JUMP}, EveryFrame(1, TO_THE_END, Do::ShowPose, 25, If::Rising),
                     EveryFrame(1, TO_THE_END, Do::ShowPose, LANDING, If::NotRising)};
constexpr Variant HOP_ONTO_STOMP = {{}, HOP<55>, {}, nullptr, nullptr, &HOP_START};
constexpr Variant HOP_ONTO_PUNCH = {{}, HOP<54>, {}, nullptr, nullptr, &HOP_START};

// ---- the rush on a dizzy enemy ----------------------------------------------------------------------
constexpr AttackRule RUSH_PUNCH_RULE = {.stat = Stat::Punch, .factor = 1.5, .when = When::EveryFrame, .reaction = 1};
constexpr AttackRule RUSH_KICK_RULE = {.stat = Stat::Kick, .factor = 1.5, .when = When::EveryFrame, .reaction = 1};
// The weapon's base power times the punch x 1.5, at half weight.
constexpr AttackRule RUSH_WEAPON_RULE = {.stat = Stat::Punch, .factor = 1.5, .over = 2, .weaponBlow = true, .add = 50, .reaction = 1};

constexpr W RUSH_KIND1_POSES[] = {{1, 6}, {5, 7}, {10, 8}, {15, 9}};
constexpr W RUSH_TEAM_KICK_POSES[] = {{1, 12}, {10, 17}, {14, 18}, {18, 19}};
constexpr W RUSH_TEAM_PUNCH_POSES[] = {{1, 12}, {10, 13}, {14, 14}, {18, 15}, {26, 16}};
constexpr W RUSH_WEAPON_POSES[] = {{1, 208, COMMON},  {4, 209, COMMON},  {8, 210, COMMON},
                                   {12, 211, COMMON}, {20, 209, COMMON}, {24, 208, COMMON}};
constexpr W RUSH_POSES_0[] = {{1, 4}, {4, 5}, {8, 6}, {20, 4}};
constexpr W RUSH_POSES_1[] = {{1, 4}, {4, 5}, {8, 6}, {10, 7}, {21, 29}};
constexpr W RUSH_POSES_2[] = {{1, 5}, {4, 6}, {8, 7}, {12, 8}, {16, 9}, {20, 10}, {24, 11}, {28, 3, COMMON}, {32, 0}};
constexpr W RUSH_POSES_3[] = {{1, 6}, {4, 7}, {8, 8}, {12, 9}, {16, 3}, {20, 6}, {24, 0}};
constexpr W RUSH_POSES_4[] = {{1, 6}, {4, 7}, {8, 8}, {12, 9}, {16, 10}, {26, 11}, {30, 7}, {34, 6}};
template <int16_t PHASE_OVER>
constexpr E PHASE_OVER_AT[] = {ActiveEnds(PHASE_OVER)};
constexpr E RUSH_WEAPON_EVENTS[] = {ActiveEnds(12), {20, Set(Field::Live), 0}};
constexpr E RUSH_KIND1_EVENTS[] = {{4, Do::Sound, SND_TSUKITOBASI}};

// Kind 1's rush sets no power of its own: it hits with what its last move left.
constexpr Variant RUSH_KIND1 = {RUSH_KIND1_POSES, RUSH_KIND1_EVENTS, EndWith(20, ACT_STAND)};
constexpr Variant RUSH_TEAM_KICK = {RUSH_TEAM_KICK_POSES, UNCHAINED<10, SND_KARABURI, 18>, EndWith(26, ACT_STAND), &RUSH_KICK_RULE};
constexpr Variant RUSH_TEAM_PUNCH = {RUSH_TEAM_PUNCH_POSES, UNCHAINED<10, SND_KARABURI, 18>, EndWith(30, ACT_STAND), &RUSH_PUNCH_RULE};
constexpr Variant RUSH_WEAPON = {RUSH_WEAPON_POSES, RUSH_WEAPON_EVENTS, EndWith(28, ACT_STAND), &RUSH_WEAPON_RULE};
constexpr Variant RUSH_ROWS[STYLE_COUNT] = {
    {RUSH_POSES_0, PHASE_OVER_AT<8>, EndWith(25, ACT_IDLE_A), &RUSH_PUNCH_RULE},
    {RUSH_POSES_1, PHASE_OVER_AT<10>, EndWith(25, ACT_IDLE_A), &RUSH_PUNCH_RULE},
    {RUSH_POSES_2, PHASE_OVER_AT<20>, EndWith(36, ACT_IDLE_A), &RUSH_KICK_RULE},
    {RUSH_POSES_3, PHASE_OVER_AT<16>, EndWith(28, ACT_IDLE_A), &RUSH_KICK_RULE},
    {RUSH_POSES_4, PHASE_OVER_AT<16>, EndWith(38, ACT_IDLE_A), &RUSH_PUNCH_RULE},
};

}  // namespace

constexpr Move PUNCH = {
    .attack = {.stat = Stat::Punch, .plus = {Plus(By::Jump, 200, If::Airborne)}},
    .variants = {.kind1 = &KIND1_PUNCH, .team = &TEAM_PUNCH, .styles = Styles(PUNCH_ROWS)},
    .events = PUNCH_WINDOWS,
};
constexpr Move KICK = {
    .attack = {.stat = Stat::Kick, .plus = {Plus(By::Jump, 200, If::Airborne)}},
    .variants = {.team = &TEAM_KICK, .styles = Styles(KICK_ROWS)},
    .events = KICK_WINDOWS,
};
constexpr Move RUNNING_KICK = {
    .attack = RUNNING_KICK_RULE,
    .variants = {.team = &TEAM_RUNNING_KICK, .styles = Styles(RUNNING_KICK_ROWS)},
};
constexpr Move RUNNING_PUNCH = {
    .attack = RUNNING_PUNCH_RULE,
    .variants = {.kind1 = &KIND1_RUNNING_PUNCH, .team = &TEAM_RUNNING_PUNCH, .styles = Styles(RUNNING_PUNCH_ROWS)},
};
constexpr Move RUNNING_JUMP_KICK = {
    .attack = {.stat = Stat::Kick, .plus = {Plus(By::SpeedTimesJump, 10000)}, .when = When::EveryFrame, .reaction = 2},
    .variants = {.team = &TEAM_RUNNING_JUMP_KICK, .styles = Styles(RUNNING_JUMP_KICK_ROWS)},
    .events = LEAP,
};
constexpr Move RUNNING_JUMP_PUNCH = {
    .attack = {.stat = Stat::Punch, .plus = {Plus(By::SpeedTimesJump, 10000)}, .when = When::EveryFrame, .reaction = 2},
    .variants = {.team = &TEAM_RUNNING_JUMP_PUNCH, .styles = Styles(RUNNING_JUMP_PUNCH_ROWS)},
    .events = LEAP,
};
constexpr Move SLOPE_SLIDE = {
    .attack = {.stat = Stat::Punch, .factor = 1.5, .when = When::EveryFrame, .reaction = 1},
    .variants = {.styles = EveryStyle(SLIDE)},
};
constexpr Move STOMP = {
    .attack = {.stat = Stat::Kick, .factor = 1.2, .plus = {Plus(By::Jump, 200)}},
    .variants = {.styles = EveryStyle(HOP_ONTO_STOMP)},
};
constexpr Move DOWN_PUNCH = {
    .attack = {.stat = Stat::Punch, .factor = 1.2, .plus = {Plus(By::Jump, 200)}},
    .variants = {.styles = EveryStyle(HOP_ONTO_PUNCH)},
};
constexpr Move DIZZY_RUSH = {
    .attack = {.reaction = 1},
    .variants = {.kind1 = &RUSH_KIND1, .team = &RUSH_TEAM_PUNCH, .teamParam1 = &RUSH_TEAM_KICK, .weapon = &RUSH_WEAPON,
                 .styles = Styles(RUSH_ROWS)},
};
