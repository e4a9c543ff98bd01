#include "data/AnteroomFiles.h"

#include <algorithm>
#include <vector>

#include "data/ByteStream.h"
#include "data/GraphicFrame.h"
#include "data/OwnedArray.h"
#include "data/TilePat.h"
#include "host/Files.h"

namespace {

// The smallest records there are: a grid's three header bytes, a frame's
// header, part count and two boxes. A count the data cannot hold is not
// allocated for.
constexpr size_t MIN_GRID_BYTES = 3;
constexpr size_t MIN_FRAME_BYTES = 38;

int8_t ToByte(int32_t v) { return static_cast<int8_t>(std::clamp<int32_t>(v, INT8_MIN, INT8_MAX)); }

// -128 has no opposite in a signed byte: one pixel short keeps the side.
int8_t MirrorAnchor(int8_t v) { return v == INT8_MIN ? INT8_MAX : static_cast<int8_t>(-v); }

}  // namespace

void ReadAnteroomTiles(ByteReader& in, std::unique_ptr<TilePat[]>& grids, uint32_t& count) {
  grids.reset();
  count = 0;
  uint16_t n = 0;
  if (!in.Skip(2) || !in.U16(n)) return;
  const size_t room = std::min<size_t>(n, in.Remaining() / MIN_GRID_BYTES);
  if (room == 0) return;
  std::unique_ptr<TilePat[]> read = TryMakeArray<TilePat>(room);
  if (!read) return;
  uint32_t whole = 0;
  while (whole < room && read[whole].Read(in)) ++whole;
  grids = std::move(read);
  count = whole;
}

void MirrorAnteroomFrame(GraphicFrame& frame, const TilePat* grids, uint32_t gridCount) {
  const uint8_t parts = frame.parts.GetCount();
  // The drawing takes every part's grid as there: parts naming one the tile
  // file does not hold are dropped.
  std::vector<FramePart> kept;
  for (uint8_t i = 0; i < parts; ++i) {
    FramePart p = frame.parts.GetParts()[i];
    if (!grids || p.tile >= gridCount) continue;
    p.x[1] = ToByte(-p.x[0] - 8 * grids[p.tile].GetWidth());
    kept.push_back(p);
  }
  if (kept.size() != parts) {
    if (!frame.parts.Allocate(static_cast<uint8_t>(kept.size()))) kept.clear();
    for (size_t i = 0; i < kept.size(); ++i) frame.parts.GetParts()[i] = kept[i];
  }
  if (parts == 0) return;
  frame.attackBox[1] = MirrorBox(frame.attackBox[0]);
  frame.bodyBox[1] = MirrorBox(frame.bodyBox[0]);
  frame.weaponX[1] = MirrorAnchor(frame.weaponX[0]);
  frame.weaponY[1] = MirrorAnchor(frame.weaponY[0]);
}

void ReadAnteroomFrames(ByteReader& in, const TilePat* grids, uint32_t gridCount,
                        std::unique_ptr<GraphicFrame[]>& frames, uint32_t& count) {
  frames.reset();
  count = 0;
  uint8_t format = 0;
  uint16_t n = 0;
  if (!in.Seek(12) || !in.U8(format) || !in.U16(n)) return;
  const size_t room = std::min<size_t>(n, in.Remaining() / MIN_FRAME_BYTES);
  if (room == 0) return;
  std::unique_ptr<GraphicFrame[]> read = TryMakeArray<GraphicFrame>(room);
  if (!read) return;
  uint32_t whole = 0;
  while (whole < room && read[whole].Read(in, format)) ++whole;
  for (uint32_t i = 0; i < whole; ++i) MirrorAnteroomFrame(read[i], grids, gridCount);
  frames = std::move(read);
  count = whole;
}

int LoadAnteroomTileFile(std::string_view path, std::unique_ptr<TilePat[]>& grids, uint32_t& count) {
  grids.reset();
  count = 0;
  std::vector<uint8_t> bytes;
  if (!host::ReadWholeFile(path, bytes)) return 0;
  ByteReader in(bytes);
  ReadAnteroomTiles(in, grids, count);
  return 1;
}

int LoadAnteroomFrameFile(std::string_view path, const TilePat* grids, uint32_t gridCount,
                          std::unique_ptr<GraphicFrame[]>& frames, uint32_t& count) {
  frames.reset();
  count = 0;
  std::vector<uint8_t> bytes;
  if (!host::ReadWholeFile(path, bytes)) return 0;
  ByteReader in(bytes);
  ReadAnteroomFrames(in, grids, gridCount, frames, count);
  return 1;
}
