// The searches the fighters, the computer players, the special actions and
// the weapons run over the participants: opponents in front, fighters in a
// given action, lying, running at one or within grabbing reach, random
// picks and teammates. Each is one pass in slot order with fixed windows and
// a tie-break the callers rely on.
#include <cstdlib>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/GraphicFrame.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

int32_t Participants() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }
bool Opponents(const Fighter& a, const Fighter& b) { return a.GetTeam() != b.GetTeam(); }
// Strictly on the side f faces; an equal x is never in front.
bool InFront(const Fighter& f, int32_t x) { return f.GetFacing() ? x > f.GetX() : x < f.GetX(); }
bool InFrontPx(const Fighter& f, const Fighter& o) {
  return f.GetFacing() ? o.GetX() / 100 > f.GetX() / 100 : o.GetX() / 100 < f.GetX() / 100;
}
int32_t DxPx(const Fighter& a, const Fighter& b) { return std::abs(a.GetX() / 100 - b.GetX() / 100); }
int32_t DyPx(const Fighter& a, const Fighter& b) { return std::abs(a.GetY() / 100 - b.GetY() / 100); }
int32_t DzPx(const Fighter& a, const Fighter& b) { return std::abs(a.GetZ() / 100 - b.GetZ() / 100); }
bool Grounded(const Fighter& f) { return !f.IsAirborne() && !f.IsCarrying() && !f.IsRiding(); }

template <typename Pass>
Fighter* PickRandom(Pass pass) {
  Fighter* candidates[8];
  int32_t n = 0;
  for (int32_t i = 0; i < Participants(); ++i)
    if (pass(g_Fighters[i])) candidates[n++] = &g_Fighters[i];
  return n ? candidates[Random() % n] : nullptr;
}

}  // namespace

Fighter* Battle::FindOpponentInFront(const Fighter* f) const {
  if (!f) return nullptr;
  Fighter* best = nullptr;
  int32_t bestDx = 0;
  for (int32_t i = 0; i < Participants(); ++i) {
    Fighter& o = g_Fighters[i];
    if (&o == f || !Opponents(*f, o) || !o.IsActive() || o.IsInvulnerable() || o.IsDefeated()) continue;
    if (std::abs(o.GetY() - f->GetY()) > 500 || !InFront(*f, o.GetX())) continue;
    const int32_t dx = std::abs(o.GetX() - f->GetX());
    if (!best || dx < bestDx) {
      best = &o;
      bestDx = dx;
    }
  }
  return best;
}

Fighter* Battle::FindNearestOpponentAhead(const Fighter& f, int32_t mode) const {
  Fighter* best = nullptr;
  int32_t bestDistance = 0;
  for (int32_t i = 0; i < Participants(); ++i) {
    Fighter& o = g_Fighters[i];
    if (&o == &f || !o.IsActive() || o.IsDefeated() || !Opponents(f, o)) continue;
    const int32_t u = o.GetX() / 100 - f.GetX() / 100;
    const int32_t v = o.GetY() / 100 - f.GetY() / 100;
    if ((f.GetFacing() ? u : -u) < 32) continue;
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
  const Fighter* f = GetFighter(slot);
  if (!f) return -1;
  int32_t best = -1, bestDx = 0;
  for (int32_t i = 0; i < 8; ++i) {
    const Fighter& o = g_Fighters[i];
    if (i == slot || !o.IsActive() || o.GetAction() != action) continue;
    if (o.GetTeam() == f->GetTeam() && ((teamMode == 1 && !g_BattleSetup.HitSameTeam) || teamMode == 2)) continue;
    if (DzPx(*f, o) > 16 || (aheadOnly && !InFrontPx(*f, o))) continue;
    const int32_t dx = DxPx(*f, o);
    if (dx >= rangePx || DyPx(*f, o) > 5) continue;
    if (best < 0 || dx < bestDx) {
      best = i;
      bestDx = dx;
    }
  }
  return best;
}

bool Battle::IsOpponentClose(const Fighter& f, int32_t rangePx, int32_t aheadOnly) const {
  for (const Fighter& o : g_Fighters) {
    if (&o == &f || !o.IsActive() || o.IsDefeated() || !Opponents(f, o)) continue;
    if (aheadOnly && !InFrontPx(f, o)) continue;
    if (DxPx(f, o) < rangePx && DyPx(f, o) <= 5 && DzPx(f, o) <= 16) return true;
  }
  return false;
}

bool Battle::IsDizzyOpponentNear(const Fighter& f) const {
  for (const Fighter& o : g_Fighters) {
    if (&o == &f || !o.IsActive() || o.GetAction() != ACT_DIZZY) continue;
    if (!Opponents(f, o) && !g_BattleSetup.HitSameTeam) continue;
    if (DzPx(f, o) <= 16 && DxPx(f, o) < 32 && DyPx(f, o) <= 5) return true;
  }
  return false;
}

Fighter* Battle::FindDownedFighter(const Fighter& f) const {
  if (!Grounded(f) || f.HoldsWeapon()) return nullptr;
  for (Fighter& o : g_Fighters) {
    if (&o == &f || !o.IsActive() || o.IsInvulnerable() || o.GetHp() == 0) continue;
    if (std::abs(o.GetX() - f.GetX()) > 600 || std::abs(o.GetY() - f.GetY()) > 500 || o.GetZ() != f.GetZ()) continue;
    const bool lying = (o.GetAction() == 44 && o.GetNextAction() == 44) || (o.GetAction() == 45 && o.GetNextAction() == 45);
    if (lying && !o.IsRiding() && !o.IsCarrying()) return &o;
  }
  return nullptr;
}

Fighter* Battle::FindDownedTarget(const Fighter& f, int32_t mode) const {
  if (!Grounded(f)) return nullptr;
  for (Fighter& o : g_Fighters) {
    if (&o == &f || !o.IsActive() || o.IsInvulnerable()) continue;
    if (!Opponents(f, o) && !g_BattleSetup.HitSameTeam) continue;
    if (std::abs(o.GetX() - f.GetX()) > 1600 || std::abs(o.GetY() - f.GetY()) > 500 || o.GetZ() != f.GetZ()) continue;
    const int32_t a = o.GetAction();
    if (a < 44 || a > 47 || o.IsRiding() || o.IsCarrying()) continue;
    if (mode != 1) return &o;
    if (a > 45) continue;
    if (a == 44 && o.GetFacing() == f.GetFacing()) continue;
    if (a == 45 && o.GetFacing() != f.GetFacing()) continue;
    const int32_t reach = o.GetKind() == KIND_SPECIAL_CHARACTER ? 0 : 800;
    const int32_t diff = o.GetX() - f.GetX();
    if (f.GetFacing() ? diff >= reach : diff <= -reach) return &o;
  }
  return nullptr;
}

Fighter* Battle::FindDashTarget(const Fighter& f) const {
  if (!Grounded(f)) return nullptr;
  const int32_t a = f.GetAction();
  if (a < 3 || a > 6) return nullptr;
  static constexpr int32_t RANGE_BY_STYLE[5] = {2400, 1600, 1200, 3200, 3600};
  const int32_t range = RANGE_BY_STYLE[f.GetStyle() < 5 ? f.GetStyle() : 0];
  for (Fighter& o : g_Fighters) {
    if (o.GetHoldState() != 0 || o.GetPartner() || &o == &f || !o.IsActive() || o.IsInvulnerable() ||
        o.IsDefeated() || o.GetFacing() == f.GetFacing())
      continue;
    int32_t x = o.GetX();
    if (const GraphicFrame* frame = o.GetCurrentFrame()) {
      const int32_t side = o.GetFacing() ? 1 : 0;
      const auto extent = [&o](const Rect& r) {
        if (!o.GetFacing() && r.left < 0) return r.left * 100;
        if (o.GetFacing() && r.right > 0) return r.right * 100;
        return 0;
      };
      const int32_t body = extent(frame->GetBodyBox(side));
      const int32_t attack = extent(frame->GetAttackBox(side));
      x += std::abs(body) > std::abs(attack) ? body : attack;
    }
    if (std::abs(x - f.GetX()) > range || std::abs(o.GetY() - f.GetY()) > 500 || o.GetZ() != f.GetZ()) continue;
    if (!InFront(f, x) || o.IsRiding() || o.IsCarrying()) continue;
    const int32_t oa = o.GetAction();
    if (oa == 10 || oa == 89 || oa == 125 || oa == 126 || oa == 135 || oa == 188) return &o;
  }
  return nullptr;
}

Fighter* Battle::FindGrabTarget(const Fighter& f) const {
  if (!Grounded(f)) return nullptr;
  static constexpr int32_t REACH_BY_STYLE[5] = {1600, 1600, 1200, 2400, 0};
  const int32_t reach = f.GetKind() == KIND_SPECIAL_CHARACTER ? 3200 : REACH_BY_STYLE[f.GetStyle() < 5 ? f.GetStyle() : 0];
  for (Fighter& o : g_Fighters) {
    if (o.GetHoldState() != 0 || o.GetPartner() || &o == &f || !o.IsActive() || o.IsInvulnerable() ||
        o.IsDefeated() || o.IsRiding() || o.IsCarrying())
      continue;
    if (std::abs(o.GetX() - f.GetX()) > reach || std::abs(o.GetY() - f.GetY()) > 500 ||
        std::abs(o.GetZ() - f.GetZ()) > 800 || o.IsAirborne() || !InFront(f, o.GetX()))
      continue;
    const int32_t a = o.GetAction();
    if (a >= 123) continue;
    switch (a) {
      case 14: case 26: case 42: case 44: case 45: case 46: case 47: case 48:
      case 52: case 53: case 54: case 55: case 56: case 57: case 58: case 59: case 60:
      case 62: case 63: case 64: case 75: case 78: case 79: case 82: case 85:
        continue;
      default:
        return &o;
    }
  }
  return nullptr;
}

Fighter* Battle::FindFighterUnderFeet(const Fighter& f) const {
  const bool matesOnly = f.HasSkill(43) && f.GetAction() == 8;
  for (int32_t i = 0; i < Participants(); ++i) {
    Fighter& o = g_Fighters[i];
    if (&o == &f || !o.IsActive() || o.IsCarrying() || o.IsRiding() || o.HoldsWeapon() || o.IsAirborne() ||
        o.GetPartner() || o.GetKind() != KIND_NORMAL)
      continue;
    if (matesOnly && Opponents(f, o)) continue;
    const int32_t dz = o.GetZ() - f.GetZ();
    const int32_t a = o.GetAction();
    if (std::abs(o.GetX() - f.GetX()) <= 400 && std::abs(o.GetY() - f.GetY()) <= 500 && dz >= 3000 && dz <= 3400 &&
        (a == 3 || a == 4 || a == 6))
      return &o;
  }
  return nullptr;
}

Fighter* Battle::FindHolderOf(const Fighter* f) const {
  if (!f) return nullptr;
  for (int32_t i = 0; i < Participants(); ++i)
    if (&g_Fighters[i] != f && g_Fighters[i].GetPartner() == f) return &g_Fighters[i];
  return nullptr;
}

Fighter* Battle::PickRandomTarget(const Fighter& f, const Fighter* excluded, int32_t strictTeams) const {
  return PickRandom([&](const Fighter& o) {
    if (&o == excluded || &o == &f || !o.IsActive() || o.IsDefeated() || o.IsInvulnerable()) return false;
    return Opponents(f, o) || (g_BattleSetup.HitSameTeam && strictTeams == 0);
  });
}

Fighter* Battle::PickRandomOpponentExcept(const Fighter& f, const uint8_t* flags) const {
  return PickRandom([&](const Fighter& o) {
    return o.IsActive() && !o.IsDefeated() && Opponents(f, o) && !o.IsInvulnerable() &&
           !(flags && flags[&o - g_Fighters]);
  });
}

Fighter* Battle::PickRandomOtherFighter(const Fighter& f) const {
  return PickRandom([&](const Fighter& o) {
    return &o != &f && o.IsActive() && !o.IsDefeated() && o.GetKind() == KIND_NORMAL;
  });
}

Fighter* Battle::FindCombineMovePartner(const Fighter* f) const {
  if (!g_BattleSetup.UseCombineMove || !f || f->IsCarrying() || f->IsRiding()) return nullptr;
  Fighter* best = nullptr;
  int32_t bestDistance = 0;
  for (int32_t i = 0; i < Participants(); ++i) {
    Fighter& o = g_Fighters[i];
    if (&o == f || o.IsDefeated() || Opponents(*f, o) || o.IsCarrying() || o.IsRiding() || o.HoldsWeapon()) continue;
    const int32_t a = o.GetAction();
    if ((a != 3 && a != 4 && a != 6) || o.GetFacing() == f->GetFacing()) continue;
    const int32_t dx = std::abs(o.GetX() - f->GetX()), dy = std::abs(o.GetY() - f->GetY());
    if (dx < 800 || dx > 1600 || dy > 500 || std::abs(o.GetZ() - f->GetZ()) > 800 || !InFront(*f, o.GetX())) continue;
    if (!best || dx + dy < bestDistance) {
      best = &o;
      bestDistance = dx + dy;
    }
  }
  return best;
}

uint8_t Battle::CountCpuTeammates(const Fighter& f) const {
  uint8_t n = 0;
  for (int32_t i = 0; i < Participants(); ++i) {
    const Fighter& o = g_Fighters[i];
    if (&o != &f && o.IsActive() && !o.IsDefeated() && !Opponents(f, o) && o.IsCpu()) ++n;
  }
  return n;
}
