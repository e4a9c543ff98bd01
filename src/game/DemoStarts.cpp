// The demo scene's starters and its end: the opening, the story interludes and
// the endings. The modes and the scene machine start demos; the scene's
// per-frame handler is the front end's (scenes/DemoScene.cpp).
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "data/ScriptVars.h"
#include "game/Game.h"
#include "host/Files.h"
#include "host/Host.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace {

void StartDemoCommon(Game& g, int32_t followUp, const char* file, bool wipe) {
  if (followUp) {
    g.scene = SCENE_DEMO;
    g.demo.followUp = followUp;
  }
  g.demo.endRequest = 0;
  g.pace.speedPercent = 100;
  g.pace.speedAccumulator = 0;
  g_StepCount = 0;
  // A name that was refused arrives empty and loads as a missing file: the
  // demo still plays, on an empty stage, until A ends it.
  const int loaded = g.stage.LoadDemo(file);
  if (file && file[0]) {
    const DemoScriptFault fault = FaultOfDemoScript(g.stage, file, loaded);
    // Nothing on a stage that loaded could ever move or end the demo: it
    // ends at once rather than stand black until A is pressed.
    const bool endsAtOnce = loaded && !fault.playable;
    if (endsAtOnce) g.demo.endRequest = 1;
    // Named the first time it plays: the opening comes again after an
    // ending, and a damaged file stays as it is for the run.
    if (!fault.what.empty())
      host::ReportFileProblemOnce(file, fault.what + (!loaded       ? "; the demo shows nothing until A ends it"
                                                      : endsAtOnce ? "; the demo ends at once"
                                                                   : "; the demo plays with what it read"));
  }
  // After the stage's load, so that the window's pattern is among those the
  // demo's end releases.
  g.messageWindow.CreateSurface();
  if (wipe) g.wipe.state = WIPE_OPENING;
  g.ResetEffects();
}

// What a demo script that loaded lacks for anything on its stage to play
// (an empty script, one cut short before its objects, a file that is no
// script), as the words that name it; null when it has objects and commands.
const char* WhatDemoLacks(const Stage& stage) {
  if (stage.GetObjectCount() == 0) return "no objects (#PUT) to play";
  if (stage.GetCommandCount() == 0) return "no commands (#MOVE) to play";
  return nullptr;
}
}  // namespace

DemoScriptFault FaultOfDemoScript(const Stage& stage, const char* file, int loaded) {
  // A file there that does not load was refused by its reader, which may
  // have named it already; the one line in the run is the first.
  if (!loaded) return {host::WhyNotOpened(file), false};
  DemoScriptFault fault{stage.GetScriptFault(), true};
  if (const char* lacks = WhatDemoLacks(stage)) {
    fault.what += fault.what.empty() ? lacks : std::string("; ") + lacks;
    fault.playable = false;
  }
  return fault;
}

void Game::StartOpeningDemo() { StartDemoCommon(*this, 1, "Demo\\Opening.txt", false); }
void Game::StartStoryDemo1() { StartDemoCommon(*this, 2, "Demo\\VelkoDemo01.txt", false); }

void Game::StartStoryDemo2() {
  // From the anteroom: its picture and sets go first.
  if (scene == SCENE_ANTEROOM) {
    if (anteroomArt.bodyPattern >= 0) g_Screen.ReleasePat(anteroomArt.bodyPattern);
    anteroomArt.bodyPattern = -1;
    FreeAnteroomCG();
    FreeAnteroomTiles();
  }
  StartDemoCommon(*this, 3, "Demo\\VelkoDemo02.txt", false);
}

void Game::StartStoryDemo3() { StartDemoCommon(*this, 4, "Demo\\VelkoDemo03.txt", true); }
void Game::StartStoryEnding() { StartDemoCommon(*this, 5, "Demo\\Ending01.txt", true); }

void Game::StartNorubeEnding() {
  scene = SCENE_DEMO;
  demo.followUp = 6;
  StartDemoFile("Norube_End.txt");
}

void Game::StartPelgrathEnding() {
  scene = SCENE_DEMO;
  demo.followUp = 7;
  StartDemoFile("PG_EndDemo.txt");
}

bool MakeDemoPath(const char* name, char (&path)[DEMO_PATH_SIZE]) {
  path[0] = 0;
  if (!name || !host::IsSafeDataName(name)) return false;
  const int n = std::snprintf(path, sizeof path, "Demo\\%s", name);
  if (n < 0 || n >= DEMO_PATH_SIZE) {
    path[0] = 0;
    return false;
  }
  return true;
}

void Game::StartDemoFile(const char* name, const char* handedBy) {
  char path[DEMO_PATH_SIZE];
  MakeDemoPath(name, path);
  // A name the demo before handed over that is not there is that script's
  // fault and named with it; a file there that is damaged is its own, and
  // named alone.
  std::optional<host::FileAsker> asker;
  if (handedBy && path[0] != 0 && !host::ResolveExisting(path))
    asker.emplace(std::string(handedBy) + " (NextDemoFileName)");
  StartDemoCommon(*this, 0, path, true);
}

void Game::SetupStoryFinalBattle(int32_t type) {
  if (storyServices.setupStoryFinalBattle) storyServices.setupStoryFinalBattle(*this, type);
}

void Game::EndDemo() {
  wipe.state = WIPE_CLOSING;
  if (nextScene == SCENE_TITLE || scene != SCENE_DEMO || demo.pendingFile[0] != 0) return;
  switch (demo.followUp) {
    case 1: nextScene = SCENE_TITLE; break;
    case 2: nextScene = SCENE_RANKING; break;
    case 3:
      ++story.round;
      // Beaten more than six times: the final battle against the pair.
      SetupStoryFinalBattle(story.defeatCount > 6 ? 1 : 3);
      nextScene = SCENE_FIGHT;
      break;
    case 4:
      // The demo's script chose the battle that follows, or none.
      nextScene = SCENE_FIGHT;
      if (ScriptVars[7] == 1) {
        story.round = static_cast<uint8_t>(story.round + 2);
        SetupStoryFinalBattle(4);
      } else if (ScriptVars[3] >= 0) {
        ++story.round;
        SetupStoryFinalBattle(2);
      } else {
        nextScene = SCENE_DEMO;
        demo.selector = 5;
      }
      break;
    case 5:
    case 7:
      if (story.clearCount != 255) ++story.clearCount;
      story.round = 0;
      story.levelBonus = static_cast<uint16_t>((cast.chars[0].GetLevel() + cast.chars[1].GetLevel()) / 2);
      demo.followUp = 5;
      previousScene = SCENE_DEMO;
      nextScene = SCENE_SAVE_MENU;
      saveMenu.page = SAVE_MENU_CHOOSE;
      break;
    case 6:
      nextScene = SCENE_DEMO;
      demo.selector = 5;
      break;
    default: break;
  }
}

void Game::EndDemoScene() {
  FreeAnteroomCG();
  FreeAnteroomTiles();
  anteroomArt.bodyPattern = -1;
  g_Screen.ReleasePat(stage.GetStageSurface());
  if (stage.GetSoundSample(0) >= 0) g_Sound.FreeSamplesFrom(stage.GetSoundSample(0));
  messageWindowShown = 0;
  stage.Clear();
}

void Game::SetNextDemoFileName(const char* name) {
  std::memset(demo.pendingFile, 0, sizeof demo.pendingFile);
  if (name) std::memcpy(demo.pendingFile, name, strnlen(name, sizeof demo.pendingFile - 1));
  demo.pendingAsker = stage.GetScriptName();
}
