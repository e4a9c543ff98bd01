// Small graphics sets built in memory for the reader, loader and drawing tests.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"

namespace qvtest {

struct PartSpec {
  uint16_t tile;
  int8_t x, y;
  uint8_t mirror = 0, flip = 0;
};

inline void SetParts(FramePartList& list, std::initializer_list<PartSpec> parts) {
  list.Allocate(static_cast<uint8_t>(parts.size()));
  int i = 0;
  for (const PartSpec& s : parts) {
    FramePart& p = list.GetParts()[i++];
    p.tile = s.tile;
    p.x[0] = s.x;
    p.y = s.y;
    p.mirror = s.mirror;
    p.flip = s.flip;
  }
}

// Three grids (1x1, 3x2, 2x2) with cells numbered from 1.
inline std::unique_ptr<TilePat[]> ThreeGrids() {
  auto grids = std::make_unique<TilePat[]>(3);
  const uint16_t a[] = {1};
  const uint16_t b[] = {1, 2, 3, 4, 0, 5};
  const uint16_t c[] = {6, 7, 8, 9};
  grids[0].Create(1, 1, a);
  grids[1].Create(3, 2, b);
  grids[2].Create(2, 2, c);
  for (int i = 0; i < 3; ++i) grids[i].SetId(static_cast<uint8_t>(10 + i));
  return grids;
}

// Five frames over ThreeGrids: every header field set, two parts each (so
// that format 0 holds them too), a box pair in all but the last.
inline std::unique_ptr<GraphicFrame[]> FiveFrames() {
  auto frames = std::make_unique<GraphicFrame[]>(5);
  for (int i = 0; i < 5; ++i) {
    GraphicFrame& f = frames[i];
    f.SetHead(static_cast<uint8_t>(0x80 + i), -4 + i, -16 - i, static_cast<uint8_t>(i % 3), i & 1, (i >> 1) & 1);
    f.SetWeapon(static_cast<uint8_t>(i + 1), 6 - i, -20 + i, 1);
    SetParts(f.parts, {{static_cast<uint16_t>(i % 3), static_cast<int8_t>(-8 - i), -24, 0, 0},
                       {static_cast<uint16_t>((i + 1) % 3), 2, static_cast<int8_t>(-8 + i), 1, uint8_t(i & 1)}});
    if (i < 4) {
      f.SetAttackBox(-28, -34, -6, -18 + i, 0);
      f.SetBodyBox(-8, -40, 8, i, 0);
    }
  }
  return frames;
}

// A scratch directory for files, removed at the end.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) {
    dir_ = std::filesystem::temp_directory_path() / ("qv-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ScratchDir() { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::filesystem::path p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  const std::filesystem::path& Path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace qvtest
