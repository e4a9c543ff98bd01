#include "game/Game.h"

#include <cstring>
#include <new>

#include "host/VirtualKeys.h"
#include "platform/Screen.h"

namespace {

// Default keys by the parity of the player: the left and the right hand of
// one keyboard.
constexpr uint8_t kEvenPlayerKeys[INPUT_COUNT] = {'Y', 'B', 'G', 'J', 'A', 'S', 'D', 'Z', 'X', 'Q', 'W'};
constexpr uint8_t kOddPlayerKeys[INPUT_COUNT] = {
    host::VK_UP, host::VK_DOWN, host::VK_LEFT, host::VK_RIGHT, 'I', 'O', 'P', 'K', 'L', '8', '9'};

}  // namespace

Game::Game() {
  scene = SCENE_MODE_SELECT;
  speedPercent = 100;
  gameSpeed = 1;
  popupCursor = 0;
  wipeCounter = 0;
  wipeState = WIPE_NONE;

  g_BattleSetup.fighterCount = 4;
  g_BattleSetup.humanCount = 1;
  g_BattleSetup.cpuCount = 3;
  g_BattleSetup.SameChar = 0;
  for (int i = 0; i < 8; ++i) g_BattleSetup.participantOrder[i] = static_cast<uint8_t>(i);

  defaultSetup.UseItem = 1;
  defaultSetup.HitSameTeam = 0;
  defaultSetup.UseCombineMove = 1;
  defaultSetup.weaponCount = 4;
  defaultSetup.RandomSelectFightType = 0;
  defaultSetup.GroundDamage = 1;
  defaultSetup.BlackHoleType = 0;
  for (uint16_t& rate : defaultSetup.weaponRates) rate = 10;

  anteroomPicture = -1;
  story.round = 1;

  for (int p = 0; p < PLAYER_COUNT; ++p) {
    joystickMaps[p][0] = -1;
    joystickMaps[p][1] = -2;
    joystickMaps[p][2] = -3;
    joystickMaps[p][3] = -4;
    for (int b = 0; b < 7; ++b) joystickMaps[p][4 + b] = static_cast<int8_t>(b);
    const uint8_t* keys = (p % 2 == 0) ? kEvenPlayerKeys : kOddPlayerKeys;
    std::memcpy(keyMaps[p], keys, INPUT_COUNT);
  }
}

Game::~Game() {
  FreeDrawList();
  FreeAnteroomCG();
  FreeAnteroomTiles();
  FreeStageList();
  FreePresetTeams();
}

void Game::RunFrame(uint8_t drawFlag) {
  g_Screen.SetDrawFrame(drawFlag);
  RunSceneHandler();
  UpdateTransition();
  DrawFade();
  noticeLine.Update();
}

void Game::AllocDrawList(uint8_t n) {
  FreeDrawList();
  depthObjectCount = n;
  int32_t length = n + 24;
  depthObjectTable = new (std::nothrow) int32_t[n ? n : 1]();
  drawListCodes = new (std::nothrow) uint8_t[length]();
  drawListKeys = drawListCodes ? new (std::nothrow) int32_t[length]() : nullptr;
  if (!depthObjectTable || !drawListCodes || !drawListKeys) {
    // Without its arrays the list stays empty and nothing is drawn from it.
    FreeDrawList();
    return;
  }
  drawListLength = length;
}

void Game::FreeDrawList() {
  delete[] depthObjectTable;
  delete[] drawListCodes;
  delete[] drawListKeys;
  depthObjectTable = nullptr;
  drawListCodes = nullptr;
  drawListKeys = nullptr;
  drawListLength = 0;
  depthObjectCount = 0;
}

uint8_t Game::SetDrawObject(uint8_t k, int32_t objectIndex) {
  if (k < depthObjectCount && depthObjectTable) depthObjectTable[k] = objectIndex;
  return k;
}

void Game::DrawActors() {
  if (drawListLength < 24 || !drawListCodes || !drawListKeys) return;
  const int32_t length = drawListLength;
  for (int32_t j = 0; j < length; ++j) {
    drawListCodes[j] = 0;
    drawListKeys[j] = 0;
  }
  // Items, weapons and objects go before the first entry that is empty or
  // strictly deeper, so at equal depth they follow what is already listed.
  auto insertAfterEqual = [&](int32_t key, uint8_t code) {
    for (int32_t j = 0; j < length; ++j) {
      if (drawListCodes[j] == 0 || key < drawListKeys[j]) {
        for (int32_t m = length - 1; m > j; --m) {
          drawListCodes[m] = drawListCodes[m - 1];
          drawListKeys[m] = drawListKeys[m - 1];
        }
        drawListCodes[j] = code;
        drawListKeys[j] = key;
        return;
      }
    }
  };

  if (scene != SCENE_DEMO) {
    for (int i = 0; i < 8; ++i) {
      if (!fighters[i].IsActive()) continue;
      int32_t key = fighters[i].GetY();
      for (int j = 0; j < 8; ++j) {
        uint8_t code = drawListCodes[j];
        bool before = code == 0 || key < drawListKeys[j] ||
                      (key == drawListKeys[j] && code >= 1 && code <= 8 &&
                       fighters[i].GetDrawOrder() < fighters[code - 1].GetDrawOrder());
        if (before) {
          for (int m = 7; m > j; --m) {
            drawListCodes[m] = drawListCodes[m - 1];
            drawListKeys[m] = drawListKeys[m - 1];
          }
          drawListCodes[j] = static_cast<uint8_t>(i + 1);
          drawListKeys[j] = key;
          break;
        }
      }
    }
    for (int i = 0; i < 8; ++i) {
      if (floorItems[i].IsInUse()) insertAfterEqual(floorItems[i].GetY() * 100, static_cast<uint8_t>(9 + i));
    }
    for (int i = 0; i < 8; ++i) {
      if (weapons[i].IsActive() && weapons[i].GetState() != 1)
        insertAfterEqual(weapons[i].GetY(), static_cast<uint8_t>(17 + i));
    }
  }
  (void)depthObjectTable;  // depth-sorted stage objects arrive with the stage objects

  for (int32_t j = 0; j < length; ++j) {
    uint8_t code = drawListCodes[j];
    if (code >= 1 && code <= 8) fighters[code - 1].Draw();
    else if (code >= 9 && code <= 16) floorItems[code - 9].Draw();
    else if (code >= 17 && code <= 24) weapons[code - 17].Draw();
  }
}

void Game::SpawnEffect(const EffectDesc* desc) {
  for (Effect& e : effects) {
    if (e.GetKind() == 0) {
      e.Start(desc);
      return;
    }
  }
}

void Game::ResetEffects() {
  for (Effect& e : effects) e.Reset();
}

int32_t Game::SetMapCell(int32_t cellX, int32_t cellY, int32_t kind, int32_t height, int32_t slope) {
  mapChanged = 1;
  return stage.SetCellKind(cellX, cellY, kind, height, slope);
}
