// The special characters' moves as the battle steps them: the transformation
// and its way back, the dizzy burst that strikes everyone, the special
// team's triple hop kick, spinning rise and uppercut rush with its
// follow-up, and the computer player that spends its gauge on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actions/SpecialMoves.h"
#include "actions/TraceHarness.h"
#include "battle/BattleFixture.h"
#include "data/GraphicSets.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "fighter/ControlFixture.h"
#include "fighter/ControlSources.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"
#include "game/Effect.h"
#include "game/Game.h"

namespace {

constexpr uint16_t OWN_FRAMES = 130, COMMON_POSES = 600;

// The sounds and the blackouts, and a brain that counts its resets.
class MoveServices final : public actionstest::RecordingServices {
 public:
  void StartBlackout(int32_t frames, Fighter& f) override { blackouts.push_back({frame, frames, &f}); }
  struct Blackout {
    int32_t frame, frames;
    Fighter* by;
  };
  std::vector<Blackout> blackouts;
  int Count(int sound) const {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](auto& s) { return s.second == sound; }));
  }
};
class CountingBrain final : public controltest::FakeBrain {
 public:
  void ResetBrain(Fighter& f) override { resets.push_back(&f); }
  std::vector<Fighter*> resets;
};

class SpecialCharMoves : public battletest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    InstallSpecialActions();
    SetContactSink(nullptr);  // the contacts as the battle applies them
    // The special sets: a body on every frame, and for the special team a
    // blow ahead too, as the common fixture frames have; the special
    // character's frames strike nobody.
    for (int k = 0; k < SPECIAL_SET_COUNT; ++k) {
      g_SpFrameSets[k] = std::make_unique<GraphicFrame[]>(OWN_FRAMES);
      for (int n = 0; n < OWN_FRAMES; ++n)
        for (int facing = 0; facing < 2; ++facing) {
          g_SpFrameSets[k][n].SetBodyBox(-8, -40, 8, 0, facing);
          if (k == 0) continue;
          if (facing) g_SpFrameSets[k][n].SetAttackBox(0, -30, 30, -10, facing);
          else g_SpFrameSets[k][n].SetAttackBox(-30, -30, 0, -10, facing);
        }
      g_SpFrameSetCounts[k] = OWN_FRAMES;
      g_SpFrameRemap[k] = std::make_unique<uint16_t[]>(COMMON_POSES);
    }
    SetCpuControlSource(&brain);
    for (Effect& e : g_Game.effects) e.Reset();
    SetEffectOwnerAction([](const Fighter& f) { return f.GetAction(); });
  }
  // Two teams of two, humans without input, far apart unless a test brings
  // them together; slot 0 is the one that moves.
  void Teams() {
    LineUp({2, 2});
    for (int s = 0; s < 4; ++s) {
      Fighter& f = g_Fighters[s];
      f.SetCpu(0);
      f.SetControlOn(0);  // no control takes over from what a test asks for
      f.SetPosition((100 + 150 * s) * 100, 100 * 100);
      f.SetStat(STAT_MAX_HP, 200);
      f.SetHp(200);
      for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i) f.SetSkill(i, SKILL_NONE);
    }
  }
  void Step() {
    ++services.frame;
    g_Battle.RunBattleStep(g_Game);
  }
  static int StarEffects() {
    int n = 0;
    for (const Effect& e : g_Game.effects) n += e.GetKind() == EFFECT_SUPER_STAR;
    return n;
  }

  MoveServices services;
  CountingBrain brain;
  Fighter& mover = g_Fighters[0];
};

// ---- the transformation --------------------------------------------------------------------------

struct Look {
  uint16_t face, skin;
  uint8_t head;
  int32_t extra;
  uint16_t stats[FIGHTER_STAT_COUNT];
};
Look LookOf(const Fighter& f) {
  Look l{f.GetOwnFace(), f.GetSkinIndex(), f.GetOwnHead(), ControlTestAccess::GetLookExtra(f), {}};
  for (int i = 0; i < FIGHTER_STAT_COUNT; ++i) l.stats[i] = f.GetStat(i);
  return l;
}

class Transformation : public SpecialCharMoves {
 protected:
  // The mover (style 1) and one other fighter of the normal kind, slot 2,
  // with a look and stats of its own; the other two are the special team,
  // which a transformation never copies.
  void Ready() {
    Teams();
    Fighter& d = g_Fighters[2];
    mover.SetStyle(1);
    mover.SetFace(3);
    mover.SetHead(4);
    mover.SetSkinIndex(1);
    ControlTestAccess::SetLookExtra(mover, 7);
    for (int i = STAT_PUNCH; i < FIGHTER_STAT_COUNT; ++i) mover.SetStat(i, static_cast<uint16_t>(10 + i));
    mover.SetSkill(0, SKILL_TRANSFORMATION);
    mover.FillRandomSkills();  // the backups of the look and the stats
    d.SetStyle(2);
    d.SetFace(9);
    d.SetHead(8);
    d.SetSkinIndex(2);
    ControlTestAccess::SetLookExtra(d, 5);
    for (int i = STAT_PUNCH; i < FIGHTER_STAT_COUNT; ++i) d.SetStat(i, static_cast<uint16_t>(60 + i));
    d.SetSkill(0, SKILL_LEAPING_DRAGON_KICK);
    d.FillRandomSkills();
    g_Fighters[1].SetKind(KIND_SPECIAL_TEAM_A);
    g_Fighters[3].SetKind(KIND_SPECIAL_TEAM_B);
  }
  // The move's eight frames from the ground.
  void Transform() {
    mover.SetNextAction(ACT_TRANSFORM);
    for (int n = 0; n < 8; ++n) {
      Step();
      if (n < 7) {
        ASSERT_EQ(mover.GetAction(), ACT_TRANSFORM) << n;
      }
    }
    EXPECT_EQ(mover.GetNextAction(), ACT_STAND) << "the end on frame 8";
  }
};

TEST_F(Transformation, TakesOnTheOtherFightersLookStatsAndSkillsAndTurnsBack) {
  Ready();
  Fighter& d = g_Fighters[2];
  const Look own = LookOf(mover);
  Transform();
  ASSERT_EQ(mover.GetDelegate(), &d);
  EXPECT_EQ(ControlTestAccess::GetShownFace(mover), 9);
  EXPECT_EQ(ControlTestAccess::GetShownHead(mover), 8);
  EXPECT_EQ(mover.GetOwnFace(), 3) << "the backup stays the fighter's own";
  EXPECT_EQ(mover.GetSkinIndex(), 2);
  EXPECT_EQ(ControlTestAccess::GetLookExtra(mover), 5);
  // The delegate's stats with their modifiers: style 2 kicks and the like
  // are the record's values here, since the delegate carries no boost.
  EXPECT_EQ(mover.GetStat(STAT_PUNCH), d.GetPunchPower(1));
  for (int i = STAT_PUNCH; i <= STAT_WEAPON_THROW; ++i) EXPECT_EQ(mover.GetStat(i), 60 + i) << i;
  EXPECT_EQ(mover.GetStat(STAT_MAX_HP), 200) << "the hit points stay the fighter's own";
  EXPECT_TRUE(mover.HasSkill(SKILL_LEAPING_DRAGON_KICK));
  EXPECT_FALSE(mover.HasSkill(SKILL_TRANSFORMATION)) << "the delegate's skills answer";
  EXPECT_EQ(services.Count(SND_SPECIAL17), 1);
  ASSERT_EQ(brain.resets.size(), 1u);
  EXPECT_EQ(brain.resets[0], &mover);

  // The second transformation turns it back from the backups.
  mover.SetStat(STAT_PUNCH, 999);  // whatever it is now, the backup wins
  Transform();
  EXPECT_EQ(mover.GetDelegate(), nullptr);
  const Look back = LookOf(mover);
  EXPECT_EQ(back.face, own.face);
  EXPECT_EQ(back.head, own.head);
  EXPECT_EQ(back.skin, own.skin);
  EXPECT_EQ(back.extra, own.extra);
  for (int i = 0; i < FIGHTER_STAT_COUNT; ++i) EXPECT_EQ(back.stats[i], own.stats[i]) << i;
  EXPECT_TRUE(mover.HasSkill(SKILL_TRANSFORMATION));
  EXPECT_FALSE(mover.HasSkill(SKILL_LEAPING_DRAGON_KICK));
  EXPECT_EQ(services.Count(SND_SPECIAL17), 2);
  EXPECT_EQ(brain.resets.size(), 2u);
}

// With no other fighter of the normal kind in play the fighter stays
// itself, but its backups are put back, its brain reset and the sound played.
TEST_F(Transformation, WithNobodyToCopyStillRestoresTheBackups) {
  Ready();
  g_Fighters[2].SetKind(KIND_SPECIAL_CHARACTER);
  const Look own = LookOf(mover);
  mover.SetStat(STAT_KICK, 777);
  mover.SetSkinIndex(4);
  Transform();
  EXPECT_EQ(mover.GetDelegate(), nullptr);
  EXPECT_EQ(mover.GetStat(STAT_KICK), own.stats[STAT_KICK]);
  EXPECT_EQ(mover.GetSkinIndex(), own.skin);
  EXPECT_EQ(services.Count(SND_SPECIAL17), 1);
  EXPECT_EQ(brain.resets.size(), 1u);
}

// A fixed-style delegate lends the face and head of its roster record.
TEST_F(Transformation, AFixedStyleDelegateLendsItsCharactersFace) {
  Ready();
  Fighter& d = g_Fighters[2];
  std::unique_ptr<CharProfile[]> savedRoster = std::move(g_Roster);
  const int32_t savedCount = g_RosterCount;
  const int32_t savedFaces = g_FaceCount;
  g_FaceCount = 10;
  g_Roster = std::make_unique<CharProfile[]>(4);
  g_RosterCount = 4;
  g_Roster[3].SetFace(6);
  g_Roster[3].SetHead(2);
  d.SetStyle(4);
  d.SetCharacterNo(3);
  Transform();
  EXPECT_EQ(mover.GetDelegate(), &d);
  EXPECT_EQ(ControlTestAccess::GetLookExtra(mover), 5);
  g_Roster = std::move(savedRoster);
  g_RosterCount = savedCount;
  g_FaceCount = savedFaces;
  // The face the fighter shows is the character's, not the delegate's own 9.
  EXPECT_EQ(ControlTestAccess::GetShownFace(mover), 6);
  EXPECT_EQ(ControlTestAccess::GetShownHead(mover), 2);
}

// ---- the dizzy burst -----------------------------------------------------------------------------

// The burst strikes every fighter with a body, its teammate too, for seven
// twentieths of the burster's full hit points whatever their defence, and a
// guard does not hold it.
TEST_F(SpecialCharMoves, TheDizzyBurstStrikesEveryoneThroughGuardAndDefence) {
  Teams();
  mover.SetStat(STAT_MAX_HP, 300);
  g_Fighters[1].SetStat(STAT_DEFENCE, 200);
  g_Fighters[2].SetStat(STAT_DEFENCE, 5);
  // The last one a computer player holding its guard up, facing the burst.
  Fighter& guard = g_Fighters[3];
  guard.SetFacing(0);
  guard.SetCpu(1);
  guard.SetControlOn(1);
  brain.reading.down[INPUT_C] = 1;
  mover.SetNextAction(ACT_DIZZY_BURST);
  Step();
  ASSERT_EQ(mover.GetAction(), ACT_DIZZY_BURST);
  int glows = 0;
  for (const Effect& e : g_Game.effects) glows += e.GetKind() == EFFECT_GLOW;
  EXPECT_EQ(glows, 1);
  for (int n = 2; n < 60; ++n) {
    Step();
    for (int s = 1; s < 4; ++s) ASSERT_EQ(g_Fighters[s].GetHp(), 200) << "frame " << n << " slot " << s;
  }
  EXPECT_EQ(services.Count(SND_SPECIAL18), 1);
  ASSERT_EQ(guard.GetAction(), ACT_GUARD);
  // Frame 60 sets the strike up and flashes the screen; the battle's
  // contacts of the step after it apply it. The flash starts again on 61
  // and once more on 63.
  const int32_t flashAfter[] = {0, 0, 1, 0};  // the flash's count after frames 60 to 63
  for (int n = 60; n <= 63; ++n) {
    Step();
    EXPECT_EQ(g_Game.battleDisplay.flash[0], 1) << n;
    EXPECT_EQ(g_Game.battleDisplay.flash[1], flashAfter[n - 60]) << n;
    if (n == 60) {
      for (int s = 1; s < 4; ++s) EXPECT_EQ(g_Fighters[s].GetHp(), 200) << "not before the next contacts, slot " << s;
    }
    if (n == 61) {
      for (int s = 1; s < 4; ++s) EXPECT_EQ(g_Fighters[s].GetNextAction(), ACT_LAUNCH_B) << "knocked down, slot " << s;
    }
  }
  for (int s = 1; s < 4; ++s) {
    EXPECT_EQ(g_Fighters[s].GetHp(), 200 - 300 * 7 / 20) << s;
  }
  EXPECT_EQ(mover.GetHp(), 200) << "never itself";
  for (int n = 64; n < 75; ++n) Step();
  for (int s = 1; s < 4; ++s) EXPECT_EQ(g_Fighters[s].GetHp(), 200 - 300 * 7 / 20) << "once, slot " << s;
  EXPECT_EQ(mover.GetAction(), ACT_DIZZY_BURST);
  Step();  // frame 75
  EXPECT_EQ(mover.GetNextAction(), ACT_STAND);
}

// ---- the gauge moves -------------------------------------------------------------------------------

// The triple hop kick, as the computer player of the first member asks for
// it at a full gauge: three hops, each leaving on its frame 2 (the last
// longer, higher and knocking down), poses by the hop, and one payment.
TEST_F(SpecialCharMoves, TheTripleHopKickHopsThreeTimesForOneGauge) {
  Teams();
  mover.SetCpu(1);
  mover.SetControlOn(1);
  mover.SetKind(KIND_SPECIAL_TEAM_A);
  mover.SetStyle(2);
  mover.SetStat(STAT_KICK, 40);
  mover.SetStat(STAT_JUMP, 50);
  ControlTestAccess::SetSpecialGauge(mover, 100);
  // Nobody in its way: a hit would add to the gauge.
  for (int s = 1; s < 4; ++s) g_Fighters[s].SetPosition(g_Fighters[s].GetX(), 160 * 100);
  brain.reading.specialRequest = 2;
  // The poses of each hop, from its own frame counter.
  const std::string hopPoses[3] = {
      "1:72 2-3:92 4-5:90 6-7:92 8-9:90 10-11:92 12-13:90 14-15:92 16-17:90 18-19:92 20:90 21-:4",
      "1:91 2-3:92 4-5:91 6-7:92 8-9:91 10-11:92 12-13:91 14-15:92 16-17:91 18-19:92 20:91 21-:4",
      "1:72 2-3:92 4-5:90 6-7:92 8-9:90 10-11:92 12-13:90 14-15:92 16-17:90 18-19:92 20:90 21-:4",
  };
  const int32_t reaction[3] = {13, 13, 3};
  int32_t hopsSeen = 0, lastHop = -1;
  bool sawFrame1 = false;
  for (int step = 0; step < 200; ++step) {
    Step();
    brain.reading.specialRequest = 0;
    if (mover.GetAction() != ACT_TRIPLE_HOP_KICK) break;
    const int32_t hop = mover.GetActionParam(), n = mover.GetFrameCounter();
    ASSERT_GE(hop, 0);
    ASSERT_LE(hop, 2);
    SCOPED_TRACE("hop " + std::to_string(hop) + " frame " + std::to_string(n));
    if (hop > 0 && n == 1) {
      // The landing of the hop before has just set the count back.
      EXPECT_FALSE(mover.IsAirborne() && mover.GetZ() < 0);
      continue;
    }
    if (hop != lastHop) {
      ++hopsSeen;
      lastHop = hop;
      EXPECT_EQ(n, hop == 0 ? 1 : 2) << "a later hop starts on its frame 2";
    }
    if (n == 1) {
      sawFrame1 = true;
      EXPECT_EQ(mover.GetSpecialGauge(), 5) << "+5, then -100";
      EXPECT_EQ(mover.GetAttackPower(), 40 * 3 / 2 + 40 * 50 / 200);
      EXPECT_EQ(mover.GetHitLevel(), 1);
      EXPECT_EQ(mover.GetDirectionMode(), 1);
      EXPECT_EQ(mover.GetHitExtra(), 5);
    }
    const std::vector<std::string> poses = actionstest::ExpandWindows(hopPoses[hop], n);
    EXPECT_EQ(actionstest::PoseName(mover), poses[static_cast<size_t>(n)]);
    if (n == 2) {
      EXPECT_EQ(mover.GetReactionKind(), reaction[hop]);
      EXPECT_TRUE(mover.IsAirborne());
    }
    EXPECT_GE(mover.GetVx(), 0) << "never back against the facing";
    EXPECT_EQ(mover.GetSpecialGauge(), 5) << "no cost for the later hops";
  }
  EXPECT_TRUE(sawFrame1);
  EXPECT_EQ(hopsSeen, 3);
  EXPECT_EQ(mover.GetNextAction(), ACT_LAND_B) << "the third landing ends it";
  EXPECT_EQ(services.blackouts.size(), 1u);
  EXPECT_EQ(services.Count(SND_SUPERCOMBO), 1);
  EXPECT_EQ(services.Count(SND_SPECIAL02), 3);
  EXPECT_EQ(StarEffects(), 0) << "the star of the one start has long gone out";
}

// Both members of the team ask for their gauge moves only at a full gauge:
// the first member's request 2 is the hop kick, the second's the uppercut
// rush, and request 3 the spinning rise for both.
TEST_F(SpecialCharMoves, TheTeamsComputerPlayersSpendAFullGauge) {
  const struct {
    uint8_t kind, request;
    int16_t gauge;
    int32_t move;  // 0: none
  } cases[] = {
      {KIND_SPECIAL_TEAM_A, 2, 100, ACT_TRIPLE_HOP_KICK}, {KIND_SPECIAL_TEAM_A, 3, 100, ACT_SPINNING_RISE},
      {KIND_SPECIAL_TEAM_B, 2, 100, ACT_UPPERCUT_RUSH},   {KIND_SPECIAL_TEAM_B, 3, 250, ACT_SPINNING_RISE},
      {KIND_SPECIAL_TEAM_B, 2, 99, 0},                     {KIND_NORMAL, 2, 300, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.request) + " " + std::to_string(c.gauge));
    Teams();
    services.blackouts.clear();
    mover.SetCpu(1);
    mover.SetControlOn(1);
    mover.SetKind(c.kind);
    ControlTestAccess::SetSpecialGauge(mover, c.gauge);
    brain.reading.specialRequest = c.request;
    Step();
    brain.reading.specialRequest = 0;
    Step();
    if (c.move == 0) {
      EXPECT_LT(mover.GetAction(), ACT_SPECIAL_FIRST);
      EXPECT_TRUE(services.blackouts.empty());
      continue;
    }
    EXPECT_EQ(mover.GetAction(), c.move);
    EXPECT_EQ(mover.GetSpecialGauge(), c.gauge + 5 - 100);
    ASSERT_EQ(services.blackouts.size(), 1u);
    EXPECT_EQ(services.blackouts[0].frames, 60);
  }
}

// ---- traces of the rise, the rush and the follow-up --------------------------------------------------

struct Motion {
  int32_t frame;
  int32_t ax, dax, vz, gravity, airborne;
};

class GaugeMoveTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSpecialActions();
    f.ResetState();
    f.SetKind(KIND_SPECIAL_TEAM_B);
    f.SetStyle(1);
    f.SetFacing(0);
    f.SetStat(STAT_PUNCH, 44);
    f.SetStat(STAT_KICK, 36);
    f.SetStat(STAT_JUMP, 50);
    f.AddSpecialGauge(150);
  }
  void TearDown() override {
    SetSpecialActionStep(nullptr);
    for (Effect& e : g_Game.effects) e.Reset();
    f.ResetState();
  }
  // The frames of `action` with the motion it sets checked on the given frames.
  std::vector<actionstest::TraceRow> Trace(int32_t action, int32_t frames, std::vector<Motion> motions) {
    std::vector<actionstest::TraceRow> rows;
    f.SetAction(action);
    f.SetNextAction(action);
    for (int32_t n = 1; n <= frames; ++n) {
      services.frame = n;
      f.SetFrameCounter(n);
      f.TickAction(g_Game);
      rows.push_back({n, actionstest::PoseName(f), f.GetAttackPower(), f.IsAttackLive(), f.GetAttackPhase(),
                      f.CanAttack(), f.GetNextAction()});
      for (const Motion& m : motions)
        if (m.frame == n) {
          SCOPED_TRACE("frame " + std::to_string(n));
          EXPECT_EQ(f.GetAx(), m.ax);
          EXPECT_EQ(f.GetDax(), m.dax);
          EXPECT_EQ(f.GetVz(), m.vz);
          EXPECT_EQ(f.GetGravity(), m.gravity);
          EXPECT_EQ(f.IsAirborne(), m.airborne);
        }
    }
    return rows;
  }
  static void ExpectPoses(const std::vector<actionstest::TraceRow>& rows, const std::string& windows) {
    const std::vector<std::string> poses = actionstest::ExpandWindows(windows, static_cast<int32_t>(rows.size()));
    for (const actionstest::TraceRow& r : rows) EXPECT_EQ(r.pose, poses[static_cast<size_t>(r.frame)]) << r.frame;
  }
  actionstest::RecordingServices services;
  Fighter f;
};

// The hop kick's own settings, frame by frame, facing -x: each hop leaves
// on its frame 2 against a drag of a twentieth of its push, loses the push
// once it moves against the facing, and eases off on frame 15 (20 for the
// last hop, which pushes twice as hard and leaps higher).
TEST_F(GaugeMoveTrace, TheHopKickSetsEachHopOff) {
  struct Hop {
    int32_t hop, ax, dax, vz, reaction, ease;
  };
  for (const Hop h : {Hop{0, -350, 17, -350, 13, 15}, Hop{1, -350, 17, -350, 13, 15}, Hop{2, -700, 35, -500, 3, 20}}) {
    SCOPED_TRACE(h.hop);
    f.SetAction(ACT_TRIPLE_HOP_KICK);
    f.SetNextAction(ACT_TRIPLE_HOP_KICK);
    f.SetActionParam(7);  // whatever the request left
    f.SetFrameCounter(1);
    f.TickAction(g_Game);
    EXPECT_EQ(f.GetActionParam(), 0) << "the count of hops starts at the first";
    EXPECT_EQ(f.GetCapX(), 0);
    // As the landing of the hop before leaves it.
    f.SetActionParam(h.hop);
    for (int32_t n = 2; n <= 22; ++n) {
      if (n == 3) f.SetVx(100);  // carried the wrong way: the push goes
      if (n == h.ease) {
        f.SetAx(h.ax);
        f.SetDax(h.dax);
        f.SetVx(-100);
      }
      f.SetFrameCounter(n);
      f.TickAction(g_Game);
      if (n == 2) {
        EXPECT_EQ(f.GetVx(), 0);
        EXPECT_EQ(f.GetAx(), h.ax);
        EXPECT_EQ(f.GetDax(), h.dax);
        EXPECT_EQ(f.GetVz(), h.vz);
        EXPECT_EQ(f.GetGravity(), 30);
        EXPECT_TRUE(f.IsAirborne());
        EXPECT_EQ(f.GetReactionKind(), h.reaction);
      }
      if (n == 3) {
        EXPECT_EQ(f.GetVx(), 0);
        EXPECT_EQ(f.GetAx(), 0);
        EXPECT_EQ(f.GetDax(), 0);
      }
      if (n == h.ease) {
        EXPECT_EQ(f.GetAx(), h.ax / 2) << "eased to half";
        EXPECT_EQ(f.GetDax(), 0);
        EXPECT_EQ(f.GetVx(), -100) << "moving with the facing it keeps its speed";
      }
      EXPECT_EQ(f.GetNextAction(), ACT_TRIPLE_HOP_KICK) << "only the landings end it";
    }
  }
}

// The rise spins in one form and flickers to the other on the frames whose
// remainder by six is 3 or more, then drops from frame 80, still harmful
// until then.
TEST_F(GaugeMoveTrace, TheSpinningRiseSpinsUpThenDrops) {
  const auto rows = Trace(ACT_SPINNING_RISE, 90, {{1, 0, 0, -80, 2, 1}, {79, 0, 0, -80, 2, 1}, {80, 0, 0, -80, 30, 1}});
  ASSERT_EQ(rows.size(), 90u);
  for (const auto& r : rows) {
    const int32_t n = r.frame;
    const std::string expected = n >= 80 ? "s4" : "s" + std::to_string((n % 6 >= 3 ? 93 : 68) + (n / 4) % 4);
    EXPECT_EQ(r.pose, expected) << n;
    EXPECT_EQ(r.phase, n >= 80 ? 2 : 1) << n;
    EXPECT_EQ(r.power, 36 * 5 / 4 + 36 * 50 / 200);
    EXPECT_EQ(r.nextAction, ACT_SPINNING_RISE) << "only a landing ends it";
  }
  EXPECT_EQ(f.GetReactionKind(), 12);
  EXPECT_EQ(f.GetDepthReach(), 12);
  EXPECT_EQ(f.GetHitExtra(), 8);
  EXPECT_EQ(f.GetHitLevel(), 1);
  EXPECT_EQ(f.GetDirectionMode(), 0) << "the push goes by the two positions, not by the facing";
  EXPECT_EQ(f.GetSpecialGauge(), 55);
  const std::vector<std::pair<int32_t, int>> sounds = {{1, SND_SUPERCOMBO}, {2, SND_SPECIAL01}, {40, SND_SPECIAL01}};
  EXPECT_EQ(services.sounds, sounds);
}

// The rush: a wind-up, the dash, the launch on frame 10 facing -x, the
// push gone on 30, and the falling poses; only a landing ends it.
TEST_F(GaugeMoveTrace, TheUppercutRushLaunchesOnFrameTen) {
  f.SetVx(123);
  f.SetAirborne(1);
  const auto rows = Trace(ACT_UPPERCUT_RUSH, 45, {{1, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0},
                                                   {10, -200, 10, -600, 30, 1}, {30, 0, 0, -600, 30, 1}});
  ExpectPoses(rows, "1-3:112 4-9:113 10-29:114 30-31:103 32-33:104 34-35:99 36-37:100 38-39:101 40-:105");
  for (const auto& r : rows) {
    EXPECT_EQ(r.power, 44 * 5 / 4 + 44 * 50 / 200);
    EXPECT_EQ(r.live, 1);
    EXPECT_EQ(r.phase, 1);
    EXPECT_EQ(r.nextAction, ACT_UPPERCUT_RUSH);
  }
  EXPECT_EQ(f.GetVx(), 0);
  EXPECT_EQ(f.GetReactionKind(), 5) << "from the launch on";
  EXPECT_EQ(f.GetHitLevel(), 1);
  EXPECT_EQ(f.GetDirectionMode(), 1);
  const std::vector<std::pair<int32_t, int>> sounds = {{1, SND_SUPERCOMBO}, {4, SND_TSUKITOBASI}, {10, SND_SPECIAL03}};
  EXPECT_EQ(services.sounds, sounds);
}

// The follow-up costs nothing, is harmless until its uppercut on frame 8,
// and strikes to send the victim flying.
TEST_F(GaugeMoveTrace, TheFollowUpIsHarmlessUntilFrameEight) {
  f.SetVx(300);
  f.SetGravity(30);
  const auto rows = Trace(ACT_UPPERCUT_FOLLOW_UP, 40, {{1, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0},
                                                       {8, -200, 10, -600, 30, 1}, {28, 0, 0, -600, 30, 1}});
  ExpectPoses(rows, "1:113 2-3:106 4-7:107 8-27:108 28-31:109 32-35:110 36-:111");
  for (const auto& r : rows) {
    EXPECT_EQ(r.live, r.frame >= 8 ? 1 : 0) << r.frame;
    EXPECT_EQ(r.phase, 1);
    EXPECT_EQ(r.power, static_cast<int>(44 * 2.5 + 44 * 50 / 100));
  }
  EXPECT_EQ(f.GetReactionKind(), 7);
  EXPECT_EQ(f.GetHitExtra(), 255);
  EXPECT_EQ(f.GetSpecialGauge(), 155) << "only the +5 of every special action";
  const std::vector<std::pair<int32_t, int>> sounds = {{4, SND_TSUKITOBASI}, {8, SND_SPECIAL03}};
  EXPECT_EQ(services.sounds, sounds);
}

// In the battle the rush that connects before its launch turns into the
// follow-up, which strikes the same victim again only with its uppercut.
// The spinning rise pushes its victim away from where the riser stands, on
// whichever side of it the victim is, whatever way the riser faces; the
// other gauge moves push the way their fighter faces.
TEST_F(SpecialCharMoves, TheSpinningRisePushesItsVictimAwayFromTheRiser) {
  const struct {
    int32_t action;
    int32_t victimDx;  // pixels from the mover, who faces +x; the blow reaches 30 ahead
    int32_t push;      // 1 towards +x, 0 towards -x
  } cases[] = {
      {ACT_SPINNING_RISE, 10, 1},
      {ACT_SPINNING_RISE, -5, 0},  // just behind, its body still in the blow
      {ACT_UPPERCUT_RUSH, -5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.action) + " at " + std::to_string(c.victimDx));
    Teams();
    battletest::Contacts().clear();
    SetContactSink(battletest::Record);
    Fighter& victim = g_Fighters[2];
    mover.SetKind(KIND_SPECIAL_TEAM_B);
    mover.SetStyle(1);
    mover.SetFacing(1);
    victim.SetKind(KIND_SPECIAL_CHARACTER);  // a victim whose frames never strike back
    victim.SetPosition(mover.GetX() + 100 * c.victimDx, mover.GetY());
    ControlTestAccess::SetSpecialGauge(mover, 100);
    mover.SetNextAction(c.action);
    for (int n = 0; n < 10 && battletest::Contacts().empty(); ++n) Step();
    SetContactSink(nullptr);
    ASSERT_EQ(battletest::Contacts().size(), 2u);
    const HitInfo& hit = battletest::Contacts()[1].hit;
    EXPECT_EQ(hit.victim, &victim);
    EXPECT_EQ(hit.attackerAction, c.action);
    EXPECT_EQ(hit.direction, c.push);
  }
}

TEST_F(SpecialCharMoves, AnEarlyRushHitBecomesTheFollowUp) {
  Teams();
  Fighter& victim = g_Fighters[2];
  mover.SetKind(KIND_SPECIAL_TEAM_B);
  mover.SetStyle(1);
  mover.SetStat(STAT_PUNCH, 30);
  victim.SetKind(KIND_SPECIAL_CHARACTER);  // a victim whose frames never strike back
  victim.SetPosition(mover.GetX() + 1000, mover.GetY());
  ControlTestAccess::SetSpecialGauge(mover, 100);
  mover.SetNextAction(ACT_UPPERCUT_RUSH);
  int32_t hpBefore = victim.GetHp();
  for (int n = 0; n < 40 && mover.GetAction() != ACT_UPPERCUT_FOLLOW_UP; ++n) {
    Step();
  }
  ASSERT_EQ(mover.GetAction(), ACT_UPPERCUT_FOLLOW_UP);
  EXPECT_LT(victim.GetHp(), hpBefore) << "the rush connected";
  hpBefore = victim.GetHp();
  victim.SetPosition(mover.GetX() + 1000, mover.GetY());
  for (int n = 0; n < 60 && mover.GetFrameCounter() < 8 && mover.GetAction() == ACT_UPPERCUT_FOLLOW_UP; ++n) {
    EXPECT_EQ(victim.GetHp(), hpBefore) << "frame " << mover.GetFrameCounter();
    victim.SetPosition(mover.GetX() + 1000, mover.GetY());
    Step();
  }
  for (int n = 0; n < 3; ++n) Step();
  EXPECT_LT(victim.GetHp(), hpBefore) << "the uppercut strikes";
}

}  // namespace
