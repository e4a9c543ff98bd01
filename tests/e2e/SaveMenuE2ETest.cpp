// The save menu in the real program, run headless on a copy of the generated
// data holding save files made by the game's own writer: "continue" in the
// mode select shows the six slots, each with what its own file holds (a
// damaged file as no file), and A on a slot loads that story and goes on to
// the anteroom.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/StorySave.h"
#include "host/Files.h"
#include "support/HeadlessProgram.h"
#include "support/ScreenFixture.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

StoryChar Made(const char* name, uint16_t level) {
  StoryChar c;
  c.ClearStoryChar();
  c.SetName(name);
  c.GenerateStoryChar();
  c.SetLevel(level);
  return c;
}

// A story of 8 teams at `round` with the players' points.
std::vector<uint8_t> Story(uint8_t round, uint16_t points, const char* first, const char* second, uint16_t level) {
  StoryState st;
  st.round = round;
  for (int t = 0; t < st.teamCount; ++t) {
    st.pairs[t][0] = static_cast<uint16_t>(t == 0 ? 0 : t + 1);
    st.pairs[t][1] = static_cast<uint16_t>(t == 0 ? 1 : t + 8);
    st.points[t] = static_cast<uint16_t>(t == 0 ? points : 10 * t);
    st.colours[t] = static_cast<uint8_t>(t);
  }
  const StoryChar chars[2] = {Made(first, level), Made(second, static_cast<uint16_t>(level + 1))};
  return MakeStorySave(st, chars, 1, 2);
}

TEST(SaveMenuRun, ContinueShowsEachSlotsOwnFileAndLoadsTheChosenOne) {
  qvtest::TempDir dir;
  const fs::path data = dir.Path() / "data";
  qvtest::CopyGeneratedData(data);
  auto put = [&](int slot, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(host::WriteFileAtomic((data / ("Save0" + std::to_string(slot) + ".dat")).string(), bytes.data(),
                                      bytes.size()));
  };
  put(0, Story(5, 320, "\x82\xa0\x82\xa9", "\x82\xb3\x82\xbd", 4));       // あか さた
  put(2, Story(0, 0, "\x82\xc8\x82\xcd", "\x82\xdc\x82\xe2", 12));        // なは まや
  put(3, Story(17, 1500, "\x82\xe7\x82\xed", "\x82\xa2\x82\xab", 30));    // らわ いき
  std::vector<uint8_t> cut = Story(9, 90, "\x82\xa4", "\x82\xa6", 2);
  cut.resize(cut.size() - 1);
  put(5, cut);
  int frame = 90;
  std::string script = "15 down A\n17 up A\n60 down A\n62 up A\n" + qvtest::PlayerTaps("ADA", frame);
  frame += 30;
  const int shot = frame & ~1;
  script += qvtest::PlayerTaps("A", frame);
  qvtest::WriteText(dir.Path() / "keys.txt", script);
  std::string output;
  ASSERT_EQ(qvtest::RunHeadless(data,
                                "--input '" + (dir.Path() / "keys.txt").string() + "' --trace --frames " +
                                    std::to_string(frame + 20) + " --shot-every 2 '" + (dir.Path() / "shots").string() +
                                    "'",
                                output),
            0)
      << output;
  EXPECT_EQ(qvtest::ScenesOf(output), (std::vector<int>{SCENE_DEMO, SCENE_TITLE, SCENE_MODE_SELECT, SCENE_SAVE_MENU, SCENE_ANTEROOM})) << output.substr(0, 400);
  char name[16];
  std::snprintf(name, sizeof name, "%06d.png", shot);
  qvtest::ExpectLooksLike(dir.Path() / "shots" / name, "SaveMenuLoad.png", 40);
  std::vector<uint8_t> left;
  ASSERT_TRUE(host::ReadWholeFile((data / "Save05.dat").string(), left));
  EXPECT_EQ(left, cut) << "showing and loading write nothing";
}

}  // namespace
