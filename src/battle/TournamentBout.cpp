#include "battle/TournamentBout.h"

#include <cstring>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/TeamRecord.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"

namespace {

int32_t FighterCount() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }

TeamRecord* TeamOf(Game& g, const Fighter& f) {
  return f.GetTeam() < TOURNAMENT_TEAM_COUNT ? &g.tournament.teams[f.GetTeam()] : nullptr;
}

}  // namespace

void ApplyCheerGirl(Fighter& f, const TeamRecord& team) {
  if (!g_CheerGirls || team.cheerGirl < 0 || team.cheerGirl >= g_CheerGirlCount) return;
  const CheerGirl& girl = g_CheerGirls[team.cheerGirl];
  f.AddMaxHp(girl.GetStatus(CHEER_HP, &team), 1);
  f.AddPunch(girl.GetStatus(CHEER_PUNCH, &team));
  f.AddKick(girl.GetStatus(CHEER_KICK, &team));
  f.AddThrow(girl.GetStatus(CHEER_THROW, &team));
  f.AddWeapon(girl.GetStatus(CHEER_WEAPON, &team));
  f.AddWeaponThrow(girl.GetStatus(CHEER_WEAPON_THROW, &team));
  f.AddSpeed(girl.GetStatus(CHEER_SPEED, &team));
  f.AddJump(girl.GetStatus(CHEER_JUMP, &team));
  f.AddReversal(girl.GetStatus(CHEER_REVERSAL, &team));
  f.AddDefence(girl.GetStatus(CHEER_DEFENCE, &team));
  uint8_t skills[CHEER_MOVE_COUNT] = {f.GetSkill(0), f.GetSkill(1), f.GetSkill(2)};
  MergeCheerMoves(girl, skills);
  for (int32_t slot = 0; slot < FIGHTER_SKILL_SLOTS; ++slot) f.SetSkill(slot, skills[slot]);
}

void SetTournamentColours(Game& g) {
  const int32_t slots = 4 * g.tournament.IsTag + 4;
  for (int32_t s = 0; s < slots && s < 8; ++s) {
    const TeamRecord* team = TeamOf(g, g_Fighters[s]);
    // A team without a colour (none is chosen outside the team edit) keeps its own number.
    const int32_t colour = team && team->colour >= 0 ? team->colour : g_Fighters[s].GetTeam();
    g.lineUp.colours[s] = static_cast<uint8_t>(colour);
  }
}

// The bout entry keeps each member's weapon by its place in the line-up; the
// battle hands weapons out by fighter slot. The two agree only while the order
// is 0 to 7, and a tag bout with two humans puts human 2 at place 2.
void CarryTournamentWeapons(Game& g) {
  std::memset(g_BattleSetup.carriedWeapon, 0, sizeof g_BattleSetup.carriedWeapon);
  std::memset(g_BattleSetup.carriedWeaponPower, 0, sizeof g_BattleSetup.carriedWeaponPower);
  for (int32_t place = 0; place < 8; ++place) {
    const uint8_t slot = g_BattleSetup.participantOrder[place] & 7;
    g_BattleSetup.carriedWeapon[slot] = g.tournament.setup.carriedWeapon[place];
    g_BattleSetup.carriedWeaponPower[slot] = g.tournament.setup.carriedWeaponPower[place];
  }
}

void WriteBackTournamentBout(Game& g) {
  const int32_t perTeam = g.tournament.MembersPerTeam();
  for (int32_t k = 0; k < FighterCount(); ++k) {
    const Fighter& f = g_Fighters[g_BattleSetup.participantOrder[k] & 7];
    TeamRecord* team = TeamOf(g, f);
    if (!team) continue;
    const uint8_t slot = team->boutSlots[k % perTeam];
    // A participant the bout entry sent for no member has nothing to keep.
    if (slot >= TEAM_MEMBER_COUNT) continue;
    TeamMember& m = team->members[slot];
    const bool out = f.GetAction() == ACT_OUT;
    const Weapon* w = f.HoldsWeapon() ? f.GetHeldWeapon() : nullptr;
    m.WriteBackBout(f.GetPoints(), f.GetItemsTaken(), f.GetHp(), out, w ? static_cast<uint8_t>(w->GetKind() + 1) : 0,
                    w ? static_cast<uint8_t>(w->GetBasePower()) : 0);
    team->points += m.runningScore;
  }
}
