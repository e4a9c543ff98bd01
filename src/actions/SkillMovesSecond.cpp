// The second table of skill moves: the weapon flurry, the staff whirl and the
// hurricane; the lift of every loose weapon and its hurl; the body drill and
// the self torpedo; the catch that turns into a throw; the strike flurry from
// the mount; the kick and punch flurries with a finisher; the spinning body
// and the spinning dash out of a run; the teleport.
#include <cstdlib>

#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "battle/Weapon.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"
#include "fighter/FighterServices.h"
#include "platform/IntOps.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

constexpr int32_t WEAPON_KIND_CLUB = 5;
constexpr int32_t HEAVY_WEAPON_TEST = 0;  // the kinds held in both hands
constexpr int32_t WEAPON_BOOST_DIVISOR = 250;  // a run or a jump adds weapon x speed (or jump) / 250
constexpr int32_t BODY_BOOST_DIVISOR = 300;    // the drill's defence x speed (or jump) / 300
constexpr int32_t REACTION_OWN_CHOICE = 255;   // the victim's reaction by its own rules
constexpr int32_t WEAPON_COMMAND_LIFT = 0, WEAPON_COMMAND_HURL = 1;
constexpr uint8_t CATCH_HIT_SOUND = 5;
constexpr int32_t KNIFE_FORM = 1;  // the punch flurry's form with a held weapon, kept in the parameter

constexpr MoveEnd OnGroundFrom(int16_t frame) { return {frame, EndBy::OnGroundFrom, ACT_IDLE_A}; }

// ---- the weapon flurry: three quick blows, then the follow-through -----------------------------
template <int SOUND>
constexpr E FLURRY_EVENTS[] = {
    {1, Do::OpenJump},  {5, Do::ShutJump}, {1, Do::ClearHits},  {1, Do::Sound, SOUND}, {7, Do::ClearHits},
    {7, Do::Sound, SOUND}, {13, Do::ClearHits}, {13, Do::Sound, SOUND}, {18, Do::PhaseOver},
};
constexpr W FLURRY_HEAVY_POSES[] = {Cycle(1, 140, 3, 2, 1, COMMON), {18, 142, COMMON}};
constexpr W FLURRY_OTHER_POSES[] = {Cycle(1, 130, 3, 2, 1, COMMON), {18, 132, COMMON}};
constexpr Variant FLURRY_HEAVY = {FLURRY_HEAVY_POSES, FLURRY_EVENTS<SND_KARABURI>, StandOrFall(24, ACT_STAND)};
constexpr Variant FLURRY_CLUB = {FLURRY_OTHER_POSES, FLURRY_EVENTS<SND_KARABURI2>, StandOrFall(24, ACT_STAND)};
constexpr Variant FLURRY_OTHER = {FLURRY_OTHER_POSES, FLURRY_EVENTS<SND_KARABURI>, StandOrFall(24, ACT_STAND)};

// The kind in hand, or the one the move began with once the weapon is gone.
const Variant& FlurryFor(Fighter& f) {
  const Weapon* w = f.GetHeldWeapon();
  const int32_t kind = w ? w->GetKind() : f.GetActionParam() - 1;
  if (WeaponKindHasProperty(HEAVY_WEAPON_TEST, kind)) return FLURRY_HEAVY;
  return kind == WEAPON_KIND_CLUB ? FLURRY_CLUB : FLURRY_OTHER;
}

// ---- the staff whirl: turned about every six frames, one hit per target ------------------------
constexpr W WHIRL_POSES[] = {{1, 145, COMMON},  {3, 146, COMMON},  {7, 145, COMMON},  {9, 147, COMMON},
                             {13, 145, COMMON}, {15, 146, COMMON}, {19, 145, COMMON}, {21, 147, COMMON}};
constexpr E WHIRL_EVENTS[] = {{1, Do::Sound, SND_SPECIAL12}, {1, Do::OpenJump},   {5, Do::ShutJump},   {5, Do::TurnAround},
                              {11, Do::TurnAround},          {17, Do::TurnAround}, {23, Do::TurnAround}};
constexpr Variant WHIRL = {WHIRL_POSES, WHIRL_EVENTS, StandOrFall(24, ACT_STAND)};

// ---- the hurricane: six poses round, hitting anew every fifth frame ------------------------------
constexpr W HURRICANE_POSES[] = {Cycle(1, 148, 2, 6, 1, COMMON)};
constexpr E HURRICANE_EVENTS[] = {{1, Do::Sound, SND_SPECIAL13}, {1, Do::OpenJump},    {5, Do::ShutJump},
                                  {6, Do::ClearHits},            {11, Do::ClearHits},  {16, Do::ClearHits},
                                  {21, Do::ClearHits}};
constexpr Variant HURRICANE = {HURRICANE_POSES, HURRICANE_EVENTS, StandOrFall(24, ACT_STAND)};

// ---- the lift of every loose weapon, held until the control hurls them -------------------------
constexpr W LIFT_POSES[] = {Cycle(1, 154, 1, 2, 0, COMMON)};
constexpr E LIFT_EVENTS[] = {{1, Do::CommandWeapons, WEAPON_COMMAND_LIFT}, {1, Do::Sound, SND_SPECIAL14}};
constexpr Variant LIFT = {LIFT_POSES, LIFT_EVENTS};

constexpr W HURL_POSES[] = {{1, 129, COMMON}, {5, 130, COMMON}, {9, 133, COMMON}, {13, 134, COMMON}};
constexpr E HURL_EVENTS[] = {{1, Do::CommandWeapons, WEAPON_COMMAND_HURL}, {1, Do::Sound, SND_SPECIAL15}};
constexpr Variant HURL = {HURL_POSES, HURL_EVENTS, StandOrFall(22, ACT_STAND)};

// ---- the body drill: turned about and hitting anew every sixth frame ----------------------------
constexpr W DRILL_POSES[] = {{1, 159, COMMON},  {3, 160, COMMON},  {5, 161, COMMON},  {9, 160, COMMON},  {11, 159, COMMON},
                             {15, 160, COMMON}, {17, 161, COMMON}, {21, 160, COMMON}, {23, 159, COMMON}, {27, 160, COMMON},
                             {29, 161, COMMON}, {33, 160, COMMON}, {35, 159, COMMON}};
constexpr E DRILL_EVENTS[] = {{1, Do::Sound, SND_SPECIAL16}, {1, Do::TurnAround},  {7, Do::TurnAround}, {7, Do::ClearHits},
                              {13, Do::TurnAround},          {13, Do::ClearHits},  {19, Do::TurnAround}, {19, Do::ClearHits},
                              {25, Do::TurnAround},          {25, Do::ClearHits},  {31, Do::TurnAround}, {31, Do::ClearHits}};
constexpr Variant DRILL = {DRILL_POSES, DRILL_EVENTS, StandOrFall(36, ACT_STAND)};

// ---- the self torpedo: no end of its own; a wall knocks it back ----------------------------------
// It drives on ahead, on the ground as in the air, braking hard against any
// way it was still going, and strikes anew every eighth frame.
constexpr W TORPEDO_POSES[] = {Cycle(1, 164, 4, 2, 1, COMMON)};
constexpr E TORPEDO_EVENTS[] = {EveryFrame(1, TO_THE_END, Do::OpenJump, 0, If::OnGround),
                                EveryFrame(1, TO_THE_END, Do::AxAhead, 4),
                                EveryFrame(1, TO_THE_END, Do::BrakeVx, 9, If::Backwards),
                                Every(8, 16, TO_THE_END, Do::ClearHits)};
constexpr Variant TORPEDO = {TORPEDO_POSES, TORPEDO_EVENTS};

// ---- the catch: the basic punch's shape, a throw when it connects --------------------------------
constexpr E CATCH_WINDOWS[] = {{1, Do::OpenJump}, {5, Do::ShutJump}};
constexpr W CATCH_POSES_0[] = {{1, 4, COMMON}, {4, 2}, {8, 3}, {12, 2}};
constexpr W CATCH_POSES_1[] = {{1, 4, COMMON}, {4, 0}, {8, 1}, {12, 0}};
constexpr W CATCH_POSES_2[] = {{1, 0}, {4, 1}, {8, 2}, {12, 1}, {16, 0}};  // style 3's too
constexpr W CATCH_POSES_4[] = {{1, 0}, {4, 1}, {8, 2}, {12, 3}};
template <int16_t FRAME>
constexpr E WHOOSH[] = {{FRAME, Do::Sound, SND_KARABURI}};
constexpr Variant CATCH_ROWS[STYLE_COUNT] = {
    {CATCH_POSES_0, WHOOSH<7>, OnGroundFrom(17)},
    {CATCH_POSES_1, WHOOSH<7>, OnGroundFrom(17)},
    {CATCH_POSES_2, WHOOSH<7>, OnGroundFrom(20)},
    {CATCH_POSES_2, WHOOSH<7>, OnGroundFrom(20)},
    {CATCH_POSES_4, WHOOSH<2>, OnGroundFrom(16)},
};

// ---- the strike flurry on the mounted enemy --------------------------------------------------------
constexpr W MOUNT_FLURRY_POSES[] = {Cycle(1, 187, 2, 3, 1, COMMON)};
constexpr Variant MOUNT_FLURRY_ROW = {.poses = MOUNT_FLURRY_POSES, .hook = SpecialMoves::MountFlurryFrame};

// ---- the kick and punch flurries with a finisher --------------------------------------------------
// The blows before the finisher strike with the frame-1 power; the finisher
// raises it on its frame, and its window gives the victim's own reaction way.
template <Stat STAT, int16_t FINISHER>
int32_t FinisherFlurryPower(Fighter& f) {
  const int32_t fr = f.GetFrameCounter();
  const int32_t stat = STAT == Stat::Kick ? f.GetKickPower(1) : f.GetPunchPower(1);
  if (fr == FINISHER) return stat * 85 / 100;
  if (fr != 1) return -1;
  const int32_t p = stat * 75 / 100;
  if (!f.IsAirborne()) return p;
  // The kick's jump adds to the whole stat, the punch's to its three quarters.
  return p + (STAT == Stat::Kick ? stat : p) * f.GetJumpPower(1) / 200;
}
template <Stat STAT, int16_t FINISHER>
constexpr AttackRule FINISHER_RULE = {.when = When::EveryFrame, .formula = FinisherFlurryPower<STAT, FINISHER>,
                                      .reaction = REACTION_OWN_CHOICE};

constexpr E JUMP_AND_GRAB_WINDOW[] = {{1, Do::OpenJump}, {1, Do::OpenGrab}, {5, Do::ShutJump}, {5, Do::ShutGrab}};

// Style 4 has no flurry with a finisher: entered anyway, it stands or falls at once.
constexpr Variant NO_FORM = {.end = StandOrFall(1, ACT_IDLE_A)};

constexpr W KICK_FLURRY_POSES_0[] = {{1, 0}, {4, 1}, {8, 0}, {12, 1}, {16, 16}, {22, 17}, {25, 18}, {28, 19}};
constexpr W KICK_FLURRY_POSES_1[] = {{1, 2}, {4, 3}, {8, 2}, {12, 3}, {16, 20}, {22, 21}, {25, 22}, {28, 23}};
constexpr W KICK_FLURRY_POSES_2[] = {{1, 3}, {4, 4}, {7, 3}, {11, 4}, {14, 20}, {19, 21}, {22, 22}, {26, 23}};
constexpr W KICK_FLURRY_POSES_3[] = {{1, 3}, {4, 4}, {8, 3}, {12, 4}, {16, 23}, {22, 24}, {25, 25}, {28, 26}};
constexpr E KICK_FLURRY_EVENTS_0[] = {
    {4, Do::ClearHits},  {8, Do::ClearHits},  {12, Do::ClearHits},        {16, Do::ClearHits},
    {20, Do::ClearHits}, {24, Do::ClearHits}, {28, Do::ClearHits},        {32, Do::ClearHits},
    {4, Do::Sound, SND_KARABURI}, {12, Do::Sound, SND_KARABURI}, {24, Do::Sound, SND_KARABURI},
    {22, Do::SetReaction, 0},     {28, Do::PhaseOver},
};
constexpr E KICK_FLURRY_EVENTS_1[] = {
    {4, Do::ClearHits},  {8, Do::ClearHits},  {12, Do::ClearHits}, {16, Do::ClearHits},
    {20, Do::ClearHits}, {24, Do::ClearHits}, {28, Do::ClearHits}, {32, Do::ClearHits},
    {36, Do::ClearHits}, {4, Do::Sound, SND_KARABURI}, {12, Do::Sound, SND_KARABURI}, {24, Do::Sound, SND_KARABURI},
    {25, Do::SetReaction, 0},     {28, Do::PhaseOver},
};
constexpr E KICK_FLURRY_EVENTS_2[] = {
    {4, Do::ClearHits},           {11, Do::ClearHits},           {18, Do::ClearHits},
    {4, Do::Sound, SND_KARABURI}, {11, Do::Sound, SND_KARABURI}, {22, Do::Sound, SND_KARABURI},
    {22, Do::SetReaction, 0},     {26, Do::PhaseOver},
};
constexpr E KICK_FLURRY_EVENTS_3[] = {
    {4, Do::ClearHits},  {8, Do::ClearHits},  {12, Do::ClearHits}, {16, Do::ClearHits},
    {20, Do::ClearHits}, {24, Do::ClearHits}, {28, Do::ClearHits}, {32, Do::ClearHits},
    {36, Do::ClearHits}, {4, Do::Sound, SND_KARABURI}, {12, Do::Sound, SND_KARABURI}, {25, Do::Sound, SND_KARABURI},
    {25, Do::SetReaction, 0},     {28, Do::PhaseOver},
};
constexpr Variant KICK_FLURRY_ROWS[STYLE_COUNT] = {
    {KICK_FLURRY_POSES_0, KICK_FLURRY_EVENTS_0, StandOrFall(33, ACT_IDLE_A), &FINISHER_RULE<Stat::Kick, 24>},
    {KICK_FLURRY_POSES_1, KICK_FLURRY_EVENTS_1, StandOrFall(37, ACT_IDLE_A), &FINISHER_RULE<Stat::Kick, 24>},
    {KICK_FLURRY_POSES_2, KICK_FLURRY_EVENTS_2, StandOrFall(31, ACT_IDLE_A), &FINISHER_RULE<Stat::Kick, 22>},
    {KICK_FLURRY_POSES_3, KICK_FLURRY_EVENTS_3, StandOrFall(36, ACT_IDLE_A), &FINISHER_RULE<Stat::Kick, 25>},
    NO_FORM,
};

constexpr W PUNCH_FLURRY_POSES_0[] = {{1, 2}, {4, 3}, {8, 2}, {12, 3}, {16, 20}, {22, 21}, {25, 22}, {28, 23}};
constexpr W PUNCH_FLURRY_POSES_1[] = {{1, 0}, {4, 1}, {7, 0}, {11, 1}, {14, 24}, {20, 25}, {23, 26}, {26, 27}};
constexpr W PUNCH_FLURRY_POSES_2[] = {{1, 1}, {4, 2}, {8, 1}, {12, 2}, {16, 24}, {23, 25}, {27, 26}, {31, 27}};
constexpr W PUNCH_FLURRY_POSES_3[] = {{1, 1}, {4, 2}, {8, 1}, {12, 2}, {16, 27}, {23, 28}, {27, 29}, {31, 30}};
template <int16_t C1, int16_t C2, int16_t C3, int16_t K3, int16_t REACTION, int16_t CHAIN, int16_t LAST>
constexpr E PUNCH_FLURRY_EVENTS[] = {
    {C1, Do::ClearHits},           {C2, Do::ClearHits},           {C3, Do::ClearHits},
    {C1, Do::Sound, SND_KARABURI}, {C2, Do::Sound, SND_KARABURI}, {K3, Do::Sound, SND_KARABURI},
    {REACTION, Do::SetReaction, 0}, {CHAIN, Do::Chain},            {LAST, Do::PhaseOver},
};
constexpr Variant PUNCH_FLURRY_ROWS[STYLE_COUNT] = {
    {PUNCH_FLURRY_POSES_0, PUNCH_FLURRY_EVENTS<4, 12, 22, 20, 22, 30, 28>, StandOrFall(36, ACT_IDLE_A),
     &FINISHER_RULE<Stat::Punch, 20>},
    {PUNCH_FLURRY_POSES_1, PUNCH_FLURRY_EVENTS<4, 11, 18, 20, 20, 28, 26>, StandOrFall(33, ACT_IDLE_A),
     &FINISHER_RULE<Stat::Punch, 20>},
    {PUNCH_FLURRY_POSES_2, PUNCH_FLURRY_EVENTS<4, 12, 23, 23, 23, 33, 31>, StandOrFall(36, ACT_IDLE_A),
     &FINISHER_RULE<Stat::Punch, 23>},
    {PUNCH_FLURRY_POSES_3, PUNCH_FLURRY_EVENTS<4, 12, 23, 23, 23, 33, 31>, StandOrFall(36, ACT_IDLE_A),
     &FINISHER_RULE<Stat::Punch, 23>},
    NO_FORM,
};

// With the knife: stabs, then the rush's swings as the finisher.
int32_t KnifeFlurryPower(Fighter& f) {
  const int32_t fr = f.GetFrameCounter();
  const Weapon* w = f.GetHeldWeapon();
  const int32_t base = w ? w->GetBasePower() : 0;
  const int32_t punch = f.GetPunchPower(1);
  if (fr == 17) return w ? punch * base / 150 : -1;
  if (fr != 1) return -1;
  const int32_t p = punch * base / 200;
  return f.IsAirborne() ? p + p * f.GetJumpPower(1) / 200 : p;
}
constexpr AttackRule KNIFE_FLURRY_RULE = {.when = When::EveryFrame, .formula = KnifeFlurryPower, .reaction = REACTION_OWN_CHOICE};
constexpr W KNIFE_FLURRY_POSES[] = {{1, 194, COMMON},  {2, 195, COMMON},  {4, 196, COMMON},  {7, 195, COMMON},
                                    {10, 196, COMMON}, {13, 208, COMMON}, {17, 209, COMMON}, {20, 210, COMMON},
                                    {24, 211, COMMON}};
constexpr E KNIFE_FLURRY_EVENTS[] = {
    {4, Do::ClearHits},           {10, Do::ClearHits},          {17, Do::ClearHits},
    {2, Do::Sound, SND_KARABURI}, {8, Do::Sound, SND_KARABURI}, {14, Do::Sound, SND_KARABURI},
    {17, Do::SetReaction, 0},     {24, Do::PhaseOver},          {26, Do::Chain},
};
constexpr Variant KNIFE_FLURRY = {KNIFE_FLURRY_POSES, KNIFE_FLURRY_EVENTS, StandOrFall(32, ACT_STAND), &KNIFE_FLURRY_RULE};

const Variant& PunchFlurryFor(Fighter& f) {
  if (f.GetActionParam() == KNIFE_FORM) return KNIFE_FLURRY;
  const uint8_t style = f.GetStyle();
  return PUNCH_FLURRY_ROWS[style < STYLE_COUNT ? style : STYLE_COUNT - 1];
}

// ---- the spinning body and the spinning dash out of a run -------------------------------------------
constexpr W SHURIKEN_POSES[] = {Cycle(1, 239, 4, 6, 0, COMMON)};
constexpr Variant SHURIKEN = {.poses = SHURIKEN_POSES, .hook = SpecialMoves::ShurikenStart};
int32_t ShurikenPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  const double sum = punch * 1.5 + punch * f.GetSpeed(1) * f.GetJumpPower(1) / 10000 + punch * f.GetActionParam() / 180;
  return static_cast<int32_t>(sum);
}

constexpr W DASH_POSES[] = {Cycle(1, 245, 4, 4, 0, COMMON)};
constexpr E DASH_EVENTS[] = {{1, Do::SetParam, 0}, {1, Do::Sound, SND_SLIDING}};
constexpr Variant DASH = {DASH_POSES, DASH_EVENTS, {}, nullptr, SpecialMoves::SpinningDashFrame};
int32_t DashPower(Fighter& f) { return (f.GetDefence(ACT_STAND, 1) + f.GetSpeed(1) / 2) / 2; }

// ---- the teleport: away for fifteen frames, then dropped in where the stick pointed ------------------
constexpr W TELEPORT_POSES[] = {Cycle(1, 273, 4, 2, 0, COMMON)};
constexpr Variant TELEPORT = {TELEPORT_POSES, {}, {32, EndBy::Fixed, ACT_FALL}, nullptr, SpecialMoves::TeleportFrame};


}  // namespace

constexpr Move WEAPON_FLURRY = {
    .attack = {.formula = SpecialMoves::WeaponFlurryPower, .reaction = REACTION_OWN_CHOICE},
    .needsWeaponToStart = true,
    .setUp = SpecialMoves::NoteFlurryWeapon,
    .choose = FlurryFor,
};
constexpr Move STAFF_WHIRL = {
    .attack = {.formula = SpecialMoves::StaffWhirlPower, .reaction = 0},
    .variants = {.styles = EveryStyle(WHIRL)},
    .needsWeaponToStart = true,
};
constexpr Move HURRICANE_MOVE = {
    .attack = {.formula = SpecialMoves::HurricanePower, .reaction = 0},
    .variants = {.styles = EveryStyle(HURRICANE)},
    .needsWeaponToStart = true,
};
constexpr Move WEAPON_LIFT = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(LIFT)}};
constexpr Move WEAPON_HURL = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(HURL)}};
constexpr Move BODY_DRILL = {
    .attack = {.formula = SpecialMoves::DrillPower, .reaction = REACTION_OWN_CHOICE},
    .variants = {.styles = EveryStyle(DRILL)},
};
constexpr Move SELF_TORPEDO = {
    .attack = {.stat = Stat::Defence, .reaction = REACTION_OWN_CHOICE},
    .variants = {.styles = EveryStyle(TORPEDO)},
};
// The catch threatens nobody the computer players watch for; its contact is
// a throw only where the battle finds the victim open to it.
constexpr Move CATCH = {
    .attack = {.formula = SpecialMoves::CatchPower, .starts = false},
    .variants = {.styles = Styles(CATCH_ROWS)},
    .events = CATCH_WINDOWS,
    .setUp = SpecialMoves::CatchStart,
};
constexpr Move MOUNT_FLURRY = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(MOUNT_FLURRY_ROW)}};
constexpr Move FINISHING_KICK_FLURRY = {.variants = {.styles = Styles(KICK_FLURRY_ROWS)}, .events = JUMP_WINDOW};
constexpr Move FINISHING_PUNCH_FLURRY = {
    .variants = {.styles = Styles(PUNCH_FLURRY_ROWS)},
    .events = JUMP_AND_GRAB_WINDOW,
    .setUp = SpecialMoves::NoteFlurryForm,
    .choose = PunchFlurryFor,
};
constexpr Move SELF_SHURIKEN = {
    .attack = {.formula = ShurikenPower, .reaction = 2},
    .variants = {.styles = EveryStyle(SHURIKEN)},
};
constexpr Move SPINNING_DASH = {
    .attack = {.formula = DashPower, .reaction = REACTION_OWN_CHOICE, .threatens = false},
    .variants = {.styles = EveryStyle(DASH)},
};
constexpr Move TELEPORT_MOVE = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(TELEPORT)}};

// ---- the hooks --------------------------------------------------------------------------------------

namespace {

// The weapon stat, and what a run and a jump add to it.
int32_t WeaponStrength(Fighter& f) {
  const int32_t weapon = f.GetWeaponPower(1);
  int32_t p = weapon;
  if (f.IsRunning()) p += weapon * f.GetSpeed(1) / WEAPON_BOOST_DIVISOR;
  if (f.IsAirborne()) p += weapon * f.GetJumpPower(1) / WEAPON_BOOST_DIVISOR;
  return p;
}

int32_t WeaponBlow(Fighter& f) {
  const Weapon* w = f.GetHeldWeapon();
  return w ? w->GetBasePower() * WeaponStrength(f) / 100 + 50 : -1;
}

}  // namespace

void SpecialMoves::NoteFlurryWeapon(Fighter& f) {
  if (const Weapon* w = f.GetHeldWeapon()) f.actionParam_ = w->GetKind() + 1;
}

int32_t SpecialMoves::WeaponFlurryPower(Fighter& f) {
  const int32_t blow = WeaponBlow(f);
  return blow < 0 ? -1 : blow / 2;
}
int32_t SpecialMoves::StaffWhirlPower(Fighter& f) { return WeaponBlow(f); }
int32_t SpecialMoves::HurricanePower(Fighter& f) {
  const int32_t blow = WeaponBlow(f);
  return blow < 0 ? -1 : blow / 3;
}

int32_t SpecialMoves::DrillPower(Fighter& f) {
  const int32_t defence = f.GetDefence(ACT_STAND, 1);
  int32_t p = defence;
  if (f.running_) p += defence * f.GetSpeed(1) / BODY_BOOST_DIVISOR;
  if (f.airborne_) p += defence * f.GetJumpPower(1) / BODY_BOOST_DIVISOR;
  return p;
}

// In the air the jump adds to the reach of the run, and the victim is given
// another reaction.
void SpecialMoves::CatchStart(Fighter& f) {
  f.ClearHitLists();
  f.reactionKind_ = f.airborne_ ? 2 : 3;
  f.hitSound_ = CATCH_HIT_SOUND;
  f.attackPhase_ = 0;
  f.friendlyFireMode_ = 0;
  f.hitAll_ = 0;
  f.stun_ = 0;
  f.guardable_ = 0;
  f.moveHitStop_ = 0;
  f.reactionAction_ = ACT_SKILL40_THROWN;
}

int32_t SpecialMoves::CatchPower(Fighter& f) {
  const int32_t punch = f.GetPunchPower(1);
  if (f.airborne_) return punch + punch * f.GetSpeed(1) * f.GetJumpPower(1) / 10000;
  return punch + punch * f.GetSpeed(1) / 200;
}

void SpecialMoves::MountFlurryFrame(Fighter& f) {
  Fighter* p = f.partner_;
  if (!p) {
    f.nextAction_ = ACT_LAND;
    f.frameCounter_ = 0;
    return;
  }
  const int32_t fr = f.frameCounter_;
  if ((fr - 1) % 6 == 0) {
    f.SetPendingDamage(f.GetPunchPower(1) / 60);
    p->TakeHoldDamage(static_cast<uint8_t>(f.pendingThrowDamage_ & 0xFF));
    GetFighterServices().PlaySound(SND_SPECIAL21);
  }
  if ((fr - 1) % 6 == 5) {
    if (p->action_ == ACT_HIT_LYING_FACE_UP) p->nextAction_ = ACT_LYING_FACE_UP;
    if (p->action_ == ACT_HIT_LYING_FACE_DOWN) p->nextAction_ = ACT_LYING_FACE_DOWN;
  }
  if (fr >= 19) f.nextAction_ = ACT_MOUNT;
}

void SpecialMoves::NoteFlurryForm(Fighter& f) { f.actionParam_ = f.HoldsWeapon() ? KNIFE_FORM : 0; }

// The longer the run, the higher the leap, never steeper than twice the run's speed.
void SpecialMoves::ShurikenStart(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr == 1) {
    f.dax_ = 0;
    f.vz_ = -500 - f.actionParam_;
    if (2 * std::abs(f.vx_) < std::abs(f.vz_)) f.vz_ = -(2 * std::abs(f.vx_));
    f.gravity_ = 30;
  }
  if (fr % 4 == 0) GetFighterServices().PlaySound(SND_KARABURI);
}

void SpecialMoves::SpinningDashFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr == 1) {
    f.vx_ *= 2;
    f.capX_ = f.vx_;
    f.dax_ = static_cast<int32_t>(f.dax_ * 1.5);
  }
  if (fr % 10 == 0) f.ClearHitLists();
  if (std::abs(f.vx_) <= 10 * std::abs(f.dax_)) f.nextAction_ = ACT_LAND;
}

void SpecialMoves::TeleportFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr == 1) {
    f.attackPhase_ = 2;
    f.hittable_ = 0;
    f.actionParam2_ = 9 + Sign(f.stickXRepeat_) + 8 * Sign(f.stickYRepeat_);
    GetFighterServices().PlaySound(SND_TELEPORT);
  }
  if (fr == 16) {
    f.DropInFromAbove(f.actionParam_);
    f.hittable_ = 1;
  }
}
