/*
 * Loads the frame and grid tables that characters and weapons are drawn from, and keeps them in
 * program-wide arrays paired with counts. LoadGameData sets the current tables aside, runs the
 * loaders in dependency order into empty ones, and swaps the old tables back if a step fails,
 * leaving the file's name for GameDataFailure. LoadSpCharRemap fills remap tables which that load
 * allocates, so it has to run afterwards. CharGraphicSet owns a separate set, loaded through the
 * same kind of request, and turns a frame number into a CharDrawRequest, taking roster heads from
 * the program-wide tables.
 */
#include "data/GraphicSets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/CharFrameDraw.h"
#include "data/CheerGirl.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/HeadTable.h"
#include "data/OwnedArray.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/TextFields.h"
#include "data/TilePat.h"
#include "host/Files.h"
#include "host/Host.h"
#include "platform/Random.h"
#include "platform/StartDirectory.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"

// Frames and grids with the same index belong together: a part's tile number in frame set n counts
// into tile set n, so the two are replaced as a pair.
std::unique_ptr<GraphicFrame[]> g_FrameSets[FRAME_SET_COUNT];
uint16_t g_FrameSetCounts[FRAME_SET_COUNT] = {};
std::unique_ptr<TilePat[]> g_TileSets[FRAME_SET_COUNT];
uint16_t g_TileSetCounts[FRAME_SET_COUNT] = {};
std::unique_ptr<GraphicFrame[]> g_SpFrameSets[SPECIAL_SET_COUNT];
uint16_t g_SpFrameSetCounts[SPECIAL_SET_COUNT] = {};
std::unique_ptr<TilePat[]> g_SpTileSets[SPECIAL_SET_COUNT];
uint16_t g_SpTileSetCounts[SPECIAL_SET_COUNT] = {};
// No count is stored for these: each table has one entry per frame of common set 0, and at least
// one entry.
std::unique_ptr<uint16_t[]> g_SpFrameRemap[SPECIAL_SET_COUNT];
std::unique_ptr<WeaponFrame[]> g_WeaponFrames;
uint16_t g_WeaponFrameCount = 0;
std::unique_ptr<TilePat[]> g_WeaponTiles;
uint16_t g_WeaponTileCount = 0;

namespace {

// Written by Fail and FailInData, and cleared when LoadGameData starts, so it is empty after a
// success.
std::string g_gameDataFailure;

// "%s\Data\<name>" with the start directory; false when it does not fit.
bool DataPath(char (&out)[GRAPHIC_PATH_LENGTH], const char* name) {
  // snprintf returns the length the whole path needs, even when it had to cut it. With the start
  // directory C:\Game, WeaponTP.dat gives 25 characters and needs 26 bytes with the terminator,
  // hence the strict comparison.
  const int n = std::snprintf(out, sizeof out, "%s\\Data\\%s", g_StartDir.c_str(), name);
  return n > 0 && static_cast<size_t>(n) < sizeof out;
}

int Fail(const char* what) {
  g_gameDataFailure = what;
  return 0;
}

int FailInData(const char* name) {
  g_gameDataFailure = std::string("Data\\") + name;
  return 0;
}

// Fills one grid table and its frame table directly through the request's pointers. On failure the
// name is already recorded, so callers just return 0.
int LoadSet(const char* tp, const char* cg, std::unique_ptr<TilePat[]>& grids, uint16_t& gridCount,
            std::unique_ptr<GraphicFrame[]>& frames, uint16_t& frameCount) {
  GraphicSetRequest request;
  if (!DataPath(request.tpFile, tp)) return FailInData(tp);
  if (!DataPath(request.cgFile, cg)) return FailInData(cg);
  request.grids = &grids;
  request.gridCount = &gridCount;
  request.frames = &frames;
  request.frameCount = &frameCount;
  // Compares addresses, not text: failedFile is matched against the request's own tpFile buffer.
  // Anything else, null included, is put down to the frame file.
  if (!LoadGraphicSet(request)) return FailInData(request.failedFile == request.tpFile ? tp : cg);
  return 1;
}

template <typename T>
void FreeArray(std::unique_ptr<T[]>& p, uint16_t& count) {
  // Pointer and count are cleared together, since range checks elsewhere rely on a count of 0 for
  // an empty table.
  p.reset();
  count = 0;
}

// Folds only a to z, by subtracting 32 ('g' 103 becomes 'G' 71), so the locale plays no part. A
// shorter string differs at its terminator, which stops the loop before either pointer runs past
// its end.
bool SameIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
    if (x == '\0') return true;
  }
}

// A remap table's next token, or what ends the table: the end of the data,
// a line-end mark (any token beginning with "n": a line that ends after its
// first number gives one) or the end tag.
enum class RemapToken : uint8_t { Number, DataEnd, LineEnd, EndTag };
// Number is merely what is left over: the text is not checked here, and the caller has to test
// that it is a number. The test for "n" is case-sensitive.
RemapToken NextRemapToken(TextReader& reader, char (&token)[TextReader::TOKEN_BUFFER]) {
  if (!reader.GetToken(token)) return RemapToken::DataEnd;
  if (token[0] == 'n') return RemapToken::LineEnd;
  return SameIgnoringCase(token, "#GRAPHICEND") ? RemapToken::EndTag : RemapToken::Number;
}

}  // namespace

// ---- CharGraphicSet ----------------------------------------------------------------

namespace {

// A script's set whose file is there but does not read whole: the file is
// named once in the run, and the figures drawn from the set are not shown.
// A file that reads whole failed the check against the other one, which
// names it itself; a missing file is left to the script's own report.
void NameDamagedSetFile(const GraphicSetRequest& request) {
  const char* file = request.failedFile;
  std::vector<uint8_t> bytes;
  // Stops when no file was blamed, or when the blamed one is missing or cannot be read, as there
  // are then no bytes to describe.
  if (!file || !host::ResolveExisting(file) || !host::ReadWholeFile(file, bytes)) return;
  const bool tiles = file == request.tpFile;
  const std::string why = tiles ? DescribeRecordCheck(CheckTilePatBytes(bytes), "grids")
                                : DescribeRecordCheck(CheckCharGraphicBytes(bytes), "frames");
  if (!why.empty()) host::ReportFileProblemOnce(file, why + "; the figures drawn from it are not shown");
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// GraphicFrame and TilePat, and unique_ptr needs the complete types to delete the arrays.
CharGraphicSet::CharGraphicSet() = default;
CharGraphicSet::~CharGraphicSet() = default;

// Sheet patterns and head mode stay as they are. Drawing from a freed set does nothing, because
// every frame number fails the range check.
void CharGraphicSet::Free() {
  FreeArray(frames_, frameCount_);
  FreeArray(grids_, gridCount_);
}

int CharGraphicSet::Load(const char* cgFile, const char* tpFile, std::string* failedFile) {
  Free();
  GraphicSetRequest request;
  const size_t tpLength = std::strlen(tpFile), cgLength = std::strlen(cgFile);
  // Checked before the copies below, which also move the terminator: a name must be shorter than
  // its buffer. When both are too long, the tile file is the one named. The set has already been
  // freed by then.
  if (tpLength >= sizeof request.tpFile || cgLength >= sizeof request.cgFile) {
    if (failedFile) *failedFile = tpLength >= sizeof request.tpFile ? tpFile : cgFile;
    return 0;
  }
  std::memcpy(request.tpFile, tpFile, tpLength + 1);
  std::memcpy(request.cgFile, cgFile, cgLength + 1);
  // The request points at the members themselves, so a successful load needs no further step to
  // hand the arrays over.
  request.grids = &grids_;
  request.gridCount = &gridCount_;
  request.frames = &frames_;
  request.frameCount = &frameCount_;
  if (LoadGraphicSet(request)) return 1;
  NameDamagedSetFile(request);
  // Copied into the caller's string, because failedFile may point into the local request, which
  // ends with this function.
  if (failedFile) *failedFile = request.failedFile ? request.failedFile : tpFile;
  return 0;
}

int CharGraphicSet::LoadBitmap(const char* file, EntryPatParam& param) {
  // A failed load leaves the former sheet number in place; the new one is taken from param only
  // after a success.
  if (g_Screen.LoadBmpEntryPat(file, param) == 0) return 0;
  sheetPattern_ = param.first;
  return 1;
}

int CharGraphicSet::LoadSubBitmap(const char* file, EntryPatParam& param) {
  if (g_Screen.LoadBmpEntryPat(file, param) == 0) return 0;
  secondSheetPattern_ = param.first;
  return 1;
}

void CharGraphicSet::DrawFrame(DrawPatInfo& info, int32_t n, int32_t who) const {
  DrawFrameWith(info, n, sheetPattern_, who);
}

// Only the main sheet can be replaced by the caller; the second sheet and the head mode still come
// from the set.
void CharGraphicSet::DrawFrameWith(DrawPatInfo& info, int32_t n, int32_t pattern, int32_t who) const {
  if (n < 0 || n >= frameCount_ || !frames_) return;
  CharDrawRequest request;
  request.frame = &frames_[n];
  request.grids = grids_.get();
  request.headMode = headMode_;
  request.sheetPattern = pattern;
  request.who = who;
  request.secondSheetPattern = secondSheetPattern_;
  if (headMode_ == 0) {
    // A profile outside the roster has no head to show.
    if (who < 0 || who >= g_RosterCount || !g_Roster) {
      // Any mode other than 0 and 1 draws no head; the frame's parts are still requested.
      request.headMode = 2;
    } else {
      const CharProfile& c = g_Roster[who];
      request.face = c.GetFace();
      // The head tables may not be built yet, and a profile may name a head or skin beyond them.
      // In those cases headPattern stays 0, while the face is passed on regardless.
      if (g_HeadSkinPat && c.GetHead() < g_HeadCount && c.GetSkinIndex() < g_SkinCount)
        request.headPattern = g_HeadSkinPat[c.GetHead()][c.GetSkinIndex()];
    }
  }
  DrawCharFrameRequest(info, request);
}

// ---- the game data load ----------------------------------------------------------------

int ReadCharGraphicSet(const char* file, int32_t n) {
  if (n < 0 || n >= FRAME_SET_COUNT) return 0;
  return ReadCharGraphicFile(file, g_FrameSets[n], g_FrameSetCounts[n]);
}

const std::string& GameDataFailure() { return g_gameDataFailure; }

namespace {

// Every table the game data load fills. While a load builds new tables in
// the program-wide ones, the previous tables wait here.
struct GameDataTables {
  // A table added to the game data load needs a member here and a line in Swap. Without them the
  // load would not start with it empty, and a failed load could not restore it.
  std::unique_ptr<GraphicFrame[]> frameSets[FRAME_SET_COUNT];
  uint16_t frameSetCounts[FRAME_SET_COUNT] = {};
  std::unique_ptr<TilePat[]> tileSets[FRAME_SET_COUNT];
  uint16_t tileSetCounts[FRAME_SET_COUNT] = {};
  std::unique_ptr<GraphicFrame[]> spFrameSets[SPECIAL_SET_COUNT];
  uint16_t spFrameSetCounts[SPECIAL_SET_COUNT] = {};
  std::unique_ptr<TilePat[]> spTileSets[SPECIAL_SET_COUNT];
  uint16_t spTileSetCounts[SPECIAL_SET_COUNT] = {};
  std::unique_ptr<uint16_t[]> spFrameRemap[SPECIAL_SET_COUNT];
  std::unique_ptr<WeaponFrame[]> weaponFrames;
  uint16_t weaponFrameCount = 0;
  std::unique_ptr<TilePat[]> weaponTiles;
  uint16_t weaponTileCount = 0;

  std::unique_ptr<SkinColorSet[]> skins;
  int32_t skinCount = 0;
  std::unique_ptr<int16_t[]> selectableSkin;
  std::unique_ptr<int16_t[]> styleRosterSkin[4];
  std::unique_ptr<int16_t[]> styleBodySkin[4];
  std::unique_ptr<int16_t[]> battleSkin;

  std::unique_ptr<CharProfile[]> roster;
  int32_t rosterCount = 0;
  std::unique_ptr<uint8_t[]> rosterTaken;
  int32_t rosterTeamLimit = 0;

  std::unique_ptr<CheerGirl[]> cheerGirls;
  int32_t cheerGirlCount = 0;

  int32_t headCount = 0;
  std::unique_ptr<std::unique_ptr<uint8_t[]>[]> headSkinUsed;
  // Indexed by head first, then by skin, as DrawFrameWith reads it.
  std::unique_ptr<std::unique_ptr<int32_t[]>[]> headSkinPat;

  // Trades places with the program-wide tables.
  void Swap() {
    using std::swap;
    // Only pointers and counts change places; no frame is copied or moved, so a second call undoes
    // the first.
    for (int n = 0; n < FRAME_SET_COUNT; ++n) {
      swap(frameSets[n], g_FrameSets[n]);
      swap(frameSetCounts[n], g_FrameSetCounts[n]);
      swap(tileSets[n], g_TileSets[n]);
      swap(tileSetCounts[n], g_TileSetCounts[n]);
    }
    for (int k = 0; k < SPECIAL_SET_COUNT; ++k) {
      swap(spFrameSets[k], g_SpFrameSets[k]);
      swap(spFrameSetCounts[k], g_SpFrameSetCounts[k]);
      swap(spTileSets[k], g_SpTileSets[k]);
      swap(spTileSetCounts[k], g_SpTileSetCounts[k]);
      swap(spFrameRemap[k], g_SpFrameRemap[k]);
    }
    swap(weaponFrames, g_WeaponFrames);
    swap(weaponFrameCount, g_WeaponFrameCount);
    swap(weaponTiles, g_WeaponTiles);
    swap(weaponTileCount, g_WeaponTileCount);

    swap(skins, g_Skins);
    swap(skinCount, g_SkinCount);
    swap(selectableSkin, g_SelectableSkin);
    for (int style = 0; style < 4; ++style) {
      swap(styleRosterSkin[style], g_StyleRosterSkin[style]);
      swap(styleBodySkin[style], g_StyleBodySkin[style]);
    }
    swap(battleSkin, g_BattleSkin);

    swap(roster, g_Roster);
    swap(rosterCount, g_RosterCount);
    swap(rosterTaken, g_RosterTaken);
    swap(rosterTeamLimit, g_RosterTeamLimit);

    swap(cheerGirls, g_CheerGirls);
    swap(cheerGirlCount, g_CheerGirlCount);

    swap(headCount, g_HeadCount);
    swap(headSkinUsed, g_HeadSkinUsed);
    swap(headSkinPat, g_HeadSkinPat);
  }
};

// The load itself, into program-wide tables that start empty: the later
// loaders read what the earlier ones put there (the roster the skins, the
// head tables the roster).
int LoadEveryTable() {
  // Both paths stay in scope for the whole function because BlameFrameCheck is given them and its
  // answer is compared by address with tpPath.
  char tpPath[GRAPHIC_PATH_LENGTH], cgPath[GRAPHIC_PATH_LENGTH];
  size_t tpUnread = 0;
  if (!DataPath(tpPath, "WeaponTP.dat") || !ReadTilePatFile(tpPath, g_WeaponTiles, g_WeaponTileCount, &tpUnread))
    return FailInData("WeaponTP.dat");
  if (!DataPath(cgPath, "WeaponCG.dat") || !ReadWeaponGraphicFile(cgPath, g_WeaponFrames, g_WeaponFrameCount))
    return FailInData("WeaponCG.dat");
  // Each file has read on its own by now; this tests the two against each other, and only a
  // mismatch raises the question of which one to blame.
  if (!CheckWeaponFrames(g_WeaponFrames.get(), g_WeaponFrameCount, g_WeaponTiles.get(), g_WeaponTileCount)) {
    const char* blamed = BlameFrameCheck(tpPath, cgPath, g_WeaponFrames.get(), g_WeaponFrameCount,
                                         g_WeaponTiles.get(), g_WeaponTileCount, tpUnread);
    return FailInData(blamed == tpPath ? "WeaponTP.dat" : "WeaponCG.dat");
  }

  // Set 0 reads TilePat00.dat and CharGraphic00.dat, set 5 reads TilePat05.dat and
  // CharGraphic05.dat.
  for (int n = 0; n < FRAME_SET_COUNT; ++n) {
    char tp[32], cg[32];
    std::snprintf(tp, sizeof tp, "TilePat%02d.dat", n);
    std::snprintf(cg, sizeof cg, "CharGraphic%02d.dat", n);
    if (!LoadSet(tp, cg, g_TileSets[n], g_TileSetCounts[n], g_FrameSets[n], g_FrameSetCounts[n])) return 0;
    if (n == 0) {
      for (std::unique_ptr<uint16_t[]>& remap : g_SpFrameRemap) {
        // Can only be done once set 0 is loaded, as its frame count is the table's length.
        // ReadSpCharRemap is later given that same count as its limit, which keeps its writes
        // inside the table. An empty set still gets one entry.
        remap = TryMakeArray<uint16_t>(g_FrameSetCounts[0] ? g_FrameSetCounts[0] : 1);
        if (!remap) return FailInData("CharGraphic00.dat");  // too many frames to remap
      }
    }
  }
  // The index matters: special set k is paired with remap table k, whose values are checked
  // against this set's frame count.
  if (!LoadSet("norube_tp.dat", "norube_cg.dat", g_SpTileSets[0], g_SpTileSetCounts[0], g_SpFrameSets[0],
               g_SpFrameSetCounts[0]))
    return 0;
  if (!LoadSet("Pelgrath_TP.dat", "Pelgrath_CG.dat", g_SpTileSets[1], g_SpTileSetCounts[1], g_SpFrameSets[1],
               g_SpFrameSetCounts[1]))
    return 0;

  if (!LoadSkinColors()) return Fail("Graphic\\SkinColor.txt");
  if (!LoadRoster()) return Fail("stage\\ko.wav");
  // The loader has to set the name whenever it fails, because Fail assigns it to a std::string,
  // which does not accept a null pointer.
  if (const char* failed = nullptr; !LoadCheerGirls(&failed)) return Fail(failed);
  if (!BuildSkinTables()) return Fail("Graphic\\SkinColor.txt");  // a file without a skin
  if (!InitHeadTables()) return Fail("Graphic\\Head.bmp");
  // Runs last, after InitHeadTables; its outcome does not affect the result of the load.
  BuildHeadSkinTable();
  return 1;
}

}  // namespace

int LoadGameData() {
  g_gameDataFailure.clear();
  GameDataTables previous;
  // The members start out empty, so this one call both saves the old tables and empties the
  // program-wide ones.
  previous.Swap();
  // The roster draws its random skills from the program-wide generator.
  const uint32_t seed = GetRandomState();
  const int loaded = LoadEveryTable();
  // A failed load puts the previous tables back; what it read goes with
  // `previous`, as the replaced tables do after a success.
  if (!loaded) {
    previous.Swap();
    // Puts the generator back too, so a failed load does not change the random numbers drawn after
    // it. After a success the generator stays advanced.
    SeedRandom(seed);
  }
  return loaded;
}

// Skins, roster, cheer girls and head tables are left alone, although LoadGameData fills them as
// well.
void FreeGraphicsTables() {
  for (int n = 0; n < FRAME_SET_COUNT; ++n) {
    FreeArray(g_FrameSets[n], g_FrameSetCounts[n]);
    FreeArray(g_TileSets[n], g_TileSetCounts[n]);
  }
  for (int k = 0; k < SPECIAL_SET_COUNT; ++k) {
    FreeArray(g_SpFrameSets[k], g_SpFrameSetCounts[k]);
    FreeArray(g_SpTileSets[k], g_SpTileSetCounts[k]);
    g_SpFrameRemap[k].reset();
  }
  FreeArray(g_WeaponTiles, g_WeaponTileCount);
  FreeArray(g_WeaponFrames, g_WeaponFrameCount);
}

// ---- special-character remaps ------------------------------------------------------------

std::string ReadSpCharRemap(TextReader& reader, uint16_t* table, uint16_t commonCount, uint16_t specialCount) {
  // Without a table there is nothing to fill, and an empty result makes the caller report nothing.
  if (!table) return "";
  if (!reader.FindTag("#GRAPHICSTART")) return "no #GRAPHICSTART line";
  // Drops the rest of the tag's line, so the first token read belongs to the first table line.
  reader.SkipLine();
  std::string fault;
  const auto note = [&](const std::string& what) { NoteLineFault(reader, &fault, what); };
  // Notes a bad field but still returns what strtol made of it, so each caller tests the range
  // again before using the value as an index.
  const auto number = [&](const char* token, const char* what, uint16_t count, const char* of) {
    const long n = std::strtol(token, nullptr, 10);
    if (!IsDecimalText(token, true)) note(Quoted(token) + " is not a frame number");
    else if (n < 0 || n >= count)
      note(std::string(what) + " " + token + " is not among the " + std::to_string(count) + " frames of " + of);
    return n;
  };
  char token[TextReader::TOKEN_BUFFER];
  // One pass handles one line. With 100 common and 40 special frames, "12 3" stores 3 in
  // table[12], and whatever follows on the line is skipped. "12 40" is noted and leaves table[12]
  // unchanged. If two lines name the same common frame, the later one wins.
  for (;;) {
    RemapToken next = NextRemapToken(reader, token);
    if (next == RemapToken::EndTag) return fault;
    if (next == RemapToken::DataEnd) break;
    if (next == RemapToken::LineEnd) {
      note(std::string("\"") + token + "\" ends the table before #GRAPHICEND");
      return fault;
    }
    const long a = number(token, "common frame", commonCount, "the common set");
    if (a < 0 || a >= commonCount) {
      // The second number is not looked at when the first has no entry to go to. Reading resumes
      // on the next line, and a failed skip means the data has ended.
      if (!reader.SkipLine()) break;
      continue;
    }
    next = NextRemapToken(reader, token);
    if (next == RemapToken::EndTag) return fault;
    if (next == RemapToken::DataEnd) break;
    if (next == RemapToken::LineEnd) {
      note("one number alone, which ends the table before #GRAPHICEND");
      return fault;
    }
    const long b = number(token, "frame", specialCount, "the special set");
    // The range check also makes the narrowing cast exact, since specialCount is itself a
    // uint16_t.
    if (b >= 0 && b < specialCount) table[a] = static_cast<uint16_t>(b);
    if (!reader.SkipLine()) break;
  }
  // Reached only when the data runs out before the end tag. A fault noted earlier takes precedence
  // over the missing tag. Mappings stored up to this point stay in the table.
  return fault.empty() ? "no #GRAPHICEND: the file is cut short" : fault;
}

// Each successful LoadGameData installs new remap tables, so this has to be called again after it;
// a failed one brings back the old tables with their mappings.
void LoadSpCharRemap() {
  static const char* const WEARER[SPECIAL_SET_COUNT] = {"the special character", "the special team"};
  for (int k = 0; k < SPECIAL_SET_COUNT; ++k) {
    char path[40];
    // File numbers start at 1: set 0 reads SpCharGraphic01.txt, set 1 reads SpCharGraphic02.txt.
    std::snprintf(path, sizeof path, "Graphic\\SpCharGraphic%02d.txt", k + 1);
    // A file that is there and does not open was refused by the reader,
    // which names it.
    TextReader reader;
    const std::string fault = !reader.Open(path) ? (host::ResolveExisting(path) ? "" : "missing")
                                                 : ReadSpCharRemap(reader, g_SpFrameRemap[k].get(),
                                                                   g_FrameSetCounts[0], g_SpFrameSetCounts[k]);
    // The fight reads these frames as the picture does: a common frame the
    // table leaves out reaches and is hit as its wearer's first own frame.
    if (!fault.empty() && g_SpFrameRemap[k])
      host::ReportFileProblem(path, fault + "; every common frame it does not map is " + WEARER[k] +
                                        "'s own frame 0, in the picture and in the fight");
  }
}
