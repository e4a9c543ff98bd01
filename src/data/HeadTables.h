// The heads: the rows of "Graphic\Head.bmp" and which head and skin pairs the
// roster uses.
#pragma once

#include <cstdint>

extern int32_t g_HeadCount;
extern uint8_t** g_HeadSkinUsed;  // [head][skin]
extern int32_t** g_HeadSkinPat;   // [head][skin]: the recoloured head row's slot

// Counts the heads and allocates both tables; 0 fails the start.
int InitHeadTables();
// Marks the head and skin pairs the roster uses.
void BuildHeadSkinTable();
void FreeHeadTables();
