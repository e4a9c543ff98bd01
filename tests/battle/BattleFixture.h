// A battle without data files: a flat map, fighters whose every pose is one
// frame with a body box and an attack box, the line-up in force, and a
// contact sink that records every contact the battle step hands out.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HitInfo.h"
#include "fighter/ControlFixture.h"
#include "fighter/Fighter.h"
#include "fighter/FighterQueries.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace battletest {

struct Recorded {
  int slot;  // of the fighter handed the contact
  int side;  // 0 attacker, 1 victim
  int weaponContact;
  HitInfo hit;
};

inline std::vector<Recorded>& Contacts() {
  static std::vector<Recorded> contacts;
  return contacts;
}

inline void Record(Fighter& f, int32_t side, HitInfo& hit, int32_t weaponContact) {
  Contacts().push_back({static_cast<int>(&f - g_Fighters), side, weaponContact, hit});
  // The attacker remembers its victim, so that one contact is made once.
  if (side == 0 && !weaponContact) ControlTestAccess::SetFighterHit(f, hit.victimIndex, 1);
}

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    qvtest::ResetPads();
    // Every pose of every set: a body 16 wide and 40 high over the anchor,
    // an attack reaching 30 ahead.
    for (int n = 0; n < FRAME_SET_COUNT; ++n) {
      g_FrameSets[n] = std::make_unique<GraphicFrame[]>(POSES);
      g_FrameSetCounts[n] = POSES;
      for (int pose = 0; pose < POSES; ++pose)
        for (int facing = 0; facing < 2; ++facing) {
          g_FrameSets[n][pose].SetBodyBox(-8, -40, 8, 0, facing);
          if (facing) g_FrameSets[n][pose].SetAttackBox(0, -30, 30, -10, facing);
          else g_FrameSets[n][pose].SetAttackBox(-30, -30, 0, -10, facing);
        }
    }
    ASSERT_EQ(g_Game.stage.GetMap().Create(100, 20), 1);
    g_Game.stage.SetScroll(160, 1);
    g_BattleSetup = BattleSetup{};
    g_Game.playMode = PLAY_MODE_BATTLE;
    g_Game.scene = SCENE_FIGHT;
    std::memset(g_Game.lineUp.teamSizes, 0, sizeof g_Game.lineUp.teamSizes);
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      f.SetActive(0);
    }
    Contacts().clear();
    SetContactSink(Record);
    SetLeadingEdgeLookup(Battle::LeadingEdge);
  }
  // Teams of the given sizes over slots in order; every fighter stands in
  // play at (x, y) = (100 + 40 i, 100) pixels, facing +x, hittable.
  void LineUp(std::vector<int> sizes) {
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      f.SetActive(0);
    }
    std::memset(g_Game.lineUp.teamSizes, 0, sizeof g_Game.lineUp.teamSizes);
    int slot = 0;
    g_BattleSetup.teamCount = static_cast<uint8_t>(sizes.size());
    for (size_t t = 0; t < sizes.size(); ++t) {
      g_Game.lineUp.teamSizes[t] = static_cast<uint8_t>(sizes[t]);
      for (int n = 0; n < sizes[t]; ++n, ++slot) {
        Fighter& f = g_Fighters[slot];
        f.SetActive(1);
        f.SetPlayerSlot(static_cast<uint8_t>(slot));
        f.SetTeam(static_cast<uint8_t>(t));
        f.SetKind(0);
        f.SetStyle(0);
        f.SetCpu(1);
        f.SetAction(ACT_STAND);
        f.SetNextAction(ACT_STAND);
        f.SetHp(100);
        f.SetStat(STAT_DEFENCE, 20);
        f.SetPosition((100 + 40 * slot) * 100, 100 * 100);
        f.SetFacing(1);
        ControlTestAccess::SetHittable(f, 1);
        ControlTestAccess::SetDepthReach(f, 5);
        ControlTestAccess::SetPermissions(f, 1, 1, 1, 1, 1);
      }
    }
    g_BattleSetup.fighterCount = static_cast<uint8_t>(slot);
    for (int p = 0; p < 8; ++p) g_BattleSetup.participantOrder[p] = static_cast<uint8_t>(p);
    g_Battle.StartBattle(g_Game);
  }
  static void Out(int slot) {
    g_Fighters[slot].SetAction(ACT_OUT);
    g_Fighters[slot].SetNextAction(ACT_OUT);
  }

  static constexpr int POSES = 600;
};

// The same battle with the fighters' special actions (84 and up) in place.
class SpecialActionsBattle : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    InstallSpecialActions();
  }
};

}  // namespace battletest
