// The fight frame and the battle step: how many steps a frame runs by speed
// and "GameSpeed", the speed keys, pause and single steps, the blackout, the
// places and the end of the fight, the contacts the step builds with their
// damage, friendly fire and the camera, and a stage object's blow against
// the defence it scales.
#include "battle/BattleFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/DamagePopup.h"
#include "battle/ItemServices.h"
#include "data/DataDir.h"

#include "platform/InputPad.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"

namespace {

using battletest::BattleFixture;
using battletest::Contacts;

constexpr int KEY_LEFT = 2, KEY_RIGHT = 3, KEY_SELECT = 9, KEY_START = 10;

class BattleStepTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    host_ = &qvtest::HeadlessScreen();
    g_Pads[0].Init(-1);
    g_Pads[0].SetKey(KEY_LEFT, 'L');
    g_Pads[0].SetKey(KEY_RIGHT, 'R');
    g_Pads[0].SetKey(KEY_SELECT, 'S');
    g_Pads[0].SetKey(KEY_START, 'T');
    g_Game.pace.pauseValues[0] = g_Game.pace.pauseValues[1] = 0;
  }
  void TearDown() override { host_->Keyboard().ReleaseAll(); }
  // One fight frame with the given keys held only during it.
  void Frame(const char* keys = "") {
    for (const char* k = keys; *k; ++k) host_->Keyboard().Press(*k);
    ++g_FrameCount;
    g_Battle.UpdateBattle(g_Game);
    host_->Keyboard().ReleaseAll();
  }

  host::HeadlessHost* host_ = nullptr;
};

TEST_F(BattleStepTest, StepsPerFrameFollowTheSpeedAndGameSpeed) {
  struct Case {
    int speed, gameSpeed, frames, steps;
  };
  const Case cases[] = {
      {100, 1, 10, 10}, {200, 1, 10, 20}, {50, 1, 10, 5}, {900, 1, 3, 27}, {10, 1, 20, 2},
      // With "GameSpeed" 2 the frames whose count is even run nothing.
      {100, 2, 10, 5}, {200, 2, 10, 10}, {100, 3, 9, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed * 10 + c.gameSpeed);
    LineUp({1, 1});
    g_Game.pace.speedPercent = c.speed;
    g_Game.pace.gameSpeed = static_cast<uint8_t>(c.gameSpeed);
    g_FrameCount = 0;
    for (int i = 0; i < c.frames; ++i) Frame();
    EXPECT_EQ(g_BattleFrame, static_cast<uint32_t>(c.steps));
    EXPECT_EQ(g_Game.scene, SCENE_FIGHT) << "two teams stand: the fight goes on";
  }
}

TEST_F(BattleStepTest, SpeedKeysServeOnlyAFightWithoutAStandingHuman) {
  struct Case {
    int from;
    const char* key;
    bool human;
    int to;
  };
  const Case cases[] = {
      {100, "R", false, 200}, {100, "L", false, 90}, {90, "R", false, 100}, {200, "L", false, 100},
      {10, "L", false, 10},   {900, "R", false, 900}, {500, "R", false, 600}, {100, "R", true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + c.key);
    LineUp({1, 1});
    g_Fighters[0].SetCpu(c.human ? 0 : 1);
    Frame();  // the key is let go between cases
    g_Game.pace.speedPercent = c.from;
    Frame(c.key);
    EXPECT_EQ(g_Game.pace.speedPercent, c.to);
  }
}

TEST_F(BattleStepTest, PauseStopsTheStepsAndSelectRunsOneFrameOfThem) {
  LineUp({1, 1});
  g_Game.pace.speedPercent = 300;
  Frame("T");
  EXPECT_EQ(g_Game.pace.pauseValues[1], 1) << "Start pauses at the end of the frame";
  const uint32_t before = g_BattleFrame;
  EXPECT_EQ(before, 3u) << "the frame that asked for the pause still ran";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(g_BattleFrame, before);
  EXPECT_EQ(g_Game.pace.speedAccumulator, 0) << "the accumulator drains while paused";
  Frame("S");
  EXPECT_EQ(g_BattleFrame, before) << "Select counts from the next frame";
  Frame();
  EXPECT_EQ(g_BattleFrame, before + 3) << "at 300 % a single step is three steps";
  Frame();
  EXPECT_EQ(g_BattleFrame, before + 3);
  Frame("T");
  Frame();
  EXPECT_EQ(g_Game.pace.pauseValues[1], 0);
  EXPECT_EQ(g_BattleFrame, before + 6);
}

TEST_F(BattleStepTest, ABlackoutFreezesTheWorldUntilItsLastSlot) {
  LineUp({1, 1});
  g_Game.pace.blackoutFrames = 60;
  for (int i = 0; i < 59; ++i) Frame();
  EXPECT_EQ(g_BattleFrame, 0u);
  EXPECT_EQ(g_Game.pace.blackoutFrames, 1);
  Frame();
  EXPECT_EQ(g_BattleFrame, 1u) << "the slot the blackout runs out in already steps";
  EXPECT_EQ(g_Game.pace.blackoutFrames, 0);
}

TEST_F(BattleStepTest, TeamsGoingOutTogetherShareAPlaceAndTheLastStandsFirst) {
  LineUp({1, 1, 1, 1});
  Out(0);
  Out(1);
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(g_Game.outcome.teamPlaces[0], 3);
  EXPECT_EQ(g_Game.outcome.teamPlaces[1], 3);
  EXPECT_EQ(g_Game.outcome.teamPlaceCounter, 3);
  EXPECT_EQ(g_Battle.GetTeamsLeft(g_Game), 2);
  EXPECT_EQ(g_Game.scene, SCENE_FIGHT);
  Out(2);
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(g_Game.outcome.teamPlaces[2], 2);
  EXPECT_EQ(g_Game.scene, SCENE_RESULTS);
  EXPECT_EQ(g_Game.outcome.winnerTeam, 3);
  EXPECT_EQ(g_Game.outcome.teamPlaces[3], 1);
  EXPECT_EQ(g_Game.outcome.fighterPlaces[3], 1);
  EXPECT_EQ(g_Fighters[3].GetNextAction(), ACT_VICTORY);
}

TEST_F(BattleStepTest, TheLastTwoGoingOutTogetherIsADraw) {
  LineUp({1, 2});
  Out(1);
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(g_Game.scene, SCENE_FIGHT);
  Out(0);
  Out(2);
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(g_Game.scene, SCENE_RESULTS);
  EXPECT_EQ(g_Game.outcome.winnerTeam, -1);
}

TEST_F(BattleStepTest, FightersOutInOneStepShareTheirPlace) {
  LineUp({1, 1, 1, 1});
  g_Game.outcome.fighterPlaces[1] = 255;
  g_Game.outcome.fighterPlaces[2] = 255;
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(g_Game.outcome.fighterPlaces[1], 3);
  EXPECT_EQ(g_Game.outcome.fighterPlaces[2], 3);
  EXPECT_EQ(g_Game.outcome.fighterPlaceCounter, 3);
  EXPECT_EQ(g_Game.outcome.fighterPlaces[0], 0);
}

TEST_F(BattleStepTest, SurvivalEndsOnlyWithThePlayerAndGivesNoTeamPlaces) {
  LineUp({1, 2});
  g_Game.playMode = PLAY_MODE_SURVIVAL;
  Out(1);
  Out(2);
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(g_Game.scene, SCENE_FIGHT) << "the player alone: the opponents come back";
  EXPECT_EQ(g_Game.outcome.teamPlaces[1], 0);
  g_Fighters[1].SetAction(ACT_STAND);
  Out(0);
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(g_Game.scene, SCENE_RESULTS);
  EXPECT_EQ(g_Game.outcome.winnerTeam, 1);
  EXPECT_EQ(g_Game.outcome.teamPlaces[0], 0);
}

TEST_F(BattleStepTest, AnAttackContactCarriesTheDamageAndTheMoveToBothSides) {
  struct Case {
    int power, damageMode, directionMode, victimFacing, attackerX;
  };
  const Case cases[] = {
      {40, 0, 0, 0, 100},  // from the front
      {40, 0, 0, 1, 100},  // from behind: the defence falls to 85 %
      {40, 1, 0, 0, 100},  // damage mode 1 halves the defence
      {40, 2, 0, 1, 100},  // damage mode 2: the power itself
      {0, 0, 0, 0, 100},   // never below 1
      {3, 1, 0, 1, 100},
      {40, 0, 1, 0, 100},  // direction by the attacker's facing
      {40, 0, 2, 0, 100},  // ... or its opposite
      {40, 0, 0, 0, 120},  // the same x: the direction is the attacker's facing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power * 1000 + c.damageMode * 100 + c.directionMode * 10 + c.victimFacing);
    LineUp({1, 1});
    Contacts().clear();
    Fighter& a = g_Fighters[0];
    Fighter& v = g_Fighters[1];
    a.SetX(c.attackerX * 100);
    v.SetX(120 * 100);
    v.SetFacing(c.victimFacing);
    ControlTestAccess::SetAttack(a, static_cast<uint16_t>(c.power), static_cast<uint8_t>(c.damageMode),
                                 static_cast<uint8_t>(c.directionMode));
    g_Battle.RunBattleStep(g_Game);
    ASSERT_EQ(Contacts().size(), 2u);
    const battletest::Recorded& first = Contacts()[0];
    const battletest::Recorded& second = Contacts()[1];
    EXPECT_EQ(first.slot, 0);
    EXPECT_EQ(first.side, 0) << "the attacker first";
    EXPECT_EQ(second.slot, 1);
    EXPECT_EQ(second.side, 1);
    const HitInfo& h = second.hit;
    EXPECT_EQ(h.victimIndex, 1);
    EXPECT_EQ(h.attacker, &a);
    EXPECT_EQ(h.victim, &v);
    EXPECT_EQ(h.attackerAction, ACT_STAND);
    const int byPosition = c.attackerX < 120 ? 1 : a.GetFacing();
    const int direction = c.directionMode == 0 ? byPosition : c.directionMode == 1 ? 1 : 0;
    EXPECT_EQ(h.direction, direction);
    int d = v.GetDefence(ACT_STAND, 1);
    if (byPosition == c.victimFacing) d = d * 85 / 100;
    if (c.damageMode == 1) d /= 2;
    if (d < 1) d = 1;
    int damage = c.damageMode == 2 ? c.power : c.power * 4 / d;
    if (damage < 1) damage = 1;
    EXPECT_EQ(h.damage, damage);
  }
}

// Handed out for real, a blow shows on the screen as its damage number over
// the victim. The quarter a guard lets through comes straight off the hit
// points and shows none, as a step without a contact shows none.
TEST_F(BattleStepTest, AContactShowsItsDamageAsANumberOverTheVictim) {
  BattleItemServices services;
  SetFighterServices(&services);
  SetContactSink(nullptr);
  struct Case {
    bool guarding, inReach;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "guarding " << c.guarding << " in reach " << c.inReach);
    ResetDamagePopups();
    LineUp({1, 1});
    Fighter& a = g_Fighters[0];
    Fighter& v = g_Fighters[1];
    a.SetX(100 * 100);
    v.SetX((c.inReach ? 120 : 200) * 100);
    v.SetFacing(0);
    v.SetHp(100);
    if (c.guarding) v.SetNextAction(ACT_GUARD);
    ControlTestAccess::SetAttack(a, 40, 0, 0);
    ControlTestAccess::SetGuardable(a, 1);
    const int damage = 40 * 4 / v.GetDefence(ACT_STAND, 1);
    g_Battle.RunBattleStep(g_Game);
    std::vector<const DamagePopup*> shown;
    for (const DamagePopup& p : g_Battle.damagePopups)
      if (p.IsActive()) shown.push_back(&p);
    const int taken = !c.inReach ? 0 : c.guarding ? std::max(1, damage / 4) : damage;
    EXPECT_EQ(v.GetHp(), 100 - taken);
    if (!c.inReach || c.guarding) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetOwner(), &v);
    EXPECT_EQ(shown[0]->GetValue(), damage);
  }
  ResetDamagePopups();
  SetFighterServices(nullptr);
}

TEST_F(BattleStepTest, TeammatesAreStruckOnlyAsTheRulesAndTheMoveAllow) {
  struct Case {
    int hitSameTeam, friendlyFire;
    bool mateHit;
  };
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {1, 1, true}, {0, 2, false}, {1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitSameTeam * 10 + c.friendlyFire);
    LineUp({2, 1});
    Contacts().clear();
    g_BattleSetup.HitSameTeam = static_cast<uint8_t>(c.hitSameTeam);
    // The mate 20 px ahead, the opponent 25 px ahead: both within reach.
    g_Fighters[1].SetX(120 * 100);
    g_Fighters[2].SetX(125 * 100);
    ControlTestAccess::SetAttack(g_Fighters[0], 30, 0, 0);
    ControlTestAccess::SetFriendlyFireMode(g_Fighters[0], static_cast<uint8_t>(c.friendlyFire));
    g_Battle.RunBattleStep(g_Game);
    bool mate = false, opponent = false;
    for (const battletest::Recorded& r : Contacts())
      if (r.side == 1) (r.slot == 1 ? mate : opponent) = true;
    EXPECT_EQ(mate, c.mateHit);
    EXPECT_TRUE(opponent) << "an opponent is always fair game";
  }
}

TEST_F(BattleStepTest, NoContactOutOfReachOrDepthOrWithoutABody) {
  LineUp({1, 1});
  ControlTestAccess::SetAttack(g_Fighters[0], 30, 0, 0);
  g_Fighters[1].SetX(140 * 100);  // body from 132: the attack ends at 130
  g_Battle.RunBattleStep(g_Game);
  EXPECT_TRUE(Contacts().empty());
  g_Fighters[1].SetX(138 * 100);  // body from 130: edges touching strike
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(Contacts().size(), 2u);
  Contacts().clear();
  ControlTestAccess::SetFighterHit(g_Fighters[0], 1, 0);
  g_Fighters[1].SetY(106 * 100);  // 6 px of depth against a reach of 5
  g_Battle.RunBattleStep(g_Game);
  EXPECT_TRUE(Contacts().empty());
  ControlTestAccess::SetHitAll(g_Fighters[0], 1);
  g_Fighters[1].SetX(300 * 100);
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(Contacts().size(), 2u) << "an attack on everyone ignores distance and depth";
}

TEST_F(BattleStepTest, TheCameraFollowsFightersPushingAtTheEdges) {
  struct Case {
    int screenX, stepDx, otherScreenX, scrollAfter;
  };
  // The view starts at scroll 200 on an 800-pixel map.
  const Case cases[] = {
      {50, -3000, 150, 170},   // left of 80 moving left: 30 px
      {50, -20000, 150, 120},  // at most 80 px a step
      {100, -3000, 150, 200},  // not near the edge
      {50, 3000, 150, 200},    // moving away from the edge
      {250, 4000, 150, 240},
      {50, -3000, 315, 200},   // someone stands at the other edge
      {250, 4000, 5, 200},
      {5, -3000, 150, 170},    // at the left edge itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenX * 100000 + c.stepDx);
    LineUp({1, 1});
    g_Game.stage.SetScroll(360, 1);
    ASSERT_EQ(g_Game.GetScrollX(), 200);
    Fighter& f = g_Fighters[0];
    f.SetX((200 + c.screenX) * 100);
    g_Fighters[1].SetX((200 + c.otherScreenX) * 100);
    ControlTestAccess::SetStepDx(f, c.stepDx);
    ControlTestAccess::SetStepDx(g_Fighters[1], 0);
    g_Battle.RunBattleStep(g_Game);
    EXPECT_EQ(g_Game.GetScrollX(), c.scrollAfter);
  }
}

TEST_F(BattleStepTest, TheFlashBlinksBlackAndWhiteAndEndsByItself) {
  LineUp({1, 1});
  g_Screen.SetDrawFrame(1);
  struct Case {
    int counterBefore;
    bool white;
    int modeAfter, counterAfter;
  };
  const Case cases[] = {{0, false, 1, 1}, {2, true, 1, 3}, {3, true, 1, 4}, {4, false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counterBefore);
    g_Game.battleDisplay.flash[0] = 1;
    g_Game.battleDisplay.flash[1] = static_cast<uint8_t>(c.counterBefore);
    g_Battle.DrawBattle(g_Game);
    EXPECT_EQ(g_Screen.DrawBuffer().Row(170)[300], c.white ? RGB16(255, 255, 255) : 0);
    EXPECT_EQ(g_Game.battleDisplay.flash[0], c.modeAfter);
    EXPECT_EQ(g_Game.battleDisplay.flash[1], c.counterAfter);
  }
  g_Game.battleDisplay.flash[0] = g_Game.battleDisplay.flash[1] = 0;
}


TEST_F(BattleStepTest, AStageObjectsBlowMeetsTheDefenceItScalesCutTo16BitsAndAtLeastOne) {
  // The power P over the defence D scaled by S per cent: P x 4 / D', with
  // D' = D x S / 100 kept to 16 bits and then raised to 1, and the damage
  // at least 1.
  struct Case {
    int defence, scale, power, damage;
  };
  const Case cases[] = {
      {100, 100, 50, 2},          // as it stands
      {20, 50, 50, 20},           // halved
      {1, 50, 50, 200},           // scaled to 0: 1
      {65535, 100, 50, 1},        // the damage at least 1
      {1000, 6554, 3000, 3000},   // 65,540 keeps 4
      {256, 25600, 50, 200},      // 65,536 keeps 0: 1
      {512, 51200, 50, 200},      // 4 x 65,536 keeps 0: 1
      {65535, 65535, 30000, 5},   // 42,948,362 keeps 22,282
      {1, 100, 1073741825, 4},    // a script's power x 4 cut to 32 bits
  };
  qvtest::DataDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.defence << " x " << c.scale << " %, power " << c.power);
    LineUp({1, 1});
    g_BattleSetup.GroundDamage = 1;
    g_Fighters[0].SetStat(STAT_DEFENCE, static_cast<uint16_t>(c.defence));
    // One object at x 300 px, in front of slot 0 (x 100) and striking from
    // there, whose box covers slot 0 only.
    dir.Write("Stage\\Blow.txt", "#MOVE\r\n42 0 1 50 -100 120 100 0 200\r\n42 1 0 0 1 " +
                                     std::to_string(c.scale) + " 25 0 0\r\n42 3 " + std::to_string(c.power) +
                                     " 0 1\r\n1 0 0\r\n#MOVEEND\r\n#PUT\r\n0 300 100 0 0\r\n#PUTEND\r\n");
    ASSERT_EQ(g_Game.stage.LoadScript("Stage\\Blow.txt"), 1);
    Contacts().clear();
    g_Battle.RunBattleStep(g_Game);
    int blows = 0;
    for (const battletest::Recorded& r : Contacts()) {
      if (r.slot != 0 || r.side != 1) continue;
      ++blows;
      EXPECT_EQ(r.hit.damage, c.damage);
      EXPECT_EQ(r.hit.direction, 0) << "pushed away from the object";
    }
    EXPECT_EQ(blows, 1);
  }
}

}  // namespace
