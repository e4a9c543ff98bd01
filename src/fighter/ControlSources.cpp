// Where a fighter's steering comes from (the pad of its slot, a scripted
// source, the replay's track, the computer players' brains) and the world
// the control asks about items, weapons and slopes when nobody installed one.
#include "fighter/ControlSources.h"

#include "fighter/ControlWorld.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/InputPad.h"

namespace {

// Holds the installed steering sources and world as plain pointers and hands them to the control
// step. The human source and the world fall back to built-in objects, so their getters return
// references, while the replay and computer getters may return null and need a check. Nothing here
// deletes an installed object, so it must outlive its installation.
PadInputSource g_PadSource;
InputSource* g_HumanSource = nullptr;
InputSource* g_ReplaySource = nullptr;
CpuControlSource* g_CpuSource = nullptr;
ControlWorld g_DefaultWorld;
ControlWorld* g_World = nullptr;

}  // namespace

void PadInputSource::Read(Fighter& fighter, ControlReading& reading) {
  // The remainder keeps the index below PAD_COUNT; higher slots share the pads of lower ones.
  InputPad& pad = g_Pads[fighter.GetPlayerSlot() % PAD_COUNT];
  pad.Poll();
  // Opposite directions held together cancel out to 0.
  reading.stickX = pad.IsRight() - pad.IsLeft();
  reading.stickY = pad.IsDown() - pad.IsUp();
  for (int i = 0; i < CONTROL_INPUT_COUNT; ++i) reading.down[i] = pad.IsInputDown(i) ? 1 : 0;
  reading.specialRequest = 0;
}

void SetHumanInputSource(InputSource* source) { g_HumanSource = source; }
InputSource& GetHumanInputSource() { return g_HumanSource ? *g_HumanSource : g_PadSource; }
void SetReplayTrackSource(InputSource* source) { g_ReplaySource = source; }
InputSource* GetReplayTrackSource() { return g_ReplaySource; }
void SetCpuControlSource(CpuControlSource* source) { g_CpuSource = source; }
CpuControlSource* GetCpuControlSource() { return g_CpuSource; }

ControlWorld& GetControlWorld() { return g_World ? *g_World : g_DefaultWorld; }
void SetControlWorld(ControlWorld* world) { g_World = world; }

// With the default world the searches find nothing, so Prepare leaves item and weapon null.
ItemSlot* ControlWorld::FindNearestItemSlot(Fighter&, int32_t) { return nullptr; }
Weapon* ControlWorld::FindPickupWeapon(Fighter&) { return nullptr; }
uint8_t ControlWorld::GetWeaponKind(const Weapon&) { return 0; }
uint8_t ControlWorld::GetWeaponState(const Weapon&) { return 0; }
uint8_t ControlWorld::GetSlope(int32_t cellX, int32_t cellY) { return g_Game.GetSlope(cellX, cellY); }
void ControlWorld::TakeWeapon(Fighter& fighter, Weapon& weapon) { fighter.TakeWeapon(&weapon); }
void ControlWorld::SetHoldState(Fighter& target, Fighter& holder, int32_t state) { target.SetHoldState(&holder, state); }
