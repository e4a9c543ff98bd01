// Where boxes meet: attacks on fighters and weapons, flying weapons on
// fighters, stage objects on fighters, the threat that makes an attack button
// guard, and the stage changes handed to the computer players.
#include <cstdlib>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/GraphicFrame.h"
#include "data/StageObject.h"
#include "data/SystemResources.h"
#include "fighter/FighterQueries.h"
#include "game/Game.h"

namespace {

// Stays null until SetNavRebuildHook sets it, so both places that call it test it first.
NavRebuildHook g_navRebuild = nullptr;

// Four zeros mean "no box". A rectangle whose edges coincide anywhere else still counts, since
// BoxesOverlap treats edges as part of the box.
bool IsEmpty(const Rect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

Rect Placed(Rect r, int32_t x, int32_t z) {
  r.left += x;
  r.right += x;
  r.top += z;
  r.bottom += z;
  return r;
}

// Brings stored positions down to the units of the boxes, dropping the fraction toward zero: 12345
// gives 123, -199 gives -1.
int32_t Px(int32_t v) { return v / 100; }

bool FrameBoxes(const Fighter& f, Rect& attack, Rect& body) {
  const GraphicFrame* frame = f.GetCurrentFrame();
  if (!frame) return false;
  attack = frame->GetAttackBox(f.GetFacing() ? 1 : 0);
  body = frame->GetBodyBox(f.GetFacing() ? 1 : 0);
  return true;
}

}  // namespace

// Edges are inclusive: if one box ends at 10, another starting at 10 meets it and one starting at
// 11 does not.
bool BoxesOverlap(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void SetNavRebuildHook(NavRebuildHook hook) { g_navRebuild = hook; }

int32_t Battle::CheckAttackHit(const Fighter& a, const Fighter& t) {
  Rect attack, unused, body;
  if (!FrameBoxes(a, attack, unused) || !FrameBoxes(t, unused, body)) return 0;
  int32_t ax = Px(a.GetX()), az = Px(a.GetZ());
  // A frame without an attack box borrows the held weapon's first one, and the origin moves to the
  // weapon with it. The depth test below still uses the fighter's own y and reach.
  if (a.HoldsWeapon() && IsEmpty(attack)) {
    const Weapon* w = a.GetHeldWeapon();
    attack = w->GetAttackRect(0);
    ax = Px(w->GetX());
    az = Px(w->GetZ());
  }
  if (!a.IsHitAll() && IsEmpty(attack)) return 0;
  if (IsEmpty(body)) return 0;
  // A hit-all attack skips the depth and overlap tests, but the target still needs a body box on
  // its current frame.
  if (a.IsHitAll()) return 1;
  if (std::abs(Px(a.GetY()) - Px(t.GetY())) > a.GetDepthReach()) return 0;
  return BoxesOverlap(Placed(attack, ax, az), Placed(body, Px(t.GetX()), Px(t.GetZ())));
}

int32_t Battle::WeaponHitsFighter(const Weapon& w, const Fighter& f) {
  Rect unused, body;
  if (!FrameBoxes(f, unused, body) || IsEmpty(body)) return 0;
  const Rect placedBody = Placed(body, Px(f.GetX()), Px(f.GetZ()));
  int32_t mx = 0, my = 0, mz = 0;
  w.GetPartOffset(0, mx, my, mz);
  for (int32_t i = 0; i < 3; ++i) {
    const Rect r = w.GetAttackRect(i);
    if (IsEmpty(r)) continue;
    // Offsets are already in box units, so they are added after the division. Part 0's offset
    // shifts all three boxes and the later parts add their own: x 10000 with offsets 5 and 7 puts
    // part 1 at 112.
    int32_t px = Px(w.GetX()) + mx, py = Px(w.GetY()) + my, pz = Px(w.GetZ()) + mz;
    if (i > 0) {
      int32_t ox = 0, oy = 0, oz = 0;
      w.GetPartOffset(i, ox, oy, oz);
      px += ox;
      py += oy;
      pz += oz;
    }
    if (std::abs(py - Px(f.GetY())) <= w.GetDepthReach() && BoxesOverlap(Placed(r, px, pz), placedBody)) return 1;
  }
  return 0;
}

int32_t Battle::AttackHitsWeapon(const Fighter& f, const Weapon& w) {
  Rect attack, unused;
  if (!FrameBoxes(f, attack, unused)) return 0;
  const Rect body = w.GetBodyRect();
  if (IsEmpty(attack) || IsEmpty(body)) return 0;
  int32_t mx = 0, my = 0, mz = 0;
  w.GetPartOffset(0, mx, my, mz);
  const int32_t wx = Px(w.GetX()) + mx, wy = Px(w.GetY()) + my, wz = Px(w.GetZ()) + mz;
  if (std::abs(wy - Px(f.GetY())) > f.GetDepthReach()) return 0;
  return BoxesOverlap(Placed(attack, Px(f.GetX()), Px(f.GetZ())), Placed(body, wx, wz));
}

int32_t Battle::StageObjectHitsFighter(const StageObject& o, const Fighter& f) {
  Rect unused, body;
  if (!FrameBoxes(f, unused, body)) return 0;
  Rect box = o.GetBox(o.GetFacing());
  if (IsEmpty(box) || IsEmpty(body)) return 0;
  int32_t nearDepth = 0, farDepth = 0;
  o.GetDepthRange(nearDepth, farDepth);
  // Boxes and depths of kinds 2 and 3 are relative to the object; other kinds are compared as
  // stored. Placed does not fit here because z is subtracted: top 20 at z 3000 becomes -10.
  if (o.GetBoxKind() == 2 || o.GetBoxKind() == 3) {
    box.left += Px(o.GetX());
    box.right += Px(o.GetX());
    box.top -= Px(o.GetZ());
    box.bottom -= Px(o.GetZ());
    nearDepth += Px(o.GetY());
    farDepth += Px(o.GetY());
  }
  const int32_t y = Px(f.GetY());
  if (y < nearDepth || y > farDepth) return 0;
  return BoxesOverlap(box, Placed(body, Px(f.GetX()), Px(f.GetZ())));
}

// The leading :: selects the free function; without it this method would call itself endlessly.
bool Battle::IsThreatenedByAttacker(const Fighter& f) const { return ::IsThreatenedByAttacker(f); }

void Battle::StartScreenFlash(Game& g) {
  g.battleDisplay.flash[0] = 1;
  g.battleDisplay.flash[1] = 0;
}

void Battle::StartBlackout(Game& g, int32_t frames) { g.pace.blackoutFrames = frames; }

void Battle::ApplyStageChanges(Game& g) {
  if (!g.mapChanged) return;
  g.mapChanged = 0;
  StageMap& map = g.stage.GetMap();
  const int32_t w = map.GetWidth(), h = map.GetRowCount();
  const int32_t count = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // The first changed cell grows right, then down while the whole span is changed. Cells (3,2)
      // to (4,3) give x 3, r 5, y 2, b 4; an L shape is reported as several rectangles.
      if (!map.IsChanged(x, y)) continue;
      int32_t r = x + 1;
      while (r < w && map.IsChanged(r, y)) ++r;
      const auto rowChanged = [&](int32_t row) {
        for (int32_t c = x; c < r; ++c)
          if (!map.IsChanged(c, row)) return false;
        return true;
      };
      int32_t b = y + 1;
      while (b < h && rowChanged(b)) ++b;
      // Adds one cell of margin on each side without clipping to the map, so x 0 gives a left of
      // -1.
      const CellRect around{x - 1, y - 1, r + 1, b + 1};
      for (int32_t s = 0; s < count; ++s)
        if (g_Fighters[s].IsActive() && g_Fighters[s].IsCpu() && g_navRebuild) g_navRebuild(g_Fighters[s], around);
      // Clearing the marks stops the scan from reporting these cells again, and happens even when
      // no hook is set.
      for (int32_t yy = y; yy < b; ++yy)
        for (int32_t c = x; c < r; ++c) map.MarkChanged(c, yy, 0);
    }
}

const TrapRecord* Battle::GetStageTrap(Game& g, uint16_t n) const {
  // Trap numbers start at 1 and 0 means none, so n 1 reads index 0.
  if (n == 0 || n > g.stage.GetMap().GetTrapCount()) return nullptr;
  return g.stage.GetTrap(n - 1);
}

void Battle::SetStageChanged(Game& g, int32_t value) { g.mapChanged = value; }

void Battle::PlayEffectSound(Game& g, int32_t bank, int32_t index) {
  if (bank == 0 && index >= 0 && index < SYSTEM_SOUND_COUNT) PlaySystemSound(index);
  else if (bank == 1) g.stage.PlaySound(index, 100, 100, 0);
}

void Battle::BreakMapCells(Game& g, uint8_t column, uint8_t row) {
  const CellRect run = g.stage.BreakCellRun(column, row);
  const int32_t count = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  for (int32_t s = 0; s < count && g_navRebuild; ++s) {
    Fighter& f = g_Fighters[s];
    if (!f.IsCpu()) continue;
    // Goes to the hook at once, one cell per call and without a margin, instead of waiting for
    // ApplyStageChanges.
    for (int32_t c = run.left; c < run.right; ++c) g_navRebuild(f, CellRect{c, row, c + 1, row + 1});
  }
  StartScreenFlash(g);
}
