// The numbered palette files "Graphic\%02dpPalette.bin" (768 bytes: 256 x blue,
// green, red) that colour teams and players.
#pragma once

#include <cstdint>

constexpr int MAX_PALETTE_FILES = 256;

// The number of palette files present from 01 on, counted at start: the team
// colours the tournament offers.
extern uint16_t g_PaletteFileCount;

// Counts the files 01, 02, ... that open, stopping at the first missing one
// or after 256, into g_PaletteFileCount; returns the count.
int32_t CountPaletteFiles();
