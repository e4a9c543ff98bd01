// Building a frame set from drawn poses: every frame drawn on a canvas around
// its anchor, cut into one grid of the set's sheet, with its head place,
// weapon anchor and boxes taken from the drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/Figure.h"

namespace mkdata {

enum class PoseKind : uint8_t {
  Stand, Idle, Walk, Run, Jump, Fall, Crouch, Flinch, Dizzy, Down, Flying, Grab, Guard,
  Punch, Kick, Victory, Carry, Dodge, Throw, Spin, WindUp,
};

struct FrameSpec {
  PoseKind kind = PoseKind::Idle;
  int phase = 0;          // the step of a cycle, and a little variety elsewhere
  bool attack = false;    // gets an attack box
  uint8_t weaponPose = 0;  // 0, or a column of the held-weapon table
};

// A frame set as it is written: one grid per frame and the frames over them.
struct SpriteSet {
  uint16_t count = 0;
  std::unique_ptr<TilePat[]> grids;
  std::unique_ptr<GraphicFrame[]> frames;
  std::vector<uint8_t> TilePatBytes() const;
  std::vector<uint8_t> CharGraphicBytes() const;
};

Pose PoseOf(const FrameSpec& spec);
// Draws each frame with the build, adding its cells to the atlas.
SpriteSet BuildSpriteSet(CellAtlas& atlas, const std::vector<FrameSpec>& specs, const Build& build);

}  // namespace mkdata
