// Every figure a player sees outside the battle wears its own head: the real
// program is shot where the figures stand, and the box where each head
// belongs holds the hair and skin of the character's skin colour set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "mkdata/Generators.h"
#include "mkdata/RosterData.h"
#include "support/HeadPixels.h"
#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;

namespace {

class FigureHeads : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_heads_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The program writes its settings at exit: each run has its own data.
    qvtest::CopyGeneratedData(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  qvtest::Shot Shoot(const std::string& args) {
    const fs::path png = dir_ / "shot.png";
    std::string output;
    EXPECT_EQ(qvtest::RunHeadless(dir_ / "data", args + " --shot '" + png.string() + "'", output), 0) << output;
    qvtest::Shot shot;
    EXPECT_TRUE(qvtest::ReadPicture(png, shot.pixels, shot.w, shot.h)) << output;
    return shot;
  }

  // Taps from the demo through the title into the mode select, then the
  // keys one every 12 frames; the shot is of the frame after the last tap.
  qvtest::Shot ShootAfter(const std::string& keys, int settle) {
    int frame = 90;
    const std::string taps = "15 down A\n17 up A\n60 down A\n62 up A\n" + qvtest::PlayerTaps(keys, frame);
    qvtest::WriteText(dir_ / "keys.txt", taps);
    return Shoot("--input '" + (dir_ / "keys.txt").string() + "' --frames " + std::to_string(frame + settle));
  }

  fs::path dir_;
};

// At frame 300 of the opening both figures have walked in and stand facing
// each other, their heads seen from the side (16 x 16 each).
TEST_F(FigureHeads, TheOpeningsFiguresWearTheirCharactersHeads) {
  const qvtest::Shot shot = Shoot("--frames 300");
  ASSERT_EQ(shot.w, 320u);
  struct Figure {
    int x, y;
  };
  const Figure heads[2] = {{111, 151}, {229, 155}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const qvtest::SkinLook look =
        qvtest::ReadSkinLook(QV_TEST_DATA_DIR, mkdata::ROSTER[mkdata::DEMO_FIGURE_PROFILES[i]].skinId);
    ASSERT_FALSE(look.hair.empty());
    const qvtest::HeadCount n = qvtest::CountHead(shot, heads[i].x, heads[i].y, 16, 16, look);
    EXPECT_GE(n.hair, 20) << "hair";
    EXPECT_GE(n.skin, 20) << "skin";
  }
}

// The status panel shows each fighter in play with its own face over its
// bust, at (1, 9) of its box: four characters of four different heads and
// skins show four different heads, each in its own hair and skin.
TEST_F(FigureHeads, ThePanelShowsEachFightersOwnHead) {
  const int characters[4] = {1, 2, 5, 7};
  std::string battle = "stage 1\nseed 4\n";
  for (int i = 0; i < 4; ++i) battle += "fighter " + std::to_string(characters[i]) + " " + std::to_string(i) + " cpu 1\n";
  qvtest::WriteText(dir_ / "four.txt", battle);
  const qvtest::Shot shot = Shoot("--battle '" + (dir_ / "four.txt").string() + "' --frames 60");
  ASSERT_EQ(shot.h, 240u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int x = i * 79 + 8 + 1, y = 182 + 8 + 1;
    qvtest::HeadCount n[4];
    for (int j = 0; j < 4; ++j) {
      const qvtest::SkinLook look = qvtest::ReadSkinLook(QV_TEST_DATA_DIR, mkdata::ROSTER[characters[j]].skinId);
      ASSERT_FALSE(look.hair.empty());
      n[j] = qvtest::CountHead(shot, x, y, 16, 8, look);
    }
    EXPECT_GE(n[i].hair, 12) << "its own hair";
    EXPECT_GE(n[i].skin, 12) << "its own skin";
    // A dark shade of another's ramp may meet an outline or the panel.
    for (int j = 0; j < 4; ++j) {
      if (j == i) continue;
      EXPECT_LT(n[j].hair * 3, n[i].hair) << "the hair of character " << characters[j];
    }
  }
}

// Roster character 2 wears skin set 9 (green skin, purple hair): the
// character select, the story's partner choice and the battle's panel show
// her face, and the select and the status her body, in those colours and
// not in the plain skin of set 0.
TEST_F(FigureHeads, OneCharacterLooksTheSameOnEveryScreen) {
  constexpr int HIROMI = 2;
  const qvtest::SkinLook own = qvtest::ReadSkinLook(QV_TEST_DATA_DIR, mkdata::ROSTER[HIROMI].skinId);
  const qvtest::SkinLook plain = qvtest::ReadSkinLook(QV_TEST_DATA_DIR, 0);
  ASSERT_NE(mkdata::ROSTER[HIROMI].skinId, 0);
  struct Box {
    int x, y, w, h;
  };
  struct Screen {
    const char* name;
    qvtest::Shot shot;
    Box face, body;
  };
  std::string battle = "stage 1\nseed 4\nfighter 2 0 cpu 1\nfighter 0 1 cpu 1\n";
  qvtest::WriteText(dir_ / "two.txt", battle);
  // Battle mode, two humans, the select; 1P two characters on. A new story:
  // the rules, the profile entry with a name and birthday, the generated
  // character and the partner choice two on (entry 2).
  Screen screens[] = {
      {"select", ShootAfter("DA RU A A  RR", 0), {12, 40, 16, 8}, {8, 48, 24, 16}},
      {"partner", ShootAfter("AAA   DRUA   AADALUADDDDDADDAUADAA   ARRA", 0), {44, 20, 16, 8}, {40, 28, 24, 24}},
      {"battle", Shoot("--battle '" + (dir_ / "two.txt").string() + "' --frames 60"), {9, 191, 16, 8}, {8, 190, 16, 16}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.shot.w, 320u);
    const qvtest::HeadCount face = qvtest::CountHead(s.shot, s.face.x, s.face.y, s.face.w, s.face.h, own);
    EXPECT_GE(face.hair, 12) << "her hair";
    EXPECT_GE(face.skin, 12) << "her skin";
    const qvtest::HeadCount body = qvtest::CountHead(s.shot, s.body.x, s.body.y, s.body.w, s.body.h, own);
    EXPECT_GE(body.skin, 6) << "her skin on her body";
    const qvtest::HeadCount other = qvtest::CountHead(s.shot, s.face.x, s.face.y, s.face.w, s.face.h, plain);
    EXPECT_EQ(other.skin, 0) << "the plain skin on her face";
  }
}

}  // namespace
