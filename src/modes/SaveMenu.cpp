// Scene 20, the save menu: six slots in two columns, each window showing
// what its own file holds, to load a story from (continuing from the mode
// select) or to save the story into (from the anteroom and after an ending).
#include <cstdio>
#include <cstring>

#include "battle/BattlePictures.h"
#include "data/MusicTitles.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/StorySave.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

const char CHOOSE_TO_SAVE[] = "きろくする　ファイルを　えらんでください";

int32_t& Cursor(Game& g) { return g.saveMenu.cursor; }
int32_t& Choice(Game& g) { return g.saveMenu.choice; }
int32_t& SlotFlags(Game& g) { return g.saveMenu.readableSlots; }

void DrawName(int32_t x, int32_t y, const StoryChar& c) {
  char name[STORY_NAME_BYTES + 1] = {};
  std::memcpy(name, c.GetName(), STORY_NAME_BYTES);
  DrawText(x, y, name, 0, g_MenuCanvas);
}

// Each slot's file read afresh into its preview.
void ReadSlots(Game& g) {
  SlotFlags(g) = 0;
  for (int i = 0; i < SAVE_SLOTS; ++i) {
    StoryState& preview = g.saveMenu.previews[i];
    preview = StoryState();
    if (g.LoadGame(i, &preview) != 0) SlotFlags(g) |= 1 << i;
  }
}

// Slot i's window with the preview of its own file.
void DrawSlot(Game& g, int i) {
  const int32_t cellX = 19 * (i / 3) + 1, cellY = 7 * (i % 3) + 1;
  g.DrawMenuWindow(cellX, cellY, 18, 6);
  const int32_t x = 8 * cellX, y = 8 * cellY;
  CanvasAscii(x + 16, y + 8, "NO%d", i + 1);
  if (!(SlotFlags(g) & (1 << i))) {
    DrawText(x + 48, y + 8, "ファイルがありません", 0, g_MenuCanvas);
    return;
  }
  const StoryState& preview = g.saveMenu.previews[i];
  DrawName(x + 48, y + 8, preview.previewChars[0]);
  DrawText(x + 88, y + 8, "＆", 0, g_MenuCanvas);
  DrawName(x + 96, y + 8, preview.previewChars[1]);
  if (preview.round == 0) {
    DrawText(x + 8, y + 20, "はじめから", 0, g_MenuCanvas);
  } else if (preview.round >= 17) {
    DrawText(x + 8, y + 20, "さいしゅうけっせん", 0, g_MenuCanvas);
  } else {
    CanvasAscii(x + 8, y + 20, "%2d", preview.round + 1);
    DrawText(x + 24, y + 20, "かいせん", 0, g_MenuCanvas);
  }
  CanvasAscii(x + 8, y + 32, "%2dPOINT", preview.points[0]);
  CanvasAscii(x + 88, y + 20, "LV%2d", preview.previewChars[0].GetLevel());
  CanvasAscii(x + 88, y + 32, "LV%2d", preview.previewChars[1].GetLevel());
}

// The help band with one or two lines.
void DrawHelp(Game& g, const char* first, const char* second = nullptr) {
  g.DrawMenuBack(0, 1);
  DrawText(16, 208, first, 0, g_MenuCanvas);
  if (second) DrawText(16, 224, second, 0, g_MenuCanvas);
}

// The help of the page the menu is on.
void DrawPageHelp(Game& g) {
  switch (g.saveMenu.page) {
    case SAVE_MENU_LOAD: DrawHelp(g, "よみこむ　ファイルを　えらんでください"); break;
    case SAVE_MENU_CONFIRM: DrawHelp(g, "ほんとうに　きろくして　よろしいですか？", "　　　　　いいよ！　　だめだ！"); break;
    case SAVE_MENU_SAVED: DrawHelp(g, "ばっちり　きろく　しました$1"); break;
    default: DrawHelp(g, CHOOSE_TO_SAVE); break;
  }
}

// The menu's entry, but for its composition: on the slot last used, its
// slots read, with the menu's music after the anteroom.
void OpenSaveMenu(Game& g) {
  g.scene = SCENE_SAVE_MENU;
  if (g.saveMenu.page == SAVE_MENU_LOAD || g.saveMenu.page == SAVE_MENU_CHOOSE) g.wipe.state = WIPE_OPENING;
  Cursor(g) = g.saveMenu.lastSlot < SAVE_SLOTS ? g.saveMenu.lastSlot : 0;
  ReadSlots(g);
  if (g.previousScene == SCENE_ANTEROOM) g.PlayBgm(music::MENU, 1, 0);
}

void LeaveSaveMenu(Game& g) {
  if (g.previousScene == SCENE_DEMO && g.demo.followUp == 5) {
    g.demo.selector = 1;  // after an ending: the opening
    g.RequestScene(SCENE_DEMO);
  } else {
    g.RequestScene(SCENE_ANTEROOM);
  }
}

int Decide(Game& g) {
  switch (g.saveMenu.page) {
    case SAVE_MENU_LOAD:
      if (!(SlotFlags(g) & (1 << Cursor(g)))) return REDRAW_NOTHING;
      g.saveMenu.lastSlot = static_cast<uint8_t>(Cursor(g));
      // The file changed since the menu was composed: show it as it is now.
      if (g.LoadGame(Cursor(g), nullptr) == 0) {
        ReadSlots(g);
        return REDRAW_ALL;
      }
      if (g.story.round != 0) MarkUsedFaces(g);
      g.anteroom.coachScene = 0;  // the anteroom loads its pictures afresh
      g.RequestScene(g.story.round != 0 ? SCENE_ANTEROOM : SCENE_STORY_CONFIG);
      return REDRAW_NOTHING;
    case SAVE_MENU_CHOOSE:
      g.saveMenu.page = SAVE_MENU_CONFIRM;
      Choice(g) = 0;
      return SAVE_MENU_HELP;
    case SAVE_MENU_CONFIRM:
      if (Choice(g) != 0) {
        g.saveMenu.page = SAVE_MENU_CHOOSE;
        return SAVE_MENU_HELP;
      }
      if (g.SaveGame(Cursor(g)) == 0) {
        g.saveMenu.page = SAVE_MENU_CHOOSE;
        return SAVE_MENU_NOT_SAVED;
      }
      // Saved: the menu as it opens, its slots read anew.
      g.saveMenu.lastSlot = static_cast<uint8_t>(Cursor(g));
      OpenSaveMenu(g);
      g.saveMenu.page = SAVE_MENU_SAVED;
      return REDRAW_ALL;
    default: LeaveSaveMenu(g); return REDRAW_NOTHING;
  }
}

}  // namespace

int RespondToSaveMenu(Game& g, const PadKeys& keys) {
  int32_t& cursor = Cursor(g);
  if (g.saveMenu.page == SAVE_MENU_LOAD || g.saveMenu.page == SAVE_MENU_CHOOSE) {
    if (keys.dx != 0) {
      cursor = (cursor + 3 * keys.dx + 6) % 6;
      PlaySystemSound(SND_CURSOUR);
    } else if (keys.dy != 0) {
      cursor = ((cursor % 3) + keys.dy + 3) % 3 + 3 * (cursor / 3);
      PlaySystemSound(SND_CURSOUR);
    }
  } else if (g.saveMenu.page == SAVE_MENU_CONFIRM && keys.dx != 0) {
    Choice(g) ^= 1;
    PlaySystemSound(SND_CURSOUR);
  }
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    return Decide(g);
  }
  if (!keys.b) return REDRAW_NOTHING;
  switch (g.saveMenu.page) {
    case SAVE_MENU_LOAD: g.RequestScene(SCENE_MODE_SELECT); break;
    case SAVE_MENU_CHOOSE: LeaveSaveMenu(g); break;
    case SAVE_MENU_CONFIRM: g.saveMenu.page = SAVE_MENU_CHOOSE; return SAVE_MENU_HELP;
    default: break;
  }
  return REDRAW_NOTHING;
}

void DrawSaveMenu(Game& g, int part) {
  switch (part) {
    case REDRAW_ALL:
      g.DrawMenuBack(1, 1);
      for (int i = 0; i < SAVE_SLOTS; ++i) DrawSlot(g, i);
      // Under the saved story's message lies the help of the slots, as on
      // the page it was saved from.
      DrawHelp(g, g.saveMenu.page == SAVE_MENU_LOAD ? "よみこむ　ファイルを　えらんでください" : CHOOSE_TO_SAVE);
      if (g.saveMenu.page == SAVE_MENU_SAVED) DrawPageHelp(g);
      break;
    case SAVE_MENU_HELP: DrawPageHelp(g); break;
    case SAVE_MENU_NOT_SAVED: DrawHelp(g, "きろく　できませんでした"); break;
    default: break;
  }
}

void EnterSaveMenu(Game& g) {
  OpenSaveMenu(g);
  DrawSaveMenu(g, REDRAW_ALL);
}

namespace {

// The slot cursor, and the confirmation's.
void DrawSaveMenuCursors(Game& g) {
  const int32_t cursor = Cursor(g);
  DrawText(12 + 152 * (cursor / 3), 16 + 56 * (cursor % 3), ">>", 0, -1);
  if (g.saveMenu.page == SAVE_MENU_CONFIRM) DrawText(44 + 48 * Choice(g), 224, ">>", 0, -1);
}

}  // namespace

void UpdateSaveMenu(Game& g) { RunMenuFrame(g, 0, {RespondToSaveMenu, DrawSaveMenu, DrawSaveMenuCursors}); }
