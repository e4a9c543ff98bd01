/*
 * Turns map data into a grid of cells with a trap list, and writes both back in the version-2
 * form. Load takes the header, sizes the grid through Create and lets the cells convert their own
 * older forms. It then reads the trap list or builds the default one, and refreshes the largest
 * skid last. The trap numbers handed out in cell conversion and the order of the default traps
 * belong together. The cell array, the mark array and the size change as one, which the bounds
 * check relies on.
 */
#include "data/StageMap.h"

#include <cstring>
#include <new>
#include <string>

#include "data/ByteStream.h"
#include "host/AsciiCase.h"

namespace {

// kindRead is matched against the kind in the file; the other fields are what the cell takes on.
// Version 0 uses the whole row, version 1 only kindRead and trap, because its files store the rest
// themselves.
struct OldKind {
  uint8_t kindRead, kindKept;
  int16_t pushX;
  uint8_t sink, shadowMode;
  bool deep;
  uint8_t skid, grip;
  uint16_t trap;
};

// The terrain older maps spelled as kinds. Kinds that carried a built-in
// trap become plain floor with that trap's number.
constexpr OldKind OLD_KINDS[] = {
    {2, 0, 0, 0, 1, false, 50, 100, 1},    {3, 0, 0, 0, 1, false, 50, 100, 2},
    {4, 0, 0, 0, 1, false, 50, 100, 3},    {7, 0, -30, 0, 1, false, 50, 100, 0},
    {8, 0, 30, 0, 1, false, 50, 100, 0},   {9, 0, 0, 0, 1, false, 50, 100, 4},
    {11, 11, -30, 8, 2, true, 50, 100, 0}, {12, 11, 30, 8, 2, true, 50, 100, 0},
    {13, 13, 0, 0, 1, false, 90, 10, 0},   {14, 0, 0, 0, 1, false, 50, 100, 5},
    {15, 0, 0, 0, 1, false, 50, 100, 6},
};

}  // namespace

// Kind 12, for example, becomes kind 11 with push 30, sink 8, skid 50 and grip 100; shadow mode 2
// and the deep flag give flag bits 4 + 8.
void MapCell::ApplyOldKind(uint8_t kind) {
  // A kind without a row keeps its number and gets these plain values, so nothing of the cell's
  // earlier terrain survives a load in place.
  OldKind k{kind, kind, 0, 0, 1, false, 50, 100, 0};
  for (const OldKind& e : OLD_KINDS)
    if (e.kindRead == kind) k = e;
  kind_ = k.kindKept;
  pushX_ = k.pushX;
  pushY_ = 0;
  sink_ = k.sink;
  SetShadowMode(k.shadowMode);
  SetDeepFlag(k.deep);
  skid_ = k.skid;
  grip_ = k.grip;
  trapNo_ = k.trap;
}

bool MapCell::Read(ByteReader& in, uint16_t version) {
  if (!in.U8(kind_) || !in.U8(height_) || !in.U8(slope_)) return false;
  if (version == 0) {
    ApplyOldKind(kind_);
    // ApplyOldKind leaves this bit alone, and a grid reused by Load may still have it set from the
    // map before.
    SetFlatShadow(false);
    return true;
  }
  uint16_t px, py;
  if (!in.U16(px)) return false;
  // The file holds the push as an unsigned pair of bytes; the cast brings the sign back, so 0xFFE2
  // becomes -30.
  pushX_ = static_cast<int16_t>(px);
  if (!in.U16(py)) return false;
  pushY_ = static_cast<int16_t>(py);
  if (!in.U8(sink_) || !in.U8(flags_) || !in.U8(skid_) || !in.U8(grip_)) return false;
  if (version >= 2) return in.U16(trapNo_);
  // Version 1 kept the built-in traps as kinds.
  uint16_t trap = 0;
  // Kind 9 turns into kind 0 with trap 4, while kind 7 has no trap in its row and stays kind 7
  // with the push just read.
  for (const OldKind& e : OLD_KINDS)
    if (e.kindRead == kind_ && e.trap) trap = e.trap;
  trapNo_ = trap;
  if (trap) kind_ = 0;
  return true;
}

// The field order must stay that of Read for version 2.
void MapCell::Write(ByteWriter& out) const {
  out.U8(kind_);
  out.U8(height_);
  out.U8(slope_);
  out.U16(static_cast<uint16_t>(pushX_));
  out.U16(static_cast<uint16_t>(pushY_));
  out.U8(sink_);
  out.U8(flags_);
  out.U8(skid_);
  out.U8(grip_);
  out.U16(trapNo_);
}

// The fields add up to TRAP_RECORD_BYTES: 19 bytes up to yCap, 6 modes and 24 bytes of values. A
// changed field needs the constant and Write changed too.
bool TrapRecord::Read(ByteReader& in) {
  uint16_t u;
  if (!in.U8(reactionKind) || !in.U8(soundBank) || !in.U16(soundIndex)) return false;
  if (!in.U16(u)) return false;
  baseDamage = static_cast<int16_t>(u);
  if (!in.U16(u)) return false;
  levelDamage = static_cast<int16_t>(u);
  if (!in.U16(u)) return false;
  levelDivisor = static_cast<int16_t>(u);
  if (!in.U8(flags) || !in.I32(xCap) || !in.I32(yCap)) return false;
  for (uint8_t& m : axisModes)
    if (!in.U8(m)) return false;
  for (int32_t& v : axisValues)
    if (!in.I32(v)) return false;
  return true;
}

void TrapRecord::Write(ByteWriter& out) const {
  out.U8(reactionKind);
  out.U8(soundBank);
  out.U16(soundIndex);
  out.U16(static_cast<uint16_t>(baseDamage));
  out.U16(static_cast<uint16_t>(levelDamage));
  out.U16(static_cast<uint16_t>(levelDivisor));
  out.U8(flags);
  out.I32(xCap);
  out.I32(yCap);
  for (uint8_t m : axisModes) out.U8(m);
  for (int32_t v : axisValues) out.I32(v);
}

int StageMap::Load(ByteReader& in, std::string* fault) {
  uint16_t version = 0;
  int8_t base = 0;
  char tag[sizeof MAP_FILE_TAG] = {};
  bool tagged = in.Bytes(tag, sizeof tag);
  // Ends the text inside the buffer, since the bytes read need not hold a terminator and the
  // comparison would run past them.
  tag[sizeof tag - 1] = 0;
  tagged = tagged && host::EqualsNoCase(tag, MAP_FILE_TAG);
  if (tagged) {
    in.U16(version);
    in.S8(base);
    // A newer version number is read by the version-2 layout.
    if (version > MAP_FILE_VERSION) version = MAP_FILE_VERSION;
  } else {
    // Without the tag the data is version 0, which starts directly with width and height.
    in.Seek(0);
  }
  uint8_t width = 0, height = 0;
  in.U8(width);
  in.U8(height);
  if (width == 0 || height == 0 || height > MAP_MAX_HEIGHT) return 0;
  baseLevel_ = base;
  if (!cells_ || width != width_ || height != height_) {
    if (!Create(width, height)) return 0;
  }
  const int32_t count = width_ * height_;
  int32_t read = 0;
  while (read < count && cells_[read].Read(in, version)) ++read;  // a short grid keeps the rest as it was
  // These files hold no trap list, so the records their converted cells refer to are built here.
  if (version < 2) {
    if (!SetDefaultTraps()) return 0;
  } else if (!ReadTraps(in)) {
    return 0;
  }
  ComputeMaxSkid();
  // A file written whole ends with its map: what is short of it or beyond it
  // is damage the loaded map does not show.
  if (fault && read < count)
    *fault = "the file ends inside its grid, after " + std::to_string(read) + " of its " + std::to_string(width) +
             " by " + std::to_string(height) + " cells (the others keep what the grid held)";
  else if (fault && in.Remaining() > 0)
    *fault = std::to_string(in.Remaining()) + " bytes after the end of its map";
  return 1;
}

void StageMap::Save(ByteWriter& out) const {
  // sizeof counts the terminator too, so 11 bytes go out, as many as Load takes in.
  out.Bytes(MAP_FILE_TAG, sizeof MAP_FILE_TAG);
  out.U16(MAP_FILE_VERSION);
  out.S8(baseLevel_);
  out.U8(width_);
  out.U8(height_);
  const int32_t count = cells_ ? width_ * height_ : 0;
  for (int32_t i = 0; i < count; ++i) cells_[i].Write(out);
  WriteTraps(out);
}

// Setting the skid of a single cell does not update this maximum; it has to be computed again
// after such edits.
void StageMap::ComputeMaxSkid() {
  maxSkid_ = 0;
  const int32_t count = cells_ ? width_ * height_ : 0;
  for (int32_t i = 0; i < count; ++i)
    if (cells_[i].GetSkid() > maxSkid_) maxSkid_ = cells_[i].GetSkid();
}

void StageMap::FreeCells() {
  cells_.reset();
  marks_.reset();
  // Size 0 makes Save write no cells and Resize copy none.
  width_ = height_ = 0;
}

// A refused size leaves the old grid alone, but a failed allocation leaves no grid, because the
// old one is freed first. Width ends at 255 because it is stored in a byte.
int StageMap::Create(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > 255 || height > MAP_MAX_HEIGHT) return 0;
  FreeCells();
  const size_t count = static_cast<size_t>(width) * height;
  cells_.reset(new (std::nothrow) MapCell[count]);
  marks_.reset(new (std::nothrow) uint8_t[count]());
  if (!cells_ || !marks_) {
    FreeCells();
    return 0;
  }
  width_ = static_cast<uint8_t>(width);
  height_ = static_cast<uint8_t>(height);
  return 1;
}

// Keeps the cells both sizes share, counted from the top left, and clears the marks. The new
// arrays are taken before the old ones go, so a failure changes nothing.
int StageMap::Resize(int32_t width, int32_t height) {
  if (cells_ && width == width_ && height == height_) return 1;
  if (width <= 0 || height <= 0 || width > 255 || height > MAP_MAX_HEIGHT) return 0;
  const size_t count = static_cast<size_t>(width) * height;
  std::unique_ptr<MapCell[]> cells(new (std::nothrow) MapCell[count]);
  std::unique_ptr<uint8_t[]> marks(new (std::nothrow) uint8_t[count]());
  if (!cells || !marks) return 0;
  // The index depends on the width: going from 10 to 12 columns, column 3 of row 2 moves from 23
  // to 27.
  for (int32_t r = 0; r < height && r < height_; ++r)
    for (int32_t c = 0; c < width && c < width_; ++c) cells[c + r * width] = cells_[c + r * width_];
  cells_ = std::move(cells);
  marks_ = std::move(marks);
  width_ = static_cast<uint8_t>(width);
  height_ = static_cast<uint8_t>(height);
  return 1;
}

void StageMap::MarkChanged(int32_t column, int32_t row, uint8_t mark) {
  if (Inside(column, row)) marks_[column + row * width_] = mark;
}
uint8_t StageMap::IsChanged(int32_t column, int32_t row) const {
  return Inside(column, row) ? marks_[column + row * width_] : 0;
}

TrapRecord* StageMap::GetTrap(int32_t index) {
  return traps_ && index >= 0 && index < trapCount_ ? &traps_[index] : nullptr;
}
const TrapRecord* StageMap::GetTrap(int32_t index) const {
  return traps_ && index >= 0 && index < trapCount_ ? &traps_[index] : nullptr;
}

// An equal count resets the records in place, so pointers from GetTrap stay valid; another count
// frees the array and ends them. Count 0 succeeds with no list.
int StageMap::AllocTraps(uint16_t count) {
  if (traps_ && count == trapCount_) {
    for (uint16_t i = 0; i < count; ++i) traps_[i] = TrapRecord{};
    return 1;
  }
  FreeTraps();
  if (count == 0) return 1;
  traps_.reset(new (std::nothrow) TrapRecord[count]);
  if (!traps_) return 0;
  trapCount_ = count;
  return 1;
}

void StageMap::FreeTraps() {
  traps_.reset();
  trapCount_ = 0;
}

// A count of 3 needs 147 more bytes; a count refused here leaves the old list untouched.
int StageMap::ReadTraps(ByteReader& in) {
  uint16_t count = 0;
  if (!in.U16(count)) return 0;
  // A count the rest of the data cannot hold fails before anything is taken.
  if (static_cast<size_t>(count) * TRAP_RECORD_BYTES > in.Remaining()) return 0;
  if (!AllocTraps(count)) return 0;
  for (uint16_t i = 0; i < count; ++i)
    if (!traps_[i].Read(in)) return 0;
  return 1;
}

void StageMap::WriteTraps(ByteWriter& out) const {
  out.U16(trapCount_);
  for (uint16_t i = 0; i < trapCount_; ++i) traps_[i].Write(out);
}

int StageMap::SetDefaultTraps() {
  struct Builtin {
    uint8_t reaction;
    uint16_t sound;
    int16_t damage;
    uint8_t flags, vxMode;
    int32_t vx;
    uint8_t vyMode;
    int32_t vy, vz, xCap;
  };
  // Row order follows the trap numbers 1 to 6 in OLD_KINDS: kind 4 becomes trap 3, the third row,
  // whose flags 9 are floor plus run continuation.
  static constexpr Builtin BUILTIN[MAP_BUILTIN_TRAPS] = {
      {2, 19, 14, 2, 21, 300, 0, 0, -550, 0},   {1, 14, 40, 5, 42, 100, 0, 0, -500, 300},
      {1, 14, 40, 9, 42, 100, 0, 0, -500, 300}, {1, 19, 9, 3, 21, 400, 0, 0, -700, 0},
      {1, 19, 9, 3, 0, 0, 11, 100, -500, 0},    {1, 19, 9, 3, 21, 200, 0, 0, -500, 0},
  };
  if (!AllocTraps(MAP_BUILTIN_TRAPS)) return 0;
  for (int i = 0; i < MAP_BUILTIN_TRAPS; ++i) {
    const Builtin& b = BUILTIN[i];
    TrapRecord& t = traps_[i];
    t.reactionKind = b.reaction;
    t.soundBank = 0;
    t.soundIndex = b.sound;
    t.baseDamage = b.damage;
    t.levelDamage = 0;
    t.levelDivisor = 1;
    t.flags = b.flags;
    t.xCap = b.xCap;
    t.yCap = 0;
    t.axisModes[TRAP_VX] = b.vxMode;
    t.axisValues[TRAP_VX] = b.vx;
    t.axisModes[TRAP_VY] = b.vyMode;
    t.axisValues[TRAP_VY] = b.vy;
    t.axisModes[TRAP_VZ] = 11;
    t.axisValues[TRAP_VZ] = b.vz;
    t.axisModes[TRAP_DAX] = 11;
    t.axisValues[TRAP_DAX] = 0;
    // The value needs no line here, since AllocTraps hands out records with their values at 0.
    t.axisModes[TRAP_DAY] = 0;
    t.axisModes[TRAP_GRAVITY] = 11;
    t.axisValues[TRAP_GRAVITY] = FALL_GRAVITY;
  }
  return 1;
}
