// The team edit's rules: what each phase does with its player's input, the
// draws of free characters, girls and colours, the presets, the hand-over
// between teams, the random completion and the teams' names.
#include "modes/TeamEdit.h"

#include <algorithm>
#include <cstring>

#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "data/TextFields.h"
#include "game/Game.h"
#include "platform/ColorTable.h"
#include "platform/Random.h"

namespace {

constexpr int32_t TEAMS = TOURNAMENT_TEAM_COUNT;
constexpr int32_t STYLE_CHOICES = 4;
constexpr int32_t SKILL_PAGES = 4;

TeamRecord& Team(Game& g, int32_t t) { return g.tournament.teams[t]; }
bool SameChar() { return g_BattleSetup.SameChar != 0; }
// An index outside the roster, such as the -1 of an empty slot, and a missing flag table both
// answer false, so a raw member value can be passed in.
bool IsTaken(int32_t r) { return r >= 0 && r < g_RosterCount && g_RosterTaken && g_RosterTaken[r]; }

// The flags are kept by hand beside the member slots: choosing or copying a member sets its flag,
// backing out of a slot clears it. Code that fills or empties a slot in another way has to do the
// same, or the flags no longer match the teams.
void SetTaken(int32_t r, uint8_t v) {
  if (r >= 0 && r < g_RosterCount && g_RosterTaken) g_RosterTaken[r] = v;
}

uint8_t OwnStyle(int32_t r) { return r >= 0 && r < g_RosterCount && g_Roster ? g_Roster[r].GetStyle() : 0; }

// Steps v by d through 0 to count - 1, round the ends.
int32_t Wrap(int32_t v, int32_t d, int32_t count) {
  // An empty list gives 0 here, as the remainder below would divide by zero.
  if (count <= 0) return 0;
  // The remainder of a negative number is negative in C++, hence the second step: 0 and -1 with
  // count 6 give -1, then 5. At the other end 5 and 1 give 0, then 6, and the outer remainder
  // makes that 0.
  return ((v + d) % count + count) % count;
}

// Team t draws in the colour of palette file `colour` + 1.
void LoadTeamColour(int32_t t, int32_t colour) { LoadColorTableFile(colour, g_PanelColorTables[t]); }

// Gives a style from 0 to 3 when RandomSelectFightType is on, otherwise the character's own.
uint8_t RandomStyle(int32_t r) {
  return g_BattleSetup.RandomSelectFightType ? static_cast<uint8_t>(Random() % STYLE_CHOICES) : OwnStyle(r);
}

// Counts 0 while no rows are loaded, so a check against this count also guards the row pointer.
int32_t PresetCount(const Game& g) { return g.presetTeams.rows ? g.presetTeams.count : 0; }

// Writes the row into the team's own record for display and leaves the taken flags alone, so
// browsing reserves no character. TakePreset later clears the record and copies the row afresh.
void PreviewPreset(Game& g, int32_t t, int32_t r) {
  if (r < 0 || r >= PresetCount(g)) return;
  const TeamRecord& row = g.presetTeams.rows[r];
  TeamRecord& team = Team(g, t);
  std::memcpy(team.name, row.name, sizeof team.name);
  for (int32_t m = 0; m < TEAM_MEMBER_COUNT; ++m) {
    team.members[m].roster = EncodePreview(row.members[m].roster);
    team.members[m].style = row.members[m].style;
  }
  team.cheerGirl = static_cast<int16_t>(EncodePreview(row.cheerGirl));
  // A row without a colour shows the team's own, which counts as held.
  team.colour = static_cast<int16_t>(row.colour >= 0 ? EncodePreview(row.colour) : t);
  LoadTeamColour(t, row.colour >= 0 ? row.colour : t);
}

// The row's members into the team's first slots, skipping empty ones and,
// without "SameChar", those another team has; the number copied.
int32_t CopyPresetMembers(TeamRecord& team, const TeamRecord& row) {
  // n advances only on a copy, so the members close up: a row of six whose second is taken fills
  // slots 0 to 4 and returns 5, which callers use as the next slot to fill.
  int32_t n = 0;
  for (const TeamMember& m : row.members) {
    if (m.roster < 0 || (!SameChar() && IsTaken(m.roster))) continue;
    team.members[n].roster = m.roster;
    team.members[n].style = m.style;
    // Flagged at once, so without "SameChar" a character listed twice in the row is copied only
    // once.
    SetTaken(m.roster, 1);
    ++n;
  }
  return n;
}

// Passes the player of a finished team to the first other team that is still at the question and
// run by the computer. When there is none, the player stays with team t.
void HandOver(Game& g, int32_t t) {
  const uint16_t player = TeamController(g, t);
  // The computer (0) has nobody to pass on, and a controller already pending must not have the
  // offset added twice.
  if (player == 0 || player >= PENDING_CONTROL) return;
  for (int32_t j = 0; j < TEAMS; ++j) {
    if (j == t || TeamPhase(g, j) != PHASE_QUESTION || TeamController(g, j) != 0) continue;
    TeamController(g, t) = 0;
    // Player value 1 is stored as 101. The team it came from is kept as t + 1, so 0 can mean that
    // nobody handed this team over.
    TeamController(g, j) = static_cast<uint16_t>(PENDING_CONTROL + player);
    TeamHandedFrom(g, j) = static_cast<uint8_t>(t + 1);
    return;
  }
}

// The cursor now counts palette files instead of characters or girls. The colour is only shown
// here; the record gets it when StepColour accepts it.
void EnterColourPhase(Game& g, int32_t t, int32_t cursor) {
  TeamSlot(g, t) = 0;
  TeamPhase(g, t) = PHASE_COLOUR;
  TeamCursor(g, t) = static_cast<uint16_t>(cursor);
  LoadTeamColour(t, cursor);
}

// The colour goes back into the cursor, to be chosen again.
void ReleaseColour(Game& g, int32_t t) {
  TeamRecord& team = Team(g, t);
  // This reads the held colour, so it has to come before the reset to -1. The reset is needed
  // because StepColour checks all teams, this one included, and would refuse the team its own
  // former colour.
  EnterColourPhase(g, t, team.colour >= 0 ? team.colour : t);
  team.colour = -1;
}

// Copies what is still free from the row, then sends the team to the first thing missing: members,
// girl, colour, or straight to done.
void TakePreset(Game& g, int32_t t, int32_t r) {
  if (r < 0 || r >= PresetCount(g)) return;
  const TeamRecord& row = g.presetTeams.rows[r];
  TeamRecord& team = Team(g, t);
  // Clears the preview first, because the checks below pass -1 and so look at this team's record
  // too.
  team.Init();
  std::memcpy(team.name, row.name, sizeof team.name);
  const int32_t n = CopyPresetMembers(team, row);
  if (row.cheerGirl >= 0 && (SameChar() || !IsCheerGirlTaken(g.tournament, row.cheerGirl, -1)))
    team.cheerGirl = row.cheerGirl;
  // "SameChar" does not relax this check as it does for characters and girls: a colour another
  // team holds is left out.
  if (row.colour >= 0 && !IsTeamColourTaken(g.tournament, row.colour, -1)) team.colour = row.colour;
  TeamCursor(g, t) = 0;
  TeamStyle(g, t) = 0;
  TeamView(g, t) = 0;
  // With 4 members copied the team goes on at slot 4, the fifth member. A full six without a girl
  // starts at the girl's slot instead.
  if (n < TEAM_MEMBER_COUNT) {
    TeamPhase(g, t) = PHASE_MEMBERS;
    TeamSlot(g, t) = static_cast<uint8_t>(n);
  } else if (team.cheerGirl < 0) {
    TeamPhase(g, t) = PHASE_MEMBERS;
    TeamSlot(g, t) = GIRL_SLOT;
  } else if (team.colour < 0) {
    EnterColourPhase(g, t, t);
  } else {
    TeamPhase(g, t) = PHASE_DONE;
    HandOver(g, t);
  }
}

// A row chosen among those `eligible` lets through, each as likely; -1 when
// none is. The scratch flags mark the rows left out.
template <typename Eligible>
int32_t DrawPresetRow(Game& g, Eligible eligible) {
  const int32_t count = PresetCount(g);
  int32_t free = 0;
  for (int32_t r = 0; r < count; ++r) {
    g.presetTeams.used[r] = eligible(r) ? 0 : 1;
    free += g.presetTeams.used[r] == 0;
  }
  if (free == 0) return -1;
  // Picks the n-th unflagged row. With flags 1, 0, 0 there are two free rows, and n = 1 passes
  // over row 1 and returns row 2.
  int32_t n = Random() % free;
  for (int32_t r = 0; r < count; ++r)
    if (!g.presetTeams.used[r] && n-- == 0) return r;
  return -1;
}

void StartMembers(Game& g, int32_t t) {
  TeamPhase(g, t) = PHASE_MEMBERS;
  TeamSlot(g, t) = 0;
  TeamCursor(g, t) = 0;
  // The cursor starts on character 0, so the style shown has to be that character's.
  TeamStyle(g, t) = OwnStyle(0);
  // An empty name is what makes NameTeams invent one, so a name left by a preset preview must not
  // survive into a hand-made team.
  std::memset(Team(g, t).name, 0, TEAM_NAME_SIZE);
}

// Cursor 0 edits the team by hand, cursor 1 goes to the presets. As in the other step functions,
// the first matching branch takes the frame, so on a roulette draw the remaining input is not
// looked at.
void StepQuestion(Game& g, int32_t t, const PadKeys& in, bool fired) {
  uint16_t& cursor = TeamCursor(g, t);
  if (fired) {
    cursor = static_cast<uint16_t>(Random() % 2);
    PlaySystemSound(SND_CURSOUR);
  } else if (in.dy && !TeamRoulette(g, t)) {
    cursor ^= 1;
    PlaySystemSound(SND_CURSOUR);
  } else if (in.a && cursor == 0) {
    PlaySystemSound(SND_CLICK);
    TeamSkillPage(g, t) = 0;
    StartMembers(g, t);
  } else if (in.a) {
    // Without a preset team there is nothing to choose from.
    if (PresetCount(g) == 0) return;
    PlaySystemSound(SND_CLICK);
    TeamSkillPage(g, t) = 0;
    TeamPhase(g, t) = PHASE_PRESET;
    cursor = 0;
    TeamSlot(g, t) = OVERVIEW_SLOT;
    PreviewPreset(g, t, 0);
  } else if (in.b && TeamHandedFrom(g, t)) {
    // Returns control to the team that handed over. The player is read before the overwrite: with
    // value 1, this team gets 100, pending for the computer, and team j gets 101. Team j reopens
    // at its colour.
    const int32_t j = TeamHandedFrom(g, t) - 1;
    const uint16_t player = TeamController(g, t);
    TeamController(g, t) = PENDING_CONTROL;
    TeamHandedFrom(g, t) = 0;
    ReleaseColour(g, j);
    TeamController(g, j) = static_cast<uint16_t>(PENDING_CONTROL + player);
  }
}

// Slots 0 to 5 choose characters and GIRL_SLOT the cheer girl, with one cursor serving both lists.
// The references write straight into the scene state, so changing slot or cursor here moves the
// team.
void StepMembers(Game& g, int32_t t, const PadKeys& in, bool fired) {
  TeamRecord& team = Team(g, t);
  uint16_t& cursor = TeamCursor(g, t);
  uint8_t& slot = TeamSlot(g, t);
  const bool moving = !TeamRoulette(g, t);
  if (fired) {
    if (slot < GIRL_SLOT) {
      const int32_t r = PickRandomFreeCharacter(g);
      // The draw gives -1 for an empty roster, which would turn into 65535 in the unsigned cursor.
      cursor = static_cast<uint16_t>(r < 0 ? 0 : r);
      TeamStyle(g, t) = RandomStyle(cursor);
    } else {
      const int32_t girl = PickRandomFreeGirl(g);
      cursor = static_cast<uint16_t>(girl < 0 ? 0 : girl);
    }
    PlaySystemSound(SND_CURSOUR);
  } else if (in.dx && moving) {
    if (slot < GIRL_SLOT) {
      cursor = static_cast<uint16_t>(Wrap(cursor, in.dx, g_RosterCount));
      // Moving to another character drops a style picked for the previous one and goes back to the
      // first skill page.
      TeamStyle(g, t) = OwnStyle(cursor);
      TeamSkillPage(g, t) = 0;
    } else {
      cursor = static_cast<uint16_t>(Wrap(cursor, in.dx, g_CheerGirlCount));
    }
    PlaySystemSound(SND_CURSOUR);
  } else if (in.dy && moving) {
    // The same input turns skill pages while the view flag is set and changes the fighting style
    // otherwise.
    if (TeamView(g, t)) TeamSkillPage(g, t) = static_cast<uint8_t>(Wrap(TeamSkillPage(g, t), in.dy, SKILL_PAGES));
    else TeamStyle(g, t) = static_cast<uint8_t>(Wrap(TeamStyle(g, t) % STYLE_CHOICES, in.dy, STYLE_CHOICES));
    PlaySystemSound(SND_CURSOUR);
  } else if (in.a && slot < GIRL_SLOT) {
    // The range test also covers an empty roster, where the cursor rests on 0 with no character
    // behind it.
    if (cursor >= g_RosterCount || (!SameChar() && IsTaken(cursor))) return;
    PlaySystemSound(SND_CLICK);
    team.members[slot].roster = cursor;
    team.members[slot].style = TeamStyle(g, t);
    SetTaken(cursor, 1);
    // After the sixth member the cursor changes from characters to girls and restarts at 0. A girl
    // already held, as a preset can supply, skips her slot.
    if (++slot == GIRL_SLOT) {
      cursor = 0;
      if (team.cheerGirl >= 0) EnterColourPhase(g, t, t);
    }
  } else if (in.a) {
    if (cursor >= g_CheerGirlCount || (!SameChar() && IsCheerGirlTaken(g.tournament, cursor, -1))) return;
    PlaySystemSound(SND_CLICK);
    team.cheerGirl = static_cast<int16_t>(cursor);
    // Also the way forward into the colour phase: a colour the team already holds becomes the
    // cursor, otherwise palette t is proposed.
    ReleaseColour(g, t);
  } else if (in.b) {
    if (slot == 0) {
      TeamPhase(g, t) = PHASE_QUESTION;
      cursor = 0;
      return;
    }
    --slot;
    TeamMember& m = team.members[slot];
    // Stepping back puts the character and its style under the cursor again and frees the flag, so
    // the same choice can be confirmed once more.
    if (m.roster >= 0) {
      cursor = static_cast<uint16_t>(m.roster);
      SetTaken(m.roster, 0);
      TeamStyle(g, t) = m.style;
    }
    m.roster = -1;
  } else if (in.c) {
    TeamView(g, t) ^= 1;
    TeamSkillPage(g, t) = 0;
    PlaySystemSound(SND_CURSOUR);
  }
}

// The cursor runs over the palette files, and each move loads the file so the team is seen in it.
// The slot, 0 to 5 here, moves separately and does not affect the colour chosen.
void StepColour(Game& g, int32_t t, const PadKeys& in, bool fired) {
  TeamRecord& team = Team(g, t);
  uint16_t& cursor = TeamCursor(g, t);
  const bool moving = !TeamRoulette(g, t);
  if (fired) {
    // Without palette files the draw gives -1, held at 0 here.
    cursor = static_cast<uint16_t>(std::max(0, PickRandomFreeColour(g)));
    LoadTeamColour(t, cursor);
    PlaySystemSound(SND_CURSOUR);
  } else if (in.dx && moving) {
    TeamSlot(g, t) = static_cast<uint8_t>(Wrap(TeamSlot(g, t), in.dx, TEAM_MEMBER_COUNT));
    PlaySystemSound(SND_CURSOUR);
  } else if (in.dy && moving) {
    cursor = static_cast<uint16_t>(Wrap(cursor, in.dy, g_PaletteFileCount));
    LoadTeamColour(t, cursor);
    PlaySystemSound(SND_CURSOUR);
  } else if (in.a) {
    if (cursor >= g_PaletteFileCount || IsTeamColourTaken(g.tournament, cursor, -1)) return;
    team.colour = static_cast<int16_t>(cursor);
    TeamPhase(g, t) = PHASE_DONE;
    PlaySystemSound(SND_CLICK);
    HandOver(g, t);
  } else if (in.b) {
    // The girl is put back under the cursor before her record is cleared, which frees her for the
    // other teams while this one chooses again.
    cursor = static_cast<uint16_t>(team.cheerGirl >= 0 ? team.cheerGirl : 0);
    team.cheerGirl = -1;
    TeamSlot(g, t) = GIRL_SLOT;
    TeamPhase(g, t) = PHASE_MEMBERS;
  }
}

void StepPreset(Game& g, int32_t t, const PadKeys& in, bool fired) {
  const int32_t count = PresetCount(g);
  uint16_t& cursor = TeamCursor(g, t);
  const bool moving = !TeamRoulette(g, t);
  if (fired && count > 0) {
    // Without "SameChar" only rows whose six members are all taken are left out. A partly taken
    // row can come up, and TakePreset then leaves gaps for the player to fill.
    int32_t r = SameChar() ? Random() % count : DrawPresetRow(g, [&g](int32_t row) { return !IsPresetTeamTaken(g, row, 0); });
    // No row is left to draw, so the roulette stops and the first row is shown.
    if (r < 0) {
      TeamRoulette(g, t) = 0;
      r = 0;
    }
    cursor = static_cast<uint16_t>(r);
    TeamSlot(g, t) = OVERVIEW_SLOT;
    PreviewPreset(g, t, r);
    PlaySystemSound(SND_CURSOUR);
  } else if (in.a && count > 0) {
    PlaySystemSound(SND_CLICK);
    TakePreset(g, t, cursor);
  } else if (in.dx && moving) {
    // Eight views in the round: six members, the girl at 6 and the overview at 7.
    TeamSlot(g, t) = static_cast<uint8_t>(Wrap(TeamSlot(g, t), in.dx, OVERVIEW_SLOT + 1));
    PlaySystemSound(SND_CURSOUR);
  } else if (in.dy && moving && count > 0) {
    cursor = static_cast<uint16_t>(Wrap(cursor, in.dy, count));
    TeamSlot(g, t) = OVERVIEW_SLOT;
    PreviewPreset(g, t, cursor);
    PlaySystemSound(SND_CURSOUR);
  } else if (in.b) {
    // Drops the previewed values from the record. No flags need clearing, since the preview set
    // none.
    Team(g, t).Init();
    TeamPhase(g, t) = PHASE_QUESTION;
    TeamSlot(g, t) = 0;
    cursor = 0;
  } else if (in.c) {
    TeamView(g, t) ^= 1;
    PlaySystemSound(SND_CURSOUR);
  }
}

void HeldGirls(const TournamentState& z, int32_t* held) {
  for (int32_t t = 0; t < TEAMS; ++t) held[t] = z.teams[t].cheerGirl;
}

// Cuts `name` after its second character, further past small kana, with a
// "ち" at the cut made a small "っ"; a name the cut would not shorten stays.
void ShortenForSuffix(char* name) {
  static const char* const SMALL_KANA[] = {"ゃ", "ゅ", "ょ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ",
                                           "ャ", "ュ", "ョ", "ァ", "ィ", "ゥ", "ェ", "ォ"};
  const size_t length = std::strlen(name);
  // The name is measured two bytes a character, as a full-width name is, but
  // a cut never falls inside a character: each mark moves on to the next
  // character boundary at or past the count.
  const auto boundaryFrom = [name, length](size_t at) {
    size_t b = 0;
    while (b < at && b < length) b += IsSjisLeadByte(static_cast<uint8_t>(name[b])) && name[b + 1] ? 2 : 1;
    return b;
  };
  const auto is = [name](size_t from, size_t to, const char* kana) {
    return to - from == 2 && std::memcmp(name + from, kana, 2) == 0;
  };
  size_t from = boundaryFrom(2);  // the second character
  size_t to = boundaryFrom(from + 2);
  // A character is looked at only while more bytes follow it.
  while (to < length) {
    bool small = false;
    for (const char* k : SMALL_KANA) small = small || is(from, to, k);
    if (!small) break;
    from = to;
    to = boundaryFrom(from + 2);
  }
  // The cut would fall at or past the end, so the name stays whole and a "ち" in it is not changed
  // either.
  if (to >= length) return;
  // Both kana take two bytes, so the replacement moves nothing after it.
  if (is(from, to, "ち") || is(from, to, "チ")) std::memcpy(name + from, "っ", 2);
  name[to] = 0;
}

}  // namespace

// The mask keeps the index within the four entries: 5 reaches entry 1 instead of running past the
// array.
uint16_t& TeamCursor(Game& g, int32_t t) { return g.teamEdit.cursor[t & 3]; }
uint16_t& TeamController(Game& g, int32_t t) { return g.teamEdit.controller[t & 3]; }
uint8_t& TeamStyle(Game& g, int32_t t) { return g.teamEdit.style[t & 3]; }
uint8_t& TeamPhase(Game& g, int32_t t) { return g.teamEdit.phase[t & 3]; }
uint8_t& TeamView(Game& g, int32_t t) { return g.teamEdit.view[t & 3]; }
uint8_t& TeamSlot(Game& g, int32_t t) { return g.teamEdit.slot[t & 3]; }
uint8_t& TeamRoulette(Game& g, int32_t t) { return g.teamEdit.roulette[t & 3]; }
uint8_t& TeamHandedFrom(Game& g, int32_t t) { return g.teamEdit.handedFrom[t & 3]; }
// Unlike its neighbours this state lives in the Game itself, outside the team edit record.
uint8_t& TeamSkillPage(Game& g, int32_t t) { return g.skillPages[t & 3]; }

int32_t IsCharacterInOtherSlot(const TournamentState& z, int32_t roster, int32_t team, int32_t slot) {
  for (int32_t t = 0; t < TEAMS; ++t)
    for (int32_t m = 0; m < TEAM_MEMBER_COUNT && z.teams[t].members[m].roster != -1; ++m)
      if ((t != team || m != slot) && z.teams[t].members[m].roster == roster) return 1;
  return 0;
}

int32_t IsCheerGirlTaken(const TournamentState& z, int32_t girl, int32_t team) {
  for (int32_t t = 0; t < TEAMS; ++t)
    if (t != team && z.teams[t].cheerGirl == girl) return 1;
  return 0;
}

int32_t IsTeamColourTaken(const TournamentState& z, int32_t colour, int32_t team) {
  for (int32_t t = 0; t < TEAMS; ++t)
    if (t != team && z.teams[t].colour == colour) return 1;
  return 0;
}

// With any 0 a row that has an empty slot never counts as taken, even when all its filled members
// are. A row index out of range also answers 0.
int32_t IsPresetTeamTaken(const Game& g, int32_t row, int32_t any) {
  if (row < 0 || row >= PresetCount(g)) return 0;
  int32_t filled = 0, taken = 0;
  for (const TeamMember& m : g.presetTeams.rows[row].members) {
    if (m.roster < 0) continue;
    ++filled;
    taken += IsTaken(m.roster);
  }
  return any ? taken > 0 : filled == TEAM_MEMBER_COUNT && taken == filled;
}

int32_t DrawFreeValue(const int32_t* held, int32_t heldCount, int32_t count) {
  if (count <= 0) return -1;
  int32_t values[TEAMS];
  int32_t n = 0;
  // Drops the -1 of teams holding nothing and values outside the range. Counting those would make
  // the number of free values too small.
  for (int32_t i = 0; i < heldCount && i < TEAMS; ++i)
    if (held[i] >= 0 && held[i] < count) values[n++] = held[i];
  // Four values at most: sorted in place, a value two teams hold kept once.
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && values[j - 1] > values[j]; --j) std::swap(values[j - 1], values[j]);
  int32_t distinct = 0;
  for (int32_t i = 0; i < n; ++i)
    if (distinct == 0 || values[distinct - 1] != values[i]) values[distinct++] = values[i];
  n = distinct;
  // With every value held, a repeat is all there is left to give.
  if (count - n <= 0) return Random() % count;
  // Draws a rank among the free values and shifts it past each held one. With 2 and 5 held out of
  // 8, rank 4 becomes 5 at the 2 and 6 at the 5. This works in one pass only because the held
  // values are ascending and distinct.
  int32_t v = Random() % (count - n);
  for (int32_t i = 0; i < n; ++i)
    if (values[i] <= v) ++v;
  return v;
}

// Counts the taken characters, draws a rank n among the free ones and walks the flags to find it.
int32_t PickRandomFreeCharacter(const Game&) {
  if (g_RosterCount <= 0) return -1;
  if (SameChar() || !g_RosterTaken) return Random() % g_RosterCount;
  int32_t c = 0;
  for (int32_t r = 0; r < g_RosterCount; ++r) c += g_RosterTaken[r] != 0;
  if (g_RosterCount - c <= 0) return Random() % g_RosterCount;
  int32_t n = Random() % (g_RosterCount - c);
  for (int32_t r = 0; r < g_RosterCount; ++r) {
    if (!g_RosterTaken[r]) {
      if (--n < 0) return r;
    } else if (--c < 1) {
      // That was the last taken character, so all that follow are free and the rest is plain
      // addition. With 1 and 3 taken out of 5 and n = 2, characters 0 and 2 bring n to 0, and at 3
      // the result is 4.
      return r + 1 + n;
    }
  }
  return g_RosterCount - 1;
}

int32_t PickRandomFreeGirl(const Game& g) {
  if (SameChar()) return g_CheerGirlCount > 0 ? Random() % g_CheerGirlCount : -1;
  int32_t held[TEAMS];
  HeldGirls(g.tournament, held);
  return DrawFreeValue(held, TEAMS, g_CheerGirlCount);
}

int32_t PickRandomFreeColour(const Game& g) {
  int32_t held[TEAMS];
  // Every team's colour counts as held, even under "SameChar".
  for (int32_t t = 0; t < TEAMS; ++t) held[t] = g.tournament.teams[t].colour;
  return DrawFreeValue(held, TEAMS, g_PaletteFileCount);
}

// Runs the roulette counter first, then the step function of the current phase. A phase changed by
// that step takes effect on the next call.
void StepTeamEdit(Game& g, int32_t t, const PadKeys& in) {
  if (in.select) TeamRoulette(g, t) = TeamRoulette(g, t) ? 0 : 1;
  bool fired = false;
  if (uint8_t& roulette = TeamRoulette(g, t); roulette) {
    // The counter runs 1 to 4 and draws on returning to 1. Switched on, it becomes 2 in the same
    // call, then 3, 4 and 1, so the first draw comes on the fourth call and another every four
    // after that.
    roulette = static_cast<uint8_t>(roulette % 4 + 1);
    fired = roulette == 1;
  }
  switch (TeamPhase(g, t)) {
    case PHASE_QUESTION: StepQuestion(g, t, in, fired); break;
    case PHASE_MEMBERS: StepMembers(g, t, in, fired); break;
    case PHASE_COLOUR: StepColour(g, t, in, fired); break;
    case PHASE_DONE:
      // A finished team reopens at its colour; members and girl stay until the player backs out
      // further.
      if (in.b) ReleaseColour(g, t);
      break;
    case PHASE_PRESET: StepPreset(g, t, in, fired); break;
    default: break;
  }
}

// Works through the teams in order, storing each pick before the next draw, so later teams avoid
// what earlier ones received. Each team falls through the blocks from its current phase, and one
// already at the colour or done keeps its members.
void CompleteTeamsAtRandom(Game& g) {
  for (int32_t t = 0; t < TEAMS; ++t) {
    TeamRecord& team = Team(g, t);
    if (TeamPhase(g, t) == PHASE_QUESTION) {
      if (Random() % 2 == 0) StartMembers(g, t);
      else TeamPhase(g, t) = PHASE_PRESET;
    }
    if (TeamPhase(g, t) == PHASE_PRESET) {
      const int32_t count = PresetCount(g);
      int32_t r = -1;
      if (count > 0)
        r = SameChar() ? Random() % count : DrawPresetRow(g, [&g](int32_t row) { return !IsPresetTeamTaken(g, row, 1); });
      team.Init();  // the preview goes either way
      if (r < 0) {
        StartMembers(g, t);
      } else {
        const TeamRecord& row = g.presetTeams.rows[r];
        std::memcpy(team.name, row.name, sizeof team.name);
        const int32_t n = CopyPresetMembers(team, row);
        if (row.cheerGirl >= 0 && (SameChar() || !IsCheerGirlTaken(g.tournament, row.cheerGirl, -1)))
          team.cheerGirl = row.cheerGirl;
        if (row.colour >= 0 && !IsTeamColourTaken(g.tournament, row.colour, t)) team.colour = row.colour;
        // Going back to the member phase lets the loop below fill the slots the row left open,
        // from slot n on.
        TeamPhase(g, t) = PHASE_MEMBERS;
        TeamSlot(g, t) = static_cast<uint8_t>(n);
      }
    }
    if (TeamPhase(g, t) == PHASE_MEMBERS)
      for (int32_t s = TeamSlot(g, t); s < TEAM_MEMBER_COUNT; ++s) {
        const int32_t r = PickRandomFreeCharacter(g);
        if (r < 0) break;
        team.members[s].roster = r;
        team.members[s].style = RandomStyle(r);
        SetTaken(r, 1);
      }
    if (team.cheerGirl < 0) team.cheerGirl = static_cast<int16_t>(PickRandomFreeGirl(g));
    if (team.colour < 0) {
      team.colour = static_cast<int16_t>(PickRandomFreeColour(g));
      LoadTeamColour(t, team.colour);
    }
    TeamPhase(g, t) = PHASE_DONE;
    TeamRoulette(g, t) = 0;
  }
}

// Joins the member's name and a suffix, then copies as much as fits into out. Only suffix 0
// shortens the name first: さくら gives さくちゃんず, but さくらボンバーズ with suffix 2.
void MakeAutomaticTeamName(const char* memberName, int32_t suffix, char* out, int32_t size) {
  static const char* const SUFFIXES[5] = {"ちゃんず", "となかまたち", "ボンバーズ", "いっか", "ぐみ"};
  if (!out || size <= 0) return;
  char base[TEAM_NAME_SIZE] = {};
  CopyNameField(base, ROSTER_NAME_BYTES, memberName ? memberName : "");
  if (suffix == 0) ShortenForSuffix(base);
  const char* tail = SUFFIXES[suffix >= 0 && suffix < 5 ? suffix : 0];
  // Twice the name size, so the parts are joined whole and the limit is applied once, in the final
  // copy.
  char joined[TEAM_NAME_SIZE * 2] = {};
  std::strcat(joined, base);
  std::strcat(joined, tail);
  CopyNameField(out, static_cast<size_t>(size - 1), joined);
}

void NameTeams(Game& g) {
  TournamentState& z = g.tournament;
  for (TeamRecord& team : z.teams) {
    if (team.name[0]) continue;
    const CharProfile* who = team.members[0].GetMemberCharacter();
    // Without a first member the name is the suffix alone.
    MakeAutomaticTeamName(who ? who->GetName() : "", Random() % 5, team.name, TEAM_NAME_SIZE);
  }
  char names[TEAMS][TEAM_NAME_SIZE];
  // Comparisons use this copy, because the letters are added to the real names during the loop and
  // would make equal names differ.
  for (int32_t t = 0; t < TEAMS; ++t) std::memcpy(names[t], z.teams[t].name, TEAM_NAME_SIZE);
  bool lettered[TEAMS] = {};
  static const char* const LETTERS[TEAMS] = {"Ａ", "Ｂ", "Ｃ", "Ｄ"};
  for (int32_t i = 0; i < TEAMS; ++i) {
    if (lettered[i]) continue;
    int32_t same = 0;
    for (int32_t j = i + 1; j < TEAMS; ++j) same += EqualsNoCaseSjis(names[i], names[j]);
    if (same == 0) continue;
    int32_t letter = 0;
    // Starts at i itself, so the first of the group gets a letter too. Letters count within the
    // group, not by team: equal names on teams 0, 1 and 3 get Ａ, Ｂ and Ｃ, and a second group
    // starts again at Ａ.
    for (int32_t j = i; j < TEAMS; ++j) {
      if (!EqualsNoCaseSjis(names[i], names[j])) continue;
      lettered[j] = true;
      char* name = z.teams[j].name;
      // The letter takes the last bytes of a full name, never half a character.
      if (std::strlen(name) + 2 > TEAM_NAME_SIZE - 1) {
        char cut[TEAM_NAME_SIZE] = {};
        // Keeps at most size - 3 bytes, leaving two for the letter and one for the terminator.
        CopyNameField(cut, TEAM_NAME_SIZE - 3, name);
        std::memcpy(name, cut, TEAM_NAME_SIZE);
      }
      std::strcat(name, LETTERS[letter++]);
    }
  }
}
