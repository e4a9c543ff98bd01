// Stats, skills, the special gauge and the battle points.
#include <cstdint>
#include <cstring>

#include "data/Roster.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr uint8_t SETUP_KIND_SPECIAL_WEAK = 1;
constexpr uint8_t SETUP_KIND_SPECIAL_STRONG = 2;
constexpr uint8_t SETUP_KIND_TEAM_A = 3;
constexpr uint8_t SETUP_KIND_TEAM_B = 4;
constexpr uint8_t FIXED_STYLE = 4;
constexpr int32_t STAT_CEILING = 65535;
// Caps a survival computer fighter's HP and power stats, and marks where AddMaxHp holds a rise
// from below.
constexpr int32_t LOW_HP_HEAD_ROOM = 255;
constexpr int32_t POINTS_PER_VALUE = 50;
constexpr uint8_t POINTS_SHOWN_FRAMES = 60;

// Skill 130's table: below each HP percentage, the scale in hundredths.
struct LowHpStep {
  int32_t belowPercent, scale;
};
// The first step that matches wins, so the percentages must stay in rising order: at 15 % the
// first step fails and the second gives 140.
constexpr LowHpStep LOW_HP_STEPS[] = {{10, 150}, {20, 140}, {30, 130}, {40, 120}, {50, 110}};

// The style bonuses added to a roster character's stats.
struct StyleBonus {
  int16_t punch, kick, throwing;
};
// Indexed by style_. The last entry is zero because that style gets the flat team bonus instead.
constexpr StyleBonus STYLE_BONUS[5] = {{5, 5, 5}, {15, 0, 0}, {0, 15, 0}, {0, 0, 15}, {0, 0, 0}};
constexpr int16_t SPECIAL_TEAM_BONUS = 20;  // punch, kick and throw; and defence + 10
constexpr int16_t SPECIAL_TEAM_DEFENCE_BONUS = 10;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Drops the fraction. The step through int32_t matters because converting a double outside the
// range of uint16_t directly is undefined.
uint16_t Trunc16(double v) { return static_cast<uint16_t>(static_cast<int32_t>(v)); }

}  // namespace

int32_t Fighter::HasSkill(int32_t id, int ownOnly) const {
  // Just the low byte of id counts, to match the byte-sized skill slots.
  const uint8_t skill = static_cast<uint8_t>(id);
  // A delegate's skills stand in for the fighter's own, except for transformation, which is
  // denied. Asking it with ownOnly 1 ends the lookup there, so delegates never chain.
  if (delegate_ && !ownOnly) {
    if (skill == SKILL_TRANSFORMATION) return 0;
    return delegate_->HasSkill(id, 1);
  }
  if (style_ == FIXED_STYLE) return skill <= SKILL_STONE_GUARD || skill == SKILL_SCREW_PILE_DRIVER || skill == SKILL_DOUBLE_LARIAT;
  for (uint8_t s : skills_)
    if (s == skill) return 1;
  return 0;
}

// Takes name, looks, stats and skills from a story character, from the formulas of the two special
// kinds or from the roster. kind_ is read once up front because it is renumbered near the end;
// call this with the kind as the setup gave it, not on a fighter already set up.
void Fighter::SetupStats(Game& g) {
  const uint8_t setupKind = kind_;
  const StoryChar* story = nullptr;
  if (usesStoryChar_) {
    story = g.GetStoryChar(characterNo_);
    if (story) {
      SetName(nullptr);
      std::memcpy(name_, story->GetName(), FIGHTER_NAME_BYTES - 1);
      face_ = story->GetFace();
      skinIndex_ = story->GetSkinIndex();
      head_ = story->GetHead();
      for (int i = 0; i < FIGHTER_STAT_COUNT; ++i) stats_[i] = story->GetStat(i);
      for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i) skills_[i] = story->GetSkill(i);
    }
  } else {
    if (setupKind == SETUP_KIND_TEAM_A || setupKind == SETUP_KIND_TEAM_B) {
      // Kind 3 becomes character 18 with style 2, kind 4 character 19 with style 1, whatever had
      // been chosen before.
      characterNo_ = static_cast<uint16_t>(setupKind + 15);
      style_ = setupKind == SETUP_KIND_TEAM_A ? 2 : 1;
    }
    // Without a roster entry the stats and skills keep their former values and kind_ is not
    // renumbered. The special kinds need an entry as well, since their face and head come from it.
    if (!g_Roster || characterNo_ >= g_RosterCount) return;
    const CharProfile& profile = g_Roster[characterNo_];
    if (setupKind == SETUP_KIND_SPECIAL_WEAK || setupKind == SETUP_KIND_SPECIAL_STRONG) {
      // Kind 1 gives 300 HP, 100 punch and kick, 20 throw, 100 defence and 50 speed; kind 2 gives
      // 400, 120, 30, 110 and 60.
      const int32_t k = setupKind;
      SetName("のるべ");
      skinIndex_ = 0;
      stats_[STAT_MAX_HP] = static_cast<uint16_t>(100 * k + 200);
      stats_[STAT_PUNCH] = stats_[STAT_KICK] = static_cast<uint16_t>(20 * k + 80);
      stats_[STAT_THROW] = static_cast<uint16_t>(10 * k + 10);
      stats_[STAT_WEAPON] = stats_[STAT_WEAPON_THROW] = 100;
      stats_[STAT_DEFENCE] = static_cast<uint16_t>(10 * k + 90);
      stats_[STAT_SPEED] = static_cast<uint16_t>(10 * k + 40);
      stats_[STAT_JUMP] = 50;
      stats_[STAT_REVERSAL] = static_cast<uint16_t>(10 * k + 40);
    } else {
      SetName(profile.GetName());
      skinIndex_ = profile.GetSkinIndex();
      head_ = profile.GetHead();
      stats_[STAT_MAX_HP] = profile.GetMaxHp();
      stats_[STAT_PUNCH] = profile.GetPunch();
      stats_[STAT_KICK] = profile.GetKick();
      stats_[STAT_THROW] = profile.GetThrow();
      stats_[STAT_WEAPON] = profile.GetWeapon();
      stats_[STAT_WEAPON_THROW] = profile.GetWeaponThrow();
      stats_[STAT_DEFENCE] = profile.GetDefence();
      stats_[STAT_SPEED] = profile.GetSpeed();
      stats_[STAT_JUMP] = profile.GetJump();
      stats_[STAT_REVERSAL] = profile.GetReversal();
      if (style_ < 5) {
        stats_[STAT_PUNCH] = static_cast<uint16_t>(stats_[STAT_PUNCH] + STYLE_BONUS[style_].punch);
        stats_[STAT_KICK] = static_cast<uint16_t>(stats_[STAT_KICK] + STYLE_BONUS[style_].kick);
        stats_[STAT_THROW] = static_cast<uint16_t>(stats_[STAT_THROW] + STYLE_BONUS[style_].throwing);
      }
      // Comes on top of the style bonus: team A has style 2, so it gains 15 + 20 = 35 kick but 20
      // punch and 20 throw.
      if (style_ == FIXED_STYLE || setupKind == SETUP_KIND_TEAM_A || setupKind == SETUP_KIND_TEAM_B) {
        for (int s : {STAT_PUNCH, STAT_KICK, STAT_THROW})
          stats_[s] = static_cast<uint16_t>(stats_[s] + SPECIAL_TEAM_BONUS);
        stats_[STAT_DEFENCE] = static_cast<uint16_t>(stats_[STAT_DEFENCE] + SPECIAL_TEAM_DEFENCE_BONUS);
      }
    }
    if (g.playMode == PLAY_MODE_STORY) {
      const int32_t L = level_;
      uint16_t* s = stats_;
      // The cut to 80 % comes before the level growth so that the growth stays whole: 200 HP at
      // level 10 becomes 160, then 160 + 36 = 196.
      s[STAT_MAX_HP] = static_cast<uint16_t>(s[STAT_MAX_HP] * 8 / 10);
      s[STAT_REVERSAL] = static_cast<uint16_t>(s[STAT_REVERSAL] * 8 / 10);
      s[STAT_MAX_HP] = Trunc16(s[STAT_MAX_HP] + L * 1.2 * 3.0);
      for (int i : {STAT_PUNCH, STAT_KICK, STAT_THROW, STAT_WEAPON, STAT_WEAPON_THROW}) s[i] = Trunc16(s[i] + L * 1.2);
      s[STAT_DEFENCE] = Trunc16(s[STAT_DEFENCE] + L * 0.9);
      for (int i : {STAT_SPEED, STAT_JUMP, STAT_REVERSAL}) s[i] = static_cast<uint16_t>(s[i] + L / 10);
      // The first special kind gets the general growth alone; the others add their style's share,
      // such as a full level of punch for style 1.
      if (setupKind != SETUP_KIND_SPECIAL_WEAK) {
        auto add = [&](int i, int32_t n) { s[i] = static_cast<uint16_t>(s[i] + n); };
        switch (style_) {
          case 0:
            for (int i : {STAT_PUNCH, STAT_KICK, STAT_THROW}) add(i, L / 2);
            break;
          case 1:
            add(STAT_PUNCH, L);
            add(STAT_REVERSAL, L / 20);
            break;
          case 2:
            add(STAT_KICK, L);
            add(STAT_SPEED, L / 20);
            break;
          case 3:
            add(STAT_THROW, L);
            s[STAT_DEFENCE] = Trunc16(s[STAT_DEFENCE] + L * 0.2);
            break;
          case 4:
            for (int i : {STAT_PUNCH, STAT_KICK, STAT_THROW, STAT_WEAPON, STAT_WEAPON_THROW}) add(i, L);
            add(STAT_DEFENCE, L / 2);
            break;
          default:
            break;
        }
      }
    }
    if (setupKind == SETUP_KIND_SPECIAL_WEAK) {
      skills_[0] = 128, skills_[1] = 0, skills_[2] = 0;
    } else if (setupKind == SETUP_KIND_SPECIAL_STRONG) {
      skills_[0] = 129, skills_[1] = 0, skills_[2] = 0;
    } else {
      for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i) skills_[i] = profile.GetSkill(i);
    }
    // Both special kinds end as 1 and the teams as 2 and 3. The code above must therefore test
    // setupKind, not kind_.
    if (setupKind > 1) kind_ = static_cast<uint8_t>(setupKind - 1);
    face_ = profile.GetFace();
    head_ = profile.GetHead();
  }
  if (story) {
    face_ = story->GetFace();
    head_ = story->GetHead();
  }
  // Comes last so that it overrides the looks from any source. Even and odd slots get different
  // faces.
  if (style_ == FIXED_STYLE) {
    face_ = (slot_ & 1) ? 24 : 23;
    head_ = 3;
  }
}

// Turns random placeholders into real moves, then records the fighter's own looks and stats. Run
// it after SetupStats, or the record holds old values.
void Fighter::FillRandomSkills() {
  for (uint8_t& slot : skills_) {
    if (slot != SKILL_RANDOM_IN_BATTLE) continue;
    int32_t c = Random() % SPECIAL_MOVE_COUNT;
    // Every move but a handful is free beside three others, so the walk
    // ends long before it could come round again.
    for (int tries = 0; tries < SPECIAL_MOVE_COUNT; ++tries) {
      bool conflict = false;
      for (uint8_t s : skills_) conflict = conflict || SkillsConflict(c, s);
      if (!conflict) break;
      c = (c + 1) % SPECIAL_MOVE_COUNT;
    }
    // Stored at once, so that a later placeholder in this loop is checked against it.
    slot = static_cast<uint8_t>(c);
  }
  delegate_ = nullptr;
  ownFace_ = face_;
  ownSkinIndex_ = skinIndex_;
  ownHead_ = head_;
  ownLookExtra_ = lookExtra_;
  // Stat 0 is not recorded, so ownStats_ runs one index behind stats_.
  for (int i = 1; i < FIGHTER_STAT_COUNT; ++i) ownStats_[i - 1] = stats_[i];
}

int Fighter::IsSurvivalCpu() const { return cpu_ && g_Game.playMode == PLAY_MODE_SURVIVAL; }

uint16_t Fighter::GetMaxHp() const {
  const int32_t maxHp = stats_[STAT_MAX_HP];
  if (!IsSurvivalCpu()) return static_cast<uint16_t>(maxHp);
  // A survival level of 100 halves the HP: 400 gives 200. The result stays within 1 to 255.
  return static_cast<uint16_t>(Clamp(maxHp * g_Game.GetSurvivalLevel() / 200, 1, LOW_HP_HEAD_ROOM));
}

int32_t Fighter::LowHpScale(int32_t value) const {
  const int32_t maxHp = GetMaxHp();
  // Whole percent, rounded down: 45 of 200 HP is 22 %, so a value of 100 becomes 130. A maximum of
  // 0 counts as full health.
  const int32_t percent = maxHp > 0 ? hp_ * 100 / maxHp : 100;
  for (const LowHpStep& step : LOW_HP_STEPS)
    if (percent < step.belowPercent) return value * step.scale / 100;
  return value;
}

uint16_t Fighter::GetSpeed(int boost) {
  // Repairs a zero in the stat itself, which is why this getter is not const.
  if (stats_[STAT_SPEED] == 0) stats_[STAT_SPEED] = 1;
  int32_t v = stats_[STAT_SPEED];
  if (boost && HasSkill(SKILL_FAST)) {
    // The skill adds a quarter at once and then grows with the run: 100 starts at 125 and reaches
    // 250 after 180 run frames.
    const int32_t t = static_cast<int32_t>(v * 1.25);
    v = t + t * runFrames_ / 180;
  }
  if (HasSkill(SKILL_WATER) && IsInWater()) v += level_ + 10;
  return static_cast<uint16_t>(v);
}

uint16_t Fighter::GetPowerStat(int stat, int boost) const {
  int32_t v = stats_[stat];
  if (boost) {
    // Rally scales before water adds, so the water bonus is not multiplied: 100 at level 10 and
    // below 10 % HP gives 150 + 25 = 175.
    if (HasSkill(SKILL_RALLY)) v = LowHpScale(v);
    if (HasSkill(SKILL_WATER) && IsInWater()) v += level_ + 15;
  }
  if (IsSurvivalCpu()) {
    v = v * g_Game.GetSurvivalLevel() / 100;
    if (v > LOW_HP_HEAD_ROOM) v = LOW_HP_HEAD_ROOM;
  }
  // Narrowed before the test for 1, so that a value wrapping to 0 still comes out as 1.
  v = static_cast<uint16_t>(v);
  return static_cast<uint16_t>(v < 1 ? 1 : v);
}

uint16_t Fighter::GetJumpPower(int boost) {
  // A zero stat gives 1 even with boost; no skill can raise it.
  if (stats_[STAT_JUMP] == 0) return 1;
  int32_t v = stats_[STAT_JUMP];
  if (boost) {
    if (HasSkill(SKILL_AIR_JUMP)) v = static_cast<int32_t>(v * 1.5);
    // Multiplies what the air-jump skill has already raised: 50 becomes 75, then 150.
    if (jumpsMade_ > 1) v *= 2;
    if (HasSkill(SKILL_WATER) && IsInWater()) v += level_ + 10;
  }
  return static_cast<uint16_t>(v);
}

uint16_t Fighter::GetReversal(int) const {
  int32_t v = stats_[STAT_REVERSAL];
  // The two skills stack: below 10 % HP, 100 becomes 150 and then 225.
  if (HasSkill(SKILL_LOW_HP_REVERSAL)) v = LowHpScale(v);
  if (HasSkill(SKILL_RALLY)) v = LowHpScale(v);
  if (HasSkill(SKILL_WATER) && IsInWater()) v += level_ + 10;
  v = static_cast<uint16_t>(v);
  return static_cast<uint16_t>(v < 1 ? 1 : v);
}

uint16_t Fighter::GetWalkSpeed() {
  // The floor makes all speeds up to 45 walk alike.
  const int32_t v = GetSpeed(0) + 5;
  return static_cast<uint16_t>(v < 50 ? 50 : v);
}

void Fighter::AddStat(int stat, int32_t n) {
  stats_[stat] = static_cast<uint16_t>(Clamp(stats_[stat] + n, 1, STAT_CEILING));
}

// 240 + 30 stops at 255, while 255 + 30 gives 285. With uncapped set, the first gives 270.
void Fighter::AddMaxHp(int32_t n, int uncapped) {
  const int32_t old = stats_[STAT_MAX_HP];
  int32_t v = old + n;
  if (v < 1) v = 1;
  // The cap only stops a rise through 255 from below.
  else if (!uncapped && old < LOW_HP_HEAD_ROOM && v > LOW_HP_HEAD_ROOM) v = LOW_HP_HEAD_ROOM;
  stats_[STAT_MAX_HP] = static_cast<uint16_t>(Clamp(v, 1, STAT_CEILING));
}

void Fighter::AddHp(int32_t n) { hp_ = static_cast<uint16_t>(Clamp(hp_ + n, 0, GetMaxHp())); }

// Unlike AddHp, the ceiling is a fixed 255, whatever the fighter's maximum.
void Fighter::AddHpClamped(int32_t n) { hp_ = static_cast<uint16_t>(Clamp(hp_ + n, 0, 255)); }

void Fighter::AddSpecialGauge(int32_t n) {
  if (kind_ != KIND_SPECIAL_TEAM_A && kind_ != KIND_SPECIAL_TEAM_B) return;
  const int32_t old = specialGauge_;
  const int32_t now = Clamp(old + n, 0, SPECIAL_GAUGE_MAX);
  specialGauge_ = static_cast<int16_t>(now);
  // Sounds when the gauge passes a full hundred upwards, as from 90 to 110; crossing two at once
  // still plays one sound.
  if (now / 100 > old / 100) PlaySystemSound(now / 100 >= 3 ? SND_CLICK : SND_COMMAND01);
}

void Fighter::AddDamagePoints(int32_t d) {
  const int32_t sign = Sign(d);
  // Damage in the chain's own direction counts for less as the chain grows, and damage the other
  // way for more. With count 2 and damage 30, a d of 10 is scaled by 840 to 84: one point, and 34
  // stays as remainder.
  int32_t f = 1000 - (chainCount_ * 50 + chainDamage_ * 2) * sign;
  if (f < 1) f = 1;
  // In 64 bits: a large damage deep into a chain passes 2^31.
  int64_t wide = static_cast<int64_t>(d) * f / 100;
  // Half the range leaves room to add the remainder, which stays below 50 in size, without
  // overflow.
  if (wide > INT32_MAX / 2) wide = INT32_MAX / 2;
  if (wide < INT32_MIN / 2) wide = INT32_MIN / 2;
  int32_t v = static_cast<int32_t>(wide);
  if (v == 0) v = sign;
  pointRemainder_ += v;
  const int32_t p = pointRemainder_ / POINTS_PER_VALUE;
  // Damage too small for a whole point just gathers in the remainder; the chain and the display do
  // not move.
  if (p != 0) {
    points_ += p;
    pointsThisStep_ += p;
    if (chainCount_ == 0) {
      points_ += d / 10;  // the first hit of a chain
      pointsThisStep_ += d / 10;
    }
    // A long chain holds at the ends of its counters instead of wrapping.
    chainCount_ = static_cast<int8_t>(Clamp(chainCount_ + sign, -127, 127));
    chainDamage_ = static_cast<int16_t>(Clamp(chainDamage_ + d, -32767, 32767));
    pointRemainder_ %= POINTS_PER_VALUE;
    pointsDisplayTimer_ = POINTS_SHOWN_FRAMES;
  }
  // Bigger chains last longer: count 3 with damage 40 gives 120 + 30 = 150.
  int32_t timer = chainDamage_ * chainCount_;
  if (timer < 0) timer = -timer;
  chainTimer_ = static_cast<uint16_t>(Clamp(timer + 30, 0, STAT_CEILING));
}

int Fighter::IsOpenToCounter() const {
  // A special character refuses two times in three before its credit is looked at. Each call draws
  // anew, so two calls in a row may disagree.
  if (kind_ == KIND_SPECIAL_CHARACTER && Random() % 3 < 2) return 0;
  return counterCredit_ != 0;
}
