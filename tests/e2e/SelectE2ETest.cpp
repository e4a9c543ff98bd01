// The real program, headless, from the title through the battle setup, the
// character select and the stage select: the line-up, the characters and
// types of every place and the stage in force when the fight is asked for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/HeadlessProgram.h"
#include "support/ScreenFixture.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

class SelectRun : public ::testing::Test {
 protected:
  // From the demo to the title and into the mode select, then one tap every
  // 12 frames; a blank waits 12 frames. Returns the frame count to run.
  int Script(const std::string& keys) {
    std::string text = "15 down A\n17 up A\n60 down A\n62 up A\n";
    int frame = 90;
    text += qvtest::PlayerTaps(keys, frame);
    qvtest::WriteText(dir.Path() / "keys.txt", text);
    return frame + 30;
  }

  // The keys on a fresh copy of the generated data, with further options;
  // `frames` other than 0 runs that many frames.
  void Launch(const std::string& keys, const std::string& options, int frames = 0) {
    const fs::path data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
    const int scripted = Script(keys);
    if (frames == 0) frames = scripted;
    output.clear();
    const std::string input = "--input '" + (dir.Path() / "keys.txt").string() + "'";
    EXPECT_EQ(qvtest::RunHeadless(data, input + " --frames " + std::to_string(frames) + " " + options, output), 0)
        << Tail();
  }

  // The fight setup line of the run, without its prefix; empty when none.
  std::string Run(const std::string& keys, const std::string& options = "", int frames = 0) {
    Launch(keys, "--trace " + options, frames);
    std::istringstream lines(output);
    std::string found;
    int fights = 0;
    for (std::string line; std::getline(lines, line);) {
      const std::string prefix = "fight setup ";
      if (line.compare(0, prefix.size(), prefix) == 0) {
        found = line.substr(prefix.size());
        ++fights;
      }
    }
    EXPECT_LE(fights, 1) << "the fight was asked for more than once";
    return found;
  }

  // The picture at the end of the keys, or of frame `frames`.
  fs::path Shoot(const std::string& keys, int frames = 0, const std::string& name = "shot.png") {
    const fs::path shot = dir.Path() / name;
    Launch(keys, "--shot '" + shot.string() + "'", frames);
    return shot;
  }

  // The first frame of the fight start in the last run; 0 when none.
  int FightStartFrame() const {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      int frame = 0, scene = 0;
      if (std::sscanf(line.c_str(), "frame %d scene %d", &frame, &scene) == 2 && scene == 10) return frame;
    }
    return 0;
  }

  std::string Tail() const { return output.substr(output.size() > 800 ? output.size() - 800 : 0); }

  qvtest::TempDir dir;
  std::string output;
};

// Battle mode with the player count raised to two: each human picks for
// their own place, player 1 goes on to both computer places, then the stage
// two to the right and flipped ten further.
TEST_F(SelectRun, TwoPlayersChooseEveryPlaceAndAStage) {
  const std::string keys =
      "DA RU A A  "  // battle, player count: two humans of four, the character select
      "RDA "         // 1P: the next character, the type after its own, decided
      "rra "         // 2P: two on, past 1P's decided character
      "A "           // 1P on the first computer place: its default
      "LA    "       // 1P on the second: one back
      "R R D A";     // the stage select: entry 2, then 12
  EXPECT_EQ(Run(keys), "fighters 4 humans 2 teams 4 stage 12 order 0 1 2 3 4 5 6 7 places 1/2/0 3/3/0 4/0/0 7/3/0")
      << Tail();
}

// One player decides, backs up with B from the computer's place, changes
// the character and decides all four; A at once on the random stage. The
// line tells the stage drawn for the fight, one of the twelve.
TEST_F(SelectRun, BackUpWithBAndTakeTheRandomStage) {
  const std::string setup = Run("DAA A  ABRAAAA    A");
  int stage = 0, used = 0;
  ASSERT_EQ(std::sscanf(setup.c_str(), "fighters 4 humans 1 teams 4 stage %d order 0 1 2 3 4 5 6 7 places %n", &stage,
                        &used),
            1)
      << setup << "\n" << Tail();
  EXPECT_GE(stage, 1) << setup;
  EXPECT_LE(stage, 12) << setup;
  EXPECT_EQ(setup.substr(static_cast<size_t>(used)), "1/1/0 4/0/0 8/0/0 12/0/0") << setup;
}

// The stage the random entry's line tells is the one fought: the fight
// start looks as it does when that stage is chosen by its entry of the
// stage select (right once per entry from the random one, each tap 12
// frames later), and not as on the stage beside it. Only the weapons, laid
// at random, lie elsewhere.
TEST_F(SelectRun, TheRandomStageToldIsTheStageFought) {
  const std::string lineUp = "DAA A  ABRAAAA    ";
  const std::string drawn = Run(lineUp + "A");
  int stage = 0;
  ASSERT_EQ(std::sscanf(drawn.c_str(), "fighters 4 humans 1 teams 4 stage %d ", &stage), 1) << drawn << Tail();
  ASSERT_GE(stage, 1);
  ASSERT_LE(stage, 12);
  const int drawnStart = FightStartFrame();
  const fs::path fought = Shoot(lineUp + "A", drawnStart + 10, "drawn.png");
  // The shot of a chosen stage, 10 frames into its fight start.
  const auto chosen = [&](int entry) {
    const fs::path shot = dir.Path() / ("stage" + std::to_string(entry) + ".png");
    const int start = drawnStart + 12 * entry;
    const std::string setup = Run(lineUp + std::string(static_cast<size_t>(entry), 'R') + "A",
                                  "--shot '" + shot.string() + "'", start + 10);
    EXPECT_EQ(setup.substr(0, setup.find(" order")), "fighters 4 humans 1 teams 4 stage " + std::to_string(entry));
    EXPECT_EQ(FightStartFrame(), start) << "stage " << entry;
    return shot;
  };
  const qvtest::PictureDifference same = qvtest::ComparePictures(fought, chosen(stage));
  ASSERT_TRUE(same.read);
  EXPECT_LT(same.differing, same.pixels / 50) << "stage " << stage;
  const int beside = stage < 12 ? stage + 1 : stage - 1;
  const qvtest::PictureDifference other = qvtest::ComparePictures(fought, chosen(beside));
  ASSERT_TRUE(other.read);
  EXPECT_GT(other.differing, same.pixels / 5) << "stage " << stage << " beside " << beside;
}

// Survival leaves the mode select with one place; its seven opponents, its
// two teams and a random stage are drawn as the fight is prepared. The line
// tells the fight as it is fought: eight fighters, the human against seven
// different characters, on stage 12 or on the stage the random entry drew.
TEST_F(SelectRun, SurvivalTellsTheLineUpAndStageItFights) {
  const struct {
    const char* keys;
    int stage;  // 0: any but 0
  } cases[] = {{"DDA DA A  R R D A", 12}, {"DDA DA A  A", 0}};
  for (const auto& c : cases) {
    const std::string setup = Run(c.keys);
    int fighters = 0, humans = 0, teams = 0, stage = -1, used = 0;
    ASSERT_EQ(std::sscanf(setup.c_str(), "fighters %d humans %d teams %d stage %d order 0 1 2 3 4 5 6 7 places %n",
                          &fighters, &humans, &teams, &stage, &used),
              4)
        << c.keys << ": " << setup << "\n" << Tail();
    EXPECT_EQ(fighters, 8) << setup;
    EXPECT_EQ(humans, 1) << setup;
    EXPECT_EQ(teams, 2) << setup;
    if (c.stage) EXPECT_EQ(stage, c.stage) << setup;
    else EXPECT_GT(stage, 0) << setup;
    std::istringstream places(setup.substr(static_cast<size_t>(used)));
    std::set<int> characters;
    int count = 0;
    for (std::string place; places >> place; ++count) {
      int character = -1, type = -1, kind = -1;
      ASSERT_EQ(std::sscanf(place.c_str(), "%d/%d/%d", &character, &type, &kind), 3) << place;
      EXPECT_EQ(kind, 0) << place;
      characters.insert(character);
    }
    EXPECT_EQ(count, 8) << setup;
    EXPECT_EQ(characters.size(), 8u) << setup;
  }
}

// Start fills every place at once; four places from a larger roster get four
// different characters. Left on the random entry is the last stage.
TEST_F(SelectRun, StartFillsEveryPlace) {
  const std::string setup = Run("DAA A  T    LA");
  const std::string head = "fighters 4 humans 1 teams 4 stage 12 order 0 1 2 3 4 5 6 7 places";
  ASSERT_EQ(setup.compare(0, head.size(), head), 0) << setup << "\n" << Tail();
  std::istringstream places(setup.substr(head.size()));
  std::set<int> characters;
  int count = 0;
  for (std::string place; places >> place; ++count) {
    int character = -1, type = -1, kind = -1;
    ASSERT_EQ(std::sscanf(place.c_str(), "%d/%d/%d", &character, &type, &kind), 3) << place;
    EXPECT_GE(type, 0);
    EXPECT_LE(type, 4);
    EXPECT_EQ(kind, 0);
    characters.insert(character);
  }
  EXPECT_EQ(count, 4);
  EXPECT_EQ(characters.size(), 4u);
}

// Eight places of teams of one, 1P and 2P on the first two, each panel
// showing something else, and not a pixel more than a shade off the
// fixture. 1P takes character 2 and its second view (weapon 54, weapon
// throw 66, speed 42, jump 58, reversal 22, defence 35), then goes on over
// the computer places: 2 the help of its first skill, 7, 3 character 11's
// three skill names (the third, drawn in battle, without one), 4 to 7 the
// status with the four types: character 12 as type 0 (punch 64 + 5, kick
// 73 + 5, throw 44 + 5), 1 as type 1 (49 + 15, 60, 27), 5 as type 2 (43,
// 57 + 15, 55), 9 as type 3 (79, 54, 23 + 15), the last one still chosen.
// 2P has not chosen yet.
TEST_F(SelectRun, ThePanelsShowStatusViewsTypesAndSkills) {
  const std::string keys =
      "DA UUUU RU A A  "  // 8 fighters, 2 humans, 8 teams, the character select
      "RRCA "             // 1P: character 2, the second view, decided
      "CCDA "             // place 2: the skills, the first one's help
      "RRRCCA "           // place 3: character 11, the skill names
      "A A DA DD  ";      // places 4 to 7: types 0, 1, 2 and 3
  qvtest::ExpectLooksLike(Shoot(keys), "CharacterSelect.png", 0);
}

}  // namespace
