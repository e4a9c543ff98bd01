// The drawing buffer's 16-bit pixel format and the blend table every software
// blitter shares.
#pragma once

#include <cstdint>

struct PixelChannel {
  uint16_t mask = 0;
  int8_t shift = 0;
  uint8_t bits = 0;
};

struct PixelFormat {
  PixelChannel red, green, blue;
  uint16_t halfMask = 0;  // every channel's lowest bit cleared

  // Fills the description from the three channel masks.
  void SetMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
};

extern PixelFormat g_PixelFormat;

// BlendTable[j][i] = i * j / 64: channel value i weighted by j 64ths.
extern uint8_t BlendTable[64][64];
void BuildBlendTable();

// The pixel value of an 8-bit RGB colour (each channel truncated to its bits).
uint16_t RGB16(uint8_t red, uint8_t green, uint8_t blue);
