// The program on copies of the generated data with one file of a scene
// damaged: the tournament's bout ranking, final ranking and ending, the
// demo scene's opening, interludes and endings, the story's anteroom and the
// character select. Each damaged file is named on stderr
// with what is wrong, once in the run even when the scene loads it again,
// and the scene goes on as with a good file; good files give no word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/ByteStream.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "game/Game.h"
#include "game/StorySave.h"
#include "host/Files.h"
#include "host/HeadlessHost.h"
#include "host/Host.h"
#include "modes/StoryScenes.h"
#include "modes/TournamentResults.h"
#include "platform/TextReader.h"
#include "support/DamagedFiles.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/ProgramHere.h"
#include "support/TestHost.h"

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
                     const std::string noise = qvtest::Noise(whole.size(), 12345);
                     return std::vector<char>(noise.begin(), noise.end());
                   }};
// A script's first object line with its second field (the object's place
// across) no number: the script still has everything to play.
const Damage FIELD{"a field of an object damaged", [](const std::vector<char>& whole) {
                     std::vector<char> bytes = whole;
                     const std::string text(whole.begin(), whole.end());
                     const size_t put = text.find("#PUT\r\n");
                     const size_t field = text.find(' ', put) + 1;
                     if (put != std::string::npos && field < bytes.size()) bytes[field] = 'o';
                     return bytes;
                   }};

// The first `from` of the file turned into `to`.
Damage Replaced(const char* what, const std::string& from, const std::string& to) {
  return {what, [from, to](const std::vector<char>& whole) {
            std::string text(whole.begin(), whole.end());
            const size_t at = text.find(from);
            if (at != std::string::npos) text.replace(at, from.size(), to);
            return std::vector<char>(text.begin(), text.end());
          }};
}

// One file of a data copy damaged, and the file that is then named with
// words that say what is wrong.
struct DamageCase {
  std::string file;  // as the game names it, "Data\\..."
  Damage damage;
  std::string named = "";  // "": the damaged file itself
  std::string words = "";  // what the line says after the file's name
  std::string ending = "";  // what it ends with, where the case tells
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
  // The scene from which the test's hand opens the scene, the scene's
  // entries before that not counted; none: the keys reach it.
  int32_t from = SCENE_NONE;
  int32_t scene = SCENE_NONE;
  int32_t frames = 0;  // of each visit
  std::function<void(Game&)> prepare;  // before each entry the test makes
  std::function<int32_t(const Game&)> progress;  // none: the frames it stayed
  int32_t pictureFrame = 0;
  uint32_t runFrames = 1200;  // enough for the keys, both visits and the title between them
};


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
    bool away = false, opened = v.from == SCENE_NONE;
    qvtest::ProgramRun run;
    std::string error;
    const auto open = [&](Game& g) {
      if (v.prepare) v.prepare(g);
      g.RequestScene(v.scene);
      opened = true;
    };
    const bool ran = qvtest::RunProgramInChild(
        dir_, "", v.keys, v.runFrames,
        [&](uint32_t) {
          Game& g = g_Game;
          if (g.scene != last) {
            last = g.scene;
            sceneFrames = 0;
            if (g.scene == v.scene && opened) {
              ++seen.visits;
              seen.progress.push_back(0);
            }
          }
          ++sceneFrames;
          if (g.scene == v.scene && seen.visits > 0 && sceneFrames <= v.frames) {
            seen.progress.back() = std::max(seen.progress.back(), v.progress ? v.progress(g) : sceneFrames);
            if (seen.visits == 1 && sceneFrames == v.pictureFrame)
              seen.picture = static_cast<host::HeadlessHost&>(host::Current()).LastFrame();
            if (sceneFrames == v.frames) g.RequestScene(SCENE_TITLE);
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
      // Named on its own, or after the script line that asked for it.
      const std::string named = " " + (c.named.empty() ? c.file : c.named) + ": ";
      EXPECT_EQ(Count(seen.reports, named), 1u) << seen.reports;
      EXPECT_EQ(Count(seen.reports, named + c.words), 1u) << seen.reports;
      if (!c.ending.empty()) {
        EXPECT_EQ(Count(seen.reports, c.ending + "\n"), 1u) << seen.reports;
      }
      EXPECT_EQ(Count(seen.reports, "\n"), 1u) << "no other file is named: " << seen.reports;
      EXPECT_EQ(seen.visits, 2);
      EXPECT_EQ(seen.progress, good.progress) << "the scene goes on as with a good file";
    }
  }

  // The file in the start directory not there, or a folder in its place
  // that no read gets through: named once, with what the scene does
  // without it, and the scene comes as far as with the file.
  void ExpectNamedOnceWhenNotHad(const Visit& v, const std::string& file, const std::string& does) {
    const Seen good = Run(v);
    ASSERT_EQ(good.visits, 2);
    const fs::path path = dir_ / file;
    const std::vector<char> whole = ReadBytes(path);
    ASSERT_FALSE(whole.empty());
    struct Way {
      const char* what;
      bool folder;
      const char* told;
    };
    for (const Way& w : {Way{"removed", false, "missing"}, Way{"a folder in its place", true, "cannot be read"}}) {
      SCOPED_TRACE(file + " " + w.what);
      fs::remove(path);
      if (w.folder) fs::create_directory(path);
      const Seen seen = Run(v);
      fs::remove(path);
      WriteBytes(path, whole);
      EXPECT_EQ(seen.reports, "qv: " + file + ": " + w.told + "; " + does + "\n");
      EXPECT_EQ(seen.visits, 2);
      EXPECT_EQ(seen.progress, good.progress) << "the scene goes on as with the file";
    }
  }
};

// Mode select and the tournament's pages (single bouts): the team edit;
// `frame` is left where later keys may follow.
std::string KeysToTeamEdit(int& frame) {
  frame = 90;
  return "15 down A\n17 up A\n60 down A\n62 up A\n" + qvtest::PlayerTaps("DDDA A", frame);
}

// The team edit with every team drawn at random by its Start: the stage
// plan waits.
std::string KeysToStagePlan() {
  int frame = 0;
  std::string keys = KeysToTeamEdit(frame);
  frame += 30;
  keys += qvtest::PlayerTaps("T", frame);
  return keys;
}

// The team edit from the mode select, for 30 frames a visit.
Visit TeamEdit() {
  Visit v;
  int frame = 0;
  v.keys = KeysToTeamEdit(frame);
  v.scene = SCENE_TEAM_EDIT;
  v.frames = 30;
  return v;
}

// The preset teams' list, damaged, would leave the team edit offering none
// or fewer: it is named once, though the team edit reads it at each entry,
// and the team edit goes on.
TEST_F(DamagedSceneData, TheTeamEditNamesADamagedPresetListOnce) {
  const Visit v = TeamEdit();
  std::vector<DamageCase> cases = EveryWay({"zw_team.txt"});
  cases[0].words = "no #START line; the team edit offers no preset team";
  cases[1].words = "no #END: the file ends inside the teams' block; the team edit offers the ";
  cases.push_back({"zw_team.txt", Replaced("a colour damaged", "3 アンナ", "x アンナ"), "",
                   "line 6: the colour \"x\" is not a number; the team edit offers the 8 preset teams as read"});
  ExpectNamedOnceAndGoneOn(v, cases);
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
TEST_F(DamagedSceneData, TheBoutRankingNamesItsDamagedScriptAndTheGirlsSetOnce) {
  std::vector<DamageCase> cases =
      EveryWay({"Demo\\ZW_Result1.txt", "Data\\CheerGirl_TP.dat", "Data\\CheerGirl_CG.dat"});
  // A script that still plays its board and girls is named as well.
  cases.push_back({"Demo\\ZW_Result1.txt", FIELD, "", "line 155: \"o4\" is not a number",
                   "; the bout ranking goes on with what it read"});
  ExpectNamedOnceAndGoneOn(BoutRanking(KeysToStagePlan()), cases);
}

// A scene of the tournament's close, opened from the stage plan.
Visit FromStagePlan(int32_t scene, int32_t frames) {
  Visit v;
  v.keys = KeysToStagePlan();
  v.from = SCENE_STAGE_PLAN;
  v.scene = scene;
  v.frames = frames;
  return v;
}

// The final ranking's podium script: named, and the announcement goes on.
TEST_F(DamagedSceneData, TheFinalRankingNamesItsDamagedScriptOnce) {
  Visit v = FromStagePlan(SCENE_FINAL_RANKING, 400);
  v.progress = [](const Game&) { return static_cast<int32_t>(::FinalRanking().stage * 16 + ::FinalRanking().left); };
  std::vector<DamageCase> cases = EveryWay({"Demo\\ZW_Result3.txt"});
  cases.push_back({"Demo\\ZW_Result3.txt", FIELD, "", "line 185: \"o0\" is not a number",
                   "; the final ranking goes on with what it read"});
  ExpectNamedOnceAndGoneOn(v, cases);
}

// The tournament ending's script, damaged, stands on black or plays what
// it read: it is named once, and the ending waits for A as with a whole one.
TEST_F(DamagedSceneData, TheTournamentEndingNamesItsDamagedScriptOnce) {
  const Visit v = FromStagePlan(SCENE_TOURNAMENT_ENDING, 120);
  std::vector<DamageCase> cases = EveryWay({"Demo\\ZW_End.txt"});
  cases[0].ending = "; the tournament ending goes on without its pictures until A returns to the title";
  cases.push_back({"Demo\\ZW_End.txt", FIELD, "", "line 69: \"o\" is not a number",
                   "; the tournament ending goes on with what it read"});
  ExpectNamedOnceAndGoneOn(v, cases);
}

// The demo scene from the title, as the story asks for it: the demo of
// `selector`, `frames` frames a visit.
Visit StoryDemo(uint8_t selector) {
  Visit v;
  v.keys = "15 down A\n17 up A\n";  // past the opening
  v.from = SCENE_TITLE;
  v.scene = SCENE_DEMO;
  v.frames = 150;
  v.prepare = [selector](Game& g) { g.demo.selector = selector; };
  return v;
}

// The story's interludes and endings, each damaged where it still has
// everything to play: named once with its first fault, though the story
// plays it again, and it plays as long as a whole one.
TEST_F(DamagedSceneData, AStoryDemoThatDoesNotReadWholeIsNamedOnce) {
  // Each with the line of its first object, whose place across is damaged.
  struct Demo {
    const char* file;
    uint8_t selector;
    const char* line;
  };
  const Demo demos[] = {{"Demo\\VelkoDemo01.txt", 2, "line 74: "}, {"Demo\\VelkoDemo02.txt", 3, "line 74: "},
                        {"Demo\\VelkoDemo03.txt", 4, "line 76: "}, {"Demo\\Ending01.txt", 5, "line 91: "},
                        {"Demo\\PG_EndDemo.txt", 7, "line 86: "}};
  for (const Demo& d : demos)
    ExpectNamedOnceAndGoneOn(StoryDemo(d.selector),
                             {{d.file, FIELD, "", d.line + std::string("\"o\" is not a number"),
                               "; the demo plays with what it read"}});
}

// The common ending, which hands over to its second part by name, on into
// that part.
Visit CommonEnding() {
  Visit v = StoryDemo(5);
  v.frames = 600;  // the first part hands over at about frame 500
  v.runFrames = 1500;
  return v;
}

// The common ending hands over to its second part by name: a name that is
// not there leaves the second part black until A, and is named with the
// script that handed it over, once, though the ending plays again.
TEST_F(DamagedSceneData, AChainedDemoThatIsNotThereIsNamedWithTheScriptThatNamedIt) {
  const Damage misnamed{"its second part misnamed", [](const std::vector<char>& whole) {
                          std::string text(whole.begin(), whole.end());
                          const size_t at = text.find("02.txt", text.find("NextDemoFileName Ending02.txt"));
                          if (at != std::string::npos) text[at + 1] = 'Z';
                          return std::vector<char>(text.begin(), text.end());
                        }};
  ExpectNamedOnceAndGoneOn(CommonEnding(), {{"Demo\\Ending01.txt", misnamed, "Demo\\Ending0Z.txt",
                                "missing; the demo shows nothing until A ends it",
                                "qv: Demo\\Ending01.txt (NextDemoFileName): Demo\\Ending0Z.txt: missing; the demo "
                                "shows nothing until A ends it"}});
}

// The second part there but damaged is its own fault, not the first
// part's: it is named alone, and plays with what it read.
TEST_F(DamagedSceneData, AChainedDemoThatIsThereButDamagedIsNamedAlone) {
  ExpectNamedOnceAndGoneOn(CommonEnding(), {{"Demo\\Ending02.txt", FIELD, "", "line 98: ",
                                             "qv: Demo\\Ending02.txt: line 98: \"o\" is not a number; the demo plays "
                                             "with what it read"}});
}

// The opening plays at the start and again after a story's ending. One with
// nothing to play ends at once each time, one refused for its size shows
// nothing until A; either is named the first time only, by one line.
TEST_F(DamagedSceneData, ADamagedOpeningIsNamedOnceThoughItPlaysAgain) {
  Visit v;
  v.scene = SCENE_DEMO;
  v.frames = 100;
  v.prepare = [](Game& g) { g.demo.selector = 1; };
  const Damage tooLarge{"larger than a text may be", [](const std::vector<char>& whole) {
                          std::vector<char> bytes = whole;
                          bytes.resize(TextReader::MAX_FILE_BYTES + 1, ' ');
                          return bytes;
                        }};
  struct Case {
    Damage damage;
    std::string words;
    bool endsAtOnce;
  };
  const Case cases[] = {
      {EMPTY, "empty; no objects (#PUT) to play; the demo ends at once", true},
      {NOISE, "none of its lines opens a section", true},
      {tooLarge, "a text file larger than 4 MiB, refused unread", false},
  };
  const fs::path opening = dir_ / "Demo" / "Opening.txt";
  const std::vector<char> whole = ReadBytes(opening);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage.what);
    WriteBytes(opening, c.damage.make(whole));
    const Seen seen = Run(v);
    EXPECT_EQ(Count(seen.reports, "qv: Demo\\Opening.txt: " + c.words), 1u) << seen.reports;
    EXPECT_EQ(Count(seen.reports, "\n"), 1u) << seen.reports;
    ASSERT_EQ(seen.visits, 2);
    for (const int32_t stayed : seen.progress) {
      if (c.endsAtOnce) {
        EXPECT_LT(stayed, 40);
      } else {
        EXPECT_EQ(stayed, v.frames);
      }
    }
  }
}

// Team 1's uniform cut short: its girl, coming on after team 2's, wears the
// colours her picture was loaded in, which are those of the generated
// uniform, not team 2's left over.
TEST_F(DamagedSceneData, AGirlWhoseUniformIsCutWearsHerPicturesOwnColours) {
  const Visit v = BoutRanking(KeysToStagePlan());
  const Seen good = Run(v);
  ASSERT_EQ(good.picture.size(), 320u * 240u);
  const fs::path uniform = dir_ / "Graphic" / "CheerGirl_Palette01.bin";
  const std::vector<char> whole = ReadBytes(uniform);
  for (const size_t size : {size_t{0}, size_t{500}}) {
    SCOPED_TRACE(size);
    WriteBytes(uniform, std::vector<char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    const Seen seen = Run(v);
    EXPECT_EQ(Count(seen.reports, "Graphic\\CheerGirl_Palette01.bin: " + std::to_string(size) + " bytes"), 1u)
        << seen.reports;
    EXPECT_EQ(seen.progress, good.progress);
    EXPECT_TRUE(seen.picture == good.picture) << "team 1's girl in her own colours";
  }
}

// The cheer girls' list cut short or with a line that does not read is
// named, and the game starts with the girls that are whole or as read; a
// list of fewer girls that is closed is good data.
TEST_F(DamagedSceneData, ACheerGirlListCutShortIsNamedAndAShortWholeOneIsNot) {
  const fs::path list = dir_ / "Data" / "CheerGirlData.txt";
  const std::vector<char> whole = ReadBytes(list);
  const std::string text(whole.begin(), whole.end());
  const size_t third = text.find("#DEF\r\n", text.find("#DEF\r\n", text.find("#DEF\r\n") + 1) + 1);
  ASSERT_NE(third, std::string::npos);
  const std::string twoGirls = text.substr(0, third) + "#END\r\n";
  const auto replaced = [&text, third](const std::string& from, const std::string& to) {
    std::string damaged = text;
    const size_t at = damaged.find(from, third);
    return at == std::string::npos ? std::string() : damaged.replace(at, from.size(), to);
  };
  // "line N: " of the first `from` in the third girl's block, and the end of
  // the line that names the list with all her girls or one fewer.
  const auto lineOf = [&text, third](const std::string& from) {
    const auto at = static_cast<std::ptrdiff_t>(text.find(from, third));
    return "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1) + ": ";
  };
  const size_t girls = Count(text, "#DEFEND");
  const auto asRead = [](size_t count) {
    return "; the tournament offers the " + std::to_string(count) + " girls as read\n";
  };
  struct Case {
    const char* what;
    std::string bytes;
    size_t named;
    std::string words = "";
  };
  const Case cases[] = {
      {"cut to half", text.substr(0, text.size() / 2), 1},
      {"cut after its last block", text.substr(0, text.rfind("#END")), 1},
      {"two girls and the end", twoGirls, 0},
      {"the third girl's #DEF damaged", replaced("#DEF\r\n", "#DEX\r\n"), 1,
       lineOf("#DEF\r\n") + "\"#DEX\" is no tag of the girls' list" + asRead(girls - 1)},
      {"the third girl's #DEFEND damaged", replaced("#DEFEND\r\n", "#DEFENX\r\n"), 1,
       lineOf("#DEFEND\r\n") + "\"#DEFENX\" is no tag of the girls' list" + asRead(girls - 1)},
      {"the third girl's status damaged", replaced("#STATUS ", "#STATUS x"), 1,
       lineOf("#STATUS ") + "\"x-5\" is not a number" + asRead(girls)},
      // Her block closed twice: the second #DEFEND closes nothing.
      {"the third girl's #DEFEND doubled", replaced("#DEFEND\r\n", "#DEFEND\r\n#DEFEND\r\n"), 1,
       lineOf("#DEF\r\n#BASIC サキ") + "#DEFEND outside a girl's block: it closes no #DEF" + asRead(girls)},
      // A text past her count has nowhere to go.
      {"a #MES index past her four", replaced("#MES 3 ", "#MES 4 "), 1,
       lineOf("#MES 3 ") + "#MES \"4\" is outside a girl's 4 messages (0 to 3)" + asRead(girls)},
      {"a #HELP index past her five", replaced("#HELP 4 ", "#HELP 5 "), 1,
       lineOf("#HELP 4 ") + "#HELP \"5\" is outside a girl's 5 help lines (0 to 4)" + asRead(girls)},
      {"a #HELP index below her first", replaced("#HELP 0 ", "#HELP -1 "), 1,
       lineOf("#HELP 0 ") + "#HELP \"-1\" is outside a girl's 5 help lines (0 to 4)" + asRead(girls)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(list, std::vector<char>(c.bytes.begin(), c.bytes.end()));
    std::string out;
    ASSERT_EQ(qvtest::RunHeadless(dir_, "--frames 60 --trace", out), 0) << out.substr(0, 2000);
    ASSERT_FALSE(c.bytes.empty());
    EXPECT_EQ(Count(out, "qv: Data\\CheerGirlData.txt: " + c.words), c.named) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), c.named) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 60 scene 1 "), std::string::npos) << "the game starts: its opening plays";
  }
}

// A story at its sixth round in slot 0, and "continue" in the mode select
// loading it: the anteroom. A story at round 0 stands between leagues: its
// rules come first, and A on them draws the new league.
std::string KeysToAnteroom(const fs::path& data, uint8_t round = 5) {
  StoryState st;
  st.round = round;
  for (int t = 0; t < st.teamCount; ++t) {
    st.pairs[t][0] = static_cast<uint16_t>(t == 0 ? 0 : t + 1);
    st.pairs[t][1] = static_cast<uint16_t>(t == 0 ? 1 : t + 8);
    st.colours[t] = static_cast<uint8_t>(t);
  }
  StoryChar chars[2];
  for (StoryChar& c : chars) {
    c.ClearStoryChar();
    c.SetName("\x82\xa0\x82\xa9");  // あか
    c.GenerateStoryChar();
  }
  const std::vector<uint8_t> save = MakeStorySave(st, chars, 1, 2);
  EXPECT_TRUE(host::WriteFileAtomic((data / "Save00.dat").string(), save.data(), save.size()));
  int frame = 90;
  return "15 down A\n17 up A\n60 down A\n62 up A\n" + qvtest::PlayerTaps(round == 0 ? "ADA  A    A" : "ADA  A", frame);
}

// A story loaded between leagues, on into the anteroom after the new
// league is drawn; each entry the test makes draws the run's next league.
Visit NextLeague(const fs::path& data) {
  Visit v;
  v.keys = KeysToAnteroom(data, 0);
  v.scene = SCENE_ANTEROOM;
  v.frames = 60;
  v.prepare = [](Game& g) {
    g.anteroom.coachScene = 0;
    StartSeason(g);
  };
  return v;
}

// The league's list of computer pairs, damaged, leaves pairs drawn at
// random where the file gave them: it is named once, though a later league
// of the run reads it again, and the story goes on to the anteroom.
TEST_F(DamagedSceneData, TheLeagueNamesADamagedPairListOnce) {
  const Visit v = NextLeague(dir_);
  std::vector<DamageCase> cases = EveryWay({"pair.txt"});
  cases[0].words = "no #START line";
  cases[1].words = "no #END: the file ends inside the pairs' block";
  cases.push_back({"pair.txt", Replaced("a name damaged", "ケンジ", "ケンヂ"), "",
                   qvtest::Utf8(u8"line 5: \"ケンヂ\" is no character of the roster")});
  cases.push_back({"pair.txt", Replaced("a colour damaged", "3 ジロウ", "x ジロウ"), "",
                   "line 8: the colour \"x\" is not a number"});
  for (DamageCase& c : cases) c.ending = "; the league draws at random the pairs it cannot take from it";
  ExpectNamedOnceAndGoneOn(v, cases);
}

// The team edit without its preset teams' list offers no preset team, the
// league without its pair list draws every computer pair: either list not
// had is named, once in the run though read again, and the scene goes on.
TEST_F(DamagedSceneData, ATeamOrPairListNotHadIsNamedOnce) {
  ExpectNamedOnceWhenNotHad(TeamEdit(), "zw_team.txt", "the team edit offers no preset team");
  ExpectNamedOnceWhenNotHad(NextLeague(dir_), "pair.txt", "the league draws every computer pair at random");
}

// The first `count` records of a tile or frame file, written whole with
// their count: a file that is itself in order.
Damage FirstRecords(bool tiles, uint16_t count) {
  return {tiles ? "its first grids alone" : "its first frames alone", [tiles, count](const std::vector<char>& whole) {
            ByteReader in(reinterpret_cast<const uint8_t*>(whole.data()), whole.size());
            std::vector<uint8_t> bytes;
            if (tiles) {
              std::unique_ptr<TilePat[]> grids;
              uint16_t n = 0;
              if (ReadTilePatFile(in, grids, n) && n >= count) bytes = WriteTilePatFile(grids.get(), count);
            } else {
              std::unique_ptr<GraphicFrame[]> frames;
              uint16_t n = 0;
              if (ReadCharGraphicFile(in, frames, n) && n >= count)
                bytes = WriteCharGraphicFile(frames.get(), count, static_cast<uint8_t>(whole[12]));
            }
            return std::vector<char>(bytes.begin(), bytes.end());
          }};
}

// The tile file's count lowered in place: its grids go on past it.
const Damage LOWER_GRID_COUNT{"its grid count lowered to 5", [](const std::vector<char>& whole) {
                                std::vector<char> bytes = whole;
                                bytes[2] = 5;
                                bytes[3] = 0;
                                return bytes;
                              }};

// The anteroom's own graphics: named, and the menu goes on without the
// figures; after the title the anteroom loads them again, as after a match.
// A frame file that is in order but short of the pair's 17 frames is named,
// and so is one whose frames name grids a tile file in order lacks; a tile
// file whose count was lowered is named itself.
TEST_F(DamagedSceneData, TheAnteroomNamesItsDamagedGraphicsOnce) {
  Visit v;
  v.keys = KeysToAnteroom(dir_);
  v.scene = SCENE_ANTEROOM;
  v.frames = 60;
  v.prepare = [](Game& g) { g.anteroom.coachScene = 0; };
  std::vector<DamageCase> cases = EveryWay({"Data\\AnteroomTilePat.dat", "Data\\AnteroomCG.dat"});
  cases.push_back({"Data\\AnteroomCG.dat", FirstRecords(false, 10), "", "holds 10 frames, fewer than the 17"});
  cases.push_back({"Data\\AnteroomTilePat.dat", FirstRecords(true, 5), "Data\\AnteroomCG.dat", "frame "});
  cases.push_back({"Data\\AnteroomTilePat.dat", LOWER_GRID_COUNT, "", ""});
  ExpectNamedOnceAndGoneOn(v, cases);
}

// The colours of an 8-bit picture as a palette file: three bytes a colour,
// blue first, the colours it does not have black.
std::vector<char> PaletteOfPicture(const std::vector<char>& bmp) {
  const auto u32 = [&bmp](size_t at) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(bmp[at + k])) << (8 * k);
    return v;
  };
  std::vector<char> palette(768, 0);
  if (bmp.size() < 54) return palette;
  const size_t at = 14 + u32(14);
  const uint32_t used = u32(46) ? std::min<uint32_t>(u32(46), 256) : 256;
  for (size_t i = 0; i < used && at + 4 * i + 3 <= bmp.size(); ++i)
    for (size_t c = 0; c < 3; ++c) palette[3 * i + c] = bmp[at + 4 * i + c];
  return palette;
}

// Battle mode, one human of four, Start filling the places with the
// computer's characters, then on into the stage select and the battle.
// Team 2's palette colours the second place's body in the select.
TEST_F(DamagedSceneData, TheCharacterSelectNamesACutTeamPaletteAndShowsTheBodyInItsPicturesColours) {
  int frame = 90;
  const std::string keys =
      File("keys.txt", "15 down A\n17 up A\n60 down A\n62 up A\n" + qvtest::PlayerTaps("DAA A  T    RA", frame));
  constexpr int SELECT_FILLED = 172;  // the four places filled, before the stage select
  const fs::path palette = dir_ / "Graphic" / "02pPalette.bin";
  const std::vector<char> whole = ReadBytes(palette);
  // The select alone, its picture; or on into the battle.
  const auto run = [&](std::string& out, bool battle) {
    const fs::path shot = dir_ / "select.png";
    const int frames = battle ? 2 * SELECT_FILLED : SELECT_FILLED;
    EXPECT_EQ(qvtest::RunHeadless(dir_,
                                  "--input " + keys + " --frames " + std::to_string(frames) + " --trace --shot '" +
                                      shot.string() + "'",
                                  out),
              0);
    qvtest::Shot picture;
    EXPECT_TRUE(battle || picture.Read(shot));
    return picture;
  };
  // The reference: the palette file holding the body picture's own colours.
  WriteBytes(palette, PaletteOfPicture(ReadBytes(dir_ / "Graphic" / "CharSelBody.bmp")));
  std::string clean;
  const qvtest::Shot reference = run(clean, false);
  EXPECT_EQ(clean.find("qv: "), std::string::npos) << clean;
  EXPECT_EQ(qvtest::ScenesOf(clean).back(), SCENE_CHARACTER_SELECT);
  for (const size_t size : {size_t{0}, size_t{500}, size_t{767}}) {
    SCOPED_TRACE(size);
    WriteBytes(palette, std::vector<char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    const std::string named = "qv: Graphic\\02pPalette.bin: " + std::to_string(size) + " bytes";
    std::string out;
    const qvtest::Shot damaged = run(out, false);
    EXPECT_EQ(Count(out, named), 1u) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), 1u) << out.substr(0, 2000);
    size_t differing = 0;
    for (uint32_t y = 0; y < 240; ++y)
      for (uint32_t x = 0; x < 320; ++x) differing += damaged.At(x, y) != reference.At(x, y);
    EXPECT_EQ(differing, 0u) << "the body drawn in its picture's colours, not black";
    // The battle that follows reads the file again and names it no more.
    std::string on;
    run(on, true);
    EXPECT_EQ(Count(on, named), 1u) << on.substr(0, 2000);
    const std::vector<int> scenes = qvtest::ScenesOf(on);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), SCENE_FIGHT_START), scenes.end()) << "the battle begins";
  }
}

}  // namespace
