// Survival: one fighter against seven computer opponents that come back one
// after another, stronger the more of them have gone down, for a record of
// knock-outs kept for each difficulty. The run's state is the Game's
// `survival` record (difficulty, kills, level, records, respawnDelays); its
// rules are here, and the mode select, the battle
// preparation, the battle step and the results call them where they need
// them.
#pragma once

#include <cstdint>

class Game;
class Fighter;

bool IsSurvival(const Game& g);

// ---- the mode select and the preparation -------------------------------------------------
// A run of the difficulty chosen (0 very easy to 4 very hard) asked for:
// no items, no hits between teammates and no joint moves; the battle
// preparation makes the real line-up.
void ChooseSurvival(Game& g, int32_t difficulty);
// The player against seven computer opponents drawn from the roster.
void SetUpSurvivalLineUp(Game& g);
// A new run: no knock-outs yet, and the opponents' level of none.
void ResetSurvivalRun(Game& g);

// ---- the fight ----------------------------------------------------------------------------
// The opponents' attacks land on every other step only.
bool SurvivalOpponentsRest(const Game& g);
// The player standing alone does not end the fight: the opponents come back.
bool SurvivalGoesOn(const Game& g, int32_t lastTeam);
// The team bonus of a knock-out goes to the player's side alone.
bool SurvivalBarsTeamBonus(const Game& g, const Fighter& mate);
// A fighter of the slot went out: an opponent counts for the run and comes
// back after a while.
void NoteSurvivalKnockOut(Game& g, int32_t slot);
// The opponents' level: the survival level, a percentage of their stats,
// rises every ten knock-outs by the difficulty's step.
void UpdateSurvivalLevel(Game& g);
// One more knock-out: the level follows, and the player gets back a tenth
// of the knock-outs in HP.
void CountSurvivalKill(Game& g);
// The steps before the opponent of the slot comes back, longer the more
// knock-outs, scaled by the difficulty.
void SetRespawnDelay(Game& g, int32_t slot);
// The opponents waiting to come back count down; one at 0 comes back.
void StepSurvivalReturns(Game& g);
// A new opponent in the slot, a character no fighter in play has.
void SpawnSurvivalOpponent(Game& g, int32_t slot);

// ---- the record ----------------------------------------------------------------------------
// The best run of the difficulty in force.
int32_t SurvivalRecord(const Game& g);
bool IsNewSurvivalRecord(const Game& g);
void KeepSurvivalRecord(Game& g);
