#include "data/HeadTable.h"

#include "data/CharFrameDraw.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "platform/BitMap.h"

int32_t g_HeadCount = 0;
std::unique_ptr<std::unique_ptr<uint8_t[]>[]> g_HeadSkinUsed;
std::unique_ptr<std::unique_ptr<int32_t[]>[]> g_HeadSkinPat;

namespace {
// The head every style-4 fighter wears, marked whether the roster uses it or not.
constexpr int32_t FIXED_HEAD = 3;
}  // namespace

int32_t InitHeadTablesForHeight(int32_t pictureHeight) {
  const int32_t heads = pictureHeight / 8;
  if (heads <= 0) return 0;
  const size_t skins = g_SkinCount > 0 ? static_cast<size_t>(g_SkinCount) : 0;
  auto used = std::make_unique<std::unique_ptr<uint8_t[]>[]>(static_cast<size_t>(heads));
  auto patterns = std::make_unique<std::unique_ptr<int32_t[]>[]>(static_cast<size_t>(heads));
  for (int32_t h = 0; h < heads; ++h) {
    used[h] = std::make_unique<uint8_t[]>(skins);
    patterns[h] = std::make_unique<int32_t[]>(skins);
  }
  g_HeadSkinUsed = std::move(used);
  g_HeadSkinPat = std::move(patterns);
  g_HeadCount = heads;
  return 1;
}

int32_t InitHeadTables() {
  BitMap picture;
  if (!picture.LoadBmp("Graphic\\Head.bmp")) return 0;
  return InitHeadTablesForHeight(picture.GetHeight());
}

void BuildHeadSkinTable() {
  if (!g_HeadSkinUsed) return;
  for (int32_t h = 0; h < g_HeadCount; ++h)
    for (int32_t s = 0; s < g_SkinCount; ++s) g_HeadSkinUsed[h][s] = 0;
  for (int32_t i = 0; i < g_RosterCount; ++i) {
    CharProfile& p = g_Roster[i];
    // A head the sheet does not have becomes head 0, as a face the face sheet
    // does not have becomes face 0; every later user then finds a real row.
    if (p.GetHead() >= g_HeadCount) p.SetHead(0);
    if (p.GetSkinIndex() < g_SkinCount) g_HeadSkinUsed[p.GetHead()][p.GetSkinIndex()] = 1;
  }
  if (g_HeadCount > FIXED_HEAD && g_SkinCount > 0) g_HeadSkinUsed[FIXED_HEAD][0] = 1;
}

void ForgetHeadPatternsFrom(int32_t first) {
  if (!g_HeadSkinPat) return;
  for (int32_t h = 0; h < g_HeadCount; ++h) {
    if (!g_HeadSkinPat[h]) continue;
    for (int32_t s = 0; s < g_SkinCount; ++s)
      if (IsBuiltHeadPattern(g_HeadSkinPat[h][s]) && g_HeadSkinPat[h][s] >= first) g_HeadSkinPat[h][s] = 0;
  }
}

void FreeHeadTables() {
  g_HeadSkinUsed.reset();
  g_HeadSkinPat.reset();
  g_HeadCount = 0;
}
