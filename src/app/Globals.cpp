// The program's static objects, in one translation unit so that they are built
// in this order before the entry runs and destroyed in reverse after it. Each
// is declared by the layer it belongs to; this file sits on top of them all.
#include "battle/Battle.h"
#include "battle/BattlePictures.h"
#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "data/ScriptVars.h"
#include "fighter/CpuBrain.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/ColorTable.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "platform/StartDirectory.h"
#include "scenes/InputAssignment.h"

std::string g_StartDir;

BattleSetup g_BattleSetup;
int32_t ScriptVars[SCRIPT_VAR_COUNT] = {};
int32_t g_ReplayRecording = 0;
int32_t g_ReplayPlayback = 0;
uint32_t g_BattleFrame = 0;
uint8_t g_StrandedWeapons = 0;
int32_t g_LifeWindowFaceBase = 0;
int32_t g_SurvivalBodyPatterns[5] = {};

int32_t g_ResyncTiming = 0;
uint32_t g_FrameCount = 0;
uint32_t g_StepCount = 0;
int32_t g_Fps = 0;
int32_t g_AppActive = 1;
uint8_t g_VsyncFlag = 0;
int32_t g_ShowHitBoxes = 0;

int32_t g_ShowFPS = 0;
int32_t g_PutDamage = 1;
uint8_t g_FullScreen = 1;
uint8_t g_VsyncWait = 0;
uint8_t g_BackGroundRun = 0;
uint8_t g_Zoom = 1;

Screen g_Screen;
SoundSystem g_Sound;
Game g_Game;
Fighter g_Fighters[8];
CpuBrains g_CpuBrains;  // after the fighters it points at
Battle g_Battle;
InputPad g_Pads[PAD_COUNT];
uint8_t g_KeyLatch[KEY_LATCH_COUNT] = {};
ColorTable g_PlayerColorTables[8];
ColorTable g_PanelColorTables[8];
