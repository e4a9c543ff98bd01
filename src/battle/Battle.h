// The battle: the pools of battle objects, the replay file and the stage
// list, with the scenes of a fight and the services the front end calls. The
// eight fighters are the fighter layer's (g_Fighters), so that fighter code
// reaches its opponents and partners without reaching up here.
#pragma once

#include <cstdint>

#include "battle/BattleObjects.h"
#include "battle/ReplayFile.h"
#include "fighter/Fighter.h"
#include "game/DrawOrder.h"

class Game;
class StageInfo;
class StageObject;
struct HitInfo;
struct TrapRecord;

// Where the battle step hands a contact to one side (victimSide 0 the
// attacker, 1 the struck fighter). Tests put their own in to watch the
// contacts the step builds; null is the fighter's own.
using ContactSink = void (*)(Fighter& f, int32_t victimSide, HitInfo& hit, int32_t weaponContact);
void SetContactSink(ContactSink sink);
// A caller that adds contacts of its own (a battle file's scripted hits)
// runs in the contact phase of every step; null for none.
using ContactPhaseHook = void (*)(Game& g, uint32_t battleFrame);
void SetContactPhaseHook(ContactPhaseHook hook);
// A watcher of the battle's course runs as every battle step ends, however
// many steps a frame runs (qv-headless traces each one); null for none.
using StepEndHook = void (*)(Game& g);
void SetStepEndHook(StepEndHook hook);
// Rebuilds a computer fighter's navigation over a rectangle of changed cells
// (one cell of margin, right and bottom exclusive); null until the computer
// players are there.
struct CellRect;
using NavRebuildHook = void (*)(Fighter& f, const CellRect& cells);
void SetNavRebuildHook(NavRebuildHook hook);
struct Rect;
// Placed boxes overlap, touching edges included.
bool BoxesOverlap(const Rect& a, const Rect& b);

// A select picture is a square of this side.
constexpr int32_t STAGE_SELECT_PICTURE = 32;
// A 32 x 32 picture for a stage without a select picture of its own: the
// middle of the top of its stage picture, reduced, inside the frame cell.
// The slot, or -1 when the stage picture cannot be loaded.
int32_t MakeReducedStagePicture(int32_t stage);

class Battle {
 public:
  Battle() = default;
  ~Battle();
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // ---- the fight start, the fight and the results, with their entry and exit ---
  void EnterBattle(Game& g);
  void EnterRematch(Game& g);
  void FreeBattle(Game& g);
  void UpdateRoundStart(Game& g);
  void UpdateBattle(Game& g);
  void UpdateResults(Game& g);
  void ReleaseBodyGraphicsAndTeams(Game& g);
  void ReleaseBodyGraphics();
  void ReleaseStageSelectBitmap();
  // "Graphic\StageSelect.bmp" cut into its frame and random cells, and a
  // select picture for every stage (its own, else its stage picture reduced
  // into the frame); everything made is released by ReleaseStageSelectBitmap.
  void LoadStageSelectPictures();
  // One fight frame's battle step, and the fight's drawing after the steps.
  void RunBattleStep(Game& g);
  void DrawBattle(Game& g);
  // The battle step's phases, in the order it runs them.
  void StepCamera(Game& g);
  void StepStageObjects(Game& g);
  void StepControls(Game& g);
  void StepWeapons(Game& g);
  void StepContacts(Game& g);
  void StepGrabsAndThrows(Game& g);
  void StepEliminations(Game& g);
  void StepActionsAndMotion(Game& g);
  void StepTimersAndRest(Game& g);
  // Scene 12 at once, without a wipe; team -1 is a draw.
  void EnterResults(Game& g, int32_t team);

  // ---- preparation -------------------------------------------------------------------
  void SetStartPositions(Game& g);
  void StartBattle(Game& g);
  int32_t GetWeaponCount() const;
  Weapon* GetWeapon(int32_t i);

  // ---- services ---------------------------------------------------------------------
  void ToggleReplayRecording(Game& g);  // F3
  void StartReplayPlayback(Game& g);    // F4
  // What F4 sets before the battle preparation loads the replay: playback on,
  // and the terrain rules of "QV.ini", which the file does not hold.
  void BeginReplay(Game& g);
  int32_t CountStages();
  int32_t BuildStageList();
  void FreeStageList();

  // ---- teams: a slot is a fighter, a place a position in the participant order -----
  // The team of a slot (flag 0) or of a place (flag 1); team 0 for anything
  // outside the line-up.
  uint8_t GetTeamOfSlot(const Game& g, int32_t index, int32_t flag) const;
  // How many slots below that one's are on its team.
  uint8_t GetIndexInTeam(const Game& g, int32_t index, int32_t flag) const;
  // The place of a slot, or -1.
  int32_t GetParticipantIndex(int32_t slot) const;
  int32_t GetTeamsLeft(const Game& g) const;
  Fighter* GetTeamMember(const Game& g, int32_t team, int32_t index) const;
  bool IsTeamMemberStanding(const Game& g, int32_t team, int32_t index) const;
  bool HasMultiMemberTeam(const Game& g) const;
  static Fighter* GetFighter(int32_t i);
  uint8_t GetTeamStanding(const Game& g, int32_t team) const;
  void DecStandingCount(Game& g, int32_t team);
  void IncStandingCount(Game& g, int32_t team);
  void NoteFighterKnockedOut(Game& g, Fighter& f);
  void NoteFighterBackInPlay(Game& g, Fighter& f);

  // ---- searches over the participants (windows in 1/100 pixel unless said) ------
  Fighter* FindOpponentInFront(const Fighter* f) const;
  Fighter* FindNearestOpponentAhead(const Fighter& f, int32_t mode) const;
  int32_t FindFighterInAction(int32_t slot, int32_t action, int32_t aheadOnly, int32_t rangePx, int32_t teamMode) const;
  bool IsOpponentClose(const Fighter& f, int32_t rangePx, int32_t aheadOnly) const;
  bool IsDizzyOpponentNear(const Fighter& f) const;
  Fighter* FindDownedFighter(const Fighter& f) const;
  Fighter* FindDownedTarget(const Fighter& f, int32_t mode) const;
  Fighter* FindDashTarget(const Fighter& f) const;
  // How far (1/100 pixel, signed) a fighter's frame reaches ahead of it.
  static int32_t LeadingEdge(const Fighter& f);
  Fighter* FindGrabTarget(const Fighter& f) const;
  Fighter* FindFighterUnderFeet(const Fighter& f) const;
  Fighter* FindHolderOf(const Fighter* f) const;
  Fighter* PickRandomTarget(const Fighter& f, const Fighter* excluded, int32_t strictTeams) const;
  Fighter* PickRandomOpponentExcept(const Fighter& f, const uint8_t* flags) const;
  Fighter* PickRandomOtherFighter(const Fighter& f) const;
  Fighter* FindCombineMovePartner(const Fighter* f) const;
  uint8_t CountCpuTeammates(const Fighter& f) const;

  // ---- contacts and the stage ---------------------------------------------------------
  static int32_t CheckAttackHit(const Fighter& a, const Fighter& t);
  static int32_t WeaponHitsFighter(const Weapon& w, const Fighter& f);
  static int32_t AttackHitsWeapon(const Fighter& f, const Weapon& w);
  static int32_t StageObjectHitsFighter(const StageObject& o, const Fighter& f);
  bool IsThreatenedByAttacker(const Fighter& f) const;
  // A random free floor spot in 1/100 pixel; false (the map's centre given)
  // when the map has none to offer.
  bool FindRandomFloorSpot(Game& g, int32_t& x, int32_t& y);
  void ApplyStageChanges(Game& g);
  void StartScreenFlash(Game& g);
  void StartBlackout(Game& g, int32_t frames);
  // Trap n of the stage's map, counted from 1; null for 0 or past the list.
  const TrapRecord* GetStageTrap(Game& g, uint16_t n) const;
  void SetStageChanged(Game& g, int32_t value);
  // Bank 0 the system sounds (0 to 59), bank 1 the stage's own; others nothing.
  void PlayEffectSound(Game& g, int32_t bank, int32_t index);
  // Breaks the run of linked trap cells at a cell; the computer players
  // rebuild their ground there and the screen flashes.
  void BreakMapCells(Game& g, uint8_t column, uint8_t row);
  // Floor item 21: a random knocked-out teammate comes back.
  void ReviveRandomTeammate(Game& g, const Fighter* f);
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
  // The file a replay plays: "Replay.bin" of the start directory unless the
  // run names another (qv-headless --replay).
  std::string replayFile = REPLAY_FILE_NAME;
  StageInfo* stageList = nullptr;
  int32_t stageCount = 0;
  // The first slot the stage select made and the picture to go back to once
  // they are released (0: nothing to release).
  int32_t stageSelectFirstPat = 0;
  int32_t stageSelectSavedPat = 0;
  // A battle file's seed stands in for the clock at the battle's start.
  bool useFixedSeed = false;
  uint32_t fixedSeed = 0;
};

extern Battle g_Battle;
// Battle steps since the battle started.
extern uint32_t g_BattleFrame;
// Weapons that reported themselves stranded during the current step.
extern uint8_t g_StrandedWeapons;
