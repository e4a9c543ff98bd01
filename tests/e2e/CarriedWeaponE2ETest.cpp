// Weapons carried into a battle, through the real program: a battle recorded
// by qv-headless gets carried weapons written into its "Replay.bin", and F4
// on the title plays it back. Every fighter starts the fight with the weapon
// of the kind it carried in its hand, with the carried power.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/WeaponKinds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/Files.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/ProgramHere.h"

namespace fs = std::filesystem;

namespace {

constexpr int FIGHTERS = 8;
// The replay header with one human: the fighter and human counts at 20 and
// 21, one place of the order, five bytes of rules and the weapon count; the
// carried kinds (kind + 1) and powers, eight each; the number of rates.
constexpr size_t AT_FIGHTERS = 20, AT_HUMANS = 21, AT_CARRIED = 29, AT_POWERS = 37, AT_RATE_COUNT = 45;

struct Carried {
  bool held = false;
  int kind = -1, power = -1, state = -1;
  bool ownedByHolder = false, inItsSlot = false;
};

class CarriedWeaponE2E : public qvtest::DataDirTest {
 protected:
  CarriedWeaponE2E() : DataDirTest("qv-carried") {}
};

TEST_F(CarriedWeaponE2E, EveryCarriedKindComesBackInTheHandAsThatKind) {
  std::string battle = "stage 1\nseed 9\nrecord\nfighter 0 0 pad 1\n";
  for (int s = 1; s < FIGHTERS; ++s) battle += "fighter " + std::to_string(s) + " 1 cpu 1\n";
  std::string out;
  ASSERT_EQ(qvtest::RunHeadless(dir_, "--battle " + File("b.txt", battle) + " --frames 125", out), 0) << out;
  std::vector<uint8_t> file;
  ASSERT_TRUE(host::ReadWholeFile((dir_ / "Replay.bin").string(), file));
  ASSERT_GT(file.size(), AT_RATE_COUNT);
  ASSERT_EQ(file[AT_FIGHTERS], FIGHTERS);
  ASSERT_EQ(file[AT_HUMANS], 1);
  ASSERT_EQ(file[AT_RATE_COUNT], WEAPON_KIND_COUNT) << "the header is laid out as this test reads it";

  // Kinds 0 to 7, then 8 to 13 with the last two fighters carrying nothing.
  for (const int firstKind : {0, 8}) {
    SCOPED_TRACE(firstKind);
    const int carrying = firstKind == 0 ? FIGHTERS : WEAPON_KIND_COUNT - firstKind;
    for (int s = 0; s < FIGHTERS; ++s) {
      file[AT_CARRIED + s] = static_cast<uint8_t>(s < carrying ? firstKind + s + 1 : 0);
      file[AT_POWERS + s] = static_cast<uint8_t>(s < carrying ? 40 + s : 0);
    }
    std::ofstream(dir_ / "Replay.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    std::vector<Carried> seen;
    int32_t weaponsInPlay = -1;
    qvtest::ProgramRun run;
    std::string error;
    const bool ran = qvtest::RunProgramInChild(
        dir_, "", "15 down A\n17 up A\n40 down F4\n42 up F4\n", 150,
        [&](uint32_t) {
          if (!seen.empty() || g_Game.scene != SCENE_FIGHT_START) return;
          weaponsInPlay = g_BattleSetup.weaponCount;
          for (int s = 0; s < FIGHTERS; ++s) {
            Carried c;
            if (const Weapon* w = g_Fighters[s].GetHeldWeapon()) {
              c.held = true;
              c.kind = w->GetKind(), c.power = w->GetBasePower(), c.state = w->GetState();
              c.ownedByHolder = w->GetOwner() == &g_Fighters[s];
              c.inItsSlot = w == &g_Battle.weapons[s];  // the n-th carried weapon takes slot n
            }
            seen.push_back(c);
          }
        },
        [&] { return qvtest::Findings().Put(seen).Put(weaponsInPlay).Bytes(); }, run, error);
    ASSERT_TRUE(ran) << error;
    ASSERT_EQ(run.status, 0);
    seen = run.findings.Take<std::vector<Carried>>();
    weaponsInPlay = run.findings.Take<int32_t>();
    ASSERT_TRUE(run.findings.Complete());
    ASSERT_EQ(seen.size(), static_cast<size_t>(FIGHTERS)) << "the replay's fight never started";
    EXPECT_EQ(weaponsInPlay, carrying) << "carrying more than the weapons in play raises their number";
    for (int s = 0; s < FIGHTERS; ++s) {
      SCOPED_TRACE(s);
      const Carried& c = seen[static_cast<size_t>(s)];
      if (s >= carrying) {
        EXPECT_FALSE(c.held);
        continue;
      }
      ASSERT_TRUE(c.held);
      EXPECT_EQ(c.kind, firstKind + s);
      EXPECT_EQ(c.power, 40 + s) << "carried, not rolled";
      EXPECT_EQ(c.state, WEAPON_HELD);
      EXPECT_TRUE(c.ownedByHolder);
      EXPECT_TRUE(c.inItsSlot);
    }
  }
}

}  // namespace
