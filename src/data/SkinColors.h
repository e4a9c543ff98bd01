// The skin colour sets of "Graphic\SkinColor.txt" and the skin tables derived
// from the roster at start.
#pragma once

#include <cstdint>

extern int32_t g_SkinCount;

// Reads the skin colour sets; 0 fails the start.
int LoadSkinColors();
// The selectable-skin and per-style tables, built after the roster; 0 when
// an allocation fails.
int BuildSkinTables();
// Frees the derived tables, then the sets.
void FreeSkinTables();
