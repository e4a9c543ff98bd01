// The default cheer girls, written to "Data\CheerGirlData.txt", and the place
// labels of the bout-ranking script "Demo\ZW_Result1.txt" they start from.
#pragma once

#include <cstdint>

namespace mkdata {

struct CheerGirlRecord {
  const char* name;  // Shift-JIS, at most 10 bytes
  int16_t faceRow;
  // In the file's order: HP, punch, kick, throw, weapon, weapon throw, speed,
  // jump, reversal, defence.
  int8_t status[10];
  const char* messages[4];  // her lines for 1st, 2nd, 3rd and last place
  const char* help[5];
  const char* placeLabels[4];  // null: the script's default label
  uint8_t moves[3];
  uint8_t skills[6];  // type, level pairs
};

inline constexpr const char* DEFAULT_PLACE_LABELS[4] = {"*1st", "*2nd", "*3rd", "*Biri"};

inline constexpr CheerGirlRecord CHEER_GIRLS[] = {
    {"ミカ", 0, {10, 3, 3, 0, 0, 0, 2, 2, 0, 0},
     {"やったね！", "おしかったね", "まだまだこれから", "どんまい！"},
     {"げんきいっぱいの", "おうえんガール", "じゅんいがひくいと", "のうりょくがあがる", "１いだとさがる"},
     {"*Mika1st", nullptr, nullptr, nullptr}, {1, 20, 0}, {2, 1, 0, 0, 0, 0}},
    {"ユイ", 1, {5, 0, 5, 0, 3, 0, 0, 5, 2, 0},
     {"さすがだね！", "つぎはいける", "がんばろう", "くやしいよ"},
     {"おとなしいけれど", "しんのつよい", "おうえんガール", "のうりょくのあがりかたが", "すこしちがう"},
     {nullptr, nullptr, nullptr, nullptr}, {2, 0, 0}, {2, 2, 0, 0, 0, 0}},
    {"アンナ", 2, {-5, 8, 0, 8, 0, 0, -3, 0, 0, 4},
     {"かんぺきね", "わるくないわ", "ふつうね", "ありえない！"},
     {"きびしいけれど", "やすみのときに", "かいふくを", "たすけてくれる", "おうえんガール"},
     {nullptr, nullptr, nullptr, nullptr}, {23, 41, 0}, {3, 0, 0, 0, 0, 0}},
    {"サキ", 3, {20, 0, 0, 0, 5, 5, 0, 0, -4, -4},
     {"ばんざーい！", "いいかんじ！", "ふう", "あちゃー"},
     {"ぶきがだいすきな", "おうえんガール", "たいりょくが", "おおきくあがる", "かいふくはにがて"},
     {nullptr, nullptr, nullptr, nullptr}, {28, 32, 36}, {3, 1, 0, 0, 0, 0}},
    {"ハルカ", 4, {0, 2, 2, 2, 2, 2, 2, 2, 2, 2},
     {"おめでとう！", "あとすこし！", "おしい！", "つぎこそ！"},
     {"みんなのあこがれ", "バランスのよい", "おうえんガール", "じゅんいで", "ちからがかわる"},
     {nullptr, nullptr, nullptr, nullptr}, {11, 43, 0}, {2, 2, 3, 0, 1, 1}},
    {"レイナ", 5, {0, 0, 0, 0, 0, 0, 10, 10, 5, 0},
     {"とうぜんよ", "まあまあね", "ためいき", "しらない！"},
     {"きまぐれな", "おうえんガール", "すばやさと", "ばねが", "あがる"},
     {nullptr, nullptr, nullptr, nullptr}, {72, 0, 0}, {1, 0, 0, 0, 0, 0}},
};

}  // namespace mkdata
