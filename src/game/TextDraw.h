// Texts drawn with the game's bitmap fonts.
#pragma once

#include <cstdint>

constexpr int TEXT_BOLD = 1;
constexpr int TEXT_CENTRED = 2;
constexpr int TEXT_RIGHT = 4;

void DrawText(const char* text, int32_t x, int32_t y, int flags, int32_t target = -1);
void DrawAsciiText(const char* text, int32_t x, int32_t y, int flags, int32_t target = -1);
void DrawNumberText(const char* text, int32_t x, int32_t y, int flags, int32_t target = -1);
