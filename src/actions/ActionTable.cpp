// The special range id by id. Ids are written by their names where the
// entry is one id; a run of ids that share one move by its first and last.
#include "actions/ActionTable.h"

#include <array>

#include "actions/Moves.h"
#include "actions/SpecialMoves.h"

namespace {

// Maps each id of the special range to a table entry, which either points at a move's data or
// marks the id as idle. The entries are written as runs of ids, and a byte index built from them
// at compile time turns a look-up into one array read instead of a search. Two compile-time checks
// walk the table and the index, so an edit that leaves a gap, an overlap or a wrong slot stops the
// build. The run-time look-up relies on those checks and tests only the bounds of the id.
constexpr ActionEntry Idle(int16_t id) { return {id, id, Course::Idle}; }
// Stores the address of the move, not a copy, so several entries can share one move. Since the
// table is constexpr, `m` must be an object with static storage; a temporary would not compile.
constexpr ActionEntry Described(int16_t first, int16_t last, const Move& m) { return {first, last, Course::Described, &m}; }
constexpr ActionEntry Described(int16_t id, const Move& m) { return Described(id, id, m); }

// Order matters: each entry has to begin at the id right after the previous entry's last. An id
// taken out of the middle of a run therefore splits it into separate entries, as the several runs
// on SKILL_SHOT show. Idle entries leave `move` null.
constexpr ActionEntry ENTRIES[] = {
    Described(ACT_TOSSED_HOMING, TOSSED_HOMING),
    Described(ACT_JOINT_MOVE, JOINT_MOVE),
    Described(ACT_KIND1_THROW, KIND1_THROW),
    Described(ACT_KIND1_HELD, KIND1_HELD),
    Described(ACT_KIND1_THROWN_BODY, KIND1_THROWN_BODY),
    Described(ACT_SENT_STAGGERING, SENT_STAGGERING),
    Described(ACT_SCREW_THROW, SCREW_THROW),
    Described(ACT_AURA_PUNCH, AURA_PUNCH),
    Described(ACT_STOCK_PUNCH, STOCK_PUNCH),
    Described(ACT_FIREBALL_SPIKE, SPIKE_THROW),
    Described(ACT_WEAPON_LIFT, WEAPON_LIFT),
    Described(ACT_TRANSFORM, TRANSFORM),
    Described(ACT_DIZZY_BURST, DIZZY_BURST),
    Described(ACT_RUNNING_CATCH, CATCH),
    Described(ACT_RUNNING_CATCH_THROW, CATCH_THROW),
    Described(ACT_TEAM_THROW, VAULT_THROW),
    Described(ACT_MOUNT_FLURRY, MOUNT_FLURRY),
    Described(ACT_TRIPLE_PUNCH, TRIPLE_PUNCH),
    Described(ACT_MASSAGE, LIFT_BEAT),
    Described(ACT_SONIC_THROW, SWING_THROW),
    Described(ACT_DOUBLE_SCREW, GIANT_SWING),
    Described(ACT_GORGEOUS_PUNCH, LAUNCH_THROW),
    Described(ACT_ROLLING_SLAM, ROLLING_CHARGE),
    Described(ACT_SUPER_FIST, RIDE_THROW),
    Described(ACT_OVERHEAD_KICK, OVERHEAD_THROW),
    Idle(ACT_EMPTY_109),
    Described(ACT_SCREW_THROWN, SCREW_THROWN),
    Described(ACT_FIREBALL_SPIKE_THROWN, SPIKE_THROWN),
    Described(ACT_RUNNING_CATCH_THROWN, CAUGHT),
    Described(ACT_TEAM_THROWN_A, VAULTED),
    Described(ACT_TEAM_THROWN_B, VAULTED_OFF),
    Described(ACT_TRIPLE_PUNCH_THROWN, TRIPLE_PUNCHED),
    Described(ACT_MASSAGED, LIFTED),
    Described(ACT_SONIC_THROWN, SWUNG),
    Described(ACT_DOUBLE_SCREW_THROWN, GIANT_SWUNG),
    Described(ACT_GORGEOUS_PUNCH_THROWN, LAUNCHED),
    Described(ACT_ROLLING_SLAM_THROWN, ROLLED),
    Described(ACT_SUPER_FIST_THROWN, RIDDEN),
    Described(ACT_OVERHEAD_KICK_THROWN, OVERHEAD_THROWN),
    Described(ACT_BASIC_KICK, KICK),
    Described(ACT_BASIC_PUNCH, PUNCH),
    Described(ACT_RUNNING_KICK, RUNNING_KICK),
    Described(ACT_RUNNING_PUNCH, RUNNING_PUNCH),
    Described(ACT_JUMP_KICK, KICK),
    Described(ACT_JUMP_PUNCH, PUNCH),
    Described(ACT_RUNNING_JUMP_KICK, RUNNING_JUMP_KICK),
    Described(ACT_RUNNING_JUMP_PUNCH, RUNNING_JUMP_PUNCH),
    Described(ACT_SLOPE_SLIDE, SLOPE_SLIDE),
    Described(ACT_STOMP, STOMP),
    Described(ACT_DOWN_PUNCH, DOWN_PUNCH),
    Described(ACT_DIZZY_RUSH, DIZZY_RUSH),
    Described(ACT_SENT_SPINNING, SENT_SPINNING),
    Described(ACT_RIDER_SLAMMED_FACE_UP, SLAMMED_RIDER_FACE_UP),
    Described(ACT_RIDER_SLAMMED_FACE_DOWN, SLAMMED_RIDER_FACE_DOWN),
    Described(ACT_RIDER_TOSSED, TOSSED_RIDER),
    Described(ACT_MOUNT_KICK, STOMP),
    Described(ACT_WARP_SHOT_A, WARP_ARC_SHOT),
    Described(ACT_WARP_SHOT_B, WARP_STRAIGHT_SHOT),
    Described(ACT_WEAPON_SWING, WEAPON_SWING),
    Described(ACT_WEAPON_THROW, WEAPON_THROW),
    Described(ACT_MACH_KICK, KICK_FLURRY),
    Described(ACT_MACH_PUNCH, PUNCH_FLURRY),
    Described(ACT_BURST_KICK, DROP_KICK_MOVE),
    Described(ACT_SPIN_ATTACK, SPIN_ATTACK),
    Described(ACT_MACH_STOMP, STAMP_FLURRY),
    Described(ACT_TORNADO_ATTACK, TORNADO_ATTACK),
    Described(ACT_HIGH_SPIN_KICK, HIGH_SPIN_KICK),
    Described(ACT_JUMP_GUILLOTINE, JUMP_GUILLOTINE),
    Described(ACT_JUMP_ELBOW, JUMP_ELBOW),
    Idle(ACT_EMPTY_153),
    Described(ACT_DRAGON_STORM_KICK, KICK_STORM),
    Described(ACT_LEAPING_DRAGON_KICK, DRAGON_KICK),
    Described(ACT_RISING_DRAGON_FIST, DRAGON_PUNCH),
    Described(ACT_WHIRLWIND_KICK, WHIRLWIND_KICK),
    Described(ACT_BOMB_PUNCH, BOMB_PUNCH),
    Described(ACT_DOUBLE_CHOP, DOUBLE_CHOP),
    Described(ACT_MACH_CHOP, CHOP_FLURRY),
    Described(ACT_CROWN_CHOP, CROWN_CHOP),
    Described(ACT_AURA_PUNCH_RELEASE, AURA_PUNCH_RELEASE),
    Described(ACT_STOCK_PUNCH_RELEASE, STOCK_PUNCH_RELEASE),
    Described(ACT_HEADBUTT, HEADBUTT_SPECIAL),
    Described(ACT_DOUBLE_LARIAT, DOUBLE_LARIAT),
    Described(ACT_SLAP_FLURRY, SLAP_SPECIAL),
    Described(ACT_NITRO_ATTACK, NITRO_ATTACK),
    Described(ACT_HYPER_GUARD, HYPER_GUARD),
    Described(ACT_THROWN_FLIGHT, THROWN_FLIGHT),
    Described(ACT_MACH_BEAT, WEAPON_FLURRY),
    Described(ACT_WARP_DROP_SHOT, ACT_PIERCING_SHOT, SKILL_SHOT),
    Described(ACT_STAFF_WHIRL, STAFF_WHIRL),
    Described(ACT_HURRICANE_CRUSH, HURRICANE_MOVE),
    Described(ACT_WEAPON_HURL, WEAPON_HURL),
    Described(ACT_HUMAN_DRILL, BODY_DRILL),
    Described(ACT_RIDER_TORPEDO, RIDER_TORPEDO),
    Described(ACT_SELF_TORPEDO, SELF_TORPEDO),
    Described(ACT_BOOMERANG_SHOT, SKILL_SHOT),
    Described(ACT_MACH_KICK_2, FINISHING_KICK_FLURRY),
    Described(ACT_MACH_PUNCH_2, FINISHING_PUNCH_FLURRY),
    Described(ACT_JERK_SHOT, ACT_NUTS_SHOT, SKILL_SHOT),
    Described(ACT_SELF_SHURIKEN, SELF_SHURIKEN),
    Described(ACT_SCREW_DASH, SPINNING_DASH),
    Described(ACT_ACCELERATING_SHOT, ACT_HAPHAZARD_SHOT, SKILL_SHOT),
    Idle(ACT_EMPTY_199),
    Described(ACT_TELEPORT, TELEPORT_MOVE),
    Described(ACT_UPPERCUT_FOLLOW_UP, UPPERCUT_FOLLOW_UP),
    Idle(ACT_EMPTY_202),
    Idle(ACT_EMPTY_203),
    Described(ACT_TRIPLE_HOP_KICK, TRIPLE_HOP_KICK),
    Described(ACT_SPINNING_RISE, SPINNING_RISE),
    Described(ACT_UPPERCUT_RUSH, UPPERCUT_RUSH),
};

// Both ends count, hence the + 1: ids 84 to 206 make 123 slots.
constexpr int32_t RANGE = ACT_SPECIAL_LAST - ACT_SPECIAL_FIRST + 1;

// Entry index + 1 by id; 0 would be an id no entry holds.
constexpr std::array<uint8_t, RANGE> BuildIndex() {
  // The braces zero every slot, so a slot the loop below misses keeps the 0 that the check further
  // down looks for.
  std::array<uint8_t, RANGE> index{};
  // Every id of a run gets the same value. A byte is enough because entries without overlap number
  // at most one per id, 123 in all. An id outside the range would index past the array, which is
  // an error in constant evaluation and so stops the build.
  for (size_t e = 0; e < std::size(ENTRIES); ++e)
    for (int32_t id = ENTRIES[e].first; id <= ENTRIES[e].last; ++id) index[id - ACT_SPECIAL_FIRST] = static_cast<uint8_t>(e + 1);
  return index;
}
constexpr std::array<uint8_t, RANGE> INDEX = BuildIndex();

// The entries follow each other without a gap or an overlap from 84 to 206.
constexpr bool CoversTheRangeOnce() {
  // The id the next entry has to start with.
  int32_t next = ACT_SPECIAL_FIRST;
  for (const ActionEntry& e : ENTRIES) {
    // The first test catches gaps, overlaps and entries out of order. The second catches a
    // reversed run: 90 to 89 would set `next` back to 90 and let the following entry pass, though
    // the reversed one holds no id.
    if (e.first != next || e.last < e.first) return false;
    next = e.last + 1;
  }
  // Catches a table that stops early or runs past the last id, which the loop alone would accept.
  return next == ACT_SPECIAL_LAST + 1;
}
static_assert(CoversTheRangeOnce(), "every special id belongs to exactly one entry");

// The look-up of every id finds the entry that holds it.
constexpr bool IndexFindsEachIdsEntry() {
  for (int32_t id = ACT_SPECIAL_FIRST; id <= ACT_SPECIAL_LAST; ++id) {
    const uint8_t at = INDEX[id - ACT_SPECIAL_FIRST];
    // The zero test has to come first, as `at - 1` would otherwise index before the table.
    if (at == 0 || id < ENTRIES[at - 1].first || id > ENTRIES[at - 1].last) return false;
  }
  return true;
}
// This is what lets SpecialActionEntry subtract 1 without testing for 0.
static_assert(IndexFindsEachIdsEntry(), "the look-up finds the entry of every special id");

}  // namespace

// A view of the static table, not a copy; it stays valid for the whole run of the program.
std::span<const ActionEntry> SpecialActionEntries() { return ENTRIES; }

// The result points into the static table, so the caller must not free it. An idle id still gives
// a non-null entry, but its `move` is null: look at `course` before following it.
const ActionEntry* SpecialActionEntry(int32_t id) {
  // Must precede the look-up: id 83 would read slot -1.
  if (id < ACT_SPECIAL_FIRST || id > ACT_SPECIAL_LAST) return nullptr;
  // Id 85 reads slot 1, which holds 2, and so gives ENTRIES[1], the second entry.
  return &ENTRIES[INDEX[id - ACT_SPECIAL_FIRST] - 1];
}
