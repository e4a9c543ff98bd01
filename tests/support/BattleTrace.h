// A battle's course as qv-headless --trace reports it (for a battle file's
// battle and for those the front end starts, a replay too): per frame,
// every fighter's position, action and HP. Two runs of the same battle, one
// recorded and one played back, are compared frame by frame with it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

struct FighterTrace {
  int x = 0, y = 0, z = 0, action = 0, hp = 0;
  bool operator==(const FighterTrace&) const = default;
};
using FrameTrace = std::map<int, FighterTrace>;  // by slot

// The "frame ..." lines of a traced run, one entry per frame.
inline std::vector<FrameTrace> ParseBattleTrace(const std::string& output) {
  std::vector<FrameTrace> frames;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("frame ", 0) != 0) continue;
    FrameTrace f;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      int slot = 0;
      FighterTrace g;
      if (std::sscanf(w.c_str(), "f%d=%d,%d,%d,%d,%d", &slot, &g.x, &g.y, &g.z, &g.action, &g.hp) == 6) f[slot] = g;
    }
    frames.push_back(f);
  }
  return frames;
}

// The same by battle step: entry i holds the fighters as the frame that ran
// step i + 1 left them. A replay starts its fight later in the program's
// frames than the battle it repeats; by step the two line up.
inline std::vector<FrameTrace> ParseBattleSteps(const std::string& output) {
  std::vector<FrameTrace> steps;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("frame ", 0) != 0) continue;
    const size_t at = line.find(" step=");
    if (at == std::string::npos) continue;
    const int step = std::atoi(line.c_str() + at + 6);
    if (step != static_cast<int>(steps.size()) + 1) continue;
    FrameTrace f;
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      int slot = 0;
      FighterTrace g;
      if (std::sscanf(w.c_str(), "f%d=%d,%d,%d,%d,%d", &slot, &g.x, &g.y, &g.z, &g.action, &g.hp) == 6) f[slot] = g;
    }
    steps.push_back(f);
  }
  return steps;
}

// Empty when both courses are the same on every frame; else where and how
// they first part.
inline std::string FirstDifference(const std::vector<FrameTrace>& a, const std::vector<FrameTrace>& b) {
  if (a.size() != b.size()) return "frames " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    std::string d = "frame " + std::to_string(i) + ":";
    for (const auto& [slot, g] : a[i]) {
      const auto other = b[i].find(slot);
      if (other == b[i].end()) {
        d += " f" + std::to_string(slot) + " only in the first";
      } else if (!(other->second == g)) {
        const FighterTrace& h = other->second;
        d += " f" + std::to_string(slot) + " " + std::to_string(g.x) + "," + std::to_string(g.y) + "," +
             std::to_string(g.z) + "," + std::to_string(g.action) + "," + std::to_string(g.hp) + " against " +
             std::to_string(h.x) + "," + std::to_string(h.y) + "," + std::to_string(h.z) + "," +
             std::to_string(h.action) + "," + std::to_string(h.hp);
      }
    }
    for (const auto& [slot, g] : b[i])
      if (!a[i].count(slot)) d += " f" + std::to_string(slot) + " only in the second";
    return d;
  }
  return {};
}

}  // namespace qvtest
