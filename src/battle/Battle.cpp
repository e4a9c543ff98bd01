#include "battle/Battle.h"

#include "data/Palette.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"

Battle::~Battle() { FreeStageList(); }

void Battle::ToggleReplayRecording(Game& g) {
  if (g.scene >= SCENE_FIGHT_START && g.scene <= SCENE_RESULTS) {
    g.ShowSystemMessage("げんざいは　へんこうできません$1", 120);
    return;
  }
  g_ReplayRecording = !g_ReplayRecording;
  g.ShowSystemMessage(g_ReplayRecording ? "リプレイデータの　ほぞんを　かいしします$1"
                                        : "リプレイデータの　ほぞんを　やめました$1",
                      120);
}

void Battle::StartReplayPlayback(Game& g) {
  if (g.scene != SCENE_TITLE) {
    g.ShowSystemMessage("タイトルがめんいがいでは　さいせいできません$1", 120);
    return;
  }
  g_ReplayPlayback = 1;
  g.nextScene = SCENE_FIGHT;
  g.wipeState = WIPE_CLOSING;
}

void Battle::EnterBattle(Game& g) {
  g_ResyncTiming = 1;
  if (g_ReplayPlayback) {
    // No replay can be read yet: as for a file that cannot be loaded.
    g.scene = SCENE_NONE;
    g.ReturnToTitle();
    return;
  }
  g.EnterStandInScene(SCENE_FIGHT_START);
}

void Battle::EnterRematch(Game& g) { g.EnterStandInScene(SCENE_FIGHT_START); }
void Battle::FreeBattle(Game&) {}
void Battle::UpdateRoundStart(Game& g) { g.UpdateStandInScene(); }
void Battle::UpdateBattle(Game& g) { g.UpdateStandInScene(); }
void Battle::UpdateResults(Game& g) { g.UpdateStandInScene(); }
void Battle::ReleaseBodyGraphicsAndTeams(Game& g) {
  ReleaseBodyGraphics();
  g.FreePresetTeams();
}

// The body pictures are the last slots the selection scenes load; without
// them (0) there is nothing of theirs to release.
void Battle::ReleaseBodyGraphics() {
  if (g_CharSelBodyPat <= 0) return;
  g_Screen.ReleasePat(g_CharSelBodyPat);
  g_CharSelBodyPat = 0;
}

void Battle::DrawActors(Game& g) {
  const int32_t length = g.drawListLength;
  uint8_t* codes = g.drawListCodes;
  int32_t* keys = g.drawListKeys;
  if (length < 24 || !codes || !keys) return;
  for (int32_t j = 0; j < length; ++j) {
    codes[j] = 0;
    keys[j] = 0;
  }
  // Items, weapons and objects go before the first entry that is empty or
  // strictly deeper, so at equal depth they follow what is already listed.
  auto insertAfterEqual = [&](int32_t key, uint8_t code) {
    for (int32_t j = 0; j < length; ++j) {
      if (codes[j] == 0 || key < keys[j]) {
        for (int32_t m = length - 1; m > j; --m) {
          codes[m] = codes[m - 1];
          keys[m] = keys[m - 1];
        }
        codes[j] = code;
        keys[j] = key;
        return;
      }
    }
  };

  if (g.scene != SCENE_DEMO) {
    for (int i = 0; i < 8; ++i) {
      if (!g_Fighters[i].IsActive()) continue;
      int32_t key = g_Fighters[i].GetY();
      for (int j = 0; j < 8; ++j) {
        uint8_t code = codes[j];
        bool before = code == 0 || key < keys[j] ||
                      (key == keys[j] && code >= 1 && code <= 8 &&
                       g_Fighters[i].GetDrawOrder() < g_Fighters[code - 1].GetDrawOrder());
        if (before) {
          for (int m = 7; m > j; --m) {
            codes[m] = codes[m - 1];
            keys[m] = keys[m - 1];
          }
          codes[j] = static_cast<uint8_t>(i + 1);
          keys[j] = key;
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
  // Depth-sorted stage objects (g.depthObjectTable) arrive with the stage objects.

  for (int32_t j = 0; j < length; ++j) {
    uint8_t code = codes[j];
    if (code >= 1 && code <= 8) g_Fighters[code - 1].Draw();
    else if (code >= 9 && code <= 16) floorItems[code - 9].Draw();
    else if (code >= 17 && code <= 24) weapons[code - 17].Draw();
  }
}
