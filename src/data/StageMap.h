// The floor of a stage: a grid of 8-pixel cells with their terrain, the trap
// records the cells refer to, and one changed mark per cell for the battle
// step to rebuild the computer players' walking data around.
//
// Map files ("Stage\Stage%02d.dat") come in three versions. Version 0 has no
// header and only kind, height and slope per cell; version 1 adds the push,
// sink, shadow, skid and grip fields; version 2 adds the trap number per cell
// and the trap list. Older versions are converted on reading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ByteReader;
class ByteWriter;

constexpr int32_t MAP_CELL_PIXELS = 8;
constexpr int32_t WORLD_CELL = MAP_CELL_PIXELS * 100;  // a cell in world units (1/100 pixel)
constexpr int32_t MAP_MAX_HEIGHT = 22;
constexpr int32_t MAP_BUILTIN_TRAPS = 6;  // the traps of maps older than version 2
constexpr uint16_t MAP_FILE_VERSION = 2;
inline constexpr char MAP_FILE_TAG[] = "QV_MAPDATA";

// Ground heights as the stage answers them, in whole pixels: a flat cell of
// height 255 is a wall (so is the ground beyond the map), and a pit, kind 7
// at height 255, has no floor at all.
constexpr int32_t GROUND_WALL = 1020;
constexpr int32_t GROUND_PIT = -1020;

// Trap flags.
constexpr uint8_t TRAP_FLOOR = 1;
constexpr uint8_t TRAP_WALL = 2;
constexpr uint8_t TRAP_RUN_START = 4;     // left end of a breakable run
constexpr uint8_t TRAP_RUN_CONTINUE = 8;  // continues its left neighbour's run

class MapCell {
 public:
  MapCell() = default;
  MapCell(const MapCell&) = default;
  MapCell& operator=(const MapCell&) = default;

  // Reads the cell as the given file version stores it; false when the data
  // ends first (the fields not reached keep their values).
  bool Read(ByteReader& in, uint16_t version);
  void Write(ByteWriter& out) const;  // the version-2 form, 13 bytes

  // Rewrites terrain and trap number as a version-0 map cell of this kind is
  // read. The flat-shadow bit is the caller's to keep or clear.
  void ApplyOldKind(uint8_t kind);

  uint8_t GetKind() const { return kind_; }
  uint16_t GetTrapNo() const { return trapNo_; }
  uint8_t GetHeight() const { return height_; }
  uint8_t GetSlope() const { return slope_; }
  int16_t GetPushX() const { return pushX_; }
  int16_t GetPushY() const { return pushY_; }
  uint8_t GetSinkPixels() const { return sink_; }
  uint8_t GetFlags() const { return flags_; }
  bool HasFlatShadow() const { return flags_ & 1; }
  uint8_t GetShadowMode() const { return (flags_ >> 1) & 3; }
  bool HasDeepFlag() const { return flags_ & 8; }
  uint8_t GetSkid() const { return skid_; }
  uint8_t GetGrip() const { return grip_; }

  void SetKind(uint8_t v) { kind_ = v; }
  void SetTrapNo(uint16_t v) { trapNo_ = v; }
  void SetHeight(uint8_t v) { height_ = v; }
  void SetSlope(uint8_t v) { slope_ = v; }
  void SetPushX(int16_t v) { pushX_ = v; }
  void SetPushY(int16_t v) { pushY_ = v; }
  void SetSinkPixels(uint8_t v) { sink_ = v; }
  void SetFlags(uint8_t v) { flags_ = v; }
  void SetFlatShadow(bool on) { flags_ = static_cast<uint8_t>(on ? flags_ | 1 : flags_ & ~1); }
  void SetShadowMode(uint8_t v) { flags_ = static_cast<uint8_t>((flags_ & ~6) | ((v % 3) << 1)); }
  void SetDeepFlag(bool on) { flags_ = static_cast<uint8_t>(on ? flags_ | 8 : flags_ & ~8); }
  void SetSkid(uint8_t v) { skid_ = v; }
  void SetGrip(uint8_t v) { grip_ = v; }

 private:
  uint8_t kind_ = 0;
  uint16_t trapNo_ = 0;
  uint8_t height_ = 0;
  uint8_t slope_ = 0;
  int16_t pushX_ = 0;
  int16_t pushY_ = 0;
  uint8_t sink_ = 0;
  uint8_t flags_ = 2;  // shadow mode 1
  uint8_t skid_ = 50;
  uint8_t grip_ = 100;
};

// The pull on everything that falls, fighters, weapons and the bodies a trap
// throws: what gravity adds to a z speed (1/100 pixel, down) every step.
constexpr int32_t FALL_GRAVITY = 30;

// Axis order of a trap's modes and values.
enum TrapAxis { TRAP_VX = 0, TRAP_VY, TRAP_VZ, TRAP_DAX, TRAP_DAY, TRAP_GRAVITY, TRAP_AXES };

// What a trap, a stage attack or an element reaction does to a fighter. The
// file form is 49 bytes.
struct TrapRecord {
  int16_t baseDamage = 0;
  int16_t levelDamage = 0;
  int16_t levelDivisor = 0;
  uint8_t soundBank = 0;
  uint16_t soundIndex = 0;
  uint8_t reactionKind = 0;
  uint8_t axisModes[TRAP_AXES] = {};
  int32_t axisValues[TRAP_AXES] = {};
  int32_t xCap = 0;
  int32_t yCap = 0;
  uint8_t flags = 0;

  bool Read(ByteReader& in);  // false on the first field that does not fit
  void Write(ByteWriter& out) const;
};
constexpr size_t TRAP_RECORD_BYTES = 49;

class StageMap {
 public:
  StageMap() = default;
  StageMap(const StageMap&) = delete;
  StageMap& operator=(const StageMap&) = delete;

  // 1 loaded, 0 refused. A refused header (size 0, or deeper than 22 rows)
  // keeps the old grid. A grid of the same size is overwritten in place and
  // keeps its changed marks; cells the data does not reach keep their old
  // values. Only a short trap list fails the load once the grid is taken.
  // `fault`, when given, says what shows a loaded file damaged: data that
  // ends inside the grid, or bytes after the end of the map.
  int Load(ByteReader& in, std::string* fault = nullptr);
  // The tag, version 2, base level, size, every cell and the trap list.
  void Save(ByteWriter& out) const;

  void FreeCells();
  int Create(int32_t width, int32_t height);
  int Resize(int32_t width, int32_t height);

  // Null outside the map. Asked many times a battle step, so defined here.
  MapCell* GetCell(int32_t column, int32_t row) {
    return Inside(column, row) ? &cells_[column + row * width_] : nullptr;
  }
  const MapCell* GetCell(int32_t column, int32_t row) const {
    return Inside(column, row) ? &cells_[column + row * width_] : nullptr;
  }
  MapCell* GetCells() { return cells_.get(); }
  const MapCell* GetCells() const { return cells_.get(); }
  uint8_t GetWidth() const { return width_; }
  uint8_t GetRowCount() const { return height_; }
  int8_t GetBaseLevel() const { return baseLevel_; }
  void SetBaseLevel(int8_t v) { baseLevel_ = v; }
  uint8_t GetMaxSkid() const { return maxSkid_; }
  void ComputeMaxSkid();

  void MarkChanged(int32_t column, int32_t row, uint8_t mark);
  uint8_t IsChanged(int32_t column, int32_t row) const;

  TrapRecord* GetTrap(int32_t index);
  const TrapRecord* GetTrap(int32_t index) const;
  uint16_t GetTrapCount() const { return trapCount_; }
  int AllocTraps(uint16_t count);
  void FreeTraps();
  int ReadTraps(ByteReader& in);
  void WriteTraps(ByteWriter& out) const;
  int SetDefaultTraps();

 private:
  bool Inside(int32_t column, int32_t row) const {
    return cells_ && column >= 0 && row >= 0 && column < width_ && row < height_;
  }

  std::unique_ptr<MapCell[]> cells_;
  std::unique_ptr<uint8_t[]> marks_;
  uint8_t width_ = 0;
  uint8_t height_ = 0;
  int8_t baseLevel_ = 0;
  uint8_t maxSkid_ = 0;
  std::unique_ptr<TrapRecord[]> traps_;
  uint16_t trapCount_ = 0;
};
