#include "data/Roster.h"

#include <cstdlib>

#include "data/SkinColor.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "data/TextFields.h"
#include "platform/Random.h"
#include "platform/TextReader.h"

std::unique_ptr<CharProfile[]> g_Roster;
int32_t g_RosterCount = 0;
std::unique_ptr<uint8_t[]> g_RosterTaken;
int32_t g_RosterTeamLimit = 0;

void CharProfile::SetName(const char* text) { CopyNameField(name_, ROSTER_NAME_BYTES, text); }

void CharProfile::SetFace(uint16_t face) { face_ = face < g_FaceCount ? face : 0; }

int32_t CharProfile::HasSkill(int32_t id) const {
  if (style_ == ROSTER_FIXED_STYLE) return (id >= 0 && id <= 10) || id == 16 || id == 23;
  for (uint8_t s : skills_)
    if (s == id) return 1;
  return 0;
}

int32_t CharProfile::CountSkills() const {
  int32_t n = 0;
  for (uint8_t s : skills_) n += s != 0;
  return n;
}

int32_t RosterTeamLimit(int32_t count) {
  int32_t t = (count - 6) / 2;
  if (t % 4 == 1) --t;
  if (t < 0) return 0;
  return t > ROSTER_MAX_TEAMS ? ROSTER_MAX_TEAMS : t;
}

int32_t FindRosterIndex(const char* name) {
  if (!name || !g_Roster) return -1;
  for (int32_t i = 0; i < g_RosterCount; ++i)
    if (EqualsNoCaseSjis(g_Roster[i].GetName(), name)) return i;
  return -1;
}

void FreeRoster() {
  g_Roster.reset();
  g_RosterTaken.reset();
  g_RosterCount = 0;
}

namespace {

constexpr int TOKENS_PER_ENTRY = 18;

// A skill id as the file gives it: 1 to 72, 130 to 140, 254 and 255 pass,
// anything else is no skill. Abilities 128 and 129 cannot come from the file.
uint8_t FixSkill(int32_t value) {
  const int64_t v = std::llabs(static_cast<int64_t>(value));
  if (v == SKILL_RANDOM_AT_LOAD || v == SKILL_RANDOM_IN_BATTLE) return static_cast<uint8_t>(v);
  if (v > 72 && (v < 130 || v > 140)) return 0;
  return static_cast<uint8_t>(v);
}

// Draws the slots holding 254, in slot order, so that no two slots clash.
void FillRandomSkills(CharProfile& p) {
  for (int slot = 0; slot < ROSTER_SKILL_SLOTS; ++slot) {
    if (p.GetSkill(slot) != SKILL_RANDOM_AT_LOAD) continue;
    const uint8_t other1 = p.GetSkill((slot + 1) % ROSTER_SKILL_SLOTS);
    const uint8_t other2 = p.GetSkill((slot + 2) % ROSTER_SKILL_SLOTS);
    for (;;) {
      const int32_t r = Random() % 86;
      if (r < 72) {
        const int32_t move = r + 1;
        if (SkillsConflict(move, other1) || SkillsConflict(move, other2)) continue;
        p.SetSkill(slot, static_cast<uint8_t>(move));
        break;
      }
      if (r < 75) continue;
      const int32_t ability = r + 55;
      if (other1 == ability || other2 == ability) continue;
      p.SetSkill(slot, static_cast<uint8_t>(ability));
      break;
    }
  }
}

bool IsLineEnd(const char* token) { return token[0] == 'n'; }

// One entry line; false when a token is missing or the line ends early (any
// token whose first byte is "n" counts as the line end here, a name too).
bool ReadEntry(TextReader& reader, CharProfile& p) {
  char tokens[TOKENS_PER_ENTRY][TextReader::TOKEN_BUFFER];
  for (auto& t : tokens) {
    if (!reader.GetToken(t) || IsLineEnd(t)) return false;
  }
  int32_t v[TOKENS_PER_ENTRY];
  for (int i = 1; i < TOKENS_PER_ENTRY; ++i) v[i] = ParseDecimal(tokens[i]);

  p.SetName(tokens[0]);
  p.SetFace(static_cast<uint16_t>(v[1]));
  p.SetHead(static_cast<uint8_t>(v[2]));
  int32_t skin = FindSkinIndex(v[3]);
  if (skin < 0) skin = 0;
  p.SetSkinIndex(static_cast<uint8_t>(skin));
  // A style past the last one would index the style tables out of range.
  const uint8_t style = static_cast<uint8_t>(v[4]);
  p.SetStyle(style > ROSTER_FIXED_STYLE ? 0 : style);
  p.SetMaxHp(static_cast<uint8_t>(v[5]));
  p.SetPunch(static_cast<uint8_t>(v[6]));
  p.SetKick(static_cast<uint8_t>(v[7]));
  p.SetThrow(static_cast<uint8_t>(v[8]));
  p.SetWeapon(static_cast<uint8_t>(v[9]));
  p.SetWeaponThrow(static_cast<uint8_t>(v[10]));
  p.SetSpeed(static_cast<uint8_t>(v[11]));
  p.SetJump(static_cast<uint8_t>(v[12]));
  p.SetReversal(static_cast<uint8_t>(v[13]));
  p.SetDefence(static_cast<uint8_t>(v[14]));
  for (int s = 0; s < ROSTER_SKILL_SLOTS; ++s) p.SetSkill(s, FixSkill(v[15 + s]));
  reader.SkipLine();
  return true;
}

int32_t CountEntries(TextReader& reader) {
  char token[TextReader::TOKEN_BUFFER];
  bool inside = false;
  int32_t count = 0;
  while (reader.GetToken(token)) {
    if (EqualsNoCaseSjis(token, "#START")) {
      inside = true;
      count = 0;
      reader.SkipLine();
    } else if (EqualsNoCaseSjis(token, "#END")) {
      break;
    } else if (inside) {
      ++count;
      if (!reader.SkipLine()) break;  // that was the last line
    }
  }
  return count;
}

}  // namespace

int32_t LoadRosterFrom(TextReader& reader) {
  reader.Rewind();
  const int32_t count = CountEntries(reader);
  // An empty roster would leave every random draw over it dividing by zero.
  if (count <= 0) return 0;
  auto entries = std::make_unique<CharProfile[]>(static_cast<size_t>(count));
  reader.Rewind();
  SkipPastStartLine(reader);
  for (int32_t i = 0; i < count; ++i) {
    if (!ReadEntry(reader, entries[i])) return 0;
  }
  // Only a roster that read whole marks its skins and draws its random
  // skills; reading draws nothing, so the draws come in the same order as
  // entry by entry.
  for (int32_t i = 0; i < count; ++i) {
    CharProfile& p = entries[i];
    if (p.GetSkinIndex() < g_SkinCount && g_Skins) g_Skins[p.GetSkinIndex()].SetUsed(1);
    FillRandomSkills(p);
  }
  g_Roster = std::move(entries);
  g_RosterTaken = std::make_unique<uint8_t[]>(static_cast<size_t>(count));
  g_RosterCount = count;
  g_RosterTeamLimit = RosterTeamLimit(count);
  return 1;
}

int32_t LoadRoster() {
  TextReader reader;
  if (!reader.Open("stage\\ko.wav")) return 0;
  return LoadRosterFrom(reader);
}
