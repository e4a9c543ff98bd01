// The replay through the real program, headless, in a copy of the generated
// data: a battle file's `record` line records a battle of two humans on
// scripted keys and two computer players with weapons about; F4 on the title
// then plays "Replay.bin" back, and every fighter stands, acts and bleeds
// alike on every step, also when the results play it again. A damaged
// "Replay.bin" sends F4 back to the title. A replay takes the same steps at
// any battle speed and undrawn (qv-headless --replay, --fast). A recording
// made through the menus, a story's or a tournament's fight among them,
// plays back in a program started anew under the terrain rules it was
// fought under, whatever the settings say by then; a file of the version
// before them plays under those of the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DamagedFiles.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

constexpr int RECORD_FRAMES = 1500;
constexpr int FIGHT_START_FRAMES = 120;
// The opening ends on A; the title is up by this frame.
constexpr int TITLE_FRAME = 40;
constexpr char TO_TITLE[] = "15 down A\n17 up A\n";
// The generated settings' terrain rules: ground damage on and fallen
// fighters coming back.
constexpr char SETTINGS_TERRAIN[] = "terrain 1 1\n";
// F3 on the title switches recording on; A then opens the mode select.
constexpr char RECORDING_ON[] = "45 down F3\n47 up F3\n";

class ReplayE2E : public qvtest::DataDirTest {
 protected:
  ReplayE2E() : DataDirTest("qv-replay") {}
  std::string Run(const std::string& args, int expectedStatus = 0) {
    std::string out;
    EXPECT_EQ(qvtest::RunHeadless(dir_, args, out), expectedStatus) << out.substr(0, 2000);
    return out;
  }
  // Presses F4 on the title and runs for `frames`.
  std::string PlayBack(int frames) {
    const std::string keys = std::string(TO_TITLE) + std::to_string(TITLE_FRAME) + " down F4\n" +
                             std::to_string(TITLE_FRAME + 2) + " up F4\n";
    return Run("--input " + File("f4.txt", keys) + " --frames " + std::to_string(frames) + " --trace");
  }
};

// Both players' keys, changing every few frames from the fight on (or from
// `from` to `to`): walks and runs both ways and in depth, punches, kicks,
// guards and jumps.
std::string ScriptedKeys(int from = FIGHT_START_FRAMES + 5, int to = RECORD_FRAMES - 20) {
  const char* const p1[] = {"G", "J", "Y", "B", "A", "S", "D", "Z"};
  const char* const p2[] = {"Left", "Right", "Up", "Down", "I", "O", "P", "K"};
  std::string text;
  uint32_t h = 12345;
  for (int frame = from; frame < to; frame += 7) {
    for (const char* const* keys : {p1, p2}) {
      h = h * 1103515245u + 12345u;
      const char* key = keys[(h >> 16) % 8];
      const int hold = 1 + static_cast<int>((h >> 8) % 24);
      text += std::to_string(frame) + " down " + key + "\n";
      text += std::to_string(frame + hold) + " up " + key + "\n";
    }
  }
  // The script's lines must come in frame order.
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.emplace_back(std::stoi(line), line);
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string sorted;
  for (const auto& l : lines) sorted += l.second + "\n";
  return sorted;
}

TEST_F(ReplayE2E, ARecordedBattlePlaysBackTheSameOnEveryStep) {
  struct Case {
    const char* what;
    const char* battle;
    size_t fighters, humans;
  };
  const Case cases[] = {
      {"two humans and two computer players", "stage 2\nseed 77\nweapons 6\nitems\nrecord\nfighter 0 0 pad 1\n"
       "fighter 1 1 pad 2\nfighter 2 0 cpu 1\nfighter 3 1 cpu 1\n", 4, 2},
      {"survival, opponents drawn and coming back", "stage 1\nseed 99\nmode survival\nweapons 3\nrecord\n"
       "fighter 0 0 pad 1\n", 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_ / "Replay.bin");
    const std::string recorded = Run("--battle " + File("b.txt", c.battle + std::string(SETTINGS_TERRAIN)) + " --input " +
                                     File("keys.txt", ScriptedKeys()) + " --frames " +
                                     std::to_string(RECORD_FRAMES) + " --trace");
    ASSERT_TRUE(fs::exists(dir_ / "Replay.bin")) << "the program's end finishes the recording";
    const std::vector<qvtest::FrameTrace> original = qvtest::ParseBattleSteps(recorded);
    ASSERT_GT(original.size(), 1000u);
    ASSERT_EQ(original[0].size(), c.fighters);

    // The test would pass for a replay that ignored its tracks unless the
    // humans did something: they move and someone is hurt.
    const auto& first = original.front();
    std::vector<bool> moved(c.humans);
    bool hurt = false;
    for (const auto& step : original)
      for (const auto& [slot, f] : step) {
        if (first.count(slot) == 0) continue;
        if (static_cast<size_t>(slot) < c.humans && (f.x != first.at(slot).x || f.z != first.at(slot).z))
          moved[static_cast<size_t>(slot)] = true;
        if (f.hp < first.at(slot).hp) hurt = true;
      }
    for (size_t h = 0; h < c.humans; ++h) EXPECT_TRUE(moved[h]) << "human " << h;
    EXPECT_TRUE(hurt);

    // The title's F4 plays it back; the fight starts later in the program's
    // frames, so the runs are compared by battle step.
    const std::string played = PlayBack(RECORD_FRAMES + 200);
    std::vector<qvtest::FrameTrace> replayed = qvtest::ParseBattleSteps(played);
    ASSERT_GE(replayed.size(), original.size()) << played.substr(0, 2000);
    replayed.resize(original.size());
    EXPECT_EQ(qvtest::FirstDifference(original, replayed), "");
  }
}

// The fights of a traced run, one after another, each by battle step.
std::vector<std::vector<qvtest::FrameTrace>> Fights(const std::string& out) {
  std::vector<std::vector<qvtest::FrameTrace>> fights;
  std::istringstream in(out);
  std::string fight;
  for (std::string line; std::getline(in, line);) {
    if (line.find(" step=1 ") != std::string::npos && !fight.empty() &&
        !qvtest::ParseBattleSteps(fight).empty()) {
      fights.push_back(qvtest::ParseBattleSteps(fight));
      fight.clear();
    }
    fight += line + "\n";
  }
  fights.push_back(qvtest::ParseBattleSteps(fight));
  return fights;
}

// The first frame of a run that shows the results.
int ResultsFrame(const std::string& out) {
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out))
    if (line.scene == SCENE_RESULTS) return line.frame;
  return -1;
}

TEST_F(ReplayE2E, TheResultsPlayTheReplayAgainFromTheStart) {
  // Player 1 walks and strikes for a while, then stands until the three
  // computer players have knocked it out.
  std::string keys;
  const char* const moves[] = {"J", "A", "G", "S", "Y", "A", "B", "S"};
  for (int i = 0; i < 24; ++i) {
    const int frame = FIGHT_START_FRAMES + 5 + i * 11;
    keys += std::to_string(frame) + " down " + moves[i % 8] + "\n" + std::to_string(frame + 6) + " up " +
            moves[i % 8] + "\n";
  }
  const std::string recorded =
      Run("--battle " + File("b.txt", std::string("stage 1\nseed 17\nweapons 4\nitems\nrecord\nfighter 0 0 pad 1\n"
                                                  "fighter 1 1 cpu 1\nfighter 2 1 cpu 1\nfighter 3 1 cpu 1\n") +
                                          SETTINGS_TERRAIN) +
          " --input " + File("keys.txt", keys) + " --frames 3000 --trace");
  ASSERT_GT(ResultsFrame(recorded), 0) << "the battle ends in time";
  const std::vector<qvtest::FrameTrace> original = qvtest::ParseBattleSteps(recorded);

  const int results = ResultsFrame(PlayBack(3000));
  ASSERT_GT(results, 0);
  // The results' menu is up 240 frames later: its second entry plays the
  // replay again, from its start.
  const std::string menu = std::string(TO_TITLE) + std::to_string(TITLE_FRAME) + " down F4\n" +
                           std::to_string(TITLE_FRAME + 2) + " up F4\n" + std::to_string(results + 260) +
                           " down B\n" + std::to_string(results + 262) + " up B\n" +
                           std::to_string(results + 280) + " down A\n" + std::to_string(results + 282) + " up A\n";
  const std::string twice = Run("--input " + File("menu.txt", menu) + " --frames " +
                                std::to_string(results + 300 + static_cast<int>(original.size()) + 200) + " --trace");
  const auto fights = Fights(twice);
  ASSERT_EQ(fights.size(), 2u) << twice.substr(0, 2000);
  for (const auto& fight : fights) EXPECT_EQ(qvtest::FirstDifference(original, fight), "");
}

TEST_F(ReplayE2E, AReplayAfterAnotherBattleOfTheSameRunPlaysTheSame) {
  const std::string recorded =
      Run("--battle " + File("a.txt", std::string("stage 2\nseed 77\nweapons 6\nitems\nrecord\nfighter 0 0 pad 1\n"
                                                  "fighter 1 1 pad 2\nfighter 2 0 cpu 1\nfighter 3 1 cpu 1\n") +
                                          SETTINGS_TERRAIN) +
          " --input " + File("keys.txt", ScriptedKeys()) + " --frames 900 --trace");
  const std::vector<qvtest::FrameTrace> original = qvtest::ParseBattleSteps(recorded);
  ASSERT_GT(original.size(), 700u);

  // Another battle first, on another stage with fewer fighters and more
  // weapons, left through its results to the title, where F4 plays the
  // replay: its computer players think although that battle had none there.
  const std::string other = File("b.txt", "stage 3\nseed 5\nweapons 8\nfighter 0 0 pad 1\nfighter 1 1 cpu 1\n");
  const int results = ResultsFrame(Run("--battle " + other + " --frames 3000 --trace"));
  ASSERT_GT(results, 0) << "the other battle ends in time";
  const int menu = results + 260, title = menu + 60;
  std::string keys;
  for (const auto& [frame, key] : {std::pair{menu, "Y"}, std::pair{menu + 20, "A"}, std::pair{title + 40, "F4"}})
    keys += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 2) + " up " + key + "\n";
  const auto fights = Fights(Run("--battle " + other + " --input " + File("menu.txt", keys) + " --frames " +
                                 std::to_string(title + 200 + static_cast<int>(original.size())) + " --trace"));
  ASSERT_EQ(fights.size(), 2u);
  std::vector<qvtest::FrameTrace> replayed = fights[1];
  ASSERT_GE(replayed.size(), original.size());
  replayed.resize(original.size());
  EXPECT_EQ(qvtest::FirstDifference(original, replayed), "");
}

TEST_F(ReplayE2E, ADamagedReplayGivesTheTitleBack) {
  // A good recording to damage.
  Run("--battle " + File("b.txt", "stage 1\nseed 5\nrecord\nfighter 0 0 pad 1\nfighter 1 1 cpu 1\n") +
      " --frames 300");
  const std::vector<char> good = qvtest::ReadBytes(dir_ / "Replay.bin");
  ASSERT_GT(good.size(), 200u);
  // One human: the header's 88 bytes, the colours its last 8, then the
  // records of 50 bytes, the palette file the 46th.
  constexpr size_t AT_COLOURS = 80, AT_FIRST_PALETTE = 88 + 45;
  ASSERT_EQ(good[AT_FIRST_PALETTE], 1) << "the first team's palette, where this test looks for it";
  struct Case {
    const char* what;
    size_t keep;      // bytes kept from the start, 0 for all
    size_t at;        // a byte changed, 0 for none
    uint8_t value;
    bool remove;      // no file at all
    const char* says;  // what the program says of it, null for nothing asked
    bool plays = false;  // the change is no damage the battle meets
  };
  const Case cases[] = {
      {"no file", 0, 0, 0, true, nullptr},
      {"an empty file", 1, 0, 0, false, nullptr},
      {"another magic", 0, 2, '!', false, nullptr},
      {"no fighters", 0, 20, 0, false, nullptr},
      {"a team count of 0", 0, 23, 0, false, nullptr},
      {"the header cut short", 40, 0, 0, false, nullptr},
      {"a record cut short", 120, 0, 0, false, nullptr},
      {"the blocks cut short", good.size() - 5, 0, 0, false, nullptr},
      {"the terrain rules cut short", good.size() - 1, 0, 0, false, nullptr},
      // The data has eight palettes, one a team: no recording holds more. The
      // file is at fault, and named.
      {"a fighter in a palette the data has not", 0, AT_FIRST_PALETTE, 254, false,
       "Replay.bin: fighter 0 wears palette 254, beyond"},
      {"a participant colour the data has no palette for", 0, AT_COLOURS + 1, 8, false,
       "Replay.bin: participant 1's colour 8 is beyond"},
      // The battle has two fighters: the colours of the other six slots are
      // never worn.
      {"a colour beyond the palettes in a slot no fighter takes", 0, AT_COLOURS + 3, 200, false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_ / "Replay.bin");
    if (!c.remove) {
      std::vector<char> b = good;
      if (c.keep) b.resize(c.keep == 1 ? 0 : c.keep);
      if (c.at) b[c.at] = static_cast<char>(c.value);
      qvtest::WriteBytes(dir_ / "Replay.bin", b);
    }
    const std::string out = PlayBack(TITLE_FRAME + 80);
    // F4 asks for the fight; the preparation refuses the file and the title
    // comes back without a fight having begun.
    bool asked = false, fought = false, titleAgain = false;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      int frame = 0, scene = 0, next = 0;
      if (std::sscanf(line.c_str(), "frame %d scene %d next %d", &frame, &scene, &next) != 3) continue;
      if (frame > TITLE_FRAME && next == 11) asked = true;
      if (scene == SCENE_FIGHT_START || scene == SCENE_FIGHT) fought = true;
      if (asked && scene == SCENE_TITLE && frame > TITLE_FRAME + 5) titleAgain = true;
    }
    EXPECT_TRUE(asked) << out.substr(0, 3000);
    EXPECT_EQ(fought, c.plays);
    if (c.plays) {
      EXPECT_EQ(out.find("Replay.bin"), std::string::npos) << out.substr(0, 3000);
      continue;
    }
    EXPECT_TRUE(titleAgain);
    if (c.says) {
      EXPECT_NE(out.find(c.says), std::string::npos) << out.substr(0, 3000);
      EXPECT_EQ(out.find("pPalette.bin"), std::string::npos) << "a palette named for the replay's fault";
    }
  }
  // Played by --replay, the file of the colour the data lacks is named too.
  std::vector<char> b = good;
  b[AT_FIRST_PALETTE] = static_cast<char>(254);
  qvtest::WriteBytes(dir_ / "colour.rec", b);
  const std::string out = Run("--replay '" + (dir_ / "colour.rec").string() + "' --frames 50", 1);
  EXPECT_NE(out.find((dir_ / "colour.rec").string() + ": fighter 0 wears palette 254"), std::string::npos) << out;
}

// With fewer palettes than teams a team of its own wears a palette the data
// lacks: the fight plays in the body's own colours and says so, and so does
// its replay. The data's palettes end where the first is missing: where they
// simply end, the replay names itself with the palette it asks for; where
// later ones are there, the start has named the gap already, once.
TEST_F(ReplayE2E, AReplayOnDataWithFewerPalettesThanTeamsPlaysAsItsFightDid) {
  const std::string missing = "Graphic\\06pPalette.bin: missing";
  struct Case {
    std::vector<const char*> removed;
    std::string toldInPlayback;
  };
  const Case cases[] = {
      {{"06", "07", "08"}, "qv: Replay.bin: " + missing + "; "},
      {{"06"}, "qv: " + missing + "; the game offers only the team colours of the palettes before it (5)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toldInPlayback);
    qvtest::CopyGeneratedData(dir_);
    for (const char* n : c.removed) fs::remove(dir_ / "Graphic" / (std::string(n) + "pPalette.bin"));
    std::string battle = "stage 1\nseed 5\nrecord\nfighter 0 0 pad 1\n";
    for (int slot = 1; slot < 8; ++slot)
      battle += "fighter " + std::to_string(slot) + " " + std::to_string(slot) + " cpu 1\n";
    const std::string recorded = Run("--battle " + File("b.txt", battle) + " --input " +
                                     File("keys.txt", ScriptedKeys(FIGHT_START_FRAMES + 5, 500)) +
                                     " --frames 500 --trace");
    ASSERT_NE(recorded.find("qv: " + missing), std::string::npos) << "the fight wears no sixth palette";
    const std::vector<std::string> original = qvtest::ParseStepGroups(recorded);
    ASSERT_GT(original.size(), 300u);

    const std::string played = PlayBack(500 + 100);
    EXPECT_EQ(qvtest::Count(played, c.toldInPlayback), 1u) << played.substr(0, 2000);
    EXPECT_EQ(qvtest::Count(played, missing), 1u) << played.substr(0, 2000);
    EXPECT_EQ(qvtest::FirstStepDifference(original, qvtest::ParseStepGroups(played)), "");
  }
}

// Eight fighters on the harbour, two humans on scripted keys and six
// computer players, every weapon in play and items dropped.
std::string EightFighterBattle() {
  std::string text = std::string("stage 2\nseed 62\nweapons 8\nitems\nrecord\n") + SETTINGS_TERRAIN +
                     "fighter 0 0 pad 1\nfighter 1 1 pad 2\n";
  for (int slot = 2; slot < 8; ++slot) text += "fighter " + std::to_string(slot) + " " + std::to_string(slot % 4) + " cpu 3\n";
  return text;
}

// How many battle steps the busiest frame of the fight ran.
int MostStepsInAFrame(const std::string& out) {
  int most = 0, frame = -1, steps = 0;
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
    if (line.scene != SCENE_FIGHT) continue;
    steps = line.frame == frame ? steps + 1 : 1;
    frame = line.frame;
    most = std::max(most, steps);
  }
  return most;
}

TEST_F(ReplayE2E, AReplayTakesTheSameStepsAtEverySpeedAndWithoutDrawing) {
  const std::string recorded = Run("--battle " + File("b.txt", EightFighterBattle()) + " --input " +
                                   File("keys.txt", ScriptedKeys()) + " --frames " + std::to_string(RECORD_FRAMES) +
                                   " --trace");
  const std::vector<std::string> original = qvtest::ParseStepGroups(recorded);
  ASSERT_GT(original.size(), 1300u);
  // The speed could only tell where the battle moves its weapons about:
  // they are carried and fly in it.
  bool carried = false, flying = false;
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(recorded))
    for (const qvtest::WeaponTrace& w : line.weapons) {
      carried = carried || w.state == 1;
      flying = flying || w.state == 2;
    }
  EXPECT_TRUE(carried);
  EXPECT_TRUE(flying);

  // --replay plays a file of any name, "Replay.bin" or not.
  fs::rename(dir_ / "Replay.bin", dir_ / "eight.rec");
  const std::string replay = "--replay '" + (dir_ / "eight.rec").string() + "' --trace ";
  // Player 1's right, eight times once the fight is on, takes the replay
  // from 100 % to 900 %.
  std::string faster;
  for (int press = 0; press < 8; ++press) {
    const int frame = FIGHT_START_FRAMES + 10 + 6 * press;
    faster += std::to_string(frame) + " down J\n" + std::to_string(frame + 2) + " up J\n";
  }
  struct Case {
    const char* what;
    std::string args;
    int stepsPerFrame;
  };
  const Case cases[] = {
      {"at 100 %", replay + "--frames " + std::to_string(RECORD_FRAMES + 50), 1},
      {"at 900 %", replay + "--input " + File("faster.txt", faster) + " --frames 400", 9},
      {"without drawing", replay + "--fast --frames " + std::to_string(RECORD_FRAMES + 50), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = Run(c.args);
    EXPECT_EQ(MostStepsInAFrame(out), c.stepsPerFrame);
    EXPECT_EQ(qvtest::FirstStepDifference(original, qvtest::ParseStepGroups(out)), "");
  }
  // Undrawn, the run says how fast it stepped.
  const std::string fast = Run(replay + "--fast --frames 300");
  unsigned long long steps = 0;
  double seconds = 0, rate = 0;
  const size_t at = fast.find("fast: ");
  ASSERT_NE(at, std::string::npos) << fast.substr(fast.size() > 500 ? fast.size() - 500 : 0);
  ASSERT_EQ(std::sscanf(fast.c_str() + at, "fast: %llu battle steps in %lf s, %lf steps per second", &steps, &seconds,
                        &rate),
            3);
  EXPECT_EQ(steps, 300u - FIGHT_START_FRAMES) << "one step in each frame of the fight";
  EXPECT_GT(rate, 0);
}

TEST_F(ReplayE2E, ReplayAndFastRunsRefuseWhatTheyCannotDo) {
  const std::string bin = File("Replay.bin", "not a replay");
  struct Case {
    const char* what;
    std::string args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"a missing file", "--replay '" + (dir_ / "missing.rec").string() + "'", 2, "cannot read"},
      {"a file that is no replay", "--replay " + bin, 1, "the replay does not load"},
      {"a battle file as well", "--replay " + bin + " --battle " + File("b.txt", "fighter 0 0 idle\n"), 2,
       "give one"},
      {"pictures undrawn", "--fast --shot '" + (dir_ / "x.png").string() + "'", 2, "no picture"},
      {"sound unmixed", "--fast --audio '" + (dir_ / "x.wav").string() + "'", 2, "no sound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = Run(c.args + " --frames 50", c.status);
    EXPECT_NE(out.find(c.says), std::string::npos) << out.substr(0, 500);
  }
}

// "GroundDamage" and "BlackHoleType" of [Config] in the data directory's
// settings set to these; the section and its keys are added where the
// settings have none yet (the generated ones have none: the program writes
// them at its end).
void SetTheSettingsTerrain(const fs::path& dir, int groundDamage, int blackHoleType) {
  const std::vector<char> bytes = qvtest::ReadBytes(dir / "QV.ini");
  std::vector<std::string> lines;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  auto section = std::find(lines.begin(), lines.end(), "[Config]");
  if (section == lines.end()) section = lines.insert(lines.end(), "[Config]");
  for (const auto& [key, value] : {std::pair{"GroundDamage", groundDamage}, std::pair{"BlackHoleType", blackHoleType}}) {
    const std::string line = std::string(key) + " = " + std::to_string(value);
    auto at = section + 1;
    while (at != lines.end() && (at->empty() || at->front() != '[') && at->rfind(std::string(key) + " ", 0) != 0) ++at;
    if (at != lines.end() && at->rfind(std::string(key) + " ", 0) == 0) *at = line;
    else section = lines.insert(section + 1, line) - 1;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  qvtest::WriteBytes(dir / "QV.ini", std::vector<char>(text.begin(), text.end()));
}

// The terrain rules "Replay.bin" holds, ground damage and the pit rule: its
// last two bytes.
std::pair<int, int> RecordedTerrain(const fs::path& dir) {
  const std::vector<char> b = qvtest::ReadBytes(dir / "Replay.bin");
  if (b.size() < 2) return {-1, -1};
  return {static_cast<uint8_t>(b[b.size() - 2]), static_cast<uint8_t>(b[b.size() - 1])};
}

TEST_F(ReplayE2E, AFrontEndRecordingPlaysBackUnderItsOwnTerrainRules) {
  // Battle mode, one human of four, Start fills the places, the street,
  // whose hazards strike with ground damage on. Player 1 then walks and
  // strikes about.
  int frame = 90;
  const std::string menus = std::string(TO_TITLE) + RECORDING_ON + "60 down A\n62 up A\n" +
                            qvtest::PlayerTaps("DAA A  T    RA", frame);
  const int fightFrom = frame + 2 * FIGHT_START_FRAMES;
  const std::string recorded =
      Run("--input " + File("keys.txt", menus + ScriptedKeys(fightFrom, fightFrom + 2400)) + " --frames " +
          std::to_string(fightFrom + 2600) + " --trace");
  ASSERT_TRUE(fs::exists(dir_ / "Replay.bin")) << recorded.substr(0, 2000);
  ASSERT_NE(recorded.find("fight setup fighters 4 humans 1 teams 4 stage 1 "), std::string::npos);
  const std::vector<std::string> original = qvtest::ParseStepGroups(recorded);
  ASSERT_GT(original.size(), 2200u);
  ASSERT_EQ(Fights(recorded).size(), 1u) << "a second fight would have recorded over the first";

  // A new run with the settings the recording left: F4 plays it back, and its
  // trace tells the line-up, stage and places the file brought, as the
  // recording's did.
  const std::string played = PlayBack(fightFrom + 2600);
  EXPECT_EQ(qvtest::FirstStepDifference(original, qvtest::ParseStepGroups(played)), "");
  const auto setupLine = [](const std::string& out) {
    const size_t at = out.find("fight setup ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  EXPECT_EQ(setupLine(played), setupLine(recorded));

  // The settings' terrain rules changed since: the file brings the battle's
  // own, and F4 plays the same battle.
  ASSERT_EQ(RecordedTerrain(dir_), std::pair(1, 1)) << "fought under the settings' rules, which now change";
  SetTheSettingsTerrain(dir_, 0, 0);
  EXPECT_EQ(qvtest::FirstStepDifference(original, qvtest::ParseStepGroups(PlayBack(fightFrom + 2600))), "");

  // The same file as the version before the terrain rules wrote it: it
  // plays under the settings' rules, as it always did, and so another
  // battle under the changed ones, which shape this one.
  std::vector<char> older = qvtest::ReadBytes(dir_ / "Replay.bin");
  ASSERT_EQ(older[15], 4);
  older[15] = 3;
  older.resize(older.size() - 2);
  qvtest::WriteBytes(dir_ / "Replay.bin", older);
  EXPECT_NE(qvtest::FirstStepDifference(original, qvtest::ParseStepGroups(PlayBack(fightFrom + 2600))), "");
  qvtest::CopyGeneratedData(dir_);
  qvtest::WriteBytes(dir_ / "Replay.bin", older);
  EXPECT_EQ(qvtest::FirstStepDifference(original, qvtest::ParseStepGroups(PlayBack(fightFrom + 2600))), "");
}

// How many fighters left play from below the floor with hit points to
// spare: gone down a pit, under the rule that takes them out.
int PitFalls(const std::string& out) {
  const std::vector<qvtest::FrameTrace> steps = qvtest::ParseBattleSteps(out);
  int falls = 0;
  for (size_t i = 1; i < steps.size(); ++i)
    for (const auto& [slot, f] : steps[i - 1])
      if (steps[i].count(slot) == 0 && f.hp > 0 && f.z > 0) ++falls;
  return falls;
}

// Player 1's A every 30 frames from `from` to `to`, which the league's and
// the tournament's scenes take as their decision and the fight as a punch.
std::string ATaps(int from, int to) {
  std::string text;
  for (int f = from; f < to; f += 30) text += std::to_string(f) + " down A\n" + std::to_string(f + 2) + " up A\n";
  return text;
}

// A story's fights and a tournament's are fought under terrain rules of
// their own (a fall into a pit takes the fighter out), not the settings'
// (here: it comes back, and the ground does no harm): each recorded through
// the menus with F3 plays the same battle in a program started anew, every
// step of it.
TEST_F(ReplayE2E, StoryAndTournamentFightsPlayBackTheSameInANewRun) {
  constexpr int SETTINGS_GROUND_DAMAGE = 0, SETTINGS_PIT_RULE = 1;
  // One player makes a character, takes entry 2 as the partner and plays the
  // first match of the league; on the rooftop, whose gap between the
  // buildings lies between the start places.
  int storyFrame = 93;
  const std::string storyMenus = qvtest::PlayerTaps("AAA   A   RA   RA A   RRA A   ", storyFrame);
  const std::string story = std::string(TO_TITLE) + RECORDING_ON + "63 down A\n65 up A\n" + storyMenus +
                            ATaps(storyFrame + 40, 1600);
  // Single bouts, the teams drawn; the rooftop for the first bout, picked on
  // the stage plan, and the rest drawn.
  int boutFrame = 90;
  std::string tournament = std::string(TO_TITLE) + RECORDING_ON + "60 down A\n62 up A\n" +
                           qvtest::PlayerTaps("DDDA A", boutFrame);
  boutFrame += 30;
  tournament += qvtest::PlayerTaps("T   RRRRA T", boutFrame);
  tournament += ATaps(boutFrame + 40, 1500);
  struct Case {
    const char* what;
    std::string keys;
    int frames;
    int scene;  // a scene of the mode on the way to its fight
  };
  const Case cases[] = {
      {"the story's first match", story, 1600, SCENE_MATCH_TABLE},
      {"the tournament's first bout", tournament, 1500, SCENE_BOUT_ENTRY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::CopyGeneratedData(dir_);
    SetTheSettingsTerrain(dir_, SETTINGS_GROUND_DAMAGE, SETTINGS_PIT_RULE);
    const std::string recorded =
        Run("--input " + File("keys.txt", c.keys) + " --frames " + std::to_string(c.frames) + " --trace");
    const std::vector<int> scenes = qvtest::ScenesOf(recorded);
    ASSERT_NE(std::find(scenes.begin(), scenes.end(), c.scene), scenes.end()) << "the mode's fight is not reached";
    ASSERT_TRUE(fs::exists(dir_ / "Replay.bin")) << "the program's end finishes the recording";
    const std::vector<std::string> original = qvtest::ParseStepGroups(recorded);
    ASSERT_GT(original.size(), 800u);
    ASSERT_GT(PitFalls(recorded), 0) << "nobody went down a pit: the fight no longer shows what this test is for";
    // Played under the settings' rules the same file would bring the fallen
    // back: the test shows the file's rules only while they are other ones.
    ASSERT_NE(RecordedTerrain(dir_).second, SETTINGS_PIT_RULE) << "the fight took the settings' pit rule";

    const std::string played = PlayBack(static_cast<int>(original.size()) + 300);
    EXPECT_EQ(qvtest::FirstStepDifference(original, qvtest::ParseStepGroups(played)), "");
  }
}

}  // namespace
