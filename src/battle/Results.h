// The results scene: the outcome over the still-running stage while the
// winners hold their victory pose, the write-back of the outcome, and the
// continue menu of battle mode, survival and replays.
#pragma once

#include <cstddef>
#include <cstdint>

class Fighter;
class Game;

constexpr int32_t RESULT_MUSIC_FRAME = 25;
constexpr int32_t RESULT_SHOW_FRAMES = 240;

// The first member of the winning team in the participant order; null for a
// draw.
Fighter* GetResultWinner(const Game& g);
// The music the outcome is greeted with.
const char* GetResultMusic(const Game& g);
// The banner over the playfield (survival: the new-record line, empty when
// there is none).
void GetResultBanner(const Game& g, char* out, size_t size);
// Whether the scene closes with the continue menu rather than a result scene
// of its mode.
bool ResultsHaveMenu(const Game& g);
// The menu's entries: 4 after a battle, 2 after a replay.
int32_t ResultMenuEntries();
