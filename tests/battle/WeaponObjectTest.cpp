// The weapon record's operations: spawning, contacts, rebounds, the lifting
// commands, the boxes and the base power.
#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "data/HitInfo.h"
#include "fighter/Fighter.h"

namespace {

using weapontest::WeaponFixture;

// Drives one weapon record through its calls directly, with two fighters standing in as lifter,
// holder, attacker or target. A test puts w into a known state with Lying or Flying, sometimes
// overwrites single fields, then calls OnHit, Command, Hold, Drop or Update and reads the result
// back. Contacts come in two phases: OnHit with a HitInfo for the contact itself, then OnHit with
// a null hit and a last argument of 1 once the fighters are done. The target of a hurl comes from
// g_Target, which tests may change between calls.
class WeaponObject : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    for (int i = 0; i < 2; ++i) {
      fighters[i].ResetState();
      // Slots equal the array indices, so the hit flag numbers checked below can be read as
      // fighter numbers.
      fighters[i].SetPlayerSlot(static_cast<uint8_t>(i));
    }
    // The two stand 10000 units apart across and 2000 in depth, so a hurl from one to the other
    // has a different, nonzero speed on each axis.
    fighters[0].SetX(10000), fighters[0].SetY(4000), fighters[0].SetZ(0);
    fighters[1].SetX(20000), fighters[1].SetY(6000), fighters[1].SetZ(0);
    g_Target = &fighters[1];
  }
  void TearDown() override {
    // The pointer is static and outlives the fixture's fighters, so it must not be left pointing
    // at one of them.
    g_Target = nullptr;
    WeaponFixture::TearDown();
  }
  // Static, so it has no fixture object to read from; it looks up g_Target at the time of the
  // call, and a null there means that no target is found.
  static Fighter* PickTarget(Fighter*, Fighter*, int32_t) { return g_Target; }
  void WithTargets() {
    // The base SetUp installs empty queries before each test, so this choice does not carry over
    // into the next one.
    WeaponQueries q;
    q.pickRandomTarget = &PickTarget;
    SetWeaponQueries(q);
  }
  // Spawns w on the ground with base power 200, the figure behind the damage sums below. The
  // descriptor holds the kind plus one because 0 there means no kind.
  void Lying(uint8_t kind, int32_t x = 10000, int32_t y = 4000) {
    WeaponSpawnDesc d;
    d.kindPlusOne = static_cast<uint8_t>(kind + 1);
    d.x = x, d.y = y, d.onGround = 1, d.power = 200;
    w.Spawn(g_Game, &d);
  }

  Fighter fighters[2];
  static Fighter* g_Target;
};
Fighter* WeaponObject::g_Target = nullptr;

TEST_F(WeaponObject, SpawnLiesOnTheGroundOrParksWithoutAKind) {
  Lying(4);
  EXPECT_EQ(w.IsActive(), 1);
  EXPECT_EQ(w.GetState(), WEAPON_LYING);
  EXPECT_EQ(w.GetKind(), 4);
  EXPECT_EQ(w.GetBasePower(), 200);
  EXPECT_EQ(w.frame_, 36);  // kind 4's lying frame
  EXPECT_EQ(w.fuse_, -1);

  // No kind, or a kind beyond the table from a damaged file: parked, the
  // old kind kept, and stranded.
  for (uint8_t kindPlusOne : {0, 15, 255}) {
    // The same w is spawned again on each pass, which is why kind 4 from the first spawn is still
    // expected. 15 would be kind 14, the first value refused here.
    SCOPED_TRACE(int(kindPlusOne));
    WeaponSpawnDesc d;
    d.kindPlusOne = kindPlusOne;
    d.onGround = 1;
    // Cleared on each pass so that the count of 1 below belongs to this spawn alone.
    g_StrandedWeapons = 0;
    w.Spawn(g_Game, &d);
    EXPECT_EQ(w.GetX(), WEAPON_PARKED_X);
    EXPECT_EQ(w.GetY(), WEAPON_PARKED_Y);
    EXPECT_EQ(w.GetKind(), 4);
    EXPECT_EQ(w.IsActive(), 1);
    EXPECT_EQ(g_StrandedWeapons, 1);
  }
}

TEST_F(WeaponObject, SpawnWeaponFillsTheFirstFreeWeaponInUse) {
  g_BattleSetup.weaponCount = 2;
  WeaponSpawnDesc d;
  d.kindPlusOne = 1;
  d.onGround = 1;
  EXPECT_EQ(SpawnWeapon(g_Game, &d), &g_Battle.weapons[0]);
  EXPECT_EQ(SpawnWeapon(g_Game, &d), &g_Battle.weapons[1]);
  EXPECT_EQ(SpawnWeapon(g_Game, &d), nullptr);
  // The third record is free, but the setup's count of 2 keeps it out of use, so the third spawn
  // gets null instead of this record.
  EXPECT_EQ(g_Battle.weapons[2].IsActive(), 0);
}

TEST_F(WeaponObject, RollPowerDrawsOneNumberByKind) {
  const struct {
    uint8_t kind;
    int32_t low, step, count;
  } cases[] = {{0, 175, 10, 5}, {1, 155, 10, 10}, {3, 225, 10, 3}, {7, 150, 5, 5},
               {8, 225, 5, 7},  {10, 225, 10, 4}, {12, 125, 5, 5}, {13, 225, 5, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    // Seed 99 is played twice: first to learn the two numbers it yields, then for RollPower. Kind
    // 0 can give 175, 185, 195, 205 or 215. If RollPower drew no number or more than one, the draw
    // after it would not match the second number.
    SeedRandom(99);
    const int32_t r = Random();
    const int32_t next = Random();
    SeedRandom(99);
    w.kind_ = c.kind;
    w.RollPower();
    EXPECT_EQ(w.GetBasePower(), c.low + c.step * (r % c.count));
    EXPECT_EQ(Random(), next);  // one number drawn
  }
}

// An argument of 1 to OnHit means that the weapon is the one struck. Speed is ten times the
// damage, held between 100 and 2000: 50 gives 500, while 5 is raised to 100 and 300 is cut to
// 2000. Reaction 5 turns 2000 into 400 across and -1333 up; kind 10 gets two thirds of both, 266
// and -888.
TEST_F(WeaponObject, StruckByAnAttackItFliesOffByTheDamage) {
  const struct {
    int32_t damage;
    uint8_t reaction;
    int32_t direction;
    uint8_t kind;
    int32_t vx, vz;
  } cases[] = {
      {5, 0, 1, 1, 100, 0},          // the minimum
      {300, 0, 1, 1, 2000, 0},       // the maximum
      {50, 0, 0, 1, -500, 0},        // pushed towards -x
      {300, 5, 1, 1, 400, -1333},    // launched: a fifth across, two thirds up
      {300, 5, 1, 10, 266, -888},    // kind 10 launches lower
      {300, 0, 1, 13, 1000, 0},      // kind 13 flies half as far
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " " << int(c.reaction) << " " << int(c.kind));
    Lying(c.kind);
    HitInfo hit;
    hit.damage = c.damage;
    hit.reactionKind = c.reaction;
    hit.direction = c.direction;
    hit.attacker = &fighters[1];
    w.OnHit(1, &hit, 0);
    EXPECT_EQ(w.GetState(), WEAPON_KNOCKED);
    EXPECT_EQ(w.GetOwner(), &fighters[1]);
    EXPECT_EQ(w.GetVx(), c.vx);
    EXPECT_EQ(w.GetVz(), c.vz);
    // A fifth of the base power is added to the blow, so damage 5 leaves the weapon with 45.
    EXPECT_EQ(w.GetDamage(), c.damage + 200 / 5);
    // The flag matching the attacker's slot is set as the weapon flies off, and the other
    // fighter's stays clear.
    EXPECT_EQ(w.GetHitFlag(1), 1);
    EXPECT_EQ(w.GetHitFlag(0), 0);
    EXPECT_EQ(w.GetSubState(), 1);
  }
}

TEST_F(WeaponObject, StruckKind10TurnsThroughItsFrameOffsets) {
  Lying(10);
  HitInfo hit;
  hit.attacker = &fighters[0];
  int offsets[4];
  // The offset goes up by one with each blow and wraps after 3, so the fourth blow brings it back
  // to 0.
  for (int& o : offsets) {
    w.OnHit(1, &hit, 0);
    o = w.frameOffset_;
  }
  EXPECT_EQ(offsets[0], 1);
  EXPECT_EQ(offsets[1], 2);
  EXPECT_EQ(offsets[2], 3);
  EXPECT_EQ(offsets[3], 0);
}

TEST_F(WeaponObject, FlyingWeaponThatHitsAFighterReboundsOrPierces) {
  HitInfo hit;
  hit.victimIndex = 3;
  // Plain: the contact marks the victim, then the rebound after the
  // fighters reverses it at a quarter of its across and depth speeds.
  Flying(1, 100, 40, 10, 800, 800, 400);
  w.damage_ = 100;
  w.OnHit(0, &hit, 0);
  EXPECT_EQ(w.GetHitFlag(3), 1);
  // The contact alone must leave the speed as it was; only the second phase changes the flight.
  // There the across speed is reversed while depth and height keep their signs: 800, 800 and 400
  // become -125, 125 and 200.
  EXPECT_EQ(w.GetVx(), 800);
  w.OnHit(0, nullptr, 1);
  EXPECT_EQ(w.GetVx(), -125);
  EXPECT_EQ(w.GetVy(), 125);
  EXPECT_EQ(w.GetVz(), 200);
  EXPECT_EQ(w.nextState_, WEAPON_FALLING);
  EXPECT_EQ(w.technique_, WEAPON_NO_TECHNIQUE);
  EXPECT_EQ(w.IsDangerous(), 0);

  // Piercing: it keeps flying at half damage, technique 190 at full.
  for (int32_t technique : {173, 190}) {
    SCOPED_TRACE(technique);
    Flying(1, 100, 40, 10, 800);
    w.piercing_ = 1;
    w.technique_ = technique;
    // With 2 here technique 190 is past its first hit. That hit would halve the across speed and
    // start the climb, and the check for an unchanged 800 would fail.
    w.auxA_ = 2;
    w.damage_ = 101;
    w.OnHit(0, &hit, 0);
    w.OnHit(0, nullptr, 1);
    EXPECT_EQ(w.GetVx(), 800);
    // The halving is in whole numbers, 101 to 50, and is done once although OnHit is called twice.
    EXPECT_EQ(w.GetDamage(), technique == 190 ? 101 : 50);
    EXPECT_EQ(w.GetState(), WEAPON_FLYING);
  }
  Flying(1, 100, 40, 10, 800);
  w.piercing_ = 1;
  // Half of 1 would round down to 0; damage does not go below 1.
  w.damage_ = 1;
  w.OnHit(0, nullptr, 1);
  EXPECT_EQ(w.GetDamage(), 1);
}

TEST_F(WeaponObject, KnockedAwayWeaponThatHitsAFighterHopsAway) {
  Flying(1, 100, 40, 10, 1800);
  w.state_ = w.nextState_ = WEAPON_KNOCKED;
  w.OnHit(0, nullptr, 1);
  // 1800 is reversed and halved to -900, then limited to -100. The upward speed of 300 does not
  // come from the flight, which had none.
  EXPECT_EQ(w.GetVx(), -100);  // reversed, halved, then at most 100
  EXPECT_EQ(w.GetVz(), -300);
  EXPECT_EQ(w.GetState(), WEAPON_FLYING);
  EXPECT_EQ(w.IsLoose(), 1);
}

TEST_F(WeaponObject, Technique190ClimbsAwayAfterItsFirstHit) {
  Flying(1, 100, 40, 10, 500);
  w.technique_ = 190;
  w.piercing_ = 1;
  HitInfo hit;
  w.OnHit(0, &hit, 0);
  EXPECT_EQ(w.auxA_, 1);
  EXPECT_EQ(w.GetVx(), 250);
  EXPECT_EQ(w.az_, -60);
}

// A contact takes 60 off a lit fuse and stops at 0: 300 becomes 240, 50 becomes 0. An unlit fuse,
// -1, stays unlit. Skill 138 is looked up on the weapon's owner, so the owner has to be set before
// the contact.
TEST_F(WeaponObject, ContactsShortenALitFuseOrEndItForSkill138) {
  const struct {
    int32_t fuse;
    bool skill138;
    int32_t after;
  } cases[] = {{300, false, 240}, {50, false, 0}, {300, true, 0}, {-1, false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fuse);
    Flying(11, 100, 40, 10, 500);
    w.fuse_ = c.fuse;
    fighters[0].SetSkill(0, c.skill138 ? 138 : 0);
    w.owner_ = &fighters[0];
    HitInfo hit;
    w.OnHit(0, &hit, 0);
    EXPECT_EQ(w.fuse_, c.after);
  }
}

TEST_F(WeaponObject, ExplodingWeaponOnlyMarksItsVictims) {
  Flying(11, 100, 40, 10, 0);
  w.state_ = w.nextState_ = WEAPON_EXPLODING;
  w.parts_[0].frame = 153;
  HitInfo hit;
  hit.victimIndex = 5;
  w.OnHit(0, &hit, 0);
  // The second phase would turn a flying weapon round; here it must leave the explosion going.
  w.OnHit(0, nullptr, 1);
  EXPECT_EQ(w.GetHitFlag(5), 1);
  EXPECT_EQ(w.GetState(), WEAPON_EXPLODING);
  EXPECT_EQ(w.parts_[0].frame, WEAPON_PART_NONE);
}

TEST_F(WeaponObject, LiftHurlAndLetGo) {
  WithTargets();
  fighters[0].SetAction(ACT_WEAPON_LIFT);
  Lying(1);
  // Command 0 lifts, 1 hurls and 2 lets go. The lift records the owner, and the other two are
  // obeyed only for that fighter.
  w.Command(0, &fighters[0], 100);
  EXPECT_EQ(w.GetState(), WEAPON_LIFTED);
  EXPECT_EQ(w.GetOwner(), &fighters[0]);
  // Another fighter cannot hurl it, nor let it go.
  w.Command(1, &fighters[1], 100);
  w.Command(2, &fighters[1], 100);
  EXPECT_EQ(w.GetState(), WEAPON_LIFTED);

  SeedRandom(7);
  // The flight is planned to take 5 to 14 steps, drawn at random, and each speed is the distance
  // divided by that number: 10000 across in 5 steps is 2000 a step. The draw is repeated from the
  // same seed to learn the number. The 800 in the height sum aims 8 pixels above the target's
  // position.
  const int32_t n = 5 + Random() % 10;
  SeedRandom(7);
  w.Command(1, &fighters[0], 100);
  EXPECT_EQ(w.GetState(), WEAPON_FLYING);
  EXPECT_EQ(w.GetVx(), (20000 - w.GetX()) / n);
  EXPECT_EQ(w.GetVy(), (6000 - w.GetY()) / n);
  EXPECT_EQ(w.GetVz(), (0 - w.GetZ() - 800) / n);
  EXPECT_EQ(w.GetDamage(), (200 * 100 / 100 + 50) / 2);  // eight weapons in use: half
  EXPECT_EQ(w.IsDangerous(), 1);
  // The thrower's own flag is set at the hurl.
  EXPECT_EQ(w.GetHitFlag(0), 1);

  // With no target it falls harmlessly, as when it is let go.
  g_Target = nullptr;
  for (uint8_t command : {1, 2}) {
    SCOPED_TRACE(int(command));
    Lying(1);
    w.Command(0, &fighters[0], 100);
    w.Command(command, &fighters[0], 100);
    EXPECT_EQ(w.GetState(), WEAPON_FLYING);
    EXPECT_EQ(w.GetSubState(), 255);
    EXPECT_EQ(w.IsDangerous(), 0);
    EXPECT_EQ(w.az_, 30);
  }
}

// Damage is base times power over 100, plus 50: 200 at 100 gives 250. It is halved from eight
// weapons in use, so 7 and 8 mark the boundary. In the last case 65535 times 65535 is beyond a
// signed 32-bit integer, and the result is capped at 65535.
TEST_F(WeaponObject, HurlDamageByWeaponCountAndWithoutOverflow) {
  WithTargets();
  const struct {
    uint8_t count;
    uint16_t base;
    int32_t power;
    int32_t damage;
  } cases[] = {
      {3, 200, 100, 250},
      {4, 200, 100, 250},
      {7, 200, 100, 250},
      {8, 200, 100, 125},
      {1, 65535, 65535, 65535},  // the product passes 32 bits; capped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.count));
    g_BattleSetup.weaponCount = c.count;
    Lying(1);
    w.basePower_ = c.base;
    w.Command(0, &fighters[0], 0);
    // The power that counts is the one given with the hurl; the lift above passed 0.
    w.Command(1, &fighters[0], c.power);
    EXPECT_EQ(w.GetDamage(), c.damage);
  }
}

TEST_F(WeaponObject, LiftNeedsALyingWeaponOnTheMap) {
  Lying(1);
  w.state_ = WEAPON_HELD;
  w.Command(0, &fighters[0], 0);
  EXPECT_EQ(w.GetState(), WEAPON_HELD);
  Lying(1);
  w.x_ = WEAPON_PARKED_X;
  w.Command(0, &fighters[0], 0);
  EXPECT_EQ(w.GetState(), WEAPON_LYING);
  // An unknown command number changes nothing.
  w.Command(9, &fighters[0], 0);
  EXPECT_EQ(w.GetState(), WEAPON_LYING);
}

TEST_F(WeaponObject, LiftedWeaponFallsWhenTheLifterStopsLifting) {
  // Hurling counts as lifting too: the weapon stays up for all ten updates and rises, which is a
  // negative z. Update watches the owner's action, so no command is needed to make the weapon
  // fall.
  fighters[0].SetAction(ACT_WEAPON_HURL);
  Lying(1);
  w.Command(0, &fighters[0], 0);
  for (int i = 0; i < 10; ++i) w.Update(g_Game);
  EXPECT_EQ(w.GetState(), WEAPON_LIFTED);
  EXPECT_LT(w.GetZ(), 0);
  fighters[0].SetAction(ACT_STAND);
  w.Update(g_Game);
  EXPECT_EQ(w.GetState(), WEAPON_FLYING);
  EXPECT_EQ(w.IsDangerous(), 0);
}

TEST_F(WeaponObject, DropFallsFromTheHolderAndEndsRollsAndSpins) {
  const struct {
    uint8_t kind;
    int32_t subState;
    int32_t spin;
  } cases[] = {{1, 0, 0}, {2, 3, 0}, {3, 4, 0}, {11, 0, 420}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Lying(c.kind);
    w.Hold(&fighters[1]);
    w.spin_ = 420;
    // A stale position, so that the 20000 expected below can only come from the holder.
    w.x_ = 0;
    w.Drop();
    EXPECT_EQ(w.GetState(), WEAPON_FALLING);
    EXPECT_EQ(w.GetX(), 20000);
    EXPECT_EQ(w.GetOwner(), nullptr);
    EXPECT_EQ(w.GetSubState(), c.subState);
    // Only kind 11 keeps its spin of 420 through the drop; the other kinds tested lose it.
    EXPECT_EQ(w.spin_, c.spin);
    EXPECT_EQ(w.az_, 30);
  }
  Lying(11);
  // An explosion under way is not turned into a fall.
  w.state_ = WEAPON_EXPLODING;
  w.Drop();
  EXPECT_EQ(w.GetState(), WEAPON_EXPLODING);
}

TEST_F(WeaponObject, BoxesOfFramesNotLoadedAreEmpty) {
  // No weapon frames are loaded in this test: every box is empty, and so is
  // an extra part that is none, whatever the frame number says.
  Lying(1);
  w.frame_ = 60000;
  w.parts_[1].frame = WEAPON_PART_NONE;
  // 3 and -1 are tried as well as the lower indices, and must give an empty box too. Joining the
  // four sides with a bitwise or gives 0 only if each of them is 0.
  for (int32_t i : {0, 1, 2, 3, -1}) {
    const Rect r = w.GetAttackRect(i);
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0) << i;
  }
  const Rect b = w.GetBodyRect();
  EXPECT_EQ(b.left | b.top | b.right | b.bottom, 0);
  w.Draw(g_Game);  // draws nothing and reads nothing beyond the tables
}

TEST_F(WeaponObject, KindClasses) {
  const struct {
    int32_t test;
    uint8_t kind;
    int32_t has;
  } cases[] = {{0, 3, 1}, {0, 0, 0}, {1, 6, 1}, {2, 11, 1}, {3, 12, 0}, {3, 4, 1}, {4, 0, 0}};
  for (const auto& c : cases) {
    w.kind_ = c.kind;
    // Both sides are reduced to yes or no, so any nonzero answer counts as having the property.
    EXPECT_EQ(w.HasKindProperty(c.test) != 0, c.has != 0) << c.test << " " << int(c.kind);
  }
}

}  // namespace
