/*
 * Checks which skill ids may not go together and which name each id has. The conflict tests keep
 * the rule a second time, as pairs and groups, and the last of them compares SkillsConflict with
 * it for every pair of byte values. A pair changed in the game's rule must therefore be changed
 * here too. Names come back in Shift-JIS and are turned into UTF-8 before they are compared.
 */
#include "data/Skills.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/TextCodec.h"

namespace {

// The pairs that conflict outside the groups, smaller id first.
constexpr int LISTED_PAIRS[][2] = {
    {1, 22},  {1, 46},  {2, 18},  {2, 47},  {3, 12},  {3, 72},  {4, 13},  {4, 15},  {6, 14},
    {6, 22},  {7, 37},  {8, 22},  {11, 14}, {11, 22}, {13, 15}, {14, 22}, {16, 27}, {16, 45},
    {17, 41}, {18, 47}, {20, 21}, {22, 46}, {23, 24}, {23, 40}, {23, 41}, {23, 53}, {24, 40},
    {24, 53}, {27, 45}, {29, 31}, {29, 44}, {29, 49}, {31, 44}, {32, 33}, {40, 41}, {40, 53},
};

// Two ids of the same group conflict, but sharing a partner does not join two groups: 70 stands in
// the last two, so it clashes with both 29 and 30, while 29 and 30 go together.
const std::vector<std::vector<int>> GROUPS = {
    {3, 12, 72},
    {4, 13, 15, 72},
    {16, 27, 45, 55, 56, 57, 58, 59, 71},
    {25, 54},
    {29, 31, 44, 49, 51, 61, 63, 65, 67, 70},
    {30, 50, 52, 60, 62, 64, 66, 68, 69, 70},
};

// Equal ids give true only when they stand in a group, so the caller has to test a == b itself.
bool Listed(int a, int b) {
  for (const auto& p : LISTED_PAIRS)
    if ((p[0] == a && p[1] == b) || (p[0] == b && p[1] == a)) return true;
  for (const auto& g : GROUPS) {
    bool hasA = false, hasB = false;
    for (int id : g) {
      hasA |= id == a;
      hasB |= id == b;
    }
    if (hasA && hasB) return true;
  }
  return false;
}

TEST(SkillsConflict, Examples) {
  struct Case {
    int a, b, expected;
  };
  const Case cases[] = {
      {12, 3, 1},   // group 1, either order
      {70, 29, 1},  // group 5
      {70, 30, 1},  // group 6
      {255, 255, 0},
      {5, 5, 1},
      {5, 6, 0},
      {130, 130, 1},
      {130, 131, 0},
      {255, 3, 0},
      {256 + 3, 12, 1},  // ids are taken as bytes
      {3, 256 + 255, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SkillsConflict(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(SkillsConflict, EveryListedPairBothWays) {
  for (const auto& p : LISTED_PAIRS) {
    EXPECT_EQ(SkillsConflict(p[0], p[1]), 1) << p[0] << ", " << p[1];
    EXPECT_EQ(SkillsConflict(p[1], p[0]), 1) << p[1] << ", " << p[0];
  }
  for (const auto& g : GROUPS)
    for (int a : g)
      for (int b : g) EXPECT_EQ(SkillsConflict(a, b), 1) << a << ", " << b;
}

TEST(SkillsConflict, NothingElseConflicts) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      // 255 is tested before equality, since 255 with itself is no conflict although every other
      // id conflicts with itself, 0 included.
      const int expected = (a == 255 || b == 255) ? 0 : (a == b || Listed(a, b)) ? 1 : 0;
      ASSERT_EQ(SkillsConflict(a, b), expected) << a << ", " << b;
    }
}

TEST(SkillNames, TablesAndRanges) {
  EXPECT_EQ(host::SjisToUtf8(GetSkillName(0)), reinterpret_cast<const char*>(u8"なし"));
  // The longest move name fills its slot to the last byte.
  EXPECT_EQ(host::SjisToUtf8(GetSkillName(16)), reinterpret_cast<const char*>(u8"スクリューパイルドライバー"));
  // Counted in Shift-JIS bytes: 13 double-byte characters make 26, and the slot's last byte holds
  // the terminator.
  EXPECT_EQ(std::strlen(GetSkillName(16)), size_t{SPECIAL_MOVE_NAME_SIZE - 1});
  EXPECT_EQ(host::SjisToUtf8(GetSkillName(72)), reinterpret_cast<const char*>(u8"テレポート"));
  EXPECT_EQ(host::SjisToUtf8(GetSkillName(128)), reinterpret_cast<const char*>(u8"$1スーパーアーマー"));
  EXPECT_EQ(host::SjisToUtf8(GetSkillName(134)), reinterpret_cast<const char*>(u8"$1くうちゅうさっぽう"));
  EXPECT_EQ(host::SjisToUtf8(GetSkillName(140)), reinterpret_cast<const char*>(u8"$1うみんちゅ"));
  // These ids lie around the two valid ranges, 0 to 72 and 128 to 140.
  for (int id : {-1, 73, 127, 141, 254, 255}) EXPECT_EQ(GetSkillName(id), nullptr) << id;
  for (int id = 0; id < SPECIAL_MOVE_COUNT; ++id) {
    EXPECT_NE(std::strncmp(GetSkillName(id), "$1", 2), 0) << id;
    EXPECT_LT(std::strlen(GetSkillName(id)), size_t{SPECIAL_MOVE_NAME_SIZE}) << id;
  }
  for (int id = FIRST_ABILITY; id < FIRST_ABILITY + ABILITY_COUNT; ++id) {
    EXPECT_EQ(std::strncmp(GetSkillName(id), "$1", 2), 0) << id;
    EXPECT_LT(std::strlen(GetSkillName(id)), size_t{ABILITY_NAME_SIZE}) << id;
  }
}

}  // namespace
