/*
 * Loads a battle stage or demo, advances and draws its objects, and answers questions about the
 * map and camera. A battle load brings in the picture, then the map, then the script, because the
 * start positions and scroll come from the map's size. Script tables are arrays paired with
 * counts, and lookups rely on the counts alone. Afterwards UpdateObjects turns the object speed
 * into ticks, while Draw and the coordinate conversions share the scroll values. Music and
 * fighters are reached through hooks, each tested for null before it is called.
 */
#include "data/Stage.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "data/ByteStream.h"
#include "data/MusicTitles.h"
#include "data/StageObject.h"
#include "host/Files.h"
#include "host/Host.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

// One set serves all stages. Without its hook PlayBgm returns 0, and GetScreenPos leaves its
// output as it was.
StageHooks g_stageHooks;

}  // namespace

void SetStageHooks(const StageHooks& hooks) { g_stageHooks = hooks; }
const StageHooks& GetStageHooks() { return g_stageHooks; }

int StageString::Set(int32_t id, const char* text) {
  // The old text is freed before the new one is copied, so the argument must not point into this
  // entry's own text. Null is stored as an empty string.
  text_.reset();
  const size_t n = std::strlen(text ? text : "") + 1;
  text_.reset(new (std::nothrow) char[n]);
  if (!text_) {
    id_ = -1;
    return 0;
  }
  std::memcpy(text_.get(), text ? text : "", n);
  id_ = id;
  return 1;
}

// Constructor and destructor are defined here because the unique_ptr arrays need the complete
// StageObject and MoveCommand types to delete their elements.
Stage::Stage() = default;
Stage::~Stage() { FreeResources(); }

// ---- loading and freeing --------------------------------------------------------------

void Stage::SetMusicName(const char* name) {
  // A name longer than the buffer is cut to 259 characters and its terminator.
  std::snprintf(musicName_, sizeof musicName_, "%s", name ? name : "");
}

// The path comes from stageNumber_, so that must be set first; stage 7 reads Stage07.dat. Damage
// is named here only for a map that loaded, and LoadBattleStage names one that did not.
int Stage::ReadMapFile() {
  char path[64];
  std::snprintf(path, sizeof path, "Stage\\Stage%02d.dat", static_cast<int>(stageNumber_));
  std::vector<uint8_t> bytes;
  if (!host::ReadWholeFile(path, bytes)) return -1;
  ByteReader in(bytes);
  std::string fault;
  const int loaded = map_.Load(in, &fault);
  if (loaded == 1 && !fault.empty()) host::ReportFileProblemOnce(path, fault + "; the battle plays on the map as read");
  return loaded;
}

int Stage::LoadBattleStage(int32_t n, const char* music) {
  stageNumber_ = static_cast<int16_t>(n);
  speed_ = 100;
  tickAccumulator_ = 0;
  if (music) {
    SetMusicName(music);
  } else {
    // The leading colons are needed because the parameter hides the namespace of the same name.
    std::snprintf(musicName_, sizeof musicName_, ::music::STAGE_PATTERN, static_cast<int>(n));
  }

  char path[64];
  std::snprintf(path, sizeof path, "Stage\\Stage%02d.bmp", static_cast<int>(n));
  EntryPatParam param;
  param.first = -1;
  param.count = 1;
  param.keyIndex = -1;
  if (g_Screen.LoadBmpEntryPat(path, param) <= 0) {
    ShowMessageBox("戦闘用背景のパターン作成に失敗しました。", "Error");
    return 0;
  }
  // The slot is read back from param.first, which went in as -1.
  backPattern_ = param.first;

  if (const int map = ReadMapFile(); map != 1) {
    // The player sees the battle's notice at each try; stderr says which
    // file and why, once in the run.
    std::snprintf(path, sizeof path, "Stage\\Stage%02d.dat", static_cast<int>(n));
    host::ReportFileProblemOnce(path, map < 0 ? "missing or unreadable; the battle on this stage does not begin"
                                          : "not a stage map the game can use (no width or height, more than " +
                                                std::to_string(MAP_MAX_HEIGHT) +
                                                " rows, or its trap table cut short); the battle on this "
                                                "stage does not begin");
    return 0;
  }

  const int32_t rows = map_.GetRowCount();
  // Cells are 8 pixels, so 4 per column is the middle of the map: 100 columns give 400 of 800
  // pixels.
  startX_ = map_.GetWidth() * 4;
  startLines_[0] = rows * 4;
  // Nine and three tenths of the depth, dividing before multiplying: 64 rows are 512 pixels, a
  // tenth is 51, and the lines are 459 and 153.
  startLines_[1] = (rows * 8 / 10) * 9;
  startLines_[2] = (rows * 8 / 10) * 3;

  // Drops the previous stage's tables first, so a stage without a script does not inherit them.
  FreeObjects();
  std::snprintf(path, sizeof path, "Stage\\Stage%02d_Obj.txt", static_cast<int>(n));
  if (LoadScript(path)) NameDamagedStageScript(path);  // a stage may have none

  scrollX_ = startX_ - 160;
  // At base level 0 the map's lower edge lands on screen row 176: 20 rows give a scroll of 16, and
  // 160 + 16 is 176. Each base level moves it 4 pixels down, the same unit as a cell's height.
  scrollY_ = 176 - rows * 8 + map_.GetBaseLevel() * 4;
  // The result is ignored, so a stage without music still starts.
  PlayBgm();
  return 1;
}

void Stage::NameDamagedStageScript(const char* path) {
  // A fault from the reading itself goes first; programs without objects are named only when there
  // was none.
  std::string fault = scriptFault_;
  if (fault.empty() && commandCount_ > 0 && objectCount_ == 0)
    fault = "its programs (#MOVE) have no objects (#PUT) to run them";
  if (fault.empty()) return;
  // The stage plays with what the script gave; a player sees it without
  // its animals, lamps or hazards, and this line says why, the first time.
  host::ReportFileProblemOnce(path, fault + (objectCount_ == 0 ? "; the stage plays without its objects"
                                                           : "; the stage plays with the " +
                                                                 std::to_string(objectCount_) + " objects read"));
}

int Stage::LoadDemo(const char* scriptPath) {
  // A demo has no map. Without cells, ground height and cell kind both answer 0 instead of
  // treating every place as outside.
  map_.FreeCells();
  scrollX_ = 0;
  speed_ = 100;
  tickAccumulator_ = 0;
  // Made before anything is freed, so failing here leaves the old objects and graphics in place.
  const int32_t slot = g_Screen.CreatePat(-1, 320, 240, 0, 0);  // black until a back picture is loaded
  if (slot < 0) return 0;
  backPattern_ = slot;
  FreeResources();
  if (!LoadScript(scriptPath)) return 0;
  scrollY_ = 0;
  // Called last, once the script has been loaded.
  if (g_stageHooks.setupStoryActors) g_stageHooks.setupStoryActors();
  return 1;
}

// The back picture's slot, the music name and the stage number are kept.
void Stage::Clear() {
  scrollX_ = 0;
  scrollY_ = 0;
  speed_ = 100;
  tickAccumulator_ = 0;
  map_.FreeCells();
  FreeResources();
}

// Each count goes to 0 with its array, since the loops and accessors check only the count before
// indexing. Warps are not part of this; ClearWarps empties them.
void Stage::FreeObjects() {
  objects_.reset();
  objectCount_ = 0;
  commands_.reset();
  commandCount_ = 0;
  strings_.reset();
  stringCount_ = 0;
  sounds_.reset();
  soundCount_ = 0;
}

// Also releases the character graphic sets, which FreeObjects keeps.
void Stage::FreeResources() {
  FreeObjects();
  for (CharGraphicSet& set : graphicSets_) set.Free();
}

// Puts the stage back to its start: objects active again, the camera centred on startX_, and the
// cells read afresh, which undoes changes made by SetCellKind and BreakCellRun. Unlike
// ResetObjects, it leaves the object speed alone.
void Stage::ReloadMap() {
  for (int32_t i = 0; i < objectCount_; ++i) {
    objects_[i].SetActive(1);
    objects_[i].Reset();
  }
  scrollX_ = startX_ - 160;
  ReadMapFile();  // a file gone since keeps the map as it is
}

int Stage::LoadBackBmp(const char* file) {
  if (!file || !host::IsSafeDataName(file)) return 0;
  EntryPatParam param;
  // Loads into the slot the stage already draws from, so Draw shows the new picture without
  // further change.
  param.first = backPattern_;
  param.count = -1;
  param.keyIndex = -1;
  const int n = g_Screen.LoadBmpEntryPat(file, param);
  return n > 0 ? n : 0;
}

// Tries the stage's own tune and then the fallback; 1 means that either one plays.
int Stage::PlayBgm() {
  if (!g_stageHooks.playBgm) return 0;
  if (g_stageHooks.playBgm(musicName_, 1, 1)) return 1;
  return g_stageHooks.playBgm(::music::STAGE_FALLBACK, 1, 1) ? 1 : 0;
}

// ---- every frame --------------------------------------------------------------------

void Stage::Draw() {
  if (backPattern_ < 0) return;
  DrawPatInfo info;
  info.PatNum = backPattern_;
  // The picture moves only sideways; scrollY_ has no part in it.
  info.x = -scrollX_;
  info.y = 0;
  g_Screen.DrawPat(info);
  // Objects go over the picture in table order, a later one covering an earlier one. Type 2 is
  // left out of this pass.
  for (int32_t i = 0; i < objectCount_; ++i)
    if (objects_[i].GetType() != 2) objects_[i].Draw(firstPattern_);
}

// Speed is a percentage of one tick a frame, and the remainder carries over. At 150 the frames run
// one tick and two ticks in turn; at 50 every second frame runs one.
void Stage::UpdateObjects() {
  tickAccumulator_ += speed_;
  while (tickAccumulator_ >= 100) {
    tickAccumulator_ -= 100;
    for (int32_t i = 0; i < objectCount_; ++i) objects_[i].Tick();
  }
}

// Puts centre in the middle of the 320-pixel screen. With clamping on an 800-pixel map, a centre
// of 100 gives scroll 0 and one of 700 gives 480, so neither edge shows anything beyond the map.
void Stage::SetScroll(int32_t centre, int clamp) {
  scrollX_ = centre - 160;
  if (!clamp) return;
  const int32_t width = GetWidth();
  if (centre <= 160) {
    scrollX_ = 0;
  } else if (centre + 160 >= width) {
    scrollX_ = width - 320;  // below 0 for maps narrower than the screen
  }
}

// ---- queries --------------------------------------------------------------------------

// Outside: the nearest edge cell decides; a pit goes on beyond the edge.
int32_t Stage::GroundBeyondMap(int32_t c, int32_t r) const {
  if (c < 0) c = 0;
  if (c >= map_.GetWidth()) c = map_.GetWidth() - 1;
  if (r < 0) r = 0;
  if (r >= map_.GetRowCount()) r = map_.GetRowCount() - 1;
  const MapCell* edge = CellAt(c, r);
  // Kind 7 alone makes a pit here, while GetGroundHeight also asks for height 255 inside the map.
  return edge && edge->GetKind() == 7 ? GROUND_PIT : GROUND_WALL;
}

// The angle in radians, from the same steepness classes as GetGroundHeight: a half, one or two up
// for each one across, about 27, 45 and 63 degrees.
double Stage::GetSlopeAngle(int32_t column, int32_t row) const {
  const uint8_t s = GetSlope(column, row);
  double rise = 1, run = 2;
  if (s == 0) {
    rise = 0;
    run = 1;
  } else if (s == 3 || s == 4) {
    run = 1;
  } else if (s == 5 || s == 6) {
    rise = 2;
    run = 1;
  }
  // Even slopes are the mirror image of the odd ones. A negative run puts the angle past a right
  // angle, so slope 3 gives 45 degrees and slope 4 gives 135.
  if (s != 0 && (s & 1) == 0) run = -run;
  return std::atan2(rise, run);
}

// Each term is cut to whole pixels by itself: y and z of 150 add 1 and 1, not 3.
ScreenPoint Stage::WorldToScreen(int32_t x, int32_t y, int32_t z) const {
  return ScreenPoint{x / 100 - scrollX_, y / 100 + z / 100 + scrollY_};
}

void Stage::GetScreenPos(const Fighter* f, ScreenPoint* out) const {
  int32_t x, y, z;
  // The position hook comes last in the test, so x, y and z are used only after it has reported
  // success.
  if (!f || !out || !g_stageHooks.getFighterPos || !g_stageHooks.getFighterPos(f, x, y, z)) return;
  *out = WorldToScreen(x, y, z);
}

// The reverse of WorldToScreen for a z of 0, held inside the map.
void Stage::ScreenToWorld(int32_t sx, int32_t sy, int32_t& px, int32_t& py) const {
  px = sx + scrollX_;
  py = sy - scrollY_;
  const int32_t maxX = GetWidth() - 1, maxY = GetRowCount() * MAP_CELL_PIXELS - 1;
  // The upper limit is applied before the lower one. With no width maxX is -1, and the second test
  // brings the result back to 0.
  if (px > maxX) px = maxX;
  if (px < 0) px = 0;
  if (py > maxY) py = maxY;
  if (py < 0) py = 0;
}

void Stage::PlaceAtScreenPos(int32_t sx, int32_t sy, Fighter* f) const {
  if (!f || !g_stageHooks.setFighterXY) return;
  int32_t px, py;
  ScreenToWorld(sx, sy, px, py);
  // Back to hundredths of a pixel; only x and y are handed over, so height is left to the hook.
  g_stageHooks.setFighterXY(f, px * 100, py * 100);
}

// ---- changes and warps --------------------------------------------------------------------

int32_t Stage::SetCellKind(int32_t column, int32_t row, int32_t kind, int32_t height, int32_t slope) {
  MapCell* cell = CellAt(column, row);
  if (!cell) return 0;
  // Marked for any cell that exists, even when all three values ask for no change.
  map_.MarkChanged(column, row, 1);
  if (kind >= 0) cell->ApplyOldKind(static_cast<uint8_t>(kind));  // keeps the flat-shadow bit
  // Only -1 keeps the height or slope, whereas any negative kind keeps the kind. A height of -2
  // would be stored as 254.
  if (height != -1) cell->SetHeight(static_cast<uint8_t>(height));
  if (slope != -1) cell->SetSlope(static_cast<uint8_t>(slope));
  return 1;
}

// Clears the trap number of every cell in the run through this place and returns the cells
// covered, or an empty rectangle where there is no trap. With a start at column 4 and
// continuations at 5 and 6, a call on column 6 walks back to 4, clears all three and returns left
// 4, right 7.
CellRect Stage::BreakCellRun(int32_t column, int32_t row) {
  auto runTrap = [&](int32_t c) -> const TrapRecord* {
    const MapCell* cell = CellAt(c, row);
    if (!cell || cell->GetTrapNo() == 0) return nullptr;
    // Cells number their traps from 1, with 0 for none, while the trap table counts from 0.
    return map_.GetTrap(cell->GetTrapNo() - 1);
  };
  int32_t c = column;
  const TrapRecord* trap = runTrap(c);
  if (!trap) return CellRect{};
  // Left only through cells that continue a run, so that a trap cell beside
  // a run without a left end is never taken for part of it.
  while (c > 0 && (trap->flags & TRAP_RUN_CONTINUE)) {
    const TrapRecord* left = runTrap(c - 1);
    if (!left || !(left->flags & (TRAP_RUN_START | TRAP_RUN_CONTINUE))) break;
    --c;
    trap = left;
  }
  CellRect rect;
  rect.left = c;
  rect.top = row;
  rect.bottom = row + 1;
  // The first cell is cleared whatever its flags. After that only continuing cells follow, so a
  // new run starting right beside this one is left whole.
  do {
    CellAt(c, row)->SetTrapNo(0);
    ++c;
    trap = runTrap(c);
  } while (trap && (trap->flags & TRAP_RUN_CONTINUE));
  rect.right = c;
  // Type-1 objects keep their depth in screen pixels of the back picture.
  for (int32_t i = 0; i < objectCount_; ++i) {
    StageObject& o = objects_[i];
    if (o.GetType() != 1) continue;
    const int32_t oc = (o.GetX() / 100) / MAP_CELL_PIXELS;
    // The scroll is taken off to get back to a map row: y 5600 with a scroll of 16 is pixel 40,
    // row 5.
    const int32_t orow = ((o.GetY() / 100) - scrollY_) / MAP_CELL_PIXELS;
    // Reaches one column left of the run; right is exclusive, so right - 1 is its last cell.
    // Objects switched off here return with ReloadMap or ResetObjects.
    if (orow == row && oc >= rect.left - 1 && oc <= rect.right - 1) o.SetActive(0);
  }
  return rect;
}

// The first entrance that covers the cell decides, even if it then yields no exit.
const WarpExit* Stage::FindWarp(int32_t column, int32_t row) const {
  for (int i = 0; i < entranceCount_; ++i) {
    const WarpEntrance& e = entrances_[i];
    if ((e.column == column || e.column == column - 1) && e.row == row) {
      // No exits: no warp, and no random number drawn for one.
      if (exitCount_ == 0) return nullptr;
      int32_t exit = e.exit;
      // Gives 1 to exitCount_: with three exits, a random 7 picks exit 2. A fixed number above the
      // count gives no warp.
      if (exit == 0) exit = Random() % exitCount_ + 1;
      if (exit > exitCount_) return nullptr;
      return &exits_[exit - 1];
    }
  }
  return nullptr;
}

int Stage::AddWarpEntrance(const WarpEntrance& e) {
  if (entranceCount_ >= MAX_WARPS) return 0;
  entrances_[entranceCount_++] = e;
  return 1;
}

int Stage::AddWarpExit(const WarpExit& e) {
  if (exitCount_ >= MAX_WARPS) return 0;
  exits_[exitCount_++] = e;
  return 1;
}

// ---- objects ------------------------------------------------------------------------------

StageObject* Stage::GetObject(int32_t i) { return i >= 0 && i < objectCount_ ? &objects_[i] : nullptr; }

// The old objects go first, so pointers from GetObject end here even if the call fails. A count of
// 0 succeeds with an empty table and a negative one fails; the other Alloc methods follow the same
// rule.
int Stage::AllocObjects(int32_t count) {
  objects_.reset();
  objectCount_ = 0;
  if (count <= 0) return count == 0;
  objects_.reset(new (std::nothrow) StageObject[static_cast<size_t>(count)]);
  if (!objects_) return 0;
  objectCount_ = count;
  // Every object gets its stage before the caller can reach it.
  for (int32_t i = 0; i < count; ++i) objects_[i].AttachStage(this);
  return 1;
}

int Stage::AllocCommands(int32_t count) {
  commands_.reset();
  commandCount_ = 0;
  if (count <= 0) return count == 0;
  commands_.reset(new (std::nothrow) MoveCommand[static_cast<size_t>(count)]);
  if (!commands_) return 0;
  commandCount_ = count;
  return 1;
}

MoveCommand* Stage::GetCommandEntry(int32_t i) { return i >= 0 && i < commandCount_ ? &commands_[i] : nullptr; }

// Otherwise first and last are table positions, both included and cut at the table's end: 2 to 9
// with five objects takes 2, 3 and 4. With first -1 and last 7 it takes every object whose id is
// 7.
template <typename Action>
void Stage::ForObjects(int32_t first, int32_t last, Action action) {
  if (first == -1) {
    for (int32_t i = 0; i < objectCount_; ++i)
      if (objects_[i].GetId() == last) action(objects_[i]);
    return;
  }
  if (first < -1) return;
  for (int32_t i = first; i <= last && i < objectCount_; ++i) action(objects_[i]);
}

void Stage::SetObjectsHidden(int32_t hidden, int32_t frozen, int32_t first, int32_t last) {
  ForObjects(first, last, [&](StageObject& o) {
    o.SetHidden(hidden);
    o.SetFrozen(frozen);
  });
}

void Stage::JumpObjects(int32_t first, int32_t last, int32_t label) {
  ForObjects(first, last, [&](StageObject& o) { o.JumpTo(label); });
}

void Stage::RunCommandsOn(int32_t first, int32_t last, const MoveCommand* block, int32_t count, int32_t blockIndex) {
  if (!block || count <= 0) return;
  ForObjects(first, last, [&](StageObject& o) { o.Execute(block, count, blockIndex); });
}

void Stage::MoveObjectsTo(int32_t id, const StageObject& object) {
  // Read once before the loop, since the given object may itself be among those moved.
  const int32_t x = object.GetX(), y = object.GetY(), z = object.GetZ();
  for (int32_t i = 0; i < objectCount_; ++i)
    if (objects_[i].GetId() == id) objects_[i].SetPosition(x, y, z);
}

void Stage::NoteRunawayProgram() {
  // Once in the run: a script named for a fault of its reading already is
  // not named again for what that fault made of its programs.
  if (scriptName_.empty()) return;
  host::ReportFileProblemOnce(scriptName_, "a program ran " + std::to_string(MOVE_STEP_CAP) +
                                           " commands in one tick without a stopping command and was halted");
}

// Restarts the objects and their clock without touching the camera or the map.
void Stage::ResetObjects() {
  for (int32_t i = 0; i < objectCount_; ++i) {
    objects_[i].SetActive(1);
    objects_[i].Reset();
  }
  speed_ = 100;
  tickAccumulator_ = 0;
}

void Stage::ClearWarps() {
  // The counts alone put the entries out of reach; the loops also return them to their defaults.
  entranceCount_ = 0;
  exitCount_ = 0;
  for (WarpEntrance& e : entrances_) e = WarpEntrance{};
  for (WarpExit& e : exits_) e = WarpExit{};
}

// ---- script tables -----------------------------------------------------------------------

int Stage::AllocStrings(int32_t count) {
  strings_.reset();
  stringCount_ = 0;
  if (count <= 0) return count == 0;
  strings_.reset(new (std::nothrow) StageString[static_cast<size_t>(count)]);
  if (!strings_) return 0;
  stringCount_ = count;
  return 1;
}

StageString* Stage::GetStringEntry(int32_t i) { return i >= 0 && i < stringCount_ ? &strings_[i] : nullptr; }

int Stage::AllocSounds(int32_t count) {
  sounds_.reset();
  soundCount_ = 0;
  if (count <= 0) return count == 0;
  sounds_.reset(new (std::nothrow) StageSound[static_cast<size_t>(count)]);
  if (!sounds_) return 0;
  soundCount_ = count;
  return 1;
}

StageSound* Stage::GetSoundEntry(int32_t i) { return i >= 0 && i < soundCount_ ? &sounds_[i] : nullptr; }

// The first entry with the id wins. An entry not yet set has id -1 and no text.
const char* Stage::GetString(int32_t id) const {
  for (int32_t i = 0; i < stringCount_; ++i)
    if (strings_[i].GetId() == id) return strings_[i].GetText();
  return nullptr;
}

// Returns what the sound's own Play gives, or -1 when no entry has the id.
int32_t Stage::PlaySound(int32_t id, int32_t frequency, int32_t volume, int32_t reuse) const {
  for (int32_t i = 0; i < soundCount_; ++i)
    if (sounds_[i].GetId() == id) return sounds_[i].Play(frequency, volume, reuse);
  return -1;
}

// Takes a table position, not the id that PlaySound takes.
int32_t Stage::GetSoundSample(int32_t i) const {
  return i >= 0 && i < soundCount_ ? sounds_[i].GetSample() : -1;
}
