// The story character's own operations, the generator that turns a name,
// a birthday and a blood type into a character, and the copy of a roster
// entry.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/HeadTable.h"
#include "data/Roster.h"
#include "data/Skills.h"
#include "data/SkinColor.h"
#include "game/StoryGenerator.h"
#include "game/StoryState.h"
#include "host/AsciiCase.h"

namespace {

constexpr char FULL_WIDTH_SPACE[] = "　";
constexpr char BLANK_NAME[] = "　　　　　";
static_assert(sizeof FULL_WIDTH_SPACE == 3 && sizeof BLANK_NAME == 11, "the name texts must be Shift-JIS");

// The one name that gives a character of the highest values.
constexpr char SPECIAL_NAME[] = "ぽわぽわ";

// A generated character without a skin set of id 0 still draws in a skin.
uint8_t SkinIndexOfId(int32_t id) {
  // The index is stored in one byte, so a failed search or an index above 255 falls back to skin
  // 0.
  const int32_t index = FindSkinIndex(id);
  return static_cast<uint8_t>(index >= 0 && index < 256 ? index : 0);
}

// Walks the five two-byte characters from the last to the first and zeroes blanks until it meets
// something else. Spaces inside or before the name stay, and a name of blanks alone becomes empty.
void TrimName(char (&name)[STORY_NAME_BYTES]) {
  for (int pos = 4; pos >= 0; --pos) {
    char* c = name + 2 * pos;
    if (static_cast<uint8_t>(c[0]) != 0x81 || static_cast<uint8_t>(c[1]) != 0x40) break;
    c[0] = c[1] = 0;
  }
}

// The sum is cut to 16 bits, and to 8 bits in AddRate, with no cap. The rates made here stay far
// below that: at most 15 from the name sum plus a style bonus of 10.
void AddTo(StoryChar& c, int stat, int32_t v) { c.SetStat(stat, static_cast<uint16_t>(c.GetStat(stat) + v)); }
void AddRate(StoryChar& c, int stat, int32_t v) { c.SetGrowthRate(stat, static_cast<uint8_t>(c.GetGrowthRate(stat) + v)); }

}  // namespace

// ---- the character's own operations ---------------------------------------------

void StoryChar::ClearStoryChar() {
  // Resets what the player enters and what is earned in play. Level, stats, skills and looks keep
  // their values until GenerateStoryChar or CopyRosterToStoryChar writes them.
  std::memset(name_, 0, sizeof name_);
  std::memcpy(name_, BLANK_NAME, sizeof BLANK_NAME - 1);
  birthMonth_ = 1;
  birthDay_ = 1;
  bloodType_ = 0;
  experience_ = 0;
  std::memset(growthAccumulators_, 0, sizeof growthAccumulators_);
  std::memset(featCounts_, 0, sizeof featCounts_);
}

// The fixed style ignores the slots and has a set list of skills. For the other styles 0 marks an
// empty slot, so asking for id 0 answers whether a slot is free.
int StoryChar::HasSkill(int id) const {
  if (style_ == ROSTER_FIXED_STYLE) return id <= 10 || id == 16 || id == 23;
  for (uint8_t s : skills_)
    if (s == id) return 1;
  return 0;
}

uint8_t StoryChar::CountSkills() const {
  uint8_t n = 0;
  for (uint8_t s : skills_)
    if (s != 0) ++n;
  return n;
}

// Takes the first empty slot; 0 means the skill is already held or the slots are full. The search
// stops at the first empty slot, so filled slots must come before empty ones for a duplicate to be
// noticed.
int StoryChar::AddSkill(uint8_t id) {
  for (uint8_t& s : skills_) {
    if (s == id) return 0;
    if (s == 0) {
      s = id;
      return 1;
    }
  }
  return 0;
}

// Adds in 64 bits so that no n can overflow. A result outside 0 to 255 sets the count to 0 rather
// than to the nearest limit: 250 + 10 gives 0.
void StoryChar::AddFeatCount(int i, int n) {
  if (i < 0 || i >= STORY_FEAT_KINDS) return;
  const int64_t v = static_cast<int64_t>(featCounts_[i]) + n;
  featCounts_[i] = static_cast<uint8_t>(v < 0 || v > 255 ? 0 : v);
}

// The tables may not be loaded and a stored index may lie beyond them; in each such case the icon
// is 0.
int StoryChar::GetHeadIcon() const {
  if (!g_HeadSkinPat || head_ >= g_HeadCount || skinIndex_ >= g_SkinCount || !g_HeadSkinPat[head_]) return 0;
  return g_HeadSkinPat[head_][skinIndex_];
}

// ---- the generator ----------------------------------------------------------------

int32_t StoryNameSum(const char* name, int32_t length, uint8_t bloodType) {
  // Unsigned, because long names overflow 32 bits and must wrap in a defined way. The blood type
  // is added once per byte: bytes 1 and 2 with blood type 1 give (1 + 1) + (20 + 1) = 23.
  uint32_t sum = 0, power = 1;
  for (int32_t i = 0; i < length; ++i) {
    sum += static_cast<uint8_t>(name[i]) * power + bloodType;
    power *= 10;
  }
  int32_t s = static_cast<int32_t>(sum);
  if (s < 0) s = static_cast<int32_t>(0u - sum);  // the lowest value stays as it is
  return s;
}

// The same birthday and blood type give the same skills each time. December 25 with blood type 0
// gives a, b, c, d = 2, 3, 3, 6; their sum 14 leaves remainder 2, so one skill is drawn, and the
// first seed 41 makes it 42.
StorySkillDraw DrawStorySkills(uint8_t month, uint8_t day, uint8_t bloodType) {
  const uint8_t a = static_cast<uint8_t>(month / 10 + bloodType + 1);
  const uint8_t b = static_cast<uint8_t>(month % 10 + bloodType + 1);
  const uint8_t c = static_cast<uint8_t>(day / 10 + bloodType + 1);
  const uint8_t d = static_cast<uint8_t>(day % 10 + bloodType + 1);
  constexpr int COUNT_BY_REMAINDER[4] = {2, 2, 1, 3};
  StorySkillDraw draw;
  draw.count = COUNT_BY_REMAINDER[(a + b + c + d) % 4];
  const int32_t seeds[3] = {a + 2 * b + 3 * c + 4 * d, 1000 * a + 100 * b + 10 * c + d, 3 * a + 5 * b + 7 * c + 11 * d};
  for (int j = 0; j < draw.count; ++j) {
    int32_t skill = seeds[j] % 72 + 1;
    // On a clash with an earlier skill the next id is tried, against all
    // of them again; every id is tried at most once.
    for (int tries = 0; tries < 72; ++tries) {
      bool clash = false;
      for (int k = 0; k < j && !clash; ++k) clash = skill == draw.skills[k] || SkillsConflict(skill, draw.skills[k]);
      if (!clash) break;
      // Wraps from 72 to 1, never to 0, since 0 stands for an empty slot.
      skill = skill == 72 ? 1 : skill + 1;
    }
    draw.skills[j] = static_cast<uint8_t>(skill);
  }
  return draw;
}

// Each value is taken from the same sum as s / divisor % spread + base, so it lies between base
// and base + spread - 1. With s = 1234 the first stat is 1234 % 40 + 168 = 202 and the fifth is 68
// % 10 + 35 = 43. The sum is expected not to be negative.
void FillFromNameSum(StoryChar& c, int32_t s) {
  // Stats and rates: the divisor, the spread and the base.
  struct Formula {
    int32_t divisor, spread, base;
  };
  // Rows follow the stat numbers, since the loop uses one index for the row and for SetStat;
  // renumbering the stats means reordering both tables.
  constexpr Formula STATS[STORY_STAT_COUNT] = {{1, 40, 168}, {1, 10, 25},  {2, 10, 25}, {3, 10, 25}, {18, 10, 35},
                                               {19, 10, 35}, {4, 15, 35}, {5, 10, 80}, {6, 18, 50}, {7, 50, 30}};
  constexpr Formula RATES[STORY_STAT_COUNT] = {{8, 6, 10},  {9, 6, 10},  {10, 6, 10}, {11, 6, 10}, {20, 6, 15},
                                               {21, 6, 15}, {12, 3, 8}, {13, 5, 8},  {14, 5, 8},  {15, 5, 8}};
  for (int i = 0; i < STORY_STAT_COUNT; ++i) {
    c.SetStat(i, static_cast<uint16_t>(s / STATS[i].divisor % STATS[i].spread + STATS[i].base));
    c.SetGrowthRate(i, static_cast<uint8_t>(s / RATES[i].divisor % RATES[i].spread + RATES[i].base));
  }
  // The style bonus comes after the loop because the loop overwrites the stats and rates. For s =
  // 1234 the style is 77 % 4 = 1.
  const int32_t style = s / 16 % 4;
  c.SetStyle(static_cast<uint8_t>(style));
  switch (style) {
    case 0:
      for (int stat : {STORY_PUNCH, STORY_KICK, STORY_THROW}) {
        AddTo(c, stat, 10);
        AddRate(c, stat, 5);
      }
      break;
    case 1: AddTo(c, STORY_PUNCH, 30), AddRate(c, STORY_PUNCH, 10), AddRate(c, STORY_REVERSAL, 2); break;
    case 2: AddTo(c, STORY_KICK, 30), AddRate(c, STORY_KICK, 10), AddRate(c, STORY_SPEED, 2); break;
    default: AddTo(c, STORY_THROW, 30), AddRate(c, STORY_THROW, 10), AddRate(c, STORY_DEFENCE, 2); break;
  }
  // Gives faces 19 to 22. Only face 22 changes the head; the others keep the 0 that
  // GenerateStoryChar sets before this call.
  const int32_t face = s / 17 % 4 + 19;
  c.SetFace(static_cast<uint16_t>(face));
  if (face == 22) c.SetHead(1);
}

// Name, birthday and blood type must be set before the call. The name is trimmed first so that
// trailing blanks do not enter the sum. Experience and growth accumulators are not touched.
void StoryChar::GenerateStoryChar() {
  TrimName(name_);
  level_ = 1;
  skinId_ = 0;
  skinIndex_ = SkinIndexOfId(0);
  rosterNo_ = 0;
  head_ = 0;
  // Bounded by the field, so a name that fills it needs no zero byte at its end.
  const size_t length = strnlen(name_, sizeof name_);
  if (host::EqualsNoCase(std::string_view(name_, length), SPECIAL_NAME)) {
    level_ = 19;
    for (int i = 0; i < STORY_STAT_COUNT; ++i) {
      SetStat(i, i == STORY_HP ? 255 : 99);
      SetGrowthRate(i, i >= STORY_SPEED ? 13 : 15);
    }
    style_ = 0;
    face_ = 19;
    skills_[0] = 1, skills_[1] = 3, skills_[2] = 0;
    return;
  }
  FillFromNameSum(*this, StoryNameSum(name_, static_cast<int32_t>(length), bloodType_));
  const StorySkillDraw draw = DrawStorySkills(birthMonth_, birthDay_, bloodType_);
  // Fewer skills are made up for in stats: one skill gives 10 and 5 points, two give 5 and 2 (5 /
  // 2 rounds down), three give none. It must follow FillFromNameSum, which sets the stats added to
  // here.
  if (draw.count < 3) {
    const int32_t bonus = draw.count == 1 ? 10 : 5;
    for (int stat : {STORY_HP, STORY_PUNCH, STORY_KICK, STORY_THROW, STORY_DEFENCE}) AddTo(*this, stat, bonus);
    for (int stat : {STORY_SPEED, STORY_JUMP, STORY_REVERSAL}) AddTo(*this, stat, bonus / 2);
  }
  // Slots beyond the draw are zeroed, otherwise generating again would leave old skills in them.
  for (int j = 0; j < STORY_SKILL_SLOTS; ++j) skills_[j] = j < draw.count ? draw.skills[j] : 0;
}

// ---- the roster copy ------------------------------------------------------------------

void StoryChar::CopyRosterToStoryChar(const CharProfile* profile) {
  if (!profile) return;
  // Copies the whole field, not just up to a zero byte, so the profile's name must have at least
  // STORY_NAME_BYTES readable bytes.
  std::memcpy(name_, profile->GetName(), sizeof name_);
  level_ = 1;
  face_ = profile->GetFace();
  head_ = profile->GetHead();
  skinIndex_ = profile->GetSkinIndex();
  style_ = profile->GetStyle();
  skinId_ = static_cast<uint16_t>(g_Skins && skinIndex_ < g_SkinCount ? g_Skins[skinIndex_].GetId() : 0);
  // A story character starts with 82.5 percent of the roster's hit points, rounded down: 200 gives
  // 165. Reversal is cut to 80 percent in the same way below.
  maxHp_ = static_cast<uint16_t>(profile->GetMaxHp() * 825 / 1000);
  SetStat(STORY_PUNCH, profile->GetPunch());
  SetStat(STORY_KICK, profile->GetKick());
  SetStat(STORY_THROW, profile->GetThrow());
  SetStat(STORY_WEAPON, profile->GetWeapon());
  SetStat(STORY_WEAPON_THROW, profile->GetWeaponThrow());
  SetStat(STORY_DEFENCE, profile->GetDefence());
  SetStat(STORY_SPEED, profile->GetSpeed());
  SetStat(STORY_JUMP, profile->GetJump());
  SetStat(STORY_REVERSAL, static_cast<uint16_t>(profile->GetReversal() * 8 / 10));
  // The rates are set flat before the style switch, which adds to them; the other order would lose
  // the bonuses.
  for (int i = 0; i < STORY_STAT_COUNT; ++i) growthRates_[i] = i == STORY_DEFENCE ? 9 : 12;
  switch (style_) {
    case 0:
      for (int stat : {STORY_PUNCH, STORY_KICK, STORY_THROW}) {
        AddTo(*this, stat, 5);
        AddRate(*this, stat, 5);
      }
      break;
    case 1: AddTo(*this, STORY_PUNCH, 15), AddRate(*this, STORY_PUNCH, 10), AddRate(*this, STORY_REVERSAL, 5); break;
    case 2: AddTo(*this, STORY_KICK, 15), AddRate(*this, STORY_KICK, 10), AddRate(*this, STORY_SPEED, 5); break;
    case 3: AddTo(*this, STORY_THROW, 15), AddRate(*this, STORY_THROW, 10), AddRate(*this, STORY_DEFENCE, 2); break;
    default: break;  // the fixed style keeps the plain rates
  }
  for (int i = 0; i < STORY_SKILL_SLOTS; ++i) skills_[i] = profile->GetSkill(i);
}

// ---- the story record ---------------------------------------------------------------

StoryState::StoryState() {
  rules.weaponCount = 4;
  rules.UseCombineMove = 1;
  rules.HitSameTeam = 0;
  rules.GroundDamage = 1;
  rules.BlackHoleType = 0;
  teamCount = 8;
  difficulty = 2;
  clearCount = 0;
  randomPairs = 0;
  teamsPerFight = 4;
  levelBonus = 0;
}

// Clears what one run through the story collects. The rules, team count, difficulty and the other
// settings stay as chosen.
void StoryState::ResetStoryProgress() {
  clearCount = 0;
  defeatCount = 0;
  levelBonus = 0;
  for (int p = 0; p < STORY_PLAYERS; ++p) carriedWeapon[p] = carriedWeaponValue[p] = 0;
}

// Keeps the remainder below 100 and returns the levels gained without applying them; GrowStats
// does that. With 80 points, adding 250 makes 330: 3 levels, and 30 points stay.
int StoryChar::AddExperience(int n) {
  int total = experience_ + n;
  int levels = 0;
  while (total >= 100) {
    total -= 100;
    ++levels;
  }
  experience_ = static_cast<uint8_t>(total);
  return levels;
}

void StoryChar::GrowStats(int levels) {
  if (levels <= 0) return;
  level_ = static_cast<uint16_t>(std::min(level_ + levels, 65535));
  for (int k = 0; k < STORY_STAT_COUNT; ++k) {
    // Stats from STORY_SPEED on need 100 accumulated points for a step, the others 10. A rate of
    // 15 over 2 levels on an accumulator of 7 makes 37: 3 steps, and 7 is kept. Each step is worth
    // 3 for hit points and 1 otherwise.
    const int unit = k >= STORY_SPEED ? 100 : 10;
    const int step = k == STORY_HP ? 3 : 1;
    int acc = GetGrowthAccumulator(k) + levels * GetGrowthRate(k);
    // Stops at 65535, the most the 16-bit stat holds, instead of wrapping to a small value.
    const int64_t value = std::min<int64_t>(GetStat(k) + int64_t{acc / unit} * step, 65535);
    SetStat(k, static_cast<uint16_t>(value));
    SetGrowthAccumulator(k, static_cast<uint8_t>(acc % unit));
  }
}
