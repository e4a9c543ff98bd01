#include "app/EffectSheet.h"

#include <cstdio>

#include "battle/Battle.h"
#include "data/Stage.h"
#include "data/SystemResources.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t PAGE_W = 320, PAGE_H = 240, PAGES = 2;
constexpr int32_t ZOOM = 2;
constexpr int32_t CELL = 40;
constexpr int32_t GLOW_OWNER = 7;  // the fighter slot standing in as the glow's owner

// One effect of page 1: a kind shown after `frames` steps.
struct Shot {
  int32_t kind, frames;
};

// Rows of page 1, each a run of one or two kinds at telling frames.
const Shot PAGE1[6][8] = {
    {{EFFECT_SPARKLE, 0}, {EFFECT_SPARKLE, 3}, {EFFECT_SPARKLE, 5}, {EFFECT_THROW, 0},
     {EFFECT_THROW, 8}, {EFFECT_THROW, 16}, {EFFECT_SPLASH, 2}, {EFFECT_SPLASH, 8}},
    {{EFFECT_SUPER_STAR, 0}, {EFFECT_SUPER_STAR, 5}, {EFFECT_SUPER_STAR, 10}, {EFFECT_SUPER_STAR, 14},
     {EFFECT_SUPER_STAR, 15}, {EFFECT_SUPER_STAR, 19}, {EFFECT_SUPER_STAR, 23}, {EFFECT_SUPER_STAR, 27}},
    {{EFFECT_SPLASH, 0}, {EFFECT_SPLASH, 4}, {EFFECT_SPLASH, 10}, {EFFECT_SPLASH, 12},
     {EFFECT_SPLASH, 14}, {EFFECT_SPLASH, 16}, {EFFECT_SPLASH, 18}, {EFFECT_SPLASH, 19}},
    {{EFFECT_GLOW, 1}, {EFFECT_GLOW, 29}, {EFFECT_GLOW, 55}, {EFFECT_GLOW, 57},
     {EFFECT_GLOW, 61}, {EFFECT_GLOW, 65}, {EFFECT_GLOW, 69}, {EFFECT_GLOW, 73}},
    {{EFFECT_BANNER_DEFENCE_UP, 0}, {EFFECT_BANNER_DEFENCE_UP, 30}, {EFFECT_BANNER_DEFENCE_UP, 59}, {EFFECT_BANNER_INVINCIBLE, 0},
     {EFFECT_BANNER_INVINCIBLE, 59}, {EFFECT_SPARKLE, 1}, {EFFECT_SPARKLE, 4}, {EFFECT_THROW, 23}},
    {{EFFECT_SUPER_STAR, 16}, {EFFECT_SUPER_STAR, 20}, {EFFECT_SUPER_STAR, 24}, {EFFECT_SUPER_STAR, 28},
     {EFFECT_SUPER_STAR, 30}, {EFFECT_SPLASH, 6}, {EFFECT_SPLASH, 13}, {EFFECT_SPLASH, 15}},
};

void Fill(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t colour) {
  Rect rect{l, t, r, b};
  g_Screen.FillRect(&rect, colour);
}

void Place(Fighter& f, int32_t sx, int32_t sy) {
  f.SetX(sx * 100);
  f.SetY(sy * 100);
  f.SetZ(0);
}

void DrawShot(Game& g, const Shot& s, int32_t cx, int32_t cy) {
  EffectDesc d;
  d.kind = s.kind;
  d.x = cx;
  d.y = cy;
  if (s.kind == EFFECT_GLOW) d.owner = &g_Fighters[GLOW_OWNER];
  Effect e;
  e.Start(&d);
  for (int32_t i = 0; i < s.frames; ++i) e.Update();
  e.Draw(g);
  char label[8];
  std::snprintf(label, sizeof label, "%d", s.frames);
  DrawAsciiText(cx - CELL / 2 + 1, cy + CELL / 2 - 9, label, 0, -1);
}

void DrawPage1(Game& g) {
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 8; ++c) {
      const int32_t cx = c * CELL + CELL / 2, cy = r * CELL + CELL / 2;
      Fill(c * CELL, r * CELL, c * CELL + CELL - 1, r * CELL + CELL - 1, RGB16(44, 52, 70));
      DrawShot(g, PAGE1[r][c], cx, cy);
    }
}

void DrawPage2(Game& g) {
  // The banners of kinds 2 to 16 as they first show over a fighter.
  for (int32_t k = EFFECT_BANNER_FIRST; k <= EFFECT_BANNER_LAST; ++k) {
    const int32_t i = k - EFFECT_BANNER_FIRST;
    const int32_t ax = 52 + (i % 3) * 106, ay = 14 + (i / 3) * 22;
    EffectDesc d;
    d.kind = k;
    d.x = ax;
    d.y = ay + 1;
    Effect e;
    e.Start(&d);
    e.Draw(g);
  }
  // Damage numbers over five fighters.
  const uint16_t values[5] = {0, 9, 10, 999, 1234};
  for (int32_t i = 0; i < 5; ++i) {
    Place(g_Fighters[i], 30 + i * 64, 180);
    DamagePopup p;
    p.Start(values[i], &g_Fighters[i]);
    p.Draw(g);
  }
  // The 22 items as they lie on the floor, 11 to a row.
  for (int32_t k = 1; k <= 22; ++k) {
    ItemSlotDesc d;
    d.kind = k;
    d.x = 20 + ((k - 1) % 11) * 28;
    d.y = 188 + ((k - 1) / 11) * 26;
    ItemSlot item;
    item.Spawn(&d);
    item.Draw(g);
  }
  // The joint gauge with its marker at the left end, in the window and at the right end.
  const int32_t steps[3] = {1, 4, 8};
  for (int32_t i = 0; i < 3; ++i) {
    Fighter& f = g_Fighters[5 + i % 2];
    Place(f, 60 + i * 100, 120);
    f.SetCarrying(1);
    TimingGauge gauge;
    gauge.Start(&f, i == 0 ? 0 : 50);
    for (int32_t n = 0; n < steps[i]; ++n) gauge.Update(g);
    gauge.Draw();
    f.SetCarrying(0);
  }
}

void CopyPage(EffectSheetImage& out, int32_t page) {
  const Surface& screen = g_Screen.DrawBuffer();
  for (int32_t y = 0; y < PAGE_H && y < screen.Height(); ++y) {
    const uint16_t* src = screen.Row(y);
    for (int32_t x = 0; x < PAGE_W && x < screen.Width(); ++x)
      for (int32_t zy = 0; zy < ZOOM; ++zy)
        for (int32_t zx = 0; zx < ZOOM; ++zx)
          out.pixels[static_cast<size_t>((page * PAGE_H + y) * ZOOM + zy) * out.width + x * ZOOM + zx] = src[x];
  }
}

int LoadPicture(const char* file, EntryPatParam& param) { return g_Screen.LoadBmpEntryPat(file, param); }

}  // namespace

int DrawEffectSheet(Game& g, EffectSheetImage& out, std::string& error) {
  if (!g_Screen.IsInitialised()) {
    error = "the screen is not initialised";
    return 0;
  }
  g_Screen.SetDrawFrame(1);
  if (!LoadSystemPictures(&LoadPicture)) {
    error = "a system picture did not load";
    return 0;
  }
  g.stage.Clear();
  const StageHooks saved = GetStageHooks();
  StageHooks hooks = saved;
  hooks.getFighterPos = [](const Fighter* f, int32_t& x, int32_t& y, int32_t& z) {
    x = f->GetX();
    y = f->GetY();
    z = f->GetZ();
    return true;
  };
  SetStageHooks(hooks);
  // The glow lives while its owner stays in its move; the owner stands at the
  // screen's corner so that the glow's offset is its place on the sheet.
  SetEffectOwnerAction([](const Fighter&) { return EFFECT_GLOW_ACTION; });
  Place(g_Fighters[GLOW_OWNER], 0, 0);

  out.width = PAGE_W * ZOOM;
  out.height = PAGE_H * PAGES * ZOOM;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  Fill(0, 0, PAGE_W, PAGE_H, RGB16(30, 34, 46));
  DrawPage1(g);
  CopyPage(out, 0);
  Fill(0, 0, PAGE_W, PAGE_H, RGB16(72, 100, 72));  // a grassy floor, as a stage shows them
  DrawPage2(g);
  CopyPage(out, 1);

  SetEffectOwnerAction(nullptr);
  SetStageHooks(saved);
  return 1;
}
