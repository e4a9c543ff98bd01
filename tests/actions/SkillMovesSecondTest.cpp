// The second table of skill moves frame by frame: each move and each of its
// variants against the rows it is written from (pose, power, reaction, threat
// phase, chain, the frames that hit anew, sounds, turns, the end), the weapon
// moves without a weapon, the flurries' style-4 guard, the strikes from the
// mount, the spinning body's leap, the dash's end, the teleport's direction
// codes, and the catch and the lift and hurl as the battle steps them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../battle/BattleFixture.h"
#include "../battle/WeaponFixture.h"
#include "actions/SpecialMoves.h"
#include "actions/TraceHarness.h"
#include "battle/BattleServices.h"
#include "battle/Weapon.h"
#include "data/SystemResources.h"
#include "fighter/ControlSources.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

constexpr uint16_t PUNCH = 33, KICK = 55, WEAPON = 40, SPEED = 20, JUMP = 37, DEFENCE = 30;
constexpr int16_t BASE_POWER = 120;
constexpr uint16_t STALE_POWER = 777;
constexpr int32_t X0 = 10000, Y0 = 5000;
constexpr int WATCHED_SLOT = 5;  // a hit-list entry set before every frame: a clear empties it

// The sounds, and also the weapon commands and the damage taken.
class SkillServices final : public actionstest::RecordingServices {
 public:
  void CommandWeapons(int32_t command, Fighter&) override { commands.push_back({frame, command}); }
  void TakeDamage(Fighter& f, int32_t amount, Fighter* attacker, int show) override {
    damage.push_back({frame, amount});
    FighterServices::TakeDamage(f, amount, attacker, show);
  }
  std::vector<std::pair<int32_t, int>> commands;  // frame, weapon command
  std::vector<std::pair<int32_t, int>> damage;    // frame, amount
};

// "1-23:41 24-:46" into the value of every frame, as the pose windows are read.
std::vector<std::string> Values(const std::string& text, int32_t frames) {
  std::vector<std::string> out = actionstest::ExpandWindows(text, frames);
  for (std::string& v : out)
    if (!v.empty()) v.erase(0, 1);  // the own set's letter
  return out;
}
std::vector<int32_t> Frames(const std::string& text) {
  std::vector<int32_t> out;
  std::istringstream in(text);
  int32_t n;
  while (in >> n) out.push_back(n);
  return out;
}
bool In(const std::vector<int32_t>& frames, int32_t n) {
  for (int32_t f : frames)
    if (f == n) return true;
  return false;
}

struct MoveCase {
  const char* name;
  int32_t action;
  uint8_t style;
  int weaponKind;  // -1: none held
  uint8_t airborne, running;
  const char* poses;
  const char* powers;
  const char* reactions;
  int32_t phaseOneUntil;  // the last frame of threat phase 1 (0: never threatens, the end: never over)
  int32_t chain;          // the first frame the next attack may follow (0: none)
  const char* clears;     // frames on which the hit lists are emptied
  const char* turns;      // frames on which the fighter turns about
  const char* sounds;     // frame:entry
  int32_t endFrame;
  int32_t endId;
};

// Sound entries as the rows name their files.
#define K "3"    // Karaburi
#define K2 "35"  // Karaburi2
#define S12 "37"  // Special12 to Special16
#define S13 "38"
#define S14 "39"
#define S15 "40"
#define S16 "41"

const MoveCase CASES[] = {
    // The weapon flurry: the power (120 x P / 100 + 50) / 2 with P 40, 40 + 40 x 37 / 250 in the air, 40 + 40 x 20 / 250 running.
    {"170 kind 0", 170, 0, 0, 0, 0, "1-3:c130 4-6:c131 7-9:c130 10-12:c131 13-15:c130 16-17:c131 18-:c132", "1-:49",
     "1-:255", 17, 0, "1 7 13", "", "1:" K " 7:" K " 13:" K, 24, 3},
    {"170 kind 3 in the air", 170, 2, 3, 1, 0, "1-3:c140 4-6:c141 7-9:c140 10-12:c141 13-15:c140 16-17:c141 18-:c142",
     "1-:52", "1-:255", 17, 0, "1 7 13", "", "1:" K " 7:" K " 13:" K, 24, 50},
    {"170 kind 5 running", 170, 1, 5, 0, 1, "1-3:c130 4-6:c131 7-9:c130 10-12:c131 13-15:c130 16-17:c131 18-:c132",
     "1-:50", "1-:255", 17, 0, "1 7 13", "", "1:" K2 " 7:" K2 " 13:" K2, 24, 3},
    // The staff whirl: 120 x 40 / 100 + 50, one hit per target, turned about four times.
    {"174 kind 0", 174, 0, 0, 0, 0, "1-2:c145 3-6:c146 7-8:c145 9-12:c147 13-14:c145 15-18:c146 19-20:c145 21-:c147",
     "1-:98", "1-:0", 24, 0, "1", "5 11 17 23", "1:" S12, 24, 3},
    // The hurricane: a third of it, hitting anew every fifth frame.
    {"175 kind 6", 175, 3, 6, 0, 0,
     "1-2:c148 3-4:c149 5-6:c150 7-8:c151 9-10:c152 11-12:c153 13-14:c148 15-16:c149 17-18:c150 19-20:c151 21-22:c152 "
     "23-:c153",
     "1-:32", "1-:0", 24, 0, "1 6 11 16 21", "", "1:" S13, 24, 3},
    // The lift: no attack of its own, and no end.
    {"94", 94, 0, -1, 0, 0, "1:c155 2:c154 3:c155 4:c154 5:c155 40:c154", "1-:777", "1-:99", 0, 0, "", "", "1:" S14, 0, 0},
    {"176", 176, 0, -1, 0, 0, "1-4:c129 5-8:c130 9-12:c133 13-:c134", "1-:777", "1-:99", 0, 0, "", "", "1:" S15, 22, 3},
    // The drill: defence 30, + 30 x 37 / 300 in the air.
    {"177", 177, 0, -1, 0, 0,
     "1-2:c159 3-4:c160 5-8:c161 9-10:c160 11-14:c159 15-16:c160 17-20:c161 21-22:c160 23-26:c159 27-28:c160 "
     "29-32:c161 33-34:c160 35-:c159",
     "1-:30", "1-:255", 36, 0, "1 7 13 19 25 31", "1 7 13 19 25 31", "1:" S16, 36, 3},
    {"177 in the air", 177, 4, -1, 1, 0, "1-2:c159 3-4:c160 5-8:c161 9-10:c160 11-14:c159 15-16:c160 17-20:c161 21-22:c160 "
     "23-26:c159 27-28:c160 29-32:c161 33-34:c160 35-:c159",
     "1-:33", "1-:255", 36, 0, "1 7 13 19 25 31", "1 7 13 19 25 31", "1:" S16, 36, 50},
    // The torpedo: no end, hitting anew on every eighth frame from 16.
    {"179", 179, 0, -1, 1, 0, "1-4:c164 5-8:c165 9-12:c164 13-16:c165 17-20:c164 21-24:c165 25-28:c164 29-32:c165 33-36:c164 37-:c165",
     "1-:30", "1-:255", 40, 0, "1 16 24 32 40", "", "", 0, 0},
    // The catch: 33 + 33 x 20 / 200 on the ground, 33 + 33 x 20 x 37 / 10000 in the air; it threatens nobody.
    {"97 style 0", 97, 0, -1, 0, 0, "1-3:c4 4-7:2 8-11:3 12-:2", "1-:36", "1-:3", 0, 0, "1", "", "7:" K, 17, 4},
    {"97 style 1", 97, 1, -1, 0, 0, "1-3:c4 4-7:0 8-11:1 12-:0", "1-:36", "1-:3", 0, 0, "1", "", "7:" K, 17, 4},
    {"97 style 2", 97, 2, -1, 0, 0, "1-3:0 4-7:1 8-11:2 12-15:1 16-:0", "1-:36", "1-:3", 0, 0, "1", "", "7:" K, 20, 4},
    {"97 style 3", 97, 3, -1, 0, 0, "1-3:0 4-7:1 8-11:2 12-15:1 16-:0", "1-:36", "1-:3", 0, 0, "1", "", "7:" K, 20, 4},
    {"97 style 4", 97, 4, -1, 0, 0, "1-3:0 4-7:1 8-11:2 12-:3", "1-:36", "1-:3", 0, 0, "1", "", "2:" K, 16, 4},
    {"97 style 0 in the air", 97, 0, -1, 1, 0, "1-3:c4 4-7:2 8-11:3 12-:2", "1-:35", "1-:2", 0, 0, "1", "", "7:" K, 0, 0},
    // The kick flurry: 55 x 75 / 100, + 55 x 37 / 200 in the air; the finisher 55 x 85 / 100.
    {"181 style 0", 181, 0, -1, 0, 0, "1-3:0 4-7:1 8-11:0 12-15:1 16-21:16 22-24:17 25-27:18 28-:19", "1-23:41 24-:46",
     "1-21:255 22-:0", 27, 0, "1 4 8 12 16 20 24 28 32", "", "4:" K " 12:" K " 24:" K, 33, 4},
    {"181 style 0 in the air", 181, 0, -1, 1, 0, "1-3:0 4-7:1 8-11:0 12-15:1 16-21:16 22-24:17 25-27:18 28-:19",
     "1-23:51 24-:46", "1-21:255 22-:0", 27, 0, "1 4 8 12 16 20 24 28 32", "", "4:" K " 12:" K " 24:" K, 33, 50},
    {"181 style 1", 181, 1, -1, 0, 0, "1-3:2 4-7:3 8-11:2 12-15:3 16-21:20 22-24:21 25-27:22 28-:23", "1-23:41 24-:46",
     "1-24:255 25-:0", 27, 0, "1 4 8 12 16 20 24 28 32 36", "", "4:" K " 12:" K " 24:" K, 37, 4},
    {"181 style 2", 181, 2, -1, 0, 0, "1-3:3 4-6:4 7-10:3 11-13:4 14-18:20 19-21:21 22-25:22 26-:23", "1-21:41 22-:46",
     "1-21:255 22-:0", 25, 0, "1 4 11 18", "", "4:" K " 11:" K " 22:" K, 31, 4},
    {"181 style 3", 181, 3, -1, 0, 0, "1-3:3 4-7:4 8-11:3 12-15:4 16-21:23 22-24:24 25-27:25 28-:26", "1-24:41 25-:46",
     "1-24:255 25-:0", 27, 0, "1 4 8 12 16 20 24 28 32 36", "", "4:" K " 12:" K " 25:" K, 36, 4},
    // The punch flurry: 33 x 75 / 100, the finisher 33 x 85 / 100.
    {"182 style 0", 182, 0, -1, 0, 0, "1-3:2 4-7:3 8-11:2 12-15:3 16-21:20 22-24:21 25-27:22 28-:23", "1-19:24 20-:28",
     "1-21:255 22-:0", 27, 30, "1 4 12 22", "", "4:" K " 12:" K " 20:" K, 36, 4},
    {"182 style 1", 182, 1, -1, 0, 0, "1-3:0 4-6:1 7-10:0 11-13:1 14-19:24 20-22:25 23-25:26 26-:27", "1-19:24 20-:28",
     "1-19:255 20-:0", 25, 28, "1 4 11 18", "", "4:" K " 11:" K " 20:" K, 33, 4},
    {"182 style 2", 182, 2, -1, 0, 0, "1-3:1 4-7:2 8-11:1 12-15:2 16-22:24 23-26:25 27-30:26 31-:27", "1-22:24 23-:28",
     "1-22:255 23-:0", 30, 33, "1 4 12 23", "", "4:" K " 12:" K " 23:" K, 36, 4},
    {"182 style 3", 182, 3, -1, 0, 0, "1-3:1 4-7:2 8-11:1 12-15:2 16-22:27 23-26:28 27-30:29 31-:30",
     "1-22:24 23-:28", "1-22:255 23-:0", 30, 33, "1 4 12 23", "", "4:" K " 12:" K " 23:" K, 36, 4},
    // In the air 24 + 24 x 37 / 200.
    {"182 style 0 in the air", 182, 0, -1, 1, 0, "1-3:2 4-7:3 8-11:2 12-15:3 16-21:20 22-24:21 25-27:22 28-:23",
     "1-19:28 20-:28", "1-21:255 22-:0", 27, 30, "1 4 12 22", "", "4:" K " 12:" K " 20:" K, 36, 50},
    // With the knife: 33 x 120 / 200, the finisher 33 x 120 / 150; in the air 19 + 19 x 37 / 200.
    {"182 knife", 182, 0, 1, 0, 0,
     "1:c194 2-3:c195 4-6:c196 7-9:c195 10-12:c196 13-16:c208 17-19:c209 20-23:c210 24-:c211", "1-16:19 17-:26",
     "1-16:255 17-:0", 23, 26, "1 4 10 17", "", "2:" K " 8:" K " 14:" K, 32, 3},
    {"182 knife in the air", 182, 2, 1, 1, 0,
     "1:c194 2-3:c195 4-6:c196 7-9:c195 10-12:c196 13-16:c208 17-19:c209 20-23:c210 24-:c211", "1-16:22 17-:26",
     "1-16:255 17-:0", 23, 26, "1 4 10 17", "", "2:" K " 8:" K " 14:" K, 32, 50},
};

#undef K
#undef K2
#undef S12
#undef S13
#undef S14
#undef S15
#undef S16

class SkillMovesSecond : public weapontest::WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    InstallSpecialActions();
    Prepare(f, 0, 0);
  }
  void TearDown() override {
    SetSpecialActionStep(nullptr);
    f.SetHeldWeapon(nullptr);
    for (Fighter& g : g_Fighters) g.ResetState(), g.SetActive(0);
    WeaponFixture::TearDown();
  }

  static void Prepare(Fighter& g, uint8_t slot, uint8_t team) {
    constexpr std::pair<int, uint16_t> STATS[] = {{STAT_PUNCH, PUNCH}, {STAT_KICK, KICK},   {STAT_WEAPON, WEAPON},
                                                  {STAT_SPEED, SPEED}, {STAT_JUMP, JUMP},   {STAT_DEFENCE, DEFENCE},
                                                  {STAT_MAX_HP, 200}};
    g.ResetState();
    g.SetActive(1);
    g.SetPlayerSlot(slot);
    g.SetTeam(team);
    for (const auto& [stat, value] : STATS) g.SetStat(stat, value);
    g.SetHp(200);
    g.SetX(X0), g.SetY(Y0), g.SetZ(0);
    g.SetFacing(1);
    g.SetStickRepeat(0, 0);
  }
  void Arm(uint8_t kind) { PutInHand(f, kind, BASE_POWER); }
  void Disarm() { TakeFromHand(f); }

  // Frame `n` of the action the fighter is in.
  void StepFrame(int32_t n) {
    services.frame = n;
    f.SetFrameCounter(n);
    f.TickAction(g_Game);
  }
  void Begin(int32_t action) {
    f.SetAction(action);
    f.SetNextAction(action);
  }

  SkillServices services;
  Fighter& f = g_Fighters[0];
};

TEST_F(SkillMovesSecond, EachMoveAndVariantFollowsItsRowsFrameByFrame) {
  for (const MoveCase& c : CASES) {
    SCOPED_TRACE(c.name);
    Prepare(f, 0, 0);
    f.SetStyle(c.style);
    f.SetAirborne(c.airborne);
    f.SetRunning(c.running);
    if (c.weaponKind >= 0) Arm(static_cast<uint8_t>(c.weaponKind));
    f.SetAttackPower(STALE_POWER);
    ControlTestAccess::SetReactionKind(f, 99);
    services.sounds.clear();
    services.commands.clear();

    const int32_t frames = c.endFrame ? c.endFrame : 40;
    const std::vector<std::string> poses = actionstest::ExpandWindows(c.poses, frames);
    const std::vector<std::string> powers = Values(c.powers, frames);
    const std::vector<std::string> reactions = Values(c.reactions, frames);
    const std::vector<int32_t> clears = Frames(c.clears);
    const std::vector<int32_t> turns = Frames(c.turns);
    Begin(c.action);
    for (int32_t n = 1; n <= frames; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      f.SetHitSlot(WATCHED_SLOT, 255);
      const int32_t facing = f.GetFacing();
      StepFrame(n);
      if (!poses[static_cast<size_t>(n)].empty()) {
        EXPECT_EQ(actionstest::PoseName(f), poses[static_cast<size_t>(n)]);
      }
      EXPECT_EQ(std::to_string(f.GetAttackPower()), powers[static_cast<size_t>(n)]);
      EXPECT_EQ(std::to_string(f.GetReactionKind()), reactions[static_cast<size_t>(n)]);
      const int32_t phase = c.phaseOneUntil == 0 ? 0 : n <= c.phaseOneUntil ? 1 : 2;
      EXPECT_EQ(f.GetAttackPhase(), phase);
      EXPECT_EQ(f.CanAttack(), c.chain && n >= c.chain ? 1 : 0);
      EXPECT_EQ(f.HasHitFighter(WATCHED_SLOT) == 0, In(clears, n)) << "hit lists cleared";
      EXPECT_EQ(f.GetFacing() != facing, In(turns, n)) << "turned about";
      EXPECT_EQ(f.GetNextAction(), n == c.endFrame ? c.endId : c.action);
      if (f.GetNextAction() != c.action) break;
    }
    std::string heard;
    for (const auto& s : services.sounds) heard += (heard.empty() ? "" : " ") + std::to_string(s.first) + ":" + std::to_string(s.second);
    EXPECT_EQ(heard, c.sounds);
    if (c.weaponKind >= 0) {
      EXPECT_EQ(f.GetHeldWeapon(), &w) << "the weapon stays in the hand";
    }
  }
}

// Asked for without a weapon in the hand, the weapon moves stand or fall at
// once, reading no weapon; one lost on the way does not stop them.
TEST_F(SkillMovesSecond, TheWeaponMovesWithoutAWeaponEndOnTheirFirstFrame) {
  for (int32_t action : {170, 174, 175}) {
    for (uint8_t airborne : {0, 1}) {
      SCOPED_TRACE(std::to_string(action) + (airborne ? " in the air" : ""));
      Prepare(f, 0, 0);
      f.SetAirborne(airborne);
      f.SetAttackPower(STALE_POWER);
      services.sounds.clear();
      Begin(action);
      StepFrame(1);
      EXPECT_EQ(f.GetNextAction(), airborne ? ACT_FALL : ACT_STAND);
      EXPECT_EQ(f.GetAttackPower(), STALE_POWER);
      EXPECT_TRUE(services.sounds.empty());
    }
  }
  // The flurry knocked out of the hand on frame 8 goes on as the kind it began with.
  for (uint8_t kind : {3, 5}) {
    SCOPED_TRACE(kind);
    Prepare(f, 0, 0);
    Arm(kind);
    services.sounds.clear();
    Begin(170);
    for (int32_t n = 1; n <= 7; ++n) StepFrame(n);
    Disarm();
    for (int32_t n = 8; n <= 24; ++n) StepFrame(n);
    EXPECT_EQ(actionstest::PoseName(f), kind == 3 ? "c142" : "c132");
    ASSERT_EQ(services.sounds.size(), 3u);
    EXPECT_EQ(services.sounds[2], std::make_pair(13, kind == 5 ? static_cast<int>(SND_KARABURI2) : static_cast<int>(SND_KARABURI)));
    EXPECT_EQ(f.GetNextAction(), ACT_STAND);
  }
}

// Style 4 has no flurry with a finisher: a style-4 fighter put into one
// anyway stands or falls at once instead of freezing.
TEST_F(SkillMovesSecond, TheFinisherFlurriesHaveNoStyleFourForm) {
  for (int32_t action : {181, 182}) {
    for (uint8_t airborne : {0, 1}) {
      SCOPED_TRACE(std::to_string(action) + (airborne ? " in the air" : ""));
      Prepare(f, 0, 0);
      f.SetStyle(4);
      f.SetAirborne(airborne);
      Begin(action);
      StepFrame(1);
      EXPECT_EQ(f.GetNextAction(), airborne ? ACT_FALL : ACT_IDLE_A);
    }
  }
}

TEST_F(SkillMovesSecond, TheLiftAndTheHurlCommandTheWeaponsOnTheirFirstFrame) {
  Begin(94);
  for (int32_t n = 1; n <= 70; ++n) StepFrame(n);
  EXPECT_EQ(services.commands, (std::vector<std::pair<int32_t, int>>{{1, 0}}));
  EXPECT_EQ(f.GetNextAction(), ACT_WEAPON_LIFT) << "only the control ends the lift";
  services.commands.clear();
  Begin(176);
  for (int32_t n = 1; n <= 22; ++n) StepFrame(n);
  EXPECT_EQ(services.commands, (std::vector<std::pair<int32_t, int>>{{1, 1}}));
}

// Driving ahead it brakes hard against a way it still went, and jumps may
// leave it only on the ground.
TEST_F(SkillMovesSecond, TheTorpedoDrivesAheadAndBrakesAgainstItsOldWay) {
  f.SetFacing(0);
  f.SetVx(300);
  Begin(179);
  f.SetAirborne(0);  // slid on along the floor
  StepFrame(1);
  EXPECT_EQ(f.GetAx(), -4);
  EXPECT_EQ(f.GetVx(), 270);
  EXPECT_EQ(f.CanJump(), 1);
  StepFrame(2);
  EXPECT_EQ(f.GetVx(), 243);
  f.SetVx(-300);
  f.SetAirborne(1);
  ControlTestAccess::SetPermissions(f, 0, 0, 0, 0, 0);
  StepFrame(3);
  EXPECT_EQ(f.GetVx(), -300) << "already going its way";
  EXPECT_EQ(f.CanJump(), 0);
}

// Four strikes on frames 1, 7, 13 and 19 of at least 1 each; the partner
// hit on the floor is laid back before the next, and the mount goes on.
TEST_F(SkillMovesSecond, TheMountFlurryStrikesFourTimesAndReturnsToTheMount) {
  for (uint16_t punch : {33, 200}) {
    SCOPED_TRACE(punch);
    Fighter& v = g_Fighters[1];
    Prepare(v, 1, 1);
    Prepare(f, 0, 0);
    f.SetStat(STAT_PUNCH, punch);
    v.SetAction(ACT_LYING_FACE_DOWN);
    v.SetNextAction(ACT_LYING_FACE_DOWN);
    f.SetPartner(&v);
    v.SetPartner(&f);
    services.damage.clear();
    services.sounds.clear();
    Begin(100);
    std::string trace;
    for (int32_t n = 1; n <= 19; ++n) {
      StepFrame(n);
      trace += actionstest::PoseName(f).substr(1) + "/" + std::to_string(v.GetNextAction()) + " ";
      v.SetAction(v.GetNextAction());  // the partner's own step takes the request
      if (f.GetNextAction() != ACT_MOUNT_FLURRY) break;
    }
    EXPECT_EQ(trace,
              "187/47 187/47 188/47 188/47 189/47 189/45 187/47 187/47 188/47 188/47 189/47 189/45 "
              "187/47 187/47 188/47 188/47 189/47 189/45 187/47 ");
    EXPECT_EQ(f.GetNextAction(), ACT_MOUNT);
    const int32_t each = punch / 60 == 0 ? 1 : punch / 60;  // 0 and 3 are below the diminishing return
    EXPECT_EQ(services.damage, (std::vector<std::pair<int32_t, int>>{{1, each}, {7, each}, {13, each}, {19, each}}));
    EXPECT_EQ(services.sounds.size(), 4u);
    EXPECT_EQ(services.sounds[3], std::make_pair(19, static_cast<int>(SND_SPECIAL21)));
  }
  // Without its partner it ends at once, back to the start of a landing.
  Prepare(f, 0, 0);
  Begin(100);
  StepFrame(1);
  EXPECT_EQ(f.GetNextAction(), ACT_LAND);
  EXPECT_EQ(f.GetFrameCounter(), 0);
}

// The leap from a run: higher the longer the run, never steeper than twice
// the run's speed; its power grows with the run.
TEST_F(SkillMovesSecond, TheSpinningBodyLeapsByItsRun) {
  struct Leap {
    int32_t run, vx, vz;
    uint16_t power;
  };
  // trunc(33 x 1.5 + 33 x 20 x 37 / 10000 + 33 x run / 180)
  const Leap leaps[] = {{40, 600, -540, 58}, {40, 200, -400, 58}, {100, -600, -600, 69}, {0, 0, 0, 51}};
  for (const Leap& l : leaps) {
    SCOPED_TRACE(l.run * 10000 + l.vx);
    Prepare(f, 0, 0);
    f.SetVx(l.vx);
    f.SetDax(-13);
    f.SetActionParam(l.run);
    services.sounds.clear();
    Begin(187);
    std::string poses;
    for (int32_t n = 1; n <= 28; ++n) {
      StepFrame(n);
      if (n == 1) {
        EXPECT_EQ(f.GetVz(), l.vz);
        EXPECT_EQ(f.GetDax(), 0);
        EXPECT_EQ(f.GetGravity(), 30);
        EXPECT_EQ(f.GetAttackPower(), l.power);
        EXPECT_EQ(f.GetReactionKind(), 2);
      }
      poses += actionstest::PoseName(f) + " ";
    }
    EXPECT_EQ(poses, "c239 c239 c239 c240 c240 c240 c240 c241 c241 c241 c241 c242 c242 c242 c242 c243 c243 c243 c243 "
                     "c244 c244 c244 c244 c239 c239 c239 c239 c240 ");
    EXPECT_EQ(services.sounds.size(), 7u) << "a whoosh on every fourth frame";
    EXPECT_EQ(f.GetNextAction(), ACT_SELF_SHURIKEN) << "only its landing ends it";
  }
}

// Twice the run's speed, capped there, one and a half times the drag; it
// ends once its speed is down to ten times the drag.
TEST_F(SkillMovesSecond, TheSpinningDashEndsWhenItsSpeedFallsToTenTimesItsDrag) {
  f.SetVx(400);
  f.SetDax(-13);
  f.SetActionParam(7);
  Begin(188);
  StepFrame(1);
  EXPECT_EQ(f.GetVx(), 800);
  EXPECT_EQ(f.GetCapX(), 800);
  EXPECT_EQ(f.GetDax(), -19);
  EXPECT_EQ(f.GetActionParam(), 0);
  EXPECT_EQ(f.GetAttackPower(), 20) << "(30 + 20 / 2) / 2";
  EXPECT_EQ(f.GetReactionKind(), 255);
  EXPECT_EQ(f.GetAttackPhase(), 0);
  EXPECT_EQ(actionstest::PoseName(f), "c245");
  f.SetVx(191);
  for (int32_t n = 2; n <= 9; ++n) StepFrame(n);
  EXPECT_EQ(actionstest::PoseName(f), "c247");
  EXPECT_EQ(f.GetNextAction(), ACT_SCREW_DASH);
  f.SetHitSlot(WATCHED_SLOT, 255);
  f.SetVx(-190);
  StepFrame(10);
  EXPECT_EQ(f.HasHitFighter(WATCHED_SLOT), 0) << "every tenth frame hits anew";
  EXPECT_EQ(f.GetNextAction(), ACT_LAND);
  // Too slow from the start: it ends on its first frame.
  Prepare(f, 0, 0);
  f.SetVx(70);
  f.SetDax(-10);
  Begin(188);
  StepFrame(1);
  EXPECT_EQ(f.GetNextAction(), ACT_LAND) << "140 against 150";
}

// The stick's direction as a code, the fighter out of reach for fifteen
// frames, dropped in on frame 16 and falling from 32.
TEST_F(SkillMovesSecond, TheTeleportCodesTheStickAndIsUntouchableWhileAway) {
  struct Stick {
    int8_t x, y;
    int32_t code;
  };
  const Stick sticks[] = {{0, 0, 9}, {1, 0, 10}, {-1, 0, 8}, {0, -1, 1}, {0, 1, 17}, {1, 1, 18}, {-1, -1, 0}, {-1, 1, 16}};
  for (const Stick& s : sticks) {
    SCOPED_TRACE(s.code);
    Prepare(f, 0, 0);
    f.SetStickRepeat(s.x, s.y);
    services.sounds.clear();
    Begin(200);
    for (int32_t n = 1; n <= 32; ++n) {
      SCOPED_TRACE(n);
      StepFrame(n);
      EXPECT_EQ(f.IsHittable(), n >= 16 ? 1 : 0);
      EXPECT_EQ(f.GetAttackPhase(), 2);
      EXPECT_EQ(actionstest::PoseName(f), (n / 4) % 2 ? "c274" : "c273");
      if (n < 16) {
        EXPECT_EQ(f.GetZ(), 0);
      }
      if (n == 16) {
        EXPECT_EQ(f.GetZ(), -4000) << "40 pixels above the floor";
        EXPECT_EQ(f.IsAirborne(), 1);
      }
      EXPECT_EQ(f.GetNextAction(), n == 32 ? ACT_FALL : 200);
    }
    EXPECT_EQ(f.GetActionParam2(), s.code);
    EXPECT_EQ(services.sounds, (std::vector<std::pair<int32_t, int>>{{1, SND_TELEPORT}}));
  }
}

// The catch's description on its first frame, and its end in the air: it
// waits for the landing and then ends by its style's frame rule.
TEST_F(SkillMovesSecond, TheCatchInTheAirEndsOnlyOnTheGround) {
  f.SetStyle(2);
  f.SetAirborne(1);
  Begin(97);
  StepFrame(1);
  EXPECT_EQ(f.GetReactionAction(), ACT_RUNNING_CATCH_THROWN);
  EXPECT_EQ(f.GetHitSound(), 5);
  EXPECT_EQ(f.IsGuardable(), 0);
  EXPECT_EQ(f.GetHitStop(), 0);
  EXPECT_EQ(f.GetFriendlyFireMode(), 0);
  EXPECT_EQ(f.IsHitAll(), 0);
  for (int32_t n = 2; n <= 30; ++n) StepFrame(n);
  EXPECT_EQ(f.GetNextAction(), ACT_RUNNING_CATCH);
  EXPECT_EQ(f.GetAttackPower(), 35) << "the air power kept";
  f.SetAirborne(0);
  StepFrame(31);
  EXPECT_EQ(f.GetNextAction(), ACT_IDLE_A);
  // Landed early, it ends on its row's frame.
  Prepare(f, 0, 0);
  f.SetStyle(2);
  f.SetAirborne(1);
  Begin(97);
  for (int32_t n = 1; n <= 10; ++n) StepFrame(n);
  f.SetAirborne(0);
  for (int32_t n = 11; n <= 19; ++n) StepFrame(n);
  EXPECT_EQ(f.GetNextAction(), ACT_RUNNING_CATCH);
  StepFrame(20);
  EXPECT_EQ(f.GetNextAction(), ACT_IDLE_A);
}

// ---- in the battle's step ------------------------------------------------------------------------

class SkillMovesInBattle : public battletest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    InstallSpecialActions();
    SetContactSink(nullptr);  // the contacts as the battle applies them
  }
  // Two fighters a step apart, the catcher facing the victim.
  void Face(uint8_t victimKind, uint8_t counterCredit) {
    LineUp({1, 1});
    for (Fighter* g : {&catcher, &victim}) {
      g->SetCpu(0);
      g->SetStat(STAT_PUNCH, PUNCH);
      g->SetStat(STAT_SPEED, SPEED);
      g->SetStat(STAT_THROW, 50);
      g->SetStat(STAT_MAX_HP, 200);
      g->SetHp(200);
    }
    catcher.SetPosition(150 * 100, 100 * 100);
    victim.SetPosition(170 * 100, 100 * 100);
    victim.SetFacing(1);  // its back to the catcher, out of its own reach
    victim.SetKind(victimKind);
    victim.SetCounterCredit(counterCredit);
    catcher.SetNextAction(ACT_RUNNING_CATCH);
  }
  Fighter& catcher = g_Fighters[0];
  Fighter& victim = g_Fighters[1];
};

// Against a fighter open to a counter the catch becomes the throw: the
// victim is put into the throw's victim state with the throw's damage,
// caught by its partner, who will hit nobody else. Against any other the
// contact is a plain, guardable hit and the catch goes on.
TEST_F(SkillMovesInBattle, TheCatchThrowsOnlyAFighterOpenToACounter) {
  for (uint8_t open : {1, 0}) {
    SCOPED_TRACE(open);
    Face(0, open);
    g_Battle.RunBattleStep(g_Game);  // the catch's first frame
    ASSERT_EQ(catcher.GetAction(), ACT_RUNNING_CATCH);
    const int32_t hp = victim.GetHp();
    g_Battle.RunBattleStep(g_Game);  // its contact
    if (open) {
      EXPECT_EQ(catcher.GetNextAction(), ACT_RUNNING_CATCH_THROW);
      EXPECT_EQ(catcher.GetPartner(), &victim);
      for (int i = 0; i < 8; ++i) EXPECT_EQ(catcher.HasHitFighter(i), 255) << i;
      EXPECT_EQ(victim.GetNextAction(), ACT_RUNNING_CATCH_THROWN);
      EXPECT_EQ(victim.GetHp(), hp) << "the throw deals it later";
      EXPECT_EQ(victim.GetPendingThrowDamage(), 50 * 40 / 100) << "the throw's damage, not the punch's";
    } else {
      EXPECT_EQ(catcher.GetNextAction(), ACT_RUNNING_CATCH);
      EXPECT_EQ(catcher.GetPartner(), nullptr);
      EXPECT_NE(victim.GetNextAction(), ACT_RUNNING_CATCH_THROWN);
      EXPECT_LT(victim.GetHp(), hp) << "a plain hit";
    }
  }
}

// The special character is open to a counter only one time in three, by
// the one random generator: caught exactly when the draw says so.
TEST_F(SkillMovesInBattle, TheSpecialCharacterIsCaughtOneTimeInThree) {
  // Its own set: a body on every frame, every common pose drawn as its frame 0.
  constexpr uint16_t OWN_FRAMES = 70, COMMON_POSES = 600;
  g_SpFrameSets[0] = std::make_unique<GraphicFrame[]>(OWN_FRAMES);
  for (int n = 0; n < OWN_FRAMES; ++n)
    for (int facing = 0; facing < 2; ++facing) g_SpFrameSets[0][n].SetBodyBox(-8, -40, 8, 0, facing);
  g_SpFrameSetCounts[0] = OWN_FRAMES;
  g_SpFrameRemap[0] = std::make_unique<uint16_t[]>(COMMON_POSES);
  int caught = 0;
  for (uint32_t seed = 1; seed <= 9; ++seed) {
    SCOPED_TRACE(seed);
    Face(KIND_SPECIAL_CHARACTER, 1);
    g_Battle.RunBattleStep(g_Game);
    SeedRandom(seed);
    const bool drawn = Random() % 3 == 2;
    SeedRandom(seed);
    g_Battle.RunBattleStep(g_Game);
    const bool thrown = victim.GetNextAction() == ACT_RUNNING_CATCH_THROWN;
    EXPECT_EQ(catcher.GetNextAction() == ACT_RUNNING_CATCH_THROW, thrown);
    EXPECT_EQ(thrown, drawn);
    caught += thrown;
  }
  EXPECT_GT(caught, 0);
  EXPECT_LT(caught, 9);
}

// Every weapon lying on the stage rises at the lift, whoever dropped it;
// one in a hand stays there. The hurl sends every lifted one flying.
TEST_F(SkillMovesInBattle, TheLiftAndHurlMoveEveryLooseWeapon) {
  InstallBattleServices();  // the battle's own
  LineUp({1, 1});
  Fighter& lifter = g_Fighters[0];
  Fighter& other = g_Fighters[1];
  for (Fighter* g : {&lifter, &other}) g->SetCpu(0);
  lifter.SetStat(STAT_WEAPON_THROW, 60);
  g_BattleSetup.weaponCount = 4;
  for (Weapon& wp : g_Battle.weapons) wp.Reset();
  const int32_t xs[] = {60, 120, 200, 260};
  for (int i = 0; i < 4; ++i) {
    WeaponSpawnDesc d;
    d.kindPlusOne = static_cast<uint8_t>(i + 1);
    d.x = xs[i] * 100, d.y = 100 * 100, d.onGround = 1, d.power = BASE_POWER;
    g_Battle.weapons[i].Spawn(g_Game, &d);
  }
  other.TakeWeapon(&g_Battle.weapons[3]);
  g_Battle.weapons[3].Hold(&other);
  lifter.SetNextAction(ACT_WEAPON_LIFT);
  g_Battle.RunBattleStep(g_Game);
  ASSERT_EQ(lifter.GetAction(), ACT_WEAPON_LIFT);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_Battle.weapons[i].GetState(), WEAPON_LIFTED) << i;
    EXPECT_EQ(g_Battle.weapons[i].GetOwner(), &lifter) << i;
  }
  EXPECT_EQ(g_Battle.weapons[3].GetState(), WEAPON_HELD);
  for (int n = 0; n < 10; ++n) g_Battle.RunBattleStep(g_Game);
  lifter.SetNextAction(ACT_WEAPON_HURL);
  g_Battle.RunBattleStep(g_Game);
  ASSERT_EQ(lifter.GetAction(), ACT_WEAPON_HURL);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_Battle.weapons[i].GetState(), WEAPON_FLYING) << i;
    EXPECT_EQ(g_Battle.weapons[i].GetDamage(), BASE_POWER * 60 / 100 + 50) << i;
  }
  EXPECT_EQ(g_Battle.weapons[3].GetState(), WEAPON_HELD);
  other.DropWeapon();
}

}  // namespace
