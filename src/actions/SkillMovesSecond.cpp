// The second table of skill moves: the weapon flurry, the staff whirl and the
// hurricane; the lift of every loose weapon and its hurl; the body drill and
// the self torpedo; the catch that turns into a throw; the strike flurry from
// the mount; the kick and punch flurries with a finisher; the spinning body
// and the spinning dash out of a run; the teleport.
#include <cstdlib>

#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

constexpr int32_t WEAPON_BOOST_DIVISOR = 250;  // a run or a jump adds weapon x speed (or jump) / 250
constexpr int32_t BODY_BOOST_DIVISOR = 300;    // the drill's defence x speed (or jump) / 300
constexpr int32_t REACTION_OWN_CHOICE = 255;   // the victim's reaction by its own rules
constexpr uint8_t CATCH_HIT_SOUND = SND_HIT02;
constexpr int32_t KNIFE_FORM = 1;  // the punch flurry's form with a held weapon, kept in the parameter

constexpr MoveEnd OnGroundFrom(int16_t frame) { return {frame, EndBy::OnGroundFrom, ACT_IDLE_A}; }

// ---- the weapon flurry: three quick blows, then the follow-through -----------------------------
template <int SOUND>
constexpr E FLURRY_EVENTS[] = {
    JumpWindow(1, 5), Every(6, 1, 17, Do::ClearHits), Every(6, 1, 17, Do::Sound, SOUND), ActiveEnds(18),
};
constexpr W FLURRY_HEAVY_POSES[] = {Cycle(1, 140, 3, 2, 1, COMMON), {18, 142, COMMON}};
constexpr W FLURRY_OTHER_POSES[] = {Cycle(1, 130, 3, 2, 1, COMMON), {18, 132, COMMON}};
constexpr Variant FLURRY_HEAVY = {FLURRY_HEAVY_POSES, FLURRY_EVENTS<SND_KARABURI>, StandOrFall(24, ACT_STAND)};
constexpr Variant FLURRY_CLUB = {FLURRY_OTHER_POSES, FLURRY_EVENTS<SND_KARABURI2>, StandOrFall(24, ACT_STAND)};
constexpr Variant FLURRY_OTHER = {FLURRY_OTHER_POSES, FLURRY_EVENTS<SND_KARABURI>, StandOrFall(24, ACT_STAND)};


// ---- the staff whirl: turned about every six frames, one hit per target ------------------------
constexpr W WHIRL_POSES[] = {{1, 145, COMMON},  {3, 146, COMMON},  {7, 145, COMMON},  {9, 147, COMMON},
                             {13, 145, COMMON}, {15, 146, COMMON}, {19, 145, COMMON}, {21, 147, COMMON}};
constexpr E WHIRL_EVENTS[] = {{1, Do::Sound, SND_SPECIAL12}, JumpWindow(1, 5),
                              Every(6, 5, TO_THE_END, Do::TurnAround)};
constexpr Variant WHIRL = {WHIRL_POSES, WHIRL_EVENTS, StandOrFall(24, ACT_STAND)};

// ---- the hurricane: six poses round, hitting anew every fifth frame ------------------------------
constexpr W HURRICANE_POSES[] = {Cycle(1, 148, 2, 6, 1, COMMON)};
constexpr E HURRICANE_EVENTS[] = {{1, Do::Sound, SND_SPECIAL13}, JumpWindow(1, 5),
                                  Every(5, 6, TO_THE_END, Do::ClearHits)};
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
constexpr E DRILL_EVENTS[] = {{1, Do::Sound, SND_SPECIAL16}, Every(6, 1, TO_THE_END, Do::TurnAround),
                              Every(6, 7, TO_THE_END, Do::ClearHits)};
constexpr Variant DRILL = {DRILL_POSES, DRILL_EVENTS, StandOrFall(36, ACT_STAND)};

// ---- the self torpedo: no end of its own; a wall knocks it back ----------------------------------
// It drives on ahead, on the ground as in the air, braking hard against any
// way it was still going, and strikes anew every eighth frame.
constexpr W TORPEDO_POSES[] = {Cycle(1, 164, 4, 2, 1, COMMON)};
constexpr E TORPEDO_EVENTS[] = {EveryFrame(1, TO_THE_END, Do::OpenJump, 0, If::OnGround),
                                EveryFrame(1, TO_THE_END, SetAhead(Field::Ax), 4),
                                EveryFrame(1, TO_THE_END, Scale(Field::Vx), 9, If::Backwards),
                                Every(8, 16, TO_THE_END, Do::ClearHits)};
constexpr Variant TORPEDO = {TORPEDO_POSES, TORPEDO_EVENTS};

// ---- the catch: the basic punch's shape, a throw when it connects --------------------------------
// The catch's hits start afresh; in the air the victim is given another
// reaction.
constexpr E CATCH_EVENTS[] = {
    JumpWindow(1, 5),
    {1, Do::ClearHits},
    OnlyIf(If::Airborne, 1, Set(Field::Reaction), 2),
    OnlyIf(If::OnGround, 1, Set(Field::Reaction), 3),
};
constexpr Start CATCH_START = {.stun = 0, .hitSound = CATCH_HIT_SOUND, .friendlyFire = 0, .guardable = 0, .hitAll = 0,
                               .phase = 0, .hitStop = 0, .reactionAction = ACT_RUNNING_CATCH_THROWN};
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
// Without a partner it is given up at once. A strike every sixth frame from
// the first, each a sixtieth of the fist's strength, at least 1; between
// them a partner shaken where it lies lies still again; from frame 19 back
// on the mount.
constexpr AttackRule MOUNT_BLOW = {.stat = Stat::Punch, .over = 60};
constexpr W MOUNT_FLURRY_POSES[] = {Cycle(1, 187, 2, 3, 1, COMMON)};
constexpr E MOUNT_FLURRY_EVENTS[] = {
    EveryFrame(1, TO_THE_END, Do::BreakOff, ACT_LAND, If::NoPartner),
    WithRule(Every(6, 1, TO_THE_END, Do::HoldBlow, 0, If::Partnered), MOUNT_BLOW),
    Every(6, 1, TO_THE_END, Do::Sound, SND_SPECIAL21, If::Partnered),
    Every(6, 6, TO_THE_END, Do::PartnerLiesAgain, 0, If::Partnered),
};
constexpr Variant MOUNT_FLURRY_ROW = {MOUNT_FLURRY_POSES, MOUNT_FLURRY_EVENTS,
                                      {.frame = 19, .by = EndBy::From, .id = ACT_MOUNT, .when = If::Partnered}};

// ---- the kick and punch flurries with a finisher --------------------------------------------------
// The blows before the finisher strike with the frame-1 power, three
// quarters of the stat; the finisher strikes with 85 hundredths of it on its
// frame, and its window gives the victim's own reaction way. In the air the
// kick's jump adds to the whole stat, the punch's to its three quarters.
constexpr AttackRule KICK_FLURRY_RULE = {.stat = Stat::Kick, .factor = 0.75, .plus = {Plus(By::Jump, 200, If::Airborne)},
                                         .reaction = REACTION_OWN_CHOICE};
constexpr AttackRule PUNCH_FLURRY_RULE = {.stat = Stat::Punch, .factor = 0.75, .reaction = REACTION_OWN_CHOICE,
                                          .raises = {Plus(By::Jump, 200, If::Airborne)}};
constexpr AttackRule KICK_FINISHER = {.stat = Stat::Kick, .factor = 85, .over = 100};
constexpr AttackRule PUNCH_FINISHER = {.stat = Stat::Punch, .factor = 85, .over = 100};

constexpr E JUMP_AND_GRAB_WINDOW[] = {JumpWindow(1, 5), GrabWindow(1, 5)};

// Style 4 has no flurry with a finisher: entered anyway, it stands or falls at once.
constexpr Variant NO_FORM = {.end = StandOrFall(1, ACT_IDLE_A)};

constexpr W KICK_FLURRY_POSES_0[] = {{1, 0}, {4, 1}, {8, 0}, {12, 1}, {16, 16}, {22, 17}, {25, 18}, {28, 19}};
constexpr W KICK_FLURRY_POSES_1[] = {{1, 2}, {4, 3}, {8, 2}, {12, 3}, {16, 20}, {22, 21}, {25, 22}, {28, 23}};
constexpr W KICK_FLURRY_POSES_2[] = {{1, 3}, {4, 4}, {7, 3}, {11, 4}, {14, 20}, {19, 21}, {22, 22}, {26, 23}};
constexpr W KICK_FLURRY_POSES_3[] = {{1, 3}, {4, 4}, {8, 3}, {12, 4}, {16, 23}, {22, 24}, {25, 25}, {28, 26}};
constexpr E EVERY_FOURTH_FRAME_CLEARS = Every(4, 4, TO_THE_END, Do::ClearHits);
constexpr E KICK_FLURRY_EVENTS_0[] = {
    StrikeWith(24, KICK_FINISHER),
    EVERY_FOURTH_FRAME_CLEARS,
    {4, Do::Sound, SND_KARABURI}, {12, Do::Sound, SND_KARABURI}, {24, Do::Sound, SND_KARABURI},
    {22, Set(Field::Reaction), 0},     ActiveEnds(28),
};
constexpr E KICK_FLURRY_EVENTS_1[] = {
    StrikeWith(24, KICK_FINISHER),
    EVERY_FOURTH_FRAME_CLEARS,
    {4, Do::Sound, SND_KARABURI}, {12, Do::Sound, SND_KARABURI}, {24, Do::Sound, SND_KARABURI},
    {25, Set(Field::Reaction), 0},     ActiveEnds(28),
};
constexpr E KICK_FLURRY_EVENTS_2[] = {
    StrikeWith(22, KICK_FINISHER),
    {4, Do::ClearHits},           {11, Do::ClearHits},           {18, Do::ClearHits},
    {4, Do::Sound, SND_KARABURI}, {11, Do::Sound, SND_KARABURI}, {22, Do::Sound, SND_KARABURI},
    {22, Set(Field::Reaction), 0},     ActiveEnds(26),
};
constexpr E KICK_FLURRY_EVENTS_3[] = {
    StrikeWith(25, KICK_FINISHER),
    EVERY_FOURTH_FRAME_CLEARS,
    {4, Do::Sound, SND_KARABURI}, {12, Do::Sound, SND_KARABURI}, {25, Do::Sound, SND_KARABURI},
    {25, Set(Field::Reaction), 0},     ActiveEnds(28),
};
constexpr Variant KICK_FLURRY_ROWS[STYLE_COUNT] = {
    {KICK_FLURRY_POSES_0, KICK_FLURRY_EVENTS_0, StandOrFall(33, ACT_IDLE_A), &KICK_FLURRY_RULE},
    {KICK_FLURRY_POSES_1, KICK_FLURRY_EVENTS_1, StandOrFall(37, ACT_IDLE_A), &KICK_FLURRY_RULE},
    {KICK_FLURRY_POSES_2, KICK_FLURRY_EVENTS_2, StandOrFall(31, ACT_IDLE_A), &KICK_FLURRY_RULE},
    {KICK_FLURRY_POSES_3, KICK_FLURRY_EVENTS_3, StandOrFall(36, ACT_IDLE_A), &KICK_FLURRY_RULE},
    NO_FORM,
};

constexpr W PUNCH_FLURRY_POSES_0[] = {{1, 2}, {4, 3}, {8, 2}, {12, 3}, {16, 20}, {22, 21}, {25, 22}, {28, 23}};
constexpr W PUNCH_FLURRY_POSES_1[] = {{1, 0}, {4, 1}, {7, 0}, {11, 1}, {14, 24}, {20, 25}, {23, 26}, {26, 27}};
constexpr W PUNCH_FLURRY_POSES_2[] = {{1, 1}, {4, 2}, {8, 1}, {12, 2}, {16, 24}, {23, 25}, {27, 26}, {31, 27}};
constexpr W PUNCH_FLURRY_POSES_3[] = {{1, 1}, {4, 2}, {8, 1}, {12, 2}, {16, 27}, {23, 28}, {27, 29}, {31, 30}};
template <int16_t C1, int16_t C2, int16_t C3, int16_t K3, int16_t FINISH, int16_t REACTION, int16_t CHAIN, int16_t LAST>
constexpr E PUNCH_FLURRY_EVENTS[] = {
    StrikeWith(FINISH, PUNCH_FINISHER),
    {C1, Do::ClearHits},           {C2, Do::ClearHits},           {C3, Do::ClearHits},
    {C1, Do::Sound, SND_KARABURI}, {C2, Do::Sound, SND_KARABURI}, {K3, Do::Sound, SND_KARABURI},
    {REACTION, Set(Field::Reaction), 0}, CancelFrom(CHAIN),            ActiveEnds(LAST),
};
constexpr Variant PUNCH_FLURRY_ROWS[STYLE_COUNT] = {
    {PUNCH_FLURRY_POSES_0, PUNCH_FLURRY_EVENTS<4, 12, 22, 20, 20, 22, 30, 28>, StandOrFall(36, ACT_IDLE_A), &PUNCH_FLURRY_RULE},
    {PUNCH_FLURRY_POSES_1, PUNCH_FLURRY_EVENTS<4, 11, 18, 20, 20, 20, 28, 26>, StandOrFall(33, ACT_IDLE_A), &PUNCH_FLURRY_RULE},
    {PUNCH_FLURRY_POSES_2, PUNCH_FLURRY_EVENTS<4, 12, 23, 23, 23, 23, 33, 31>, StandOrFall(36, ACT_IDLE_A), &PUNCH_FLURRY_RULE},
    {PUNCH_FLURRY_POSES_3, PUNCH_FLURRY_EVENTS<4, 12, 23, 23, 23, 23, 33, 31>, StandOrFall(36, ACT_IDLE_A), &PUNCH_FLURRY_RULE},
    NO_FORM,
};

// With the knife: stabs at the fist's strength times the base power / 200,
// then the rush's swings as the finisher at twice that over three (with
// the weapon still in hand).
constexpr AttackRule KNIFE_FLURRY_RULE = {.stat = Stat::Punch, .over = 2, .weaponBlow = true, .reaction = REACTION_OWN_CHOICE,
                                          .raises = {Plus(By::Jump, 200, If::Airborne)}};
constexpr AttackRule KNIFE_FINISHER = {.stat = Stat::Punch, .factor = 2, .over = 3, .weaponBlow = true};
constexpr W KNIFE_FLURRY_POSES[] = {{1, 194, COMMON},  {2, 195, COMMON},  {4, 196, COMMON},  {7, 195, COMMON},
                                    {10, 196, COMMON}, {13, 208, COMMON}, {17, 209, COMMON}, {20, 210, COMMON},
                                    {24, 211, COMMON}};
constexpr E KNIFE_FLURRY_EVENTS[] = {
    StrikeWith(17, KNIFE_FINISHER),
    {4, Do::ClearHits},           {10, Do::ClearHits},          {17, Do::ClearHits},
    {2, Do::Sound, SND_KARABURI}, {8, Do::Sound, SND_KARABURI}, {14, Do::Sound, SND_KARABURI},
    {17, Set(Field::Reaction), 0},     ActiveEnds(24),          CancelFrom(26),
};
constexpr Variant KNIFE_FLURRY = {KNIFE_FLURRY_POSES, KNIFE_FLURRY_EVENTS, StandOrFall(32, ACT_STAND), &KNIFE_FLURRY_RULE};

// The form it began in, kept in the parameter: 0 bare-handed.
constexpr Start BARE_FORM = {.param = 0};
constexpr E NOTE_FLURRY_FORM[] = {OnlyIf(If::Armed, 1, Set(Field::Param), KNIFE_FORM)};

// ---- the spinning body and the spinning dash out of a run -------------------------------------------
// The longer the run (its frames in the parameter), the higher the leap,
// never steeper than twice the run's speed; a whoosh every fourth frame.
constexpr W SHURIKEN_POSES[] = {Cycle(1, 239, 4, 6, 0, COMMON)};
constexpr Start SHURIKEN_START = {.vz = -500, .dragX = 0, .gravity = FALL_GRAVITY};
constexpr E SHURIKEN_EVENTS[] = {{1, Add(Field::Vz).Times(Field::Param), -1},
                                 Every(4, 4, TO_THE_END, Do::Sound, SND_KARABURI)};
constexpr Variant SHURIKEN = {SHURIKEN_POSES, SHURIKEN_EVENTS, {}, nullptr, SpecialMoves::ShurikenLeapFrame};

// Twice the run's speed, capped there, a drag half as strong again, hitting
// anew every tenth frame; down to ten frames' drag it lands.
constexpr W DASH_POSES[] = {Cycle(1, 245, 4, 4, 0, COMMON)};
constexpr Start DASH_START = {.param = 0};
constexpr E DASH_EVENTS[] = {{1, Do::Sound, SND_SLIDING}, {1, Scale(Field::Vx), 20}, {1, Set(Field::CapX).Times(Field::Vx), 1},
                             {1, Scale(Field::DragX), 15}, Every(10, 10, TO_THE_END, Do::ClearHits)};
constexpr Variant DASH = {DASH_POSES, DASH_EVENTS, {.frame = 1, .by = EndBy::From, .id = ACT_LAND, .when = If::NearlyStopped}};

// ---- the teleport: away for fifteen frames, then dropped in where the stick pointed ------------------
constexpr W TELEPORT_POSES[] = {Cycle(1, 273, 4, 2, 0, COMMON)};
constexpr Start TELEPORT_START = {.phase = 2, .hittable = 0};
constexpr E TELEPORT_EVENTS[] = {{1, Do::NoteStickWay}, {1, Do::Sound, SND_TELEPORT}, {16, Do::DropIn}, {16, Set(Field::Hittable), 1}};
constexpr Variant TELEPORT = {TELEPORT_POSES, TELEPORT_EVENTS, {32, EndBy::Fixed, ACT_FALL}};

// The weapon stat, and what a run and a jump add to it, times the weapon's
// base power: the flurry's blows at half weight, the hurricane's at a third.
constexpr AttackRule WeaponBlowRule(int16_t over, int16_t reaction) {
  return {.stat = Stat::Weapon,
          .plus = RunAndJumpBoosts(WEAPON_BOOST_DIVISOR),
          .over = over,
          .weaponBlow = true,
          .add = 50,
          .reaction = reaction};
}

}  // namespace

constexpr Move WEAPON_FLURRY = {
    .attack = WeaponBlowRule(2, REACTION_OWN_CHOICE),
    .variants = {.picks = {ForWeaponClass(WEAPON_CLASS_HEAVY, FLURRY_HEAVY), ForWeaponKind(WEAPON_KIND_CLUB, FLURRY_CLUB)},
                 .styles = EveryStyle(FLURRY_OTHER)},
    .needsWeaponToStart = true,
    .keepsKind = 1,  // 0 is no weapon
};
constexpr Move STAFF_WHIRL = {
    .attack = WeaponBlowRule(1, 0),
    .variants = {.styles = EveryStyle(WHIRL)},
    .needsWeaponToStart = true,
};
constexpr Move HURRICANE_MOVE = {
    .attack = WeaponBlowRule(3, 0),
    .variants = {.styles = EveryStyle(HURRICANE)},
    .needsWeaponToStart = true,
};
constexpr Move WEAPON_LIFT = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(LIFT)}};
constexpr Move WEAPON_HURL = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(HURL)}};
constexpr Move BODY_DRILL = {
    .attack = {.stat = Stat::Defence,
               .plus = RunAndJumpBoosts(BODY_BOOST_DIVISOR),
               .reaction = REACTION_OWN_CHOICE},
    .variants = {.styles = EveryStyle(DRILL)},
};
constexpr Move SELF_TORPEDO = {
    .attack = {.stat = Stat::Defence, .reaction = REACTION_OWN_CHOICE},
    .variants = {.styles = EveryStyle(TORPEDO)},
};
// The catch threatens nobody the computer players watch for; its contact is
// a throw only where the battle finds the victim open to it. In the air the
// jump adds to the reach of the run.
constexpr Move CATCH = {
    .attack = {.stat = Stat::Punch,
               .plus = {Plus(By::SpeedTimesJump, 10000, If::Airborne), Plus(By::Speed, 200, If::OnGround)},
               .starts = false},
    .variants = {.styles = Styles(CATCH_ROWS)},
    .events = CATCH_EVENTS,
    .start = &CATCH_START,
};
constexpr Move MOUNT_FLURRY = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(MOUNT_FLURRY_ROW)}};
constexpr Move FINISHING_KICK_FLURRY = {.variants = {.styles = Styles(KICK_FLURRY_ROWS)}, .events = JUMP_WINDOW};
constexpr Move FINISHING_PUNCH_FLURRY = {
    .variants = {.picks = {PickIf(If::ParamSet, KNIFE_FLURRY)}, .styles = Styles(PUNCH_FLURRY_ROWS)},
    .events = JUMP_AND_GRAB_WINDOW,
    .before = NOTE_FLURRY_FORM,
    .startBefore = &BARE_FORM,
};
// One and a half times the fist's strength, and what the run's speed, the
// jump and the run's length add to it.
constexpr Move SELF_SHURIKEN = {
    .attack = {.stat = Stat::Punch, .factor = 1.5, .plus = {Plus(By::SpeedTimesJump, 10000), Plus(By::Param, 180)}, .reaction = 2},
    .variants = {.styles = EveryStyle(SHURIKEN)},
    .start = &SHURIKEN_START,
};
constexpr Move SPINNING_DASH = {
    .attack = {.stat = Stat::Defence, .plus = {Plus(By::SpeedAlone, 2)}, .over = 2, .reaction = REACTION_OWN_CHOICE, .threatens = false},
    .variants = {.styles = EveryStyle(DASH)},
    .start = &DASH_START,
};
constexpr Move TELEPORT_MOVE = {.attack = NO_ATTACK, .variants = {.styles = EveryStyle(TELEPORT)}, .start = &TELEPORT_START};

// ---- the spinning body's leap -----------------------------------------------------------------------

// The leap is never steeper than twice the run's speed; the frame's rows have
// raised it by the run's length first.
void SpecialMoves::ShurikenLeapFrame(Game&, Fighter& f) {
  if (f.frameCounter_ != 1) return;
  const int32_t steepest = 2 * std::abs(f.vx_);
  if (steepest < std::abs(f.vz_)) f.vz_ = -steepest;
}
