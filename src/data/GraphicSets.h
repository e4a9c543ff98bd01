// The graphics tables loaded once at start (the fighters' frame sets, the
// special characters' sets and remaps, the weapon graphics), the graphic sets
// that stage scripts load for their actors, and the game data load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class GraphicFrame;
class TextReader;
class TilePat;
class WeaponFrame;
struct DrawPatInfo;
struct EntryPatParam;

constexpr int FRAME_SET_COUNT = 6;    // set 0 common, set s + 1 style s
constexpr int SPECIAL_SET_COUNT = 2;  // 0 the special character, 1 the special team

extern std::unique_ptr<GraphicFrame[]> g_FrameSets[FRAME_SET_COUNT];
extern uint16_t g_FrameSetCounts[FRAME_SET_COUNT];
extern std::unique_ptr<TilePat[]> g_TileSets[FRAME_SET_COUNT];
extern uint16_t g_TileSetCounts[FRAME_SET_COUNT];
extern std::unique_ptr<GraphicFrame[]> g_SpFrameSets[SPECIAL_SET_COUNT];
extern uint16_t g_SpFrameSetCounts[SPECIAL_SET_COUNT];
extern std::unique_ptr<TilePat[]> g_SpTileSets[SPECIAL_SET_COUNT];
extern uint16_t g_SpTileSetCounts[SPECIAL_SET_COUNT];
// For each special character set: indexed by a common frame number, the
// character's own frame drawn in its place (0 where no remap line names one).
extern std::unique_ptr<uint16_t[]> g_SpFrameRemap[SPECIAL_SET_COUNT];
extern std::unique_ptr<WeaponFrame[]> g_WeaponFrames;
extern uint16_t g_WeaponFrameCount;
extern std::unique_ptr<TilePat[]> g_WeaponTiles;
extern uint16_t g_WeaponTileCount;

// What DrawCharFrameRequest draws: a frame with its grids, sheets and head.
struct CharDrawRequest {
  const GraphicFrame* frame = nullptr;
  const TilePat* grids = nullptr;
  int32_t secondSheetPattern = 0;
  int32_t headPattern = 0;
  int32_t sheetPattern = 0;
  uint8_t weaponKind = 0;  // kind + 1, 0 none
  uint8_t headMode = 0;    // 0 roster heads, 1 cheer-girl faces, other none
  int32_t who = 0;         // roster index (head mode 0) or cheer-girl index (1)
  uint16_t face = 0;
};

// A set of frames and grids with its own sheets, as stage and demo scripts
// load them for their actors.
class CharGraphicSet {
 public:
  CharGraphicSet();
  ~CharGraphicSet();
  CharGraphicSet(const CharGraphicSet&) = delete;
  CharGraphicSet& operator=(const CharGraphicSet&) = delete;

  void Free();
  // The character-graphic file first, yet the tile-pattern file loads first.
  // Loading again frees the set first: a script that loads a set has just
  // given it a new sheet, which the old frames do not fit. A set that fails
  // to load is empty, never half loaded; `failedFile`, when given, then
  // takes the one of the two files at fault.
  int Load(const char* cgFile, const char* tpFile, std::string* failedFile = nullptr);
  int LoadBitmap(const char* file, EntryPatParam& param);
  int LoadSubBitmap(const char* file, EntryPatParam& param);
  void SetHeadMode(uint8_t mode) { headMode_ = mode; }
  void DrawFrame(DrawPatInfo& info, int32_t n, int32_t who) const;
  void DrawFrameWith(DrawPatInfo& info, int32_t n, int32_t pattern, int32_t who) const;

  uint16_t GetFrameCount() const { return frameCount_; }
  GraphicFrame* GetFrames() const { return frames_.get(); }
  uint16_t GetGridCount() const { return gridCount_; }
  TilePat* GetGrids() const { return grids_.get(); }
  int32_t GetSheetPattern() const { return sheetPattern_; }
  int32_t GetSecondSheetPattern() const { return secondSheetPattern_; }
  uint8_t GetHeadMode() const { return headMode_; }

 private:
  uint16_t frameCount_ = 0;
  std::unique_ptr<GraphicFrame[]> frames_;
  uint16_t gridCount_ = 0;
  std::unique_ptr<TilePat[]> grids_;
  int32_t sheetPattern_ = 0;
  int32_t secondSheetPattern_ = 0;
  uint8_t headMode_ = 0;
};

// Reads a character-graphic file into the frame table of set n (0 to 5),
// without deriving the facing-1 data; 0 when it does not read.
int ReadCharGraphicSet(const char* file, int32_t n);

// Reads every game data file in its fixed order; 0 at the first failure,
// and every table is then as it was before the call. On success the new
// tables replace the old ones together.
int LoadGameData();
// The file the last LoadGameData failed on, as the game names it (for
// example "Data\WeaponTP.dat" or "stage\ko.wav"), empty after a success.
// The player sees no message box for it; the start-up names it on stderr.
const std::string& GameDataFailure();
// Reads "Graphic\SpCharGraphic01.txt" and "...02.txt" into the remap tables.
void LoadSpCharRemap();
// Reads one remap text into a table of `commonCount` entries; lines naming a
// frame outside either set are skipped. What is wrong with the text, empty
// when it reads whole: no start tag, no end tag (cut short), a line that
// ends the table early, a field that is no number or a frame outside its set.
std::string ReadSpCharRemap(TextReader& reader, uint16_t* table, uint16_t commonCount, uint16_t specialCount);
// Frees the frame, grid and remap tables of every set and the weapon graphics.
void FreeGraphicsTables();
