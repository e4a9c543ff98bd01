/*
 * Holds the skill and style names and decides which skills exclude each other. Names are found by
 * position, so the tables must keep the order of the ids. The conflict test combines equality,
 * groups whose members all exclude one another, and single pairs; abilities are in no group or
 * pair, so one clashes only with itself. The roster loader relies on this test when it draws
 * random moves.
 */
#include "data/Skills.h"

#include <cstddef>
#include <iterator>

// Entry i names id i. A name inserted in the middle would shift all later ones, and too few names
// would leave null pointers at the end.
const char* const g_SpecialMoveNames[SPECIAL_MOVE_COUNT] = {
    "なし",
    "マッハキック",
    "マッハパンチ",
    "バクレツキック",
    "スピンアタック",
    "マッハふみふみ",
    "トルネードアタック",
    "ハイスピンキック",
    "ジャンプギロチン",
    "ジャンプエルボー",
    "ストーンガード",
    "りゅうびらんぷうきゃく",
    "ばくまりゅうじんきゃく",
    "てんさつりゅうじんけん",
    "せんぷうきゃく",
    "ばくだんパンチ",
    "スクリューパイルドライバー",
    "ダブルチョップ",
    "マッハチョップ",
    "のーてんチョップ",
    "オーラパンチ",
    "ためパンチ",
    "ずつきスペシャル",
    "ダブルラリアット",
    "はりてスペシャル",
    "ニトロアタック",
    "ハイパーガード",
    "ひのたまスパイク",
    "マッハたたき",
    "わーぷしゅーと",
    "もずおとししゅーと",
    "かんつうしゅーと",
    "ぼうじゅつスペシャル",
    "ハリケーンクラッシュ",
    "ぴすとらのじゅつ",
    "にんげんどりる",
    "にんげんぎょらい",
    "じぶんぎょらい",
    "へんしんわざ",
    "びっぐばんぐ",
    "Ｊ・スルー",
    "くびかりなげ",
    "マッハきうきう",
    "すくりゅう",
    "ぶーめらんしゅーと",
    "さんれんぱんち",
    "マッハキックII",
    "マッハパンチII",
    "あんますぺしゃる",
    "かっくんしゅーと",
    "あっしゅくしゅーと",
    "おぶおぶしゅーと",
    "なっつしゅーと",
    "じぶんしゅりけん",
    "すくりゅうII",
    "おんそくなげ",
    "だぶるすくりゅー",
    "ごーじゃすぱんち",
    "ころころどん",
    "すーぱーげんこつ",
    "かそくしゅーと",
    "あっぱーしゅーと",
    "いなずましゅーと",
    "すくりゅうしゅーと",
    "ぶんれつしゅーと",
    "すねーくしゅーと",
    "ほえほえしゅーと",
    "えんりんしゅーと",
    "ぶよぶよしゅーと",
    "でたらめしゅーと",
    "らんだむしゅーと",
    "オーバーヘッドキック",
    "テレポート",
};

// The last entry, style 4, is the one Roster.h calls ROSTER_FIXED_STYLE.
const char* const g_StyleNames[STYLE_NAME_COUNT] = {"かくとうか", "マーシャルアーツ", "テコンド", "じゅうどうか", "ザンバロックス"};

const char* const g_AbilityNames[ABILITY_COUNT] = {
    "$1スーパーアーマー",
    "$1ハイパーアーマー",
    "$1ぱるもんて",
    "$1そこぢから",
    "$1いだてん",
    "$1ドッジテク",
    "$1くうちゅうさっぽう",
    "$1ぶきなげかくせい",
    "$1こうかが２ばい",
    "$1ぶきガード",
    "$1ぼんばーまん",
    "$1ねたふり",
    "$1うみんちゅ",
};

const char* GetSkillName(int32_t id) {
  if (id >= 0 && id < SPECIAL_MOVE_COUNT) return g_SpecialMoveNames[id];
  // Id 130 reads entry 2. Ids 73 to 127 and the random markers 254 and 255 reach the null below.
  if (id >= FIRST_ABILITY && id < FIRST_ABILITY + ABILITY_COUNT) return g_AbilityNames[id - FIRST_ABILITY];
  return nullptr;
}

namespace {

// Skills of one group never go together.
struct SkillGroup {
  const uint8_t* ids;
  size_t count;
};
constexpr uint8_t GROUP1[] = {SKILL_BURST_KICK, SKILL_LEAPING_DRAGON_KICK, SKILL_TELEPORT};
// Teleport is in this group and the first, which does not join the two: 72 excludes both 3 and 4,
// yet 3 and 4 may go together.
constexpr uint8_t GROUP2[] = {SKILL_SPIN_ATTACK, SKILL_RISING_DRAGON_FIST, SKILL_BOMB_PUNCH, SKILL_TELEPORT};
constexpr uint8_t GROUP3[] = {SKILL_SCREW_PILE_DRIVER, SKILL_FIREBALL_SPIKE, SKILL_TRIPLE_PUNCH, SKILL_SONIC_THROW, SKILL_DOUBLE_SCREW, SKILL_GORGEOUS_PUNCH, SKILL_ROLLING_SLAM, SKILL_SUPER_FIST, SKILL_OVERHEAD_KICK};
constexpr uint8_t GROUP4[] = {SKILL_NITRO_ATTACK, SKILL_SCREW_DASH};
constexpr uint8_t GROUP5[] = {SKILL_WARP_DROP_SHOT, SKILL_PIERCING_SHOT, SKILL_BOOMERANG_SHOT, SKILL_JERK_SHOT, SKILL_WOBBLE_SHOT, SKILL_UPPER_SHOT, SKILL_SCREW_SHOT, SKILL_SNAKE_SHOT, SKILL_RING_SHOT, SKILL_RANDOM_SHOT};
// SKILL_RANDOM_SHOT is in both shot groups, so it excludes the shots of either, while 29 from the
// one and 30 from the other may be held together.
constexpr uint8_t GROUP6[] = {SKILL_SHRIKE_DROP_SHOT, SKILL_COMPRESSED_SHOT, SKILL_NUTS_SHOT, SKILL_ACCELERATING_SHOT, SKILL_LIGHTNING_SHOT, SKILL_SPLIT_SHOT, SKILL_DREAMY_SHOT, SKILL_SQUISHY_SHOT, SKILL_HAPHAZARD_SHOT, SKILL_RANDOM_SHOT};
constexpr SkillGroup GROUPS[] = {
    {GROUP1, std::size(GROUP1)}, {GROUP2, std::size(GROUP2)}, {GROUP3, std::size(GROUP3)},
    {GROUP4, std::size(GROUP4)}, {GROUP5, std::size(GROUP5)}, {GROUP6, std::size(GROUP6)},
};

// Further pairs that share buttons or poses, smaller id first.
constexpr uint8_t PAIRS[][2] = {
    {1, 22},   {1, 46},   {2, 18},   {2, 47},   {3, 12},   {3, 72},   {4, 13},   {4, 15},   {6, 14},
    {6, 22},   {7, 37},   {8, 22},   {11, 14},  {11, 22},  {13, 15},  {14, 22},  {16, 27},  {16, 45},
    {17, 41},  {18, 47},  {20, 21},  {22, 46},  {23, 24},  {23, 40},  {23, 41},  {23, 53},  {24, 40},
    {24, 53},  {27, 45},  {29, 31},  {29, 44},  {29, 49},  {31, 44},  {32, 33},  {40, 41},  {40, 53},
};

bool InGroup(const SkillGroup& g, uint8_t id) {
  for (size_t i = 0; i < g.count; ++i)
    if (g.ids[i] == id) return true;
  return false;
}

}  // namespace

int32_t SkillsConflict(int32_t a, int32_t b) {
  // Only the low byte counts: 257 is taken as 1.
  const uint8_t x = static_cast<uint8_t>(a);
  const uint8_t y = static_cast<uint8_t>(b);
  // Must come before the equality test, or two slots holding 255 would clash although their skills
  // are not drawn yet.
  if (x == SKILL_RANDOM_IN_BATTLE || y == SKILL_RANDOM_IN_BATTLE) return 0;
  // This makes 0 clash with 0. An empty slot beside a move does not clash, since 0 is in no group
  // or pair.
  if (x == y) return 1;
  for (const SkillGroup& g : GROUPS)
    if (InGroup(g, x) && InGroup(g, y)) return 1;
  // PAIRS is searched with the smaller id first, so the order of the arguments does not matter: 22
  // and 1 become 1 and 22, the first pair.
  const uint8_t lo = x < y ? x : y;
  const uint8_t hi = x < y ? y : x;
  for (const auto& p : PAIRS)
    if (p[0] == lo && p[1] == hi) return 1;
  return 0;
}
