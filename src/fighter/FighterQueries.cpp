// Searches over the eight fighters.
#include "fighter/FighterQueries.h"

#include <cstdlib>

#include "data/BattleSetup.h"
#include "fighter/ControlSources.h"
#include "fighter/Fighter.h"
#include "platform/Random.h"

namespace {

// Bounds every walk over g_Fighters; the searches that visit all the slots skip unused ones
// through IsActive.
constexpr int SLOTS = 8;

// While this is null, FindDashTarget measures to a fighter's plain x.
LeadingEdgeLookup g_LeadingEdge = nullptr;

// Caps the configured count at the slots, so that a larger setting cannot run past g_Fighters.
int ParticipantCount() { return g_BattleSetup.fighterCount < SLOTS ? g_BattleSetup.fighterCount : SLOTS; }

// World units to whole pixels, rounding towards zero: 199 gives 1 and -50 gives 0. Searches that
// use it compare pixels; the others compare raw units, where 500 means 5 pixels.
int32_t Px(int32_t v) { return v / 100; }

bool IsOpponent(const Fighter& a, const Fighter& b) { return a.GetTeam() != b.GetTeam(); }
// An opponent, or any other fighter while "HitSameTeam" is on.
bool IsHittableSide(const Fighter& a, const Fighter& b) { return IsOpponent(a, b) || g_BattleSetup.HitSameTeam; }

// Strictly on the side f faces.
bool IsInFront(const Fighter& f, int32_t fx, int32_t x) { return f.GetFacing() == 1 ? x > fx : x < fx; }

bool IsFreeOfRider(const Fighter& f) { return !f.IsRiding() && !f.IsCarrying(); }

// The lying, running and grab searches ask nothing of a fighter in the air or
// with a rider.
bool CanSearchGround(const Fighter& f) { return !f.IsAirborne() && !f.IsCarrying() && !f.IsRiding(); }

// In world units and indexed by style, so 2400 is 24 pixels; a caller must check the style first.
constexpr int32_t DASH_RANGE_BY_STYLE[] = {2400, 1600, 1200, 3200, 3600};
// The 0 keeps style 4 from grabbing: a target must be strictly in front, so its distance is above
// 0. KIND_SPECIAL_CHARACTER does not use this table.
constexpr int32_t GRAB_REACH_BY_STYLE[] = {1600, 1600, 1200, 2400, 0};

// Depends on the numeric order of the actions: a new one placed at or after ACT_ATTACKS_FIRST, or
// within the hold range, becomes ungrabbable without being listed.
bool IsUngrabbableAction(int32_t a) {
  if (a >= ACT_ATTACKS_FIRST) return true;
  if (a >= ACT_HOLD && a <= ACT_BACK_THROWN) return true;  // 52 to 60
  switch (a) {
    case ACT_FLINCH: case ACT_DODGE: case ACT_STAGGER: case ACT_LYING_FACE_UP: case ACT_LYING_FACE_DOWN: case ACT_HIT_LYING_FACE_UP: case ACT_HIT_LYING_FACE_DOWN: case ACT_GET_UP: case ACT_HOLD_BLOW_A: case ACT_HOLD_BLOW_B:
    case ACT_LIFT: case ACT_DAZED: case ACT_KNOCKED_OUT_A: case ACT_KNOCKED_OUT_B: case ACT_JOINT_STANCE: case ACT_JOINT_MOVE:
      return true;
    default:
      return false;
  }
}

// The replies shown over a teammate answering a combination call; a reply
// drawn at random is the first of its pair or the next.
constexpr uint8_t REPLY_OK = 128;
// The pairs start two apart because Reply may add 1: an accepted call shows 128 or 129, and 130
// already means refused.
constexpr uint8_t REPLY_REFUSED = 130;
constexpr uint8_t REPLY_ALREADY = 132;
constexpr uint8_t MODE_CARRY_CALLER = 6;
constexpr uint8_t MODE_TEAM_UP = 7;
// No call asks for this mode; it only marks a mate as busy when its target is another fighter.
constexpr uint8_t MODE_FOLLOW_UP = 8;

void Reply(Fighter& mate, uint8_t firstOfPair) {
  mate.SetCombineCall(static_cast<uint8_t>(firstOfPair + Random() % 2));
}

bool IsDashAction(int32_t a) {
  return a == ACT_RUN || a == ACT_SENT_STAGGERING || a == ACT_RUNNING_KICK || a == ACT_RUNNING_PUNCH || a == ACT_SENT_SPINNING || a == ACT_SCREW_DASH;
}

}  // namespace

void SetLeadingEdgeLookup(LeadingEdgeLookup lookup) { g_LeadingEdge = lookup; }

// Checks only the range, so the fighter returned may be inactive.
Fighter* GetFighter(int32_t i) { return i >= 0 && i < SLOTS ? &g_Fighters[i] : nullptr; }

// Nearest by x alone among opponents within 5 pixels of depth; height is not compared, and
// HitSameTeam does not make teammates count.
Fighter* FindOpponentInFront(const Fighter* f) {
  if (!f) return nullptr;
  Fighter* best = nullptr;
  int32_t bestDx = 0;
  for (int i = 0; i < ParticipantCount(); ++i) {
    Fighter& c = g_Fighters[i];
    if (&c == f || !c.IsActive() || !IsOpponent(*f, c) || c.IsInvulnerable() || c.IsDefeated()) continue;
    if (std::abs(c.GetY() - f->GetY()) > 500 || !IsInFront(*f, f->GetX(), c.GetX())) continue;
    const int32_t dx = std::abs(c.GetX() - f->GetX());
    // The strict comparison leaves equal distances to the lower slot.
    if (!best || dx < bestDx) best = &c, bestDx = dx;
  }
  return best;
}

// Returns the slot of the nearest match by x, or -1 for none or a bad slot. Distances are in whole
// pixels.
int32_t FindFighterInAction(int32_t slot, int32_t action, int32_t aheadOnly, int32_t rangePixels, int32_t teamMode) {
  const Fighter* f = GetFighter(slot);
  if (!f) return -1;
  const int32_t fx = Px(f->GetX()), fy = Px(f->GetY()), fz = Px(f->GetZ());
  int32_t best = -1, bestDx = 0;
  for (int i = 0; i < SLOTS; ++i) {
    const Fighter& c = g_Fighters[i];
    if (i == slot || !c.IsActive() || c.GetAction() != action) continue;
    const bool mate = !IsOpponent(*f, c);
    // teamMode 2 shuts teammates out, 1 admits them only while HitSameTeam is on, and any other
    // value admits them always.
    if (mate && (teamMode == 2 || (teamMode == 1 && !g_BattleSetup.HitSameTeam))) continue;
    const int32_t cx = Px(c.GetX());
    if (std::abs(Px(c.GetZ()) - fz) > 16) continue;
    if (aheadOnly && !IsInFront(*f, fx, cx)) continue;
    const int32_t dx = std::abs(cx - fx);
    // The range itself is excluded: with rangePixels 32, a fighter 31 pixels away is found and one
    // at 32 is not.
    if (dx >= rangePixels || std::abs(Px(c.GetY()) - fy) > 5) continue;
    if (best < 0 || dx < bestDx) best = i, bestDx = dx;
  }
  return best;
}

// Looks to both sides whatever way f faces, and stops at the first match since only a yes or no is
// needed.
bool IsDizzyOpponentNear(const Fighter& f) {
  const int32_t fx = Px(f.GetX()), fy = Px(f.GetY()), fz = Px(f.GetZ());
  for (int i = 0; i < SLOTS; ++i) {
    const Fighter& c = g_Fighters[i];
    if (&c == &f || !c.IsActive() || c.GetAction() != ACT_DIZZY || !IsHittableSide(f, c)) continue;
    if (std::abs(Px(c.GetZ()) - fz) <= 16 && std::abs(Px(c.GetX()) - fx) < 32 && std::abs(Px(c.GetY()) - fy) <= 5)
      return true;
  }
  return false;
}

// Takes the first match in slot order, not the nearest, and on either team. Heights must be
// exactly equal.
Fighter* FindDownedFighter(const Fighter& f) {
  if (!CanSearchGround(f) || f.HoldsWeapon()) return nullptr;
  for (int i = 0; i < SLOTS; ++i) {
    Fighter& c = g_Fighters[i];
    if (&c == &f || !c.IsActive() || c.IsInvulnerable() || c.GetHp() == 0) continue;
    if (std::abs(c.GetX() - f.GetX()) > 600 || std::abs(c.GetY() - f.GetY()) > 500 || c.GetZ() != f.GetZ()) continue;
    const int32_t a = c.GetAction();
    // The next action must be the same lying one, so a fighter already due to change action is
    // passed over.
    if ((a != ACT_LYING_FACE_UP && a != ACT_LYING_FACE_DOWN) || c.GetNextAction() != a || !IsFreeOfRider(c)) continue;
    return &c;
  }
  return nullptr;
}

// Any down action will do unless mode is 1, which adds rules on pose, facing and distance. The
// first match in slot order wins.
Fighter* FindDownedTarget(const Fighter& f, int32_t mode) {
  if (!CanSearchGround(f)) return nullptr;
  for (int i = 0; i < SLOTS; ++i) {
    Fighter& c = g_Fighters[i];
    if (&c == &f || !c.IsActive() || c.IsInvulnerable() || !IsHittableSide(f, c)) continue;
    if (std::abs(c.GetX() - f.GetX()) > 1600 || std::abs(c.GetY() - f.GetY()) > 500 || c.GetZ() != f.GetZ()) continue;
    const int32_t a = c.GetAction();
    if (a < ACT_DOWN_FIRST || a > ACT_DOWN_LAST || !IsFreeOfRider(c)) continue;
    if (mode == 1) {
      if (a == ACT_HIT_LYING_FACE_UP || a == ACT_HIT_LYING_FACE_DOWN) continue;
      // Face down (44) is taken from its head side, face up (45) from its feet.
      if (a == ACT_LYING_FACE_UP && c.GetFacing() == f.GetFacing()) continue;
      if (a == ACT_LYING_FACE_DOWN && c.GetFacing() != f.GetFacing()) continue;
      const int32_t reach = c.GetKind() == KIND_SPECIAL_CHARACTER ? 0 : 800;
      const int32_t diff = c.GetX() - f.GetX();
      // In mode 1 the target must lie at least 8 pixels ahead: for f at 10000 facing 1, one at
      // 10700 is refused, while 10800 up to 11600 is accepted. For KIND_SPECIAL_CHARACTER the
      // minimum is 0, so the same x passes.
      if (f.GetFacing() == 1 ? diff < reach : diff > -reach) continue;
    }
    return &c;
  }
  return nullptr;
}

// Finds a fighter dashing towards f while f stands or walks. Team is not asked, so a teammate can
// be returned too.
Fighter* FindDashTarget(const Fighter& f) {
  if (!CanSearchGround(f)) return nullptr;
  const int32_t a = f.GetAction();
  // Relies on the standing and walking actions being numbered together from ACT_STAND to ACT_WALK.
  if (a < ACT_STAND || a > ACT_WALK) return nullptr;
  const uint8_t style = f.GetStyle();
  const int32_t range = style < 5 ? DASH_RANGE_BY_STYLE[style] : 0;
  for (int i = 0; i < SLOTS; ++i) {
    Fighter& c = g_Fighters[i];
    if (&c == &f || c.GetHoldState() != 0 || c.GetPartner() || !c.IsActive() || c.IsInvulnerable() || c.IsDefeated())
      continue;
    if (c.GetFacing() == f.GetFacing()) continue;
    // The lookup's offset moves the measured point, and both the range test and the in-front test
    // use it instead of the plain x.
    const int32_t x = c.GetX() + (g_LeadingEdge ? g_LeadingEdge(c) : 0);
    if (std::abs(x - f.GetX()) > range || std::abs(c.GetY() - f.GetY()) > 500 || c.GetZ() != f.GetZ()) continue;
    if (!IsInFront(f, f.GetX(), x) || !IsDashAction(c.GetAction()) || !IsFreeOfRider(c)) continue;
    return &c;
  }
  return nullptr;
}

// Returns the first grabbable fighter in slot order, of either team and facing either way. Unlike
// the lying and dash searches it allows a height difference, up to 8 pixels.
Fighter* FindGrabTarget(const Fighter& f) {
  if (!CanSearchGround(f)) return nullptr;
  const uint8_t style = f.GetStyle();
  // The kind is tested before the style, so KIND_SPECIAL_CHARACTER reaches 32 pixels whatever its
  // style; an unknown style reaches 0.
  const int32_t reach = f.GetKind() == KIND_SPECIAL_CHARACTER ? 3200 : style < 5 ? GRAB_REACH_BY_STYLE[style] : 0;
  for (int i = 0; i < SLOTS; ++i) {
    Fighter& c = g_Fighters[i];
    if (&c == &f || c.GetHoldState() != 0 || c.GetPartner() || !c.IsActive() || c.IsInvulnerable() || c.IsDefeated())
      continue;
    if (!IsFreeOfRider(c) || c.IsAirborne()) continue;
    if (std::abs(c.GetX() - f.GetX()) > reach || std::abs(c.GetY() - f.GetY()) > 500 ||
        std::abs(c.GetZ() - f.GetZ()) > 800)
      continue;
    if (!IsInFront(f, f.GetX(), c.GetX()) || IsUngrabbableAction(c.GetAction())) continue;
    return &c;
  }
  return nullptr;
}

// Follows the partner link backwards: the result is the first fighter whose partner is f, active
// or not.
Fighter* FindHolderOf(const Fighter* f) {
  if (!f) return nullptr;
  for (int i = 0; i < ParticipantCount(); ++i) {
    Fighter& c = g_Fighters[i];
    if (&c != f && c.GetPartner() == f) return &c;
  }
  return nullptr;
}

// Finds a free, unarmed teammate who stands or walks facing f, in front of it; null whenever
// UseCombineMove is off.
Fighter* FindCombineMovePartner(const Fighter* f) {
  if (!g_BattleSetup.UseCombineMove || !f || f->IsCarrying() || f->IsRiding()) return nullptr;
  Fighter* best = nullptr;
  int32_t bestDistance = 0;
  for (int i = 0; i < ParticipantCount(); ++i) {
    Fighter& c = g_Fighters[i];
    if (&c == f || !c.IsActive() || c.IsDefeated() || IsOpponent(*f, c) || !IsFreeOfRider(c) || c.HoldsWeapon())
      continue;
    const int32_t a = c.GetAction();
    if ((a != ACT_STAND && a != ACT_IDLE_A && a != ACT_WALK) || c.GetFacing() == f->GetFacing()) continue;
    const int32_t dx = std::abs(c.GetX() - f->GetX()), dy = std::abs(c.GetY() - f->GetY());
    // A mate can be too close as well as too far: it must be 8 to 16 pixels away along x.
    if (dx < 800 || dx > 1600 || dy > 500 || std::abs(c.GetZ() - f->GetZ()) > 800) continue;
    if (!IsInFront(*f, f->GetX(), c.GetX())) continue;
    // Depth counts as much as x here: a mate at dx 900 and dy 400 scores 1300 and beats one at dx
    // 1400 and dy 0.
    if (!best || dx + dy < bestDistance) best = &c, bestDistance = dx + dy;
  }
  return best;
}

bool IsThreatenedByAttacker(const Fighter& f) {
  for (int i = 0; i < ParticipantCount(); ++i) {
    const Fighter& p = g_Fighters[i];
    if (&p == &f) continue;
    // A teammate's attack counts in mode 1 always and in mode 0 only while HitSameTeam is on; mode
    // 2 never threatens teammates.
    if (!IsOpponent(f, p) &&
        (p.GetFriendlyFireMode() == 2 || (p.GetFriendlyFireMode() == 0 && !g_BattleSetup.HitSameTeam)))
      continue;
    const int32_t dx = f.GetX() - p.GetX();
    // dx is positive when f is to the right of p, so p facing 0 then looks the other way and its
    // reach drops from 32 pixels to 8. At equal x it keeps the full reach.
    const bool facesAway = (dx > 0 && p.GetFacing() == 0) || (dx < 0 && p.GetFacing() == 1);
    const int32_t reach = facesAway ? 800 : 3200;
    // An attack that has already hit f no longer counts, so the same blow does not go on reporting
    // a threat. GetDepthReach is in pixels, hence the factor of 100.
    if (std::abs(dx) <= reach && std::abs(f.GetY() - p.GetY()) <= p.GetDepthReach() * 100 &&
        std::abs(f.GetZ() - p.GetZ()) <= 2400 && p.GetAttackPhase() == 1 && p.HasHitFighter(f.GetPlayerSlot()) == 0)
      return true;
  }
  return false;
}

// Calls 1 and 2 return the mate that takes the order or already has it, or null if none does. Call
// 3 ends in null even when mates have answered, so null alone does not mean nothing happened.
Fighter* RequestAllyAssist(Fighter& f, int32_t call) {
  CpuControlSource* brains = GetCpuControlSource();
  if (!brains) return nullptr;
  auto isCpuMate = [&](const Fighter& c) {
    return &c != &f && c.IsActive() && !c.IsDefeated() && !IsOpponent(f, c) && c.IsCpu();
  };
  // Unlike the other calls, this one reaches every computer mate that targets f in one of the two
  // called modes, not just the nearest.
  if (call == 3) {
    for (int i = 0; i < ParticipantCount(); ++i) {
      Fighter& c = g_Fighters[i];
      if (!isCpuMate(c) || brains->GetTarget(c) != &f) continue;
      const uint8_t mode = brains->GetMode(c);
      if (mode != MODE_CARRY_CALLER && mode != MODE_TEAM_UP) continue;
      brains->SetTarget(c, f, 3);
      Reply(c, REPLY_OK);
    }
    return nullptr;
  }
  if (call != 1 && call != 2) return nullptr;

  // Nearest first; among equal distances the later slot goes first.
  Fighter* order[SLOTS];
  int32_t distance[SLOTS];
  int n = 0;
  for (int i = 0; i < ParticipantCount(); ++i) {
    Fighter& c = g_Fighters[i];
    if (!isCpuMate(c)) continue;
    const int32_t d = std::abs(c.GetX() - f.GetX()) + std::abs(c.GetY() - f.GetY());
    int at = 0;
    while (at < n && distance[at] < d) ++at;
    // Shifts the farther mates up by one to open place at. With 300 and 500 stored, a new 300
    // stops at 0 and goes ahead of both.
    for (int k = n; k > at; --k) order[k] = order[k - 1], distance[k] = distance[k - 1];
    order[at] = &c;
    distance[at] = d;
    ++n;
  }
  const uint8_t wanted = call == 1 ? MODE_CARRY_CALLER : MODE_TEAM_UP;
  // A mate that refuses shows its reply and the call passes to the next nearest, so several
  // refusals can appear before one accepts.
  for (int k = 0; k < n; ++k) {
    Fighter& c = *order[k];
    const int32_t a = c.GetAction();
    if (c.HoldsWeapon() || c.IsCarrying() || c.IsRiding() || c.GetPartner() || a == ACT_JOINT_STANCE || a == ACT_TOSSED_HOMING || a == ACT_JOINT_MOVE ||
        a == ACT_WEAPON_LIFT) {
      c.SetCombineCall(REPLY_REFUSED);
      continue;
    }
    const uint8_t mode = brains->GetMode(c);
    Fighter* target = brains->GetTarget(c);
    // Busy means tied to another fighter: a mate in one of these modes with no target, or with f
    // as its target, can still take the order.
    if ((mode == MODE_CARRY_CALLER || mode == MODE_TEAM_UP || mode == MODE_FOLLOW_UP) && target && target != &f) {
      Reply(c, REPLY_REFUSED);
      continue;
    }
    // The mode must match too: a mate serving f under call 1 that now gets call 2 falls through
    // and receives the new order.
    if (target == &f && mode == wanted) {
      Reply(c, REPLY_ALREADY);
      return &c;
    }
    brains->SetTarget(c, f, call);
    Reply(c, REPLY_OK);
    return &c;
  }
  return nullptr;
}
