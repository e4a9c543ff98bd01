/*
 * Reads, checks, mirrors and writes tile and frame files. The stream readers build an array of
 * records and hand it over with its count once all have read; the path versions load the bytes and
 * run the same readers. Frames arrive with facing-0 data alone, so their parts must be checked
 * against the grids and then mirrored, in that order, before facing 1 is used. LoadGraphicSet runs
 * that sequence for character graphics and replaces the caller's set last. If the check fails, the
 * blame code picks which file to name.
 */
#include "data/GraphicFiles.h"

#include <string>

#include "data/ByteStream.h"
#include "data/GraphicFrame.h"
#include "data/OwnedArray.h"
#include "data/TilePat.h"
#include "host/Files.h"
#include "host/Host.h"
#include "platform/StartDirectory.h"

namespace {

// Reads `count` records into a new array, each with `read`; the array only
// when every record read. A count that the data left cannot hold at
// `minBytes` a record fails before anything is allocated.
template <typename T, typename ReadOne>
std::unique_ptr<T[]> ReadRecords(const ByteReader& in, uint16_t count, size_t minBytes, ReadOne read) {
  // At 38 bytes a record, a count of 1000 needs 38000 bytes left. The product cannot overflow,
  // since count is at most 65535 and the sizes passed are small.
  if (static_cast<size_t>(count) * minBytes > in.Remaining()) return nullptr;
  std::unique_ptr<T[]> records = TryMakeArray<T>(count);
  if (!records) return nullptr;
  for (uint16_t i = 0; i < count; ++i)
    if (!read(records[i])) return nullptr;
  return records;
}

// Compares 12 bytes, the closing zero included, so the caller must supply that many. Only ASCII
// letters are folded: 'w' (119) becomes 'W' (87), while other bytes have to match exactly.
bool SameTagIgnoringCase(const uint8_t* tag) {
  for (size_t i = 0; i < sizeof WEAPON_GRAPHIC_TAG; ++i) {
    uint8_t a = tag[i], b = static_cast<uint8_t>(WEAPON_GRAPHIC_TAG[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<uint8_t>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 32);
    if (a != b) return false;
  }
  return true;
}

// Callers name T explicitly, which fixes the type of the function pointer and so picks the stream
// overload of the reader's name.
template <typename T>
int ReadFromFile(std::string_view path, std::unique_ptr<T[]>& out, uint16_t& count,
                 int (*read)(ByteReader&, std::unique_ptr<T[]>&, uint16_t&), size_t* unread = nullptr) {
  std::vector<uint8_t> bytes;
  if (!host::ReadWholeFile(path, bytes)) return 0;
  ByteReader in(bytes);
  const int result = read(in, out, count);
  // Set after a failed read too, when it is just what lay beyond the point of failure; it counts
  // the bytes behind the last record only if result is 1.
  if (unread) *unread = in.Remaining();
  return result;
}

// A path as the game names its data, without the start directory in front.
std::string DataName(const char* path) {
  const std::string p(path);
  const std::string start = g_StartDir + "\\";
  // With start directory C:\Game, C:\Game\Data\a becomes Data\a. An empty start directory would
  // leave a lone backslash as the prefix, hence the first test. A path that does not match, letter
  // case included, comes back whole.
  return !g_StartDir.empty() && p.compare(0, start.size(), start) == 0 ? p.substr(start.size()) : p;
}

// The tile is tested before it indexes the grids, and the offset is worked out in 32 bits so the
// range test sees it unwrapped. With x = 0 a grid 16 wide gives -128 and fits, while 17 gives -136
// and does not.
bool PartFits(const FramePart& p, const TilePat* grids, uint16_t gridCount) {
  if (!grids || p.tile >= gridCount) return false;
  const int32_t mirrored = -p.x[0] - 8 * grids[p.tile].GetWidth();
  return mirrored >= -128 && mirrored <= 127;
}

template <typename Frame>
const char* Blame(const char* tpFile, const char* cgFile, const Frame* frames, uint16_t count, const TilePat* grids,
                  uint16_t gridCount, size_t tpUnread) {
  // The first part that does not fit, for the report.
  uint16_t frame = 0;
  const FramePart* part = nullptr;
  for (uint16_t i = 0; i < count && !part; ++i)
    for (uint8_t k = 0; k < frames[i].parts.GetCount() && !part; ++k)
      if (!PartFits(frames[i].parts.GetParts()[k], grids, gridCount)) {
        frame = i;
        part = &frames[i].parts.GetParts()[k];
      }
  const std::string tp = DataName(tpFile), cg = DataName(cgFile);
  // PartFits fails for two reasons, so the grid number is tested again to tell which. Given grids,
  // a tile below gridCount can only have failed on its mirrored offset.
  const std::string what =
      !part                      ? "a frame that does not fit"
      : part->tile >= gridCount ? "frame " + std::to_string(frame) + " names grid " + std::to_string(part->tile)
                                : "frame " + std::to_string(frame) + " cannot mirror its part over grid " +
                                      std::to_string(part->tile);
  if (tpUnread > 0) {
    host::ReportFileProblemOnce(tp, std::to_string(tpUnread) + " bytes follow its " + std::to_string(gridCount) +
                                    " grids: its grid count or a grid's size is damaged (in " + cg + ", " + what +
                                    ")");
    return tpFile;
  }
  host::ReportFileProblemOnce(cg, what + ", and " + tp + " holds " + std::to_string(gridCount) + " grids");
  return cgFile;
}

}  // namespace

int ReadTilePatFile(ByteReader& in, std::unique_ptr<TilePat[]>& grids, uint16_t& count) {
  uint16_t n = 0;
  if (!in.Skip(2) || !in.U16(n)) return 0;
  std::unique_ptr<TilePat[]> read = ReadRecords<TilePat>(in, n, 3, [&](TilePat& t) { return t.Read(in) != 0; });
  if (!read) return 0;
  grids = std::move(read);
  count = n;
  return 1;
}

int ReadCharGraphicFile(ByteReader& in, std::unique_ptr<GraphicFrame[]>& frames, uint16_t& count) {
  uint8_t format = 0;
  uint16_t n = 0;
  if (!in.Seek(12) || !in.U8(format) || !in.U16(n)) return 0;
  // Header, part list and two boxes: at least 5 + 1 + 32 bytes a frame.
  std::unique_ptr<GraphicFrame[]> read =
      ReadRecords<GraphicFrame>(in, n, 38, [&](GraphicFrame& f) { return f.Read(in, format) != 0; });
  if (!read) return 0;
  frames = std::move(read);
  count = n;
  return 1;
}

int ReadWeaponGraphicFile(ByteReader& in, std::unique_ptr<WeaponFrame[]>& frames, uint16_t& count) {
  uint8_t tag[sizeof WEAPON_GRAPHIC_TAG];
  uint8_t format = 0;
  uint16_t n = 0;
  if (!in.Bytes(tag, sizeof tag) || !SameTagIgnoringCase(tag)) return 0;
  if (!in.U8(format) || !in.U16(n)) return 0;
  // 33 is one byte of part count plus two boxes of 16 bytes. Format 0 has no count byte but two
  // fixed parts, 44 bytes in all, so the bound holds there too.
  std::unique_ptr<WeaponFrame[]> read =
      ReadRecords<WeaponFrame>(in, n, 33, [&](WeaponFrame& f) { return f.Read(in, format) != 0; });
  if (!read) return 0;
  frames = std::move(read);
  count = n;
  return 1;
}

int ReadTilePatFile(std::string_view path, std::unique_ptr<TilePat[]>& grids, uint16_t& count, size_t* unread) {
  return ReadFromFile<TilePat>(path, grids, count, &ReadTilePatFile, unread);
}
int ReadCharGraphicFile(std::string_view path, std::unique_ptr<GraphicFrame[]>& frames, uint16_t& count) {
  return ReadFromFile<GraphicFrame>(path, frames, count, &ReadCharGraphicFile);
}
int ReadWeaponGraphicFile(std::string_view path, std::unique_ptr<WeaponFrame[]>& frames, uint16_t& count) {
  return ReadFromFile<WeaponFrame>(path, frames, count, &ReadWeaponGraphicFile);
}

std::vector<uint8_t> WriteTilePatFile(const TilePat* grids, uint16_t count) {
  ByteWriter out;
  out.U16(0);
  out.U16(count);
  for (uint16_t i = 0; i < count; ++i) grids[i].Write(out);
  return out.Take();
}

std::vector<uint8_t> WriteCharGraphicFile(const GraphicFrame* frames, uint16_t count, uint8_t format) {
  ByteWriter out;
  out.Zeros(12);
  out.U8(format);
  out.U16(count);
  // The format goes into the header and to each frame alike, because the record's layout depends
  // on it; a mismatch would make the reader take later fields from the wrong bytes.
  for (uint16_t i = 0; i < count; ++i) frames[i].Write(out, format);
  return out.Take();
}

std::vector<uint8_t> WriteWeaponGraphicFile(const WeaponFrame* frames, uint16_t count, uint8_t format) {
  ByteWriter out;
  out.Bytes(WEAPON_GRAPHIC_TAG, sizeof WEAPON_GRAPHIC_TAG);
  out.U8(format);
  out.U16(count);
  for (uint16_t i = 0; i < count; ++i) frames[i].Write(out, format);
  return out.Take();
}

bool CheckFrameParts(const FramePartList& parts, const TilePat* grids, uint16_t gridCount) {
  for (uint8_t i = 0; i < parts.GetCount(); ++i)
    if (!PartFits(parts.GetParts()[i], grids, gridCount)) return false;
  return true;
}

void MirrorFrameParts(FramePartList& parts, const TilePat* grids) {
  for (uint8_t i = 0; i < parts.GetCount(); ++i) {
    FramePart& p = parts.GetParts()[i];
    // Needs a list that passed CheckFrameParts: the tile is an unchecked index and the cast would
    // wrap. A part at x = -20 over a grid 4 wide covers -20 to 12; the result, 20 - 32 = -12,
    // covers -12 to 20, its reflection about the origin.
    p.x[1] = static_cast<int8_t>(-p.x[0] - 8 * grids[p.tile].GetWidth());
  }
}

namespace {

// -128 has no opposite in a signed byte; wrapped it would stay -128 and put
// the held weapon on the wrong side of the hand.
int8_t MirrorAnchor(int8_t v) { return v == INT8_MIN ? INT8_MAX : static_cast<int8_t>(-v); }

// Facing 1 is overwritten from facing 0, so this has to run again after facing-0 data is edited.
void MirrorBoxedFrame(BoxedFrame& frame, const TilePat* grids) {
  MirrorFrameParts(frame.parts, grids);
  frame.attackBox[1] = MirrorBox(frame.attackBox[0]);
  frame.bodyBox[1] = MirrorBox(frame.bodyBox[0]);
}

}  // namespace

void MirrorGraphicFrame(GraphicFrame& frame, const TilePat* grids) {
  MirrorBoxedFrame(frame, grids);
  frame.weaponX[1] = MirrorAnchor(frame.weaponX[0]);
  frame.weaponY[1] = MirrorAnchor(frame.weaponY[0]);
}

void MirrorWeaponFrame(WeaponFrame& frame, const TilePat* grids) { MirrorBoxedFrame(frame, grids); }

bool MirrorGraphicFrames(GraphicFrame* frames, uint16_t count, const TilePat* grids, uint16_t gridCount) {
  for (uint16_t i = 0; i < count; ++i)
    if (!CheckFrameParts(frames[i].parts, grids, gridCount)) return false;
  // A separate pass, so that a misfit in a late frame cannot leave the earlier ones mirrored.
  for (uint16_t i = 0; i < count; ++i) MirrorGraphicFrame(frames[i], grids);
  return true;
}

// Only checks; the caller still has to run MirrorWeaponFrame before a frame is drawn mirrored.
bool CheckWeaponFrames(const WeaponFrame* frames, uint16_t count, const TilePat* grids, uint16_t gridCount) {
  for (uint16_t i = 0; i < count; ++i)
    if (!CheckFrameParts(frames[i].parts, grids, gridCount)) return false;
  return true;
}

const char* BlameFrameCheck(const char* tpFile, const char* cgFile, const GraphicFrame* frames, uint16_t count,
                            const TilePat* grids, uint16_t gridCount, size_t tpUnread) {
  return Blame(tpFile, cgFile, frames, count, grids, gridCount, tpUnread);
}

const char* BlameFrameCheck(const char* tpFile, const char* cgFile, const WeaponFrame* frames, uint16_t count,
                            const TilePat* grids, uint16_t gridCount, size_t tpUnread) {
  return Blame(tpFile, cgFile, frames, count, grids, gridCount, tpUnread);
}

RecordCheck CheckTilePatBytes(const std::vector<uint8_t>& bytes) {
  RecordCheck c;
  c.bytes = bytes.size();
  c.headerBytes = 4;
  ByteReader in(bytes);
  uint16_t n = 0;
  if (!in.Skip(2) || !in.U16(n)) return c;
  c.header = true;
  c.declared = n;
  // whole advances only after a grid has read, so it ends as the index of the first damaged
  // record, or as n.
  for (TilePat grid; c.whole < n && grid.Read(in);) ++c.whole;
  if (c.whole == n) c.unread = in.Remaining();
  return c;
}

RecordCheck CheckCharGraphicBytes(const std::vector<uint8_t>& bytes, int64_t gridCount) {
  RecordCheck c;
  c.bytes = bytes.size();
  c.headerBytes = 15;
  ByteReader in(bytes);
  uint8_t format = 0;
  uint16_t n = 0;
  if (!in.Seek(12) || !in.U8(format) || !in.U16(n)) return c;
  c.header = true;
  c.declared = n;
  // The parts are looked at before whole advances, so whole is still the current frame's index.
  // Once strayFrame is set the search stops but the counting goes on; a negative gridCount turns
  // the search off. With gridCount 10, tile 10 is already stray.
  for (GraphicFrame frame; c.whole < n && frame.Read(in, format); ++c.whole)
    for (uint8_t k = 0; k < frame.parts.GetCount() && c.strayFrame < 0 && gridCount >= 0; ++k)
      if (frame.parts.GetParts()[k].tile >= gridCount) {
        c.strayFrame = static_cast<int32_t>(c.whole);
        c.strayGrid = frame.parts.GetParts()[k].tile;
      }
  if (c.whole == n) c.unread = in.Remaining();
  return c;
}

std::string DescribeRecordCheck(const RecordCheck& c, const char* records) {
  // The order matters: an empty file also lacks a header, and a file without one has declared and
  // whole both 0, which would otherwise pass as complete.
  if (c.bytes == 0) return "empty";
  if (!c.header)
    return std::to_string(c.bytes) + " bytes, shorter than its " + std::to_string(c.headerBytes) + "-byte header";
  if (c.whole < c.declared)
    return "its count gives " + std::to_string(c.declared) + " " + records + " but only " + std::to_string(c.whole) +
           " read whole";
  if (c.unread > 0)
    return std::to_string(c.unread) + " bytes follow its " + std::to_string(c.whole) + " " + records +
           ": its count or a record's size is damaged";
  return "";
}

int LoadGraphicSet(GraphicSetRequest& request) {
  request.failedFile = nullptr;
  if (!request.grids || !request.gridCount || !request.frames || !request.frameCount) return 0;
  std::unique_ptr<TilePat[]> grids;
  uint16_t gridCount = 0;
  size_t tpUnread = 0;
  if (!ReadTilePatFile(request.tpFile, grids, gridCount, &tpUnread)) {
    // Points into the request's own buffer, so it must not be used after the request is gone.
    request.failedFile = request.tpFile;
    return 0;
  }
  std::unique_ptr<GraphicFrame[]> frames;
  uint16_t frameCount = 0;
  if (!ReadCharGraphicFile(request.cgFile, frames, frameCount)) {
    request.failedFile = request.cgFile;
    return 0;
  }
  if (!MirrorGraphicFrames(frames.get(), frameCount, grids.get(), gridCount)) {
    request.failedFile =
        BlameFrameCheck(request.tpFile, request.cgFile, frames.get(), frameCount, grids.get(), gridCount, tpUnread);
    return 0;
  }
  *request.grids = std::move(grids);
  *request.gridCount = gridCount;
  *request.frames = std::move(frames);
  *request.frameCount = frameCount;
  return 1;
}
