// The anteroom's own graphics files, read to whatever they hold: a file cut
// short gives the records that are whole, never more, and the frames' facing-1
// data is derived only from the grids that are there.
//   tile file:  u16 (not read), u16 grid count, the grids;
//   frame file: 12 bytes (not read), u8 format, u16 frame count, the frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class ByteReader;
class GraphicFrame;
class TilePat;

// The grids that read whole, in `count` (0 for a file without its header).
void ReadAnteroomTiles(ByteReader& in, std::unique_ptr<TilePat[]>& grids, uint32_t& count);
// The frames that read whole, in `count`, mirrored against `grids`.
void ReadAnteroomFrames(ByteReader& in, const TilePat* grids, uint32_t gridCount,
                        std::unique_ptr<GraphicFrame[]>& frames, uint32_t& count);
// The same from the files; 0, with the set empty, when a file cannot be opened.
int LoadAnteroomTileFile(std::string_view path, std::unique_ptr<TilePat[]>& grids, uint32_t& count);
int LoadAnteroomFrameFile(std::string_view path, const TilePat* grids, uint32_t gridCount,
                          std::unique_ptr<GraphicFrame[]>& frames, uint32_t& count);
// Facing 1 of one frame: a part's x is -x - 8 x its grid's width, kept to a
// signed byte (parts naming a grid that is not there are dropped); a frame
// with parts gets the mirrored attack and body boxes and weapon anchor.
void MirrorAnteroomFrame(GraphicFrame& frame, const TilePat* grids, uint32_t gridCount);
