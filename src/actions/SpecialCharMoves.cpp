// The moves that change a fighter itself or belong to the special team: the
// transformation into another fighter's look and strength, the burst out of
// a daze, and the special team's three gauge moves with the uppercut's
// follow-up. The gauge cost, the blackout, the fanfare and the star of the
// gauge moves come with their first frame from the action step; the landing
// that starts the next hop of the triple hop kick is the physics'.
#include <cstdint>

#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "game/Effect.h"
#include "game/Game.h"
#include "game/StoryState.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

constexpr int32_t TRANSFORM_END = 8;
constexpr int16_t BURST_STRIKE = 60, BURST_END = 75;
constexpr int16_t BURST_GLOW_X = 8, BURST_GLOW_Y = -6;
constexpr uint8_t FIXED_STYLE = 4;
constexpr int32_t SPIN_RISE_TOP = 80;  // the spin stops and the fighter drops
constexpr int16_t FOLLOW_UP_LIVE = 8;  // the uppercut of the follow-up

// ---- the transformation and the burst ----------------------------------------------------------
// Neither shows a pose of its own: the fighter keeps the one it had. Once
// changed, the fighter's computer player weighs the skills and stats it has
// now.
constexpr E TRANSFORM_EVENTS[] = {{1, Do::ResetBrain}, {1, Do::Sound, SND_SPECIAL17}};
constexpr Variant TRANSFORM_ROW = {{}, TRANSFORM_EVENTS, StandOrFall(TRANSFORM_END, ACT_STAND)};

// The burst reaches every body round the fighter, its own team's too,
// through guard and defence; the screen flashes with it. The glow follows
// the fighter for as long as it stays in the burst.
constexpr E BURST_EVENTS[] = {{1, Do::Effect, EFFECT_GLOW, BURST_GLOW_X, BURST_GLOW_Y, EFFECT_FOLLOWS},
                              {1, Do::ClearHits},
                              {15, Do::Sound, SND_SPECIAL18},
                              {BURST_STRIKE, Do::Strike},
                              {BURST_STRIKE, Set(Field::Reaction), 2},
                              {BURST_STRIKE, Set(Field::HitAll), 1},
                              {BURST_STRIKE, Set(Field::FriendlyFire), 1},
                              {BURST_STRIKE, Set(Field::Guardable), 0},
                              {BURST_STRIKE, Set(Field::DamageMode), 2},
                              {BURST_STRIKE, Do::ScreenFlash},
                              {BURST_STRIKE + 1, Do::ScreenFlash},
                              {BURST_STRIKE + 3, Do::ScreenFlash}};
constexpr Variant BURST_ROW = {{}, BURST_EVENTS, EndWith(BURST_END, ACT_STAND)};

// Nothing is attacked as either starts: the burst strikes on its own frame,
// for seven twentieths of the fighter's full strength.
constexpr AttackRule STRIKES_LATER = {.reaction = -1, .threatens = false, .starts = false};
constexpr AttackRule BURST_RULE = {.stat = Stat::MaxHp, .factor = 7, .over = 20, .when = When::OnStrike, .reaction = -1,
                                   .threatens = false, .starts = false};

// The hops are counted from the first: the row of each hop follows the count.
constexpr Start HOP_COUNT_START = {.param = 0};

// What the gauge moves and the follow-up fix as they begin: they strike at
// hit level 1, and but for the spinning rise push the victim the way the
// fighter faces.
constexpr Start HOP_START = {.capX = 0, .rehit = 5, .hitLevel = 1, .directionMode = 1};
constexpr Start SPIN_RISE_START = {.vx = 0, .vy = 0, .vz = -80, .ax = 0, .ay = 0, .dragX = 0, .gravity = 2,
                                   .airborne = 1, .reach = 12, .rehit = 8, .hitLevel = 1};
// The uppercuts start from the floor, standing still.
constexpr Start RUSH_START = {.vx = 0, .vy = 0, .vz = 0, .ax = 0, .ay = 0, .dragX = 0, .gravity = 0, .capX = 0,
                              .airborne = 0, .hitLevel = 1, .directionMode = 1};
constexpr Start FOLLOW_UP_START = {.still = true, .gravity = 0, .airborne = 0, .rehit = 255, .hitLevel = 1,
                                   .directionMode = 1, .live = 0};

// ---- the triple hop kick -------------------------------------------------------------------------
// Each hop leaves on its frame 2 (a hop after a landing starts there); the
// last hop leaps twice as far and higher, and knocks down.
// A hop that has turned back loses its push; late in the hop the drag goes
// and the push eases to half.
template <int16_t AHEAD, int16_t UP, int16_t REACTION, int16_t EASE>
constexpr E HOP[] = {{2, Set(Field::Reaction), REACTION},
                     {2, Set(Field::Vx), 0},
                     {2, Set(Field::Vy), 0},
                     {2, Set(Field::Ay), 0},
                     {2, SetAhead(Field::Ax), AHEAD},
                     {2, SetAhead(Field::DragX), -AHEAD / 20},
                     {2, Set(Field::Vz), UP},
                     {2, Set(Field::Gravity), FALL_GRAVITY},
                     {2, Set(Field::Airborne), 1},
                     {2, Do::Sound, SND_SPECIAL02},
                     EveryFrame(3, TO_THE_END, Set(Field::Ax), 0, If::Backwards),
                     EveryFrame(3, TO_THE_END, Set(Field::DragX), 0, If::Backwards),
                     EveryFrame(3, TO_THE_END, Set(Field::Vx), 0, If::Backwards),
                     {EASE, Set(Field::DragX), 0},
                     {EASE, Scale(Field::Ax), 5}};
// The kick flickers to its other form on frames 2 and 3 of every four,
// below frame 20.
template <uint16_t FIRST, uint16_t KICK>
constexpr W HOP_POSES[] = {{1, FIRST}, {2, 92},   {4, KICK},  {6, 92},   {8, KICK},  {10, 92},
                           {12, KICK}, {14, 92},  {16, KICK}, {18, 92},  {20, KICK}, {21, 4}};
constexpr Variant HOP_ROWS[] = {
    {HOP_POSES<72, 90>, HOP<350, -350, 13, 15>},
    {HOP_POSES<91, 91>, HOP<350, -350, 13, 15>},
    {HOP_POSES<72, 90>, HOP<700, -500, 3, 20>},
};

// ---- the spinning rise -------------------------------------------------------------------------
// Up to frame 79 the spin turns every four frames, in its second form (25
// poses on) on the frames whose remainder by six is 3 or more.
constexpr W SPIN_RISE_POSES[] = {TwoCycles(Cycle(1, 68, 4, 4, 0), 3, 2, 25), {SPIN_RISE_TOP, 4}};
constexpr E SPIN_RISE_EVENTS[] = {AirJumpWindow(1, 5), {2, Do::Sound, SND_SPECIAL01},
                                  {40, Do::Sound, SND_SPECIAL01},  ActiveEnds(SPIN_RISE_TOP),
                                  {SPIN_RISE_TOP, Set(Field::Gravity), FALL_GRAVITY}};
constexpr Variant SPIN_RISE_ROW = {SPIN_RISE_POSES, SPIN_RISE_EVENTS};

// ---- the uppercut rush and its follow-up ----------------------------------------------------------
// The launch: up and ahead against a drag of a twentieth.
template <int16_t F>
constexpr E LAUNCH[] = {{F, Set(Field::Airborne), 1}, {F, SetAhead(Field::Ax), 200}, {F, SetAhead(Field::DragX), -10}, {F, Set(Field::Vz), -600},
                        {F, Set(Field::Gravity), FALL_GRAVITY}};

constexpr E RUSH_EVENTS[] = {{4, Do::Sound, SND_TSUKITOBASI}, {10, Do::Sound, SND_SPECIAL03}, {10, Set(Field::Reaction), 5},
                             LAUNCH<10>[0], LAUNCH<10>[1], LAUNCH<10>[2], LAUNCH<10>[3], LAUNCH<10>[4],
                             {30, Set(Field::Vx), 0}, {30, Set(Field::Ax), 0}, {30, Set(Field::DragX), 0}};
constexpr W RUSH_POSES[] = {{1, 112}, {4, 113}, {10, 114}, {30, 103}, {32, 104},
                            {34, 99}, {36, 100}, {38, 101}, {40, 105}};
constexpr Variant RUSH_ROW = {RUSH_POSES, RUSH_EVENTS};

// The follow-up's rush pose is the rush's own, harmless until the uppercut.
constexpr E FOLLOW_UP_EVENTS[] = {{4, Do::Sound, SND_TSUKITOBASI},
                                  {FOLLOW_UP_LIVE, Do::Sound, SND_SPECIAL03}, {FOLLOW_UP_LIVE, Set(Field::Live), 1},
                                  LAUNCH<FOLLOW_UP_LIVE>[0], LAUNCH<FOLLOW_UP_LIVE>[1], LAUNCH<FOLLOW_UP_LIVE>[2],
                                  LAUNCH<FOLLOW_UP_LIVE>[3], LAUNCH<FOLLOW_UP_LIVE>[4],
                                  {28, Set(Field::Vx), 0}, {28, Set(Field::Ax), 0}, {28, Set(Field::DragX), 0}};
constexpr W FOLLOW_UP_POSES[] = {{1, 113}, {2, 106}, {4, 107}, {FOLLOW_UP_LIVE, 108}, {28, 109}, {32, 110}, {36, 111}};
constexpr Variant FOLLOW_UP_ROW = {FOLLOW_UP_POSES, FOLLOW_UP_EVENTS};

}  // namespace

constexpr Move TRANSFORM = {
    .attack = STRIKES_LATER,
    .variants = {.styles = EveryStyle(TRANSFORM_ROW)},
    .setUp = SpecialMoves::Transform,
};
constexpr Move DIZZY_BURST = {
    .attack = BURST_RULE,
    .variants = {.styles = EveryStyle(BURST_ROW)},
};
constexpr Move TRIPLE_HOP_KICK = {
    .attack = {.stat = Stat::Kick, .factor = 1.5, .plus = {Plus(By::Jump, 200)}, .reaction = 2},
    .variants = {.styles = EveryStyle(HOP_ROWS[0]), .byParam = HOP_ROWS},
    .start = &HOP_START,
    .startBefore = &HOP_COUNT_START,
};
constexpr Move SPINNING_RISE = {
    .attack = {.stat = Stat::Kick, .factor = 1.25, .plus = {Plus(By::Jump, 200)}, .reaction = 12},
    .variants = {.styles = EveryStyle(SPIN_RISE_ROW)},
    .start = &SPIN_RISE_START,
};
constexpr Move UPPERCUT_RUSH = {
    .attack = {.stat = Stat::Punch, .factor = 1.25, .plus = {Plus(By::Jump, 200)}, .reaction = 0},
    .variants = {.styles = EveryStyle(RUSH_ROW)},
    .start = &RUSH_START,
};
constexpr Move UPPERCUT_FOLLOW_UP = {
    .attack = {.stat = Stat::Punch, .factor = 2.5, .plus = {Plus(By::Jump, 100)}, .reaction = 7},
    .variants = {.styles = EveryStyle(FOLLOW_UP_ROW)},
    .start = &FOLLOW_UP_START,
};

// ---- the transformation ----------------------------------------------------------------------------

// A fixed-style fighter's own face and head are its character's, not the
// style's stand-in.
void SpecialMoves::CopyLook(Game& g, Fighter& f, Fighter& d) {
  uint16_t face = d.GetFace();
  uint8_t head = d.GetHead();
  if (d.style_ == FIXED_STYLE) {
    if (d.usesStoryChar_) {
      if (const StoryChar* c = g.GetStoryChar(d.characterNo_)) {
        face = c->GetFace();
        head = c->GetHead();
      }
    } else if (g_Roster && d.characterNo_ < g_RosterCount) {
      face = g_Roster[d.characterNo_].GetFace();
      head = g_Roster[d.characterNo_].GetHead();
    }
  }
  f.face_ = face;
  f.head_ = head;
  f.skinIndex_ = d.GetOwnSkinIndex();
  f.lookExtra_ = d.lookExtra_;
}

// The delegate's strength as it fights now, with its modifiers.
void SpecialMoves::CopyStats(Fighter& f, Fighter& d) {
  uint16_t* s = f.stats_;
  s[STAT_PUNCH] = d.GetPunchPower(1);
  s[STAT_KICK] = d.GetKickPower(1);
  s[STAT_THROW] = d.GetThrowPower(1);
  s[STAT_WEAPON] = d.GetWeaponPower(1);
  s[STAT_WEAPON_THROW] = d.GetWeaponThrowPower(1);
  s[STAT_DEFENCE] = d.GetDefence(3, 1);
  s[STAT_SPEED] = d.GetSpeed(0);
  s[STAT_JUMP] = d.GetJumpPower(0);
  s[STAT_REVERSAL] = d.GetReversal(0);
}

void SpecialMoves::RestoreOwn(Fighter& f) {
  f.face_ = f.ownFace_;
  f.head_ = f.ownHead_;
  f.skinIndex_ = f.ownSkinIndex_;
  f.lookExtra_ = f.ownLookExtra_;
  for (int i = 1; i < FIGHTER_STAT_COUNT; ++i) f.stats_[i] = f.ownStats_[i - 1];
}

// The first press takes on a random other fighter of the normal kind; the
// next one gives it up.
void SpecialMoves::Transform(Game& g, Fighter& f) {
  f.delegate_ = f.delegate_ ? nullptr : g_Battle.PickRandomOtherFighter(f);
  if (Fighter* d = f.delegate_) {
    CopyLook(g, f, *d);
    CopyStats(f, *d);
  } else {
    RestoreOwn(f);
  }
}
