// The Game: the one object that holds the game state for the whole run and
// offers the services every subsystem above the data calls: scenes and wipes,
// music and fades, the notice line and the message window, the settings and
// the key maps, the stage, the effects and the depth-sorted draw list.
//
// What belongs to the layers above it lives there: the fighters with the
// fighter engine (g_Fighters), the battle's pools with the battle (g_Battle),
// the scene table and the scenes' handlers with the front end. The Game keeps only their records that the
// lower subsystems read (the story and tournament states, the anteroom sets).
#pragma once

#include <cstdint>
#include <string>

#include "data/BattleSetup.h"
#include "data/PresetTeams.h"
#include "data/Stage.h"
#include "data/WeaponKinds.h"
#include "game/DrawOrder.h"
#include "game/Effect.h"
#include "game/MenuPage.h"
#include "game/PlayMode.h"
#include "game/MessageLine.h"
#include "game/MessageWindow.h"
#include "game/SceneStates.h"
#include "game/League.h"
#include "game/StoryState.h"
#include "game/TournamentState.h"

// Scene numbers.
enum Scene : int32_t {
  SCENE_NONE = 0,
  SCENE_DEMO = 1,
  SCENE_TITLE = 2,
  SCENE_MODE_SELECT = 3,
  SCENE_STORY_CONFIG = 4,
  SCENE_OPTIONS = 5,
  SCENE_WEAPON_RATE = 6,
  SCENE_KEY_CONFIG = 7,
  SCENE_CHARACTER_SELECT = 8,
  SCENE_STAGE_SELECT = 9,
  SCENE_FIGHT_START = 10,
  SCENE_FIGHT = 11,
  SCENE_RESULTS = 12,
  SCENE_PROFILE_ENTRY = 13,
  SCENE_STORY_STATUS = 14,
  SCENE_MATCH_TABLE = 15,
  SCENE_MATCH_RESULT = 16,
  SCENE_RANKING = 17,
  SCENE_LEVEL_UP = 18,
  SCENE_ANTEROOM = 19,
  SCENE_SAVE_MENU = 20,
  SCENE_STAGE_PLAN = 21,
  SCENE_TEAM_EDIT = 22,
  SCENE_BOUT_ENTRY = 23,
  SCENE_BOUT_RANKING = 24,
  SCENE_AWARDS = 25,
  SCENE_FINAL_RANKING = 26,
  SCENE_TOURNAMENT_ENDING = 27,
  SCENE_COUNT = 27,
};

enum WipeState : uint8_t { WIPE_NONE = 0, WIPE_OPENING = 1, WIPE_CLOSING = 2 };
constexpr int32_t WIPE_FRAMES = 10;

// The wipe between two scenes: it closes over the scene that ends, then
// opens on the next one.
struct Wipe {
  int32_t counter = 0;  // frames of the wipe shown so far
  uint8_t state = WIPE_NONE;
};

constexpr int INPUT_COUNT = 11;  // Up, Down, Left, Right, Trigger1-5, Select, Start
constexpr int PLAYER_COUNT = 8;

class GraphicFrame;
class TilePat;

// What the story mode does for the Game when a story demo ends, filled in by
// the story mode at start-up.
class Game;

struct StoryServices {
  // Fills the setup in force for final story battle `type` (1 to 4; 1 is the
  // battle against the computer pair).
  void (*setupStoryFinalBattle)(Game& g, int32_t type) = nullptr;
};

constexpr int32_t DEMO_PATH_SIZE = 256;
// "Demo\" + name into `path`; false, with `path` empty, for a name that does
// not fit or that a script may not hand us (absolute, a drive letter, a
// leading backslash, a ".." component). An empty path loads as a missing file.
bool MakeDemoPath(const char* name, char (&path)[DEMO_PATH_SIZE]);
// What is wrong with a demo script that Stage::LoadDemo has just loaded, or
// failed to load (`loaded` its result), for the one line that names it in
// the run: missing or unreadable, else the first fault its reading found and
// what its stage lacks to play. `what` is empty for a whole script;
// `playable` tells whether anything on its stage can still play.
struct DemoScriptFault {
  std::string what;
  bool playable = true;
};
DemoScriptFault FaultOfDemoScript(const Stage& stage, const char* file, int loaded);

// The screen fade a stage program asks for, drawn over everything.
struct Fade {
  uint8_t kind = 0;  // 0 none, 1 to covered, 2 to uncovered
  uint8_t colour = 0;  // 0 black, 1 white
  int32_t framesLeft = 0;
  int32_t framesTotal = 0;
  uint8_t level = 0;  // the cover, 0 to 64 (whole)
};

// The depth-sorted draw list of a frame (DrawOrder.h): the actors' places
// and the stage objects' the stage program registers, allocated as the
// stage's objects are set up.
struct DrawList {
  int32_t length = 0;  // depth-object count + 24; an int, so it cannot wrap
  uint16_t* codes = nullptr;  // 16 bits, so that every object's code fits
  int32_t* keys = nullptr;
  uint8_t depthObjectCount = 0;
  int32_t* depthObjectTable = nullptr;
};

// The fight's outcome as it is decided, kept after it for the results and
// the modes.
struct FightOutcome {
  int32_t winnerTeam = -1;  // -1: a draw
  uint8_t teamPlaces[8] = {};  // 0 not placed, 1 the winners
  uint8_t teamPlaceCounter = 0;
  uint8_t fighterPlaces[8] = {};  // by slot; 255 out and waiting for a place
  uint8_t fighterPlaceCounter = 0;
  uint8_t standingCounts[8] = {};  // the members still standing per team
};

// The survival mode: the difficulty chosen, the level its opponents fight
// at, this battle's count of opponents beaten, and the best count at each
// difficulty (kept in the configuration file).
struct SurvivalState {
  uint8_t difficulty = 0;
  int32_t records[5] = {};
  int32_t level = 0;
  int32_t kills = 0;
  int16_t respawnDelays[8] = {};  // steps until a slot's next opponent
};

// The battle's pace: how many battle steps each frame runs, and what holds
// them back.
struct BattlePace {
  int32_t speedPercent = 100;      // the battle speed: 100 normal, 10 to 900
  int32_t speedAccumulator = 0;    // each whole 100 is one battle-step slot
  uint8_t gameSpeed = 1;           // the option: above 1, every that many frames none
  int32_t pauseValues[2] = {};     // the pause request, then paused
  int32_t blackoutFrames = 0;      // battle-step slots of blackout left
};

// The anteroom's pictures, loaded as it is entered and let go of when the
// battle, the match table or a demo takes the screen.
struct AnteroomArt {
  int32_t bodyPattern = -1;  // player 0's body picture; player 1's follows
  uint32_t frameCount = 0;
  GraphicFrame* frames = nullptr;
  uint32_t tileCount = 0;
  TilePat* tiles = nullptr;
};

// The menu pages the Game holds for the whole run (MenuPage.h): the page
// with the input, the general pages and the battle-setup pages, and what
// the menu canvas's cells show, for the windows' shadows.
struct MenuSet {
  MenuPage* activePage = nullptr;
  MenuPage pages[4];
  StoryRuleMenu storyRuleMenu;
  PlayerCountMenu playerCountMenu;
  TeamCountMenu teamCountMenu;
  TeamAssignMenu teamAssignMenu;
  BattleOptionPage battleOptionPage;
  DifficultyMenu difficultyMenu;
  ZWBattleMenu zwBattleMenu;
  ZWTeamMenu zwTeamMenu;
  uint8_t cellMap[40][25] = {};
};

// Each player's pad buttons and keyboard keys by input (Up, Down, Left,
// Right, Trigger1-5, Select, Start), kept in the configuration file.
struct ControlMaps {
  int8_t joystickMaps[PLAYER_COUNT][INPUT_COUNT] = {};
  uint8_t keyMaps[PLAYER_COUNT][INPUT_COUNT] = {};
};

// The demo scene's course: which demo the scene starts, what follows the
// one running, a stage program's request to end it, and the file a script
// asked to run next.
struct DemoCourse {
  int32_t selector = 0;
  int32_t followUp = 0;
  int32_t endRequest = 0;
  char pendingFile[260] = {};
  // The script that named the pending file, for naming a file that is not
  // there as that script's fault.
  std::string pendingAsker;
};

// What the battle's picture shows over the fighters: the screen flash and
// the status panel's display of the points each slot just scored (cleared
// as a battle starts).
struct BattleDisplay {
  uint8_t flash[2] = {};  // the screen flash: its mode, then its counter
  int8_t pointGains[8] = {};
  uint8_t pointGainTimers[8] = {};
};

// The story's players: their characters, which the save file keeps beside
// the story record (a saved story's own are only its previews), how many
// play, and the player whose character is being made: the profile entry
// starts that at 0 on a new story, the status moves it on to the next
// player; both read it for that player's pad and character.
struct StoryCast {
  StoryChar chars[STORY_PLAYERS];
  uint8_t playerCount = 1;
  uint16_t profilePlayer = 0;
};

class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- world services ----------------------------------------------------------
  void AllocDrawList(uint8_t n);
  void FreeDrawList();
  uint8_t SetDrawObject(uint8_t k, int32_t objectIndex);
  // Orders the draw list (see DrawOrder.h); no actors in the demo scene.
  void OrderDrawList(const ActorDepths* actors, const ObjectDepthFn& objectDepth);
  void SpawnEffect(const EffectDesc* desc);
  void ResetEffects();
  int32_t SetMapCell(int32_t cellX, int32_t cellY, int32_t kind, int32_t height, int32_t slope);

  // ---- forwarders to the stage ------------------------------------------------
  void GetScreenPos(Fighter* f, ScreenPoint* out) { stage.GetScreenPos(f, out); }
  int32_t GetScrollX() { return stage.GetScrollX(); }
  int32_t GetMapRows() { return stage.GetRowCount(); }
  int32_t GetMapColumns() { return stage.GetWidth() / 8; }
  int32_t GetGroundHeight(int32_t x, int32_t y) { return stage.GetGroundHeight(x, y); }
  int32_t GetScrollY() { return stage.GetScrollY(); }
  uint8_t GetSlope(int32_t cx, int32_t cy) { return stage.GetSlope(cx, cy); }
  int32_t GetCellKind(int32_t cx, int32_t cy) { return stage.GetCellKind(cx, cy); }
  int32_t GetStageCellTrap(int32_t cx, int32_t cy) { return stage.GetCellTrap(cx, cy); }

  // ---- scene requests (the scene machine itself runs in the front end) -------------
  void ReturnToTitle();
  void RequestScene(int32_t scene);  // next scene, closing wipe, counter 0
  int IsPaused() const { return pace.pauseValues[1] != 0; }

  // ---- demo scene -----------------------------------------------------------------
  void StartOpeningDemo();
  void StartStoryDemo1();
  void StartStoryDemo2();
  void StartStoryDemo3();
  void StartStoryEnding();
  void StartNorubeEnding();
  void StartPelgrathEnding();
  // `handedBy`, when given, is the script that handed the name over.
  void StartDemoFile(const char* name, const char* handedBy = nullptr);
  void EndDemo();
  void EndDemoScene();
  void SetNextDemoFileName(const char* name);
  void SetupStoryFinalBattle(int32_t type);

  // ---- music and fades ------------------------------------------------------------
  int PlayBgm(const char* name, int loop, int force);
  void SetFade(uint8_t kind, int32_t frames, uint8_t colour);
  void DrawFade();

  // ---- configuration file ---------------------------------------------------------
  void ReadConfig(const char* path);
  void WriteConfig(const char* path);

  // ---- battle services ------------------------------------------------------------
  void ShowSystemMessage(const char* text, int32_t frames);
  int32_t GetMeanLevel() const { return meanLevel; }
  int32_t GetSurvivalLevel() const { return survival.level; }

  // ---- story and tournament services -----------------------------------------------
  // The anteroom's frame and tile sets: each load frees its set first and
  // gives 0, the set empty, when the file cannot be opened; the tiles must
  // be there before the frames, which are mirrored against them. Freeing
  // an empty set does nothing.
  int LoadAnteroomTiles(const char* path);
  int LoadAnteroomCG(const char* path);
  void FreeAnteroomCG();
  void FreeAnteroomTiles();
  void FreePresetTeams();
  StoryChar* GetStoryChar(int i) { return i >= 0 && i < 2 ? &cast.chars[i] : nullptr; }
  // Writes the story into save slot 0 to 5; 0 when the file could not be
  // written whole, the slot's old file then kept.
  int SaveGame(int slot);
  // Reads slot 0 to 5 into the story and its characters, or with a preview
  // into that record only (its preview characters taking the file's); 0,
  // with nothing changed, when the file is missing, foreign or damaged.
  int LoadGame(int slot, StoryState* preview);
  // 0: the team of the bout ranking's current line; 1 to 4: tournament team
  // n - 1; null for any other n or while no line is shown.
  const char* GetTeamNameForText(int32_t n);

  // ---- menu drawing, into the menu canvas ---------------------------------------------
  void DrawMenuBack(int back, int bar);
  void DrawMenuWindow(int32_t x, int32_t y, int32_t w, int32_t h);
  BattleSetup& GetSettings() { return defaultSetup; }
  TournamentState& GetTournamentState() { return tournament; }
  int32_t* GetSurvivalRecords() { return survival.records; }
  StoryState& GetStoryState() { return story; }
  PlayMode GetPlayMode() const { return playMode; }

  // ---- the state: the setup in force and the scene machine first, then what the
  // selection scenes, the battle and the modes keep between frames -----------------
  BattleSetup defaultSetup;
  int32_t scene = SCENE_NONE;
  int32_t nextScene = SCENE_NONE;
  int32_t previousScene = SCENE_NONE;
  PlayMode playMode = PLAY_MODE_STORY;
  DemoCourse demo;
  Stage stage;
  MessageWindow messageWindow;
  int32_t messageWindowShown = 0;
  MessageLine noticeLine;
  TournamentState tournament;
  BattlePace pace;
  int32_t meanLevel = 0;
  Wipe wipe;
  // What the scenes remember, a record each (SceneStates.h), most of them
  // set as their scene is entered.
  ModeSelectState modeSelect;
  OptionsState options;
  WeaponRatesState weaponRates;
  InputAssignmentState inputAssignment;
  CharSelectSceneState charSelect;
  StageSelectState stageSelect;
  BattleScenesState battleScenes;
  StoryConfigState storyConfig;
  ProfileEntryState profileEntry;
  StoryStatusState storyStatus;
  SaveMenuState saveMenu;
  AnteroomState anteroom;
  TeamEditState teamEdit;
  StagePlanState stagePlan;
  BoutEntryState boutEntry;
  // Where the league ranking leads (RankingOpener): the match result sets
  // it after a match, the anteroom when the ranking is only looked at.
  uint8_t rankingOpener = RANKING_AFTER_MATCH;
  // The next battle's fighters by place with their colours, and its teams' sizes.
  LineUp lineUp;
  // The character select's skills page per place. The team edit and the
  // bout entry keep each team's skills page in the first four, and the bout
  // entry each team's panel view in the last four: the team edit clears all
  // eight as it opens, and a view stays from one bout entry to the next.
  uint8_t skillPages[8] = {};
  Effect effects[32];
  ControlMaps controls;
  DrawList drawList;
  SurvivalState survival;
  Fade fade;
  StoryState story;
  StoryCast cast;
  // The story league's groups, ranking and the scratch of its scenes,
  // rebuilt from the story record as each round begins.
  League league;
  AnteroomArt anteroomArt;
  char musicName[260] = {};
  PresetTeamTable presetTeams;
  MenuSet menus;
  int32_t mapChanged = 0;
  FightOutcome outcome;
  StoryServices storyServices;
  BattleDisplay battleDisplay;
};

extern Game g_Game;
