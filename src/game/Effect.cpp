/*
 * Runs one effect from start to end and turns its state into pattern draws. Start copies a
 * descriptor and runs a first step; each later Update advances the count, picks the sprite and, at
 * the kind's last count, frees the slot by setting the kind to EFFECT_NONE. GetSprites changes
 * nothing: it takes the position from Anchor and lists the pieces, which Draw passes to the
 * screen. A glow also depends on the callback in g_OwnerAction, so that has to be set before one
 * starts.
 */
#include "game/Effect.h"

#include <cstdlib>

#include "data/SystemResources.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"

namespace {

EffectOwnerAction g_OwnerAction = nullptr;

// Where each sheet piece starts.
constexpr int32_t PAT_GLOW = 3;
constexpr int32_t PAT_SMALL_STAR_QUARTER = 7;
constexpr int32_t PAT_LARGE_STAR_QUARTER = 5;  // + sprite 3 or 4
constexpr int32_t PAT_RING_ACROSS = 10, PAT_RING_DOWN = 11, PAT_RING_SLANT = 12;
constexpr int32_t PAT_DROP_SMALL = 13;
constexpr int32_t PAT_GLYPH = 15;  // word glyph g is PAT_GLYPH + g

constexpr int32_t SPARKLE_END = 6, BANNER_END = 60, GLOW_END = 75, THROW_END = 24, STAR_END = 31, SPLASH_END = 20;
constexpr int32_t STAR_RING_FRAMES = 15;
constexpr int32_t GLOW_BURST_START = 56, GLOW_BURST_SLOW = 65;
constexpr int32_t GLYPH_WEAPON = 9;  // the one wide word: the next glyph sits 32 on

// Glyphs of banners 2 to 16, left to right; -1 ends a row early. The second
// row of kind 4 is kind 5's row.
constexpr int8_t BANNER_GLYPHS[15][3] = {
    {5, 0, -1},   {6, 0, -1},  {6, 1, -1},  {3, 0, -1},  {2, 0, -1}, {4, 0, -1}, {7, 0, -1},  {7, 1, -1},
    {8, -1, -1},  {9, 0, -1},  {9, 4, 0},   {10, 11, 0}, {12, 0, -1}, {10, 0, -1}, {10, 1, -1},
};

// The ring of the super star and the glow's burst, clockwise from the left
// and from the top respectively.
constexpr int32_t RING_DX[8] = {-10, -7, 0, 7, 10, 7, 0, -7};
constexpr int32_t RING_DY[8] = {0, -7, -10, -7, 0, 7, 10, 7};
constexpr int32_t BURST_DX[8] = {0, 70, 100, 70, 0, -70, -100, -70};
constexpr int32_t BURST_DY[8] = {-100, -70, 0, 70, 100, 70, 0, -70};

bool IsBanner(int32_t kind) { return kind >= EFFECT_BANNER_FIRST && kind <= EFFECT_BANNER_LAST; }

// Collects draws into the caller's array, which must have room for EFFECT_MAX_SPRITES; Add drops
// whatever comes after that.
struct SpriteList {
  EffectSprite* out;
  int32_t n = 0;
  void Add(int32_t pattern, int32_t x, int32_t y, int32_t mirrorX = 0, int32_t mirrorY = 0) {
    if (n < EFFECT_MAX_SPRITES) out[n++] = EffectSprite{pattern, x, y, mirrorX, mirrorY};
  }
  // A star of four mirrored quarters of half-size `half` around (x, y).
  void Quarters(int32_t pattern, int32_t x, int32_t y, int32_t half) {
    Add(pattern, x - half, y - half);
    Add(pattern, x, y - half, 1, 0);
    Add(pattern, x - half, y, 0, 1);
    Add(pattern, x, y, 1, 1);
  }
};

// A row of glyphs from x, advancing 24, or 32 past the wide one.
void GlyphRow(SpriteList& list, const int8_t* glyphs, int32_t count, int32_t x, int32_t y) {
  // The count must be tested first: a full row of three has no -1 to stop at.
  for (int32_t i = 0; i < count && glyphs[i] >= 0; ++i) {
    list.Add(PAT_GLYPH + glyphs[i], x, y);
    x += glyphs[i] == GLYPH_WEAPON ? 32 : 24;
  }
}

}  // namespace

void SetEffectOwnerAction(EffectOwnerAction action) { g_OwnerAction = action; }

// A refused descriptor returns before the first write, so the slot keeps its state. Only the low
// byte counts: kind 0x101 starts a sparkle.
void Effect::Start(const EffectDesc* desc) {
  if (!desc) return;
  const uint8_t kind = static_cast<uint8_t>(desc->kind & 0xFF);
  if (kind == EFFECT_NONE || kind > EFFECT_KIND_COUNT) return;
  x_ = desc->x;
  y_ = desc->y;
  kind_ = kind;
  flip_ = desc->flip;
  owner_ = desc->owner;
  sprite_ = 0;
  hidden_ = 0;
  // The first step makes the kind's start-up moves; the count then starts over.
  frames_ = -1;
  // Raises the count from -1 to 0, the only time the frame 0 branches run; the next Update makes
  // it 1. A glow whose owner is not in its move is already freed here.
  Update();
  frames_ = 0;
}

void Effect::Reset() {
  kind_ = EFFECT_NONE;
  frames_ = 0;
  sprite_ = 0;
  x_ = 0;
  y_ = 0;
  flip_ = 0;
  owner_ = nullptr;
}

void Effect::Update() {
  if (kind_ == EFFECT_NONE) return;
  ++frames_;
  if (kind_ == EFFECT_SPARKLE) {
    if (frames_ == 0) {
      x_ -= 4;
      y_ -= 4;
    }
    // Counts 0 to 2 give sprite 0 (-1 / 2 truncates to 0), 3 and 4 give 1, and 5 gives 2.
    sprite_ = (frames_ - 1) / 2;
    if (frames_ == SPARKLE_END) kind_ = EFFECT_NONE;
  } else if (IsBanner(kind_)) {
    // Count 0 passes too, so a banner has already risen one pixel when Start returns.
    if (frames_ % 3 == 0) --y_;
    if (kind_ == EFFECT_BANNER_INVINCIBLE) sprite_ = 6;
    if (frames_ >= BANNER_END) kind_ = EFFECT_NONE;
  } else if (kind_ == EFFECT_GLOW) {
    // Asked again in each step. The null tests come first because the callback takes a reference.
    const bool ownerInMove =
        owner_ && g_OwnerAction && g_OwnerAction(*owner_) == EFFECT_GLOW_ACTION;
    if (frames_ == GLOW_END || !ownerInMove) {
      kind_ = EFFECT_NONE;
      return;
    }
    if (frames_ == 0) {
      // Mirror the offset before centring: 20 becomes -20, then -24. The other order would give
      // -16.
      if (flip_) x_ = -x_;
      x_ -= 4;
      y_ -= 4;
    }
    sprite_ = PAT_GLOW;
    // Even counts hide the glow, so it flickers, and it stays unseen until the first Update after
    // Start.
    hidden_ = frames_ % 2 == 0 ? 1 : 0;
  } else if (kind_ == EFFECT_THROW) {
    sprite_ = frames_ / 8 + 4;
    if (frames_ >= THROW_END) kind_ = EFFECT_NONE;
  } else if (kind_ == EFFECT_SUPER_STAR) {
    // Counts 0 to 14 are the ring; then each sprite lasts four: 15 to 18 give 1, 27 to 30 give 4.
    sprite_ = frames_ < STAR_RING_FRAMES ? 0 : (frames_ - STAR_RING_FRAMES) / 4 + 1;
    if (frames_ >= STAR_END) kind_ = EFFECT_NONE;
  } else if (kind_ == EFFECT_SPLASH) {
    if (frames_ >= SPLASH_END) kind_ = EFFECT_NONE;
  }
}

// Worked out anew for each draw, so the effect follows its owner or the scroll. The owner is a
// plain pointer and must stay valid while the effect runs.
ScreenPoint Effect::Anchor(Game& g) const {
  ScreenPoint p;
  if (owner_) {
    g.stage.GetScreenPos(owner_, &p);
    p.x += x_;
    p.y += y_;
  } else {
    p.x = x_ - g.GetScrollX();
    p.y = y_;
  }
  return p;
}

int32_t Effect::GetSprites(Game& g, EffectSprite* out, uint32_t frameCount) const {
  if (kind_ == EFFECT_NONE || hidden_ || !out) return 0;
  SpriteList list{out};
  const ScreenPoint a = Anchor(g);
  const int32_t ax = a.x, ay = a.y;
  if (IsBanner(kind_) && kind_ != EFFECT_BANNER_INVINCIBLE) {
    const int8_t* glyphs = BANNER_GLYPHS[kind_ - EFFECT_BANNER_FIRST];
    // Two glyphs of 24 span 48 and start 24 to the left; three span 72 and start 36 to the left.
    GlyphRow(list, glyphs, 3, glyphs[2] < 0 ? ax - 24 : ax - 36, ay);
    if (kind_ == EFFECT_BANNER_SPEED_DOWN_KICK_UP)
      GlyphRow(list, BANNER_GLYPHS[EFFECT_BANNER_KICK_UP - EFFECT_BANNER_FIRST], 2, ax - 24, ay - 8);
  } else if (kind_ == EFFECT_BANNER_INVINCIBLE) {
    list.Add(17 + sprite_, ax - 16, ay);
  } else if (kind_ == EFFECT_GLOW) {
    list.Add(sprite_, ax, ay, flip_ ? 1 : 0);
    if (frames_ >= GLOW_BURST_START) {
      for (int i = 0; i < 8; ++i) {
        // Multiplying before dividing keeps the small steps: for 100, count 56 gives 6 * 100 / 150
        // = 4 and count 64 gives 9.
        int32_t ox = (frames_ - 50) * BURST_DX[i] / 150, oy = (frames_ - 50) * BURST_DY[i] / 150;
        if (frames_ >= GLOW_BURST_SLOW) {
          // Takes over without a jump: at count 65 both formulas give 10 for 100. Growth then
          // slows, reaching 10 + 2 = 12 at count 74.
          ox = BURST_DX[i] * 15 / 150 + (frames_ - GLOW_BURST_SLOW) * BURST_DX[i] / 400;
          oy = BURST_DY[i] * 15 / 150 + (frames_ - GLOW_BURST_SLOW) * BURST_DY[i] / 400;
        }
        list.Add(sprite_, ax + ox, ay + oy, flip_ ? 1 : 0);
      }
    }
  } else if (kind_ == EFFECT_SUPER_STAR) {
    if (sprite_ == 0) {
      // The ring closes in ever faster: e is 32 at count 0 and 32 - 196 / 7 = 4 at count 14.
      const int32_t e = 32 - frames_ * frames_ / 7;
      for (int i = 0; i < 8; ++i) {
        const int32_t dx = RING_DX[i], dy = RING_DY[i];
        const int32_t pattern = std::abs(dx) == 10 ? PAT_RING_ACROSS : dx == 0 ? PAT_RING_DOWN : PAT_RING_SLANT;
        list.Add(pattern, ax - 4 + dx * e / 10, ay - 4 + dy * e / 10, dx > 0, dy > 0);
      }
    } else if (sprite_ == 1) {
      list.Add(PAT_GLOW, ax - 4, ay - 4);
    } else if (sprite_ == 2) {
      list.Quarters(PAT_SMALL_STAR_QUARTER, ax, ay, 8);
    } else {
      list.Quarters(PAT_LARGE_STAR_QUARTER + sprite_, ax, ay, 16);
    }
  } else if (kind_ == EFFECT_SPLASH) {
    if (frames_ > 12 && (frameCount & 1)) return 0;
    for (int32_t n = 0; n < 2; ++n) {
      // The second pair runs five counts ahead, so it drops out first, at count 16, where b is 21.
      const int32_t b = frames_ + 5 * n;
      if (b > 20) break;
      for (int32_t c = 0; c < 2; ++c) {
        const int32_t x = ax + (c == 1 ? 1 : -1) * (b / (3 - n) + 2) - 4;
        // An arc: 0 at b = 0, five pixels up at b = 10, and back to 0 at b = 20. The drop's
        // pattern changes just past the top.
        const int32_t y = ay + (5 * b - 100) * b / 100 - 4 * n - 4;
        list.Add(PAT_DROP_SMALL + (b > 10 ? 1 : 0), x, y, c == 1);
      }
    }
  } else {
    // Sparkle and throw use the sprite number directly as the sheet pattern.
    list.Add(sprite_, ax, ay, flip_ ? 1 : 0);
  }
  return list.n;
}

void Effect::Draw(Game& g) {
  EffectSprite sprites[EFFECT_MAX_SPRITES];
  const int32_t n = GetSprites(g, sprites, g_FrameCount);
  for (int32_t i = 0; i < n; ++i) {
    DrawPatInfo info;
    // Sheet numbers become screen pattern numbers by adding the sheet's base.
    info.PatNum = g_EffectPat + sprites[i].pattern;
    info.x = sprites[i].x;
    info.y = sprites[i].y;
    info.mirrorX = sprites[i].mirrorX;
    info.mirrorY = sprites[i].mirrorY;
    g_Screen.DrawPat(info);
  }
}
