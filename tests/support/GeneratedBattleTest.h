// A test that prepares battles on the generated data: the roster loaded, an
// empty line-up on stage 1 with the stage list still to build. Afterwards
// the battle lets go of the pictures it loaded.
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
    ASSERT_EQ(LoadRoster(), 1);
    g_BattleSetup = BattleSetup{};
    g_Game.defaultSetup.stage = 1;
    g_Battle.stageCount = 0;
  }
  void TearDown() override { g_Battle.FreeBattle(g_Game); }

 private:
  InGeneratedData data_;
};

}  // namespace qvtest
