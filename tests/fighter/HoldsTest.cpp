// The holds: the grab of a dizzy enemy from the front and from behind, the
// hold and the held side with their ends, walking with the held enemy, the
// two blows from a hold, and what each release function leaves behind.
#include "data/SystemResources.h"
#include "fighter/ThrowFixture.h"
#include "game/Game.h"

namespace {

using throwtest::ThrowFixture;

class Holds : public ThrowFixture {
 protected:
  // The victim dizzy, the grabber walked into it (as the control leaves it).
  void WalkedIntoDizzy() {
    // The link goes one way at this point: the grabber knows the victim, but the victim has no
    // partner yet. TryGrab has to add the way back, and must leave it out when the grab fails.
    victim.SetNextAction(ACT_DIZZY);
    thrower.SetPartner(&victim);
    thrower.SetGrabRequest(1);
  }
};

TEST_F(Holds, TryGrabHoldsADizzyEnemyFromTheFrontOrFromBehind) {
  struct Case {
    uint8_t kind;
    int32_t victimFacing;
    int32_t hold, held;
    int32_t victimHeight;  // pixels from the grabber's height, after the first steps
  };
  // The grabber faces 1, so a victim facing 0 looks at it and is held from the front, while one
  // facing 1 shows its back. The special kind skips that choice. Its -13 is a height, since z
  // grows downwards.
  const Case cases[] = {
      {0, 0, ACT_HOLD, ACT_HELD, 0},
      {0, 1, ACT_HOLD_B, ACT_HELD_BEHIND, 0},
      // Always in front, turned to face it, and lifted 13 pixels.
      {KIND_SPECIAL_CHARACTER, 1, ACT_HOLD, ACT_HELD, -13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold * 10 + c.kind);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 110, 1, c.victimFacing);
    // The victim starts 300 off the grabber's line and at 110 instead of 116, so the line and the
    // 16 pixels must both come from the grab and not from the setup.
    victim.SetY(throwtest::ROW_Y + 300);
    thrower.SetKind(c.kind);
    WalkedIntoDizzy();
    services.sounds.clear();
    thrower.TryGrab(g_Game);
    EXPECT_EQ(thrower.GetNextAction(), c.hold);
    EXPECT_EQ(victim.GetNextAction(), c.held);
    EXPECT_EQ(victim.GetPartner(), &thrower);
    EXPECT_EQ(victim.GetGrabRequest(), 0);
    EXPECT_EQ(victim.GetY(), thrower.GetY()) << "brought onto the grabber's line";
    EXPECT_EQ(victim.GetDrawOrder(), FIGHTER_DRAW_ORDER - 1);
    ASSERT_EQ(services.sounds.size(), 1u);
    EXPECT_EQ(services.sounds[0].second, SND_TSUKAMI);
    Step();
    Step();
    EXPECT_EQ(thrower.GetAction(), c.hold);
    EXPECT_EQ(victim.GetAction(), c.held);
    EXPECT_EQ((victim.GetX() - thrower.GetX()) / 100, 16) << "locked 16 pixels ahead";
    EXPECT_EQ((victim.GetZ() - thrower.GetZ()) / 100, c.victimHeight);
  }
}

TEST_F(Holds, TryGrabLetsGoOfAnEnemyNoLongerDizzy) {
  WalkedIntoDizzy();
  // The grab looks at the victim's next action. An enemy that was struck in the meantime has
  // already left its dizziness there, before any step makes the flinch current.
  victim.SetNextAction(ACT_FLINCH);
  thrower.TryGrab(g_Game);
  EXPECT_EQ(thrower.GetPartner(), nullptr);
  EXPECT_EQ(thrower.GetNextAction(), ACT_STAND);
  EXPECT_EQ(victim.GetPartner(), nullptr);
}

TEST_F(Holds, AHoldLasts120FramesThenTheHolderStandsAndTheHeldIsDazed) {
  for (bool behind : {false, true}) {
    SCOPED_TRACE(behind);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    Hold(behind);
    // Hold() already accounts for frame 1, so these 119 steps end on frame 120 with the hold still
    // in place. The step after them ends it for both sides at once.
    for (int frame = 2; frame <= 120; ++frame) Step();
    EXPECT_EQ(thrower.GetAction(), behind ? ACT_HOLD_B : ACT_HOLD);
    EXPECT_TRUE(victim.HasPartnerLock());
    Step();
    EXPECT_EQ(thrower.GetAction(), ACT_STAND);
    EXPECT_EQ(thrower.GetPartner(), nullptr);
    EXPECT_EQ(victim.GetAction(), ACT_DAZED);
    EXPECT_EQ(victim.GetPartner(), nullptr);
  }
}

TEST_F(Holds, TheHoldEndsWhenTheHeldEnemyLeaves) {
  Hold(false);
  victim.SetNextAction(ACT_FLINCH);
  // The holder alone is stepped, so it must notice the flinch from the victim's next action and
  // let go without waiting for the victim's own step.
  thrower.StepAction(g_Game, 0);
  EXPECT_EQ(thrower.GetNextAction(), ACT_STAND);
  EXPECT_EQ(thrower.GetPartner(), nullptr);
}

TEST_F(Holds, WalkingWithTheHeldEnemyCyclesItsPosesAndCarriesItAlong) {
  Hold(true);
  thrower.SetNextAction(ACT_WALK_HOLDING);
  std::string poses;
  // (Without the control, which turns a walk without a stick back into the
  // hold.)
  for (int i = 0; i < 24; ++i) {
    thrower.StepAction(g_Game, 0);
    victim.StepAction(g_Game, 0);
    poses += std::to_string(thrower.GetPose()) + (victim.GetPose() == 35 ? "'" : "") + " ";
  }
  // Frames 1 to 9 and 0 to 9 show 43, 10 to 19 show 30; the held enemy
  // steps through 34 and 35 (marked ') by tens of its own frames, one
  // ahead of the holder's since it was held a step earlier.
  EXPECT_EQ(poses,
            "43 43 43 43 43 43 43 43 43' 30' 30' 30' 30' 30' 30' 30' 30' 30' 30 43 43 43 43 43 ");
  EXPECT_EQ(victim.GetAction(), ACT_HELD_BEHIND);
  EXPECT_TRUE(victim.HasPartnerLock()) << "the hold's lock carries it along";
  // The enemy leaves during the walk this time, and the holder goes on into a plain walk; from a
  // standing hold it would stand.
  victim.SetNextAction(ACT_FLINCH);
  thrower.StepAction(g_Game, 0);
  EXPECT_EQ(thrower.GetAction(), ACT_WALK);
  EXPECT_EQ(thrower.GetPartner(), nullptr);
}

TEST_F(Holds, TheBlowsFromAHoldSendTheEnemyOffAndEndAfter29Frames) {
  struct Case {
    bool behind;
    int32_t blow, sent;
    bool turns;
  };
  for (const Case& c : {Case{false, ACT_HOLD_BLOW_A, ACT_SENT_SPINNING, true},
                        Case{true, ACT_HOLD_BLOW_B, ACT_SENT_STAGGERING, false}}) {
    SCOPED_TRACE(c.blow);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    Hold(c.behind);
    thrower.SetNextAction(c.blow);
    // The first step of the blow does all of the work: it sends the enemy off, ends the lock and,
    // for the blow from the front, turns the holder from 1 to 0. The lock has to go at once, or it
    // would pull the enemy back to the holder. Frames 2 to 29 play the move out, and the step
    // after them ends it.
    thrower.StepAction(g_Game, 0);
    EXPECT_EQ(victim.GetNextAction(), c.sent);
    EXPECT_FALSE(victim.HasPartnerLock()) << "sent off, no longer held in place";
    EXPECT_EQ(thrower.GetFacing(), c.turns ? 0 : 1);
    for (int frame = 2; frame <= 29; ++frame) thrower.StepAction(g_Game, 0);
    EXPECT_EQ(thrower.GetAction(), c.blow);
    EXPECT_EQ(thrower.GetPose(), 41);
    thrower.StepAction(g_Game, 0);
    EXPECT_EQ(thrower.GetAction(), ACT_IDLE_A);
    EXPECT_EQ(thrower.GetPartner(), nullptr);
  }
}

TEST_F(Holds, EachReleaseLeavesItsSideLetGo) {
  struct Case {
    const char* name;
    void (Fighter::*release)();
    int32_t next, airborne, nextAfter;
    int32_t gravityAfter;
  };
  // The next action decides what follows. A thrown fighter goes to the bounce, 76, and one already
  // there stays; other held ones fall in the air or stand on the ground. ReleaseGrip ends a throw
  // in ACT_IDLE_A but leaves 99 running, and still gives up the link and the lock. ReleaseGrab in
  // the air sets gravity to 30 so that the fighter comes down.
  const Case cases[] = {
      {"held, thrown", &Fighter::ReleaseHeld, ACT_FRONT_THROWN, 0, 76, 0},
      {"held, back-thrown", &Fighter::ReleaseHeld, ACT_BACK_THROWN, 0, 76, 0},
      {"held, in the air", &Fighter::ReleaseHeld, 113, 1, ACT_FALL, 0},
      {"held, on the ground", &Fighter::ReleaseHeld, 113, 0, ACT_STAND, 0},
      {"held, bouncing", &Fighter::ReleaseHeld, 76, 0, 76, 0},
      {"grip of a throw", &Fighter::ReleaseGrip, ACT_BACK_THROW, 0, ACT_IDLE_A, 0},
      {"grip of another move", &Fighter::ReleaseGrip, 99, 0, 99, 0},
      {"grab on the ground", &Fighter::ReleaseGrab, ACT_HOLD_B, 0, ACT_IDLE_A, 0},
      {"grab in the air", &Fighter::ReleaseGrab, 53, 1, ACT_IDLE_A, 30},
      {"grabbed", &Fighter::EndGrabbed, ACT_HELD_BEHIND, 0, ACT_DAZED, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stand(victim, 116, 1, 0);
    victim.SetPartner(&thrower);
    victim.SetNextAction(c.next);
    victim.SetAirborne(c.airborne);
    // A speed and a gravity other than 0 make it visible which releases stop the motion.
    victim.SetVx(300);
    victim.SetGravity(12);
    victim.SetPartnerLock(1, -16, 1, 0, 1, 0);
    (victim.*c.release)();
    EXPECT_EQ(victim.GetNextAction(), c.nextAfter);
    EXPECT_EQ(victim.GetPartner(), nullptr);
    EXPECT_FALSE(victim.HasPartnerLock());
    if (c.release != &Fighter::ReleaseGrip) {
      EXPECT_EQ(victim.GetVx(), 0);
      EXPECT_EQ(victim.GetGravity(), c.gravityAfter);
    } else {
      EXPECT_EQ(victim.GetVx(), 300) << "the grip keeps the thrower's motion";
    }
  }
}

// The current action decides here, before the next one is looked at. Without that check the
// pending ACT_FRONT_THROWN would be turned into 76, as in the table above, and the fighter would
// leave its knock-out. Nothing is changed at all, so the link stays too.
TEST_F(Holds, AKnockedOutFighterIsNotLetGoOutOfItsKnockOut) {
  victim.SetAction(ACT_KNOCKED_OUT_A);
  victim.SetNextAction(ACT_FRONT_THROWN);
  victim.SetPartner(&thrower);
  victim.ReleaseHeld();
  EXPECT_EQ(victim.GetNextAction(), ACT_FRONT_THROWN);
  EXPECT_EQ(victim.GetPartner(), &thrower);
}

}  // namespace
