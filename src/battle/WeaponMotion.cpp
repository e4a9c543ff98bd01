// A loose or sliding weapon's own integer physics through the stage map: the
// sweep across the 8-pixel cells that stops it at walls and steps, the depth
// block, gravity, the landings with their rebounds, rolls and slides, the
// drift down slopes, and the water test.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/Weapon.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

constexpr int32_t WATER_CELL = 11;
constexpr int32_t MAX_SWEEP_CELLS = 512;

// Landing sounds by kind (system sound entries).
constexpr int LANDING_SOUNDS[WEAPON_KIND_COUNT] = {31, 32, 33, 34, 33, 32, 36, 32, 6, 6, 6, 32, 52, 33};

// A position divided down, one less when it is negative: the cell or pixel a
// position just left of 0 lies in.
int32_t DivDown(int32_t v, int32_t d) { return v / d - (v < 0 ? 1 : 0); }
uint8_t SlopeAt(Game& g, int32_t column, int32_t row) { return g.GetSlope(column, row); }

// Kinds whose last rebound leaves them harmless and which lie still where
// their rebounds end.
bool RestsOnLanding(uint8_t kind) {
  switch (kind) {
    case WEAPON_KIND_STICK: case WEAPON_KIND_KNIFE: case WEAPON_KIND_BAT: case WEAPON_KIND_CLUB:
    case WEAPON_KIND_SPEAR: case WEAPON_KIND_CHAIN: case WEAPON_KIND_BOMB:
      return true;
    default: return false;
  }
}

}  // namespace

void Weapon::NormalizeMotion() {
  if (divX_ == 0) divX_ = 1;
  if (divY_ == 0) divY_ = 1;
  if (divZ_ == 0) divZ_ = 1;
  vx_ /= divX_;
  vy_ /= divY_;
  vz_ /= divZ_;
  ax_ /= divX_;
  ay_ /= divY_;
  az_ /= divZ_;
  divX_ = divY_ = divZ_ = 1;
}

void Weapon::ClearPartRecords() {
  parts_[0].frame = WEAPON_PART_NONE;
  parts_[1].frame = WEAPON_PART_NONE;
}

void Weapon::StepPhysics(Game& game) {
  if (divX_ == 0) divX_ = 1;
  if (divY_ == 0) divY_ = 1;
  if (divZ_ == 0) divZ_ = 1;
  if (state_ == WEAPON_KNOCKED && KnockedFlightEnds(game)) return;
  vx_ += ax_;
  vy_ += ay_;
  const int32_t nx = x_ + vx_ / divX_;
  const int32_t ny = y_ + vy_ / divY_;
  if (!MoveAcross(game, nx)) return;
  MoveInDepth(game, ny);
  vz_ += az_;
  z_ += vz_ / divZ_;
  if (ParkWhenOffMap(game)) return;
  const int32_t f = WeaponFloorAt(game, x_ / 100, y_ / 100);
  const int32_t s = SlopeAt(game, x_ / WORLD_CELL, y_ / WORLD_CELL);
  if (z_ > f && loose_ && LandsToRest(game, f)) return;
  FollowFloor(f, s);
}

// A knocked-away weapon ends its flight on the floor or over a wall.
bool Weapon::KnockedFlightEnds(Game& game) {
  const int32_t f = WeaponFloorAt(game, x_ / 100, y_ / 100);
  if (f == WEAPON_WALL_FLOOR || z_ > f) {
    nextState_ = WEAPON_LYING;
    loose_ = 0;
    vx_ = vz_ = az_ = 0;
    return true;
  }
  return false;
}

// Across to `nx`, stopped by a wall or step on the way, which turns the
// flight into a fall; false when it was swept off the map and parked.
bool Weapon::MoveAcross(Game& game, int32_t nx) {
  const WallSweep sweep = SweepCells(game, nx);
  if (sweep.parked) return false;
  if (sweep.wall) {
    nx = sweep.wallX - Sign(vx_);
    if (!loose_) z_ = WeaponFloorAt(game, nx / 100, y_ / 100);
    Bounce();
  }
  x_ = nx;
  return true;
}

// The cells passed on the way to `nx`: the first that blocks, and where its
// wall stands once the cells behind it that block as well are stepped over.
Weapon::WallSweep Weapon::SweepCells(Game& game, int32_t nx) {
  WallSweep sweep;
  if (std::abs(x_) == std::abs(nx)) return sweep;
  const int32_t npx = DivDown(nx, 100);
  const int32_t widthPx = game.stage.GetWidth();
  // Maps are at most 255 cells wide; a speed from damaged data sweeps no
  // further than that.
  const int32_t n = std::min(std::abs(x_ / WORLD_CELL - nx / WORLD_CELL) + 1, MAX_SWEEP_CELLS);
  const int32_t d = nx > x_ ? 1 : -1;
  const int32_t px = x_ / 100, py = y_ / 100;
  int32_t h = z_ / -100;
  int32_t s0 = SlopeAt(game, px / 8, py / 8);
  auto blocks = [&](int32_t g, int32_t any) {
    return g == GROUND_WALL || ((any == 0 || loose_) && g - h > 2) || (any != 0 && !loose_ && g - h > 8);
  };
  for (int32_t i = 0; i < n; ++i) {
    int32_t cx = i == n - 1 ? npx : px + d * 8 * i;
    int32_t g = game.GetGroundHeight(cx, py);
    int32_t s = SlopeAt(game, cx / MAP_CELL_PIXELS, py / MAP_CELL_PIXELS);
    int32_t any = s0 | s;
    // A loose weapon meeting a sloped step passes into its cell and lands
    // on it; a wall stops it whatever the slopes.
    if (!blocks(g, any) || (loose_ && any != 0 && g < GROUND_WALL)) {
      s0 = s;
      if (any != 0 && !loose_) {
        h = g;
        z_ = -g * 100;
      }
      continue;
    }
    sweep.wall = true;
    const int32_t back = -d * 8;
    auto wallOf = [&](int32_t c) {
      int32_t w = (c / MAP_CELL_PIXELS) * WORLD_CELL - 100;
      if (w < 0) w = 100;
      if (w / 100 >= widthPx) w = widthPx * 100 - 100;
      if (back > 0) w += 900;
      return w;
    };
    sweep.wallX = wallOf(cx);
    if (cx < 0) cx = 0;
    if (cx > widthPx) cx = widthPx;
    // Step back over the cells that block as well.
    for (int guard = 0; guard < 1024; ++guard) {
      if (cx < 0 || cx > widthPx) {
        x_ = WEAPON_PARKED_X;
        vx_ = ax_ = vz_ = az_ = 0;
        sweep.parked = true;
        return sweep;
      }
      cx += back;
      g = game.GetGroundHeight(cx, py);
      s = SlopeAt(game, cx / MAP_CELL_PIXELS, py / MAP_CELL_PIXELS);
      any = s0 | s;
      if (!blocks(g, any) || (loose_ && any != 0 && g < GROUND_WALL)) break;
      sweep.wallX = (cx / MAP_CELL_PIXELS) * WORLD_CELL - 100 + (back > 0 ? 900 : 0);
      s0 = s;
    }
    break;
  }
  return sweep;
}

// Depth: the map's front and back edges and raised ground stop it, losing
// its technique and half its speed.
void Weapon::MoveInDepth(Game& game, int32_t ny) {
  const int32_t rows = game.GetMapRows();
  const int32_t f = WeaponFloorAt(game, x_ / 100, DivDown(ny, 100));
  const int32_t s = SlopeAt(game, x_ / WORLD_CELL, DivDown(ny, WORLD_CELL));
  bool blocked = false;
  if (ny < 0 && vy_ < 0) {
    ny = 0;
    blocked = true;
  } else if (ny >= rows * 100 * 8 && vy_ > 0) {
    ny = (rows * 8 - 1) * 100;
    blocked = true;
  } else if (f == WEAPON_WALL_FLOOR || (s == 0 && z_ - f > 200) || (s != 0 && z_ - f > 800)) {
    ny = y_;
    blocked = true;
  }
  if (blocked) {
    NormalizeMotion();
    vx_ /= 2;
    vy_ = -vy_ / 2;
    ax_ = ay_ = 0;
    technique_ = WEAPON_NO_TECHNIQUE;
    glow_ = 0;
    if (loose_) az_ = FALL_GRAVITY;
  }
  y_ = ny;
}

// Into a pit or off the map: parked.
bool Weapon::ParkWhenOffMap(Game& game) {
  const int32_t widthPx = game.stage.GetWidth();
  const int32_t rows = game.GetMapRows();
  if (z_ >= 3200 || x_ < 0 || x_ >= widthPx * 100 || y_ < 0 || y_ >= rows * 8 * 100) {
    x_ = WEAPON_PARKED_X;
    y_ = WEAPON_PARKED_Y;
    nextState_ = WEAPON_LYING;
    return true;
  }
  return false;
}

// Down on the floor `f`: a rebound, a roll or a slide by kind; true when it
// comes to rest there.
bool Weapon::LandsToRest(Game& game, int32_t f) {
  PlaySystemSound(LANDING_SOUNDS[kind_ < WEAPON_KIND_COUNT ? kind_ : 0]);
  technique_ = WEAPON_NO_TECHNIQUE;
  ClearPartRecords();
  NormalizeMotion();
  if (IsFused() && state_ != WEAPON_EXPLODING) {
    if (owner_ && owner_->HasSkill(SKILL_BOMBER)) fuse_ = 0;
    else if (fuse_ > 0) fuse_ = fuse_ > 20 ? fuse_ - 20 : 0;
  }
  z_ = f;
  ax_ = ay_ = 0;
  if (kind_ == WEAPON_KIND_BALL) {
    Ricochet(game);
  } else if (bounces_ < 2 && kind_ != WEAPON_KIND_DRUM) {
    ReboundOffFloor();
  } else if (RestsOnLanding(kind_)) {
    vx_ = vz_ = az_ = 0;
    nextState_ = WEAPON_LYING;
    return true;
  } else if (kind_ == WEAPON_KIND_SWORD || kind_ == WEAPON_KIND_CRATE || kind_ == WEAPON_KIND_BIG_BOMB) {
    // The rolling kinds roll on after their rebounds and rest at the next
    // landing.
    if (subState_ == 0 && vx_ != 0) {
      subState_ = 1;
      loose_ = 0;
      vz_ = az_ = 0;
    } else {
      vx_ = vz_ = az_ = 0;
      nextState_ = WEAPON_LYING;
      piercing_ = 0;
      glow_ = 0;
      return true;
    }
  } else {
    vz_ = az_ = 0;
    loose_ = 0;
  }
  return false;
}

void Weapon::ReboundOffFloor() {
  ++bounces_;
  if ((kind_ == WEAPON_KIND_CHAIN || kind_ == WEAPON_KIND_BARREL || kind_ == WEAPON_KIND_ROCK) && bounces_ == 1) ++bounces_;
  if (kind_ == WEAPON_KIND_BARREL || kind_ == WEAPON_KIND_ROCK) {
    vx_ = vx_ * 90 / 100;
    vy_ = vy_ * 75 / 100;
    vz_ = -250;
  } else {
    vx_ = vx_ * 75 / 100;
    vy_ /= 2;
    vz_ = bounces_ * 50 - 300;
  }
  az_ = FALL_GRAVITY;
  loose_ = 1;
  if (RestsOnLanding(kind_) && bounces_ == 2) {
    dangerous_ = 0;
    nextState_ = WEAPON_FALLING;
    piercing_ = 0;
    glow_ = 0;
  }
}

// Off a ledge it falls; on the floor `f` it keeps to it, drifting down a
// slope `s`.
void Weapon::FollowFloor(int32_t f, int32_t s) {
  if (f - z_ >= 800 && !loose_) {
    loose_ = 1;
    az_ = FALL_GRAVITY;
    bounces_ = 0;
  }
  if (std::abs(f - z_) <= 800 && !loose_) {
    z_ = f;
    if (s != 0) {
      if (s & 1) vx_ -= (s + 1) * 3;
      else vx_ += (s - 1) * 3;
    }
  }
}

void Weapon::Ricochet(Game& g) {
  dangerous_ = 0;
  glow_ = 0;
  const double a = g.stage.GetSlopeAngle(x_ / WORLD_CELL, y_ / WORLD_CELL);
  if (a == 0 && vz_ == 0) vz_ = std::abs(vx_);
  const double t = std::atan2(static_cast<double>(vz_), static_cast<double>(vx_));
  const double b = 2 * a + t;
  const double c = 3.1415926535 - a - b;
  // At rest on a flat floor there is no direction of travel: no speed.
  int32_t p = 0;
  if (vx_ != 0) p = TruncToInt(vx_ * 100.0 / std::cos(t));
  else if (vz_ != 0) p = TruncToInt(vz_ * 100.0 / std::sin(t));
  vx_ = TruncToInt(std::cos(b) * p / 100);
  vz_ = TruncToInt(std::sin(b) * p / 100);
  const int32_t q = TruncToInt(std::sin(c) * p);
  if (std::abs(static_cast<int64_t>(q)) < 3000) {
    vz_ = 0;
    az_ = 0;
    loose_ = 0;
    subState_ = 1;
  } else {
    vx_ = static_cast<int32_t>(static_cast<int64_t>(vx_) * 85 / 100);
    vy_ = static_cast<int32_t>(static_cast<int64_t>(vy_) * 85 / 100);
    vz_ = static_cast<int32_t>(-static_cast<int64_t>(vz_) * 85 / 100);
    az_ = FALL_GRAVITY;
    loose_ = 1;
  }
}

void Weapon::CheckGround(Game& g) {
  const int32_t old = submersion_;
  submersion_ = WEAPON_NOT_SUNK;
  if (state_ == WEAPON_EXPLODING) return;
  int32_t px = x_, py = y_;
  if (state_ == WEAPON_HELD && owner_) {
    px = owner_->GetX();
    py = owner_->GetY();
  }
  const MapCell* cell = px >= 0 && py >= 0 ? g.stage.GetCell(px / WORLD_CELL, py / WORLD_CELL) : nullptr;
  int32_t f = WeaponFloorAt(g, px / 100, py / 100);
  if (cell && cell->HasFlatShadow()) f = -(cell->GetHeight() * 400);
  if (cell && cell->GetSinkPixels() != 0) submersion_ = cell->GetSinkPixels() + (z_ - f) / 100;
  if (loose_ && old <= 0 && submersion_ > 0 && cell && cell->GetKind() == WATER_CELL) {
    PlaySystemSound(SND_SPLASHDOWN);
    const ScreenPoint sp = g.stage.WorldToScreen(x_, y_, z_);
    EffectDesc e;
    e.x = sp.x + g.GetScrollX();
    e.y = sp.y;
    e.kind = EFFECT_SPLASH;
    g.SpawnEffect(&e);
  }
}
