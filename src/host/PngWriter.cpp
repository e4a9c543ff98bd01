/*
 * Expands a 16-bit picture row by row into 24-bit RGB and streams it through libpng to a file,
 * holding only one converted row at a time.
 */
#include "host/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace host {

bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height, int pitch) {
  if (!pixels || width <= 0 || height <= 0) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // libpng reports an error in the calls below by jumping back here. The row buffer is built
  // before this point, so the jump does not skip its destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // The pitch counts pixels, not bytes; where it exceeds the width, the extra pixels of each row
    // are skipped.
    const uint16_t* src = pixels + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      uint16_t p = src[x];
      // Widen each channel so that full intensity stays full (31 -> 255).
      int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
      row[3 * x] = static_cast<png_byte>((r << 3) | (r >> 2));
      // Green has six bits, so it shifts differently: 63 gives 252 | 3 = 255, and 32 gives 128 | 2
      // = 130.
      row[3 * x + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
      row[3 * x + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace host
