// Damage numbers through the battle step of the real program, on a battle
// file whose fighter 0 strikes fighter 1 for one hit point on every step:
// a number starts with every hit, every number ages by one on every step and
// ends after 25, and the cursor the numbers are handed out from moves on by
// one for each that ends, round past the last of the 32 and on from the first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/DamagePopup.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "support/ChildProcess.h"
#include "support/DataDirTest.h"
#include "support/ProgramHere.h"

namespace {

constexpr int HITS = 70;

// The popups after one battle step: each one's frames, -1 when free.
struct Popups {
  uint32_t step = 0;
  int32_t cursor = 0;
  int8_t frames[POPUP_COUNT] = {};
};

class DamagePopupE2E : public qvtest::DataDirTest {
 protected:
  DamagePopupE2E() : DataDirTest("qv-popups") {}
};

TEST_F(DamagePopupE2E, EveryNumberAgesOnceAStepAlsoWhenTheCursorGoesRound) {
  std::string battle = "stage 1\nseed 3\nfighter 8 0 idle\nfighter 2 1 idle\n";
  for (int step = 1; step <= HITS; ++step) battle += "hit " + std::to_string(step) + " 0 1 1\n";
  std::vector<Popups> steps;
  qvtest::ProgramRun run;
  std::string error;
  const bool ran = qvtest::RunProgramInChild(
      dir_, battle, "", 120 + HITS + 30,
      [&](uint32_t) {
        if (g_Game.scene != SCENE_FIGHT || g_BattleFrame == 0) return;
        if (!steps.empty() && steps.back().step == g_BattleFrame) return;
        Popups p;
        p.step = g_BattleFrame;
        p.cursor = g_Battle.popupCursor;
        for (int i = 0; i < POPUP_COUNT; ++i) {
          const DamagePopup& d = g_Battle.damagePopups[i];
          p.frames[i] = static_cast<int8_t>(d.IsActive() ? d.GetFrames() : -1);
        }
        steps.push_back(p);
      },
      [&] { return qvtest::Findings().Put(steps).Bytes(); }, run, error);
  ASSERT_TRUE(ran) << error;
  ASSERT_EQ(run.status, 0);
  steps = run.findings.Take<std::vector<Popups>>();
  ASSERT_TRUE(run.findings.Complete());
  ASSERT_GE(steps.size(), static_cast<size_t>(HITS));
  ASSERT_EQ(steps[0].step, 1u);

  int started = 0, wrapsWithNumbersUp = 0;
  for (int i = 0; i < POPUP_COUNT; ++i) started += steps[0].frames[i] == 1;
  for (size_t k = 1; k < steps.size(); ++k) {
    const Popups& before = steps[k - 1];
    const Popups& after = steps[k];
    ASSERT_EQ(after.step, before.step + 1) << "one battle step a frame";
    SCOPED_TRACE("step " + std::to_string(after.step));
    int ended = 0, living = 0;
    for (int i = 0; i < POPUP_COUNT; ++i) {
      const int was = before.frames[i], is = after.frames[i];
      if (was == POPUP_LIFE - 1) {
        EXPECT_EQ(is, -1) << "popup " << i << " ends after 25 steps";
        ++ended;
      } else if (was >= 0) {
        EXPECT_EQ(is, was + 1) << "popup " << i << " ages by one";
        ++living;
      } else {
        EXPECT_TRUE(is == -1 || is == 1) << "popup " << i << " starts at " << is;
        started += is == 1;
      }
    }
    EXPECT_EQ(after.cursor, (before.cursor + ended) % POPUP_COUNT);
    if (after.cursor < before.cursor && living > 0) ++wrapsWithNumbersUp;
  }
  EXPECT_EQ(started, HITS) << "one number for every hit";
  EXPECT_GE(wrapsWithNumbersUp, 1) << "the cursor went round past the last popup while numbers were up";
}

}  // namespace
