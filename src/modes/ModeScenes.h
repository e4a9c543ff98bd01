// The story and tournament scenes: entries and handlers run by the scene machine.
#pragma once

// A forward declaration is enough, since the functions take Game by reference.
class Game;

// The functions come in pairs. An Enter function such as EnterRanking sets the scene and its
// opening wipe and composes the page; the matching Update function runs one frame, showing the
// canvas and answering the pad.
void EnterStoryConfig(Game& g);
void UpdateStoryConfig(Game& g);
void EnterProfileEntry(Game& g);
void UpdateProfileEntry(Game& g);
void EnterStoryStatus(Game& g);
void UpdateStoryStatus(Game& g);
void EnterMatchTable(Game& g);
void UpdateMatchTable(Game& g);
void EnterMatchResult(Game& g);
void UpdateMatchResult(Game& g);
void EnterRanking(Game& g);
void UpdateRanking(Game& g);
void EnterLevelUp(Game& g);
void UpdateLevelUp(Game& g);
void EnterAnteroom(Game& g);
void UpdateAnteroom(Game& g);
void EnterSaveMenu(Game& g);
void UpdateSaveMenu(Game& g);
void EnterStagePlan(Game& g);
void UpdateStagePlan(Game& g);
void EnterTeamEdit(Game& g);
void UpdateTeamEdit(Game& g);
void EnterBoutEntry(Game& g);
void UpdateBoutEntry(Game& g);
void EnterBoutRanking(Game& g);
void UpdateBoutRanking(Game& g);
void EnterAwards(Game& g);
void UpdateAwards(Game& g);
void EnterFinalRanking(Game& g);
void UpdateFinalRanking(Game& g);
void EnterTournamentEnding(Game& g);
void UpdateTournamentEnding(Game& g);
