// The program on copies of the generated data with one file of a scene
// damaged: the tournament's bout ranking and final ranking. Each damaged file is named on stderr
// with what is wrong, once in the run even when the scene loads it again,
// and the scene goes on as with a good file; good files give no word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "host/Host.h"
#include "modes/TournamentResults.h"
#include "support/DamagedFiles.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/ProgramHere.h"

namespace fs = std::filesystem;

namespace {

using qvtest::ReadBytes;
using qvtest::WriteBytes;
using qvtest::Count;

// A damage the cases put on a file's bytes.
struct Damage {
  const char* what;
  std::function<std::vector<char>(const std::vector<char>&)> make;
};
const Damage EMPTY{"empty", [](const std::vector<char>&) { return std::vector<char>(); }};
const Damage HALF{"cut to half", [](const std::vector<char>& whole) {
                    const auto half = static_cast<std::ptrdiff_t>(whole.size() / 2);
                    return std::vector<char>(whole.begin(), whole.begin() + half);
                  }};
const Damage NOISE{"random bytes", [](const std::vector<char>& whole) {
                     std::vector<char> noise(whole.size());
                     uint32_t state = 12345;
                     for (char& c : noise) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
                     return noise;
                   }};

// One file of a data copy damaged, and the file that is then named with
// words that say what is wrong.
struct DamageCase {
  std::string file;  // as the game names it, "Data\\..."
  Damage damage;
  std::string named = "";  // "": the damaged file itself
  std::string words = "";  // what the line says after the file's name
};
std::vector<DamageCase> EveryWay(const std::vector<std::string>& files) {
  std::vector<DamageCase> cases;
  for (const std::string& file : files)
    for (const Damage& d : {EMPTY, HALF, NOISE}) cases.push_back({file, d});
  return cases;
}

// What a run saw of the scene visited.
struct Seen {
  std::string reports;           // the program's reports, a line each
  int32_t visits = 0;            // entries of the scene
  std::vector<int32_t> progress; // how far the scene came in each visit
  std::vector<uint16_t> picture; // the screen at `pictureFrame` of the first visit
};

struct Visit {
  std::string keys;
  int32_t from = SCENE_NONE;  // the scene from which the test's hand opens the scene; none: the keys reach it
  int32_t scene = SCENE_NONE;
  int32_t frames = 0;  // of each visit
  std::function<void(Game&)> prepare;  // before each entry the test makes
  std::function<int32_t(const Game&)> progress;  // none: the frames it stayed
  int32_t pictureFrame = 0;
};

// Enough for the keys, both visits and the title between them.
constexpr uint32_t RUN_FRAMES = 1200;

class DamagedSceneData : public qvtest::DataDirTest {
 protected:
  DamagedSceneData() : DataDirTest("qv-damaged-scene") {}

  // The scene is visited twice: it stays `frames` frames, the title comes,
  // and from it the scene is entered again, as a tournament or a story
  // comes back to it. Its progress counts in the first `frames` frames of
  // each visit.
  Seen Run(const Visit& v) {
    Seen seen;
    int32_t last = SCENE_NONE, sceneFrames = 0;
    bool away = false;
    qvtest::ProgramRun run;
    std::string error;
    const auto open = [&](Game& g) {
      if (v.prepare) v.prepare(g);
      g.RequestScene(v.scene);
    };
    const bool ran = qvtest::RunProgramInChild(
        dir_, "", v.keys, RUN_FRAMES,
        [&](uint32_t) {
          Game& g = g_Game;
          if (g.scene != last) {
            last = g.scene;
            sceneFrames = 0;
            if (g.scene == v.scene) {
              ++seen.visits;
              seen.progress.push_back(0);
            }
          }
          ++sceneFrames;
          if (g.scene == v.scene && sceneFrames <= v.frames) {
            seen.progress.back() = std::max(seen.progress.back(), v.progress ? v.progress(g) : sceneFrames);
            if (seen.visits == 1 && sceneFrames == v.pictureFrame)
              seen.picture = static_cast<host::HeadlessHost&>(host::Current()).LastFrame();
            if (sceneFrames == v.frames && seen.visits == 1) g.RequestScene(SCENE_TITLE);
          }
          if (v.from != SCENE_NONE && g.scene == v.from && sceneFrames == 5 && seen.visits == 0) open(g);
          if (g.scene == SCENE_TITLE && seen.visits == 1 && sceneFrames == 5 && !away) {
            away = true;
            open(g);
          }
        },
        [&] {
          std::string reports;
          for (const std::string& r : static_cast<host::HeadlessHost&>(host::Current()).Reports()) reports += r + "\n";
          qvtest::Findings out;
          out.Put(std::vector<char>(reports.begin(), reports.end())).Put(seen.visits).Put(seen.progress);
          out.Put(seen.picture);
          return out.Bytes();
        },
        run, error);
    EXPECT_TRUE(ran) << error;
    EXPECT_EQ(run.status, 0);
    const std::vector<char> reports = run.findings.Take<std::vector<char>>();
    Seen back;
    back.reports.assign(reports.begin(), reports.end());
    back.visits = run.findings.Take<int32_t>();
    back.progress = run.findings.Take<std::vector<int32_t>>();
    back.picture = run.findings.Take<std::vector<uint16_t>>();
    EXPECT_TRUE(run.findings.Complete());
    return back;
  }

  // Each case's file damaged in turn, the others whole: the file it names
  // is named once, and the scene comes as far in both visits as with good
  // data, which names nothing.
  void ExpectNamedOnceAndGoneOn(const Visit& v, const std::vector<DamageCase>& cases) {
    const Seen good = Run(v);
    EXPECT_EQ(good.reports, "");
    ASSERT_EQ(good.visits, 2);
    for (const DamageCase& c : cases) {
      SCOPED_TRACE(c.file + " " + c.damage.what);
      std::string relative = c.file;
      for (char& ch : relative)
        if (ch == '\\') ch = '/';
      const fs::path path = dir_ / relative;
      const std::vector<char> whole = ReadBytes(path);
      ASSERT_FALSE(whole.empty());
      WriteBytes(path, c.damage.make(whole));
      const Seen seen = Run(v);
      WriteBytes(path, whole);
      const std::string named = "qv: " + (c.named.empty() ? c.file : c.named) + ": ";
      EXPECT_EQ(Count(seen.reports, named), 1u) << seen.reports;
      EXPECT_EQ(Count(seen.reports, named + c.words), 1u) << seen.reports;
      EXPECT_EQ(Count(seen.reports, "\n"), 1u) << "no other file is named: " << seen.reports;
      EXPECT_EQ(seen.visits, 2);
      EXPECT_EQ(seen.progress, good.progress) << "the scene goes on as with a good file";
    }
  }
};

// Mode select, the tournament's pages (single bouts), the team edit with
// every team drawn at random and its Start: the stage plan waits.
std::string KeysToStagePlan() {
  std::string keys = "15 down A\n17 up A\n60 down A\n62 up A\n";
  int frame = 90;
  keys += qvtest::PlayerTaps("DDDA A", frame);
  frame += 30;
  keys += qvtest::PlayerTaps("T", frame);
  return keys;
}

// The places of a bout in which team 1 won and team 0 came second, so that
// team 0's girl comes on after another team's.
void PlaceTeams(Game& g) {
  const uint8_t places[4] = {2, 1, 3, 4};
  for (int t = 0; t < 4; ++t) g.outcome.teamPlaces[t] = places[t];
}

Visit BoutRanking(const std::string& keys) {
  Visit v;
  v.keys = keys;
  v.from = SCENE_STAGE_PLAN;
  v.scene = SCENE_BOUT_RANKING;
  v.frames = 330;  // two lines: at frames 61 and 302
  v.prepare = PlaceTeams;
  v.progress = [](const Game&) { return static_cast<int32_t>(::BoutRanking().line); };
  v.pictureFrame = 320;
  return v;
}

// The bout ranking's script, empty, cut or noise, stands on black without
// its board and girls: it is named, and the lines still come.
TEST_F(DamagedSceneData, TheBoutRankingNamesItsDamagedScriptOnce) {
  ExpectNamedOnceAndGoneOn(BoutRanking(KeysToStagePlan()),
                           EveryWay({"Demo\\ZW_Result1.txt"}));
}

// The final ranking's podium script: named, and the announcement goes on.
TEST_F(DamagedSceneData, TheFinalRankingNamesItsDamagedScriptOnce) {
  Visit v;
  v.keys = KeysToStagePlan();
  v.from = SCENE_STAGE_PLAN;
  v.scene = SCENE_FINAL_RANKING;
  v.frames = 400;
  v.progress = [](const Game&) { return static_cast<int32_t>(::FinalRanking().stage * 16 + ::FinalRanking().left); };
  ExpectNamedOnceAndGoneOn(v, EveryWay({"Demo\\ZW_Result3.txt"}));
}

}  // namespace
