// A battle's course as qv-headless --trace reports it (for a battle file's
// battle and for those the front end starts, a replay too): per program
// frame its scene and, in the battle's scenes, the battle step, every
// fighter's position, action and HP, the weapons and the floor items. Two
// runs of the same battle, one recorded and one played back, are compared
// frame by frame with it.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"

namespace qvtest {

struct FighterTrace {
  int x = 0, y = 0, z = 0, action = 0, hp = 0;
  int mode = -1;  // a computer player's brain mode; -1 for a fighter a player steers
  bool operator==(const FighterTrace&) const = default;
};
using FrameTrace = std::map<int, FighterTrace>;  // by slot

struct ItemTrace {
  int x = 0, y = 0, kind = 0;
};

struct WeaponTrace {
  int slot = 0, x = 0, y = 0, z = 0, state = 0, holder = -1;  // holder -1 when nobody holds it
};

// One "frame N scene S ..." line. The step is -1 on a line that has none,
// outside the battle's scenes of the front end.
struct TraceLine {
  int frame = 0, scene = 0, step = -1;
  int view = -1;  // the view's left edge in pixels; -1 outside the battle's scenes
  FrameTrace fighters;
  std::map<int, ItemTrace> items;    // by item slot
  std::vector<WeaponTrace> weapons;  // as the line lists them
};

// False for a line of the output that is not a frame's.
inline bool ParseTraceLine(const std::string& text, TraceLine& line) {
  line = TraceLine{};
  if (std::sscanf(text.c_str(), "frame %d scene %d", &line.frame, &line.scene) != 2) return false;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    int slot = 0;
    FighterTrace f;
    ItemTrace i;
    WeaponTrace k;
    if (std::sscanf(w.c_str(), "f%d=%d,%d,%d,%d,%d,%d", &slot, &f.x, &f.y, &f.z, &f.action, &f.hp, &f.mode) >= 6)
      line.fighters[slot] = f;
    else if (std::sscanf(w.c_str(), "i%d=%d,%d,%d", &slot, &i.x, &i.y, &i.kind) == 4)
      line.items[slot] = i;
    else if (std::sscanf(w.c_str(), "w%d=%d,%d,%d,%d,%d", &k.slot, &k.x, &k.y, &k.z, &k.state, &k.holder) == 6)
      line.weapons.push_back(k);
    else if (std::sscanf(w.c_str(), "step=%d", &line.step) != 1)
      std::sscanf(w.c_str(), "view=%d", &line.view);
  }
  return true;
}

// Whether the line's view shows the fighter's place across.
inline bool InView(const TraceLine& line, const FighterTrace& f) {
  constexpr int VIEW_PIXELS = 320;
  const int px = f.x / 100;
  return px >= line.view && px < line.view + VIEW_PIXELS;
}

// Every frame's line of a traced run, in order.
inline std::vector<TraceLine> ParseTraceLines(const std::string& output) {
  std::vector<TraceLine> lines;
  std::istringstream in(output);
  TraceLine line;
  for (std::string text; std::getline(in, text);)
    if (ParseTraceLine(text, line)) lines.push_back(std::move(line));
  return lines;
}

// The fighters of every frame, one entry per frame.
inline std::vector<FrameTrace> ParseBattleTrace(const std::string& output) {
  std::vector<FrameTrace> frames;
  for (TraceLine& line : ParseTraceLines(output)) frames.push_back(std::move(line.fighters));
  return frames;
}

// The same by battle step: entry i holds the fighters as the frame that ran
// step i + 1 left them. A replay starts its fight later in the program's
// frames than the battle it repeats; by step the two line up.
inline std::vector<FrameTrace> ParseBattleSteps(const std::string& output) {
  std::vector<FrameTrace> steps;
  for (TraceLine& line : ParseTraceLines(output))
    if (line.step == static_cast<int>(steps.size()) + 1) steps.push_back(std::move(line.fighters));
  return steps;
}

// Every battle step of a run's first fight as its trace line reports it, from
// "step=" on: the step, then every fighter's, weapon's and item's group, in
// the order the line lists them. Above 100 % a frame runs several steps and
// has a line for each, so runs at any speed line up step by step.
inline std::vector<std::string> ParseStepGroups(const std::string& output) {
  std::vector<std::string> steps;
  std::istringstream in(output);
  for (std::string text; std::getline(in, text);) {
    const size_t at = text.find(" step=");
    int step = 0;
    if (text.compare(0, 6, "frame ") != 0 || at == std::string::npos ||
        std::sscanf(text.c_str() + at, " step=%d", &step) != 1)
      continue;
    if (step == static_cast<int>(steps.size()) + 1) steps.push_back(text.substr(at + 1));
  }
  return steps;
}

// Empty when `b` repeats every step of `a` (and may run on); else the first
// step where they part, with both lines.
inline std::string FirstStepDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (i >= b.size()) return "the second ends after " + std::to_string(b.size()) + " steps";
    if (a[i] != b[i]) return a[i] + "\nagainst\n" + b[i];
  }
  return {};
}

// The line of the fight's scene that ran battle step `step`; null when none did.
inline const TraceLine* AtStep(const std::vector<TraceLine>& lines, int step) {
  for (const TraceLine& t : lines)
    if (t.step == step && t.scene == SCENE_FIGHT) return &t;
  return nullptr;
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
