// The battle's recoloured pictures. Patterns are handed out in ascending
// slots after the stage's back picture, so the battle's teardown releases
// them all at once from there.
#include "battle/BattlePictures.h"

#include <cstdio>
#include <cstring>

#include "battle/StatusPanel.h"
#include "data/BattleSetup.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t BODY_STYLES = 4;
constexpr int32_t FIXED_STYLE_HEAD = 3;  // the head every style-4 fighter wears

const char FACE_FAILED[] = "ライフウインドウ顔グラフィック作成に失敗しました。";

bool HaveSkinTables() {
  if (!g_BattleSkin || g_SkinCount <= 0) return false;
  for (const auto& t : g_StyleBodySkin)
    if (!t) return false;
  return true;
}

// Consecutive numbers from 0, in skin order, for the entries of `table` that
// `inUse` says are used; -1 for the others.
void NumberInSkinOrder(int16_t* table, const int16_t* inUse) {
  int16_t next = 0;
  for (int32_t s = 0; s < g_SkinCount; ++s) table[s] = inUse[s] >= 0 ? next++ : -1;
}

// The palette of the current bitmap, kept so that every skin starts from it.
void KeepBitmapPalette(RgbQuad (&out)[256]) {
  const RgbQuad* p = g_Screen.GetBitMapPalette();
  for (int i = 0; i < 256; ++i) out[i] = p ? p[i] : RgbQuad{};
}

// The bitmap a builder cuts from is let go whichever way it ends.
struct CurrentBitmapGuard {
  ~CurrentBitmapGuard() { g_Screen.FreeBitMap(); }
};

}  // namespace

void ResetBattleSkins() {
  if (g_BattleSkin)
    for (int32_t s = 0; s < g_SkinCount; ++s) g_BattleSkin[s] = -1;
  for (auto& t : g_StyleBodySkin)
    if (t)
      for (int32_t s = 0; s < g_SkinCount; ++s) t[s] = -1;
  if (g_HeadSkinPat)
    for (int32_t h = 0; h < g_HeadCount; ++h)
      if (g_HeadSkinPat[h])
        for (int32_t s = 0; s < g_SkinCount; ++s) g_HeadSkinPat[h][s] = 0;
}

void MarkBattleSkins(const Game& g) {
  if (!HaveSkinTables()) return;
  const bool survival = g.playMode == PLAY_MODE_SURVIVAL;
  bool everySkin[BODY_STYLES] = {};
  const int32_t count = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  if (survival) {
    for (int32_t i = 0; i < g_RosterCount; ++i) {
      const CharProfile& p = g_Roster[i];
      if (p.GetStyle() >= BODY_STYLES) continue;
      bool drawn = false;
      for (int k = 0; k < ROSTER_SKILL_SLOTS; ++k) drawn |= p.GetSkill(k) == SKILL_RANDOM_IN_BATTLE;
      if (drawn || p.HasSkill(SKILL_TRANSFORMATION)) everySkin[p.GetStyle()] = true;
    }
    for (int32_t s = 0; s < g_SkinCount; ++s) {
      g_BattleSkin[s] = g_SelectableSkin ? g_SelectableSkin[s] : -1;
      for (int t = 0; t < BODY_STYLES; ++t) g_StyleBodySkin[t][s] = g_StyleRosterSkin[t] ? g_StyleRosterSkin[t][s] : -1;
    }
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const Fighter& f = g_Fighters[g_BattleSetup.participantOrder[i] & 7];
      const uint16_t skin = f.GetSkinIndex();
      if (skin >= g_SkinCount) continue;
      g_BattleSkin[skin] = 1;
      if (f.GetStyle() < BODY_STYLES) {
        g_StyleBodySkin[f.GetStyle()][skin] = 1;
        if (f.HasSkill(SKILL_TRANSFORMATION)) everySkin[f.GetStyle()] = true;
      }
    }
  }
  for (int t = 0; t < BODY_STYLES; ++t)
    if (everySkin[t]) NumberInSkinOrder(g_StyleBodySkin[t].get(), g_BattleSkin.get());
  if (!survival) NumberInSkinOrder(g_BattleSkin.get(), g_BattleSkin.get());
}

void MarkUsedFaces(const Game& g) {
  if (g_SkinCount <= 0 || !g_Skins) return;
  for (int32_t s = 0; s < g_SkinCount; ++s) g_Skins[s].SetUsed(0);
  // Skin 0 stays marked, as the roster load leaves it: the fixed head of the
  // special character is drawn in it.
  g_Skins[0].SetUsed(1);
  for (int32_t i = 0; i < g_RosterCount; ++i)
    if (g_Roster[i].GetSkinIndex() < g_SkinCount) g_Skins[g_Roster[i].GetSkinIndex()].SetUsed(1);
  if (g.playMode == PLAY_MODE_STORY)
    for (const StoryChar& c : g.cast.chars)
      if (c.GetSkinIndex() < g_SkinCount) g_Skins[c.GetSkinIndex()].SetUsed(1);
  if (!g_SelectableSkin) return;
  int16_t next = 0;
  for (int32_t s = 0; s < g_SkinCount; ++s) g_SelectableSkin[s] = g_Skins[s].IsUsed() ? next++ : -1;
}

int32_t BuildLifeWindowFaces() {
  ForgetStatusPanel();
  g_LifeWindowFaceBase = 0;
  const CurrentBitmapGuard guard;
  const char* sheet = "Graphic\\System02.bmp";
  RgbQuad kept[256];
  EntryPatParam special;
  special.x = 64;
  special.y = 8;
  special.cellWidth = 16;
  special.cellHeight = 16;
  special.count = 1;
  special.keyIndex = 0;
  if (!g_Screen.LoadBmp(sheet) || (KeepBitmapPalette(kept), g_Screen.EntryPat(special)) == 0) {
    ShowMessageBox(FACE_FAILED, "Error");
    return 0;
  }
  g_LifeWindowFaceBase = special.first;
  if (!g_BattleSkin) return 1;
  for (int32_t s = 0; s < g_SkinCount; ++s) {
    if (g_BattleSkin[s] < 0) continue;
    RgbQuad palette[256];
    std::memcpy(palette, kept, sizeof palette);
    g_Skins[s].CopyTo(palette);
    EntryPatParam strip;
    strip.x = 0;
    strip.y = 8;
    strip.cellWidth = 64;
    strip.cellHeight = 16;
    strip.count = 1;
    strip.keyIndex = 0;
    strip.palette = palette;
    if (g_Screen.EntryPat(strip) == 0) {
      ShowMessageBox(FACE_FAILED, "Error");
      return 0;
    }
  }
  return 1;
}

int32_t LoadBodyGraphics() {
  for (int32_t& p : g_SurvivalBodyPatterns) p = 0;
  for (int t = 0; t < BODY_STYLES; ++t) {
    char path[32];
    std::snprintf(path, sizeof path, "Graphic\\Body%02d.bmp", t + 1);
    RgbQuad base[256] = {};
    ReadSheetColours(2, path, base);
    for (int32_t s = 0; s < g_SkinCount; ++s) {
      if (!g_BattleSkin || g_BattleSkin[s] < 0 || !g_StyleBodySkin[t] || g_StyleBodySkin[t][s] < 0) continue;
      RgbQuad palette[256];
      std::memcpy(palette, base, sizeof palette);
      g_Skins[s].CopyTo(palette);
      EntryPatParam whole;
      whole.keyIndex = 0;
      whole.count = 1;
      whole.palette = palette;
      if (g_Screen.LoadBmpEntryPat(path, whole) == 0) return 0;
      if (g_SurvivalBodyPatterns[t] == 0) g_SurvivalBodyPatterns[t] = whole.first;
    }
  }
  // The style-4 sheet, in its own palette, once for every skin in use: a
  // style-4 fighter wears its skin on its body as on its head, as it does
  // in every other mode, and is drawn from the copy its skin's number names.
  RgbQuad special[256] = {};
  ReadSheetColours(1, "Graphic\\Body05.bmp", special);
  const auto loadFixedStyle = [&special](int32_t skin) {
    RgbQuad palette[256];
    std::memcpy(palette, special, sizeof palette);
    if (skin >= 0) g_Skins[skin].CopyTo(palette);
    EntryPatParam whole;
    whole.keyIndex = 0;
    whole.count = 1;
    whole.palette = palette;
    if (g_Screen.LoadBmpEntryPat("Graphic\\Body05.bmp", whole) == 0) return false;
    if (g_SurvivalBodyPatterns[4] == 0) g_SurvivalBodyPatterns[4] = whole.first;
    return true;
  };
  for (int32_t s = 0; g_BattleSkin && s < g_SkinCount; ++s)
    if (g_BattleSkin[s] >= 0 && !loadFixedStyle(s)) return 0;
  if (g_SurvivalBodyPatterns[4] == 0 && !loadFixedStyle(-1)) return 0;
  return 1;
}

int32_t SurvivalBodyPattern(uint8_t style) {
  constexpr uint8_t SHEETS = sizeof g_SurvivalBodyPatterns / sizeof g_SurvivalBodyPatterns[0];
  return g_SurvivalBodyPatterns[style < SHEETS ? style : 0];
}

void MarkRosterHeads() {
  if (!g_HeadSkinPat || !g_HeadSkinUsed) return;
  const auto mark = [](int32_t h, int32_t s) {
    if (h < g_HeadCount && s < g_SkinCount && g_HeadSkinPat[h] && g_HeadSkinPat[h][s] == 0) g_HeadSkinPat[h][s] = 1;
  };
  for (int32_t h = 0; h < g_HeadCount; ++h)
    for (int32_t s = 0; s < g_SkinCount; ++s)
      if (g_HeadSkinUsed[h] && g_HeadSkinUsed[h][s]) mark(h, s);
  // A style-4 fighter wears the fixed head in its own skin, a pair the
  // roster's own heads need not hold.
  for (int32_t i = 0; i < g_RosterCount; ++i)
    if (g_Roster[i].GetStyle() == ROSTER_FIXED_STYLE) mark(FIXED_STYLE_HEAD, g_Roster[i].GetSkinIndex());
}

int32_t BuildHeadIcons() {
  ForgetStatusPanel();
  if (!g_HeadSkinPat || g_HeadCount <= 0) return 1;
  const CurrentBitmapGuard guard;
  bool loaded = false;
  RgbQuad kept[256];
  for (int32_t h = 0; h < g_HeadCount; ++h) {
    if (!g_HeadSkinPat[h]) continue;
    for (int32_t s = 0; s < g_SkinCount; ++s) {
      if (g_HeadSkinPat[h][s] == 0) continue;
      // The picture is loaded once, when the first icon is wanted.
      if (!loaded) {
        if (!g_Screen.LoadBmp("Graphic\\Head.bmp")) return 0;
        KeepBitmapPalette(kept);
        loaded = true;
      }
      RgbQuad palette[256];
      std::memcpy(palette, kept, sizeof palette);
      g_Skins[s].CopyTo(palette);
      EntryPatParam row;
      row.y = 8 * h;
      row.cellHeight = 8;
      row.count = 1;
      row.keyIndex = 0;
      row.palette = palette;
      if (g_Screen.EntryPat(row) == 0) return 0;
      g_HeadSkinPat[h][s] = row.first;
    }
  }
  return 1;
}
