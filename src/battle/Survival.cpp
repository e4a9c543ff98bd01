/*
 * Runs a survival game from the mode select to the record, with its counters held in g.survival.
 * Each opponent knocked out raises kills, and from kills come the opponents' level, the HP the
 * player regains and the delay before that slot fills again. StepSurvivalReturns counts the delays
 * down and has SpawnSurvivalOpponent put a roster character in the slot. ResetSurvivalRun has to
 * come before a run's first knock-out, or the old kills carry over.
 */
#include "battle/Survival.h"

#include <cstring>

#include "battle/Battle.h"
#include "battle/BattlePictures.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "fighter/CpuBrain.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

constexpr int32_t DIFFICULTIES = 5;
constexpr int32_t PLAYER_SLOT = 0;
constexpr uint8_t PLAYER_TEAM = 0;

int32_t DifficultyIndex(const Game& g) { return g.survival.difficulty < DIFFICULTIES ? g.survival.difficulty : 0; }

int32_t FighterCount() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }

// A roster character no other place has taken (any one under "SameChar").
int32_t FreeCharacterFrom(Game& g, int32_t place, int32_t r) {
  if (g_BattleSetup.SameChar || g_RosterCount <= 0) return r;
  for (int32_t tries = 0; tries < g_RosterCount; ++tries) {
    bool taken = false;
    for (int32_t q = 0; q < FighterCount(); ++q)
      if (q != place && g.lineUp.characters[q] == r && (q < place || g.lineUp.decided[q])) taken = true;
    if (!taken) break;
    r = (r + 1) % g_RosterCount;
  }
  // If every character is taken, r has gone once round the roster and is back at its first value,
  // so a duplicate is returned.
  return r;
}

}  // namespace

bool IsSurvival(const Game& g) { return g.playMode == PLAY_MODE_SURVIVAL; }

// ---- the mode select and the preparation -------------------------------------------------

void ChooseSurvival(Game& g, int32_t difficulty) {
  BattleSetup& s = g_BattleSetup;
  g.survival.difficulty = static_cast<uint8_t>(difficulty);
  s.survivalDifficulty = static_cast<uint8_t>(difficulty);
  s.UseItem = 0;
  s.HitSameTeam = 0;
  g.playMode = PLAY_MODE_SURVIVAL;
  // One fighter for now: SetUpSurvivalLineUp raises the fighters to 8 and the computer's to 7, and
  // reads humanCount to find the first place to fill.
  s.fighterCount = s.humanCount = s.cpuCount = 1;
  s.weaponCount = g.defaultSetup.weaponCount;
  s.UseCombineMove = 0;
}

void SetUpSurvivalLineUp(Game& g) {
  g_BattleSetup.teamCount = 2;
  std::memset(g.lineUp.teamSizes, 0, sizeof g.lineUp.teamSizes);
  g.lineUp.teamSizes[0] = 1;
  g.lineUp.teamSizes[1] = 7;
  // Must be 8 before the loop, because FreeCharacterFrom compares only the places below
  // fighterCount.
  g_BattleSetup.fighterCount = 8;
  g_BattleSetup.cpuCount = 7;
  for (int32_t k = g_BattleSetup.humanCount; k < 8 && g_RosterCount > 0; ++k) {
    const int32_t r = FreeCharacterFrom(g, k, Random() % g_RosterCount);
    g.lineUp.characters[k] = static_cast<uint16_t>(r);
    g.lineUp.decided[k] = 1;
    g.lineUp.styles[k] = g_Roster[r].GetStyle();
  }
}

void ResetSurvivalRun(Game& g) {
  g.survival.kills = 0;
  UpdateSurvivalLevel(g);
}

// ---- the fight ----------------------------------------------------------------------------

bool SurvivalOpponentsRest(const Game& g) { return IsSurvival(g) && g_BattleFrame % 2 == 0; }

bool SurvivalGoesOn(const Game& g, int32_t lastTeam) { return IsSurvival(g) && lastTeam == PLAYER_TEAM; }

bool SurvivalBarsTeamBonus(const Game& g, const Fighter& mate) {
  return IsSurvival(g) && mate.GetTeam() != PLAYER_TEAM;
}

// The kill is counted before the delay is worked out, so the tenth knock-out already waits by 10
// kills: (10 + 10) * 3 = 60 steps at difficulty 2, not 57.
void NoteSurvivalKnockOut(Game& g, int32_t slot) {
  if (!IsSurvival(g) || slot == PLAYER_SLOT) return;
  CountSurvivalKill(g);
  SetRespawnDelay(g, slot);
}

void UpdateSurvivalLevel(Game& g) {
  static constexpr int32_t STEP_BY_DIFFICULTY[DIFFICULTIES] = {5, 8, 10, 12, 15};
  const int32_t m = STEP_BY_DIFFICULTY[g.survival.difficulty < DIFFICULTIES ? g.survival.difficulty : 4];
  // The division comes first, so the level moves in jumps: at difficulty 2, 19 kills give 29 / 10
  // * 10 = 20 and the 20th gives 30.
  const int32_t level = (g.survival.kills + 10) / 10 * m;
  g.survival.level = level < 1 ? 1 : level;
}

void CountSurvivalKill(Game& g) {
  ++g.survival.kills;
  UpdateSurvivalLevel(g);
  // Whole tens only: the first nine knock-outs heal nothing, the 25th heals 2.
  g_Fighters[PLAYER_SLOT].AddHpClamped(g.survival.kills / 10);
}

void SetRespawnDelay(Game& g, int32_t slot) {
  if (slot < 0 || slot > 7) return;
  const int32_t d = (g.survival.kills + 10) * 60 / 20;
  int32_t delay = d;
  // For 10 kills d is 60, so the delay is 120, 90, 60, 45 or 30 steps from difficulty 0 to 4.
  switch (g.survival.difficulty) {
    case 0: delay = d * 2; break;
    case 1: delay = d * 15 / 10; break;
    case 2: delay = d; break;
    case 3: delay = d * 75 / 100; break;
    default: delay = d / 2; break;
  }
  g.survival.respawnDelays[slot] = static_cast<int16_t>(delay);
}

// A delay of 0 means nobody is waiting; the spawn happens on the step that takes it from 1 to 0,
// so once per delay.
void StepSurvivalReturns(Game& g) {
  for (int32_t s = 0; s < 8; ++s)
    if (g.survival.respawnDelays[s] > 0 && --g.survival.respawnDelays[s] == 0) SpawnSurvivalOpponent(g, s);
}

void SpawnSurvivalOpponent(Game& g, int32_t slot) {
  if (slot < 0 || slot > 7 || g_RosterCount <= 0) return;
  int32_t r = Random() % g_RosterCount;
  // A roster no larger than the line-up cannot keep every character apart:
  // after one round of the roster the duplicate stands.
  for (int32_t tries = 0; !g_BattleSetup.SameChar && tries < g_RosterCount; ++tries) {
    bool taken = false;
    for (int32_t i = 0; i < 8; ++i) {
      const Fighter& o = g_Fighters[i];
      // A fighter that is out no longer holds its character, and the slot's own last character may
      // be drawn again.
      if (i != slot && o.IsActive() && o.GetAction() != ACT_OUT && o.GetCharacterNo() == r) taken = true;
    }
    if (!taken) break;
    r = (r + 1) % g_RosterCount;
  }
  Fighter& f = g_Fighters[slot];
  f.SetCharacterNo(static_cast<uint16_t>(r));
  f.SetStyle(g_Roster[r].GetStyle());
  f.SetBodyPattern(SurvivalBodyPattern(f.GetStyle()));
  f.SetupStats(g);
  f.FillRandomSkills();
  // A new opponent thinks afresh, with the preferences of its own character.
  g_CpuBrains.ResetBrain(f);
  f.RespawnRandom();
}

// ---- the record ----------------------------------------------------------------------------

int32_t SurvivalRecord(const Game& g) { return g.survival.records[DifficultyIndex(g)]; }

// A tie is no record. Ask before KeepSurvivalRecord, which makes the two equal and the answer
// false.
bool IsNewSurvivalRecord(const Game& g) { return g.survival.kills > SurvivalRecord(g); }

void KeepSurvivalRecord(Game& g) {
  if (IsNewSurvivalRecord(g)) g.survival.records[DifficultyIndex(g)] = g.survival.kills;
}
