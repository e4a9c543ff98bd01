// The throws that follow a catch or a hold without a throw skill of their
// own: the catch's throw, which sends its victim off as a missile; the
// special team's vault over a held enemy, which knocks it away as one; and
// the lift and beat of a downed enemy. Each side is its own move, held to
// the other by the partner links.

#include "actions/Moves.h"
#include "actions/PairMoves.h"
#include "actions/SpecialMoves.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/ThrowTables.h"

namespace {

using E = FrameEvent;

// ---- the catch's throw: a turn, a heave that lets the body go, and the body sent flying -----
constexpr PoseWindow CATCH_THROW_POSES[] = {{1, 129, COMMON}, {4, 130, COMMON}, {8, 133, COMMON}, {12, 134, COMMON}};
constexpr E CATCH_THROW_EVENTS[] = {{1, Do::TurnAround}, EveryFrame(4, 7, Do::LetGo)};
constexpr Variant CATCH_THROW_ROW{.poses = CATCH_THROW_POSES, .events = CATCH_THROW_EVENTS, .end = {25, EndBy::OnGroundFrom, ACT_IDLE_A}};

// The body goes off the way the contact pushed it (the parameter set: the
// other way), as a missile that hits everyone but its thrower, teammates too.
// The way it goes is read from the parameter before the start state puts the
// parameter back to 0.
constexpr E CAUGHT_WAY[] = {OnlyIf(If::ParamZero, 1, Set(Field::Vx), 400), OnlyIf(If::ParamSet, 1, Set(Field::Vx), -400)};
constexpr Start CAUGHT_START{.vy = 0, .vz = -550, .ax = 0, .ay = 0, .dragX = 0, .dragY = 0, .gravity = FALL_GRAVITY,
                             .airborne = 1, .param = 0, .reaction = 2, .stun = 0, .reach = 10, .hitSound = 255,
                             .friendlyFire = 1, .damageMode = 1, .guardable = 0, .hitAll = 0, .invulnerable = 1,
                             .phase = 0};
constexpr E CAUGHT_EVENTS[] = {
    {1, Add(Field::CounterCredit), -1}, {1, Do::ClearHits}, {1, Do::Mark, 255, MARK_KEPT_SLOT}, {1, Do::KeepThrower},
    // Off the thrower's hands: faster and low.
    {8, Do::LetGo},             {8, Do::VxAlong, 700},       {8, Set(Field::Vz), -100},       {8, Set(Field::Gravity), FALL_GRAVITY},
};
constexpr AttackRule CAUGHT_BODY{.stat = Stat::Pending, .starts = false};
// Held still, then tumbling: forward when it moves the way it faces.
constexpr PoseWindow CAUGHT_POSES[] = {{1, 13, COMMON}, {3, 17, COMMON}, {6, 49, COMMON}};
constexpr E CAUGHT_FORWARD[] = {WhileBoth(3, 5, If::Forward, If::Always, Do::ShowPose, 28)};
constexpr Variant CAUGHT_ROW{.poses = CAUGHT_POSES, .events = CAUGHT_FORWARD};
// Its first landing marks the parameter: from then on it tumbles.
constexpr PoseWindow CAUGHT_DOWN_POSES[] = {{1, 17, COMMON}};
constexpr E CAUGHT_DOWN_EVENTS[] = {EveryFrame(1, TO_THE_END, Set(Field::Invulnerable), 0),
                                    EveryFrame(1, TO_THE_END, Do::ShowPose, 28, If::Forward)};
constexpr Variant CAUGHT_DOWN{.poses = CAUGHT_DOWN_POSES, .events = CAUGHT_DOWN_EVENTS};
// Let go by its thrower before the heave, it bounces.
constexpr E CAUGHT_LOST_EVENTS[] = {
    EveryFrame(1, TO_THE_END, Set(Field::Invulnerable), 0), EveryFrame(1, TO_THE_END, Set(Field::CounterCredit), 1),
    EveryFrame(1, TO_THE_END, Set(Field::Vx), 0),           EveryFrame(1, TO_THE_END, Set(Field::Ax), 0),
    EveryFrame(1, TO_THE_END, Set(Field::Vz), 0),           EveryFrame(1, TO_THE_END, Set(Field::Gravity), FALL_GRAVITY),
    EveryFrame(1, TO_THE_END, Do::Next, ACT_BOUNCE),
};
constexpr Variant CAUGHT_LOST{.events = CAUGHT_LOST_EVENTS};

// ---- the special team's throw: over the victim's head and down on it -----------------------
// The thrower reaches the victim's place plus an offset (1/100 pixel, x
// behind the victim against the thrower's facing) on each window, is sent
// down at it on the follow frame, glides forward at 50 and lets it go;
// then it lands, or falls with its air pose. The special team's own set, the
// common set for the others. Let go before the follow frame, it falls.
constexpr PoseWindow TEAM_VAULT_POSES[] = {{1, 74}, {6, 75}, {12, 76}, {18, 77}, {24, 79}, {29, 31}, {34, 28}};
constexpr PoseWindow VAULT_POSES[] = {{1, 181, COMMON}, {9, 182, COMMON}, {17, 183, COMMON}, {25, 184, COMMON},
                                      {33, 122, COMMON}, {37, 23, COMMON}, {41, 20, COMMON}};
constexpr E VAULT_START[] = {{1, Do::Sound, SND_TSUKAMI}};
constexpr int32_t VAULT_AXES = LOCK_X | LOCK_Z;
struct VaultTiming {
  int16_t windows[3][2];       // the frames at each offset
  int16_t follow;              // F: down at the victim
  int16_t glideFrom, glideTo;  // drifting forward at 50
  int16_t release;             // the link cut, the knock
  int16_t landFrom;            // on the ground it lands; in the air it falls
  int32_t airPose;             // shown in the air (+ OWN_POSE: of the own set)
};
constexpr std::array<FrameEvent, 14> VaultRows(const VaultTiming& t) {
  const auto& w = t.windows;
  return {{
      EveryFrame(1, static_cast<int16_t>(t.release - 1), Set(Field::Vx), 0),
      EveryFrame(1, static_cast<int16_t>(t.release - 1), Set(Field::Vz), 0),
      AtPartner(w[0][0], w[0][1], Do::ReachPartner, VAULT_AXES, 1200, 0, -2400),
      AtPartner(w[1][0], w[1][1], Do::ReachPartner, VAULT_AXES, 0, 0, -3000),
      AtPartner(w[2][0], w[2][1], Do::ReachPartner, VAULT_AXES, -1200, 0, -2400),
      {t.follow, SetAhead(Field::Vx), 600},
      {t.follow, Set(Field::Vz), 1600},
      EveryFrame(t.glideFrom, t.glideTo, SetAhead(Field::Vx), 50),
      EveryFrame(t.glideFrom, t.glideTo, Set(Field::Vy), 0),
      EveryFrame(t.glideFrom, t.glideTo, Set(Field::Vz), 0),
      {t.release, Do::LetGo},
      {t.release, Do::Sound, SND_TSUKITOBASI},
      EveryFrame(t.landFrom, TO_THE_END, Set(Field::Gravity), FALL_GRAVITY, If::Airborne),
      EveryFrame(t.landFrom, TO_THE_END, Do::ShowPose, t.airPose, If::Airborne),
  }};
}
constexpr auto TEAM_VAULT_EVENTS = VaultRows({{{1, 5}, {6, 11}, {12, 17}}, 18, 24, 28, 28, 35, OWN_POSE + 4});
constexpr auto VAULT_EVENTS = VaultRows({{{1, 8}, {9, 16}, {17, 24}}, 25, 33, 36, 36, 42, 25});
// The vault's speeds only carry the thrower to its place over the victim
// for one step, and every step before the release starts them afresh; let
// go, it falls from where it is, not on with the speed of its last reach
// (the first one lifts it from the floor to above the victim's head at once).
constexpr E VAULT_LOST_EVENTS[] = {EveryFrame(1, TO_THE_END, Set(Field::Vx), 0), EveryFrame(1, TO_THE_END, Set(Field::Vz), 0),
                                   EveryFrame(1, TO_THE_END, Do::LetGo), EveryFrame(1, TO_THE_END, Do::Next, ACT_FALL)};
constexpr Variant TEAM_VAULT{.poses = TEAM_VAULT_POSES, .events = TEAM_VAULT_EVENTS, .end = {35, EndBy::OnGroundFrom, ACT_LAND_B}};
constexpr Variant VAULT{.poses = VAULT_POSES, .events = VAULT_EVENTS, .end = {42, EndBy::OnGroundFrom, ACT_LAND_B}};
constexpr Variant TEAM_VAULT_LOST{.poses = TEAM_VAULT_POSES, .events = VAULT_LOST_EVENTS};
constexpr Variant VAULT_LOST{.poses = VAULT_POSES, .events = VAULT_LOST_EVENTS};

// The victim held still in the air while the thrower vaults, then sent up;
// its variant goes by its thrower's kind, kept on its frame 1. On frame 2 it
// takes the damage its thrower's throw makes, and strikes with it. Let go
// from frame 3, it bounces.
constexpr PoseWindow TEAM_VAULTED_POSES[] = {{1, 15, COMMON}, {6, 13, COMMON}, {18, 19, COMMON}};
constexpr PoseWindow VAULTED_POSES[] = {{1, 15, COMMON}, {9, 13, COMMON}, {25, 19, COMMON}};
constexpr E VAULTED_START[] = {{1, Do::ClearHits}, {1, Do::KeepPartnerKind}};
constexpr Start VAULTED_HOLD = Unlocked(HELD_ALOFT);
constexpr E TEAM_VAULTED_EVENTS[] = {
    OnlyIf(If::Partnered, 2, Do::PartnerThrowDamage), OnlyIf(If::Partnered, 2, Do::Strike), OnlyIf(If::Partnered, 2, Do::Mark, 255),
    EveryFrame(1, TO_THE_END, Set(Field::Vz), 0), {18, Do::TurnAround}, {18, Set(Field::Vz), -3200}, {18, Set(Field::Airborne), 1},
};
constexpr E VAULTED_EVENTS[] = {
    OnlyIf(If::Partnered, 2, Do::PartnerThrowDamage), OnlyIf(If::Partnered, 2, Do::Strike), OnlyIf(If::Partnered, 2, Do::Mark, 255),
    EveryFrame(1, TO_THE_END, Set(Field::Vz), 0), {25, Do::TurnAround}, {25, Set(Field::Vz), -3200}, {25, Set(Field::Airborne), 1},
};
constexpr E VAULTED_LOST_EVENTS[] = {EveryFrame(1, TO_THE_END, Do::LetGo), EveryFrame(1, TO_THE_END, Do::Next, ACT_BOUNCE)};
constexpr Variant TEAM_VAULTED{.poses = TEAM_VAULTED_POSES, .events = TEAM_VAULTED_EVENTS, .end = {24, EndBy::Fixed, ACT_TEAM_THROWN_B}};
constexpr Variant OTHER_VAULTED{.poses = VAULTED_POSES, .events = VAULTED_EVENTS, .end = {33, EndBy::Fixed, ACT_TEAM_THROWN_B}};
constexpr Variant TEAM_VAULTED_LOST{.poses = TEAM_VAULTED_POSES, .events = VAULTED_LOST_EVENTS, .end = {24, EndBy::Fixed, ACT_TEAM_THROWN_B}};
constexpr Variant VAULTED_LOST{.poses = VAULTED_POSES, .events = VAULTED_LOST_EVENTS, .end = {33, EndBy::Fixed, ACT_TEAM_THROWN_B}};
constexpr AttackRule VAULTED_BODY{.stat = Stat::Pending, .when = When::OnStrike, .starts = false};

// Knocked away as a missile the way its thrower faces.
constexpr PoseWindow VAULTED_OFF_POSES[] = {{1, 49, COMMON}};
constexpr Start VAULTED_OFF_START{.vx = 0, .vy = 0, .vz = -400, .ax = 0, .ay = 0, .dragX = 0, .dragY = 0,
                                  .gravity = FALL_GRAVITY, .airborne = 1, .param = 0, .reaction = 2, .reach = 10,
                                  .friendlyFire = 1};
constexpr E VAULTED_OFF_EVENTS[] = {
    {1, Do::KeepThrower}, OnlyIf(If::Partnered, 1, SetAhead(Field::Vx).ByPartnersFacing(), 450), {1, Do::LetGo},
    {1, Add(Field::CounterCredit), -1},
};
constexpr Variant VAULTED_OFF_ROW{.poses = VAULTED_OFF_POSES, .events = VAULTED_OFF_EVENTS, .start = &VAULTED_OFF_START};

// ---- the lift and beat: a downed enemy lifted and struck four times ------------------------
// Let go, or at the end, the lifter stands.
constexpr int16_t LIFT_END = 28;
constexpr PoseWindow LIFT_BEAT_POSES[] = {{1, 6, COMMON}, Cycle(5, 212, 3, 2, 5, COMMON)};
// On frame 1 the victim may not have begun yet: a partner counts as lost there only when there is none.
constexpr auto LIFT_BEAT_EVENTS = Rows(
    E{1, Do::ThrowDamage, 0}, WhenLost(1, TO_THE_END, {{Do::Next, ACT_STAND}}, If::NoPartner),
    E{LIFT_END, Do::Next, ACT_STAND}, E{LIFT_END, Do::LetGo},
    Every(6, 8, 26, Do::DealPending, SND_HIT02, If::Partnered));  // (frame - 5) mod 6 = 3
constexpr Variant LIFT_BEAT_ROW{.poses = LIFT_BEAT_POSES, .events = LIFT_BEAT_EVENTS};

// Held 16 pixels in front of the lifter and 4 above it, drawn by turns over
// and under it; from frame 5 it kicks, face up or face down (the parameter).
// Let go, or at the end, it lies down, its down time halved at the end.
constexpr E LIFTED_EVENTS[] = {
    Every(2, 2, TO_THE_END, Do::DrawByPartner, 1), Every(2, 1, TO_THE_END, Do::DrawByPartner, -1),
    Spans(6, 3, 5, TO_THE_END, Do::ShowPose, 18, If::ParamZero), Spans(6, 3, 8, TO_THE_END, Do::ShowPose, 17, If::ParamZero),
    Spans(6, 3, 5, TO_THE_END, Do::ShowPose, 27, If::ParamSet),  Spans(6, 3, 8, TO_THE_END, Do::ShowPose, 28, If::ParamSet),
    AtPartner(1, TO_THE_END, Do::ReachPartner, LOCK_X | LOCK_Y | BY_PARTNER, -1600, 0, 0),
    AtPartner(5, TO_THE_END, Do::ReachPartner, LOCK_Z, 0, 0, -400), EveryFrame(5, TO_THE_END, Set(Field::Airborne), 1),
};
constexpr Variant LIFTED_ROW{.events = LIFTED_EVENTS};
// The hold lifts the body by giving it the whole rise to its place as
// vertical speed on frame 5 and holds it there with none after. Let go on
// the step after that rise, it would keep the speed into lying, and a lying
// body taken off the floor falls only by gravity: it would fly up some 28
// pixels before coming down. It drops from where it was held instead.
constexpr E LIFTED_LOST_EVENTS[] = {
    EveryFrame(1, TO_THE_END, Set(Field::Vz), 0),
    EveryFrame(1, TO_THE_END, Do::LetGo), EveryFrame(LIFT_END, TO_THE_END, Scale(Field::DownTime), 5),
    EveryFrame(1, TO_THE_END, Do::Next, ACT_LYING_FACE_UP, If::ParamZero),
    EveryFrame(1, TO_THE_END, Do::Next, ACT_LYING_FACE_DOWN, If::ParamSet),
};
constexpr Variant LIFTED_LOST{.events = LIFTED_LOST_EVENTS};

}  // namespace

const Move CATCH_THROW{.attack = NO_ATTACK, .variants = Every(CATCH_THROW_ROW)};
const Move CAUGHT{.attack = CAUGHT_BODY,
                  .variants = {.picks = {{{If::Unlinked, If::Always, &CAUGHT_LOST, 2, 7}, {If::ParamSet, If::Always, &CAUGHT_DOWN, 2}}},
                               .styles = EveryStyle(CAUGHT_ROW)},
                  .events = CAUGHT_EVENTS,
                  .start = &CAUGHT_START,
                  .pairedWith = ACT_RUNNING_CATCH_THROW,
                  .before = CAUGHT_WAY};
const Move VAULT_THROW{.attack = NO_ATTACK,
                       .variants = {.picks = {{{If::Unlinked, If::SpecialTeam, &TEAM_VAULT_LOST, 2, 17},
                                               {If::SpecialTeam, If::Always, &TEAM_VAULT},
                                               {If::Unlinked, If::Always, &VAULT_LOST, 2, 24}}},
                                    .styles = EveryStyle(VAULT)},
                       .events = VAULT_START,
                       .start = &HELD_ALOFT,
                       .pairedWith = ACT_TEAM_THROWN_A};
const Move VAULTED{.attack = VAULTED_BODY,
                   .variants = {.picks = {{{If::Unlinked, If::Param2Team, &TEAM_VAULTED_LOST, 3},
                                           {If::Unlinked, If::Always, &VAULTED_LOST, 3},
                                           {If::Param2Team, If::Always, &TEAM_VAULTED}}},
                                .styles = EveryStyle(OTHER_VAULTED)},
                   .events = VAULTED_START,
                   .start = &VAULTED_HOLD,
                   .pairedWith = ACT_TEAM_THROW};
const Move VAULTED_OFF{.attack = NO_ATTACK, .variants = Every(VAULTED_OFF_ROW)};
const Move LIFT_BEAT{.attack = NO_ATTACK, .variants = Every(LIFT_BEAT_ROW), .pairedWith = ACT_MASSAGED};
const Move LIFTED{.attack = NO_ATTACK,
                  .variants = {.picks = {{{If::NoPartner, If::Always, &LIFTED_LOST},
                                          {If::PartnerLeft, If::Always, &LIFTED_LOST, 2},
                                          {If::Always, If::Always, &LIFTED_LOST, LIFT_END, LIFT_END}}},
                               .styles = EveryStyle(LIFTED_ROW)},
                  .pairedWith = ACT_MASSAGE};
