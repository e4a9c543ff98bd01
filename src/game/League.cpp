#include "game/League.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/TextFields.h"
#include "host/AsciiCase.h"
#include "platform/Random.h"
#include "platform/TextReader.h"

namespace {

constexpr int32_t NAME_ABSENT = -1;
constexpr int32_t NAME_RANDOM = -2;  // a member drawn from the line's candidates
constexpr int PAIR_FIELDS = 11;      // the pair, the substitute, eight candidates
constexpr int FIRST_CANDIDATE = 3;
constexpr char RANDOM_MEMBER[] = "？？？？？";
constexpr size_t TOKEN_BYTES = 260;

int32_t TeamCountOf(const StoryState& st) { return std::clamp<int32_t>(st.teamCount, 0, STORY_MAX_TEAMS); }

// A roster character's number as a story character's roster choice stores
// it (0 for an own character): the index it stands for, or -1.
int32_t RosterIndexOf(const StoryChar& c) { return c.GetRosterNo() != 0 ? c.GetRosterNo() - 1 : -1; }

bool IsPlayersCharacter(const StoryChar (&chars)[STORY_PLAYERS], int32_t d) {
  return d == RosterIndexOf(chars[0]) || d == RosterIndexOf(chars[1]);
}

// A colour the fighters' palette files exist for: a colour from the file at
// or above the palette count would name a file that is not there, so it is
// drawn like the file's 0.
uint8_t DrawColour() { return g_PaletteFileCount > 0 ? static_cast<uint8_t>(Random() % g_PaletteFileCount) : 0; }

struct PairLine {
  uint8_t colour = 0;
  int32_t names[PAIR_FIELDS];
  bool used = false;
  PairLine() { std::fill(std::begin(names), std::end(names), NAME_ABSENT); }
};

// A line's first token that starts with "n" ends it, as the reader's own
// end-of-line mark does.
bool EndsLine(const char* token) { return token[0] == 'n'; }

// Ends the line at a token starting with "n": the reader's mark has ended
// it already, any other such token leaves the rest of the line unread.
void FinishLine(TextReader& reader, const char* token) {
  if (std::strcmp(token, "n") != 0) reader.SkipLine();
}

int32_t NameField(const char* token) {
  if (std::strcmp(token, RANDOM_MEMBER) == 0) return NAME_RANDOM;
  return FindRosterIndex(token);
}

// The lines between the first "#START" and the "#END" after it; false when
// the block is missing, unterminated or empty. `fault`, when given, takes
// the first thing wrong with the file: that, or a line's colour that is no
// number or a name the roster does not hold.
bool ReadPairLines(TextReader& reader, std::vector<PairLine>& lines, std::string* fault = nullptr) {
  char token[TOKEN_BYTES];
  const auto fail = [fault](const char* why) {
    NoteFirstFault(fault, why);
    return false;
  };
  for (;;) {
    if (!reader.GetToken(token)) return fail("no #START line");
    if (host::EqualsNoCase(token, "#END")) return fail("#END before the #START line");
    if (host::EqualsNoCase(token, "#START")) break;
  }
  reader.SkipLine();
  for (;;) {
    if (!reader.GetToken(token)) return fail("no #END: the file ends inside the pairs' block");
    if (EndsLine(token) && std::strcmp(token, "n") == 0) continue;
    if (host::EqualsNoCase(token, "#END")) break;
    PairLine line;
    line.colour = static_cast<uint8_t>(ParseDecimal(token));
    if (!IsDecimalText(token, false)) NoteLineFault(reader, fault, "the colour " + Quoted(token) + " is not a number");
    if (EndsLine(token)) {
      FinishLine(reader, token);
      lines.push_back(line);
      continue;
    }
    for (int field = 0;; ++field) {
      if (!reader.GetToken(token)) break;
      if (EndsLine(token)) {
        FinishLine(reader, token);
        break;
      }
      if (field >= PAIR_FIELDS) {
        reader.SkipLine();  // tokens past the last candidate are not read
        break;
      }
      // The random mark asks for a candidate only in the pair's own fields.
      line.names[field] = field < 2 ? NameField(token) : FindRosterIndex(token);
      if (line.names[field] == NAME_ABSENT)
        NoteLineFault(reader, fault, Quoted(token) + " is no character of the roster");
    }
    lines.push_back(line);
  }
  return !lines.empty() || fail("no pair between #START and #END");
}

}  // namespace

int32_t League::GroupOf(uint8_t team) const {
  for (int32_t g = 0; g < groupCount && g < LEAGUE_MAX_GROUPS; ++g)
    for (int32_t s = 0; s < groupSizes[g] && s < LEAGUE_GROUP_SLOTS; ++s)
      if (groups[g][s] == team) return g;
  return -1;
}

uint8_t PlayableTeamCount(uint8_t teamCount) {
  int32_t n = std::min<int32_t>(teamCount, STORY_MAX_TEAMS);
  if (g_RosterTeamLimit >= 2) n = std::min(n, g_RosterTeamLimit);
  return static_cast<uint8_t>(std::max(n, 2));
}

void SortRanking(const StoryState& st, League& league) {
  const int32_t n = TeamCountOf(st);
  for (int32_t t = 0; t < n; ++t) {
    int32_t above = 0;
    for (int32_t u = 0; u < n; ++u)
      if (st.points[u] > st.points[t]) ++above;
    league.ranks[t] = static_cast<uint8_t>(1 + above);
  }
  int32_t k = 0;
  for (int32_t rank = 1; rank <= n; ++rank)
    for (int32_t t = 0; t < n; ++t)
      if (league.ranks[t] == rank) league.order[k++] = static_cast<uint8_t>(t);
}

int32_t LeagueGroupSizes(int32_t n, int32_t s, uint8_t (&sizes)[LEAGUE_MAX_GROUPS]) {
  std::memset(sizes, 0, sizeof sizes);
  s = std::clamp(s, 2, LEAGUE_GROUP_SLOTS);
  n = std::clamp(n, 0, STORY_MAX_TEAMS);
  const int32_t full = n / s, rest = n % s;
  int32_t count = 0;
  for (; count < full; ++count) sizes[count] = static_cast<uint8_t>(s);
  if (rest == 0) return count;
  if (full > 0 && s == 2) {
    // Pairs cannot give up a place without fighting alone: the one team
    // left over joins the last pair.
    ++sizes[count - 1];
    return count;
  }
  sizes[count] = static_cast<uint8_t>(rest);
  if (full > 0 && rest <= 2) {
    int32_t give = std::min(3 - rest, full);
    for (int32_t g = full - give; g < full; ++g) --sizes[g];
    sizes[count] = static_cast<uint8_t>(sizes[count] + give);
  }
  return count + 1;
}

void MakeBracket(const StoryState& st, League& league) {
  SortRanking(st, league);
  g_BattleSetup.specialBattleType = 0;
  const int32_t n = TeamCountOf(st);
  league.groupCount = static_cast<uint8_t>(LeagueGroupSizes(n, st.teamsPerFight, league.groupSizes));
  std::memset(league.groups, LEAGUE_NO_TEAM, sizeof league.groups);
  if (n <= 0) return;
  const int32_t d = st.round % n + 1;
  int32_t p = 0, restart = 1;
  for (int32_t g = 0; g < league.groupCount; ++g) {
    for (int32_t slot = 0; slot < league.groupSizes[g]; ++slot) {
      league.groups[g][slot] = league.order[p >= 0 && p < n ? p : 0];
      p += d;
      if (n % d == 0) {
        if (p >= n) p = restart++;
      } else if (p == n + restart - 1) {
        p = restart++;
      } else if (p > n) {
        p -= n;
      }
    }
  }
  const int32_t g = league.GroupOf(0);
  if (g < 0) return;
  for (int32_t slot = 1; slot < league.groupSizes[g]; ++slot)
    if (league.groups[g][slot] == 0) std::swap(league.groups[g][slot], league.groups[g][0]);
}

bool IsPairMemberTaken(const StoryState& st, const StoryChar (&chars)[STORY_PLAYERS], int32_t d, int32_t p,
                       int32_t k) {
  if (d < 0 || IsPlayersCharacter(chars, d)) return true;
  const int32_t code = d + 2;
  for (int32_t t = 1; t <= p && t < STORY_MAX_TEAMS; ++t)
    if (st.pairs[t][0] == code || st.pairs[t][1] == code) return true;
  if (p + 1 < STORY_MAX_TEAMS)
    for (int32_t m = 0; m < std::min(k, 2); ++m)
      if (st.pairs[p + 1][m] == code) return true;
  return false;
}

std::string FaultOfPairFile(TextReader& reader) {
  std::vector<PairLine> lines;
  std::string fault;
  reader.Rewind();
  try {
    ReadPairLines(reader, lines, &fault);
  } catch (const std::bad_alloc&) {
    fault.clear();
  }
  reader.Rewind();
  return fault;
}

int32_t LoadCpuPairs(TextReader& reader, StoryState& st, const StoryChar (&chars)[STORY_PLAYERS]) {
  std::vector<PairLine> lines;
  try {
    if (!ReadPairLines(reader, lines)) return 0;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const int32_t lineCount = static_cast<int32_t>(lines.size());
  const int32_t wanted = std::min(TeamCountOf(st) - 1, lineCount);
  int32_t unused = lineCount;
  int32_t i = 0;
  while (i < wanted && unused > 0) {
    const int32_t r = Random() % unused + 1;
    PairLine* line = nullptr;
    for (int32_t seen = 0, l = 0; l < lineCount; ++l)
      if (!lines[l].used && ++seen == r) {
        line = &lines[l];
        break;
      }
    uint16_t(&team)[2] = st.pairs[i + 1];
    bool bad[3] = {};
    int32_t k = 0;
    for (int f = 0; f < 3; ++f) {
      int32_t& name = line->names[f];
      if (name == NAME_RANDOM) {
        int32_t free[PAIR_FIELDS];
        int32_t frees = 0;
        for (int c = FIRST_CANDIDATE; c < PAIR_FIELDS; ++c)
          if (!IsPairMemberTaken(st, chars, line->names[c], i, k)) free[frees++] = line->names[c];
        if (frees == 0) name = NAME_ABSENT;
        else name = free[Random() % frees];
      }
      bad[f] = IsPairMemberTaken(st, chars, name, i, k);
      if (!bad[f] && k < 2) team[k++] = static_cast<uint16_t>(name + 2);
    }
    int first = -1, second = -1;
    if (!bad[0] && !bad[1]) first = 0, second = 1;
    else if (bad[0] && !bad[1] && !bad[2]) first = 1, second = 2;
    else if (!bad[0] && bad[1] && !bad[2]) first = 0, second = 2;
    line->used = true;
    --unused;
    if (first < 0) continue;
    team[0] = static_cast<uint16_t>(line->names[first] + 2);
    team[1] = static_cast<uint16_t>(line->names[second] + 2);
    const int32_t colour = line->colour - 1;
    st.colours[i + 1] = line->colour == 0 || colour >= g_PaletteFileCount ? DrawColour() : static_cast<uint8_t>(colour);
    ++i;
  }
  return i;
}

void MakeSeasonPairs(StoryState& st, const StoryChar (&chars)[STORY_PLAYERS], League& league, TextReader* pairFile,
                     uint32_t clockSeed) {
  st.teamCount = PlayableTeamCount(st.teamCount);
  const int32_t n = st.teamCount;
  for (int32_t t = 0; t < n; ++t) st.points[t] = 0;
  st.defeatCount = 0;
  st.pairs[0][0] = 0;
  st.pairs[0][1] = 1;
  int32_t first = 1;
  if (!st.randomPairs && pairFile) first = std::max(LoadCpuPairs(*pairFile, st, chars), 0) + 1;
  SeedRandom(clockSeed);
  Random();
  const int32_t roster = g_RosterCount;
  for (int32_t t = first; t < n; ++t) {
    st.colours[t] = DrawColour();
    for (int m = 0; m < 2; ++m) {
      if (roster <= 0) {
        st.pairs[t][m] = 2;
        continue;
      }
      const auto eligible = [&](int32_t d) {
        if (d >= FINALS_FIRST_ROSTER && d <= FINALS_LAST_ROSTER) return false;
        if (IsPlayersCharacter(chars, d)) return false;
        if (m == 1 && st.pairs[t][0] == d + 2) return false;
        for (int32_t u = 1; u < t; ++u)
          if (st.pairs[u][0] == d + 2 || st.pairs[u][1] == d + 2) return false;
        return true;
      };
      int32_t d = Random() % roster;
      // One lap at most: a roster too small for the league (which the team
      // count's limit rules out) repeats a character rather than hang.
      for (int32_t tries = 0; tries < roster && !eligible(d); ++tries) d = (d + 1) % roster;
      st.pairs[t][m] = static_cast<uint16_t>(d + 2);
    }
  }
  st.round = 1;
  MakeBracket(st, league);
}
