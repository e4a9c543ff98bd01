// The counting rules of the control on their own: hold counters, stick
// repeat and the second-tap detectors.
#include <gtest/gtest.h>

#include <vector>

#include "fighter/ControlRules.h"

namespace {

std::vector<int> HoldTrace(int8_t start, const std::vector<int>& downs) {
  std::vector<int> out;
  int8_t c = start;
  for (int d : downs) out.push_back(c = StepHoldCounter(c, d != 0));
  return out;
}

TEST(HoldCounter, PressAndReleaseReadAsTheGameCountsThem) {
  EXPECT_EQ(HoldTrace(0, {1, 1, 1, 1, 1, 1, 1}), (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
  EXPECT_EQ(HoldTrace(5, {0, 0, 0, 0, 0, 0, 0}), (std::vector<int>{0, -1, -2, -3, -4, -5, -5}));
  // A new press after a long release starts again at 1, not from below 0.
  EXPECT_EQ(HoldTrace(-5, {1, 1, 0, 1}), (std::vector<int>{1, 2, 0, 1}));
}

TEST(HoldCounter, OnlyTheFirstFourStepsOfAPressAreFresh) {
  const struct {
    int8_t counter;
    bool fresh;
  } cases[] = {{-5, false}, {-1, false}, {0, false}, {1, true}, {2, true}, {4, true}, {5, false}};
  for (const auto& c : cases) EXPECT_EQ(IsFresh(c.counter), c.fresh) << int(c.counter);
}

TEST(StickRepeat, CountsAPushUpToFiveAndRestartsOnAChange) {
  int8_t c = 0;
  std::vector<int> out;
  for (int s : {1, 1, 1, 1, 1, 1, 0, -1, -1, 1, 0, 0}) out.push_back(c = StepStickRepeat(c, s));
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 5, 0, -1, -2, 1, 0, 0}));
}

// Side detector: the states of a push, a release and a second push.
std::vector<int> SideStates(const std::vector<int>& sticks) {
  SideTap t;
  std::vector<int> out;
  for (int s : sticks) {
    StepSideTap(t, s);
    out.push_back(t.state);
  }
  return out;
}

TEST(SideTap, SecondPushReadsMinusOneForOneStep) {
  EXPECT_EQ(SideStates({1, 0, 1, 1, 1}), (std::vector<int>{1, 2, -1, 1, 1}));
  // The other direction is a new first tap.
  EXPECT_EQ(SideStates({1, 0, -1}), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(SideStates({-1, 0, 0, -1}), (std::vector<int>{1, 2, 2, -1}));
}

TEST(SideTap, WindowsOfPushAndRelease) {
  const struct {
    int push, release;
    bool second;
  } cases[] = {
      {1, 10, true}, {1, 11, false}, {9, 1, true}, {10, 1, false}, {9, 10, true}, {10, 10, false},
  };
  for (const auto& c : cases) {
    std::vector<int> sticks(c.push, 1);
    sticks.insert(sticks.end(), c.release, 0);
    sticks.push_back(1);
    EXPECT_EQ(SideStates(sticks).back() == -1, c.second) << c.push << " " << c.release;
  }
}

TEST(SideTap, AVeryLongHoldNeverTurnsIntoATap) {
  SideTap t;
  for (int i = 0; i < 1000; ++i) StepSideTap(t, 1);
  EXPECT_EQ(t.state, 0);
  StepSideTap(t, 0);
  StepSideTap(t, 1);
  EXPECT_EQ(t.state, 1);
  for (int i = 0; i < 1000; ++i) StepSideTap(t, 0);
  StepSideTap(t, 1);
  EXPECT_EQ(t.state, 1);
}

// Depth detectors: the release that each still bridges.
int DepthAfter(int stick, int release, bool down) {
  DepthTap t;
  StepDepthTap(t, stick);
  for (int i = 0; i < release; ++i) StepDepthTap(t, 0);
  StepDepthTap(t, stick);
  return down ? t.downState : t.upState;
}

TEST(DepthTap, DownBridgesTenStepsAndUpNine) {
  EXPECT_EQ(DepthAfter(1, 10, true), -1);
  EXPECT_EQ(DepthAfter(1, 11, true), 1);
  EXPECT_EQ(DepthAfter(-1, 9, false), -1);
  EXPECT_EQ(DepthAfter(-1, 10, false), 1);
}

TEST(DepthTap, PushesShareOneRunAndTheOtherDirectionClears) {
  DepthTap t;
  StepDepthTap(t, 1);
  EXPECT_EQ(t.downState, 1);
  EXPECT_EQ(t.pressRun, 1);
  StepDepthTap(t, 0);
  EXPECT_EQ(t.idleCount, 2);  // down and up each count the idle step
  EXPECT_EQ(t.downState, 2);
  StepDepthTap(t, -1);  // up clears the down tap and starts its own
  EXPECT_EQ(t.downState, 0);
  EXPECT_EQ(t.upState, 1);
  // A down push held for ten steps is no tap.
  DepthTap h;
  for (int i = 0; i < 10; ++i) StepDepthTap(h, 1);
  EXPECT_EQ(h.downState, 0);
  for (int i = 0; i < 500; ++i) StepDepthTap(h, 0);
  StepDepthTap(h, 1);
  EXPECT_EQ(h.downState, 1);
}

}  // namespace
