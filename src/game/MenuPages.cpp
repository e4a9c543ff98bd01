// The battle-setup pages: player and team counts, the team assignment, the
// survival difficulty, the battle options, the tournament settings and the
// story league's rules.
#include <algorithm>
#include <cstdio>
#include <string>

#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/MenuPage.h"
#include "game/TextDraw.h"
#include "platform/Screen.h"

namespace {

// The written final \0 and the literal's own terminator together form the empty text that ends a
// list for SetChoices.
const char OFF_ON[] = "ＯＦＦ\0ＯＮ\0";
const char NONE_SOME[] = "なし\0あり\0";
const char DIFFICULTY_NAMES[] = "ちょやさ\0やさしい\0ふつう\0むずかしい\0ちょむず\0";

void Number(int32_t x, int32_t y, int32_t value, const char* format, bool ascii) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  if (ascii) DrawAsciiText(x, y, text, 0, g_MenuCanvas);
  else DrawNumberText(x, y, text, 0, g_MenuCanvas);
}

// A count changed by a vertical press: up raises it, on the player count's
// page and on the team count's and the team sizes' alike, so that a press
// means the same on every page of the battle set-up.
int32_t CountStep(const MenuKeys& keys) { return -keys.v; }

}  // namespace

// ---- PlayerCountMenu ---------------------------------------------------------------

PlayerCountMenu::PlayerCountMenu() { SetRect(10, 14, 19, 6); }

// Edits g_BattleSetup directly. Cursor 0 is the total, 1 the humans and 2 the CPUs. As in the base
// page, 3 answers a vertical press and 4 a horizontal one, but here the vertical press changes the
// number and the horizontal one moves the cursor.
int PlayerCountMenu::Respond(Game& g, const MenuKeys& keys) {
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    return 1;
  }
  if (keys.b) return 2;
  if (keys.h == 0 && keys.v == 0) return 0;
  PlaySystemSound(SND_CURSOUR);
  if (keys.h != 0) {
    cursor_ = ((cursor_ + keys.h) % 3 + 3) % 3;
    return 4;
  }
  BattleSetup& s = g_BattleSetup;
  const PlayMode mode = g.GetPlayMode();
  const int32_t d = CountStep(keys);
  int32_t f = s.fighterCount, hu = s.humanCount, cpu = s.cpuCount;
  if (cursor_ == 0) {
    const int32_t n = std::clamp(f + d, 2, 8);
    if (n != f) {
      // A changed total is taken from or given to the CPUs first, and to the humans once the CPUs
      // are at their limit. Against CPUs with 2 humans and 1 CPU, down leaves the CPU and makes it
      // 1 and 1.
      const int32_t lo = mode == PLAY_MODE_BATTLE_VS_CPU ? 1 : 0, hi = mode == PLAY_MODE_BATTLE_VS_CPU ? 7 : 8;
      if ((d < 0 && cpu > lo) || (d > 0 && cpu < hi)) cpu += d;
      else hu += d;
      f = n;
    }
  } else {
    // Humans and CPUs trade places within a fixed total: of 4 fighters, going from 1 to 2 humans
    // takes the CPUs from 3 to 2.
    int32_t& mine = cursor_ == 1 ? hu : cpu;
    int32_t& other = cursor_ == 1 ? cpu : hu;
    int32_t n = mine + d;
    if (mode == PLAY_MODE_BATTLE) n = std::clamp(n, 0, f);
    else if (mode == PLAY_MODE_BATTLE_VS_CPU) n = std::clamp(n, 1, std::max(1, f - 1));
    // A press stopped at the limit leaves the other count untouched.
    if (n != mine) other = f - n;
    mine = n;
  }
  // The counts are bounded before the cast, since a negative number would wrap to a large byte.
  s.fighterCount = static_cast<uint8_t>(std::clamp(f, 0, 8));
  s.humanCount = static_cast<uint8_t>(std::clamp(hu, 0, 8));
  s.cpuCount = static_cast<uint8_t>(std::clamp(cpu, 0, 8));
  return 3;
}

void PlayerCountMenu::Draw(Game& g) {
  DrawFrame(g);
  const int32_t x = x_ * 8, y = y_ * 8;
  DrawText(x + 16, y + 16, "にんずう　プレイヤー　　ＣＰＵ", 0, g_MenuCanvas);
  const int32_t counts[3] = {g_BattleSetup.fighterCount, g_BattleSetup.humanCount, g_BattleSetup.cpuCount};
  for (int c = 0; c < 3; ++c) {
    Number(x + 24 + 48 * c, y + 32, counts[c], "%d", false);
    DrawText(x + 32 + 48 * c, y + 32, "人", 0, g_MenuCanvas);
  }
}

void PlayerCountMenu::DrawCursor() {
  // These fixed coordinates follow from the rectangle set in the constructor: 10 * 8 + 24 - 12 is
  // 92 and 14 * 8 + 32 is 144. Moving the window means changing them too.
  if (active_) DrawText(92 + 48 * cursor_, 144, ">>", 0, -1);
}

// ---- DifficultyMenu ------------------------------------------------------------------

DifficultyMenu::DifficultyMenu() { SetRect(23, 8, 15, 14); }

// The records are copied here, so Draw shows them as they were when the page was opened.
void DifficultyMenu::Open(Game& g, int32_t active) {
  MenuPage::Open(g, active);
  std::copy_n(g.GetSurvivalRecords(), 5, records_);
}

// Works without items, moving cursor_ itself over five fixed rows. The vertical press is tested
// first, so it wins over a button in the same frame.
int DifficultyMenu::Respond(Game&, const MenuKeys& keys) {
  if (keys.v != 0) {
    cursor_ = ((cursor_ + keys.v) % 5 + 5) % 5;
    PlaySystemSound(SND_CURSOUR);
    return 3;
  }
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    return 1;
  }
  return keys.b ? 2 : 0;
}

void DifficultyMenu::Draw(Game& g) {
  DrawFrame(g);
  const int32_t x = x_ * 8, y = y_ * 8;
  DrawText(x + 24, y + 10, "なんいど　　　きろく", 0, g_MenuCanvas);
  const char* name = DIFFICULTY_NAMES;
  // Steps through the packed names by length plus terminator; the loop count must match the number
  // of names in the list.
  for (int i = 0; i < 5; ++i, name += std::char_traits<char>::length(name) + 1) {
    DrawText(x + 24, y + 30 + 16 * i, name, 0, g_MenuCanvas);
    Number(x + 72, y + 30 + 16 * i, records_[i], "%3d", true);
    DrawText(x + 96, y + 30 + 16 * i, "人", 0, g_MenuCanvas);
  }
}

void DifficultyMenu::DrawCursor() {
  if (active_) DrawText(x_ * 8 + 12, y_ * 8 + 30 + 16 * cursor_, ">>", 0, -1);
}

// ---- TeamCountMenu -------------------------------------------------------------------

TeamCountMenu::TeamCountMenu() { SetRect(5, 14, 28, 8); }

// Cursor 0 is the team count and 1 to t are the team sizes held in the Game's lineUp. Both a and b
// leave the page only when the sizes add up to the fighter count, so no later page starts with
// fighters left over.
int TeamCountMenu::Respond(Game& g, const MenuKeys& keys) {
  BattleSetup& s = g_BattleSetup;
  uint8_t* sizes = g.lineUp.teamSizes;
  const int32_t f = s.fighterCount;
  // The bound keeps every index below within the eight team sizes.
  const int32_t t = std::clamp<int32_t>(s.teamCount, 0, 8);
  if (cursor_ > t) cursor_ = 0;  // fewer teams than on the last visit
  auto sum = [&] {
    int32_t n = 0;
    for (int32_t i = 0; i < t; ++i) n += sizes[i];
    return n;
  };
  if (keys.h != 0) {
    // There are t + 1 stops, the count and each team: with 3 teams, right from stop 3 returns to
    // 0.
    cursor_ = ((cursor_ + keys.h) % (t + 1) + (t + 1)) % (t + 1);
    PlaySystemSound(SND_CURSOUR);
    return 3;
  }
  if (keys.v != 0) {
    PlaySystemSound(SND_CURSOUR);
    // Up adds a team (cursor on the count) or a member (on a team's size),
    // as up adds a player on the page before.
    const int32_t d = CountStep(keys);
    if (cursor_ == 0) {
      // Allows at least two teams but no more than there are fighters. The outer max keeps n from
      // reaching 0, which would divide by zero below.
      const int32_t n = std::max(1, std::min(std::max(t + d, 2), std::min(f, 8)));
      std::fill_n(sizes, 8, uint8_t{0});
      // Changing the count deals the fighters out afresh, the first teams taking the remainder: 7
      // fighters in 3 teams become 3, 2, 2. Sizes set by hand are lost.
      for (int32_t i = 0; i < n; ++i) sizes[i] = static_cast<uint8_t>(f / n + (i < f % n ? 1 : 0));
      s.teamCount = static_cast<uint8_t>(n);
    } else if (cursor_ <= t) {
      const int32_t k = cursor_ - 1;
      const int32_t size = std::max(1, sizes[k] + d);
      // A size grows only while fighters are spare. With 6 fighters as 3 and 3, one team must drop
      // to 2 before the other can rise to 4.
      if (sum() - sizes[k] + size <= f) sizes[k] = static_cast<uint8_t>(size);
    }
    return 4;
  }
  if (keys.a || keys.b) {
    if (keys.a) PlaySystemSound(SND_CLICK);
    if (sum() == f) return keys.a ? 1 : 2;
    // Goes into the canvas, so it stays there until that area is painted again. The function then
    // returns 0 and the page stays.
    DrawText(16, 224, "にんずうが　あまっています。", 0, g_MenuCanvas);
  }
  return 0;
}

void TeamCountMenu::Draw(Game& g) {
  DrawFrame(g);
  const int32_t x = x_ * 8, y = y_ * 8;
  DrawText(x + 16, y + 16, "チームすう", 0, g_MenuCanvas);
  const int32_t t = std::clamp<int32_t>(g_BattleSetup.teamCount, 0, 8);
  Number(x + 32, y + 40, t, "%d", true);
  for (int32_t i = 0; i < t; ++i) {
    Number(x + 64 + 20 * i, y + 40, g.lineUp.teamSizes[i], "%d", true);
    if (i + 1 < t) DrawText(x + 74 + 20 * i, y + 40, "VS", 0, g_MenuCanvas);
  }
}

void TeamCountMenu::DrawCursor() {
  if (!active_) return;
  const int32_t x = cursor_ == 0 ? x_ * 8 + 32 : x_ * 8 + 64 + 20 * (cursor_ - 1);
  DrawText(x, y_ * 8 + 30, "↓", 0, -1);
}

// ---- TeamAssignMenu ------------------------------------------------------------------

TeamAssignMenu::TeamAssignMenu() { SetRect(3, 13, 32, 9); }

// Fills this page's own copy of the sizes, which AssignDefault, CheckTeams and Draw read, so set
// them before calling those. An out-of-range call leaves the old size in place; 8 fighters in at
// least two teams never need more than 7 in one.
void TeamAssignMenu::SetTeamSize(int32_t team, int32_t size) {
  if (team < 0 || team > 7 || size < 0 || size > 7) return;
  sizes_[team] = static_cast<uint8_t>(size);
}

void TeamAssignMenu::SetAssignment(int32_t participant, uint8_t team) {
  if (participant < 0 || participant > 7) return;
  teams_[participant] = team;
}

// Deals the places out to the teams in order by running totals: sizes 3 and 2 put places 0 to 2 in
// team 0, 3 and 4 in team 1, and the rest get 8, meaning no team.
void TeamAssignMenu::AssignDefault() {
  for (int32_t place = 0; place < 8; ++place) {
    uint8_t team = 8;
    for (int32_t t = 0, end = 0; t < 8; ++t) {
      end += sizes_[t];
      if (place < end) {
        team = static_cast<uint8_t>(t);
        break;
      }
    }
    // participantOrder turns a place into a participant; entries of 8 or more are skipped, as they
    // would index past teams_.
    const uint8_t p = g_BattleSetup.participantOrder[place];
    if (p < 8) teams_[p] = team;
  }
}

bool TeamAssignMenu::CheckTeams() const {
  const int32_t humans = std::min<int32_t>(g_BattleSetup.humanCount, 8);
  const int32_t t = std::min<int32_t>(g_BattleSetup.teamCount, 8);
  // The ninth slot collects humans without a team, who are not held against any size.
  int32_t held[9] = {};
  for (int32_t i = 0; i < humans; ++i) ++held[std::min<int32_t>(teams_[i], 8)];
  for (int32_t i = 0; i < t; ++i)
    if (held[i] > sizes_[i]) return true;
  return false;
}

int TeamAssignMenu::Respond(Game&, const MenuKeys& keys) {
  const int32_t humans = std::min<int32_t>(g_BattleSetup.humanCount, 8);
  const int32_t t = std::min<int32_t>(g_BattleSetup.teamCount, 8);
  if (cursor_ >= humans) cursor_ = 0;  // fewer humans than on the last visit
  if (keys.h != 0) {
    // Without teams or humans the remainder would divide by zero and the clamp would have an empty
    // range.
    if (t <= 0 || humans <= 0) return 0;
    uint8_t& team = teams_[std::clamp(cursor_, 0, humans - 1)];
    // No team (8) is first brought down to t, so the press always ends on a real team: with 3
    // teams, left from 8 gives 2 and right gives 1.
    team = static_cast<uint8_t>(((std::min<int32_t>(team, t) + keys.h) % t + t) % t);
    PlaySystemSound(SND_CURSOUR);
    return 3;
  }
  if (keys.v != 0) {
    if (humans <= 0) return 0;
    cursor_ = ((cursor_ + keys.v) % humans + humans) % humans;
    PlaySystemSound(SND_CURSOUR);
    return 4;
  }
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    // A decision is refused with 0 while some team is overfull, though the click has already
    // sounded.
    return CheckTeams() ? 0 : 1;
  }
  return keys.b ? 2 : 0;
}

void TeamAssignMenu::Draw(Game& g) {
  DrawFrame(g);
  const int32_t t = std::clamp<int32_t>(g_BattleSetup.teamCount, 1, 8);
  const int32_t humans = std::min<int32_t>(g_BattleSetup.humanCount, 8);
  // The box is 256 pixels wide; less 16 on each side, 224 are shared among the teams. The lower
  // bound of 1 on t protects this division.
  const int32_t X = x_ * 8 + 16, Y = y_ * 8 + 16, c = 224 / t;
  for (int32_t i = 0; i < t; ++i) {
    Number(X + c / 2 + i * c - 4, Y, sizes_[i], "%d", true);
    if (i + 1 < t) DrawText(X + c + i * c - 4, Y, "VS", 0, g_MenuCanvas);
  }
  // Each player label takes 24 pixels. With 4 teams a column is 56 wide and holds 2 labels per
  // line.
  const int32_t per = std::max(1, c / 24);
  for (int32_t i = 0; i < humans; ++i) {
    int32_t k = 0;
    // Counting earlier humans in the same team gives this one's slot. With 2 per line, the third
    // member has k = 2 and starts the second line, 8 pixels lower.
    for (int32_t j = 0; j < i; ++j) k += teams_[j] == teams_[i];
    const int32_t px = X + c / 2 + teams_[i] * c + (k % per) * 24 - per * 12;
    const int32_t py = Y + (k / per) * 8 + 16;
    Number(px + 4, py, i + 1, "%dP", true);
    // The marker's place depends on how the players are grouped, so it is noted while the labels
    // are laid out and used just below. A cursor move therefore shows only after the page is drawn
    // again.
    if (i == cursor_) cursorX_ = px - 4, cursorY_ = py;
  }
  if (active_ && humans > 0) DrawText(cursorX_, cursorY_, ">>", 0, g_MenuCanvas);
}

// ---- BattleOptionPage ----------------------------------------------------------------

BattleOptionPage::BattleOptionPage() {
  // Height 10 shows 4 rows, so the 6 items scroll. Their order must match the arrays in Load and
  // Store.
  SetRect(8, 9, 23, 10);
  valueColumn_ = 19;
  AllocItems(6);
  items_[0].SetChoices("アイテムのしゅつげん", OFF_ON, 1);
  items_[1].SetChoices("みかたどうしのあたりはんてい", OFF_ON, 0);
  items_[2].SetChoices("がったいわざのしよう", OFF_ON, 1);
  items_[3].SetRange("ぶきのかず", 1, 0, 8, 4);
  items_[4].SetChoices("ちけいダメージ", NONE_SOME, 1);
  // This list puts the positive text first, so 0 and 1 read the opposite way round from NONE_SOME.
  items_[5].SetChoices("そくしちけい", "あり\0なし\0", 0);
}

// SetValue clamps, so an out-of-range setting is shown at the nearest bound, and Respond then
// stores that bound.
void BattleOptionPage::Load(Game& g) {
  const BattleSetup& s = g.GetSettings();
  const uint8_t values[6] = {s.UseItem, s.HitSameTeam, s.UseCombineMove, s.weaponCount, s.GroundDamage, s.BlackHoleType};
  for (int i = 0; i < 6; ++i) items_[i].SetValue(values[i]);
}

void BattleOptionPage::Store(Game& g) {
  BattleSetup& s = g.GetSettings();
  uint8_t* fields[6] = {&s.UseItem, &s.HitSameTeam, &s.UseCombineMove, &s.weaponCount, &s.GroundDamage, &s.BlackHoleType};
  for (int i = 0; i < 6; ++i) *fields[i] = static_cast<uint8_t>(items_[i].GetValue());
}

void BattleOptionPage::Open(Game& g, int32_t active) {
  MenuPage::Open(g, active);
  Load(g);
}

// Loading before and storing after every call, even without a key, keeps the items from writing
// stale values over settings changed elsewhere.
int BattleOptionPage::Respond(Game& g, const MenuKeys& keys) {
  Load(g);
  const int result = MenuPage::Respond(g, keys);
  Store(g);
  return result;
}

// ---- ZWBattleMenu and ZWTeamMenu ------------------------------------------------------

ZWBattleMenu::ZWBattleMenu() {
  // Height 14 shows 6 of the 8 items. Open fills them by index, so its array must keep this order.
  SetRect(10, 8, 19, 14);
  valueColumn_ = 14;
  AllocItems(8);
  items_[0].SetRange("たいせんかいすう", 1, 1, 9, 3);
  items_[1].SetChoices("たいせんけいしき", "シングル\0タッグ\0", 0);
  items_[2].SetRange("プレイヤーにんずう", 1, 1, 4, 1);
  items_[3].SetChoices("アイテムのしよう", OFF_ON, 1);
  items_[4].SetRange("ぶきのこすう", 1, 0, 8, 4);
  items_[5].SetChoices("とくてんのひょうじ", NONE_SOME, 0);
  items_[6].SetChoices("ちけいダメージ", NONE_SOME, 1);
  items_[7].SetChoices("そくしちけい", "あり\0なし\0げんてん\0", 0);
}

void ZWBattleMenu::Open(Game& g, int32_t active) {
  MenuPage::Open(g, active);
  const TournamentState& z = g.GetTournamentState();
  const int32_t values[8] = {z.GameNum,       z.IsTag,        z.setup.humanCount,   z.setup.UseItem,
                             z.setup.weaponCount, z.ShowPoint, z.setup.GroundDamage, z.setup.BlackHoleType};
  for (int i = 0; i < 8; ++i) items_[i].SetValue(values[i]);
}

// Changes only the items; the tournament state is not written here.
int ZWBattleMenu::Respond(Game& g, const MenuKeys& keys) {
  const int result = MenuPage::Respond(g, keys);
  // Done after the input, so a switch of match type takes effect at once. Leaving the second
  // choice with 6 players lowers the maximum to 4, and SetMax brings the value down with it.
  items_[2].SetMax(items_[1].GetValue() == 1 ? 8 : 4);
  return result;
}

// Rows 0 and 3 have no value and serve as plain entries to decide on, so Open loads only rows 1
// and 2.
ZWTeamMenu::ZWTeamMenu() {
  SetRect(9, 10, 21, 10);
  valueColumn_ = 15;
  AllocItems(4);
  items_[0].SetRange("チームセレクトへ", 0, 0, 0, 0);
  items_[1].SetChoices("がったいわざ", NONE_SOME, 1);
  items_[2].SetChoices("みかたどうしのこうげき", "あたらない\0あたる\0", 0);
  items_[3].SetRange("チームわりふり", 0, 0, 0, 0);
}

void ZWTeamMenu::Open(Game& g, int32_t active) {
  MenuPage::Open(g, active);
  const BattleSetup& s = g.GetTournamentState().setup;
  items_[1].SetValue(s.UseCombineMove);
  items_[2].SetValue(s.HitSameTeam);
}

// ---- StoryRuleMenu --------------------------------------------------------------------

StoryRuleMenu::StoryRuleMenu() {
  SetRect(0, 0, 25, 16);
  valueColumn_ = 19;
  AllocItems(9);
  items_[0].SetChoices("なんいど", DIFFICULTY_NAMES, 2);
  items_[1].SetChoices("みかたどうしのあたりはんてい", OFF_ON, 0);
  items_[2].SetChoices("ＣＰＵチームのくみあわせ", "ファイル\0ランダム\0", 0);
  items_[3].SetRange("ぶきのかず", 1, 0, 8, 4);
  items_[4].SetRange("さんかするチームすう", 1, 2, 16, 8);
  items_[5].SetRange("いちどにたたかうチームすう", 1, 2, 4, 4);
  items_[6].SetChoices("がったいわざのしよう", OFF_ON, 1);
  items_[7].SetChoices("ちけいダメージ", NONE_SOME, 1);
  items_[8].SetChoices("そくしちけい", "あり\0なし\0", 0);
}

void StoryRuleMenu::Load(Game& g) {
  const StoryState& st = g.GetStoryState();
  const int32_t values[9] = {st.difficulty, st.rules.HitSameTeam, st.randomPairs, st.rules.weaponCount, st.teamCount,
                             st.teamsPerFight, st.rules.UseCombineMove, st.rules.GroundDamage, st.rules.BlackHoleType};
  for (int i = 0; i < 9; ++i) items_[i].SetValue(values[i]);
  // Left and right then change the number of teams by one whole fight.
  items_[4].SetStep(st.teamsPerFight);
}

void StoryRuleMenu::Open(Game& g, int32_t active) {
  MenuPage::Open(g, active);
  Load(g);
}

// Reloads, applies the keys, then writes every rule back. Teams per fight must be stored before
// the league size is worked out, because the rounding uses the new value.
int StoryRuleMenu::Respond(Game& g, const MenuKeys& keys) {
  Load(g);
  const int result = MenuPage::Respond(g, keys);
  StoryState& st = g.GetStoryState();
  st.difficulty = static_cast<uint8_t>(items_[0].GetValue());
  st.rules.HitSameTeam = static_cast<uint8_t>(items_[1].GetValue());
  st.randomPairs = static_cast<uint8_t>(items_[2].GetValue());
  st.rules.weaponCount = static_cast<uint8_t>(items_[3].GetValue());
  if (items_[4].GetValue() != st.teamCount)
    st.teamCount = static_cast<uint8_t>(std::clamp(std::min(std::max(items_[4].GetValue(), 2), g_RosterTeamLimit), 0, 255));
  if (items_[5].GetValue() != st.teamsPerFight) st.teamsPerFight = static_cast<uint8_t>(std::clamp(items_[5].GetValue(), 2, 4));
  // The league is played in whole fights.
  const int32_t per = std::max<int32_t>(st.teamsPerFight, 1);
  // Rounds down to a multiple: going from 4 to 3 teams per fight turns a league of 8 into 6.
  int32_t league = st.teamCount / per * per;
  // At least one fight must remain. Stepping up from 16 by 4 wraps to 2, which rounds to 0 and
  // becomes 4 here.
  if (league < per) league = per;
  st.teamCount = static_cast<uint8_t>(league);
  // Puts the rounded count back into the item so that the next Draw shows what was stored.
  items_[4].SetValue(league);
  st.rules.UseCombineMove = static_cast<uint8_t>(items_[6].GetValue());
  st.rules.GroundDamage = static_cast<uint8_t>(items_[7].GetValue());
  st.rules.BlackHoleType = static_cast<uint8_t>(items_[8].GetValue());
  return result;
}
