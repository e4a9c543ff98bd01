// The basic attacks against the default data set: every variant of a normal
// fighter shows, while it threatens, at least one frame whose attack box can
// connect, so that no style's punch or kick swings through its target.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "actions/Moves.h"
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
    const LoadedSet& set = sets_[w.set == COMMON ? 0 : style + 1];
    if (w.pose >= set.frameCount) return false;
    const Rect box = set.frames[w.pose].GetAttackBox(0);
    return box.right > box.left && box.bottom > box.top;
  }
  // Some frame in [from, to) of the windows shows a boxed pose.
  static bool ConnectsBetween(std::span<const PoseWindow> windows, size_t style, int32_t from, int32_t to) {
    for (int32_t n = from; n < to; ++n) {
      const PoseWindow* w = PoseAt(windows, n);
      if (w && Hits({1, PoseOf(*w, n), w->set}, style)) return true;
    }
    return false;
  }
  // The frame of a variant's event (setting `value`, where one is given), 0 without one.
  static int32_t FrameOf(const Variant& v, Word what, std::optional<int32_t> value = std::nullopt) {
    for (const FrameEvent& e : v.events)
      if (e.what == what && (!value || e.value == *value)) return e.frame;
    return 0;
  }
  static bool Connects(const Variant& v, size_t style, int32_t from, int32_t to) {
    return ConnectsBetween(v.poses, style, from, to);
  }
  static LoadedSet sets_[6];
};
LoadedSet StrikeFrames::sets_[6];

TEST_F(StrikeFrames, EveryStylesStrikesCanConnect) {
  for (size_t s = 0; s < STYLE_COUNT; ++s) {
    SCOPED_TRACE("style " + std::to_string(s));
    const Variant& punch = *PUNCH.variants.styles[s];
    const Variant& kick = *KICK.variants.styles[s];
    EXPECT_TRUE(Connects(punch, s, FrameOf(punch, Do::Sound), FrameOf(punch, Set(Field::Phase), 2))) << "punch";
    EXPECT_TRUE(Connects(kick, s, FrameOf(kick, Do::Sound), FrameOf(kick, Set(Field::Phase), 2))) << "kick";
    const Variant& rush = *DIZZY_RUSH.variants.styles[s];
    EXPECT_TRUE(Connects(rush, s, 1, FrameOf(rush, Set(Field::Phase), 2))) << "rush";
    if (s != 3) {  // style 3's running kick has its own course, below
      EXPECT_TRUE(Connects(*RUNNING_KICK.variants.styles[s], s, 1, 31)) << "running kick";
    }
    EXPECT_TRUE(Connects(*RUNNING_PUNCH.variants.styles[s], s, 1, 31)) << "running punch";
    for (const Move* m : {&RUNNING_JUMP_KICK, &RUNNING_JUMP_PUNCH})
      EXPECT_TRUE(Connects(*m->variants.styles[s], s, 1, 40)) << "running jump";
  }
  // Style 3's jumping kick (32, then 33) and cycling punch (10 to 13).
  for (uint16_t pose : {32, 33, 10, 11, 12, 13}) EXPECT_TRUE(Hits(PoseWindow{1, pose}, 3)) << pose;
  // The weapon rush, the slide and the hops on a downed enemy strike from the common set.
  const Variant& weaponRush = *DIZZY_RUSH.variants.weapon;
  EXPECT_TRUE(Connects(weaponRush, 0, 1, FrameOf(weaponRush, Set(Field::Phase), 2)));
  for (uint16_t pose : {54, 55}) EXPECT_TRUE(Hits(PoseWindow{1, pose, COMMON}, 0)) << pose;
  EXPECT_FALSE(Hits(PoseWindow{1, 25, COMMON}, 0)) << "the rising hop is harmless";
}

// The wind-up before the swing hits nobody: a box there would strike before
// the move's sound, with the power of the move before.
TEST_F(StrikeFrames, NoStyleStrikesBeforeItsSwing) {
  for (size_t s = 0; s < STYLE_COUNT; ++s) {
    SCOPED_TRACE("style " + std::to_string(s));
    for (const Move* m : {&PUNCH, &KICK}) {
      const Variant& row = *m->variants.styles[s];
      EXPECT_FALSE(Connects(row, s, 1, FrameOf(row, Do::Sound)));
    }
  }
}

}  // namespace
