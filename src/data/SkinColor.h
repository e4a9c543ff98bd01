// The skin colour sets of "Graphic\SkinColor.txt" and the skin tables derived
// from the roster at start.
#pragma once

#include <cstdint>

extern int32_t g_SkinCount;

// Reads the skin colour sets; 0 fails the start.
int32_t LoadSkinColors();
// The selectable-skin and per-style tables, built after the roster; 0 when
// an allocation fails.
int32_t BuildSkinTables();
// Frees the derived tables; then FreeSkinColors frees the sets.
void FreeSkinTables();
void FreeSkinColors();
