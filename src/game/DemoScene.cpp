// The demo scene's starters and its end: the opening, the story interludes and
// the endings. The modes and the scene machine start demos; the scene's
// per-frame handler is the front end's (scenes/DemoScene.cpp).
#include <cstdio>
#include <cstring>

#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace {

// Resets what a demo starts from and opens the wipe if asked. A followUp of 0 leaves the scene and
// demoFollowUp as the caller set them, which is how StartDemoFile uses it.
void StartDemoCommon(Game& g, int32_t followUp, const char* file, bool wipe) {
  if (followUp) {
    g.scene = SCENE_DEMO;
    g.demoFollowUp = followUp;
  }
  // Cleared so that an end asked for in the demo before does not carry over into this one.
  g.demoEndRequest = 0;
  g.sceneCounters[0] = 0;
  g.sceneCounters[1] = 0;
  g.speedPercent = 100;
  g.speedAccumulator = 0;
  g_StepCount = 0;
  (void)file;  // loaded by the stage once stage scripts exist
  if (wipe) g.wipeState = WIPE_OPENING;
  g.ResetEffects();
}
}  // namespace

void Game::StartOpeningDemo() { StartDemoCommon(*this, 1, "Demo\\Opening.txt", false); }
void Game::StartStoryDemo1() { StartDemoCommon(*this, 2, "Demo\\VelkoDemo01.txt", false); }

void Game::StartStoryDemo2() { StartDemoCommon(*this, 3, "Demo\\VelkoDemo02.txt", false); }

void Game::StartStoryDemo3() { StartDemoCommon(*this, 4, "Demo\\VelkoDemo03.txt", true); }
void Game::StartStoryEnding() { StartDemoCommon(*this, 5, "Demo\\Ending01.txt", true); }

// Sets the scene and the follow-up itself, since StartDemoFile passes 0 and changes neither.
void Game::StartNorubeEnding() {
  scene = SCENE_DEMO;
  demoFollowUp = 6;
  StartDemoFile("Norube_End.txt");
}

void Game::StartPelgrathEnding() {
  scene = SCENE_DEMO;
  demoFollowUp = 7;
  StartDemoFile("PG_EndDemo.txt");
}

// A null name leaves just the folder, and a path over 255 characters is cut to fit.
void Game::StartDemoFile(const char* name) {
  char path[256];
  std::snprintf(path, sizeof path, "Demo\\%s", name ? name : "");
  StartDemoCommon(*this, 0, path, true);
}

// The wipe closes in every case, but the next scene is chosen here only while a demo runs, the
// title is not already next and no further demo file is waiting.
void Game::EndDemo() {
  wipeState = WIPE_CLOSING;
  if (nextScene == SCENE_TITLE || scene != SCENE_DEMO || pendingDemoFile[0] != 0) return;
  switch (demoFollowUp) {
    case 1: nextScene = SCENE_TITLE; break;
    case 2: nextScene = SCENE_RANKING; break;
    case 3:
      ++story.round;
      nextScene = SCENE_FIGHT;
      break;
    case 4:
      nextScene = SCENE_FIGHT;
      break;
    case 5:
    case 7:
      // Stops at 255 instead of wrapping to 0.
      if (story.clearCount != 255) ++story.clearCount;
      story.round = 0;
      // The mean of the two levels, rounded down: 10 and 13 give 11.
      story.levelBonus = static_cast<uint16_t>((storyChars[0].GetLevel() + storyChars[1].GetLevel()) / 2);
      // Both endings go on as 5 from here, so a 7 does not outlive this step.
      demoFollowUp = 5;
      previousScene = SCENE_DEMO;
      nextScene = SCENE_SAVE_MENU;
      subPage = 1;
      break;
    case 6:
      nextScene = SCENE_DEMO;
      demoSelector = 5;
      break;
    default: break;
  }
}

// The stage is cleared last, because its surface and first sound sample are still read from it to
// release them.
void Game::EndDemoScene() {
  FreeAnteroomCG();
  FreeAnteroomTiles();
  anteroomPicture = -1;
  g_Screen.ReleasePat(stage.GetStageSurface());
  if (stage.GetSoundSample(0) >= 0) g_Sound.FreeSamplesFrom(stage.GetSoundSample(0));
  messageWindowShown = 0;
  stage.Clear();
}

// An empty or null name leaves nothing pending, and EndDemo then picks the next scene. The last
// byte stays 0 after the fill, so a long name is cut but still ended.
void Game::SetNextDemoFileName(const char* name) {
  std::memset(pendingDemoFile, 0, sizeof pendingDemoFile);
  if (name) std::strncpy(pendingDemoFile, name, sizeof pendingDemoFile - 1);
}
