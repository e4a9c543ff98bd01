// The story's common ending in the real program, run headless on a copy of
// the generated data: a one-player story's first battle is made the last
// final by the test's hand and won, and player 1 taps A while the results
// banner shows, when no screen reads the pads. That tap belongs to the
// banner: the ending that follows plays whole, both of its demos, and no
// frame of it sees A.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "host/Host.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/ProgramHere.h"

namespace {

constexpr int FIGHT_FRAMES_BEFORE_KNOCK_OUT = 30;
constexpr int BANNER_TAP_FRAME = 100;  // of the results' 240 banner frames
constexpr uint8_t LAST_FINAL_ROUND = 19;

class StoryEnding : public qvtest::DataDirTest {
 protected:
  StoryEnding() : DataDirTest("qv-story-ending") {}

  struct Seen {
    std::vector<int32_t> scenes;
    int32_t bannerTaps = 0;     // taps the test made in the banner
    int32_t endingFrames = 0;   // frames of the ending's demos
    int32_t endingDemos = 0;    // demo files it played
    int32_t endingPresses = 0;  // of its frames, those that saw player 1's A pressed
  };

  // A new story with a roster character and partner 2, into its first match;
  // `tapInBanner` taps A in that battle's results banner.
  Seen Run(bool tapInBanner) {
    std::string keys = "15 down A\n17 up A\n60 down A\n62 up A\n";
    int frame = 90;
    keys += qvtest::PlayerTaps("AAA   A   RA   RA A   RRA A      A", frame);
    Seen seen;
    int32_t sceneFrames = 0;
    uint32_t lastStep = 0;
    qvtest::ProgramRun run;
    std::string error;
    const bool ran = qvtest::RunProgramInChild(
        dir_, "", keys, 4000,
        [&](uint32_t now) {
          Game& g = g_Game;
          const int32_t scene = g.scene;
          if (seen.scenes.empty() || seen.scenes.back() != scene) {
            seen.scenes.push_back(scene);
            sceneFrames = 0;
          }
          ++sceneFrames;
          // The first battle is won as the last final: its results lead to the ending.
          if (scene == SCENE_FIGHT && sceneFrames == FIGHT_FRAMES_BEFORE_KNOCK_OUT) {
            g.story.round = LAST_FINAL_ROUND;
            for (int s = 2; s < g_BattleSetup.fighterCount; ++s) {
              g_Fighters[s].SetHp(0);
              g_Fighters[s].SetAction(ACT_OUT);
              g_Fighters[s].SetNextAction(ACT_OUT);
            }
          }
          if (scene == SCENE_RESULTS && sceneFrames == BANNER_TAP_FRAME && tapInBanner) {
            const std::string tap = std::to_string(now + 1) + " down A\n" + std::to_string(now + 3) + " up A\n";
            std::vector<host::ScriptedKey> k;
            std::string e;
            if (host::ParseInputScript(tap, k, e)) {
              static_cast<host::HeadlessHost&>(host::Current()).SetInput(std::move(k));
              ++seen.bannerTaps;
            }
          }
          if (scene == SCENE_DEMO && g.demo.followUp == 5 && g.story.round == LAST_FINAL_ROUND) {
            ++seen.endingFrames;
            // Each demo starts its step count afresh.
            if (seen.endingFrames == 1 || g_StepCount < lastStep) ++seen.endingDemos;
            lastStep = g_StepCount;
            if (IsButtonTriggered(0, 0)) ++seen.endingPresses;
          }
        },
        [&] {
          qvtest::Findings out;
          out.Put(seen.scenes).Put(seen.bannerTaps).Put(seen.endingFrames).Put(seen.endingDemos).Put(seen.endingPresses);
          return out.Bytes();
        },
        run, error);
    EXPECT_TRUE(ran) << error;
    EXPECT_EQ(run.status, 0);
    Seen back;
    back.scenes = run.findings.Take<std::vector<int32_t>>();
    back.bannerTaps = run.findings.Take<int32_t>();
    back.endingFrames = run.findings.Take<int32_t>();
    back.endingDemos = run.findings.Take<int32_t>();
    back.endingPresses = run.findings.Take<int32_t>();
    EXPECT_TRUE(run.findings.Complete());
    return back;
  }
};

TEST_F(StoryEnding, ATapInTheResultsBannerLeavesTheEndingWhole) {
  const Seen untouched = Run(false);
  const Seen tapped = Run(true);
  for (const Seen* s : {&untouched, &tapped}) {
    // The battle, its results, the ending (begun as the match result opens)
    // and the save menu after it.
    const std::vector<int32_t> want{SCENE_FIGHT, SCENE_RESULTS, SCENE_DEMO, SCENE_SAVE_MENU};
    auto at = s->scenes.begin();
    for (const int32_t scene : want) {
      at = std::find(at, s->scenes.end(), scene);
      ASSERT_NE(at, s->scenes.end()) << scene << " in " << testing::PrintToString(s->scenes);
    }
    EXPECT_EQ(s->endingDemos, 2);
    EXPECT_EQ(s->endingPresses, 0);
  }
  EXPECT_EQ(tapped.bannerTaps, 1);
  EXPECT_GT(untouched.endingFrames, 0);
  EXPECT_EQ(tapped.endingFrames, untouched.endingFrames);
}

}  // namespace
