// The basic attacks against the default data set: every variant of a normal
// fighter shows, while it threatens, at least one frame whose attack box can
// connect, so that no style's punch or kick swings through its target.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "actions/BasicAttackTables.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"

namespace {

struct LoadedSet {
  std::unique_ptr<TilePat[]> grids;
  uint16_t gridCount = 0;
  std::unique_ptr<GraphicFrame[]> frames;
  uint16_t frameCount = 0;
};

std::string DataPath(const std::string& gamePath) {
  std::string p = std::string(QV_TEST_DATA_DIR) + "/" + gamePath;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

bool Load(int set, LoadedSet& out) {
  GraphicSetRequest r;
  std::snprintf(r.tpFile, sizeof r.tpFile, "%s", DataPath("Data\\TilePat0" + std::to_string(set) + ".dat").c_str());
  std::snprintf(r.cgFile, sizeof r.cgFile, "%s", DataPath("Data\\CharGraphic0" + std::to_string(set) + ".dat").c_str());
  r.grids = &out.grids;
  r.gridCount = &out.gridCount;
  r.frames = &out.frames;
  r.frameCount = &out.frameCount;
  return LoadGraphicSet(r) == 1;
}

class StrikeFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int s = 0; s <= 5; ++s) ASSERT_TRUE(Load(s, sets_[s])) << "set " << s;
  }
  static void TearDownTestSuite() {
    for (LoadedSet& s : sets_) s = LoadedSet{};
  }
  // Whether the pose of `w` for style `style` carries an attack box.
  static bool Hits(const PoseWindow& w, size_t style) {
    const LoadedSet& set = sets_[w.common ? 0 : style + 1];
    if (w.pose >= set.frameCount) return false;
    const Rect box = set.frames[w.pose].GetAttackBox(0);
    return box.right > box.left && box.bottom > box.top;
  }
  // Some frame in [from, to) of the windows shows a boxed pose.
  static bool ConnectsBetween(const PoseWindow* windows, size_t count, size_t style, int32_t from, int32_t to) {
    for (int32_t n = from; n < to; ++n)
      if (Hits(PoseAt(windows, count, n), style)) return true;
    return false;
  }
  static LoadedSet sets_[6];
};
LoadedSet StrikeFrames::sets_[6];

TEST_F(StrikeFrames, EveryStylesStrikesCanConnect) {
  for (size_t s = 0; s < BASIC_STYLE_COUNT; ++s) {
    SCOPED_TRACE("style " + std::to_string(s));
    const StrikeRow& punch = PUNCH_STYLES[s];
    const StrikeRow& kick = KICK_STYLES[s];
    EXPECT_TRUE(ConnectsBetween(punch.poses, punch.poseCount, s, punch.soundFrame, punch.phaseOverFrame)) << "punch";
    EXPECT_TRUE(ConnectsBetween(kick.poses, kick.poseCount, s, kick.soundFrame, kick.phaseOverFrame)) << "kick";
    const RushRow& rush = RUSH_STYLES[s];
    EXPECT_TRUE(ConnectsBetween(rush.poses, rush.poseCount, s, 1, rush.phaseOverFrame)) << "rush";
    const RunningRow* moving[] = {&RUNNING_JUMP_KICKS[s], &RUNNING_JUMP_PUNCHES[s]};
    if (s != 3) {  // style 3's running moves have their own course, below
      EXPECT_TRUE(ConnectsBetween(RUNNING_KICK_STYLES[s].poses, RUNNING_KICK_STYLES[s].poseCount, s, 1, 31))
          << "running kick";
      EXPECT_TRUE(ConnectsBetween(RUNNING_PUNCH_STYLES[s].poses, RUNNING_PUNCH_STYLES[s].poseCount, s, 1, 31))
          << "running punch";
    }
    for (const RunningRow* row : moving)
      EXPECT_TRUE(ConnectsBetween(row->poses, row->poseCount, s, 1, 40)) << "running jump";
  }
  // Style 3's jumping kick (32, then 33) and cycling punch (10 to 13).
  for (uint16_t pose : {32, 33, 10, 11, 12, 13}) EXPECT_TRUE(Hits(PoseWindow{1, pose}, 3)) << pose;
  // The weapon rush, the slide and the hops on a downed enemy strike from the common set.
  EXPECT_TRUE(ConnectsBetween(RUSH_WEAPON.poses, RUSH_WEAPON.poseCount, 0, 1, RUSH_WEAPON.phaseOverFrame));
  for (uint16_t pose : {54, 55}) EXPECT_TRUE(Hits(PoseWindow{1, pose, COMMON_SET}, 0)) << pose;
  EXPECT_FALSE(Hits(PoseWindow{1, 25, COMMON_SET}, 0)) << "the rising hop is harmless";
}

// The wind-up before the swing hits nobody: a box there would strike before
// the move's sound, with the power of the move before.
TEST_F(StrikeFrames, NoStyleStrikesBeforeItsSwing) {
  for (size_t s = 0; s < BASIC_STYLE_COUNT; ++s) {
    SCOPED_TRACE("style " + std::to_string(s));
    for (const StrikeRow* row : {&PUNCH_STYLES[s], &KICK_STYLES[s]})
      for (int32_t n = 1; n < row->soundFrame; ++n) EXPECT_FALSE(Hits(PoseAt(row->poses, row->poseCount, n), s)) << n;
  }
}

}  // namespace
