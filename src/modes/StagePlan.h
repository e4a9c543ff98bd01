// Scene 21, the stage plan: player 1 chooses the stage of every bout of the
// tournament, or leaves it to chance, and confirms the plan.
#pragma once

#include <cstdint>

#include "modes/SceneKit.h"

class Game;

// The scene's state, in the Game's stage plan record.
int32_t& PlanBoutCursor(Game& g);  // the bout being planned; GameNum the confirmation page
int32_t& PlanStageCursor(Game& g);  // 0 random, 1 to the stage count that stage
int32_t& PlanRoulette(Game& g);

// The step of Up and Down through `choices` stages (the random one included).
int32_t PlanRowStep(int32_t choices);
// One frame of the plan: the roulette or the cursor, then one button; what
// to recompose, REDRAW_ALL or REDRAW_NOTHING.
int StepStagePlan(Game& g, const PadKeys& in);
// Composes the whole screen into the menu canvas.
void DrawStagePlan(Game& g);
