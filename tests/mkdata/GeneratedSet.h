// A frame set of the generated data, read through the game's own reader.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"

namespace qvtest {

// The generated file of a game path ("Data\\TilePat00.dat").
inline std::string DataPath(const std::string& gamePath) {
  std::string p = std::string(QV_TEST_DATA_DIR) + "/" + gamePath;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

struct LoadedSet {
  std::unique_ptr<TilePat[]> grids;
  uint16_t gridCount = 0;
  std::unique_ptr<GraphicFrame[]> frames;
  uint16_t frameCount = 0;
  std::vector<int> remap;  // the special sets: common pose -> own frame
};

inline bool Load(const std::string& tp, const std::string& cg, LoadedSet& out) {
  GraphicSetRequest r;
  std::snprintf(r.tpFile, sizeof r.tpFile, "%s", DataPath(tp).c_str());
  std::snprintf(r.cgFile, sizeof r.cgFile, "%s", DataPath(cg).c_str());
  r.grids = &out.grids;
  r.gridCount = &out.gridCount;
  r.frames = &out.frames;
  r.frameCount = &out.frameCount;
  return LoadGraphicSet(r) == 1;
}

}  // namespace qvtest
