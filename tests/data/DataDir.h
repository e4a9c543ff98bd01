// A scratch start directory for the data readers' tests: entered for the test,
// removed after it. Files are written at the game's backslash paths.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/BmpFormat.h"

namespace qvtest {

class DataDir {
 public:
  DataDir() {
    std::random_device rd;
    old_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() / ("qv-data-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;

  void Write(const std::string& gamePath, const std::string& bytes) const {
    std::string p = gamePath;
    for (char& c : p)
      if (c == '\\') c = '/';
    const std::filesystem::path file = path_ / p;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  void Write(const std::string& gamePath, const std::vector<uint8_t>& bytes) const {
    Write(gamePath, std::string(bytes.begin(), bytes.end()));
  }
  void Remove(const std::string& gamePath) const {
    std::string p = gamePath;
    for (char& c : p)
      if (c == '\\') c = '/';
    std::filesystem::remove(path_ / p);
  }

 private:
  std::filesystem::path old_, path_;
};

// An 8-bit picture of one colour index, with the given palette.
inline std::vector<uint8_t> FlatBmp(int width, int height, uint8_t index,
                                    const RgbQuad (&palette)[BMP_PALETTE_SIZE]) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, index);
  return EncodeBmp8(width, height, palette, pixels.data());
}

inline std::vector<uint8_t> FlatBmp(int width, int height, uint8_t index = 1) {
  RgbQuad palette[BMP_PALETTE_SIZE] = {};
  return FlatBmp(width, height, index, palette);
}

// A palette file whose entry i is (blue, green, red) = (i, seed, 255 - i).
inline std::string PaletteFile(uint8_t seed) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(static_cast<char>(i));
    bytes.push_back(static_cast<char>(seed));
    bytes.push_back(static_cast<char>(255 - i));
  }
  return bytes;
}

inline std::string PalettePath(int n) {
  char path[40];
  std::snprintf(path, sizeof path, "Graphic\\%02dpPalette.bin", n);
  return path;
}

}  // namespace qvtest
