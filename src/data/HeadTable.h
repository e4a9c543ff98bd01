// The heads: the rows of "Graphic\Head.bmp" and which head and skin pairs the
// roster uses.
#pragma once

#include <cstdint>
#include <memory>

extern int32_t g_HeadCount;
extern std::unique_ptr<std::unique_ptr<uint8_t[]>[]> g_HeadSkinUsed;  // [head][skin]
extern std::unique_ptr<std::unique_ptr<int32_t[]>[]> g_HeadSkinPat;   // [head][skin]: the recoloured head row

// Counts the heads and allocates both tables; 0 fails the start.
int32_t InitHeadTables();
// Marks the head and skin pairs the roster uses.
void BuildHeadSkinTable();
void FreeHeadTables();
