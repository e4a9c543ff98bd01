// The three graphics data files and the loading of a tile-and-frame set:
//   tile-pattern file:      u16 (not read), u16 grid count, the grids;
//   character-graphic file: 12 bytes (not read), u8 format, u16 frame count,
//                           the frame records;
//   weapon graphic file:    the 12-byte tag "WpGraphic  " and a zero byte,
//                           u8 format, u16 frame count, the weapon frames.
// The writers are the readers' counterparts; the data generator uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ByteReader;
class FramePartList;
class GraphicFrame;
class TilePat;
class WeaponFrame;

constexpr int GRAPHIC_PATH_LENGTH = 260;
constexpr uint8_t CG_FORMAT_WITH_WEAPON = 2;

// The tag of the weapon graphic file, its terminating zero included.
constexpr char WEAPON_GRAPHIC_TAG[12] = {'W', 'p', 'G', 'r', 'a', 'p', 'h', 'i', 'c', ' ', ' ', '\0'};

// Each reader builds its array and hands it over only when the whole file
// read: 0 when the data ends before its counts are satisfied (or, for the
// weapon file, the tag differs), and the out arguments are left alone then.
int ReadTilePatFile(ByteReader& in, std::unique_ptr<TilePat[]>& grids, uint16_t& count);
int ReadCharGraphicFile(ByteReader& in, std::unique_ptr<GraphicFrame[]>& frames, uint16_t& count);
int ReadWeaponGraphicFile(ByteReader& in, std::unique_ptr<WeaponFrame[]>& frames, uint16_t& count);
// The same from a file; 0 also when it cannot be opened. `unread`, when
// given, takes the bytes that follow the last grid.
int ReadTilePatFile(std::string_view path, std::unique_ptr<TilePat[]>& grids, uint16_t& count,
                    size_t* unread = nullptr);
int ReadCharGraphicFile(std::string_view path, std::unique_ptr<GraphicFrame[]>& frames, uint16_t& count);
int ReadWeaponGraphicFile(std::string_view path, std::unique_ptr<WeaponFrame[]>& frames, uint16_t& count);

std::vector<uint8_t> WriteTilePatFile(const TilePat* grids, uint16_t count);
std::vector<uint8_t> WriteCharGraphicFile(const GraphicFrame* frames, uint16_t count, uint8_t format);
std::vector<uint8_t> WriteWeaponGraphicFile(const WeaponFrame* frames, uint16_t count, uint8_t format);

// True when every part of the list names one of the grids and its facing-1
// offset, -x - 8 x grid width, fits the signed byte it is kept in.
bool CheckFrameParts(const FramePartList& parts, const TilePat* grids, uint16_t gridCount);
// Derive the facing-1 data of checked frames: part x, the boxes and, for
// character frames, the weapon anchor (whose mirror of -128 is 127: +128 does
// not fit the signed byte, and one pixel short keeps the weapon on its side).
void MirrorFrameParts(FramePartList& parts, const TilePat* grids);
void MirrorGraphicFrame(GraphicFrame& frame, const TilePat* grids);
void MirrorWeaponFrame(WeaponFrame& frame, const TilePat* grids);
// Checks, then mirrors every frame; false (nothing mirrored) when a frame
// fails the check.
bool MirrorGraphicFrames(GraphicFrame* frames, uint16_t count, const TilePat* grids, uint16_t gridCount);
bool CheckWeaponFrames(const WeaponFrame* frames, uint16_t count, const TilePat* grids, uint16_t gridCount);

// A set whose frames failed the check against its grids: the file at fault,
// `tpFile` or `cgFile`, named on stderr with what is wrong. Either file read
// whole, so the fault shows only in how they meet: a tile file that does not
// end where its last grid does has a damaged count or grid size, and is
// blamed; a tile file that ends there leaves the frames to blame.
const char* BlameFrameCheck(const char* tpFile, const char* cgFile, const GraphicFrame* frames, uint16_t count,
                            const TilePat* grids, uint16_t gridCount, size_t tpUnread);
const char* BlameFrameCheck(const char* tpFile, const char* cgFile, const WeaponFrame* frames, uint16_t count,
                            const TilePat* grids, uint16_t gridCount, size_t tpUnread);

// How a tile or frame file reads record by record, for naming one that is
// damaged: its header, the records its count gives, how many of them, from
// the first, read whole and what follows the last. For frames, also the
// first part that names a grid beyond `gridCount` (when given).
struct RecordCheck {
  size_t bytes = 0;
  size_t headerBytes = 0;
  bool header = false;
  uint32_t declared = 0;
  uint32_t whole = 0;
  size_t unread = 0;  // after the last record, when all read whole
  int32_t strayFrame = -1;  // -1: every part names a grid there is
  uint16_t strayGrid = 0;
};
RecordCheck CheckTilePatBytes(const std::vector<uint8_t>& bytes);
RecordCheck CheckCharGraphicBytes(const std::vector<uint8_t>& bytes, int64_t gridCount = -1);
// "empty", "N bytes, shorter than its H-byte header", "its count gives N
// <records> but only M read whole" or "N bytes follow its M <records>";
// empty when the records read whole to the file's end.
std::string DescribeRecordCheck(const RecordCheck& check, const char* records);

struct GraphicSetRequest {
  char tpFile[GRAPHIC_PATH_LENGTH] = {};
  char cgFile[GRAPHIC_PATH_LENGTH] = {};
  std::unique_ptr<TilePat[]>* grids = nullptr;
  uint16_t* gridCount = nullptr;
  std::unique_ptr<GraphicFrame[]>* frames = nullptr;
  uint16_t* frameCount = nullptr;
  // Set on failure: the file that did not load (for the start-up's report).
  const char* failedFile = nullptr;
};

// Reads the tile-pattern file, then the character-graphic file, and mirrors
// every frame. 0 when either file is missing, short, names a grid it does not
// have or derives an offset that does not fit; the set in the out arguments
// is then the one that was there. On success the new grids and frames
// replace it together.
int LoadGraphicSet(GraphicSetRequest& request);
