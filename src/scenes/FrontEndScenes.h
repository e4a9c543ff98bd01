// The front-end scenes: entries and handlers run by the scene machine.
#pragma once

class Game;

void EnterModeSelect(Game& g);
void UpdateModeSelect(Game& g);
void EnterOptions(Game& g);
void UpdateOptions(Game& g);
void EnterWeaponRate(Game& g);
void UpdateWeaponRate(Game& g);
void EnterKeyConfig(Game& g);
void UpdateKeyConfig(Game& g);
void EnterCharacterSelect(Game& g);
void UpdateCharacterSelect(Game& g);
void EnterStageSelect(Game& g);
void UpdateStageSelect(Game& g);
