// Heads: one per 8-pixel row of "Graphic\Head.bmp", recoloured per skin.
#pragma once

#include <cstdint>
#include <memory>

extern int32_t g_HeadCount;
// [head][skin]: 1 for each pair a roster entry uses.
extern std::unique_ptr<std::unique_ptr<uint8_t[]>[]> g_HeadSkinUsed;
// [head][skin]: cleared here; battle preparation marks the pairs it needs and
// the fighter loading puts the recoloured head pattern's slot there.
extern std::unique_ptr<std::unique_ptr<int32_t[]>[]> g_HeadSkinPat;

// Counts the heads of "Graphic\Head.bmp" and allocates both tables for the
// loaded skins; 0 when the picture is missing or holds no whole head.
int32_t InitHeadTables();
// The same from a picture height already known.
int32_t InitHeadTablesForHeight(int32_t pictureHeight);
// Marks the pair of every roster entry and head 3 with skin 0.
void BuildHeadSkinTable();
void FreeHeadTables();
// Every head pattern at slot `first` or above back to 0, as before any
// battle: the screen has given those slots back, and a head drawn from one
// would be drawn from a picture that is gone or from another's.
void ForgetHeadPatternsFrom(int32_t first);
