// A small tournament world without data files: a roster of named characters
// and four cheer girls read from text, both put back as they were afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "platform/TextReader.h"
#include "support/GeneratedBattleTest.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace qvtest {

// Girl 0 gives her resting members 32 more, girl 1 lowers her statuses by
// the team's place, girl 2 takes 32 from a rest, girl 3 has no skill.
inline const char TOURNAMENT_GIRLS[] =
    "#START\r\n"
    "#DEF\r\n#BASIC ミカ 0\r\n#STATUS 10 3 3 0 0 0 2 2 0 0\r\n#SP_MOVE 1 20 0\r\n#ETC_SKILL 3 0\r\n#DEFEND\r\n"
    "#DEF\r\n#BASIC ユイ 1\r\n#STATUS 20 0 5 0 3 0 0 5 2 0\r\n#SP_MOVE 2 0 0\r\n#ETC_SKILL 2 1\r\n#DEFEND\r\n"
    "#DEF\r\n#BASIC アンナ 2\r\n#STATUS -5 8 0 8 0 0 -3 0 0 4\r\n#ETC_SKILL 3 1\r\n#DEFEND\r\n"
    "#DEF\r\n#BASIC サキ 3\r\n#STATUS 0 0 0 0 0 0 0 0 0 0\r\n#DEFEND\r\n"
    "#END\r\n";
inline const char TOURNAMENT_SCRIPT[] = "#MOVE\r\n*1st\r\n254\r\n*2nd\r\n254\r\n*3rd\r\n254\r\n*Biri\r\n254\r\n#MOVEEND\r\n";

// Names of the first roster entries; the rest are "c" and their index.
inline const char* const FIXTURE_NAMES[] = {"みちこ", "きょうこ", "ゆき", "ちょこ", "Kenta"};

class TournamentWorld {
 public:
  // A roster of `characters` entries of 100 HP; entry i holds i % 4 skills
  // and style i % 5. `palettes` team colours are on offer.
  explicit TournamentWorld(int32_t characters = 30, int32_t girls = 4, uint16_t palettes = 8)
      : roster_(std::move(g_Roster)),
        rosterCount_(g_RosterCount),
        taken_(std::move(g_RosterTaken)),
        palettes_(g_PaletteFileCount),
        girls_(std::move(g_CheerGirls)),
        girlCount_(g_CheerGirlCount) {
    g_CheerGirlCount = 0;
    g_RosterCount = characters;
    g_Roster = characters > 0 ? std::make_unique<CharProfile[]>(static_cast<size_t>(characters)) : nullptr;
    g_RosterTaken = characters > 0 ? std::make_unique<uint8_t[]>(static_cast<size_t>(characters)) : nullptr;
    for (int32_t i = 0; i < characters; ++i) {
      CharProfile& c = g_Roster[i];
      const std::string name =
          i < static_cast<int32_t>(std::size(FIXTURE_NAMES)) ? FIXTURE_NAMES[i] : "c" + std::to_string(i);
      c.SetName(name.c_str());
      c.SetMaxHp(100);
      c.SetStyle(static_cast<uint8_t>(i % 5));
      for (int k = 0; k < i % 4; ++k) c.SetSkill(k, static_cast<uint8_t>(10 + k));
    }
    if (girls > 0) {
      // Only the first `girls` blocks: the text is cut after the one wanted.
      std::string text = TOURNAMENT_GIRLS;
      size_t end = 0;
      for (int32_t n = 0; n < girls && end != std::string::npos; ++n) end = text.find("#DEFEND\r\n", end + 1);
      if (end != std::string::npos) text = text.substr(0, end + 9) + "#END\r\n";
      TextReader data, script;
      data.OpenMemory(text.data(), text.size());
      script.OpenMemory(TOURNAMENT_SCRIPT, sizeof TOURNAMENT_SCRIPT - 1);
      EXPECT_EQ(LoadCheerGirlsFrom(data, &script), 1);
    }
    g_PaletteFileCount = palettes;
  }
  ~TournamentWorld() {
    FreeCheerGirls();
    g_Roster = std::move(roster_);
    g_RosterCount = rosterCount_;
    g_RosterTaken = std::move(taken_);
    g_PaletteFileCount = palettes_;
    g_CheerGirls = std::move(girls_);
    g_CheerGirlCount = girlCount_;
  }
  TournamentWorld(const TournamentWorld&) = delete;
  TournamentWorld& operator=(const TournamentWorld&) = delete;

 private:
  std::unique_ptr<CharProfile[]> roster_;
  int32_t rosterCount_;
  std::unique_ptr<uint8_t[]> taken_;
  uint16_t palettes_;
  std::unique_ptr<CheerGirl[]> girls_;
  int32_t girlCount_;
};

// A tournament scene on the generated data: its roster and cheer girls
// loaded, the pads reset, no wipe and no scene asked for.
class TournamentSceneTest : public GeneratedBattleTest {
 protected:
  void SetUp() override {
    GeneratedBattleTest::SetUp();
    host_ = &HeadlessScreen();
    ResetPads();
    ASSERT_EQ(LoadCheerGirls(), 1);
    ASSERT_GE(g_CheerGirlCount, 4);
    ASSERT_GE(g_RosterCount, 24);
    g_Game.wipe.state = WIPE_NONE;
    g_Game.nextScene = SCENE_NONE;
  }
  void TearDown() override {
    for (int p = 0; p < 4; ++p) host_->UnplugJoystick(p);
    GeneratedBattleTest::TearDown();
    FreeCheerGirls();
  }

  host::HeadlessHost* host_ = nullptr;
};

}  // namespace qvtest
