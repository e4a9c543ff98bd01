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

// Reads up to `n` records with `read` and keeps the ones that read whole;
// `out` stays empty, `count` 0, when the data holds none.
template <typename T, typename ReadOne>
void ReadWholeRecords(const ByteReader& in, uint16_t n, size_t minBytes, ReadOne read, std::unique_ptr<T[]>& out,
                      uint32_t& count) {
  out.reset();
  count = 0;
  const size_t room = std::min<size_t>(n, in.Remaining() / minBytes);
  if (room == 0) return;
  std::unique_ptr<T[]> records = TryMakeArray<T>(room);
  if (!records) return;
  uint32_t whole = 0;
  while (whole < room && read(records[whole])) ++whole;
  out = std::move(records);
  count = whole;
}

// A file that cannot be opened reads as an empty one, which leaves every set
// empty; 0 then.
template <typename ReadAll>
int ReadFromFile(std::string_view path, ReadAll read) {
  std::vector<uint8_t> bytes;
  const bool opened = host::ReadWholeFile(path, bytes);
  ByteReader in(bytes);
  read(in);
  return opened ? 1 : 0;
}

}  // namespace

void ReadAnteroomTiles(ByteReader& in, std::unique_ptr<TilePat[]>& grids, uint32_t& count) {
  uint16_t n = 0;
  if (!in.Skip(2) || !in.U16(n)) n = 0;
  ReadWholeRecords<TilePat>(in, n, MIN_GRID_BYTES, [&](TilePat& t) { return t.Read(in) != 0; }, grids, count);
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
  uint8_t format = 0;
  uint16_t n = 0;
  if (!in.Seek(12) || !in.U8(format) || !in.U16(n)) n = 0;
  ReadWholeRecords<GraphicFrame>(
      in, n, MIN_FRAME_BYTES, [&](GraphicFrame& f) { return f.Read(in, format) != 0; }, frames, count);
  for (uint32_t i = 0; i < count; ++i) MirrorAnteroomFrame(frames[i], grids, gridCount);
}

int LoadAnteroomTileFile(std::string_view path, std::unique_ptr<TilePat[]>& grids, uint32_t& count) {
  return ReadFromFile(path, [&](ByteReader& in) { ReadAnteroomTiles(in, grids, count); });
}

int LoadAnteroomFrameFile(std::string_view path, const TilePat* grids, uint32_t gridCount,
                          std::unique_ptr<GraphicFrame[]>& frames, uint32_t& count) {
  return ReadFromFile(path, [&](ByteReader& in) { ReadAnteroomFrames(in, grids, gridCount, frames, count); });
}
