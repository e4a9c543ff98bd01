// A test that prepares battles on the generated data: the roster loaded, an
// empty line-up on stage 1 with the stage list still to build. Afterwards
// the battle is freed, the stage cleared, the fighters out of play, and the
// line-up and the play mode are those from before.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "support/TestHost.h"

namespace qvtest {

class GeneratedBattleTest : public ::testing::Test {
 protected:
  // Loads the roster from the current directory: a test that looks at the
  // data from a directory of its own moves there first.
  void SetUp() override {
    savedSetup_ = g_BattleSetup;
    savedMode_ = g_Game.playMode;
    ASSERT_EQ(LoadRoster(), 1);
    g_BattleSetup = BattleSetup{};
    g_Game.defaultSetup.stage = 1;
    g_Battle.stageCount = 0;
  }
  void TearDown() override {
    g_Battle.FreeBattle(g_Game);
    g_Game.stage.Clear();
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      f.SetActive(0);
    }
    g_BattleSetup = savedSetup_;
    g_Game.playMode = savedMode_;
    std::memset(g_Game.teamSizes, 0, sizeof g_Game.teamSizes);
  }

 private:
  InGeneratedData data_;
  BattleSetup savedSetup_;
  PlayMode savedMode_ = PLAY_MODE_STORY;
};

}  // namespace qvtest
