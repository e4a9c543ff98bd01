// The computer players' world without a battle around it: teams by team
// number over the eight fighters, no pools, the Game's stage.
#include "fighter/CpuWorld.h"

#include <cstdlib>

#include "fighter/Fighter.h"
#include "game/Game.h"

namespace {

constexpr int32_t TEAMS = 8;

CpuWorld g_DefaultCpuWorld;
CpuWorld* g_CpuWorld = nullptr;

// An active fighter in ACT_OUT still holds its slot but is out of play.
bool InPlay(const Fighter& f) { return f.IsActive() && f.GetAction() != ACT_OUT; }

}  // namespace

CpuWorld& GetCpuWorld() { return g_CpuWorld ? *g_CpuWorld : g_DefaultCpuWorld; }
void SetCpuWorld(CpuWorld* world) { g_CpuWorld = world; }

int32_t CpuWorld::GetTeamsLeft() {
  bool seen[TEAMS] = {};
  int32_t n = 0;
  for (const Fighter& f : g_Fighters) {
    // The range test has to come before seen is indexed: a team number of 8 or more would read
    // past the array.
    if (!InPlay(f) || f.IsDefeated() || f.GetTeam() >= TEAMS || seen[f.GetTeam()]) continue;
    seen[f.GetTeam()] = true;
    ++n;
  }
  return n;
}

// The highest team number in use plus one, so gaps count too: teams 0 and 3 alone give 4, where
// GetTeamsLeft gives 2.
int32_t CpuWorld::GetTeamCount() {
  int32_t n = 0;
  for (const Fighter& f : g_Fighters)
    if (f.IsActive() && f.GetTeam() < TEAMS && f.GetTeam() + 1 > n) n = f.GetTeam() + 1;
  return n;
}

// The index counts down only on active fighters of the team, so with members in slots 2 and 5,
// index 1 gives slot 5.
Fighter* CpuWorld::GetTeamMember(int32_t team, int32_t index) {
  if (team < 0 || index < 0) return nullptr;
  for (Fighter& f : g_Fighters)
    if (f.IsActive() && f.GetTeam() == team && index-- == 0) return &f;
  return nullptr;
}

// Defeat is not asked about here, unlike in GetTeamsLeft.
bool CpuWorld::IsTeamMemberStanding(int32_t team, int32_t index) {
  const Fighter* f = GetTeamMember(team, index);
  return f && f->GetAction() != ACT_OUT;
}

int32_t CpuWorld::CountCpuTeammates(const Fighter& f) {
  int32_t n = 0;
  for (const Fighter& c : g_Fighters)
    if (&c != &f && InPlay(c) && c.GetTeam() == f.GetTeam() && !c.IsDefeated() && c.IsCpu()) ++n;
  return n;
}

bool CpuWorld::IsOpponentClose(const Fighter& f, int32_t rangePixels, int32_t frontOnly) {
  // Positions are cut to whole pixels before subtracting, so x 199 and 200 lie one pixel apart.
  const int32_t fx = f.GetX() / 100, fy = f.GetY() / 100, fz = f.GetZ() / 100;
  for (const Fighter& c : g_Fighters) {
    if (&c == &f || !InPlay(c) || c.GetTeam() == f.GetTeam() || c.IsDefeated()) continue;
    const int32_t dx = c.GetX() / 100 - fx;
    if (std::abs(dx) > rangePixels || std::abs(c.GetY() / 100 - fy) > 5 || std::abs(c.GetZ() / 100 - fz) > 16)
      continue;
    // An opponent at the same whole pixel in x is in front for neither facing.
    if (frontOnly && (f.GetFacing() == 1 ? dx <= 0 : dx >= 0)) continue;
    return true;
  }
  return false;
}

int32_t CpuWorld::GetWeaponCount() { return 0; }
Weapon* CpuWorld::GetWeapon(int32_t) { return nullptr; }
bool CpuWorld::GetWeaponView(const Weapon*, CpuWeaponView&) { return false; }
bool CpuWorld::GetItemView(const ItemSlot*, CpuItemView&) { return false; }

int32_t CpuWorld::GetMapColumns() { return g_Game.GetMapColumns(); }
int32_t CpuWorld::GetCellKind(int32_t column, int32_t row) { return g_Game.GetCellKind(column, row); }
// MeasureWay multiplies both braking distances by this; at 0, TapToRun looks only 800 units ahead.
int32_t CpuWorld::GetStageMaxSkid() { return g_Game.stage.GetMaxSkid(); }
PlayMode CpuWorld::GetPlayMode() { return g_Game.GetPlayMode(); }
