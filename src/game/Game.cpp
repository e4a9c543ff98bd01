/*
 * Sets up the Game's starting state and carries out its smaller services: scene requests, the draw
 * list, the effect pool and the anteroom's art. For the draw list, AllocDrawList sizes the arrays,
 * SetDrawObject registers the stage's objects and OrderDrawList then sorts them with the actors.
 * The arrays are raw pointers owned by the Game; each Free method also clears its pointers and
 * counts, so loads, repeated calls and the destructor can all use it.
 */
#include "game/Game.h"

#include <cstring>
#include <memory>
#include <new>

#include "data/AnteroomFiles.h"
#include "data/CharFrameDraw.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "game/GameScriptHost.h"
#include "host/VirtualKeys.h"

namespace {

// Default keys by the parity of the player: the left and the right hand of
// one keyboard.
constexpr uint8_t EVEN_PLAYER_KEYS[INPUT_COUNT] = {'Y', 'B', 'G', 'J', 'A', 'S', 'D', 'Z', 'X', 'Q', 'W'};
constexpr uint8_t ODD_PLAYER_KEYS[INPUT_COUNT] = {
    host::VK_UP, host::VK_DOWN, host::VK_LEFT, host::VK_RIGHT, 'I', 'O', 'P', 'K', 'L', '8', '9'};

}  // namespace

Game::Game() {
  // The head drawing of the data layer finds the story characters' faces here.
  SetStoryFaceLookup([](int32_t i) -> int32_t {
    // The callbacks capture nothing and go through g_Game, so they serve that object whichever
    // Game is constructed. An index without a character gives -1.
    const StoryChar* story = g_Game.GetStoryChar(i);
    return story ? story->GetFace() : -1;
  });
  // The stage plays its music through the Game's music handling.
  StageHooks hooks = GetStageHooks();
  // Only this hook is replaced; the others go back as they were read.
  hooks.playBgm = [](const char* name, int loop, int force) { return g_Game.PlayBgm(name, loop, force); };
  SetStageHooks(hooks);
  // The stage objects' programs reach the Game's services through this.
  InstallGameScriptHost();
  scene = SCENE_MODE_SELECT;
  pace.speedPercent = 100;
  pace.gameSpeed = 1;
  wipe.counter = 0;
  wipe.state = WIPE_NONE;

  g_BattleSetup.fighterCount = 4;
  g_BattleSetup.humanCount = 1;
  g_BattleSetup.cpuCount = 3;
  g_BattleSetup.SameChar = 0;
  for (int i = 0; i < 8; ++i) g_BattleSetup.participantOrder[i] = static_cast<uint8_t>(i);

  defaultSetup.UseItem = 1;
  defaultSetup.HitSameTeam = 0;
  defaultSetup.UseCombineMove = 1;
  defaultSetup.weaponCount = 4;
  defaultSetup.RandomSelectFightType = 0;
  defaultSetup.GroundDamage = 1;
  defaultSetup.BlackHoleType = 0;
  for (uint16_t& rate : defaultSetup.weaponRates) rate = 10;

  anteroomArt.bodyPattern = -1;
  story.round = 1;

  for (int p = 0; p < PLAYER_COUNT; ++p) {
    // The four directions take -1 to -4 and the other seven inputs 0 to 6, filling all 11 entries.
    controls.joystickMaps[p][0] = -1;
    controls.joystickMaps[p][1] = -2;
    controls.joystickMaps[p][2] = -3;
    controls.joystickMaps[p][3] = -4;
    for (int b = 0; b < 7; ++b) controls.joystickMaps[p][4 + b] = static_cast<int8_t>(b);
    const uint8_t* keys = (p % 2 == 0) ? EVEN_PLAYER_KEYS : ODD_PLAYER_KEYS;
    std::memcpy(controls.keyMaps[p], keys, INPUT_COUNT);
  }
}

Game::~Game() {
  FreeDrawList();
  FreeAnteroomCG();
  FreeAnteroomTiles();
  FreePresetTeams();
}

void Game::ShowSystemMessage(const char* text, int32_t frames) { noticeLine.Show(text, frames); }

// Only records the request and starts the closing wipe; scene itself is not changed here.
void Game::RequestScene(int32_t next) {
  nextScene = next;
  wipe.state = WIPE_CLOSING;
  wipe.counter = 0;
}

// Unlike RequestScene, this leaves the wipe's counter as it stands.
void Game::ReturnToTitle() {
  wipe.state = WIPE_CLOSING;
  nextScene = SCENE_TITLE;
}

// Drops the old list first, so earlier registrations are lost and objects must be registered
// again.
void Game::AllocDrawList(uint8_t n) {
  FreeDrawList();
  drawList.depthObjectCount = n;
  // Kept as an int: 255 objects make 279 entries, more than a byte holds.
  const int32_t length = n + DRAW_LIST_ACTORS;
  // The trailing () zeroes the arrays, so each code starts as DRAW_EMPTY.
  drawList.depthObjectTable = new (std::nothrow) int32_t[n ? n : 1]();
  drawList.codes = new (std::nothrow) uint16_t[length]();
  drawList.keys = drawList.codes ? new (std::nothrow) int32_t[length]() : nullptr;
  // If one allocation fails, the others are released too; deleting a null pointer does nothing.
  if (!drawList.depthObjectTable || !drawList.codes || !drawList.keys) {
    // Without its arrays the list stays empty and nothing is drawn from it.
    FreeDrawList();
    return;
  }
  // Set last, so the length is nonzero only when all three arrays exist.
  drawList.length = length;
}

void Game::FreeDrawList() {
  delete[] drawList.depthObjectTable;
  delete[] drawList.codes;
  delete[] drawList.keys;
  drawList.depthObjectTable = nullptr;
  drawList.codes = nullptr;
  drawList.keys = nullptr;
  drawList.length = 0;
  drawList.depthObjectCount = 0;
}

// An index past the table is ignored, yet k is returned either way, so the result does not tell
// whether it was stored.
uint8_t Game::SetDrawObject(uint8_t k, int32_t objectIndex) {
  if (k < drawList.depthObjectCount && drawList.depthObjectTable) drawList.depthObjectTable[k] = objectIndex;
  return k;
}

void Game::OrderDrawList(const ActorDepths* actors, const ObjectDepthFn& objectDepth) {
  ::OrderDrawList(drawList.codes, drawList.keys, drawList.length, actors, drawList.depthObjectTable, drawList.depthObjectCount,
                  objectDepth);
}

// Takes the first free slot. With all 32 busy the effect is dropped without notice, and a refused
// kind leaves the slot free.
void Game::SpawnEffect(const EffectDesc* desc) {
  if (!desc) return;
  for (Effect& e : effects) {
    if (e.GetKind() == EFFECT_NONE) {
      e.Start(desc);
      return;
    }
  }
}

void Game::ResetEffects() {
  for (Effect& e : effects) e.Reset();
}

// The change is flagged whatever the stage returns.
int32_t Game::SetMapCell(int32_t cellX, int32_t cellY, int32_t kind, int32_t height, int32_t slope) {
  mapChanged = 1;
  return stage.SetCellKind(cellX, cellY, kind, height, slope);
}

// The battle, the match table and the demo scene let go of the anteroom's
// sets too, after its own exit may have: freeing twice is nothing.
void Game::FreeAnteroomCG() {
  delete[] anteroomArt.frames;
  anteroomArt.frames = nullptr;
  anteroomArt.frameCount = 0;
}

void Game::FreeAnteroomTiles() {
  delete[] anteroomArt.tiles;
  anteroomArt.tiles = nullptr;
  anteroomArt.tileCount = 0;
}

int Game::LoadAnteroomTiles(const char* path) {
  FreeAnteroomTiles();
  std::unique_ptr<TilePat[]> grids;
  uint32_t count = 0;
  // A null path is passed as an empty one. The local pointer owns the tiles until release hands
  // them to anteroomArt, which must free them with delete[].
  const int opened = LoadAnteroomTileFile(path ? path : "", grids, count);
  anteroomArt.tiles = grids.release();
  anteroomArt.tileCount = count;
  return opened;
}

int Game::LoadAnteroomCG(const char* path) {
  FreeAnteroomCG();
  std::unique_ptr<GraphicFrame[]> frames;
  uint32_t count = 0;
  // Reads the tile set held at this moment; tiles loaded later do not update these frames.
  const int opened = LoadAnteroomFrameFile(path ? path : "", anteroomArt.tiles, anteroomArt.tileCount, frames, count);
  anteroomArt.frames = frames.release();
  anteroomArt.frameCount = count;
  return opened;
}

void Game::FreePresetTeams() { presetTeams.Free(); }

const char* Game::GetTeamNameForText(int32_t n) {
  // For n = 1 to 4 this gives teams 0 to 3; n = 5 gives 4 and a negative n stays negative, both
  // caught by the range test, as is a ranking line without a team.
  int32_t team = n == 0 ? tournament.rankingLineTeam : n - 1;
  if (team < 0 || team >= 4) return nullptr;
  return tournament.teams[team].name;
}
