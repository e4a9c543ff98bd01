// The pictures, sounds and game data loaded at start that live for the whole
// run, and the pattern slots by which the rest of the game names them.
#pragma once

#include <cstddef>
#include <cstdint>

struct EntryPatParam;

constexpr int SYSTEM_SOUND_COUNT = 60;
constexpr int SYSTEM_PICTURE_COUNT = 26;  // pictures 2 to 27; 1 is the menu canvas

// System sound table entries, in the table's fixed order.
enum SystemSound : int {
  SND_CURSOUR = 0,
  SND_CLICK,
  SND_JUMP,
  SND_KARABURI,
  SND_HIT01,
  SND_HIT02,
  SND_DOWN01,
  SND_SLIDING,
  SND_TSUKAMI,
  SND_HIT03,
  SND_TSUKITOBASI,  // 10
  SND_GUARD01,
  SND_DOWN03,
  SND_GOODBY,
  SND_EXPLOSION01,
  SND_SPECIAL01,
  SND_SPECIAL02,
  SND_SPECIAL03,
  SND_SPECIAL04,
  SND_DOWN02,
  SND_TAIHOU,  // 20
  SND_SPECIAL05,
  SND_SPECIAL06,
  SND_SPECIAL07,
  SND_HIT04,
  SND_SPECIAL08,
  SND_HIT05,
  SND_SPECIAL09,
  SND_SPECIAL10,
  SND_SPECIAL11,
  SND_WEAPONGET,  // 30
  SND_BOUND01,
  SND_BOUND02,
  SND_BOUND03,
  SND_BOUND04,
  SND_KARABURI2,
  SND_BOUND05,
  SND_SPECIAL12,
  SND_SPECIAL13,
  SND_SPECIAL14,
  SND_SPECIAL15,  // 40
  SND_SPECIAL16,
  SND_SPECIAL17,
  SND_SPECIAL18,
  SND_SPECIAL19,
  SND_SPECIAL20,
  SND_COMMAND01,
  SND_SPECIAL21,
  SND_HIT06,
  SND_HIT07,
  SND_EXPLOSION02,  // 50
  SND_DASH,
  SND_BOUND06,
  SND_THROW01,
  SND_LVUP,
  SND_CHEER,
  SND_HIT08,
  SND_SUPERCOMBO,
  SND_SPLASHDOWN,
  SND_TELEPORT,  // 59
};

// The files of the system sound table, in its order.
extern const char* const SYSTEM_SOUND_FILES[SYSTEM_SOUND_COUNT];

// ---- pattern slots of the system pictures --------------------------------------------
extern int32_t g_MenuCanvas;
extern int32_t g_FontPat[2];                 // [0] the ASCII sheet, [1] the kana sheet
extern int32_t g_DamageFontPat;              // digits 0-9
extern int32_t g_MenuBackPat;                // the background strip; + 1 + k the shadow of its column k
extern int32_t g_MenuFramePat;               // the ten window frame tiles
extern int32_t g_EffectPat;                  // the first of 28 effect slots
extern int32_t g_StatusPanelPatSurvival;     // the survival panel, or the normal one
extern int32_t g_StatusPanelPat;             // + 1 to + 3 the life-bar cells
extern int32_t g_GaugePat;                   // - 3 to - 1 the life bars; + 2 to + 6 the gauge digits
extern int32_t g_LifeDigitPat;               // markers on the life window
extern int32_t g_ComboGaugePat;              // + 1 the marker
extern int32_t g_ShadowPat;
extern int32_t g_BoxMarkPat;                 // + 0 to 3 body box corners, + 4 to 7 attack box corners
extern int32_t g_FacePat;                    // face n = g_FacePat + n
extern int32_t g_FaceCount;
extern int32_t g_RoundCallPat;
extern int32_t g_StageSelectPat;
extern int32_t g_ItemPat;                    // item kind k = g_ItemPat + k - 1
extern int32_t g_WeaponSheetPat;

extern int32_t g_SystemSounds[SYSTEM_SOUND_COUNT];

// One row of the picture table: where its cells are cut and where its first
// slot is kept.
struct SystemPicture {
  int number;  // 2 to 27
  const char* file;
  int32_t x, y;
  int32_t cellWidth, cellHeight;  // -1 the whole width or height
  int32_t count;                  // -1 all
  int32_t keyIndex;               // -1 opaque
  int32_t* keep;                  // null: found relative to another slot
  const char* failText;           // null: its failure is not an error
};
extern const SystemPicture SYSTEM_PICTURES[SYSTEM_PICTURE_COUNT];

using PictureLoader = int (*)(const char* file, EntryPatParam& param);
using SampleLoader = int32_t (*)(const char* file);

// Loads everything; 0 ends the start-up (a missing picture has shown its
// text, missing game data shows nothing).
int LoadSystemResources();
// The steps of the start-up, with the loaders passed in (the tests hand in
// loaders that fail on purpose). The pictures: 0 after showing the text of
// the first that failed.
int LoadSystemPictures(PictureLoader load);
void LoadSystemSounds(SampleLoader load);
// Derives the facing-1 data of the weapon frames from the weapon grids.
void MirrorWeaponFrames();

// Frees every table the game data load filled; safe in any state.
void FreeGameData();
// Clears every table that LoadSystemResources fills and FreeGameData frees.
void ClearGameDataTables();

// Plays a system sound entry at 100 % on `channel`, -1 the first free one;
// the channel it plays on, or -1 when nothing played.
int32_t PlaySystemSound(int entry, int32_t channel = -1);

struct Rect;
// The collision-box view's four corner marks of `box` placed at (sx, sy):
// first 0 for a body box, 4 for an attack box. Nothing for an empty box.
void DrawBoxMarks(const Rect& box, int32_t sx, int32_t sy, int32_t first);
