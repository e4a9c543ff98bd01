// The anteroom (scene 19): the players' pair animated from the anteroom's own
// frames over its picture, the coach's lines at the turns of the story, and
// the menu of the next match, the status, the ranking and the save. Also the
// final battles that its next match and the story demos lead into.
#include "data/MusicTitles.h"
#include "modes/Anteroom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/BattlePictures.h"
#include "data/BattleSetup.h"
#include "data/CharFrameDraw.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/League.h"
#include "game/TextDraw.h"
#include "host/Files.h"
#include "host/Host.h"
#include "modes/SceneKit.h"
#include "modes/ModeScenes.h"
#include "modes/StoryScenes.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

constexpr int PLAYER_1 = 0;
constexpr int32_t LAST_LEAGUE_ROUND = 17;
constexpr int32_t FINALS_STAGE = 8;
constexpr uint8_t STORY_DEMO_2 = 3;
constexpr uint8_t NO_STYLE_BODY = 4;  // style 4 has no body picture of its own and is not drawn
constexpr const char* TITLE = "しゅつじょうせんしゅ　ひかえしつ";
constexpr const char* ITEMS[4] = {"つぎのしあい", "ステータス", "ランキング", "きろく"};
constexpr const char* ITEM_HELP[4] = {"つぎのしあいに　すすみます", "キャラの　ステータスを　みることが　できます",
                                      "げんざいの　ランキングを　かくにん　できます",
                                      "データを　きろくすることが　できます"};

struct CoachPage {
  const char* first;
  const char* second;
};
// By message 1 to 4, pages 1 to 3; a page without a first line is not there.
constexpr CoachPage COACH_LINES[4][3] = {
    {{"つぎは　さいごの　しあいだ！", nullptr},
     {"きみたちが　やられるか、それとも　このしあいに　しょうりするかは", "きみたち　しだいだ…"},
     {"ゆうしょうを　めざし　がんばってくれ！！", nullptr}},
    {{"きみたちは　おしくも　ゆうしょうを　のがしてしまった…", nullptr},
     {"データをきろくし　さいチャレンジしてくれ！", nullptr},
     {nullptr, nullptr}},
    {{"まけてしまった　きみたちに　もういちど　チャンスを　あたえよう", nullptr},
     {"このチャンスを　いかして　ぜったいに　かちぬいてくれ！", nullptr},
     {nullptr, nullptr}},
    {{"のるべは　まんぞくしたのか　かえっていった。", nullptr},
     {"きを　とりなおして　チャンピオンに　ちょうせんだ！", nullptr},
     {nullptr, nullptr}},
};

// The final battles by type 1 to 4: the fighters, the opponents' team size,
// and each opponent's roster character, style, kind and (-1 kept) colour.
struct FinalOpponent {
  uint16_t character;
  uint8_t style;
  uint8_t kind;
  int8_t colour;
};
struct FinalLineUp {
  uint8_t fighters;
  uint8_t opponents;
  FinalOpponent members[4];
};
constexpr uint8_t KIND_BY_DEFEATS = 255;  // type 3: the special character's form by the defeats
constexpr FinalLineUp FINALS[4] = {
    {4, 2, {{16, 4, 0, -1}, {17, 4, 0, -1}}},
    {6, 4, {{18, 2, 0, 2}, {19, 1, 0, 2}, {20, 0, 0, 2}, {21, 3, 0, 2}}},
    {3, 1, {{0, 0, KIND_BY_DEFEATS, -1}}},
    {4, 2, {{0, 0, 3, -1}, {0, 0, 4, -1}}},
};
constexpr uint8_t KIND_SPECIAL_WEAK = 1, KIND_SPECIAL_STRONG = 2;

bool Blinking() { return (g_FrameCount / 5) % 2 == 0; }

// The room's picture, loaded for the canvas and let go again at once.
void DrawRoomPicture() {
  EntryPatParam picture;
  picture.cellWidth = 110;
  picture.cellHeight = 78;
  picture.count = 1;
  picture.keyIndex = -1;
  if (g_Screen.LoadBmpEntryPat("Graphic\\Anteroom.bmp", picture) < 1) return;
  DrawPatInfo info;
  info.PatNum = picture.first;
  info.x = 104;
  info.y = 48;
  g_Screen.DrawPatToPat(g_MenuCanvas, info);
  g_Screen.ReleasePat(picture.first);
}

// The body pictures of both story characters through palette file 1 and
// their skins, with the head icons of their heads and skins after them, all
// released together from the first body on; a pair that did not load whole
// is not drawn.
void LoadBodies(Game& g) {
  if (g_HeadSkinPat)
    for (int32_t h = 0; h < g_HeadCount; ++h)
      if (g_HeadSkinPat[h])
        for (int32_t s = 0; s < g_SkinCount; ++s) g_HeadSkinPat[h][s] = 0;
  g.anteroomArt.bodyPattern = -1;
  int32_t first = -1;
  bool whole = true;
  for (int i = 0; i < STORY_PLAYERS; ++i) {
    const StoryChar& c = g.cast.chars[i];
    const uint8_t style = c.GetStyle() == NO_STYLE_BODY ? 0 : c.GetStyle();
    char path[40];
    std::snprintf(path, sizeof path, "Graphic\\AnteroomBody%02d.bmp", style + 1);
    const int32_t pattern = whole ? LoadPatternWithPalette(path, 0, c.GetSkinIndex()) : -1;
    if (i == 0) first = pattern;
    if (pattern < 0 || (i == 1 && pattern != first + 1)) whole = false;
    if (g_HeadSkinPat && c.GetHead() < g_HeadCount && c.GetSkinIndex() < g_SkinCount && g_HeadSkinPat[c.GetHead()])
      g_HeadSkinPat[c.GetHead()][c.GetSkinIndex()] = 1;
  }
  if (!whole) {
    // Nothing of the pair is drawn, so no icons are made that nothing would release.
    if (first >= 0) g_Screen.ReleasePat(first);
    return;
  }
  g.anteroomArt.bodyPattern = first;
  BuildHeadIcons();
}

constexpr const char* TILE_FILE = "Data\\AnteroomTilePat.dat";
constexpr const char* FRAME_FILE = "Data\\AnteroomCG.dat";
constexpr uint32_t PAIR_FRAMES = 17;  // frames 0 to 16 are the pair's animation
constexpr const char* DRAWN_WITHOUT = "; the anteroom's pair is drawn without what it lacks";

// The anteroom reads its files to whatever they hold; one that is there but
// damaged is named once in the run. A missing one leaves its set empty
// without a word.
void NameDamagedAnteroomFiles(const Game& g) {
  std::vector<uint8_t> bytes;
  bool tilesWhole = false;
  if (host::ResolveExisting(TILE_FILE) && host::ReadWholeFile(TILE_FILE, bytes)) {
    const std::string why = DescribeRecordCheck(CheckTilePatBytes(bytes), "grids");
    tilesWhole = why.empty();
    if (!tilesWhole) host::ReportFileProblemOnce(TILE_FILE, why + DRAWN_WITHOUT);
  }
  if (!host::ResolveExisting(FRAME_FILE) || !host::ReadWholeFile(FRAME_FILE, bytes)) return;
  // Parts beyond a tile file that is itself cut short are its fault, not the frames'.
  const RecordCheck frames = CheckCharGraphicBytes(bytes, tilesWhole ? int64_t{g.anteroomArt.tileCount} : -1);
  std::string why = DescribeRecordCheck(frames, "frames");
  if (why.empty() && frames.whole < PAIR_FRAMES)
    why = "holds " + std::to_string(frames.whole) + " frames, fewer than the " + std::to_string(PAIR_FRAMES) +
          " of the pair's animation";
  if (why.empty() && frames.strayFrame >= 0)
    why = "frame " + std::to_string(frames.strayFrame) + " names grid " + std::to_string(frames.strayGrid) + ", and " +
          TILE_FILE + " holds " + std::to_string(g.anteroomArt.tileCount) + " grids";
  if (!why.empty()) host::ReportFileProblemOnce(FRAME_FILE, why + DRAWN_WITHOUT);
}

}  // namespace

AnteroomState& AnteroomOf(Game& g) { return g.anteroom; }

uint8_t ChooseCoachScene(const Game& g) {
  if (g.story.carriedWeapon[0] != 0 || g.story.carriedWeapon[1] != 0) return 4;
  const uint8_t place = g.outcome.teamPlaces[0];
  if (place == 1 || (place < 3 && g.story.teamsPerFight > 2)) return static_cast<uint8_t>(Random() % 3 + 1);
  return static_cast<uint8_t>(100 + Random() % 4);
}

uint8_t ChooseCoachMessage(Game& g) {
  if (g.story.round == LAST_LEAGUE_ROUND) return g.league.ranks[0] == 1 ? 1 : 2;
  if (g.story.round < LAST_LEAGUE_ROUND) return 0;
  // A lost final: against the special character the story goes back to the
  // second demo, and every later attempt is against the pair.
  if (g_Fighters[2].GetKind() != KIND_SPECIAL_CHARACTER) return 3;
  g.story.defeatCount = 7;
  g.story.round = LAST_LEAGUE_ROUND;
  return 4;
}

int32_t CoachMessagePages(uint8_t message) {
  if (message < 1 || message > 4) return 0;
  int32_t pages = 0;
  for (const CoachPage& p : COACH_LINES[message - 1]) pages += p.first != nullptr;
  return pages;
}

const char* CoachLine(uint8_t message, int32_t page, int32_t line) {
  if (page < 1 || page > CoachMessagePages(message)) return nullptr;
  const CoachPage& p = COACH_LINES[message - 1][page - 1];
  return line == 0 ? p.first : line == 1 ? p.second : nullptr;
}

const char* AnteroomItemHelp(int32_t item) { return item >= 0 && item < 4 ? ITEM_HELP[item] : nullptr; }

int32_t AnteroomFirstPlayer(uint8_t coachScene) { return coachScene == 103 ? 1 : 0; }

int32_t AnteroomDraws(uint8_t coachScene, int32_t i, uint32_t c, AnteroomDraw (&out)[2]) {
  if (i < 0 || i > 1) return 0;
  const int32_t a = (c / 2) % 10 > 5 ? 1 : 0;
  const int32_t side = 144 + 32 * i;
  AnteroomDraw& d = out[0];
  d = AnteroomDraw{};
  d.x = side;
  d.y = 112;
  switch (coachScene) {
    case 1: d.mirror = i == 1; d.frame = a; return 1;
    case 2: {
      const int32_t beat = static_cast<int32_t>((c / 10) % 2);
      d.x = 152 + 15 * i;
      d.mirror = i == 0;
      d.frame = 2 + beat;
      out[1] = AnteroomDraw{};
      out[1].x = 168 - 17 * i;
      out[1].y = 112 + 2 * beat;
      out[1].mirror = i == 1;
      out[1].frame = 4;
      return 2;
    }
    case 3: d.mirror = i == 1; d.frame = 5 + a; return 1;
    case 4: d.mirror = i == 1; d.frame = 13 + a; d.weapon = true; return 1;
    case 100:
    case 103: {
      // 103 is 100 with the players in each other's places.
      const int32_t place = coachScene == 103 ? 1 - i : i;
      d.x = 160;
      d.y = 112 - 3 * place;
      d.mirror = place == 0;
      d.frame = (place == 0 ? 9 : 7) + a;
      d.headIcon = true;
      return 1;
    }
    case 101: d.mirror = i == 1; d.frame = (c / 3) % 10 > 5 ? 12 : 11; return 1;
    case 102: d.mirror = i == 0; d.frame = 15 + static_cast<int32_t>((c / 12) % 2); return 1;
    default: return 0;
  }
}

void DrawAnteroomPair(Game& g) {
  if (g.anteroomArt.bodyPattern < 0 || !g.anteroomArt.frames || !g.anteroomArt.tiles) return;
  const int32_t first = AnteroomFirstPlayer(g.anteroom.coachScene);
  for (int32_t n = 0; n < STORY_PLAYERS; ++n) {
    const int32_t i = n == 0 ? first : 1 - first;
    const StoryChar& c = g.cast.chars[i];
    if (c.GetStyle() >= NO_STYLE_BODY) continue;
    AnteroomDraw draws[2];
    const int32_t count = AnteroomDraws(g.anteroom.coachScene, i, g_FrameCount, draws);
    for (int32_t k = 0; k < count; ++k) {
      const AnteroomDraw& d = draws[k];
      if (d.frame < 0 || static_cast<uint32_t>(d.frame) >= g.anteroomArt.frameCount) continue;
      DrawPatInfo info;
      info.PatNum = g.anteroomArt.bodyPattern + i;
      info.x = d.x;
      info.y = d.y;
      info.mirrorX = d.mirror;
      const int32_t head = d.headIcon ? c.GetHeadIcon() : 0;
      const uint8_t weapon = d.weapon ? g.story.carriedWeapon[i] : 0;
      DrawCharFrame(info, g.anteroomArt.frames[d.frame], g.anteroomArt.tiles, c.GetFace(), head, weapon);
    }
  }
}

void DrawAnteroom(Game& g, int32_t part) {
  AnteroomState& s = AnteroomOf(g);
  if (part == REDRAW_ALL || part == ANTEROOM_MENU) {
    g.DrawMenuBack(1, 0);
    g.DrawMenuWindow(9, 3, 22, 14);
    g.DrawMenuWindow(11, 1, 18, 4);
    CanvasText(160 - 2 * static_cast<int32_t>(std::strlen(TITLE)), 20, TITLE);
    DrawRoomPicture();
    g.DrawMenuWindow(8, 18, 24, 5);
    for (int32_t i = 0; i < 4; ++i) {
      if ((i == ITEM_NEXT_MATCH && !s.nextMatchEnabled) || (i == ITEM_RANKING && !s.rankingEnabled)) continue;
      CanvasText(96 + 72 * (i % 2), 152 + 16 * (i / 2), ITEMS[i]);
    }
  }
  if (part == REDRAW_ALL || part == ANTEROOM_BAND) {
    g.DrawMenuBack(0, 1);
    if (s.linePage > 0) {
      CanvasText(16, 208, CoachLine(g.anteroom.coachMessage, s.linePage, 0));
      CanvasText(16, 224, CoachLine(g.anteroom.coachMessage, s.linePage, 1));
    } else {
      CanvasText(16, 208, AnteroomItemHelp(s.cursor));
    }
  }
}

void EnterAnteroom(Game& g) {
  g.scene = SCENE_ANTEROOM;
  g.wipe.state = WIPE_OPENING;
  AnteroomState& s = AnteroomOf(g);
  s.cursor = ITEM_NEXT_MATCH;
  s.linePage = 0;
  s.nextMatchEnabled = 1;
  s.rankingEnabled = 1;
  g.anteroom.coachMessage = 0;
  SortRanking(g.story, g.league);
  if (g.story.round == LAST_LEAGUE_ROUND && g.league.ranks[0] > 1) {
    s.nextMatchEnabled = 0;
    s.cursor = ITEM_STATUS;
  }
  if (g.story.round >= LAST_LEAGUE_ROUND) s.rankingEnabled = 0;
  if (g.anteroom.coachScene == 0) {
    LoadBodies(g);
    g.LoadAnteroomTiles(TILE_FILE);
    g.LoadAnteroomCG(FRAME_FILE);
    NameDamagedAnteroomFiles(g);
    g.anteroom.coachScene = ChooseCoachScene(g);
    if (g.previousScene != SCENE_SAVE_MENU && g.previousScene != SCENE_STORY_CONFIG)
      g.anteroom.coachMessage = ChooseCoachMessage(g);
    if (g.anteroom.coachMessage != 0) s.linePage = 1;
  }
  DrawAnteroom(g, REDRAW_ALL);
  g.PlayBgm(g.outcome.teamPlaces[0] < 3 ? music::ANTEROOM_GOOD : music::ANTEROOM_BAD, 1, 0);
}

int RespondToAnteroom(Game& g, const PadKeys& keys) {
  AnteroomState& s = AnteroomOf(g);
  int part = REDRAW_NOTHING;
  if (s.linePage == 0 && (keys.dx != 0 || keys.dy != 0)) {
    if (keys.dx != 0) s.cursor = (s.cursor + keys.dx + 2) % 2 + 2 * (s.cursor / 2);
    else s.cursor = (s.cursor + 2 * keys.dy + 4) % 4;
    if (s.cursor == ITEM_RANKING && !s.rankingEnabled) s.cursor = ITEM_NEXT_MATCH;
    if (s.cursor == ITEM_NEXT_MATCH && !s.nextMatchEnabled) s.cursor = ITEM_STATUS;
    PlaySystemSound(SND_CURSOUR);
    part = ANTEROOM_BAND;  // the help of the item under the cursor
  }
  if (!keys.a) return part;
  PlaySystemSound(SND_CLICK);
  if (s.linePage > 0) {
    if (++s.linePage > CoachMessagePages(g.anteroom.coachMessage)) s.linePage = 0;
    return ANTEROOM_BAND;
  }
  switch (s.cursor) {
    case ITEM_NEXT_MATCH:
      if (s.nextMatchEnabled) GoToNextMatch(g);
      break;
    case ITEM_STATUS:
      g.storyStatus.page = STATUS_VIEW;
      g.RequestScene(SCENE_STORY_STATUS);
      break;
    case ITEM_RANKING:
      if (!s.rankingEnabled) break;
      g.rankingOpener = RANKING_FROM_ANTEROOM;
      g.RequestScene(SCENE_RANKING);
      break;
    default:
      g.saveMenu.page = SAVE_MENU_CHOOSE;
      g.RequestScene(SCENE_SAVE_MENU);
      break;
  }
  return part;
}

namespace {

// The menu's cursor or the arrow of the coach's lines, and the pair.
void DrawAnteroomOverlay(Game& g) {
  const AnteroomState& s = AnteroomOf(g);
  if (s.linePage == 0) DrawText(86 + 72 * (s.cursor % 2), 152 + 16 * (s.cursor / 2), ">>", 0, -1);
  else if (Blinking()) DrawText(156, 232, "↓", 0, -1);
  DrawAnteroomPair(g);
}

}  // namespace

void UpdateAnteroom(Game& g) { RunMenuFrame(g, PLAYER_1, {RespondToAnteroom, DrawAnteroom, DrawAnteroomOverlay}); }

void GoToNextMatch(Game& g) {
  g_BattleSetup.HitSameTeam = g.story.rules.HitSameTeam;
  g_BattleSetup.UseItem = 1;
  const int32_t round = g.story.round;
  if (round < LAST_LEAGUE_ROUND) {
    BeginNextLeagueRound(g);
    return;
  }
  switch (round) {
    case LAST_LEAGUE_ROUND:
      g.demo.selector = STORY_DEMO_2;  // its end sets up the first final
      g.RequestScene(SCENE_DEMO);
      return;
    case 18: SetupStoryFinalBattle(g, 1); break;
    case 19: SetupStoryFinalBattle(g, 2); break;
    default: SetupStoryFinalBattle(g, 4); break;
  }
  g.RequestScene(SCENE_FIGHT);
}

// ---- the final battles ------------------------------------------------------------------

void SetupStoryFinalBattle(Game& g, int32_t type) {
  if (type < 1 || type > 4) return;
  const FinalLineUp& lineUp = FINALS[type - 1];
  std::memset(g.lineUp.kinds, 0, sizeof g.lineUp.kinds);
  for (int32_t k = 0; k < 8; ++k) g_BattleSetup.participantOrder[k] = static_cast<uint8_t>(k);
  g_BattleSetup.specialBattleType = static_cast<uint8_t>(type);
  g_BattleSetup.fighterCount = lineUp.fighters;
  g_BattleSetup.humanCount = std::clamp<uint8_t>(g.cast.playerCount, 1, 2);
  g_BattleSetup.cpuCount = static_cast<uint8_t>(lineUp.fighters - g_BattleSetup.humanCount);
  g_BattleSetup.teamCount = 2;
  std::memset(g.lineUp.teamSizes, 0, sizeof g.lineUp.teamSizes);
  g.lineUp.teamSizes[0] = 2;
  g.lineUp.teamSizes[1] = lineUp.opponents;
  // The players keep the colours of their last league match.
  for (int k = 0; k < STORY_PLAYERS; ++k) {
    g.lineUp.characters[k] = static_cast<uint16_t>(k);
    g.lineUp.styles[k] = g.cast.chars[k].GetStyle();
  }
  for (int32_t m = 0; m < lineUp.opponents; ++m) {
    const FinalOpponent& o = lineUp.members[m];
    const int32_t k = 2 + m;
    g.lineUp.characters[k] = o.character;
    g.lineUp.styles[k] = o.style;
    g.lineUp.kinds[k] =
        o.kind == KIND_BY_DEFEATS ? (g.story.defeatCount > 3 ? KIND_SPECIAL_WEAK : KIND_SPECIAL_STRONG) : o.kind;
    if (o.colour >= 0) g.lineUp.colours[k] = static_cast<uint8_t>(o.colour);
  }
  g.defaultSetup.stage = FINALS_STAGE;
}

void InstallStoryFinals(Game& g) { g.storyServices.setupStoryFinalBattle = SetupStoryFinalBattle; }

void DecideFinalBattle(Game& g) {
  if (g.outcome.teamPlaces[0] == 1) {
    switch (g.story.round) {
      case 18:
        if (g_Fighters[2].GetKind() == KIND_SPECIAL_CHARACTER) g.StartNorubeEnding();
        else g.StartStoryDemo3();
        return;
      case 19: g.StartStoryEnding(); return;
      default: g.StartPelgrathEnding(); return;
    }
  }
  // No place bonus for a lost final.
  if (g.outcome.teamPlaces[0] == 2) g.outcome.teamPlaces[0] = 4;
  AwardMatchExperience(g);
  if (g.league.levelsGained[0] > 0 || g.league.levelsGained[1] > 0) {
    EnterLevelUp(g);
    return;
  }
  g.anteroom.coachScene = 0;
  EnterAnteroom(g);
}
