/*
 * Fills the slot variables and sound handles that the rest of the game draws and plays by, then
 * brings in the game data tables. LoadSystemResources runs the steps in a fixed order: menu
 * canvas, pictures, sounds, game data, mirrored weapon frames. The picture step walks a table
 * whose row order matters, because rows without a variable are reached by an offset from a
 * neighbour's slot. PlaySystemSound and DrawBoxMarks use the results at run time. FreeGameData
 * releases the data tables but leaves pictures and samples loaded.
 */
#include "data/SystemResources.h"

#include "data/CheerGirl.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "host/Files.h"
#include "host/Host.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "platform/SoundSystem.h"

int32_t g_MenuCanvas = -1;
// The first row of the picture table fills [1] and the second fills [0], so load order is the
// reverse of index order.
int32_t g_FontPat[2] = {-1, -1};
int32_t g_DamageFontPat = 0;
int32_t g_MenuBackPat = 0;
int32_t g_MenuFramePat = 0;
// Five consecutive rows cut 8, 2, 3, 2 and 13 cells, 28 in all, so the groups start at + 0, + 8, +
// 10, + 13 and + 15. Changing one count shifts the groups after it.
int32_t g_EffectPat = 0;
int32_t g_StatusPanelPatSurvival = 0;
int32_t g_StatusPanelPat = 0;
// The life-bar row just before this one takes three slots, and the digit row just after takes
// five. With this at 50, the bars are 47 to 49, the gauge 50 and 51, the digits 52 to 56.
int32_t g_GaugePat = 0;
int32_t g_LifeDigitPat = 0;
int32_t g_ComboGaugePat = 0;
int32_t g_ShadowPat = 0;
int32_t g_BoxMarkPat = 0;
int32_t g_FacePat = 0;
// The loader's result for the face row, which is the number of cells cut; 0 until that row has
// loaded.
int32_t g_FaceCount = 0;
int32_t g_RoundCallPat = 0;
int32_t g_StageSelectPat = 0;
int32_t g_ItemPat = 0;
int32_t g_WeaponSheetPat = 0;

// A negative entry is silent. Static storage starts at 0, which counts as a loaded sample, so
// ClearGameDataTables or LoadSystemSounds has to run before anything is played.
int32_t g_SystemSounds[SYSTEM_SOUND_COUNT];

// Position is the link to SystemSound: SND_TSUKITOBASI is 10 and picks the eleventh file. A file
// inserted in the middle needs its enum entry at the same place and a higher SYSTEM_SOUND_COUNT.
const char* const SYSTEM_SOUND_FILES[SYSTEM_SOUND_COUNT] = {
    "Sound\\Cursour.wav",     "Sound\\Click.wav",       "Sound\\Jump.wav",        "Sound\\Karaburi.wav",
    "Sound\\Hit01.wav",       "Sound\\Hit02.wav",       "Sound\\Down01.wav",      "Sound\\Sliding.wav",
    "Sound\\Tsukami.wav",     "Sound\\Hit03.wav",       "Sound\\Tsukitobasi.wav", "Sound\\Guard01.wav",
    "Sound\\Down03.wav",      "Sound\\GoodBy.wav",      "Sound\\Explosion01.wav", "Sound\\Special01.wav",
    "Sound\\Special02.wav",   "Sound\\Special03.wav",   "Sound\\Special04.wav",   "Sound\\Down02.wav",
    "Sound\\Taihou.wav",      "Sound\\Special05.wav",   "Sound\\Special06.wav",   "Sound\\Special07.wav",
    "Sound\\Hit04.wav",       "Sound\\Special08.wav",   "Sound\\Hit05.wav",       "Sound\\Special09.wav",
    "Sound\\Special10.wav",   "Sound\\Special11.wav",   "Sound\\WeaponGet.wav",   "Sound\\Bound01.wav",
    "Sound\\Bound02.wav",     "Sound\\Bound03.wav",     "Sound\\Bound04.wav",     "Sound\\Karaburi2.wav",
    "Sound\\Bound05.wav",     "Sound\\Special12.wav",   "Sound\\Special13.wav",   "Sound\\Special14.wav",
    "Sound\\Special15.wav",   "Sound\\Special16.wav",   "Sound\\Special17.wav",   "Sound\\Special18.wav",
    "Sound\\Special19.wav",   "Sound\\Special20.wav",   "Sound\\Command01.wav",   "Sound\\Special21.wav",
    "Sound\\Hit06.wav",       "Sound\\Hit07.wav",       "Sound\\Explosion02.wav", "Sound\\Dash.wav",
    "Sound\\Bound06.wav",     "Sound\\Throw01.wav",     "Sound\\LvUp!!.wav",      "Sound\\Cheer.wav",
    "Sound\\Hit08.wav",       "Sound\\SuperCombo.wav",  "Sound\\SplashDown.wav",  "Sound\\Teleport.wav",
};

namespace {

// These three share the value -1 but belong to different columns of the picture table: cell size,
// cell count and key index.
constexpr int32_t WHOLE = -1;
constexpr int32_t ALL = -1;
constexpr int32_t OPAQUE = -1;

const char FONT_TEXT[] = "フォントパターン作成に失敗しました。";
const char EFFECT_TEXT[] = "エフェクトグラフィック読み込みに失敗しました。";

int LoadPicture(const char* file, EntryPatParam& param) { return g_Screen.LoadBmpEntryPat(file, param); }

// Names the file the start could not go on without. A file that is there was
// refused: its reader has said why on the line before.
void ReportStartupFailure(const char* file) {
  host::ReportFileProblem(file, host::ResolveExisting(file) ? "cannot be used; the game cannot start without it"
                                                            : "missing; the game cannot start without it");
}
int32_t LoadSystemSample(const char* file) { return g_Sound.LoadSample(file); }

}  // namespace

// Consecutive loads take consecutive slots: the pictures kept without a
// variable of their own are found from the neighbouring one.
const SystemPicture SYSTEM_PICTURES[SYSTEM_PICTURE_COUNT] = {
    {2, "Graphic\\Font00.bmp", 0, 0, WHOLE, WHOLE, 1, 0, &g_FontPat[1], FONT_TEXT},
    {3, "Graphic\\Font01.bmp", 0, 0, WHOLE, WHOLE, 1, 0, &g_FontPat[0], FONT_TEXT},
    {4, "Graphic\\DamageFont.bmp", 0, 0, 8, 8, ALL, 0, &g_DamageFontPat, "ダメージ用フォントパターン作成に失敗しました。"},
    {5, "Graphic\\System04.bmp", 0, 0, 40, 8, 1, OPAQUE, &g_MenuBackPat, "メニュー用背景パターン作成に失敗しました。"},
    {6, "Graphic\\System04.bmp", 0, 8, 8, 8, 5, OPAQUE, nullptr, "メニュー用反転背景パターン作成に失敗しました。"},
    {7, "Graphic\\System04.bmp", 0, 16, 8, 8, 10, OPAQUE, &g_MenuFramePat, "メニュー用フレームパターン作成に失敗しました。"},
    {8, "Graphic\\Effect01.bmp", 0, 0, 8, 8, 8, 0, &g_EffectPat, EFFECT_TEXT},
    {9, "Graphic\\Effect01.bmp", 0, 16, 16, 16, 2, 0, nullptr, EFFECT_TEXT},
    {10, "Graphic\\Effect01.bmp", 0, 32, 8, 8, 3, 0, nullptr, EFFECT_TEXT},
    {11, "Graphic\\Effect01.bmp", 0, 40, 8, 8, 2, 0, nullptr, EFFECT_TEXT},
    {12, "Graphic\\Effect01.bmp", 0, 48, 32, 8, 13, 0, nullptr, EFFECT_TEXT},
    {13, "Graphic\\System01_S.bmp", 0, 0, WHOLE, WHOLE, 1, OPAQUE, &g_StatusPanelPatSurvival, nullptr},
    {14, "Graphic\\System01.bmp", 0, 0, WHOLE, WHOLE, 1, OPAQUE, &g_StatusPanelPat, "ウインドウパターン作成に失敗しました。"},
    {15, "Graphic\\System02.bmp", 0, 0, 48, 8, 3, 0, nullptr, "ライフバーパターン作成に失敗しました。"},
    {16, "Graphic\\System02.bmp", 0, 32, 48, 8, 2, 0, &g_GaugePat, "スーパーコンボゲージパターン作成に失敗しました。"},
    {17, "Graphic\\System02.bmp", 96, 32, 8, 8, 5, 0, nullptr, "スーパーコンボゲージ数字パターン作成に失敗しました。"},
    {18, "Graphic\\System02.bmp", 0, 24, 8, 8, 11, 0, &g_LifeDigitPat, "ライフウインドウ上数字グラフィック作成に失敗しました。"},
    {19, "Graphic\\System02.bmp", 104, 8, 40, 8, 1, 0, &g_ComboGaugePat, "合体技ゲージ作成に失敗しました。"},
    {20, "Graphic\\System02.bmp", 136, 16, 8, 8, 1, 0, nullptr, "合体技カーソル作成に失敗しました。"},
    {21, "Graphic\\Shadow.bmp", 0, 0, WHOLE, WHOLE, 1, 0, &g_ShadowPat, "影のパターン作成に失敗しました。"},
    {22, "Graphic\\Rect.bmp", 0, 0, 8, 8, ALL, 0, &g_BoxMarkPat, "判定枠パターン作成に失敗しました。"},
    {23, "stage\\kickass.wav", 0, 0, WHOLE, 8, ALL, 0, &g_FacePat, "顔グラフィックパターン作成に失敗。"},
    {24, "Graphic\\System03.bmp", 0, 0, 72, 40, ALL, 0, &g_RoundCallPat, "ランドコール用グラフィックパターン作成に失敗しました"},
    {25, "Graphic\\StageSelect.bmp", 0, 0, 32, 32, ALL, OPAQUE, &g_StageSelectPat, "ステージセレクト用グラフィックパターン作成に失敗しました"},
    {26, "Graphic\\Item.bmp", 0, 0, 16, 16, ALL, 0, &g_ItemPat, "アイテム用グラフィックパターン作成に失敗しました"},
    {27, "Graphic\\Weapon.bmp", 0, 0, WHOLE, WHOLE, 1, 0, &g_WeaponSheetPat, "武器用グラフィックパターン作成に失敗しました"},
};

// Marks the sound entries as not loaded; the samples themselves are not released.
void ClearGameDataTables() {
  for (int32_t& s : g_SystemSounds) s = -1;
}

int LoadSystemPictures(PictureLoader load) {
  // 0 stands for "no survival panel yet". Resetting it keeps a slot from an earlier call from
  // hiding a failed load in this one.
  g_StatusPanelPatSurvival = 0;
  for (const SystemPicture& pic : SYSTEM_PICTURES) {
    EntryPatParam param;
    param.x = pic.x;
    param.y = pic.y;
    param.cellWidth = pic.cellWidth;
    param.cellHeight = pic.cellHeight;
    param.count = pic.count;
    param.keyIndex = pic.keyIndex;
    const int loaded = load(pic.file, param);
    if (loaded == 0) {
      // The text decides how serious a failure is: with one, the load stops and rows already
      // loaded stay loaded; without one, the slot becomes 0 and the next row follows.
      if (pic.failText) {
        ShowMessageBox(pic.failText, "Error");
        ReportStartupFailure(pic.file);
        return 0;
      }
      if (pic.keep) *pic.keep = 0;
      continue;
    }
    // A row without a variable still takes its slots, which keeps the neighbour offsets right.
    if (pic.keep) *pic.keep = param.first;
    if (pic.keep == &g_FacePat) g_FaceCount = loaded;
    // Without a survival panel of its own the survival mode shows the normal one.
    if (pic.keep == &g_StatusPanelPat && g_StatusPanelPatSurvival == 0) g_StatusPanelPatSurvival = g_StatusPanelPat;
  }
  return 1;
}

// No result is checked, so a sample that fails to load doesn't stop the start.
void LoadSystemSounds(SampleLoader load) {
  for (int32_t& s : g_SystemSounds) s = -1;
  for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i) g_SystemSounds[i] = load(SYSTEM_SOUND_FILES[i]);
}

// Needs the weapon frames and tiles in place, so it runs after LoadGameData; with a count of 0 it
// does nothing.
void MirrorWeaponFrames() {
  for (uint16_t i = 0; i < g_WeaponFrameCount; ++i) MirrorWeaponFrame(g_WeaponFrames[i], g_WeaponTiles.get());
}

int LoadSystemResources() {
  g_MenuCanvas = g_Screen.CreatePat(-1, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
  if (g_MenuCanvas < 0) return 0;
  if (!LoadSystemPictures(&LoadPicture)) return 0;
  LoadSystemSounds(&LoadSystemSample);
  // The roster checks its faces against g_FaceCount: the face sheet is in by now.
  if (!LoadGameData()) {
    // The start ends without a message box here; the line says why.
    ReportStartupFailure(GameDataFailure().c_str());
    // Drops whatever tables were filled before the failure.
    FreeGameData();
    return 0;
  }
  MirrorWeaponFrames();
  CountPaletteFiles();
  LoadSpCharRemap();
  return 1;
}

void FreeGameData() {
  FreeSkinTables();
  FreeSkinColors();
  FreeHeadTables();
  FreeRoster();
  FreeCheerGirls();
  FreeGraphicsTables();
}

int32_t PlaySystemSound(int entry, int32_t channel) {
  // The range test comes first so that the table is never read outside 0 to 59.
  if (entry < 0 || entry >= SYSTEM_SOUND_COUNT || g_SystemSounds[entry] < 0) return -1;
  return g_Sound.PlaySample(g_SystemSounds[entry], channel, 100, 100, 0);
}

void DrawBoxMarks(const Rect& box, int32_t sx, int32_t sy, int32_t first) {
  // Only four zeros count as empty; a box of no width elsewhere still gets its marks.
  if (box.left == 0 && box.top == 0 && box.right == 0 && box.bottom == 0) return;
  // Edges may arrive swapped: left 12 and right -4 become -4 and 12.
  const int32_t left = box.left < box.right ? box.left : box.right;
  const int32_t right = box.left < box.right ? box.right : box.left;
  const int32_t top = box.top < box.bottom ? box.top : box.bottom;
  const int32_t bottom = box.top < box.bottom ? box.bottom : box.top;
  // The order is top left, top right, bottom left, bottom right, matching the mark cells.
  // Subtracting the 8-pixel cell size keeps marks inside the box: with sx 100, left 10 and right
  // 30, they start at 110 and 122 and the second ends at 130.
  const int32_t xs[4] = {sx + left, sx + right - 8, sx + left, sx + right - 8};
  const int32_t ys[4] = {sy + top, sy + top, sy + bottom - 8, sy + bottom - 8};
  for (int k = 0; k < 4; ++k) {
    DrawPatInfo info;
    info.PatNum = g_BoxMarkPat + first + k;
    info.x = xs[k];
    info.y = ys[k];
    g_Screen.DrawPat(info);
  }
}
