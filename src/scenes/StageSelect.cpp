// Scene 9, the stage select: player 1 turns the carousel of stage pictures,
// the random entry first, and A starts the fight on the entry in the middle.
#include "data/MusicTitles.h"
#include "scenes/StageSelect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/Battle.h"
#include "data/StageInfo.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/SceneKit.h"
#include "platform/BitMap.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "scenes/FrontEndScenes.h"
#include "scenes/StageCarousel.h"

namespace {

const char TITLE[] = "ステージ　セレクト";
const char RANDOM_NAME[] = "ランダム";
const char NAMELESS[] = "ステージ　　";
const char RANDOM_HELP[] = "ランダムで　ステージが　せんたくされます";

// The state lives in two places, the entry in the default setup and the offsets in the scene's
// record. This gathers a copy, so changes to it are lost unless Keep writes them back.
Carousel CarouselOf(const Game& g) {
  Carousel c;
  c.stages = g_Battle.stageCount;
  c.entry = g.defaultSetup.stage;
  c.slide = g.stageSelect.slide;
  c.flip = g.stageSelect.flip;
  return c;
}

void Keep(Game& g, const Carousel& c) {
  g.defaultSetup.stage = static_cast<uint8_t>(c.entry);
  g.stageSelect.slide = c.slide;
  g.stageSelect.flip = c.flip;
}

// Entry e sits at index e - 1, because entry 0 is the random one. Null stands for that entry, a
// number out of range, or a list that is not there.
const StageInfo* StageOf(int32_t entry) {
  if (entry < 1 || entry > g_Battle.stageCount || !g_Battle.stageList) return nullptr;
  return &g_Battle.stageList[entry - 1];
}

void DrawSlot(const Carousel& c, int32_t k) {
  const int32_t entry = CarouselSlotEntry(c, k);
  int32_t pat = g_StageSelectPat;  // the frame alone, for a stage with no picture
  if (entry == 0) pat = g_StageSelectPat + 1;
  else if (const StageInfo* stage = StageOf(entry); stage && stage->GetPicture() > 0) pat = stage->GetPicture();
  if (pat <= 0) return;
  Rect source;
  int32_t x = 0, y = 0;
  if (!ClipToCarouselWindow(CarouselSlotX(c, k), CarouselSlotY(c), source, x, y)) return;
  // A select picture smaller than the frame shows what it has.
  if (const Pattern* picture = g_Screen.GetPattern(pat)) {
    // The width left is the picture's own width minus the columns already clipped: a picture 20
    // wide with 16 cut off shows 4. The result can be zero or negative, hence the second test
    // below.
    source.right = std::min<int32_t>(source.right, picture->GetWidth() - source.left);
    source.bottom = std::min<int32_t>(source.bottom, picture->GetHeight() - source.top);
  }
  if (source.right <= 0 || source.bottom <= 0) return;
  DrawPatInfo info;
  info.PatNum = pat;
  info.x = x;
  info.y = y;
  g_Screen.DrawPatRect(info, source);
}

}  // namespace

StageNameLine GetStageNameLine(int32_t entry) {
  StageNameLine line;
  if (entry == 0) {
    line.text = RANDOM_NAME;
  } else if (const StageInfo* stage = StageOf(entry); stage && stage->GetName()) {
    line.text = stage->GetName();
  } else {
    line.text = NAMELESS;
    // The mask limits the number to 255, three digits, which with the terminator just fits the
    // four characters of line.number.
    std::snprintf(line.number, sizeof line.number, "%02d", entry & 0xFF);
  }
  // Centres by bytes, moving left 2 pixels for each: a text of 20 bytes starts at 120.
  line.x = 160 - 2 * static_cast<int32_t>(std::strlen(line.text));
  return line;
}

void EnterStageSelect(Game& g) {
  g.scene = SCENE_STAGE_SELECT;
  g.wipe.state = WIPE_OPENING;
  // Each visit starts on the random entry, whatever stage was chosen before.
  g.defaultSetup.stage = 0;
  g.stageSelect.slide = 0;
  g.stageSelect.flip = 0;

  // Paired with ReleaseStageSelect, which the scene table runs as this scene's exit.
  g_Battle.LoadStageSelectPictures();

  g.DrawMenuBack(1, 1);
  g.DrawMenuWindow(10, 2, 20, 4);
  g.DrawMenuWindow(7, 8, 27, 12);
  g.PlayBgm(music::CHARACTER_SELECT, 1, 0);
}

void UpdateStageSelect(Game& g) {
  Carousel c = CarouselOf(g);
  UpdatePlayerInput(0);
  const PadKeys keys = ReadPadKeys(0, OppositeKeys::DOWN_AND_LEFT_WIN);
  // The wipe is tested first, so a press while the curtain moves starts nothing. The cursor sound
  // plays just when a move really begins.
  if (g.wipe.state == WIPE_NONE && StartCarouselMove(c, keys.dx, keys.dy)) PlaySystemSound(SND_CURSOUR);

  ShowCanvas();
  DrawText(128, 32, TITLE, 0, -1);

  const StageNameLine name = GetStageNameLine(c.entry);
  DrawText(name.x, 94, name.text, 0, -1);
  if (name.number[0]) DrawNumberText(168, 94, name.number, 0, -1);

  const Rect bar{0, 200, SCREEN_WIDTH, SCREEN_HEIGHT};
  g_Screen.FillRect(&bar, 0);
  const StageInfo* stage = StageOf(c.entry);
  const char* help = c.entry == 0 ? RANDOM_HELP : stage ? stage->GetHelp() : nullptr;
  if (help) DrawText(24, 208, help, 0, -1);

  // At rest, slots 0 to 2 lie at x 80, 144 and 208, the outer two partly clipped. A slide brings
  // in one more on the side it comes from: at slide 7, slot 3 is at 216, inside the right edge of
  // 232.
  const int32_t first = c.slide < 0 ? -1 : 0;
  const int32_t last = c.slide > 0 ? 3 : 2;
  for (int32_t k = first; k <= last; ++k) DrawSlot(c, k);

  // Advancing after the drawing lets the first frame of a move show its offset of 1. Keep has to
  // follow, as c is a copy.
  AdvanceCarousel(c);
  Keep(g, c);

  if (g.wipe.state == WIPE_NONE && keys.a) {
    PlaySystemSound(SND_CLICK);
    g.RequestScene(SCENE_FIGHT);
  }
}
