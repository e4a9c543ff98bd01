/*
 * Reads, writes, edits and draws frames made of a list of tile parts, an attack box and a body
 * box. A record holds the head and weapon fields (character frames only), then the parts, then the
 * boxes. The format number decides which optional fields are present, so Read must get the one
 * Write was given. Only facing-0 values are stored in the data; facing 1 is derived afterwards
 * from the tile grids and must be up to date before it is drawn or queried.
 */
#include "data/GraphicFrame.h"

#include "data/ByteStream.h"
#include "data/GraphicSets.h"
#include "data/OwnedArray.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "platform/Screen.h"

namespace {

bool ReadBox(ByteReader& in, Rect& box) {
  return in.I32(box.left) && in.I32(box.top) && in.I32(box.right) && in.I32(box.bottom);
}

void WriteBox(ByteWriter& out, const Rect& box) {
  out.I32(box.left);
  out.I32(box.top);
  out.I32(box.right);
  out.I32(box.bottom);
}

}  // namespace

// ---- FramePartList ---------------------------------------------------------------

void FramePartList::Free() {
  parts_.reset();
  count_ = 0;
}

// Zero parts counts as success with no array behind it, so parts_ may be null while count_ is 0.
// count_ is set last, so it stays 0 when the allocation fails.
int FramePartList::Allocate(uint8_t n) {
  Free();
  if (n == 0) return 1;
  parts_ = TryMakeArray<FramePart>(n);
  if (!parts_) return 0;
  count_ = n;
  return 1;
}

int FramePartList::Read(ByteReader& in, uint8_t format) {
  Free();
  uint8_t n = 2;
  if (format != 0 && !in.U8(n)) return 0;
  // A part takes 6 bytes: two for the tile and one for each of the other four fields. Testing the
  // whole list here lets the loop below read without checking each field.
  if (static_cast<size_t>(n) * 6 > in.Remaining()) return 0;
  if (!Allocate(n)) return 0;
  for (uint8_t i = 0; i < n; ++i) {
    FramePart& p = parts_[i];
    in.U16(p.tile);
    in.S8(p.x[0]);
    in.S8(p.y);
    in.U8(p.mirror);
    in.U8(p.flip);
  }
  return 1;
}

void FramePartList::Write(ByteWriter& out, uint8_t format) const {
  // Format 0 has room for exactly two parts; missing ones are written empty.
  const int n = format == 0 ? 2 : count_;
  if (format != 0) out.U8(count_);
  for (int i = 0; i < n; ++i) {
    // In format 0 a one-part list is written as its part and an empty one; of three parts, the
    // third is left out.
    const FramePart p = i < count_ ? parts_[i] : FramePart{};
    out.U16(p.tile);
    out.S8(p.x[0]);
    out.S8(p.y);
    out.U8(p.mirror);
    out.U8(p.flip);
  }
}

// ---- BoxedFrame ---------------------------------------------------------------------

int BoxedFrame::ReadPartsAndBoxes(ByteReader& in, uint8_t format) {
  if (!parts.Read(in, format)) return 0;
  return ReadBox(in, attackBox[0]) && ReadBox(in, bodyBox[0]) ? 1 : 0;
}

void BoxedFrame::WritePartsAndBoxes(ByteWriter& out, uint8_t format) const {
  parts.Write(out, format);
  WriteBox(out, attackBox[0]);
  WriteBox(out, bodyBox[0]);
}

// ---- GraphicFrame -------------------------------------------------------------------

// Unlike the list's own lookup, the frame's part accessors do not cut the
// index to 8 bits: part 256 of a two-part frame is no part at all.
FramePart* GraphicFrame::PartAt(int32_t i) const {
  return i >= 0 && i < parts.GetCount() ? &parts.GetParts()[i] : nullptr;
}

void GraphicFrame::Clear() {
  headKind = 0;
  headX = 0;
  headY = 0;
  headLayer = 0;
  headMirrored = 0;
  attackBox[0] = Rect{};
  bodyBox[0] = Rect{};
  parts.Free();
}

int GraphicFrame::Read(ByteReader& in, uint8_t format) {
  Clear();
  uint8_t flags = 0;
  if (!in.U8(headKind) || !in.S8(headX) || !in.S8(headY) || !in.U8(flags) || !in.U8(headLayer)) return 0;
  // Bit 0 mirrors and bit 1 flips, so 3 sets both; higher bits are dropped and Write does not
  // restore them.
  headMirrored = flags & 1;
  headFlipped = (flags >> 1) & 1;
  if (format == 2) {
    if (!in.U8(weaponPose) || !in.S8(weaponX[0]) || !in.S8(weaponY[0]) || !in.U8(weaponLayer)) return 0;
  }
  return ReadPartsAndBoxes(in, format);
}

void GraphicFrame::Write(ByteWriter& out, uint8_t format) const {
  out.U8(headKind);
  out.S8(headX);
  out.S8(headY);
  out.U8((headMirrored ? 1u : 0u) | (headFlipped ? 2u : 0u));
  out.U8(headLayer);
  if (format == 2) {
    out.U8(weaponPose);
    out.S8(weaponX[0]);
    out.S8(weaponY[0]);
    out.U8(weaponLayer);
  }
  WritePartsAndBoxes(out, format);
}

// Gives 0 for a missing part, which is also a valid grid number; compare with the part count where
// the difference matters.
uint16_t GraphicFrame::GetPartTile(int32_t i) const {
  const FramePart* p = PartAt(i);
  return p ? p->tile : 0;
}

int32_t GraphicFrame::GetPartX(int32_t i, int32_t facing) const {
  const FramePart* p = PartAt(i);
  return p && IsFacing(facing) ? p->x[facing] : 0;
}

int32_t GraphicFrame::GetPartY(int32_t i) const {
  const FramePart* p = PartAt(i);
  return p ? p->y : 0;
}

uint8_t GraphicFrame::GetPartMirror(int32_t i) const {
  const FramePart* p = PartAt(i);
  return p ? p->mirror : 0;
}

uint8_t GraphicFrame::GetPartFlip(int32_t i) const {
  const FramePart* p = PartAt(i);
  return p ? p->flip : 0;
}

void GraphicFrame::SetPartX(int32_t i, int32_t value, int32_t facing) {
  // The cast wraps: 200 becomes -56. Setting facing 0 leaves facing 1 as it was until the parts
  // are mirrored again.
  if (FramePart* p = PartAt(i); p && IsFacing(facing)) p->x[facing] = static_cast<int8_t>(value);
}

void GraphicFrame::SetPartY(int32_t i, int32_t value) {
  if (FramePart* p = PartAt(i)) p->y = static_cast<int8_t>(value);
}

void GraphicFrame::SetPartTile(int32_t i, uint16_t tile) {
  // The new grid may have another width, on which the facing-1 x depends, so the parts need
  // checking and mirroring again.
  if (FramePart* p = PartAt(i)) p->tile = tile;
}

void GraphicFrame::SetPartMirror(int32_t i, uint8_t mirror) {
  if (FramePart* p = PartAt(i)) p->mirror = mirror;
}

void GraphicFrame::SetPartFlip(int32_t i, uint8_t flip) {
  if (FramePart* p = PartAt(i)) p->flip = flip;
}

void GraphicFrame::SetHead(uint8_t kind, int32_t x, int32_t y, uint8_t layer, uint8_t mirrored, uint8_t flipped) {
  headKind = kind;
  headX = static_cast<int8_t>(x);
  headY = static_cast<int8_t>(y);
  headLayer = layer;
  headMirrored = mirrored ? 1 : 0;
  headFlipped = flipped ? 1 : 0;
}

// Sets the facing-0 anchor; the facing-1 values stay old until MirrorGraphicFrame runs.
void GraphicFrame::SetWeapon(uint8_t pose, int32_t x, int32_t y, uint8_t layer) {
  weaponPose = pose;
  weaponX[0] = static_cast<int8_t>(x);
  weaponY[0] = static_cast<int8_t>(y);
  weaponLayer = layer;
}

// ---- WeaponFrame ----------------------------------------------------------------------

int WeaponFrame::Read(ByteReader& in, uint8_t format) { return ReadPartsAndBoxes(in, format); }
void WeaponFrame::Write(ByteWriter& out, uint8_t format) const { WritePartsAndBoxes(out, format); }

int32_t WeaponFrame::Draw(const DrawPatInfo& info) const {
  DrawPatInfo p = info;
  p.PatNum = g_WeaponSheetPat;
  const int32_t m = info.mirrorX ? 1 : 0;
  int32_t drawn = 0;
  for (uint8_t i = 0; i < parts.GetCount(); ++i) {
    const FramePart& part = parts.GetParts()[i];
    // A tile beyond the weapon grids never passes the load; a frame built in
    // memory is held to the same rule here.
    if (!g_WeaponTiles || part.tile >= g_WeaponTileCount) continue;
    // With info.x 100, a part at x = -20 over a grid 4 wide goes to 80, or mirrored to 88, as its
    // x[1] is -12.
    p.x = info.x + part.x[m];
    p.y = info.y + part.y;
    // Two mirrorings cancel out: a part stored mirrored is drawn plain when the whole frame is
    // mirrored.
    p.mirrorX = part.mirror ? !m : m;
    p.mirrorY = part.flip ? 1 : 0;
    g_WeaponTiles[part.tile].Draw(&g_Screen, &p, 0);
    ++drawn;
  }
  return drawn;
}
