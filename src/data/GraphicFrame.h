// Sprite frames: a list of grids placed around the frame's anchor, with where
// the head and the held weapon go and the attack and body boxes. Frames are
// stored as drawn for facing 0 (looking towards -x, unmirrored); the data of
// facing 1 is derived when a set is loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Surface.h"

class ByteReader;
class ByteWriter;
class TilePat;
struct DrawPatInfo;

struct FramePart {
  uint16_t tile = 0;     // grid index in the same set
  int8_t x[2] = {0, 0};  // offset of the grid's top-left corner by facing
  int8_t y = 0;
  uint8_t mirror = 0;  // drawn mirrored against the frame's facing
  uint8_t flip = 0;    // drawn upside down
};

class FramePartList {
 public:
  FramePartList() = default;
  FramePartList(const FramePartList&) = delete;
  FramePartList& operator=(const FramePartList&) = delete;

  // Format 0 holds exactly two parts and no count byte; every other format a
  // u8 count first. Each part: u16 tile, s8 x, s8 y, u8 mirror, u8 flip.
  int Read(ByteReader& in, uint8_t format);
  void Write(ByteWriter& out, uint8_t format) const;

  FramePart* GetPart(int32_t i) const {
    const uint8_t k = static_cast<uint8_t>(i);
    return k < count_ ? &parts_[k] : nullptr;
  }
  FramePart* GetParts() const { return parts_.get(); }
  uint8_t GetCount() const { return count_; }
  void Free();
  // A list of n empty parts (the generator and the tests build frames so).
  int Allocate(uint8_t n);

 private:
  uint8_t count_ = 0;
  std::unique_ptr<FramePart[]> parts_;
};

// The facing-1 data of a box: (-right, top, -left, bottom). Boxes come from
// files as any 32-bit values; the negation wraps rather than overflows.
inline int32_t NegateWrapping(int32_t v) { return static_cast<int32_t>(0u - static_cast<uint32_t>(v)); }
inline Rect MirrorBox(const Rect& b) { return Rect{NegateWrapping(b.right), b.top, NegateWrapping(b.left), b.bottom}; }
// Facings (and vertical flips) index the two-element tables: 0 or 1 only.
inline bool IsFacing(int32_t f) { return f == 0 || f == 1; }

// What character and weapon frames share: their grids and, by facing, the
// attack box and the body box (left, top, right, bottom from the anchor;
// all 0 is no box).
class BoxedFrame {
 public:
  Rect GetAttackBox(int32_t facing) const { return IsFacing(facing) ? attackBox[facing] : Rect{}; }
  Rect GetBodyBox(int32_t facing) const { return IsFacing(facing) ? bodyBox[facing] : Rect{}; }
  void SetAttackBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t facing) {
    if (IsFacing(facing)) attackBox[facing] = Rect{left, top, right, bottom};
  }
  void SetBodyBox(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t facing) {
    if (IsFacing(facing)) bodyBox[facing] = Rect{left, top, right, bottom};
  }
  FramePartList& GetParts() { return parts; }
  const FramePartList& GetParts() const { return parts; }
  // The end of every frame record: the part list, then both boxes of facing 0.
  int ReadPartsAndBoxes(ByteReader& in, uint8_t format);
  void WritePartsAndBoxes(ByteWriter& out, uint8_t format) const;

  Rect attackBox[2];
  Rect bodyBox[2];
  FramePartList parts;

 protected:
  BoxedFrame() = default;
  BoxedFrame(const BoxedFrame&) = delete;
  BoxedFrame& operator=(const BoxedFrame&) = delete;
};

class GraphicFrame : public BoxedFrame {
 public:
  GraphicFrame() = default;
  GraphicFrame(const GraphicFrame&) = delete;
  GraphicFrame& operator=(const GraphicFrame&) = delete;

  // One frame record of a character-graphic file in the given format.
  int Read(ByteReader& in, uint8_t format);
  void Write(ByteWriter& out, uint8_t format) const;
  void Clear();

  uint16_t GetPartTile(int32_t i) const;
  int32_t GetPartX(int32_t i, int32_t facing) const;
  int32_t GetPartY(int32_t i) const;
  uint8_t GetPartMirror(int32_t i) const;
  uint8_t GetPartFlip(int32_t i) const;
  void SetPartX(int32_t i, int32_t value, int32_t facing);
  void SetPartY(int32_t i, int32_t value);
  void SetPartTile(int32_t i, uint16_t tile);
  void SetPartMirror(int32_t i, uint8_t mirror);
  void SetPartFlip(int32_t i, uint8_t flip);
  uint8_t GetPartCount() const { return parts.GetCount(); }


  int32_t GetWeaponX(int32_t facing) const { return IsFacing(facing) ? weaponX[facing] : 0; }
  int32_t GetWeaponY(int32_t flip) const { return IsFacing(flip) ? weaponY[flip] : 0; }
  void SetWeaponX(int32_t value, int32_t facing) {
    if (IsFacing(facing)) weaponX[facing] = static_cast<int8_t>(value);
  }
  void SetWeaponY(int32_t value, int32_t flip) {
    if (IsFacing(flip)) weaponY[flip] = static_cast<int8_t>(value);
  }
  uint8_t GetWeaponPose() const { return weaponPose; }
  uint8_t GetWeaponLayer() const { return weaponLayer; }
  uint8_t GetHeadLayer() const { return headLayer; }
  uint8_t GetHeadKind() const { return headKind; }
  int32_t GetHeadX() const { return headX; }
  int32_t GetHeadY() const { return headY; }
  uint8_t GetHeadMirrored() const { return headMirrored; }
  uint8_t GetHeadFlipped() const { return headFlipped; }

  // The generator's setters of the header fields.
  void SetHead(uint8_t kind, int32_t x, int32_t y, uint8_t layer, uint8_t mirrored, uint8_t flipped);
  void SetWeapon(uint8_t pose, int32_t x, int32_t y, uint8_t layer);

  uint8_t headKind = 0;
  int8_t headX = 0;
  int8_t headY = 0;
  uint8_t headLayer = 0;
  uint8_t headMirrored = 0;
  uint8_t headFlipped = 0;
  uint8_t weaponPose = 0;
  int8_t weaponX[2] = {0, 0};
  int8_t weaponY[2] = {0, 0};
  uint8_t weaponLayer = 0;

 private:
  FramePart* PartAt(int32_t i) const;
};

class WeaponFrame : public BoxedFrame {
 public:
  WeaponFrame() = default;
  WeaponFrame(const WeaponFrame&) = delete;
  WeaponFrame& operator=(const WeaponFrame&) = delete;

  // Part list, attack box and body box of facing 0.
  int Read(ByteReader& in, uint8_t format);
  void Write(ByteWriter& out, uint8_t format) const;

  // Draws the parts from the weapon grids onto the weapon sheet: the part's
  // own mirror flag inverts info's, the part's flip is its own (info's
  // vertical flip is not used). Returns the number of parts drawn.
  int32_t Draw(const DrawPatInfo& info) const;
};
