// Scene 3, the mode select. Every game starts here after the title: the
// mode list, then the pages that set up the chosen mode, each decision
// writing what it settles into the setup in force.
#include "data/MusicTitles.h"
#include "scenes/ModeSelect.h"

#include <algorithm>

#include "battle/Survival.h"
#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "modes/SceneKit.h"
#include "platform/InputPad.h"
#include "scenes/FrontEndScenes.h"

namespace {

// Each entry of these lists ends in its own NUL, and the literal's closing NUL then makes an empty
// entry that marks the end of the list, so the last written \0 must stay.
const char TITLE_LIST[] = "モードセレクト\0";
const char MODE_LIST_TEXTS[] = "ストーリーモード\0バトルモード\0サバイバルモード\0ざるべりお\0コンフィグ\0";
const char STORY_LIST[] = "はじめから\0つづきから\0";
const char BATTLE_LIST[] = "キャラせんたくへ\0チームせってい\0そのほかのせってい\0";
const char PLAYERS_LIST[] = "１Ｐ\0２Ｐ\0";

// The values are cursor positions in MODE_LIST_TEXTS, so both must keep the same order.
// ENTRY_CONFIG has no case of its own: DecideMode reaches it through the default branch.
enum ModeEntry { ENTRY_STORY, ENTRY_BATTLE, ENTRY_SURVIVAL, ENTRY_TOURNAMENT, ENTRY_CONFIG };

MenuPage& TitleWindow(Game& g) { return g.menus.pages[0]; }
MenuPage& ModeList(Game& g) { return g.menus.pages[1]; }
// Shared by two modes: the story's new-or-continue list and the battle list are both built into
// this page, so whoever opens it for another mode has to build it again first.
MenuPage& SecondList(Game& g) { return g.menus.pages[2]; }
MenuPage& ThirdList(Game& g) { return g.menus.pages[3]; }

// Does not close the page that was active before. Callers that want it gone go through Switch or
// call CloseActive first; the others leave it standing behind the new one.
void OpenPage(Game& g, MenuPage& page) {
  page.Open(g, 1);
  g.menus.activePage = &page;
}

// Leaves activePage pointing at the closed page, so the caller has to open another one, clear the
// pointer or leave the scene.
void CloseActive(Game& g) {
  if (g.menus.activePage) g.menus.activePage->Open(g, 0);
}

void Switch(Game& g, MenuPage& page, uint8_t modePage) {
  // Closing comes first because OpenPage overwrites activePage, after which the old page could no
  // longer be found.
  CloseActive(g);
  OpenPage(g, page);
  g.modeSelect.page = modePage;
}

// Participants are numbered humans first, then computers. The order lists them team after team, so
// with places equal to numbers the first team gets the lowest numbers.
void OrderInPlaces(BattleSetup& s) {
  for (uint8_t i = 0; i < 8; ++i) s.participantOrder[i] = i;
}

// Only requests the scene and flags it; the handler still has to return, and UpdateModeSelect then
// skips its redraw and cursor for this frame.
void Leave(Game& g, int32_t scene, ModeSelectOutcome& out) {
  g.RequestScene(scene);
  out.leaving = true;
}

void BuildBattleList(Game& g) {
  MenuPage& list = SecondList(g);
  list.BuildFromList(BATTLE_LIST);
  list.SetRect(11, 11, 17, 8);
  list.SetLabelColumn(4);
}

// Each team takes its humans in player order, then computers up to its size.
void OrderFromAssignment(Game& g) {
  // With 3 humans, two teams of 2, and humans 0 and 2 in the first team, the order becomes 0, 2,
  // 1, 3: the only computer has number 3, after the humans, and fills the second team. The limit
  // of 8 on place keeps the writes inside participantOrder, and places not reached keep their old
  // value.
  BattleSetup& s = g_BattleSetup;
  const int32_t humans = std::min<int32_t>(s.humanCount, 8);
  const int32_t teams = std::min<int32_t>(s.teamCount, 8);
  int32_t place = 0, computer = 0;
  for (int32_t t = 0; t < teams; ++t) {
    int32_t taken = 0;
    for (int32_t i = 0; i < humans && place < 8; ++i)
      if (g.menus.teamAssignMenu.GetTeam(i) == t) s.participantOrder[place++] = static_cast<uint8_t>(i), ++taken;
    // Goes on from the number of humans already taken, so a team gets only as many computers as it
    // lacks, and none when its humans fill it.
    for (; taken < g.lineUp.teamSizes[t] && place < 8; ++taken)
      s.participantOrder[place++] = static_cast<uint8_t>(humans + computer++);
  }
}

// Humans 1 to 4 lead the four teams, humans 5 to 8 are their partners, and
// the computers fill the places left.
void TagOrder() {
  BattleSetup& s = g_BattleSetup;
  // Marks a free place; participant numbers stay below 8 and cannot collide with it.
  constexpr uint8_t EMPTY = 0xFF;
  uint8_t order[8];
  std::fill_n(order, 8, EMPTY);
  const int32_t humans = std::min<int32_t>(s.humanCount, 8);
  // Each team owns two neighbouring places. Human index 1 gets place 2, and human index 5 gets 2 *
  // (5 % 4) + 1 = 3, the place beside it.
  for (int32_t k = 0; k < humans; ++k) order[2 * (k % 4) + (k >= 4 ? 1 : 0)] = static_cast<uint8_t>(k);
  for (int32_t c = 0; c < s.cpuCount && humans + c < 8; ++c) {
    // The search can start at c: the c computers before this one each took the first free place,
    // so the places below c are already filled. With 2 humans and 6 computers the order becomes 0,
    // 2, 1, 3, 4, 5, 6, 7.
    for (int32_t p = c; p < 8; ++p)
      if (order[p] == EMPTY) {
        order[p] = static_cast<uint8_t>(humans + c);
        break;
      }
  }
  for (int32_t p = 0; p < 8; ++p)
    if (order[p] != EMPTY) s.participantOrder[p] = order[p];
}

// Both callers come here only with at least two humans. The sizes go in before AssignDefault, and
// each opening of the assignment page starts from that default again.
void GiveTeamSizesToAssignment(Game& g) {
  for (int32_t t = 0; t < 8; ++t) g.menus.teamAssignMenu.SetTeamSize(t, g.lineUp.teamSizes[t]);
  g.menus.teamAssignMenu.AssignDefault();
}

void StoreTournamentBattle(Game& g) {
  // The indexes are the rows of the page, in the same order as the help texts for page 10; moving
  // a row means changing both.
  MenuItem* items = g.menus.zwBattleMenu.GetItems();
  TournamentState& z = g.tournament;
  BattleSetup& s = g_BattleSetup;
  z.GameNum = static_cast<uint8_t>(items[0].GetValue());
  z.IsTag = items[1].GetValue();
  s.humanCount = static_cast<uint8_t>(items[2].GetValue());
  s.UseItem = static_cast<uint8_t>(items[3].GetValue());
  s.weaponCount = static_cast<uint8_t>(items[4].GetValue());
  z.ShowPoint = items[5].GetValue();
  s.GroundDamage = static_cast<uint8_t>(items[6].GetValue());
  s.BlackHoleType = static_cast<uint8_t>(items[7].GetValue());
  // Singles make 4 fighters and tag 8, always in four teams. Computers fill what the humans leave,
  // so tag with 3 humans gets 5. The floor of 0 matters for singles with more than 4 humans, where
  // a negative count would wrap in the unsigned byte.
  s.fighterCount = static_cast<uint8_t>(4 * z.IsTag + 4);
  s.cpuCount = static_cast<uint8_t>(std::max(0, s.fighterCount - s.humanCount));
  s.teamCount = 4;
  z.setup = s;
  for (int32_t t = 0; t < 8; ++t) g.lineUp.teamSizes[t] = static_cast<uint8_t>(t < 4 ? z.IsTag + 1 : 0);
  OrderInPlaces(s);
}

void DecideMode(Game& g, bool cHeld, ModeSelectOutcome& out) {
  BattleSetup& s = g_BattleSetup;
  const int32_t entry = ModeList(g).GetCursor();
  // The mode list is made inactive but not closed with Open(g, 0), unlike in Switch. The pointer
  // is cleared so that the config entry, which opens no page, leaves none active.
  ModeList(g).SetActiveFlag(0);
  g.menus.activePage = nullptr;
  if (entry != ENTRY_STORY) s.specialBattleType = 0;
  switch (entry) {
    case ENTRY_STORY:
      g.playMode = PLAY_MODE_STORY;
      s.UseItem = 1;
      s.HitSameTeam = 0;
      SecondList(g).BuildFromList(STORY_LIST);
      SecondList(g).SetPos(20, 8);
      OpenPage(g, SecondList(g));
      g.modeSelect.page = MODE_NEW_OR_CONTINUE;
      break;
    case ENTRY_BATTLE:
      g.playMode = cHeld ? PLAY_MODE_BATTLE_VS_CPU : PLAY_MODE_BATTLE;
      // Starting values for the player count page; fighters are the sum of humans and computers.
      s.fighterCount = 4;
      s.humanCount = 1;
      s.cpuCount = 3;
      OpenPage(g, g.menus.playerCountMenu);
      g.modeSelect.page = MODE_PLAYER_COUNT;
      break;
    case ENTRY_SURVIVAL:
      // Nothing about the survival is settled yet; that waits for the decision in ActOnDifficulty.
      OpenPage(g, g.menus.difficultyMenu);
      g.modeSelect.page = MODE_DIFFICULTY;
      break;
    case ENTRY_TOURNAMENT:
      g.playMode = PLAY_MODE_TOURNAMENT;
      OpenPage(g, g.menus.zwBattleMenu);
      g.modeSelect.page = MODE_TOURNAMENT_BATTLE;
      break;
    default:
      Leave(g, SCENE_OPTIONS, out);
      // Returns before the redraw request below, since the scene is being left.
      return;
  }
  out.part = REDRAW_ALL;
}

// A step back or forward to another page of the setup, drawn afresh.
void MoveToPage(Game& g, MenuPage& page, uint8_t modePage, ModeSelectOutcome& out) {
  // The windows and the help text both depend on the page, hence the full redraw.
  Switch(g, page, modePage);
  out.part = REDRAW_ALL;
}

void ActOnPlayerCount(Game& g, int result, ModeSelectOutcome& out) {
  BattleSetup& s = g_BattleSetup;
  const BattleSetup& defaults = g.defaultSetup;
  if (result == 1) {
    CloseActive(g);
    // The battle against the computers skips the battle list: the humans
    // make one team, the computers the other.
    if (g.playMode == PLAY_MODE_BATTLE_VS_CPU) {
      // With 3 humans and 5 computers the sizes are 3 and 5. Humans have the lower numbers, so the
      // plain order already puts them all in the first team.
      s.teamCount = 2;
      std::fill_n(g.lineUp.teamSizes, 8, uint8_t{0});
      g.lineUp.teamSizes[0] = s.humanCount;
      g.lineUp.teamSizes[1] = s.cpuCount;
      OrderInPlaces(s);
      s.UseItem = 0;
      s.HitSameTeam = 0;
      s.weaponCount = defaults.weaponCount;
      s.UseCombineMove = 0;
      Leave(g, SCENE_CHARACTER_SELECT, out);
      return;
    }
    BuildBattleList(g);
    OpenPage(g, SecondList(g));
    g.modeSelect.page = MODE_BATTLE_LIST;
    // Every fighter starts as a team of one: 6 fighters give six sizes of 1 and two of 0. Deciding
    // the player count again therefore discards teams set up earlier.
    s.teamCount = s.fighterCount;
    for (int32_t t = 0; t < 8; ++t) g.lineUp.teamSizes[t] = t < s.teamCount ? 1 : 0;
    OrderInPlaces(s);
    g.modeSelect.helpEntry = 0;
    out.part = REDRAW_ALL;
  } else if (result == 2) {
    MoveToPage(g, ModeList(g), MODE_LIST, out);
  } else if (result == 3) {
    out.part = MODE_SELECT_WINDOWS;
  }
}

void ActOnDifficulty(Game& g, int result, ModeSelectOutcome& out) {
  if (result == 1) {
    // The clamp keeps the value passed on within the five difficulties, 0 to 4.
    ChooseSurvival(g, std::clamp(g.menus.difficultyMenu.GetCursor(), 0, 4));
    Leave(g, SCENE_CHARACTER_SELECT, out);
  } else if (result == 2) {
    MoveToPage(g, ModeList(g), MODE_LIST, out);
  }
}

void ActOnBattleList(Game& g, int result, ModeSelectOutcome& out) {
  BattleSetup& s = g_BattleSetup;
  const BattleSetup& defaults = g.defaultSetup;
  if (result == 1) {
    const int32_t entry = SecondList(g).GetCursor();
    CloseActive(g);
    // Cleared after closing so that Switch, called through MoveToPage below, does not close the
    // same page a second time.
    g.menus.activePage = nullptr;
    if (entry == 0) {
      // Taken from the defaults at this late point, so that values stored by a tag tournament the
      // player backed out of do not carry over into the battle.
      s.UseItem = defaults.UseItem;
      s.HitSameTeam = defaults.HitSameTeam;
      s.weaponCount = defaults.weaponCount;
      s.UseCombineMove = defaults.UseCombineMove;
      s.GroundDamage = defaults.GroundDamage;
      s.BlackHoleType = defaults.BlackHoleType;
      Leave(g, SCENE_CHARACTER_SELECT, out);
    } else {
      // The cast gives both arms of the conditional the type MenuPage&. Entry 1 leads to the team
      // count, entry 2 to the options.
      MoveToPage(g, entry == 1 ? static_cast<MenuPage&>(g.menus.teamCountMenu) : g.menus.battleOptionPage,
                 entry == 1 ? MODE_TEAM_COUNT : MODE_BATTLE_OPTIONS, out);
    }
  } else if (result == 2) {
    MoveToPage(g, g.menus.playerCountMenu, MODE_PLAYER_COUNT, out);
  } else if (result == 3) {
    out.part = MODE_SELECT_HELP;
  }
}

void ActOnTeamCount(Game& g, int result, ModeSelectOutcome& out) {
  if (result == 1) {
    // New team sizes make an order from an earlier assignment useless, so it is reset first. A
    // single human needs no assignment and keeps this order, which puts them in the first team.
    OrderInPlaces(g_BattleSetup);
    if (g_BattleSetup.humanCount < 2) {
      MoveToPage(g, SecondList(g), MODE_BATTLE_LIST, out);
    } else {
      GiveTeamSizesToAssignment(g);
      MoveToPage(g, g.menus.teamAssignMenu, MODE_TEAM_ASSIGN, out);
    }
  } else if (result == 2) {
    MoveToPage(g, SecondList(g), MODE_BATTLE_LIST, out);
  } else if (result == 3 || result == 4) {
    out.part = MODE_SELECT_WINDOWS;
  }
}

void ActOnTeamAssign(Game& g, int result, ModeSelectOutcome& out) {
  if (result == 1) {
    // The order is written only on a decision; backing out keeps the plain order that
    // ActOnTeamCount wrote.
    OrderFromAssignment(g);
    MoveToPage(g, SecondList(g), MODE_BATTLE_LIST, out);
  } else if (result == 2) {
    MoveToPage(g, g.menus.teamCountMenu, MODE_TEAM_COUNT, out);
  } else if (result == 3 || result == 4) {
    out.part = MODE_SELECT_WINDOWS;
  }
}

void ActOnBattleOptions(Game& g, int result, ModeSelectOutcome& out) {
  // Deciding and going back do the same here: this handler neither takes over nor restores any
  // option value.
  if (result == 1 || result == 2) MoveToPage(g, SecondList(g), MODE_BATTLE_LIST, out);
  else if (result == 3 || result == 4) out.part = REDRAW_ALL;
}

void ActOnNewOrContinue(Game& g, int result, ModeSelectOutcome& out) {
  if (result == 1) {
    SecondList(g).SetActiveFlag(0);
    if (SecondList(g).GetCursor() == 0) {
      g.story.ResetStoryProgress();
      g.cast.chars[0].SetRosterNo(0);
      g.cast.chars[1].SetRosterNo(0);
      ThirdList(g).BuildFromList(PLAYERS_LIST);
      ThirdList(g).SetPos(26, 8);
      // Opened without closing the new-or-continue list, which is only made inactive. Going back
      // in ActOnStoryPlayers opens that list again with its texts still in place.
      OpenPage(g, ThirdList(g));
      g.modeSelect.page = MODE_STORY_PLAYERS;
      out.part = REDRAW_ALL;
    } else {
      g.modeSelect.page = MODE_LIST;
      g.saveMenu.page = SAVE_MENU_LOAD;
      Leave(g, SCENE_SAVE_MENU, out);
      // Makes UpdateModeSelect show the canvas once more on the frame that leaves, which other
      // exits do not do.
      out.keepCanvas = true;
    }
  } else if (result == 2) {
    MoveToPage(g, ModeList(g), MODE_LIST, out);
  }
}

void ActOnStoryPlayers(Game& g, int result, ModeSelectOutcome& out) {
  if (result == 1) {
    // The cursor is 0 or 1 for one or two players.
    g.cast.playerCount = static_cast<uint8_t>(ThirdList(g).GetCursor() + 1);
    Leave(g, SCENE_STORY_CONFIG, out);
  } else if (result == 2) {
    MoveToPage(g, SecondList(g), MODE_NEW_OR_CONTINUE, out);
  }
}

void ActOnTournamentBattle(Game& g, int result, ModeSelectOutcome& out) {
  if (result == 1) {
    StoreTournamentBattle(g);
    // Singles go straight to the team edit; only tag teams have a team page.
    if (g.tournament.IsTag == 0) {
      Leave(g, SCENE_TEAM_EDIT, out);
      return;
    }
    // Has to follow StoreTournamentBattle, whose counts it reads and whose plain order it
    // replaces. In the plain order two humans would share the first team; here each leads a team
    // of their own.
    TagOrder();
    MoveToPage(g, g.menus.zwTeamMenu, MODE_TOURNAMENT_TEAM, out);
  } else if (result == 2) {
    MoveToPage(g, ModeList(g), MODE_LIST, out);
  } else if (result == 3 || result == 4) {
    out.part = REDRAW_ALL;
  }
}

void ActOnTournamentTeam(Game& g, int result, ModeSelectOutcome& out) {
  BattleSetup& s = g_BattleSetup;
  if (result == 1) {
    MenuItem* items = g.menus.zwTeamMenu.GetItems();
    const int32_t entry = g.menus.zwTeamMenu.GetCursor();
    if (entry == 0) {
      // The two switches are read from their rows only when entry 0 is decided. Deciding on row 1
      // or 2 itself does nothing.
      s.UseCombineMove = static_cast<uint8_t>(items[1].GetValue());
      s.HitSameTeam = static_cast<uint8_t>(items[2].GetValue());
      // Stored again because these two rules and the participant order have changed since
      // StoreTournamentBattle made its copy.
      g.tournament.setup = s;
      Leave(g, SCENE_TEAM_EDIT, out);
    } else if (entry == 3) {
      if (s.humanCount < 2) {
        // The message is drawn straight into the help area and no redraw is asked for, as that
        // would replace it at once. It stays until the next redraw of the help.
        g.DrawMenuBack(0, 1);
        CanvasText(16, 208, "プレイヤーにんずうが　１人のときは　せっていできません");
      } else {
        GiveTeamSizesToAssignment(g);
        // Uses OpenPage instead of MoveToPage because the team page stays visible behind the
        // assignment; DrawModeMenu draws both.
        OpenPage(g, g.menus.teamAssignMenu);
        g.modeSelect.page = MODE_TOURNAMENT_ASSIGN;
        out.part = REDRAW_ALL;
      }
    }
  } else if (result == 2) {
    MoveToPage(g, g.menus.zwBattleMenu, MODE_TOURNAMENT_BATTLE, out);
  } else if (result == 3) {
    out.part = MODE_SELECT_HELP;
  } else if (result == 4) {
    out.part = MODE_SELECT_WINDOWS;
  }
}

void ActOnTournamentAssign(Game& g, int result, ModeSelectOutcome& out) {
  if (result == 1) {
    // Replaces the order made by TagOrder. Going back leaves that order, or the one from an
    // earlier assignment, as it is.
    OrderFromAssignment(g);
    MoveToPage(g, g.menus.zwTeamMenu, MODE_TOURNAMENT_TEAM, out);
  } else if (result == 2) {
    MoveToPage(g, g.menus.zwTeamMenu, MODE_TOURNAMENT_TEAM, out);
  } else if (result == 3 || result == 4) {
    out.part = MODE_SELECT_WINDOWS;
  }
}

}  // namespace

// The result codes are those of the active page: 1 decides, 2 goes back, 3 and 4 ask for a redraw
// whose extent each handler chooses, and 0 changes nothing. The page is looked up once, so a
// handler that moves to another page does not trigger that page's handler in the same frame.
ModeSelectOutcome ActOnModeSelect(Game& g, int result, bool cHeld) {
  ModeSelectOutcome out;
  switch (g.modeSelect.page) {
    case MODE_LIST:
      // A result of 2 is ignored here, as there is no page before the mode list.
      if (result == 1) DecideMode(g, cHeld, out);
      else if (result == 3) out.part = MODE_SELECT_HELP;
      break;
    case MODE_PLAYER_COUNT: ActOnPlayerCount(g, result, out); break;
    case MODE_DIFFICULTY: ActOnDifficulty(g, result, out); break;
    case MODE_BATTLE_LIST: ActOnBattleList(g, result, out); break;
    case MODE_TEAM_COUNT: ActOnTeamCount(g, result, out); break;
    case MODE_TEAM_ASSIGN: ActOnTeamAssign(g, result, out); break;
    case MODE_BATTLE_OPTIONS: ActOnBattleOptions(g, result, out); break;
    case MODE_NEW_OR_CONTINUE: ActOnNewOrContinue(g, result, out); break;
    case MODE_STORY_PLAYERS: ActOnStoryPlayers(g, result, out); break;
    case MODE_TOURNAMENT_BATTLE: ActOnTournamentBattle(g, result, out); break;
    case MODE_TOURNAMENT_TEAM: ActOnTournamentTeam(g, result, out); break;
    case MODE_TOURNAMENT_ASSIGN: ActOnTournamentAssign(g, result, out); break;
    default: break;
  }
  return out;
}

// The first row that fits wins, and entry -1 fits any cursor position: page 2 with entry 3 finds
// the difficulty text. When nothing fits, both output pointers stay untouched, so callers set them
// beforehand. The second text may come back null.
bool GetModeSelectHelp(int page, int entry, const char** first, const char** second) {
  struct Help {
    int page, entry;  // entry -1: any
    const char* first;
    const char* second;
  };
  // The page numbers are compared with g.modeSelect.page and the entries with the cursor, so a
  // reordered menu needs its rows here changed too.
  static const Help HELP[] = {
      {0, 0, "げんざい　こうじちゅうです", nullptr},
      {0, 1, "さいごの　ひとりに　なるまで　たたかうモードです",
       "Ｃボタンを　おしながら　けっていすると　ななめんそかモードに　なります"},
      {0, 2, "ただ　ひたすらに　たたかいつづける　モードです", "５しゅるいの　なんいどから　えらぶことが　できます"},
      {0, 3, "チームで　ふくすうかい　たたかい　さいしゅうてきな　とくてんで", "ゆうしょうチームが　けっていする　モードです"},
      {0, 4, "せっていを　へんこうすることが　できます", nullptr},
      {1, -1, "バトルに　さんかする　さいだいにんずうと", "プレイヤーと　ＣＰＵの　にんずうを　きめてください"},
      {2, -1, "なんいどを　えらんで　ください", nullptr},
      {3, 0, "すべての　せっていを　しゅうりょうして", "キャラクターせんたくへ　すすみます"},
      {3, 1, "チームにんずうや　プレイヤーの　しょぞくするチームを　せっていします", nullptr},
      {3, 2, "アイテムのうむや　みかたどうしの　あたりはんていを　せっていします", nullptr},
      {4, -1, "チームのかずと　それぞれの　チームのにんずうを　きめてください。", nullptr},
      {5, -1, "かくプレイヤーが　しょぞくする　チームを　きめてください。",
       "><で　プレイヤーを　せんたくして　<>で　チームいどう"},
      {6, 0, "てきを　たおしたときに　アイテムが　しゅつげんするかどうか　せっていします", nullptr},
      {6, 1, "おなじチームの　キャラに　こうげきが　あたるかどうかを　せっていします",
       "ＯＮにすると　こうげきが　あたるように　なります"},
      {6, 2, "がったいわざを　しようするか　しないかを　せっていします", nullptr},
      {6, 3, "しようする　ぶきのかずを　せっていします", nullptr},
      {6, 4, "ちけいからの　ダメージを　うけるかどうかを　せっていします", nullptr},
      {6, 5, "そくしするちけいを　ゆうこうにするかどうかを　せっていします", nullptr},
      {7, -1, "さいしょから　はじめるのか　つづきから　はじめるのか　えらんでください", nullptr},
      {8, -1, "プレイにんずうを　えらんでください", nullptr},
      {10, 0, "たたかうかいすうを　せっていします", nullptr},
      {10, 1, "１チーム１人の　シングルマッチか", "１チーム２人の　タッグマッチかを　せっていします"},
      {10, 2, "プレイヤーの　にんずうを　せっていします", "のこりは　ＣＰＵが　たんとうします"},
      {10, 3, "キャラが　たおされたあとに", "アイテムが　しゅつげんするかを　せっていします"},
      {10, 4, "しようする　ぶきの　かずを　せっていします", nullptr},
      {10, 5, "とくてんが　ふえたり　へったりしたときに", "その　すうちを　ひょうじするか　しないかを　せっていします"},
      {10, 6, "ちけいからの　ダメージを　うけるかどうかを　せっていします", nullptr},
      {10, 7, "そくしするちけいを　ゆうこうにするかどうかを　せっていします",
       "げんてんにすると　そくしはしませんが　てんすうが　ひかれます"},
      {11, 0, "せっていを　しゅうりょうし　チームセレクトへ　すすみます", nullptr},
      {11, 1, "がったいわざを　しようするかどうかを　せっていします", nullptr},
      {11, 2, "おなじチームどうしの　こうげきが　あたるかどうかを　せっていします", nullptr},
      {11, 3, "プレイヤーが　ふくすうのとき　どのプレイヤーが　どのチームに", "しょぞくするのかを　せっていします"},
  };
  for (const Help& h : HELP) {
    if (h.page != page || (h.entry != -1 && h.entry != entry)) continue;
    *first = h.first;
    *second = h.second;
    return true;
  }
  return false;
}

void DrawModeMenu(Game& g, int part) {
  MenuPage* lists[4] = {&TitleWindow(g), &ModeList(g), &SecondList(g), &ThirdList(g)};
  if (part == REDRAW_ALL || part == MODE_SELECT_WINDOWS) {
    g.DrawMenuBack(1, 0);
    for (MenuPage* page : lists)
      if (page->GetState() == 0) page->Draw(g);
    // The tournament pages lie outside the four lists. They are drawn from back to front: the
    // battle page, then the team page, then the active page on top.
    if (g.modeSelect.page == MODE_TOURNAMENT_TEAM || g.modeSelect.page == MODE_TOURNAMENT_ASSIGN) g.menus.zwBattleMenu.Draw(g);
    if (g.modeSelect.page == MODE_TOURNAMENT_ASSIGN) g.menus.zwTeamMenu.Draw(g);
    // The search keeps an active page that is one of the four lists from being drawn twice.
    if (g.menus.activePage && std::find(lists, lists + 4, g.menus.activePage) == lists + 4) g.menus.activePage->Draw(g);
  }
  if (part == REDRAW_ALL || part == MODE_SELECT_HELP) {
    g.DrawMenuBack(0, 1);
    // Without an active page the last entry remains, so the help still has a valid row to look up.
    if (g.menus.activePage) g.modeSelect.helpEntry = g.menus.activePage->GetCursor();
    const char* first = nullptr;
    const char* second = nullptr;
    if (GetModeSelectHelp(g.modeSelect.page, g.modeSelect.helpEntry, &first, &second)) {
      CanvasText(16, 208, first);
      CanvasText(16, 224, second);
    }
  }
}

void EnterModeSelect(Game& g) {
  g.scene = SCENE_MODE_SELECT;
  g.wipe.state = WIPE_OPENING;
  g.modeSelect.helpEntry = 0;
  g.modeSelect.page = MODE_LIST;
  g.survival.difficulty = 2;

  BattleSetup& s = g_BattleSetup;
  const BattleSetup& d = g.defaultSetup;
  // Restores only these rules from the defaults. Player counts, teams and participant order are
  // written later, by the battle and tournament decisions.
  s.weaponCount = d.weaponCount;
  std::copy_n(d.weaponRates, WEAPON_KIND_COUNT, s.weaponRates);
  s.UseCombineMove = d.UseCombineMove;
  s.HitStop = d.HitStop;
  s.AttackButtonGuard = d.AttackButtonGuard;
  s.UseItem = d.UseItem;
  s.HitSameTeam = d.HitSameTeam;
  s.SameChar = d.SameChar;

  TitleWindow(g).BuildFromList(TITLE_LIST);
  TitleWindow(g).SetRect(14, 2, 11, 4);
  TitleWindow(g).SetLabelColumn(2);
  // Shown but never made the active page, so the title takes no input.
  TitleWindow(g).SetState(0);
  TitleWindow(g).SetActiveFlag(0);
  ModeList(g).BuildFromList(MODE_LIST_TEXTS);
  ModeList(g).SetRect(13, 8, 13, 12);
  OpenPage(g, ModeList(g));
  // An earlier visit may have left these lists open, as the story branches leave the scene without
  // closing them.
  SecondList(g).Open(g, 0);
  ThirdList(g).Open(g, 0);
  g.menus.teamAssignMenu.ResetCursor();
  g.menus.battleOptionPage.ResetCursor();
  g.menus.zwBattleMenu.ResetCursor();
  g.menus.zwTeamMenu.ResetCursor();

  // Comes after the page and the active page are set, since the drawing reads both.
  DrawModeMenu(g, REDRAW_ALL);
  g.PlayBgm(music::MENU, 1, 0);
}

void UpdateModeSelect(Game& g) {
  UpdatePlayerInput(0);
  int result = 0;
  // During a wipe the result stays 0, so input cannot decide anything while the scene opens or
  // closes.
  if (g.wipe.state == WIPE_NONE && g.menus.activePage) {
    result = g.menus.activePage->HandleInput(g);
    g.modeSelect.helpEntry = g.menus.activePage->GetCursor();
  }
  // C counts as held, not as fired, and so is not the pad reader's: the
  // battle mode's other variant is chosen by holding C down while A
  // decides, and C went down frames before.
  const ModeSelectOutcome out = ActOnModeSelect(g, result, g_Pads[0].IsInputDown(2) != 0);
  if (out.leaving) {
    if (out.keepCanvas) ShowCanvas();
    return;
  }
  // The canvas is composed only when something changed, but it is shown every frame.
  if (out.part != REDRAW_NOTHING) DrawModeMenu(g, out.part);
  ShowCanvas();
  // Drawn after ShowCanvas, which would otherwise cover it. The active page is tested again
  // because the handler may have replaced or cleared it.
  if (g.wipe.state == WIPE_NONE && g.menus.activePage) g.menus.activePage->DrawCursor();
}
