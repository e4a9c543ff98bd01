// The demo scene: the opening, the story interludes and the endings.
//
// Demo scripts arrive with the stage script language. Until then a demo plays
// an empty stage; the opening stands in for its script by ending itself after
// OPENING_STAND_IN_STEPS steps, as the real opening script does when it is
// over, so that the game still boots through to the title.
#include <cstdio>
#include <cstring>

#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace {
constexpr int32_t OPENING_STAND_IN_STEPS = 90;

void StartDemoCommon(Game& g, int32_t followUp, const char* file, bool wipe) {
  if (followUp) {
    g.scene = SCENE_DEMO;
    g.demoFollowUp = followUp;
  }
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

void Game::StartDemoFile(const char* name) {
  char path[256];
  std::snprintf(path, sizeof path, "Demo\\%s", name ? name : "");
  StartDemoCommon(*this, 0, path, true);
}

void Game::UpdateDemo() {
  if (speedPercent > 100) g_ResyncTiming = 1;
  speedAccumulator += speedPercent;
  while (speedAccumulator >= 100) {
    speedAccumulator -= 100;
    for (Effect& e : effects) e.Update();
    for (ItemSlot& item : floorItems) item.Tick();
    ++g_StepCount;
    ++sceneCounters[0];
  }
  for (Effect& e : effects) e.Draw();

  if (demoFollowUp == 1 && sceneCounters[0] >= OPENING_STAND_IN_STEPS) demoEndRequest = 1;

  UpdatePlayerInput(0);
  if (IsButtonTriggered(0, 0)) demoEndRequest = 1;
  if (demoEndRequest && wipeState != WIPE_CLOSING) EndDemo();
}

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
      if (story.clearCount != 255) ++story.clearCount;
      story.round = 0;
      story.levelBonus = static_cast<uint16_t>((storyChars[0].GetLevel() + storyChars[1].GetLevel()) / 2);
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

void Game::EndDemoScene() {
  FreeAnteroomCG();
  FreeAnteroomTiles();
  anteroomPicture = -1;
  g_Screen.ReleasePat(stage.GetStageSurface());
  if (stage.GetSoundSample(0) >= 0) g_Sound.FreeSamplesFrom(stage.GetSoundSample(0));
  messageWindowShown = 0;
  stage.Clear();
}

void Game::SetNextDemoFileName(const char* name) {
  std::memset(pendingDemoFile, 0, sizeof pendingDemoFile);
  if (name) std::strncpy(pendingDemoFile, name, sizeof pendingDemoFile - 1);
}
