/*
 * Carries a team through a tournament's bouts: what each member has left, earns and holds.
 * RestoreTeamHp prepares the members before a bout, filling them up or paying out a rest according
 * to their fought flags, and WriteBackBout books a fighter's result afterwards. Members reach the
 * cheer girl and the rank through their owner pointer, so Init and assignment of a team both point
 * it at the team that holds them.
 */
#include "data/TeamRecord.h"

#include <cstring>

#include "data/CheerGirl.h"
#include "data/Roster.h"

namespace {

// The recovery of a resting member: the fewer skills its character has and
// the lower its team stands, the more it gets back.
constexpr int32_t REST_BASE = 32;
// Indexed by the number of skills; three or more share the last entry.
constexpr int32_t REST_BY_SKILLS[4] = {96, 48, 24, 0};
constexpr int32_t REST_BY_RANK[5] = {0, 0, 16, 32, 64};  // by rank 1 to 4
constexpr int32_t REST_CHEER = 32;
constexpr uint8_t CHEER_REST_SKILL = 3;

// Null also for a previewed cheer girl, whose stored index is negative, so a preview adds no
// bonus.
const CheerGirl* GirlOf(const TeamRecord* team) {
  if (!team || !g_CheerGirls || team->cheerGirl < 0 || team->cheerGirl >= g_CheerGirlCount) return nullptr;
  return &g_CheerGirls[team->cheerGirl];
}

int16_t Clamp16(int32_t v) { return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

}  // namespace

// The owner is not touched here: TeamRecord::Init sets it after this call.
void TeamMember::Init() {
  roster = -1;
  style = 0;
  runningScore = 0;
  hp = 0;
  carriedWeapon = 0;
  carriedWeaponPower = 0;
  fought = 0;
  bouts = 0;
  bestScore = 0;
  worstScore = 0;
  items = 0;
}

const CharProfile* TeamMember::GetMemberCharacter() const {
  if (roster < 0 || roster >= g_RosterCount || !g_Roster) return nullptr;
  return &g_Roster[roster];
}

// An empty slot counts 0 for its character, so it comes out at the cheer girl's share or, without
// one, at 1.
int16_t TeamMember::GetMemberMaxHp() const {
  const CharProfile* who = GetMemberCharacter();
  int32_t max = who ? who->GetMaxHp() : 0;
  if (const CheerGirl* girl = GirlOf(owner)) max += girl->GetStatus(CHEER_HP, owner);
  max = static_cast<int16_t>(max);
  return static_cast<int16_t>(max < 1 ? 1 : max);
}

// A negative n takes hit points away, down to 0. A member above its maximum is cut to it even when
// n is 0, which is why RestoreMemberHp returns early for such a member.
void TeamMember::AddMemberHp(int32_t n) {
  const int32_t max = GetMemberMaxHp();
  int32_t v = hp + n;
  if (v > max) v = max;
  if (v < 0) v = 0;
  hp = static_cast<int16_t>(v);
}

void TeamMember::RestoreMemberHp(int32_t firstBout, int32_t tag) {
  const int32_t max = GetMemberMaxHp();
  // A member above a maximum that has fallen keeps what it has.
  if (hp > max) return;
  if (firstBout) {
    hp = static_cast<int16_t>(max);
  } else if (!fought) {
    const int32_t floor = tag ? 2 * REST_BASE : REST_BASE;
    const CharProfile* who = GetMemberCharacter();
    const int32_t skills = who ? who->CountSkills() : 0;
    // With tag 0, one skill and rank 3 this makes 32 + 48 + 32 = 112.
    int32_t r = floor + REST_BY_SKILLS[skills < 0 ? 0 : skills > 3 ? 3 : skills];
    if (owner && owner->rank >= 1 && owner->rank <= 4) r += REST_BY_RANK[owner->rank];
    if (const CheerGirl* girl = GirlOf(owner)) {
      if (girl->HasSkill(CHEER_REST_SKILL, 0)) r += REST_CHEER;
      if (girl->HasSkill(CHEER_REST_SKILL, 1)) r -= REST_CHEER;
    }
    // The floor undoes a cheer girl's reduction where nothing else was added: three skills at rank
    // 1 give 32, less 32 is 0, raised to 32 again.
    AddMemberHp(r < floor ? floor : r);
  }
  fought = 0;
}

void TeamMember::WriteBackBout(int32_t score, int32_t itemsTaken, int32_t hpLeft, bool out, uint8_t weaponKindPlusOne,
                               uint8_t weaponPower) {
  runningScore = Clamp16(runningScore + score);
  // Both extremes start at 0 in Init, so the best is never negative and the worst never positive.
  if (score > bestScore) bestScore = Clamp16(score);
  if (score < worstScore) worstScore = Clamp16(score);
  items = static_cast<uint8_t>(items + itemsTaken);
  ++bouts;
  // A fighter knocked out with 50 left goes on with 25, one with 0 or less with KNOCKED_OUT_HP.
  if (out) hp = hpLeft > 0 ? Clamp16(hpLeft / 2) : KNOCKED_OUT_HP;
  else hp = Clamp16(hpLeft);
  // Being knocked out costs the weapon. The power is zeroed along with the kind, so a power never
  // stands without a weapon.
  carriedWeapon = out ? 0 : weaponKindPlusOne;
  carriedWeaponPower = out || !weaponKindPlusOne ? 0 : weaponPower;
}

TeamRecord& TeamRecord::operator=(const TeamRecord& other) {
  if (this == &other) return *this;
  for (int32_t i = 0; i < TEAM_MEMBER_COUNT; ++i) {
    members[i] = other.members[i];
    // The line above copied the other team's owner pointer as well; left so, this member would
    // take its rank and cheer girl from the other team.
    members[i].owner = this;
  }
  points = other.points;
  std::memcpy(name, other.name, sizeof name);
  cheerGirl = other.cheerGirl;
  colour = other.colour;
  boutSlots[0] = other.boutSlots[0];
  boutSlots[1] = other.boutSlots[1];
  rank = other.rank;
  lastPlace = other.lastPlace;
  return *this;
}

void TeamRecord::Init() {
  for (TeamMember& m : members) {
    m.Init();
    m.owner = this;
  }
  points = 0;
  std::memset(name, 0, sizeof name);
  cheerGirl = -1;
  colour = -1;
  boutSlots[0] = boutSlots[1] = NO_BOUT_SLOT;
  rank = 0;
  lastPlace = 0;
}

void TeamRecord::RestoreTeamHp(int32_t firstBout, int32_t tag) {
  for (TeamMember& m : members) m.RestoreMemberHp(firstBout, tag);
}

// Only -1 ends the count: a previewed member, stored as -2 or less, counts as filled, while
// members behind a gap do not.
int32_t TeamRecord::FilledMembers() const {
  int32_t n = 0;
  while (n < TEAM_MEMBER_COUNT && members[n].roster != -1) ++n;
  return n;
}
