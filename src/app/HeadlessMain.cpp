// qv-headless: the real program on the headless host.
//
//   qv-headless [--data DIR] [--frames N] [--input FILE] [--shot FILE.png]
//               [--shot-every N DIR] [--audio FILE.wav] [--trace]
//   qv-headless [--data DIR] --sheet SET FILE.png
//   qv-headless [--data DIR] --effects-sheet FILE.png
//   qv-headless [--data DIR] --stage N FILE.png [--frames K]
//   qv-headless [--data DIR] --battle FILE [run options as above]
//   qv-headless [--data DIR] --replay FILE [run options as above]
//   ... [--fast] [--until-results]
//
// --sheet draws every frame of one graphic set (0 the common set, 1 to 5 the
// style sets, 6 and 7 the special sets, 8 the weapon frames) into one picture
// instead of running the program. --effects-sheet draws every effect kind at
// several frames, the banners, damage numbers, floor items and the joint gauge.
// --stage draws battle stage N's back picture
// at its start scroll with its objects, the map's cells outlined by kind and
// the start places marked; with --frames the objects first move K frames and
// the outlines are left out. --battle runs the fighters of a battle file
// (app/BattleFile.h) on its stage instead of the front end; --trace then adds
// one group per fighter in play to each line, as it does for the battles the
// front end starts (F4 on the title plays "Replay.bin"). --replay starts with
// the replay in FILE, as F4 on the title would play it. A frame that runs
// several battle steps (above 100 % speed) traces each of them on a line of
// its own. --fast runs every update without drawing, keeps no picture and
// mixes no sound, and at the end prints how many battle steps ran a second.
// --until-results ends the run at the first frame of a battle's results,
// within the frame limit.
//
// --trace also prints, when a fight is asked for, the line-up in force, the
// stage chosen and each place's character, type and fighter kind.
//
// Any run may add --nav-fill memo|every-step|check, how the computer
// players' distance fill runs (fighter/NavGrid.h), and --status-panel
// kept|redraw|check, how the battle's status panel is drawn
// (battle/StatusPanel.h); each prints its counts at the end, and a check
// that found a difference ends the run with status 3.
//
// --random-input SEED makes the keys up as the run goes (app/RandomPlay.h):
// both players' keys at random, bursts of A, a lean toward the mode of the
// mode select that the seed picks, F3 and F4 on the title now and then.
// --trace then ends each frame's line with "picture=" and a checksum of
// the picture presented, and on its last frame the run loads every save
// the game holds as the story's continue would, naming on stderr any that
// does not load.
//
// An input file holds lines "FRAME down|up KEY", and "FRAME deactivate" and
// "FRAME activate" for the window losing and regaining the focus.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleRun.h"
#include "app/CheckModes.h"
#include "app/ContactSheet.h"
#include "app/EffectSheet.h"
#include "app/ProgramMain.h"
#include "app/RandomPlay.h"
#include "app/StagePicture.h"
#include "battle/Battle.h"
#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/StorySave.h"
#include "host/Files.h"
#include "host/HeadlessHost.h"
#include "host/PngWriter.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "platform/WaveWriter.h"

namespace {

void Usage() {
  std::fputs(
      "usage: qv-headless [--data DIR] [--frames N] [--input FILE] [--shot FILE.png]\n"
      "                   [--shot-every N DIR] [--audio FILE.wav] [--trace]\n"
      "                   [--nav-fill memo|every-step|check] [--status-panel kept|redraw|check]\n"
      "                   [--random-input SEED]\n"
      "       qv-headless [--data DIR] --sheet SET FILE.png\n"
      "       qv-headless [--data DIR] --effects-sheet FILE.png\n"
      "       qv-headless [--data DIR] --stage N FILE.png [--frames K]\n"
      "       qv-headless [--data DIR] --battle FILE [--frames N] [--input FILE] [--shot FILE.png] ...\n"
      "       qv-headless [--data DIR] --replay FILE [--frames N] [--input FILE] [--shot FILE.png] ...\n"
      "       qv-headless ... [--battle FILE | --replay FILE] --fast [--frames N] [--input FILE] [--trace]\n"
      "       qv-headless ... [--battle FILE | --replay FILE] --until-results [run options]\n",
      stderr);
}

// An option refused: the option, what it takes and the value given, then the usage.
int Refuse(const std::string& option, const char* wants, const char* given) {
  std::fprintf(stderr, "qv-headless: %s takes %s, not \"%s\"\n", option.c_str(), wants, given);
  Usage();
  return 2;
}

bool ParseCount(const char* text, uint32_t& out) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text, &end, 10);
  if (!text[0] || *end || v == 0 || v > 100000000UL) return false;
  out = static_cast<uint32_t>(v);
  return true;
}

// Starts the screen on the headless host for a picture drawn instead of a run.
bool StartPictureScreen(host::HeadlessHost& headless) {
  headless.SetEchoMessages(true);
  host::Install(&headless);
  ScreenInitParam param;
  param.hasWindow = true;
  if (g_Screen.Init(param)) return true;
  std::fputs("qv-headless: the screen did not start\n", stderr);
  return false;
}

// Draws a picture with `draw` (which says why it could not) and writes it.
template <typename Picture, typename Draw>
bool DrawAndWrite(Picture& picture, Draw draw, const std::string& file) {
  std::string error;
  if (!draw(picture, error)) {
    std::fprintf(stderr, "qv-headless: %s\n", error.c_str());
    return false;
  }
  if (!host::WritePng565(file, picture.pixels.data(), picture.width, picture.height, picture.width)) {
    std::fprintf(stderr, "qv-headless: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

// Draws one graphic set's contact sheet and writes it.
int WriteContactSheet(host::HeadlessHost& headless, int32_t set, const std::string& file) {
  if (!StartPictureScreen(headless)) return 1;
  ContactSheetImage image;
  auto draw = [set](ContactSheetImage& out, std::string& error) { return DrawContactSheet(set, out, error); };
  if (!DrawAndWrite(image, draw, file)) return 1;
  std::printf("set %d: %d frames, %d columns of %dx%d cells below a %d-pixel header\n", set, image.frames,
              image.columns, image.cellWidth, image.cellHeight, image.header);
  return 0;
}

// Draws the effects sheet and writes it.
int WriteEffectSheet(host::HeadlessHost& headless, const std::string& file) {
  if (!StartPictureScreen(headless)) return 1;
  EffectSheetImage image;
  if (!DrawAndWrite(image, [](EffectSheetImage& out, std::string& error) { return DrawEffectSheet(g_Game, out, error); }, file)) return 1;
  std::printf("effects sheet: %dx%d\n", image.width, image.height);
  return 0;
}

// Draws one battle stage and writes it.
int WriteStagePicture(host::HeadlessHost& headless, int32_t n, const std::string& file, uint32_t ticks) {
  if (!StartPictureScreen(headless)) return 1;
  // The objects' shadows and boxes are system pictures.
  if (!LoadSystemResources()) g_ShadowPat = -1;
  StagePicture picture;
  auto draw = [n, ticks](StagePicture& out, std::string& error) { return DrawStagePicture(g_Game, n, out, error, ticks); };
  if (!DrawAndWrite(picture, draw, file)) return 1;
  const Stage& stage = g_Game.stage;
  std::printf("stage %d: %dx%d cells, scroll %d,%d, start x %d, start lines %d %d %d\n", n,
              stage.GetMap().GetWidth(), stage.GetRowCount(), stage.GetScrollX(), stage.GetScrollY(),
              stage.GetStartX(), stage.GetStartLine(0), stage.GetStartLine(1), stage.GetStartLine(2));
  return 0;
}

// A checksum of the picture presented last (FNV-1a over its pixels).
uint32_t PictureSum(const host::HeadlessHost& headless) {
  uint32_t h = 2166136261u;
  for (uint16_t p : headless.LastFrame()) {
    h = (h ^ (p & 0xFFu)) * 16777619u;
    h = (h ^ (p >> 8)) * 16777619u;
  }
  return h;
}

// Loads every save there is, as the story's continue would; false when one
// does not load, named on stderr.
bool CheckSaves() {
  bool good = true;
  for (int slot = 0; slot < SAVE_SLOTS; ++slot) {
    std::vector<uint8_t> bytes;
    if (!host::ReadWholeFile(SaveSlotPath(slot), bytes)) continue;
    StoryState preview = g_Game.story;
    if (g_Game.LoadGame(slot, &preview)) continue;
    std::fprintf(stderr, "qv-headless: the game does not load its own Save%02d.dat\n", slot);
    good = false;
  }
  return good;
}

// A battle of the front end (a replay too) is traced like a battle file's.
bool InBattleScenes() {
  return g_Game.scene == SCENE_FIGHT_START || g_Game.scene == SCENE_FIGHT || g_Game.scene == SCENE_RESULTS;
}

// The scene fields of a trace line, after its frame number.
std::string SceneFields() {
  char text[64];
  std::snprintf(text, sizeof text, "scene %d next %d wipe %u/%d", g_Game.scene, g_Game.nextScene,
                static_cast<unsigned>(g_Game.wipe.state), g_Game.wipe.counter);
  return text;
}

// The battle steps run so far and, when tracing, the lines of those of the
// current frame: above 100 % speed a frame runs several, and each gets a line.
struct StepLog {
  bool trace = false;
  uint64_t steps = 0;
  std::vector<std::string> lines;
};
StepLog g_stepLog;

void LogStep(Game&) {
  ++g_stepLog.steps;
  if (g_stepLog.trace) g_stepLog.lines.push_back(SceneFields() + BattleTraceGroups());
}

// What the command line asks for.
struct Options {
  std::string dataDir, inputFile, shotFile, shotDir, audioFile;
  std::string sheetFile, stageFile, battleFile, effectsFile, replayFile;
  int32_t sheetSet = -1, stageNumber = -1;
  uint32_t frames = 600, shotEvery = 0, randomSeed = 0;
  bool framesGiven = false;
  bool trace = false, fast = false;
  bool untilResults = false;
};

// The status the program ends with before the game runs; none to go on.
using EarlyExit = std::optional<int>;

// A whole number from `low` to `high`, the whole of `text`.
bool ParseInRange(const char* text, long low, long high, int32_t& out) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (!text[0] || *end || n < low || n > high) return false;
  out = static_cast<int32_t>(n);
  return true;
}

EarlyExit ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "qv-headless: %s needs %s\n", a.c_str(), what);
        std::exit(2);
      }
      return argv[++i];
    };
    constexpr const char* COUNT = "a number from 1 to 100000000";
    if (a == "--data") o.dataDir = value("a directory");
    else if (a == "--frames") {
      const char* count = value("a number");
      if (!ParseCount(count, o.frames)) return Refuse(a, COUNT, count);
      o.framesGiven = true;
    } else if (a == "--input") o.inputFile = value("a file");
    else if (a == "--shot") o.shotFile = value("a file");
    else if (a == "--shot-every") {
      const char* count = value("a number");
      if (!ParseCount(count, o.shotEvery)) return Refuse(a, COUNT, count);
      o.shotDir = value("a directory");
    } else if (a == "--audio") o.audioFile = value("a file");
    else if (a == "--trace") o.trace = true;
    else if (a == "--random-input") {
      if (!ParseCount(value("a seed"), o.randomSeed)) {
        std::fprintf(stderr, "qv-headless: --random-input needs a seed from 1\n");
        return 2;
      }
    }
    else if (a == "--until-results") o.untilResults = true;
    else if (IsCheckModeOption(a)) {
      const char* mode = value("a mode");
      if (!SetCheckMode(a, mode))
        return Refuse(a, a == "--nav-fill" ? "memo, every-step or check" : "kept, redraw or check", mode);
    }
    else if (a == "--sheet") {
      const char* set = value("a set number");
      if (!ParseInRange(set, 0, CONTACT_SHEET_SETS - 1, o.sheetSet)) {
        const std::string sets = "a set from 0 to " + std::to_string(CONTACT_SHEET_SETS - 1);
        return Refuse(a, sets.c_str(), set);
      }
      o.sheetFile = value("a file");
    }
    else if (a == "--stage") {
      const char* number = value("a stage number");
      if (!ParseInRange(number, 1, 99, o.stageNumber)) return Refuse(a, "a stage from 1 to 99", number);
      o.stageFile = value("a file");
    }
    else if (a == "--battle") o.battleFile = value("a file");
    else if (a == "--replay") o.replayFile = value("a file");
    else if (a == "--fast") o.fast = true;
    else if (a == "--effects-sheet") o.effectsFile = value("a file");
    else if (a == "--help" || a == "-h") { Usage(); return 0; }
    else {
      std::fprintf(stderr, "qv-headless: unknown option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }
  return std::nullopt;
}

// Options that cannot go together.
EarlyExit RefuseClashingOptions(const Options& o) {
  if (!o.battleFile.empty() && !o.replayFile.empty()) {
    std::fputs("qv-headless: --battle and --replay each start a battle of their own; give one\n", stderr);
    return 2;
  }
  if (o.fast && (!o.shotFile.empty() || !o.shotDir.empty() || !o.audioFile.empty())) {
    std::fputs("qv-headless: --fast draws no picture and mixes no sound (no --shot, --shot-every or --audio)\n",
               stderr);
    return 2;
  }
  if (o.randomSeed && (!o.inputFile.empty() || o.fast)) {
    std::fputs("qv-headless: --random-input makes its own keys and looks at the pictures (no --input or --fast)\n",
               stderr);
    return 2;
  }
  return std::nullopt;
}

// A replay must be readable now; a battle file is read and its battle set up
// to start in place of the front end.
EarlyExit ReadBattleFiles(const Options& o) {
  if (!o.replayFile.empty()) {
    std::vector<uint8_t> bytes;
    if (!host::ReadWholeFile(o.replayFile, bytes)) {
      std::fprintf(stderr, "qv-headless: cannot read %s\n", o.replayFile.c_str());
      return 2;
    }
  }
  if (!o.battleFile.empty()) {
    std::vector<uint8_t> bytes;
    BattleFile battle;
    std::string error;
    if (!host::ReadWholeFile(o.battleFile, bytes)) {
      std::fprintf(stderr, "qv-headless: cannot read %s\n", o.battleFile.c_str());
      return 2;
    }
    if (!ParseBattleFile(std::string(bytes.begin(), bytes.end()), battle, error)) {
      std::fprintf(stderr, "qv-headless: %s: %s\n", o.battleFile.c_str(), error.c_str());
      return 2;
    }
    InstallBattleRun(battle);
  }
  return std::nullopt;
}

// The keys of an input file, pressed at their frames.
EarlyExit ReadInputScript(const std::string& inputFile, host::HeadlessHost& headless) {
  if (inputFile.empty()) return std::nullopt;
  std::vector<uint8_t> bytes;
  if (!host::ReadWholeFile(inputFile, bytes)) {
    std::fprintf(stderr, "qv-headless: cannot read %s\n", inputFile.c_str());
    return 2;
  }
  std::vector<host::ScriptedKey> keys;
  std::string error;
  if (!host::ParseInputScript(std::string(bytes.begin(), bytes.end()), keys, error)) {
    std::fprintf(stderr, "qv-headless: %s: %s\n", inputFile.c_str(), error.c_str());
    return 2;
  }
  headless.SetInput(std::move(keys));
  return std::nullopt;
}

// Paths given on the command line are taken before moving to the data.
void MakePathsAbsolute(Options& o) {
  auto absolute = [](std::string& p) {
    if (!p.empty()) p = std::filesystem::absolute(p).string();
  };
  absolute(o.shotFile);
  absolute(o.shotDir);
  absolute(o.audioFile);
  absolute(o.sheetFile);
  absolute(o.stageFile);
  absolute(o.effectsFile);
  absolute(o.replayFile);
}

// Moves to the data and makes the directory the shots go to.
EarlyExit EnterDataDir(const Options& o) {
  if (!o.dataDir.empty() && ::chdir(o.dataDir.c_str()) != 0) {
    std::fprintf(stderr, "qv-headless: cannot enter %s\n", o.dataDir.c_str());
    return 2;
  }
  if (!o.shotDir.empty()) std::filesystem::create_directories(o.shotDir);
  return std::nullopt;
}

// A picture drawn instead of a run, when one is asked for.
EarlyExit DrawAskedPicture(host::HeadlessHost& headless, const Options& o) {
  if (o.sheetSet >= 0) return WriteContactSheet(headless, o.sheetSet, o.sheetFile);
  if (!o.effectsFile.empty()) return WriteEffectSheet(headless, o.effectsFile);
  if (o.stageNumber >= 0) return WriteStagePicture(headless, o.stageNumber, o.stageFile, o.framesGiven ? o.frames : 0);
  return std::nullopt;
}

// With --trace, one line for every fight: the line-up and the set-up it is
// fought with. A fight asked for with its line-up and stage chosen is told
// on the frame it is asked for. The rest wait for the first frame of their
// fight start: a replay's line-up is the file's, read only as its fight
// begins, and the line tells the fighters the file made; so does survival's,
// whose seven opponents and two teams are drawn as the fight is prepared (a
// rematch fields those standing when the last fight ended); a random stage
// is drawn as the fight is prepared too; and a rematch from the results is
// never asked for anew, the fight staying the scene asked for throughout.
class FightSetupTrace {
 public:
  void AfterFrame() {
    const bool asked = g_Game.nextScene == SCENE_FIGHT && tracedNext_ != SCENE_FIGHT;
    const bool begun = g_Game.scene == SCENE_FIGHT_START && tracedScene_ != SCENE_FIGHT_START;
    tracedNext_ = g_Game.nextScene;
    tracedScene_ = g_Game.scene;
    // Back on the title with no fight asked for: the file or the stage could not be read.
    if (g_Game.scene == SCENE_TITLE && g_Game.nextScene != SCENE_FIGHT) told_ = false;
    if (asked && !Prepared() && g_Game.defaultSetup.stage != 0) {
      PrintLine(g_Game.defaultSetup.stage, false);
      told_ = true;
    }
    if (!begun) return;
    if (!told_) PrintLine(g_BattleSetup.stage, Prepared());
    told_ = false;
  }

 private:
  // The fights whose fighters are made only as the fight is prepared.
  static bool Prepared() { return g_ReplayPlayback || g_Game.playMode == PLAY_MODE_SURVIVAL; }

  // The places as the fighters were made (`made`), or as the line-up hands them to the battle.
  static void PrintLine(uint8_t stage, bool made) {
    const BattleSetup& s = g_BattleSetup;
    std::printf("fight setup fighters %u humans %u teams %u stage %u order", s.fighterCount, s.humanCount, s.teamCount,
                stage);
    for (uint8_t p : s.participantOrder) std::printf(" %u", p);
    std::printf(" places");
    for (int p = 0; p < 8 && p < s.fighterCount; ++p) {
      const Fighter& f = g_Fighters[s.participantOrder[p] & 7];
      if (made)
        std::printf(" %u/%u/%u", f.GetCharacterNo(), f.GetStyle(), f.GetKind());
      else
        std::printf(" %u/%u/%u", g_Game.lineUp.characters[p], g_Game.lineUp.styles[p], g_Game.lineUp.kinds[p]);
    }
    std::printf("\n");
  }

  int32_t tracedNext_ = SCENE_NONE;
  int32_t tracedScene_ = SCENE_NONE;
  bool told_ = false;  // the fight asked for is told; its fight start is not to tell it again
};

// What the run does at the end of every frame: the timing, the trace, the
// random keys and the shots.
class FrameWatch {
 public:
  FrameWatch(const Options& o, host::HeadlessHost& headless) : o_(o), headless_(headless), play_(o.randomSeed) {}

  // Starts the timing of --fast.
  void Start() { frameEnd_ = host::WallMicros(); }

  void AfterFrame(uint32_t frame) {
    if (o_.fast) TimeBattleSteps();
    if (o_.trace) TraceFrame(frame);
    if (o_.untilResults && g_Game.scene == SCENE_RESULTS) headless_.SetFrameLimit(frame);
    if (o_.randomSeed) PressRandomKeys(frame);
    if (o_.shotEvery && frame % o_.shotEvery == 0) TakeShot(frame);
  }

  bool SavesGood() const { return savesGood_; }

  // --fast's report: the battle steps a second of the frames that ran them.
  void PrintSpeed() const {
    const double seconds = static_cast<double>(stepping_) / 1e6;
    std::printf("fast: %llu battle steps in %.3f s, %.0f steps per second\n",
                static_cast<unsigned long long>(g_stepLog.steps), seconds,
                seconds > 0 ? static_cast<double>(g_stepLog.steps) / seconds : 0.0);
  }

 private:
  // --fast times the frames that ran battle steps, from one frame's end to the next.
  void TimeBattleSteps() {
    const uint64_t now = host::WallMicros();
    if (g_stepLog.steps != stepsBefore_) stepping_ += now - frameEnd_;
    frameEnd_ = now;
    stepsBefore_ = g_stepLog.steps;
  }

  void TraceFrame(uint32_t frame) {
    // The frame's line shows its last step; any before it have their own.
    for (size_t i = 0; i + 1 < g_stepLog.lines.size(); ++i)
      std::printf("frame %u %s\n", frame, g_stepLog.lines[i].c_str());
    g_stepLog.lines.clear();
    std::printf("frame %u %s%s", frame, SceneFields().c_str(),
                o_.battleFile.empty() && !InBattleScenes() ? "" : BattleTraceGroups().c_str());
    if (o_.randomSeed) std::printf(" picture=%08x%s", PictureSum(headless_), play_.Pressing() ? " keys" : "");
    std::printf("\n");
    fightSetup_.AfterFrame();
  }

  // The keys --random-input makes up for the next frame; the last frame
  // first loads the saves.
  void PressRandomKeys(uint32_t frame) {
    if (frame == o_.frames) savesGood_ = CheckSaves();
    keyChanges_.clear();
    play_.Frame(g_Game, frame, keyChanges_);
    for (const KeyChange& k : keyChanges_) headless_.ScriptKey(k.vk, k.down);
  }

  void TakeShot(uint32_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06u.png", frame);
    host::WritePng565(o_.shotDir + name, headless_.LastFrame().data(), headless_.LastFrameWidth(),
                      headless_.LastFrameHeight(), headless_.LastFrameWidth());
  }

  const Options& o_;
  host::HeadlessHost& headless_;
  uint64_t frameEnd_ = 0, stepping_ = 0, stepsBefore_ = 0;
  RandomPlay play_;
  std::vector<KeyChange> keyChanges_;
  bool savesGood_ = true;
  FightSetupTrace fightSetup_;
};

// Sets the host and the game up for the run and installs the host.
void SetUpRun(host::HeadlessHost& headless, const Options& o, FrameWatch& watch) {
  headless.SetFrameLimit(o.frames);
  headless.SetAudioCapture(!o.audioFile.empty());
  headless.SetAudioMixing(!o.fast);
  headless.SetKeepFrames(!o.fast);
  SetProgramDrawing(!o.fast);
  g_stepLog.trace = o.trace;
  SetStepEndHook(LogStep);
  watch.Start();
  headless.SetFrameCallback([&watch](uint32_t frame) { watch.AfterFrame(frame); });
  host::InstallHeadlessSignalHandlers();
  host::Install(&headless);
}

// The status of a run that has ended, after the checks, the last shot, the
// sound and --fast's report.
int FinishRun(int status, const host::HeadlessHost& headless, const Options& o, const FrameWatch& watch) {
  const bool ran = status == 0;
  if (!ReportCheckModes() && ran) status = 3;
  if (!watch.SavesGood() && ran) status = 1;

  if (!o.shotFile.empty() && ran &&
      !host::WritePng565(o.shotFile, headless.LastFrame().data(), headless.LastFrameWidth(),
                         headless.LastFrameHeight(), headless.LastFrameWidth())) {
    std::fprintf(stderr, "qv-headless: cannot write %s\n", o.shotFile.c_str());
    status = 1;
  }
  if (!o.audioFile.empty() && ran &&
      !SaveWave16(o.audioFile, headless.CapturedAudio(), 2, headless.AudioRate() ? headless.AudioRate() : 44100)) {
    std::fprintf(stderr, "qv-headless: cannot write %s\n", o.audioFile.c_str());
    status = 1;
  }
  if (o.fast && ran) watch.PrintSpeed();
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (EarlyExit e = ParseOptions(argc, argv, o)) return *e;
  if (EarlyExit e = RefuseClashingOptions(o)) return *e;
  if (EarlyExit e = ReadBattleFiles(o)) return *e;
  host::HeadlessHost headless;
  if (EarlyExit e = ReadInputScript(o.inputFile, headless)) return *e;
  MakePathsAbsolute(o);
  if (!o.replayFile.empty()) InstallReplayRun(o.replayFile);
  if (EarlyExit e = EnterDataDir(o)) return *e;
  if (EarlyExit e = DrawAskedPicture(headless, o)) return *e;

  FrameWatch watch(o, headless);
  SetUpRun(headless, o, watch);
  return FinishRun(ProgramMain(), headless, o, watch);
}
