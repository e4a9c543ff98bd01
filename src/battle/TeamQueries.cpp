// Which team a fighter or a place of the line-up belongs to. The members of
// a team stand in consecutive places of the participant order, team 0 first.
#include "battle/Battle.h"
#include "battle/Survival.h"
#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {
}  // namespace

// With flag set, index is a place in the line-up; with flag 0 it is a fighter slot, turned into
// its place first. An index outside 0 to 7 gives 0, which callers cannot tell from team 0.
uint8_t Battle::GetTeamOfSlot(const Game& g, int32_t index, int32_t flag) const {
  if (index < 0 || index > 7) return 0;
  const int32_t place = flag ? index : GetParticipantIndex(index);
  const uint8_t* sizes = g.lineUp.teamSizes;
  const int32_t teams = g_BattleSetup.teamCount < 8 ? g_BattleSetup.teamCount : 8;
  int32_t sum = 0;
  for (int32_t t = 0; t < teams; ++t) {
    sum += sizes[t];
    // The first team whose running total passes the place owns it: with sizes 1 and 7, place 3
    // fails 1 > 3 and passes 8 > 3, so it is team 1.
    if (sum > place) return static_cast<uint8_t>(t);
  }
  return 0;
}

// The rank counts the lower slots of the same team, whereas GetTeamMember counts places, so the
// two can differ when participantOrder is not 0 to 7.
uint8_t Battle::GetIndexInTeam(const Game& g, int32_t index, int32_t flag) const {
  if (index < 0 || index > 7) return 0;
  const uint8_t team = GetTeamOfSlot(g, index, flag);
  const int32_t slot = flag ? g_BattleSetup.participantOrder[index] : index;
  uint8_t rank = 0;
  for (int32_t s = 0; s < slot && s < 8; ++s)
    if (GetTeamOfSlot(g, s, 0) == team) ++rank;
  return rank;
}

int32_t Battle::GetParticipantIndex(int32_t slot) const {
  for (int32_t p = 0; p < 8; ++p)
    if (g_BattleSetup.participantOrder[p] == slot) return p;
  return -1;
}

int32_t Battle::GetTeamsLeft(const Game& g) const { return g.outcome.teamPlaceCounter - 1; }

// The member's place is index plus the sizes of the teams before: with sizes 1 and 7, index 2 of
// team 1 is place 3. Null means there is no such member, so callers must test for it.
Fighter* Battle::GetTeamMember(const Game& g, int32_t team, int32_t index) const {
  const int32_t teams = g_BattleSetup.teamCount < 8 ? g_BattleSetup.teamCount : 8;
  if (team < 0 || team >= teams || index < 0 || index >= g.lineUp.teamSizes[team]) return nullptr;
  int32_t place = index;
  for (int32_t t = 0; t < team; ++t) place += g.lineUp.teamSizes[t];
  if (place > 7) return nullptr;
  return &g_Fighters[g_BattleSetup.participantOrder[place] & 7];
}

bool Battle::IsTeamMemberStanding(const Game& g, int32_t team, int32_t index) const {
  const Fighter* f = GetTeamMember(g, team, index);
  return f && f->GetAction() != ACT_OUT;
}

bool Battle::HasMultiMemberTeam(const Game& g) const {
  const int32_t teams = g_BattleSetup.teamCount < 8 ? g_BattleSetup.teamCount : 8;
  for (int32_t t = 0; t < teams; ++t)
    if (g.lineUp.teamSizes[t] >= 2) return true;
  return false;
}

Fighter* Battle::GetFighter(int32_t i) { return i >= 0 && i < 8 ? &g_Fighters[i] : nullptr; }

uint8_t Battle::GetTeamStanding(const Game& g, int32_t team) const { return team >= 0 && team < 8 ? g.outcome.standingCounts[team] : 0; }

void Battle::DecStandingCount(Game& g, int32_t team) {
  if (team >= 0 && team < 8) --g.outcome.standingCounts[team];
}

void Battle::IncStandingCount(Game& g, int32_t team) {
  if (team >= 0 && team < 8) ++g.outcome.standingCounts[team];
}

void Battle::NoteFighterKnockedOut(Game& g, Fighter& f) {
  const int32_t count = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  for (int32_t i = 0; i < count; ++i) {
    Fighter& mate = g_Fighters[i];
    if (&mate == &f || !mate.IsActive() || mate.IsDefeated() || mate.GetTeam() != f.GetTeam()) continue;
    if (SurvivalBarsTeamBonus(g, mate)) continue;
    if (!mate.HasSkill(SKILL_RALLY)) continue;
    // The bonus is based on the team's full size in the line-up, not on how many of it still
    // stand.
    mate.AddTeamBonus(g.lineUp.teamSizes[mate.GetTeam() & 7]);
    EffectDesc banner;
    banner.kind = EFFECT_BANNER_ALL_UP;
    banner.y = EFFECT_BANNER_OFFSET_Y;
    banner.owner = &mate;
    g.SpawnEffect(&banner);
    GetFighterServices().PlaySound(SND_LVUP);
  }
  const uint8_t slot = f.GetPlayerSlot() & 7;
  // A value other than 0 marks the fighter as out for NoteFighterBackInPlay, which returns at once
  // on 0.
  if (g.scene == SCENE_FIGHT_START || g.scene == SCENE_FIGHT) g.outcome.fighterPlaces[slot] = 255;
  DecStandingCount(g, f.GetTeam());
  NoteSurvivalKnockOut(g, slot);
}

void Battle::NoteFighterBackInPlay(Game& g, Fighter& f) {
  const uint8_t slot = f.GetPlayerSlot() & 7;
  const uint8_t place = g.outcome.fighterPlaces[slot];
  // A fighter that never went out has no place to give back.
  if (place == 0) return;
  // The places up to the one given back move up by one to close the gap: if place 6 returns, 5
  // becomes 6 while 7 and 8 stay. The place counter rises by one along with them.
  IncStandingCount(g, f.GetTeam());
  for (int32_t s = 0; s < 8; ++s)
    if (s != slot && g.outcome.fighterPlaces[s] != 0 && g.outcome.fighterPlaces[s] <= place) ++g.outcome.fighterPlaces[s];
  g.outcome.fighterPlaces[slot] = 0;
  ++g.outcome.fighterPlaceCounter;
}

// Draws among the fighters of f's team that are out, leaving f itself aside; a null f does
// nothing.
void Battle::ReviveRandomTeammate(Game& g, const Fighter* f) {
  if (!f) return;
  Fighter* out[8];
  int32_t n = 0;
  const int32_t count = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  for (int32_t i = 0; i < count; ++i) {
    Fighter& o = g_Fighters[i];
    if (&o != f && o.GetTeam() == f->GetTeam() && o.GetAction() == ACT_OUT) out[n++] = &o;
  }
  // Nobody to bring back: no draw either, so that a replay stays in step.
  if (n == 0) return;
  Fighter* mate = out[Random() % n];
  mate->RespawnRandom();
  // A human back in play resets the battle speed to 100 percent; during replay playback the pace
  // is left as it is.
  if (!mate->IsCpu() && !g_ReplayPlayback) {
    g.pace.speedPercent = 100;
    g.pace.speedAccumulator = 0;
  }
}
