// The trace of qv-headless --battle read back: per program frame the scene,
// the battle step, the fighters in play and the floor items lying.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fighttrace {

struct FighterGroup {
  int x = 0, y = 0, z = 0, action = 0, hp = 0;
};

struct ItemGroup {
  int x = 0, y = 0, kind = 0;
};

struct TraceFrame {
  int frame = 0, scene = 0, step = -1;
  std::map<int, FighterGroup> fighters;  // by slot
  std::map<int, ItemGroup> items;        // by item slot
};

inline std::vector<TraceFrame> ParseTrace(const std::string& out) {
  std::vector<TraceFrame> frames;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    TraceFrame t;
    if (std::sscanf(line.c_str(), "frame %d scene %d", &t.frame, &t.scene) != 2) continue;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      int slot = 0;
      FighterGroup f;
      ItemGroup i;
      if (std::sscanf(w.c_str(), "f%d=%d,%d,%d,%d,%d", &slot, &f.x, &f.y, &f.z, &f.action, &f.hp) == 6)
        t.fighters[slot] = f;
      else if (std::sscanf(w.c_str(), "i%d=%d,%d,%d", &slot, &i.x, &i.y, &i.kind) == 4)
        t.items[slot] = i;
      else
        std::sscanf(w.c_str(), "step=%d", &t.step);
    }
    frames.push_back(t);
  }
  return frames;
}

// The frame that ran battle step `step`; null when none did.
inline const TraceFrame* AtStep(const std::vector<TraceFrame>& frames, int step) {
  for (const TraceFrame& t : frames)
    if (t.step == step && t.scene == 11) return &t;
  return nullptr;
}

}  // namespace fighttrace
