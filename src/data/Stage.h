// The place where a battle or a demo is played: the stage map, the back
// picture, the camera, the music, the start positions and the tables a stage
// script loads. Fighters, weapons, the battle step and the computer players
// ask it for ground heights, slopes and cell kinds.
//
// World x (across) and y (depth) are in 1/100 pixel; a cell is 8 pixels.
// Ground heights are whole pixels, higher ground the larger value; 1020 is a
// wall and -1020 a pit. A height-255 cell is a wall only while flat: a sloped
// one answers above 1020, and the generator never slopes a wall.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/GraphicSets.h"
#include "data/StageInfo.h"
#include "data/StageMap.h"

class Fighter;
class StageObject;
struct MoveCommand;
struct ScriptLabel;
class StageScriptHost;
class ScriptFaults;
struct ScriptShape;

struct ScreenPoint {
  int32_t x = 0, y = 0;
};

// A rectangle of cells; right and bottom exclusive.
struct CellRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A warp entrance covers its cell and the one to its right.
struct WarpEntrance {
  uint8_t column = 0, row = 0;
  uint8_t exit = 0;  // 1-based; 0 picks one at random
};

struct WarpExit {
  int32_t x = 0, y = 0, z = 0;  // world pixels of the arrival
  uint8_t facing = 0;           // 1 faces left
  uint8_t arrival = 0;          // 1 or 2: which arrival action; 0 either at random
};

class StageString {
 public:
  int32_t GetId() const { return id_; }
  const char* GetText() const { return text_.get(); }
  // 0 (and the id -1) when the copy cannot be had.
  int Set(int32_t id, const char* text);

 private:
  int32_t id_ = -1;
  std::unique_ptr<char[]> text_;
};

// What the stage needs of the layers above it, filled in at start-up.
struct StageHooks {
  // The Game's PlayBgm (name, loop, force): 1 when the music plays.
  int (*playBgm)(const char* name, int loop, int force) = nullptr;
  // The Game's SetupStoryActors, for a demo's actor draw modes.
  void (*setupStoryActors)() = nullptr;
  // The world position of a fighter (1/100 pixel), and placing it.
  bool (*getFighterPos)(const Fighter* f, int32_t& x, int32_t& y, int32_t& z) = nullptr;
  void (*setFighterXY)(Fighter* f, int32_t x, int32_t y) = nullptr;
};
void SetStageHooks(const StageHooks& hooks);
const StageHooks& GetStageHooks();

constexpr int32_t MAX_WARPS = 8;
constexpr int32_t CHAR_GRAPHIC_SLOTS = 3;
constexpr int32_t STAGE_MUSIC_NAME_SIZE = 260;
// The draw list counts its entries in a byte beside 24 of its own.
constexpr int32_t MAX_DEPTH_OBJECTS = 231;

// How deep program runs may start one another (jumps of other objects,
// blocks run on them) and how many commands they may take together before
// the object running is halted.
constexpr int32_t MAX_RUN_DEPTH = 16;
struct ScriptRunState {
  int32_t depth = 0;
  int32_t stepsLeft = 0;
  bool inTick = false;  // a tick's runs (its triggers included) share one budget
};

class Stage {
 public:
  Stage();
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // ---- loading and freeing ------------------------------------------------------
  // Stage n's back picture, map, script and music (none: "Stage%02d.wav").
  int LoadBattleStage(int32_t n, const char* music);
  int LoadDemo(const char* scriptPath);
  void Clear();
  void FreeObjects();
  void FreeResources();
  void ReloadMap();
  int LoadBackBmp(const char* file);
  int PlayBgm();
  // Reads a stage or demo script: 1 loaded, 0 missing or failed.
  int LoadScript(const char* path);
  // The same from an open reader, read from its start.
  // `name` is the script's file, named when one of its programs runs away;
  // a script without a name is never named.
  int LoadScriptFrom(class TextReader& reader, const char* name = "");
  // What the reading of the last script found wrong with its file, empty
  // when it read whole (or there was none): for the caller to name the file
  // with, as its own outcome asks. A box the reading showed is not repeated.
  const std::string& GetScriptFault() const { return scriptFault_; }
  // The script being read or run, as LoadScriptFrom was handed it.
  const std::string& GetScriptName() const { return scriptName_; }

  // ---- every frame ----------------------------------------------------------------
  void UpdateObjects();
  void Draw();
  void SetScroll(int32_t centre, int clamp);

  // ---- queries ---------------------------------------------------------------------
  // The battle step asks these many times over for every fighter, weapon and
  // computer player: they are defined here, where the step's code sees them.
  inline int32_t GetGroundHeight(int32_t px, int32_t py) const;
  uint8_t GetSlope(int32_t column, int32_t row) const {
    const MapCell* cell = CellAt(column, row);
    return cell ? cell->GetSlope() : 0;
  }
  double GetSlopeAngle(int32_t column, int32_t row) const;
  int32_t GetCellKind(int32_t column, int32_t row) const {
    if (!map_.GetCells()) return 0;
    const MapCell* cell = CellAt(column, row);
    return cell ? cell->GetKind() : 255;
  }
  int32_t GetCellTrap(int32_t column, int32_t row) const {
    const MapCell* cell = CellAt(column, row);
    return cell ? cell->GetTrapNo() : 0;
  }
  ScreenPoint WorldToScreen(int32_t x, int32_t y, int32_t z) const;
  void GetScreenPos(const Fighter* f, ScreenPoint* out) const;
  void PlaceAtScreenPos(int32_t sx, int32_t sy, Fighter* f) const;
  // The world pixel place PlaceAtScreenPos gives for a screen point.
  void ScreenToWorld(int32_t sx, int32_t sy, int32_t& px, int32_t& py) const;

  // ---- changes and warps ------------------------------------------------------------
  int32_t SetCellKind(int32_t column, int32_t row, int32_t kind, int32_t height, int32_t slope);
  CellRect BreakCellRun(int32_t column, int32_t row);
  const WarpExit* FindWarp(int32_t column, int32_t row) const;
  int AddWarpEntrance(const WarpEntrance& e);  // 0 when the table is full
  int AddWarpExit(const WarpExit& e);
  uint8_t GetEntranceCount() const { return entranceCount_; }
  uint8_t GetExitCount() const { return exitCount_; }

  // ---- objects -------------------------------------------------------------------------
  // With first -1 the objects whose id is `last`; a first below -1 selects none.
  void SetObjectsHidden(int32_t hidden, int32_t frozen, int32_t first, int32_t last);
  void JumpObjects(int32_t first, int32_t last, int32_t label);
  void RunCommandsOn(int32_t first, int32_t last, const MoveCommand* block, int32_t count, int32_t blockIndex);
  void MoveObjectsTo(int32_t id, const StageObject& object);
  void ResetObjects();
  void SetObjectSpeed(int32_t percent) { speed_ = percent < 1 ? 1 : percent; }
  int32_t GetObjectSpeed() const { return speed_; }
  StageObject* GetObject(int32_t i);
  // count fresh objects attached to this stage; 0 when they cannot be had.
  int AllocObjects(int32_t count);
  int AllocCommands(int32_t count);
  const MoveCommand* GetCommands() const { return commands_.get(); }
  MoveCommand* GetCommandEntry(int32_t i);
  int32_t GetCommandCount() const { return commandCount_; }
  int32_t GetFirstPattern() const { return firstPattern_; }
  void SetFirstPattern(int32_t slot) { firstPattern_ = slot; }
  // The cell region of the region edits; kept from one script to the next.
  const CellRect& GetCellRegion() const { return cellRegion_; }
  void SetCellRegion(const CellRect& r) { cellRegion_ = r; }
  ScriptRunState& GetRunState() { return runState_; }
  // A program of the script used up a tick's budget of commands and was
  // halted: the script is named on stderr, once in the program's run (not
  // at all when it was named already).
  void NoteRunawayProgram();
  const WarpEntrance* GetEntrance(int32_t i) const { return i >= 0 && i < entranceCount_ ? &entrances_[i] : nullptr; }
  const WarpExit* GetExit(int32_t i) const { return i >= 0 && i < exitCount_ ? &exits_[i] : nullptr; }
  void ClearWarps();

  // ---- script tables -----------------------------------------------------------------
  int AllocStrings(int32_t count);  // count empty entries; 0 when they cannot be had
  StageString* GetStringEntry(int32_t i);
  int AllocSounds(int32_t count);
  StageSound* GetSoundEntry(int32_t i);
  const char* GetString(int32_t id) const;
  int32_t PlaySound(int32_t id, int32_t frequency, int32_t volume, int32_t reuse) const;
  int32_t GetSoundSample(int32_t i) const;

  // ---- one-line members ----------------------------------------------------------------
  int32_t GetScrollX() const { return scrollX_; }
  int32_t GetScrollY() const { return scrollY_; }
  int32_t GetBackPattern() const { return backPattern_; }
  int32_t GetStageSurface() const { return backPattern_; }
  StageMap& GetMap() { return map_; }
  const StageMap& GetMap() const { return map_; }
  int32_t GetRowCount() const { return map_.GetRowCount(); }
  uint8_t GetMaxSkid() const { return map_.GetMaxSkid(); }
  int32_t GetObjectCount() const { return objectCount_; }
  int32_t GetWidth() const { return map_.GetWidth() * MAP_CELL_PIXELS; }  // in pixels
  int32_t GetStartLine(int32_t i) const { return i >= 0 && i < 3 ? startLines_[i] : 0; }
  void SetStartLine(int32_t i, int32_t v) {
    if (i >= 0 && i < 3) startLines_[i] = v;
  }
  int32_t GetStartX() const { return startX_; }
  void SetStartX(int32_t v) { startX_ = v; }
  const char* GetMusicName() const { return musicName_; }
  void SetMusicName(const char* name);
  int16_t GetStageNumber() const { return stageNumber_; }
  CharGraphicSet* GetCharGraphic(int32_t slot) {
    return slot >= 0 && slot < CHAR_GRAPHIC_SLOTS ? &graphicSets_[slot] : nullptr;
  }
  const MapCell* GetCell(int32_t column, int32_t row) const { return CellAt(column, row); }
  const TrapRecord* GetTrap(int32_t index) const { return map_.GetTrap(index); }

 private:
  // Columns and rows reach the map as 8-bit values; a place beyond what a
  // byte holds is outside the map rather than wrapped back into it.
  const MapCell* CellAt(int32_t column, int32_t row) const { return map_.GetCell(column, row); }
  MapCell* CellAt(int32_t column, int32_t row) { return map_.GetCell(column, row); }
  int32_t GroundBeyondMap(int32_t column, int32_t row) const;
  // The map file of the stage: 1 loaded, 0 refused, -1 not read. One that
  // loads and shows damage is named on stderr, once in the run.
  int ReadMapFile();
  // A battle stage's script just read, named on stderr with what is wrong
  // with it, once in the program's run.
  void NameDamagedStageScript(const char* path);
  template <typename Action>
  void ForObjects(int32_t first, int32_t last, Action action);
  // The script's sections after its #INIT, in the order LoadScriptFrom reads
  // them; a table that cannot be had fails the script (0). Each notes in
  // `faults` the lines of its section that do not read, where the file's
  // shape closes the section.
  int ReadScriptTexts(class TextReader& reader, const ScriptShape& shape, ScriptFaults& faults);
  int ReadScriptSounds(class TextReader& reader, const ScriptShape& shape, ScriptFaults& faults);
  // The labels (null: none could be had) are filled here for the objects too.
  void ReadScriptPrograms(class TextReader& reader, ScriptLabel* labels, const ScriptShape& shape,
                          ScriptFaults& faults);
  void ReadScriptObjects(class TextReader& reader, const ScriptLabel* labels, StageScriptHost& host,
                         const ScriptShape& shape, ScriptFaults& faults);
  void ReadScriptWarps(class TextReader& reader, const ScriptShape& shape, ScriptFaults& faults);

  StageMap map_;
  int32_t scrollX_ = 0;
  int32_t backPattern_ = -1;  // -1: none, so no release frees the system pictures below
  int32_t scrollY_ = 0;
  char musicName_[STAGE_MUSIC_NAME_SIZE] = {};
  int16_t stageNumber_ = 0;
  int32_t firstPattern_ = -1;
  int32_t objectCount_ = 0;
  std::unique_ptr<StageObject[]> objects_;
  std::unique_ptr<MoveCommand[]> commands_;
  int32_t commandCount_ = 0;
  CellRect cellRegion_;
  ScriptRunState runState_;
  std::string scriptName_;
  std::string scriptFault_;
  int32_t startX_ = 0;
  int32_t startLines_[3] = {};
  std::unique_ptr<StageString[]> strings_;
  int32_t stringCount_ = 0;
  int32_t speed_ = 100;
  int32_t tickAccumulator_ = 0;
  std::unique_ptr<StageSound[]> sounds_;
  int32_t soundCount_ = 0;
  uint8_t entranceCount_ = 0;
  uint8_t exitCount_ = 0;
  WarpEntrance entrances_[MAX_WARPS] = {};
  WarpExit exits_[MAX_WARPS] = {};
  CharGraphicSet graphicSets_[CHAR_GRAPHIC_SLOTS];
};

inline int32_t Stage::GetGroundHeight(int32_t px, int32_t py) const {
  // Truncation, then one less for negatives: pixel -8 is column -2. Only
  // outside the map's left or top edge does this differ from floor division.
  const int32_t c = px / MAP_CELL_PIXELS - (px < 0 ? 1 : 0), r = py / MAP_CELL_PIXELS - (py < 0 ? 1 : 0);
  const MapCell* cell = CellAt(c, r);
  if (!cell) return map_.GetCells() ? GroundBeyondMap(c, r) : 0;
  if (cell->GetKind() == 7 && cell->GetHeight() == 255) return GROUND_PIT;
  const int32_t base = cell->GetHeight() * 4;
  const uint8_t s = cell->GetSlope();
  if (s == 0) return base;
  // Slopes 1 and 2 rise one pixel in two, 3 and 4 one in one, 5 and 6 two in one.
  const int32_t factor = s == 3 || s == 4 ? 2 : s == 5 || s == 6 ? 4 : 1;
  const int32_t f = px % MAP_CELL_PIXELS;
  if (s & 1) return base + (f * factor) / 2;
  return base + ((MAP_CELL_PIXELS - f) * factor) / 2;
}
