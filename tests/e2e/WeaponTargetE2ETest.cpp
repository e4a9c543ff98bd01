// The random target of a weapon, through the real program on battle files:
// with hits between teammates switched on in "QV.ini", the skill throws that
// pick their target at random (171 drops the weapon onto it, 172 and 195 home
// in on it) and the hurl of a lifted weapon go for the opponent and never for
// the thrower's teammate, seed after seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "support/ChildProcess.h"
#include "support/DataDirTest.h"
#include "support/ProgramHere.h"
#include "support/TestHost.h"

namespace {

constexpr int THROWER = 0, MATE = 1, OPPONENT = 2;
constexpr int WEAPON_COMMAND_LIFT = 0, WEAPON_COMMAND_HURL = 1;
constexpr uint32_t HURL_STEP = 400;

struct Throw {
  uint32_t step;
  int technique, kind;
};
const Throw THROWS[] = {{10, 171, 0}, {30, 172, 0}, {50, 195, 0}, {70, 171, 1}, {90, 172, 1}, {110, 195, 1}};

struct Pick {
  uint32_t step;
  int32_t technique;  // the throw's, 0 for a hurl
  int32_t slot;       // the fighter picked, -1 for none
};

// The fighter standing where a weapon dropped in, -1 when nobody is within 2 px.
int FighterAt(int32_t x, int32_t y) {
  for (int s = 0; s < 3; ++s)
    if (std::abs(g_Fighters[s].GetX() - x) <= 200 && std::abs(g_Fighters[s].GetY() - y) <= 200) return s;
  return -1;
}

// The fighter a hurled weapon flies at: it gets there in 5 to 14 steps, 8 px
// above the feet.
int HurledAt(const Weapon& w, int32_t x, int32_t y, int32_t z) {
  for (int s = 0; s < 3; ++s) {
    const Fighter& f = g_Fighters[s];
    for (int32_t n = 5; n < 15; ++n)
      if ((f.GetX() - x) / n == w.GetVx() && (f.GetY() - y) / n == w.GetVy() && (f.GetZ() - z - 800) / n == w.GetVz())
        return s;
  }
  return -1;
}

class WeaponTargetE2E : public qvtest::DataDirTest {
 protected:
  WeaponTargetE2E() : DataDirTest("qv-weapon-target") {
    const std::string ini = qvtest::ReadText(dir_ / "QV.ini");
    EXPECT_EQ(ini.find("[Config]"), std::string::npos) << "the generated settings leave the rules to their defaults";
    qvtest::WriteText(dir_ / "QV.ini", ini + "[Config]\r\nHitSameTeam = 1\r\n");
  }

  // One battle: the thrower's throws, then the hurl of every weapon lying.
  std::vector<Pick> PicksOf(uint32_t seed) {
    std::string battle = "stage 1\nseed " + std::to_string(seed) + "\nweapons 8\n" +
                         "fighter 8 0 idle\nfighter 5 0 idle\nfighter 2 1 idle\n";
    for (const Throw& t : THROWS)
      battle += "throw " + std::to_string(t.step) + " 0 " + std::to_string(t.technique) + " " +
                std::to_string(t.kind) + "\n";
    std::vector<Pick> picks;
    int32_t sameTeamHits = 0;
    bool hurled = false;
    qvtest::ProgramRun run;
    std::string error;
    const bool ran = qvtest::RunProgramInChild(
        dir_, battle, "", 120 + HURL_STEP + 2,
        [&](uint32_t) {
          if (g_Game.scene != SCENE_FIGHT) return;
          sameTeamHits = g_BattleSetup.HitSameTeam;
          for (size_t i = 0; i < std::size(THROWS); ++i) {
            const Throw& t = THROWS[i];
            if (g_BattleFrame != t.step || picks.size() != i) continue;
            const Weapon& w = g_Battle.weapons[i];
            int32_t slot = -1;
            if (t.technique == 171) slot = FighterAt(w.GetX(), w.GetY());
            else if (w.target_) slot = w.target_->GetPlayerSlot();
            picks.push_back({t.step, t.technique, slot});
          }
          if (g_BattleFrame != HURL_STEP || hurled) return;
          hurled = true;
          struct Lying {
            Weapon* w;
            int32_t x, y, z;
          };
          std::vector<Lying> lying;
          for (int i = 0; i < g_Battle.GetWeaponCount(); ++i) {
            Weapon& w = g_Battle.weapons[i];
            if (w.IsActive() && w.GetState() == WEAPON_LYING && w.GetX() >= 0 && w.GetY() >= 0)
              lying.push_back({&w, w.GetX(), w.GetY(), w.GetZ()});
          }
          // As the lifting move does: all weapons lifted, then all hurled.
          GetFighterServices().CommandWeapons(WEAPON_COMMAND_LIFT, g_Fighters[THROWER]);
          GetFighterServices().CommandWeapons(WEAPON_COMMAND_HURL, g_Fighters[THROWER]);
          for (const Lying& l : lying) {
            const bool flying = l.w->GetState() == WEAPON_FLYING;
            picks.push_back({HURL_STEP, 0, flying ? HurledAt(*l.w, l.x, l.y, l.z) : -1});
          }
        },
        [&] { return qvtest::Findings().Put(picks).Put(sameTeamHits).Bytes(); }, run, error);
    EXPECT_TRUE(ran) << error;
    EXPECT_EQ(run.status, 0);
    picks = run.findings.Take<std::vector<Pick>>();
    sameTeamHits = run.findings.Take<int32_t>();
    EXPECT_TRUE(run.findings.Complete());
    EXPECT_EQ(sameTeamHits, 1) << "the battle takes the hits between teammates from QV.ini";
    EXPECT_GT(picks.size(), std::size(THROWS)) << "weapons lay about to be hurled";
    return picks;
  }
};

TEST_F(WeaponTargetE2E, ThrownAndHurledWeaponsGoForTheOpponentNeverTheTeammate) {
  int picks = 0;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    for (const Pick& p : PicksOf(seed)) {
      EXPECT_EQ(p.slot, OPPONENT) << (p.technique ? "throw " + std::to_string(p.technique) : std::string("a hurl"))
                                  << " at step " << p.step << (p.slot == MATE ? ": the teammate" : "");
      ++picks;
    }
  }
  EXPECT_GE(picks, 6 * 8) << picks;
}

}  // namespace
