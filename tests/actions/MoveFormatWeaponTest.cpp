// The words of the move format for what a weapon, a partner and a run
// decide: the picks by the weapon the move goes by (the one in hand, or the
// one it noted), the events run before the choice, a second power struck on
// a later frame and a power raised by itself, the blows on a partner where it
// lies, the ends while a condition holds, and the run's and the drop-in's
// motion words. Each is stepped through the runner as the battle steps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/WeaponFixture.h"
#include "actions/MoveFormat.h"
#include "actions/SpecialMoves.h"
#include "actions/TraceHarness.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"

namespace {

using actionstest::PoseName;
using actionstest::RecordingServices;

constexpr int8_t TWO_HANDED = 0;  // the class of kinds 3, 8, 9, 10 and 13
constexpr int8_t CLUB = 5;

constexpr PoseWindow HEAVY_POSES[] = {{1, 140, COMMON}};
constexpr PoseWindow CLUB_POSES[] = {{1, 130, COMMON}};
constexpr PoseWindow OTHER_POSES[] = {{1, 129, COMMON}};
constexpr Variant HEAVY{.poses = HEAVY_POSES};
constexpr Variant CLUB_ROW{.poses = CLUB_POSES};
constexpr Variant OTHER{.poses = OTHER_POSES};

// Noted as the kind + 1, as the weapon flurry keeps it.
constexpr Move BY_WEAPON = {
    .attack = {.starts = false},
    .variants = {.picks = {ForWeaponClass(TWO_HANDED, HEAVY), ForWeaponKind(CLUB, CLUB_ROW)}, .styles = EveryStyle(OTHER)},
    .keepsKind = 1,
};

class MoveFormatWeapon : public weapontest::WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    for (Fighter* g : {&f, &partner}) {
      g->ResetState();
      g->SetActive(1);
      g->SetStat(STAT_PUNCH, 60);
      g->SetStat(STAT_KICK, 45);
      g->SetStat(STAT_JUMP, 40);
    }
  }
  void TearDown() override {
    f.SetHeldWeapon(nullptr);
    for (Fighter* g : {&f, &partner}) g->ResetState(), g->SetActive(0);
    WeaponFixture::TearDown();
  }
  // Frames `from` to `to` of `move`, as the action step runs them.
  void Step(const Move& move, int32_t from, int32_t to) {
    for (int32_t n = from; n <= to; ++n) {
      services.frame = n;
      f.SetFrameCounter(n);
      RunMove(g_Game, move, f);
    }
  }

  RecordingServices services;
  Fighter& f = g_Fighters[0];
  Fighter& partner = g_Fighters[1];
};

TEST_F(MoveFormatWeapon, APickGoesByTheWeaponInHandAndThenByTheKindNoted) {
  struct Case {
    uint8_t kind;
    const char* pose;
  };
  const Case cases[] = {{3, "c140"}, {13, "c140"}, {5, "c130"}, {0, "c129"}, {7, "c129"}, {12, "c129"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    f.SetActionParam(0);
    PutInHand(f, c.kind, 100);
    Step(BY_WEAPON, 1, 1);
    EXPECT_EQ(f.GetActionParam(), c.kind + 1) << "the kind noted on frame 1, plus the move's offset";
    EXPECT_EQ(PoseName(f), c.pose);
    TakeFromHand(f);
    Step(BY_WEAPON, 2, 3);
    EXPECT_EQ(PoseName(f), c.pose) << "with the weapon gone, by the kind noted";
  }
}

// The punch flurry's form: noted before the choice, so frame 1 shows it too.
constexpr PoseWindow ARMED_POSES[] = {{1, 194, COMMON}};
constexpr PoseWindow BARE_POSES[] = {{1, 2}};
constexpr Variant ARMED{.poses = ARMED_POSES};
constexpr Variant BARE{.poses = BARE_POSES};
constexpr FrameEvent NOTE_FORM[] = {{1, Set(Field::Param), 0}, OnlyIf(If::Armed, 1, Set(Field::Param), 1)};
constexpr Move BY_FORM = {
    .attack = {.starts = false},
    .variants = {.picks = {PickIf(If::ParamSet, ARMED)}, .styles = EveryStyle(BARE)},
    .before = NOTE_FORM,
};

TEST_F(MoveFormatWeapon, EventsBeforeTheChoiceNoteTheFormTheMoveKeeps) {
  f.SetActionParam(5);
  Step(BY_FORM, 1, 2);
  EXPECT_EQ(PoseName(f), "s2") << "bare hands: the stale parameter is cleared first";
  PutInHand(f, 1, 100);
  f.SetActionParam(0);
  Step(BY_FORM, 1, 1);
  EXPECT_EQ(PoseName(f), "c194");
  TakeFromHand(f);
  Step(BY_FORM, 2, 4);
  EXPECT_EQ(PoseName(f), "c194") << "the form it began in";
}

// Three quarters of the punch on frame 1 (60 -> 45), raised in the air by
// itself x jump / 200 (45 + 45 x 40 / 200 = 54); 85 hundredths of it (51)
// struck on frame 3.
constexpr AttackRule FIRST = {.stat = Stat::Punch, .factor = 0.75, .raises = {Plus(By::Jump, 200, If::Airborne)}};
constexpr AttackRule LATER = {.stat = Stat::Punch, .factor = 85, .over = 100};
constexpr FrameEvent SECOND_BLOW[] = {WithRule({3, Do::Strike}, LATER)};
constexpr Variant TWO_BLOWS{.events = SECOND_BLOW};
constexpr Move TWO_POWERS = {.attack = FIRST, .variants = {.styles = EveryStyle(TWO_BLOWS)}};

TEST_F(MoveFormatWeapon, ASecondPowerIsStruckOnItsFrameAndThePowerRaisedByItself) {
  struct Case {
    uint8_t airborne;
    uint16_t first;
  };
  for (const Case& c : {Case{0, 45}, Case{1, 54}}) {
    SCOPED_TRACE(c.airborne);
    f.SetAirborne(c.airborne);
    Step(TWO_POWERS, 1, 2);
    EXPECT_EQ(f.GetAttackPower(), c.first);
    Step(TWO_POWERS, 3, 4);
    EXPECT_EQ(f.GetAttackPower(), 51);
  }
}

// A blow every third frame on the partner where it lies, a sixtieth of the
// punch (1); between them it lies still again; given up without a partner.
constexpr AttackRule SMALL_BLOW = {.stat = Stat::Punch, .over = 60};
constexpr FrameEvent BLOWS[] = {
    EveryFrame(1, TO_THE_END, Do::BreakOff, ACT_LAND, If::NoPartner),
    WithRule(Every(3, 1, TO_THE_END, Do::HoldBlow, 0, If::Partnered), SMALL_BLOW),
    Every(3, 2, TO_THE_END, Do::PartnerLiesAgain, 0, If::Partnered),
};
constexpr Variant ON_THE_PARTNER{.events = BLOWS, .end = {.frame = 5, .by = EndBy::From, .id = ACT_MOUNT, .when = If::Partnered}};
constexpr Move HOLD_BLOWS = {.attack = {.starts = false}, .variants = {.styles = EveryStyle(ON_THE_PARTNER)}};

TEST_F(MoveFormatWeapon, HoldBlowsShakeThePartnerWhereItLiesAndTheMoveEndsWithoutIt) {
  f.SetPartner(&partner);
  partner.SetAction(ACT_LYING_FACE_UP);
  partner.SetNextAction(ACT_LYING_FACE_UP);
  partner.SetHp(100);
  f.SetAction(ACT_MOUNT_FLURRY);
  f.SetNextAction(ACT_MOUNT_FLURRY);
  Step(HOLD_BLOWS, 1, 1);
  EXPECT_EQ(f.GetPendingThrowDamage(), 1);
  EXPECT_EQ(partner.GetHp(), 99);
  EXPECT_EQ(partner.GetNextAction(), ACT_HIT_LYING_FACE_UP);
  partner.SetAction(ACT_HIT_LYING_FACE_UP);
  Step(HOLD_BLOWS, 2, 2);
  EXPECT_EQ(partner.GetNextAction(), ACT_LYING_FACE_UP);
  EXPECT_EQ(f.GetNextAction(), ACT_MOUNT_FLURRY);
  Step(HOLD_BLOWS, 3, 5);
  EXPECT_EQ(partner.GetHp(), 98) << "frames 1 and 4";
  EXPECT_EQ(f.GetNextAction(), ACT_MOUNT) << "from frame 5 while partnered";

  f.SetNextAction(ACT_MOUNT_FLURRY);
  f.SetPartner(nullptr);
  Step(HOLD_BLOWS, 6, 6);
  EXPECT_EQ(f.GetNextAction(), ACT_LAND);
  EXPECT_EQ(f.GetFrameCounter(), 0) << "given up: the count starts again";
  EXPECT_EQ(partner.GetHp(), 98);
}

// A partner lost from frame 1, where only its absence counts: there it may
// not have begun the paired action yet. The fighter is in the triple punch,
// paired with its victim's action.
constexpr auto LOST_EVENTS = WhenLost(1, 3, {{Do::Next, ACT_STAND}}, If::NoPartner);
constexpr Variant LOST_ROW{.events = LOST_EVENTS};
constexpr Move LOST_MOVE = {.attack = {.starts = false}, .variants = {.styles = EveryStyle(LOST_ROW)}};

TEST_F(MoveFormatWeapon, OnTheFirstFrameOfWhenLostOnlyAMissingPartnerCounts) {
  struct Case {
    const char* name;
    int32_t frame;
    bool partnered;
    int32_t partnerAction;
    bool lost;
  };
  for (const Case& c : {Case{"none on frame 1", 1, false, ACT_STAND, true},
                        Case{"not begun on frame 1", 1, true, ACT_STAND, false},
                        Case{"paired on frame 1", 1, true, ACT_TRIPLE_PUNCH_THROWN, false},
                        Case{"left on frame 2", 2, true, ACT_STAND, true},
                        Case{"none on frame 3", 3, false, ACT_STAND, true},
                        Case{"paired on frame 3", 3, true, ACT_TRIPLE_PUNCH_THROWN, false},
                        Case{"left after the window", 4, true, ACT_STAND, false}}) {
    SCOPED_TRACE(c.name);
    f.SetAction(ACT_TRIPLE_PUNCH);
    f.SetNextAction(ACT_TRIPLE_PUNCH);
    f.SetPartner(c.partnered ? &partner : nullptr);
    partner.SetAction(c.partnerAction);
    Step(LOST_MOVE, c.frame, c.frame);
    EXPECT_EQ(f.GetNextAction(), c.lost ? ACT_STAND : ACT_TRIPLE_PUNCH);
    EXPECT_EQ(f.GetPartner(), c.partnered && !c.lost ? &partner : nullptr);
  }
}

// The run's words: twice the speed and the cap there, the drag half as
// strong again (truncated), an end once the speed is down to ten frames of
// drag; the leap of the parameter's length, no steeper than twice the speed.
constexpr FrameEvent DASH_EVENTS[] = {{1, Scale(Field::Vx), 20}, {1, Set(Field::CapX).Times(Field::Vx), 1},
                                      {1, Scale(Field::DragX), 15}};
constexpr Variant DASH{.events = DASH_EVENTS, .end = {.frame = 1, .by = EndBy::From, .id = ACT_LAND, .when = If::NearlyStopped}};
constexpr Move DASH_MOVE = {.attack = {.starts = false}, .variants = {.styles = EveryStyle(DASH)}};
constexpr FrameEvent LEAP_EVENTS[] = {{1, Set(Field::Vz), -500}, {1, Add(Field::Vz).Times(Field::Param), -1}};
constexpr Variant LEAP{.events = LEAP_EVENTS, .hook = SpecialMoves::ShurikenLeapFrame};
constexpr Move LEAP_MOVE = {.attack = {.starts = false}, .variants = {.styles = EveryStyle(LEAP)}};

TEST_F(MoveFormatWeapon, TheRunWordsDoubleTheSpeedAndLeapByTheRunsLength) {
  f.SetAction(ACT_SCREW_DASH);
  f.SetNextAction(ACT_SCREW_DASH);
  f.SetVx(-450);
  f.SetDax(7);
  Step(DASH_MOVE, 1, 1);
  EXPECT_EQ(f.GetVx(), -900);
  EXPECT_EQ(f.GetCapX(), -900);
  EXPECT_EQ(f.GetDax(), 10) << "7 x 1.5, truncated";
  EXPECT_EQ(f.GetNextAction(), ACT_SCREW_DASH) << "900 is above ten times 10";
  f.SetVx(-100);
  Step(DASH_MOVE, 2, 2);
  EXPECT_EQ(f.GetNextAction(), ACT_LAND) << "100 is ten times 10";

  struct Case {
    int32_t run, vx, vz;
  };
  for (const Case& c : {Case{40, 500, -540}, Case{700, 500, -1000}, Case{0, 0, 0}, Case{30, -260, -520}}) {
    SCOPED_TRACE(c.run);
    f.SetActionParam(c.run);
    f.SetVx(c.vx);
    Step(LEAP_MOVE, 1, 1);
    EXPECT_EQ(f.GetVz(), c.vz);
  }
}

// The stick's way as the drop-in reads it: 9 + sx + 8 x sy.
constexpr FrameEvent WAY_EVENTS[] = {{1, Do::NoteStickWay}, {1, Set(Field::Hittable), 0}, {2, Set(Field::Hittable), 1}};
constexpr Variant WAY{.events = WAY_EVENTS};
constexpr Move WAY_MOVE = {.attack = {.starts = false}, .variants = {.styles = EveryStyle(WAY)}};

TEST_F(MoveFormatWeapon, TheStickWayIsCodedForTheDropIn) {
  struct Case {
    int8_t sx, sy;
    int32_t code;
  };
  for (const Case& c : {Case{0, 0, 9}, Case{1, 0, 10}, Case{-1, -1, 0}, Case{1, 1, 18}, Case{0, -1, 1}}) {
    SCOPED_TRACE(c.code);
    f.SetStickRepeat(c.sx, c.sy);
    Step(WAY_MOVE, 1, 1);
    EXPECT_EQ(f.GetActionParam2(), c.code);
    EXPECT_EQ(f.IsHittable(), 0);
    Step(WAY_MOVE, 2, 2);
    EXPECT_EQ(f.IsHittable(), 1);
  }
}

}  // namespace
