#pragma once

#include <cstdint>
#include <string>

namespace host {

// Writes an RGB565 picture as an 8-bit RGB PNG; false on failure.
bool WritePng565(const std::string& path, const uint16_t* pixels, int width, int height, int pitch);

}  // namespace host
