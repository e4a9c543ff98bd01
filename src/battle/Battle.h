// The battle: the pools of battle objects, the replay file and the stage
// list, with the scenes of a fight and the services the front end calls. The
// eight fighters are the fighter layer's (g_Fighters), so that fighter code
// reaches its opponents and partners without reaching up here. The fight itself is not written yet; until then a battle
// request opens the fight-start scene as a stand-in that A leaves for the title.
#pragma once

#include <cstdint>

#include "battle/BattleObjects.h"
#include "battle/ReplayFile.h"
#include "fighter/Fighter.h"
#include "game/DrawOrder.h"

class Game;
class StageInfo;

class Battle {
 public:
  Battle() = default;
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // ---- scenes 10 to 12 and their entry and exit ---------------------------------
  void EnterBattle(Game& g);
  void EnterRematch(Game& g);
  void FreeBattle(Game& g);
  void UpdateRoundStart(Game& g);
  void UpdateBattle(Game& g);
  void UpdateResults(Game& g);
  void ReleaseBodyGraphicsAndTeams(Game& g);
  void ReleaseBodyGraphics();
  void ReleaseStageSelectBitmap();

  // ---- services ---------------------------------------------------------------------
  void ToggleReplayRecording(Game& g);  // F3
  void StartReplayPlayback(Game& g);    // F4
  int32_t CountStages();
  int32_t BuildStageList();
  void FreeStageList();

  // ---- teams: a slot is a fighter, a place a position in the participant order -----
  // The team of a slot (flag 0) or of a place (flag 1); team 0 for anything
  // outside the line-up.
  uint8_t GetTeamOfSlot(int32_t index, int32_t flag) const;
  // How many slots below that one's are on its team.
  uint8_t GetIndexInTeam(int32_t index, int32_t flag) const;
  // The place of a slot, or -1.
  int32_t GetParticipantIndex(int32_t slot) const;
  // Draws the fighters, floor items, weapons and depth-sorted stage objects
  // in depth order through the Game's draw list (the demo scene shows only
  // the objects).
  void DrawActors(Game& g);
  ActorDepths GetActorDepths() const;

  // ---- the state ---------------------------------------------------------------------
  Weapon weapons[8];
  int32_t popupCursor = 0;
  DamagePopup damagePopups[32];
  ItemSlot floorItems[8];
  TimingGauge timingGauges[4];
  ReplayFile replay;
  StageInfo* stageList = nullptr;
  int32_t stageCount = 0;
  // The first slot the stage select made and the picture to go back to once
  // they are released (0: nothing to release).
  int32_t stageSelectFirstPat = 0;
  int32_t stageSelectSavedPat = 0;
};

extern Battle g_Battle;
// Battle steps since the battle started.
extern uint32_t g_BattleFrame;
// Weapons that reported themselves stranded during the current step.
extern uint8_t g_StrandedWeapons;
