// The form every special move is written in. A move is data: its variants
// (one row for the special character, one for the special team, one with a
// held weapon, one per style), each a start state, a list of pose windows
// and of frame events, the move's power rule and its end. Code enters only
// where a move computes what no row holds: a target, a partner's geometry, a
// homing, a choice of variant by something other than kind, weapon and style.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "fighter/PoseWindow.h"

class Fighter;
class Game;
struct AttackRule;

// The fields an event sets (Do::Set), sets towards the facing
// (Do::SetAhead), adds to (Do::Add) or scales (Do::Scale). Those up to Live
// are also the Start block's, in the order it sets them.
enum class Field : uint8_t {
  Vx, Vy, Vz,     // the velocity, 1/100 pixel per frame
  Ax, Ay,         // the acceleration
  DragX, DragY,
  Gravity,
  CapX,           // the velocity cap across
  Airborne,       // 1 off the ground
  Param,          // the action's parameter
  Reaction,       // the reaction the victim is given from here on
  Stun,           // the stun a hit gives
  Reach,          // the depth reach in pixels
  Rehit,          // frames before a fighter hit may be hit again
  HitSound,       // the system sound entry a contact plays
  HitLevel,
  DirectionMode,  // 0 from the two positions, 1 the facing, 2 its opposite
  FriendlyFire,   // the friendly-fire mode
  DamageMode,     // 0 by defence, 1 half the defence, 2 the power itself
  Guardable,      // 1 a guard stops it, 0 it goes through
  HitAll,         // 1 every body with a box is a target
  Invulnerable,   // 1 untouchable, 0 open again
  Phase,          // the threat phase: 1 the move threatens, 2 no longer
  HitStop,
  ReactionAction,
  Hittable,       // 1 a blow may land, 0 none can
  Facing,         // 1 facing +x, 0 facing -x
  Live,           // 1 the attack boxes hit, 0 they do not
  // ---- set by events only ----
  CanJump,        // 1 a jump may leave the move now, 0 not (Do::OpenJump asks first)
  CanGrab,        // 1 a grab may leave the move now, in the air too (Do::OpenGrab: on the ground)
  CanAttack,      // 1 the next attack may follow, to the end of the move
  CanTurn,        // 1 the stick may turn the fighter round
  Charge,         // the charge level
  CounterCredit,  // the counter credit, never below 0
  Blink,          // 1 the fighter blinks, 0 it shows steadily
  // ---- added to only ----
  Gauge,          // the special gauge
  Pending,        // the pending damage, up to its most
  Power,          // the attack power
  DownTime,       // the time the fighter will lie once down
  Jumps,          // the jumps the move counts as made
  Joints,         // the joint launches the fighter took part in
};

// What happens on a frame of a move. Each event happens on its own frame
// only; what it sets stays so for the rest of the move. x, y and z are the
// event's pixels (or 1/100 pixels, as the word says).
enum class Do : uint8_t {
  // ---- the fields: value is what the field is set to, added, or its tenths kept ----
  Set,           // the field to value (Set(Field::Vz))
  SetAhead,      // the field (Vx, Ax, DragX, CapX) to value towards the facing
  Add,           // value added to the field (Vz, Charge, CounterCredit, Gauge, Pending, Power, DownTime, Jumps, Joints)
  Scale,         // the field (Vx, Ax, DragX, DragY, DownTime) to value tenths of itself, truncated
  Still,         // every velocity, acceleration and drag 0 (gravity kept)
  // ---- the windows: a row written with Window() shuts again on its last frame ----
  OpenJump,      // a jump may leave the move: on the ground, or in the air with jumps left and the air-jump skill
  OpenAirJump,   // a jump may leave the move only with jumps left and the air-jump skill, also on the ground
  OpenGrab,      // on the ground, a grab may leave the move
  // ---- the attack, sounds, poses and effects ----
  Strike,        // the power of the row's rule (WithRule), or of the move's, on this frame
  ClearHits,     // both hit lists emptied: the move may hit everyone again
  ClearFighterHits,  // the fighters' hit list emptied, the weapons' kept
  Sound,         // value: the system sound entry
  SoundOnOwnChannel,  // value: the sound, on the channel kept in the action's parameter (-1 the first free), which keeps the channel it got
  ShowPose,      // value: the pose of the common set (+ OWN_POSE: of the fighter's own), shown from here on
  Effect,        // value: the effect kind, flipped by the facing; z: where (EFFECT_BEHIND, EFFECT_FOLLOWS, EFFECT_STAYS)
  ScreenFlash,   // the screen flashes
  // ---- the facing and motion no field holds ----
  TurnAround,    // the fighter faces the other way
  FaceByStick,   // the stick turns the fighter its way, also in the air
  ParamIsFacing,  // the action's parameter the facing (1 facing +x)
  VxAlong,       // value: the velocity across, in the way the fighter already moves (none stays none)
  NoteStickWay,  // the second parameter: the way the stick points, 9 + sx + 8 x sy
  DropIn,        // the fighter dropped in from above at a free spot the way the second parameter codes
  // ---- the held weapon ----
  Release,       // the held weapon steps once and, still held, is thrown
  AimInDepth,    // the second parameter: -1, or with the aiming skill the way in depth to the nearest opponent ahead the stick searches (1 up, 2 ahead, 3 down)
  ReleaseAtAim,  // as Release, at the nearest opponent ahead the way the aim keeps (none without an aim or the aiming skill)
  CommandWeapons,  // value: the WeaponCommand every weapon on the stage takes from the fighter
  // ---- what follows ----
  Next,          // value: the action that follows, in the air or not
  NextOrFall,    // value: the action that follows on the ground; in the air the fall 50
  BreakOff,      // value: the id; the move is given up on this frame and its frame count goes back to 0
  // ---- the partner: the link, the lock, the thrower's credit, facing, draw order and damage ----
  LetGo,         // the partner let go: the fighter has none from here on
  ReleaseHeld,   // let go as a held body: all motion stopped, lock cleared, it stands, falls or bounces
  Lock,          // value: the locked axes (LOCK_X, LOCK_Y, LOCK_Z; 0 frees), (x, y, z): pixels from the partner
  KeepThrower,   // the partner kept as the thrower, credited with the damage the body takes landing
  KeepPartnerKind,  // the partner's kind kept in the second parameter (0 without one)
  Mark,          // value: an entry in the hit list (255 never hit, 0 open to a hit); x: whose (MARK_PARTNER, MARK_THROWER, MARK_KEPT_SLOT)
  FaceByPartner,  // value: 1 facing as the partner faces, 0 against it
  DrawByPartner,  // value: the draw order, the partner's plus it
  // The partner geometry, (x, y, z) in 1/100 pixel, x counted against a facing (positive behind):
  ReachPartner,  // value: the axes (LOCK_X, LOCK_Y, LOCK_Z); velocities that reach the partner's place plus (x, y, z) in one step, x by the fighter's facing
  PlacePartner,  // value: the partner's common pose (+ FACING_ME); the partner flown to the fighter's place plus (x, y, z), one below it in draw order
  ThrowDamage,   // value: the blow; the move's row of the throw damage, kept by the partner or by the thrower as the row says
  PartnerThrowDamage,  // value: the blow; the partner reckons the move's row of the throw damage and the fighter keeps it
  TakePending,   // value: a sound (-1 none); the fighter takes its pending damage, dealt by its partner
  DealPending,   // value: a sound (-1 none), x: a share (0 all, at least 1): the partner takes the fighter's pending damage from it
  HoldBlow,      // the pending damage computed by the row's rule; the partner takes its low byte as a blow where it lies
  PartnerLiesAgain,  // a partner shaken where it lies (46, 47) lies still again (44, 45)
  ArmPartner,    // value: a Stat of the fighter; the partner's body strikes with it plus its own defence and level
  // ---- the computer player and the joint moves ----
  ResetBrain,    // the computer player weighs the fighter's skills and stats anew
  PickOpponent,  // the fighter homed on: a random opponent the move has not hit, or none
};

// Fields a word cannot take are refused while the tables compile: a call
// of this (not constexpr) in a constant expression is an error.
inline void FieldTheWordCannotTake() {}
inline void WordThatNeedsAField() {}

// An event's word, with its field for Set, SetAhead, Add and Scale.
struct Word {
  Do kind;
  Field field = Field::Vx;
  // Set and Add: the value times what `times` holds now (Times).
  bool timesField = false;
  Field times = Field::Vx;
  // SetAhead: towards the partner's facing, not the fighter's; nothing without a partner.
  bool byPartnersFacing = false;
  constexpr Word(Do d) : kind(d) {  // implicit: a row names its word alone
    if (d == Do::Set || d == Do::SetAhead || d == Do::Add || d == Do::Scale) WordThatNeedsAField();
  }
  constexpr Word(Do d, Field f) : kind(d), field(f) {}
  // Add(Field::Vz).Times(Field::Param): the value times the parameter, added
  // to the vertical velocity. Only the velocity across and the parameter are read.
  consteval Word Times(Field by) const {
    if ((kind != Do::Set && kind != Do::Add) || (by != Field::Vx && by != Field::Param)) FieldTheWordCannotTake();
    Word w = *this;
    w.timesField = true;
    w.times = by;
    return w;
  }
  // SetAhead(Field::Vx).ByPartnersFacing(): the way the partner faces.
  consteval Word ByPartnersFacing() const {
    if (kind != Do::SetAhead) FieldTheWordCannotTake();
    Word w = *this;
    w.byPartnersFacing = true;
    return w;
  }
  friend constexpr bool operator==(Word, Word) = default;
};
consteval Word Set(Field f) {
  if (f > Field::Blink) FieldTheWordCannotTake();
  return {Do::Set, f};
}
consteval Word SetAhead(Field f) {
  if (f != Field::Vx && f != Field::Ax && f != Field::DragX && f != Field::CapX) FieldTheWordCannotTake();
  return {Do::SetAhead, f};
}
consteval Word Add(Field f) {
  if (f != Field::Vz && f != Field::Charge && f != Field::CounterCredit && f < Field::Gauge) FieldTheWordCannotTake();
  return {Do::Add, f};
}
consteval Word Scale(Field f) {
  if (f != Field::Vx && f != Field::Ax && f != Field::DragX && f != Field::DragY && f != Field::DownTime)
    FieldTheWordCannotTake();
  return {Do::Scale, f};
}
// ShowPose's pose of the fighter's own set.
inline constexpr int32_t OWN_POSE = 0x10000;
// Where Effect starts its effect (the row's z): at (x, y) pixels from the
// fighter following it, x behind its facing (x negated facing +x) or as
// given; or at the fighter's place on the screen, left there.
inline constexpr int16_t EFFECT_BEHIND = 0, EFFECT_FOLLOWS = 1, EFFECT_STAYS = 2;
// Whose entry Mark sets in the fighter's hit list (the row's x): the
// partner's, the thrower's, or the fighter's whose slot the second
// parameter keeps.
inline constexpr int16_t MARK_PARTNER = 0, MARK_THROWER = 1, MARK_KEPT_SLOT = 2;

// ReachPartner's x counted against the partner's facing instead.
inline constexpr int32_t BY_PARTNER = 8;
// PlacePartner's partner facing the fighter (else facing as it faces).
inline constexpr int32_t FACING_ME = 0x10000;

// What must hold for an event to happen; the event is skipped otherwise.
enum class If : uint8_t {
  Always,
  Airborne,
  OnGround,
  RunJump,      // in a jump out of a run
  OutOfRun,     // running, or in the air out of a run jump
  Armed,        // holding a weapon
  Partnered,    // with a partner
  ParamZero,    // the action's parameter 0
  ParamSet,     // the action's parameter not 0
  FullCharge,   // the reaction of the charge's full level
  FullStock,    // the stock at its most
  Backwards,    // the velocity across points against the facing
  Rising,       // the vertical velocity upwards
  NotRising,
  Running,      // running now
  StyleOne,     // in style 1
  Never,
  // ---- the link: it holds while the partner is in the move's pairedWith ----
  NoPartner,        // without a partner
  PartnerLeft,      // a partner no longer in the paired action
  Unlinked,         // no partner, or one no longer in the paired action
  PartnerParamSet,  // a partner in the paired action, its parameter not 0
  Weightless,       // gravity 0
  Forward,          // moving the way it faces
  SpecialTeam,      // of kind 2 or 3
  Param2Team,       // the second parameter a special team's kind
  ParamFive,        // the action's parameter 5 (a launched victim let go before the hit)
  // ---- the buttons, the stock, the jump window, the rush target ----
  JumpOpen,       // a jump may leave the move now
  HoldingA,       // button A held
  LetGoA,         // button A not held
  FreshC,         // button C pressed anew (its hold counter 1 to 4)
  Stocked,        // some stock gathered: the charge level above 0
  StockBelowFull,  // the stock below its most
  Targeted,       // a rush target found
  // ---- the aim in depth and the slide ----
  AimsUp,        // the aim the second parameter keeps: up in depth (1)
  AimsDown,      // down in depth (3)
  NearlyStopped,  // the speed across at most ten times the drag across
  Leader,       // the leader of a joint move
  Follower,     // a teammate following the leader of a joint move
};

struct AttackRule;

// An event happens on its frame; a repeating one also on every `every`th
// frame after it up to `until`; a window opens on its frame and shuts on
// `until`.
struct FrameEvent {
  int16_t frame;
  Word what;
  int32_t value = 0;
  int16_t x = 0, y = 0, z = 0;
  If when = If::Always;
  int16_t every = 0, until = 0;
  // A second condition that must hold too; the frames in a row a repeating
  // event lasts each time; the power of Do::Strike and Do::HoldBlow.
  If also = If::Always;
  int16_t lasts = 1;
  const AttackRule* rule = nullptr;
  bool shuts = false;  // a window: shut again on `until`
};

// To the end of the move, for a repeating event.
inline constexpr int16_t TO_THE_END = INT16_MAX;

// "every N frames from A to B"
constexpr FrameEvent Every(int16_t n, int16_t from, int16_t to, Word what, int32_t value = 0, If when = If::Always) {
  return {from, what, value, 0, 0, 0, when, n, to};
}
// Every frame from A to B.
constexpr FrameEvent EveryFrame(int16_t from, int16_t to, Word what, int32_t value = 0, If when = If::Always) {
  return Every(1, from, to, what, value, when);
}
// The open word (OpenJump, OpenAirJump, OpenGrab) on frame A, shut again on frame B.
constexpr FrameEvent Window(Do open, int16_t from, int16_t to) {
  FrameEvent e{from, open, 0, 0, 0, 0, If::Always, static_cast<int16_t>(to - from), to};
  e.shuts = true;
  return e;
}
// On frame A when `when` holds.
constexpr FrameEvent OnlyIf(If when, int16_t frame, Word what, int32_t value = 0) {
  return {frame, what, value, 0, 0, 0, when};
}
// The event, when `also` holds as well.
constexpr FrameEvent Also(FrameEvent e, If also) {
  e.also = also;
  return e;
}
// The event at (x, y) pixels from the fighter.
constexpr FrameEvent Placed(FrameEvent e, int16_t x, int16_t y) {
  e.x = x;
  e.y = y;
  return e;
}
// The event with the rule it computes (Strike, HoldBlow).
constexpr FrameEvent WithRule(FrameEvent e, const AttackRule& rule) {
  e.rule = &rule;
  return e;
}
constexpr bool Fires(const FrameEvent& e, int32_t frame) {
  if (e.frame == frame) return true;
  if (e.every == 0 || frame < e.frame || frame > e.until) return false;
  return (frame - e.frame) % e.every < (e.lasts > 1 ? e.lasts : 1);
}
// Every frame from A to B while both conditions hold.
constexpr FrameEvent WhileBoth(int16_t from, int16_t to, If when, If also, Word what, int32_t value = 0) {
  return {from, what, value, 0, 0, 0, when, 1, to, also};
}
// `lasts` frames in a row every `n` frames from A to B.
constexpr FrameEvent Spans(int16_t n, int16_t lasts, int16_t from, int16_t to, Word what, int32_t value = 0, If when = If::Always) {
  return {from, what, value, 0, 0, 0, when, n, to, If::Always, lasts};
}
// A partner-geometry row: `what` with (x, y, z) on the frames from A to B.
constexpr FrameEvent AtPartner(int16_t from, int16_t to, Word what, int32_t value, int16_t x, int16_t y, int16_t z,
                               If when = If::Partnered) {
  return {from, what, value, x, y, z, when, 1, to};
}

// ---- the idioms: what many moves say, each said in one place ----
// The active window's end: from frame A the move threatens no more (it
// threatens from frame 1, where the attack starts).
constexpr FrameEvent ActiveEnds(int16_t frame) { return {frame, Set(Field::Phase), 2}; }
// The cancel window: from frame A the next attack may follow.
constexpr FrameEvent CancelFrom(int16_t frame) { return {frame, Set(Field::CanAttack), 1}; }
// A jump (one only with jumps left; a grab) may leave the move from frame A; frame B shuts it again.
constexpr FrameEvent JumpWindow(int16_t from, int16_t to) { return Window(Do::OpenJump, from, to); }
constexpr FrameEvent AirJumpWindow(int16_t from, int16_t to) { return Window(Do::OpenAirJump, from, to); }
constexpr FrameEvent GrabWindow(int16_t from, int16_t to) { return Window(Do::OpenGrab, from, to); }

// A list of rows, for the idioms of more than one row: Rows(row, ...,
// WhenLost(...), row) joins rows and idioms in the order given.
template <size_t N>
using RowList = std::array<FrameEvent, N>;
constexpr RowList<1> AsRows(const FrameEvent& row) { return {row}; }
template <size_t N>
constexpr const RowList<N>& AsRows(const RowList<N>& rows) {
  return rows;
}
template <size_t N, size_t M>
constexpr RowList<N + M> Join(const RowList<N>& a, const RowList<M>& b) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return RowList<N + M>{{(I < N ? a[I] : b[I - N])...}};
  }(std::make_index_sequence<N + M>{});
}
template <typename First, typename... Rest>
constexpr auto Rows(const First& first, const Rest&... rest) {
  if constexpr (sizeof...(rest) == 0)
    return AsRows(first);
  else
    return Join(AsRows(first), Rows(rest...));
}
// A word and its value, as an idiom takes them.
struct Act {
  Word what;
  int32_t value = 0;
};
// The partner lost: on every frame from A to B without a partner, or with
// one no longer in the move's pairedWith, each act in turn, then the fighter
// lets go.
template <size_t N>
constexpr RowList<N + 1> WhenLost(int16_t from, int16_t to, const Act (&acts)[N]) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return RowList<N + 1>{{EveryFrame(from, to, acts[I].what, acts[I].value, If::Unlinked)...,
                           EveryFrame(from, to, Do::LetGo, 0, If::Unlinked)}};
  }(std::make_index_sequence<N>{});
}
// The same, but on frame A the acts happen only when `onFirst` holds, and
// nobody is let go there: with If::NoPartner, a partner that may not have
// begun the paired action yet counts as lost on frame A only when there is none.
template <size_t N>
constexpr RowList<2 * N + 1> WhenLost(int16_t from, int16_t to, const Act (&acts)[N], If onFirst) {
  const auto first = [&]<size_t... I>(std::index_sequence<I...>) {
    return RowList<N>{{OnlyIf(onFirst, from, acts[I].what, acts[I].value)...}};
  }(std::make_index_sequence<N>{});
  return Join(first, WhenLost(static_cast<int16_t>(from + 1), to, acts));
}

// The stat a power is computed from; One is the constant 1, Defence the
// standing defence.
enum class Stat : uint8_t {
  None, Punch, Kick, One, Defence, Weapon, MaxHp,
  Pending,          // the pending throw damage
  Throw,
  DefenceAndLevel,  // the standing defence plus the level
  BareSpeed,        // the speed without its modifiers
  Level,
};
// What a term of the power multiplies the stat by; SpeedAlone is the speed
// itself, not times the stat.
enum class By : uint8_t { One, Jump, Speed, SpeedTimesJump, SpeedAlone,
  WeaponBase,  // the held weapon's base power (0 with none)
  Stock,       // the charge level
  Param,       // the action's parameter
  KickAlone,   // the kick itself, not times the stat
  ThrowAlone,  // the throw itself, not times the stat
};
// + stat x by / over, when `when` holds; `over` 0 is no term.
struct Term {
  By by = By::One;
  int16_t over = 0;
  If when = If::Always;
  Stat of = Stat::None;  // the term's own stat; None: the rule's
  int16_t times = 1;     // the stat taken so many times
};
constexpr Term Plus(By by, int16_t over, If when = If::Always) { return {by, over, when}; }
// + `of` x times x by / over, when `when` holds.
constexpr Term Of(Stat of, int16_t times, By by, int16_t over, If when = If::Always) {
  return {by, over, when, of, times};
}
// What a run and a jump add: stat x speed / over while running, stat x
// jump / over in the air.
constexpr std::array<Term, 2> RunAndJumpBoosts(int16_t over) {
  return {Plus(By::Speed, over, If::Running), Plus(By::Jump, over, If::Airborne)};
}
enum class When : uint8_t { FirstFrame, EveryFrame, OnStrike };  // OnStrike: on the frames of Do::Strike without a rule

// The power rule and the start of the attack. The power is (trunc(stat x
// factor) + its terms) / over, the factor applied in floating point; where
// the sum is truncated, the first term is added to the product before the
// truncation. A weapon blow takes the sum times the held weapon's base power
// / 100, plus `add`, before the division (with no weapon in hand the power
// stays). Where `halves` holds the result is halved. Stat None: the power
// stays as the last move left it.
struct AttackRule {
  Stat stat = Stat::None;
  double factor = 1.0;
  std::array<Term, 2> plus{};
  int16_t over = 1;
  bool truncatesSum = false;
  bool weaponBlow = false;
  int16_t add = 0;
  If halves = If::Never;
  When when = When::FirstFrame;
  // The start of the attack on frame 1: the hit lists cleared, the reaction
  // (-1 keeps the last), the hit sound left to the victim, and unless
  // `threatens` is false the threat phase 1.
  int16_t reaction = 0;
  bool threatens = true;
  // A throw starts no attack: the hit lists and the description stay as the
  // grab left them.
  bool starts = true;
  // A power that grows: the sum taken at `percent` + trunc((frame - 1) x
  // `percentPerFrame`) hundredths, before the weapon blow.
  int16_t percent = 100;
  double percentPerFrame = 0;
  // After the division and the halves, each raise in turn: the power kept to
  // 0..65535, then power + power x by / over.
  std::array<Term, 2> raises{};
  int16_t least = 0;  // the power at least this
  std::array<Term, 2> more{};  // further terms, added after `plus`
};
// Frame A strikes with `rule`'s power.
constexpr FrameEvent StrikeWith(int16_t frame, const AttackRule& rule) { return WithRule({frame, Do::Strike}, rule); }

// The state a move starts from on its frame 1, after the attack's start and
// before its power: each field given is set.
struct Start {
  bool still = false;  // every velocity, acceleration and drag 0 first (gravity kept)
  std::optional<int32_t> vx, vy, vz, ax, ay, dragX, dragY, gravity, capX;
  std::optional<int32_t> airborne, param, reaction, stun, reach, rehit, hitSound;
  std::optional<int32_t> hitLevel, directionMode, friendlyFire, damageMode, guardable, hitAll, invulnerable;
  std::optional<int32_t> phase, hitStop, reactionAction;
  std::optional<int32_t> hittable;
  // ---- the facing, then motion towards it (applied after the fields above) ----
  std::optional<int32_t> facing;      // 1 facing +x, 0 facing -x
  std::optional<int32_t> vxAhead;     // the velocity across, towards the facing
  std::optional<int32_t> axAhead;     // the acceleration across, towards the facing
  std::optional<int32_t> dragXAhead;  // the drag across, towards the facing
  // ---- the attack boxes and the partner lock ----
  std::optional<int32_t> live;        // 1 the attack boxes hit, 0 they do not
  std::optional<int32_t> lock;        // the partner lock's axes, as Do::Lock's value (0 frees), at (lockX, lockY, lockZ) pixels
  int8_t lockX = 0, lockY = 0, lockZ = 0;
};
// The start state with the partner lock freed as well.
constexpr Start Unlocked(Start s) {
  s.lock = 0;
  return s;
}

// How a move ends by itself.
enum class EndBy : uint8_t {
  Nothing,      // a landing, a contact or another fighter's code ends it
  StandOrFall,  // on the frame: the fall 50 in the air, else the id
  Fixed,        // on the frame: the id, in the air or not
  OnGroundFrom,  // on every frame from it on while on the ground: the id (in the air it waits for a landing)
  From,          // on every frame from it on: the id
};
// An end happens only while `when` holds.
struct MoveEnd {
  int16_t frame = 0;
  EndBy by = EndBy::Nothing;
  int32_t id = 0;
  If when = If::Always;
};

// Code that runs every frame of a variant, after its events and poses.
using FrameHook = void (*)(Game&, Fighter&);

// One variant: its poses, its events and how it ends; the power rule is the
// move's unless the variant has its own.
struct Variant {
  std::span<const PoseWindow> poses;
  std::span<const FrameEvent> events;
  MoveEnd end;
  const AttackRule* attack = nullptr;
  FrameHook hook = nullptr;  // e.g. poses that follow the motion
  const Start* start = nullptr;  // after the move's own
  // Shown instead of `poses` once the parameter holds a frame (a contact's),
  // counted from that frame.
  std::span<const PoseWindow> sinceParam = {};
};

inline constexpr int STYLE_COUNT = 5;

// A variant taken while both its conditions hold.
struct Pick {
  If when = If::Never;
  If also = If::Always;
  const Variant* row = nullptr;
  int16_t from = 1, to = TO_THE_END;  // only on these frames
  // And the weapon the move goes by: of the kind class `weaponClass` (the
  // kind property test), or of the kind `weaponKind`; -1 asks nothing.
  int8_t weaponClass = -1, weaponKind = -1;
};

// The variants a move has, chosen in this order: the picks, the special
// character (kind 1), the special team (kinds 2 and 3; `teamParam1` when the
// action's parameter is 1), a held weapon, then the style. A move that has no
// row for a kind takes the next that applies.
struct Variants {
  std::array<Pick, 4> picks{};
  const Variant* kind1 = nullptr;
  const Variant* team = nullptr;
  const Variant* teamParam1 = nullptr;
  const Variant* weapon = nullptr;
  std::array<const Variant*, STYLE_COUNT> styles{};
  // After the picks: one row per value of the action's parameter (a count
  // the move keeps), the first below it and the last past it.
  std::span<const Variant> byParam{};
};

struct Move {
  AttackRule attack;
  Variants variants;
  // Events every variant shares (the windows of the shared steps).
  std::span<const FrameEvent> events = {};
  // The start state every variant shares.
  const Start* start = nullptr;
  // A move that needs the weapon in hand ends at once without one (50 in
  // the air, else 3).
  bool needsWeapon = false;
  // One that reads the weapon only as it starts ends so only on frame 1.
  bool needsWeaponToStart = false;
  // Frame-1 code before the variant is chosen, where a move copies or
  // restores what no row can name (the transformation).
  FrameHook setUp = nullptr;
  // The partner's action while a pair's link holds.
  int32_t pairedWith = 0;
  // The move notes the kind of the weapon in hand on frame 1 in its
  // parameter, plus this; with none in hand it goes by the kind noted.
  std::optional<int8_t> keepsKind;
  // Frame-1 events run before the variant is chosen, so that the choice reads what they note.
  std::span<const FrameEvent> before = {};
  // The state set on frame 1 before the variant is chosen (a count the
  // choice reads starts from it), before what the move notes writes over it.
  const Start* startBefore = nullptr;
};

// The words the move files write their rows in.
constexpr MoveEnd StandOrFall(int16_t frame, int32_t standId) { return {frame, EndBy::StandOrFall, standId}; }
constexpr MoveEnd EndWith(int16_t frame, int32_t id) { return {frame, EndBy::Fixed, id}; }
// Ends that test every frame after the one named: the first of them ends it.
constexpr MoveEnd StandOrFallAfter(int16_t frame, int32_t standId) { return StandOrFall(static_cast<int16_t>(frame + 1), standId); }
constexpr MoveEnd EndAfter(int16_t frame, int32_t id) { return EndWith(static_cast<int16_t>(frame + 1), id); }
// The windows most moves share: a jump may leave them on frames 1 to 4.
inline constexpr FrameEvent JUMP_WINDOW[] = {JumpWindow(1, 5)};
inline constexpr FrameEvent AIR_JUMP_WINDOW[] = {AirJumpWindow(1, 5)};
// A throw starts no attack: the hit lists and the description stay as the
// grab left them.
inline constexpr AttackRule NO_ATTACK{.starts = false};
constexpr std::array<const Variant*, STYLE_COUNT> Styles(const Variant (&rows)[STYLE_COUNT]) {
  return {&rows[0], &rows[1], &rows[2], &rows[3], &rows[4]};
}
constexpr std::array<const Variant*, STYLE_COUNT> EveryStyle(const Variant& row) { return {&row, &row, &row, &row, &row}; }
// A pick by the class of the weapon the move goes by, one by its kind, and one by a condition.
constexpr Pick ForWeaponClass(int8_t weaponClass, const Variant& row) {
  return {.when = If::Always, .row = &row, .weaponClass = weaponClass};
}
constexpr Pick ForWeaponKind(int8_t kind, const Variant& row) { return {.when = If::Always, .row = &row, .weaponKind = kind}; }
constexpr Pick PickIf(If when, const Variant& row) { return {.when = when, .row = &row}; }

// The variant of `move` that `f` performs.
const Variant& ChooseVariant(const Move& move, Fighter& f);
// One frame of `move` for `f`.
void RunMove(Game& g, const Move& move, Fighter& f);
