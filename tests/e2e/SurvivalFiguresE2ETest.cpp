// Survival's computer opponents drawn from the survival body sheets, through
// the program's own battle run on a copy of the generated data: each figure
// must be the one the same character shows in a battle, where it is drawn
// from a sheet loaded for it alone. Both the line-up a survival battle begins
// with and the opponents who come in for the beaten ones are looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/BattleFile.h"
#include "app/BattleRun.h"
#include "app/ProgramMain.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "platform/Screen.h"
#include "support/ChildProcess.h"
#include "support/DataDirTest.h"

namespace {

constexpr int OPPONENTS = 7;
constexpr int PANEL_TOP = 176;  // the status panel differs between the modes
// A window around a fighter's anchor that holds its whole figure.
constexpr int WINDOW_LEFT = -40, WINDOW_RIGHT = 40, WINDOW_TOP = -80, WINDOW_BOTTOM = 16;
constexpr uint16_t OFF_SCREEN = 0xF81F;

struct Opponent {
  int32_t character = 0, style = 0, skin = 0, head = 0;
  int32_t sx = 0, sy = 0;  // its anchor on the screen
  uint8_t poseFlag = 0;
  uint16_t pose = 0;
  int32_t facing = 0;
};

// What a run showed: the last frame presented and the opponents then in
// play, each with its figure drawn alone around its anchor.
struct Shown {
  std::vector<uint16_t> frame;
  int width = 0;
  std::vector<Opponent> opponents;
  std::vector<std::vector<uint16_t>> figures;
};

// A pose to draw every figure in, and where: a run that has one draws each
// opponent in it at the human's place instead of its own.
struct Pose {
  bool given = false;
  std::vector<Opponent> bySlot;
};

std::vector<uint16_t> Window(const Surface& b, int sx, int sy) {
  std::vector<uint16_t> out;
  for (int y = sy + WINDOW_TOP; y < sy + WINDOW_BOTTOM; ++y)
    for (int x = sx + WINDOW_LEFT; x < sx + WINDOW_RIGHT; ++x)
      out.push_back(x >= 0 && y >= 0 && x < b.Width() && y < b.Height() ? b.At(x, y) : OFF_SCREEN);
  return out;
}

// The fighter alone on a black screen at the human's place: its figure
// without the stage and the others in front of or behind it.
std::vector<uint16_t> DrawAlone(Fighter& f, const Opponent& as) {
  f.SetPose(as.poseFlag, as.pose);
  f.SetFacing(as.facing);
  f.SetBlink(0);  // a fighter coming in blinks: the figure is wanted whole
  f.SetAirborne(0);
  f.SetX(g_Fighters[0].GetX());
  f.SetY(g_Fighters[0].GetY());
  f.SetZ(0);
  Surface& b = g_Screen.DrawBuffer();
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.At(x, y) = 0;
  g_Screen.SetDrawFrame(1);
  f.Draw(g_Game);
  ScreenPoint sp;
  f.GetScreenPos(g_Game, &sp);
  return Window(b, sp.x, sp.y);
}

class SurvivalFigures : public qvtest::DataDirTest {
 protected:
  SurvivalFigures() : DataDirTest("qv-survival-figures") {}

  // Runs the battle file in a child process for `frames` frames.
  Shown Run(const std::string& text, uint32_t frames, const Pose& pose = {}) {
    BattleFile file;
    std::string error;
    Shown shown;
    EXPECT_TRUE(ParseBattleFile(text, file, error)) << error;
    std::string bytes;
    const bool ran = qvtest::RunInChildProcess(
        [&] {
          std::filesystem::current_path(dir_);
          InstallBattleRun(file);
          host::HeadlessHost headless;
          headless.SetEchoMessages(false);
          headless.SetFrameLimit(frames);
          qvtest::Findings out;
          // The last frame's state, before the program's end frees the sheets.
          headless.SetFrameCallback([&](uint32_t n) {
            if (n != frames) return;
            out.Put(headless.LastFrame()).Put(headless.LastFrameWidth());
            std::vector<Opponent> opponents;
            for (int s = 1; s <= OPPONENTS; ++s) {
              const Fighter& f = g_Fighters[s];
              if (!f.IsActive() || f.GetAction() == ACT_OUT) continue;
              ScreenPoint sp;
              f.GetScreenPos(g_Game, &sp);
              opponents.push_back({f.GetCharacterNo(), f.GetStyle(), f.GetSkinIndex(), f.GetHead(), sp.x, sp.y,
                                   f.GetStylePoseFlag(), f.GetPose(), f.GetFacing()});
            }
            out.Put(opponents);
            for (size_t i = 0; i < opponents.size(); ++i) {
              const size_t slot = i + 1;
              const Opponent as = pose.given && slot <= pose.bySlot.size() ? pose.bySlot[slot - 1] : opponents[i];
              out.Put(DrawAlone(g_Fighters[slot], as));
            }
          });
          host::Install(&headless);
          ProgramMain();
          return out.Bytes();
        },
        bytes, error);
    EXPECT_TRUE(ran) << error;
    qvtest::Findings run(bytes);
    shown.frame = run.Take<std::vector<uint16_t>>();
    shown.width = run.Take<int>();
    shown.opponents = run.Take<std::vector<Opponent>>();
    for (size_t i = 0; i < shown.opponents.size(); ++i) shown.figures.push_back(run.Take<std::vector<uint16_t>>());
    EXPECT_TRUE(run.Complete()) << "the run ended before frame " << frames;
    return shown;
  }

  // The same characters in a battle, in the same slots: the human on team
  // 0, the others on team 1, which gives them survival's palette.
  static std::string BattleOf(int seed, const std::vector<Opponent>& line) {
    std::string text = "stage 1\nseed " + std::to_string(seed) + "\nfighter 0 0 pad 1\n";
    for (const Opponent& o : line) text += "fighter " + std::to_string(o.character) + " 1 idle\n";
    return text;
  }

  static int Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
  static int Drawn(const std::vector<uint16_t>& figure) {
    int n = 0;
    for (uint16_t p : figure) n += p != 0 && p != OFF_SCREEN;
    return n;
  }
};

std::string Describe(const Opponent& o) {
  return "character " + std::to_string(o.character) + ", style " + std::to_string(o.style) + ", skin " +
         std::to_string(o.skin);
}

// The line-up a survival battle begins with, on the screen of the fight
// start, against the same line-up's battle; the seeds draw every style, the
// fixed style in more than one skin.
TEST_F(SurvivalFigures, TheOpeningLineUpLooksAsInABattle) {
  constexpr uint32_t FRAMES = 60;  // the fight start: everyone in the start stance
  std::set<int32_t> styles, fixedStyleSkins;
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Shown survival = Run("stage 1\nseed " + std::to_string(seed) + "\nmode survival\nfighter 0 0 pad 1\n", FRAMES);
    ASSERT_EQ(survival.opponents.size(), static_cast<size_t>(OPPONENTS));
    const Shown battle = Run(BattleOf(seed, survival.opponents), FRAMES);
    ASSERT_EQ(battle.opponents.size(), static_cast<size_t>(OPPONENTS));
    ASSERT_EQ(survival.width, battle.width);
    ASSERT_EQ(survival.frame.size(), battle.frame.size());
    for (int i = 0; i < OPPONENTS; ++i) {
      const Opponent& o = survival.opponents[static_cast<size_t>(i)];
      SCOPED_TRACE(Describe(o));
      styles.insert(o.style);
      if (o.style == 4) fixedStyleSkins.insert(o.skin);
      EXPECT_EQ(battle.opponents[static_cast<size_t>(i)].character, o.character);
      EXPECT_GT(Drawn(battle.figures[static_cast<size_t>(i)]), 200) << "a whole figure to compare with";
      EXPECT_EQ(Differing(survival.figures[static_cast<size_t>(i)], battle.figures[static_cast<size_t>(i)]), 0);
    }
    // The screenshots themselves, above the panel.
    int differing = 0;
    for (size_t p = 0; p < static_cast<size_t>(survival.width * PANEL_TOP); ++p)
      differing += survival.frame[p] != battle.frame[p];
    EXPECT_EQ(differing, 0) << "pixels of the fight start that differ from the battle's";
  }
  EXPECT_EQ(styles, (std::set<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_GT(fixedStyleSkins.size(), 1u);
}

// Every opponent beaten at the first step comes back as a character drawn
// anew, often of another style; each newcomer, drawn alone in its pose, is
// the figure the same character shows in a battle in that pose.
TEST_F(SurvivalFigures, OpponentsWhoComeInLookAsInABattle) {
  // Idle lines keep the opponents still, so that hits can name them.
  std::string text = "stage 1\nseed 3\nmode survival\nfighter 0 0 pad 1\n";
  for (int s = 1; s <= OPPONENTS; ++s) text += "fighter 0 1 idle\n";
  for (int s = 1; s <= OPPONENTS; ++s) text += "hit 1 0 " + std::to_string(s) + " 5000\n";
  const Shown opening = Run(text, 60);
  const Shown survival = Run(text, 420);
  ASSERT_EQ(opening.opponents.size(), static_cast<size_t>(OPPONENTS));
  ASSERT_EQ(survival.opponents.size(), static_cast<size_t>(OPPONENTS)) << "all seven came back";
  int newStyles = 0;
  for (int i = 0; i < OPPONENTS; ++i)
    newStyles += survival.opponents[static_cast<size_t>(i)].style != opening.opponents[static_cast<size_t>(i)].style;
  ASSERT_GT(newStyles, 0) << "some newcomer's style differs from the one it replaced";

  Pose pose;
  pose.given = true;
  pose.bySlot = survival.opponents;
  const Shown battle = Run(BattleOf(3, survival.opponents), 60, pose);
  ASSERT_EQ(battle.opponents.size(), static_cast<size_t>(OPPONENTS));
  for (int i = 0; i < OPPONENTS; ++i) {
    const Opponent& o = survival.opponents[static_cast<size_t>(i)];
    SCOPED_TRACE(Describe(o));
    EXPECT_GT(Drawn(battle.figures[static_cast<size_t>(i)]), 200);
    EXPECT_EQ(Differing(survival.figures[static_cast<size_t>(i)], battle.figures[static_cast<size_t>(i)]), 0);
  }
}

// A fighter without its body picture would be drawn from whatever patterns
// follow: neither survival without a body sheet nor a battle without a
// fighter's own sheet begins.
TEST_F(SurvivalFigures, ABattleWhoseBodyPictureDoesNotLoadDoesNotBegin) {
  struct Case {
    const char* missing;
    const char* battle;
  } const cases[] = {
      {"Graphic/Body03.bmp", "stage 1\nmode survival\nfighter 0 0 pad 1\n"},
      {"stage/hitwav02.wav", "stage 1\nfighter 0 0 pad 1\nfighter 1 1 idle\n"},  // character 1 is of style 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    std::string out;
    ASSERT_EQ(qvtest::RunHeadless(dir_, "--battle " + File("b.txt", c.battle) + " --frames 10", out), 0) << out;
    ASSERT_TRUE(std::filesystem::remove(dir_ / c.missing));
    out.clear();
    EXPECT_EQ(qvtest::RunHeadless(dir_, "--battle " + File("b.txt", c.battle) + " --frames 10", out), 1);
    EXPECT_NE(out.find("the battle cannot begin"), std::string::npos) << out;
  }
}

}  // namespace
