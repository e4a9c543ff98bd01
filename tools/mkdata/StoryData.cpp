// The story league's list of computer pairs, "pair.txt": more lines than a
// league of eight needs, so that the lines drawn change from season to
// season, none naming the final battles' characters. One line asks for a
// member drawn from its candidates, one gives a substitute.
#include <string>

#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"

namespace mkdata {

namespace {

struct PairRow {
  int colour;  // 0 drawn, 1 up a palette
  const char* names[11];
};

const char RANDOM_MEMBER[] = "？？？？？";

const PairRow PAIRS[] = {
    {1, {"たけし", "ケンジ"}},
    {2, {"ひろみ", "ゴロウ"}},
    {0, {"さくら", "ダイスケ", "みどり"}},
    {3, {"ジロウ", "あきら"}},
    {4, {RANDOM_MEMBER, "ユウキ", "まこと", "リョウ", "かおる", "テツヤ", "しのぶ", "ガンテツ", "はやと", "ミサキ"}},
    {5, {"げんた", "トオル"}},
    {0, {"あゆみ", "バンジョウ"}},
    {6, {"ゆうた", "コウジ", "まさる"}},
    {7, {"ヒカル", "つよし"}},
    {8, {"サトミ", "わたる"}},
};

}  // namespace

void WriteStoryData(DataWriter& out) {
  SjisText text;
  text.Line("/ The computer pairs of the story league.");
  text.Line("/ colour (0 drawn, 1 up a palette), the pair, a substitute, then the");
  text.Line("/ candidates for a member the pair asks to be drawn");
  text.Line("#START");
  for (const PairRow& row : PAIRS) {
    std::string line = std::to_string(row.colour);
    for (const char* name : row.names)
      if (name) line += std::string(" ") + name;
    text.Line(line);
  }
  text.Line("#END");
  out.WriteText("pair.txt", text.Str());
}

}  // namespace mkdata
