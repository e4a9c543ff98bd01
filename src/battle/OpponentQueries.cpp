// The searches the fighters, the computer players, the special actions and
// the weapons run over the participants. The fighter engine keeps those its
// control needs (fighter/FighterQueries.h) and the battle answers with them;
// the rest, opponents ahead by a depth mode, close opponents, a fighter to
// stand on, random picks and teammates, are the battle's own. Each is one
// pass in slot order with fixed windows and a tie-break the callers rely on.
#include <cstdlib>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/GraphicFrame.h"
#include "fighter/FighterQueries.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

// The cap of 8 keeps the loops within PickRandom's candidate array even if the setup holds a
// larger count.
int32_t Participants() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }
bool Opponents(const Fighter& a, const Fighter& b) { return a.GetTeam() != b.GetTeam(); }
// Compared in whole pixels, so two fighters on the same pixel are not in front of each other
// whichever way they face.
bool InFrontPx(const Fighter& f, const Fighter& o) {
  return f.GetFacing() ? o.GetX() / 100 > f.GetX() / 100 : o.GetX() / 100 < f.GetX() / 100;
}
int32_t DxPx(const Fighter& a, const Fighter& b) { return std::abs(a.GetX() / 100 - b.GetX() / 100); }
int32_t DyPx(const Fighter& a, const Fighter& b) { return std::abs(a.GetY() / 100 - b.GetY() / 100); }
int32_t DzPx(const Fighter& a, const Fighter& b) { return std::abs(a.GetZ() / 100 - b.GetZ() / 100); }

// Collects the fighters that pass in slot order, then draws once among them. With no candidate no
// random number is taken. A change in the filters or in the number of draws shifts the random
// sequence, and a replay that restarts from its seed would no longer repeat the fight.
template <typename Pass>
Fighter* PickRandom(Pass pass) {
  Fighter* candidates[8];
  int32_t n = 0;
  for (int32_t i = 0; i < Participants(); ++i)
    if (pass(g_Fighters[i])) candidates[n++] = &g_Fighters[i];
  return n ? candidates[Random() % n] : nullptr;
}

}  // namespace

Fighter* Battle::FindOpponentInFront(const Fighter* f) const { return ::FindOpponentInFront(f); }

Fighter* Battle::FindNearestOpponentAhead(const Fighter& f, int32_t mode) const {
  Fighter* best = nullptr;
  int32_t bestDistance = 0;
  for (int32_t i = 0; i < Participants(); ++i) {
    Fighter& o = g_Fighters[i];
    if (&o == &f || !o.IsActive() || o.IsDefeated() || !Opponents(f, o)) continue;
    const int32_t u = o.GetX() / 100 - f.GetX() / 100;
    const int32_t v = o.GetY() / 100 - f.GetY() / 100;
    // The sign is turned to the facing, so an opponent behind gives a negative value and drops out
    // together with those less than 32 pixels ahead.
    if ((f.GetFacing() ? u : -u) < 32) continue;
    // Mode 1 keeps opponents at the same or a smaller y, mode 3 those at the same or a larger y.
    // Mode 2 wants the x distance at least twice the y distance: with u = 40, v = 20 passes and v
    // = 25 does not. Other values filter nothing.
    if ((mode == 1 && v > 0) || (mode == 2 && std::abs(u) < 2 * std::abs(v)) || (mode == 3 && v < 0)) continue;
    const int32_t distance = std::abs(u) + std::abs(v);
    if (!best || distance < bestDistance) {
      best = &o;
      bestDistance = distance;
    }
  }
  return best;
}

int32_t Battle::FindFighterInAction(int32_t slot, int32_t action, int32_t aheadOnly, int32_t rangePx,
                                    int32_t teamMode) const {
  return ::FindFighterInAction(slot, action, aheadOnly, rangePx, teamMode);
}

// Goes over the whole fighter array and relies on IsActive to skip unused places. The x range is
// exclusive, while the limits of 5 pixels in y and 16 in z are inclusive.
bool Battle::IsOpponentClose(const Fighter& f, int32_t rangePx, int32_t aheadOnly) const {
  for (const Fighter& o : g_Fighters) {
    if (&o == &f || !o.IsActive() || o.IsDefeated() || !Opponents(f, o)) continue;
    if (aheadOnly && !InFrontPx(f, o)) continue;
    if (DxPx(f, o) < rangePx && DyPx(f, o) <= 5 && DzPx(f, o) <= 16) return true;
  }
  return false;
}

bool Battle::IsDizzyOpponentNear(const Fighter& f) const { return ::IsDizzyOpponentNear(f); }

Fighter* Battle::FindDownedFighter(const Fighter& f) const { return ::FindDownedFighter(f); }

Fighter* Battle::FindDownedTarget(const Fighter& f, int32_t mode) const { return ::FindDownedTarget(f, mode); }

Fighter* Battle::FindDashTarget(const Fighter& f) const { return ::FindDashTarget(f); }

// A runner's x moves to its leading edge: by its body box or its attack box
// on the side it faces, whichever reaches further.
int32_t Battle::LeadingEdge(const Fighter& o) {
  const GraphicFrame* frame = o.GetCurrentFrame();
  if (!frame) return 0;
  const int32_t side = o.GetFacing() ? 1 : 0;
  const auto extent = [&o](const Rect& r) {
    if (!o.GetFacing() && r.left < 0) return r.left * 100;
    if (o.GetFacing() && r.right > 0) return r.right * 100;
    return 0;
  };
  const int32_t body = extent(frame->GetBodyBox(side));
  const int32_t attack = extent(frame->GetAttackBox(side));
  return std::abs(body) > std::abs(attack) ? body : attack;
}

Fighter* Battle::FindGrabTarget(const Fighter& f) const { return ::FindGrabTarget(f); }

// Returns the first match in slot order, not the nearest.
Fighter* Battle::FindFighterUnderFeet(const Fighter& f) const {
  // During a running jump with this skill only teammates qualify; otherwise a fighter of either
  // side will do.
  const bool matesOnly = f.HasSkill(SKILL_SCREW) && f.GetAction() == ACT_RUNNING_JUMP;
  for (int32_t i = 0; i < Participants(); ++i) {
    Fighter& o = g_Fighters[i];
    if (&o == &f || !o.IsActive() || o.IsCarrying() || o.IsRiding() || o.HoldsWeapon() || o.IsAirborne() ||
        o.GetPartner() || o.GetKind() != KIND_NORMAL)
      continue;
    if (matesOnly && Opponents(f, o)) continue;
    const int32_t dz = o.GetZ() - f.GetZ();
    const int32_t a = o.GetAction();
    // Raw units, a hundred to the pixel: within 4 pixels in x and 5 in y. As z falls with height,
    // a difference of 3000 to 3400 puts f 30 to 34 pixels above the other fighter.
    if (std::abs(o.GetX() - f.GetX()) <= 400 && std::abs(o.GetY() - f.GetY()) <= 500 && dz >= 3000 && dz <= 3400 &&
        (a == ACT_STAND || a == ACT_IDLE_A || a == ACT_WALK))
      return &o;
  }
  return nullptr;
}

Fighter* Battle::FindHolderOf(const Fighter* f) const { return ::FindHolderOf(f); }

// Teammates join the draw only when the setup lets them be hit and strictTeams is 0; f and the
// excluded fighter never do.
Fighter* Battle::PickRandomTarget(const Fighter& f, const Fighter* excluded, int32_t strictTeams) const {
  return PickRandom([&](const Fighter& o) {
    if (&o == excluded || &o == &f || !o.IsActive() || o.IsDefeated() || o.IsInvulnerable()) return false;
    return Opponents(f, o) || (g_BattleSetup.HitSameTeam && strictTeams == 0);
  });
}

// flags is indexed by slot, found from the fighter's place in g_Fighters, so it must cover every
// participant; null excludes nobody. The lambda must take its fighter by reference, since a copy
// would break that subtraction.
Fighter* Battle::PickRandomOpponentExcept(const Fighter& f, const uint8_t* flags) const {
  return PickRandom([&](const Fighter& o) {
    return o.IsActive() && !o.IsDefeated() && Opponents(f, o) && !o.IsInvulnerable() &&
           !(flags && flags[&o - g_Fighters]);
  });
}

// Teams and invulnerability are not looked at here, so a teammate can be picked as well as an
// opponent.
Fighter* Battle::PickRandomOtherFighter(const Fighter& f) const {
  return PickRandom([&](const Fighter& o) {
    return &o != &f && o.IsActive() && !o.IsDefeated() && o.GetKind() == KIND_NORMAL;
  });
}

Fighter* Battle::FindCombineMovePartner(const Fighter* f) const { return ::FindCombineMovePartner(f); }

// f itself is left out of the count, even when it is a computer player.
uint8_t Battle::CountCpuTeammates(const Fighter& f) const {
  uint8_t n = 0;
  for (int32_t i = 0; i < Participants(); ++i) {
    const Fighter& o = g_Fighters[i];
    if (&o != &f && o.IsActive() && !o.IsDefeated() && !Opponents(f, o) && o.IsCpu()) ++n;
  }
  return n;
}
