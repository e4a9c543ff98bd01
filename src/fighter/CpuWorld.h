// What a computer player asks of the battle beyond the eight fighters: the
// teams still standing, the weapons and floor items of the battle's pools,
// and a few stage figures the ground interface does not carry. Kept narrow
// so that the brain stays in the fighter engine.
//
// The defaults answer the teams from g_Fighters (a team is the fighters of
// one team number, in slot order), know no weapon and no floor item, and read
// the stage from the Game. The battle installs its own world at start-up.
#pragma once

#include <cstdint>

#include "game/PlayMode.h"

class Fighter;
class ItemSlot;
class Weapon;

// One weapon slot as the brain looks at it.
struct CpuWeaponView {
  bool active = false;
  uint8_t kind = 0;
  uint8_t state = 0;  // a WeaponState
  int32_t x = 0, y = 0, z = 0;  // 1/100 pixel
  bool dangerous = false;  // flying, knocked away or exploding with its hit flag
  bool stickLike = false;  // the kind the stick-weapon skills prefer
  const Fighter* owner = nullptr;
  int32_t depthThickness = 0;  // pixels
};

struct CpuItemView {
  bool inUse = false;
  int32_t x = 0, y = 0;  // pixels
};

class CpuWorld {
 public:
  virtual ~CpuWorld() = default;

  // ---- teams ---------------------------------------------------------------------------
  virtual int32_t GetTeamsLeft();
  virtual int32_t GetTeamCount();
  virtual Fighter* GetTeamMember(int32_t team, int32_t index);
  bool IsTeamMemberStanding(int32_t team, int32_t index);
  // Fighters in play of f's team, other than f, not defeated, steered by the computer.
  virtual int32_t CountCpuTeammates(const Fighter& f);
  // Another fighter in play of another team, not defeated, within rangePixels
  // in x, 5 pixels in depth and 16 in height; in front of f with frontOnly.
  virtual bool IsOpponentClose(const Fighter& f, int32_t rangePixels, int32_t frontOnly);

  // ---- the battle's pools --------------------------------------------------------------------
  virtual int32_t GetWeaponCount();
  virtual Weapon* GetWeapon(int32_t index);
  // False for a slot the world does not know.
  virtual bool GetWeaponView(const Weapon* weapon, CpuWeaponView& out);
  virtual bool GetItemView(const ItemSlot* item, CpuItemView& out);

  // ---- stage ----------------------------------------------------------------------------------
  virtual int32_t GetMapColumns();
  virtual int32_t GetCellKind(int32_t column, int32_t row);
  virtual int32_t GetStageMaxSkid();
  virtual PlayMode GetPlayMode();
};

CpuWorld& GetCpuWorld();
// Null puts the default back.
void SetCpuWorld(CpuWorld* world);
