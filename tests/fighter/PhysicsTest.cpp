// A fighter's movement over terrain fixtures: steps, edges, slopes, ice,
// conveyors, water, pits, walls, the view, placement, standing on a head and
// the landing of each airborne action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"

namespace {

// Builds a small map inside the global g_Game, puts one fighter on it and steps
// Fighter::UpdatePhysics by hand, checking position, action and links afterwards. A test shapes
// the cells, places the fighter with Stand, drives it with Walk or lifts it with Drop, and reads
// the result. Cells must be shaped before Stand wherever they lie under the fighter, because Stand
// takes its z from the ground there. WorldServices is what the fighter calls out to: it records
// sounds and weapon drops and lets a test supply a fighter underfoot or a warp exit. Positions are
// hundredths of a pixel, a cell is 800 wide, and up is negative z.
constexpr int32_t COLUMNS = 60, ROWS = 6;
// Row 3 covers y 2400 to 3199, so this is 2800, or pixel 28.
constexpr int32_t ROW_Y = 3 * 800 + 400;  // the middle of row 3

// Registers itself as the current fighter services while it lives and clears the registration on
// destruction. Copying is deleted because a copy's destructor would unregister the services while
// the original is still in use.
class WorldServices final : public FighterServices {
 public:
  WorldServices() { SetFighterServices(this); }
  ~WorldServices() override { SetFighterServices(nullptr); }
  WorldServices(const WorldServices&) = delete;
  WorldServices& operator=(const WorldServices&) = delete;

  void PlaySound(int entry) override { sounds.push_back(entry); }
  // Counts the drop, then hands on to the base class so that its own handling still takes place.
  void DropWeapon(Fighter& f) override {
    ++weaponsDropped;
    FighterServices::DropWeapon(f);
  }
  // Gives the same answer whichever fighter asks, so a test chooses who is underfoot by setting
  // `under`; null means nobody.
  Fighter* FindFighterUnderFeet(Fighter&) override { return under; }
  // An exit set by a test wins over the stage's own; with none set, the base class looks it up.
  const WarpExit* FindStageWarp(Fighter& f) override { return exit ? exit : FighterServices::FindStageWarp(f); }
  int Count(int sound) const {
    int n = 0;
    for (int s : sounds) n += s == sound;
    return n;
  }

  std::vector<int> sounds;
  int weaponsDropped = 0;
  // Neither this pointer nor `exit` owns its target, so the test must keep the object alive while
  // steps are run.
  Fighter* under = nullptr;
  const WarpExit* exit = nullptr;
};

class Terrain : public ::testing::Test {
 protected:
  // The map has to exist before Stand, which reads the ground height. The effects are global and
  // outlast a test, so they are reset here for later counts to start from zero.
  Terrain() {
    g_Game.stage.GetMap().Create(COLUMNS, ROWS);
    g_Game.stage.SetScroll(0, 1);
    g_Game.playMode = PLAY_MODE_BATTLE;
    for (Effect& e : g_Game.effects) e.Reset();
    Stand(f, 20 * 8);
  }
  ~Terrain() override { g_Game.stage.GetMap().FreeCells(); }

  // The row defaults to 3, the one Stand uses, so a test can change just the floor under the
  // fighter. The pointer is dereferenced unchecked: column and row must lie inside the map.
  MapCell& Cell(int32_t c, int32_t r = 3) { return *g_Game.stage.GetMap().GetCell(c, r); }
  // Every row of a column alike.
  void Column(int32_t c, uint8_t height, uint8_t kind = 0, uint8_t slope = 0) {
    // A height unit is 4 pixels, so height 1 puts the floor at z -400.
    for (int32_t r = 0; r < ROWS; ++r) {
      Cell(c, r).SetHeight(height);
      Cell(c, r).SetKind(kind);
      Cell(c, r).SetSlope(slope);
    }
  }
  // A fighter standing under control at pixel x of row 3.
  void Stand(Fighter& g, int32_t px) {
    // The reset comes first, since it would otherwise undo the settings below.
    g.ResetState();
    g.SetAction(ACT_STAND);
    g.SetNextAction(ACT_STAND);
    g.SetControlOn(1);
    g.SetFacing(1);
    g.SetX(px * 100);
    g.SetY(ROW_Y);
    // Ground height is given in pixels upwards, hence the factor 100 and the minus sign.
    g.SetZ(-g_Game.stage.GetGroundHeight(px, ROW_Y / 100) * 100);
  }
  // Steps of a walk: the drive speed is held, as the control would.
  void Walk(int32_t vx, int steps) {
    for (int i = 0; i < steps; ++i) {
      // Floor friction cuts vx in a step, so a speed set once would fade; setting it before each
      // step keeps the walk even.
      f.SetVx(vx);
      f.UpdatePhysics(g_Game);
    }
  }
  // Lifts the fighter by `height` hundredths of a pixel from its current z, so it should be
  // standing on the floor beforehand. The positive vz means it is already on its way down.
  void Drop(Fighter& g, int32_t action, int32_t height) {
    g.SetAction(action);
    g.SetNextAction(action);
    g.SetAirborne(1);
    g.SetZ(g.GetZ() - height);
    g.SetVz(200);
  }
  int32_t FloorZ() const { return -g_Game.stage.GetGroundHeight(f.GetX() / 100, f.GetY() / 100) * 100; }

  // Declared before the fighter, so the services are registered before it is constructed and stay
  // so until after it is destroyed.
  WorldServices services;
  Fighter f;
};

TEST_F(Terrain, AFourPixelStepIsClimbedAnEightPixelOneStops) {
  Column(22, 1);  // 4 pixels up
  Column(23, 3);  // another 8 up: a wall to a walker
  // Twelve steps of 200 from x 16000 would reach 18400, exactly where column 23 begins. The
  // expected 18300 is one pixel short of that wall.
  Walk(200, 12);
  EXPECT_EQ(f.GetX() / 800, 22) << "on the step, against the higher one";
  EXPECT_EQ(f.GetZ(), -400);
  EXPECT_EQ(f.GetX(), 22 * 800 + 700);
  EXPECT_EQ(f.GetAction(), ACT_STAND);
}

TEST_F(Terrain, AFourPixelEdgeIsWalkedDownAnEightPixelOneFallen) {
  for (int32_t c = 0; c < 22; ++c) Column(c, 2);
  Column(22, 1);
  Stand(f, 21 * 8);
  // Six steps of 200 take x from 16800 to 18000, inside column 22; the next six reach 19200, in
  // column 24 at level 0.
  Walk(200, 6);
  EXPECT_EQ(f.GetX() / 800, 22);
  EXPECT_EQ(f.GetZ(), -400) << "4 pixels down: still on the floor";
  EXPECT_EQ(f.GetAction(), ACT_STAND);
  Walk(200, 6);  // off the 4-pixel cell onto level 0, 4 more down
  EXPECT_EQ(f.GetAction(), ACT_STAND);

  Stand(f, 21 * 8);
  Column(22, 0);  // now 8 pixels down
  Walk(200, 6);
  EXPECT_EQ(f.GetAction(), ACT_FALL);
  EXPECT_EQ(f.IsAirborne(), 1);
  EXPECT_EQ(f.GetGravity(), 30);
  // The bound keeps a fighter that fails to land from looping for ever; the checks below then
  // report it.
  for (int i = 0; i < 30 && f.IsAirborne(); ++i) f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetAction(), ACT_LAND_B) << "a fall lands";
  EXPECT_EQ(f.GetZ(), 0);
}

TEST_F(Terrain, ASlopeIsFollowedUpAndDown) {
  // Rising 4 pixels a cell towards +x over columns 21 to 24.
  for (int32_t c = 21; c <= 24; ++c) Column(c, static_cast<uint8_t>(c - 21), 0, 1);
  // Column 24 rises from 12 to 16 pixels, so height 4 meets its upper end without a step.
  for (int32_t c = 25; c < COLUMNS; ++c) Column(c, 4);
  for (int i = 0; i < 80; ++i) {
    Walk(100, 1);
    ASSERT_EQ(f.GetAction(), ACT_STAND) << "step " << i;
    // Comparing with the floor in each step catches a brief hop or sink that a check at the end
    // would miss.
    ASSERT_EQ(f.GetZ(), FloorZ()) << "step " << i << " at x " << f.GetX();
  }
  EXPECT_GE(f.GetX() / 800, 25) << "up on the top";
  for (int i = 0; i < 80; ++i) {
    Walk(-100, 1);
    ASSERT_EQ(f.GetZ(), FloorZ()) << "back down, step " << i;
  }
  EXPECT_LE(f.GetX() / 800, 20);
}

TEST_F(Terrain, IceGripsLittleAndSkidsLong) {
  struct Case {
    uint8_t grip, skid;
    int32_t vxAfterDrive, vxAfterCoast;
  };
  // Grip is the percentage of the acceleration that takes effect: 100 x 10 / 100 gives 10 a step,
  // 30 after three. Skid is the percentage of speed kept when coasting: 30 x 90 / 100 = 27,
  // against 300 x 50 / 100 = 150 on the first floor.
  for (const Case c : {Case{100, 50, 300, 150}, Case{10, 90, 30, 27}}) {
    SCOPED_TRACE(static_cast<int>(c.grip));
    for (int32_t col = 0; col < COLUMNS; ++col) {
      Cell(col).SetGrip(c.grip);
      Cell(col).SetSkid(c.skid);
    }
    Stand(f, 20 * 8);
    for (int i = 0; i < 3; ++i) {
      f.SetAx(100);
      f.UpdatePhysics(g_Game);
    }
    EXPECT_EQ(f.GetVx(), c.vxAfterDrive);
    // With no acceleration left, the next step shows the skid alone; the driven steps above lose
    // nothing to it.
    f.SetAx(0);
    f.UpdatePhysics(g_Game);
    EXPECT_EQ(f.GetVx(), c.vxAfterCoast);
  }
}

TEST_F(Terrain, ConveyorsCarryOnlyUnderControlAndHandOver) {
  for (int32_t c = 10; c < 40; ++c) Cell(c).SetPushX(40);
  const int32_t x0 = f.GetX();
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetX(), x0 + 40) << "carried in the step the push is read";
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetX(), x0 + 80);
  f.SetControlOn(0);
  const int32_t x1 = f.GetX();
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetX(), x1) << "no control, no carry";

  struct Case {
    int16_t next;
    int32_t vxChange;
  };
  // Moving to a push in the same direction changes vx by the old push less the new, 40 - 60 = -20.
  // When the direction reverses, the whole old push of 40 is carried over instead. From a vx of 0
  // that leaves -10 and 20 after friction.
  for (const Case c : {Case{60, -20}, Case{-60, 40}}) {
    SCOPED_TRACE(c.next);
    Stand(f, 20 * 8);
    Cell(20).SetPushX(40);
    f.UpdatePhysics(g_Game);  // on push 40
    Cell(20).SetPushX(c.next);
    const int32_t vx = f.GetVx();
    f.UpdatePhysics(g_Game);
    // The friction of the floor halves what the carry-over gave.
    EXPECT_EQ(f.GetVx(), (vx + c.vxChange) * 50 / 100);
    EXPECT_EQ(f.GetPushX(), c.next);
  }
}

TEST_F(Terrain, WaterCutsTheFighterAndSplashesOnceFromTheAir) {
  for (int32_t c = 10; c < 40; ++c) {
    Cell(c).SetKind(11);
    Cell(c).SetSinkPixels(10);
  }
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetWaterDepth(), 10);
  EXPECT_EQ(f.GetTerrain(), 11);
  EXPECT_EQ(services.Count(SND_SPLASHDOWN), 0) << "walking in does not splash";

  Drop(f, ACT_JUMP, 4000);
  // The fall of 40 pixels takes far fewer than 40 steps, so the remaining ones show that standing
  // in the water adds no second splash.
  for (int i = 0; i < 40; ++i) f.UpdatePhysics(g_Game);
  EXPECT_EQ(services.Count(SND_SPLASHDOWN), 1);
  int splashes = 0;
  for (const Effect& e : g_Game.effects) splashes += e.GetKind() == 20;
  EXPECT_EQ(splashes, 1);
  EXPECT_EQ(f.GetWaterDepth(), 10);
}

TEST_F(Terrain, PitsTakeTheFighterOutOfPlay) {
  // A floorless pit: the fighter falls in and is gone once deep enough.
  g_BattleSetup.BlackHoleType = 0;
  Column(22, 255, 7);
  // Eight steps of 200 bring x from 16000 to 17600, the first position over the pit.
  Walk(200, 8);
  EXPECT_NE(f.GetAction(), ACT_OUT) << "still falling";
  for (int i = 0; i < 40 && f.GetAction() != ACT_OUT; ++i) f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetAction(), ACT_OUT);
  EXPECT_EQ(f.GetFrameCounter(), 1) << "its first frame ran at once";

  // A pit cell with a floor: standing on it is enough.
  Stand(f, 30 * 8);
  Column(30, 0, 7);
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetAction(), ACT_OUT);
  // The fight-start stance never falls in.
  Stand(f, 30 * 8);
  f.SetAction(ACT_FIGHT_START);
  f.SetNextAction(ACT_FIGHT_START);
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetAction(), ACT_FIGHT_START);
}

// A fighter that steps on a warp arrives at its exit linked to nobody,
// whatever held it, and its partner lets go of it.
TEST_F(Terrain, AWarpEndsEveryLink) {
  // The first number is the exit's x in pixels, which the check below turns into 100 * 100.
  const WarpExit exit{100, 40, 0, 0, 2};
  services.exit = &exit;
  Cell(20).SetKind(10);
  // A global fighter that outlasts the test, so Stand resets it at the start of each case.
  Fighter& other = g_Fighters[1];
  struct Case {
    const char* name;
    int32_t action, partnerAction;
    bool carrier, rider;
  };
  for (const Case c : {Case{"held", ACT_HELD, ACT_HOLD, false, false},
                       Case{"holding", ACT_HOLD, ACT_HELD, false, false},
                       Case{"thrown", ACT_FRONT_THROWN, ACT_FRONT_THROW, false, false},
                       Case{"throwing", ACT_FRONT_THROW, ACT_FRONT_THROWN, false, false},
                       Case{"carrying", ACT_STAND, 44, true, false}, Case{"riding", ACT_STAND, ACT_STAND, false, true}}) {
    SCOPED_TRACE(c.name);
    // Pixel 164 is the middle of column 20, the cell made a warp above.
    Stand(f, 20 * 8 + 4);
    Stand(other, 22 * 8);
    f.SetAction(c.action);
    f.SetNextAction(c.action);
    other.SetAction(c.partnerAction);
    other.SetNextAction(c.partnerAction);
    // The link is made on both sides, and both are checked afterwards: a warp that cleared just
    // its own end would leave the partner tied to a fighter that is gone.
    f.SetPartner(&other);
    other.SetPartner(&f);
    if (c.carrier) {
      f.SetCarrying(1);
      other.RideOn(f);
    } else if (c.rider) {
      f.RideOn(other);
      other.SetCarrying(1);
    }
    // Whichever of the two is held or thrown is locked to the other.
    Fighter& locked = c.action == ACT_HELD || c.action == ACT_FRONT_THROWN ? f : other;
    // Carrying and riding are links without a lock, so those two cases skip it.
    if (!c.carrier && !c.rider) locked.SetPartnerLock(1, 12, 1, 0, 1, -4);
    f.UpdatePhysics(g_Game);
    EXPECT_EQ(f.GetX(), 100 * 100) << "at the exit";
    EXPECT_EQ(f.GetNextAction(), ACT_WARP_SHOT_B);
    EXPECT_EQ(f.GetPartner(), nullptr);
    EXPECT_FALSE(f.HasPartnerLock());
    EXPECT_EQ(f.IsCarrying(), 0);
    EXPECT_EQ(f.IsRiding(), 0);
    EXPECT_EQ(other.GetPartner(), nullptr) << "the partner lets go";
    EXPECT_FALSE(other.HasPartnerLock());
    EXPECT_EQ(other.IsCarrying(), 0);
    EXPECT_EQ(other.IsRiding(), 0);
  }
  // `exit` is local to this test; the services must not keep a pointer to it.
  services.exit = nullptr;
}

TEST_F(Terrain, RunnersTurnAtAKindOneWallAndCrashIntoOthers) {
  struct Case {
    uint8_t wallKind;
    int32_t action, facing, param;
  };
  int weaponStandIn = 0;
  // At a wall of kind 1 the runner keeps running but faces the other way; at kind 0 it goes into
  // action 34 and keeps its facing.
  for (const Case c : {Case{1, ACT_RUN, 0, 0}, Case{0, 34, 1, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.wallKind));
    Column(22, 255, c.wallKind);
    Stand(f, 20 * 8);
    f.SetAction(ACT_RUN);
    f.SetNextAction(ACT_RUN);
    // A non-null held weapon, so that a crash has something to drop and a turn can be seen to keep
    // it.
    f.SetHeldWeapon(reinterpret_cast<Weapon*>(&weaponStandIn));
    services.weaponsDropped = 0;
    // Stops in the step that turns or crashes the runner. Another pass would set vx back to 400
    // and spoil the speed check.
    for (int i = 0; i < 8 && f.GetAction() == ACT_RUN && f.GetFacing() == 1; ++i) {
      f.SetVx(400);
      f.UpdatePhysics(g_Game);
    }
    EXPECT_EQ(f.GetAction(), c.action);
    EXPECT_EQ(f.GetFacing(), c.facing);
    if (c.wallKind == 1) {
      EXPECT_EQ(f.GetVx(), -400 * 50 / 100) << "turned, then the floor's friction";
      EXPECT_EQ(services.weaponsDropped, 0);
    } else {
      EXPECT_EQ(f.GetActionParam(), 0) << "moving towards +x";
      EXPECT_EQ(services.weaponsDropped, 1);
    }
    EXPECT_LT(f.GetX(), 22 * 800) << "never inside the wall";
  }
}

TEST_F(Terrain, AFighterInsideAWallStaysPut) {
  for (int32_t c = 15; c <= 25; ++c) Column(c, 255);
  // Keeps the fighter at floor level, far below the top of the columns just raised around it.
  f.SetZ(0);
  const int32_t x0 = f.GetX();
  Walk(300, 3);
  EXPECT_EQ(f.GetX(), x0);
  Walk(-300, 3);
  EXPECT_EQ(f.GetX(), x0);
}

TEST_F(Terrain, TheViewHoldsAHumanAtItsEdge) {
  Stand(f, 12);
  // Four steps of 500 would carry it 20 pixels, from 12 to -8; it is held at 8. To the right, 308
  // + 20 = 328 is held at 311.
  Walk(-500, 4);
  EXPECT_EQ(f.GetX(), 8 * 100);
  Stand(f, 308);
  Walk(500, 4);
  EXPECT_EQ(f.GetX(), 311 * 100);
}

TEST_F(Terrain, AnUnplacedFighterTakesTheFirstFloorOfTheView) {
  for (int32_t c = 0; c < 3; ++c) Column(c, 255);
  // Only row 0 of column 3 is walled. A search going down the columns would stop at row 1 there;
  // the expected column 4, row 0 shows that it runs along a row first.
  Cell(3, 0).SetHeight(255);
  f.ResetState();
  // The height of a 255 cell, 255 x 4 pixels in hundredths: this z marks the fighter as not yet
  // placed.
  f.SetZ(-102000);
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetX(), 4 * 800);
  EXPECT_EQ(f.GetY(), 0);
  EXPECT_EQ(f.GetZ(), 0);
}

TEST_F(Terrain, AFloorTrapOfReactionTwoOrMoreReplacesTheLanding) {
  g_Game.stage.GetMap().AllocTraps(2);
  g_Game.stage.GetMap().GetTrap(0)->flags = TRAP_FLOOR;
  g_Game.stage.GetMap().GetTrap(0)->reactionKind = 2;
  g_Game.stage.GetMap().GetTrap(1)->flags = TRAP_FLOOR;
  g_Game.stage.GetMap().GetTrap(1)->reactionKind = 1;
  // Trap numbers in cells count from 1: number 1 is GetTrap(0), with reaction 2, and number 2 is
  // GetTrap(1).
  Cell(20).SetTrapNo(1);
  Drop(f, ACT_JUMP, 300);
  for (int i = 0; i < 6 && f.GetAction() == ACT_JUMP; ++i) f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetAction(), ACT_SPREADING_ELEMENT_A) << "the trap's reaction instead of a landing";

  Cell(20).SetTrapNo(2);  // reaction 1: the landing goes on
  Stand(f, 20 * 8);
  Drop(f, ACT_JUMP, 300);
  // Leaves the loop in the landing step, so that the landing is seen before the following step
  // sets the trap off.
  for (int i = 0; i < 6 && f.GetAction() == ACT_JUMP; ++i) f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetAction(), ACT_LAND_B);
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetAction(), ACT_BLOWN_AWAY) << "standing on the trap sets it off";
}

TEST_F(Terrain, AJumpOntoAHeadMakesRiderAndCarrier) {
  Fighter carrier;
  Stand(carrier, 20 * 8);
  services.under = &carrier;
  Drop(f, ACT_JUMP, 3000);
  // Replaces the speed of 200 set by Drop; still positive, so the jumper is coming down when it
  // meets the head.
  f.SetVz(100);
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.IsRiding(), 1);
  EXPECT_EQ(f.GetPartner(), &carrier);
  EXPECT_EQ(f.GetAction(), ACT_STAND);
  EXPECT_EQ(carrier.IsCarrying(), 1);
  EXPECT_EQ(carrier.GetPartner(), &f);
}

// Each landing action, dropped from just above the floor.
struct LandingCase {
  int32_t action;
  int32_t param;
  int32_t vx;
  // The state after a single step. A negative vzAfter is upward speed, which goes with a bounce
  // that leaves the fighter airborne.
  int32_t actionAfter, paramAfter, vzAfter;
  int airborneAfter;
};
// Several actions appear twice because the parameter decides the landing: action 37 with 0 bounces
// and raises it to 1, and with 1 it comes to rest in action 45.
const LandingCase LANDINGS[] = {
    {ACT_JUMP, 0, 0, ACT_LAND_B, 0, 0, 0},
    {ACT_RUNNING_JUMP, 0, 0, ACT_LAND_B, 0, 0, 0},
    {ACT_FALL, 0, 0, ACT_LAND_B, 0, 0, 0},
    {ACT_AIRBORNE_FALL, 0, 0, ACT_LAND, 0, 0, 0},
    {16, 0, 0, 45, 0, 0, 0},      // push rule, still
    {16, 0, 200, 45, 0, 0, 0},    // moving the way it faces
    {16, 0, -200, 44, 0, 0, 0},   // moving against it
    {30, 0, 0, ACT_STAGGER, 0, 0, 0},
    {40, 1, 0, 46, 1, 0, 0},
    {37, 0, 0, 37, 1, -400 + 30, 1},  // the bounce, with its gravity
    {37, 1, 0, 45, 2, 0, 0},
    {138, 0, 0, 138, 1, -340, 1},
    {138, 1, 0, 46, 0, 0, 0},
    {136, 1, 0, 44, 0, 0, 0},
    {137, 1, 0, 45, 0, 0, 0},
    {151, 0, 0, 151, 1, -250 + 30, 1},
    {151, 1, 0, ACT_STAND, 0, 0, 0},
    {152, 1, 0, ACT_LAND_B, 0, 0, 0},
    {139, 0, 0, ACT_LAND, 0, 0, 0},
    {90, 0, 0, 90, 1, -300 + 30, 1},
    {90, 1, 0, ACT_LAND, 1, 0, 0},
    {ACT_THROWN_BODY, 0, 0, ACT_THROWN_BODY, 1, 0, 0},
    {85, 0, 0, 85, 1, 0, 0},
    {55, 0, 0, 55, 0, 0, 0},
    {ACT_ENTRY_BLINK, 0, 0, ACT_ENTRY_BLINK, 0, 0, 0},
    {104, 0, 0, ACT_LAND_B, 0, 0, 0},
    {118, 0, 0, 44, 0, 0, 0},
};

TEST_F(Terrain, EachAirborneActionLandsByItsRule) {
  for (const LandingCase& c : LANDINGS) {
    SCOPED_TRACE("action " + std::to_string(c.action) + " param " + std::to_string(c.param) + " vx " +
                 std::to_string(c.vx));
    Stand(f, 20 * 8);
    f.SetHp(50);
    // At 100 above the floor and falling at 200, the fighter touches down within the one step
    // below.
    Drop(f, c.action, 100);
    f.SetActionParam(c.param);
    f.SetVx(c.vx);
    f.UpdatePhysics(g_Game);
    EXPECT_EQ(f.GetAction(), c.actionAfter);
    EXPECT_EQ(f.GetActionParam(), c.paramAfter);
    EXPECT_EQ(f.GetVz(), c.vzAfter);
    EXPECT_EQ(f.IsAirborne(), c.airborneAfter);
  }
}

TEST_F(Terrain, ALockedFighterLandsInPlaceAndAStaleLockHoldsNobody) {
  Fighter& holder = g_Fighters[1];
  struct Case {
    Fighter* partner;
    int32_t actionAfter;
  };
  // With a partner, the lock makes the fighter land without changing its action. The same lock
  // with no partner is ignored, and the usual landing follows.
  for (const Case c : {Case{&holder, ACT_RUNNING_JUMP}, Case{nullptr, ACT_LAND_B}}) {
    SCOPED_TRACE(c.partner ? "held by a partner" : "the partner gone");
    Stand(f, 20 * 8);
    Drop(f, ACT_RUNNING_JUMP, 100);
    f.SetPartner(c.partner);
    f.SetPartnerLock(1, 0, 0, 0, 0, 0);
    f.UpdatePhysics(g_Game);
    EXPECT_EQ(f.IsAirborne(), 0);
    EXPECT_EQ(f.GetAction(), c.actionAfter);
    // Undoes the link so that it does not carry over into the next case.
    f.SetPartner(nullptr);
    f.SetPartnerLock(0, 0, 0, 0, 0, 0);
  }
}

TEST_F(Terrain, HitStopHoldsTheFighterStill) {
  f.SetFrozenFrames(3);
  f.SetVx(500);
  const int32_t x0 = f.GetX();
  f.UpdatePhysics(g_Game);
  EXPECT_EQ(f.GetX(), x0);
}

}  // namespace
